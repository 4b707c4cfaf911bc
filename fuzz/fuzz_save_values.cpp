// A sound store holding any keys, kinds and values: what a hand-edited save, a save from another version or
// a bit flip inside a value looks like. One row a line, "key<TAB>kind<TAB>value":
//   i  an integer row (the value as an integer, or as the text itself when it is none)
//   s  a text row             r  an integer row holding a real      n  an integer row holding NULL
//   b  a text row holding a blob of the value's bytes
//   anything else: that kind number, with the value in both columns
// and a key of \N is a NULL key. Whatever the game loads is playable; a usable value is loaded as it was
// stored; a second start saves exactly what the first one did; and the numbers' texts read back as written.
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "SaveSession.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SaveTable.h"
#include "game/core/Serialise.h"

using namespace ts;
using namespace ts::fuzz;

namespace {

struct Row {
    std::string kind;
    std::string value;
};

std::optional<int64_t> AsInteger(std::string_view t) {
    int64_t v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || t.empty()) return std::nullopt;
    return v;
}

std::map<std::string, Row> Parse(std::string_view in) {
    std::map<std::string, Row> rows;
    while (!in.empty()) {
        const size_t end = std::min(in.find('\n'), in.size());
        std::string_view line = in.substr(0, end);
        in.remove_prefix(std::min(end + 1, in.size()));
        const size_t a = line.find('\t');
        if (a == std::string_view::npos) continue;
        const size_t b = line.find('\t', a + 1);
        Row r{std::string(line.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1)),
              b == std::string_view::npos ? std::string() : std::string(line.substr(b + 1))};
        rows[std::string(line.substr(0, a))] = std::move(r);
    }
    return rows;
}

void BindValue(sqlite3_stmt* s, int col, const std::string& v) {
    if (auto i = AsInteger(v))
        sqlite3_bind_int64(s, col, *i);
    else
        sqlite3_bind_text(s, col, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

void WriteStore(const std::map<std::string, Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(SaveSession::StorePath().c_str(), &db) != SQLITE_OK) SaveSession::Fail("cannot create a store");
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, sval TEXT);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)", -1, &s,
                       nullptr);
    for (const auto& [key, r] : rows) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (key != "\\N") sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const std::string& v = r.value;
        if (r.kind == "i") {
            sqlite3_bind_int(s, 2, 0);
            BindValue(s, 3, v);
        } else if (r.kind == "s") {
            sqlite3_bind_int(s, 2, 1);
            sqlite3_bind_text(s, 4, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        } else if (r.kind == "r") {
            double d = 0;
            std::from_chars(v.data(), v.data() + v.size(), d);
            sqlite3_bind_int(s, 2, 0);
            sqlite3_bind_double(s, 3, d);
        } else if (r.kind == "n") {
            sqlite3_bind_int(s, 2, 0);
        } else if (r.kind == "b") {
            sqlite3_bind_int(s, 2, 1);
            sqlite3_bind_blob(s, 4, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        } else {
            BindValue(s, 2, r.kind);
            BindValue(s, 3, v);
            sqlite3_bind_text(s, 4, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(s);  // a row the table refuses (a kind of NULL) is simply not there
    }
    sqlite3_finalize(s);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) SaveSession::Fail("cannot write a store");
    sqlite3_close(db);
}

// The texts of saved numbers read back to the very value they were written from.
void CheckNumberTexts(const std::string& text) {
    if (auto d = Serialise::TextToDouble(text)) {
        if (!std::isfinite(*d)) SaveSession::Fail("\"" + text + "\" reads as a number that is not finite");
        const std::string again = Serialise::DoubleToText(*d);
        auto back = Serialise::TextToDouble(again);
        if (!back || *back != *d) SaveSession::Fail("\"" + text + "\" written as \"" + again + "\" reads back otherwise");
    }
    if (auto u = Serialise::TextToULong(text)) {
        if (Serialise::TextToULong(std::to_string(*u)) != u) SaveSession::Fail("\"" + text + "\" does not read back");
    }
}

// A value stored as the row's encoding wants it and inside its range is what the game plays with.
void CheckKept(const std::map<std::string, Row>& rows, Progress& loaded) {
    for (const SavedField& f : SaveTable::Fields(loaded)) {
        auto it = rows.find(f.key);
        if (it == rows.end() || f.step != SavedField::Step::Plain || f.key == SaveSession::kPlayedKey) continue;
        const Row& r = it->second;
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    auto i = r.kind == "i" ? AsInteger(r.value) : std::nullopt;
                    if (!i || *i < f.lo || *i > f.hi || f.key == "CurrentMountain") return;
                    if (*v != *i) SaveSession::Fail("\"" + f.key + "\" = " + r.value + " loaded as " + std::to_string(*v));
                }
                if constexpr (std::is_same_v<T, double>) {
                    auto d = r.kind == "s" ? Serialise::TextToDouble(r.value) : std::nullopt;
                    if (!d || *d < f.min || *d > f.max) return;
                    if (*v != *d) SaveSession::Fail("\"" + f.key + "\" = " + r.value + " loaded as " + std::to_string(*v));
                }
            },
            f.member);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SaveSession::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto rows = Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, r] : rows) CheckNumberTexts(r.value);
    SaveSession::ClearFolder();
    WriteStore(rows);
    {
        SaveSession session;
        if (!session.store().movedAsideTo().empty()) SaveSession::Fail("a sound store was taken for a damaged one");
        Progress loaded = session.Play();
        CheckKept(rows, loaded);
    }
    const Rows first = SaveSession::ReadRows(SaveSession::StorePath());
    {
        SaveSession again;
        again.Play();
    }
    SaveSession::ExpectSameSave(first, SaveSession::ReadRows(SaveSession::StorePath()));
    return 0;
}
