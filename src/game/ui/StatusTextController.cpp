/*
 * Fills one line of the injury feed: Set writes the count with its words and leaves a single icon
 * lit, and each public setter passes it the wording and icon slot of one kind.
 */
#include "game/ui/StatusTextController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace ts {

void StatusTextController::Set(int count, const char* one, const char* many, int icon) {
    // The words bring their own leading blank: 1 gives "1 cut", 3 gives "3 cuts".
    if (Label* text = Text.Get()) text->SetText(std::to_string(count) + (count == 1 ? one : many));
    // A reused line still shows the icon of its last report, so all go off first.
    for (auto& image : Images)
        if (Image* i = image.Get()) i->SetEnabled(false);
    // The slot is not range-checked; it must lie below kIconCount.
    if (Image* shown = Images[static_cast<size_t>(icon)].Get()) shown->SetEnabled(true);
}

void StatusTextController::SetBones(int count) { Set(count, " broken bone", " broken bones", kIconBones); }
void StatusTextController::SetCuts(int count) { Set(count, " cut", " cuts", kIconCuts); }
void StatusTextController::SetBruises(int count) { Set(count, " bruise", " bruises", kIconBruises); }
void StatusTextController::SetLigaments(int count) {
    Set(count, " torn ligament", " torn ligaments", kIconLigaments);
}
void StatusTextController::SetConcussions(int count) {
    Set(count, " concussion", " concussions", kIconConcussions);
}
void StatusTextController::SetBrainDamage(int count) {
    Set(count, " brain damage", " brain damage", kIconBrainDamage);
}

RectTransform* StatusTextController::Rect() {
    // Looked up again only while the weak reference is empty.
    if (!rect_) rect_.Reset(gameObject().Get<RectTransform>());
    return rect_.Get();
}

int StatusTextController::ShownIcon() const {
    for (int i = 0; i < kIconCount; ++i) {
        Image* image = Images[static_cast<size_t>(i)].Get();
        if (image && image->enabled()) return i;
    }
    return -1;
}

}  // namespace ts
