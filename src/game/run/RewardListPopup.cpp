/*
 * Shows the rewards of a cleared stage as rows to take, open or skip, and offers the next button
 * once they are settled. Setup turns the server's message into row data; OnFillItem binds that
 * data to pooled scroll rows and gives them their actions. Those actions send a request or open a
 * further popup, and RefreshReward, SetDone and CheckNext bring the outcome back. Two states run
 * side by side, the face of a row and its flag in _RewardTypeCheckList, and the flags alone decide
 * about the next button.
 */
#include "game/run/RewardListPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableMedicalKitSetting.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/InstanceBuffViews.h"
#include "game/run/ChapterEquipmentCardSelectPopup.h"
#include "game/run/RewardCardPopup.h"
#include "game/run/RunHandlerSupport.h"
#include "game/run/RunSeams.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/SnackResultPopup.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "ui/InfiniteScroll.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using Qorvel::RewardTypes;
namespace Paths = Qorvel::Paths;

// A missing node counts as not shown, so the face checks also work on a template that lacks some
// of the nodes.
bool Shown(const engine::SceneObject* node) {
    return node && node->ActiveSelf();
}

// The offer's values as text ("3" and 3 both give "3").
std::string ValueText(const nlohmann::ordered_json& value) {
    // Strings are taken out directly because dump would keep their quotes. Null becomes empty
    // text, not the word null.
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    return value.dump();
}

int ValueInt(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        return value.get<int>();
    }
    if (value.is_string()) {
        // stoi throws on text without a leading number and on values too large for int, and both
        // end as 0. "12" gives 12, and so does "12a", since parsing stops at the first character
        // that is not a digit.
        try {
            return std::stoi(value.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    // Other kinds of value, a fraction such as 2.5 included, count as 0.
    return 0;
}

// Sets the order of the rows on screen and doubles as the list of types RefreshReward accepts, so
// a new reward type has to be added here as well as in the switches below.
constexpr std::array<RewardTypes, 6> RowOrder = {RewardTypes::Badge,        RewardTypes::InstanceBuff,
                                                 RewardTypes::EquipmentCard, RewardTypes::Card,
                                                 RewardTypes::RemoveCard,    RewardTypes::MedicalKit};

} // namespace

// ---- RewardListItem -------------------------------------------------------------------------------------------

RewardListItem::RewardListItem(const RewardListItem& other)
    : ScrollItem(other), _itemIconAtlas(other._itemIconAtlas),
      _instnaceBuffSpriteAtlas(other._instnaceBuffSpriteAtlas) {}

void RewardListItem::DescribeBindings(engine::ViewBindings<RewardListItem>& b) {
    b.Bind(&RewardListItem::_rewardText, "pivot/Text_Reward");
    // The icon node is bound twice, as the image to draw and as the button that toggles the
    // tooltip. The tooltip node likewise serves as the object to show and as the view to fill.
    b.Bind(&RewardListItem::_rewardIcon, "pivot/Icon");
    b.Bind(&RewardListItem::_toolTipBtn, "pivot/Icon");
    b.Bind(&RewardListItem::_goToolTip, "pivot/ToolTip");
    b.Bind(&RewardListItem::_instanceBuffToolTip, "pivot/ToolTip");
    b.Bind(&RewardListItem::_goButton, "pivot/Button");
    b.Bind(&RewardListItem::_goView, "pivot/View");
    b.Bind(&RewardListItem::_goReceived, "pivot/Received");
    b.Bind(&RewardListItem::_goButtonSkip, "pivot/Skip");
}

void RewardListItem::Awake() {
    ScrollItem::Awake();
    Handlers().Register("OnClickButton", this, &RewardListItem::OnClickButton);
    Handlers().Register("OnClickSkip", this, &RewardListItem::OnClickSkip);
    Handlers().Register("OnClickIcon", this, &RewardListItem::OnClickIcon);
}

void RewardListItem::SetUp(int dataIndex, RewardTypes rewardType, RewardListPopup* parent, Action cbClick,
                           bool isReceive, int index, Action cbSkipClick, const nlohmann::ordered_json& data) {
    // A mismatch is just logged and the row goes on with index. The list keeps the two equal,
    // since a row's data index is its place in _RewardListDatas.
    if (index != dataIndex) {
        RunLog.Warning("check index");
    }
    _rewardType = rewardType;
    _index = index;
    _data = data;
    _parent = parent;
    _cbClick = std::move(cbClick);
    _cbSkipClick = std::move(cbSkipClick);
    // Rows are reused for other rewards, so the icon's click is switched both ways here: on for a
    // buff, whose tooltip is filled below, and off for the rest.
    if (_toolTipBtn) {
        _toolTipBtn->SetInteractable(rewardType == RewardTypes::InstanceBuff);
    }
    // The row goes back to the plain take face first. The switch below turns the skip button on
    // for the types that have one, and the received face, if due, is put on last.
    ShowTake();
    util::Show(_goButtonSkip, false);
    auto setIcon = [this](const std::string& atlas, const std::string& name) {
        if (_rewardIcon) {
            _rewardIcon->SetSprite(atlas, name);
        }
    };
    auto setText = [this](const std::string& text) {
        if (_rewardText) {
            _rewardText->SetText(text);
        }
    };
    switch (rewardType) {
    case RewardTypes::Badge:
        setText(StringHelper::GetStringFormat("인게임팝업_스테이지보상_뱃지보상", ValueText(data)));
        setIcon(_itemIconAtlas, "Common_Item_Icon_08");
        break;
    case RewardTypes::InstanceBuff: {
        const auto* snacks = Table::Get<TableInstanceBuff>();
        const Qorvel::InstanceBuffData* row = snacks ? snacks->GetInstanceBuff(ValueText(data)) : nullptr;
        if (row) {
            // One star for each grade: a grade 3 buff shows its name followed by three coloured
            // stars, and grade 0 adds none.
            std::string stars;
            for (int i = 0; i < row->Grade; ++i) {
                stars += "★";
            }
            setText(StringHelper::GetInstanceBuffName(*row) + fmt::format("<color=#FFFD5B>{}</color>", stars));
            setIcon(_instnaceBuffSpriteAtlas, row->Resources);
            if (_instanceBuffToolTip) {
                _instanceBuffToolTip->Setup(*row);
            }
        } else {
            // An unknown buff id clears the text, since a reused row would otherwise keep the name
            // of its former reward.
            setText({});
        }
        break;
    }
    case RewardTypes::EquipmentCard:
        setText(StringHelper::GetString("인게임팝업_스테이지보상_장비카드"));
        setIcon(_itemIconAtlas, "Card_Equipment");
        // Equipment and card removal can be declined from the row itself; the skip of the card
        // reward sits in RewardCardPopup.
        util::Show(_goButtonSkip, true);
        break;
    case RewardTypes::Card:
        setText(StringHelper::GetString("인게임팝업_스테이지보상_카드보상"));
        setIcon(_itemIconAtlas, "Icon_CardDeck");
        break;
    case RewardTypes::RemoveCard:
        setText(StringHelper::GetString("인게임팝업_스테이지보상_카드제거"));
        setIcon(_itemIconAtlas, "Delete-card");
        util::Show(_goButtonSkip, true);
        break;
    case RewardTypes::MedicalKit:
        // The kit's value is part of the string key, so value 2 reads the text of 구급상자_2.
        setText(StringHelper::GetString("구급상자_" + ValueText(data)));
        setIcon(_itemIconAtlas, "Item_FirstAid");
        break;
    default:
        break;
    }
    HideToolTip();
    // A reward received earlier overrides the take face set above, and the two types with a skip
    // button lose that button too.
    if (isReceive) {
        ShowReceived();
        if (rewardType == RewardTypes::EquipmentCard || rewardType == RewardTypes::RemoveCard) {
            HideSkip();
        }
    }
}

// A row has three faces, take, opened and received, built from three nodes. This one sets all
// three nodes, which lets it undo the other faces on a reused row.
void RewardListItem::ShowTake() {
    util::Show(_goReceived, false);
    util::Show(_goView, false);
    util::Show(_goButton, true);
}

// Leaves the received mark as it is; coming from the take face, that mark is already hidden.
void RewardListItem::ShowOpened() {
    util::Show(_goView, true);
    util::Show(_goButton, false);
}

void RewardListItem::ShowReceived() {
    util::Show(_goReceived, true);
    util::Show(_goButton, false);
    util::Show(_goView, false);
}

void RewardListItem::HideSkip() {
    util::Show(_goButtonSkip, false);
}

void RewardListItem::HideToolTip() {
    util::Show(_goToolTip, false);
}

// The face is read back from the nodes and not from a stored state, so the answer follows whatever
// was shown last.
bool RewardListItem::IsOpenedFace() const {
    return Shown(_goView) && !Shown(_goButton) && !Shown(_goReceived);
}

bool RewardListItem::IsReceivedFace() const {
    return Shown(_goReceived) && !Shown(_goButton) && !Shown(_goView);
}

bool RewardListItem::IsTakeFace() const {
    return Shown(_goButton) && !Shown(_goReceived);
}

void RewardListItem::OnClickButton() {
    // Tooltips close before the action runs, so none stays open under a popup that the action
    // brings up.
    if (_parent) {
        _parent->CloseAllToolTip();
    }
    if (_cbClick) {
        _cbClick();
    }
}

void RewardListItem::OnClickSkip() {
    // Hidden before the action runs, so a second tap cannot skip the same reward twice.
    util::Show(_goButtonSkip, false);
    if (_cbSkipClick) {
        _cbSkipClick();
    }
}

void RewardListItem::OnClickIcon() {
    if (_rewardType == RewardTypes::InstanceBuff && _goToolTip) {
        _goToolTip->SetActive(!_goToolTip->ActiveSelf());
    }
}

// ---- RewardListPopup ------------------------------------------------------------------------------------------

void RewardListPopup::DescribeBindings(engine::ViewBindings<RewardListPopup>& b) {
    b.Bind(&RewardListPopup::infiniteScroll, "Frame/Scroll");
    b.Bind(&RewardListPopup::_goNextButton, "Frame/Next");
    b.Bind(&RewardListPopup::_normalBtn, "Frame/Next/Normal");
    b.Bind(&RewardListPopup::_badgeBtn, "Frame/Next/Badge");
    b.Bind(&RewardListPopup::_price, "Frame/Next/Badge/Price");
}

void RewardListPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBack", this, &RewardListPopup::OnClickBack);
    Handlers().Register("OnClickCashReward", this, &RewardListPopup::OnClickCashReward);
}

void RewardListPopup::OnPop() {
    UIBasePopup::OnPop();
    // A later use of the pooled list must not fill rows of this closed showing.
    if (infiniteScroll) {
        infiniteScroll->OnFill = [](int, ScrollItem*) {};
    }
}

void RewardListPopup::Setup(const Qorvel::LocalResponse::ClearStageIngame& message) {
    // The guards of the last showing are reset: a leftover isMove would block OnClickBack, and
    // firstCardReward decides the bottom face when the card choice opens.
    isMove = false;
    firstCardReward = true;
    util::Show(_goNextButton, false);
    ShowBottomFace(false);
    _RewardListDatas.clear();
    _RewardItemList.clear();
    _cardList.clear();
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    if (_price) {
        // Without a held run, or in a chapter that carries no skip price, the text shows 0.
        std::optional<int> price;
        if (run) {
            auto found = run->ChapterOptionInfo.find(Qorvel::ChapterOptionInfoType::CardRewardSkipPrice);
            if (found != run->ChapterOptionInfo.end()) {
                price = found->second;
            }
        }
        _price->SetText(std::to_string(price.value_or(0)));
    }
    // One row per offered reward, in the fixed order of reward types.
    for (RewardTypes type : RowOrder) {
        auto offered = message.RewardList.find(type);
        if (offered == message.RewardList.end()) {
            continue;
        }
        const Qorvel::Messages::EventParamList& values = offered->second;
        RewardListData row;
        // The index is the row's place in the list, counted over the offered types only: when just
        // badge and card are offered, the card row gets index 1. SetDone uses it to reach the
        // matching flag.
        row.index = static_cast<int>(_RewardListDatas.size());
        row.rewardType = type;
        // The card reward is the one type that keeps all its values, since they are the choices;
        // they also go to _cardList as ids for RewardCardPopup. The other types keep their first
        // value, and an empty value list leaves their parameters null.
        if (type == RewardTypes::Card) {
            row.parameters = nlohmann::ordered_json::array();
            for (const nlohmann::ordered_json& value : values) {
                row.parameters.push_back(value);
                _cardList.push_back(ValueText(value));
            }
        } else if (!values.empty()) {
            row.parameters = values.front();
        }
        if (type == RewardTypes::EquipmentCard) {
            PushTutorialOnce<Tutorial_22_EquipmentCard>();
        }
        _RewardListDatas.push_back(std::move(row));
    }
    // Sized before the scroll fills, because OnFillItem writes into it by row index.
    _RewardTypeCheckList.assign(_RewardListDatas.size(), false);
    if (infiniteScroll) {
        // Assigned before InitData, so that rows filled during that call already reach OnFillItem.
        infiniteScroll->OnFill = [this](int index, ScrollItem* item) { OnFillItem(index, item); };
        infiniteScroll->InitData(static_cast<int>(_RewardListDatas.size()));
    }
    // Judged once after filling too: a list without rows, or one whose rows were all received before it opened
    // (a resume), would otherwise never offer next.
    CheckNext();
}

void RewardListPopup::OnFillItem(int index, ScrollItem* item) {
    if (index < 0 || index >= static_cast<int>(_RewardListDatas.size())) {
        return;
    }
    auto* row = dynamic_cast<RewardListItem*>(item);
    if (!row) {
        return;
    }
    const RewardListData& data = _RewardListDatas[static_cast<std::size_t>(index)];
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    // Reads one of the run's received flags through a member pointer. Without a held run the
    // reward counts as not received.
    auto received = [run](bool Qorvel::InGameInfo::*flag) { return run && run->*flag; };
    bool done = false;
    RewardListItem::Action take;
    RewardListItem::Action skip;
    nlohmann::ordered_json values;
    switch (data.rewardType) {
    case RewardTypes::Badge:
        // Badges need no tap: the row is drawn as received at once and does not hold back the next
        // button.
        done = true;
        take = [this] { OnClickGoldReward(); };
        values = data.parameters;
        break;
    case RewardTypes::InstanceBuff:
        done = received(&Qorvel::InGameInfo::ReceiveRewInstanceBuff);
        take = [this] { OnClickInstanceBuffReward(); };
        values = data.parameters;
        break;
    case RewardTypes::EquipmentCard:
        // No values are handed to the equipment, card and removal rows, whose texts do not depend
        // on what was offered.
        done = received(&Qorvel::InGameInfo::ReceiveRewEquipmentCard);
        take = [this] { OnClickEquipmentCardReward(); };
        skip = [this] { OnClickEquipmentCardSkip(); };
        break;
    case RewardTypes::Card:
        done = received(&Qorvel::InGameInfo::ReceiveRewCard);
        take = [this] { OnClickCardReward(); };
        break;
    case RewardTypes::RemoveCard:
        done = received(&Qorvel::InGameInfo::ReceiveRewRemoveCard);
        take = [this] { OnClickCardRemoveReward(); };
        skip = [this] { OnClickRemoveCardSkip(); };
        break;
    case RewardTypes::MedicalKit:
        done = received(&Qorvel::InGameInfo::ReceiveRewMedicalKit);
        take = [this] { OnClickMedicalKitReward(); };
        values = data.parameters;
        break;
    default:
        _RewardItemList.emplace_back(row);
        return;
    }
    // The flag is raised here but not lowered. A row that was opened or skipped stays done when
    // the scroll fills it again, even while the run does not report it as received.
    if (done) {
        _RewardTypeCheckList[static_cast<std::size_t>(index)] = true;
    }
    row->SetUp(data.index, data.rewardType, this, std::move(take), done, index, std::move(skip), values);
    // A pooled row may come back for another index. It is listed once, and ItemOf finds it by the
    // type it shows now.
    auto known = std::find_if(_RewardItemList.begin(), _RewardItemList.end(),
                              [row](const engine::Ref<RewardListItem>& r) { return r.Get() == row; });
    if (known == _RewardItemList.end()) {
        _RewardItemList.emplace_back(row);
    }
    CheckNext();
}

// Passes over rows that no longer exist. Null means that no known row shows this type at the
// moment, so callers check before they change a face.
RewardListItem* RewardListPopup::ItemOf(RewardTypes type) const {
    for (const engine::Ref<RewardListItem>& ref : _RewardItemList) {
        RewardListItem* row = ref.Get();
        if (row && row->_rewardType == type) {
            return row;
        }
    }
    return nullptr;
}

const RewardListPopup::RewardListData* RewardListPopup::DataOf(RewardTypes type) const {
    auto found = std::find_if(_RewardListDatas.begin(), _RewardListDatas.end(),
                              [type](const RewardListData& row) { return row.rewardType == type; });
    // The pointer leads into _RewardListDatas and goes stale when Setup refills that list.
    return found == _RewardListDatas.end() ? nullptr : &*found;
}

void RewardListPopup::SetDone(RewardTypes type) {
    // Raises the flag without judging the next button; a caller that wants the button updated
    // calls CheckNext afterwards. A type that was not offered is ignored.
    if (const RewardListData* data = DataOf(type)) {
        _RewardTypeCheckList[static_cast<std::size_t>(data->index)] = true;
    }
}

bool RewardListPopup::NextShown() const {
    return Shown(_goNextButton);
}

void RewardListPopup::CheckNext() {
    // all_of is true for an empty list, which is what lets a stage without rewards go on.
    const bool all = std::all_of(_RewardTypeCheckList.begin(), _RewardTypeCheckList.end(), [](bool b) { return b; });
    util::Show(_goNextButton, all);
}

// Brings the outcome of a reward back to the list: first the row's face, then its flag and the
// next button. With isSkip the flag is raised but the face stays, since the reward is settled
// without being received. Badge and buff rows turn to the received face whatever isSkip says.
void RewardListPopup::RefreshReward(RewardTypes type, bool isSkip) {
    if (std::find(RowOrder.begin(), RowOrder.end(), type) == RowOrder.end()) {
        RunLog.Warning("로직 확인");
        return;
    }
    RewardListItem* row = ItemOf(type);
    if (!row) {
        return;
    }
    switch (type) {
    case RewardTypes::Badge:
    case RewardTypes::InstanceBuff:
        row->ShowReceived();
        break;
    case RewardTypes::EquipmentCard:
    case RewardTypes::RemoveCard:
        if (!isSkip) {
            row->ShowReceived();
            row->HideSkip();
        }
        break;
    case RewardTypes::Card:
        if (!isSkip) {
            row->ShowReceived();
            // Once a card is taken there is nothing left to skip, so the face with the price gives
            // way to the normal one.
            ShowBottomFace(false);
        }
        break;
    case RewardTypes::MedicalKit:
        if (!isSkip) {
            row->ShowReceived();
        }
        break;
    default:
        break;
    }
    SetDone(type);
    CheckNext();
}

// Shows one of the two buttons and hides the other: the normal one, or the one with the price that
// Setup wrote.
void RewardListPopup::ShowBottomFace(bool badgeFace) {
    util::Show(_normalBtn, !badgeFace);
    util::Show(_badgeBtn, badgeFace);
}

void RewardListPopup::CloseAllToolTip() {
    for (const engine::Ref<RewardListItem>& ref : _RewardItemList) {
        if (RewardListItem* row = ref.Get()) {
            row->HideToolTip();
        }
    }
}

void RewardListPopup::ShowBuffResult(const std::string& buffId) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    const auto* snacks = Table::Get<TableInstanceBuff>();
    // An id found in the buff table opens the result popup. Any other id, an empty one for
    // instance, counts as no win and gets a plain box.
    const Qorvel::InstanceBuffData* row = snacks ? snacks->GetInstanceBuff(buffId) : nullptr;
    if (row) {
        // The result's close marks the snack row.
        if (auto* result = ui->PushPopup<SnackResultPopup>()) {
            result->Setup(SnackPopupType::GainCook, *row, nullptr, false, false);
        }
        return;
    }
    engine::Ref<RewardListPopup> self(this);
    if (auto* box = ui->PushPopup<MessageBoxConfirm>()) {
        // Confirming the box settles the buff row, since no result popup does so on this path. The
        // reference and WillBeHide keep a late answer from touching a list that is gone or on its
        // way out.
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "버프 당첨 안됨", [self] {
            if (RewardListPopup* list = self.Get(); list && !list->WillBeHide) {
                list->RefreshReward(RewardTypes::InstanceBuff, false);
            }
        });
    }
}

void RewardListPopup::OnClickInstanceBuffReward() {
    // Sends the request and leaves the row alone; its face and flag change when RefreshReward is
    // called for the buff.
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Paths::RewardInstanceBuff, Qorvel::RewardInstanceBuff{});
    }
}

void RewardListPopup::OnClickEquipmentCardReward() {
    UIManager* ui = UIManager::Instance();
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    if (!ui || !run) {
        return;
    }
    std::vector<std::string> ids;
    // Empty entries become empty ids and are not dropped, so the positions stay those of the run's
    // list: A, none, B gives A, "", B.
    for (const std::optional<std::string>& id : run->EquipmentCardGet) {
        ids.push_back(id.value_or(""));
    }
    if (auto* choice = ui->PushPopup<ChapterEquipmentCardSelectPopup>()) {
        choice->Setup(ids, false, nullptr);
    }
    if (RewardListItem* row = ItemOf(RewardTypes::EquipmentCard)) {
        row->ShowOpened();
    }
    // The reward counts as done from its opening on, but the next button is not judged here. It
    // waits for a later CheckNext, such as the one in RefreshReward.
    SetDone(RewardTypes::EquipmentCard);
}

void RewardListPopup::OnClickEquipmentCardSkip() {
    if (RewardListItem* row = ItemOf(RewardTypes::EquipmentCard)) {
        // A skip sends nothing. The opened face removes the take button, so the reward cannot be
        // taken afterwards, and unlike opening the choice this path judges the next button at
        // once.
        row->ShowOpened();
    }
    SetDone(RewardTypes::EquipmentCard);
    CheckNext();
}

void RewardListPopup::OnClickCardReward() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // A choice that is still open is set up again, so no second one is stacked on it.
    RewardCardPopup* choice = ui->FindPopup<RewardCardPopup>();
    if (!choice) {
        choice = ui->PushPopup<RewardCardPopup>();
    }
    if (RewardListItem* row = ItemOf(RewardTypes::Card)) {
        row->ShowOpened();
    }
    SetDone(RewardTypes::Card);
    // The first opening keeps the normal bottom face, and later ones in the same showing switch to
    // the price face. A skip in RewardCardPopup or a pick that reaches RefreshReward sets the face
    // anew.
    if (firstCardReward) {
        ShowBottomFace(false);
        firstCardReward = false;
    } else {
        ShowBottomFace(true);
    }
    if (choice) {
        engine::Ref<RewardListPopup> self(this);
        // The callback runs when a pick is made and changes nothing but the row's face, because
        // the done flag was already raised above. It looks the row up again, since the scroll may
        // have given the old one to another reward.
        choice->SetUp(_cardList, [self] {
            RewardListPopup* list = self.Get();
            if (RewardListItem* row = list && !list->WillBeHide ? list->ItemOf(RewardTypes::Card) : nullptr) {
                row->ShowReceived();
            }
        });
    }
}

void RewardListPopup::OnClickCardRemoveReward() {
    UIManager* ui = UIManager::Instance();
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (!ui || !state) {
        return;
    }
    if (RewardListItem* row = ItemOf(RewardTypes::RemoveCard)) {
        row->ShowOpened();
    }
    SetDone(RewardTypes::RemoveCard);
    std::vector<Qorvel::Skill_UserInfo> cards;
    // The cards are copied out of the player's state, so the popup gets its own list and does not
    // depend on pointers into that state.
    for (const Qorvel::Skill_UserInfo* card : state->GetRemoveCardList(Qorvel::SkillType::None)) {
        if (card) {
            cards.push_back(*card);
        }
    }
    EventCardListPopup* list = ui->FindPopup<EventCardListPopup>();
    if (!list) {
        list = ui->PushPopup<EventCardListPopup>();
    }
    if (list) {
        list->Setup(EventCardPopupType::RemoveCard, cards, 1);
    }
}

void RewardListPopup::OnClickRemoveCardSkip() {
    if (RewardListItem* row = ItemOf(RewardTypes::RemoveCard)) {
        // Same course as the equipment skip: no request, the opened face, then the flag and the
        // next button.
        row->ShowOpened();
    }
    SetDone(RewardTypes::RemoveCard);
    CheckNext();
}

void RewardListPopup::OnClickMedicalKitReward() {
    if (RewardListItem* row = ItemOf(RewardTypes::MedicalKit)) {
        row->ShowOpened();
    }
    SetDone(RewardTypes::MedicalKit);
    const RewardListData* data = DataOf(RewardTypes::MedicalKit);
    const auto* kits = Table::Get<TableMedicalKitSetting>();
    // ValueInt takes the kit's id as a number or as text, so 2 and "2" find the same kit.
    const Qorvel::MedicalKitSettingData* kit = data && kits ? kits->GetMedicalKitSetting(ValueInt(data->parameters))
                                                            : nullptr;
    const Qorvel::InGameInfo* run = runhandlers::HeldRun();
    if (!kit || !run) {
        // Stopping here would leave the row flagged done but never marked; it counts as skipped instead.
        RunLog.Warning("Wrong Data!!");
        RefreshReward(RewardTypes::MedicalKit, true);
        return;
    }
    // Worked out from the run's maximum HP for the prompt alone; the request below sets no amount.
    const int heal = TableMedicalKitSetting::GetHealAmount(*kit, run->MaxHP);
    UIManager* ui = UIManager::Instance();
    engine::Ref<RewardListPopup> self(this);
    if (auto* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        box->Setup(
            MessageBoxConfirm::MessageBoxType::OkCancel,
            StringHelper::GetStringFormat("인게임_스테이지클리어_구급상자회복안내", heal),
            [] {
                // Confirming sends the request and leaves the row on its opened face. The next
                // button is not judged on this path.
                if (NetworkManager* network = NetworkManager::Instance()) {
                    network->Request(Paths::RewardMedicalKit, Qorvel::RewardMedicalKit{});
                }
            },
            [self] {
                // Cancelling gives the kit up: no request goes out, the row keeps its opened face
                // and RefreshReward judges the next button.
                if (RewardListPopup* list = self.Get(); list && !list->WillBeHide) {
                    list->RefreshReward(RewardTypes::MedicalKit, true);
                }
            });
    }
}

void RewardListPopup::OnClickCashReward() {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Paths::RewardCash, {}, {}, true);
    }
}

void RewardListPopup::OnClickBack() {
    // Lets one move to the next stage through for each showing: a second tap ends here, and Setup
    // clears the guard.
    if (isMove) {
        return;
    }
    isMove = true;
    std::int64_t playTime = 0;
    if (Hud_Battle* bar = OpenRunTopBar()) {
        // Saved before the read, so the time sent is the one singleTime holds after the save.
        // Without a top bar the request carries 0.
        bar->SavePlayTime();
        playTime = bar->singleTime;
    }
    Qorvel::ClearStageIngame body;
    body.PlayTime = playTime;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Paths::ClearStageIngame, body);
    }
}
