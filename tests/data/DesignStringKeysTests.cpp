// The string keys that the design rows name must have a text in both string files, and the two files must hold
// the same keys; otherwise a screen shows a raw key.

#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::TableFixture;

// A column of design rows that holds string keys: the files (a name, or a name with one '*' standing for any
// text), the column, and the text put in front of a cell to make its key.
struct KeyColumn {
    const char* files;
    const char* column;
    // Only the Target column sets a prefix: a cell "X" there is looked up as "STRING_KEY_X". The
    // other columns hold the whole key in the cell.
    const char* prefix = "";
};

// A new string column needs a row here, or its keys go unchecked. A row must find at least one
// usable cell in the files it matches, so a renamed file or column fails the test instead of
// dropping out of it.
const std::vector<KeyColumn> kKeyColumns = {
    {"CategoryMission.json", "Name"},
    {"CategoryMission.json", "Desc"},
    {"Chapter_CommonSetting_*.json", "Chapter_Name"},
    {"Chapter_CommonSetting_*.json", "NightmareInfoString"},
    {"CharacterData.json", "NameKey"},
    {"CharacterMission_*.json", "Name"},
    {"CharacterMission_*.json", "Desc"},
    {"CharacterSkin_*.json", "Name"},
    {"Common_Item.json", "NameKey"},
    {"Common_Item.json", "DescKey"},
    {"Common_Randombox_Setting.json", "NameString"},
    {"Common_Randombox_Setting.json", "DescString"},
    {"Craft_Group.json", "Name"},
    {"Equipment.json", "Name"},
    {"Equipment.json", "Desc"},
    {"EquipmentGem.json", "NameString"},
    {"EquipmentGem.json", "DescString"},
    {"EquipmentOption.json", "NameString"},
    {"EquipmentOption.json", "DescString"},
    {"EquipmentOption.json", "Target", "STRING_KEY_"},
    {"Event.json", "EventTitle"},
    {"Event.json", "EventDesc"},
    {"InstanceBuff.json", "Name"},
    {"InstanceBuff.json", "Desc"},
    {"InstanceBuffString.json", "OutgameStringKey"},
    {"Lobby_Info.json", "NameString"},
    {"Lobby_Info.json", "UnlockString"},
    {"Mission.json", "Name"},
    {"Mission.json", "Desc"},
    {"SpotMission.json", "Name"},
    {"SpotMission.json", "Desc"},
    {"Monster.json", "Name"},
    {"Monster.json", "Desc"},
    {"ScoreInfo.json", "StringKey"},
    {"Shop.json", "Name"},
    {"Shop.json", "Desc"},
    {"ShopGacha.json", "Name"},
    {"ShopGacha.json", "Desc"},
    {"Stamina.json", "Name"},
    {"Stamina.json", "Desc"},
    {"SkillCardString.json", "OutgameStringKey"},
    {"Species.json", "NameString"},
    {"Symbol.json", "Name"},
    {"Symbol.json", "Desc"},
};

// Compares whole file names and is case-sensitive. Only the first '*' is a wildcard; a second one
// would land in the tail and be compared as a plain character.
bool Matches(std::string_view pattern, std::string_view name) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) {
        return pattern == name;
    }
    const std::string_view head = pattern.substr(0, star);
    const std::string_view tail = pattern.substr(star + 1);
    // The length check keeps head and tail from sharing characters: "ab*ba" must not match "aba",
    // which starts with "ab" and ends with "ba" but has 3 characters where 4 are needed.
    return name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // A file that is absent or malformed gives a discarded value instead of an exception. It is
    // neither an object nor an array, so the type checks of the callers catch it.
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Key → text of one string file (an object of sheets, each an array of rows).
std::map<std::string, std::string> ReadStrings(const fs::path& file, std::vector<std::string>& problems) {
    std::map<std::string, std::string> texts;
    const nlohmann::json json = ReadJson(file);
    if (!json.is_object()) {
        problems.push_back(file.filename().string() + ": not an object of sheets");
        return texts;
    }
    for (const auto& [sheet, rows] : json.items()) {
        for (const auto& row : rows) {
            // A row without an Id gets the empty key, so a second such row is reported as key ''
            // twice.
            const std::string id = row.value("Id", "");
            // On a duplicate key emplace keeps the first text, and the later row only adds a
            // problem.
            if (!texts.emplace(id, row.value("Value", "")).second) {
                problems.push_back(file.filename().string() + ": key '" + id + "' twice");
            }
        }
    }
    return texts;
}

// The format items ({0}, {1} …) of a text.
std::set<std::string> FormatItems(const std::string& text) {
    // A set ignores order and repetition, so "{0} {1}" and "{1} {0} {0}" give equal results and a
    // translation may reorder its items.
    std::set<std::string> items;
    // The search resumes one character after the last '{', not after its '}', so "{{0}" still
    // yields "{0}" from the second brace.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        // Only the first character inside the braces has to be a digit: "{0:N0}" is kept whole, so
        // a differing format suffix counts as a difference, while "{}" and "{name}" are ignored.
        // The cast is needed because isdigit is undefined for negative char values, which UTF-8
        // bytes can be.
        if (close > open + 1 && std::isdigit(static_cast<unsigned char>(text[open + 1]))) {
            items.insert(text.substr(open, close - open + 1));
        }
    }
    return items;
}

class DesignStringKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both reads append to the same problems list, and GoogleTest builds a new fixture for
        // each test, so nothing carries over. An unreadable file leaves its map empty.
        kr = ReadStrings(folder / "String_KR.json", problems);
        en = ReadStrings(folder / "String_EN.json", problems);
    }

    const fs::path folder = TableFixture::DesignFolder();
    std::vector<std::string> problems;
    std::map<std::string, std::string> kr;
    std::map<std::string, std::string> en;
};

TEST_F(DesignStringKeysTest, EveryKeyNamedByADesignRowHasATextInBothLanguages) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    // A set reports a key once per language, file and column, however many rows name it.
    std::set<std::string> missing;
    for (const KeyColumn& column : kKeyColumns) {
        int cells = 0;
        for (const std::string& file : files) {
            if (!Matches(column.files, file)) {
                continue;
            }
            const nlohmann::json rows = ReadJson(folder / file);
            ASSERT_TRUE(rows.is_array()) << file;
            for (const auto& row : rows) {
                const auto cell = row.find(column.column);
                // Cells without a key are skipped: an absent column, a non-string value, an empty
                // text or the marker "-1". The end() test has to come first, since the others
                // dereference the iterator.
                if (cell == row.end() || !cell->is_string() || cell->get<std::string>().empty() ||
                    cell->get<std::string>() == "-1") {
                    continue;
                }
                // Counted before the look-up, so a column whose keys all lack a text still counts
                // as found and is reported through missing instead.
                ++cells;
                const std::string key = column.prefix + cell->get<std::string>();
                for (const auto* texts : {&kr, &en}) {
                    auto it = texts->find(key);
                    if (it == texts->end() || it->second.empty()) {
                        missing.insert(std::string(texts == &kr ? "KR " : "EN ") + key + " (" + file + " " +
                                       column.column + ")");
                    }
                }
            }
        }
        // A column that names no key at all is a typo in this list, not a pass.
        EXPECT_GT(cells, 0) << column.files << " " << column.column;
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

TEST_F(DesignStringKeysTest, BothStringFilesHoldTheSameKeysEachWithATextAndTheSameFormatItems) {
    // The problems gathered in SetUp, such as duplicate keys, are asserted only in this test.
    EXPECT_THAT(problems, ::testing::IsEmpty());
    std::vector<std::string> onlyOne;
    for (const auto& [key, text] : kr) {
        if (!en.contains(key)) {
            onlyOne.push_back("only KR: " + key);
        }
        if (text.empty()) {
            onlyOne.push_back("empty KR: " + key);
        }
        // Format items are compared only for keys that both files hold; a one-sided key is already
        // listed. Doing this in the KR loop alone lists a differing pair once.
        if (auto it = en.find(key); it != en.end() && FormatItems(text) != FormatItems(it->second)) {
            onlyOne.push_back("other format items: " + key);
        }
    }
    for (const auto& [key, text] : en) {
        if (!kr.contains(key)) {
            onlyOne.push_back("only EN: " + key);
        }
        if (text.empty()) {
            onlyOne.push_back("empty EN: " + key);
        }
    }
    EXPECT_THAT(onlyOne, ::testing::IsEmpty());
}

} // namespace
