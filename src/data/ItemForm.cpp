/*
 * Turns reward texts into item forms and preview lines. A cell is split into entries, each entry
 * becomes a map of texts, and that map is bound as a JSON object through the field tables at the
 * end of the code. Reward calls that are already split into key and arguments come in through
 * Setup instead, which picks a handler by the key and fills the form directly. Both ways log a bad
 * number and hand out no half-read result for it.
 */
#include "data/ItemForm.h"

#include "data/TypesUtil.h"
#include "data/dsl/CellLog.h"
#include "data/dsl/CellText.h"
#include "data/enums/QorvelEnums.h"
#include "engine/record/Record.h"
#include "engine/record/RecordJson.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <utility>

namespace Qorvel {

bool ItemForm::CheckStackable() const {
    return itemType != Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT && itemType != Define::ITEM_TYPE::ITEM_TYPE_GEM;
}

ItemForm ItemFormParse::ToItemForm() const {
    ItemForm form;
    form.itemType = itemType;
    form.itemId = itemId;
    form.itemValue = itemValue;
    form.ReinforceValue = ReinforceValue;
    form.TranscendenceValue = TranscendenceValue;
    return form;
}

} // namespace Qorvel

namespace Qorvel::DslUtil {

namespace {

constexpr std::string_view NoTextLabel = "[보상정보 파싱 실패]";
constexpr std::string_view NoTextPhrase = "테이블에 입력된 데이터 없음";
constexpr std::string_view SettingLabel = "[보상정보 세팅 실패]";
constexpr std::string_view SettingPhrase = "테이블에 입력된 원본 데이터";
constexpr std::string_view TypeLabel = "[보상정보 타입 입력오류]";
constexpr std::string_view TypeKey = "타입";

// Reads one entry's pairs into a row through its field table (keys as designers write them). False
// when a number does not convert; a type text that names no member stays the zero member, with a
// warning naming it and the cell.
template <class Row> bool ReadEntry(std::string_view entry, std::string_view cell, Row& row) {
    // Amounts go into the object as text too: 수량:100 is stored as the string "100", and the
    // binding converts it to the field's number type.
    const CellMap pairs = ParseDic(entry);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : pairs) {
        object[key] = value;
    }
    // Binding goes into a local row, so the caller's row is untouched when a number does not
    // convert.
    Row read;
    engine::ReadReport report =
        engine::BindJson(object, read, engine::ReadOptions{.Source = "item form", .LogIssues = false});
    // Tested before the type text, so an entry with both a bad number and an unknown type gets no
    // type warning, just the caller's setting error.
    if (!report.Fits()) {
        return false;
    }
    if (report.UnknownMembers > 0) {
        // The item type is the sole enumeration field in the rows read here, so an unknown member
        // can only come from this key.
        auto type = pairs.find(std::string(TypeKey));
        LogCellWarning(TypeLabel,
                       fmt::format("<{}:{}> {}", TypeKey, type == pairs.end() ? "" : type->second, SettingPhrase),
                       cell);
    }
    row = std::move(read);
    return true;
}

// The entries of `text` in order: each empty one is logged and read all the same (it gives an
// all-default row); the first entry with a number that does not convert ends it with nothing.
template <class Row, class Convert>
auto ReadEntries(std::string_view text, const std::vector<std::string_view>& entries, Convert convert) {
    // The element type is whatever convert returns: ItemForm for item cells, ViewForm for preview
    // cells.
    std::vector<decltype(convert(std::declval<const Row&>()))> results;
    results.reserve(entries.size());
    for (std::string_view entry : entries) {
        if (entry.empty()) {
            LogCellError(SettingLabel, SettingPhrase, text);
        }
        Row row;
        if (!ReadEntry(entry, text, row)) {
            LogCellError(SettingLabel, SettingPhrase, text);
            // Drops the forms already converted: for "수량:5;수량:x" the first entry is read, yet the
            // caller gets an empty list.
            results.clear();
            return results;
        }
        results.push_back(convert(row));
    }
    return results;
}

} // namespace

CellMap ParseDic(std::string_view entry) {
    return ParsePairs(entry, ",");
}

std::vector<ItemForm> ParseItemForm(std::optional<std::string_view> text) {
    if (!text) {
        LogCellError(NoTextLabel, NoTextPhrase, {});
        return {};
    }
    // The comparison is exact. "-1;" would be split into "-1" and an empty entry, neither holding
    // a pair, and so give two all-default forms.
    if (*text == "-1") {
        return {};
    }
    std::vector<std::string_view> entries;
    // Line breaks split first and ';' second, which keeps the written order: a line "a" followed
    // by a line "b;c" gives a, b, c. The entries are views into the caller's text, so they must
    // not outlive it.
    for (std::string_view line : SplitLines(*text)) {
        for (std::string_view entry : Split(line, ';')) {
            entries.push_back(entry);
        }
    }
    return ReadEntries<ItemFormParse>(*text, entries, [](const ItemFormParse& row) { return row.ToItemForm(); });
}

std::vector<ViewForm> ParseViewForm(std::optional<std::string_view> text) {
    if (!text) {
        LogCellError(NoTextLabel, NoTextPhrase, {});
        return {};
    }
    return ReadEntries<ViewForm>(*text, SplitLines(*text), [](const ViewForm& row) { return row; });
}

} // namespace Qorvel::DslUtil

namespace util {

namespace {

void LogRewardArguments(std::string_view key, std::span<const std::string> arguments, std::string_view reason) {
    Qorvel::DslUtil::CellLog.Error(
        fmt::format("[RewardInfo 입력오류] <{}:{}> {}", key, Qorvel::DslUtil::Join(arguments, ","), reason));
}

// The item type named by the first argument; nothing, logged, when it is missing or names no type.
std::optional<Define::ITEM_TYPE> RewardItemType(std::string_view key, std::span<const std::string> arguments) {
    if (arguments.empty()) {
        LogRewardArguments(key, arguments, "the item type argument is missing");
        return std::nullopt;
    }
    std::optional<Define::ITEM_TYPE> type = Qorvel::TypesUtil::FromDescription<Define::ITEM_TYPE>(arguments[0]);
    if (!type) {
        Qorvel::DslUtil::CellLog.Error(fmt::format("[RewardInfo ItemType 입력오류] <입력 타입:{}>", arguments[0]));
    }
    return type;
}

// The width of T picks the conversion: 64 bits for the amount, 32 bits for the reinforce level and
// transcendence step. The index is not checked here, so callers must compare it with the argument
// count first. `out` is written only on success.
template <class T>
bool ReadArgument(std::string_view key, std::span<const std::string> arguments, std::size_t index, T& out) {
    engine::Result<T> number = [&] {
        if constexpr (sizeof(T) == 8) {
            return Qorvel::DslUtil::ToInt64(arguments[index]);
        } else {
            return Qorvel::DslUtil::ToInt32(arguments[index]);
        }
    }();
    if (!number) {
        LogRewardArguments(key, arguments, fmt::format("argument {}: {}", index, number.ErrorText()));
        return false;
    }
    out = number.Value();
    return true;
}

bool SetupItem(Qorvel::ItemForm& itemForm, std::string_view key, std::span<const std::string> arguments) {
    std::optional<Define::ITEM_TYPE> type = RewardItemType(key, arguments);
    if (!type) {
        return false;
    }
    // The type is checked before the count, so a single argument that names no type is logged as a
    // type error, not as missing arguments.
    if (arguments.size() < 3) {
        LogRewardArguments(key, arguments, "needs the item type, the id and the amount");
        return false;
    }
    // Works on a copy, so an error in a later argument cannot leave the caller's form half
    // changed. The copy starts from the form's present values: levels that are not given keep what
    // the form had and do not fall back to defaults.
    Qorvel::ItemForm bound = itemForm;
    bound.itemType = *type;
    bound.itemId = arguments[1];
    if (!ReadArgument(key, arguments, 2, bound.itemValue)) {
        return false;
    }
    // Other types ignore arguments after the amount, so a bad number there is no error for them.
    // Equipment with four arguments sets the reinforce level and keeps the transcendence step.
    if (*type == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
        if (arguments.size() > 3 && !ReadArgument(key, arguments, 3, bound.ReinforceValue)) {
            return false;
        }
        if (arguments.size() > 4 && !ReadArgument(key, arguments, 4, bound.TranscendenceValue)) {
            return false;
        }
    }
    itemForm = std::move(bound);
    return true;
}

void SetupProbability(Qorvel::ItemForm& itemForm, std::string_view key, std::span<const std::string> arguments) {
    std::optional<Define::ITEM_TYPE> type = RewardItemType(key, arguments);
    if (!type) {
        return;
    }
    // Only type, id and amount are written; reinforce level and transcendence step stay as the
    // form had them, for equipment too.
    switch (*type) {
    case Define::ITEM_TYPE::ITEM_TYPE_GOLD:
    case Define::ITEM_TYPE::ITEM_TYPE_CASH:
        itemForm.itemType = *type;
        itemForm.itemId.assign(1, '0');
        itemForm.itemValue = 0;
        break;
    case Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT:
        itemForm.itemType = *type;
        itemForm.itemId.clear();
        itemForm.itemValue = 1;
        break;
    default:
        break;
    }
}

} // namespace

bool Setup(Qorvel::ItemForm& itemForm, std::string_view key, std::span<const std::string> arguments) {
    const std::optional<Qorvel::RewardProperty> property =
        Qorvel::TypesUtil::FromDescription<Qorvel::RewardProperty>(key);
    // A key that names no property gives an empty optional, which equals neither value below and
    // so falls through to the final false.
    if (property == Qorvel::RewardProperty::ITEM) {
        return SetupItem(itemForm, key, arguments);
    }
    if (property == Qorvel::RewardProperty::PROB) {
        SetupProbability(itemForm, key, arguments);
        return true;
    }
    return false;
}

} // namespace util

namespace Qorvel {

// These tables decide which keys the binding accepts. ItemForm travels under its own field names,
// while the two rows read from cells use the designers' texts, so a new cell key needs an entry
// here as well as a field in the struct.
QORVEL_RECORD(ItemForm, QORVEL_ENUM_FIELD(itemType, Description), QORVEL_FIELD(itemId), QORVEL_FIELD(itemValue),
              QORVEL_FIELD(SpecialAbilityTime), QORVEL_FIELD(Durability), QORVEL_FIELD(ReinforceValue),
              QORVEL_FIELD(TranscendenceValue), QORVEL_FIELD(SeqId))
QORVEL_RECORD(ItemFormParse, QORVEL_ENUM_FIELD_KEY(itemType, "타입", Description), QORVEL_FIELD_KEY(itemId, "아이디"),
              QORVEL_FIELD_KEY(itemValue, "수량"), QORVEL_FIELD_KEY(ReinforceValue, "강화"),
              QORVEL_FIELD_KEY(TranscendenceValue, "초월"))
QORVEL_RECORD(ViewForm, QORVEL_ENUM_FIELD_KEY(itemType, "타입", Description), QORVEL_FIELD_KEY(itemId, "아이디"),
              QORVEL_FIELD_KEY(itemMin, "최소"), QORVEL_FIELD_KEY(itemMax, "최대"), QORVEL_FIELD_KEY(itemValue, "수량"))

} // namespace Qorvel
