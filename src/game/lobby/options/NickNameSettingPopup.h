#pragma once
// The nickname change popup (view template "Lobby_NicknameSetting_Popup"). A typed name is checked locally,
// then validated by the server ("outgame/nickname-validation"); only a validated name arms the change button,
// and any edit disarms it again. The first change is free; later ones cost cash (the global setting
// NICKNAME_CHANGE_PRICE), tested on the click. The change asks to confirm, then sends
// "outgame/nickname-update"; the popup closes when the server accepts it. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/assets/ViewBinding.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/ui/Material.h"

#include <string>

namespace engine {
class Button;
class Image;
class InputField;
class SceneObject;
class Text;
} // namespace engine

class ButtonController;

class NickNameSettingPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_NicknameSetting_Popup"};
    static constexpr int MaxLength = 12;

    NickNameSettingPopup() = default;
    NickNameSettingPopup(const NickNameSettingPopup& other) : UIBasePopup(other), _grayMaterial(other._grayMaterial) {}
    static void DescribeBindings(engine::ViewBindings<NickNameSettingPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("grayMaterial", view._grayMaterial);
    }

    // The price of a paid change in cash; -1 when the setting is missing.
    static int Price();

    // Not validated: both change buttons grey and without action, the input empty, the free or the paid
    // button by the player's change count.
    void Setup();
    // Every edit disarms the change buttons and recounts the length.
    void OnChangeInputField(const std::string& text);
    // The local rules (the first broken one shows its box), then the validation request.
    void OnClickCheck();
    // Arms the change button after a successful validation.
    void SetCheck(bool isCheck);
    // The cash test of a paid change, the confirmation, then the update request with the text at that moment.
    void OnClickChange();
    void OnClickClose() { Close(); }

    engine::InputField* InputField() const { return _InputField; }
    engine::Text* TextNum() const { return _textNum; }
    engine::SceneObject* GoInputFieldDesc() const { return _goInputField_Desc; }
    engine::SceneObject* GoFreeBtn() const { return _goFreeBtn; }
    engine::Button* BtnFree() const { return _btnFree; }
    engine::Image* ImageFreeBtn() const { return _imageFreeBtn; }
    engine::SceneObject* GoPaidBtn() const { return _goPaidBtn; }
    ButtonController* Btn() const { return _btn; }
    engine::Image* ImagePaidBtn() const { return _imagePaidBtn; }
    const engine::MaterialPtr& GrayMaterial() const { return _grayMaterial; }

protected:
    void Awake() override;

private:
    // What Setup and every edit of the name reset first: grey looks, the button by the change count, no actions.
    void Disarm();

    engine::InputField* _InputField = nullptr;
    engine::Text* _textNum = nullptr;
    engine::SceneObject* _goInputField_Desc = nullptr;
    engine::SceneObject* _goFreeBtn = nullptr;
    engine::Button* _btnFree = nullptr;
    engine::Image* _imageFreeBtn = nullptr;
    engine::SceneObject* _goPaidBtn = nullptr;
    ButtonController* _btn = nullptr;
    engine::Image* _imagePaidBtn = nullptr;
    engine::MaterialPtr _grayMaterial;
    int _inputListener = 0;
};
