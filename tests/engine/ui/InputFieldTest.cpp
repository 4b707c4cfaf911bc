/*
 * Drives a text field the way a player does: a click gives it focus, text arrives through the UI
 * system, and keys edit or end the input. The fixture builds the field with a child label and
 * records both events in lists. The tests compare those lists as well as the text, so a missing or
 * repeated event fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

using namespace ts;
using namespace ts::test;

namespace {

class InputFieldTest : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        GameObject& g = Element("Name", nullptr, {0, 0}, {600, 100});
        g.Add<Image>();
        field = &g.Add<InputField>();
        GameObject& text = scene.Create("Text", &g);
        label = &text.Add<Label>();
        // With rich text off, a typed tag stays visible as plain characters instead of being
        // parsed as markup.
        label->SetRichText(false);
        field->SetTextComponent(label);
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }
    void TearDown() override {
        // The scene outlives this fixture's lists; its teardown may still end an edit.
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
        UITestScene::TearDown();
    }
    void PressKey(Key k) {
        // The key must be down before the frame runs for the scene to see it, and it goes up after
        // EndFrame so that the next press starts afresh.
        Input::SetKey(k, true);
        scene.Frame(1 / 60.f);
        Input::EndFrame();
        Input::SetKey(k, false);
    }
    const Vec2 center{540, 960};
    InputField* field = nullptr;
    Label* label = nullptr;
    std::vector<std::string> changes, ends;
};

}  // namespace

TEST_F(InputFieldTest, TypesOnlyWhileFocusedAndEnterEndsTheEdit) {
    ui->ApplyTextInput("ignored");
    // Without focus both routes drop the text, the one through the UI system and the direct call
    // on the field.
    field->ApplyTextInput("ignored");
    EXPECT_EQ(field->text(), "");

    ASSERT_TRUE(ui->ClickAt(center));
    EXPECT_TRUE(field->isFocused());
    ui->ApplyTextInput("Zo");
    ui->ApplyTextInput("ë");
    EXPECT_EQ(field->text(), "Zoë");
    EXPECT_EQ(label->text(), "Zoë");
    PressKey(Key::Backspace);  // the two bytes of ë go together
    EXPECT_EQ(field->text(), "Zo");
    PressKey(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    // One entry per edit, the backspace included; the ignored text left none. The adjacent
    // literals join into "Zo".
    EXPECT_EQ(changes, (std::vector<std::string>{"Z" "o", "Zoë", "Zo"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Zo"}));
}

TEST_F(InputFieldTest, LimitCountsCharactersAndBadBytesAreDropped) {
    field->SetCharacterLimit(5);
    ui->ClickAt(center);
    ui->ApplyTextInput("日本語");
    ui->ApplyTextInput("😀テキスト");  // only two more fit
    // Three characters were there, so the emoji and one kana fill the limit of five, although the
    // text is 16 bytes long.
    EXPECT_EQ(field->text(), "日本語😀テ");
    EXPECT_EQ(Utf8::CodePointCount(field->text()), 5u);
    ui->ApplyTextInput("x");
    EXPECT_EQ(field->text(), "日本語😀テ");

    field->ApplyKey(Key::Backspace);
    field->ApplyKey(Key::Backspace);
    EXPECT_EQ(field->text(), "日本語");
    // The literal is split because a hex escape takes in all hex digits that follow, so the a and
    // b would become part of it. Those two letters bring the text to exactly five characters.
    ui->ApplyTextInput("\xC3\n\xFF" "a\xE2\x82" "b\xED\xA0\x80");  // broken sequences, a surrogate, a line break
    EXPECT_EQ(field->text(), "日本語ab");

    field->SetCharacterLimit(2);  // cuts what is there
    EXPECT_EQ(field->text(), "日本");
    // Three of the five presses hit an empty field and must do nothing.
    for (int i = 0; i < 5; ++i) field->ApplyKey(Key::Backspace);
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, PressingElsewhereOrHidingEndsTheEdit) {
    ui->ClickAt(center);
    ui->ApplyTextInput("Bob");
    ui->PressAt({5, 5});
    EXPECT_FALSE(field->isFocused());
    ui->ClickAt(center);
    field->gameObject().SetActive(false);
    EXPECT_EQ(ui->focused(), nullptr);
    // The text survives the first end, so hiding the field during the second edit reports the same
    // word again.
    EXPECT_EQ(ends, (std::vector<std::string>{"Bob", "Bob"}));
}
