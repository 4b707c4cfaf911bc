/*
 * Turns marked-up text into runs of one colour each. Parse pairs each '<' with the next '>' and
 * has Classify judge what stands between them. Visible text gathers in a buffer, which is flushed
 * as a run before an accepted tag takes effect and once more at the end, in the colour on top of a
 * stack. Colour values go through ParseColor or straight to ParseHex. A malformed tag raises no
 * error; it simply stays in the text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <string>

namespace ts {

namespace {

enum class TagKind { NotATag, PushColor, PopColor, Dropped };

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// Names must be lower case, because ParseColor lowers its input before comparing. Adding an entry
// means raising the array size too.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00FFFF},  {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},  {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"gray", 0x808080},
    {"green", 0x008000}, {"grey", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xFFA500}, {"purple", 0x800080},  {"red", 0xFF0000},     {"silver", 0xC0C0C0},
    {"teal", 0x008080},  {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the digits without their '#'. On failure `out` is left untouched.
bool ParseHex(std::string_view hex, Color& out) {
    size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    bool shortForm = n <= 4;
    size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1, so the forms with 3 or 6 digits come out opaque.
    std::array<float, 4> c{1, 1, 1, 1};
    for (size_t i = 0; i < channels; ++i) {
        int v;
        if (shortForm) {
            int d = HexDigit(hex[i]);
            if (d < 0) return false;
            // A single digit counts as that digit doubled: 8 gives 8 * 17 = 136, the same as 88 in
            // the long form.
            v = d * 17;
        } else {
            int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            v = hi * 16 + lo;
        }
        c[i] = v / 255.f;
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; }

// What the text between '<' and '>' means; a colour tag's colour goes to `color`.
TagKind Classify(std::string_view body, Color& color) {
    // A second '<' inside means the first was plain text. In "1 < 2 <b>" the first pair encloses "
    // 2 <b", which is refused here so that Parse can find the real tag after it.
    if (body.empty() || body.find('<') != std::string_view::npos) return TagKind::NotATag;
    if (body[0] == '#') return ParseHex(body.substr(1), color) ? TagKind::PushColor : TagKind::NotATag;
    bool closing = body[0] == '/';
    std::string_view rest = closing ? body.substr(1) : body;
    if (rest.empty() || !IsNameStart(rest[0])) return TagKind::NotATag;
    size_t end = 1;
    while (end < rest.size() && IsNameChar(rest[end])) ++end;
    std::string name = Lower(rest.substr(0, end));
    bool hasValue = end < rest.size();
    // Only '=' may follow the name, and only in an opening tag, so "<br/>" and "</color=red>" stay
    // visible.
    if (hasValue && (rest[end] != '=' || closing)) return TagKind::NotATag;
    if (closing) return name == "color" ? TagKind::PopColor : TagKind::Dropped;
    if (name != "color") return TagKind::Dropped;
    if (!hasValue) return TagKind::NotATag;
    return RichText::ParseColor(rest.substr(end + 1), color) ? TagKind::PushColor : TagKind::NotATag;
}

void Append(std::vector<TextRun>& runs, std::string& pending, Color color) {
    if (pending.empty()) return;
    // Merging keeps a dropped tag from splitting a run: "a<b>b" yields one run, "ab".
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += pending;
    else
        runs.push_back(TextRun{pending, color});
    pending.clear();
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    // The length check keeps a lone quote from serving as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return false;
    if (value[0] == '#') return ParseHex(value.substr(1), out);
    std::string name = Lower(value);
    for (const NamedColor& c : kNamedColors)
        if (c.name == name) {
            out = Color::FromRgb(c.rgb);
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    // The base colour at the bottom is never popped, so stack.back() is valid even after stray
    // closing tags.
    std::vector<Color> stack{base};
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        pending.append(text.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
        if (open == std::string_view::npos) break;
        size_t close = text.find('>', open + 1);
        Color tagColor;
        TagKind kind = close == std::string_view::npos ? TagKind::NotATag
                                                        : Classify(text.substr(open + 1, close - open - 1), tagColor);
        if (kind == TagKind::NotATag) {
            pending += '<';
            // Resumes just past the '<', not past the '>', so "<<b>x" still loses its tag and
            // shows "<x".
            i = open + 1;
            continue;
        }
        // Flushed before the stack changes, or the text ahead of the tag would take the new
        // colour.
        Append(runs, pending, stack.back());
        // Alpha is scaled by the base's, not the enclosing tag's, so nested tags don't fade each
        // other.
        if (kind == TagKind::PushColor)
            stack.push_back(Color{tagColor.r, tagColor.g, tagColor.b, tagColor.a * base.a});
        else if (kind == TagKind::PopColor && stack.size() > 1)
            stack.pop_back();
        i = close + 1;
    }
    Append(runs, pending, stack.back());
    return runs;
}

}  // namespace ts
