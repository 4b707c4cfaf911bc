/*
 * Joins a label's runs into one string so lines can break without regard to colour, then draws
 * each line as the pieces where it overlaps a run. The byte ranges kept in the spans tie the
 * joined text back to its colours. The pen advances over each piece, visible or not, so the
 * returned caret ends up after the last line's text even when nothing was drawn.
 */
#include "engine/ui/UILabelPainter.h"

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UIContrast.h"
#include "engine/ui/UIIcons.h"
#include "engine/ui/UITextLayout.h"

namespace ts {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A run's half-open byte range in the joined text.
struct RunSpan {
    size_t begin, end;
    ImU32 color;
    bool visible;
};
}  // namespace

UICaret UILabelPainter::Draw(ImDrawList* list, const ImFont& font, const UIDrawItem& item, const UIPointRect& rect,
                             const UIScreenMap& map) {
    const Label& label = *item.label;
    float size = std::min(map.Points(float(label.fontSize()) * item.scale), kMaxPoints);
    std::string text;
    std::vector<RunSpan> spans;
    for (const TextRun& run : label.Runs()) {
        Color c = UIContrast::Text(Multiply(run.color, item.tint));
        spans.push_back({text.size(), text.size() + run.text.size(), UIIcons::ToU32(c), c.a > 0});
        text += run.text;
    }
    std::vector<UITextLine> lines =
        UITextLayout::Lines(font, size, text, label.wordWrap() ? rect.width() : 0.f);
    float hAlign = label.horizontalAlign(), vAlign = label.verticalAlign();
    // Counting at least one line gives an empty label a caret placed as its first line would be.
    float total = size * float(std::max<size_t>(1, lines.size()));
    // Alignment 1 is the top: with 40 points of text in a 100-point rect, 1 starts at 0, 0.5 at 30
    // and 0 at 60.
    float top = rect.min.y + (rect.height() - total) * (1.f - vAlign);
    UICaret caret{{rect.min.x + rect.width() * hAlign, top}, size};
    bool drawable = size >= 1.f;
    float rim = std::min(map.Points(label.outlineWidth() * item.scale), size * 0.25f);
    Color rimColor = Multiply(label.outlineColor(), item.tint);
    // The contrast rim takes over, width and colour together, only when it is wider than the
    // label's own.
    if (float strong = UIContrast::TextRim(label.color(), size); strong > rim) {
        rim = strong;
        rimColor = UIContrast::RimFor(item.tint);
    }
    // Eight copies round the glyph make the rim; drawn first so the text sits on it.
    auto drawPiece = [&](ImVec2 at, const RunSpan& span, std::string_view piece) {
        if (rim >= 0.5f) {
            // The top byte of the packed colour is the text's alpha, so the rim fades with its
            // run.
            ImU32 c = UIIcons::ToU32({rimColor.r, rimColor.g, rimColor.b, rimColor.a * (span.color >> 24) / 255.f});
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy)
                        list->AddText(&font, size, {at.x + dx * rim, at.y + dy * rim}, c, piece.data(),
                                      piece.data() + piece.size());
        }
        list->AddText(&font, size, at, span.color, piece.data(), piece.data() + piece.size());
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const UITextLine& line = lines[i];
        float x = rect.min.x + (rect.width() - line.width) * hAlign;
        float y = top + size * float(i);
        for (const RunSpan& span : spans) {
            // A line of bytes 0 to 10 over runs 0 to 4 and 4 to 12 gives the pieces 0 to 4 and 4
            // to 10.
            size_t b = std::max(span.begin, line.begin), e = std::min(span.end, line.end);
            if (b >= e) continue;
            std::string_view piece(text.data() + b, e - b);
            if (drawable && span.visible) drawPiece({x, y}, span, piece);
            x += UITextLayout::Width(font, size, piece);
        }
        caret.top = {x, y};
    }
    return caret;
}

}  // namespace ts
