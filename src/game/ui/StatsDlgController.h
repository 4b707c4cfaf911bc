#pragma once
// The statistics dialog: the player's lifetime figures in two columns, and a chart of the payouts of the
// last drops.
#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "game/ui/DialogController.h"

namespace ts {

class Image;
class Label;

class StatsDlgController : public DialogController {
public:
    static constexpr size_t kFirstColumnLines = 20;

    Weak<Label> Stats1Text;
    Weak<Label> Stats2Text;
    // The chart: one bar per recent drop, oldest on the left, scaled to the best of them.
    std::vector<Weak<Image>> PayoutBars;
    Weak<Label> PayoutCaption;

    // The forty lines of lifetime figures, headings in the given colour.
    static std::vector<std::string> Lines(const char* headingColour);
    static std::string JoinLines(const std::vector<std::string>& lines, size_t from = 0, size_t to = SIZE_MAX);
    void ShowGeneral();
    void UpdateUI() override { ShowGeneral(); }

private:
    void ShowChart();
};

}  // namespace ts
