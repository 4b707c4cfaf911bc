#pragma once
// Standard Base64 (RFC 4648, with padding) decoding that refuses anything else.
#include <optional>
#include <string>

namespace ts {

class Base64 {
public:
    // The bytes, or empty when the text is not Base64: a character outside the alphabet, a length that is
    // not a multiple of four, or padding anywhere but the end.
    static std::optional<std::string> Decode(const std::string& text);
};

}  // namespace ts
