#pragma once
// Breaks a label's text into lines for drawing with an ImGui font at any size.
#include <string_view>
#include <vector>

struct ImFont;

namespace ts {

struct UITextLine {
    size_t begin = 0, end = 0;  // bytes of the text on this line, the break itself left out
    float width = 0;            // without trailing blanks, so alignment ignores them
};

class UITextLayout {
public:
    // Lines break at '\n' and, when wrapWidth is positive, between words so that no line is wider than
    // wrapWidth; a word wider than that on its own is split between characters. Blanks a wrap breaks at
    // are left out of both lines. Empty text is no lines.
    static std::vector<UITextLine> Lines(const ImFont& font, float size, std::string_view text, float wrapWidth);
    static float Width(const ImFont& font, float size, std::string_view text);
};

}  // namespace ts
