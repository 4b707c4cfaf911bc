#pragma once
// The pieces the shop and building dialogs are made of: a dialog as tall as the screen allows below the
// counters, a scrolling list inside it, and the list's rows (title, price, buy and advert buttons).
#include <functional>
#include <string>

#include "content/HudWidgets.h"
#include "game/ui/ItemRow.h"

namespace ts {

class ScrollRect;
class UIController;

struct ScrollList {
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;  // rows go here, top down from y = 0
};

struct RowButtons {
    ItemRow row;
    Button* buy = nullptr;
    Button* advert = nullptr;
};

class DialogWidgets {
public:
    static constexpr float kWidth = 980;     // panel width; fits a portrait screen 1080 units wide
    static constexpr float kTopClear = 175;  // room left above the panel for the cash counter
    static constexpr float kBottom = 30;
    static constexpr float kRowHeight = 160;
    static constexpr float kRowGap = 16;

    // A titled dialog over the whole height below the counters, hidden; Escape closes it as its close
    // button does.
    static DialogFrame MakeTallDialog(Scene& scene, GameObject& parent, UIController& hud, const std::string& name,
                                      const std::string& title, std::function<void()> onClose);
    // A line under the title, e.g. the dialog's cash; top is its distance below the panel's top edge.
    static Label& Line(Scene& scene, GameObject& panel, const std::string& name, float top, float height, int size,
                       Color color);
    // A scrolling list filling the panel from top units below its top edge down to bottom above its floor.
    static ScrollList MakeList(Scene& scene, GameObject& panel, const std::string& name, float top, float bottom);
    static void SetListHeight(const ScrollList& list, float height);
    // Row number index of a list; the advert button only when withAdvert.
    static RowButtons MakeRow(Scene& scene, const ScrollList& list, const std::string& name, int index,
                              const std::string& buyCaption, bool withAdvert);
    // A strip across the parent's whole width (less inset on each side), top units below its top edge.
    static RectTransform& TopStrip(GameObject& g, float top, float height, float inset);
    static float RowsHeight(int rows) { return rows * (kRowHeight + kRowGap); }
};

}  // namespace ts
