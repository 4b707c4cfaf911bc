#pragma once
#include <string>

#include "engine/core/Weak.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace ts {

class Label;

// A one-line text entry. A click focuses it; while focused it takes typed text (ApplyTextInput, fed by the
// window layer through UISystem) and keys (Backspace removes the last character, Enter ends the edit).
// Losing focus ends the edit too. Text is UTF-8; the limit counts characters, not bytes.
class InputField : public Selectable {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Malformed UTF-8 and line breaks are dropped and the text is cut to the limit; tells onValueChanged.
    void SetText(const std::string& text) { Assign(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Assign(text, false); }
    // 0 means no limit. Lowering it cuts the current text.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    // The label that shows the text, and the graphic shown instead while the text is empty.
    void SetTextComponent(Label* label);
    Label* textComponent() const { return textComponent_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Typed text; ignored unless focused and interactable. As much as fits the limit is taken.
    void ApplyTextInput(const std::string& utf8);
    // Backspace and Enter; other keys are ignored. Only while focused.
    void ApplyKey(Key key);

protected:
    friend class UISystem;
    void OnPointerClick() override { ActivateInputField(); }
    void OnDisable() override;
    // Called by the UI system when focus moves away.
    void FocusLost() { onEndEdit.Invoke(text_); }

private:
    void Assign(const std::string& text, bool notify);
    void Changed(bool notify);
    std::string Clean(const std::string& text) const;
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    Weak<Label> textComponent_;
    Weak<Graphic> placeholder_;
};

}  // namespace ts
