/*
 * Runs the event stage from first drawing to leaving it. Begin loads the stage and its event row,
 * ShowChoices draws the choices, and SendChoice sends the picked index after the local checks. The
 * handler at the end of the code writes the reply's badge and HP values into the shared InGameInfo
 * before passing the reply to StartEventSquence, which opens lists, another page or a battle.
 * FinishEvent turns the first choice button into the exit. Progress is also kept in the run
 * (selectEventButtonIndex, finishEvent), so a popup opened again can resume from RefreshUI.
 */
#include "game/stations/EventPopup.h"

#include "app/EnumUtil.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/ShortageBox.h"
#include "data/Table.h"
#include "data/terms/ChapterTerms.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/InstanceBuffViews.h"
#include "game/startup/platform/AD.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventButton.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/RestPopup.h"
#include "game/stations/SnackListPopup.h"
#include "game/stations/StationPicks.h"
#include "game/stations/StationResults.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "state/rules/CurrencyRules.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

namespace {

const engine::Logger EventLog{"stations"};

// The run is looked up afresh on each call and is null without a global state or a run, so callers
// must test the result before reading through it.
Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

Hud_Battle* Bar() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

// An absent key and an empty key both give empty text without asking the string table.
std::string Text(const std::optional<std::string>& key) {
    return key && !key->empty() ? StringHelper::GetString(*key) : std::string();
}

// Takes channels from 0 to 255 and gives an opaque colour with channels from 0 to 1: Rgb(1, 131,
// 22) becomes about (0.004, 0.514, 0.086).
engine::Color Rgb(int r, int g, int b) {
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f);
}

void OkBox(std::string_view message) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, StringHelper::GetString(message));
    }
}

// Prefers a list that is already open, so the caller's Setup refills it in place instead of
// stacking a second one on top. Null only means that no list could be had; the callers then skip
// the set-up.
template <class T> T* FindOrPushList() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return nullptr;
    }
    if (T* open = ui->FindPopup<T>()) {
        return open;
    }
    return ui->PushPopup<T>();
}

void OpenCardList(EventCardPopupType type, const std::vector<Qorvel::Skill_UserInfo>& cards, int count) {
    if (EventCardListPopup* list = FindOrPushList<EventCardListPopup>()) {
        list->Setup(type, cards, count);
    }
}

void OpenSnackList(SnackPopupType type, const std::vector<Qorvel::UserInstanceBuffInfo>& snacks, int count) {
    if (SnackListPopup* list = FindOrPushList<SnackListPopup>()) {
        list->Setup(type, snacks, count, 0);
    }
}

// The events that list the run's own snacks: the list's type and the state's query that fills it.
using SnackQuery = std::vector<const Qorvel::UserInstanceBuffInfo*> (ClientGlobalData::*)() const;
struct OwnedSnackList {
    Qorvel::StageEventType Event;
    SnackPopupType List;
    SnackQuery Query;
};
// Pairs each event with its list and with a member function of the state, called through the
// pointer in OpenOwnedSnackList. An event of this kind needs a row here as well as a case in
// StartEventSquence: without the row the lookup finds nothing and no list opens.
constexpr OwnedSnackList OwnedSnackLists[] = {
    {Qorvel::StageEventType::ChangeCook_Random, SnackPopupType::EventChangeCook,
     &ClientGlobalData::GetChangableInstanceBuffList},
    {Qorvel::StageEventType::RemoveCook_Select, SnackPopupType::EventRemoveCook,
     &ClientGlobalData::GetRemovableInstanceBuffList},
    {Qorvel::StageEventType::UpgradeCook_Select, SnackPopupType::EventUpgradeCook,
     &ClientGlobalData::GetUpgradableInstanceBuffList},
};

// Lists copies of the snacks the event's query returns (none without a state).
void OpenOwnedSnackList(Qorvel::StageEventType event, int count) {
    for (const OwnedSnackList& row : OwnedSnackLists) {
        if (row.Event == event) {
            ClientGlobalData* state = ClientGlobalData::Instance();
            OpenSnackList(row.List,
                          state ? stations::Copies((state->*row.Query)()) : std::vector<Qorvel::UserInstanceBuffInfo>{},
                          count);
            return;
        }
    }
}

// Returns a reference, not a copy: into the reply when the type is present, so it must not outlive
// the reply, and otherwise to a static empty list, which stays valid after the call. Using find
// rather than operator[] keeps the lookup from adding entries.
const Qorvel::Messages::EventParamList& ParamsOf(const Qorvel::LocalResponse::EventButtonSelect& reply,
                                                 Qorvel::StageEventType type) {
    static const Qorvel::Messages::EventParamList none;
    const auto& params = reply.eventParams;
    auto found = params.find(type);
    return found == params.end() ? none : found->second;
}

} // namespace

void EventPopup::DescribeBindings(engine::ViewBindings<EventPopup>& b) {
    b.Bind(&EventPopup::_bgImage, "BG");
    b.Bind(&EventPopup::_circleImage, "Circle");
    b.Bind(&EventPopup::_goEventImagePivot, "Circle/ImagePivot");
    b.Bind(&EventPopup::_adBtn, "BtnAd");
    b.Bind(&EventPopup::_adFreeBtn, "BtnAdFree");
    b.Bind(&EventPopup::_title, "Title");
    b.Bind(&EventPopup::_desc, "Desc");
    // Position is the choice's identity: the button at index 1 shows _dialogSettingButton[1] and
    // index 1 is what goes to the server, so the order of these paths must match the order of the
    // event row's choices.
    b.Bind(&EventPopup::_eventButtons, {"Buttons/Button0", "Buttons/Button1", "Buttons/Button2"});
}

void EventPopup::Awake() {
    // Made once per popup and shared by both advert buttons whenever SetAdBtn greys them.
    _grayMaterial = std::make_shared<engine::Material>("Grey", true);
    Handlers().Register("OnClickAd", this, &EventPopup::OnClickAd);
}

void EventPopup::OnTop() {
    UIBasePopup::OnTop();
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->StartRoutine("FadeOutBGM", music->FadeOutBGM());
    }
}

void EventPopup::Begin(Qorvel::UserStage stage) {
    util::HideLockPopup();
    if (_goEventImagePivot) {
        // Walks from the last child to the first because immediate destruction shrinks the child
        // list: with three children it removes 2, 1, 0, and the indices still to be visited stay
        // valid.
        for (int i = _goEventImagePivot->ChildCount() - 1; i >= 0; --i) {
            engine::Object::DestroyImmediate(_goEventImagePivot->Child(i));
        }
    }
    _stage = std::move(stage);
    // Has to come before Tint, which picks its colours from the row read here. A stage without an
    // event id is looked up with an empty one.
    _eventInfo = util::GetStageEvent(_stage.EventId.value_or(""));
    // FinishEvent fills the chosen setting and the follow-up only while they are empty, so values
    // left from an earlier stage would win over the new ones if they were not cleared here.
    _eventButtonSetting.reset();
    _FinishAction = nullptr;
    _isFinished = false;
    Tint();
}

// The texts and buttons are ready before the first wait, so the choices do not depend on the art.
// A missing catalog, pivot or image name ends the routine early with the event still playable.
engine::Routine EventPopup::Setup(Qorvel::UserStage stage) {
    Begin(std::move(stage));
    RefreshUI();
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!catalog || !_goEventImagePivot || _eventInfo.Image.empty()) {
        co_return;
    }
    // The load can take several frames, in which the popup may be destroyed. The loop touches only
    // locals, and self is tested before the routine goes on.
    engine::Ref<EventPopup> self(this);
    const std::string address = "Event/" + _eventInfo.Image;
    auto load = catalog->InstantiateAsync(address, _goEventImagePivot);
    while (!load.IsDone()) {
        co_await engine::NextFrame();
    }
    if (!self) {
        co_return;
    }
    if (!load.Succeeded() || !load.Result()) {
        EventLog.Warning(fmt::format("event art {} not loaded: {}", address, load.ErrorText()));
        co_return;
    }
    if (auto* transform = load.Result()->GetComponent<engine::Transform>()) {
        transform->SetLocalScale({1, 1, 1});
    }
}

// Goes round RefreshUI on purpose: that one would send a recorded choice again. ShowChoices must
// run first, since it fills the title and text, and FinishEvent then replaces the description and
// takes over the first button. Nothing is awaited; co_return only makes this a routine like Setup.
engine::Routine EventPopup::SetupFinished(Qorvel::UserStage stage) {
    Begin(std::move(stage));
    ShowChoices();
    FinishEvent();
    co_return;
}

// A value outside the three cases leaves the colours as they were, and each image is tested on its
// own, so a template with just one of them is still tinted.
void EventPopup::Tint() {
    switch (_eventInfo.Positive) {
    case Qorvel::EventPositiveType::Positive:
        if (_bgImage) _bgImage->SetColor(Rgb(1, 131, 22));
        if (_circleImage) _circleImage->SetColor(Rgb(38, 135, 83));
        break;
    case Qorvel::EventPositiveType::Negative:
        if (_bgImage) _bgImage->SetColor(Rgb(56, 56, 56));
        if (_circleImage) _circleImage->SetColor(Rgb(152, 152, 152));
        break;
    case Qorvel::EventPositiveType::Netural:
        if (_bgImage) _bgImage->SetColor(Rgb(0, 84, 121));
        if (_circleImage) _circleImage->SetColor(Rgb(78, 183, 201));
        break;
    default:
        break;
    }
}

void EventPopup::ShowChoices() {
    // Copied from the row because SendChoice later checks and reads the choices from this member;
    // an index is valid only after this has run.
    _dialogSettingButton = _eventInfo.DialogSettingButton;
    for (std::size_t i = 0; i < _eventButtons.size(); ++i) {
        EventButton* button = _eventButtons[i];
        if (!button) {
            continue;
        }
        // Both tests are needed: the template may hold more buttons than the array has places, and
        // a place within the array may be empty. With choices only at 0 and 2, button 1 is hidden
        // and button 2 still sends index 2.
        const bool present = i < _dialogSettingButton.size() && _dialogSettingButton[i].has_value();
        button->Owner()->SetActive(present);
        if (present) {
            button->Setup(*_dialogSettingButton[i], _eventInfo.Positive, [this](int index) { SendEventButtonSelect(index); },
                          false);
        }
    }
    if (_title) {
        _title->SetText(_eventInfo.EventTitle.empty() ? std::string() : StringHelper::GetString(_eventInfo.EventTitle));
    }
    if (_desc) {
        _desc->SetText(_eventInfo.EventDesc.empty() ? std::string() : StringHelper::GetString(_eventInfo.EventDesc));
    }
}

// Decides between three states: all steps done shows the finished state, no recorded choice offers
// the advert, and a recorded choice is sent again so that its reply reopens the follow-ups.
void EventPopup::RefreshUI() {
    ShowChoices();
    const Qorvel::InGameInfo* run = Run();
    // Finished means that the list exists and holds no false: {true, true} finishes, {true, false}
    // goes on to the recorded choice. A list that exists but is empty also counts as finished.
    if (run && run->finishEvent &&
        std::find(run->finishEvent->begin(), run->finishEvent->end(), false) == run->finishEvent->end()) {
        FinishEvent();
        return;
    }
    // -1 stands for "nothing chosen yet", and a missing run is treated the same way, so the
    // choices stay open instead of a request being sent.
    const int selected = run ? run->selectEventButtonIndex : -1;
    if (selected == -1) {
        SetAdBtn();
        return;
    }
    // Resuming after the choice was sent: the choice's pre-checks were passed then, and the state they read has
    // changed since (badges paid, cards gone), so it goes out again without them.
    SendChoice(selected, false);
}

void EventPopup::SendEventButtonSelect(int index) {
    SendChoice(index, true);
}

// Stops at the first action that fails, so a choice with several unmet needs shows one message at
// most. Without actions or a state there is nothing to test and the choice passes.
bool EventPopup::PreChecks(const Qorvel::EventButtonSettingParseData& setting) const {
    ClientGlobalData* state = ClientGlobalData::Instance();
    if (!setting.Actions || !state) {
        return true;
    }
    for (const Qorvel::EventButtonAction& action : *setting.Actions) {
        const std::string first = action.Options.empty() ? std::string() : action.Options[0];
        switch (action.Type) {
        case Qorvel::StageEventType::DecreaseBadge: {
            // The option may carry a percent sign, which is dropped before the number is read:
            // "30%" reaches LenientInt as "30".
            std::string digits;
            for (char c : first) {
                if (c != '%') {
                    digits.push_back(c);
                }
            }
            if (const util::Affordability badges =
                    util::CheckIngameBadge(static_cast<int>(eventrules::LenientInt(digits)), true);
                !badges) {
                util::ShowShortage(badges.Shortage);
                return false;
            }
            break;
        }
        case Qorvel::StageEventType::RemoveCard_SelectType:
        case Qorvel::StageEventType::RemoveCard_SelectType_Random: {
            // The card type is the second option, not the first. Text that names no SkillType
            // refuses the choice without a message; a known type with no removable card shows a
            // box whose string key ends in that same text.
            const std::string text = action.Options.size() > 1 ? action.Options[1] : std::string();
            const auto type = EnumUtil::ToEnumDescriptionString<Qorvel::SkillType>(text);
            if (!type) {
                return false;
            }
            if (state->GetRemoveCardList(*type).empty()) {
                OkBox("토스트_이벤트_카드타입없음_" + text);
                return false;
            }
            break;
        }
        case Qorvel::StageEventType::RemoveCook_Random:
        case Qorvel::StageEventType::RemoveCook_Select:
            if (state->GetRemovableInstanceBuffList().empty()) {
                OkBox("제거할 요리가 없습니다.");
                return false;
            }
            break;
        case Qorvel::StageEventType::ReinforceCard:
        case Qorvel::StageEventType::ReinforceCard_Random:
            if (stations::ReinforceableCards().empty()) {
                OkBox("강화할 카드가 없습니다.");
                return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Shared by the click (with checks) and by the resume in RefreshUI (without them). The index is
// tested here because a resumed one comes from the run record, not from a button: a negative one,
// one past the array or one for an empty place is logged and not sent.
void EventPopup::SendChoice(int index, bool checks) {
    if (index < 0 || index >= static_cast<int>(_dialogSettingButton.size()) || !_dialogSettingButton[index]) {
        EventLog.Warning(fmt::format("event {}: no choice {}", _eventInfo.Id, index));
        return;
    }
    if (checks && !PreChecks(*_dialogSettingButton[index])) {
        // Refused here: the button may be pressed again.
        if (static_cast<std::size_t>(index) < _eventButtons.size() && _eventButtons[index]) {
            _eventButtons[index]->isClickButton = false;
        }
        return;
    }
    Qorvel::EventButtonSelect body;
    body.stageId = _stage.Id;
    body.selectIndex = index;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::EventButtonSelect, body);
    }
    if (Qorvel::InGameInfo* run = Run()) {
        // Recorded when the choice is sent, not when the reply comes, so a popup set up again in
        // between finds the index and repeats the request.
        run->selectEventButtonIndex = index;
    }
}

// Goes through the reply's actions in order. Lists open over this popup, which is put in its
// finished state at once, so the exit is already there when a list closes. The rest place and the
// cook page replace the popup instead and end the loop, leaving later actions unhandled.
void EventPopup::StartEventSquence(const Qorvel::LocalResponse::EventButtonSelect& reply) {
    // Stored before any FinishEvent call, which takes its closing text from here and would
    // otherwise fall back on the run's recorded index.
    _eventButtonSetting = reply.EventButtonSetting;
    Qorvel::InGameInfo* run = Run();
    // True once some action has finished the event or handed that over to someone else; it keeps
    // the call after the loop from finishing it too early.
    bool finishing = false;
    const std::vector<Qorvel::EventButtonAction> actions =
        reply.EventButtonSetting.Actions.value_or(std::vector<Qorvel::EventButtonAction>{});
    for (const Qorvel::EventButtonAction& action : actions) {
        const Qorvel::Messages::EventParamList& params = ParamsOf(reply, action.Type);
        const int count = stations::ParamCount(params);
        switch (action.Type) {
        case Qorvel::StageEventType::ReinforceCard:
            OpenCardList(EventCardPopupType::EventReinforceCard, stations::ReinforceableCards(), count);
            FinishEvent();
            finishing = true;
            break;
        case Qorvel::StageEventType::ChangeCard_Random: {
            std::vector<Qorvel::Skill_UserInfo> cards;
            if (run) {
                for (const Qorvel::Skill_UserInfo& card : run->UserDeckList) {
                    // Only cards whose row is found and names no equipment are offered for a
                    // change; a card with an unknown id is left out as well.
                    const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
                    if (row && row->EquipmentID.empty()) {
                        cards.push_back(card);
                    }
                }
            }
            OpenCardList(EventCardPopupType::EventChangeCard, cards, count);
            FinishEvent();
            finishing = true;
            break;
        }
        case Qorvel::StageEventType::RemoveCard:
            OpenCardList(EventCardPopupType::EventRemoveCard, stations::RemovableCards(std::nullopt), count);
            FinishEvent();
            finishing = true;
            break;
        case Qorvel::StageEventType::RemoveCard_SelectType: {
            // The first parameter supplies the count, the second the type that narrows the list; a
            // reply with fewer parameters passes empty text.
            std::optional<std::string> text = params.size() > 1 ? stations::ParamText(params[1]) : std::nullopt;
            OpenCardList(EventCardPopupType::EventRemoveCard_TypeSelect,
                         stations::RemovableCards(text.value_or(std::string())), count);
            FinishEvent();
            finishing = true;
            break;
        }
        case Qorvel::StageEventType::RemoveCard_Random:
        case Qorvel::StageEventType::RemoveCard_SelectType_Random:
        case Qorvel::StageEventType::RemoveCook_Random:
            // The removal series finishes the event when it ends.
            finishing = true;
            break;
        case Qorvel::StageEventType::GainCard:
            OpenCardList(EventCardPopupType::EventGainCard, stations::OfferedCards(params), count);
            FinishEvent();
            finishing = true;
            break;
        case Qorvel::StageEventType::BattleNormal:
        case Qorvel::StageEventType::BattleElite:
        case Qorvel::StageEventType::BattleBoss:
            // The battle is not started here. It becomes the click of the finish button, so the
            // player reads the closing text first and the button then sends the battle request
            // instead of the stage-leave request.
            FinishEvent([this](int) { StartBattle(); });
            finishing = true;
            break;
        case Qorvel::StageEventType::RestPlace: {
            UIManager* ui = UIManager::Instance();
            if (RestPopup* rest = ui ? ui->Push<RestPopup>() : nullptr) {
                rest->Setup(_stage, run ? run->UserDeckList : std::vector<Qorvel::Skill_UserInfo>{});
            }
            Close();
            return;
        }
        case Qorvel::StageEventType::GainCook_Select:
            OpenSnackList(SnackPopupType::EventGainCook, stations::OfferedSnacks(params), count);
            FinishEvent();
            finishing = true;
            break;
        case Qorvel::StageEventType::ChangeCook_Random:
        case Qorvel::StageEventType::RemoveCook_Select:
        case Qorvel::StageEventType::UpgradeCook_Select:
            OpenOwnedSnackList(action.Type, count);
            FinishEvent();
            finishing = true;
            break;
        case Qorvel::StageEventType::FoodTruck: {
            UIManager* ui = UIManager::Instance();
            if (ui) {
                ui->Push<CookPopup>();
            }
            Close();
            return;
        }
        default:
            break;
        }
    }
    // Reached by choices with immediate effects only, such as a badge or HP change, which the
    // reply handler has already applied: nothing else would show the exit button.
    if (!finishing) {
        FinishEvent();
    }
}

// May run more than once for one reply, when several actions each finish the event. The repeat is
// harmless to the result: the same buttons are hidden, the first follow-up is kept and the first
// button is set up again with it.
void EventPopup::FinishEvent(FollowUp followUp) {
    // Starts at 1 because button 0 is reused as the exit. It is switched on again below, since
    // ShowChoices hides it when the event has no first choice.
    for (std::size_t i = 1; i < _eventButtons.size(); ++i) {
        util::Show(_eventButtons[i], false);
    }
    if (!_FinishAction && followUp) {
        _FinishAction = std::move(followUp);
    }
    const Qorvel::InGameInfo* run = Run();
    // Serves the paths without a reply, where the popup is opened again on a finished event: a
    // recorded index of 1 takes the row's second choice. The bounds test guards the array access,
    // as the index comes from the run.
    if (!_eventButtonSetting && run && run->selectEventButtonIndex >= 0 &&
        run->selectEventButtonIndex < static_cast<int>(_eventInfo.DialogSettingButton.size())) {
        _eventButtonSetting = _eventInfo.DialogSettingButton[static_cast<std::size_t>(run->selectEventButtonIndex)];
    }
    // Without a chosen setting the event's texts stay and the button gets empty ones.
    if (_eventButtonSetting && _desc) {
        _desc->SetText(Text(_eventButtonSetting->ChangeDescStringKey));
    }
    if (EventButton* finish = _eventButtons.empty() ? nullptr : _eventButtons[0]) {
        finish->Owner()->SetActive(true);
        // The button gets its own copy of the follow-up, so StartBattle can clear _FinishAction
        // while that click is being handled.
        FollowUp click = _FinishAction ? _FinishAction : FollowUp([this](int unused) { FinishButtonEvent(unused); });
        finish->Setup(_eventButtonSetting.value_or(Qorvel::EventButtonSettingParseData{}), _eventInfo.Positive,
                      std::move(click), true);
    }
    util::Show(_adBtn, false);
    util::Show(_adFreeBtn, false);
    _isFinished = true;
}

void EventPopup::FinishButtonEvent(int) {
    SendStageClear();
}

void EventPopup::SendStageClear() {
    Qorvel::ClearStageOutgame body;
    body.PlayTime = 0;
    if (Hud_Battle* bar = Bar()) {
        // Must come before singleTime is read, so that the request carries the time just saved.
        // Without the battle bar the time sent is 0.
        bar->SavePlayTime();
        body.PlayTime = bar->singleTime;
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::ClearStageOutgame, body);
    }
}

void EventPopup::StartBattle() {
    // Cleared before the run is tested, so HasFollowUp is false after the click even when no
    // request could be sent.
    _FinishAction = nullptr;
    const Qorvel::InGameInfo* run = Run();
    if (!run || !run->ChapterInfo) {
        EventLog.Warning("event battle without a run: nothing sent");
        return;
    }
    Qorvel::BattleStart body;
    body.StageID = _stage.Id;
    body.ChapterID = run->ChapterInfo->Id;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::BattleStart, body);
    }
}

void EventPopup::ClearClickMarks() {
    for (EventButton* button : _eventButtons) {
        if (button) {
            button->isClickButton = false;
        }
    }
}

void EventPopup::SetAdBtn() {
    // Undoes the grey state of an earlier call first; without this a button greyed once would stay
    // disabled after the limits change.
    for (engine::Button* button : {_adBtn, _adFreeBtn}) {
        if (button) {
            if (auto* image = button->Owner()->GetComponent<engine::Image>()) {
                image->SetMaterial(nullptr);
            }
            button->SetInteractable(true);
        }
    }
    util::Show(_adFreeBtn, false);
    util::Show(_adBtn, true);
    // Emptied before the lookup, so that without a matching advert OnClickAd finds nothing and
    // returns.
    _adData.reset();
    const Qorvel::InGameInfo* run = Run();
    const Qorvel::AdData* ad = stationpicks::FindChapterAdvert(run, &Qorvel::StageRewardInfoParseData::EventSkipAd).Row;
    if (!ad) {
        util::Show(_adBtn, false);
        util::Show(_adFreeBtn, false);
        return;
    }
    _adData = *ad;
    // The buttons stay active only while skips are left and ShowAd is not set. With an IngameCount
    // of 2, skip counts 0 and 1 pass and 2 greys them; ShowAd greys them at any count. They remain
    // visible, unlike the case without an advert.
    if (run->EventSkipCount < ad->IngameCount && !run->ShowAd) {
        return;
    }
    for (engine::Button* button : {_adBtn, _adFreeBtn}) {
        if (button) {
            if (auto* image = button->Owner()->GetComponent<engine::Image>()) {
                image->SetMaterial(_grayMaterial);
            }
            button->SetInteractable(false);
        }
    }
}

void EventPopup::OnClickAd() {
    if (!_adData) {
        return;
    }
    // The reward arrives through a callback that may outlive the popup, so the callback holds a
    // Ref and tests it instead of capturing this.
    engine::Ref<EventPopup> self(this);
    AD::Show(
        &*_adData,
        [self](const Qorvel::LocalResponse::AdReward& reward) {
            // A refused reward counts no skip and leaves the stage as it is.
            if (reward.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                return;
            }
            if (Qorvel::InGameInfo* run = Run()) {
                run->EventSkipCount += 1;
            }
            if (EventPopup* popup = self.Get()) {
                popup->SendStageClear();
            } else {
                // The reward was earned even though the popup is gone, so the stage is still left:
                // the same request is built here without it.
                Qorvel::ClearStageOutgame body;
                if (Hud_Battle* bar = Bar()) {
                    bar->SavePlayTime();
                    body.PlayTime = bar->singleTime;
                }
                if (NetworkManager* network = NetworkManager::Instance()) {
                    network->Request(Qorvel::Paths::ClearStageOutgame, body);
                }
            }
        },
        true);
}

namespace ReceivePacketHandler {

// Updates the run first and the popup last. The run is updated even when the popup is no longer
// open, so the popup is tested separately at each use.
void EventButtonSelect(Qorvel::LocalResponse::EventButtonSelect& reply, Qorvel::ProtocolEnum::ResultCode code) {
    UIManager* ui = UIManager::Instance();
    EventPopup* popup = ui ? ui->Find<EventPopup>() : nullptr;
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        // The refused choice may be made again.
        if (popup) {
            popup->ClearClickMarks();
        }
        return;
    }
    Qorvel::InGameInfo* run = Run();
    if (!run) {
        return;
    }
    if (Qorvel::UserStage* stage = run->ChapterInfo ? run->ChapterInfo->GetCurrentStage() : nullptr) {
        stage->EventSelect = reply.SelectIndex;
    } else {
        EventLog.Warning("EventButtonSelect: no current stage");
    }
    // Kept in the run because RefreshUI reads it there to tell a finished event from one to be
    // resumed.
    run->finishEvent = reply.finishEvent;
    Hud_Battle* bar = Bar();
    const std::vector<Qorvel::EventButtonAction> actions =
        reply.EventButtonSetting.Actions.value_or(std::vector<Qorvel::EventButtonAction>{});
    for (const Qorvel::EventButtonAction& action : actions) {
        const Qorvel::Messages::EventParamList& params = ParamsOf(reply, action.Type);
        // An action without parameters carries no value to apply; skipping it keeps the run's
        // badges and HP from being overwritten.
        if (params.empty()) {
            continue;
        }
        const int value = stations::ParamCount(params);
        switch (action.Type) {
        case Qorvel::StageEventType::GainBadge:
        case Qorvel::StageEventType::DecreaseBadge:
            // Gain and decrease share this line because the value is the new total, not the
            // difference: with 50 badges and a price of 20 the reply has to carry 30. The HP cases
            // work the same way.
            run->SetIngameBadge(value);
            break;
        case Qorvel::StageEventType::RecoveryHp:
            if (ui) {
                ui->PushPopup<CommonHealEffPopup>();
            }
            if (bar) {
                bar->SetOnEffHeal();
            }
            run->SetHp(value);
            break;
        case Qorvel::StageEventType::DecreaseHp:
            run->SetHp(value);
            break;
        default:
            break;
        }
    }
    // Drawn once after all actions, from the run's final values, so a choice that changes both
    // badges and HP updates the bar in one go.
    if (bar) {
        bar->SetBadge(run->IngameBadge, true);
        bar->SetHP(run->CurHP, run->MaxHP, true);
    }
    // A choice that uses up the last HP closes the event, and its follow-ups are not opened. The
    // test has to stay after the loop, where the new HP is set, and before StartEventSquence.
    if (run->CurHP <= 0) {
        if (popup) {
            popup->Close();
        }
        return;
    }
    if (popup) {
        popup->StartEventSquence(reply);
    }
}

} // namespace ReceivePacketHandler
