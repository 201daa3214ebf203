#pragma once
// The snack pick list (template "Snack_List_Popup"): its use, the snacks listed, the pick count and the price,
// set up again in place while open; the close button closes it. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "game/stations/SnackResultPopup.h"
#include "state/records/UserInstanceBuffInfo.h"

#include "engine/assets/ViewBinding.h"

#include <vector>

class SnackListPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Snack_List_Popup"};

    SnackListPopup() = default;
    SnackListPopup(const SnackListPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SnackListPopup>&) {}

    void Setup(SnackPopupType popupType, const std::vector<Qorvel::UserInstanceBuffInfo>& snacks, int pickCount,
               int price);
    void OnClickBack() { Close(); }

    SnackPopupType PopupType() const { return _popupType; }
    const std::vector<Qorvel::UserInstanceBuffInfo>& Snacks() const { return _instanceBuffList; }
    int PickCount() const { return _pickCount; }
    int Price() const { return _price; }

protected:
    void Awake() override;

private:
    std::vector<Qorvel::UserInstanceBuffInfo> _instanceBuffList;
    SnackPopupType _popupType = SnackPopupType::EventGainCook;
    int _pickCount = 0;
    int _price = 0;
};
