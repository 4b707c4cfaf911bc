/*
 * Builds script text for a web host by joining constructor calls around values, with ids and names
 * going through Quote and numbers written as they are.
 */
#include "kivo/KivoScript.h"

namespace ts {

std::string KivoScript::Quote(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Each continue moves on to the next character, skipping the plain append at the end of
        // the loop. The text it's <b> comes out as it\'s \x3Cb>.
        switch (c) {
            case '\\': out += "\\\\"; continue;
            case '\'': out += "\\'"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            // "</script>" inside a page's script would end it.
            case '<': out += "\\x3C"; continue;
            default: break;
        }
        // U+2028 and U+2029 end a line inside a script string (E2 80 A8 / E2 80 A9 in UTF-8).
        if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Together with the loop's own step this passes all three bytes of the character.
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

std::string KivoScript::Player(const KivoSocial::User& user) {
    return "new UserService.Player('" + Quote(user.id) + "','" + Quote(user.name) + "', null, null, 'en_US')";
}

std::string KivoScript::Entry(const KivoSocial::LeaderboardEntry& e) {
    return "new LeaderboardsService.LbdEntry('" + Quote(e.id) + "'," + std::to_string(e.rank) + ",'" + Quote(e.name) +
           "'," + std::to_string(e.score) + ")";
}

std::string KivoScript::List(const KivoSocial::Entries& entries) {
    std::string out = "[";
    // Two entries give [a,b,] and script ignores the one trailing comma, so the array still has
    // two elements.
    for (const auto& e : entries) out += Entry(e) + ",";
    return out + "]";
}

}  // namespace ts
