/*
 * Drives toggles through clicks at screen points and checks that the on state, the check mark
 * image and the values sent to listeners agree. Each toggle appends its notifications to a vector
 * owned by the test, so both the order and the number of calls can be compared. The second test
 * puts two toggles in a group and follows both vectors through a switch and a switch-off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace ts;
using namespace ts::test;

namespace {

class ToggleTest : public UITestScene {
protected:
    // The listener keeps the bare pointer, so the vector must still exist whenever the toggle
    // notifies.
    Toggle& MakeToggle(const std::string& name, Vec2 pos, std::vector<bool>* changes) {
        GameObject& g = Element(name, nullptr, pos, {100, 100});
        g.Add<Image>();
        auto& t = g.Add<Toggle>();
        GameObject& check = scene.Create(name + "Check", &g);
        t.SetGraphic(&check.Add<Image>());
        t.onValueChanged.AddListener([changes](bool on) { changes->push_back(on); });
        return t;
    }
    // Turns an offset from the canvas centre into a screen point: {200, 0} becomes (740, 960).
    Vec2 At(Vec2 pos) const { return Vec2{540, 960} + pos; }
};

}  // namespace

TEST_F(ToggleTest, ClickFlipsAndTellsListenersWithoutNotifyStaysQuiet) {
    std::vector<bool> changes;
    Toggle& t = MakeToggle("Sound", {0, 0}, &changes);
    EXPECT_FALSE(t.graphic()->enabled());  // off: no check mark

    ui->ClickAt(At({0, 0}));
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic()->enabled());
    ui->ClickAt(At({0, 0}));
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic()->enabled());
    t.SetIsOn(true);  // no change, no call
    // Still the two entries from the clicks: the silent set and the repeated set added none.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    std::vector<bool> a, b;
    auto& group = scene.Create("Tabs").Add<ToggleGroup>();
    Toggle& first = MakeToggle("First", {-200, 0}, &a);
    Toggle& second = MakeToggle("Second", {200, 0}, &b);
    // Turned on before it joins, so its vector already holds true when second's click appends
    // false.
    first.SetIsOn(true);
    first.SetGroup(&group);
    second.SetGroup(&group);

    ui->ClickAt(At({200, 0}));
    EXPECT_TRUE(second.isOn());
    EXPECT_FALSE(first.isOn());
    EXPECT_FALSE(first.graphic()->enabled());
    ui->ClickAt(At({200, 0}));  // the one that is on stays on
    EXPECT_TRUE(second.isOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&second}));

    group.SetAllowSwitchOff(true);
    ui->ClickAt(At({200, 0}));
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    // The refused click left no entry: true is from the first click, false from the last.
    EXPECT_EQ(b, (std::vector<bool>{true, false}));
}
