#pragma once
// The event button cell: a YAML map keyed by Qorvel::EventDialogSettingButtonProperty texts, e.g.
//   타이틀: 이벤트_버튼_제목
//   스트링키: 이벤트_버튼_설명
//   액션: 뱃지소모(30)&카드획득무작위(1)
//   조건: 현재체력(50%+)
// 액션 and 조건 give '&'-joined calls named by Qorvel::StageEventType and Qorvel::EventConditionType
// texts; the five text keys are string-table keys kept as written. The cell is not rewritten, so each
// ':' needs a space after it. Failures are logged (domain "table") and give nothing.

#include "data/dsl/CellMap.h"
#include "data/terms/EventTerms.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvel::DslUtil {

// The button of one cell; nothing, quietly, for an empty cell, and nothing after an error log when
// the cell holds no YAML document, is not a map of texts, or names a call that matches no description.
std::optional<EventButtonSettingParseData> ParseButtonEventSetting(std::string_view str);

} // namespace Qorvel::DslUtil

namespace util {

// The button binder: a new button from the cell map, keys taken in the order 액션, 조건, 타이틀,
// 스트링키, 바뀌는설명스트링키, 바뀌는타이틀, 바뀌는버튼스트링키 (other keys ignored). False, with
// `eventButtonSetting` nothing, after the error "이벤트 설정 에러" for a call that matches nothing.
bool Setup(const Qorvel::DslUtil::CellMap& dic, std::optional<Qorvel::EventButtonSettingParseData>& eventButtonSetting);

// Appends the action or condition named by the description text `key`, with `value` as its
// arguments; false after the error "이벤트 설정 에러" when `key` matches no description.
bool Setup(std::vector<Qorvel::EventButtonAction>& actions, std::string_view key, std::vector<std::string> value);
bool Setup(std::vector<Qorvel::EventCondition>& conditions, std::string_view key, std::vector<std::string> value);

// The actions of an 액션 value ('&'-joined calls); nothing after "이벤트 설정 에러" for a call that
// matches nothing.
std::optional<std::vector<Qorvel::EventButtonAction>> GetEventButtonActions(std::string_view actionStr);

} // namespace util
