#include "game/tutorials/Tutorials.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "data/Table.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "game/items/ItemSlot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/RewardListPopup.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/run/SingleMode_Root.h"
#include "game/stations/CookPopup.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "ui/UiWidgetReaders.h"

#include "game/battle/BattleTutorials.h"
#include "game/startup/StartupWiring.h"
#include "game/tutorials/TutorialHandlers.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace {

const engine::Logger TutorialLog{"tutorial"};

// Ids whose close sends the clear only while the id is absent from the cleared list.
bool ClearsOnlyWhileAbsent(std::string_view id) {
    for (std::string_view once : {"2", "3", "4", "5", "7"}) {
        if (id == once) {
            return true;
        }
    }
    return false;
}

} // namespace

void TutorialView::Awake() {
    UIBasePage::Awake();
    Handlers().Register("OnClickClose", [this] { OnClickClose(); });
    Handlers().Register("OnClick_NextStep", this, &TutorialView::OnClick_NextStep);
}

void TutorialView::RemapReferences(const engine::CloneMap& map) {
    UIBasePage::RemapReferences(map);
    for (engine::SceneObject*& step : _goStep) {
        step = map.Remap(step);
    }
}

void TutorialView::Setup() {
    for (engine::SceneObject* step : _goStep) {
        if (step) {
            step->SetActive(false);
        }
    }
    if (!_goStep.empty() && _goStep.front()) {
        _goStep.front()->SetActive(true);
    }
}

void TutorialView::OnClick_NextStep(int step) {
    const int count = static_cast<int>(_goStep.size());
    if (step < 0 || step >= count) {
        TutorialLog.Warning(fmt::format("{}: no step {} of {}", TutorialId(), step, count));
        return;
    }
    if (engine::SceneObject* current = _goStep[static_cast<std::size_t>(step)]) {
        current->SetActive(false);
    }
    if (step + 1 < count) {
        if (engine::SceneObject* next = _goStep[static_cast<std::size_t>(step + 1)]) {
            next->SetActive(true);
        }
    }
}

void TutorialView::SendClear() const {
    const std::string_view id = TutorialId();
    // The first tutorial is cleared by the first chapter's start, never by a close.
    if (id == "1" || (ClearsOnlyWhileAbsent(id) && IsTutorialCleared(id))) {
        return;
    }
    if (NetworkManager* network = NetworkManager::Instance()) {
        Qorvel::TutorialClear body;
        body.TutorialId = std::string(id);
        network->Request(Qorvel::Paths::TutorialClear, body);
    }
}

void TutorialView::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    SendClear();
    Close();
}

void Tutorial_01::DescribeBindings(engine::ViewBindings<Tutorial_01>& b) {
    b.Bind(&Tutorial_01::_startPopup, "StartPopup");
    b.Bind(&Tutorial_01::_stepStartPopup, "Steps/Start/StartPopup");
}

void Tutorial_01::Setup() {
    TutorialView::Setup();
    for (SingleModeRewardInfoPopup* popup : {_startPopup, _stepStartPopup}) {
        if (popup) {
            popup->Setup(SingleModeRewardInfoPopup::FirstChapterId);
        }
    }
    if (_stepStartPopup) {
        if (_stepStartPopup->_goTutorialBlack) {
            _stepStartPopup->_goTutorialBlack->SetActive(true);
        }
        if (engine::Animation* clips = _stepStartPopup->_animation) {
            clips->PlayAutomatically = false;
            clips->Stop();
        }
    }
}

void Tutorial_01::OnClickSingeMode() {
    UIManager* ui = UIManager::Instance();
    if (SingleMode_Root* page = ui ? ui->Push<SingleMode_Root>() : nullptr) {
        page->Setup();
    }
}

void Tutorial_12_Multi_Guide::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    TutorialView::OnClickClose();
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season = seasons ? seasons->GetCommonMultiPlay() : nullptr;
    const ClientGlobalData* data = ClientGlobalData::Instance();
    MultiPlayManager* race = MultiPlayManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    if (!season || !data || !data->UserInfo || !race || !network || race->ProvideSeasonEquipment) {
        return;
    }
    const auto& slots = data->UserInfo->UserEquipmentSlotList;
    const std::size_t seasonSlot = static_cast<std::size_t>(EquipmentSlotType::Season);
    if (seasonSlot < slots.size() && slots[seasonSlot] > 0) {
        return;
    }
    Qorvel::SeasonEquipmentProvide body;
    body.SeasonId = race->MultiplaySeasonId;
    network->Request("outgame/provide-season-equipment", body);
}

void Tutorial_22_EquipmentCard::OnEquipmentCard() {
    UIManager* ui = UIManager::Instance();
    if (RewardListPopup* list = ui ? ui->FindPopup<RewardListPopup>() : nullptr) {
        list->OnClickEquipmentCardReward();
    }
}

void Tutorial_22_EquipmentCard::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    TutorialView::OnClickClose();
    OnEquipmentCard();
}

void Tutorial_02_StageStart::Setup(const Qorvel::InstanceBuffData& snack) {
    _snack = snack;
    TutorialView::Setup();
}

// ---- the cook truck's draw tutorial

void Tutorial_19_Food_Truck_Gacha::Setup() {
    TutorialView::Setup();
    if (CookPopup* truck = CookPopup::OpenTruck(); truck && truck->_goGacha) {
        truck->_goGacha->SetActive(false);
    }
}

void Tutorial_19_Food_Truck_Gacha::OnClickClose() {
    if (WillBeHide) {
        return;
    }
    TutorialView::OnClickClose();
    if (CookPopup* truck = CookPopup::OpenTruck()) {
        if (truck->_goGacha) {
            truck->_goGacha->SetActive(true);
        }
        truck->OnClickGachaCook(false);
    }
}

bool IsTutorialCleared(std::string_view id) {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->UserInfo &&
           std::any_of(state->UserInfo->TutorialList.begin(), state->UserInfo->TutorialList.end(),
                       [id](const Qorvel::UserTutorial& t) { return t.Id == id; });
}

void RegisterTutorialViews() {
    // The first tutorial's template holds two chapter start popups with their reward lists.
    RegisterUiWidgetReaders();
    RegisterItemSlotView();
    RegisterViewClass<SingleModeRewardInfoPopup>("SingleModeRewardInfoPopup");
    RegisterRunStartViews();
    RegisterViewClass<Tutorial_01>("Tutorial_01");
    RegisterViewClass<Tutorial_06_NickName>("Tutorial_06_NickName");
    RegisterViewClass<Tutorial_09_BattlePass>("Tutorial_09_BattlePass");
    RegisterViewClass<Tutorial_10_Shop>("Tutorial_10_Shop");
    RegisterViewClass<Tutorial_11_Craft>("Tutorial_11_Craft");
    RegisterViewClass<Tutorial_12_Multi_Guide>("Tutorial_12_Multi_Guide");
    RegisterViewClass<Tutorial_13_Workshop_Reinforce>("Tutorial_13_Workshop_Reinforce");
    RegisterViewClass<Tutorial_14_Workshop_Transcendence>("Tutorial_14_Workshop_Transcendence");
    RegisterViewClass<Tutorial_15_Workshop_Decomposition>("Tutorial_15_Workshop_Decomposition");
    RegisterViewClass<Tutorial_16_Workshop_GemSocket>("Tutorial_16_Workshop_GemSocket");
    RegisterViewClass<Tutorial_21_Character>("Tutorial_21_Character");
    RegisterViewClass<Tutorial_03_ChapterMap>("Tutorial_03_ChapterMap");
    RegisterViewClass<Tutorial_17_Question_Stage>("Tutorial_17_Question_Stage");
    // The rest place's and the cook truck's tutorials.
    RegisterViewClass<Tutorial_18_Rest_Stage>("Tutorial_18_Rest_Stage");
    RegisterViewClass<Tutorial_19_Food_Truck_Gacha>("Tutorial_19_Food_Truck_Gacha");
    RegisterViewClass<Tutorial_20_Food_Truck_Finish>("Tutorial_20_Food_Truck_Finish");
    RegisterViewClass<Tutorial_02_StageStart>("Tutorial_02_StageStart");
    RegisterViewClass<Tutorial_22_EquipmentCard>("Tutorial_22_EquipmentCard");
    RegisterViewClass<Tutorial_04_Battle>("Tutorial_04_Battle");
    RegisterViewClass<Tutorial_05_BattleCard>("Tutorial_05_BattleCard");
    engine::ComponentReaders::Register<TutorialUtil>(
        "TutorialUtil", [](TutorialUtil& util, engine::ComponentFields<TutorialUtil>& f) {
            f.Read("_delayTime", util._delayTime);
            f.References("_delayActiveObj", &TutorialUtil::_delayActiveObj);
            f.References("_delayActiveButton", &TutorialUtil::_delayActiveButton);
        });
}

void InstallTutorials() {
    RegisterTutorialViews();
    Startup::AddHandlerRegistration(&ReceivePacketHandler::RegisterTutorialHandlers);
}

// ---- TutorialUtil

void TutorialUtil::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    for (engine::SceneObject*& target : _delayActiveObj) {
        target = map.Remap(target);
    }
    for (engine::Button*& button : _delayActiveButton) {
        button = map.Remap(button);
    }
}

void TutorialUtil::Start() {
    if (_started) {
        return;
    }
    _started = true;
    _holding = true;
    SetTargets(false);
    StopRoutine(_delay);
    _delay = StartRoutine("Co_Delay", Co_Delay());
}

void TutorialUtil::OnDisable() {
    // The routine ends with the deactivation: give the targets back now, or a pooled view stays locked.
    if (_holding) {
        StopRoutine(_delay);
        _holding = false;
        SetTargets(true);
    }
}

engine::Routine TutorialUtil::Co_Delay() {
    co_await engine::WaitSeconds(_delayTime);
    _holding = false;
    SetTargets(true);
}

void TutorialUtil::SetTargets(bool on) {
    for (engine::SceneObject* target : _delayActiveObj) {
        if (target) {
            target->SetActive(on);
        }
    }
    for (engine::Button* button : _delayActiveButton) {
        if (button) {
            button->SetEnabled(on);
        }
    }
}
