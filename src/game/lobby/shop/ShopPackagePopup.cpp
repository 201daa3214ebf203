/*
 * Shows one package row and starts its purchase. Setup fills the countdown and price and keeps a
 * copy of the row; the buy button later passes that copy to shop::Buy, so Setup has to run before
 * a click can buy anything.
 */
#include "game/lobby/shop/ShopPackagePopup.h"

#include "game/lobby/shop/ShopGachaSlot.h"
#include "game/lobby/shop/ShopSlot.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"
#include "ui/TimeTracker.h"

#include "engine/SceneObject.h"
#include "engine/record/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ShopPackagePopup::DescribeBindings(engine::ViewBindings<ShopPackagePopup>& b) {
    b.Bind(&ShopPackagePopup::_packageImg, "Frame/Picture");
    b.Bind(&ShopPackagePopup::_timeObj, "Frame/Time");
    b.Bind(&ShopPackagePopup::_time, "Frame/Time/Text");
    b.Bind(&ShopPackagePopup::_price, "Frame/BuyButton/Price");
}

void ShopPackagePopup::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    _packageImg = map.Remap(_packageImg);
    _timeObj = map.Remap(_timeObj);
    _time = map.Remap(_time);
    _price = map.Remap(_price);
}

void ShopPackagePopup::Awake() {
    Handlers().Register("OnClick", this, &ShopPackagePopup::OnClick);
    Handlers().Register("OnClickClose", this, &ShopPackagePopup::OnClickClose);
}

void ShopPackagePopup::Setup(const Qorvel::ShopData& data) {
    // "-1" is skipped before parsing, and a text that does not parse sets no target either.
    if (_time && data.EndTime != "-1") {
        if (const std::optional<engine::DateTime> end = engine::DateTime::Parse(data.EndTime)) {
            // The parsed table time is converted to UTC first, because the tracker takes its
            // target in UTC.
            _time->SetTargetTimeUtc(TimeManager::ToDateValue(TimeManager::ToUTCTime(*end)));
        }
    }
    // Buy reads its price from the same cell in the same way, so the amount shown is the amount
    // checked.
    const std::optional<Qorvel::ItemForm> price = shop::FirstStack(data.Currency, data.Id, nullptr);
    if (_price) {
        _price->SetText(price ? std::to_string(price->itemValue) : std::string());
    }
    _data = data;
}

void ShopPackagePopup::OnClick() {
    shop::Buy(_data, StringHelper::GetString(_data.Name) + " 구입하시겠습니까?");
}

void ShopPackagePopup::OnClickClose() {
    Close();
}
