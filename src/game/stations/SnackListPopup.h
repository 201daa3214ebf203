#pragma once
// The snack pick list (template "Snack_List_Popup"), one use per SnackPopupType 0..4: the texts, what a tap opens
// and which request its confirmation sends. The list holds copies of the snacks; it is set up again in place by
// the result sequencer with the remaining pick count. An empty list (types 1..4) shows its check box and stops
// the set-up; a used-up count shows "토스트_사용횟수전부소모"; their OK closes the list and lets the sequencer go
// on. Only the rest-place use (4) can be left by its close button. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "game/stations/SnackResultPopup.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class InfiniteScroll;
class ScrollItem;

class SnackListPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_List_Popup"};

    SnackListPopup() = default;
    SnackListPopup(const SnackListPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackListPopup>& b);

    void Setup(SnackPopupType popupType, const std::vector<Qorvel::UserInstanceBuffInfo>& snacks, int pickCount,
               int price);
    void OnClickBack();
    // The tap on the snack at that data index.
    void OnClickCook(int index);

    SnackPopupType PopupType() const { return _popupType; }
    const std::vector<Qorvel::UserInstanceBuffInfo>& Snacks() const { return _instanceBuffList; }
    int PickCount() const { return _pickCount; }
    int Price() const { return _price; }

    InfiniteScroll* buffListScroll = nullptr;
    engine::Text* _titleText = nullptr;
    engine::Text* SelectDescText = nullptr;
    engine::Text* SelectCountText = nullptr;
    engine::SceneObject* _goClose = nullptr;

protected:
    void Awake() override;

private:
    void OnFill(int index, ScrollItem* item);

    std::function<void(int)> _cbClickCook;
    std::vector<Qorvel::UserInstanceBuffInfo> _instanceBuffList;
    SnackPopupType _popupType = SnackPopupType::EventGainCook;
    int _pickCount = 0;
    int _price = 0;
};
