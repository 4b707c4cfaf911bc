#pragma once
#include <string>

#include "engine/core/Math.h"

namespace ts {

// A stretch of visible text in one colour; line breaks stay in the text.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

}  // namespace ts
