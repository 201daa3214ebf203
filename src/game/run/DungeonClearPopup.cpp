// The chapter clear result.

#include "game/run/RunResultPopups.h"
#include "game/run/RunResultSupport.h"

#include "app/UIManager.h"
#include "app/UIViewController.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableChapterClearAdReward.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableEquipmentGem.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/startup/platform/AD.h"
#include "game/startup/platform/AdPopups.h"
#include "state/ClientGlobalData.h"
#include "state/rules/EquipmentRules.h"
#include "ui/SoundManager.h"
#include "ui/TextLerpValue.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SortingGroup.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <utility>

namespace {

using runresult::ResultLog;

// Created on the first call and shared by the images from then on; the static keeps the returned
// reference valid.
const engine::MaterialPtr& GrayMaterial() {
    static const engine::MaterialPtr gray = std::make_shared<engine::Material>("GrayScale", true);
    return gray;
}

// The clear bonus row id of a chapter row.
std::string ClearAdRowId(const Qorvel::ChapterCommonInfoData& chapter) {
    // Only tutorial chapters look at the Id: 1000 takes the first tutorial row, another Id the
    // second. A state without its own case falls to the single-mode row through default.
    switch (chapter.ChapterState) {
    case Qorvel::ChapterType::Tutorial:
        return chapter.Id == 1000 ? "튜토리얼전용_1" : "튜토리얼전용_2";
    case Qorvel::ChapterType::Multi:
        return "멀티전용_1";
    case Qorvel::ChapterType::Single:
    default:
        return "싱글전용_1";
    }
}

// Gives the count of the first record with this id. No state, no list and no record all give 0, so
// an advert without a record counts as not yet watched.
int WatchCount(const std::string& adId) {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (!state || !state->AdList) {
        return 0;
    }
    for (const Qorvel::UserAdInfo& record : *state->AdList) {
        if (record.AdId == adId) {
            return record.Count;
        }
    }
    return 0;
}

// Wraps a plain amount as an item, so that the preview slots can show experience in the same way
// as the rewards parsed from the advert row.
Qorvel::ItemForm Experience(Define::ITEM_TYPE type, std::int64_t amount) {
    Qorvel::ItemForm form;
    form.itemType = type;
    form.itemId = "0";
    form.itemValue = amount;
    return form;
}

} // namespace

void DungeonClearPopup::DescribeBindings(engine::ViewBindings<DungeonClearPopup>& b) {
    b.Bind(&DungeonClearPopup::_title, "Frame/Title");
    b.Bind(&DungeonClearPopup::_chapterImage, "Frame/ChapterImage");
    b.Bind(&DungeonClearPopup::_titleAniImg, {"Frame/TitleAni/0", "Frame/TitleAni/1"});
    b.Bind(&DungeonClearPopup::_characterModelRoot, "Frame/CharacterModelRoot");
    b.Bind(&DungeonClearPopup::_textChapterGrade, "Frame/ChapterGrade");
    b.Bind(&DungeonClearPopup::_scoreTextView, "Frame/Scores");
    b.Bind(&DungeonClearPopup::_totalScoreText, "Frame/TotalScore");
    b.Bind(&DungeonClearPopup::_goHighScore, "Frame/HighScore");
    b.Bind(&DungeonClearPopup::_rankObj, "Frame/Rank");
    b.Bind(&DungeonClearPopup::_rank, "Frame/Rank/Text");
    b.Bind(&DungeonClearPopup::_rewardAni, "Frame/RewardAni");
    b.Bind(&DungeonClearPopup::_rewardView, "Frame/RewardAni/Rewards");
    b.Bind(&DungeonClearPopup::_btnGroup, "Frame/Buttons");
    // The order of these lists matters: Setup shows entry 0 of _addBtn and hides entry 1, and
    // gives the two title images the "_00" and "_01" sprites by index.
    b.Bind(&DungeonClearPopup::_addBtn, {"Frame/Buttons/AdButton", "Frame/Buttons/AdButton2"});
    b.Bind(&DungeonClearPopup::_adBtnImg, {"Frame/Buttons/AdButton", "Frame/Buttons/AdButton/Icon"});
    b.Bind(&DungeonClearPopup::_adRewardBubble, "Frame/Buttons/AdBubble");
    b.Bind(&DungeonClearPopup::_reward, {"Frame/Buttons/AdBubble/Rewards/0", "Frame/Buttons/AdBubble/Rewards/1",
                                         "Frame/Buttons/AdBubble/Rewards/2"});
    b.Bind(&DungeonClearPopup::_animation, "");
}

void DungeonClearPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickExitDungeon", this, &DungeonClearPopup::OnClickExitDungeon);
    Handlers().Register("OnClickAd", this, &DungeonClearPopup::OnClickAd);
}

// Prepares the popup for a reply and can be called again on the same popup. The old presentation
// is stopped first, since it would go on adding lines and points to the fields reset below.
void DungeonClearPopup::Setup(const Qorvel::LocalResponse::ClearChapter& reply) {
    StopRoutine(_present);
    util::Show(_adRewardBubble, false);
    // Without this, ShowRewardPopup would add the bonus of an earlier advert to the new reward.
    _adReward.reset();
    util::Show(_characterModelRoot, true);
    util::Show(_rewardAni ? _rewardAni->Owner() : nullptr, false);
    // A late clear may come with no run or no chapter row: then no art.
    const Qorvel::ChapterCommonInfoData* row = runresult::RunChapterRow();
    _chapterInfo = row ? *row : Qorvel::ChapterCommonInfoData{};
    if (row) {
        if (_chapterImage) {
            _chapterImage->SetSprite(_atlas, row->Image + "_Start");
        }
        if (_textChapterGrade) {
            _textChapterGrade->SetText(runresult::DifficultyText(*row));
        }
        if (_titleAniImg.size() >= 2 && _titleAniImg[0] && _titleAniImg[1]) {
            _titleAniImg[0]->SetSprite(_atlas, row->Image + "_00");
            _titleAniImg[1]->SetSprite(_atlas, row->Image + "_01");
        }
    } else if (_textChapterGrade) {
        _textChapterGrade->SetText("");
    }
    // Only one model routine is tracked at a time. It runs beside the presentation, which does not
    // wait for it, so a slow load does not hold up the scores.
    StopRoutine(_model);
    _model = StartRoutine(CoLoadModel());
    // The buttons wait for the presentation; the rank shows in a race only.
    util::Show(_btnGroup, false);
    util::Show(_rankObj, false);
    if (runresult::InRace() && runresult::HeldRun()) {
        util::Show(_rankObj, true);
        if (_rank) {
            _rank->SetText(fmt::format("Rank: {}", runresult::RaceRank()));
        }
    }
    _responseClearChapter = reply;
    // Lets Exit work again; it runs once for each Setup.
    isMove = false;
    runresult::ClearPooled(_scoreTextView);
    runresult::ClearPooled(_rewardView);
    if (row && _title) {
        _title->SetSprite(_atlas, row->Image);
    }
    ScoreInfo = reply.ScoreInfo;
    // ScoreInfo goes into this call, so it has to be assigned first.
    Reward = runresult::ShownReward(reply.Reward, ScoreInfo);
    // The score counts up from 0 in the presentation.
    util::Show(_goHighScore, false);
    _totalScore = 0;
    // The total stays hidden until CoPresent has added the score lines.
    if (_totalScoreText) {
        _totalScoreText->SetValue(0);
        _totalScoreText->Owner()->SetActive(false);
    }
    runresult::TakeRacePoints(reply.MultiplayGrade, reply.MultiplayPoint);
    // The advert bonus of this chapter, when one is offered.
    SetAdButtonGray(false);
    _adData.reset();
    _adPreview.clear();
    const auto* adRows = Table::Get<TableChapterClearAdReward>();
    const auto* ads = Table::Get<TableAd>();
    // Each lookup passes null on: no chapter row gives no bonus row, that gives no advert, and the
    // branch at the end then hides both buttons.
    const Qorvel::ChapterClearAdRewardData* bonusRow =
        row && adRows ? adRows->GetChapterClearAdRewardData(ClearAdRowId(*row)) : nullptr;
    const Qorvel::AdData* ad = bonusRow && ads ? ads->Get(bonusRow->AdId) : nullptr;
    if (ad) {
        _adData = *ad;
        // An empty text or "-1" means that the advert has no item rewards; neither goes to the
        // parser.
        if (!ad->RewardInfo.empty() && ad->RewardInfo != "-1") {
            _adPreview = Qorvel::DslUtil::ParseItemForm(ad->RewardInfo);
        }
        // Experience follows the parsed items, battle pass before season, and the slots are filled
        // in that order. One parsed item with BattlePassExp 50 and MultiModeExp 0 gives two
        // entries: slots 0 and 1 show, slot 2 is hidden.
        if (ad->BattlePassExp > 0) {
            _adPreview.push_back(Experience(Define::ITEM_TYPE::ITEM_TYPE_BATTLE_PASS_EXP, ad->BattlePassExp));
        }
        if (ad->MultiModeExp > 0) {
            _adPreview.push_back(Experience(Define::ITEM_TYPE::ITEM_TYPE_SEASON_EXP, ad->MultiModeExp));
        }
        for (std::size_t i = 0; i < _reward.size(); ++i) {
            ItemSlot* slot = _reward[i];
            if (!slot) {
                continue;
            }
            // Slots past the end of the preview are switched off, which also hides what an earlier
            // Setup left in them.
            const bool shown = i < _adPreview.size();
            slot->Owner()->SetActive(shown);
            if (!shown) {
                continue;
            }
            // The click callbacks run long after this loop, so each keeps its own copy of the
            // entry instead of pointing into _adPreview, which the next Setup clears.
            const Qorvel::ItemForm item = _adPreview[i];
            slot->SetItem(item, true);
            slot->_cbEquipmentClick = [this, item](const Qorvel::UserEquipment&, int) { OpenItemInfo(item, true); };
            slot->_cbItemClick = [this, item](const Qorvel::UserItem&) { OpenItemInfo(item, true); };
        }
        util::Show(_addBtn.size() > 0 ? _addBtn[0] : nullptr, true);
        util::Show(_addBtn.size() > 1 ? _addBtn[1] : nullptr, false);
        // A pick count of 0 or less switches the limit off. With 3, the button is still in colour
        // after two watches and gray from the third.
        if (ad->AdvertisePickCount > 0 && WatchCount(ad->Id) >= ad->AdvertisePickCount) {
            SetAdButtonGray(true);
        }
    } else {
        for (engine::SceneObject* button : _addBtn) {
            util::Show(button, false);
        }
    }
    // Started last, because the routine reads ScoreInfo, Reward, _totalScore and _adData, which
    // must already belong to this reply.
    _present = StartRoutine(CoPresent());
}

// Changes only the material of the button's images; false takes the gray material off again.
// Entries that were not bound are skipped.
void DungeonClearPopup::SetAdButtonGray(bool gray) {
    for (engine::Image* image : _adBtnImg) {
        if (image) {
            image->SetMaterial(gray ? GrayMaterial() : nullptr);
        }
    }
}

// The model has no field of its own: it is whatever stands as the first child of the model root.
// Nothing else should be placed before it there.
engine::SceneObject* DungeonClearPopup::CharacterModel() const {
    return _characterModelRoot && _characterModelRoot->ChildCount() > 0 ? _characterModelRoot->Child(0) : nullptr;
}

engine::Routine DungeonClearPopup::CoLoadModel() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const CharacterSkinData* skin = state && state->UserInfo ? state->UserInfo->GetCurrentSkinData() : nullptr;
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!_characterModelRoot || !skin || !catalog) {
        co_return;
    }
    if (engine::SceneObject* old = CharacterModel()) {
        // Removed at once and not at a later point, so that the old model is no longer child 0
        // when the new one is put under the same root.
        engine::Object::DestroyImmediate(old);
    }
    // CharacterId 12 with Resources "Knight" gives "Model/Character/12/Knight.prefab". The text is
    // built before the first wait, so the skin pointer is not used in later frames.
    const std::string address =
        "Model/Character/" + std::to_string(skin->CharacterId) + "/" + skin->Resources + ".prefab";
    auto load = catalog->InstantiateAsync(address, _characterModelRoot);
    while (!load.IsDone()) {
        co_await engine::NextFrame();
    }
    // A failed load is only logged; the popup goes on without a model.
    if (!load.Succeeded() || !load.Result()) {
        ResultLog.Warning(fmt::format("DungeonClearPopup: no model {}", address));
        co_return;
    }
    // A prefab that already has a SortingGroup keeps it and gets these values; otherwise one is
    // added.
    auto* sorting = load.Result()->GetOrAddComponent<engine::SortingGroup>();
    sorting->sortingLayerName = "2";
    sorting->sortingOrder = 5;
}

// Plays the result in a fixed order: the opening clip, the score lines, the total, the rewards,
// and the buttons at the end. As the buttons come last, the player cannot leave with them while
// lines and icons are still being added.
engine::Routine DungeonClearPopup::CoPresent() {
    // A missing clip logs and ends the wait; the presentation goes on.
    _isProgressingScore = true;
    co_await util::WaitAnimation(_animation, InClip, nullptr);
    // One line per score that is not 0, then the total.
    for (std::size_t i = 0; i < ScoreInfo.size(); ++i) {
        const int score = ScoreInfo[i];
        if (score == 0) {
            continue;
        }
        // The line gets the position in ScoreInfo, not a running number. With {100, 0, 50} the
        // lines are made for positions 0 and 2, the total is 150, and the delay runs twice.
        runresult::AddScoreLine(_scoreTextView, static_cast<int>(i), score);
        _totalScore += score;
        co_await engine::WaitSeconds(runresult::LineDelaySec);
    }
    if (_totalScoreText) {
        // Switched on before the count starts, since Setup hid it. The count ends at the sum of
        // the lines just shown.
        _totalScoreText->Owner()->SetActive(true);
        _totalScoreText->Play(_totalScore, runresult::TotalCountSec);
    }
    util::Show(_goHighScore, _responseClearChapter && _responseClearChapter->isHighScore);
    _isProgressingScore = false;
    for (const Qorvel::ItemForm& entry : Reward.RewardList) {
        if (ItemSlot* slot = runresult::AddRewardIcon(_rewardView, entry)) {
            // A copy for the callbacks, because the next Setup replaces Reward while the loop
            // variable only refers into it.
            const Qorvel::ItemForm item = entry;
            slot->_cbEquipment = nullptr;
            slot->_cbEquipmentClick = [this, item](const Qorvel::UserEquipment&, int) { OpenItemInfo(item, false); };
            slot->_cbItemClick = [this, item](const Qorvel::UserItem&) { OpenItemInfo(item, false); };
        }
    }
    if (_rewardAni) {
        // Setup hid this object and the icons were added under it since, so they appear together
        // when the clip starts.
        _rewardAni->Owner()->SetActive(true);
        co_await util::WaitAnimation(_rewardAni, RewardClip, nullptr);
    }
    util::Show(_btnGroup, true);
    // The bubble with the preview makes sense only with an advert; _adData is set by Setup when
    // the chapter offers one.
    if (_adData) {
        util::Show(_adRewardBubble, true);
    }
}

// The model is hidden while another popup is open over this one. Code that hides it and may come
// back here must also arrange for it to be shown again, as OpenItemInfo does with its callback.
void DungeonClearPopup::SetModelShown(bool shown) {
    util::Show(_characterModelRoot, shown);
}

// Turns a reward entry into the record that the info popup takes: equipment as a UserEquipment,
// everything else as a UserItem. fromPreview matters for gems only; the other two calls pass
// false.
void DungeonClearPopup::OpenItemInfo(const Qorvel::ItemForm& item, bool fromPreview) {
    SetModelShown(false);
    // The info popup may close after this one is gone, so the callback holds a Ref to the scene
    // object and looks the component up again when it runs.
    engine::Ref<engine::SceneObject> self(Owner());
    auto showModel = [self] {
        if (self) {
            if (auto* popup = self->GetComponent<DungeonClearPopup>()) {
                popup->SetModelShown(true);
            }
        }
    };
    if (item.itemType == Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT) {
        Qorvel::UserEquipment piece =
            util::SetUserEquipmentInfo(-1, item.itemId, item.ReinforceValue, item.TranscendenceValue, 0);
        OpenItemInfoPopup(std::move(piece), std::nullopt, ItemInfoState::Equipment, false, showModel);
        return;
    }
    Qorvel::UserItem stack = util::SetUserItemInfo(-1, item.itemType, item.itemId, item.itemValue);
    if (item.itemType == Define::ITEM_TYPE::ITEM_TYPE_GEM) {
        const auto* gems = Table::Get<TableEquipmentGem>();
        if (const Qorvel::EquipmentGemData* gem = gems ? gems->GetEquipmentGem(item.itemId) : nullptr) {
            // The gem's active time comes from the table, as the reward entry does not supply it
            // here. Without a table row the value from SetUserItemInfo stays.
            stack.Durability = static_cast<std::int64_t>(gem->ActiveTime);
        }
        OpenItemInfoPopup(std::nullopt, std::move(stack), ItemInfoState::Gem, fromPreview, showModel);
        return;
    }
    OpenItemInfoPopup(std::nullopt, std::move(stack), ItemInfoState::Etc, false, showModel);
}

// Picks the way out. No rewards: leave at once. Advert already watched in this run, or none
// offered: show the rewards. Otherwise the advert is offered once more, and if that question
// cannot open, the rewards are shown so that the player is not stuck.
void DungeonClearPopup::OnClickExitDungeon() {
    if (Reward.RewardList.empty()) {
        Exit();
        return;
    }
    const Qorvel::InGameInfo* run = runresult::HeldRun();
    // With no held run, ShowAd cannot be read and counts as not watched, so _adData alone decides.
    if ((run && run->ShowAd) || !_adData) {
        ShowRewardPopup();
        return;
    }
    UIManager* ui = UIManager::Instance();
    AdMessageBoxConfirm* offer = ui ? ui->PushPopup<AdMessageBoxConfirm>() : nullptr;
    if (!offer) {
        ShowRewardPopup();
        return;
    }
    SetModelShown(false);
    engine::Ref<engine::SceneObject> self(Owner());
    // Wraps a function on the popup into a callback without arguments, which does nothing once the
    // popup is gone. The three callbacks below share this check.
    auto withSelf = [self](auto call) {
        return [self, call] {
            if (self) {
                if (auto* popup = self->GetComponent<DungeonClearPopup>()) {
                    call(*popup);
                }
            }
        };
    };
    // The first two callbacks lead on to the rewards, directly or through the advert; the third
    // only undoes the hiding of the model above and leaves the popup open.
    offer->Setup(*_adData, withSelf([](DungeonClearPopup& popup) { popup.ShowRewardPopup(); }),
                 withSelf([](DungeonClearPopup& popup) { popup.OnClickAd(); }),
                 withSelf([](DungeonClearPopup& popup) { popup.SetModelShown(true); }));
}

void DungeonClearPopup::OnClickAd() {
    if (!_adData) {
        return;
    }
    ResultLog.Info("showAd :" + _adData->Id);
    engine::Ref<engine::SceneObject> self(Owner());
    AD::Show(
        &*_adData,
        [self](const Qorvel::LocalResponse::AdReward& reply) {
            // A refused or failed advert leaves the popup as it was.
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success || !self) {
                return;
            }
            auto* popup = self->GetComponent<DungeonClearPopup>();
            if (!popup) {
                return;
            }
            // Stored before ShowRewardPopup below, which reads it to build the bonus list.
            popup->_adReward = reply.Reward;
            if (ClientGlobalData* state = ClientGlobalData::Instance(); state && state->InGameInfo) {
                // Recorded on the run, so a later press of the exit button goes straight to the
                // rewards and does not offer the advert again.
                state->InGameInfo->ShowAd = true;
            }
            popup->SetAdButtonGray(true);
            ResultLog.Info("추가 보상 획득 완료");
            popup->ShowRewardPopup();
        },
        false);
}

void DungeonClearPopup::ShowRewardPopup() {
    SetModelShown(false);
    std::optional<Qorvel::ItemResult> bonus;
    // The bonus is present even without an advert, then with an empty list; the game over popup
    // passes no bonus at all.
    bonus.emplace();
    if (_adReward) {
        bonus->RewardList = _adReward->RewardList;
        // Season experience is not taken from the reply's list but added from the advert row: two
        // reply entries with MultiModeExp 30 make a bonus of three.
        if (_adData && _adData->MultiModeExp != 0) {
            bonus->RewardList.push_back(runresult::SeasonExpEntry(_adData->MultiModeExp));
        }
    }
    engine::Ref<engine::SceneObject> self(Owner());
    // Leaving hangs on the close of the reward popup, so the player sees the rewards before the
    // screen changes.
    runresult::ShowCommonReward(Reward, bonus, [self] {
        if (self) {
            if (auto* popup = self->GetComponent<DungeonClearPopup>()) {
                popup->Exit();
            }
        }
    });
}

void DungeonClearPopup::Exit() {
    // Several paths end here, such as the exit button and the close of the reward popup. The flag
    // lets only the first one change the screen.
    if (isMove) {
        return;
    }
    isMove = true;
    if (ClientGlobalData* state = ClientGlobalData::Instance(); state && state->UserInfo && _responseClearChapter) {
        // The reply's user state and items are written before the move, so that the next screen
        // reads the values from after the clear. A reply without an item list leaves the held one
        // alone.
        state->UserInfo->State = _responseClearChapter->UserState;
        if (_responseClearChapter->ItemList) {
            state->UserInfo->UserItemList = *_responseClearChapter->ItemList;
        }
    }
    runresult::GoToLobbyOrGrade(true);
}

void DungeonClearPopup::OnTop() {
    UIBasePopup::OnTop();
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        // The stop is a routine and runs on the music object, so it does not depend on this popup
        // staying open.
        music->StartRoutine(music->Stop());
    }
}
