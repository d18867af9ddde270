#pragma once
// Immediate rendering commands, recorded into the current RenderWorld (RenderWorld.h), which
// a window backend replays in order; headless they are only recorded. Main thread only.
//
//   Graphics::Blit(source, rtBlur, bloomMaterial, 2);   // source as "_MainTex", pass 2
//   Graphics::SetRenderTarget(destination);            // nullptr: the screen
//   Graphics::DrawMeshNow(quad, matrix, material, 1);
//
// A blit draws a full-target quad into the destination with the material's pass, the source
// bound as the material's "_MainTex" (in the recorded snapshot: the material itself is not
// changed); without a material it is a plain scaled copy. It makes the destination the
// active render target, as drawing into it does. A render texture used before Create() is
// created first. Without a current RenderWorld nothing is recorded.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class Mesh;
class Texture;

class Graphics {
  public:
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& destination);
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& destination,
                     const std::shared_ptr<Material>& material, int pass = -1);

    // The target immediate draws, clears and cameras without their own target go to
    // (nullptr: the screen). A camera's rendering sets it and puts the old one back after.
    static void SetRenderTarget(const std::shared_ptr<Texture>& target);
    static const std::shared_ptr<Texture>& ActiveRenderTarget();

    // Clears the active render target.
    static void Clear(bool clearDepth, bool clearColor, const Color& color, float depth = 1.0f);

    static void DrawMeshNow(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                            const std::shared_ptr<Material>& material, int pass = 0);
};

}  // namespace engine
