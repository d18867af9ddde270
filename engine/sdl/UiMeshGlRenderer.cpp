/*
 * Draws interface meshes, one batch per call, with one of three built-in programs chosen by the
 * name of the material's shader. Init links the programs and records a single vertex layout that
 * they share. Draw then flattens the mesh into interleaved floats on the CPU, already moved to
 * screen pixels, uploads vertices and indices and issues one draw call. It leaves its program,
 * vertex array and buffers bound and sets no blend, depth or scissor state, so the caller prepares
 * those beforehand and restores its own bindings afterwards.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/UiMeshGlRenderer.h"

#include <cstddef>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// Per vertex: position (2), uv0 (2), uv1-uv3 (4 each), colour (4).
constexpr int kFloats = 20;

// The depth is fixed at 0, so a mesh's own z does not affect where it lies; the order of the draw
// calls decides what covers what.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aUv1;
layout(location = 3) in vec4 aUv2;
layout(location = 4) in vec4 aUv3;
layout(location = 5) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vUv1;
out vec4 vUv2;
out vec4 vUv3;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vUv1 = aUv1;
    vUv2 = aUv2;
    vUv3 = aUv3;
    vColor = aColor;
}
)";

// Also serves batches without a material and shader names that Draw does not recognise. The uv
// channels 1 to 3 are declared but have no effect here.
const char* kPlainFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vUv1;
in vec4 vUv2;
in vec4 vUv3;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * uColor * vColor; }
)";

// Each ring grows from 0 to 0.7 × its radius around (0.5, 0.5) + its offset while its own
// time runs 0 -> 1, thickening a little and fading out; rings 2 and 3 start later. At time 0
// nothing shows.
const char* kRippleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vUv1;
in vec4 vUv2;
in vec4 vUv3;
in vec4 vColor;
uniform vec4 uColor;
uniform float uTime;
out vec4 fragColor;
float Ring(vec4 ring, float delay) {
    if (uTime < delay) return 0.0;
    float t = clamp((uTime - delay) / (1.0 - delay), 0.0, 1.0);
    float radius = ring.z * 0.7 * t;
    float d = length(vUv - vec2(0.5) - ring.xy);
    float width = 0.025 + 0.035 * t;
    // Nothing at time 0 (a ripple not started), then in over the first frames, out to the end.
    return (1.0 - smoothstep(0.0, width, abs(d - radius))) * min(1.0, t * 20.0) * (1.0 - t);
}
void main() {
    float a = max(Ring(vUv1, 0.0), max(Ring(vUv2, 0.12), Ring(vUv3, 0.24)));
    fragColor = vec4(uColor.rgb * vColor.rgb, uColor.a * vColor.a * a);
}
)";

// The clock face: the texture × colour, with a hand sweeping round the middle of the corner
// square (uv channel 1 xy) once as "_MyTime" runs 0 -> 1; the part already swept is lit a
// little. The corners' depths (uv channel 1 z, 5 / 3 / 1 / 8 from the lower left) shade the
// face from the far corner to the near one.
const char* kClockFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vUv1;
in vec4 vUv2;
in vec4 vUv3;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUv) * uColor * vColor;
    // The corner coordinates run (0, 0) lower left, (1, 0) upper left, (1, 1) upper right:
    // x grows upwards, y to the right.
    vec2 p = vUv1.xy - vec2(0.5);
    // Clockwise from twelve o'clock, 0 .. 1.
    float angle = fract(atan(p.y, p.x) / 6.2831853 + 1.0);
    float sweep = fract(uTime);
    float swept = step(angle, sweep) * step(0.001, sweep);
    float hand = (1.0 - smoothstep(0.0, 0.012, abs(angle - sweep))) * step(length(p), 0.45);
    float shade = mix(0.85, 1.1, clamp((8.0 - vUv1.z) / 7.0, 0.0, 1.0));
    vec3 rgb = base.rgb * shade * (1.0 + 0.25 * swept);
    rgb = mix(rgb, vec3(1.0), hand * 0.8);
    fragColor = vec4(rgb, base.a);
}
)";

}  // namespace

UiMeshGlRenderer::UiMeshGlRenderer(const GlFunctions& gl, GlRenderer& renderer) : gl_(gl), renderer_(renderer) {}

// Needs a current OpenGL context. Programs that were linked before a failed Init are deleted here
// as well.
UiMeshGlRenderer::~UiMeshGlRenderer() {
    if (plain_.id) gl_.DeleteProgram(plain_.id);
    if (ripple_.id) gl_.DeleteProgram(ripple_.id);
    if (clock_.id) gl_.DeleteProgram(clock_.id);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
}

// A uniform that a fragment shader does not use gets location -1: the ripple has no uTex and the
// plain program no uTime. Draw tests for this before setting either.
bool UiMeshGlRenderer::Build(Program& p, const char* fragment, const char* name) {
    p.id = GlRenderer::LinkProgram(gl_, kMeshVertex, fragment, name);
    if (!p.id) return false;
    p.screen = gl_.GetUniformLocation(p.id, "uScreen");
    p.tex = gl_.GetUniformLocation(p.id, "uTex");
    p.color = gl_.GetUniformLocation(p.id, "uColor");
    p.time = gl_.GetUniformLocation(p.id, "uTime");
    return true;
}

bool UiMeshGlRenderer::Init() {
    // Stops at the first program that fails to link, before any buffer is created.
    if (!Build(plain_, kPlainFragment, "Interface mesh") || !Build(ripple_, kRippleFragment, "Interface ripple") ||
        !Build(clock_, kClockFragment, "Interface clock"))
        return false;
    // Looked up once here, so Draw can read material properties by id instead of by name.
    colorId_ = Shader::PropertyToID("_Color");
    timeId_ = Shader::PropertyToID("_MyTime");
    mainTexId_ = Shader::PropertyToID("_MainTex");
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloats * sizeof(float);
    // Components per attribute in the order of the shader's locations. They must add up to
    // kFloats: 2 + 2 + 4 × 4 = 20 floats, a stride of 80 bytes, with the attributes at byte
    // offsets 0, 8, 16, 32, 48 and 64.
    const int sizes[6] = {2, 2, 4, 4, 4, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 6; ++a) {
        gl_.EnableVertexAttribArray(a);
        gl_.VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    // Bound while vao_ is current, so the vertex array remembers it.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BindVertexArray(0);
    // Room for 64 vertices and 192 indices up front; both vectors keep their capacity between
    // draws, so small meshes cause no allocation.
    vertices_.reserve(64 * kFloats);
    indices_.reserve(192);
    return true;
}

// Returns false before touching any OpenGL state when there is nothing to draw. Just submesh 0 is
// drawn; further submeshes are ignored. The white texture belongs to the caller and stands in
// where no other texture is available.
bool UiMeshGlRenderer::Draw(const UiBatch& b, int width, int height, GLuint white) {
    const Mesh* mesh = b.mesh.get();
    if (mesh == nullptr || mesh->SubMeshCount() == 0 || mesh->GetTriangles(0).empty() || !plain_.id) return false;
    const Material* mat = b.material;
    // Stays null without a material or without a shader, and both name tests below then fail,
    // which selects the plain program.
    const std::string* shader = mat != nullptr && mat->GetShader() != nullptr ? &mat->GetShader()->Name() : nullptr;
    const bool ripple = shader != nullptr && *shader == "UI/Ripple";
    const bool clock = shader != nullptr && *shader == "UI/Clock";
    const Program& p = ripple ? ripple_ : clock ? clock_ : plain_;

    const std::vector<Vector3>& positions = mesh->Vertices();
    const std::vector<Color>& colors = mesh->Colors();
    const size_t n = positions.size();
    // Old values from the previous mesh may remain after the resize, so the loop has to write all
    // 20 floats of every vertex.
    vertices_.resize(n * kFloats);
    for (size_t i = 0; i < n; ++i) {
        float* v = &vertices_[i * kFloats];
        // The vertex's z is replaced by 0 before the transform, so a rotated model cannot turn
        // depth into a shift on the screen.
        const Vector3 px = b.model.MultiplyPoint3x4({positions[i].x, positions[i].y, 0.0f});
        v[0] = px.x;
        v[1] = px.y;
        for (int channel = 0; channel < 4; ++channel) {
            const std::vector<Vector4>& uvs = mesh->UVs(channel);
            // A mesh may carry fewer uvs than vertices; the rest get a default value instead of a
            // read past the end.
            const Vector4 uv = i < uvs.size() ? uvs[i] : Vector4{};
            // Channel 0 keeps two floats at 2, while channels 1, 2 and 3 take four each at 4, 8
            // and 12. The z of channel 1 is thus float 6, which the clock overwrites once this
            // loop is done.
            float* at = channel == 0 ? v + 2 : v + 4 + (channel - 1) * 4;
            at[0] = uv.x;
            at[1] = uv.y;
            if (channel > 0) {
                at[2] = uv.z;
                at[3] = uv.w;
            }
        }
        // The clock reads each corner's depth beside its corner coordinate.
        if (clock) v[6] = positions[i].z;
        // Vertices without a colour count as white, so the batch colour passes through unchanged.
        const Color c = i < colors.size() ? colors[i] : Color::White();
        v[16] = b.color.r * c.r;
        v[17] = b.color.g * c.g;
        v[18] = b.color.b * c.b;
        v[19] = b.color.a * c.a;
    }
    const auto& triangles = mesh->GetTriangles(0);
    // Indices are copied as they stand, because the vertices were written in the mesh's own order.
    indices_.assign(triangles.begin(), triangles.end());

    gl_.UseProgram(p.id);
    gl_.Uniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
    // The material's colour travels as a uniform and is multiplied in the fragment shader, on top
    // of the batch and vertex colours already combined above. Without such a property white leaves
    // them as they are.
    const Color color = mat != nullptr && mat->HasProperty(colorId_) ? mat->GetColor(colorId_) : Color::White();
    gl_.Uniform4f(p.color, color.r, color.g, color.b, color.a);
    if (p.time >= 0) gl_.Uniform1f(p.time, mat != nullptr ? mat->GetFloat(timeId_) : 0.0f);
    if (p.tex >= 0) {
        gl_.Uniform1i(p.tex, 0);
        // The batch's own texture wins over the material's. If the chosen one yields no texture
        // name, the white pixel is bound and the colours show alone.
        const GLuint tex = b.texture        ? renderer_.TextureFor(b.texture)
                           : mat != nullptr ? renderer_.TextureFor(mat->GetTexture(mainTexId_))
                                            : 0;
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindTexture(GL_TEXTURE_2D, tex ? tex : white);
    }
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Each draw replaces the whole contents of both buffers, so nothing carries over from one mesh
    // to the next.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                   indices_.data(), GL_STREAM_DRAW);
    // The null pointer is a byte offset of 0 into the bound index buffer, not a client-side array.
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    return true;
}

}  // namespace engine
#endif
