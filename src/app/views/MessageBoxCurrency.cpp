/*
 * Fills a price popup and routes its three button clicks to callbacks. Awake registers the click
 * handlers by name; Setup then writes the texts, amount, icon and button visibility and stores the
 * callbacks, and a click runs the stored one through Run. Confirm and cancel close the box
 * afterwards, while shop leaves it open. Bound nodes may be null, so Setup and SetIcon check each
 * before use.
 */
#include "app/views/MessageBoxCurrency.h"

#include "app/views/MessageBoxSources.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <optional>

void MessageBoxCurrency::DescribeBindings(engine::ViewBindings<MessageBoxCurrency>& b) {
    b.Bind(&MessageBoxCurrency::titleMessage, "Frame/Title");
    b.Bind(&MessageBoxCurrency::textMessage, "Frame/Message");
    b.Bind(&MessageBoxCurrency::icon, "Frame/Price/Icon");
    b.Bind(&MessageBoxCurrency::value, "Frame/Price/Value");
    b.Bind(&MessageBoxCurrency::_goConfirm, "Frame/BtnConfirm");
    b.Bind(&MessageBoxCurrency::_goClose, "Frame/BtnClose");
    b.Bind(&MessageBoxCurrency::_goShop, "Frame/BtnShop");
}

// The three callbacks are left out of the list and so start empty: clicks on a copy run nothing
// until its own Setup.
MessageBoxCurrency::MessageBoxCurrency(const MessageBoxCurrency& other)
    : UIBasePopup(other), atlas(other.atlas), icon(other.icon), value(other.value), titleMessage(other.titleMessage),
      textMessage(other.textMessage), _goConfirm(other._goConfirm), _goClose(other._goClose), _goShop(other._goShop) {}

// The copied pointers still name the source box's nodes until this maps them. A node member added
// to the class needs a line here and in the copy constructor.
void MessageBoxCurrency::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    icon = map.Remap(icon);
    value = map.Remap(value);
    titleMessage = map.Remap(titleMessage);
    textMessage = map.Remap(textMessage);
    _goConfirm = map.Remap(_goConfirm);
    _goClose = map.Remap(_goClose);
    _goShop = map.Remap(_goShop);
}

void MessageBoxCurrency::Awake() {
    Handlers().Register("Click_OK", this, &MessageBoxCurrency::Click_OK);
    Handlers().Register("Click_Cancel", this, &MessageBoxCurrency::Click_Cancel);
    Handlers().Register("Click_Shop", this, &MessageBoxCurrency::Click_Shop);
}

void MessageBoxCurrency::Setup(MessageBoxType type, std::string_view message, std::int32_t currencyType,
                               MessageBoxPurpose purpose, std::string_view itemId, std::int64_t currenyValue,
                               OnClick onOk, OnClick onCancel, OnClick onShop, std::string_view title) {
    (void)type; // the purpose decides the buttons
    if (textMessage) {
        textMessage->SetText(std::string(message));
    }
    // An empty title keeps the text already on the node, whereas an empty message above clears its
    // text.
    if (titleMessage && !title.empty()) {
        titleMessage->SetText(std::string(title));
    }
    if (value) {
        value->SetText(std::to_string(currenyValue));
    }
    SetIcon(currencyType, itemId);

    // Both buttons are set on each fill, so a box filled first for Buy and then for NotEnough does
    // not keep its confirm button.
    const bool buy = purpose == MessageBoxPurpose::Buy;
    if (_goClose) {
        _goClose->SetActive(true);
    }
    if (_goConfirm) {
        _goConfirm->SetActive(buy);
    }
    if (_goShop) {
        _goShop->SetActive(!buy);
    }
    // Callbacks are replaced even by empty ones, so a refill drops those of the earlier fill.
    onClickOK = std::move(onOk);
    onClickCancel = std::move(onCancel);
    onClickShop = std::move(onShop);
}

void MessageBoxCurrency::SetIcon(std::int32_t itemType, std::string_view itemId) {
    std::optional<std::string> sprite;
    // The item id is ignored for currencies. For example, kind 2 lies within 0 to 2, and a row
    // resource "Coin" becomes "Coin_Small"; without a row there is no suffix either.
    if (IsCurrency(itemType)) {
        sprite = MessageBoxSources::ItemResource(itemType, std::nullopt);
        if (sprite) {
            *sprite += "_Small";
        }
    } else if (itemType == ItemTypeGem) {
        sprite = MessageBoxSources::GemResource(itemId);
    } else if (itemType == ItemTypeToken) {
        sprite = MessageBoxSources::ItemResource(itemType, itemId);
    } else {
        return;
    }
    // A kind whose row is missing shows no icon of another kind.
    if (icon) {
        icon->SetSprite(atlas, sprite.value_or(std::string()));
    }
}

// The reference names one of this box's own members. A Setup call from inside the callback assigns
// that member, which would destroy the function while it runs, so a local copy is called.
void MessageBoxCurrency::Run(const OnClick& callback) {
    if (callback) {
        OnClick run = callback; // the callback may fill this box again
        run();
    }
}

void MessageBoxCurrency::Click_OK() {
    Run(onClickOK);
    Close();
}

void MessageBoxCurrency::Click_Cancel() {
    Run(onClickCancel);
    Close();
}

void MessageBoxCurrency::Click_Shop() {
    Run(onClickShop);
}
