/*
 * Measures text with an ImGui font and cuts it into lines, each a byte range into the caller's
 * text plus its drawn width. Lines takes the text one '\n'-separated paragraph at a time, lets
 * ImGui pick the wrap points inside it, and measures each piece through Width once its trailing
 * blanks are trimmed.
 */
#include "engine/ui/UITextLayout.h"

#include <imgui.h>

#include <cfloat>

namespace ts {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t TrimEnd(std::string_view text, size_t begin, size_t end) {
    while (end > begin && (IsBlank(text[end - 1]) || text[end - 1] == '\r')) --end;
    return end;
}

// The byte length of the UTF-8 character at i, at least 1 so a malformed byte still moves on.
size_t CharLength(std::string_view text, size_t i) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return i + n <= text.size() ? n : 1;
}
}  // namespace

float UITextLayout::Width(const ImFont& font, float size, std::string_view text) {
    if (text.empty()) return 0;
    return font.CalcTextSizeA(size, FLT_MAX, 0.f, text.data(), text.data() + text.size()).x;
}

std::vector<UITextLine> UITextLayout::Lines(const ImFont& font, float size, std::string_view text, float wrapWidth) {
    std::vector<UITextLine> lines;
    if (text.empty() || !(size > 0)) return lines;
    // ImGui's wrap call takes a factor of the font's own size, not a size: 32 with a 16 font gives
    // 2.
    float scale = size / font.FontSize;
    auto add = [&](size_t b, size_t e) {
        size_t trimmed = TrimEnd(text, b, e);
        lines.push_back({b, e, Width(font, size, text.substr(b, trimmed - b))});
    };
    size_t paragraph = 0;
    // The end itself counts as a paragraph start, so "a\n" yields two lines, the second empty.
    while (paragraph <= text.size()) {
        size_t nl = text.find('\n', paragraph);
        size_t paraEnd = nl == std::string_view::npos ? text.size() : nl;
        size_t b = paragraph;
        if (wrapWidth > 0) {
            while (b < paraEnd && Width(font, size, text.substr(b, paraEnd - b)) > wrapWidth) {
                const char* at = font.CalcWordWrapPositionA(scale, text.data() + b, text.data() + paraEnd, wrapWidth);
                size_t e = size_t(at - text.data());
                // Too narrow for even one character: give each line one, rather than none forever.
                if (e <= b) e = b + CharLength(text, b);
                add(b, e);
                b = e;
                while (b < paraEnd && IsBlank(text[b])) ++b;
            }
        }
        // An empty paragraph still gets its line, but a paragraph whose wrapping used up every
        // byte gets no extra one.
        if (b < paraEnd || b == paragraph) add(b, paraEnd);
        if (nl == std::string_view::npos) break;
        paragraph = nl + 1;
    }
    return lines;
}

}  // namespace ts
