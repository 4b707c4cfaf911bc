/*
 * Checks how text with colour tags is split into runs of one colour each. The first test feeds
 * strings straight to the parser and compares the runs, with white as the base colour. The second
 * goes through a Label, where the runs also depend on the label's own colour and on its rich text
 * switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

using namespace ts;
using namespace ts::test;

namespace {

const Color W{1, 1, 1, 1};
const Color R = Color::FromRgb(0xFF0000);
const Color G = Color::FromRgb(0x00FF00);
const Color B = Color::FromRgb(0x0000FF);

struct MarkupCase {
    std::string input;
    std::vector<TextRun> runs;
};

// Spells out text and colour channels for the failure message, so a wrong split can be told from a
// wrong shade.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs)
        out += "[" + r.text + "|" + std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," +
               std::to_string(r.color.b) + "," + std::to_string(r.color.a) + "]";
    return out;
}

}  // namespace

TEST(RichText, ParsesColourTagsAndSurvivesMalformedMarkup) {
    // Colour tags nest: in the case with a, b, c and d, the first closer returns from green to red
    // and the second to white. A tag with an unreadable colour stays as text, while its closer is
    // still swallowed. Bold, italic and size tags vanish without splitting the run.
    const std::vector<MarkupCase> cases = {
        {"", {}},
        {"plain text", {{"plain text", W}}},
        {"<#FF0C00>General</color>", {{"General", Color::FromRgb(0xFF0C00)}}},
        {"<#ffff20>General</color>\n", {{"General", Color::FromRgb(0xFFFF20)}, {"\n", W}}},
        {"a<color=#00FF00>b</color>c", {{"a", W}, {"b", G}, {"c", W}}},
        {"<color=red>x</color><color=\"blue\">y</color>", {{"x", R}, {"y", B}}},
        {"<COLOR=Lime>x</Color>", {{"x", G}}},
        {"<#F00>short</color>", {{"short", R}}},
        {"<#FF000080>half</color>", {{"half", Color{1, 0, 0, 128 / 255.f}}}},
        {"<#F00>a<#0F0>b</color>c</color>d", {{"a", R}, {"b", G}, {"c", R}, {"d", W}}},
        {"<b>bold</b> <i>it</i> <size=40>big</size>", {{"bold it big", W}}},
        {"open <#F00>to the end", {{"open ", W}, {"to the end", R}}},
        {"stray </color> closer", {{"stray  closer", W}}},
        {"a < b > c", {{"a < b > c", W}}},
        {"5 <3 and 2<>1", {{"5 <3 and 2<>1", W}}},
        {"<#GGG>bad</color>", {{"<#GGG>bad", W}}},
        {"<#12345>bad</color>", {{"<#12345>bad", W}}},
        {"<color=nope>x</color>", {{"<color=nope>x", W}}},
        {"<color>x", {{"<color>x", W}}},
        {"<#F00", {{"<#F00", W}}},
        {"<<#F00>x", {{"<", W}, {"x", R}}},
        {"Zoë <#00F>日本</color>", {{"Zoë ", W}, {"日本", B}}},
    };
    for (const MarkupCase& c : cases) {
        std::vector<TextRun> runs = RichText::Parse(c.input, W);
        EXPECT_EQ(runs, c.runs) << "input: " << c.input << "\n got: " << Describe(runs);
    }
}

TEST_F(UITestScene, LabelRunsFollowTextColourAndRichTextSwitch) {
    GameObject& g = Element("Label", nullptr, {0, 0}, {400, 100});
    auto& label = g.Add<Label>();
    label.SetText("Cash: <#FF0000>$5</color> today");
    EXPECT_EQ(label.ParsedText(), "Cash: $5 today");

    // A half-transparent label fades its coloured words too.
    label.SetColor(Color{0, 0, 0, 0.5f});
    // The runs are "Cash: ", "$5" and " today". The tag replaces the label's black, but its alpha
    // of 1 is multiplied by the label's 0.5.
    ASSERT_EQ(label.Runs().size(), 3u);
    EXPECT_EQ(label.Runs()[0].color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(label.Runs()[1].color, (Color{1, 0, 0, 0.5f}));

    label.SetRichText(false);
    // The same text now keeps its tags as characters, in a single run.
    EXPECT_EQ(label.ParsedText(), "Cash: <#FF0000>$5</color> today");
    ASSERT_EQ(label.Runs().size(), 1u);
}
