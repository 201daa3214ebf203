/*
 * Turns the text cells of chapter and stage rows into records. Most cells are first split into a
 * key-to-text map, from which a util::Setup overload or SetSettingOptions picks entries by enum
 * description; reward entries are in turn ';'-joined calls with a name and arguments. The small
 * readers return their errors unlogged, and the binders or the public parsers log them and give
 * nothing. An empty optional inside a successful result means the problem was already logged.
 */
#include "data/terms/ChapterCells.h"

#include "data/dsl/CallTerm.h"
#include "data/dsl/CellLog.h"
#include "data/dsl/CellText.h"
#include "data/dsl/YamlCell.h"
#include "engine/Enum.h"

#include <fmt/format.h>

#include <utility>

namespace Qorvel::DslUtil {

namespace {

// The reward cells share the skill cells' wording of the raw-data phrase.
constexpr std::string_view RewardSourcePhrase = "테이블에 입력된 스킬 원본 데이터";
// For the cells that hold no rewards: the stage options and the stage set.
constexpr std::string_view SourcePhrase = "테이블에 입력된 원본 데이터";
constexpr std::string_view RewardTypeError = "RewardType 세팅오류";
constexpr std::string_view CardRewardTypeError = "RewardType 세팅오류. 카드보상엔 카드만 들어간다!!!";
constexpr std::string_view RewardTermPrefix = "[챕터보상입력오류] <효과:";

// Rebuilds a call from its parsed parts for error texts; a call without a name shows just its
// bracketed arguments.
std::string CallText(const CallTerm& term) {
    return fmt::format("{}({})", term.Name.value_or(""), Join(term.Arguments, ","));
}

// A wrong value inside a call: no argument, or a number that does not convert.
void LogValueError(std::string_view reason) {
    CellLog.Error(fmt::format("[챕터 보상 값 오류] {}", reason));
}

// Checks only that an argument exists; its content is left to the caller, and further arguments
// are ignored.
engine::Result<std::string> FirstText(const CallTerm& term) {
    if (term.Arguments.empty()) {
        return engine::MakeError(fmt::format("{}: 인자가 없습니다", CallText(term)));
    }
    return term.Arguments.front();
}

engine::Result<std::int32_t> FirstNumber(const CallTerm& term) {
    engine::Result<std::string> text = FirstText(term);
    if (!text) {
        // This error already names the call, so it is passed on unchanged; the conversion error
        // below does not and gets the call text added.
        return std::move(text).TakeError();
    }
    engine::Result<std::int32_t> number = ToInt32(text.Value());
    if (!number) {
        return engine::MakeError(fmt::format("{}: {}", CallText(term), number.ErrorText()));
    }
    return number.Value();
}

// Entries are keyed by the enum member's description, not its name. The pointer refers into `dic`,
// so it must not outlive the map; null means the entry is absent.
template <engine::ReflectedEnum E> const std::string* Find(const CellMap& dic, E key) {
    auto it = dic.find(std::string(engine::EnumToDescription(key)));
    return it == dic.end() ? nullptr : &it->second;
}

// The ';'-joined reward calls of a stage-type or chapter-type entry. Nothing (logged) for a name that
// is no reward kind; an error, not yet logged, for a wrong value, which callers treat differently.
template <class Record, class Apply>
engine::Result<std::optional<Record>> BindRewardCalls(std::string_view str, Apply apply) {
    // Starts from the defaults, which stay in place for reward kinds the text does not mention.
    Record record;
    for (std::string_view piece : Split(str, ';')) {
        CallTerm term = Parse(piece);
        std::optional<RewardTypes> kind = NameToMember<RewardTypes>(term);
        if (!kind) {
            LogTermError(RewardTermPrefix, term);
            // One unknown name discards the whole entry, including the calls already applied.
            return std::optional<Record>();
        }
        engine::Result<void> applied = apply(record, *kind, term);
        if (!applied) {
            return std::move(applied).TakeError();
        }
    }
    return std::optional<Record>(std::move(record));
}

// Shared by ParseStageTypeRewardType and the Normal and Elite entries of a stage reward cell, so
// both accept the same text. A Card call with 30 and a Badge call with 5 set those two fields and
// leave InstanceBuffProb at its default.
engine::Result<std::optional<StageTypeRewardProbParseData>> BindStageTypeReward(std::string_view str) {
    return BindRewardCalls<StageTypeRewardProbParseData>(
        str, [](StageTypeRewardProbParseData& record, RewardTypes kind, const CallTerm& term) -> engine::Result<void> {
            std::int32_t* field = kind == RewardTypes::Card           ? &record.Card
                                  : kind == RewardTypes::Badge        ? &record.Badge
                                  : kind == RewardTypes::InstanceBuff ? &record.InstanceBuffProb
                                                                      : nullptr;
            if (!field) {
                // A known reward kind without a field here is accepted and skipped, and its
                // argument is not even looked at.
                return {};
            }
            engine::Result<std::int32_t> number = FirstNumber(term);
            if (!number) {
                return std::move(number).TakeError();
            }
            *field = number.Value();
            return {};
        });
}

// Reads a YAML reward cell and hands its map to the binder; the three failures share one wording.
template <class Record> std::optional<Record> ParseRewardYaml(std::string_view str) {
    // An empty cell counts as a failure here, not as a cell without rewards.
    if (str.empty()) {
        LogCellError("[챕터 보상 파싱 실패]", RewardSourcePhrase, str);
        return std::nullopt;
    }
    engine::Result<std::optional<CellMap>> read = ParseYaml(str);
    if (!read) {
        LogCellException("[챕터 보상 파싱 실패]", read.ErrorText(), RewardSourcePhrase, str);
        return std::nullopt;
    }
    // Reading can succeed and still yield no map; there is no error text to show then, so only the
    // cell is logged.
    if (!read.Value()) {
        LogCellError("[챕터 보상 파싱 실패]", RewardSourcePhrase, str);
        return std::nullopt;
    }
    Record record;
    // The record type picks the Setup overload. A failing binder has already logged its reason, so
    // this line adds the cell it came from, and the partly filled record is dropped.
    if (!util::Setup(record, *read.Value())) {
        LogCellError("[챕터 보상 세팅 실패]", RewardSourcePhrase, str);
        return std::nullopt;
    }
    return record;
}

} // namespace

std::optional<ChapterOpenConditionParseData> ParseYamlChapterOpenCondition(std::optional<std::string_view> str) {
    // Only an absent cell is a failure. A present cell with an unknown type text becomes condition
    // None without a log line.
    if (!str) {
        LogCellError("[챕터 클리어정보 파싱 실패]", RewardSourcePhrase, "");
        return std::nullopt;
    }
    std::vector<std::string_view> pieces = Split(*str, ':');
    ChapterOpenConditionParseData condition;
    // Reading the first piece unchecked relies on Split giving at least one piece, even for an
    // empty text.
    condition.chapterOpenConditionType = TypesUtil::FromDescription<Define::ChapterOpenConditionType>(Trim(pieces[0]))
                                             .value_or(Define::ChapterOpenConditionType::None);
    // Without a colon the value keeps its default. "T:3:9" gives the value "3", and the third
    // piece is ignored.
    if (pieces.size() > 1) {
        condition.value = std::string(Trim(pieces[1]));
    }
    return condition;
}

std::optional<StageRewardInfoParseData> ParseYamlStageRewardInfo(std::string_view str) {
    return ParseRewardYaml<StageRewardInfoParseData>(str);
}

std::optional<StageTypeRewardProbParseData> ParseStageTypeRewardType(std::string_view str) {
    // Two kinds of failure meet here: a wrong value comes back as an error and is logged below,
    // while an unknown name was logged by BindRewardCalls and comes back as an empty optional,
    // returned as it is.
    engine::Result<std::optional<StageTypeRewardProbParseData>> bound = BindStageTypeReward(str);
    if (!bound) {
        LogValueError(bound.ErrorText());
        return std::nullopt;
    }
    return std::move(bound.Value());
}

std::optional<StageSettingOptionsParseData> ParseYamlStageSettingOptions(std::string_view str) {
    CellMap lines;
    for (std::string_view line : Split(str, '\n')) {
        std::optional<std::pair<std::string_view, std::string_view>> pair = SplitPair(line);
        if (!pair) {
            // A line that does not split into a pair is skipped without failing the cell.
            continue;
        }
        // A repeated key fails the whole cell, so neither of the two values is silently preferred.
        if (!lines.try_emplace(std::string(pair->first), std::string(pair->second)).second) {
            LogCellError("[챕터 스테이지 옵션 셋팅 실패]", SourcePhrase, str);
            return std::nullopt;
        }
    }
    StageSettingOptionsParseData options;
    // RandomBlockCount is left out because SetSettingOptions takes nothing from the cell for it.
    for (StageSettingOptionsType type :
         {StageSettingOptionsType::EliteProbAddNumber, StageSettingOptionsType::EliteProbNumber,
          StageSettingOptionsType::EventProbAddNumber, StageSettingOptionsType::EventProbNumber,
          StageSettingOptionsType::NormalProbNumber, StageSettingOptionsType::CookProbNumber,
          StageSettingOptionsType::CookProbAddNumber}) {
        // Cannot fail the cell: an option that is missing keeps its default, and one that is no
        // number is logged and becomes 0.
        util::SetSettingOptions(options, type, lines);
    }
    return options;
}

std::optional<StageSetProbParseData> ParseYamlStageSet(std::string_view str) {
    // Only the parser gets the trimmed text; the log lines below show the cell as it was passed
    // in.
    const std::string_view cell = Trim(str);
    engine::Result<std::optional<CellMap>> read = ParseYaml(cell);
    if (!read) {
        LogCellException("[스테이지 셋팅]", read.ErrorText(), SourcePhrase, str);
        return std::nullopt;
    }
    StageSetProbParseData info;
    // The order matters: Setup may only run once a map is known to exist.
    if (!read.Value() || !util::Setup(info, *read.Value())) {
        LogCellError("[스테이지 셋팅실패]", SourcePhrase, str);
        return std::nullopt;
    }
    return info;
}

std::optional<ChapterRewardParseData> ParseYamlChapterRewardInfo(std::string_view str) {
    return ParseRewardYaml<ChapterRewardParseData>(str);
}

std::optional<ChapterTypeRewardProbData> ParseChapterTypeRewardType(std::string_view str) {
    engine::Result<std::optional<ChapterTypeRewardProbData>> bound = BindRewardCalls<ChapterTypeRewardProbData>(
        str, [](ChapterTypeRewardProbData& record, RewardTypes kind, const CallTerm& term) -> engine::Result<void> {
            // Badge is the one kind this record stores; other known kinds are accepted and skipped
            // with their arguments unread.
            if (kind != RewardTypes::Badge) {
                return {};
            }
            engine::Result<std::int32_t> number = FirstNumber(term);
            if (!number) {
                return std::move(number).TakeError();
            }
            record.Badge = number.Value();
            return {};
        });
    // Only wrong values need logging here, since BindRewardCalls has already reported an unknown
    // name.
    if (!bound) {
        LogValueError(bound.ErrorText());
        return std::nullopt;
    }
    return std::move(bound.Value());
}

CellMap ParseCustomStage(std::string_view str) {
    // The pairs go back as plain text: keys are not matched to an enum and values are not
    // converted here.
    return ParsePairs(str, "\n");
}

} // namespace Qorvel::DslUtil

namespace util {

using Qorvel::DslUtil::CallTerm;
using Qorvel::DslUtil::CellLog;
using Qorvel::DslUtil::CellMap;

namespace {

// Reports a wrong value and fails the binder.
bool Fail(const engine::Error& error) {
    Qorvel::DslUtil::CellLog.Error(fmt::format("[챕터 보상 값 오류] {}", error.Message));
    return false;
}

// For texts that are already complete messages: unlike the overload above, it adds no value-error
// prefix. Both return false so that a binder can report and leave in one statement.
bool Fail(std::string_view text) {
    CellLog.Error(text);
    return false;
}

} // namespace

// Binds each entry of a stage reward cell on its own. A missing entry leaves its fields at their
// defaults; a wrong value stops the binder at once with `info` partly filled, so callers must
// discard it on false. In the entries after Normal and Elite, a name that is no known kind is
// passed over without a log line.
bool Setup(Qorvel::StageRewardInfoParseData& info, const CellMap& dic) {
    using Qorvel::RewardTypes;
    using Qorvel::StageRewardType;
    using namespace Qorvel::DslUtil;

    for (auto [key, field] :
         {std::pair{StageRewardType::Normal, &info.Normal}, std::pair{StageRewardType::Elite, &info.Elite}}) {
        if (const std::string* value = Find(dic, key)) {
            auto bound = BindStageTypeReward(*value);
            // Only a wrong value fails the cell. An unknown reward name, already logged, just
            // leaves this field empty and the binder goes on.
            if (!bound) {
                return Fail(std::move(bound).TakeError());
            }
            *field = std::move(bound.Value());
        }
    }
    if (const std::string* value = Find(dic, StageRewardType::Card)) {
        // This entry is read as one call, not as a ';'-joined list.
        CallTerm term = Parse(*value);
        if (std::optional<RewardTypes> kind = NameToMember<RewardTypes>(term)) {
            // A known kind other than Card is a failure, while an unknown name leaves the field
            // untouched.
            if (*kind != RewardTypes::Card) {
                return Fail(CardRewardTypeError);
            }
            engine::Result<std::int32_t> number = FirstNumber(term);
            if (!number) {
                return Fail(std::move(number).TakeError());
            }
            info.Card = number.Value();
        }
    }
    if (const std::string* value = Find(dic, StageRewardType::StartBuff)) {
        for (std::string_view piece : Split(*value, ';')) {
            CallTerm term = Parse(piece);
            std::optional<Qorvel::StartPointType> kind = NameToMember<Qorvel::StartPointType>(term);
            // An empty `kind` equals neither value, so unknown names fall through both branches,
            // as do other start point kinds. When a kind is repeated, its last call wins.
            if (kind == Qorvel::StartPointType::InstanceBuff) {
                engine::Result<std::int32_t> number = FirstNumber(term);
                if (!number) {
                    return Fail(std::move(number).TakeError());
                }
                info.StartPointBuff = number.Value();
            } else if (kind == Qorvel::StartPointType::Ad) {
                engine::Result<std::string> text = FirstText(term);
                if (!text) {
                    return Fail(std::move(text).TakeError());
                }
                info.StartPointAd = std::move(text.Value());
            }
        }
    }
    if (const std::string* value = Find(dic, StageRewardType::Event)) {
        CallTerm term = Parse(*value);
        if (std::optional<RewardTypes> kind = NameToMember<RewardTypes>(term)) {
            // The skip advert is the one reward allowed here, and its argument is kept as text
            // rather than read as a number.
            if (*kind != RewardTypes::Ad) {
                return Fail(RewardTypeError);
            }
            engine::Result<std::string> text = FirstText(term);
            if (!text) {
                return Fail(std::move(text).TakeError());
            }
            info.EventSkipAd = std::move(text.Value());
        }
    }
    if (const std::string* value = Find(dic, StageRewardType::VendingMachine)) {
        for (std::string_view piece : Split(*value, ';')) {
            CallTerm term = Parse(piece);
            std::optional<RewardTypes> kind = NameToMember<RewardTypes>(term);
            if (!kind) {
                continue;
            }
            // The two accepted kinds fill different fields: InstanceBuff needs a number, Ad keeps
            // its text.
            if (*kind == RewardTypes::InstanceBuff) {
                engine::Result<std::int32_t> number = FirstNumber(term);
                if (!number) {
                    return Fail(std::move(number).TakeError());
                }
                info.VendingMachine = number.Value();
            } else if (*kind == RewardTypes::Ad) {
                engine::Result<std::string> text = FirstText(term);
                if (!text) {
                    return Fail(std::move(text).TakeError());
                }
                info.VendingMachineAd = std::move(text.Value());
            } else {
                // Stricter than the StartBuff entry: a known kind that does not belong here fails
                // the whole cell.
                return Fail(RewardTypeError);
            }
        }
    }
    if (const std::string* value = Find(dic, StageRewardType::RestArea)) {
        for (std::string_view piece : Split(*value, ';')) {
            CallTerm term = Parse(piece);
            std::optional<RewardTypes> kind = NameToMember<RewardTypes>(term);
            if (!kind) {
                continue;
            }
            if (*kind != RewardTypes::Ad) {
                return Fail(RewardTypeError);
            }
            engine::Result<std::string> text = FirstText(term);
            if (!text) {
                return Fail(std::move(text).TakeError());
            }
            // Several Ad calls are allowed, each overwriting the one before, so the last one
            // stays.
            info.RestAreaAd = std::move(text.Value());
        }
    }
    return true;
}

bool Setup(Qorvel::StageSetProbParseData& info, const CellMap& dic) {
    using Qorvel::StageSetProbType;
    for (auto [key, field] :
         {std::pair{StageSetProbType::Stage, &info.Stage}, std::pair{StageSetProbType::Event, &info.Event}}) {
        const std::string* value = Qorvel::DslUtil::Find(dic, key);
        // Both keys are required: unlike in the reward cells, a missing one fails the cell, and
        // the log names it.
        if (!value) {
            return Fail(fmt::format("스테이지 셋팅 키 없음: {}", engine::EnumToDescription(key)));
        }
        engine::Result<std::int32_t> number = Qorvel::DslUtil::ToInt32(*value);
        // No fallback value is used: text that does not convert fails the cell, with the key in
        // the message.
        if (!number) {
            return Fail(fmt::format("스테이지 셋팅 {}: {}", engine::EnumToDescription(key), number.ErrorText()));
        }
        *field = number.Value();
    }
    return true;
}

bool Setup(Qorvel::ChapterRewardParseData& info, const CellMap& dic) {
    using Qorvel::ChapterRewardCase;
    for (auto [key, field] : {std::pair{ChapterRewardCase::FirstClear, &info.FirstClear},
                              std::pair{ChapterRewardCase::GameOver, &info.GameOver},
                              std::pair{ChapterRewardCase::NormalClear, &info.NormalClear}}) {
        // The reward text is copied as it stands and not parsed here. A case missing from the cell
        // keeps its default.
        if (const std::string* value = Qorvel::DslUtil::Find(dic, key)) {
            *field = *value;
        }
    }
    // This overload has no failing path, but returns bool because ParseRewardYaml tests the result
    // of the Setup it calls.
    return true;
}

void SetSettingOptions(Qorvel::StageSettingOptionsParseData& info, Qorvel::StageSettingOptionsType type,
                       const CellMap& dic) {
    using Qorvel::StageSettingOptionsType;
    // Stays null for a value that matches no case, which the look-up below treats like a missing
    // option.
    std::int32_t* field = nullptr;
    switch (type) {
    case StageSettingOptionsType::EliteProbNumber:
        field = &info.EliteProbInitNumber;
        break;
    case StageSettingOptionsType::EliteProbAddNumber:
        field = &info.EliteProbAddNumber;
        break;
    case StageSettingOptionsType::EventProbNumber:
        field = &info.EventProbInitNumber;
        break;
    case StageSettingOptionsType::EventProbAddNumber:
        field = &info.EventProbAddNumber;
        break;
    case StageSettingOptionsType::NormalProbNumber:
        field = &info.NormalProbInitNumber;
        break;
    case StageSettingOptionsType::CookProbNumber:
        field = &info.CookProbInitNumber;
        break;
    case StageSettingOptionsType::CookProbAddNumber:
        field = &info.CookProbAddNumber;
        break;
    case StageSettingOptionsType::RandomBlockCount:
        return; // only the server sends it
    }
    // The map is searched by the same type that chose the field, so an option's text cannot land
    // in another option's field.
    const std::string* value = field ? Qorvel::DslUtil::Find(dic, type) : nullptr;
    if (!value) {
        return;
    }
    engine::Result<std::int32_t> number = Qorvel::DslUtil::ToInt32(*value);
    // A value that is present but not a number, such as "abc", overwrites the default with 0; only
    // a missing option keeps the default.
    if (!number) {
        CellLog.Error(
            fmt::format("[챕터 스테이지 옵션 변환 오류] {}: {}", engine::EnumToDescription(type), number.ErrorText()));
        *field = 0;
        return;
    }
    *field = number.Value();
}

} // namespace util
