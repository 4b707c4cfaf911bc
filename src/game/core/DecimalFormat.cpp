#include "game/core/DecimalFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ts {

namespace {

// Below this every value rounds to zero at kMaxDecimals decimals.
constexpr double kZeroBelow = 1e-4;
// Any double of at least kZeroBelow has at most 66 decimals in its exact expansion, so this many lose nothing.
constexpr int kExactDecimals = 70;

struct Digits {
    std::string whole;
    std::string fraction;
};

// The exact decimal expansion of a finite, non-negative double.
Digits ExactDigits(double magnitude) {
    if (magnitude < kZeroBelow) return {"0", ""};
    char buffer[512];  // 309 integer digits at most, the point and the decimals
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, kExactDecimals);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    size_t point = text.find('.');
    if (point == std::string_view::npos) return {std::string(text), ""};
    return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// Cuts the fraction to `decimals` digits, rounding half away from zero (the sign is handled by the caller).
void RoundHalfAwayFromZero(Digits& d, int decimals) {
    size_t keep = static_cast<size_t>(decimals);
    if (d.fraction.size() <= keep) return;
    bool up = d.fraction[keep] >= '5';
    d.fraction.resize(keep);
    if (!up) return;
    std::string all = d.whole + d.fraction;
    size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0)
        all.insert(all.begin(), '1');
    else
        ++all[i - 1];
    d.whole = all.substr(0, all.size() - keep);
    d.fraction = all.substr(all.size() - keep);
}

void Tidy(Digits& d) {
    while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
    size_t firstSignificant = d.whole.find_first_not_of('0');
    d.whole = firstSignificant == std::string::npos ? "0" : d.whole.substr(firstSignificant);
}

std::string Grouped(const std::string& whole, std::string_view group) {
    std::string out;
    out.reserve(whole.size() + whole.size() / 3 * group.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += group;
        out += whole[i];
    }
    return out;
}

}  // namespace

std::string DecimalFormat::NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string DecimalFormat::Format(double value, int maxDecimals, const NumberSeparators& separators) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    Digits d = ExactDigits(std::fabs(value));
    RoundHalfAwayFromZero(d, std::clamp(maxDecimals, 0, kMaxDecimals));
    Tidy(d);
    // A value that rounds to nothing is written "0", never "-0".
    bool negative = value < 0 && !(d.whole == "0" && d.fraction.empty());
    std::string out = negative ? "-" : "";
    out += Grouped(d.whole, separators.group);
    if (!d.fraction.empty()) {
        out += separators.decimal;
        out += d.fraction;
    }
    return out;
}

}  // namespace ts
