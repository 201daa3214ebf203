#pragma once
// The title page of the scene "Intro" (view template "Intro_Root"), on the normal stack. While it is open the
// full table load and the view-template preloader find it (Table::SetProgressFinder, PreloadProgress::SetFinder,
// answered with UIManager::Find) and draw their progress on it: the bar (a scroll bar whose handle size 0..1 is the
// fill) is shown at the start of a load and hidden at its end, with the title and the percent text on it. A page that
// is closing or gone is never written. The page refuses the back action.
//
// Once the start-up chain sets LobbyResourcesLoadComplted the page plays its title, shows the version, and then
// shows the developer sign-in panel ("Local"), the login buttons (no last login type, or the automatic sign-in
// failed) or signs in again with the last login type. A signed-in account shows the touch area; a tap sends
// "outgame/start" once (after the agreement popup for an account that has not agreed yet).

#include "app/BuildSetting.h"
#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "app/loading/PreloadProgress.h"
#include "data/Table.h"
#include "game/startup/platform/AuthService.h"
#include "net/messages/SignInMessages.h"

#include "engine/Task.h"
#include "engine/assets/ViewBinding.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Button;
class CanvasScaler;
class Scrollbar;
class SceneObject;
class Text;
} // namespace engine

#if QORVEL_DEV_TOOLS
class FakeLogin;
#endif

class Intro_Root : public UIBasePage, public ITableLoadProgress, public IPreloadProgress {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Intro_Root"};
    static constexpr std::string_view TitleMusic = "BGM_OUTGAME_TITLE";
    static constexpr std::string_view TitleClip = "title_ani";

    // The game start was sent; false on every push.
    bool MoveLobbyScene = false;
    // Set by the start-up chain once the tables and the lobby's views are loaded; false on every push.
    bool LobbyResourcesLoadComplted = false;
    // An account is signed in and the game may start.
    bool isFinish = false;
    // The build the page behaves as (this build's own unless a test picks another).
    std::string buildVersion = std::string(BuildSetting::buildVersion);
    std::int32_t buildNumber = BuildSetting::buildNumber;

    Intro_Root() = default;
    Intro_Root(const Intro_Root& other)
        : UIBasePage(other), buildVersion(other.buildVersion), buildNumber(other.buildNumber) {}

    static void DescribeBindings(engine::ViewBindings<Intro_Root>& b);

    bool OnPreBack() override { return false; }

    // ITableLoadProgress and IPreloadProgress: what the loaders write.
    void SetProgressBarVisible(bool visible) override;
    void SetProgressFill(float fill) override;
    void SetProgressTitle(std::string_view text) override;
    void SetProgressPercent(std::string_view text) override;

    engine::Routine CoWaitSecond();
    void OnClick_Guest();
    void OnClick_Google();
    void OnClick_Facebook();
    void OnClick_Apple();
    void OnAuthSuccess(std::shared_ptr<Qorvel::AccountInfo> account);
    void OnAuthFailed(std::exception_ptr failure);
    void OnClick_Btn_GameStart();
    void SendLogin();
    void OnClickLogout();

    // "0.<build number>.<bundle version>.<table version>.<build version>"; "-" for the two document values in
    // "Local", which fetches no version document.
    static std::string VersionText(std::string_view buildVersion, std::int32_t buildNumber);
    // The title page's game-start body; the SIM code is 0 when it is no number or cannot be read.
    static Qorvel::GameStart GameStartBody();

    engine::Scrollbar* ProgressBar() const { return _progressBar; }
    engine::Text* TextProgressTitle() const { return _textProgressTitle; }
    engine::Text* TextPercent() const { return _textPercent; }
    engine::Text* TextVersion() const { return _textVersion; }
    engine::SceneObject* GoLogin() const { return _goLogin; }
    engine::SceneObject* GoAppleLogin() const { return _goAppleLogin; }
    engine::SceneObject* GoTouch() const { return _goTocuh; }
    engine::SceneObject* GoTextTouch() const { return _goTextTouch; }
    engine::SceneObject* GoCopyright() const { return _goCopyright; }
#if QORVEL_DEV_TOOLS
    // The developer sign-in panel (developer builds only; made when the page's "Local" road first shows it).
    FakeLogin* Panel() const { return _fakeLogin; }
#endif

protected:
    void Awake() override;
    void OnPush() override;
    void OnPop() override;
    void OnClear() override;
    void OnDestroy() override;

private:
    // Installs the loaders' finders while a title page is open, and takes them away once none is.
    static void UpdateProgressFinder();
    // The login buttons as for a first start: shown without the Apple group, no touch area.
    void ShowLoginButtons();
    engine::Task<void> LoginWithButton(Platform::LoginType loginType, std::string_view logLine);
    engine::Task<void> AutoLogin(Platform::LoginType lastLogin);
    // Shows the box of one failure; false when the failure has none.
    bool ShowFailure(std::exception_ptr failure);
    engine::Task<void> RecoverAccount(std::int64_t accountId);
    static void SetShown(engine::SceneObject* node, bool shown);

    std::vector<engine::Button*> _devButtons;
#if QORVEL_DEV_TOOLS
    FakeLogin* _fakeLogin = nullptr;
#endif
    engine::Scrollbar* _progressBar = nullptr;
    engine::Text* _textProgressTitle = nullptr;
    engine::Text* _textPercent = nullptr;
    engine::Text* _textVersion = nullptr;
    engine::SceneObject* _goCopyright = nullptr;
    engine::SceneObject* _goLogin = nullptr;
    engine::SceneObject* _goAppleLogin = nullptr;
    engine::SceneObject* _goTocuh = nullptr;
    engine::SceneObject* _goTextTouch = nullptr;
    engine::Animation* _animation = nullptr;
    engine::Ref<engine::CanvasScaler> canvasScaler; // the canvas goes with a restart through "Clear"
    bool _firstPush = true;
};
