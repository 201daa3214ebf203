/*
 * Takes a new nickname from the input field through a local check, a validation request, a
 * confirmation and an update request. The player's change count picks one of two buttons: the free
 * one acts through its click listeners, the paid one through the action stored in its controller.
 * Disarm strips both and SetCheck gives the action back to the one in use, so both must agree on
 * that count. Callbacks that may run later hold a Ref and do nothing once the popup is gone.
 */
#include "game/lobby/options/NickNameSettingPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/ShortageBox.h"
#include "data/ItemForm.h"
#include "data/Table.h"
#include "data/enums/QorvelEnums.h"
#include "data/tables/TableGlobalData.h"
#include "game/startup/IntroBoxes.h"
#include "net/NetworkManager.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CurrencyRules.h"
#include "state/rules/NicknameRules.h"
#include "ui/ButtonController.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"

#include <fmt/format.h>

namespace {

// Without client data or a user record the count is 0, which the popup treats like a player whose
// free change is still unused.
int ChangeCount() {
    const ClientGlobalData* data = ClientGlobalData::Instance();
    return data && data->UserInfo ? data->UserInfo->NicknameChangeCount : 0;
}

Qorvel::ItemForm Cost() {
    Qorvel::ItemForm cost;
    cost.itemType = Define::ITEM_TYPE::ITEM_TYPE_CASH;
    // Built, not assigned from a literal: GCC 12 at -O3 warns falsely (-Wrestrict) on that assignment here.
    cost.itemId = std::string(1, '0');
    // Carries Price's -1 along when the table is missing.
    cost.itemValue = NickNameSettingPopup::Price();
    return cost;
}

} // namespace

void NickNameSettingPopup::DescribeBindings(engine::ViewBindings<NickNameSettingPopup>& b) {
    b.Bind(&NickNameSettingPopup::_InputField, "Frame/Input");
    b.Bind(&NickNameSettingPopup::_goInputField_Desc, "Frame/Input/Desc");
    b.Bind(&NickNameSettingPopup::_textNum, "Frame/Count");
    b.Bind(&NickNameSettingPopup::_goFreeBtn, "Frame/FreeButton");
    // The same node is bound three times, as scene object, button and image, because showing it,
    // arming it and greying it go through different types.
    b.Bind(&NickNameSettingPopup::_btnFree, "Frame/FreeButton");
    b.Bind(&NickNameSettingPopup::_imageFreeBtn, "Frame/FreeButton");
    b.Bind(&NickNameSettingPopup::_goPaidBtn, "Frame/PaidButton");
    b.Bind(&NickNameSettingPopup::_btn, "Frame/PaidButton");
    b.Bind(&NickNameSettingPopup::_imagePaidBtn, "Frame/PaidButton");
}

void NickNameSettingPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickCheck", this, &NickNameSettingPopup::OnClickCheck);
    Handlers().Register("OnClickClose", this, &NickNameSettingPopup::OnClickClose);
    // A zero _inputListener means that no listener has been added yet, so running Awake again does
    // not make one edit count twice.
    if (_InputField && !_inputListener) {
        engine::Ref<NickNameSettingPopup> self(this);
        _inputListener = _InputField->OnValueChanged.AddListener([self](const std::string& text) {
            if (NickNameSettingPopup* popup = self.Get()) {
                popup->OnChangeInputField(text);
            }
        });
    }
}

int NickNameSettingPopup::Price() {
    const auto* table = Table::Get<TableGlobalData>();
    return table ? table->GetGlobalDataValue(static_cast<int>(Qorvel::Global_Data::NICKNAME_CHANGE_PRICE)) : -1;
}

// Leaves neither button with an action, whichever one is shown. The visible button is chosen again
// on each call, so it follows a change count that has moved since the last one: count 0 shows the
// free button, count 1 the paid one.
void NickNameSettingPopup::Disarm() {
    if (_imageFreeBtn) {
        _imageFreeBtn->SetMaterial(_grayMaterial);
    }
    if (_imagePaidBtn) {
        _imagePaidBtn->SetMaterial(_grayMaterial);
    }
    const bool paid = ChangeCount() != 0;
    util::Show(_goFreeBtn, !paid);
    util::Show(_goPaidBtn, paid);
    if (paid && _btn) {
        _btn->Setup(ButtonState::InActive, Cost(), "", false);
    }
    if (_btnFree) {
        _btnFree->OnClick.RemoveAllListeners();
    }
    if (_btn) {
        // Cleared after the controller's Setup above, so the paid button ends without an action
        // whatever that call did.
        _btn->_btnAction = {};
    }
}

void NickNameSettingPopup::Setup() {
    if (_InputField) {
        // The text is replaced without the change event, so OnChangeInputField does not run; the
        // hint, the counter and the disarming are therefore done here by hand.
        _InputField->SetTextWithoutNotify("");
    }
    util::Show(_goInputField_Desc, true);
    if (_textNum) {
        _textNum->SetText(fmt::format("({0}/{1})", 0, MaxLength));
    }
    Disarm();
}

void NickNameSettingPopup::OnChangeInputField(const std::string& text) {
    // A validation holds only for the text that was sent, so the first edit after it must take the
    // action away.
    Disarm();
    util::Show(_goInputField_Desc, text.empty());
    if (_textNum) {
        // Counts UTF-16 units rather than bytes: "가나다" takes nine bytes in UTF-8 but shows as
        // (3/12).
        _textNum->SetText(fmt::format("({0}/{1})", util::Utf16Length(text), MaxLength));
    }
}

void NickNameSettingPopup::OnClickCheck() {
    const std::string text = _InputField ? _InputField->GetText() : std::string();
    const util::NicknameCheck check = util::CheckNickname(text);
    // A name that breaks a local rule ends here with its message, and no request is sent.
    if (check != util::NicknameCheck::Ok) {
        Startup::ShowKeyBox(util::NicknameCheckKey(check));
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        return;
    }
    Qorvel::NicknameValidation body;
    body.Nickname = text;
    network->Request(Qorvel::Paths::NicknameValidation, body);
}

// Called by the handler of the validation reply. It reads the change count again instead of
// remembering which button Disarm showed.
void NickNameSettingPopup::SetCheck(bool isCheck) {
    const Qorvel::ItemForm cost = Cost();
    engine::Ref<NickNameSettingPopup> self(this);
    auto change = [self] {
        if (NickNameSettingPopup* popup = self.Get()) {
            popup->OnClickChange();
        }
    };
    if (ChangeCount() != 0) {
        if (isCheck) {
            Startup::ShowKeyBox("팝업문구_닉네임사용가능안내");
            if (_btn) {
                // Assigned, not added, so validating twice still leaves a single action.
                _btn->_btnAction = change;
            }
        }
        if (_btn) {
            _btn->Setup(ButtonState::Normal, cost, "", false);
        }
        return;
    }
    if (isCheck) {
        Startup::ShowKeyBox("팝업문구_닉네임사용가능안내");
        // One listener however often the same name is validated, so one tap sends one change.
        if (_btnFree) {
            _btnFree->OnClick.RemoveAllListeners();
            _btnFree->OnClick.AddListener(change);
        }
        if (_imageFreeBtn) {
            // Drops the grey material that Disarm had put on the image.
            _imageFreeBtn->SetMaterial(nullptr);
        }
    } else {
        if (_btnFree) {
            _btnFree->OnClick.RemoveAllListeners();
        }
        if (_imageFreeBtn) {
            _imageFreeBtn->SetMaterial(_grayMaterial);
        }
    }
}

void NickNameSettingPopup::OnClickChange() {
    // Only a player with an earlier change needs the cash; with count 0 the price is not looked at
    // and the confirmation comes at once.
    if (ChangeCount() > 0) {
        const util::Affordability cash = util::CheckCurrency(Define::ITEM_TYPE::ITEM_TYPE_CASH, "0", Price(), true);
        if (!cash) {
            util::ShowShortage(cash.Shortage);
            return;
        }
    }
    const std::string typed = _InputField ? _InputField->GetText() : std::string();
    engine::Ref<NickNameSettingPopup> self(this);
    // The box answers later, when the popup or the network manager may be gone, so both are looked
    // up inside the callback; if either is missing, or the player declines, nothing is sent.
    Startup::AskTextBox(StringHelper::GetStringFormat("팝업문구_닉네임변경확인", typed), [self](bool ok) {
        NickNameSettingPopup* popup = self.Get();
        NetworkManager* network = NetworkManager::Instance();
        if (!ok || !popup || !network) {
            return;
        }
        Qorvel::NicknameUpdate body;
        body.Nickname = popup->_InputField ? popup->_InputField->GetText() : std::string();
        network->Request(Qorvel::Paths::NicknameUpdate, body);
    });
}
