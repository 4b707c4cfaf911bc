/*
 * Checks, cleans, counts and shortens UTF-8 text held as bytes. Sanitize tests each character with
 * SequenceLength, while the counting and cutting methods only look for bytes that are not
 * continuations, which is why they need well-formed text.
 */
#include "engine/ui/Utf8.h"

namespace ts {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t Utf8::SequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t len;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if (!IsContinuation(byte(i + k))) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest code point that needs each length, indexed by len. The bytes C0 80 decode to 0,
    // below 0x80, so they are rejected as overlong.
    static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

std::string Utf8::Sanitize(std::string_view s, size_t* dropped) {
    std::string out;
    out.reserve(s.size());
    size_t bad = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len = SequenceLength(s, i);
        if (len == 0) {
            ++bad;
            // Skips one byte only, so a good character right after a broken lead byte survives: E2
            // 41 keeps the 41.
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    if (dropped) *dropped = bad;
    return out;
}

size_t Utf8::CodePointCount(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::string_view Utf8::Prefix(std::string_view s, size_t n) {
    size_t i = 0;
    for (size_t count = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Stops at the lead byte after the nth character, so that character keeps its continuation
        // bytes.
        if (count == n) break;
        ++count;
    }
    return s.substr(0, i);
}

bool Utf8::PopBack(std::string& s) {
    if (s.empty()) return false;
    size_t i = s.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
    s.erase(i);
    return true;
}

}  // namespace ts
