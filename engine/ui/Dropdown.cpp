/*
 * Keeps a chosen index into a list of options and builds a temporary popup to pick from. Show
 * creates a blocker and a list under the canvas, from the template or from scratch, and fills
 * rows_ in option order, so a row's position is the value it sets. Picking a row goes through
 * SetValue and then Hide, which drops the handles that IsExpanded relies on. Disabling the
 * component closes the popup too.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// The names from `root` down to `object` ("" for the root itself), or false when it is not below.
bool PathBelow(const Transform* root, const Transform* object, std::string& path) {
    // Builds the path backwards while climbing: for root/Viewport/Item it holds "Item", then
    // "Viewport/Item". When false is returned, path holds the names up to the topmost parent and
    // is of no use.
    path.clear();
    for (const Transform* t = object; t; t = t->Parent()) {
        if (t == root) return true;
        path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return false;
}

GameObject* NewChild(World& world, const char* name, Transform* parent) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetParent(parent, false);
    RectTransform::Of(go);
    return go;
}
}  // namespace

void Dropdown::OptionData::Reflect(FieldVisitor& v) { v.Field("text", text); }

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
    const int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    // The caption is refreshed even when the value stays the same, and before the event, so
    // listeners find the value and the text already updated.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // The value falls back to 0 without onValueChanged running.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get()) {
        t->text = options.empty()
                      ? std::string()
                      : options[static_cast<size_t>(std::clamp(value_, 0, static_cast<int>(options.size()) - 1))].text;
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

// Lays the rows out from the list's top edge: with three options and a rowHeight of 30 the list is
// 90 high and the rows sit at y 0, -30 and -60. Appends each row to rows_, which the caller must
// have emptied.
GameObject* Dropdown::BuildDefaultList(Transform* under, float width, float rowHeight) {
    World& world = gameObject()->world();
    GameObject* list = NewChild(world, "Dropdown List", under);
    RectTransform* lrt = RectTransform::Of(list);
    lrt->SetPivot({0, 1});
    lrt->SetSizeDelta({width, rowHeight * static_cast<float>(options.size())});
    list->AddComponent<Image>()->color = listColor;
    const Text* caption = captionText.Get();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* row = NewChild(world, "Item", list->transform());
        RectTransform* rrt = RectTransform::Of(row);
        // Anchored to both ends of the top edge, so a width delta of 0 makes the row as wide as
        // the list.
        rrt->SetAnchors({0, 1}, {1, 1});
        rrt->SetPivot({0.5f, 1});
        rrt->SetSizeDelta({0, rowHeight});
        rrt->SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        // Invisible, but it gives the row's Button a graphic that the pointer can hit.
        row->AddComponent<Image>()->color = {1, 1, 1, 0.0f};
        row->AddComponent<Button>();
        GameObject* label = NewChild(world, "Item Label", row->transform());
        RectTransform* trt = RectTransform::Of(label);
        trt->SetAnchors({0, 0}, {1, 1});
        trt->SetSizeDelta({-10, 0});
        auto* text = label->AddComponent<Text>();
        // Lets the pointer hit the row's Image rather than the label.
        text->raycastTarget = false;
        text->text = options[i].text;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        if (caption) {
            text->font = caption->font;
            text->fontSize = caption->fontSize;
        }
        rows_.push_back(row);
    }
    return list;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || options.empty()) return;
    Canvas* canvas = Canvas::Of(gameObject());
    if (!canvas) return;
    World& world = gameObject()->world();
    Transform* root = canvas->transform();
    RectTransform* own = RectTransform::Of(gameObject());
    Vector3 corners[4];
    own->GetWorldCorners(corners);
    // A list destroyed from elsewhere never passed through Hide, so old handles may remain; they
    // would shift the row indices that stand for option values.
    rows_.clear();

    // The blocker covers the canvas under the list.
    GameObject* blocker = NewChild(world, "Blocker", root);
    RectTransform* brt = RectTransform::Of(blocker);
    brt->SetAnchors({0, 0}, {1, 1});
    brt->SetSizeDelta({0, 0});
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<Button>()->onClick.Add([this] { Hide(); });
    blocker_ = blocker;

    GameObject* list = nullptr;
    RectTransform* tpl = listTemplate.Get();
    Text* tplText = itemText.Get();
    std::string rowPath;
    // The row is the label's parent. If it does not lie at or below the template, the plain list
    // is built instead.
    if (tpl && tplText && tplText->transform()->Parent() &&
        PathBelow(tpl->transform(), tplText->transform()->Parent(), rowPath)) {
        list = world.Instantiate(*tpl->gameObject(), root, true);
        list->SetName("Dropdown List");
        list->SetActive(true);
        // The copy has its own objects, so its row is found by the path of names taken from the
        // template.
        Transform* rowT = rowPath.empty() ? list->transform() : list->transform()->Find(rowPath);
        const std::string labelName = tplText->gameObject()->Name();
        if (rowT && rowT != list->transform()) {
            GameObject* rowTemplate = rowT->gameObject();
            RectTransform* rowRt = RectTransform::Of(rowTemplate);
            const float h = rowRt->Height();
            const Vector2 start = rowRt->AnchoredPosition();
            for (size_t i = 0; i < options.size(); ++i) {
                GameObject* row = world.Instantiate(*rowTemplate, rowT->Parent());
                row->SetName("Item " + std::to_string(i));
                // Rows continue downwards from the template row's place: with start.y -4 and h 20
                // they sit at -4, -24 and -44.
                RectTransform::Of(row)->SetAnchoredPosition({start.x, start.y - h * static_cast<float>(i)});
                if (Transform* l = row->transform()->Find(labelName)) {
                    if (auto* t = l->gameObject()->GetComponent<Text>()) t->text = options[i].text;
                }
                // A row needs one of the two, since the choice is wired to its Toggle or Button
                // below.
                if (!row->GetComponent<Button>() && !row->GetComponent<Toggle>()) row->AddComponent<Button>();
                rows_.push_back(row);
            }
            // The pattern row is removed only after all copies are made, and at once, so it does
            // not stay as an extra row.
            world.DestroyImmediate(rowTemplate);
        }
    } else {
        list = BuildDefaultList(root, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
        // Right below the dropdown.
        RectTransform::Of(list)->Refresh();
        // The list's pivot is its top left corner, so placing it on the dropdown's lower left
        // corner hangs the list beneath.
        list->transform()->SetPosition({corners[0].x, corners[0].y, 0});
    }
    list_ = list;
    for (size_t i = 0; i < rows_.size(); ++i) {
        GameObject* row = rows_[i].Get();
        const int index = static_cast<int>(i);
        if (auto* toggle = row->GetComponent<Toggle>()) {
            // Marks the current row without running Toggle listeners that came with the template.
            toggle->SetIsOnWithoutNotify(index == value_);
            // The new state is ignored: clicking the current row switches its Toggle off, yet
            // still means that row and closes the list.
            toggle->onValueChanged.Add([this, index](bool) {
                SetValue(index);
                Hide();
            });
        } else if (auto* b = row->GetComponent<Button>()) {
            b->onClick.Add([this, index] {
                SetValue(index);
                Hide();
            });
        }
    }
}

void Dropdown::Hide() {
    World& world = gameObject()->world();
    // Hide is called from the callbacks of the very rows and blocker it removes, so it uses
    // Destroy rather than DestroyImmediate, and skips objects already waiting to be destroyed.
    if (GameObject* l = list_.Get(); l && !l->IsDestroyPending()) world.Destroy(l);
    if (GameObject* b = blocker_.Get(); b && !b->IsDestroyPending()) world.Destroy(b);
    // Resetting the handles makes IsExpanded false right away, even while the old objects await
    // destruction.
    list_.Reset();
    blocker_.Reset();
    rows_.clear();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("captionText", captionText);
    v.Field("template", listTemplate);
    v.Field("itemText", itemText);
    v.Field("options", options);
    v.Field("value", value_);
    v.Field("listColor", listColor);
    v.Field("itemTextColor", itemTextColor);
}

}  // namespace engine
