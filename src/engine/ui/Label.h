#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace ts {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A text in its rect. With rich text on, the colour tags the game writes colour the words they enclose
// (see RichText); the renderer draws Runs() at fontSize canvas units, aligned and wrapped as set here.
class Label : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    // At least 1; smaller sizes are raised with a warning.
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // 0 left, 0.5 centre, 1 right; and 0 bottom, 0.5 middle, 1 top.
    float horizontalAlign() const;
    float verticalAlign() const;
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }
    // A rim of width canvas units round every glyph, so the text reads on any background; 0 draws none.
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width < 0 ? 0 : width;
    }

    // The visible text split by colour, in reading order.
    const std::vector<TextRun>& Runs() const;
    // The visible characters, markup removed.
    std::string ParsedText() const;

protected:
    void ColorChanged() override { dirty_ = true; }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool wordWrap_ = true;
    float outlineWidth_ = 0;
    Color outlineColor_{0, 0, 0, 0.8f};
    mutable std::vector<TextRun> runs_;
    mutable bool dirty_ = true;
};

}  // namespace ts
