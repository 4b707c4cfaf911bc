/*
 * Turns Base64 text into bytes, four characters at a time, and gives up the whole result at the
 * first character that does not fit.
 */
#include "kivo/Base64.h"

namespace ts {

namespace {

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::optional<std::string> Base64::Decode(const std::string& text) {
    // Empty text passes and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // An "=" anywhere else falls through to Sextet, which refuses it.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            v[k] = Sextet(c);
            if (v[k] < 0) return std::nullopt;
        }
        // The first character lands highest: "TWFu" gives 19, 22, 5, 46, so n is 0x4D616E, "Man".
        unsigned n = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
        out += static_cast<char>((n >> 16) & 0xFF);
        // Each "=" drops one byte: "TQ==" yields only "M".
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace ts
