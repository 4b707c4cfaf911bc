#pragma once
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace ts {

// total += amount, held within the range of an int: a lifetime count never wraps round to a negative.
inline void SaturatingAdd(int& total, int amount) {
    long long sum = static_cast<long long>(total) + amount;
    total = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// An amount of cash held finite: the formulas grow past the largest double in long play, and an infinite or
// undefined amount would be shown, saved, and then lost at the next start. Too large stops at the largest
// double; undefined counts as nothing.
inline double FiniteAmount(double amount) {
    if (std::isnan(amount)) return 0;
    return std::clamp(amount, -DBL_MAX, DBL_MAX);
}

}  // namespace ts
