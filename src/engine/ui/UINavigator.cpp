#include "engine/ui/UINavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ts {

namespace {
Vec2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// How far past the other rect's near edge this one lies along the direction, never below zero: two
// buttons side by side in a row are apart along x, however their heights differ.
float Gap(const Rect& a, const Rect& b, Vec2 dir) {
    if (dir.x > 0) return std::max(0.f, b.xMin() - a.xMax());
    if (dir.x < 0) return std::max(0.f, a.xMin() - b.xMax());
    if (dir.y > 0) return std::max(0.f, b.yMin() - a.yMax());
    return std::max(0.f, a.yMin() - b.yMax());
}
}  // namespace

int UINavigator::Step(const std::vector<Rect>& rects, int from, Vec2 dir) {
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (len <= 0) return -1;
    dir = {dir.x / len, dir.y / len};
    const Rect& a = rects[static_cast<size_t>(from)];
    Vec2 ca = Centre(a);
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (i == from) continue;
        const Rect& b = rects[static_cast<size_t>(i)];
        Vec2 d{Centre(b).x - ca.x, Centre(b).y - ca.y};
        float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.f) continue;  // beside or behind
        float side = std::fabs(d.x * dir.y - d.y * dir.x);
        // Off to the side costs more than far ahead: down from a list row is the row below, not the
        // close button level with it.
        float score = Gap(a, b, dir) + along * 0.25f + side * 2.f;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

int UINavigator::Next(const std::vector<Rect>& rects, int from, bool backwards) {
    int n = static_cast<int>(rects.size());
    if (n == 0) return -1;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Rows are told apart by their centres a little apart in height, so a row's buttons of uneven size
    // stay one row.
    auto row = [&](int i) { return std::lround(-Centre(rects[static_cast<size_t>(i)]).y / 24.f); };
    std::stable_sort(order.begin(), order.end(), [&](int l, int r) {
        if (row(l) != row(r)) return row(l) < row(r);
        return Centre(rects[static_cast<size_t>(l)]).x < Centre(rects[static_cast<size_t>(r)]).x;
    });
    auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) return backwards ? order.back() : order.front();
    int k = static_cast<int>(at - order.begin());
    k = backwards ? (k + n - 1) % n : (k + 1) % n;
    return order[static_cast<size_t>(k)];
}

}  // namespace ts
