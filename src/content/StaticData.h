#pragma once
#include <string>
#include <vector>

namespace ts {

// The first names the crew members are given: common names, most popular first, each table ending in a few
// comic nicknames.
class StaticData {
public:
    static const std::vector<std::string>& BoysNames();
    static const std::vector<std::string>& GirlsNames();
    // Even odds of a girl's or a boy's name, then any entry of that table; draws from the shared generator.
    static std::string GetRandomName();
};

}  // namespace ts
