#pragma once
// A button that opens a list of options; picking one sets `value`.
//
// A click opens the list over everything of the canvas: a full-canvas transparent
// "Blocker" (a press on it closes the list) and the list itself below the dropdown. The
// list is a copy of `listTemplate` (an inactive child laid out as the list, holding the row
// whose label is `itemText`) with one copy of that row per option, rows stacked downwards by
// the row's height; without a template a plain list is built (rows as high as the
// dropdown, `itemTextColor` labels on `listColor`). A click on a row sets the value and
// closes the list; the current value's row shows its Toggle on, when the row has one.
// captionText shows the chosen option's text. onValueChanged(value) runs when the value
// changes (not for SetValueWithoutNotify). The value is clamped to the options.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Dropdown)
  public:
    struct OptionData {
        std::string text;
        void Reflect(FieldVisitor& v);
    };

    Handle<Text> captionText;
    Handle<RectTransform> listTemplate;
    Handle<Text> itemText;
    std::vector<OptionData> options;
    Color listColor{0.15f, 0.15f, 0.15f, 0.95f};
    Color itemTextColor{1, 1, 1, 1};
    Event<int> onValueChanged;

    int Value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }
    // The open list's rows (tests; empty while closed).
    const std::vector<Handle<GameObject>>& Rows() const { return rows_; }

    void OnPointerClick(PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;

  protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

  private:
    void Set(int v, bool notify);
    GameObject* BuildDefaultList(Transform* under, float width, float rowHeight);

    int value_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
    std::vector<Handle<GameObject>> rows_;
};

}  // namespace engine
