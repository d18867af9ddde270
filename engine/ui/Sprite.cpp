/*
 * Builds sprites from a texture plus a pixel rectangle, pivot and border, either directly or from
 * a resource key. LoadAsset prefers a sprite description file for the key and otherwise treats the
 * key as a texture's own. Both routes end in Create, which fills in the whole texture when the
 * rectangle is empty. UvRect later converts the pixels to texture coordinates.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        s->name_ = texture->Name();
        // Without a texture there is no size to fall back on, so the rectangle stays as passed.
        if (rect.Empty())
            rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    }
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->border_ = border;
    return s;
}

Rect Sprite::UvRect() const {
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    // A rect of (64, 32, 128, 64) in a 256 x 128 texture gives (0.25, 0.25, 0.5, 0.5).
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& key) {
    // Checked before the key is used for any file lookup.
    if (!Resources::IsSafeResourcePath(key)) {
        Log::Error("Sprite: refused resource path '" + key + "'");
        return nullptr;
    }
    if (auto file = Resources::FindFile(key, {".sprite.json"})) {
        auto json = Resources::LoadJson(key + ".sprite");
        if (!json || !json->is_object() || !json->contains("texture") || !(*json)["texture"].is_string()) {
            Log::Error("Sprite: '" + key + "' needs a \"texture\" key");
            return nullptr;
        }
        auto texture = AssetLibrary<Texture>::Resolve((*json)["texture"].get<std::string>());
        if (!texture) return nullptr;
        // Copies a numeric array of exactly n entries into out. A missing key counts as success
        // and leaves the defaults in place; a wrong type, length or element is a failure.
        auto numbers = [&](const char* name, float* out, size_t n) {
            auto it = json->find(name);
            if (it == json->end()) return true;
            if (!it->is_array() || it->size() != n) return false;
            for (size_t i = 0; i < n; ++i) {
                if (!(*it)[i].is_number()) return false;
                out[i] = (*it)[i].get<float>();
            }
            return true;
        };
        float r[4] = {0, 0, 0, 0}, p[2] = {0.5f, 0.5f}, b[4] = {0, 0, 0, 0};
        if (!numbers("rect", r, 4) || !numbers("pivot", p, 2) || !numbers("border", b, 4)) {
            Log::Error("Sprite: '" + key + "' has a malformed rect, pivot or border; the whole texture is used");
            // An all-zero rectangle is empty, which Create replaces with the full texture size.
            r[0] = r[1] = r[2] = r[3] = 0;
        }
        auto s = Create(std::move(texture), {r[0], r[1], r[2], r[3]}, {p[0], p[1]}, {b[0], b[1], b[2], b[3]});
        const size_t slash = key.rfind('/');
        // Replaces the texture's name that Create gave it with the last part of the key:
        // "UI/Icons/Star" becomes "Star".
        s->name_ = slash == std::string::npos ? key : key.substr(slash + 1);
        return s;
    }
    auto texture = AssetLibrary<Texture>::Resolve(key);
    if (!texture) return nullptr;  // the texture loader logged why
    return Create(std::move(texture));
}

}  // namespace engine
