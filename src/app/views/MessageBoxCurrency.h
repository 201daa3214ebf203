#pragma once
// The price box: a price to confirm (Buy) or a shortage with a way to the shop (NotEnough), with the icon of the
// currency and the amount. Pushed on a stack, then filled once through Setup; message and title are shown as
// given (callers look them up).

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class MessageBoxCurrency : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_ConfirmPurchase_Popup"};

    enum class MessageBoxType { OkCancel = 0, Ok = 1 };
    enum class MessageBoxPurpose { Buy = 0, NotEnough = 1 };
    using OnClick = std::function<void()>;

    // Item kinds by their number in the item-type list: the three currencies, gems and tokens have icons here.
    static constexpr std::int32_t ItemTypeCash = 0;
    static constexpr std::int32_t ItemTypePaidCash = 1;
    static constexpr std::int32_t ItemTypeGold = 2;
    static constexpr std::int32_t ItemTypeGem = 4;
    static constexpr std::int32_t ItemTypeToken = 9;

    // The sprite atlas the icons come from (template field "atlas").
    std::string atlas;
    engine::Image* icon = nullptr;
    engine::Text* value = nullptr;
    engine::Text* titleMessage = nullptr;
    engine::Text* textMessage = nullptr;
    OnClick onClickOK;
    OnClick onClickCancel;
    OnClick onClickShop;

    MessageBoxCurrency() = default;
    // A copy is an unfilled box with the same atlas, bound to the same nodes (remapped into a copied tree).
    MessageBoxCurrency(const MessageBoxCurrency& other);

    static void DescribeBindings(engine::ViewBindings<MessageBoxCurrency>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("atlas", view.atlas);
    }

    // Message and title (when not empty) as given, the amount as a plain integer, the icon of the item kind
    // (a currency's row icon + "_Small", the gem's or the token's icon of itemId; any other kind leaves the
    // icon as it was), and the buttons of the purpose: Buy shows close and confirm, NotEnough close and shop.
    // The type does not change the buttons.
    void Setup(MessageBoxType type, std::string_view message, std::int32_t currencyType, MessageBoxPurpose purpose,
               std::string_view itemId, std::int64_t currenyValue, OnClick onClickOK = {}, OnClick onClickCancel = {},
               OnClick onClickShop = {}, std::string_view title = {});
    // The same with the item kind as its enumeration member.
    template <class ItemType>
    requires std::is_enum_v<ItemType>
    void Setup(MessageBoxType type, std::string_view message, ItemType currencyType, MessageBoxPurpose purpose,
               std::string_view itemId, std::int64_t currenyValue, OnClick onOk = {}, OnClick onCancel = {},
               OnClick onShop = {}, std::string_view title = {}) {
        Setup(type, message, static_cast<std::int32_t>(currencyType), purpose, itemId, currenyValue, std::move(onOk),
              std::move(onCancel), std::move(onShop), title);
    }
    // From a cost item stack (anything with itemType and itemValue): fills the box only for the three currencies,
    // with the stack's amount; any other kind leaves the box as it is.
    template <class Cost>
    requires requires(const Cost& cost) {
        cost.itemType;
        cost.itemValue;
    }
    void Setup(MessageBoxType type, MessageBoxPurpose purpose, const Cost& cost, std::string_view message,
               OnClick onOk = {}, OnClick onCancel = {}, OnClick onShop = {}, std::string_view title = {}) {
        const auto itemType = static_cast<std::int32_t>(cost.itemType);
        if (IsCurrency(itemType)) {
            Setup(type, message, itemType, purpose, {}, static_cast<std::int64_t>(cost.itemValue), std::move(onOk),
                  std::move(onCancel), std::move(onShop), title);
        }
    }

    // Run the callback when set, then close.
    void Click_OK();
    void Click_Cancel();
    // Runs onClickShop when set; the box stays open.
    void Click_Shop();

    static bool IsCurrency(std::int32_t itemType) { return itemType >= ItemTypeCash && itemType <= ItemTypeGold; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void SetIcon(std::int32_t itemType, std::string_view itemId);
    void Run(const OnClick& callback);

    engine::SceneObject* _goConfirm = nullptr;
    engine::SceneObject* _goClose = nullptr;
    engine::SceneObject* _goShop = nullptr;
};
