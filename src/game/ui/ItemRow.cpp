/*
 * Writes a row's texts and button states through weak references, so a part that is unset or
 * already destroyed, such as a missing advert button, is skipped.
 */
#include "game/ui/ItemRow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace ts {

void SetText(const Weak<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}

void SetOn(const Weak<Button>& button, bool on) {
    if (Button* b = button.Get()) b->SetInteractable(on);
}

void ItemRow::Show(const std::string& titleText, const std::string& priceText, bool canBuy, bool canWatch) const {
    SetText(title, titleText);
    SetText(price, priceText);
    SetOn(buy, canBuy);
    SetOn(advert, canWatch);
}

}  // namespace ts
