#pragma once
// Typed reads and writes of saved values. Every read leaves the default in place when the key is absent or
// its text does not parse, so a damaged or partial save loads as much as it can.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ts {

class PrefsStore;

class Serialise {
public:
    static void LoadBool(const std::string& key, bool& value, bool fallback);
    static int LoadInt(const std::string& key, int fallback);
    static void LoadInt(const std::string& key, int& value, int fallback);
    static void LoadString(const std::string& key, std::string& value, const std::string& fallback);
    static void LoadDouble(const std::string& key, double& value, double fallback);
    static void LoadULong(const std::string& key, uint64_t& value, uint64_t fallback);
    static void LoadStringBuilder(const std::string& key, std::string& builder, const std::string& fallback);
    static void SaveIntArray(const std::string& key, const std::vector<int>& values);
    static std::optional<std::vector<int>> LoadIntArray(const std::string& key);

    static void SaveBool(const std::string& key, bool value);
    static void SaveInt(const std::string& key, int value);
    static void SaveString(const std::string& key, const std::string& value);
    static void SaveDouble(const std::string& key, double value);
    static void SaveULong(const std::string& key, uint64_t value);

    // Locale-independent text of a double that parses back to the same value; exponent form for large values.
    static std::string DoubleToText(double value);
    static std::optional<double> TextToDouble(const std::string& text);
    static std::optional<uint64_t> TextToULong(const std::string& text);

    // The store the game reads and writes; tests may point it elsewhere.
    static PrefsStore& Store();
};

}  // namespace ts
