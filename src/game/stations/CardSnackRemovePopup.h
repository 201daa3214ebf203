#pragma once
// That one card or snack has left the run (template "Common_CardSnackRemove_Popup"): the card or snack is shown
// with its title; closing runs the opener's removal action once, lets the station result sequencer go on
// (NetworkManager::isNext) and closes. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/Skill_UserInfo.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>

namespace engine {
class Text;
} // namespace engine

class CardSnackRemovePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_CardSnackRemove_Popup"};
    enum class RemoveType { Card = 0, Snack = 1 };
    using Action = std::function<void()>;

    CardSnackRemovePopup() = default;
    CardSnackRemovePopup(const CardSnackRemovePopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CardSnackRemovePopup>& b);

    void Setup_Card(const Qorvel::Skill_UserInfo& card, Action removeCallback);
    void Setup_Snack(const Qorvel::UserInstanceBuffInfo& snack, Action removeCallback);
    void OnClickClose();
    bool OnPreBack() override { return false; }

    engine::Text* _textTitle = nullptr;

protected:
    void Awake() override;

private:
    RemoveType _removeType = RemoveType::Card;
    Action _removeCallback;
    bool _closing = false;
};
