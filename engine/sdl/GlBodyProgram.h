#pragma once
// The deforming body program of the window backend (internal to engine/sdl, used by
// GlRenderer) behind the shader "Tarsk/Blob_Matrix".
//
// Material values it reads:
//   "_trs_c0".."_trs_c3"  the columns of the deformation matrix (identity while unset);
//   "_Bottom"             (lowest y, height) of the mesh in its own space (height 0: no
//                         deformation);
//   "_disort"             how far the middle of the body swells outwards (0: not at all).
// A vertex at height fraction h = (y - lowest) / height (clamped to 0..1) moves from its place
// towards the matrix's image of it by h, so the foot stays planted and the top follows the
// matrix whole; the swell adds disort × sin(pi h) to its distance from the vertical axis.
//
// Shading, on top of the lit shader's colour, texture, fog and bend: wrapped diffuse light (the
// shadow side stays soft), a darker foot, a Blinn-Phong highlight of the light's colour and a
// pale rim on the silhouette, all in eye space. Without a light or normals it draws the colour
// unlit, like the lit shader.
#include "engine/sdl/GlFunctions.h"

namespace engine {

class Material;

class GlBodyProgram {
  public:
    static constexpr const char* kShaderName = "Tarsk/Blob_Matrix";

    static const char* VertexSource();
    static const char* FragmentSource();

    // Finds the body's own uniforms in the linked program.
    void Locate(const GlFunctions& gl, GLuint program);
    // Sets them from the material (the program in use).
    void Apply(const GlFunctions& gl, const Material& material) const;

  private:
    GLint trs_ = -1, bottom_ = -1, disort_ = -1;
    int trsIds_[4] = {0, 0, 0, 0};
    int bottomId_ = 0, disortId_ = 0;
};

}  // namespace engine
