#pragma once
// The lobby options popup (view template "Lobby_Option_Popup"), opened by the HUD's option button: three
// panels (account and support, game settings, language). It shows and copies the user id, switches music and
// sound effects per user, links Google or Facebook to the account (with the failure boxes of the link and the
// offer to restore a withdrawn account), opens the support portal and the two policy pages, logs out and
// withdraws. Logging out, a withdrawal and a language change restart the client through "Clear".
//
// Linking and withdrawal run as tasks the buttons start; each raises the request-wait overlay for its whole
// run and lowers it on every path, so a second tap meanwhile cannot start a second one. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "game/startup/platform/AuthService.h"

#include "engine/Task.h"
#include "engine/assets/ViewBinding.h"

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class Text;
class Toggle;
} // namespace engine

class LobbyLanguageElement;

class LobbyOptionPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Lobby_Option_Popup"};
    using LinkCall = std::function<engine::Task<std::vector<Platform::LinkInfo>>(Platform::LinkType)>;

    LobbyOptionPopup() = default;
    LobbyOptionPopup(const LobbyOptionPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<LobbyOptionPopup>& b);

    // Redraws everything from the account service, the settings and the client state; first tab and panel.
    void Setup();
    // Each provider row shows "Button_Connected" when its provider is linked, "Button_Default" otherwise.
    void SetPlatform();
    // Each sound row shows "Button_On" when its stored switch is 1 (or absent), "Button_Off" otherwise.
    void SetVolume();

    void OnClickUserIdCopy();
    void OnClickBGM();
    void OnClickFX();
    void OnClickLinkGoogle();
    void OnClickLinkFacebook();
    void OnClickLinkApple();
    void OnClickSupport();
    void OnClickPersonal();
    void OnClickService();
    void OnClickLogOut();
    void OnClickWithDraw();
    void OnClickClose() { Close(); }

    // The link flow of one provider; the overlay is up until it ends.
    engine::Task<void> linkPlatform(Platform::LinkType linkType);
    // The box (and the logout or recovery offer) of one link failure; the identity check runs first.
    void OnAuthFailed(std::exception_ptr failure);
    // The withdrawal request and its boxes; the overlay is up until it ends.
    engine::Task<void> Withdrawal();

    // What a link calls; the account service's Link unless a test replaces it (empty: the service).
    static inline LinkCall LinkOverride;

    // Read by tests.
    engine::Text* TextUserId() const { return _textUserId; }
    const std::vector<engine::Toggle*>& Toggles() const { return _toggle; }
    const std::vector<LobbyLanguageElement*>& LanguageElements() const { return _lobbyLanguageElements; }
    const std::vector<engine::SceneObject*>& PlatformButtons() const { return _goPlatformButton; }
    const std::vector<engine::SceneObject*>& SoundButtons() const { return _goSoundButton; }
    engine::SceneObject* GoAccountSupport() const { return _goAccountSupport; }
    engine::SceneObject* GoGameSetting() const { return _goGameSetting; }
    engine::SceneObject* GoLanguage() const { return _goLanguage; }
    bool IsWithdrawing() const { return _withdrawing; }

protected:
    void Awake() override;

private:
    void LinkIfNotLinked(Platform::LinkType linkType);
    engine::Task<void> Recover(std::int64_t accountId);
    static void ShowRow(engine::SceneObject* row, std::string_view shown, std::string_view hidden);

    engine::Text* _textUserId = nullptr;
    std::vector<engine::Toggle*> _toggle;
    std::vector<LobbyLanguageElement*> _lobbyLanguageElements;
    std::vector<engine::SceneObject*> _goPlatformButton;
    std::vector<engine::SceneObject*> _goSoundButton;
    engine::SceneObject* _goAccountSupport = nullptr;
    engine::SceneObject* _goGameSetting = nullptr;
    engine::SceneObject* _goLanguage = nullptr;
    bool _linking = false;
    bool _withdrawing = false;
};
