/*
 * Draws full-target image effects and screen-space meshes, and keeps the GL storage behind render
 * textures. Init builds a program per blit mode, one screen-space program and a shared quad; after
 * that Blit and DrawScreenSpace pick a mode from the shader name and pass, then set uniforms,
 * textures and state for a single draw call. Source textures come from the renderer's TextureFor,
 * which returns here through ColorTextureFor for render targets. Ensure makes or remakes their
 * storage on demand and Sweep drops what is no longer owned. Both draw methods leave some GL state
 * changed, so the renderer resets its cached draw state afterwards.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/GlImagePasses.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/sdl/GlRenderer.h"

namespace engine {
namespace {

// The quad's corners are already clip coordinates, so no matrix is needed, and the texture
// coordinate follows from the position: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
const char* kBlitVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// Modes: 0 copy, 1 split, 2 tinted split, 3 blur, 4 combine, 5 bloom alone, 6 the source
// over the blurred texture by its alpha, 7 the source with a border uUvStep wide in uColor.
// Each mode is its own program (MODE defined before this text): a software rasteriser runs
// every branch of a shader that picks its mode from a uniform, texture fetches included.
const char* kBlitFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uBlurTex;
uniform float uSplitter;
uniform vec4 uColor;
uniform vec2 uUvStep;
uniform float uBlurInt;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv);
#if MODE == 1 || MODE == 2
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    float keep = clamp((luma - uSplitter) / max(1.0 - uSplitter, 0.001), 0.0, 1.0);
    c = vec4(c.rgb * keep, 1.0);
#if MODE == 2
    c.rgb *= uColor.rgb;
#endif
#elif MODE == 3
    {
        const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
        vec3 sum = c.rgb * w[0];
        for (int i = 1; i < 5; ++i) {
            sum += texture(uMainTex, vUv + uUvStep * float(i)).rgb * w[i];
            sum += texture(uMainTex, vUv - uUvStep * float(i)).rgb * w[i];
        }
        c = vec4(sum, 1.0);
    }
#elif MODE == 4
    c = vec4(c.rgb + texture(uBlurTex, vUv).rgb * uBlurInt, 1.0);
#elif MODE == 5
    c = vec4(texture(uBlurTex, vUv).rgb * uBlurInt, 1.0);
#elif MODE == 6
    c = vec4(mix(texture(uBlurTex, vUv).rgb, c.rgb, c.a), 1.0);
#elif MODE == 7
    vec2 edge = min(vUv, 1.0 - vUv);
    if (edge.x < uUvStep.x || edge.y < uUvStep.y) c = vec4(mix(c.rgb, uColor.rgb, uColor.a), 1.0);
#endif
    fragColor = c;
}
)";

// Attribute locations 0, 2 and 3 match the layout GlRenderer::Upload gives a mesh's vertex array;
// the normal at location 1 is not read. The model matrix leads straight to clip space, so no
// camera matrix takes part.
const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uModel * vec4(aPos, 1.0);
}
)";

// Modes: 0 overlay, 1 textured quad, 2 element mesh.
const char* kScreenFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uDropsTex;
uniform int uHasMain;
uniform int uHasDrops;
uniform int uMode;
uniform vec4 uColor;
uniform vec4 uColorDrops;
uniform vec4 uDropsST;
uniform vec4 uUvOffset;
out vec4 fragColor;
void main() {
    if (uMode == 0) {
        vec4 c = vec4(0.0);
        if (uHasMain == 1) c = texture(uMainTex, vUv) * uColor;
        if (uHasDrops == 1) {
            vec4 d = texture(uDropsTex, vUv * uDropsST.xy + uDropsST.zw) * uColorDrops;
            c = vec4(mix(c.rgb, d.rgb, d.a), max(c.a, d.a));
        }
        fragColor = c;
    } else if (uMode == 1) {
        fragColor = texture(uMainTex, vUv * uUvOffset.xy + uUvOffset.zw) * uColor;
    } else {
        fragColor = texture(uMainTex, vUv) * vColor;
    }
}
)";

// A string shorter than the prefix compares unequal instead of failing, so "Ostrel" does not match
// "Ostrel/" and an empty name matches no non-empty prefix.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Returns an empty name when the material or its shader is null, so callers can compare without
// checks. The empty string is static because a reference to it is returned.
const std::string& ShaderName(const Material* m) {
    static const std::string none;
    return m && m->GetShader() ? m->GetShader()->Name() : none;
}

}  // namespace

// Both references are kept, so the function table and the renderer must outlive this object.
// Property ids are looked up once here and reused by the draws. No GL call is made before Init.
GlImagePasses::GlImagePasses(const GlFunctions& gl, GlRenderer& renderer)
    : gl_(gl),
      renderer_(renderer),
      mainTexId_(Shader::PropertyToID("_MainTex")),
      blurTexId_(Shader::PropertyToID("_BlurTex")),
      dropsId_(Shader::PropertyToID("_Drops")),
      splitterId_(Shader::PropertyToID("_Splitter")),
      colorId_(Shader::PropertyToID("_Color")),
      uvStepId_(Shader::PropertyToID("_UvStep")),
      blurIntId_(Shader::PropertyToID("_BlurInt")),
      colorDropsId_(Shader::PropertyToID("_ColorDrops")),
      dropsSTId_(Shader::PropertyToID("_Drops_ST")),
      uvOffsetId_(Shader::PropertyToID("_UVOffset")),
      dirId_(Shader::PropertyToID("_Dir")),
      blurredId_(Shader::PropertyToID("_Blurred")),
      frameColorId_(Shader::PropertyToID("_FrameColor")),
      frameWidthId_(Shader::PropertyToID("_FrameWidth")) {}

// Deletes GL objects, so the context must still be current. The id checks let it run after an Init
// that stopped halfway, when some programs and the quad were never made.
GlImagePasses::~GlImagePasses() {
    for (auto& [key, t] : targets_) Free(t);
    if (quadVao_) gl_.DeleteVertexArrays(1, &quadVao_);
    if (quadVbo_) gl_.DeleteBuffers(1, &quadVbo_);
    for (const BlitProgram& p : blits_)
        if (p.id) gl_.DeleteProgram(p.id);
    if (screen_.id) gl_.DeleteProgram(screen_.id);
}

bool GlImagePasses::Init() {
    for (int mode = 0; mode < kBlitModes; ++mode) {
        BlitProgram& p = blits_[mode];
        // GLSL wants #version ahead of everything but comments and blank space, so it is put in
        // front here together with MODE, and the shared fragment text has no version line of its
        // own.
        const std::string fragment =
            "#version 330 core\n#define MODE " + std::to_string(mode) + "\n" + std::string(kBlitFragment);
        p.id = GlRenderer::LinkProgram(gl_, kBlitVertex, fragment.c_str(), "Blit");
        if (!p.id) return false;
        // A uniform that the chosen mode does not use has location -1. GL ignores writes to -1, so
        // the sampler assignments below need no check.
        auto bl = [&](const char* u) { return gl_.GetUniformLocation(p.id, u); };
        p.mainTex = bl("uMainTex");
        p.blurTex = bl("uBlurTex");
        p.splitter = bl("uSplitter");
        p.color = bl("uColor");
        p.uvStep = bl("uUvStep");
        p.blurInt = bl("uBlurInt");
        gl_.UseProgram(p.id);
        // Sampler units are part of the program's state and are set once: unit 0 holds the main
        // texture and unit 1 the second one. Blit binds its textures to match.
        gl_.Uniform1i(p.mainTex, 0);
        gl_.Uniform1i(p.blurTex, 1);
    }
    screen_.id = GlRenderer::LinkProgram(gl_, kScreenVertex, kScreenFragment, "ScreenSpace");
    if (!screen_.id) return false;
    auto sl = [&](const char* u) { return gl_.GetUniformLocation(screen_.id, u); };
    screen_.model = sl("uModel");
    screen_.mode = sl("uMode");
    screen_.mainTex = sl("uMainTex");
    screen_.dropsTex = sl("uDropsTex");
    screen_.hasMain = sl("uHasMain");
    screen_.hasDrops = sl("uHasDrops");
    screen_.color = sl("uColor");
    screen_.colorDrops = sl("uColorDrops");
    screen_.dropsST = sl("uDropsST");
    screen_.uvOffset = sl("uUvOffset");
    gl_.UseProgram(screen_.id);
    gl_.Uniform1i(screen_.mainTex, 0);
    gl_.Uniform1i(screen_.dropsTex, 1);
    gl_.UseProgram(0);

    // Two triangles of three x, y corners each, 12 floats in all, covering clip space from -1 to
    // 1. Blit draws them as 6 vertices without an index buffer.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    gl_.GenVertexArrays(1, &quadVao_);
    gl_.GenBuffers(1, &quadVbo_);
    gl_.BindVertexArray(quadVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl_.BindVertexArray(0);
    return true;
}

// Zeroing the names makes a second call harmless and makes Ensure's check of t.fbo fail, so a
// freed entry is rebuilt when it is next asked for.
void GlImagePasses::Free(Target& t) {
    if (t.fbo) gl_.DeleteFramebuffers(1, &t.fbo);
    if (t.color) gl_.DeleteTextures(1, &t.color);
    if (t.depth) gl_.DeleteRenderbuffers(1, &t.depth);
    t.fbo = t.color = t.depth = 0;
}

// Finds or builds the storage for a render target and returns null for anything else. When it
// builds, it leaves the new framebuffer bound, so callers must bind what they need afterwards. The
// returned pointer stays valid until Sweep erases the entry, as an unordered_map does not move its
// elements.
GlImagePasses::Target* GlImagePasses::Ensure(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->isRenderTarget) return nullptr;
    auto* rt = dynamic_cast<RenderTexture*>(texture.get());
    const uint64_t version = rt ? rt->StorageVersion() : 0;
    // The key is a bare address, which a new texture may reuse after the old one is destroyed. The
    // weak owner shows this: once it has expired the entry is rebuilt, even if size and version
    // happen to match.
    auto [it, inserted] = targets_.try_emplace(texture.get());
    Target& t = it->second;
    if (!inserted && !t.owner.expired() && t.storageVersion == version && t.width == texture->Width() &&
        t.height == texture->Height() && t.fbo)
        return &t;
    Free(t);
    t.owner = texture;
    t.storageVersion = version;
    t.width = texture->Width() > 0 ? texture->Width() : 1;
    t.height = texture->Height() > 0 ? texture->Height() : 1;
    gl_.GenTextures(1, &t.color);
    gl_.BindTexture(GL_TEXTURE_2D, t.color);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is a single mip level, while GL's default minifying filter expects a full chain.
    // Without this line the texture would count as incomplete and could not be sampled.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = rt && rt->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl_.GenFramebuffers(1, &t.fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // Without a depth renderbuffer the framebuffer has no depth at all, and depth tests on it
    // pass.
    if (texture->depthBits > 0) {
        gl_.GenRenderbuffers(1, &t.depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlImagePasses: the framebuffer of render texture '" + texture->Name() + "' is incomplete");
    }
    // A new target starts transparent black; the caller's viewport and scissor stay.
    GLint viewport[4], scissor[4], scissorOn = 0;
    gl_.GetIntegerv(GL_VIEWPORT, viewport);
    gl_.GetIntegerv(GL_SCISSOR_BOX, scissor);
    gl_.GetIntegerv(GL_SCISSOR_TEST, &scissorOn);
    // glClear is cut by the scissor rectangle. With the caller's scissor still on, a small camera
    // area would leave the rest of the new texture undefined.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, t.width, t.height);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.ClearDepth(1.0);
    // glClear also obeys the depth mask, which a blended draw may have left off; the new depth
    // buffer would then keep undefined values.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    gl_.Scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (scissorOn) gl_.Enable(GL_SCISSOR_TEST);
    return &t;
}

// Ensure may or may not change the framebuffer binding, depending on whether it had to build, so
// the caller binds the returned name itself.
GLuint GlImagePasses::FramebufferFor(const std::shared_ptr<Texture>& target) {
    const Target* t = Ensure(target);
    return t ? t->fbo : 0;
}

// Called while another framebuffer is being drawn to. Ensure binds a new framebuffer when it
// builds storage, so the binding is saved and put back; otherwise the following draw would land in
// the source texture.
GLuint GlImagePasses::ColorTextureFor(const std::shared_ptr<Texture>& target) {
    GLint bound = 0;
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const Target* t = Ensure(target);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return t ? t->color : 0;
}

// Expects the destination framebuffer, viewport and scissor to be set already. It turns shader
// name and pass into a mode, then draws the quad with blending off, so the result replaces what
// was there.
void GlImagePasses::Blit(const BlitCall& b) {
    int mode = 0;
    const Material* props = b.properties;
    if (props && ShaderName(props) == "Ostrel/Bloom") {
        switch (b.pass) {
            // Passes 0 to 4 map to modes 1 to 5. Pass 2, the blur, uses weights that add up to
            // about 1 (0.227 + 2 × 0.386), so it keeps the overall brightness.
            case 0: mode = 1; break;
            case 1: mode = 2; break;
            case 2: mode = 3; break;
            case 3: mode = 4; break;
            case 4: mode = 5; break;
            default: mode = 0; break;
        }
    }
    const bool list = props && ShaderName(props) == "UI/ListBlur";
    if (list) mode = b.pass == 0 ? 3 : b.pass == 2 ? 6 : 0;
    const bool frame = props && ShaderName(props) == "Hidden/ViewFrame";
    if (frame) mode = 7;
    const GLuint source = renderer_.TextureFor(b.source);
    const int blurId = list ? blurredId_ : blurTexId_;
    const GLuint blur =
        props && (mode == 4 || mode == 5 || mode == 6) ? renderer_.TextureFor(props->GetTexture(blurId)) : 0;
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_FALSE);
    // With no source texture the plain copy program runs, whatever mode was chosen above.
    const BlitProgram& program = blits_[source ? mode : 0];
    gl_.UseProgram(program.id);
    if (props) {
        // The split keeps (luma - splitter) / (1 - splitter) of the colour: with a splitter of
        // 0.6, a luma of 0.8 keeps half and a luma of 0.6 or less gives black.
        if (program.splitter >= 0) gl_.Uniform1f(program.splitter, props->GetFloat(splitterId_));
        const Color c = props->GetColor(colorId_);
        if (program.color >= 0) gl_.Uniform4f(program.color, c.r, c.g, c.b, c.a);
        Vector4 step = props->GetVector(uvStepId_);
        // The direction is given in texels and the shader steps in texture coordinates, so it is
        // divided by the source size: (1, 0) on a source 256 wide gives a step of 1/256.
        if (list && b.source && b.source->Width() > 0 && b.source->Height() > 0) {
            const Vector4 dir = props->GetVector(dirId_);
            step = {dir.x / static_cast<float>(b.source->Width()), dir.y / static_cast<float>(b.source->Height()), 0,
                    0};
        }
        if (frame) {
            const Color fc = props->GetColor(frameColorId_);
            gl_.Uniform4f(program.color, fc.r, fc.g, fc.b, fc.a);
            const float px = props->HasProperty(frameWidthId_) ? props->GetFloat(frameWidthId_) : 3.0f;
            const Texture* src = b.source.get();
            // Converts a width in pixels to texture coordinates: 3 pixels on a source 600 wide
            // give 0.005, which covers the first three pixel centres. A missing or empty source
            // gives 0, and thus no border.
            step = {src && src->Width() > 0 ? px / static_cast<float>(src->Width()) : 0.0f,
                    src && src->Height() > 0 ? px / static_cast<float>(src->Height()) : 0.0f, 0, 0};
        }
        if (program.uvStep >= 0) gl_.Uniform2f(program.uvStep, step.x, step.y);
        if (program.blurInt >= 0) gl_.Uniform1f(program.blurInt, props->GetFloat(blurIntId_));
    }
    // Unit 1 is bound first so that unit 0 is the active one at the end. GlRenderer binds its
    // textures without choosing a unit and relies on this.
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, blur);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, source);
    gl_.BindVertexArray(quadVao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 6);
    gl_.BindVertexArray(0);
    // Culling is not switched back on here; the renderer calls ResetDrawState after a blit, so its
    // next Apply sets blending, depth writes and culling afresh.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthMask(GL_TRUE);
}

bool GlImagePasses::IsScreenSpace(const DrawCall& d) {
    return d.pass >= 0 && d.material && StartsWith(ShaderName(d.material.get()), "Ostrel/");
}

// Picks the mode first and returns false before touching draw state when the shader and pass have
// none or the textures are missing. For the flare the mode equals the pass number, 1 or 2.
bool GlImagePasses::DrawScreenSpace(const DrawCall& d, GLuint vao, size_t firstIndex, size_t count) {
    const Material& m = d.Properties();
    const std::string& shader = ShaderName(d.material.get());
    int mode = -1;
    GLuint mainTex = 0, dropsTex = 0;
    if (shader == "Ostrel/PostRender" && d.pass == 0) {
        mainTex = renderer_.TextureFor(m.GetTexture(mainTexId_));
        dropsTex = renderer_.TextureFor(m.GetTexture(dropsId_));
        if (mainTex || dropsTex) mode = 0;
    } else if (shader == "Ostrel/Flare" && (d.pass == 1 || d.pass == 2)) {
        mainTex = renderer_.TextureFor(m.GetTexture(mainTexId_));
        if (mainTex) mode = d.pass;
    }
    if (mode < 0) return false;
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, mode == 0 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    gl_.DepthMask(GL_FALSE);
    gl_.UseProgram(screen_.id);
    gl_.UniformMatrix4fv(screen_.model, 1, GL_FALSE, d.model.Data());
    gl_.Uniform1i(screen_.mode, mode);
    gl_.Uniform1i(screen_.hasMain, mainTex ? 1 : 0);
    gl_.Uniform1i(screen_.hasDrops, dropsTex ? 1 : 0);
    const Color c = m.HasProperty(colorId_) ? m.GetColor(colorId_) : Color::White();
    gl_.Uniform4f(screen_.color, c.r, c.g, c.b, c.a);
    const Color cd = m.HasProperty(colorDropsId_) ? m.GetColor(colorDropsId_) : Color::White();
    gl_.Uniform4f(screen_.colorDrops, cd.r, cd.g, cd.b, cd.a);
    // The default of scale 1 and offset 0 leaves texture coordinates as they are, just as the
    // white defaults above leave colours unchanged.
    const Vector4 st = m.HasProperty(dropsSTId_) ? m.GetVector(dropsSTId_) : Vector4{1, 1, 0, 0};
    gl_.Uniform4f(screen_.dropsST, st.x, st.y, st.z, st.w);
    const Vector4 uv = m.HasProperty(uvOffsetId_) ? m.GetVector(uvOffsetId_) : Vector4{1, 1, 0, 0};
    gl_.Uniform4f(screen_.uvOffset, uv.x, uv.y, uv.z, uv.w);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, dropsTex);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, mainTex);
    gl_.BindVertexArray(vao);
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    gl_.BindVertexArray(0);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    return true;
}

void GlImagePasses::Sweep() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto owner = it->second.owner.lock();
        auto* rt = owner ? dynamic_cast<RenderTexture*>(owner.get()) : nullptr;
        // Storage goes when the texture is destroyed, or when a RenderTexture still exists but has
        // been released. In the second case Ensure makes a new entry if the texture is used again.
        if (!owner || (rt && !rt->IsCreated())) {
            Free(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
#endif
