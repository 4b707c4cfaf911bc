#pragma once
#include <cstddef>

namespace ts {

// Asks for memory a loop will read a few turns later. A pass over every body of a crowd otherwise waits
// on each body it has not touched since the last pass; fetched ahead, the wait overlaps the work on the
// bodies before it. Only a hint: what the loop computes does not change.
class FetchAhead {
public:
    // The cache line holding `p`.
    static void Line(const void* p) { __builtin_prefetch(p); }
    // Every cache line of the `bytes` from `p` on.
    static void Lines(const void* p, size_t bytes) {
        const char* c = static_cast<const char*>(p);
        for (size_t at = 0; at < bytes; at += kLine) Line(c + at);
    }
    // Every cache line from `from` up to `to`.
    static void Lines(const void* from, const void* to) {
        Lines(from, static_cast<size_t>(static_cast<const char*>(to) - static_cast<const char*>(from)));
    }
    template <typename T>
    static void Whole(const T* p) {
        Lines(p, sizeof(T));
    }

private:
    static constexpr size_t kLine = 64;
};

}  // namespace ts
