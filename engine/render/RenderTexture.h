#pragma once
// A texture that cameras, blits and immediate draws render into.
//
//   auto rt = std::make_shared<RenderTexture>(128, 128, 0, RenderTextureFormat::ARGB32);
//   rt->wrapMode = TextureWrapMode::Clamp;
//   rt->Create();            // storage now (a first use creates it too)
//   rt->DiscardContents();   // the next write need not keep what is there
//   rt->Release();           // storage gone; Create() again to reuse the object
//
// Headless a render texture has no pixels; every Create, Discard and Release (with the
// texture, its size, depth and format) goes to a process-wide log that tests read. The log
// keeps the most recent kMaxLogEntries entries (older ones dropped in halves). A window
// backend gives each created render texture a colour texture (and a depth buffer when
// depth > 0) behind a framebuffer, and frees them on Release or when the object goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/template/EnumNames.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class RenderTexture : public Texture {
  public:
    static constexpr size_t kMaxLogEntries = 1 << 14;

    // depth: bits of the depth buffer (0 = none; 16 or more = a depth buffer).
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    int anisoLevel = 1;

    int Depth() const { return depthBits; }
    RenderTextureFormat Format() const { return format_; }

    // True once created (and not released since). Creating a created texture does nothing.
    bool Create();
    bool IsCreated() const { return created_; }
    void DiscardContents();
    // Frees the storage (nothing when not created).
    void Release();
    // Bumped by every Create and Release: a backend remakes its storage when it changed.
    uint64_t StorageVersion() const { return storageVersion_; }

    enum class Op { Create, Discard, Release };
    struct LogEntry {
        int64_t frame;
        Op op;
        const RenderTexture* texture;  // identity only: the texture may be gone since
        int width, height, depth;
        RenderTextureFormat format;
    };
    static const std::vector<LogEntry>& Log();
    static void ClearLog();

    // Textures the render collector makes for itself (image-effect intermediates) stay out
    // of the log.
    bool logged = true;

  private:
    void Record(Op op) const;
    RenderTextureFormat format_;
    bool created_ = false;
    uint64_t storageVersion_ = 0;
};

ENGINE_ENUM_NAMES(RenderTextureFormat, {"ARGB32", 0}, {"Default", 7})
ENGINE_ENUM_NAMES(TextureWrapMode, {"Repeat", 0}, {"Clamp", 1})

}  // namespace engine
