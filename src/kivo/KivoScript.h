#pragma once
// Script statements that describe players and leaderboard entries to a web host page. Every id and name is
// written as a single-quoted script string that no text can break out of, nor end the host page's script.
#include <string>

#include "kivo/KivoSocial.h"

namespace ts {

class KivoScript {
public:
    // The text as the inside of a single-quoted script string.
    static std::string Quote(const std::string& text);
    static std::string Player(const KivoSocial::User& user);
    static std::string Entry(const KivoSocial::LeaderboardEntry& entry);
    static std::string List(const KivoSocial::Entries& entries);
};

}  // namespace ts
