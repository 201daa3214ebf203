/*
 * Turns an event button cell into an EventButtonSettingParseData. ParseButtonEventSetting reads
 * the YAML into a map, and the map binder Setup fills the button from it, passing action and
 * condition values to BindCalls. That splits the value and gives each call to the list overload of
 * Setup for its term type, which ends in AppendTerm. GetEventButtonActions joins this path at
 * BindCalls, without any YAML.
 */
#include "data/terms/EventButton.h"

#include "data/dsl/CallTerm.h"
#include "data/dsl/CellLog.h"
#include "data/dsl/CellText.h"
#include "data/dsl/YamlCell.h"
#include "engine/Enum.h"

namespace {

using Qorvel::EventDialogSettingButtonProperty;
using Qorvel::DslUtil::CellMap;

constexpr std::string_view SourcePhrase = "테이블에 입력된 이벤트 원본 데이터";
constexpr std::string_view SetupError = "이벤트 설정 에러";

const std::string* Find(const CellMap& dic, EventDialogSettingButtonProperty key) {
    // Keys are matched by the enum's description text, so changing a description changes the key
    // that cells must use. Null means the key is absent.
    auto it = dic.find(std::string(engine::EnumToDescription(key)));
    return it == dic.end() ? nullptr : &it->second;
}

// Every '&'-joined call of `value`, through the single-term binder.
template <class Term> std::optional<std::vector<Term>> BindCalls(std::string_view value) {
    std::vector<Term> terms;
    // For 뱃지소모(30)&카드획득무작위(1) the loop runs twice, first with the name 뱃지소모 and the argument "30",
    // then with 카드획득무작위 and "1". One bad call discards the terms already collected.
    for (std::string_view text : Qorvel::DslUtil::Split(value, '&')) {
        Qorvel::DslUtil::CallTerm call = Qorvel::DslUtil::Parse(text);
        // The type of `terms` picks the overload. A new term type needs its own Setup declared
        // above this template, because the qualified name is looked up here.
        if (!util::Setup(terms, call.Name.value_or(""), std::move(call.Arguments))) {
            return std::nullopt;
        }
    }
    return terms;
}

template <class Term, class TEnum>
bool AppendTerm(std::vector<Term>& terms, std::string_view key, std::vector<std::string> value) {
    // The name is resolved before anything is appended, so a failure leaves `terms` as it was.
    std::optional<TEnum> type = Qorvel::TypesUtil::FromDescription<TEnum>(key);
    if (!type) {
        Qorvel::DslUtil::CellLog.Error(SetupError);
        return false;
    }
    terms.emplace_back(*type, std::move(value));
    return true;
}

} // namespace

namespace Qorvel::DslUtil {

std::optional<EventButtonSettingParseData> ParseButtonEventSetting(std::string_view str) {
    // The test sees the untrimmed text, so a cell of blanks alone still goes to the YAML reader.
    if (str.empty()) {
        return std::nullopt;
    }
    engine::Result<std::optional<CellMap>> read = ParseYaml(Trim(str));
    // The result has two layers: the outer one carries a read error with its text, the inner
    // optional is empty when the read succeeded but gave no map. The outer check has to come
    // first, since Value() is used after it.
    if (!read) {
        LogCellException("[이벤트 YAML 구문 오류]", read.ErrorText(), SourcePhrase, str);
        return std::nullopt;
    }
    if (!read.Value()) {
        LogCellError("[이벤트 YAML 파싱 실패]", SourcePhrase, str);
        return std::nullopt;
    }
    std::optional<EventButtonSettingParseData> button;
    if (!util::Setup(*read.Value(), button)) {
        LogCellError("[이벤트 세팅 실패]", SourcePhrase, str);
        return std::nullopt;
    }
    return button;
}

} // namespace Qorvel::DslUtil

namespace util {

bool Setup(const CellMap& dic, std::optional<Qorvel::EventButtonSettingParseData>& eventButtonSetting) {
    // Clearing first and filling a local button means a failure never leaves an older or
    // half-filled button with the caller.
    eventButtonSetting.reset();
    Qorvel::EventButtonSettingParseData button;
    if (const std::string* value = Find(dic, EventDialogSettingButtonProperty::ButtonAction)) {
        button.Actions = BindCalls<Qorvel::EventButtonAction>(*value);
        // Inside this branch an empty optional can only mean a failed call. When the key is
        // absent, Actions stays unset and binding goes on.
        if (!button.Actions) {
            return false;
        }
    }
    if (const std::string* value = Find(dic, EventDialogSettingButtonProperty::Condition)) {
        button.EventConditions = BindCalls<Qorvel::EventCondition>(*value);
        if (!button.EventConditions) {
            return false;
        }
    }
    // The table holds addresses of fields in the local `button`, so the loop has to finish before
    // the button is moved out below.
    const std::pair<EventDialogSettingButtonProperty, std::optional<std::string>*> texts[] = {
        {EventDialogSettingButtonProperty::TitleStringKey, &button.TitleStringkey},
        {EventDialogSettingButtonProperty::ButtonStringKey, &button.Stringkey},
        {EventDialogSettingButtonProperty::DescChangeStringKey, &button.ChangeDescStringKey},
        {EventDialogSettingButtonProperty::TitleChangeStringKey, &button.ChangeBtnTitleStringKey},
        {EventDialogSettingButtonProperty::ButtonChangeStringKey, &button.ChangeBtnStringKey},
    };
    for (auto [key, field] : texts) {
        if (const std::string* value = Find(dic, key)) {
            *field = *value;
        }
    }
    eventButtonSetting = std::move(button);
    return true;
}

// This overload and the next fix which enum a name is looked up in, so an action name is accepted
// under 조건 only if EventConditionType has the same description.
bool Setup(std::vector<Qorvel::EventButtonAction>& actions, std::string_view key, std::vector<std::string> value) {
    return AppendTerm<Qorvel::EventButtonAction, Qorvel::StageEventType>(actions, key, std::move(value));
}

bool Setup(std::vector<Qorvel::EventCondition>& conditions, std::string_view key, std::vector<std::string> value) {
    return AppendTerm<Qorvel::EventCondition, Qorvel::EventConditionType>(conditions, key, std::move(value));
}

std::optional<std::vector<Qorvel::EventButtonAction>> GetEventButtonActions(std::string_view actionStr) {
    return BindCalls<Qorvel::EventButtonAction>(actionStr);
}

} // namespace util
