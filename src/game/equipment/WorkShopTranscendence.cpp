/*
 * Draws the transcend tab from the target and material held by the workshop page, and sends the
 * request once the player accepts the price. The tab keeps no choice of its own: the remove
 * buttons change the page's fields and then ask the page to redraw, which leads back into Setup.
 * Setup starts from the empty look and turns on only what the current choice needs. The conditions
 * for sending are checked on the tap and again on OK, and the reply is handled in
 * ReceivePacketHandler::EquipmentTranscendence.
 */
#include "game/equipment/WorkShopTranscendence.h"

#include "app/EnumUtil.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/equipment/WorkShopTabCommon.h"
#include "game/items/ItemSlot.h"
#include "net/NetworkManager.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/Paths.h"
#include "state/rules/EquipmentRules.h"
#include "state/rules/ProfileRules.h"
#include "ui/ButtonController.h"
#include "ui/StringHelper.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

namespace {

// The first stack of the next step's price, or none at the last step.
std::optional<Qorvel::ItemForm> NextCost(const Qorvel::UserEquipment& target) {
    // An empty or unreadable Materials cell also gives none. Setup then draws an inactive button,
    // and OnClickTranscendence stops before the price box.
    const Qorvel::TranscendenceLevelSettingData* next = target.GetNextTranscendenceSetting();
    return next ? workshop::FirstStack(next->Materials) : std::nullopt;
}

} // namespace

void WorkShopTranscendence::DescribeBindings(engine::ViewBindings<WorkShopTranscendence>& b) {
    b.Bind(&WorkShopTranscendence::_beforeEquipment, "Before");
    b.Bind(&WorkShopTranscendence::_afterEquipment, "After");
    b.Bind(&WorkShopTranscendence::_materialEquipment, "Material");
    b.Bind(&WorkShopTranscendence::_selection, "Selection");
    b.Bind(&WorkShopTranscendence::_removeBefore, "Before/Remove");
    b.Bind(&WorkShopTranscendence::_removeMaterial, "Material/Remove");
    b.Bind(&WorkShopTranscendence::_equipmentName, "Selection/Name");
    b.Bind(&WorkShopTranscendence::_changeStat, "Selection/ChangeStat");
    b.Bind(&WorkShopTranscendence::_changeCard, "Selection/ChangeCard");
    b.Bind(&WorkShopTranscendence::_percentObj, "Percent");
    b.Bind(&WorkShopTranscendence::_percent, "Percent/Text");
    b.Bind(&WorkShopTranscendence::_empty, {"EmptyBefore", "EmptyAfter"});
    b.Bind(&WorkShopTranscendence::_beforeBtn, "BeforeBtn");
    b.Bind(&WorkShopTranscendence::_btn, "Btn");
    b.Bind(&WorkShopTranscendence::_activeArrow, "ArrowActive");
    b.Bind(&WorkShopTranscendence::_inactiveArrow, "ArrowInactive");
}

void WorkShopTranscendence::Awake() {
    Handlers().Register("OnClickTranscendence", this, &WorkShopTranscendence::OnClickTranscendence);
    Handlers().Register("OnClickNotEnough", this, &WorkShopTranscendence::OnClickNotEnough);
}

// Looked up on first use and then kept. The copy constructor does not copy _parent, so a cloned
// tab finds the page above itself instead of using the source's.
WorkShopRoot* WorkShopTranscendence::Page() {
    if (!_parent) {
        _parent = GetComponentInParent<WorkShopRoot>(true);
    }
    return _parent;
}

// Setup runs this first on every redraw, so whatever Setup does not turn on stays off. A view
// element added to Setup's target branch needs its reset here, or it would remain visible after
// the target is dropped.
void WorkShopTranscendence::InitUI() {
    for (ItemSlot* view : {_beforeEquipment, _afterEquipment, _materialEquipment}) {
        if (view) {
            view->SetEmpty(-1, nullptr);
        }
    }
    util::Show(_selection, false);
    util::Show(_changeCard, false);
    util::Show(_changeStat, false);
    util::Show(_equipmentName, false);
    for (engine::SceneObject* empty : _empty) {
        util::Show(empty, true);
    }
    if (_btn) {
        _btn->Setup(false, ButtonState::InActive, std::nullopt, "", false, false);
        // Drops the action of the previous target, so the emptied button has nothing to run.
        _btn->_btnAction = nullptr;
        util::Show(_btn, false);
    }
    util::Show(_inactiveArrow, true);
    util::Show(_activeArrow, false);
    util::Show(_beforeBtn, false);
    util::Show(_removeBefore, false);
    util::Show(_removeMaterial, false);
    util::Show(_percentObj, false);
}

void WorkShopTranscendence::Setup() {
    InitUI();
    WorkShopRoot* page = Page();
    if (page && page->_selectEquipment) {
        const Qorvel::UserEquipment& target = *page->_selectEquipment;
        util::Show(_removeBefore, true);
        util::Show(_activeArrow, true);
        util::Show(_inactiveArrow, false);
        for (engine::SceneObject* empty : _empty) {
            util::Show(empty, false);
        }
        if (_beforeEquipment) {
            _beforeEquipment->SetEquipment(target, false, nullptr, false);
        }
        const Qorvel::EquipmentData* row = target.GetEquipmentData();
        util::Show(_equipmentName, true);
        util::SetText(_equipmentName, row ? StringHelper::GetString(row->Name) : std::string());
        util::Show(_selection, true);
        if (_afterEquipment) {
            // The preview is a made-up piece, not an owned record: seq -1, the target's id and
            // exp, and one step more, so a target at step 2 is drawn at step 3.
            _afterEquipment->SetEquipment(util::SetUserEquipmentInfo(-1, target.EquipmentId.value_or(""),
                                                                     target.ReinforceExp, target.TranscendenceValue + 1,
                                                                     0),
                                          false, nullptr, false);
        }
        const Qorvel::TranscendenceLevelSettingData* next = target.GetNextTranscendenceSetting();
        util::Show(_percentObj, true);
        // A BasicPercent of 40 reads "40%"; without a next step the text is "0%".
        util::SetText(_percent, fmt::format("{}%", next ? next->BasicPercent : 0));

        // The transcend button becomes visible only with exactly one material. Otherwise it stays
        // hidden from InitUI, and the material view shows the target's picture as a hint of what
        // to pick.
        if (page->_materialEquipmentInfo.size() == 1) {
            if (_materialEquipment) {
                _materialEquipment->SetEquipment(page->_materialEquipmentInfo.front(), false, nullptr, false);
            }
            util::Show(_beforeBtn, false);
            util::Show(_btn, true);
            util::Show(_removeMaterial, true);
        } else if (_materialEquipment) {
            _materialEquipment->SetEquipmentMaterial(target);
        }

        if (std::optional<TranscendenceData> data = target.GetNextTranscendenceData()) {
            util::Show(_changeCard, data->SkillCard && !data->SkillCard->empty());
            if (data->Stat) {
                util::Show(_changeStat, true);
                // The description of the stat becomes part of the string key: a description "X"
                // gives "스탯표기_X_증가", filled with the bonus value. Each stat used in the table
                // therefore needs such an entry.
                const std::string statName(EnumUtil::GetDescription(data->Stat->Stat).value_or(""));
                util::SetText(_changeStat,
                              StringHelper::GetStringFormat("스탯표기_" + statName + "_증가", data->Stat->Value));
            }
        }

        if (_btn) {
            if (std::optional<Qorvel::ItemForm> cost = NextCost(target)) {
                const bool affordable = util::EnoughItems(*cost);
                _btn->Setup(affordable ? ButtonState::Normal : ButtonState::NotEnough, *cost, "", false);
                // The action follows the price check made here, so a change in the player's
                // holdings needs another Setup before the button reacts to it.
                _btn->_btnAction = affordable ? std::function<void()>([this] { OnClickTranscendence(); })
                                              : std::function<void()>([this] { OnClickNotEnough(); });
            } else {
                _btn->Setup(false, ButtonState::InActive, std::nullopt, "", false, false);
                _btn->_btnAction = [this] { OnClickNotEnough(); };
            }
        }
    }
    if (_removeBefore) {
        // Setup runs on every redraw and AddListener adds to what is there; without the removal,
        // three redraws would make one tap call the handler three times.
        _removeBefore->OnClick.RemoveAllListeners();
        _removeBefore->OnClick.AddListener([this] { OnClickRemoveMainEquipment(); });
    }
    if (_removeMaterial) {
        _removeMaterial->OnClick.RemoveAllListeners();
        _removeMaterial->OnClick.AddListener([this] { OnClickRemoveMaterialEquipment(); });
    }
}

// The material goes with the target, because it was chosen for that piece. SetListItem is needed
// here since the grid leaves out the target, and the dropped piece has to appear again.
void WorkShopTranscendence::OnClickRemoveMainEquipment() {
    WorkShopRoot* page = Page();
    if (!page || !page->_selectEquipment) {
        return;
    }
    page->_selectEquipment.reset();
    page->_materialEquipmentInfo.clear();
    page->SetListItem();
    page->CenterContentsSetup();
    page->ControlSelectMark();
}

// The target stays, so the grid's list is kept and only the tab and the select marks are redrawn.
void WorkShopTranscendence::OnClickRemoveMaterialEquipment() {
    WorkShopRoot* page = Page();
    if (!page || page->_materialEquipmentInfo.size() != 1) {
        return;
    }
    page->_materialEquipmentInfo.clear();
    page->CenterContentsSetup();
    page->ControlSelectMark();
}

namespace {

// The target is tested first because the last condition dereferences it. EnableTranscendence
// receives null when the page has no material info.
bool CanTranscend(const WorkShopRoot& page) {
    return page._selectEquipment && !page._materialEquipmentInfo.empty() &&
           page._selectEquipment->EnableTranscendence(page._materialInfo ? &*page._materialInfo : nullptr);
}

} // namespace

void WorkShopTranscendence::OnClickTranscendence() {
    WorkShopRoot* page = Page();
    if (!page || !CanTranscend(*page)) {
        return;
    }
    std::optional<Qorvel::ItemForm> cost = NextCost(*page->_selectEquipment);
    if (!cost) {
        return;
    }
    // The box can outlive the tab, so the callback holds an engine::Ref and not a bare this
    // pointer; a tab that is gone gives null and nothing is sent.
    workshop::PriceBox(*cost, "대장간_초월", [self = engine::Ref<WorkShopTranscendence>(this)] {
        WorkShopTranscendence* tab = self.Get();
        WorkShopRoot* root = tab ? tab->Page() : nullptr;
        NetworkManager* network = NetworkManager::Instance();
        // The page's choice may have changed while the box was open. This check also guarantees
        // the target and the front material read below.
        if (!root || !CanTranscend(*root) || !network) {
            return;
        }
        Qorvel::EquipmentTranscendence body;
        body.TargetEquipmentIndex = root->_selectEquipment->Seq;
        body.MaterialEquipment = root->_materialEquipmentInfo.front().Seq;
        // Pushed only after all checks have passed, so an early return leaves no lock behind. The
        // reply handler lowers it on success and on failure.
        util::PushLockPacketPopup();
        network->Request(Qorvel::Paths::EquipmentTranscendence, body);
    });
}

void WorkShopTranscendence::OnClickNotEnough() {
    workshop::Toast("토스트_초월재료부족");
}
