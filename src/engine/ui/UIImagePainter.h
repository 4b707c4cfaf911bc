#pragma once
// Draws an image: a shadow, the fill (a flat rounded panel, a registered icon or a texture, cut to the
// image's fill), then an outline round the whole rect.
#include <imgui.h>

#include "engine/core/Math.h"
#include "engine/ui/UIScreenMap.h"

namespace ts {

struct UIDrawItem;
struct UISprite;
class Image;

class UIImagePainter {
public:
    static void Draw(ImDrawList* list, const UIDrawItem& item, const UIScreenMap& map, ImVec2 offset);

private:
    struct Look {
        const Image* image;
        const UISprite* sprite;
        UIPointRect rect;   // the sprite's rect, fitted to its aspect
        UIPointRect fill;   // the part a horizontal or vertical fill leaves showing
        float radius;       // points
    };
    static void DrawBody(ImDrawList* list, const Look& look, Color color, ImVec2 shift);
    static void DrawRadial(ImDrawList* list, const Look& look, Color color, ImVec2 shift);
    static void DrawWhole(ImDrawList* list, const Look& look, const UIPointRect& r, Color color);
};

}  // namespace ts
