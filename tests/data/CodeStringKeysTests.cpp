// Every string key that the client's code or its view templates name as a literal must have a text in both
// string files, and a key formatted with arguments must use each of them; otherwise a screen shows a raw key
// or drops a value.
//
// What counts as a key:
//  - the literal first argument of a string-table look-up (GetString, GetStringFormat, SetTextKey), whatever
//    its shape ("Snack_Popup_get", a whole sentence);
//  - any other literal of the key shape, Korean identifiers joined by "_" ("토스트_카드선택"), wherever it
//    stands (key tables, toast and box helpers), unless it is the Id of a row of another design table;
//  - a literal that is the start of a key built by the code (one followed by "+", or ending in "_") is not a
//    key by itself;
//  - in the view templates: the text of a Text widget when it has the key shape, and the key of a
//    ZanforLocalize component.

#include "support/TableFixture.h"

#include "engine/Utf8.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One string literal of a source: its text as written (escapes kept) and where it stands.
struct Literal {
    std::string Text;
    std::size_t Begin = 0; // the opening quote (or the raw-string prefix)
    std::size_t End = 0;   // just past the closing quote
};

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The string literals of C++ source text, outside comments and character literals.
std::vector<Literal> Literals(std::string_view src) {
    std::vector<Literal> found;
    std::size_t i = 0;
    while (i < src.size()) {
        if (src.substr(i, 2) == "//") {
            const std::size_t end = src.find('\n', i);
            i = end == std::string_view::npos ? src.size() : end;
            continue;
        }
        if (src.substr(i, 2) == "/*") {
            const std::size_t end = src.find("*/", i + 2);
            i = end == std::string_view::npos ? src.size() : end + 2;
            continue;
        }
        const bool rawStart = i == 0 || !IsIdentifierChar(src[i - 1]) || (i >= 2 && src.substr(i - 2, 2) == "u8");
        if (src[i] == 'R' && i + 1 < src.size() && src[i + 1] == '"' && rawStart) {
            const std::size_t open = src.find('(', i + 2);
            if (open != std::string_view::npos) {
                const std::string close = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
                const std::size_t end = src.find(close, open + 1);
                if (end != std::string_view::npos) {
                    found.push_back({std::string(src.substr(open + 1, end - open - 1)), i, end + close.size()});
                    i = end + close.size();
                    continue;
                }
            }
        }
        if (src[i] == '"') {
            std::size_t j = i + 1;
            while (j < src.size() && src[j] != '"' && src[j] != '\n') {
                j += src[j] == '\\' ? 2 : 1;
            }
            found.push_back({std::string(src.substr(i + 1, j - i - 1)), i, j + 1});
            i = j + 1;
            continue;
        }
        // A quote after a digit or letter separates digits (1'000); otherwise it opens a character literal.
        if (src[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            std::size_t j = i + 1;
            while (j < src.size() && src[j] != '\'' && src[j] != '\n') {
                j += src[j] == '\\' ? 2 : 1;
            }
            i = j + 1;
            continue;
        }
        ++i;
    }
    return found;
}

bool IsHangulSyllable(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}

// Korean identifiers joined by "_": pieces of Hangul syllables, ASCII letters and digits, at least two of
// them, and at least one Hangul syllable.
bool HasKeyShape(std::string_view text) {
    const std::u32string chars = engine::utf8::Decode(text);
    bool hangul = false;
    bool joined = false;
    bool pieceOpen = false;
    for (char32_t c : chars) {
        if (c == U'_') {
            if (!pieceOpen) {
                return false;
            }
            joined = true;
            pieceOpen = false;
        } else if (IsHangulSyllable(c) || (c < 0x80 && std::isalnum(static_cast<int>(c)))) {
            hangul = hangul || IsHangulSyllable(c);
            pieceOpen = true;
        } else {
            return false;
        }
    }
    return hangul && joined && pieceOpen;
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    return text;
}

// The call whose argument list opens just before `at` (blanks allowed): its name, and whether it is called on
// an object (after "." or "->").
struct Callee {
    std::string Name;
    bool Member = false;
};
std::optional<Callee> CallBefore(std::string_view src, std::size_t at) {
    std::size_t i = at;
    while (i > 0 && std::isspace(static_cast<unsigned char>(src[i - 1]))) {
        --i;
    }
    if (i == 0 || src[i - 1] != '(') {
        return std::nullopt;
    }
    --i;
    while (i > 0 && std::isspace(static_cast<unsigned char>(src[i - 1]))) {
        --i;
    }
    const std::size_t end = i;
    while (i > 0 && IsIdentifierChar(src[i - 1])) {
        --i;
    }
    if (i == end) {
        return std::nullopt;
    }
    Callee callee{std::string(src.substr(i, end - i))};
    callee.Member = (i >= 1 && src[i - 1] == '.') || (i >= 2 && src.substr(i - 2, 2) == "->");
    return callee;
}

bool IsLookUp(const Callee& callee) {
    if (callee.Name == "SetTextKey") {
        return true;
    }
    // Settings::GetString and the like are member calls; the string-table look-ups are static.
    return !callee.Member && (callee.Name == "GetString" || callee.Name == "GetStringFormat");
}

// The number of arguments after the first of the call whose first argument ends at `from`; literals inside
// are skipped by their extents.
int ArgumentsAfter(std::string_view src, std::size_t from, const std::vector<Literal>& literals) {
    std::map<std::size_t, std::size_t> skips;
    for (const Literal& literal : literals) {
        skips.emplace(literal.Begin, literal.End);
    }
    int depth = 0;
    int commas = 0;
    for (std::size_t i = from; i < src.size(); ++i) {
        if (auto it = skips.find(i); it != skips.end()) {
            i = it->second - 1;
            continue;
        }
        const char c = src[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) {
                break;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            ++commas;
        }
    }
    return commas;
}

// A key named by the code or a template, with one place that names it.
struct KeyUse {
    std::string Where;
    std::optional<int> Arguments; // formatted with that many arguments
};

// Keys that a file builds by putting a fixed text in front of its own key-shaped literals: the file, the start
// of those literals and what is put in front. The event choices' failure keys are shown as toasts.
struct ShownBehind {
    const char* File;
    const char* LiteralStart;
    const char* Prefix;
};
const std::vector<ShownBehind> kShownBehind = {
    {"game/stations/EventButton.cpp", "이벤트_", "토스트_"},
};

// The keys one source names, `file` being its path under src/ (with "/"): look-ups into `keys`, other
// key-shaped literals into `shaped` (which may still be row ids).
void CollectSource(std::string_view file, std::string_view src, std::map<std::string, std::vector<KeyUse>>& keys,
                   std::map<std::string, std::vector<std::string>>& shaped) {
    const std::vector<Literal> literals = Literals(src);
    // Constants bound to a literal in this file ("constexpr std::string_view BuyConfirmKey = "...";").
    std::map<std::string, std::string, std::less<>> named;
    for (const Literal& literal : literals) {
        const std::size_t newline = src.rfind('\n', literal.Begin);
        const std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
        if (src.substr(lineStart, literal.Begin - lineStart).find("constexpr") == std::string_view::npos) {
            continue;
        }
        std::size_t i = literal.Begin;
        while (i > 0 && std::isspace(static_cast<unsigned char>(src[i - 1]))) {
            --i;
        }
        if (i == 0 || src[i - 1] != '=') {
            continue;
        }
        --i;
        while (i > 0 && std::isspace(static_cast<unsigned char>(src[i - 1]))) {
            --i;
        }
        const std::size_t end = i;
        while (i > 0 && IsIdentifierChar(src[i - 1])) {
            --i;
        }
        if (end > i) {
            named.emplace(std::string(src.substr(i, end - i)), literal.Text);
        }
    }
    auto where = [&](std::size_t at) {
        return std::string(file) + ":" + std::to_string(1 + std::count(src.begin(), src.begin() + at, '\n'));
    };
    for (const Literal& literal : literals) {
        const std::string_view after = SkipBlanks(src.substr(literal.End));
        const bool builds = after.starts_with('+') || literal.Text.ends_with('_');
        const std::optional<Callee> callee = CallBefore(src, literal.Begin);
        if (callee && IsLookUp(*callee)) {
            if (!builds && !literal.Text.empty()) {
                std::optional<int> arguments;
                if (callee->Name == "GetStringFormat") {
                    arguments = ArgumentsAfter(src, literal.End, literals);
                }
                keys[literal.Text].push_back({where(literal.Begin), arguments});
            }
            continue;
        }
        if (builds || !HasKeyShape(literal.Text)) {
            continue;
        }
        std::string key = literal.Text;
        for (const ShownBehind& rule : kShownBehind) {
            if (file == rule.File && key.starts_with(rule.LiteralStart)) {
                key = rule.Prefix + key;
            }
        }
        shaped[key].push_back(where(literal.Begin));
    }
    // Look-ups through a name bound to a literal: GetStringFormat(BuyConfirmKey, name).
    for (const auto& [name, text] : named) {
        for (std::size_t at = src.find(name); at != std::string_view::npos; at = src.find(name, at + name.size())) {
            const bool whole = (at == 0 || !IsIdentifierChar(src[at - 1])) &&
                               (at + name.size() >= src.size() || !IsIdentifierChar(src[at + name.size()]));
            const std::optional<Callee> callee = whole ? CallBefore(src, at) : std::nullopt;
            if (!callee || !IsLookUp(*callee)) {
                continue;
            }
            std::optional<int> arguments;
            if (callee->Name == "GetStringFormat") {
                arguments = ArgumentsAfter(src, at + name.size(), literals);
            }
            keys[text].push_back({where(at), arguments});
        }
    }
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, std::string> ReadStrings(const fs::path& file) {
    std::map<std::string, std::string> texts;
    const nlohmann::json json = ReadJson(file);
    if (json.is_object()) {
        for (const auto& [sheet, rows] : json.items()) {
            for (const auto& row : rows) {
                texts.emplace(row.value("Id", ""), row.value("Value", ""));
            }
        }
    }
    return texts;
}

// The format items ({0}, {1:N0} …) of a text, by number.
std::set<int> FormatItems(std::string_view text) {
    std::set<int> items;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        std::size_t i = open + 1;
        int number = 0;
        bool digits = false;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            number = number * 10 + (text[i] - '0');
            digits = true;
            ++i;
        }
        if (digits && i < text.size() && (text[i] == '}' || text[i] == ',' || text[i] == ':')) {
            items.insert(number);
        }
    }
    return items;
}

// The ids of the rows of every design table but the string files: literals that name rows, not texts.
std::set<std::string> DesignRowIds(const fs::path& folder) {
    std::set<std::string> ids;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("String_") || entry.path().extension() != ".json") {
            continue;
        }
        const nlohmann::json rows = ReadJson(entry.path());
        if (!rows.is_array()) {
            continue;
        }
        for (const auto& row : rows) {
            if (row.is_object() && row.contains("Id") && row["Id"].is_string()) {
                ids.insert(row["Id"].get<std::string>());
            }
        }
    }
    return ids;
}

// The keys of the view templates: key-shaped Text texts and ZanforLocalize keys.
void CollectTemplate(const std::string& file, const nlohmann::json& node,
                     std::map<std::string, std::vector<KeyUse>>& keys) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == "Text" && value.is_object() && value.contains("text") && value["text"].is_string() &&
                HasKeyShape(value["text"].get<std::string>())) {
                keys[value["text"].get<std::string>()].push_back({file + " Text", std::nullopt});
            }
            if (name == "ZanforLocalize" && value.is_object() && value.contains("key") && value["key"].is_string() &&
                !value["key"].get<std::string>().empty()) {
                keys[value["key"].get<std::string>()].push_back({file + " ZanforLocalize", std::nullopt});
            }
            CollectTemplate(file, value, keys);
        }
    } else if (node.is_array()) {
        for (const auto& element : node) {
            CollectTemplate(file, element, keys);
        }
    }
}

class CodeStringKeysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path root(QORVEL_SOURCE_DIR);
        const fs::path design = testsupport::TableFixture::DesignFolder();
        kr = new std::map<std::string, std::string>(ReadStrings(design / "String_KR.json"));
        en = new std::map<std::string, std::string>(ReadStrings(design / "String_EN.json"));
        code = new std::map<std::string, std::vector<KeyUse>>();
        views = new std::map<std::string, std::vector<KeyUse>>();
        std::map<std::string, std::vector<std::string>> shaped;
        for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") {
                continue;
            }
            ++sources;
            CollectSource(path.lexically_relative(root / "src").generic_string(), ReadText(path), *code, shaped);
        }
        const std::set<std::string> rowIds = DesignRowIds(design);
        for (const auto& [key, places] : shaped) {
            if (code->contains(key) || !rowIds.contains(key)) {
                for (const std::string& place : places) {
                    (*code)[key].push_back({place, std::nullopt});
                }
            }
        }
        for (const auto& entry : fs::directory_iterator(root / "assets" / "views")) {
            if (entry.path().extension() == ".json") {
                ++templates;
                CollectTemplate(entry.path().filename().string(), ReadJson(entry.path()), *views);
            }
        }
    }
    static void TearDownTestSuite() {
        delete kr;
        delete en;
        delete code;
        delete views;
    }

    // "KR key (place)" for each language whose file has no text for the key.
    static void Missing(const std::map<std::string, std::vector<KeyUse>>& keys, std::vector<std::string>& out) {
        for (const auto& [key, uses] : keys) {
            for (const auto& [language, texts] : {std::pair{"KR", kr}, std::pair{"EN", en}}) {
                auto it = texts->find(key);
                if (it == texts->end() || it->second.empty()) {
                    out.push_back(std::string(language) + " " + key + " (" + uses.front().Where + ")");
                }
            }
        }
    }

    static inline std::map<std::string, std::string>* kr = nullptr;
    static inline std::map<std::string, std::string>* en = nullptr;
    static inline std::map<std::string, std::vector<KeyUse>>* code = nullptr;
    static inline std::map<std::string, std::vector<KeyUse>>* views = nullptr;
    static inline int sources = 0;
    static inline int templates = 0;
};

TEST_F(CodeStringKeysTest, EveryKeyTheCodeNamesHasATextInBothLanguages) {
    // A scan that found (almost) nothing is a broken scan, not a pass.
    ASSERT_GT(sources, 500);
    ASSERT_GT(code->size(), 150u);
    EXPECT_TRUE(code->contains("Snack_Popup_get")) << "a look-up's key of any shape";
    EXPECT_TRUE(code->contains("토스트_이벤트_카드강화불가")) << "an event failure key, shown as a toast";
    EXPECT_FALSE(code->contains("스태미너_01")) << "a row id of Stamina.json";
    std::vector<std::string> missing;
    Missing(*code, missing);
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

TEST_F(CodeStringKeysTest, EveryKeyTheTemplatesNameHasATextInBothLanguages) {
    ASSERT_GT(templates, 100);
    ASSERT_FALSE(views->empty());
    std::vector<std::string> missing;
    Missing(*views, missing);
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

TEST_F(CodeStringKeysTest, AKeyFormattedWithArgumentsUsesEachOfThemAndNoOther) {
    int checked = 0;
    std::vector<std::string> wrong;
    for (const auto& [key, uses] : *code) {
        for (const KeyUse& use : uses) {
            // Without arguments the text is shown as written; there is nothing to fill.
            if (!use.Arguments || *use.Arguments == 0) {
                continue;
            }
            std::set<int> wanted;
            for (int i = 0; i < *use.Arguments; ++i) {
                wanted.insert(i);
            }
            for (const auto& [language, texts] : {std::pair{"KR", kr}, std::pair{"EN", en}}) {
                auto it = texts->find(key);
                if (it == texts->end()) {
                    continue; // reported as missing above
                }
                ++checked;
                if (FormatItems(it->second) != wanted) {
                    wrong.push_back(fmt::format("{} {} with {} argument(s) at {}: \"{}\"", language, key,
                                                *use.Arguments, use.Where, it->second));
                }
            }
        }
    }
    EXPECT_GT(checked, 50);
    EXPECT_THAT(wrong, ::testing::IsEmpty());
}

// The scan itself, on a source written for it.
TEST(CodeStringKeysScan, FindsLookUpsAndKeyShapedLiteralsButNotCommentsBuiltKeysOrSettings) {
    const std::string src = R"src(
// "주석_키_하나" in a comment
/* "주석_키_둘" */
constexpr std::string_view ConfirmKey = "상점_구매_확인";
void F(int a, int b) {
    Text(StringHelper::GetString("Sentence key: any shape"));
    Text(StringHelper::GetStringFormat("포맷_두개", a, Pair(a, b)));
    Text(StringHelper::GetStringFormat(ConfirmKey, Name(a)));
    Text(settings.GetString("FontPath"));
    Text(StringHelper::GetString("스킬이름_" + id));
    Toast("토스트_" + key);
    Toast("토스트_직접");
    char c = '"'; int n = 1'000;
    Box("이벤트_실패");
}
)src";
    std::map<std::string, std::vector<KeyUse>> keys;
    std::map<std::string, std::vector<std::string>> shaped;
    CollectSource("game/stations/EventButton.cpp", src, keys, shaped);
    std::set<std::string> lookUps;
    for (const auto& [key, uses] : keys) {
        lookUps.insert(key);
    }
    EXPECT_EQ(lookUps, (std::set<std::string>{"Sentence key: any shape", "포맷_두개", "상점_구매_확인"}));
    EXPECT_EQ(keys["포맷_두개"].front().Arguments, 2);
    EXPECT_EQ(keys["상점_구매_확인"].front().Arguments, 1);
    EXPECT_EQ(keys["상점_구매_확인"].front().Where, "game/stations/EventButton.cpp:8");
    std::set<std::string> shapedKeys;
    for (const auto& [key, places] : shaped) {
        shapedKeys.insert(key);
    }
    EXPECT_EQ(shapedKeys, (std::set<std::string>{"상점_구매_확인", "토스트_직접", "토스트_이벤트_실패"}));
}

struct ShapeCase {
    const char* Name;
    const char* Text;
    bool Key;
};

class KeyShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(KeyShapeTest, KoreanIdentifiersJoinedByUnderscores) {
    EXPECT_EQ(HasKeyShape(GetParam().Text), GetParam().Key);
}

INSTANTIATE_TEST_SUITE_P(Texts, KeyShapeTest,
                         ::testing::Values(ShapeCase{"KoreanPieces", "토스트_카드선택", true},
                                           ShapeCase{"MixedPieces", "인게임팝업_버린카드더미_empty", true},
                                           ShapeCase{"AsciiOnly", "Snack_Popup_get", false},
                                           ShapeCase{"OnePiece", "선택", false},
                                           ShapeCase{"Sentence", "스낵 제거 완료", false},
                                           ShapeCase{"Prefix", "스킬설명_", false},
                                           ShapeCase{"Format", "싱글모드_난이도명칭_GRADE_{0}", false},
                                           ShapeCase{"DoubleUnderscore", "토스트__키", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
