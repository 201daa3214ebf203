
/*
 * Checks the enumeration tables: every listed member must survive conversion by name, number and
 * description text, and the lists must hold the expected members. Ops turns one enumeration into
 * an EnumOps record of numbers, texts and function pointers, so the checks loop over all types
 * without being templates themselves. AllEnums collects these records by including the .def lists
 * with macros that keep only the type names. The remaining tests pin single values, gaps,
 * spellings, the JSON converter and the forms in which an enumeration travels. A changed member
 * usually means changing the .def list and the expected counts here together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "app/EnumUtil.h"
#include "data/TypesUtil.h"
#include "data/enums/DefineEnums.h"
#include "data/enums/GlobalEnums.h"
#include "data/enums/ProtocolEnums.h"
#include "data/enums/QorvelEnums.h"
#include "support/LogCapture.h"

namespace {

using engine::EnumForm;
using Number = std::int64_t;

// What the typed conversions give for one member, seen through numbers, so that the checks are compiled
// once rather than once per enumeration (the test build runs under sanitizers).
struct Trip {
    // Holds a text rather than an optional: a value without a member gives an empty name, as the
    // InstanceBuffType check further down shows for 0.
    std::string_view ToName;
    std::optional<Number> FromName;
    std::optional<Number> ToEnumStringOfName;
    std::optional<Number> FromNumber;
    std::optional<Number> ToEnumStringOfNumber;
    std::optional<std::string_view> GetDescription;
    std::optional<std::string_view> WriteJson;
    std::optional<Number> ReadJson;                // of what WriteJson gave
    std::optional<Number> FromDescription;         // Qorvel::TypesUtil, of the table's text
    std::optional<Number> ToEnumDescriptionString; // EnumUtil, of the table's text
    std::optional<Number> FromDescriptionOfName;   // a member name taken as a description text
};

// One enumeration with its type erased. The function pointers are instantiated for the concrete
// type in Ops, while callers pass and receive only numbers and texts.
struct EnumOps {
    std::string_view TypeName;
    engine::EnumTravel Travel;
    std::vector<engine::EnumIndex::Row> Entries; // table order
    Trip (*RoundTrip)(const engine::EnumIndex::Row& row);
    std::optional<Number> (*FromName)(std::string_view);
    std::optional<Number> (*FromNumber)(Number);
    // Casts the number to the enumeration without checking that a member has it, which lets
    // ExpectGap ask about numbers in a gap.
    std::optional<std::string_view> (*GetDescription)(Number);
};

// Keeps "nothing found" apart from a member numbered 0: nullopt stays nullopt, and a found value
// becomes its number.
template <class E> std::optional<Number> AsNumber(std::optional<E> value) {
    return value ? std::optional<Number>(engine::EnumToNumber(*value)) : std::nullopt;
}

// Runs one table row through all conversions and only records the results; CheckRoundTrips decides
// what they must be. The row must come from the table of E, since its number is cast straight to
// E.
template <class E> Trip RoundTrip(const engine::EnumIndex::Row& row) {
    const E value = static_cast<E>(row.Value);
    Trip trip;
    trip.ToName = engine::EnumToName(value);
    trip.FromName = AsNumber(engine::EnumFromName<E>(row.Name));
    trip.ToEnumStringOfName = AsNumber(EnumUtil::ToEnumString<E>(row.Name));
    trip.FromNumber = AsNumber(engine::EnumFromNumber<E>(row.Value));
    // ToEnumString takes a text, so the number travels as its decimal digits: 15 is passed as
    // "15". The same function is given the member name above.
    trip.ToEnumStringOfNumber = AsNumber(EnumUtil::ToEnumString<E>(std::to_string(row.Value)));
    trip.GetDescription = EnumUtil::GetDescription(value);
    trip.WriteJson = Qorvel::JsonEnumConverter<E>::WriteJson(value);
    // Reads back exactly what WriteJson produced, including nullopt for a member without a text,
    // so WriteJson has to run first.
    trip.ReadJson = AsNumber(Qorvel::JsonEnumConverter<E>::ReadJson(trip.WriteJson));
    trip.FromDescription = AsNumber(Qorvel::TypesUtil::FromDescription<E>(row.Description));
    trip.ToEnumDescriptionString = AsNumber(EnumUtil::ToEnumDescriptionString<E>(row.Description));
    trip.FromDescriptionOfName = AsNumber(Qorvel::TypesUtil::FromDescription<E>(row.Name));
    return trip;
}

// The record is a function-local static, built on the first call for E and kept until the program
// ends. The pointers in AllEnums and the references in the tests rely on that lifetime.
template <class E> const EnumOps& Ops() {
    static const EnumOps ops = [] {
        // Aggregate initialisation follows the field order of EnumOps, so reordering the fields
        // means reordering this list. The three null pointers are filled below, before the record
        // is returned.
        EnumOps o{engine::EnumTypeName<E>(), engine::EnumTravelOf<E>(), {}, &RoundTrip<E>, nullptr, nullptr, nullptr};
        for (const auto& entry : engine::EnumInfo<E>::Entries()) {
            o.Entries.push_back({engine::EnumToNumber(entry.Value), entry.Name, entry.Description});
        }
        // These lambdas capture nothing, which is what lets them convert to the plain function
        // pointers of EnumOps; E is fixed when the template is instantiated.
        o.FromName = [](std::string_view name) { return AsNumber(engine::EnumFromName<E>(name)); };
        o.FromNumber = [](Number number) { return AsNumber(engine::EnumFromNumber<E>(number)); };
        o.GetDescription = [](Number number) { return EnumUtil::GetDescription(static_cast<E>(number)); };
        return o;
    }();
    return ops;
}

// Gives null for the void that closes the type list. The if constexpr is needed because Ops<void>
// would not compile, and the discarded branch is not instantiated.
template <class E> const EnumOps* OpsPointer() {
    if constexpr (std::is_void_v<E>) {
        return nullptr;
    } else {
        return &Ops<E>();
    }
}

// Every enumeration of the lists, in list order (the trailing void closes the list).
template <class... E> std::vector<const EnumOps*> OpsOf() {
    using Getter = const EnumOps* (*)();
    // Takes the address of one getter per type, so the loop below is ordinary run-time code and
    // the pack is expanded only here.
    static constexpr Getter getters[] = {&OpsPointer<E>...};
    std::vector<const EnumOps*> all;
    for (Getter getter : getters) {
        if (const EnumOps* ops = getter()) {
            all.push_back(ops);
        }
    }
    return all;
}

// Turns a .def list into template arguments: with the qualifier Define::, an entry named ITEM_TYPE
// becomes "Define:: ITEM_TYPE,". The member and end macros expand to nothing. The qualifier is
// expanded where an entry is used, so it must be defined anew before each include. The comma after
// the last entry is why the list needs a closing void.
#define QORVEL_ENUM(Name, ...) QORVEL_ENUM_QUALIFIER Name,
#define QORVEL_MEMBER(Name, Value, Text)
#define QORVEL_PLAIN(Name, Value)
#define QORVEL_END(Name)
const std::vector<const EnumOps*>& AllEnums() {
    // Holds pointers to the static records of Ops, in the order of the includes: Define, Qorvel,
    // global, then Qorvel::ProtocolEnum.
    static const std::vector<const EnumOps*> all = OpsOf<
#define QORVEL_ENUM_QUALIFIER Define::
#include "data/enums/DefineEnums.def"
#undef QORVEL_ENUM_QUALIFIER
#define QORVEL_ENUM_QUALIFIER Qorvel::
#include "data/enums/QorvelEnums.def"
#undef QORVEL_ENUM_QUALIFIER
#define QORVEL_ENUM_QUALIFIER ::
#include "data/enums/GlobalEnums.def"
#undef QORVEL_ENUM_QUALIFIER
#define QORVEL_ENUM_QUALIFIER Qorvel::ProtocolEnum::
#include "data/enums/ProtocolEnums.def"
#undef QORVEL_ENUM_QUALIFIER
        void>();
    return all;
}
#undef QORVEL_ENUM
#undef QORVEL_MEMBER
#undef QORVEL_PLAIN
#undef QORVEL_END

// Member counts as the game data declares them (a plain array: a long initializer list of strings is
// slow to compile under the sanitizers).
struct MemberCount {
    // Must equal the TypeName of the enumeration: dots between the parts, and no prefix for a
    // global one such as CommandType.
    std::string_view TypeName;
    std::size_t Members;
};
// Written out by hand instead of being taken from the .def lists, so a member lost or added there
// shows up as a difference. The order of the rows does not matter, because they are compared as a
// map.
constexpr MemberCount expectedMemberCounts[] = {
    {"Define.ITEM_TYPE", 15},
    {"Qorvel.ShopCategory", 5},
    {"Qorvel.RefreshType", 2},
    {"Qorvel.RewardProperty", 3},
    {"Qorvel.RandomboxType", 2},
    {"Qorvel.AdRewardType", 8},
    {"Define.UserState", 4},
    {"Define.LobbyState", 15},
    {"Define.ContentsUnlockType", 15},
    {"Define.LangType", 2},
    {"Define.Store", 3},
    {"Define.MailType", 2},
    {"Define.MailState", 3},
    {"Define.ItemState", 2},
    {"Qorvel.Global_Data", 9},
    {"Qorvel.MissionCategoryType", 5},
    {"Qorvel.MissionStateType", 3},
    {"Qorvel.StatisticType", 16},
    {"Qorvel.StatisticRecordType", 2},
    {"Qorvel.StatisticUpdateType", 4},
    {"Qorvel.StatisticCalculateType", 2},
    {"Qorvel.BattlePassScoreType", 5},
    {"Define.ScoreInfoEnum", 12},
    {"Define.GameType", 4},
    {"Define.GameStateType", 4},
    {"Define.ChapterClearType", 3},
    {"Define.HistoryStateType", 4},
    {"Qorvel.ChapterType", 3},
    {"Define.ChapterOpenConditionType", 3},
    {"Qorvel.ChapterRewardCase", 3},
    {"Qorvel.ChapterOptionInfoType", 28},
    {"Qorvel.ChapterExpType", 2},
    {"Qorvel.StageType", 8},
    {"Qorvel.StageEventType", 30},
    {"Qorvel.StageRewardType", 7},
    {"Qorvel.StageSetProbType", 4},
    {"Qorvel.StageSettingOptionsType", 8},
    {"Qorvel.StageProperty", 6},
    {"Qorvel.StartPointType", 3},
    {"Qorvel.RewardTypes", 8},
    {"Define.RestAreaState", 4},
    {"Define.CardResultEnum", 4},
    {"Qorvel.EventSequenceType", 2},
    {"Qorvel.EventPositiveType", 3},
    {"Qorvel.EventConditionType", 4},
    {"Qorvel.EventDialogSettingButtonProperty", 7},
    {"Qorvel.EventDialogSettingButtonType", 3},
    {"Qorvel.SettingCondition", 2},
    {"Qorvel.SkillType", 8},
    {"Qorvel.SkillProperty", 7},
    {"CommandType", 2},
    {"Qorvel.ConditionType", 2},
    {"Qorvel.EffectType", 60},
    {"Qorvel.TargetType", 7},
    {"Qorvel.SkillOptionType", 11},
    {"Qorvel.SkillCardType", 131},
    {"UnlockCardCondition", 3},
    {"Qorvel.BuffId", 110},
    {"Qorvel.BuffType", 3},
    {"Qorvel.BuffTurnType", 5},
    {"Qorvel.IBResetType", 6},
    {"Qorvel.ESEResetType", 3},
    {"Qorvel.InstanceBuffType", 86},
    {"Qorvel.SeasonBuffType", 1},
    {"Qorvel.MonsterType", 2},
    {"Qorvel.IntentionType", 6},
    {"Define.IntentionEffect", 6},
    {"Qorvel.EnemyBehaviourConditionType", 17},
    {"Qorvel.EnemyBehaviourProperty", 5},
    {"EquipmentGrade", 7},
    {"EquipmentType", 7},
    {"EquipmentSlotType", 7},
    {"Qorvel.EquipmentBasicStatusType", 7},
    {"Qorvel.EquipmentOptionType", 7},
    {"Qorvel.EquipmentProperty", 6},
    {"Define.EquipUpgrade", 4},
    {"Qorvel.ScrollUseType", 2},
    {"Qorvel.TranscendenceAddType", 2},
    {"Qorvel.ProtocolEnum.ResultCode", 139},
};

std::map<std::string, std::size_t> ExpectedMemberCounts() {
    std::map<std::string, std::size_t> counts;
    for (const MemberCount& count : expectedMemberCounts) {
        counts.emplace(std::string(count.TypeName), count.Members);
    }
    return counts;
}

// Checks all rows of one enumeration. The outer trace names the type and the inner one the member,
// so a failure in this shared code can be located.
void CheckRoundTrips(const EnumOps& e) {
    SCOPED_TRACE(std::string(e.TypeName));
    std::set<std::string_view> names;
    std::set<Number> numbers;
    for (const auto& entry : e.Entries) {
        SCOPED_TRACE(std::string(entry.Name));
        EXPECT_TRUE(names.insert(entry.Name).second) << "duplicate name";
        // Numbers have to be unique because FromNumber can return only one member; with an alias
        // the check by number would fail for one of the two.
        EXPECT_TRUE(numbers.insert(entry.Value).second) << "duplicate value";
        const Trip trip = e.RoundTrip(entry);

        // By member name.
        EXPECT_EQ(trip.ToName, entry.Name);
        // Comparing an optional with a plain number also fails when the optional is empty, so no
        // separate has_value check is needed.
        EXPECT_EQ(trip.FromName, entry.Value);
        EXPECT_EQ(trip.ToEnumStringOfName, entry.Value);

        // By number.
        EXPECT_EQ(trip.FromNumber, entry.Value);
        EXPECT_EQ(trip.ToEnumStringOfNumber, entry.Value);

        // By description text.
        if (entry.Description.empty()) {
            // An empty description means that the member has no text. It must then be written as
            // null, and the empty text must not find it.
            EXPECT_EQ(trip.GetDescription, std::nullopt);
            EXPECT_EQ(trip.WriteJson, std::nullopt);
            EXPECT_EQ(trip.ReadJson, std::nullopt);
            EXPECT_EQ(trip.FromDescription, std::nullopt);
            // The member name must not serve as a fallback for the absent text. Not-equal is used
            // instead of nullopt because the name may be the description of another member.
            EXPECT_NE(trip.FromDescriptionOfName, entry.Value);
            continue;
        }
        EXPECT_EQ(trip.GetDescription, entry.Description);
        EXPECT_EQ(trip.WriteJson, entry.Description);
        // Finds the member that a look-up by text must return. For result code 102 the search
        // starts at 102, meets 101 with the same text and ends at 101, so reading back 102 is
        // expected to give 101. For a text used once it stays at the member's own number.
        Number lowest = entry.Value;
        for (const auto& other : e.Entries) {
            if (other.Description == entry.Description) {
                lowest = std::min(lowest, other.Value);
            }
        }
        EXPECT_EQ(trip.ReadJson, lowest);
        EXPECT_EQ(trip.FromDescription, lowest);
        EXPECT_EQ(trip.ToEnumDescriptionString, lowest);
    }
}

TEST(EnumTables, EveryEnumerationRoundTripsByNameNumberAndDescription) {
    // Has to exist before the loop, so that warnings raised by the conversions are counted.
    // Look-ups that find nothing, such as a textless member's name taken as a description, must
    // stay silent too.
    testsupport::LogCapture log;
    for (const EnumOps* e : AllEnums()) {
        CheckRoundTrips(*e);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(EnumTables, DescriptionTextsNameOneMemberSaveTheKnownSharedOne) {
    // A shared text can only ever find its lowest-valued member; the result codes 101 and 102 share theirs.
    std::vector<std::string> shared;
    for (const EnumOps* e : AllEnums()) {
        // A new set per enumeration: look-ups are made within one type, so the same text in two
        // enumerations is no clash.
        std::set<std::string_view> texts;
        for (const auto& entry : e->Entries) {
            // Lists the later member of a pair in table order, not the first. Empty descriptions
            // are left out, since they stand for no text.
            if (!entry.Description.empty() && !texts.insert(entry.Description).second) {
                shared.push_back(std::string(e->TypeName) + " " + std::string(entry.Name));
            }
        }
    }
    // Compares the full list, so a new shared text fails the test, and so does the disappearance
    // of the known one.
    EXPECT_EQ(shared, std::vector<std::string>{"Qorvel.ProtocolEnum.ResultCode NotEnoughTranscendenceScroll"});
}

TEST(EnumTables, EveryEnumerationIsListedWithAllItsMembers) {
    std::map<std::string, std::size_t> actual;
    std::size_t members = 0;
    for (const EnumOps* e : AllEnums()) {
        // The insertion fails when two records carry the same type name, for instance when an
        // enumeration is listed twice.
        EXPECT_TRUE(actual.emplace(std::string(e->TypeName), e->Entries.size()).second) << e->TypeName;
        members += e->Entries.size();
    }
    // The map comparison finds an enumeration that is absent, unexpected or of another size. The
    // totals below have to be raised as well when an enumeration or a member is added.
    EXPECT_EQ(actual, ExpectedMemberCounts());
    EXPECT_EQ(actual.size(), 79u);
    EXPECT_EQ(members, 965u);
}

// Leaving out the description does not skip that check: it asserts that the member has no text and
// GetDescription gives nullopt.
void ExpectMember(const EnumOps& e, Number number, std::string_view name, std::string_view description = {}) {
    SCOPED_TRACE(std::string(e.TypeName) + " " + std::to_string(number));
    EXPECT_EQ(e.FromNumber(number), number);
    EXPECT_EQ(e.FromName(name), number);
    EXPECT_EQ(e.GetDescription(number), description.empty() ? std::nullopt : std::optional(description));
}

// Asserts that no member has this number: the look-up must give nothing instead of a neighbouring
// member or a bare number.
void ExpectGap(const EnumOps& e, Number number) {
    SCOPED_TRACE(std::string(e.TypeName) + " " + std::to_string(number));
    EXPECT_EQ(e.FromNumber(number), std::nullopt);
    EXPECT_EQ(e.GetDescription(number), std::nullopt);
}

TEST(EnumTables, ValuesOutOfDeclarationOrderAndGaps) {
    // From -1 to 15 there are 17 numbers; without the gaps 6 and 7 that leaves 15, the member
    // count expected above.
    const EnumOps& itemType = Ops<Define::ITEM_TYPE>();
    ExpectMember(itemType, -1, "ITEM_TYPE_NONE");
    ExpectMember(itemType, 0, "ITEM_TYPE_CASH", "캐시");
    ExpectMember(itemType, 5, "ITEM_TYPE_STAMINA", "스태미너");
    ExpectGap(itemType, 6);
    ExpectGap(itemType, 7);
    ExpectMember(itemType, 8, "ITEM_TYPE_ETC", "전투재시작티켓");
    ExpectMember(itemType, 15, "ITEM_TYPE_MAX");
    ExpectGap(itemType, 16);

    // The numbers go in tens here, so 1 must not be taken for the second member.
    ExpectGap(Ops<Define::UserState>(), 1);
    ExpectMember(Ops<Define::UserState>(), 10, "IsLobby");
    ExpectMember(Ops<Define::UserState>(), 20, "IsChapter");
    ExpectMember(Ops<Define::UserState>(), 30, "IsBattle");

    // None has a text in this enumeration, while None in StartPointType has none, so the name
    // alone does not tell whether a description exists.
    ExpectMember(Ops<Qorvel::StageEventType>(), -1, "None", "없음");
    ExpectMember(Ops<Qorvel::StageEventType>(), 0, "ReinforceCard", "카드강화선택");
    ExpectMember(Ops<Qorvel::StageEventType>(), 28, "Next", "다음으로");
    ExpectMember(Ops<Qorvel::StartPointType>(), -1, "None");
    ExpectMember(Ops<Qorvel::StartPointType>(), 0, "InstanceBuff", "버프");
    ExpectMember(Ops<Qorvel::RewardTypes>(), 6, "Ad", "광고");
    ExpectMember(Ops<Define::Store>(), -1, "None");
    ExpectMember(Ops<Define::Store>(), 1, "GooglePlay");

    // With 131 members and numbers up to 999999 this table is sparse, so a number can't serve as
    // an index into the entries.
    const EnumOps& skillCard = Ops<Qorvel::SkillCardType>();
    ExpectGap(skillCard, 0);
    ExpectMember(skillCard, 77, "SKILLCARD_SHORT_SWORD");
    ExpectGap(skillCard, 78);
    ExpectMember(skillCard, 79, "SKILLCARD_WIZARD_STAFF");
    ExpectGap(skillCard, 80);
    ExpectMember(skillCard, 900, "SKILLCARD_INJURY");
    ExpectMember(skillCard, 1013, "SKILLCARD_CURSE_SAUCESTUFFED");
    ExpectMember(skillCard, 10028, "SKILLCARD_EQUIP_FLOWER_RING");
    ExpectMember(skillCard, 999999, "SKILLCARD_TEST");

    const EnumOps& snack = Ops<Qorvel::InstanceBuffType>();
    ExpectGap(snack, 4);
    ExpectGap(snack, 23);
    ExpectMember(snack, 75, "INSTNACE_BUFF_2TURN_GET_VANISH_CARD");
    ExpectMember(snack, 1009, "SEASON_INSTNACE_BUFF_BATTLE_FINISH_HEAL_SHELTER_HEAL_BAN");

    ExpectMember(Ops<Define::MailState>(), 4, "Delete", "삭제");
    ExpectGap(Ops<Define::MailState>(), 3);
    // The descriptions are themselves digits: "5" and "1000" are found here as texts, not parsed
    // as numbers.
    ExpectMember(Ops<EquipmentGrade>(), 5, "Ultimate", "5");
    ExpectGap(Ops<EquipmentGrade>(), 6);
    ExpectMember(Ops<EquipmentGrade>(), 1000, "Season", "1000");
    // Count is not the end marker here: ALL follows it with number 5, so a loop that stops at
    // Count would leave ALL out.
    ExpectMember(Ops<Qorvel::EquipmentBasicStatusType>(), 4, "Count");
    ExpectMember(Ops<Qorvel::EquipmentBasicStatusType>(), 5, "ALL", "올스탯");
    ExpectMember(Ops<Qorvel::BuffId>(), 102, "test1", "test1");
    ExpectMember(Ops<Qorvel::BuffId>(), 109, "AttackIncrease", "공격력증가");

    const EnumOps& resultCode = Ops<Qorvel::ProtocolEnum::ResultCode>();
    ExpectMember(resultCode, 1, "Success");
    ExpectMember(resultCode, 83, "InvalidStageType");
    ExpectGap(resultCode, 84);
    ExpectGap(resultCode, 87);
    ExpectMember(resultCode, 88, "CurrencyError");
    ExpectMember(resultCode, 142, "InvalidInstanceBuffGrade");
}

TEST(EnumTables, MisspelledNamesTravelAsWritten) {
    struct Case {
        // A reference is enough, since the records returned by Ops outlive the test.
        const EnumOps& Enum;
        Number Value;
        std::string_view Written;
        std::string_view Corrected;
    };
    const Case cases[] = {
        {Ops<Qorvel::ShopCategory>(), 4, "Stanima", "Stamina"},
        {Ops<Qorvel::ConditionType>(), 0, "Feeze", "Freeze"},
        {Ops<Qorvel::TargetType>(), 2, "EnemyTargeIndex", "EnemyTargetIndex"},
        {Ops<Qorvel::SettingCondition>(), 1, "Conditoin", "Condition"},
        {Ops<Qorvel::EventPositiveType>(), 2, "Netural", "Neutral"},
        {Ops<Qorvel::BattlePassScoreType>(), 0, "SIngleStageClear", "SingleStageClear"},
        {Ops<Qorvel::BattlePassScoreType>(), 2, "SIngleChapterClear", "SingleChapterClear"},
        {Ops<Qorvel::StatisticRecordType>(), 0, "Alaways", "Always"},
        {Ops<Qorvel::ProtocolEnum::ResultCode>(), 12, "NotPrivodedToken", "NotProvidedToken"},
        {Ops<Qorvel::ProtocolEnum::ResultCode>(), 55, "AleadySeasonRewarded", "AlreadySeasonRewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Written));
        EXPECT_EQ(c.Enum.FromName(c.Written), c.Value);
        // The corrected spelling must find nothing. Correcting a name in the table therefore fails
        // both checks: the written name is gone and the corrected one is found.
        EXPECT_EQ(c.Enum.FromName(c.Corrected), std::nullopt);
    }
}

TEST(EnumTables, ButtonTypeTextsKeepTheirBlank) {
    using Qorvel::EventDialogSettingButtonType;
    EXPECT_EQ(Qorvel::TypesUtil::FromDescription<EventDialogSettingButtonType>("버튼 1"),
              EventDialogSettingButtonType::Button1);
    EXPECT_EQ(Qorvel::TypesUtil::FromDescription<EventDialogSettingButtonType>("버튼 2"),
              EventDialogSettingButtonType::Button2);
    EXPECT_EQ(EnumUtil::GetDescription(EventDialogSettingButtonType::Button3), "버튼 3");
    // The match is exact: a blank that is absent, doubled, leading or trailing, a tab in its
    // place, and the member name all find nothing.
    for (std::string_view text : {"버튼1", "버튼 1 ", " 버튼 1", "버튼  1", "버튼\t1", "Button1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Qorvel::TypesUtil::FromDescription<EventDialogSettingButtonType>(text), std::nullopt);
    }
}

TEST(EnumTables, DescriptionLookUpsOfTheGameData) {
    EXPECT_EQ(EnumUtil::GetDescription(CommandType::Targeting), "타겟선택");
    EXPECT_EQ(EnumUtil::ToEnumDescriptionString<CommandType>("타겟선택"), CommandType::Targeting);
    // The member name is no substitute for the description text, even though the member exists.
    EXPECT_EQ(EnumUtil::ToEnumDescriptionString<CommandType>("Targeting"), std::nullopt);

    using Qorvel::ProtocolEnum::ResultCode;
    EXPECT_EQ(EnumUtil::GetDescription(ResultCode::NotEnoughTranscendenceScroll), "강화스크롤 부족함");
    // The text comes from one member and finds the other: the shared text leads to the one with
    // the lower number, 101.
    EXPECT_EQ(EnumUtil::ToEnumDescriptionString<ResultCode>("강화스크롤 부족함"), ResultCode::NotEnoughReinforceScroll);
    EXPECT_EQ(EnumUtil::GetDescription(ResultCode::Success), std::nullopt);

    using Qorvel::EffectType;
    EXPECT_EQ(Qorvel::TypesUtil::FromDescription<EffectType>("일반공격"), EffectType::NormalAttack);
    // Neither the name, nor digits, nor the empty text, nor a known text with a trailing blank is
    // accepted.
    for (std::string_view text : {"NormalAttack", "1", "", "일반공격 ", "없음 "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Qorvel::TypesUtil::FromDescription<EffectType>(text), std::nullopt);
    }
    EXPECT_EQ(EnumUtil::GetDescription(Define::LangType::EN), "en");
    EXPECT_EQ(EnumUtil::GetDescription(Qorvel::SkillType::Curse), "저주");
    EXPECT_EQ(Qorvel::TypesUtil::FromDescription<EquipmentGrade>("3"), EquipmentGrade::Hero);
}

TEST(EnumTables, ConverterWritesNullForMembersWithoutText) {
    using Define::ITEM_TYPE;
    using Converter = Qorvel::JsonEnumConverter<ITEM_TYPE>;
    EXPECT_EQ(Converter::WriteJson(ITEM_TYPE::ITEM_TYPE_GOLD), "골드");
    EXPECT_EQ(Converter::WriteJson(ITEM_TYPE::ITEM_TYPE_NONE), std::nullopt);
    EXPECT_EQ(Converter::WriteJson(ITEM_TYPE::ITEM_TYPE_MAX), std::nullopt);
    // 6 is a gap in ITEM_TYPE. A value without a member is written as null, just like a member
    // without a text, and not as its digits.
    EXPECT_EQ(Converter::WriteJson(static_cast<ITEM_TYPE>(6)), std::nullopt);
    EXPECT_EQ(Converter::ReadJson("ITEM_TYPE_NONE"), std::nullopt);
    EXPECT_EQ(Converter::ReadJson("골드"), ITEM_TYPE::ITEM_TYPE_GOLD);
    // Null stays null here, whereas ReadColumn below turns it into the value numbered 0.
    EXPECT_EQ(Converter::ReadJson(std::nullopt), std::nullopt);
}

// The result is true for another enumeration, for a string and for an int as well, so it says
// nothing about whether a type fits this converter.
TEST(EnumTables, ConverterAcceptsEveryType) {
    using Converter = Qorvel::JsonEnumConverter<Define::ITEM_TYPE>;
    EXPECT_TRUE(Converter::CanConvert(typeid(Define::ITEM_TYPE)));
    EXPECT_TRUE(Converter::CanConvert(typeid(Qorvel::StageType)));
    EXPECT_TRUE(Converter::CanConvert(typeid(std::string)));
    EXPECT_TRUE(Converter::CanConvert(typeid(int)));
}

TEST(EnumTables, ColumnReadsTheZeroValueAndWarnsForUnknownTexts) {
    using Define::ITEM_TYPE;
    using Converter = Qorvel::JsonEnumConverter<ITEM_TYPE>;
    testsupport::LogCapture log;
    EXPECT_EQ(Converter::ReadColumn("골드"), ITEM_TYPE::ITEM_TYPE_GOLD);
    // An absent cell quietly gives the member numbered 0. An unknown text gives the same member
    // but logs a warning, so only the log tells the two cases apart.
    EXPECT_EQ(Converter::ReadColumn(std::nullopt), ITEM_TYPE::ITEM_TYPE_CASH);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    EXPECT_EQ(Converter::ReadColumn("Gold"), ITEM_TYPE::ITEM_TYPE_CASH);
    EXPECT_TRUE(log.HasWarning("Define.ITEM_TYPE: no member has the description \"Gold\""));
    // Digits are looked up as a description, not as a member number, so "2" is an unknown text for
    // this type.
    EXPECT_EQ(Converter::ReadColumn("2"), ITEM_TYPE::ITEM_TYPE_CASH); // a JSON number 2, as its digits
    EXPECT_TRUE(log.HasWarning("\"2\""));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

    // No member numbered 0: the column holds the bare number 0.
    const Qorvel::InstanceBuffType snack = Qorvel::JsonEnumConverter<Qorvel::InstanceBuffType>::ReadColumn("요리");
    EXPECT_EQ(engine::EnumToNumber(snack), 0);
    EXPECT_EQ(engine::EnumToName(snack), "");
    EXPECT_EQ(EnumUtil::GetDescription(snack), std::nullopt);
    // ToEnumString accepts digits even when no member has that number and returns the bare value,
    // whereas EnumFromNumber gives nullopt for a number in a gap.
    EXPECT_EQ(EnumUtil::ToEnumString<Qorvel::InstanceBuffType>("0"), snack);

    EXPECT_EQ(Qorvel::JsonEnumConverter<EquipmentGrade>::ReadColumn("1000"), EquipmentGrade::Season);
}

// The first form listed is the primary one; the order of the others is not checked. The list must
// not be empty, because its first element is dereferenced.
void ExpectTravel(const EnumOps& e, std::initializer_list<EnumForm> forms) {
    SCOPED_TRACE(std::string(e.TypeName));
    EXPECT_EQ(e.Travel.Primary(), *forms.begin());
    for (EnumForm form :
         {EnumForm::Description, EnumForm::Name, EnumForm::Number, EnumForm::ClientOnly, EnumForm::VocabularyOnly}) {
        // Goes through all five forms, so a form that is set but not listed fails just as a listed
        // form that is not set does.
        EXPECT_EQ(e.Travel.Has(form), std::find(forms.begin(), forms.end(), form) != forms.end())
            << static_cast<int>(form);
    }
}

TEST(EnumTables, TravelFormsPickTheDefaultConverter) {
    ExpectTravel(Ops<Define::ITEM_TYPE>(), {EnumForm::Description});
    ExpectTravel(Ops<Define::LangType>(), {EnumForm::Number, EnumForm::Name, EnumForm::Description});
    ExpectTravel(Ops<Qorvel::StageType>(), {EnumForm::Description, EnumForm::Number});
    ExpectTravel(Ops<Qorvel::StageEventType>(), {EnumForm::Description, EnumForm::Name, EnumForm::Number});
    ExpectTravel(Ops<Qorvel::EffectType>(), {EnumForm::Description, EnumForm::Name});
    ExpectTravel(Ops<Qorvel::ChapterOptionInfoType>(), {EnumForm::Name});
    ExpectTravel(Ops<Qorvel::InstanceBuffType>(), {EnumForm::Number});
    ExpectTravel(Ops<Define::LobbyState>(), {EnumForm::ClientOnly});
    ExpectTravel(Ops<Qorvel::EventDialogSettingButtonType>(), {EnumForm::VocabularyOnly});
    ExpectTravel(Ops<Qorvel::ProtocolEnum::ResultCode>(), {EnumForm::Name});

    using engine::EnumWireForm;
    // Checked at compile time, so a wrong default form stops the build of this test. The default
    // follows the primary form where that is a description, name or number: LangType lists Number
    // first and gets Number, although it also has a name and a description.
    static_assert(engine::EnumTravelOf<Define::ITEM_TYPE>().DefaultWireForm() == EnumWireForm::Description);
    static_assert(engine::EnumTravelOf<Define::LangType>().DefaultWireForm() == EnumWireForm::Number);
    static_assert(engine::EnumTravelOf<Qorvel::ProtocolEnum::ResultCode>().DefaultWireForm() == EnumWireForm::Name);
    // LobbyState is marked ClientOnly, which is no wire form of its own; the default is then
    // Number.
    static_assert(engine::EnumTravelOf<Define::LobbyState>().DefaultWireForm() == EnumWireForm::Number);
    static_assert(engine::EnumTravelOf<Qorvel::SkillCardType>().DefaultWireForm() == EnumWireForm::Number);
}

} // namespace
