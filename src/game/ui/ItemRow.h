#pragma once
// One line of a shop or building dialog: its title, its price or state, the button that buys it with cash
// and, where the dialog offers one, the button that buys it for watching an advert.
#include <string>

#include "engine/core/Weak.h"

namespace ts {

class Button;
class Label;

struct ItemRow {
    Weak<Button> buy;
    Weak<Button> advert;
    Weak<Label> title;
    Weak<Label> price;

    void Show(const std::string& titleText, const std::string& priceText, bool canBuy, bool canWatch) const;
};

void SetText(const Weak<Label>& label, const std::string& text);
void SetOn(const Weak<Button>& button, bool on);

}  // namespace ts
