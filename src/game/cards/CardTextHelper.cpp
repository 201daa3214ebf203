/*
 * Turns card effect expressions into the arguments that fill a localized card description.
 * GetEffectList splits an expression into typed effects, and each effect then appends its
 * arguments in order: AppendStatic works from the client state alone, AppendLive from the
 * combatants of a battle. StringFormat places the arguments by position over the whole card, so
 * how many an effect appends, and in which order, is a contract with the description texts. The
 * client state is gathered into one Context per call, and Live adds the combatants to it.
 */
#include "game/cards/CardTextHelper.h"

#include "data/TypesUtil.h"
#include "data/Table.h"
#include "data/dsl/CallTerm.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/battle/views/DamagePreview.h"
#include "game/battle/views/PlayerInfo.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

const engine::Logger CardTextLog{"cards"};

using Qorvel::BuffId;
using Qorvel::EffectType;

// Keeps empty parts: "a;;b" gives three parts and an empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        const size_t at = text.find(separator, begin);
        parts.emplace_back(text.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin));
        if (at == std::string_view::npos) {
            return parts;
        }
        begin = at + 1;
    }
}

// The text to remove must not be empty: an empty one is found again at the same place and the loop
// would not end. The search goes on from the place of the last removal.
std::string RemoveAll(std::string text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
    return text;
}

// A whole decimal number with an optional sign, nothing else; nothing on overflow.
std::optional<int> ReadWhole(std::string_view text) {
    // std::from_chars takes a minus but no plus, so the plus is dropped by hand. The second test
    // stops "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is not a digit, so the end is checked
    // as well. "30%" fails here, and callers rely on that to tell a percentage from a plain
    // number.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Products are taken in 64 bits and narrowed back to the 32-bit values the texts show.
int Narrow(std::int64_t value) {
    // A product outside the 32-bit range wraps; it is not clamped.
    return static_cast<int>(value);
}

// What the static evaluation reads of the client state, gathered once per call.
struct Context {
    // Not null, since GetIngameInfo falls back to an empty record. Sharing ownership keeps the
    // record alive during the evaluation.
    std::shared_ptr<const Qorvel::InGameInfo> Run;
    int A = 0;
    int D = 0;
    // In the lobby, several percentages are taken of fixed numbers (80 maximum HP, 10 defence) in
    // place of the run's.
    bool Lobby = false;
    // Empty when no BattleSource is set or it has nothing to give; the effects that read it then
    // count 0.
    std::optional<CardTextHelper::BattleCounts> Battle;

    static Context Current() {
        Context context;
        context.Run = CardTextHelper::GetIngameInfo();
        context.A = context.Run->GetStatValue(Qorvel::EquipmentBasicStatusType::Attack);
        context.D = context.Run->GetStatValue(Qorvel::EquipmentBasicStatusType::Defence);
        const ClientGlobalData* data = ClientGlobalData::Instance();
        context.Lobby = data && data->UserInfo && data->UserInfo->State == Define::UserState::IsLobby;
        if (CardTextHelper::BattleSource) {
            context.Battle = CardTextHelper::BattleSource();
        }
        return context;
    }
};

// The arguments of one term, read the ways the rows of the static table read them.
class Term {
public:
    // Keeps a reference to the effect's arguments, so the effect must outlive the Term.
    explicit Term(const Qorvel::SkillEffect& effect) : _args(effect.Effects) {}

    size_t Count() const { return _args.size(); }
    bool Has(size_t i) const { return i < _args.size(); }
    const std::string& Raw(size_t i) const {
        // Lets Raw return a reference for a missing argument too.
        static const std::string empty;
        return Has(i) ? _args[i] : empty;
    }
    // whole(Pn): 0, quietly, when missing or not a whole number.
    int Whole(size_t i) const { return ReadWhole(Raw(i)).value_or(0); }
    // Tells a missing or non-numeric argument apart from a real 0, which Whole does not. Callers
    // use it to choose between a plain number and a percentage of HP.
    std::optional<int> TryWhole(size_t i) const { return Has(i) ? ReadWhole(_args[i]) : std::nullopt; }
    // A number the row needs: missing or not a number is reported and counts as 0.
    int Number(size_t i) const { return Needed(ReadWhole(Raw(i)), i); }
    // pct(Pn) and hp(Pn), reported like Number.
    int Pct(size_t i) const { return Needed(ReadWhole(RemoveAll(Raw(i), "%")), i); }
    // "최대체력30%" reads as 30.
    int Hp(size_t i) const { return Needed(ReadWhole(RemoveAll(RemoveAll(Raw(i), "최대체력"), "%")), i); }
    // A text the row shows: a missing one is reported and shown empty.
    std::string Text(size_t i) const {
        if (!Has(i)) {
            Report(i);
        }
        return Raw(i);
    }
    // The base attack value: missing or not a number is reported; nothing then (no stat is added).
    std::optional<int> Base(size_t i) const {
        std::optional<int> value = TryWhole(i);
        if (!value) {
            Report(i);
        }
        return value;
    }
    void Report(size_t i) const {
        CardTextLog.Error("셋팅 확인 바람 - " + fmt::format("문제가 되는 요소 {}", Raw(i)));
    }

private:
    int Needed(std::optional<int> value, size_t i) const {
        if (!value) {
            Report(i);
            return 0;
        }
        return *value;
    }

    const std::vector<std::string>& _args;
};

// Copies of a card count separately; a card without a known row does not count.
int AttackCards(const Qorvel::InGameInfo& run) {
    int count = 0;
    for (const Qorvel::Skill_UserInfo& card : run.UserDeckList) {
        const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
        if (row && row->skillType == Qorvel::SkillType::Attack) {
            ++count;
        }
    }
    return count;
}

// The buff amount of P1: a whole number, or the sum of its "+" parts (percentages of the defence stat).
int BuffAmount(const Term& term, const Context& context, bool isStat) {
    // A single number, signed or not, ends here. "5+3" is no whole number and goes on to the sum
    // below.
    if (std::optional<int> whole = term.TryWhole(1)) {
        return *whole;
    }
    if (!term.Has(1)) {
        term.Report(1);
        return 0;
    }
    std::int64_t amount = 0;
    // For "5+50%" with D = 20 the sum is 5 + 10 = 15 when isStat is set and 5 when it is not. In
    // the lobby it is 5 + 50 * 10 / 100 = 10 either way. An empty part, as left by a trailing
    // plus, is reported and skipped.
    for (const std::string& part : Split(term.Raw(1), '+')) {
        if (std::optional<int> whole = ReadWhole(part)) {
            amount += *whole;
            continue;
        }
        const std::optional<int> percentage = ReadWhole(RemoveAll(part, "%"));
        if (!percentage) {
            CardTextLog.Error("셋팅 확인 바람 - " + fmt::format("문제가 되는 요소 {}", part));
            continue;
        }
        if (context.Lobby) {
            amount += std::int64_t{*percentage} * 10 / 100;
        } else if (isStat) {
            amount += std::int64_t{*percentage} * context.D / 100;
        }
    }
    return Narrow(amount);
}

// Static and live cards share the buff arguments (below, after the live context).
struct Live;
void AppendBuff(const Term& term, const Context& context, const Live* live, bool isStat, CardTextHelper::ArgList& out);

// Appends the arguments of one effect without any combatant. With isStat, attack effects add a
// third or a tenth of the attack stat, in integer division: A = 20 adds 6 or 2. Several cases
// append a fixed 0 or 1 for a number known only in battle, so that the later placeholders keep
// their positions.
void AppendStatic(const Qorvel::SkillEffect& effect, const Context& context, bool isStat,
                  CardTextHelper::ArgList& out) {
    const Term term(effect);
    const Qorvel::InGameInfo& run = *context.Run;
    switch (effect.EffectType) {
    case EffectType::NormalAttack:
    case EffectType::EnergyAttack:
    case EffectType::StackAttack: {
        const std::optional<int> base = term.Base(0);
        // A base of 5 with A = 20 shows 5 + 6 = 11. An unreadable base shows 0, not the stat share
        // on its own.
        out.emplace_back(base ? *base + (isStat ? context.A / 3 : 0) : 0);
        break;
    }
    case EffectType::ContemptWeak: {
        const std::optional<int> base = term.Base(0);
        const int v = base ? *base + (isStat ? context.A / 3 : 0) : 0;
        out.emplace_back(v);
        out.emplace_back(term.Text(1));
        // The raised damage: v = 11 and a P2 of "50%" give 11 * 150 / 100 = 16.
        out.emplace_back(Narrow(std::int64_t{v} * (term.Pct(2) + 100) / 100));
        break;
    }
    case EffectType::MoreMoreGood: {
        // The deck size takes the place of a base value, first on its own and then with the attack
        // share.
        const int n = static_cast<int>(run.UserDeckList.size());
        out.emplace_back(n);
        out.emplace_back(n + (isStat ? context.A / 3 : 0));
        break;
    }
    case EffectType::NormalAttackCount:
    case EffectType::WholeBodyStrike: {
        const std::optional<int> base = term.Base(0);
        int v = base.value_or(0);
        if (base) {
            // The lobby raises the base by a tenth of itself, whatever isStat says: 25 becomes 27.
            // Elsewhere the raise is a tenth of the attack stat.
            if (context.Lobby) {
                v += static_cast<int>(std::trunc(v * 0.01 * 10.0));
            } else if (isStat) {
                v += context.A / 10;
            }
        }
        out.emplace_back(v);
        // Both effects show the same damage; the second argument is P1 for one and the number of
        // attack cards in the deck for the other.
        if (effect.EffectType == EffectType::NormalAttackCount) {
            out.emplace_back(term.Text(1));
        } else {
            out.emplace_back(AttackCards(run));
        }
        break;
    }
    case EffectType::TenCountAttack: {
        // An effect without arguments appends nothing, so the arguments of later effects move up.
        if (term.Count() == 0) {
            break;
        }
        out.emplace_back(term.Whole(0) + (isStat ? context.A / 10 : 0));
        if (std::optional<int> count = term.TryWhole(1)) {
            out.emplace_back(*count);
        } else {
            // A count that is not a plain number is a share of maximum HP: "최대체력10%" of 80 gives
            // 8.
            const std::int64_t hp = context.Lobby ? 80 : run.MaxHP;
            out.emplace_back(Narrow(hp * term.Hp(1) / 100));
        }
        break;
    }
    case EffectType::Buff:
    case EffectType::MyBuff:
        AppendBuff(term, context, nullptr, isStat, out);
        break;
    case EffectType::DrawCard:
    case EffectType::Energy:
    case EffectType::SpendBadge:
        out.emplace_back(term.Number(0));
        break;
    case EffectType::SelectCardDiscard:
    case EffectType::SelectCardVanish:
    case EffectType::SelectCardPermanent:
        out.emplace_back(term.Number(0));
        out.emplace_back(term.Number(1));
        break;
    case EffectType::HPConsume:
    case EffectType::FixedDamage: {
        // A plain number gives one argument; a share of maximum HP gives two, the bare percentage
        // and the HP it comes to.
        if (std::optional<int> whole = term.TryWhole(0)) {
            out.emplace_back(*whole);
            break;
        }
        out.emplace_back(RemoveAll(RemoveAll(term.Text(0), "최대체력"), "%"));
        const int hp = term.Hp(0);
        const int value = context.Lobby ? 0 : Narrow(std::int64_t{run.MaxHP} * hp / 100);
        // A share that truncates to 0 shows as 1: 1% of 80 is 0 and shows 1. The lobby works out 0
        // and so shows 1 as well.
        out.emplace_back(value == 0 ? 1 : value);
        break;
    }
    case EffectType::HPConsumeCount:
    case EffectType::FixedDamageCount: {
        if (std::optional<int> whole = term.TryWhole(0)) {
            out.emplace_back(*whole);
        } else {
            // Here the lobby counts with 80 maximum HP and a share of 0 stays 0, unlike in the
            // case above.
            const std::int64_t hp = context.Lobby ? 80 : run.MaxHP;
            out.emplace_back(Narrow(hp * term.Hp(0) / 100));
        }
        out.emplace_back(term.Text(1));
        break;
    }
    case EffectType::SeparateCollection:
        out.emplace_back(term.Text(0));
        break;
    case EffectType::SelfDestroy: {
        // A share of the current HP, not the maximum: 30% of 50 is 15, and with A = 20 the second
        // argument is 15 + 6 = 21.
        const int c = Narrow(std::int64_t{term.Pct(0)} * run.CurHP / 100);
        out.emplace_back(c);
        out.emplace_back(std::max(0, c + (isStat ? context.A / 3 : 0)));
        break;
    }
    case EffectType::Muscular:
        // The live card shows the damage total of the battle here, and without a combatant there
        // is none.
        out.emplace_back(0);
        break;
    case EffectType::AttackBomb: {
        int v = 0;
        if (term.Has(0)) {
            v = term.Whole(0);
            // A P0 of "0" still gets the attack share; one that is not a number gives 0 without
            // it.
            if (term.TryWhole(0) && isStat) {
                v += context.A / 10;
            }
        }
        out.emplace_back(v);
        // One less than the hand, not below 0: a hand of 5 gives 4, and no battle gives 0.
        out.emplace_back(context.Battle && context.Battle->HandCount > 0 ? context.Battle->HandCount - 1 : 0);
        break;
    }
    case EffectType::Propulsion:
        // The live card adds the damage total of the battle to the first argument and shows it as
        // the second; here it counts as 0.
        out.emplace_back(isStat ? context.A / 3 : 0);
        out.emplace_back(0);
        break;
    case EffectType::Heal:
    case EffectType::MyHeal: {
        const std::string p0 = term.Text(0);
        out.emplace_back(p0);
        if (p0.find('%') != std::string::npos) {
            // A percentage heal has a second placeholder for the HP it restores. That amount is
            // worked out in AppendLive; here 1 fills the place.
            out.emplace_back(1);
        }
        break;
    }
    case EffectType::test5: {
        if (!isStat) {
            out.emplace_back(0);
            break;
        }
        const int used = context.Battle ? context.Battle->DefenceCardUseCount : 0;
        // With A = 20, three defence cards used and a P0 of 4, this is 6 + 12 = 18.
        out.emplace_back(Narrow(context.A / 3 + std::int64_t{used} * term.Whole(0)));
        break;
    }
    default:
        // An effect type without a case of its own passes its arguments on as written, so a new
        // type that needs computed numbers needs a case here and in AppendLive.
        for (const std::string& arg : effect.Effects) {
            out.emplace_back(arg);
        }
        break;
    }
}

std::optional<EffectType> EffectOf(const Qorvel::DslUtil::CallTerm& term) {
    return Qorvel::DslUtil::NameToMember<EffectType>(term);
}

void AppendTerm(std::string_view text, std::vector<Qorvel::SkillEffect>& out) {
    Qorvel::DslUtil::CallTerm term = util::Parse(text);
    // A term whose name is no EffectType is dropped without a log entry and adds no arguments. The
    // arguments are moved out only after EffectOf has read the term.
    if (std::optional<EffectType> type = EffectOf(term)) {
        out.emplace_back(*type, std::move(term.Arguments));
    }
}

void AppendTerms(std::string_view list, std::vector<Qorvel::SkillEffect>& out) {
    for (const std::string& text : Split(list, ';')) {
        AppendTerm(text, out);
    }
}

std::string Colored(std::string_view color, std::string_view text) {
    // The colour is itself a format string, and the text goes into its placeholder.
    return StringFormat::Format(color, {FormatArg(text)}).Text;
}

} // namespace

std::string CardTextHelper::ArgText(const Arg& arg) {
    // Texts go through unchanged and the other kinds through the formatter, so two arguments can
    // be compared in the form the description shows.
    switch (arg.Type()) {
    case Arg::Kind::Text:
        return arg.Text();
    default:
        return StringFormat::Format("{0}", {arg}).Text;
    }
}

// Each piece is one plain effect or a guard followed by "?" and a list separated by ";". "G?X;Y"
// yields X and Y: the guard decides how its list is read but adds no arguments itself.
std::vector<Qorvel::SkillEffect> CardTextHelper::GetEffectList(const std::vector<std::string>& effectSplit) {
    std::vector<Qorvel::SkillEffect> effects;
    for (const std::string& piece : effectSplit) {
        const std::vector<std::string> parts = Split(piece, '?');
        if (parts.size() < 2) {
            AppendTerm(piece, effects);
            continue;
        }
        const std::optional<EffectType> guard = EffectOf(util::Parse(parts[0]));
        // An unknown guard drops the whole piece, including the effects behind it.
        if (!guard) {
            continue;
        }
        // This guard has two branches split by "|". Both are collected, first branch first, so the
        // description has arguments for either outcome. Without a bar, substr up to npos takes the
        // whole list.
        if (*guard == EffectType::TargetIntention) {
            const size_t bar = parts[1].find('|');
            AppendTerms(std::string_view(parts[1]).substr(0, bar), effects);
            if (bar != std::string::npos) {
                AppendTerms(std::string_view(parts[1]).substr(bar + 1), effects);
            }
        } else {
            AppendTerms(parts[1], effects);
        }
    }
    return effects;
}

std::vector<Qorvel::SkillEffect> CardTextHelper::GetEffectList(std::string_view expression) {
    // The "&" splits first, so a guard reaches no further than its own piece: in "G?X;Y&Z" the Z
    // is unguarded.
    return GetEffectList(Split(expression, '&'));
}

CardTextHelper::ArgList CardTextHelper::GetEffectArg(const Qorvel::SkillEffect& skillEffect, bool isStat) {
    ArgList args;
    // Gathers the client state anew on each call; GetEffectArgList does it once for a whole list.
    AppendStatic(skillEffect, Context::Current(), isStat, args);
    return args;
}

CardTextHelper::ArgList CardTextHelper::GetEffectArgList(const std::vector<Qorvel::SkillEffect>& effectList,
                                                         bool isStat) {
    // One snapshot for the whole list, so its effects are computed from the same state.
    const Context context = Context::Current();
    ArgList args;
    for (const Qorvel::SkillEffect& effect : effectList) {
        AppendStatic(effect, context, isStat, args);
    }
    return args;
}

// Does not return null. Outside a run callers get an empty record, which lets them read the deck,
// stats and character without a check.
std::shared_ptr<const Qorvel::InGameInfo> CardTextHelper::GetIngameInfo() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    if (data && data->InGameInfo) {
        return data->InGameInfo;
    }
    return std::make_shared<const Qorvel::InGameInfo>();
}

std::string CardTextHelper::GetSkillDescOnly(std::string_view key, const std::optional<std::string>& skillStr,
                                             const std::optional<std::string>& compareSkillCardID, bool isStat) {
    const std::string text = StringHelper::GetString(key);
    // Without an expression the text comes back unformatted, with its placeholders still in it.
    if (!skillStr) {
        return text;
    }
    const std::vector<Qorvel::SkillEffect> effects = GetEffectList(*skillStr);
    const Context context = Context::Current();

    // The compared card at the grade the run's character has for it; without a row, grade or effect
    // text the card is drawn uncompared.
    std::vector<Qorvel::SkillEffect> compared;
    if (compareSkillCardID) {
        if (std::optional<int> grade = util::GetSkillGrade(*compareSkillCardID, context.Run->Character, -1)) {
            if (std::optional<std::string> expression = util::GetSkillEffect(*compareSkillCardID, *grade)) {
                compared = GetEffectList(*expression);
            }
        }
    }

    ArgList args;
    for (const Qorvel::SkillEffect& effect : effects) {
        // Comparing turns the stat share on for effects without a counterpart too, so the numbers
        // on one card share the same basis.
        const bool stat = compareSkillCardID ? true : isStat;
        // Effects are paired by type, not by position. If a type occurs twice on this card, both
        // occurrences are compared with the first one on the other card.
        const auto counterpart = std::find_if(compared.begin(), compared.end(), [&](const Qorvel::SkillEffect& other) {
            return other.EffectType == effect.EffectType;
        });
        if (counterpart == compared.end()) {
            AppendStatic(effect, context, stat, args);
            continue;
        }
        ArgList mine;
        ArgList theirs;
        // Same context and same isStat on both sides, so a difference can come only from the
        // arguments of the two effects.
        AppendStatic(effect, context, true, mine);
        AppendStatic(*counterpart, context, true, theirs);
        for (size_t i = 0; i < mine.size(); ++i) {
            const std::string own = ArgText(mine[i]);
            // Compared by shown text, which also covers arguments that are not numbers. One that
            // the other card lacks stays uncoloured.
            if (i < theirs.size() && own != ArgText(theirs[i])) {
                args.emplace_back(Colored(HigherColor, own));
            } else {
                args.push_back(std::move(mine[i]));
            }
        }
    }

    FormatResult formatted = StringFormat::Format(text, args);
    // When the text and the arguments do not fit, the caller gets the first problem in place of
    // the description, so the fault shows on the card as well as in the log.
    if (!formatted.Problems.empty()) {
        CardTextLog.Error("스트링 키 확인바람 : " + std::string(key));
        return formatted.Problems.front();
    }
    return std::move(formatted.Text);
}

// Cuts out the trimmed pieces that follow each start marker and drops whatever precedes the first.
// With an end marker, "a[b]c[d]" between "[" and "]" gives "b" and "d". Without one a piece runs
// to the next start marker, and the last is limited in length: "#ab#cdef" cut at "#" gives "ab"
// and "cd".
std::vector<std::string> CardTextHelper::Parse(std::string_view text, std::string_view start, std::string_view end,
                                               bool useEndString) {
    std::vector<std::string> pieces;
    // An empty marker would match at every position, so it gives no pieces.
    if (text.empty() || start.empty() || (useEndString && end.empty())) {
        return pieces;
    }
    size_t firstLength = 0; // code points of the first piece
    size_t at = text.find(start);
    while (at != std::string_view::npos) {
        const size_t from = at + start.size();
        std::string_view piece;
        if (useEndString) {
            const size_t close = text.find(end, from);
            // A start marker that is never closed ends the search; the pieces found so far are
            // kept.
            if (close == std::string_view::npos) {
                break;
            }
            piece = text.substr(from, close - from);
            // Goes on behind the end marker, so a start marker inside a piece stays part of that
            // piece.
            at = text.find(start, close + end.size());
        } else {
            const size_t next = text.find(start, from);
            if (next != std::string_view::npos) {
                piece = text.substr(from, next - from);
            } else {
                // The last piece: as many code points as the first piece, 200 when it is the first.
                const size_t want = pieces.empty() ? 200 : firstLength;
                // Decoded first so that the limit counts characters; cutting the bytes could split
                // a Korean syllable.
                const std::u32string rest = engine::utf8::Decode(text.substr(from));
                pieces.push_back(StringHelper::Trim(engine::utf8::Encode(
                    std::u32string_view(rest).substr(0, std::min(want, rest.size())))));
                break;
            }
            at = next;
        }
        if (pieces.empty()) {
            // Measured before trimming, so spaces around the first piece count towards the limit
            // of the last.
            firstLength = engine::utf8::Length(piece);
        }
        pieces.push_back(StringHelper::Trim(piece));
    }
    return pieces;
}

std::string CardTextHelper::GetEquipStatString(const Qorvel::UserEquipment& equipment) {
    std::string line;
    // Stats of 0 or less are left out: an attack of 5 and a luck of 2 give "공격력 : 5 운 : 2", and no
    // positive stat gives an empty line.
    if (equipment.Atk > 0) {
        line += fmt::format("공격력 : {} ", equipment.Atk);
    }
    if (equipment.Defence > 0) {
        line += fmt::format("수비력 : {} ", equipment.Defence);
    }
    if (equipment.Luck > 0) {
        line += fmt::format("운 : {}", equipment.Luck);
    }
    return line;
}

namespace {

// What one live evaluation reads: the static context, the combatants and the owned card's numbers.
struct Live {
    // Held by reference, like the combatant below, so a Live must not outlive the call that builds
    // it.
    const Context& Base;
    const PlayerInfo& Me;
    // May be null; it is handed on to DamagePreview as it is.
    const PlayerInfo* Target;
    std::string_view SkillcardId;
    int CustomAtk;
    int Stack;

    int Preview(int v, const Qorvel::SkillEffect& effect) const {
        // A preview below 0 shows as 0.
        return std::max(0, DamagePreview::GetPlayerDamage(v, CustomAtk, Stack, effect, &Me, Target, SkillcardId));
    }
    // The preview of v, coloured against v.
    CardTextHelper::Arg Shown(int value, int base) const {
        // Against a base of 10, an 8 gets LowerColor and a 12 HigherColor. A 10 stays a plain
        // number without colour markup.
        if (value < base) {
            return Colored(CardTextHelper::LowerColor, std::to_string(value));
        }
        if (value > base) {
            return Colored(CardTextHelper::HigherColor, std::to_string(value));
        }
        return value;
    }
    CardTextHelper::Arg Previewed(int v, const Qorvel::SkillEffect& effect) const {
        // The value before the preview is the base, so the colour shows what the preview changed
        // and not the attack share already in v.
        return Shown(Preview(v, effect), v);
    }
    const Qorvel::BuffInfo* Buff(BuffId id) const {
        auto it = Me._BuffMap.find(id);
        return it == Me._BuffMap.end() ? nullptr : &it->second;
    }
};

// Adds up the values of the held snacks of one type. Two of the same snack count twice; an unknown
// row or an unreadable value adds nothing.
int SnackValueSum(const PlayerInfo& me, int instanceBuffType) {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    if (!table) {
        return 0;
    }
    int sum = 0;
    for (const Qorvel::UserInstanceBuffInfo& snack : me._userInstanceBuffList) {
        const Qorvel::InstanceBuffData* row = table->GetInstanceBuff(snack.InstanceBuffId.value_or(""));
        if (row && row->InstanceBuffType == instanceBuffType) {
            sum += ReadWhole(row->Value).value_or(0);
        }
    }
    return sum;
}

// The Defence amount of a live card: the plain one raised by the leather armour (on its card type) and the snacks,
// lowered by corrosion, and coloured against the plain one.
CardTextHelper::Arg LiveDefence(const Term& term, const Live& live) {
    const std::optional<int> base = term.Base(1);
    // P0 names the buff, so the amount is P1. An unreadable one makes the plain value 0, without
    // the defence share.
    const int plain = base ? *base + live.Base.D / 3 : 0;
    int d = plain;
    if (const Qorvel::BuffInfo* leather = live.Buff(BuffId::LeatherArmor)) {
        const Qorvel::SkillData* row = util::GetSkill(live.SkillcardId);
        if (row && row->Type == 26) {
            // The armour's TurnCount serves as the amount it adds.
            d += leather->TurnCount;
        }
    }
    d += SnackValueSum(live.Me, 35);
    // Comes last, so it lowers the bonuses too. With a P1 of 5, D = 20, armour 3 and snacks 2:
    // plain is 11, raised is 16, and 16 * 85 / 100 = 13, shown as higher than 11.
    if (live.Buff(BuffId::Corrosion)) {
        d = Narrow(std::int64_t{d} * 85 / 100);
    }
    return live.Shown(d, plain);
}

// The arguments of a buff term, static (no live) or of a live card. The parts of the maximum HP are the run's, apart
// from a live Asceticism's, which is the combatant's; a whole P2 follows every static buff, but of the live ones only
// those not named here.
void AppendBuff(const Term& term, const Context& context, const Live* live, bool isStat, CardTextHelper::ArgList& out) {
    // P0 holds the buff's description text, not the name of the enum member.
    const std::optional<BuffId> buff = Qorvel::TypesUtil::FromDescription<BuffId>(term.Raw(0));
    const std::int64_t runMaxHp = context.Run->MaxHP;
    bool wholeP2 = live == nullptr;
    switch (buff.value_or(BuffId{})) {
    case BuffId::Asceticism:
        if (live) {
            out.emplace_back(Narrow(std::int64_t{term.Number(2)} * live->Me._MaxHP / 100));
            out.emplace_back(term.Text(2));
        } else {
            // With a P2 of 10 and 80 maximum HP this appends 8 and 10. The step after the switch
            // then adds the 10 once more, which the live branch does not do.
            const int p2 = term.Number(2);
            out.emplace_back(Narrow(p2 * runMaxHp / 100));
            out.emplace_back(p2);
        }
        break;
    case BuffId::BloodyBless:
        out.emplace_back(term.Text(1));
        out.emplace_back(term.Text(2));
        out.emplace_back(Narrow(term.Number(2) * runMaxHp / 100));
        break;
    case BuffId::HardMarch:
        // The amount comes before the percentage here but after it for BloodyBless; the order has
        // to match the placeholders of the description.
        out.emplace_back(Narrow(term.Number(2) * runMaxHp / 100));
        out.emplace_back(term.Text(2));
        break;
    case BuffId::HolyNeckklaces:
        out.emplace_back(term.Text(1));
        // The percentage is in P1 for this buff, not in P2.
        out.emplace_back(Narrow(term.Number(1) * runMaxHp / 100));
        break;
    case BuffId::Defence:
        if (live) {
            out.push_back(LiveDefence(term, *live));
        } else {
            // isStat affects only the percentage parts within BuffAmount; the third of D is added
            // either way. "5+50%" with D = 20 and isStat gives 15 + 6 = 21.
            out.emplace_back(BuffAmount(term, context, isStat) + context.D / 3);
        }
        break;
    default:
        if (live) {
            // A live card shows P1 as written; sums and percentages in it are not worked out.
            out.emplace_back(term.Text(1));
            wholeP2 = true;
        } else {
            out.emplace_back(BuffAmount(term, context, isStat));
        }
        break;
    }
    if (wholeP2 && term.Count() >= 3) {
        // A P2 that is not a whole number is left out without a report.
        if (std::optional<int> p2 = term.TryWhole(2)) {
            out.emplace_back(*p2);
        }
    }
}

// The live counterpart of AppendStatic. Apart from buffs, an effect with a case in both appends
// its arguments in the same order, so one description serves both. The attack share has no switch
// here, damage goes through the preview, and most shares of HP use the combatant's values instead
// of the run's.
void AppendLive(const Qorvel::SkillEffect& effect, const Live& live, CardTextHelper::ArgList& out) {
    const Term term(effect);
    const Context& context = live.Base;
    const Qorvel::InGameInfo& run = *context.Run;
    const PlayerInfo& me = live.Me;
    switch (effect.EffectType) {
    case EffectType::NormalAttack:
    case EffectType::EnergyAttack:
    case EffectType::StackAttack: {
        const std::optional<int> base = term.Base(0);
        // A base of 5 with A = 20 enters the preview as 11; a preview of 14 is then shown in
        // HigherColor.
        out.push_back(live.Previewed(base ? *base + context.A / 3 : 0, effect));
        break;
    }
    case EffectType::ContemptWeak: {
        const std::optional<int> base = term.Base(0);
        const int v = base ? *base + context.A / 3 : 0;
        out.push_back(live.Previewed(v, effect));
        out.emplace_back(term.Text(1));
        const std::int64_t product = std::int64_t{v} * term.Pct(2);
        // The raise is truncated on its own and then added: 50% of 11 is 5.5, so 11 + 5 = 16. With
        // -25% it is -2.75, which takes off 2 and leaves 9.
        const int raised = v + static_cast<int>(static_cast<float>(product) / 100.0f);
        // Calls the preview directly, so this number carries no colour, unlike the first argument.
        out.emplace_back(DamagePreview::GetPlayerDamage(raised, live.CustomAtk, live.Stack, effect, &me, live.Target,
                                                        live.SkillcardId));
        break;
    }
    case EffectType::MoreMoreGood: {
        const int n = static_cast<int>(run.UserDeckList.size());
        out.emplace_back(n);
        out.push_back(live.Previewed(n + context.A / 3, effect));
        break;
    }
    case EffectType::NormalAttackCount:
    case EffectType::WholeBodyStrike: {
        const std::optional<int> base = term.Base(0);
        if (base) {
            CardTextLog.Info(fmt::format("originValu: {0}, attackValue: {1}", *base, context.A));
        }
        out.push_back(live.Previewed(base ? *base + context.A / 10 : 0, effect));
        if (effect.EffectType == EffectType::NormalAttackCount) {
            out.emplace_back(term.Text(1));
        } else {
            out.emplace_back(AttackCards(run));
        }
        break;
    }
    case EffectType::TenCountAttack: {
        if (term.Count() == 0) {
            break;
        }
        out.push_back(live.Previewed(term.Whole(0) + context.A / 10, effect));
        if (std::optional<int> count = term.TryWhole(1)) {
            out.emplace_back(*count);
        } else {
            // As on the static card, the count is a share of the run's maximum HP, not the
            // combatant's.
            const std::int64_t hp = context.Lobby ? 80 : run.MaxHP;
            out.emplace_back(Narrow(hp * term.Hp(1) / 100));
        }
        break;
    }
    case EffectType::Buff:
    case EffectType::MyBuff:
        // With a live card AppendBuff does not look at isStat, so the false has no effect.
        AppendBuff(term, context, &live, false, out);
        break;
    case EffectType::HPConsume:
    case EffectType::FixedDamage: {
        if (std::optional<int> whole = term.TryWhole(0)) {
            // A plain 0 shows as 1 here, while the static card shows it as 0.
            out.emplace_back(*whole == 0 ? 1 : *whole);
            break;
        }
        out.emplace_back(RemoveAll(RemoveAll(term.Text(0), "최대체력"), "%"));
        const int value = Narrow(std::int64_t{me._MaxHP} * term.Hp(0) / 100);
        // As on the static card, a share that truncates to 0 shows as 1.
        out.emplace_back(value == 0 ? 1 : value);
        break;
    }
    case EffectType::HPConsumeCount:
    case EffectType::FixedDamageCount:
        if (std::optional<int> whole = term.TryWhole(0)) {
            out.emplace_back(*whole);
        } else {
            out.emplace_back(Narrow(std::int64_t{me._MaxHP} * term.Hp(0) / 100));
        }
        out.emplace_back(term.Text(1));
        break;
    case EffectType::SelfDestroy: {
        // Taken of the combatant's HP at this moment, so the number changes during the battle.
        const int c = Narrow(std::int64_t{term.Pct(0)} * me._CurHP / 100);
        out.emplace_back(c);
        out.push_back(live.Previewed(c + context.A / 3, effect));
        break;
    }
    case EffectType::Muscular:
        out.emplace_back(me._totalDamageinBattle);
        break;
    case EffectType::AttackBomb: {
        const std::optional<int> first = term.TryWhole(0);
        // A P0 that is not a number enters the preview as 0, without the attack share.
        out.push_back(live.Previewed(first ? *first + context.A / 10 : 0, effect));
        out.emplace_back(context.Battle && context.Battle->HandCount > 0 ? context.Battle->HandCount - 1 : 0);
        break;
    }
    case EffectType::Propulsion:
        // A total of 30 with A = 20 enters the preview as 36; the second argument is the bare 30.
        out.push_back(live.Previewed(me._totalDamageinBattle + context.A / 3, effect));
        out.emplace_back(me._totalDamageinBattle);
        break;
    case EffectType::Heal:
    case EffectType::MyHeal: {
        const std::string p0 = term.Text(0);
        out.emplace_back(p0);
        if (p0.find('%') != std::string::npos) {
            // "20%" of 80 maximum HP gives 16 as the second argument. A plain heal has no second
            // argument.
            const int value = Narrow(std::int64_t{me._MaxHP} * term.Pct(0) / 100);
            out.emplace_back(value == 0 ? 1 : value);
        }
        break;
    }
    case EffectType::test3: {
        int v = 0;
        // The Defence buff keeps its amount in TurnCount. An amount of 12 at 50% with A = 20 gives
        // 6 + 6 = 12. Without the buff the value is 0, and the attack share is left out too.
        if (const Qorvel::BuffInfo* defence = live.Buff(BuffId::Defence)) {
            v = Narrow(std::int64_t{defence->TurnCount} * term.Whole(0) / 100) + context.A / 3;
        }
        out.push_back(live.Previewed(v, effect));
        out.emplace_back(me._totalDamageinBattle);
        break;
    }
    case EffectType::DrawCard:
    case EffectType::Energy:
    case EffectType::SpendBadge:
    case EffectType::SelectCardDiscard:
    case EffectType::SelectCardVanish:
    case EffectType::SelectCardPermanent:
    case EffectType::SeparateCollection:
        // These numbers do not depend on the combatants, and their static cases do not read
        // isStat, so the false changes nothing.
        AppendStatic(effect, context, false, out);
        break;
    default:
        for (const std::string& arg : effect.Effects) {
            out.emplace_back(arg);
        }
        break;
    }
}

} // namespace

CardTextHelper::ArgList CardTextHelper::GetArgsList(std::string_view, const std::optional<std::string>& skillExpr,
                                                    const PlayerInfo* myInfo, const PlayerInfo* targetInfo,
                                                    std::string_view skillcardID, int, int customAtkValue,
                                                    int stackValue) {
    ArgList args;
    // Without a combatant or an expression there are no arguments. A missing target is allowed.
    if (!myInfo || !skillExpr) {
        return args;
    }
    // Has to be a named local, because Live keeps a reference to it.
    const Context context = Context::Current();
    const Live live{context, *myInfo, targetInfo, skillcardID, customAtkValue, stackValue};
    for (const Qorvel::SkillEffect& effect : GetEffectList(*skillExpr)) {
        AppendLive(effect, live, args);
    }
    return args;
}

CardTextHelper::ArgList CardTextHelper::GetCardAttackValueString(std::string_view key,
                                                                 const std::optional<std::string>& skillExpr,
                                                                 const PlayerInfo* myInfo, const PlayerInfo* targetInfo,
                                                                 std::string_view skillcardID, int cost,
                                                                 int customAtkValue, int stackValue) {
    return GetArgsList(key, skillExpr, myInfo, targetInfo, skillcardID, cost, customAtkValue, stackValue);
}

std::string CardTextHelper::GetSkillDesc(std::string_view key, const std::optional<std::string>& skillExpr,
                                         const PlayerInfo* myInfo, const PlayerInfo* targetInfo,
                                         std::string_view skillcardID, int cost, int customAtkValue, int stackValue) {
    const std::string text = StringHelper::GetString(key);
    // An empty expression also returns the plain text here, so placeholders in it stay visible.
    if (!skillExpr || skillExpr->empty()) {
        return text;
    }
    // A null myInfo yields an empty list, and the text is still formatted with it.
    const ArgList args = GetArgsList(key, skillExpr, myInfo, targetInfo, skillcardID, cost, customAtkValue, stackValue);
    FormatResult formatted = StringFormat::Format(text, args);
    // Same rule as in GetSkillDescOnly: the first problem stands in for the description.
    if (!formatted.Problems.empty()) {
        CardTextLog.Error("스트링 키 확인바람 : " + std::string(key));
        return formatted.Problems.front();
    }
    return std::move(formatted.Text);
}
