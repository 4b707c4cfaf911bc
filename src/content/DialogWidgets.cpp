/*
 * Builds dialogs by anchoring rectangles to their parents' edges, so panels, strips and rows
 * follow the parent's width and only offsets are worked out here. A caller makes the frame, puts
 * strips and a list in its panel, then adds rows to the list's content and sets that content's
 * height itself, since making a row does not grow it. Line and row labels start empty and row
 * buttons get just a click sound here; the caller fills in text and actions.
 */
#include "content/DialogWidgets.h"

#include "content/HudIcons.h"
#include "content/HudStyle.h"
#include "content/PadGlyphs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/AudioManager.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {
using W = HudWidgets;
}

DialogFrame DialogWidgets::MakeTallDialog(Scene& scene, GameObject& parent, UIController& hud, const std::string& name,
                                          const std::string& title, std::function<void()> onClose) {
    // The height of 900 is provisional: the stretched size below replaces it. onClose is passed
    // unmoved because the Escape handler needs it too.
    DialogFrame d = W::MakeDialog(scene, parent, name, title, {kWidth, 900}, onClose);
    auto* rt = d.panel->Get<RectTransform>();
    // As wide as a phone allows, no wider on a desktop; as tall as the screen below the counters.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-2 * HudStyle::kMargin, -(kTopClear + kBottom)});
    // Only the width is really capped; the height limit is too large to matter.
    rt->SetMaxSize({kWidth, 1e6f});
    // The panel is 175 + 30 = 205 shorter than its parent. Shifting its centre by (30 - 175) / 2 =
    // -72.5 splits that into 175 above and 30 below.
    rt->SetAnchoredPosition({0, (kBottom - kTopClear) / 2});
    d.close->onClick.AddListener([] { AudioManager::PlayClick(eAudio::Click2); });
    hud.AddEscapeClose(*d.root, std::move(onClose));
    W::PadGlyph(scene, d.close->gameObject(), PadGlyphs::kB, PadGlyphs::kSide);
    return d;
}

Label& DialogWidgets::Line(Scene& scene, GameObject& panel, const std::string& name, float top, float height, int size,
                           Color color) {
    GameObject& g = scene.Create(name, &panel);
    TopStrip(g, top, height, 40);
    Label& l = W::Text(g, "", size, TextAnchor::MiddleCenter, color);
    l.SetWordWrap(false);
    return l;
}

RectTransform& DialogWidgets::TopStrip(GameObject& g, float top, float height, float inset) {
    auto& rt = g.Add<RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, a greater height extends the strip downwards and top stays
    // exact.
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -top});
    rt.SetSizeDelta({-2 * inset, height});
    return rt;
}

ScrollList DialogWidgets::MakeList(Scene& scene, GameObject& panel, const std::string& name, float top, float bottom) {
    GameObject& view = scene.Create(name, &panel);
    auto& rt = view.Add<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({-60, -(top + bottom)});
    rt.SetAnchoredPosition({0, (bottom - top) / 2});
    view.Add<RectMask>();
    // The window itself catches nothing: a drag or a wheel turn is read from the pointer, and taps between
    // rows fall through to the panel.
    GameObject& content = scene.Create(name + "Content", &view);
    auto& c = content.Add<RectTransform>();
    c.SetAnchors({0, 1}, {1, 1});
    // Hung from its top edge, so SetListHeight lengthens the content downwards without moving the
    // rows already placed.
    c.SetPivot({0.5f, 1});
    c.SetAnchoredPosition({0, 0});
    c.SetSizeDelta({0, 0});
    ScrollList out;
    out.scroll = &view.Add<ScrollRect>();
    out.scroll->content.Reset(&c);
    // One step is 176 units, a row and its gap.
    out.scroll->scrollStep = kRowHeight + kRowGap;
    out.content = &content;
    return out;
}

void DialogWidgets::SetListHeight(const ScrollList& list, float height) {
    if (auto* rt = list.content->Get<RectTransform>()) rt->SetSizeDelta({0, height});
}

RowButtons DialogWidgets::MakeRow(Scene& scene, const ScrollList& list, const std::string& name, int index,
                                  const std::string& buyCaption, bool withAdvert) {
    RowButtons out;
    GameObject& row = scene.Create(name, list.content);
    auto& rt = row.Add<RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    // Indices count from 0: row 2 starts 2 * 176 = 352 below the content's top.
    rt.SetAnchoredPosition({0, -RowsHeight(index)});
    rt.SetSizeDelta({0, kRowHeight});
    W::Panel(row, HudStyle::kPanelInner, false).SetStyle({20, 0, {}, {0, 0}, {}});

    // Width already taken at the row's right edge. Buttons are placed from the right inwards, and
    // the labels get what remains.
    float right = 20;
    if (withAdvert) {
        out.advert = &W::IconButton(scene, row, name + "Advert", HudIcons::kAdvert, {1, 0.5f},
                                    {-(right + HudStyle::kTouch / 2), 0}, HudStyle::kTouch, HudStyle::kAdvert,
                                    HudStyle::kAdvertEdge);
        out.row.advert.Reset(out.advert);
        out.advert->onClick.AddListener([] { AudioManager::PlayClick(eAudio::Click1); });
        right += HudStyle::kTouch + 16;
    }
    if (!buyCaption.empty()) {
        // The offset is to the button's centre, half its 190 width further in. Without an advert
        // it covers 20 to 210 from the edge, and right becomes 226 with the 16 gap.
        out.buy = &W::MakeButton(scene, row, name + "Buy", buyCaption, "", {1, 0.5f}, {-(right + 95), 0}, {190, 120},
                                 HudStyle::kPrimary, HudStyle::kPrimaryEdge);
        out.row.buy.Reset(out.buy);
        out.buy->onClick.AddListener([] { AudioManager::PlayClick(eAudio::Click1); });
        right += 206;
    }
    GameObject& title = scene.Create(name + "Title", &row);
    auto& t = title.Add<RectTransform>();
    t.SetAnchors({0, 0.5f}, {1, 1});
    t.SetSizeDelta({-(right + 40), 0});
    // Cancels the uneven insets: the left edge stays 50 in whatever the buttons take, and the
    // right edge ends at right - 10, so 216 for a buy button alone.
    t.SetAnchoredPosition({-(right - 40) / 2 + 10, -6});
    Label& titleLabel = W::Text(title, "", HudStyle::kFontBody, TextAnchor::MiddleLeft, HudStyle::kText);
    titleLabel.SetWordWrap(false);
    out.row.title.Reset(&titleLabel);

    GameObject& price = scene.Create(name + "Price", &row);
    auto& p = price.Add<RectTransform>();
    p.SetAnchors({0, 0}, {1, 0.5f});
    p.SetSizeDelta({-(right + 40), 0});
    // Same span as the title, in the lower half; the small vertical shifts draw the two lines
    // together.
    p.SetAnchoredPosition({-(right - 40) / 2 + 10, 8});
    Label& priceLabel = W::Text(price, "", HudStyle::kFontSmall, TextAnchor::MiddleLeft, HudStyle::kCash);
    priceLabel.SetWordWrap(false);
    out.row.price.Reset(&priceLabel);
    return out;
}

}  // namespace ts
