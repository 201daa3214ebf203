// The aimed-card number: the text of the player's damage bubble for the held card and the total the kill check
// uses.
#include "game/battle/views/PlayerInfo.h"

#include "data/Table.h"
#include "data/TypesUtil.h"
#include "data/tables/TableBuff.h"
#include "game/battle/Battle2.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "game/cards/CardTextHelper.h"
#include "game/cards/SkillCardInfo.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"

#include "engine/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace {

using Qorvel::EffectType;

// The whole text has to be one integer: "12" gives 12, while "12%", an empty text or a number too
// large for int gives 0.
int WholeOr0(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() ? value : 0;
}

// A coloured number keeps the text between its tags, then only its letters, digits and Hangul syllables.
std::string Reduced(std::string_view part) {
    if (part.find("color") == std::string_view::npos) {
        return std::string(part);
    }
    // From the first '>' to the last '<': "<color=#ff0002>12</color>" leaves "12". If either
    // bracket is missing, the whole part is filtered instead.
    const std::size_t open = part.find('>');
    const std::size_t close = part.rfind('<');
    std::string_view inner = open != std::string_view::npos && close != std::string_view::npos && close > open
                                 ? part.substr(open + 1, close - open - 1)
                                 : part;
    std::string kept;
    for (std::size_t i = 0; i < inner.size();) {
        const auto c = static_cast<unsigned char>(inner[i]);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            kept.push_back(static_cast<char>(c));
            ++i;
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < inner.size()) {
            // Decodes a three-byte UTF-8 sequence, for it is the code point that tells a Hangul
            // syllable from other characters. The bytes EA B0 80 give 0xAC00, the first syllable
            // kept.
            const unsigned code = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(inner[i + 1]) & 0x3Fu) << 6) |
                                  (static_cast<unsigned char>(inner[i + 2]) & 0x3Fu);
            if (code >= 0xAC00 && code <= 0xD7A3) {
                kept.append(inner.substr(i, 3));
            }
            i += 3;
        } else {
            // Other bytes are dropped one at a time, and so is a three-byte sequence cut off by
            // the end of the text.
            ++i;
        }
    }
    return kept;
}

// An index past the end gives an empty text, which WholeOr0 later counts as 0, so a card with
// fewer arguments than its branch expects is not read out of range.
std::string ArgAt(const CardTextHelper::ArgList& list, std::size_t i) {
    return i < list.size() ? CardTextHelper::ArgText(list[i]) : std::string();
}

bool HasEffect(const Qorvel::Skill_DetailInfo& detail, EffectType type) {
    return std::any_of(detail.Effects.begin(), detail.Effects.end(),
                       [type](const Qorvel::SkillEffect& effect) { return effect.EffectType == type; });
}

// Gives the first match, or null. The pointer leads into detail.Effects, so it holds only as long
// as that list is unchanged.
const Qorvel::SkillEffect* FindEffect(const Qorvel::Skill_DetailInfo& detail, EffectType type) {
    for (const Qorvel::SkillEffect& effect : detail.Effects) {
        if (effect.EffectType == type) {
            return &effect;
        }
    }
    return nullptr;
}

} // namespace

// Works on the finished bubble text: "12" gives 12, "7x3" gives 21, and "5x" gives 0 because its
// second part is empty. Parts after the second are ignored.
int PlayerInfo::ToolTipTotal(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t x = text.find('x', start);
        parts.push_back(text.substr(start, x == std::string_view::npos ? std::string_view::npos : x - start));
        if (x == std::string_view::npos) {
            break;
        }
        start = x + 1;
    }
    if (parts.size() < 2) {
        return WholeOr0(Reduced(text));
    }
    return WholeOr0(Reduced(parts[0])) * WholeOr0(Reduced(parts[1]));
}

std::string PlayerInfo::ShowDamageToolTip(int& totalValue, const PlayerInfo* target) const {
    // Set before any return, so the caller reads 0 whenever no card is counted.
    totalValue = 0;
    Battle2* battle = Battle2::Instance();
    PlayerInfo* me = battle ? battle->Player() : nullptr;
    if (target && me) {
        if (const TableBuff* buffs = Table::Get<TableBuff>()) {
            // One buff row with QuestionMark 1 on the target is enough to switch on the mark on
            // the player's own panel, not the target's. This runs before the card is checked, so
            // it does not depend on what is held.
            for (const auto& [id, info] : target->_BuffMap) {
                const Qorvel::BuffData* row = buffs->GetBuff(id);
                if (row && row->QuestionMark == 1 && me->_questionMark) {
                    me->_questionMark->SetActive(true);
                }
            }
        }
    }
    SkillCardScrollView* hand = battle ? battle->Hand() : nullptr;
    SkillCardInfo* card = hand ? hand->SelectCard.Get() : nullptr;
    // This also covers a missing battle: without one there is no hand and so no card. Below this
    // point battle can be used without a test, though me and target can still be null.
    if (!card || card->_Skillcard.skillType != Qorvel::SkillType::Attack || !card->_userInfo) {
        return "0";
    }
    const Qorvel::Skill_UserInfo& owned = *card->_userInfo;
    const std::string id = owned.SkillId.value_or("");
    const ClientGlobalData* state = ClientGlobalData::Instance();
    std::optional<std::string> expression;
    if (state && state->InGameInfo) {
        if (const std::optional<int> grade = util::GetSkillGrade(id, state->InGameInfo->Character)) {
            expression = util::GetSkillEffect(id, *grade);
        }
    }
    // A cost of 9999 is replaced by the mana at hand, so with 3 mana the card is worked out as if
    // it cost 3.
    const int cost = owned.Cost == 9999 ? battle->Mana() : owned.Cost;
    // Kept as a function because the TargetIntention branch works out a second expression with the
    // same card values.
    auto argsOf = [&](const std::optional<std::string>& expr) {
        return CardTextHelper::GetCardAttackValueString(id, expr, me, target, id, cost, owned.C_AtkValue, owned.Stack);
    };
    CardTextHelper::ArgList list = argsOf(expression);
    // An empty detail stands in when the card has none; no effect matches it, so the last branch
    // shows argument 0.
    static const Qorvel::Skill_DetailInfo none;
    const Qorvel::Skill_DetailInfo& detail = card->_detailInfo ? *card->_detailInfo : none;

    std::string text;
    // The first matching effect decides the text, so the order of these branches matters for a
    // card with several of them. Forms such as "4x3" are multiplied by ToolTipTotal at the end.
    if (HasEffect(detail, EffectType::NormalAttackCount)) {
        text = fmt::format("{}x{}", ArgAt(list, 0), ArgAt(list, 1));
    } else if (HasEffect(detail, EffectType::TenCountAttack)) {
        text = fmt::format("{}x{}", ArgAt(list, 0), 10);
    } else if (HasEffect(detail, EffectType::ContemptWeak)) {
        // Without a target there is no health to compare: the plain hit.
        text = ArgAt(list, 0);
        // Argument 1 is a health limit in percent and argument 2 the hit at or below it. With "6",
        // "30%" and "12", a target at 30 of 100 health shows 12 and one at 31 shows 6. The _MaxHP
        // test also prevents a division by zero.
        if (target && target->_MaxHP > 0) {
            std::string percent = ArgAt(list, 1);
            std::erase(percent, '%');
            const float share = static_cast<float>(target->_CurHP) / static_cast<float>(target->_MaxHP);
            if (share <= static_cast<float>(WholeOr0(percent)) / 100.0f) {
                text = ArgAt(list, 2);
            }
        }
    } else if (HasEffect(detail, EffectType::ShieldBreaker)) {
        // Uses the battle's selected target rather than the target passed in, and shows the count
        // of its Defence buff. _BuffMap.end() only gives the other arm a matching type; the test
        // of under keeps it from being compared with another map's end.
        const PlayerInfo* under = battle->SelectedTarget();
        auto it = under ? under->_BuffMap.find(Qorvel::BuffId::Defence) : _BuffMap.end();
        text = under && it != under->_BuffMap.end() ? std::to_string(it->second.TurnCount) : "0";
    } else if (HasEffect(detail, EffectType::MoreMoreGood)) {
        text = ArgAt(list, 1);
    } else if (HasEffect(detail, EffectType::WholeBodyStrike)) {
        int attacks = 0;
        if (state && state->InGameInfo) {
            // The hit count is the number of attack cards in the deck list: with 5 of them and a
            // hit of 3 the text is "3x5", total 15. Cards without a table row are not counted.
            for (const Qorvel::Skill_UserInfo& deckCard : state->InGameInfo->UserDeckList) {
                const Qorvel::SkillData* row = util::GetSkill(deckCard.SkillId.value_or(""));
                attacks += row && row->skillType == Qorvel::SkillType::Attack ? 1 : 0;
            }
        }
        text = fmt::format("{}x{}", ArgAt(list, 0), attacks);
    } else if (HasEffect(detail, EffectType::AttackBomb)) {
        if (me && me->_questionMark) {
            me->_questionMark->SetActive(true);
        }
        // One hit fewer than there are cards in hand: five cards give 4, and an empty hand gives 0
        // rather than -1.
        const int count = static_cast<int>(battle->HandCards().size());
        text = fmt::format("{}x{}", ArgAt(list, 0), count > 0 ? count - 1 : 0);
    } else if (HasEffect(detail, EffectType::SelfDestroy)) {
        text = ArgAt(list, 1);
    } else if (const Qorvel::SkillEffect* intention = FindEffect(detail, EffectType::TargetIntention)) {
        const std::string wanted = intention->Effects.empty() ? std::string() : intention->Effects[0];
        // A description that matches no intention type leaves type empty, which leads to the
        // "otherwise" expression.
        const auto type = Qorvel::TypesUtil::FromDescription<Qorvel::IntentionType>(wanted);
        bool shows = false;
        if (type && target) {
            for (const Qorvel::IntentionData* shown : target->_intentionArr) {
                // A wanted Attack is also met by AttackCount, but a wanted AttackCount is met only
                // by itself.
                if (shown && (shown->Type == *type || (*type == Qorvel::IntentionType::Attack &&
                                                       shown->Type == Qorvel::IntentionType::AttackCount))) {
                    shows = true;
                }
            }
        }
        // Without a target the "otherwise" expression applies.
        if (!detail.Effects.empty()) {
            // The expressions come from the card's first effect: entry 1 if the intention is
            // shown, entry 2 if not. When the entry is missing, the arguments of the grade's own
            // expression stay in use.
            const std::vector<std::string>& choices = detail.Effects.front().Effects;
            const std::size_t pick = shows ? 1 : 2;
            if (pick < choices.size()) {
                list = argsOf(choices[pick]);
            }
        }
        text = ArgAt(list, 0);
    } else {
        text = ArgAt(list, 0);
    }
    // Taken from the text itself, so the total cannot differ from the number on show.
    totalValue = ToolTipTotal(text);
    return text;
}
