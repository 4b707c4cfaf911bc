/*
 * Converts typed values to and from the two kinds the store holds, integers and texts. Booleans
 * and ints use the integer kind; doubles, 64-bit counts and int lists are written as text. Parsing
 * is strict: leftover characters make a number invalid, and the load methods then use their
 * fallback, with a log line where text failed to parse. Writing and reading a value must use the
 * same kind, or the lookup finds nothing.
 */
#include "game/core/Serialise.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/Saturating.h"

namespace ts {

PrefsStore& Serialise::Store() { return Prefs::Get(); }

std::string Serialise::DoubleToText(double value) {
    char buf[64];
    // Shortest text that reads back exactly; plain decimal while it stays short, exponent form beyond.
    auto fmt = std::fabs(value) >= 1e15 ? std::chars_format::scientific : std::chars_format::general;
    // Without a precision argument to_chars gives the shortest exact form: 1234.5 stays "1234.5",
    // while 1e15 becomes "1e+15" and is stored as "1E+15".
    auto res = std::to_chars(buf, buf + sizeof buf, value, fmt);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::optional<double> Serialise::TextToDouble(const std::string& text) {
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    // from_chars does not accept a leading plus sign, so it is stepped over first.
    if (b < e && *b == '+') ++b;
    double v = 0;
    auto res = std::from_chars(b, e, v, std::chars_format::general);
    // Three ways to fail: nothing parsed or out of range ("1E999"), characters left over ("12x"),
    // or a parsed "inf" or "nan".
    if (res.ec != std::errc() || res.ptr != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Digits only: a sign, a space, a fraction or a value above 64 bits gives nullopt.
std::optional<uint64_t> Serialise::TextToULong(const std::string& text) {
    uint64_t v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

void Serialise::LoadBool(const std::string& key, bool& value, bool fallback) {
    auto v = Store().FindInt(key);
    // Any stored integer other than 1 reads as false; the fallback serves only when no integer is
    // found.
    value = v ? *v == 1 : fallback;
}

int Serialise::LoadInt(const std::string& key, int fallback) {
    auto v = Store().FindInt(key);
    return v ? *v : fallback;
}

void Serialise::LoadInt(const std::string& key, int& value, int fallback) { value = LoadInt(key, fallback); }

void Serialise::LoadString(const std::string& key, std::string& value, const std::string& fallback) {
    auto v = Store().FindString(key);
    value = v ? *v : fallback;
}

void Serialise::LoadDouble(const std::string& key, double& value, double fallback) {
    auto text = Store().FindString(key);
    if (!text) { value = fallback; return; }
    auto v = TextToDouble(*text);
    if (!v) Log::Warn("save: \"{}\" holds \"{}\", not a number; using {}", key, *text, fallback);
    value = v ? *v : fallback;
}

void Serialise::LoadULong(const std::string& key, uint64_t& value, uint64_t fallback) {
    auto text = Store().FindString(key);
    auto v = text ? TextToULong(*text) : std::nullopt;
    if (text && !v) Log::Warn("save: \"{}\" holds \"{}\", not a whole number; using the default", key, *text);
    value = v ? *v : fallback;
}

void Serialise::LoadStringBuilder(const std::string& key, std::string& builder, const std::string& fallback) {
    // Cleared before the fallback is read, so fallback must not be the same string as builder.
    builder.clear();
    auto v = Store().FindString(key);
    builder += v ? *v : fallback;
}

void Serialise::SaveIntArray(const std::string& key, const std::vector<int>& values) {
    std::string s;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(values[i]);
    }
    Store().SetString(key, s);
}

// Absent and empty differ: no text gives nullopt, an empty text gives an empty list. A bad piece
// becomes 0 rather than being dropped, so later values keep their positions: "3,x,7" loads as 3,
// 0, 7.
std::optional<std::vector<int>> Serialise::LoadIntArray(const std::string& key) {
    auto text = Store().FindString(key);
    if (!text) return std::nullopt;
    std::vector<int> out;
    if (text->empty()) return out;
    std::stringstream ss(*text);
    std::string piece;
    while (std::getline(ss, piece, ',')) {
        int v = 0;
        auto res = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        if (res.ec != std::errc() || res.ptr != piece.data() + piece.size()) {
            Log::Warn("save: \"{}\" holds a piece \"{}\" that is not an integer; reading it as 0", key, piece);
            v = 0;
        }
        out.push_back(v);
    }
    return out;
}

void Serialise::SaveBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }
void Serialise::SaveInt(const std::string& key, int value) { Store().SetInt(key, value); }
void Serialise::SaveString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void Serialise::SaveDouble(const std::string& key, double value) {
    // An infinite or undefined amount would read back as unparsable and reset to its default.
    if (!std::isfinite(value)) {
        Log::Error("save: \"{}\" = {} is not a finite number; saving {}", key, value, FiniteAmount(value));
        value = FiniteAmount(value);
    }
    Store().SetString(key, DoubleToText(value));
}
// Written as text because tick counts outgrow an int: at 100 ns each, 2147483647 ticks last only
// about 215 seconds.
void Serialise::SaveULong(const std::string& key, uint64_t value) { Store().SetString(key, std::to_string(value)); }

}  // namespace ts
