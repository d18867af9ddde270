/*
 * Replays a frame's command list through OpenGL. BeginFrame resets the counters and uploads
 * frame-wide uniforms, DrawCommands walks cameras, blits, clears and draws in order, and EndFrame
 * returns GL to a plain state. A mesh draw goes through Bind, culling, Upload and StateOf, then
 * either waits in pending_ for equal draws to join it or goes straight to DrawOne. Because one
 * draw may be waiting, FlushBatch must run before the camera, the target or the state changes. The
 * current program, blend mode, depth offset and target are cached to skip repeated GL calls, so
 * code that changes them elsewhere needs ResetDrawState or Resume.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"
#include "engine/sdl/GlBodyProgram.h"
#include "engine/sdl/GlDynamicBatcher.h"
#include "engine/sdl/GlImagePasses.h"

namespace engine {

namespace {

// At 60 frames a second this sweeps about every five seconds. Until then the GL objects of
// destroyed meshes and textures stay allocated.
constexpr int64_t kSweepEveryFrames = 300;
// Materials whose queue is at or above this value are alpha blended and write no depth.
constexpr int kTransparentQueue = 3000;
// Position, normal, uv, colour.
constexpr size_t kVertexFloats = 12;
// Lists of at least two blocks of this many indices (merged meshes) are culled block by block.
constexpr size_t kBlockIndices = 3 * 1024;

// Beyond a distance of uBend.z the eye-space position is shifted by the square of the extra
// distance, down by uBend.x and sideways by uBend.y. With uBend (0.001, 0, 20), a vertex 50 ahead
// is 30 past the start and drops by 0.001 × 900 = 0.9. The shift leaves eye.z alone, so fog depth
// is unaffected.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
uniform vec3 uBend;
uniform int uVertexColor;
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
out vec4 vColor;
void main() {
    vec4 eye = uView * (uModel * vec4(aPos, 1.0));
    float past = max(-eye.z - uBend.z, 0.0);
    eye.y -= uBend.x * past * past;
    eye.x += uBend.y * past * past;
    gl_Position = uProj * eye;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vDepth = -eye.z;
    vColor = uVertexColor == 1 ? aColor : vec4(1.0);
}
)";

// The lit and additive fragment shaders come in variants (HAS_TEX, LIT defined before the text):
// a software rasteriser runs both sides of a branch on a uniform, texture fetch included.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor;
#if HAS_TEX
    c *= texture(uTex, vUv);
#endif
#if LIT
    float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
    c.rgb *= uAmbient + uLightColor * d;
#endif
    if (uFog.z > 0.5) {
        float f = clamp((uFog.y - vDepth) / (uFog.y - uFog.x), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    fragColor = c;
}
)";

// Fog fades the alpha here instead of mixing in the fog colour, because an added fog colour would
// brighten the picture. With fog from 20 to 60, a fragment at depth 50 keeps (60 - 50) / 40, a
// quarter of its alpha.
const char* kAdditiveFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor;
#if HAS_TEX
    c *= texture(uTex, vUv);
#endif
    if (uFog.z > 0.5) c.a *= clamp((uFog.y - vDepth) / (uFog.y - uFog.x), 0.0, 1.0);
    fragColor = c;
}
)";

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Returns 0 after logging the driver's message when compilation fails, with the shader object
// already deleted.
GLuint Compile(const GlFunctions& gl, GLenum type, const char* source, const char* name) {
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The zeroed buffer and the size less one keep the text terminated even when the driver
        // writes nothing or cuts a long message.
        char info[1024] = {};
        gl.GetShaderInfoLog(s, sizeof(info) - 1, nullptr, info);
        Log::Error(std::string("GlRenderer: shader ") + name + " does not compile: " + info);
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const GlFunctions& gl, const char* vertex, const char* fragment, const char* name) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, name);
    // The fragment shader is not compiled once the vertex shader has failed, so the log shows one
    // error rather than two.
    GLuint fs = vs ? Compile(gl, GL_FRAGMENT_SHADER, fragment, name) : 0;
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        return 0;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    gl.LinkProgram(p);
    // An attached shader is only marked for deletion and lives on until its program is deleted.
    // Doing this here means no shader names have to be kept, whether or not the link succeeded.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl.GetProgramInfoLog(p, sizeof(info) - 1, nullptr, info);
        Log::Error(std::string("GlRenderer: program ") + name + " does not link: " + info);
        gl.DeleteProgram(p);
        return 0;
    }
    return p;
}

// True when the mesh's box, placed by the model matrix, lies wholly outside one plane of the
// camera's clip volume (every corner beyond the same plane).
bool OutsideView(const Matrix4x4& viewProj, const Matrix4x4& model, const Bounds& box) {
    const Matrix4x4 toClip = viewProj * model;
    int outside[6] = {0, 0, 0, 0, 0, 0};
    // The three low bits of i choose the sign on each axis: i = 5, binary 101, is the corner at
    // +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 c =
            box.center + Vector3((i & 1) ? box.extents.x : -box.extents.x, (i & 2) ? box.extents.y : -box.extents.y,
                                 (i & 4) ? box.extents.z : -box.extents.z);
        const Vector4 p = toClip * Vector4(c.x, c.y, c.z, 1.0f);
        // The tests compare with w before any division, so corners behind the camera, where w is
        // negative, need no special case.
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    // Needs all 8 corners beyond the same plane. A box near a corner of the view can lie outside
    // without meeting this; it is then drawn, which costs time but loses nothing.
    for (int n : outside)
        if (n == 8) return true;
    return false;
}

// Normals need the inverse transpose to stay at right angles to a surface under uneven scale: a
// scale of (2, 1, 1) halves their x part. The result is written column by column, as
// glUniformMatrix3fv expects without transposing, so row 2 of column 1 goes to out[5].
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 n = model.Inverse().Transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

// The determinant of the upper 3×3 part. DrawOne uses its sign: a mirrored model such as scale
// (-1, 1, 1) gives -1.
float Det3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

}  // namespace

GlRenderer::GlRenderer(const GlFunctions& gl)
    : gl_(gl),
      colorId_(Shader::PropertyToID("_Color")),
      mainTexId_(Shader::PropertyToID("_MainTex")),
      ambientId_(Shader::PropertyToID("_Ambient")),
      fogStartId_(Shader::PropertyToID("FogCamStart")),
      fogEndId_(Shader::PropertyToID("FogCamEnd")),
      fogColorId_(Shader::PropertyToID("FogCamColor")),
      offsetFactorId_(Shader::PropertyToID("_OffsetFactor")),
      offsetUnitsId_(Shader::PropertyToID("_OffsetUnits")),
      bendYId_(Shader::PropertyToID("_YCor")),
      bendXId_(Shader::PropertyToID("_XScale")),
      bendStartId_(Shader::PropertyToID("_ZOn")) {}

// The helper objects hold references to this renderer's function table and own GL objects, so they
// go first. The context must still be current. Programs are checked for an id because Init may
// have stopped before building them all.
GlRenderer::~GlRenderer() {
    images_.reset();
    batcher_.reset();
    for (auto& [key, m] : meshes_) {
        gl_.DeleteVertexArrays(1, &m.vao);
        gl_.DeleteBuffers(1, &m.vbo);
        gl_.DeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures_) gl_.DeleteTextures(1, &t.id);
    for (const Program* p : AllPrograms())
        if (p->id) gl_.DeleteProgram(p->id);
}

// The order of the tests decides names that match more than one: a name with both "Unlit" and
// "Additive" counts as additive. A material without a shader, or with an unknown name, is treated
// as lit.
GlRenderer::ShaderKind GlRenderer::KindOf(const Material& material) {
    const Shader* s = material.GetShader();
    if (!s) return ShaderKind::Lit;
    const std::string& n = s->Name();
    if (n == GlBodyProgram::kShaderName) return ShaderKind::Body;
    if (Contains(n, "Glow") || Contains(n, "Additive")) return ShaderKind::Additive;
    if (Contains(n, "Unlit")) return ShaderKind::Unlit;
    return ShaderKind::Lit;
}

// Uniforms that a variant does not use come back as -1. Later code tests for that or relies on GL
// ignoring writes to -1, as with the sampler set below for programs without a texture.
bool GlRenderer::BuildProgram(Program& p, const char* vertex, const char* fragment, const char* name) {
    p.id = Link(gl_, vertex, fragment, name);
    if (!p.id) return false;
    auto loc = [&](const char* u) { return gl_.GetUniformLocation(p.id, u); };
    p.model = loc("uModel");
    p.view = loc("uView");
    p.proj = loc("uProj");
    p.normalMat = loc("uNormalMat");
    p.texST = loc("uTexST");
    p.color = loc("uColor");
    p.tex = loc("uTex");
    p.ambient = loc("uAmbient");
    p.lightDir = loc("uLightDir");
    p.lightColor = loc("uLightColor");
    p.hasTex = loc("uHasTex");  // the body program's; the variants have none
    p.lit = loc("uLit");
    p.fog = loc("uFog");
    p.fogColor = loc("uFogColor");
    p.bend = loc("uBend");
    p.vertexColor = loc("uVertexColor");
    gl_.UseProgram(p.id);
    gl_.Uniform1i(p.tex, 0);
    return true;
}

bool GlRenderer::Init() {
    // Bit 0 of v stands for a texture and bit 1 for lighting, so v = 3 is textured and lit.
    // StateOf builds its variant index from the same bits; the two must change together.
    for (int v = 0; v < kVariants; ++v) {
        const std::string defines = std::string("#version 330 core\n#define HAS_TEX ") + ((v & 1) ? "1" : "0") +
                                    "\n#define LIT " + ((v & 2) ? "1" : "0") + "\n";
        const std::string lit = defines + kLitFragment;
        if (!BuildProgram(lit_[v], kMeshVertex, lit.c_str(), "Lit")) return false;
        // Additive draws are never lit: the LIT bit makes no variant of them.
        if (v & 2) continue;
        const std::string additive = defines + kAdditiveFragment;
        if (!BuildProgram(additive_[v], kMeshVertex, additive.c_str(), "Additive")) return false;
    }
    if (!BuildProgram(body_, GlBodyProgram::VertexSource(), GlBodyProgram::FragmentSource(), "Body")) return false;
    bodyUniforms_.Locate(gl_, body_.id);
    // The image passes link through this class's static LinkProgram and later call back into
    // TextureFor, so they receive the renderer itself.
    images_ = std::make_unique<GlImagePasses>(gl_, *this);
    batcher_ = std::make_unique<GlDynamicBatcher>(gl_);
    if (!images_->Init()) return false;
    gl_.UseProgram(0);
    return true;
}

// Has three outcomes: an unchanged version returns the entry as it is, a change that left the
// vertex version alone resends just the indices, and anything else rebuilds the whole vertex
// buffer. The mesh must not be null. GL names are kept when an entry is refilled for a new mesh at
// the same address.
GlRenderer::MeshEntry* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    auto [it, inserted] = meshes_.try_emplace(mesh.get());
    MeshEntry& e = it->second;
    // An expired owner means the address now belongs to another mesh.
    if (!inserted && !e.owner.expired() && e.version == mesh->Version()) return &e;
    if (!inserted && !e.owner.expired() && e.vertexVersion == mesh->VertexVersion() && e.vao) {
        e.version = mesh->Version();
        UploadIndices(e, *mesh);
        return &e;
    }
    e.owner = mesh;
    e.version = mesh->Version();
    e.vertexVersion = mesh->VertexVersion();
    if (!e.vao) {
        gl_.GenVertexArrays(1, &e.vao);
        gl_.GenBuffers(1, &e.vbo);
        gl_.GenBuffers(1, &e.ibo);
    }
    ++stats_.meshUploads;

    const size_t n = mesh->VertexCount();
    const auto& v = mesh->Vertices();
    const auto& normals = mesh->Normals();
    e.hasNormals = normals.size() == n && n > 0;
    const bool hasUv = mesh->UVDimension(0) > 0;
    const auto& uv = mesh->UVs(0);
    const auto& colors = mesh->Colors();
    const bool hasColors = colors.size() == n;
    // Vertices are interleaved at 12 floats each, so vertex 2 starts at float 24. The order must
    // match the attribute offsets set at the end of this method.
    scratch_.resize(n * kVertexFloats);
    for (size_t i = 0; i < n; ++i) {
        float* d = scratch_.data() + i * kVertexFloats;
        d[0] = v[i].x, d[1] = v[i].y, d[2] = v[i].z;
        if (e.hasNormals) {
            d[3] = normals[i].x, d[4] = normals[i].y, d[5] = normals[i].z;
        } else {
            // A placeholder that points up. With hasNormals false, StateOf turns lighting off, so
            // it does not shade the mesh.
            d[3] = 0.0f, d[4] = 1.0f, d[5] = 0.0f;
        }
        d[6] = hasUv ? uv[i].x : 0.0f;
        d[7] = hasUv ? uv[i].y : 0.0f;
        const Color c = hasColors ? colors[i] : Color::White();
        d[8] = c.r, d[9] = c.g, d[10] = c.b, d[11] = c.a;
    }
    // Attribute pointers and the index buffer binding are recorded in the bound vertex array, so
    // it has to be bound before them.
    gl_.BindVertexArray(e.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                   GL_STATIC_DRAW);
    // A size of 0 matches no real index list, so UploadIndices allocates the buffer anew instead
    // of writing into the storage of an earlier mesh.
    e.indexBytes = 0;
    UploadIndices(e, *mesh);
    const GLsizei stride = kVertexFloats * sizeof(float);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl_.EnableVertexAttribArray(2);
    // The attributes start at bytes 0, 12, 24 and 32 of a 48-byte vertex, and their locations 0 to
    // 3 match the layout lines of the mesh shaders.
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    return &e;
}

// Packs the triangle lists of all submeshes into one index buffer and notes, per submesh, where
// its list starts, how many indices to draw and which culling blocks it has. Everything is rebuilt
// from scratch, so the entry keeps no ranges from an earlier version.
void GlRenderer::UploadIndices(MeshEntry& e, const Mesh& mesh) {
    ++stats_.indexUploads;
    indexScratch_.clear();
    e.subMeshes.clear();
    e.blocks.clear();
    e.subMeshBlocks.clear();
    const auto& vertices = mesh.Vertices();
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // Trailing triangles with one vertex three times cover no pixel (a merged mesh pads
        // its list with them): they are uploaded but not drawn.
        size_t drawn = tris.size() - tris.size() % 3;
        while (drawn >= 3 && tris[drawn - 1] == tris[drawn - 2] && tris[drawn - 2] == tris[drawn - 3]) drawn -= 3;
        // The start is taken before the list is appended, and the append includes the undrawn
        // padding. If submesh 0 has 300 indices of which 270 are drawn, submesh 1 still starts at
        // 300.
        e.subMeshes.emplace_back(indexScratch_.size(), drawn);
        // A block count of 0 tells VisibleBlocks to keep the whole list. The count is filled in
        // below when the list is long enough to be split.
        e.subMeshBlocks.emplace_back(e.blocks.size(), 0);
        // An index past the vertices leaves the list whole (the mesh's own bounds cull it).
        const bool inRange =
            std::all_of(tris.begin(), tris.begin() + drawn, [&](uint32_t i) { return i < vertices.size(); });
        if (drawn >= 2 * kBlockIndices && inRange) {
            // For 7200 drawn indices the blocks start at 0, 3072 and 6144, and the last one holds
            // 1056. The block size is a multiple of 3, so no triangle is split between two blocks.
            for (size_t at = 0; at < drawn; at += kBlockIndices) {
                const size_t n = std::min(kBlockIndices, drawn - at);
                // The box starts at the block's first vertex and grows from there, covering just
                // the vertices the block uses. It is stored as centre and half size, the form
                // OutsideView reads.
                Vector3 lo = vertices[tris[at]], hi = lo;
                for (size_t i = at; i < at + n; ++i) {
                    const Vector3& v = vertices[tris[i]];
                    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
                }
                e.blocks.push_back({indexScratch_.size() + at, n, Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f}});
            }
            e.subMeshBlocks.back().second = e.blocks.size() - e.subMeshBlocks.back().first;
        }
        indexScratch_.insert(indexScratch_.end(), tris.begin(), tris.end());
    }
    const size_t bytes = indexScratch_.size() * sizeof(uint32_t);
    // The index buffer binding belongs to the vertex array. Without this line the bind below would
    // attach the buffer to whichever mesh was drawn last.
    gl_.BindVertexArray(e.vao);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    // An index list of the same size is overwritten in place, which avoids allocating new storage
    // for meshes whose triangles change often.
    if (bytes == e.indexBytes && bytes > 0) {
        gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), indexScratch_.data());
    } else {
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), indexScratch_.data(), GL_STATIC_DRAW);
        e.indexBytes = bytes;
    }
}

GLuint GlRenderer::LinkProgram(const GlFunctions& gl, const char* vertex, const char* fragment, const char* name) {
    return Link(gl, vertex, fragment, name);
}

// Returns 0 when there is nothing to sample, and callers choose an untextured path from that.
// Render targets are handed to the image passes; other textures are uploaded again when their
// version changes or their address now belongs to a new texture. An upload leaves the texture
// bound on the active unit.
GLuint GlRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (texture && texture->isRenderTarget && images_) return images_->ColorTextureFor(texture);
    if (!texture || !texture->HasPixels()) return 0;
    auto [it, inserted] = textures_.try_emplace(texture.get());
    TextureEntry& e = it->second;
    if (!inserted && !e.owner.expired() && e.version == texture->Version()) return e.id;
    e.owner = texture;
    e.version = texture->Version();
    if (!e.id) gl_.GenTextures(1, &e.id);
    gl_.BindTexture(GL_TEXTURE_2D, e.id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture->Pixels32().data());
    // As with render targets, there is one mip level, so the filter must not be one that reads
    // mipmaps.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return e.id;
}

// Deletes the GL objects of meshes and textures whose owner is gone. Entries are keyed by address
// and hold weak owners, so the cache itself keeps nothing alive. erase returns the next iterator,
// which is why the loop steps forward only when it keeps an entry.
void GlRenderer::Sweep() {
    if (images_) images_->Sweep();
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            gl_.DeleteVertexArrays(1, &it->second.vao);
            gl_.DeleteBuffers(1, &it->second.vbo);
            gl_.DeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            gl_.DeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::Draw(const RenderWorld& frame, World& world, int width, int height) {
    BeginFrame(world, width, height);
    DrawCommands(frame, 0, frame.Commands().size());
    EndFrame();
}

// Must be called with the destination framebuffer bound, because that binding becomes the "screen"
// for the whole frame. A sweep, when due, runs before anything is drawn, so no entry is erased
// while a draw still points to it.
void GlRenderer::BeginFrame(World& world, int width, int height) {
    width_ = width;
    height_ = height;
    stats_.cameras = 0;
    stats_.drawCalls = 0;
    stats_.batchedDraws = 0;
    stats_.culled = 0;
    stats_.indices = 0;
    stats_.meshUploads = 0;
    stats_.indexUploads = 0;
    stats_.textDraws = 0;
    stats_.textDrawCalls = 0;
    stats_.blits = 0;
    if (++framesDrawn_ % kSweepEveryFrames == 0) Sweep();
    batcher_->BeginFrame();
    GLint screenBinding = 0;
    // The binding is read rather than assumed to be 0, so a frame can also be drawn into a
    // framebuffer that the caller has set up.
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &screenBinding);
    screenFbo_ = static_cast<GLuint>(screenBinding);

    // Frame-wide state: globals and the light.
    const Color ambient =
        ShaderGlobals::IsSet(ambientId_) ? ShaderGlobals::GetColor(ambientId_) : Color{0.2f, 0.2f, 0.2f};
    const float fogStart = ShaderGlobals::GetFloat(fogStartId_), fogEnd = ShaderGlobals::GetFloat(fogEndId_);
    // An end at or before the start turns fog off, which also keeps the shaders from dividing by
    // zero when both are unset.
    const bool fogOn = fogEnd > fogStart;
    const Color fogColor = ShaderGlobals::GetColor(fogColorId_);
    const Light* light = Light::MainDirectional(&world);
    Vector3 lightDir{0.0f, -1.0f, 0.0f};
    // Without a light the black colour leaves just the ambient term, and hasLight_ makes StateOf
    // choose unlit variants as well.
    Color lightColor = Color::Black();
    if (light) {
        lightDir = light->Direction();
        lightColor = light->color * light->intensity;
    }
    // Uniform values belong to a program, so frame-wide values have to be written into each one. A
    // draw then merely switches programs.
    for (const Program* p : AllPrograms()) {
        gl_.UseProgram(p->id);
        if (p->ambient >= 0) gl_.Uniform3f(p->ambient, ambient.r, ambient.g, ambient.b);
        if (p->lightDir >= 0) gl_.Uniform3f(p->lightDir, lightDir.x, lightDir.y, lightDir.z);
        if (p->lightColor >= 0) gl_.Uniform3f(p->lightColor, lightColor.r, lightColor.g, lightColor.b);
        gl_.Uniform3f(p->fog, fogStart, fogEnd, fogOn ? 1.0f : 0.0f);
        if (p->fogColor >= 0) gl_.Uniform3f(p->fogColor, fogColor.r, fogColor.g, fogColor.b);
        if (p->bend >= 0) {
            gl_.Uniform3f(p->bend, ShaderGlobals::GetFloat(bendYId_), ShaderGlobals::GetFloat(bendXId_),
                          ShaderGlobals::GetFloat(bendStartId_));
        }
    }

    hasLight_ = light != nullptr;
    Resume();
}

// Puts GL and the cached values into a known starting point. With no current camera, ordinary mesh
// draws are skipped until a Camera command sets one.
void GlRenderer::Resume() {
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.ActiveTexture(GL_TEXTURE0);
    // glClear ignores the viewport but obeys the scissor, so this confines a camera's clear to its
    // own rectangle.
    gl_.Enable(GL_SCISSOR_TEST);
    cam_ = nullptr;
    // Null already stands for the screen, so another value is needed that equals no target. It is
    // compared and never followed.
    boundTarget_ = reinterpret_cast<const Texture*>(1);  // nothing bound yet
    boundFor_ = nullptr;
    viewProj_ = Matrix4x4::Identity();
    ResetDrawState();
}

// Points GL at a target and sets viewport and scissor, skipping the calls when target and camera
// are the same as last time. Returns false when the target has no framebuffer or the visible
// rectangle is empty. The shortcut works because ColorTextureFor restores the framebuffer binding
// it disturbs.
bool GlRenderer::Bind(const std::shared_ptr<Texture>& target, const Camera* camera) {
    if (boundTarget_ == target.get() && boundFor_ == camera) return true;
    boundTarget_ = target.get();
    boundFor_ = camera;
    if (target) {
        const GLuint fbo = images_->FramebufferFor(target);
        if (!fbo) return false;
        gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
        // A camera's pixel rectangle applies to its own target. When the camera draws into another
        // texture, that texture's whole area is used.
        const bool own = camera && camera->TargetTexture() == target;
        int x0 = 0, y0 = 0, x1 = target->Width(), y1 = target->Height();
        if (own) {
            const PixelRect r = camera->GetPixelRect();
            // Both edges are rounded, not the start and the width, so neighbouring rectangles meet
            // without a gap: edges at 50.4 both become 50. Clamping cuts a rectangle from -10 to
            // 90 on a target 64 wide to 0 to 64.
            x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, target->Width());
            y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, target->Height());
            x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, target->Width());
            y1 = std::clamp(static_cast<int>(std::lround(r.y + r.height)), 0, target->Height());
        }
        if (x1 <= x0 || y1 <= y0) return false;
        gl_.Viewport(x0, y0, x1 - x0, y1 - y0);
        gl_.Scissor(x0, y0, x1 - x0, y1 - y0);
        return true;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    if (camera) {
        const PixelRect r = camera->GetPixelRect();
        x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, width_);
        y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, height_);
        x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, width_);
        y1 = std::clamp(static_cast<int>(std::lround(r.y + r.height)), 0, height_);
    }
    if (x1 <= x0 || y1 <= y0) return false;
    gl_.Viewport(x0, y0, x1 - x0, y1 - y0);
    gl_.Scissor(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// Replays a range of the command list, cut at the end of the list. The current camera carries over
// from one call to the next, so a range may start in the middle of a camera's draws.
void GlRenderer::DrawCommands(const RenderWorld& frame, size_t first, size_t count) {
    const auto& draws = frame.Draws();
    const auto& commands = frame.Commands();
    const size_t end = std::min(commands.size(), first + count);
    for (size_t at = first; at < end; ++at) {
        const FrameCommand& command = commands[at];
        switch (command.kind) {
            case FrameCommand::Kind::Camera: {
                // A waiting batch belongs to the previous camera's matrices and target, so it must
                // be drawn before either changes.
                FlushBatch();
                const CameraPass& pass = frame.Passes()[command.index];
                cam_ = pass.camera.Get();
                if (!cam_) break;
                if (!Bind(pass.target, cam_)) {
                    // Clearing cam_ makes the draws of this camera fail the camera test below, so
                    // nothing lands outside its empty rectangle.
                    cam_ = nullptr;
                    break;
                }
                ++stats_.cameras;
                GLbitfield clear = 0;
                switch (cam_->clearFlags) {
                    case CameraClearFlags::Skybox:
                    case CameraClearFlags::SolidColor: clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
                    case CameraClearFlags::Depth: clear = GL_DEPTH_BUFFER_BIT; break;
                    case CameraClearFlags::Nothing: break;
                }
                if (clear) {
                    const Color& bg = cam_->backgroundColor;
                    gl_.ClearColor(bg.r, bg.g, bg.b, bg.a);
                    gl_.ClearDepth(1.0);
                    // A blended draw leaves depth writes off, and glClear would then skip the
                    // depth buffer.
                    gl_.DepthMask(GL_TRUE);
                    gl_.Clear(clear);
                }
                const Matrix4x4 view = cam_->WorldToCameraMatrix();
                const Matrix4x4 proj = cam_->ProjectionMatrix();
                viewProj_ = proj * view;
                // Matrices are written into the listed programs once per camera, so single draws
                // need not send them. The loop leaves another program active than current_ says,
                // hence the reset that follows.
                for (const Program* p : AllPrograms()) {
                    gl_.UseProgram(p->id);
                    gl_.UniformMatrix4fv(p->view, 1, GL_FALSE, view.Data());
                    gl_.UniformMatrix4fv(p->proj, 1, GL_FALSE, proj.Data());
                }
                ResetDrawState();
                break;
            }
            case FrameCommand::Kind::Blit: {
                FlushBatch();
                const BlitCall& b = frame.Blits()[command.index];
                if (!Bind(b.destination, b.camera.Get())) break;
                images_->Blit(b);
                ++stats_.blits;
                // The blit changed program, blending and culling behind the cached values.
                ResetDrawState();
                break;
            }
            case FrameCommand::Kind::Clear: {
                FlushBatch();
                const ClearCall& c = frame.Clears()[command.index];
                if (!Bind(c.target, c.camera.Get())) break;
                GLbitfield bits = (c.color ? GL_COLOR_BUFFER_BIT : 0) | (c.depth ? GL_DEPTH_BUFFER_BIT : 0);
                gl_.ClearColor(c.colorValue.r, c.colorValue.g, c.colorValue.b, c.colorValue.a);
                gl_.ClearDepth(c.depthValue);
                gl_.DepthMask(GL_TRUE);
                if (bits) gl_.Clear(bits);
                break;
            }
            case FrameCommand::Kind::Draw: {
                if (command.index >= draws.size()) break;
                const DrawCall& dc = draws[command.index];
                if (!dc.mesh || !dc.material) break;
                const Camera* drawCam = dc.camera.Get();
                // Screen-space draws place themselves in clip space, so they skip the test against
                // the current camera and the view culling. They use submesh 0 alone.
                if (GlImagePasses::IsScreenSpace(dc)) {
                    FlushBatch();
                    if (!Bind(dc.targetTexture, drawCam)) break;
                    const MeshEntry* m = Upload(dc.mesh);
                    if (m->subMeshes.empty() || m->subMeshes[0].second == 0) break;
                    if (images_->DrawScreenSpace(dc, m->vao, m->subMeshes[0].first, m->subMeshes[0].second))
                        ++stats_.drawCalls;
                    ResetDrawState();
                    break;
                }
                if (!drawCam || drawCam != cam_) break;
                // Bind would redirect the waiting batch into the new target, so the batch is drawn
                // first.
                if (boundTarget_ != dc.targetTexture.get()) FlushBatch();
                if (!Bind(dc.targetTexture, cam_)) break;
                if (OutsideView(viewProj_, dc.model, dc.mesh->GetBounds())) {
                    ++stats_.culled;
                    break;
                }
                DrawMesh(dc);
                break;
            }
        }
    }
    // pending_ points into the frame's draw list, so no batch may stay waiting after this call
    // returns.
    FlushBatch();
}

void GlRenderer::EndFrame() {
    FlushBatch();
    gl_.BindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    gl_.BindVertexArray(0);
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_TRUE);
    gl_.Viewport(0, 0, width_, height_);
}

// Forgets the cached state so the next Apply sets program and blending again: no blend mode equals
// -1. Polygon offset is really switched off here, which makes the cached zeros true.
void GlRenderer::ResetDrawState() {
    current_ = nullptr;
    blendMode_ = -1;
    offsetFactor_ = offsetUnits_ = 0.0f;
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
}

// Collects everything that has to match for two draws to be joined. The colour is returned apart
// from the state, so draws that differ just in colour can still share a batch. The shader kind
// comes from the draw's material, while the values come from Properties().
GlRenderer::DrawState GlRenderer::StateOf(const DrawCall& dc, const MeshEntry& m, Color& color) {
    const Material& mat = dc.Properties();
    const ShaderKind kind = KindOf(*dc.material);
    DrawState s;
    s.blendMode = kind == ShaderKind::Additive ? 2 : (mat.RenderQueue() >= kTransparentQueue ? 1 : 0);
    const bool ownOffset = mat.HasProperty(offsetFactorId_) || mat.HasProperty(offsetUnitsId_);
    // Without offsets of their own, blended surfaces are pulled slightly towards the viewer, so
    // one lying exactly on an opaque surface does not flicker against it.
    s.offsetFactor = ownOffset ? mat.GetFloat(offsetFactorId_) : (s.blendMode != 0 ? -1.0f : 0.0f);
    s.offsetUnits = ownOffset ? mat.GetFloat(offsetUnitsId_) : (s.blendMode != 0 ? -2.0f : 0.0f);
    s.texture = TextureFor(mat.GetTexture(mainTexId_));
    if (s.texture) {
        const Vector2 sc = mat.GetTextureScale(mainTexId_), o = mat.GetTextureOffset(mainTexId_);
        s.texST[0] = sc.x, s.texST[1] = sc.y, s.texST[2] = o.x, s.texST[3] = o.y;
    }
    s.lit = (kind == ShaderKind::Lit || kind == ShaderKind::Body) && hasLight_ && m.hasNormals ? 1 : 0;
    // Uses the same bits as Init. The additive programs exist for the texture bit alone, so the
    // lighting bit is masked off for them below.
    const int variant = (s.texture ? 1 : 0) | (s.lit ? 2 : 0);
    s.program = kind == ShaderKind::Additive ? &additive_[variant & 1]
                : kind == ShaderKind::Body   ? &body_
                                             : &lit_[variant];
    color = mat.HasProperty(colorId_) ? mat.GetColor(colorId_) : Color::White();
    return s;
}

// Sends just the differences from the last applied state for program, blending and depth offset.
void GlRenderer::Apply(const DrawState& s) {
    const Program* p = s.program;
    if (p != current_) {
        gl_.UseProgram(p->id);
        current_ = p;
    }
    if (s.blendMode != blendMode_) {
        blendMode_ = s.blendMode;
        gl_.Enable(GL_DEPTH_TEST);
        if (s.blendMode == 0) {
            gl_.Disable(GL_BLEND);
            gl_.DepthMask(GL_TRUE);
        } else {
            gl_.Enable(GL_BLEND);
            gl_.BlendFunc(GL_SRC_ALPHA, s.blendMode == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            gl_.DepthMask(GL_FALSE);
        }
        // Additive surfaces are drawn from both sides; culling is switched back on for the other
        // two modes.
        if (s.blendMode == 2) {
            gl_.Disable(GL_CULL_FACE);
        } else {
            gl_.Enable(GL_CULL_FACE);
        }
    }
    if (s.offsetFactor != offsetFactor_ || s.offsetUnits != offsetUnits_) {
        if (s.offsetFactor == 0.0f && s.offsetUnits == 0.0f) {
            gl_.Disable(GL_POLYGON_OFFSET_FILL);
        } else {
            if (offsetFactor_ == 0.0f && offsetUnits_ == 0.0f) gl_.Enable(GL_POLYGON_OFFSET_FILL);
            gl_.PolygonOffset(s.offsetFactor, s.offsetUnits);
        }
        offsetFactor_ = s.offsetFactor;
        offsetUnits_ = s.offsetUnits;
    }
    if (p->hasTex >= 0) gl_.Uniform1i(p->hasTex, s.texture ? 1 : 0);
    // The binding is not cached, because TextureFor binds to the same unit when it uploads, which
    // can happen between two draws with equal state.
    if (s.texture) {
        gl_.BindTexture(GL_TEXTURE_2D, s.texture);
        gl_.Uniform4f(p->texST, s.texST[0], s.texST[1], s.texST[2], s.texST[3]);
    }
    if (p->lit >= 0) gl_.Uniform1i(p->lit, s.lit);
}

// Decides between joining, waiting and drawing at once. With three equal small draws, the first
// waits with joined = 0, the second appends the first and itself (joined = 2), the third makes 3,
// and the flush issues one call.
void GlRenderer::DrawMesh(const DrawCall& dc) {
    const MeshEntry* m = Upload(dc.mesh);
    if (dc.subMesh < 0 || static_cast<size_t>(dc.subMesh) >= m->subMeshes.size()) return;
    const size_t count = m->subMeshes[static_cast<size_t>(dc.subMesh)].second;
    if (count == 0) return;
    Color color;
    const DrawState s = StateOf(dc, *m, color);
    // The body program takes per-material values, so its draws are never joined.
    if (dynamicBatching_ && s.program != &body_ && GlDynamicBatcher::Fits(*dc.mesh, count)) {
        if (pending_.first && s == pending_.state) {
            // The first draw's geometry is copied when a second one matches, so a draw that stays
            // alone costs no copying.
            if (pending_.joined == 0) {
                const DrawCall& first = *pending_.first;
                batcher_->Append(*first.mesh, first.subMesh, pending_.count, first.model, pending_.color);
                pending_.joined = 1;
            }
            if (batcher_->HasRoom(*dc.mesh, count)) {
                batcher_->Append(*dc.mesh, dc.subMesh, count, dc.model, color);
                ++pending_.joined;
                return;
            }
        }
        // Reached when the state differs or the batch is full. The old batch is drawn and this
        // draw starts a new one.
        FlushBatch();
        pending_ = {&dc, s, color, count, 0};
        return;
    }
    // Keeps the drawing order, which blended surfaces depend on: whatever was waiting goes out
    // before this draw.
    FlushBatch();
    size_t first = m->subMeshes[static_cast<size_t>(dc.subMesh)].first;
    size_t drawn = count;
    if (!VisibleBlocks(*m, dc.subMesh, dc.model, first, drawn)) {
        ++stats_.culled;
        return;
    }
    DrawOne(dc, s, color, *m, first, drawn);
}

// Narrows the range to the blocks in view and returns false when none is. With blocks 1 and 3 of
// five visible, the range runs from the start of block 1 to the end of block 3, hidden block 2
// included.
bool GlRenderer::VisibleBlocks(const MeshEntry& m, int subMesh, const Matrix4x4& model, size_t& first,
                               size_t& count) const {
    const auto [firstBlock, blocks] = m.subMeshBlocks[static_cast<size_t>(subMesh)];
    if (blocks == 0) return true;
    // lo starts past the last block, so if it is unchanged after the loop no block was in view.
    size_t lo = blocks, hi = 0;
    for (size_t b = 0; b < blocks; ++b) {
        if (OutsideView(viewProj_, model, m.blocks[firstBlock + b].box)) continue;
        lo = std::min(lo, b);
        hi = b;
    }
    if (lo == blocks) return false;
    // One draw from the first block in view to the last: never more calls than the whole list.
    first = m.blocks[firstBlock + lo].first;
    count = m.blocks[firstBlock + hi].first + m.blocks[firstBlock + hi].count - first;
    return true;
}

void GlRenderer::DrawOne(const DrawCall& dc, const DrawState& s, const Color& c, const MeshEntry& m, size_t first,
                         size_t count) {
    Apply(s);
    const Program* p = s.program;
    if (p == &body_) bodyUniforms_.Apply(gl_, dc.Properties());
    // Clockwise triangles face the viewer; a mirrored model turns the winding round, so the front
    // face is swapped to keep culling the back.
    gl_.FrontFace(Det3(dc.model) < 0.0f ? GL_CCW : GL_CW);
    gl_.Uniform4f(p->color, c.r, c.g, c.b, c.a);
    // Stored mesh colours are ignored here, and the tint comes from uColor. Batches do the
    // reverse.
    if (p->vertexColor >= 0) gl_.Uniform1i(p->vertexColor, 0);
    gl_.UniformMatrix4fv(p->model, 1, GL_FALSE, dc.model.Data());
    // The location is -1 in programs that do not use normals, which also saves inverting the
    // matrix for them.
    if (p->normalMat >= 0) {
        float nm[9];
        NormalMatrix(dc.model, nm);
        gl_.UniformMatrix3fv(p->normalMat, 1, GL_FALSE, nm);
    }
    gl_.BindVertexArray(m.vao);
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(first * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.indices += static_cast<int>(count);
}

void GlRenderer::FlushBatch() {
    if (!pending_.first) return;
    // Copied and cleared first, so the same batch cannot be drawn a second time.
    const PendingBatch batch = pending_;
    pending_ = {};
    if (batch.joined == 0) {
        // A draw nothing joined is drawn from its own buffers.
        const MeshEntry* m = Upload(batch.first->mesh);
        DrawOne(*batch.first, batch.state, batch.color, *m,
                m->subMeshes[static_cast<size_t>(batch.first->subMesh)].first, batch.count);
        return;
    }
    Apply(batch.state);
    const Program* p = batch.state.program;
    gl_.FrontFace(GL_CW);
    // Colours and model matrices were passed to Append for each joined draw, so the uniforms are
    // neutral: white, vertex colours on, identity matrices.
    gl_.Uniform4f(p->color, 1.0f, 1.0f, 1.0f, 1.0f);
    if (p->vertexColor >= 0) gl_.Uniform1i(p->vertexColor, 1);
    gl_.UniformMatrix4fv(p->model, 1, GL_FALSE, Matrix4x4::Identity().Data());
    if (p->normalMat >= 0) {
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        gl_.UniformMatrix3fv(p->normalMat, 1, GL_FALSE, identity);
    }
    // No vertex array is bound here, so the draw uses the one that Submit leaves bound, from the
    // start of its indices.
    const size_t count = batcher_->Submit();
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.indices += static_cast<int>(count);
    // Counts the joined source draws, while drawCalls rises by one; the gap between them is what
    // batching saved.
    stats_.batchedDraws += batch.joined;
}

}  // namespace engine
#endif
