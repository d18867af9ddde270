/*
 * Keeps a UTF-8 string with a byte-offset caret and, while focused, turns the frame's text and key
 * input into edits of it. Typed text, text set in code and Return's line break go through Insert,
 * which asks Accepts about each code point and applies the limit. Focus starts and ends an edit:
 * it stores the text Escape restores, opens or closes TextInput and raises onEndEdit.
 * UpdateDisplay derives the visible string, and LateUpdate places the caret image by that string's
 * layout. The caret must sit on a code point boundary, since edits cut the string there.
 */
#include "engine/ui/InputField.h"

#include <cstring>

#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/input/UiSelection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "né", three bytes long,
// gives 2.
size_t CountCodepoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
// Byte offset of the code point before at, found by backing over continuation bytes; 0 stays 0.
size_t PrevBoundary(const std::string& s, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    return at;
}
size_t NextBoundary(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    return at;
}
constexpr double kRepeatDelay = 0.5, kRepeatEvery = 0.05;
}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    if (Text* t = textComponent.Get()) {
        // Text the field already holds wins over the component's; the adopted text does not pass
        // through Insert.
        if (text_.empty() && !t->text.empty()) text_ = t->text;
    }
    caret_ = text_.size();
    UpdateDisplay();
}

// Judges one code point against the text as it stands, so Insert must ask again after each
// insertion: in an empty DecimalNumber field "1.2.3" becomes "1.23".
bool InputField::Accepts(char32_t cp, size_t at) const {
    if (cp == U'\n') return lineType == LineType::MultiLineNewline;
    if (cp < 0x20 || cp == 0x7F) return false;
    const bool digit = cp >= U'0' && cp <= U'9';
    const bool letter = (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z');
    switch (contentType) {
        case ContentType::IntegerNumber:
            return digit || (cp == U'-' && at == 0 && text_.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            return digit || (cp == U'-' && at == 0 && text_.find('-') == std::string::npos) ||
                   (cp == U'.' && text_.find('.') == std::string::npos);
        case ContentType::Pin: return digit;
        case ContentType::Alphanumeric: return digit || letter;
        case ContentType::Name: return letter || cp == U' ' || cp == U'\'' || cp == U'-' || cp >= 0x80;
        case ContentType::EmailAddress:
            return digit || letter || (cp < 0x80 && std::strchr("!#$%&'*+-/=?^_`{|}~.@", static_cast<int>(cp)));
        default: return true;
    }
}

// Rejected code points are skipped, while reaching the limit stops the loop: with a limit of 3,
// adding "cde" to the end of "ab" gives "abc".
void InputField::Insert(std::string_view utf8) {
    size_t count = CountCodepoints(text_);
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t at = i;
        const char32_t cp = DecodeUtf8(utf8, i);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(cp, caret_)) continue;
        text_.insert(caret_, utf8.substr(at, i - at));
        caret_ += i - at;
        ++count;
    }
}

void InputField::Changed(bool notify) {
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view t) {
    text_.clear();
    caret_ = 0;
    // Starting from empty text makes the sign, point and limit checks see the new content only.
    Insert(t);
    caret_ = std::min(caret_, text_.size());
    UpdateDisplay();
}

void InputField::SetText(std::string_view t) {
    const std::string before = text_;
    SetTextWithoutNotify(t);
    // Compared after filtering: setting "12x" on an IntegerNumber field that holds "12" raises no
    // event.
    if (text_ != before) onValueChanged.Invoke(text_);
}

int InputField::CaretPosition() const {
    return static_cast<int>(CountCodepoints(std::string_view(text_).substr(0, caret_)));
}

void InputField::SetCaretPosition(int cps) {
    caret_ = 0;
    for (int k = 0; k < cps && caret_ < text_.size(); ++k) caret_ = NextBoundary(text_, caret_);
    UpdateDisplay();
}

void InputField::Focus(bool on) {
    // Makes repeated calls harmless: several paths can end the same edit, yet onEndEdit runs once
    // per loss of focus.
    if (on == focused_) return;
    focused_ = on;
    if (on) {
        original_ = text_;
        caret_ = text_.size();
        RectTransform* rt = RectTransform::Of(gameObject());
        Vector3 c[4];
        rt->GetWorldCorners(c);
        Vector2 min{c[0].x, c[0].y}, size{c[2].x - c[0].x, c[2].y - c[0].y};
        if (Canvas* canvas = Canvas::Of(gameObject())) {
            min = canvas->CanvasToScreen(min);
            size = size * canvas->ScaleFactor();
        }
        TextInput::Begin(gameObject(), min, size);
    } else {
        TextInput::End(gameObject());
        repeatKey_ = 0;
        onEndEdit.Invoke(text_);
    }
    UpdateDisplay();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (UiSelection::Selected() != gameObject()) Select();
    Focus(true);
}

void InputField::DeactivateInputField() { Focus(false); }

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (IsInteractable()) Focus(true);
}

void InputField::OnDeselect() {
    Focus(false);
    Selectable::OnDeselect();
}

void InputField::OnDisable() {
    Focus(false);
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

// True on the press and then on timed repeats while held: pressed at 10.0 s, next at 10.5 s, then
// every 0.05 s at the earliest. One key is tracked, so a newer press takes over the repeat. The
// next time counts from now, so a long frame yields one repeat and no backlog.
bool InputField::KeyRepeats(int key) {
    const Key k = static_cast<Key>(key);
    const double now = Time::RealtimeAsDouble();
    if (Input::GetKeyDown(k)) {
        repeatKey_ = key;
        repeatNext_ = now + kRepeatDelay;
        return true;
    }
    if (repeatKey_ == key && Input::GetKey(k) && now >= repeatNext_) {
        repeatNext_ = now + kRepeatEvery;
        return true;
    }
    return false;
}

void InputField::OnUpdateSelected() {
    if (!focused_ || readOnly) {
        if (focused_ && Input::GetKeyDown(Key::Escape)) DeactivateInputField();
        return;
    }
    bool changed = false;
    const InputState& in = Input::State();
    if (in.textLength > 0) {
        const size_t before = text_.size();
        Insert(in.Text());
        changed = text_.size() != before;
    }
    // KeyRepeats comes before the caret test so that it records the press even when there is
    // nothing to delete.
    if (KeyRepeats(static_cast<int>(Key::Backspace)) && caret_ > 0) {
        const size_t from = PrevBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        changed = true;
    }
    if (KeyRepeats(static_cast<int>(Key::Delete)) && caret_ < text_.size()) {
        text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
        changed = true;
    }
    if (KeyRepeats(static_cast<int>(Key::LeftArrow))) caret_ = PrevBoundary(text_, caret_);
    if (KeyRepeats(static_cast<int>(Key::RightArrow))) caret_ = NextBoundary(text_, caret_);
    if (Input::GetKeyDown(Key::Home)) caret_ = 0;
    if (Input::GetKeyDown(Key::End)) caret_ = text_.size();
    // Typing, Backspace and Delete in one frame share a single notification; caret moves cause
    // none.
    if (changed) onValueChanged.Invoke(text_);
    if (Input::GetKeyDown(Key::Return)) {
        // The line break is subject to characterLimit, so the size tells whether it went in. The
        // other two line types end the edit.
        if (lineType == LineType::MultiLineNewline) {
            const size_t before = text_.size();
            Insert("\n");
            if (text_.size() != before) onValueChanged.Invoke(text_);
        } else {
            if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(nullptr);
            // Ends the edit even without an EventSystem, and does nothing if clearing the
            // selection already did.
            DeactivateInputField();
        }
    } else if (Input::GetKeyDown(Key::Escape)) {
        // Restored before focus ends so that onEndEdit receives the original text.
        if (text_ != original_) {
            text_ = original_;
            caret_ = std::min(caret_, text_.size());
            onValueChanged.Invoke(text_);
        }
        if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(nullptr);
        DeactivateInputField();
    }
    UpdateDisplay();
}

void InputField::UpdateDisplay() {
    const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
    const std::string_view comp = focused_ ? Input::State().Composition() : std::string_view{};
    shown_.clear();
    if (masked) {
        const size_t n = CountCodepoints(text_) + CountCodepoints(comp);
        for (size_t k = 0; k < n; ++k) shown_ += asteriskChar;
    } else {
        // The composition is spliced in at the caret without entering text_: "abcd" with the caret
        // at 2 and the composition "X" shows "abXcd".
        shown_.append(text_, 0, caret_);
        shown_.append(comp);
        shown_.append(text_, caret_, std::string::npos);
    }
    if (Text* t = textComponent.Get(); t && t->text != shown_) t->text = shown_;
    if (Graphic* p = placeholder.Get()) p->gameObject()->SetActive(text_.empty() && comp.empty() && !focused_);
}

void InputField::LateUpdate() {
    UpdateDisplay();
    Text* t = textComponent.Get();
    Image* caret = caretImage_.Get();
    // The caret object is made at the first focus with a text component and afterwards shown or
    // hidden. It is no raycast target, so it does not intercept clicks meant for the field.
    if (focused_ && t && !caret) {
        GameObject* go = gameObject()->world().CreateGameObject("Caret");
        go->transform()->SetParent(t->transform(), false);
        caret = go->AddComponent<Image>();
        caret->raycastTarget = false;
        caret->color = t->color;
        caretImage_ = caret;
    }
    if (!caret) return;
    caret->gameObject()->SetActive(focused_ && t);
    if (!focused_ || !t) return;
    // Caret after the shown text before the caret (masked: one mark per code point).
    const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
    const size_t compLen = static_cast<size_t>(Input::State().compositionLength);
    // A byte offset into the shown string: with the caret after "né" and no composition it is 3,
    // or 2 when masked with "*".
    const size_t shownCaret =
        masked ? CountCodepoints(std::string_view(text_).substr(0, caret_)) * asteriskChar.size() : caret_ + compLen;
    const TextLayout& layout = t->Layout();
    const Vector2 at = layout.CaretPosition(shownCaret);
    RectTransform* rt = RectTransform::Of(caret->gameObject());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectTransform* trt = RectTransform::Of(t->gameObject());
    const Rect r = trt->GetRect();
    const float h = layout.Metrics().ascent + layout.Metrics().descent;
    // The pivot is on the bottom edge, so the caret starts at the line's descent and extends up by
    // its height.
    rt->SetPivot({0.5f, 0.0f});
    rt->SetSizeDelta({caretWidth, h > 0 ? h : static_cast<float>(t->fontSize)});
    // Anchored at the text rect's centre: positions relative to it.
    rt->SetAnchoredPosition({at.x - r.center().x, at.y - layout.Metrics().descent - r.center().y});
    // Half a second on, half a second off: 3.2 s gives 6, even, so visible; 3.7 s gives 7, so
    // hidden. Only alpha changes, and the object stays active.
    const bool blinkOn = static_cast<int64_t>(Time::RealtimeAsDouble() * 2.0) % 2 == 0;
    caret->color.a = blinkOn ? t->color.a : 0.0f;
}

void InputField::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("text", text_);
    v.Field("characterLimit", characterLimit);
    v.Field("contentType", contentType);
    v.Field("lineType", lineType);
    v.Field("asteriskChar", asteriskChar);
    v.Field("readOnly", readOnly);
}

}  // namespace engine
