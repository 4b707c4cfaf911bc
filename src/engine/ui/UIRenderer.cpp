/*
 * Turns the items UISystem collects into ImGui draw commands, handing images and labels to their
 * painters and adding what depends on live state: the sunken pressed button, the blinking caret
 * and the focus ring. The overloads narrow down step by step: the first builds the pixel-to-point
 * map, the second collects the items, and DrawItems walks them in order, so later ones cover
 * earlier ones. Each clip rect pushed for an item is popped before the next.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UIIcons.h"
#include "engine/ui/UIImagePainter.h"
#include "engine/ui/UILabelPainter.h"
#include "engine/ui/UISystem.h"

namespace ts {

namespace {
// Climbs the parents from the graphic, which counts as within its own object too.
bool Within(const Graphic& g, const GameObject& root) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

void DrawCaret(ImDrawList* list, const UICaret& caret, Color color) {
    // About 7% of the line height, so a 30-point line gets a 2-point caret; never thinner than one
    // point.
    float w = std::max(1.f, std::round(caret.height * 0.07f));
    list->AddRectFilled({caret.top.x, caret.top.y + caret.height * 0.08f},
                        {caret.top.x + w, caret.top.y + caret.height * 0.95f}, UIIcons::ToU32(color));
}
}  // namespace

void UIRenderer::Draw(Scene& scene, ImFont* font) {
    if (!ImGui::GetCurrentContext()) {
        static bool told = false;
        if (!told) Log::Warn("the UI is not drawn: ImGui is not running");
        told = true;
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    UIScreenMap map;
    map.screenHeight = float(Platform::screenHeight());
    // A scale of zero would divide by zero in the map, so it is read as one pixel per point.
    map.pixelsPerPointX = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.f;
    map.pixelsPerPointY = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.f;
    Draw(scene, ImGui::GetBackgroundDrawList(), font, map);
}

void UIRenderer::Draw(Scene& scene, ImDrawList* list, ImFont* font, const UIScreenMap& map) {
    UISystem* ui = scene.GetSystem<UISystem>();
    if (!ui || !list) return;
    DrawItems(scene, ui->CollectDrawList(), list, font, map);
}

void UIRenderer::DrawItems(Scene& scene, const std::vector<UIDrawItem>& items, ImDrawList* list, ImFont* font,
                           const UIScreenMap& map) {
    if (!list) return;
    // With no font to be had, images are still drawn and labels are skipped.
    if (!font) font = ImGui::GetCurrentContext() ? ImGui::GetFont() : nullptr;
    UISystem* ui = scene.GetSystem<UISystem>();
    Selectable* pressed = ui ? ui->pressed() : nullptr;
    // A button disabled while held down stops looking pressed.
    if (pressed && !pressed->IsInteractable()) pressed = nullptr;
    InputField* focused = ui ? ui->focused() : nullptr;
    const Label* caretLabel = focused ? focused->textComponent() : nullptr;
    bool caretOn = std::fmod(Time::unscaledTime, kCaretPeriod) < kCaretPeriod * 0.5;

    for (const UIDrawItem& item : items) {
        ImVec2 offset{0, 0};
        // At scale 2 and two pixels per point the drop is 3 * 2 / 2 = 3 points. It is kept to
        // whole points and at least one, so a small canvas still shows the press.
        if (pressed && Within(*item.graphic, pressed->gameObject()))
            offset.y = std::max(1.f, std::round(map.Points(kPressedDrop * item.scale)));
        if (item.clipped) {
            // The mask's window is not moved by the pressed offset; only the item inside it sinks.
            UIPointRect c = map.ToPoints(item.clip);
            list->PushClipRect(c.min, c.max, true);
        }
        if (item.kind == UIDrawItem::Kind::Image && item.image) {
            UIImagePainter::Draw(list, item, map, offset);
        } else if (item.label && font) {
            UIPointRect rect = map.ToPoints(item.rect).Offset(offset);
            UICaret caret = UILabelPainter::Draw(list, *font, item, rect, map);
            if (item.label == caretLabel && caretOn) {
                Color c = item.color;
                DrawCaret(list, caret, c);
            }
        }
        if (item.clipped) list->PopClipRect();
    }
    // After the loop, so no item's clip applies to the ring and nothing covers it.
    if (ui && ui->selected()) DrawFocusRing(list, map, ui->SelectionRect());
}

void UIRenderer::DrawFocusRing(ImDrawList* list, const UIScreenMap& map, const Rect& screenRect) {
    UIPointRect r = map.ToPoints(screenRect);
    if (r.empty()) return;
    // A bright band between two dark ones reads on a white panel, a dark one and the sky alike.
    float band = std::max(3.f, std::min(r.width(), r.height()) * 0.06f);
    // The dark stroke is three bands wide and centred on its path, so it reaches one and a half
    // bands inwards. This gap makes it just touch the button: an 80-point-high button has a band
    // of 4.8 and a gap of 7.2.
    float gap = band * 1.5f;
    ImVec2 min{r.min.x - gap, r.min.y - gap}, max{r.max.x + gap, r.max.y + gap};
    float radius = std::min(std::min(max.x - min.x, max.y - min.y) * 0.5f, band * 6.f);
    // The dark stroke goes first; the light one covers its middle third and leaves a dark band on
    // each side.
    list->AddRect(min, max, UIIcons::ToU32(kFocusRingDark), radius, ImDrawFlags_None, band * 3.f);
    list->AddRect(min, max, UIIcons::ToU32(kFocusRingLight), radius, ImDrawFlags_None, band);
    if (Input::lastDevice() != InputDevice::Pad) return;
    const UISprite* badge = UIIcons::Find(UIIcons::kFocusBadge);
    // Only a badge with a drawer is shown; a texture registered under this name is passed over.
    if (!badge || !badge->draw) return;
    // Astride the ring's top-left corner, where it covers the least of the button's caption.
    const float side = std::clamp((max.y - min.y) * 0.55f, 26.f, 64.f);
    // A rounded corner's arc crosses its diagonal about 0.29 of the radius in from the box corner,
    // so this centres the badge on the line itself.
    const ImVec2 at{min.x + radius * 0.3f, min.y + radius * 0.3f};
    badge->draw(list, {{at.x - side * 0.5f, at.y - side * 0.5f}, {at.x + side * 0.5f, at.y + side * 0.5f}}, {1, 1, 1, 1});
}

}  // namespace ts
