/*
 * Draws one draw group and turns its button presses into paid or advert draws. Setup stores the
 * group, and the first row's Season picks the button set, while the number of rows and their AdId
 * cells pick the buttons within it. Presses carry no row of their own: they read the stored group
 * again by position, so drawing and pressing must agree on which row belongs to which button.
 * SetupAdButton also leaves the advert's data in _targetAdData, which OnClickAd and OnAdReward
 * rely on later. The shop helpers parse prices, count advert views and send the draw.
 */
#include "game/lobby/shop/ShopGachaSlot.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/ShortageBox.h"
#include "data/Table.h"
#include "data/tables/TableAd.h"
#include "game/lobby/home/CommonRewardPopup.h"
#include "game/lobby/shop/ShopTimes.h"
#include "game/startup/platform/AD.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CurrencyRules.h"
#include "state/rules/ProfileRules.h"
#include "ui/ButtonController.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace {

const engine::Logger ShopLog{"shop"};
using State = ShopGachaSlot::GachaButtonState;

constexpr std::string_view ButtonLabelKey = "상점_가챠샵_가챠버튼";
constexpr std::string_view DrawConfirmKey = "아웃게임_상점_구매안내_뽑기확인";

std::string Label(const Qorvel::ShopGachaData& row) {
    return StringHelper::GetStringFormat(ButtonLabelKey, row.Count);
}

// A price button shows its currency icon and amount; a plain one hides them.
void ShowPrice(ButtonController* button, bool on) {
    if (button->_currency) {
        util::Show(button->_currency->Owner(), on);
    }
    if (button->_currencyText) {
        util::Show(button->_currencyText->Owner(), on);
    }
    if (button->_currencyTextBackground) {
        util::Show(button->_currencyTextBackground->Owner(), on);
    }
}

// The affordability look covers the three currencies only; any other price kind is judged when pressed.
bool JudgedByLook(Define::ITEM_TYPE type) {
    return type == Define::ITEM_TYPE::ITEM_TYPE_CASH || type == Define::ITEM_TYPE::ITEM_TYPE_PAID_CASH ||
           type == Define::ITEM_TYPE::ITEM_TYPE_GOLD;
}

void PlainButton(ButtonController* button, ButtonState state, std::string_view label, bool highlight) {
    ShowPrice(button, false);
    button->Setup(false, state, std::nullopt, label, highlight, true);
}

void PriceButton(ButtonController* button, ButtonState state, const Qorvel::ItemForm& price, std::string_view label) {
    ShowPrice(button, true);
    button->Setup(state, price, label, true);
}

// Gives null both when the advert table is unavailable and when it has no such id; either case is
// logged.
const Qorvel::AdData* FindAd(const std::string& adId) {
    const TableAd* ads = Table::Get<TableAd>();
    const Qorvel::AdData* row = ads ? ads->Get(adId) : nullptr;
    if (!row) {
        ShopLog.Warning("데이터 없음: " + adId);
    }
    return row;
}

} // namespace

namespace shop {

std::optional<Qorvel::ItemForm> FirstStack(const std::string& cell, const std::string& rowId, bool* malformed) {
    if (malformed) {
        *malformed = false;
    }
    // "-1" is the regular way to say that a row has no price, so it passes without a warning.
    if (cell == "-1") {
        return std::nullopt;
    }
    std::vector<Qorvel::ItemForm> stacks = Qorvel::DslUtil::ParseItemForm(cell);
    if (stacks.empty()) {
        ShopLog.Warning(fmt::format("shop row {}: item cell \"{}\" holds no stack; its button stays inert", rowId, cell));
        if (malformed) {
            *malformed = true;
        }
        return std::nullopt;
    }
    // Further stacks in the cell are ignored: a cell that parses to two stacks is priced by the
    // first alone.
    return stacks.front();
}

// A missing advert list counts as no views, the same as a missing record.
int AdViews(const std::string& adId) {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    if (!data || !data->AdList) {
        return 0;
    }
    for (const Qorvel::UserAdInfo& record : *data->AdList) {
        if (record.AdId == adId) {
            return record.Count;
        }
    }
    return 0;
}

// With a limit of 3, views 0 to 2 allow another and 3 does not; -1 means no limit.
bool HasAdViewsLeft(const Qorvel::AdData& ad) {
    return ad.AdvertisePickCount == -1 || AdViews(ad.Id) < ad.AdvertisePickCount;
}

void SendGacha(const std::string& gachaId) {
    if (NetworkManager* network = NetworkManager::Instance()) {
        Qorvel::ShopGacha body;
        body.GachaId = gachaId;
        network->Request(Qorvel::Paths::ShopGacha, body);
    }
}

} // namespace shop

void ShopGachaSlot::DescribeBindings(engine::ViewBindings<ShopGachaSlot>& b) {
    b.Bind(&ShopGachaSlot::_itemImage, "Picture");
    b.Bind(&ShopGachaSlot::_goBox, {"Box/Normal", "Box/Season"});
    b.Bind(&ShopGachaSlot::_goTitle, {"Title/Normal", "Title/Season"});
    b.Bind(&ShopGachaSlot::_textName, {"Title/Normal/Name", "Title/Season/Name"});
    // The order must follow GachaButtonState, because Awake and ShownButton use the enum's number
    // as the index into these lists. Swapping two paths would attach the wrong action to a button.
    b.Bind(&ShopGachaSlot::_goNormalButton, {"NormalButtons/One", "NormalButtons/Five", "NormalButtons/Long",
                                             "NormalButtons/Ad", "NormalButtons/AdLong"});
    b.Bind(&ShopGachaSlot::_goSeasonButton, {"SeasonButtons/One", "SeasonButtons/Five", "SeasonButtons/Long",
                                             "SeasonButtons/Ad", "SeasonButtons/AdLong"});
    b.Bind(&ShopGachaSlot::_goTime, "Time");
    b.Bind(&ShopGachaSlot::_textTime, "Time/Text");
    b.Bind(&ShopGachaSlot::_desc, "Desc");
}

void ShopGachaSlot::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _itemImage = map.Remap(_itemImage);
    for (auto* list : {&_goBox, &_goTitle}) {
        for (auto*& node : *list) {
            node = map.Remap(node);
        }
    }
    for (engine::Text*& text : _textName) {
        text = map.Remap(text);
    }
    for (auto* list : {&_goNormalButton, &_goSeasonButton}) {
        for (ButtonController*& button : *list) {
            button = map.Remap(button);
        }
    }
    _goTime = map.Remap(_goTime);
    _textTime = map.Remap(_textTime);
    _desc = map.Remap(_desc);
}

void ShopGachaSlot::Awake() {
    // The button set-up replaces the button's listeners, so the presses reach the slot through the actions.
    for (const auto* set : {&_goNormalButton, &_goSeasonButton}) {
        for (std::size_t i = 0; i < set->size(); ++i) {
            ButtonController* button = (*set)[i];
            if (!button) {
                continue;
            }
            // The position in the list is the button's state. OneBtn and LongBtn share a handler
            // because both draw row 0; they differ in whether the group has two rows or one.
            switch (static_cast<State>(i)) {
            case State::OneBtn:
            case State::LongBtn:
                button->_btnAction = [this] { OnClickGacha_1(); };
                break;
            case State::FiveBtn:
                button->_btnAction = [this] { OnClickGacha_5(); };
                break;
            // The remaining positions are the advert buttons, AdBtn and AdLongBtn.
            default:
                button->_btnAction = [this] { OnClickAd(); };
                break;
            }
        }
    }
    Handlers().Register("OnClickGacha_1", this, &ShopGachaSlot::OnClickGacha_1);
    Handlers().Register("OnClickGacha_5", this, &ShopGachaSlot::OnClickGacha_5);
    Handlers().Register("OnClickAd", this, &ShopGachaSlot::OnClickAd);
}

bool ShopGachaSlot::IsSeason() const {
    return !_shopGachaData.second.empty() && _shopGachaData.second[0].Season == 1;
}

const std::vector<ButtonController*>& ShopGachaSlot::ShownSet() const {
    return IsSeason() ? _goSeasonButton : _goNormalButton;
}

// Gives null for a state past the end of the list as well as for an empty place in it, so callers
// test the result before use.
ButtonController* ShopGachaSlot::ShownButton(GachaButtonState state) const {
    const auto& set = ShownSet();
    const auto i = static_cast<std::size_t>(state);
    return i < set.size() ? set[i] : nullptr;
}

void ShopGachaSlot::ShowButton(GachaButtonState state, bool show) const {
    if (ButtonController* button = ShownButton(state)) {
        util::Show(button->Owner(), show);
    }
}

void ShopGachaSlot::Setup(const Group& shopGachaData) {
    // Stored first, since IsSeason, ShownSet and the later presses all read the group from the
    // member.
    _shopGachaData = shopGachaData;
    const std::vector<Qorvel::ShopGachaData>& rows = _shopGachaData.second;
    // A recycled row may still be counting down for its previous group. Stopping comes before the
    // early return, so that countdown ends even when the new group is empty.
    StopRoutine("Co_EndTime");
    if (rows.empty()) {
        ShopLog.Info("check data setting logic !");
        return;
    }
    const Qorvel::ShopGachaData& first = rows[0];
    if (_desc) {
        _desc->SetText(StringHelper::GetString(first.Desc));
    }

    // Without an end time the time display is hidden and no countdown starts.
    const std::optional<std::int64_t> end = shop::CountdownEnd(first.EndTime);
    util::Show(_goTime, end.has_value());
    if (end) {
        StartRoutine("Co_EndTime", shop::Co_EndTime(engine::Ref<engine::Text>(_textTime), *end));
    }

    // Index 0 is the normal box and the rest are for a season. For Season 1, index 0 compares
    // false with true and is hidden, while index 1 compares false with false and is shown. The
    // titles below follow the same test.
    for (std::size_t i = 0; i < _goBox.size(); ++i) {
        util::Show(_goBox[i], (first.Season == 0) == (i == 0));
    }
    for (std::size_t i = 0; i < _goTitle.size(); ++i) {
        util::Show(_goTitle[i], (first.Season == 0) == (i == 0));
    }
    const std::string name = StringHelper::GetString(first.Name);
    for (engine::Text* text : _textName) {
        if (text) {
            text->SetText(name);
        }
    }
    if (_itemImage) {
        _itemImage->SetSprite(_shopIconAtlas, first.Resource);
    }

    // All five buttons of the chosen set are switched on here, and the other set is switched off.
    // The branches below then only hide what the group does not use, so this has to run before
    // them.
    const bool season = IsSeason();
    for (ButtonController* button : _goSeasonButton) {
        util::Show(button ? button->Owner() : nullptr, season);
    }
    for (ButtonController* button : _goNormalButton) {
        util::Show(button ? button->Owner() : nullptr, !season);
    }

    // With two rows, row 0 belongs to OneBtn and row 1 to FiveBtn, and a row with an advert moves
    // to AdBtn instead. If only row 0 has an AdId, OneBtn is hidden, AdBtn shows row 0 and FiveBtn
    // shows the price of row 1.
    if (rows.size() == 2) {
        ShowButton(State::LongBtn, false);
        ShowButton(State::AdLongBtn, false);
        // The set has a single AdBtn for both rows, so two advert rows are reported as a data
        // error.
        if (!rows[0].AdId.empty() && !rows[1].AdId.empty()) {
            ShopLog.Info(fmt::format("check data setting error ! {} - {}", rows[0].AdId, rows[1].AdId));
        }
        // Hidden before the loop, which shows it again for an advert row; doing this afterwards
        // would hide that button.
        ShowButton(State::AdBtn, false);
        for (std::size_t r = 0; r < 2; ++r) {
            const State plain = r == 0 ? State::OneBtn : State::FiveBtn;
            if (!rows[r].AdId.empty()) {
                ShowButton(plain, false);
                ShowButton(State::AdBtn, true);
                SetupAdButton(State::AdBtn, rows[r], true, false);
            } else {
                SetupPriceButton(plain, rows[r]);
            }
        }
    } else if (rows.size() == 1) {
        // A single row uses one of the long buttons: AdLongBtn when it has an advert, otherwise
        // LongBtn.
        for (State hidden : {State::OneBtn, State::FiveBtn, State::AdBtn, State::AdLongBtn}) {
            ShowButton(hidden, false);
        }
        if (!first.AdId.empty()) {
            ShowButton(State::LongBtn, false);
            ShowButton(State::AdLongBtn, true);
            SetupAdButton(State::AdLongBtn, first, false, true);
        } else {
            SetupPriceButton(State::LongBtn, first);
        }
    } else {
        ShopLog.Info("check data setting logic !");
    }
}

// Chooses among three looks: a plain button while views are left, the row's price once they are
// used up, and an inactive button when there is no price either. An advert missing from the table
// goes straight to the last two.
void ShopGachaSlot::SetupAdButton(GachaButtonState state, const Qorvel::ShopGachaData& row, bool highlight,
                                  bool keepLabel) {
    const Qorvel::AdData* ad = FindAd(row.AdId);
    // Kept as a copy for the press and the reward reply; an unknown advert clears what the
    // previous group left here.
    _targetAdData = ad ? *ad : Qorvel::AdData{};
    ButtonController* button = ShownButton(state);
    if (!button) {
        return;
    }
    bool malformed = false;
    const std::optional<Qorvel::ItemForm> price = shop::FirstStack(row.Currency, row.Id, &malformed);
    if (ad && shop::HasAdViewsLeft(*ad)) {
        PlainButton(button, ButtonState::Normal, Label(row), highlight);
    } else if (price) {
        // The price look is Normal whatever the player owns; OnClickAd checks the currency when
        // pressed.
        PriceButton(button, ButtonState::Normal, *price, Label(row));
    } else {
        // With keepLabel the inactive button is given an empty label in place of the row's.
        PlainButton(button, ButtonState::InActive, keepLabel ? std::string_view{} : std::string_view(Label(row)),
                    highlight);
    }
}

void ShopGachaSlot::SetupPriceButton(GachaButtonState state, const Qorvel::ShopGachaData& row) {
    ButtonController* button = ShownButton(state);
    if (!button) {
        return;
    }
    bool malformed = false;
    const std::optional<Qorvel::ItemForm> price = shop::FirstStack(row.Currency, row.Id, &malformed);
    if (!price) {
        // Nothing to pay with: the press does nothing (see PaidDraw), and the look says so.
        PlainButton(button, ButtonState::InActive, Label(row), false);
        return;
    }
    // Only cash, paid cash and gold can give the NotEnough look. A price of another kind is drawn
    // as Normal even if the player lacks it, and PaidDraw finds the shortage on the press.
    const bool enough = !JudgedByLook(price->itemType) || util::EnoughItems(*price);
    PriceButton(button, enough ? ButtonState::Normal : ButtonState::NotEnough, *price, Label(row));
}

// Serves OneBtn and LongBtn, so it draws the first row whether the group has one row or two.
void ShopGachaSlot::OnClickGacha_1() {
    if (!_shopGachaData.second.empty()) {
        PaidDraw(_shopGachaData.second[0]);
    }
}

void ShopGachaSlot::OnClickGacha_5() {
    // A group of one row has nothing for this handler to draw.
    if (_shopGachaData.second.size() > 1) {
        PaidDraw(_shopGachaData.second[1]);
    }
}

// The checks run from price to currency to confirmation, and the request goes out only after Ok. A
// shortage therefore shows its own box and the player is never asked to confirm a draw that fails
// the currency check.
void ShopGachaSlot::PaidDraw(const Qorvel::ShopGachaData& row) {
    const std::optional<Qorvel::ItemForm> price = shop::FirstStack(row.Currency, row.Id, nullptr);
    if (!price) {
        ShopLog.Warning("shop row " + row.Id + ": no price to draw with");
        return;
    }
    if (const util::Affordability paid = util::CheckCurrency(price->itemType, price->itemId, price->itemValue, true);
        !paid) {
        util::ShowShortage(paid.Shortage);
        return;
    }
    auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>();
    if (!box) {
        return;
    }
    // The name comes from the group's first row, even when the second row is being drawn.
    const std::string text =
        StringHelper::GetStringFormat(DrawConfirmKey, StringHelper::GetString(_shopGachaData.second[0].Name));
    // The id is copied into the callback, so the answer still draws the confirmed row if the slot
    // has been refilled with another group in the meantime.
    box->ShowAsync(MessageBoxConfirm::MessageBoxType::OkCancel, text).Then([id = row.Id](UIBasePopup::MessageBoxResult answer) {
        if (answer == UIBasePopup::MessageBoxResult::Ok) {
            shop::SendGacha(id);
        }
    });
}

void ShopGachaSlot::OnClickAd() {
    const std::vector<Qorvel::ShopGachaData>& rows = _shopGachaData.second;
    const Qorvel::ShopGachaData* target = nullptr;
    // Takes the first row that has an advert; the button itself does not say which row it was
    // drawn for.
    if (!rows.empty() && !rows[0].AdId.empty()) {
        target = &rows[0];
    } else if (rows.size() > 1 && !rows[1].AdId.empty()) {
        target = &rows[1];
    }
    if (!target) {
        return;
    }
    // A mismatch between the stored advert and the row is only logged, and the press goes on with
    // the stored one.
    if (_targetAdData.Id != target->AdId) {
        ShopLog.Info("check logic");
    }
    const int limit = _targetAdData.AdvertisePickCount;
    // Views are counted afresh on each press, not taken from the button's look. With a limit of 3,
    // a press after 2 views shows the advert, and a press after 3 goes to the paid path, which
    // checks and confirms as PaidDraw does.
    if (limit != -1 && shop::AdViews(target->AdId) >= limit) {
        const std::optional<Qorvel::ItemForm> price = shop::FirstStack(target->Currency, target->Id, nullptr);
        // The views are used up and the row has no price, so the press ends without a message.
        if (!price) {
            return;
        }
        if (const util::Affordability paid =
                util::CheckCurrency(price->itemType, price->itemId, price->itemValue, true);
            !paid) {
            util::ShowShortage(paid.Shortage);
            return;
        }
        auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>();
        if (!box) {
            return;
        }
        const std::string text = StringHelper::GetString(target->Name) + " 뽑으시겠습니까?";
        box->ShowAsync(MessageBoxConfirm::MessageBoxType::OkCancel, text).Then([id = target->Id](UIBasePopup::MessageBoxResult answer) {
            if (answer == UIBasePopup::MessageBoxResult::Ok) {
                shop::SendGacha(id);
            }
        });
        return;
    }
    AD::Show(&_targetAdData,
             [self = engine::Ref<ShopGachaSlot>(this), rowId = target->Id](const Qorvel::LocalResponse::AdReward& reply) {
                 if (ShopGachaSlot* slot = self.Get()) {
                     slot->OnAdReward(reply, rowId);
                 } else if (reply.ResultCode == Qorvel::ProtocolEnum::ResultCode::Success) {
                     if (auto* popup = UIManager::Instance()->PushPopup<CommonRewardPopup>()) {
                         popup->Setup(reply.Reward, nullptr, nullptr);
                     }
                 }
             },
             false);
}

void ShopGachaSlot::OnAdReward(const Qorvel::LocalResponse::AdReward& reply, const std::string& rowId) {
    if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    // The reward is shown before any check of the slot's group, because the player has earned it
    // whatever the slot displays now.
    if (auto* popup = UIManager::Instance()->PushPopup<CommonRewardPopup>()) {
        popup->Setup(reply.Reward, nullptr, nullptr);
    }
    // A recycled slot that now shows another group keeps the look of that group.
    const Qorvel::ShopGachaData* target = nullptr;
    // Looking the row up by id tells whether the slot still holds the group the advert was started
    // from; target stays null if it does not.
    for (const Qorvel::ShopGachaData& row : _shopGachaData.second) {
        if (row.Id == rowId) {
            target = &row;
        }
    }
    const int limit = _targetAdData.AdvertisePickCount;
    // Uses the count in the reply, not the stored advert list. With a limit of 3, a count of 2
    // leaves the buttons alone and 3 redraws them; without a limit they never change.
    if (!target || limit == -1 || reply.ChangeAdInfo.Count < limit) {
        return;
    }
    const std::optional<Qorvel::ItemForm> price = shop::FirstStack(target->Currency, target->Id, nullptr);
    // Redraws both advert buttons of both sets without changing which set is shown, since
    // ShowPrice only toggles the price parts inside a button.
    for (const auto* set : {&_goNormalButton, &_goSeasonButton}) {
        for (State state : {State::AdBtn, State::AdLongBtn}) {
            const auto i = static_cast<std::size_t>(state);
            ButtonController* button = i < set->size() ? (*set)[i] : nullptr;
            if (!button) {
                continue;
            }
            // Same choice as in SetupAdButton once the views are gone: the price if the row has
            // one, otherwise an inactive button with an empty label.
            if (price) {
                PriceButton(button, ButtonState::Normal, *price, Label(*target));
            } else {
                PlainButton(button, ButtonState::InActive, {}, false);
            }
        }
    }
}
