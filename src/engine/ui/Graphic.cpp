/*
 * Stores a graphic's tint and calls ColorChanged when the value differs.
 */
#include "engine/ui/Graphic.h"

namespace ts {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    ColorChanged();
}

}  // namespace ts
