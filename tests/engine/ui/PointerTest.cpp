/*
 * Checks which UI element a pointer reaches and when a press becomes a click. Most tests call the
 * UI system directly with screen points; two go through Input and whole scene frames, where the
 * order of input, Frame and EndFrame matters. The last one reads the draw list, which follows the
 * same back-to-front order as the hits. Positions are pixels, and the fixture's screen of
 * 1080x1920 makes them equal to canvas units.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace ts;
using namespace ts::test;

namespace {

class PointerTest : public UITestScene {
protected:
    // An image button of 200x100 units centred at pos, counting its clicks.
    Button& MakeButton(const std::string& name, Vec2 pos, int* clicks, GameObject* parent = nullptr) {
        GameObject& g = Element(name, parent, pos, {200, 100});
        g.Add<Image>();
        auto& b = g.Add<Button>();
        // The listener keeps the pointer, so the counter has to outlive any click on the button.
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    const Vec2 center{540, 960};
    int clicks = 0;
};

// Samples the UI from inside a behaviour's Update, as the launch tap does.
struct TapWatcher : Behaviour {
    int tapsOverUI = 0, tapsElsewhere = 0;
    void Update() override {
        // Counts the frame in which the pointer goes down, so a press held over several frames is
        // one tap.
        if (!Input::PointerDown()) return;
        if (UISystem::Of(scene()).IsPointerOverUI()) ++tapsOverUI;
        else ++tapsElsewhere;
    }
};

}  // namespace

TEST_F(PointerTest, ReleaseOverThePressedButtonClicksAndElsewhereCancels) {
    Button& b = MakeButton("Ok", {0, 0}, &clicks);
    // The button reaches 100 units sideways and 50 up from its centre, so this point is just
    // inside the corner.
    EXPECT_TRUE(ui->ClickAt(center + Vec2{99, 49}));
    EXPECT_EQ(clicks, 1);

    EXPECT_EQ(ui->PressAt(center), &b);
    EXPECT_EQ(b.state(), Selectable::State::Pressed);
    EXPECT_EQ(b.Tint(), (Color{0.78f, 0.78f, 0.78f, 1}));
    // A release counts as a click when it lands on the button that was pressed; here it lands on
    // nothing and the press is dropped.
    EXPECT_FALSE(ui->ReleaseAt({10, 10}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui->pressed(), nullptr);
    EXPECT_NE(b.state(), Selectable::State::Pressed);

    EXPECT_FALSE(ui->ClickAt(center + Vec2{100, 0}));  // just past the right edge
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, UnavailableButtonsGetNoClick) {
    Button& b = MakeButton("Buy", {0, 0}, &clicks);
    b.SetInteractable(false);
    EXPECT_FALSE(ui->ClickAt(center));
    EXPECT_EQ(b.Tint(), (Color{0.78f, 0.78f, 0.78f, 0.5f}));
    b.SetInteractable(true);

    b.gameObject().SetActive(false);
    EXPECT_FALSE(ui->ClickAt(center));
    // A hidden button also stops covering the screen, so a tap there belongs to the game again.
    EXPECT_FALSE(ui->IsOverUI(center));
    b.gameObject().SetActive(true);

    canvas->SetEnabled(false);
    EXPECT_FALSE(ui->ClickAt(center));
    canvas->SetEnabled(true);

    // Turning interactable off between press and release cancels the click.
    ui->PressAt(center);
    b.SetInteractable(false);
    EXPECT_FALSE(ui->ReleaseAt(center));
    // One count at the end covers all four attempts.
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, TopMostTargetTakesTheHit) {
    int backClicks = 0, frontClicks = 0;
    MakeButton("Back", {0, 0}, &backClicks);
    Button& front = MakeButton("Front", {50, 0}, &frontClicks);  // later sibling: drawn over Back

    // Back spans x 440 to 640 and Front 490 to 690. This point is at 550, inside both; the next is
    // at 450, on Back alone.
    ui->ClickAt(center + Vec2{10, 0});  // where they overlap
    ui->ClickAt(center + Vec2{-90, 0});  // Back only
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 1);

    // A non-interactable button still covers what is beneath it.
    front.SetInteractable(false);
    ui->ClickAt(center + Vec2{10, 0});
    EXPECT_EQ(backClicks, 1);

    // A graphic that is no raycast target lets the hit through.
    front.targetGraphic()->SetRaycastTarget(false);
    ui->ClickAt(center + Vec2{10, 0});
    EXPECT_EQ(backClicks, 2);

    // A plain panel on top blocks; a disabled one does not.
    GameObject& panel = Element("Panel", nullptr, {0, 0}, {1080, 1920});
    auto& shade = panel.Add<Image>();
    EXPECT_FALSE(ui->ClickAt(center));
    EXPECT_TRUE(ui->IsOverUI({5, 5}));
    // Disabling the image is enough; the panel object itself stays active.
    shade.SetEnabled(false);
    EXPECT_TRUE(ui->ClickAt(center));
    EXPECT_FALSE(ui->IsOverUI({5, 5}));
}

TEST_F(PointerTest, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    int lowClicks = 0;
    MakeButton("Low", {0, 0}, &lowClicks);
    // The overlay is created later but gets the lower order, so creation order alone would pick
    // the wrong button.
    canvas->SetSortOrder(1);
    GameObject& overlay = scene.Create("Overlay");
    overlay.Add<Canvas>().SetSortOrder(0);
    int overlayClicks = 0;
    MakeButton("Hidden", {0, 0}, &overlayClicks, &overlay);
    ui->ClickAt(center);
    EXPECT_EQ(lowClicks, 1);
    overlay.Get<Canvas>()->SetSortOrder(2);
    ui->ClickAt(center);
    EXPECT_EQ(overlayClicks, 1);
    // Raycast returns all the graphics under the point, topmost first, not just the winner.
    EXPECT_EQ(ui->Raycast(center).size(), 2u);
    EXPECT_EQ(&ui->Raycast(center).front()->gameObject(), &overlay.transform().GetChild(0)->gameObject());
}

TEST_F(PointerTest, HitOnAChildLabelReachesTheButton) {
    Button& b = MakeButton("WithText", {0, 0}, &clicks);
    GameObject& text = scene.Create("Text", &b.gameObject());  // no rect: fills the button
    text.Add<Label>().SetText("Go");
    // The label has no Selectable of its own, so the search climbs from the hit graphic to the
    // button on its parent.
    EXPECT_EQ(ui->SelectableAt(center), &b);
    EXPECT_TRUE(ui->ClickAt(center));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, InputPressClicksOnceOnReleaseInTheFrameItHappens) {
    MakeButton("Ok", {0, 0}, &clicks);
    auto frame = [&] {
        // Input set beforehand is read during Frame; EndFrame then closes the input frame, so one
        // press is not taken as new twice.
        scene.Frame(1 / 60.f);
        Input::EndFrame();
    };
    Input::SetMousePosition(center);
    Input::SetMouseButton(0, true);
    frame();
    frame();
    EXPECT_EQ(clicks, 0);
    Input::SetMouseButton(0, false);
    frame();
    EXPECT_EQ(clicks, 1);
    // An extra frame without new input shows that the release is not handled again.
    frame();
    EXPECT_EQ(clicks, 1);

    // Down and up between two frames still clicks, once.
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    // Both edges fall into one frame, so the press has to be handled before the release or the
    // click is lost.
    frame();
    frame();
    EXPECT_EQ(clicks, 2);

    // A finger that slides off before lifting cancels.
    Input::SetTouches({Touch{0, center, TouchPhase::Began}});
    frame();
    Input::SetTouches({Touch{0, {10, 10}, TouchPhase::Ended}});
    frame();
    EXPECT_EQ(clicks, 2);
    Input::SetTouches({Touch{0, center, TouchPhase::Began}});
    frame();
    Input::SetTouches({Touch{0, center, TouchPhase::Ended}});
    frame();
    EXPECT_EQ(clicks, 3);
}

TEST_F(PointerTest, BehavioursKnowInTheirUpdateWhetherATapIsOnTheUI) {
    MakeButton("Ok", {0, 0}, &clicks);
    auto& watcher = scene.Create("Watcher").Add<TapWatcher>();
    // Without this frame the watcher could miss the first press.
    scene.Frame(1 / 60.f);  // starts the watcher
    for (Vec2 at : {center, Vec2{10, 10}}) {
        // The pointer jumps and presses in the same frame, so the UI must judge the new position
        // before behaviours update. An answer one frame old would count the second tap, in the
        // empty corner, as on the button.
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, true);
        scene.Frame(1 / 60.f);
        Input::EndFrame();
        Input::SetMouseButton(0, false);
        scene.Frame(1 / 60.f);
        Input::EndFrame();
    }
    EXPECT_EQ(watcher.tapsOverUI, 1);
    EXPECT_EQ(watcher.tapsElsewhere, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DrawListIsInDrawOrderWithRectsTintsAndScale) {
    Platform::SetScreenSize(540, 960);  // half the reference: half a pixel per unit
    GameObject& back = Element("Back", nullptr, {0, 0}, {1080, 1920});
    back.Add<Image>().SetColor(Color{0, 0, 0, 0.5f});
    Button& b = MakeButton("Ok", {0, 0}, &clicks);
    b.targetGraphic()->SetColor(Color{1, 0, 0, 1});
    GameObject& text = scene.Create("Text", &b.gameObject());
    text.Add<Label>().SetText("<#00FF00>Go</color>");
    GameObject& hidden = Element("Hidden", nullptr, {0, 0}, {10, 10});
    hidden.Add<Image>();
    hidden.SetActive(false);

    // The press is left open so that the list is collected while the button still shows its
    // pressed tint.
    ui->PressAt({270, 480});
    std::vector<UIDrawItem> items = ui->CollectDrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, back.Get<Image>());
    EXPECT_EQ(items[1].kind, UIDrawItem::Kind::Image);
    // 200x100 units at half a pixel per unit make 100x50 pixels around the screen centre.
    ExpectRect(items[1].rect, 270 - 50, 480 - 25, 100, 50);
    EXPECT_EQ(items[1].color, (Color{0.78f, 0, 0, 1}));  // pressed tint on the button's own image
    EXPECT_EQ(items[2].kind, UIDrawItem::Kind::Label);
    EXPECT_EQ(items[2].label->ParsedText(), "Go");
    EXPECT_EQ(items[2].tint, (Color{1, 1, 1, 1}));  // the label is not the button's target
    EXPECT_FLOAT_EQ(items[2].scale, 0.5f);
}
