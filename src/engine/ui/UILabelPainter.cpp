#include "engine/ui/UILabelPainter.h"

#include <algorithm>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UIIcons.h"
#include "engine/ui/UITextLayout.h"

namespace ts {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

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
        Color c = Multiply(run.color, item.tint);
        spans.push_back({text.size(), text.size() + run.text.size(), UIIcons::ToU32(c), c.a > 0});
        text += run.text;
    }
    std::vector<UITextLine> lines =
        UITextLayout::Lines(font, size, text, label.wordWrap() ? rect.width() : 0.f);
    float hAlign = label.horizontalAlign(), vAlign = label.verticalAlign();
    float total = size * float(std::max<size_t>(1, lines.size()));
    float top = rect.min.y + (rect.height() - total) * (1.f - vAlign);
    UICaret caret{{rect.min.x + rect.width() * hAlign, top}, size};
    bool drawable = size >= 1.f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const UITextLine& line = lines[i];
        float x = rect.min.x + (rect.width() - line.width) * hAlign;
        float y = top + size * float(i);
        for (const RunSpan& span : spans) {
            size_t b = std::max(span.begin, line.begin), e = std::min(span.end, line.end);
            if (b >= e) continue;
            std::string_view piece(text.data() + b, e - b);
            if (drawable && span.visible) list->AddText(&font, size, {x, y}, span.color, piece.data(), piece.data() + piece.size());
            x += UITextLayout::Width(font, size, piece);
        }
        caret.top = {x, y};
    }
    return caret;
}

}  // namespace ts
