#pragma once
// Render targets, blits and screen-space immediate draws of the window backend (internal to
// engine/sdl, used by GlRenderer).
//
// Every created RenderTexture gets a colour texture (RGBA8, linear, its wrap mode) behind a
// framebuffer, plus a depth buffer when its depth is above 0; the storage is remade when the
// texture's size or StorageVersion() changes and freed when it is released or gone.
//
// Blits draw a full-target quad with the source as "_MainTex". Programs by shader name:
//   "Ostrel/Bloom"   0 threshold split (colour above "_Splitter"), 1 the same tinted by "_Color",
//                    2 a 9-tap separable blur along "_UvStep", 3 source + "_BlurTex" ×
//                    "_BlurInt", 4 "_BlurTex" × "_BlurInt" alone, 5 plain copy;
//   "UI/ListBlur"    (the interface's curved list) 0 the same 9-tap blur along "_Dir" in
//                    texels of the source, 1 plain copy, 2 the source over "_Blurred" by the
//                    source's alpha (the sharp list on its blurred picture), opaque;
//   "Hidden/ViewFrame" the source with a border of "_FrameColor" (blended by its alpha),
//                    "_FrameWidth" pixels of the source wide (3 when unset);
//   anything else    plain copy of "_MainTex" (also blits without a material).
// Screen-space draws (immediate draws whose shader name starts with "Ostrel/"; the model
// matrix places the mesh in clip space directly):
//   "Ostrel/PostRender" 0  "_MainTex" × "_Color" plus "_Drops" (scaled and offset by
//                          "_Drops_ST") × "_ColorDrops", alpha blended; skipped while
//                          neither texture has pixels;
//   "Ostrel/Flare"      0  the visibility probe: not drawn;
//                       1  a quad of "_MainTex" at uv × "_UVOffset".xy + "_UVOffset".zw,
//                          × "_Color", added; skipped without a texture;
//                       2  the element mesh: "_MainTex" × vertex colour, added.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/sdl/GlFunctions.h"

namespace engine {

struct BlitCall;
struct DrawCall;
class GlRenderer;
class Material;
class Texture;

class GlImagePasses {
  public:
    GlImagePasses(const GlFunctions& gl, GlRenderer& renderer);
    ~GlImagePasses();
    GlImagePasses(const GlImagePasses&) = delete;
    GlImagePasses& operator=(const GlImagePasses&) = delete;

    bool Init();

    // The framebuffer and colour texture of a render target (made on first use); 0 for a
    // texture that is no render target.
    GLuint FramebufferFor(const std::shared_ptr<Texture>& target);
    GLuint ColorTextureFor(const std::shared_ptr<Texture>& target);

    // Draws a blit into the bound framebuffer and viewport.
    void Blit(const BlitCall& blit);
    // Whether an immediate draw is a screen-space one (drawn, or deliberately skipped, here).
    static bool IsScreenSpace(const DrawCall& draw);
    // Draws it into the bound framebuffer and viewport; true when something was drawn.
    bool DrawScreenSpace(const DrawCall& draw, GLuint vao, size_t firstIndex, size_t count);

    void Sweep();

  private:
    struct Target {
        std::weak_ptr<Texture> owner;
        uint64_t storageVersion = ~0ull;
        int width = 0, height = 0;
        GLuint fbo = 0, color = 0, depth = 0;
    };
    // One program per blit mode (see the fragment shader's list).
    static constexpr int kBlitModes = 8;
    struct BlitProgram {
        GLuint id = 0;
        GLint mainTex = -1, blurTex = -1, splitter = -1, color = -1, uvStep = -1, blurInt = -1;
    };
    struct ScreenProgram {
        GLuint id = 0;
        GLint model = -1, mode = -1, mainTex = -1, dropsTex = -1, hasMain = -1, hasDrops = -1, color = -1,
              colorDrops = -1, dropsST = -1, uvOffset = -1;
    };
    Target* Ensure(const std::shared_ptr<Texture>& target);
    void Free(Target& t);

    const GlFunctions& gl_;
    GlRenderer& renderer_;
    BlitProgram blits_[kBlitModes];
    ScreenProgram screen_;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    std::unordered_map<const Texture*, Target> targets_;
    int mainTexId_, blurTexId_, dropsId_, splitterId_, colorId_, uvStepId_, blurIntId_, colorDropsId_, dropsSTId_,
        uvOffsetId_, dirId_, blurredId_, frameColorId_, frameWidthId_;
};

}  // namespace engine
