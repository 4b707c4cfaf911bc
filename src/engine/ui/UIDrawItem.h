#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace ts {

class Graphic;
class Image;
class Label;

// One thing for the renderer to draw, in the order drawn. The pointers are good until objects are next
// destroyed (the end of the frame), so a draw list is used in the frame it was collected.
struct UIDrawItem {
    enum class Kind { Image, Label };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set for images
    const Label* label = nullptr;  // set for labels
    Rect rect;                     // screen pixels, origin bottom-left, y up
    Color color;                   // the graphic's colour times tint
    Color tint{1, 1, 1, 1};        // the state tint of the selectable it belongs to; label runs take it too
    float scale = 1;               // pixels per canvas unit here: a label's font is fontSize * scale pixels
    int sortOrder = 0;             // of its canvas
    bool checkMark = false;        // the on-mark of a toggle: drawn as a tick unless it names a sprite
    bool clipped = false;          // inside a list's window: only the part within clip shows
    Rect clip;                     // screen pixels
};

}  // namespace ts
