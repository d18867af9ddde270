/*
 * Holds a texture's size and optional pixels, and loads both from resources. LoadAsset tries a PNG
 * first, which supplies pixels, and then a JSON file, which supplies only a size. Resize and
 * successful pixel writes raise the version, so a backend can compare versions to notice changes.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/PngReader.h"

namespace engine {
namespace {

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Negative sizes become 0. The old pixels are dropped because their count and row length belong to
// the former size; GetPixel returns clear until SetPixels32 supplies new ones.
void Texture::Resize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    pixels_.clear();
    ++version_;
}

bool Texture::SetPixels32(std::vector<uint8_t> rgba) {
    // The casts come before the multiplication so that large sizes do not overflow int. A 4x4
    // texture needs exactly 64 bytes.
    if (rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u) {
        Log::Error("Texture.SetPixels32: '" + name_ + "' expects " + std::to_string(width_) + "x" +
                   std::to_string(height_) + " pixels, got " + std::to_string(rgba.size() / 4));
        return false;
    }
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows are stored one after another at 4 bytes per pixel. With width 4, pixel (1, 2) starts at
    // byte (2 * 4 + 1) * 4 = 36.
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    return {pixels_[at] / 255.0f, pixels_[at + 1] / 255.0f, pixels_[at + 2] / 255.0f, pixels_[at + 3] / 255.0f};
}

std::shared_ptr<Texture> Texture::WhitePlaceholder(std::string name) {
    auto texture = std::make_shared<Texture>(std::move(name), kPlaceholderSize, kPlaceholderSize);
    texture->SetPixels32(std::vector<uint8_t>(kPlaceholderSize * kPlaceholderSize * 4, 255));
    texture->isPlaceholder = true;
    return texture;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& key) {
    if (!Resources::IsSafeResourcePath(key)) {
        Log::Error("Texture: refused resource path '" + key + "'");
        return nullptr;
    }
    int w = 0, h = 0;
    if (auto file = Resources::FindFile(key, {".png"})) {
        PngImage image = PngReader::DecodeFile(*file);
        if (image.ok) {
            auto texture = std::make_shared<Texture>(LastSegment(key), image.width, image.height);
            texture->SetPixels32(std::move(image.rgba));
            return texture;
        }
        Log::Error("Texture: '" + key + "' is not a readable PNG file (" + image.error + "); drawn white instead");
        return WhitePlaceholder(LastSegment(key));
    }
    if (Resources::FindFile(key, {".json"})) {
        auto json = Resources::LoadJson(key);
        if (json && json->is_object()) {
            auto num = [&](const char* name) {
                // A missing or non-integer field yields -1, which the check below rejects together
                // with negative sizes; 0 is accepted.
                auto it = json->find(name);
                return it != json->end() && it->is_number_integer() ? it->get<int>() : -1;
            };
            w = num("width");
            h = num("height");
            if (w >= 0 && h >= 0) return std::make_shared<Texture>(LastSegment(key), w, h);
        }
        Log::Error("Texture: '" + key + "' needs integer \"width\" and \"height\"");
        return nullptr;
    }
    Log::Error("Texture: no texture resource '" + key + "'");
    return nullptr;
}

}  // namespace engine
