#pragma once
#include <cstddef>

namespace ts {

// Asks for memory a loop will read a few turns later. A pass over every body of a crowd otherwise waits
// on each body it has not touched since the last pass; fetched ahead, the wait overlaps the work on the
// bodies before it. Only a hint: what the loop computes does not change.
class FetchAhead {
public:
    // Every cache line of the `bytes` from `p` on.
    static void Lines(const void* p, size_t bytes) {
        const char* c = static_cast<const char*>(p);
        for (size_t at = 0; at < bytes; at += kLine) __builtin_prefetch(c + at);
    }
    template <typename T>
    static void Whole(const T* p) {
        Lines(p, sizeof(T));
    }

private:
    static constexpr size_t kLine = 64;
};

}  // namespace ts
