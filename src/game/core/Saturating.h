#pragma once
#include <algorithm>
#include <climits>

namespace ts {

// total += amount, held within the range of an int: a lifetime count never wraps round to a negative.
inline void SaturatingAdd(int& total, int amount) {
    long long sum = static_cast<long long>(total) + amount;
    total = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace ts
