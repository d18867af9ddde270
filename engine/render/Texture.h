#pragma once
// A texture: name, size and, optionally, RGBA8 pixels (row 0 at the bottom). Headless, most
// textures carry only their size; a real backend uploads the pixels it is given. PNG
// resources are decoded into pixels.
// A render target is a texture with isRenderTarget set (created by code, never loaded).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Asset.h"

namespace engine {

class Texture : public Asset {
  public:
    static constexpr const char* kAssetKind = "Texture";

    Texture() = default;
    Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizing drops the pixels.
    void Resize(int width, int height);

    bool isRenderTarget = false;
    int depthBits = 0;

    bool HasPixels() const { return !pixels_.empty(); }
    // Sets all pixels (width × height × 4 bytes, else refused and logged).
    bool SetPixels32(std::vector<uint8_t> rgba);
    const std::vector<uint8_t>& Pixels32() const { return pixels_; }
    // The pixels for editing in place (glyph pages): bumps Version() at once, so finish the
    // edit before the frame is drawn. The buffer's size must not change.
    std::vector<uint8_t>& MutablePixels32() {
        ++version_;
        return pixels_;
    }
    // A pixel (x, y from the bottom left); transparent black without pixel data or out of range.
    Color GetPixel(int x, int y) const;
    // Bumped by every change, for a backend's upload.
    uint64_t Version() const { return version_; }

    // A resource path: "<path>.png" (decoded to RGBA pixels, see PngReader) or "<path>.json"
    // ({"width": w, "height": h}, size only). A PNG file that cannot be decoded gives a logged
    // error and a white placeholder; no resource (or a refused path) gives nullptr and an error.
    static std::shared_ptr<Texture> LoadAsset(const std::string& key);

    // A small opaque white texture with pixels, marked isPlaceholder (one per call).
    static constexpr int kPlaceholderSize = 4;
    static std::shared_ptr<Texture> WhitePlaceholder(std::string name);
    bool isPlaceholder = false;

  private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 0;
};

}  // namespace engine
