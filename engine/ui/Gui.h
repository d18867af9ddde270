#pragma once
// Immediate-mode drawing for simple full-screen pictures (the splash screen):
//
//   class Splash : public engine::GuiBehaviour {
//       ENGINE_COMPONENT(Splash)
//     protected:
//       void OnGUI() override {
//           const engine::Color old = engine::Gui::GetColor();
//           engine::Gui::SetColor({1, 1, 1, alpha});
//           engine::Gui::DrawTexture({0, 0, float(Screen::Width()), float(Screen::Height())}, texture);
//           engine::Gui::SetColor(old);
//       }
//   };
//
// OnGUI runs once per frame while the component is active and enabled, after every canvas
// has been collected (so its pictures lie over all canvases), in creation order. Rects are
// screen pixels from the bottom left. DrawTexture multiplies the texture by the global GUI
// colour (alpha included); a null texture draws the colour. The colour stays as set until
// set again (it is not reset per frame). Outside OnGUI, DrawTexture does nothing.
// Headless the draws appear as "GuiTexture" records of the UiDrawList.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;
class World;

class GuiBehaviour : public Component {
  public:
    GuiBehaviour();
    virtual void OnGUI() {}
};

class Gui {
  public:
    static Color GetColor() { return color_; }
    static void SetColor(const Color& c) { color_ = c; }
    static void DrawTexture(const Rect& screenPixels, const std::shared_ptr<Texture>& texture);

    // Draw collection side: OnGUI of every active GuiBehaviour of the world.
    static void RunOnGui(World& world);
    static void Reset() { color_ = Color::White(); }

  private:
    friend class GuiBehaviour;
    static std::vector<Handle<GuiBehaviour>>& Behaviours();
    static inline Color color_ = Color::White();
    static inline ObjectId current_{};
};

}  // namespace engine
