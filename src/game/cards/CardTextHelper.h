#pragma once
// A card's description text: the numbers of its string-table text ("스킬설명_" + id, with "{0}", "{1}", ...)
// computed from its effect expression, outside battle (base values plus the run's stats, lobby defaults
// without a run) and in compare mode (the arguments that differ from another card's shown green).
//
// These read tables, the run state and the battle, so they live in the game layer beside the text
// look-ups of StringHelper rather than in it. Pure functions of their arguments and the client state;
// nothing is cached (every call parses the expression again). Main thread only.
//
// Expression: pieces joined by "&"; a piece is a term, or a guard term "?" then terms joined by ";" (for
// the guard 타겟의도 two such lists joined by "|", both taken). Terms are NAME(args) read by util::Parse and
// kept only when NAME is the description text of a Qorvel::EffectType; other terms and guards are dropped
// without a log.

#include "data/terms/SkillTerms.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserEquipment.h"
#include "ui/StringFormat.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlayerInfo;

class CardTextHelper {
public:
    // One placeholder argument: a whole number or a text (a text may carry a colour tag).
    using Arg = FormatArg;
    using ArgList = std::vector<Arg>;

    static constexpr std::string_view HigherColor = "<color=#33FF33>{0}</color>";
    static constexpr std::string_view LowerColor = "<color=#FF3333>{0}</color>";

    // What the text reads of a running battle; the battle sets BattleSource while it runs.
    struct BattleCounts {
        int HandCount = 0;           // card views in the hand
        int DefenceCardUseCount = 0; // defence cards used in this battle
    };
    // The running battle's counts; nothing (or no function) outside battle.
    static inline std::function<std::optional<BattleCounts>()> BattleSource;

    // The static description: GetString(key) unformatted for a null skillStr (an empty one gives no
    // arguments); otherwise formatted with the arguments of its effects (compare mode against the card
    // compareSkillCardID when given, isStat then taken as true). A text the arguments cannot fill logs
    // "스트링 키 확인바람 : " + key and shows the first formatting problem.
    static std::string GetSkillDescOnly(std::string_view key, const std::optional<std::string>& skillStr,
                                        const std::optional<std::string>& compareSkillCardID, bool isStat);

    // The effects of an expression already split on "&", in piece order.
    static std::vector<Qorvel::SkillEffect> GetEffectList(const std::vector<std::string>& effectSplit);
    // The effects of a whole expression (split on "&" first).
    static std::vector<Qorvel::SkillEffect> GetEffectList(std::string_view expression);

    // The static arguments of one effect; isStat adds the run's attack and defence stats. An argument
    // the effect's row reads that is missing or not a number counts as 0 (a missing text as empty) and
    // logs "셋팅 확인 바람 - 문제가 되는 요소 <argument>".
    static ArgList GetEffectArg(const Qorvel::SkillEffect& skillEffect, bool isStat);
    // Each effect's static arguments appended in order.
    static ArgList GetEffectArgList(const std::vector<Qorvel::SkillEffect>& effectList, bool isStat);

    // The current run state, or a new empty one outside a run.
    static std::shared_ptr<const Qorvel::InGameInfo> GetIngameInfo();

    // The marker splitter: the pieces of text between start markers (useEndString: between a start
    // and the next end marker, an unclosed piece dropped), each trimmed. Without end markers the last
    // piece is as long as the first (200 code points when it is the first), within the text.
    static std::vector<std::string> Parse(std::string_view text, std::string_view start, std::string_view end,
                                          bool useEndString);

    // "공격력 : {Atk} " + "수비력 : {Defence} " + "운 : {Luck}", each part only when above 0.
    static std::string GetEquipStatString(const Qorvel::UserEquipment& equipment);

    // The text of an argument as it is written into a description.
    static std::string ArgText(const Arg& arg);

    // The live arguments of a battle card: attack values through the player's damage preview against myInfo
    // and the optional target, coloured red when the preview lowered them and green when it raised them. Empty
    // without an acting combatant. key and cost are not read.
    static ArgList GetArgsList(std::string_view key, const std::optional<std::string>& skillExpr,
                               const PlayerInfo* myInfo, const PlayerInfo* targetInfo, std::string_view skillcardID,
                               int cost, int customAtkValue, int stackValue);
    // The same list; the predicted-damage bubble of a held card reads its attack values from it.
    static ArgList GetCardAttackValueString(std::string_view key, const std::optional<std::string>& skillExpr,
                                            const PlayerInfo* myInfo, const PlayerInfo* targetInfo,
                                            std::string_view skillcardID, int cost, int customAtkValue,
                                            int stackValue);
    // The live description: the text of key unformatted for an absent or empty expression, else formatted with
    // the live arguments (a text they cannot fill logs "스트링 키 확인바람 : " + key and shows the problem).
    static std::string GetSkillDesc(std::string_view key, const std::optional<std::string>& skillExpr,
                                    const PlayerInfo* myInfo, const PlayerInfo* targetInfo,
                                    std::string_view skillcardID, int cost, int customAtkValue, int stackValue);
};
