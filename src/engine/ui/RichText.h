#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextRun.h"

namespace ts {

// The markup labels understand. Colour tags, which nest:
//   <#FF0C00>red</color>   <color=#FF0C00>red</color>   <color=red>red</color>
// with #RGB, #RGBA, #RRGGBB or #RRGGBBAA values. Other well-formed tags (<b>, <size=40>, ...) are
// dropped from the visible text; anything that is not a well-formed tag is shown as written.
class RichText {
public:
    // Untagged text takes `base`; tagged text takes the tag's colour with its alpha times base's alpha,
    // so fading a label fades its coloured words too. Neighbouring runs of one colour are merged.
    static std::vector<TextRun> Parse(std::string_view text, Color base);
    // A "#..." hex colour or a colour name, optionally in quotes.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace ts
