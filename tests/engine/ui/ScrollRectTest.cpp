#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UITestScene.h"

namespace ts::test {
namespace {

// A 400-unit window on a 1000-unit list of ten 100-unit rows, row 0 on top; each row is a button.
class ScrollList : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        GameObject& view = Element("View", nullptr, {0, 0}, {600, 400});
        view.Add<RectMask>();
        scroll = &view.Add<ScrollRect>();
        scroll->scrollStep = 100;
        GameObject& content = scene.Create("Content", &view);
        auto& c = content.Add<RectTransform>();
        c.SetAnchors({0, 1}, {1, 1});
        c.SetPivot({0.5f, 1});
        c.SetSizeDelta({0, 1000});
        scroll->content.Reset(&c);
        for (int i = 0; i < 10; ++i) {
            GameObject& row = scene.Create("Row" + std::to_string(i), &content);
            auto& rt = row.Add<RectTransform>();
            rt.SetAnchors({0, 1}, {1, 1});
            rt.SetPivot({0.5f, 1});
            rt.SetAnchoredPosition({0, -100.f * i});
            rt.SetSizeDelta({0, 100});
            row.Add<Image>();
            row.Add<Button>().onClick.AddListener([this, i] { clicked = i; });
        }
        view.SetActive(false);
        view.SetActive(true);
        Frame();
    }
    void Frame() {
        scene.Frame(1.f / 60.f);
        Input::EndFrame();
    }
    // The window's top edge on the screen is at y = 960 + 200.
    static Vec2 RowCentre(int visibleRow) { return {540, 1160 - 50 - 100.f * visibleRow}; }
    int Drawn() {
        int n = 0;
        for (const UIDrawItem& item : ui->CollectDrawList()) n += item.clipped ? 1 : 0;
        return n;
    }

    ScrollRect* scroll = nullptr;
    int clicked = -1;
};

TEST_F(ScrollList, TheWheelKeysAndDragScrollWithinTheList) {
    EXPECT_FLOAT_EQ(scroll->MaxPosition(), 600);
    Input::SetMousePosition(RowCentre(1));
    Input::AddMouseScroll(-2);
    Frame();
    EXPECT_FLOAT_EQ(scroll->position(), 200);
    // A wheel turned elsewhere scrolls nothing.
    Input::SetMousePosition({10, 10});
    Input::AddMouseScroll(-2);
    Frame();
    EXPECT_FLOAT_EQ(scroll->position(), 200);
    struct Case {
        Key key;
        float position;
    } keys[] = {{Key::Down, 300}, {Key::End, 600}, {Key::PageDown, 600}, {Key::Up, 500}, {Key::PageUp, 200}, {Key::Home, 0}};
    for (const Case& c : keys) {
        Input::SetKey(c.key, true);
        Frame();
        Input::SetKey(c.key, false);
        EXPECT_FLOAT_EQ(scroll->position(), c.position) << static_cast<int>(c.key);
    }
    // Dragging up by 150 pixels moves the list 150 units on; the press does not click the row it began on.
    Input::SetMousePosition(RowCentre(2));
    Input::SetMouseButton(0, true);
    Frame();
    Input::SetMousePosition({540, RowCentre(2).y + 150});
    Frame();
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_FLOAT_EQ(scroll->position(), 150);
    EXPECT_EQ(clicked, -1);
}

TEST_F(ScrollList, RowsOutsideTheWindowNeitherShowNorTakeTaps) {
    EXPECT_EQ(Drawn(), 4);
    EXPECT_TRUE(ui->ClickAt(RowCentre(0)));
    EXPECT_EQ(clicked, 0);
    // Row 4 lies just under the window: a tap there reaches nothing.
    clicked = -1;
    EXPECT_FALSE(ui->ClickAt(RowCentre(4)));
    EXPECT_EQ(clicked, -1);
    scroll->SetPosition(250);
    EXPECT_EQ(Drawn(), 5);  // half of row 2 to half of row 6
    EXPECT_TRUE(ui->ClickAt(RowCentre(1)));
    EXPECT_EQ(clicked, 3);
    scroll->SetPosition(1e9f);
    EXPECT_FLOAT_EQ(scroll->position(), 600);
}

TEST_F(ScrollList, ThePadWalksDownTheRowsAndTheListFollows) {
    ui->Select(scene.Find("Row0")->Get<Button>());
    for (int row = 1; row < 10; ++row) {
        Input::SetPadButton(PadButton::DpadDown, true);
        Frame();
        Input::SetPadButton(PadButton::DpadDown, false);
        Frame();
        ASSERT_EQ(ui->selected(), scene.Find("Row" + std::to_string(row))->Get<Button>()) << row;
        // The chosen row is wholly inside the window, which moved no further than it had to.
        Rect r = ui->SelectionRect();
        EXPECT_GE(r.yMin(), 760.f - 1e-3f) << row;
        EXPECT_LE(r.yMax(), 1160.f + 1e-3f) << row;
        EXPECT_FLOAT_EQ(scroll->position(), std::max(0.f, 100.f * (row - 3))) << row;
    }
    // The arrows move the ring rather than scrolling the list under it.
    Input::SetKey(Key::Up, true);
    Frame();
    Input::SetKey(Key::Up, false);
    Frame();
    EXPECT_EQ(ui->selected(), scene.Find("Row8")->Get<Button>());
    EXPECT_FLOAT_EQ(scroll->position(), 600);
    Input::SetPadButton(PadButton::A, true);
    Frame();
    EXPECT_EQ(clicked, 8);
}

}  // namespace
}  // namespace ts::test
