/*
 * Turns an advert row into reward icons and connects the popup buttons to their handlers by name.
 * Awake registers the handler names, while Setup supplies the row and callbacks that later clicks
 * use. In the daily flow the advert's reply opens a second popup, and the closures linking the two
 * hold references to scene objects, which are tested before use. The registration function at the
 * end makes the view classes known by name.
 */
#include "game/startup/platform/AdPopups.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/items/ItemSlot.h"
#include "game/startup/platform/AD.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

#include <utility>

void AdMessageBoxConfirm::DescribeBindings(engine::ViewBindings<AdMessageBoxConfirm>& b) {
    b.Bind(&AdMessageBoxConfirm::_rewards,
           {"Frame/Rewards/0", "Frame/Rewards/1", "Frame/Rewards/2", "Frame/Rewards/3", "Frame/Rewards/4"});
}

void AdMessageBoxConfirm::Awake() {
    Handlers().Register("Click_OK", this, &AdMessageBoxConfirm::Click_OK);
    Handlers().Register("Click_Ad", this, &AdMessageBoxConfirm::Click_Ad);
    Handlers().Register("Click_Close", this, &AdMessageBoxConfirm::Click_Close);
}

std::vector<Qorvel::ItemForm> AdMessageBoxConfirm::Rewards(const Qorvel::AdData& data) {
    std::vector<Qorvel::ItemForm> rewards;
    if (!data.RewardInfo.empty()) {
        rewards = Qorvel::DslUtil::ParseItemForm(data.RewardInfo);
    }
    // Appends an experience amount as an ordinary item form, so the icons need no special case.
    // With two parsed forms, MultiModeExp 50 and BattlePassExp 0, the list has three entries: the
    // two forms, then season experience 50.
    auto experience = [&](Define::ITEM_TYPE type, int amount) {
        Qorvel::ItemForm form;
        form.itemType = type;
        form.itemId = "0";
        form.itemValue = amount;
        rewards.push_back(std::move(form));
    };
    if (data.MultiModeExp > 0) {
        experience(Define::ITEM_TYPE::ITEM_TYPE_SEASON_EXP, data.MultiModeExp);
    }
    if (data.BattlePassExp > 0) {
        experience(Define::ITEM_TYPE::ITEM_TYPE_BATTLE_PASS_EXP, data.BattlePassExp);
    }
    return rewards;
}

void AdMessageBoxConfirm::Setup(const Qorvel::AdData& data, OnClick onClickOK, OnClick onClickAd,
                                OnClick onClickClose) {
    _data = data;
    const std::vector<Qorvel::ItemForm> rewards = Rewards(data);
    // Walks the slots rather than the rewards, so icons left over from an earlier Setup are
    // switched off and rewards beyond the last slot are not shown. With 3 rewards and 5 slots,
    // slots 0 to 2 are filled and slots 3 and 4 are hidden.
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        ItemSlot* slot = _rewards[i];
        if (!slot) {
            continue;
        }
        const bool shown = i < rewards.size();
        slot->Owner()->SetActive(shown);
        if (shown) {
            slot->SetItem(rewards[i], true);
        }
    }
    TokenTaskCompletion.reset();
    _onClickOK = std::move(onClickOK);
    _onClickAd = std::move(onClickAd);
    _onClickClose = std::move(onClickClose);
}

void AdMessageBoxConfirm::Click_OK() {
    if (_onClickOK) {
        _onClickOK();
    }
    Close();
}

void AdMessageBoxConfirm::Click_Ad() {
    if (_onClickAd) {
        _onClickAd();
    }
    Close();
}

void AdMessageBoxConfirm::Click_Close() {
    if (_onClickClose) {
        _onClickClose();
    }
    Close();
}

void DailyAdPopup::DescribeBindings(engine::ViewBindings<DailyAdPopup>& b) {
    b.Bind(&DailyAdPopup::_reward, "Frame/Reward");
    b.Bind(&DailyAdPopup::_btnImg, "Frame/AdButton");
}

void DailyAdPopup::Awake() {
    Handlers().Register("OnClickAd", this, &DailyAdPopup::OnClickAd);
    Handlers().Register("OnClickClose", std::function<void()>([this] { Close(); }));
}

void DailyAdPopup::Setup(const Qorvel::AdData& data) {
    _data = data;
    if (!_reward) {
        return;
    }
    const std::vector<Qorvel::ItemForm> rewards =
        data.RewardInfo.empty() ? std::vector<Qorvel::ItemForm>{} : Qorvel::DslUtil::ParseItemForm(data.RewardInfo);
    _reward->Owner()->SetActive(!rewards.empty());
    if (!rewards.empty()) {
        _reward->SetItem(rewards.front(), true);
    }
}

void DailyAdPopup::OnClickAd() {
    // The reply arrives later, so the closure holds the scene object instead of this and looks the
    // component up again when it needs it.
    engine::Ref<engine::SceneObject> self(Owner());
    AD::Show(&_data, [self](const Qorvel::LocalResponse::AdReward& reply) {
        UIManager* ui = UIManager::Instance();
        CommonRewardPopup* reward = ui ? ui->PushPopup<CommonRewardPopup>() : nullptr;
        if (!reward) {
            return;
        }
        engine::Ref<engine::SceneObject> rewardObject(reward->Owner());
        // Runs when the reward popup is dismissed. Each popup is checked separately, so one that
        // has already gone does not keep the other open.
        reward->Setup(reply.Reward, [self, rewardObject] {
            if (self) {
                if (auto* daily = self->GetComponent<DailyAdPopup>()) {
                    daily->Close();
                }
            }
            if (rewardObject) {
                if (auto* popup = rewardObject->GetComponent<CommonRewardPopup>()) {
                    popup->Close();
                }
            }
        });
    });
}

void RegisterAdPopups() {
    RegisterCommonRewardPopupView();
    RegisterViewClass<AdMessageBoxConfirm>("AdMessageBoxConfirm");
    RegisterViewClass<DailyAdPopup>("DailyAdPopup");
}
