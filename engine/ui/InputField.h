#pragma once
// An editable single- or multi-line text field.
//
// Focus: a click (or Select / ActivateInputField) gives it keyboard focus; it keeps focus
// until another element is selected, a press lands elsewhere, Return ends a single-line
// edit, or DeactivateInputField. While focused IsFocused() is true, TextInput holds it (so
// EventSystem::IsKeyboardFocused() and TextInput::HasKeyboardFocus() tell key bindings to
// pause), the window backend runs text input with the candidate window at the field, and
// Space does not count as "jump".
//
// Typing (each frame while focused): the frame's text input is inserted at the caret,
// filtered by contentType and cut at characterLimit (code points; 0 = no limit);
// Backspace, Delete, Left, Right, Home and End edit and move (repeating while held after
// 0.5 s, every 0.05 s); Return inserts a line break in MultiLineNewline fields and
// otherwise ends the edit; Escape ends the edit restoring the text it started with.
// onValueChanged(text) runs after every change, onEndEdit(text) when focus ends.
// The input method's composition is shown at the caret until it is committed.
//
// Display: textComponent's text is set to what is shown (Password and Pin: one asteriskChar per code
// point), placeholder is shown while the text is empty and the field not focused. The
// caret is a thin child image ("Caret") placed by the text's layout while focused.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Image;
class Text;

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler {
    ENGINE_COMPONENT(InputField)
  public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    std::string asteriskChar = "*";
    bool readOnly = false;
    float caretWidth = 2.0f;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Sets the text (filtered and cut like typing) and notifies onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // The caret as a code point index.
    int CaretPosition() const;
    void SetCaretPosition(int codepoints);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // What the text component shows (masked, with the composition).
    const std::string& DisplayedText() const { return shown_; }

    void OnUpdateSelected() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Reflect(FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    bool Accepts(char32_t cp, size_t at) const;
    void Insert(std::string_view utf8);
    void Changed(bool notify);
    void UpdateDisplay();
    bool KeyRepeats(int key);
    void Focus(bool on);

    std::string text_;
    std::string original_;
    std::string shown_;
    size_t caret_ = 0;  // byte offset
    bool focused_ = false;
    int repeatKey_ = 0;
    double repeatNext_ = 0.0;
    Handle<Image> caretImage_;
};

ENGINE_ENUM_NAMES(engine::InputField::ContentType, {"Standard", 0}, {"Autocorrected", 1}, {"IntegerNumber", 2},
                  {"DecimalNumber", 3}, {"Alphanumeric", 4}, {"Name", 5}, {"EmailAddress", 6}, {"Password", 7},
                  {"Pin", 8})
ENGINE_ENUM_NAMES(engine::InputField::LineType, {"SingleLine", 0}, {"MultiLineSubmit", 1}, {"MultiLineNewline", 2})

}  // namespace engine
