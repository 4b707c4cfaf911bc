/*
 * Checks how clip files are named inside a temporary folder and how paths are turned into file
 * URLs. NewClipPath creates the clips folder but not the file, so a name stays free until the
 * caller writes to it. Failure comes back as an empty path with a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/ClipFolder.h"
#include "engine/app/FileUrl.h"
#include "support/TempFolder.h"

using namespace ts;

namespace {
class ClipFolderTest : public ::testing::Test {
protected:
    test::TempFolder folder{"clips"};
    // Refers to the path held by the member above, which therefore has to be declared first.
    const std::filesystem::path& dir = folder.path();
};
}  // namespace

TEST_F(ClipFolderTest, EveryClipGetsANameOfItsOwnBesideTheSave) {
    // This local hides the fixture's folder of the same name; dir still points at the temporary
    // one.
    ClipFolder folder(dir.string());
    EXPECT_EQ(folder.path(), (dir / "clips").string());
    const std::time_t when = 1766570130;
    std::string first = folder.NewClipPath(when);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "clips"));
    EXPECT_EQ(std::filesystem::path(first).parent_path(), dir / "clips");
    EXPECT_EQ(std::filesystem::path(first).extension(), ".webp");
    EXPECT_EQ(folder.NewClipPath(when), first);  // nothing written yet: still free
    // Writing the file is what takes the name, so the same time must now give another.
    std::ofstream(first) << "x";
    std::string second = folder.NewClipPath(when);
    EXPECT_NE(second, first);
    std::ofstream(second) << "x";
    std::string third = folder.NewClipPath(when);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(ClipFolderTest, AFileWhereTheFolderShouldBeIsReported) {
    std::ofstream(dir / "clips") << "not a folder";
    std::string error;
    EXPECT_EQ(ClipFolder(dir.string()).NewClipPath(0, &error), "");
    EXPECT_NE(error.find("clips"), std::string::npos) << error;
}

TEST(FileUrlTest, OnlyPlainBytesStayAsTheyAre) {
    // Slashes stay, while a space, #, ? and the percent sign itself are escaped. Escaping works
    // byte by byte, so the two-byte é becomes %C3%A9.
    struct Case {
        const char* path;
        const char* url;
    } cases[] = {
        {"/home/ann/.local/share/tumblestack/clips", "file:///home/ann/.local/share/tumblestack/clips"},
        {"/tmp/my clips/#1?.webp", "file:///tmp/my%20clips/%231%3F.webp"},
        {"/tmp/100%", "file:///tmp/100%25"},
        {"/tmp/caf\xc3\xa9", "file:///tmp/caf%C3%A9"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileUrl(c.path), c.url) << c.path;
}
