/*
 * Drives one choice button of an event: Setup stores the parsed choice, shows the button of its
 * tone and writes title and label, and a click runs the stored action. RefreshUI turns the
 * choice's actions into the numbers in its label, read from the current run. OnClickBtn asks
 * ConditionCheck, then ExecuableEvent, and shows a toast when either refuses; a finish button
 * passes both. Setup has to come first, because the checks and the label read the _parseData it
 * stores, and it also releases the one-click latch.
 */
#include "game/stations/EventButton.h"

#include "app/EnumUtil.h"
#include "app/UIManager.h"
#include "app/views/MessageBoxToast.h"
#include "data/Table.h"
#include "data/tables/TableEventSetting.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/terms/EventButton.h"
#include "state/ClientGlobalData.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInstanceBuffInfo.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace {

const engine::Logger EventLog{"stations"};

// Borrowed pointer to the current run, null without global state or without a run. Callers fetch
// it anew on each call instead of keeping it, and each handles null by counting with zeros or
// empty lists.
const Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

// The text of a string-table key; an absent key gives an empty text.
std::string Text(const std::optional<std::string>& key) {
    return key && !key->empty() ? StringHelper::GetString(*key) : std::string();
}

// Treats drop as a set of single characters, not as a substring: "%-+" removes each of the three
// wherever it stands, so "30%-" becomes "30".
std::string Without(std::string_view text, std::string_view drop) {
    std::string out;
    for (char c : text) {
        if (drop.find(c) == std::string_view::npos) {
            out.push_back(c);
        }
    }
    return out;
}

// The whole text as an integer; nothing otherwise.
std::optional<long long> StrictInt(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr == end rejects trailing characters, so "30%" gives nothing. from_chars also
    // takes no leading '+' or space, which is why callers strip signs and '%' first.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// An option's number read strictly (the data's own error logged, 0 then).
long long OptionNumber(std::string_view text) {
    if (std::optional<long long> value = StrictInt(text)) {
        return *value;
    }
    EventLog.Error(fmt::format("이벤트 설정 에러: '{}' is no number", text));
    return 0;
}

// Returns a reference, so the fallback is a static string that outlives the call; a local one
// would dangle in callers that bind the result to a const reference.
const std::string& FirstOption(const std::vector<std::string>& options) {
    static const std::string empty;
    return options.empty() ? empty : options[0];
}

const std::string& SecondOption(const std::vector<std::string>& options) {
    static const std::string empty;
    return options.size() < 2 ? empty : options[1];
}

// A child named "Label" wins even if it carries no text component, in which case the result is
// null; the search through the children runs only when no such child exists.
engine::Text* LabelOf(engine::SceneObject* button) {
    if (!button) {
        return nullptr;
    }
    if (engine::SceneObject* label = button->Find("Label")) {
        return label->GetComponent<engine::Text>();
    }
    return button->GetComponentInChildren<engine::Text>(true);
}

void Toast(std::string_view key) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
        toast->Setup(StringHelper::GetString(key));
    }
}

} // namespace

namespace eventrules {

long long LenientInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        // The guard stops growth before overflow: below 10^17 one more digit still stays under
        // 10^18, which fits a long long. Further digits are consumed but dropped, so a 20-digit
        // text yields its first 18 digits.
        if (value < 100000000000000000LL) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (!any) {
        return 0;
    }
    return negative ? -value : value;
}

bool CompareCount(std::string_view form, long long value) {
    // The signs are stripped before parsing because here they mean a direction, not a negative
    // number: "3-" and "-3" both give the bound 3 and hold for values up to 3. The bound is
    // therefore never below 0.
    const long long bound = LenientInt(Without(form, "+-"));
    if (form.find('-') != std::string_view::npos) {
        return value <= bound;
    }
    if (form.find('+') != std::string_view::npos) {
        return value >= bound;
    }
    return value == bound;
}

} // namespace eventrules

namespace util {

Qorvel::EventInfo GetStageEvent(std::string_view eventId) {
    Qorvel::EventInfo info;
    const TableEventSetting* table = Table::Get<TableEventSetting>();
    const Qorvel::EventCommonSettingsData* row = table ? table->GetEventTypeSetting(eventId) : nullptr;
    if (!row) {
        if (!table) {
            EventLog.Warning(fmt::format("데이터 없음: {}", eventId));
        }
        return info;
    }
    info.Id = row->Id;
    info.Positive = row->Positive;
    info.EventType = row->EventType;
    info.EventDesc = row->EventDesc;
    info.EventTitle = row->EventTitle;
    info.Image = row->Image;
    // The order of the cells fixes the index of each choice: the first button's cell becomes
    // DialogSettingButton[0], the third's becomes [2].
    const std::string* cells[] = {&row->DialogSettingButton1, &row->DialogSettingButton2, &row->DialogSettingButton3};
    for (std::size_t i = 0; i < 3; ++i) {
        info.DialogSettingButton[i] = Qorvel::DslUtil::ParseButtonEventSetting(*cells[i]);
    }
    return info;
}

} // namespace util

void EventButton::DescribeBindings(engine::ViewBindings<EventButton>& b) {
    b.Bind(&EventButton::_titleText, "Title");
    b.Bind(&EventButton::_goPositiveButton, "Positive");
    b.Bind(&EventButton::_goNegativeButton, "Negative");
    b.Bind(&EventButton::_goNeturalButton, "Netural");
}

void EventButton::Register() {
    engine::ViewClasses::Register<EventButton>("EventButton", "");
}

void EventButton::Awake() {
    Handlers().Register("OnClickBtn", this, &EventButton::OnClickBtn);
}

engine::Text* EventButton::ButtonText() const {
    return LabelOf(_goTargetButton);
}

void EventButton::Setup(const Qorvel::EventButtonSettingParseData& parseData, Qorvel::EventPositiveType positive,
                        ClickAction onClick, bool isFinish) {
    engine::SceneObject* tones[] = {_goPositiveButton, _goNegativeButton, _goNeturalButton};
    // The enum value is used as an index into tones, so 0, 1 and 2 must stay in the order
    // positive, negative, neutral. Another value skips the block and leaves the shown button and
    // _goTargetButton as they were.
    const int tone = static_cast<int>(positive);
    if (tone >= 0 && tone < 3) {
        for (int i = 0; i < 3; ++i) {
            if (tones[i]) {
                tones[i]->SetActive(i == tone);
            }
        }
        _goTargetButton = tones[tone];
    }
    // Stored before RefreshUI runs below, since that method returns at once without _parseData.
    _parseData = parseData;
    _onClickButton = std::move(onClick);
    std::string title = Text(parseData.TitleStringkey);
    const Qorvel::InGameInfo* run = Run();
    if (parseData.EventConditions) {
        for (const Qorvel::EventCondition& condition : *parseData.EventConditions) {
            if (condition.Type != Qorvel::EventConditionType::CurrentHp) {
                continue;
            }
            // A CurrentHp condition puts two values into the title: the bare number and that
            // percentage of the maximum HP. With "30%-" and a MaxHP of 80 they are "30" and 30 *
            // 80 / 100 = 24. A text that is no number is logged and the title stays unformatted.
            const std::string stripped = Without(FirstOption(condition.Options), "%-+");
            if (std::optional<long long> n = StrictInt(stripped); n && parseData.TitleStringkey) {
                const int maxHp = run ? run->MaxHP : 0;
                const int hp = static_cast<int>(*n) * maxHp / 100;
                title = StringHelper::GetStringFormat(*parseData.TitleStringkey, stripped, hp);
            } else if (!n) {
                EventLog.Error(fmt::format("이벤트 설정 에러: '{}' is no number", stripped));
            }
            // Only the first CurrentHp condition feeds the title; later ones are still evaluated
            // by ConditionCheck.
            break;
        }
    }
    // Has to run before the finish branch: it writes the choice's normal text to the label, which
    // the finish text then replaces. In the other order the finish button would show the normal
    // text.
    RefreshUI();
    _isFinish = isFinish;
    // Opens the click latch again, so the same component can be clicked once more after each
    // set-up, including the one as finish button.
    isClickButton = false;
    if (isFinish) {
        title = Text(parseData.ChangeBtnTitleStringKey);
        if (engine::Text* label = ButtonText()) {
            label->SetText(Text(parseData.ChangeBtnStringKey));
        }
    }
    if (_titleText) {
        _titleText->SetText(title);
        // An empty title hides its whole object rather than leaving an empty text on screen.
        _titleText->Owner()->SetActive(!title.empty());
    }
}

void EventButton::RefreshUI() {
    if (!_parseData) {
        return;
    }
    const Qorvel::InGameInfo* run = Run();
    // Format arguments in the order of the actions. Action types without a case add nothing, so a
    // placeholder counts only the actions that yield a number: with a card action followed by a
    // badge gain, the gain is the first argument.
    std::vector<FormatArg> numbers;
    if (_parseData->Actions) {
        for (const Qorvel::EventButtonAction& action : *_parseData->Actions) {
            const std::string& option = FirstOption(action.Options);
            const bool percent = option.find('%') != std::string::npos;
            switch (action.Type) {
            case Qorvel::StageEventType::DecreaseBadge: {
                const std::int64_t n = OptionNumber(Without(option, "%"));
                const std::int64_t badges = run ? run->IngameBadge : 0;
                // A percentage is taken of the badges held now and rounded down: "30%" of 250
                // badges shows 75, while a plain "30" shows 30.
                numbers.emplace_back(percent ? badges * n / 100 : n);
                break;
            }
            case Qorvel::StageEventType::GainBadge:
                numbers.emplace_back(OptionNumber(option));
                break;
            case Qorvel::StageEventType::RecoveryHp:
            case Qorvel::StageEventType::DecreaseHp: {
                const std::int32_t n = static_cast<std::int32_t>(OptionNumber(Without(option, "%")));
                const std::int32_t maxHp = run ? run->MaxHP : 0;
                // For HP the percentage refers to the maximum, not to the current value: "25%"
                // with a MaxHP of 80 shows 20, however much HP is left.
                numbers.emplace_back(percent ? n * maxHp / 100 : n);
                break;
            }
            default:
                break;
            }
        }
    }
    engine::Text* label = ButtonText();
    if (!label) {
        return;
    }
    if (!_parseData->Stringkey) {
        label->SetText(std::string());
    } else if (numbers.empty()) {
        // Without numbers the string is fetched as it is, not sent through the formatter.
        label->SetText(StringHelper::GetString(*_parseData->Stringkey));
    } else {
        label->SetText(StringHelper::GetStringFormat(*_parseData->Stringkey,
                                                     std::span<const FormatArg>(numbers.data(), numbers.size())));
    }
}

// A button that was never set up fails the check, while a choice without conditions passes it.
bool EventButton::ConditionCheck() const {
    if (!_parseData) {
        return false;
    }
    if (!_parseData->EventConditions || _parseData->EventConditions->empty()) {
        return true;
    }
    const Qorvel::InGameInfo* run = Run();
    bool all = true;
    for (const Qorvel::EventCondition& condition : *_parseData->EventConditions) {
        const std::string& first = FirstOption(condition.Options);
        const std::string& second = SecondOption(condition.Options);
        // Starts false, so a condition type without a case below counts as not met and blocks the
        // choice.
        bool holds = false;
        switch (condition.Type) {
        case Qorvel::EventConditionType::Stat: {
            long long value = 0;
            // The first option names the stat and the second holds the count form. An unknown name
            // or a missing run leaves the value at 0, which still meets a form such as "2-".
            if (auto type = EnumUtil::ToEnumDescriptionString<Qorvel::EquipmentBasicStatusType>(first); type && run) {
                value = run->GetStatValue(*type);
            }
            holds = eventrules::CompareCount(second, value);
            break;
        }
        case Qorvel::EventConditionType::Card: {
            long long count = 0;
            if (run) {
                // Counts copies of one card id, so with "2+" a deck holding that card once does
                // not pass.
                count = std::count_if(run->UserDeckList.begin(), run->UserDeckList.end(),
                                      [&](const Qorvel::Skill_UserInfo& card) { return card.SkillId == first; });
            }
            holds = eventrules::CompareCount(second, count);
            break;
        }
        case Qorvel::EventConditionType::Snack: {
            long long count = 0;
            if (run) {
                count = std::count_if(
                    run->UserInstanceBuffList.begin(), run->UserInstanceBuffList.end(),
                    [&](const Qorvel::UserInstanceBuffInfo& snack) { return snack.InstanceBuffId == first; });
            }
            // Snacks are compared for an exact count, not through CompareCount.
            holds = count == eventrules::LenientInt(second);
            break;
        }
        case Qorvel::EventConditionType::CurrentHp: {
            const int hp = run ? run->CurHP : 0;
            // Without '%' the option is a count form on the HP points themselves; with it, the
            // share of the maximum is compared.
            if (first.find('%') == std::string::npos) {
                holds = eventrules::CompareCount(first, hp);
                break;
            }
            const float maxHp = run ? static_cast<float>(run->MaxHP) : 0.0f;
            // Computed in float to keep the fraction: 25 of 80 HP is 31.25, which fails "31%-",
            // whereas a whole-number division would give 31 and pass. As in CompareCount, '-' is
            // looked for before '+'.
            const float p = static_cast<float>(hp) / maxHp * 100.0f;
            const float n = static_cast<float>(eventrules::LenientInt(Without(first, "%+-")));
            if (first.find('-') != std::string::npos) {
                holds = p <= n;
            } else if (first.find('+') != std::string::npos) {
                holds = p >= n;
            } else {
                holds = p == n;
            }
            break;
        }
        }
        all = all && holds;
    }
    return all;
}

bool EventButton::ExecuableEvent(std::string& key) const {
    // Cleared first, so a true result leaves no reason from an earlier call. Each false result
    // sets a key without the toast prefix, which OnClickBtn adds.
    key.clear();
    if (!_parseData || !_parseData->Actions || _parseData->Actions->empty()) {
        return true;
    }
    const Qorvel::InGameInfo* run = Run();
    // Empty lists take the place of a missing run's, so the cases below need no null checks and
    // treat it like a run without cards or snacks.
    const std::vector<Qorvel::Skill_UserInfo> noCards;
    const std::vector<Qorvel::UserInstanceBuffInfo> noSnacks;
    const std::vector<Qorvel::Skill_UserInfo>& deck = run ? run->UserDeckList : noCards;
    const std::vector<Qorvel::UserInstanceBuffInfo>& snacks = run ? run->UserInstanceBuffList : noSnacks;
    const TableInstanceBuff* buffs = Table::Get<TableInstanceBuff>();
    for (const Qorvel::EventButtonAction& action : *_parseData->Actions) {
        switch (action.Type) {
        case Qorvel::StageEventType::ReinforceCard:
        case Qorvel::StageEventType::ReinforceCard_Random:
            // One card whose row has an EnchantID is enough; a card without a row does not count.
            if (std::none_of(deck.begin(), deck.end(), [](const Qorvel::Skill_UserInfo& card) {
                    const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
                    return row && !row->EnchantID.empty();
                })) {
                key = "이벤트_카드강화불가";
                return false;
            }
            break;
        case Qorvel::StageEventType::ChangeCard_Random:
            if (deck.empty()) {
                key = "이벤트_카드변경불가";
                return false;
            }
            break;
        case Qorvel::StageEventType::RemoveCard:
        case Qorvel::StageEventType::RemoveCard_Random:
            if (deck.empty()) {
                key = "이벤트_카드제거불가";
                return false;
            }
            break;
        case Qorvel::StageEventType::RemoveCard_SelectType:
        case Qorvel::StageEventType::RemoveCard_SelectType_Random: {
            // The first option is the number of cards to remove and the second their type. With 2
            // needed and one matching card the action is refused; an unreadable type leaves the
            // count at 0.
            const long long needed = OptionNumber(FirstOption(action.Options));
            const auto type = EnumUtil::ToEnumDescriptionString<Qorvel::SkillType>(SecondOption(action.Options));
            long long count = 0;
            if (type) {
                count = std::count_if(deck.begin(), deck.end(), [&](const Qorvel::Skill_UserInfo& card) {
                    const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
                    return row && row->skillType == *type;
                });
            }
            if (count < needed) {
                key = "이벤트_카드제거불가";
                return false;
            }
            break;
        }
        case Qorvel::StageEventType::ChangeCook_Random:
            if (snacks.empty()) {
                key = "이벤트_스낵변경불가";
                return false;
            }
            break;
        case Qorvel::StageEventType::RemoveCook_Select:
        case Qorvel::StageEventType::RemoveCook_Random:
            if (snacks.empty()) {
                key = "이벤트_스낵제거불가";
                return false;
            }
            break;
        case Qorvel::StageEventType::UpgradeCook_Select: {
            for (const Qorvel::UserInstanceBuffInfo& snack : snacks) {
                const Qorvel::InstanceBuffData* own = buffs ? buffs->GetInstanceBuff(snack.InstanceBuffId.value_or("")) : nullptr;
                if (!own) {
                    continue;
                }
                std::vector<const Qorvel::InstanceBuffData*> kind;
                // buffs can be used without a check here, because own is only non-null when the
                // table exists.
                for (const Qorvel::InstanceBuffData& row : buffs->GetRows()) {
                    if (row.InstanceBuffType == own->InstanceBuffType) {
                        kind.push_back(&row);
                    }
                }
                // Ascending by grade, so back() is the highest grade of this snack's type, and the
                // last such row in the table when grades tie. A snack of grade 2 in a line of
                // grades 1 to 3 differs from back() and can be upgraded.
                std::stable_sort(kind.begin(), kind.end(), [](const auto* a, const auto* b) { return a->Grade < b->Grade; });
                if (!kind.empty() && kind.back()->Id != own->Id) {
                    return true;
                }
            }
            key = "이벤트_스낵강화불가";
            return false;
        }
        // Action types without a case, such as the badge and HP ones, never block the click.
        default:
            break;
        }
    }
    return true;
}

void EventButton::OnClickBtn(int index) {
    if (isClickButton) {
        return;
    }
    // The finish button carries the choice just made, whose own action may have changed what its conditions
    // count: it leaves without the check.
    if (!_isFinish && !ConditionCheck()) {
        Toast("토스트_이벤트_조건_불충족");
        return;
    }
    std::string key;
    if (_isFinish || ExecuableEvent(key)) {
        if (_onClickButton) {
            // Set before the action runs: a second click from inside it is ignored, and if the
            // action sets this button up again, the reset made there is not overwritten
            // afterwards.
            isClickButton = true;
            _onClickButton(index);
        }
        return;
    }
    // Turns the reason into its toast key: "이벤트_카드강화불가" becomes "토스트_이벤트_카드강화불가".
    Toast("토스트_" + key);
}
