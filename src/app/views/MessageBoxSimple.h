#pragma once
// The one-button box: a title, a message (both shown as given) and one callback.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string_view>

namespace engine {
class Text;
} // namespace engine

class MessageBoxSimple : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MessageBoxSimple"};

    using OnClick = std::function<void()>;

    engine::Text* textTitle = nullptr;
    engine::Text* textMessage = nullptr;
    OnClick onClick;

    MessageBoxSimple() = default;
    // A copy is an unfilled box bound to the same nodes (remapped into a copied tree), without the callback.
    MessageBoxSimple(const MessageBoxSimple& other)
        : UIBasePopup(other), textTitle(other.textTitle), textMessage(other.textMessage) {}

    static void DescribeBindings(engine::ViewBindings<MessageBoxSimple>& b);

    void Setup(std::string_view title, std::string_view message, OnClick onClick = {});
    // Runs onClick when set, then closes.
    void Click_OK();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};
