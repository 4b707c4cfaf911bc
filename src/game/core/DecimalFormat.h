#pragma once
#include <string>

#include "game/core/NumberSeparators.h"

namespace ts {

// Writes a double the way the custom patterns "#,0.##", "#,#.###", "#,#" and "#,0.#" do: at least one integer
// digit, integer digits grouped by three, up to maxDecimals decimals with trailing zeros dropped, and the digits
// beyond them rounded half away from zero on the double's exact decimal value.
class DecimalFormat {
public:
    static constexpr int kMaxDecimals = 3;

    // maxDecimals is clamped to 0..kMaxDecimals.
    static std::string Format(double value, int maxDecimals, const NumberSeparators& separators);
    // "NaN", "Infinity" or "-Infinity"; amounts can overflow to these and still have to show something.
    static std::string NonFiniteText(double value);
};

}  // namespace ts
