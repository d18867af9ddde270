#pragma once
// A material: a shader plus named properties. Floats, colours and vectors share one value
// slot per property (a colour is (r, g, b, a), a float is x), so SetColor then GetVector reads
// the same numbers; a texture property has its own texture, offset and scale. Properties are
// addressed by name or by Shader::PropertyToID(name); both reach the same slot.
// An unset property reads as the shader's declared default, else zero (textures: null,
// offset (0, 0), scale (1, 1)).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Asset.h"

namespace engine {

class Shader;
class Texture;

class Material : public Asset {
  public:
    static constexpr const char* kAssetKind = "Material";

    // A material of the named shader (an empty name leaves the shader null, logged).
    explicit Material(std::string_view shaderName);
    explicit Material(const Shader* shader);
    // A copy of every property, the shader, the name and the render queue.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Shader* GetShader() const { return shader_; }
    void SetShader(const Shader* shader);
    // The shader's queue unless set (-1 = from the shader).
    int RenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Set on this material or declared by its shader.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float v);
    void SetFloat(int id, float v);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetColor(std::string_view name, const Color& c);
    void SetColor(int id, const Color& c);
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    // "_Color", as the common shorthand.
    Color color() const;
    void SetColor(const Color& c);
    void SetVector(std::string_view name, const Vector4& v);
    void SetVector(int id, const Vector4& v);
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;
    const std::shared_ptr<Texture>& GetTexture(int id) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    void SetTextureOffset(int id, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureOffset(int id) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    void SetTextureScale(int id, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureScale(int id) const;

    // Activates a pass for an immediate draw; headless it only counts (false for n < 0).
    bool SetPass(int pass);
    int PassCount() const { return passCalls_; }

    // Bumped by every property change (a backend re-uploads its uniforms).
    uint64_t Version() const { return version_; }

    struct Property {
        int id = 0;
        bool hasValue = false;
        bool hasTexture = false;
        Vector4 value{};
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    // Every property set on this material, in the order first set.
    const std::vector<Property>& Properties() const { return properties_; }

    // A resource path to a JSON description:
    //   {"shader": "Lit", "name": "Glow", "renderQueue": 3000,
    //    "floats": {"_Emmision": 1}, "colors": {"_Color": [1, 1, 1, 1]},
    //    "vectors": {"_Dir": [0, 1, 0, 0]}, "textures": {"_MainTex": "Textures/Glow"},
    //    "textureOffsets": {"_MainTex": [0, 0]}, "textureScales": {"_MainTex": [1, 1]}}
    // The name defaults to the file name. nullptr and a logged error on a broken file.
    static std::shared_ptr<Material> LoadAsset(const std::string& key);

  private:
    Property* Find(int id);
    const Property* Find(int id) const;
    Property& Slot(int id);

    const Shader* shader_ = nullptr;
    std::string name_;
    int renderQueue_ = -1;
    int passCalls_ = 0;
    uint64_t version_ = 0;
    std::vector<Property> properties_;
};

}  // namespace engine
