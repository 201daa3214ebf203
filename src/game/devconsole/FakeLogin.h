#pragma once
// The developer sign-in panel of the title page: the user id, the server host and port, the Dev and Local presets
// and the start button. Start stores the three fields ("STRING_IP", "STRING_PORT", "STRING_ID"); in a "Local" build
// it then sends the game start at once in the mode "Local" (no sign-in) or signs in as the test provider first;
// in other builds it only sends the test sign-in. The panel is a template of its own ("FakeLogin"), which developer
// builds put under the title page, so that the page's template loads in every build. Main thread only.

#include "app/BuildSetting.h"
#include "net/messages/SignInMessages.h"

#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <exception>
#include <string>
#include <string_view>

namespace engine {
class InputField;
class SceneObject;
} // namespace engine

class FakeLogin : public engine::Component, public engine::IHandlerTarget {
public:
    static constexpr std::string_view IdKey = "STRING_ID";
    static constexpr std::string_view IpKey = "STRING_IP";
    static constexpr std::string_view PortKey = "STRING_PORT";
    // The development server (configuration).
    static constexpr std::string_view DevHost = "dev-api.qorvel.example";
    static constexpr std::string_view LocalHost = "127.0.0.1";
    static constexpr std::string_view TestProvider = "test";

    // The build the panel behaves as (this build's own unless a test picks another).
    std::string buildVersion = std::string(BuildSetting::buildVersion);

    FakeLogin() = default;
    FakeLogin(const FakeLogin& other) : engine::Component(other), engine::IHandlerTarget(other) {}

    static void DescribeBindings(engine::ViewBindings<FakeLogin>& b);
    static constexpr std::string_view TemplateKey = "FakeLogin";
    // The panel made from its template under `page`, below the page's last child (hidden); null (logged) when
    // the template does not load. The title page makes it when its "Local" road first shows it.
    static FakeLogin* CreateUnder(engine::SceneObject* page);

    // Shows the rows for the build and fills the fields from the stored settings.
    void SetUp();
    // The start button.
    void GameStart();
    void OnClickDev();
    void OnClickLocal();
    // The test sign-in, then the game start; a failure goes to OnAuthFailed.
    engine::Task<void> RequestAuthenticate();
    void OnAuthFailed(std::exception_ptr failure);

    // The panel's game start: MCC 0, no store, the platform code, the device id and the language.
    static Qorvel::GameStart GameStartBody();

    engine::InputField* IdField() const { return _idText; }
    engine::InputField* IpField() const { return _ipText; }
    engine::InputField* PortField() const { return _portText; }

    engine::HandlerRegistry& Handlers() override { return _handlers; }

protected:
    void Awake() override;

private:
    static void SendGameStart();
    engine::Task<void> RecoverAccount(std::int64_t accountId);

    engine::InputField* _idText = nullptr;
    engine::InputField* _ipText = nullptr;
    engine::InputField* _portText = nullptr;
    engine::SceneObject* _goBtnDev = nullptr;
    engine::SceneObject* _goBtnLocal = nullptr;
    engine::SceneObject* _goIP = nullptr;
    engine::SceneObject* _goPort = nullptr;
    engine::SceneObject* _goFGT = nullptr;
    engine::HandlerRegistry _handlers;
};

// Registers the panel's template reader. Safe to call again.
void RegisterFakeLogin();
