/*
 * Edits a line of text and keeps its label and placeholder in step with it. New text passes
 * through Clean and the character limit before it is stored, and Changed then updates the widgets
 * and raises the event. Focus itself is held by the UISystem, which the field asks whenever typing
 * or a key arrives.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace ts {

// Erasing single bytes cannot split a character, because every byte of a multi-byte UTF-8 sequence
// is 0x80 or above.
std::string InputField::Clean(const std::string& text) const {
    size_t dropped = 0;
    std::string valid = Utf8::Sanitize(text, &dropped);
    if (dropped) Log::Warn("input field '{}': dropped {} malformed UTF-8 bytes", name(), dropped);
    // One line: control characters (line breaks, tabs, escapes) have no place in a name.
    std::erase_if(valid, [](char c) { auto u = static_cast<unsigned char>(c); return u < 0x20 || u == 0x7F; });
    return valid;
}

void InputField::Assign(const std::string& text, bool notify) {
    std::string clean = Clean(text);
    if (characterLimit_ > 0) clean = std::string(Utf8::Prefix(clean, size_t(characterLimit_)));
    // The comparison uses the cleaned, cut text, so setting an equal value raises no event, even
    // from inside an onValueChanged handler.
    if (clean == text_) {
        Refresh();
        return;
    }
    text_ = std::move(clean);
    Changed(notify);
}

void InputField::Changed(bool notify) {
    // The widgets come first, so a listener already finds the label showing the new text.
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0) {
        Log::Warn("input field '{}': character limit {} is negative; using no limit", name(), limit);
        limit = 0;
    }
    characterLimit_ = limit;
    if (limit > 0 && Utf8::CodePointCount(text_) > size_t(limit)) {
        text_ = std::string(Utf8::Prefix(text_, size_t(limit)));
        Changed(true);
    }
}

void InputField::SetTextComponent(Label* label) {
    textComponent_.Reset(label);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_.Reset(placeholder);
    Refresh();
}

void InputField::Refresh() {
    if (Label* l = textComponent_.Get()) l->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

bool InputField::isFocused() const {
    UISystem* ui = scene().GetSystem<UISystem>();
    return ui && ui->focused() == this;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) UISystem::Of(scene()).SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (isFocused()) UISystem::Of(scene()).SetFocus(nullptr);
}

// A disabled field gives up focus, which would otherwise keep pointing at it.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::ApplyTextInput(const std::string& utf8) {
    if (!isFocused() || !IsInteractable()) return;
    std::string add = Clean(utf8);
    if (characterLimit_ > 0) {
        size_t have = Utf8::CodePointCount(text_);
        // Sizes are unsigned, so a full field is tested before subtracting. With a limit of 10 and
        // 8 characters present, room is 2 and typing "abc" adds "ab".
        size_t room = have >= size_t(characterLimit_) ? 0 : size_t(characterLimit_) - have;
        add = std::string(Utf8::Prefix(add, room));
    }
    if (add.empty()) return;
    text_ += add;
    Changed(true);
}

void InputField::ApplyKey(Key key) {
    if (!isFocused() || !IsInteractable()) return;
    if (key == Key::Backspace) {
        if (Utf8::PopBack(text_)) Changed(true);
    } else if (key == Key::Enter) {
        // Enter only drops the focus; onEndEdit is raised by FocusLost, not here.
        DeactivateInputField();
    }
}

}  // namespace ts
