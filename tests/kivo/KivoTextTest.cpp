// The facade's pure translations: language codes and the script statements for a web host.
#include <gtest/gtest.h>

#include "kivo/KivoLanguage.h"
#include "kivo/KivoScript.h"

namespace ts::test {
namespace {

// Compares pure functions with tables and fixed strings, so no scene, clock or data folder is
// needed. Locale names are turned into language codes; names are quoted for use inside
// single-quoted script text, and the statements are then built up from a player and an entry to a
// whole list.
TEST(KivoLanguage, SystemLanguagesMapToTheirCodes) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"ar_EG.UTF-8", "ar"}, {"zh", "zh"},          {"fr_FR.UTF-8", "fr"}, {"de_DE@euro", "de"},
        {"it_IT", "it"},       {"ja_JP.UTF-8", "ja"}, {"pl_PL", "pl"},       {"pt_BR.UTF-8", "pt"},
        {"ru_RU.KOI8-R", "ru"}, {"es_MX", "es"},      {"sv_SE.UTF-8", "sv"}, {"vi_VN", "vi"},
        // English, the simplified and traditional Chinese settings, and anything unknown.
        {"en_GB.UTF-8", "en"}, {"zh_CN.UTF-8", "en"}, {"zh_TW", "en"},       {"zh-Hans", "en"},
        {"nl_NL", "en"},       {"C", "en"},           {"POSIX", "en"},       {"", "en"},
        {"SV_se", "sv"},       {"svenska", "en"},
    };
    // The whole language part is matched, in either case: SV_se gives sv, but svenska gives en
    // despite its first two letters.
    for (const Case& c : cases) EXPECT_EQ(KivoLanguage::CodeForLocale(c.locale), c.code) << c.locale;
}

TEST(KivoScript, NamesCannotBreakOutOfAStatement) {
    struct Case {
        std::string name, quoted;
    } cases[] = {
        {"O'Brien", "O\\'Brien"},
        {"back\\slash", "back\\\\slash"},
        {"\\'", "\\\\\\'"},
        {"two\nlines\r", "two\\nlines\\r"},
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "a\\u2028b\\u2029c"},
        {"</script><script>alert(1)", "\\x3C/script>\\x3Cscript>alert(1)"},
        {"Zo\xC3\xAB \xE2\x80\x94 ok", "Zo\xC3\xAB \xE2\x80\x94 ok"},  // other UTF-8 passes untouched
        {"", ""},
    };
    // Backslashes must be escaped as well as quotes, or one in the name would cancel the escape
    // added before a quote. The table splits its literals after the hex bytes because a following
    // b or c would be read as another hex digit.
    for (const Case& c : cases) EXPECT_EQ(KivoScript::Quote(c.name), c.quoted) << c.name;
}

TEST(KivoScript, StatementsJoinTheirPiecesInOrder) {
    EXPECT_EQ(KivoScript::Player({"id7", "Ann's"}), "new UserService.Player('id7','Ann\\'s', null, null, 'en_US')");
    EXPECT_EQ(KivoScript::Player({}), "new UserService.Player('','', null, null, 'en_US')");
    // The constructor takes the score before the rank, while the statement writes rank, name,
    // score.
    KivoSocial::LeaderboardEntry e("p1", -42, 3);
    e.name = "Bo";
    EXPECT_EQ(KivoScript::Entry(e), "new LeaderboardsService.LbdEntry('p1',3,'Bo',-42)");
    EXPECT_EQ(KivoScript::List({}), "[]");
    KivoSocial::LeaderboardEntry f("p2", 9000000000LL, 1);
    // Entries keep the order given, and this score needs more than 32 bits.
    EXPECT_EQ(KivoScript::List({f, e}), "[new LeaderboardsService.LbdEntry('p2',1,'',9000000000),"
                                        "new LeaderboardsService.LbdEntry('p1',3,'Bo',-42),]");
}

}  // namespace
}  // namespace ts::test
