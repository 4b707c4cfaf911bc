#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class Image;
class Label;
class RectTransform;

// One line of the injury feed: a count with its words and the icon of its injury kind.
class StatusTextController : public Behaviour {
public:
    static constexpr int kIconCount = 6;
    // Icon slots, in the order the line template holds its images.
    static constexpr int kIconBones = 0, kIconCuts = 1, kIconBruises = 2, kIconLigaments = 3,
                         kIconConcussions = 4, kIconBrainDamage = 5;

    Weak<Label> Text;
    std::array<Weak<Image>, kIconCount> Images;

    void SetCuts(int count);
    void SetBruises(int count);
    void SetLigaments(int count);
    void SetBones(int count);
    void SetConcussions(int count);
    void SetBrainDamage(int count);

    // The line's own rectangle, looked up once.
    RectTransform* Rect();
    // The icon slot shown now, or -1.
    int ShownIcon() const;

private:
    void Set(int count, const char* one, const char* many, int icon);

    Weak<RectTransform> rect_;
};

}  // namespace ts
