/*
 * Keeps a label's text as a cached list of coloured runs. Changes to the text, colour or rich text
 * switch only mark the cache dirty, and the next Runs() call rebuilds it.
 */
#include "engine/ui/Label.h"

#include "engine/core/Log.h"
#include "engine/ui/RichText.h"

namespace ts {

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void Label::SetFontSize(int size) {
    if (size < 1) {
        Log::Warn("label '{}': font size {} is too small; using 1", name(), size);
        size = 1;
    }
    fontSize_ = size;
}

void Label::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    dirty_ = true;
}

// TextAnchor's order matters: the column is the value modulo 3, the row the value divided by 3.
// LowerCenter is 7, giving 0.5 here and 0 in verticalAlign.
float Label::horizontalAlign() const { return 0.5f * float(static_cast<int>(alignment_) % 3); }

float Label::verticalAlign() const { return 1.f - 0.5f * float(static_cast<int>(alignment_) / 3); }

const std::vector<TextRun>& Label::Runs() const {
    if (dirty_) {
        if (richText_)
            runs_ = RichText::Parse(text_, color());
        else if (text_.empty())
            runs_.clear();
        else
            runs_ = {TextRun{text_, color()}};
        dirty_ = false;
    }
    return runs_;
}

std::string Label::ParsedText() const {
    std::string out;
    for (const TextRun& r : Runs()) out += r.text;
    return out;
}

}  // namespace ts
