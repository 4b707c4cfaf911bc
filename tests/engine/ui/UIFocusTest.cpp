// The focus ring that keys and pads move between buttons.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UINavigator.h"
#include "engine/ui/UITestScene.h"

namespace ts::test {
namespace {

TEST(UINavigator, StepsToTheNearestRectThatWay) {
    // A row of three 100x100 buttons along y = 1000, a wide one under the middle, one far off to the right
    // and lower down.
    std::vector<Rect> r = {{100, 1000, 100, 100}, {300, 1000, 100, 100}, {500, 1000, 100, 100},
                           {250, 700, 200, 100},  {900, 400, 100, 100}};
    struct Case {
        int from;
        Vec2 dir;
        int want;
    } cases[] = {
        {0, {1, 0}, 1},  {1, {1, 0}, 2}, {2, {-1, 0}, 1}, {0, {-1, 0}, -1}, {1, {0, -1}, 3},
        {3, {0, 1}, 1},  // straight up, not the nearer-cornered neighbours
        {3, {0, -1}, 4}, {4, {-1, 0}, 3}, {1, {0, 1}, -1}, {7, {1, 0}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UINavigator::Step(r, c.from, c.dir), c.want) << "from " << c.from << " dir " << c.dir.x << "," << c.dir.y;
}

TEST(UINavigator, ReadingOrderGoesByRowsAndWraps) {
    // Two rows; the second row's buttons are of uneven height but one row.
    std::vector<Rect> r = {{500, 800, 100, 100}, {100, 1000, 100, 100}, {100, 790, 100, 120}, {300, 1005, 100, 90}};
    EXPECT_EQ(UINavigator::Next(r, -1, false), 1);
    EXPECT_EQ(UINavigator::Next(r, 1, false), 3);
    EXPECT_EQ(UINavigator::Next(r, 3, false), 2);
    EXPECT_EQ(UINavigator::Next(r, 2, false), 0);
    EXPECT_EQ(UINavigator::Next(r, 0, false), 1);
    EXPECT_EQ(UINavigator::Next(r, 1, true), 0);
    EXPECT_EQ(UINavigator::Next({}, -1, false), -1);
}

// A HUD of two buttons, and a dialog over them with a toggle and its own button.
class FocusScene : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        left = &AddButton("Left", nullptr, {-300, 0}, 0);
        right = &AddButton("Right", nullptr, {300, 0}, 1);
        dialog = &Element("Dialog", nullptr, {0, 0}, {1080, 1920});
        dialog->Add<Image>();  // the scrim: catches every tap
        ok = &AddButton("Ok", dialog, {0, -300}, 2);
        GameObject& t = Element("Toggle", dialog, {0, 300}, {120, 120});
        t.Add<Image>();
        toggle = &t.Add<Toggle>();
        dialog->SetActive(false);
        Frame();
    }
    Button& AddButton(const std::string& name, GameObject* parent, Vec2 pos, int id) {
        GameObject& g = Element(name, parent, pos, {200, 120});
        g.Add<Image>();
        Button& b = g.Add<Button>();
        b.onClick.AddListener([this, id] { clicked = id; });
        return b;
    }
    void Frame() {
        scene.Frame(1.f / 60.f);
        Input::EndFrame();
    }
    void Pad(PadButton b) {
        Input::SetPadButton(b, true);
        Frame();
        Input::SetPadButton(b, false);
        Frame();
    }
    void Key(Key k) {
        Input::SetKey(k, true);
        Frame();
        Input::SetKey(k, false);
        Frame();
    }

    Button *left = nullptr, *right = nullptr, *ok = nullptr;
    Toggle* toggle = nullptr;
    GameObject* dialog = nullptr;
    int clicked = -1;
};

TEST_F(FocusScene, ThePadShowsTheRingFirstThenMovesAndPresses) {
    EXPECT_EQ(ui->selected(), nullptr);
    Pad(PadButton::A);  // shows where the ring is; presses nothing
    EXPECT_EQ(clicked, -1);
    ASSERT_NE(ui->selected(), nullptr);
    Pad(PadButton::DpadLeft);
    EXPECT_EQ(ui->selected(), left);
    EXPECT_EQ(left->state(), Selectable::State::Highlighted);
    Pad(PadButton::DpadRight);
    EXPECT_EQ(ui->selected(), right);
    EXPECT_EQ(left->state(), Selectable::State::Normal);
    Pad(PadButton::A);
    EXPECT_EQ(clicked, 1);
}

TEST_F(FocusScene, ADialogOnTopTakesTheRingAndKeepsItInside) {
    Pad(PadButton::DpadLeft);
    ASSERT_EQ(ui->selected(), left);
    dialog->SetActive(true);
    Frame();
    // The button under the scrim can no longer be pressed, so the ring moved into the dialog.
    Selectable* now = ui->selected();
    ASSERT_TRUE(now == ok || now == toggle);
    for (PadButton b : {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp, PadButton::DpadDown}) {
        Pad(b);
        EXPECT_TRUE(ui->selected() == ok || ui->selected() == toggle);
    }
    // Up to the toggle, and A flips it as a click would.
    Pad(PadButton::DpadUp);
    ASSERT_EQ(ui->selected(), toggle);
    Pad(PadButton::A);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(FocusScene, TheKeysDoTheSameAndTheMouseHidesTheRing) {
    // Arrows are the game's until the ring shows; Tab shows it.
    Key(Key::Left);
    EXPECT_EQ(ui->selected(), nullptr);
    Key(Key::Tab);
    ASSERT_NE(ui->selected(), nullptr);
    Key(Key::Left);
    EXPECT_EQ(ui->selected(), left);
    Key(Key::Tab);
    EXPECT_EQ(ui->selected(), right);
    Input::SetKey(Key::Shift, true);
    Key(Key::Tab);
    Input::SetKey(Key::Shift, false);
    EXPECT_EQ(ui->selected(), left);
    Key(Key::Enter);
    EXPECT_EQ(clicked, 0);

    // A click elsewhere: the pointer is in charge again, and the click itself works as always.
    Input::SetMousePosition({540 + 300, 960});
    Input::SetMouseButton(0, true);
    Frame();
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(ui->selected(), nullptr);
    EXPECT_EQ(clicked, 1);
}

TEST_F(FocusScene, ALostButtonGivesTheRingToTheScreensFirstChoice) {
    right->SetFocusFirst(true);
    Pad(PadButton::DpadLeft);
    EXPECT_EQ(ui->selected(), right);  // the first press lands on the first choice
    Pad(PadButton::DpadLeft);
    ASSERT_EQ(ui->selected(), left);
    left->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(ui->selected(), right);
    right->SetInteractable(false);
    Frame();
    EXPECT_EQ(ui->selected(), nullptr);  // nothing left to press
}

}  // namespace
}  // namespace ts::test
