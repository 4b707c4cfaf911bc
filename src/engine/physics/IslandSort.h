/*
Adapted from Bullet 3.24's btAlignedObjectArray.h (quickSort, quickSortInternal); altered: the items carry
their island number, worked out once, and are compared by it alone.

Bullet Continuous Collision Detection and Physics Library
Copyright (c) 2003-2006 Erwin Coumans  https://bulletphysics.org

This software is provided 'as-is', without any express or implied warranty.
In no event will the authors be held liable for any damages arising from the use of this software.
Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it freely,
subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not claim that you wrote the original software. If you use this software in a product, an acknowledgment in the product documentation would be appreciated but is not required.
2. Altered source versions must be plainly marked as such, and must not be misrepresented as being the original software.
3. This notice may not be removed or altered from any source distribution.
*/
#pragma once
#include <LinearMath/btAlignedObjectArray.h>

namespace ts {

// Bullet sorts the contacts and joints by island with its quick sort, reading each item's island through
// two pointers at every comparison. The sort is not stable: the order it leaves the items of one island in
// is the order the solver visits them in, and a different order gives a different step. This is the same
// sort, with the same comparisons and swaps, on island numbers read once per item, so it leaves every item
// where Bullet's sort does.
template <class T>
struct IslandItem {
    int island;
    T* item;
};

template <class T>
class IslandSort {
public:
    static void Sort(btAlignedObjectArray<IslandItem<T>>& items) {
        if (items.size() > 1) Range(&items[0], 0, items.size() - 1);
    }

private:
    static void Range(IslandItem<T>* data, int lo, int hi) {
        int i = lo, j = hi;
        const int pivot = data[(lo + hi) / 2].island;
        do {
            while (data[i].island < pivot) ++i;
            while (pivot < data[j].island) --j;
            if (i <= j) {
                IslandItem<T> swap = data[i];
                data[i] = data[j];
                data[j] = swap;
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j) Range(data, lo, j);
        if (i < hi) Range(data, i, hi);
    }
};

}  // namespace ts
