#pragma once
// Developer sign-in pieces that no screen opens; developers place them in test scenes.
//   MasterLogin_Popup  ("MasterLogin_Popup") shows the signed-in user's id; Confirm closes it once the field holds
//                      text; a tap on the field plays the "Login_Up" clip.
//   EditorLoginWindow  ("EditorLoginWindow") a 400 x 300 window with the account sequence field, the server choice
//                      and Connect, both fields kept in the settings store; Connect takes a signed 64-bit number
//                      into User::AccountSeq and switches the window off, or warns and stays.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class InputField;
class Dropdown;
class RectTransform;
} // namespace engine

class MasterLogin_Popup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MasterLogin_Popup"};

    std::string loginUpAnimationName = "Login_Up";

    MasterLogin_Popup() = default;
    MasterLogin_Popup(const MasterLogin_Popup& other)
        : UIBasePopup(other), loginUpAnimationName(other.loginUpAnimationName) {}

    static void DescribeBindings(engine::ViewBindings<MasterLogin_Popup>& b);

    // Puts the frame at (0, 0) and shows the signed-in user id.
    void OnPush() override;
    // Closes when the field holds text; nothing is done with it.
    void OnClickConfirm();
    void OnClickInput();

    engine::InputField* MasterIdField() const { return MasterId; }

protected:
    void Awake() override;

private:
    engine::InputField* MasterId = nullptr;
    engine::Animation* _uiAnimation = nullptr;
    engine::RectTransform* MasterLoginRoot = nullptr;
};

class EditorLoginWindow : public engine::Component, public engine::IHandlerTarget {
public:
    static constexpr std::string_view AccountNameKey = "EditorLoginWindow.strAccountName";
    static constexpr std::string_view SelectedServerKey = "EditorLoginWindow.selectedServer";

    std::vector<std::string> serverHostList = {"127.0.0.1"};
    engine::Vector2 windowSize{400, 300};

    EditorLoginWindow() = default;
    EditorLoginWindow(const EditorLoginWindow& other)
        : engine::Component(other), engine::IHandlerTarget(other), serverHostList(other.serverHostList),
          windowSize(other.windowSize) {}

    static void DescribeBindings(engine::ViewBindings<EditorLoginWindow>& b);

    // Parses the account field into User::AccountSeq; on success logs it and switches the window off.
    void OnClickConnect();

    // 0 for ""; otherwise the SHA-256 of the text's UTF-16LE bytes folded into the XOR of the little-endian 64-bit
    // words at bytes 0, 8 and 24.
    static std::int64_t GetInt64HashCode(std::string_view text);
    // libcrypto's SHA-256 of `bytes`.
    static std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

    engine::InputField* AccountField() const { return _account; }
    engine::Dropdown* ServerChoice() const { return _server; }
    engine::HandlerRegistry& Handlers() override { return _handlers; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::RectTransform* _area = nullptr;
    engine::InputField* _account = nullptr;
    engine::Dropdown* _server = nullptr;
    engine::HandlerRegistry _handlers;
};

// Registers both view classes. Safe to call again.
void RegisterDeveloperSignInViews();
