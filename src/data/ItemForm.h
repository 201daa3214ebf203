#pragma once
// Item forms: one stack of something the player can own, pay or receive (so much gold, one equipment
// piece at a reinforce level, three tokens of an id), the reward-preview line (view form), and the
// parsers of their cell texts, such as 타입:골드,아이디:0,수량:100.

#include "data/dsl/CellMap.h"
#include "data/enums/DefineEnums.h"
#include "engine/record/DateTime.h"
#include "engine/record/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvel {

// One item stack. In JSON the keys are the field names and itemType travels as its description text.
class ItemForm {
public:
    Define::ITEM_TYPE itemType = Define::ITEM_TYPE::ITEM_TYPE_CASH;
    std::string itemId; // "0" for currencies, the equipment id, the token id; empty for none
    std::int64_t itemValue = 0;
    engine::DateTime SpecialAbilityTime; // declared, set by nobody
    std::int64_t Durability = 0;         // declared, set by nobody
    std::int32_t ReinforceValue = 1;
    std::int32_t TranscendenceValue = 0;
    std::int64_t SeqId = 0; // the owned instance this stack stands for, when a screen made it from one

    // Whether stacks of this kind merge: false for equipment and gems, true for every other kind
    // (ITEM_TYPE_NONE included).
    bool CheckStackable() const;
};

QORVEL_RECORD_DECLARE(ItemForm)

// One item form as a cell writes it, keyed by the texts designers write.
struct ItemFormParse {
    Define::ITEM_TYPE itemType = Define::ITEM_TYPE::ITEM_TYPE_CASH;
    std::string itemId;
    std::int64_t itemValue = 0;
    std::int32_t ReinforceValue = 1;
    std::int32_t TranscendenceValue = 0;

    // A new item form with these five values; the other fields keep their defaults.
    ItemForm ToItemForm() const;
};

QORVEL_RECORD_DECLARE(ItemFormParse)

// One line of a reward preview: a fixed amount, or the smallest and largest amount the reward can give.
struct ViewForm {
    Define::ITEM_TYPE itemType{};
    std::string itemId;
    std::int64_t itemMin = 0;
    std::int64_t itemMax = 0;
    std::int64_t itemValue = 0;
};

QORVEL_RECORD_DECLARE(ViewForm)

} // namespace Qorvel

namespace Qorvel::DslUtil {

// The key:value pairs of one entry, split at ',': key before the first ':', value up to the second,
// both trimmed; a later pair replaces an earlier one with the same key; pieces without ':' are ignored.
CellMap ParseDic(std::string_view entry);

// The item forms of a cell, one per entry; entries are separated by line breaks and ';'. Empty for the
// cell "-1" (none), for no text (logged: "[보상정보 파싱 실패] 테이블에 입력된 데이터 없음"), and when an
// amount, reinforce level or transcendence step is no whole number (logged: "[보상정보 세팅 실패]
// 테이블에 입력된 원본 데이터" with the cell); never a partial list. An empty entry (an empty cell, a
// doubled or trailing separator) logs that setting error and still gives one all-default form (zero
// cash), which priced goods with an empty cost rely on. A type text that names no item type gives
// ITEM_TYPE_CASH and logs a warning with the cell. Keys other than 타입, 아이디, 수량, 강화, 초월 are ignored.
std::vector<ItemForm> ParseItemForm(std::optional<std::string_view> text);

// The view forms of a cell, one per line (';' does not separate them), keyed by 타입, 아이디, 최소, 최대,
// 수량. No text, empty lines, numbers that do not convert and unknown type texts are handled and logged
// as for item forms; "-1" is no special text here.
std::vector<ViewForm> ParseViewForm(std::optional<std::string_view> text);

} // namespace Qorvel::DslUtil

namespace util {

// Binds one parsed call of a reward map to an item form; the key is a Qorvel::RewardProperty text.
// "아이템" (type text, id, amount, and for equipment optional reinforce level and transcendence step):
// sets them and returns true; false, with the form unchanged, after a logged error when the type text
// names no item type ("[RewardInfo ItemType 입력오류] <입력 타입:" + text + ">"), an argument is missing
// or a number does not convert. "확률" (type text): gold and cash become id "0" amount 0, equipment an
// empty id and amount 1, other types are left alone; true even after a logged type error. Any other key:
// false, nothing changed.
bool Setup(Qorvel::ItemForm& itemForm, std::string_view key, std::span<const std::string> arguments);

} // namespace util
