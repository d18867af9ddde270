/*
 * Builds sprites from a JSON descriptor or a plain PNG and computes the texture coordinates and
 * quads to draw them. Loading goes from LoadAsset to FromDescriptor, which resolves the texture
 * and then passes the optional values through the checking setters, so a bad value leaves the
 * default in place. Uv and SlicedQuads rely on what those setters guarantee: the rect lies inside
 * the texture and the border fits the rect.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/AssetRef.h"

namespace engine {
namespace {

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns false for an absent field without logging, and for a malformed one with an error. A bad
// element late in the array leaves earlier ones already written to out, so callers may use out
// only after true.
template <class Json>
bool ReadFloats(const Json& json, const char* name, float* out, size_t count, const std::string& key) {
    auto it = json.find(name);
    if (it == json.end()) return false;
    if (!it->is_array() || it->size() != count) {
        Log::Error("Sprite: '" + key + "' needs \"" + name + "\" as " + std::to_string(count) + " numbers");
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!(*it)[i].is_number()) {
            Log::Error("Sprite: '" + key + "' needs \"" + name + "\" as " + std::to_string(count) + " numbers");
            return false;
        }
        out[i] = (*it)[i].template get<float>();
    }
    return true;
}

std::shared_ptr<Sprite> FromDescriptor(const std::string& key) {
    auto json = Resources::LoadJson(key);
    if (!json || !json->is_object()) return nullptr;  // parse errors are logged by LoadJson
    auto texIt = json->find("texture");
    if (texIt == json->end() || !texIt->is_string()) {
        Log::Error("Sprite: '" + key + "' names no \"texture\"");
        return nullptr;
    }
    std::shared_ptr<Texture> texture = AssetLibrary<Texture>::Resolve(texIt->get<std::string>());
    // A placeholder texture counts as a failure here, since the descriptor's rect was meant for
    // the real image's size. LoadAsset then answers with a white sprite.
    if (!texture || texture->isPlaceholder) return nullptr;  // logged by the texture
    auto sprite = std::make_shared<Sprite>(texture, LastSegment(key));
    float v[4];
    // The rect must be set before the border: SetBorder checks against the current rect, and
    // SetRect may clear a border that no longer fits.
    if (ReadFloats(*json, "rect", v, 4, key)) sprite->SetRect({v[0], v[1], v[2], v[3]});
    if (ReadFloats(*json, "pivot", v, 2, key)) sprite->pivot = {v[0], v[1]};
    if (ReadFloats(*json, "border", v, 4, key)) sprite->SetBorder({v[0], v[1], v[2], v[3]});
    if (auto ppu = json->find("pixelsPerUnit"); ppu != json->end()) {
        if (ppu->is_number() && ppu->get<float>() > 0)
            sprite->pixelsPerUnit = ppu->get<float>();
        else
            Log::Error("Sprite: '" + key + "' needs a positive \"pixelsPerUnit\"");
    }
    return sprite;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, std::string name)
    : name_(std::move(name)), texture_(std::move(texture)) {
    if (texture_) rect_ = {0, 0, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())};
    if (name_.empty() && texture_) name_ = texture_->Name();
}

bool Sprite::SetRect(const Vector4& rect) {
    const float w = texture_ ? static_cast<float>(texture_->Width()) : 0.0f;
    const float h = texture_ ? static_cast<float>(texture_->Height()) : 0.0f;
    // The condition is a negated list of what must hold, so a NaN in any component fails it too.
    // On a 64x64 texture, {32, 0, 40, 64} is refused because 32 + 40 = 72 exceeds 64.
    if (!(rect.x >= 0 && rect.y >= 0 && rect.z > 0 && rect.w > 0 && rect.x + rect.z <= w && rect.y + rect.w <= h)) {
        Log::Error("Sprite: rect of '" + name_ + "' lies outside its " + std::to_string(static_cast<int>(w)) + "x" +
                   std::to_string(static_cast<int>(h)) + " texture; kept the previous rect");
        return false;
    }
    rect_ = rect;
    // A smaller rect can make the old border too large. The whole border is then dropped, not
    // trimmed: left and right of 10 each do not fit a rect 16 wide.
    if (border_.x + border_.z > rect_.z || border_.y + border_.w > rect_.w) border_ = {};
    return true;
}

bool Sprite::SetBorder(const Vector4& b) {
    if (!(b.x >= 0 && b.y >= 0 && b.z >= 0 && b.w >= 0 && b.x + b.z <= rect_.z && b.y + b.w <= rect_.w)) {
        Log::Error("Sprite: border of '" + name_ + "' does not fit its rect; kept the previous border");
        return false;
    }
    border_ = b;
    return true;
}

Vector4 Sprite::Uv() const {
    // Avoids dividing by a zero size; the full 0 to 1 range stands in.
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.z) / w, (rect_.y + rect_.w) / h};
}

int Sprite::SlicedQuads(const Vector4& target, std::array<SpriteQuad, 9>& out) const {
    const Vector4 uv = Uv();
    if (!HasBorder()) {
        out[0] = {target, uv};
        return 1;
    }
    const float tw = target.z - target.x, th = target.w - target.y;
    float l = border_.x, r = border_.z, b = border_.y, t = border_.w;
    // Shrinks both sides by one factor so that they just fill the target. Left 30 and right 10 in
    // a width of 20 give s = 0.5, so 15 and 5, and the middle column has no width left. The
    // vertical pair below is scaled on its own, so corners may change their aspect.
    if (l + r > tw && l + r > 0) {
        const float s = tw > 0 ? tw / (l + r) : 0.0f;
        l *= s;
        r *= s;
    }
    if (b + t > th && b + t > 0) {
        const float s = th > 0 ? th / (b + t) : 0.0f;
        b *= s;
        t *= s;
    }
    const float xs[4] = {target.x, target.x + l, target.z - r, target.z};
    const float ys[4] = {target.y, target.y + b, target.w - t, target.w};
    const float texW = texture_ ? static_cast<float>(texture_->Width()) : 1.0f;
    const float texH = texture_ ? static_cast<float>(texture_->Height()) : 1.0f;
    // These use the unscaled border, so a shrunken corner still shows its whole part of the image,
    // only smaller.
    const float us[4] = {uv.x, (rect_.x + border_.x) / texW, (rect_.x + rect_.z - border_.z) / texW, uv.z};
    const float vs[4] = {uv.y, (rect_.y + border_.y) / texH, (rect_.y + rect_.w - border_.w) / texH, uv.w};
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        // Drops rows without height, and the inner test drops columns without width, so out is
        // filled without gaps, bottom row first and left to right. A bordered sprite with an empty
        // target therefore returns 0.
        if (ys[j + 1] <= ys[j]) continue;
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i]) continue;
            out[static_cast<size_t>(n++)] = {{xs[i], ys[j], xs[i + 1], ys[j + 1]},
                                             {us[i], vs[j], us[i + 1], vs[j + 1]}};
        }
    }
    return n;
}

std::shared_ptr<Sprite> Sprite::WhitePlaceholder(std::string name) {
    auto sprite = std::make_shared<Sprite>(Texture::WhitePlaceholder(name), name);
    sprite->placeholder_ = true;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& key) {
    const std::string name = LastSegment(key);
    if (!Resources::IsSafeResourcePath(key)) {
        Log::Error("Sprite: refused resource path '" + key + "'; drawn white instead");
        return WhitePlaceholder(name);
    }
    // A descriptor takes precedence over an image of the same key. If it exists but is unusable,
    // the result is the placeholder; the PNG is not tried.
    if (Resources::FindFile(key, {".json"})) {
        if (auto sprite = FromDescriptor(key)) return sprite;
        Log::Error("Sprite: '" + key + "' is not a usable sprite; drawn white instead");
        return WhitePlaceholder(name);
    }
    if (Resources::FindFile(key, {".png"})) {
        std::shared_ptr<Texture> texture = AssetLibrary<Texture>::Resolve(key);
        if (texture && !texture->isPlaceholder) return std::make_shared<Sprite>(texture, name);
        return WhitePlaceholder(name);  // the texture logged why
    }
    Log::Error("Sprite: no image resource '" + key + "'; drawn white instead");
    return WhitePlaceholder(name);
}

}  // namespace engine
