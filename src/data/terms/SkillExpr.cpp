/*
 * Turns the text of a skill cell into effect, condition, target and option terms. ParseYamlSkill
 * evens out the spacing, reads the cell as a YAML map and hands it to util::Setup, which looks up
 * four keys and binds the '&'-joined calls under each; SetDetailnfo wraps this and adds the row's
 * id. Effects go through BindEffects because their tails may hold nested calls. GetSkillExprEffect
 * shares only the YAML reader and hands back raw text.
 */
#include "data/terms/SkillExpr.h"

#include "data/dsl/CellLog.h"
#include "data/dsl/CellText.h"
#include "data/dsl/YamlCell.h"
#include "data/terms/TermBinding.h"

namespace Qorvel::DslUtil {

namespace {

constexpr std::string_view SourcePhrase = "테이블에 입력된 스킬 원본 데이터";

// The search resumes behind each match in the source text, so what was put in is not scanned again
// and ":" can become ": ". `from` must not be empty, or the loop would stay in one place.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// Trimmed, without U+0020 (tabs and line breaks stay: they shape the YAML), one space after each ':'.
std::string NormaliseSkillCell(std::string_view cell) {
    std::string compact;
    for (char c : Trim(cell)) {
        if (c != ' ') {
            compact.push_back(c);
        }
    }
    // The loop above dropped the existing spaces, so exactly one follows each ':', including a
    // colon inside a value.
    return ReplaceAll(compact, ":", ": ");
}

// The alternatives of an effect term's tail: the text between its first '?' and the next '?' (or
// the end), split at '|', each piece trimmed.
std::vector<std::string> TailArguments(std::string_view term) {
    std::vector<std::string> extras;
    const std::size_t first = term.find('?');
    if (first == std::string_view::npos) {
        return extras;
    }
    std::string_view tail = term.substr(first + 1);
    // Without a second '?' find gives npos and the whole rest is kept. "A(1)?B(2)|C(3)" gives
    // "B(2)" and "C(3)".
    tail = tail.substr(0, tail.find('?'));
    for (std::string_view piece : Split(tail, '|')) {
        extras.emplace_back(Trim(piece));
    }
    return extras;
}

bool BindEffects(std::string_view value, std::vector<SkillEffect>& out) {
    // Must come before the split, which would otherwise cut a tail's joined calls apart:
    // "A(1)?B(2)&&C(3)&D(4)" splits into "A(1)?B(2);C(3)" and "D(4)", and A gets "B(2);C(3)" as
    // one extra argument.
    const std::string joined = ReplaceAll(value, "&&", ";");
    for (std::string_view text : Split(joined, '&')) {
        std::optional<SkillEffect> effect =
            TermBinding::BindCall<SkillEffect, EffectType>(text, "[스킬효과입력오류] <효과:", TailArguments(text));
        if (!effect) {
            return false;
        }
        out.push_back(std::move(*effect));
    }
    return true;
}

const std::string* Find(const CellMap& dic, const std::string& key) {
    auto it = dic.find(key);
    return it == dic.end() ? nullptr : &it->second;
}

} // namespace

std::optional<Skill_DetailInfo> ParseYamlSkill(std::string_view str) {
    engine::Result<std::optional<CellMap>> read = ParseYaml(NormaliseSkillCell(str));
    if (!read) {
        LogCellException("[스킬 YAML 구문 오류]", read.ErrorText(), SourcePhrase, str);
        return std::nullopt;
    }
    if (!read.Value()) {
        LogCellError("[스킬 YAML 파싱 실패]", SourcePhrase, str);
        return std::nullopt;
    }
    Skill_DetailInfo detail;
    if (!util::Setup(detail, *read.Value())) {
        LogCellError("[스킬 세팅 실패]", SourcePhrase, str);
        return std::nullopt;
    }
    return detail;
}

std::optional<std::string> GetSkillExprEffect(std::string_view str) {
    const std::string_view cell = Trim(str);
    if (cell.empty()) {
        return std::nullopt;
    }
    engine::Result<std::optional<CellMap>> read = ParseYaml(cell);
    if (!read || !read.Value()) {
        return std::nullopt;
    }
    const std::string* effect = Find(*read.Value(), "효과");
    return effect ? std::optional<std::string>(*effect) : std::nullopt;
}

} // namespace Qorvel::DslUtil

namespace util {

std::optional<Qorvel::Skill_DetailInfo> SetDetailnfo(std::string_view skillText, std::string_view skillId) {
    // Only a text of length zero stops here; one made of spaces still goes to ParseYamlSkill.
    if (skillText.empty()) {
        return std::nullopt;
    }
    std::optional<Qorvel::Skill_DetailInfo> detail = Qorvel::DslUtil::ParseYamlSkill(skillText);
    if (detail) {
        detail->SkillId.assign(skillId);
    }
    return detail;
}

bool Setup(Qorvel::Skill_DetailInfo& skill, const Qorvel::DslUtil::CellMap& dic) {
    using namespace Qorvel;
    using Qorvel::TermBinding::BindCalls;
    auto value = [&](const char* key) -> const std::string* {
        auto it = dic.find(key);
        return it == dic.end() ? nullptr : &it->second;
    };
    // A missing key leaves its list alone and is no failure, so a map with none of the four keys
    // gives true.
    if (const std::string* effects = value("효과"); effects && !DslUtil::BindEffects(*effects, skill.Effects)) {
        return false;
    }
    if (const std::string* conditions = value("조건");
        conditions &&
        !BindCalls<SkillCondition, ConditionType>(*conditions, "[스킬조건입력오류] <조건:", skill.Conditions)) {
        return false;
    }
    if (const std::string* targets = value("대상");
        targets && !BindCalls<SkillTarget, TargetType>(*targets, "[스킬타겟입력오류] <타겟:", skill.Targets)) {
        return false;
    }
    if (const std::string* options = value("옵션");
        options && !BindCalls<SkillOption, SkillOptionType>(*options, "[스킬옵션입력오류] <조건:", skill.Options)) {
        return false;
    }
    return true;
}

} // namespace util
