/*
 * Supplies the GLSL sources of the deforming body and feeds its three own uniforms from a
 * material. Locate runs once the program is linked and caches uniform locations and property ids;
 * Apply then uses them for each material while that program is in use. The vertex stage passes the
 * height fraction on to the fragment stage, which darkens the foot with it.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/GlBodyProgram.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// With uBottom = (-1, 2), a vertex at y = 0 has h = 0.5: it moves halfway to its image under uTrs
// and gets the full swell, since sin(pi / 2) = 1. Scaling n.y by the swell is the inverse
// transpose of scaling x and z, up to length, which the fragment stage normalises away. The bend
// grows with the square of the distance past uBend.z: with uBend.x = 0.01, a point 10 units past
// it drops by 1.
const char* kBodyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
uniform vec3 uBend;
uniform vec3 uLightDir;
uniform mat4 uTrs;
uniform vec2 uBottom;
uniform float uDisort;
out vec3 vEyeNormal;
out vec3 vEyePos;
out vec3 vEyeLight;
out vec2 vUv;
out float vDepth;
out float vHeight;
void main() {
    float h = uBottom.y > 0.0 ? clamp((aPos.y - uBottom.x) / uBottom.y, 0.0, 1.0) : 0.0;
    vec3 p = mix(aPos, (uTrs * vec4(aPos, 1.0)).xyz, h);
    vec3 n = mix(aNormal, transpose(inverse(mat3(uTrs))) * aNormal, h);
    float swell = 1.0 + uDisort * sin(3.14159265 * h);
    p.xz *= swell;
    n.y *= swell;
    vec4 eye = uView * (uModel * vec4(p, 1.0));
    float past = max(-eye.z - uBend.z, 0.0);
    eye.y -= uBend.x * past * past;
    eye.x += uBend.y * past * past;
    gl_Position = uProj * eye;
    mat3 toEye = mat3(uView);
    vEyeNormal = toEye * (uNormalMat * n);
    vEyeLight = toEye * uLightDir;
    vEyePos = eye.xyz;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vDepth = -eye.z;
    vHeight = h;
}
)";

// Wrapped light reaches zero at dot(n, l) = -0.4 rather than 0; at a right angle to the light it
// is still 0.4 / 1.4, about 0.29. The foot factor rises from 0.78 to 1 over the lowest 40% of the
// height. uFog holds start, end and an on switch: with 10 and 30, a depth of 20 gives an even mix
// of colour and fog. Alpha comes from the base colour alone.
const char* kBodyFragment = R"(#version 330 core
in vec3 vEyeNormal;
in vec3 vEyePos;
in vec3 vEyeLight;
in vec2 vUv;
in float vDepth;
in float vHeight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uLightColor;
uniform vec2 uBottom;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uHasTex == 1) base *= texture(uTex, vUv);
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vEyeNormal);
        vec3 l = normalize(-vEyeLight);
        vec3 v = normalize(-vEyePos);
        float wrapped = max((dot(n, l) + 0.4) / 1.4, 0.0);
        float foot = uBottom.y > 0.0 ? mix(0.78, 1.0, smoothstep(0.0, 0.4, vHeight)) : 1.0;
        float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 40.0) * 0.5;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.28;
        c = c * (uAmbient + uLightColor * wrapped) * foot + uLightColor * highlight + mix(c, vec3(1.0), 0.6) * rim;
    }
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - vDepth) / (uFog.y - uFog.x), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, base.a);
}
)";

}  // namespace

const char* GlBodyProgram::VertexSource() { return kBodyVertex; }
const char* GlBodyProgram::FragmentSource() { return kBodyFragment; }

// Must run before Apply and again for a newly linked program, as locations belong to one program.
// A uniform that isn't active gets location -1, which OpenGL ignores when it is set.
void GlBodyProgram::Locate(const GlFunctions& gl, GLuint program) {
    trs_ = gl.GetUniformLocation(program, "uTrs");
    bottom_ = gl.GetUniformLocation(program, "uBottom");
    disort_ = gl.GetUniformLocation(program, "uDisort");
    for (int c = 0; c < 4; ++c) trsIds_[c] = Shader::PropertyToID("_trs_c" + std::to_string(c));
    bottomId_ = Shader::PropertyToID("_Bottom");
    disortId_ = Shader::PropertyToID("_disort");
}

void GlBodyProgram::Apply(const GlFunctions& gl, const Material& material) const {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Only the first column is tested, so a material has to set all four together.
    if (material.HasProperty(trsIds_[0])) {
        for (int c = 0; c < 4; ++c) {
            const Vector4 column = material.GetVector(trsIds_[c]);
            // Column-major, as OpenGL expects with GL_FALSE: the x of column 3, the translation,
            // lands in m[12].
            m[c * 4 + 0] = column.x;
            m[c * 4 + 1] = column.y;
            m[c * 4 + 2] = column.z;
            m[c * 4 + 3] = column.w;
        }
    }
    gl.UniformMatrix4fv(trs_, 1, GL_FALSE, m);
    // Uniform values persist in the program, so missing properties are written with defaults too.
    // Otherwise a body would inherit the shape of the material drawn before it.
    const Vector4 bottom = material.HasProperty(bottomId_) ? material.GetVector(bottomId_) : Vector4{};
    gl.Uniform2f(bottom_, bottom.x, bottom.y);
    gl.Uniform1f(disort_, material.HasProperty(disortId_) ? material.GetFloat(disortId_) : 0.0f);
}

}  // namespace engine
#endif
