/*
 * Stores a material's property overrides by numeric id on top of a shader's defaults, and loads
 * materials from JSON resources. The name overloads turn the name into an id and call the id
 * versions. Setters go through Slot, which finds or adds the entry and raises the version; getters
 * use Find and fall back to a default without adding anything. Floats and colours are kept as
 * vectors, so they share one value per id. LoadAsset fills a new material through these same
 * setters.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Asset.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// GetTexture returns a reference, so a missing property needs a null pointer that outlives the
// call.
const std::shared_ptr<Texture> kNoTexture;

// Writes only the elements present, so the caller's preset values fill the rest. On false, `out`
// may already be partly written.
bool ReadFloats(const nlohmann::ordered_json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

Material::Material(std::string_view shaderName) : shader_(shaderName.empty() ? nullptr : Shader::Find(shaderName)) {
    if (!shader_) Log::Error("Material: no shader name given");
    if (shader_) name_ = shader_->Name();
}

Material::Material(const Shader* shader) : shader_(shader) {
    if (shader_) name_ = shader_->Name();
}

// The property overrides and the name stay as they were; only the shader and the version change.
void Material::SetShader(const Shader* shader) {
    shader_ = shader;
    ++version_;
}

int Material::RenderQueue() const {
    // A negative value means no override, so the shader's queue applies.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->RenderQueue() : 2000;
}

Material::Property* Material::Find(int id) {
    for (auto& p : properties_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Material::Property* Material::Find(int id) const {
    for (const auto& p : properties_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Raises the version even if the caller then stores the same value. Use the returned reference
// before the next Slot call, since adding an entry can move the others.
Material::Property& Material::Slot(int id) {
    ++version_;
    if (Property* p = Find(id)) return *p;
    properties_.push_back(Property{});
    properties_.back().id = id;
    return properties_.back();
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
// An override counts even if the shader does not declare it, and so does an entry holding only a
// texture offset or scale.
bool Material::HasProperty(int id) const { return Find(id) || (shader_ && shader_->Declares(id)); }

void Material::SetVector(int id, const Vector4& v) {
    Property& p = Slot(id);
    p.hasValue = true;
    p.value = v;
}

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    // An entry made by a texture setter has no value yet, so `hasValue` is tested before the
    // shader default is passed over.
    if (p && p->hasValue) return p->value;
    return shader_ ? shader_->Default(id) : Vector4{};
}

// Clears y, z and w too, so setting a float on an id that held a colour or vector drops its other
// components.
void Material::SetFloat(int id, float v) { SetVector(id, {v, 0.0f, 0.0f, 0.0f}); }
float Material::GetFloat(int id) const { return GetVector(id).x; }
void Material::SetColor(int id, const Color& c) { SetVector(id, {c.r, c.g, c.b, c.a}); }
Color Material::GetColor(int id) const {
    Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
void Material::SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
Color Material::color() const { return GetColor("_Color"); }
void Material::SetColor(const Color& c) { SetColor("_Color", c); }
void Material::SetVector(std::string_view name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Property& p = Slot(id);
    // Set for a null texture as well, so clearing a texture still leaves an entry behind.
    p.hasTexture = true;
    p.texture = std::move(texture);
}
const std::shared_ptr<Texture>& Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p ? p->texture : kNoTexture;
}
void Material::SetTextureOffset(int id, const Vector2& offset) {
    Property& p = Slot(id);
    // Marks the entry as a texture property even while its texture is null, so offset and texture
    // can be set in either order.
    p.hasTexture = true;
    p.offset = offset;
}
Vector2 Material::GetTextureOffset(int id) const {
    const Property* p = Find(id);
    return p ? p->offset : Vector2{0.0f, 0.0f};
}
void Material::SetTextureScale(int id, const Vector2& scale) {
    Property& p = Slot(id);
    p.hasTexture = true;
    p.scale = scale;
}
Vector2 Material::GetTextureScale(int id) const {
    const Property* p = Find(id);
    // Without an entry the scale is 1, not 0, which leaves texture coordinates unchanged.
    return p ? p->scale : Vector2{1.0f, 1.0f};
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}
const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    SetTextureOffset(Shader::PropertyToID(name), offset);
}
Vector2 Material::GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    SetTextureScale(Shader::PropertyToID(name), scale);
}
Vector2 Material::GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }

// Only counts the call and rejects negative passes; it neither checks the pass against the shader
// nor draws.
bool Material::SetPass(int pass) {
    if (pass < 0) return false;
    ++passCalls_;
    return true;
}

// Returns nullptr after logging on a refused path, a missing resource or malformed content. The
// path is checked before anything is loaded.
std::shared_ptr<Material> Material::LoadAsset(const std::string& key) {
    if (!Resources::IsSafeResourcePath(key)) {
        Log::Error("Material: refused resource path '" + key + "'");
        return nullptr;
    }
    auto json = Resources::LoadJson(key);
    if (!json) {
        Log::Error("Material: no material resource '" + key + "'");
        return nullptr;
    }
    const auto& j = *json;
    auto fail = [&](const std::string& what) -> std::shared_ptr<Material> {
        Log::Error("Material '" + key + "': " + what);
        return nullptr;
    };
    if (!j.is_object()) return fail("not a JSON object");
    auto shaderIt = j.find("shader");
    if (shaderIt == j.end() || !shaderIt->is_string() || shaderIt->get<std::string>().empty()) {
        return fail("needs a \"shader\" name");
    }
    auto mat = std::make_shared<Material>(shaderIt->get<std::string>());
    // The default name is the last part of the key, "Coin" for "Materials/Coin". A string "name"
    // in the file replaces it, and one of another type is ignored.
    size_t slash = key.rfind('/');
    mat->SetName(slash == std::string::npos ? key : key.substr(slash + 1));
    if (auto it = j.find("name"); it != j.end() && it->is_string()) mat->SetName(it->get<std::string>());
    if (auto it = j.find("renderQueue"); it != j.end()) {
        if (!it->is_number_integer()) return fail("\"renderQueue\" must be an integer");
        mat->SetRenderQueue(it->get<int>());
    }
    // An absent section is fine, but one that is not an object, or has an entry `apply` rejects,
    // fails the load. Entries before the bad one are already applied by then.
    auto section = [&](const char* name, auto&& apply) -> bool {
        auto it = j.find(name);
        if (it == j.end()) return true;
        if (!it->is_object()) return false;
        for (auto e = it->begin(); e != it->end(); ++e) {
            if (!apply(e.key(), e.value())) return false;
        }
        return true;
    };
    bool ok = section("floats", [&](const std::string& n, const auto& v) {
        if (!v.is_number()) return false;
        mat->SetFloat(n, v.template get<float>());
        return true;
    });
    ok = ok && section("colors", [&](const std::string& n, const auto& v) {
             // Alpha is preset to 1, so [1, 0.5, 0] loads as an opaque (1, 0.5, 0, 1).
             float c[4] = {0, 0, 0, 1};
             if (!ReadFloats(v, c, 3, 4)) return false;
             mat->SetColor(n, Color{c[0], c[1], c[2], c[3]});
             return true;
         });
    ok = ok && section("vectors", [&](const std::string& n, const auto& v) {
             // Two to four numbers are accepted and missing ones stay 0: [2, 3] becomes (2, 3, 0,
             // 0).
             float c[4] = {0, 0, 0, 0};
             if (!ReadFloats(v, c, 2, 4)) return false;
             mat->SetVector(n, Vector4{c[0], c[1], c[2], c[3]});
             return true;
         });
    ok = ok && section("textures", [&](const std::string& n, const auto& v) {
             if (!v.is_string()) return false;
             const std::string path = v.template get<std::string>();
             // An empty path sets the texture to null explicitly instead of looking up an asset.
             mat->SetTexture(n, path.empty() ? nullptr : AssetLibrary<Texture>::Resolve(path));
             return true;
         });
    ok = ok && section("textureOffsets", [&](const std::string& n, const auto& v) {
             float c[2] = {0, 0};
             if (!ReadFloats(v, c, 2, 2)) return false;
             mat->SetTextureOffset(n, Vector2{c[0], c[1]});
             return true;
         });
    ok = ok && section("textureScales", [&](const std::string& n, const auto& v) {
             // Offsets and scales need exactly two numbers, so these presets are overwritten
             // whenever the read succeeds.
             float c[2] = {1, 1};
             if (!ReadFloats(v, c, 2, 2)) return false;
             mat->SetTextureScale(n, Vector2{c[0], c[1]});
             return true;
         });
    // The half-filled material is dropped here, so callers get either a complete one or nullptr.
    if (!ok) return fail("a property section has a value of the wrong kind");
    return mat;
}

}  // namespace engine
