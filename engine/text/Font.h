#pragma once
// A font asset: a name and the font file it is drawn from. Glyph atlases (FontAtlases) are
// made per font and pixel size; headless they use fixed metrics and never open the file.
//
// Resources (Font::LoadAsset, AssetLibrary<Font>):
//   "<path>.ttf" / ".ttc" / ".otf"  a font file among the resources;
//   "<path>.json"  {"system": ["truetype/wqy/wqy-microhei.ttc", ...]}: font files of the
//                  system, relative to its font folders (kSystemFontRoots), the first present
//                  one wins. None present: a warning, and the font draws with the standard
//                  font (File() empty).
// No such resource, or a descriptor that is not of that form: nullptr and a logged error.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Asset.h"

namespace engine {

class Font : public Asset {
  public:
    static constexpr const char* kAssetKind = "Font";
    static constexpr const char* kSystemFontRoots[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

    explicit Font(std::string name, std::string file = {}) : name_(std::move(name)), file_(std::move(file)) {}

    const std::string& Name() const { return name_; }
    // The font file; "" means the standard font of the window backend.
    const std::string& File() const { return file_; }

    static std::shared_ptr<Font> LoadAsset(const std::string& key);
    // The standard font (no file of its own), shared.
    static const std::shared_ptr<Font>& Default();

  private:
    std::string name_;
    std::string file_;
};

}  // namespace engine
