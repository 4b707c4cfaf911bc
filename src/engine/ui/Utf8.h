#pragma once
#include <string>
#include <string_view>

namespace ts {

// Code-point level helpers for the UTF-8 text the player types.
class Utf8 {
public:
    // Byte length of the well-formed sequence starting at s[i], or 0 if it is malformed (stray continuation
    // byte, truncated, overlong, surrogate or beyond U+10FFFF).
    static size_t SequenceLength(std::string_view s, size_t i);
    // The text with malformed bytes removed; `dropped` tells how many bytes went.
    static std::string Sanitize(std::string_view s, size_t* dropped = nullptr);
    // Counts code points of well-formed text.
    static size_t CodePointCount(std::string_view s);
    // The first n code points of well-formed text.
    static std::string_view Prefix(std::string_view s, size_t n);
    // Removes the last code point of well-formed text; false when it was empty.
    static bool PopBack(std::string& s);
};

}  // namespace ts
