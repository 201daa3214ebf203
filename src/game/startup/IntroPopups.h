#pragma once
// The three popups of the start-up road, each on the popup stack:
//   IntroAgreePopup             ("Intro_Agree_Popup") the terms and push agreement before an account's first start;
//   IntroCheckPopup             ("Intro_Check_Popup") the maintenance window with its countdown;
//   IntroPermissionAllowedPopup ("Intro_PermissionAllowed_Popup") the storage permission request (Android).
// Their texts are built in (English for a client language of 1, Korean otherwise), except the agreement's, which
// come from the string table. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class SceneIntro;

class IntroAgreePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Intro_Agree_Popup"};
    static constexpr double StartDelaySeconds = 0.1;
    // The configured pages of the terms and of the provision.
    static constexpr std::string_view AgreementUrl = "https://www.qorvel.example/agreement";
    static constexpr std::string_view ProvisionUrl = "https://www.qorvel.example/provision";

    IntroAgreePopup() = default;
    IntroAgreePopup(const IntroAgreePopup& other) : UIBasePopup(other) {}

    static void DescribeBindings(engine::ViewBindings<IntroAgreePopup>& b);

    // Stores the callback, shows the labels and clears both ticks.
    void Setup(std::function<void()> completeCb);
    void RefreshState();
    void OnClickAgree(bool isOn);
    void OnClickPush(bool isOn);
    void OnClickAgreeURL();
    void OnClickPushURL();
    // Agrees to both: at once when both are ticked, else after showing both ticked for 0.1 s. Ignored while
    // that wait runs.
    void OnClickStart();
    engine::Routine CoStart();

    // The page address with "?lang=en" or "?lang=ko".
    static std::string PageUrl(std::string_view page, bool english);

    bool isCheckAgree = false;
    bool isCheckPush = false;
    bool IsStarting() const { return _coStart.IsRunning(); }

protected:
    void Awake() override;

private:
    // Stores "Agreement_" + account id, calls back, closes.
    void Finish();

    std::function<void()> _completeCb;
    std::vector<engine::SceneObject*> _goAgree;
    std::vector<engine::Text*> _textAgree;
    std::vector<engine::SceneObject*> _goPush;
    std::vector<engine::Text*> _textPush;
    engine::SceneObject* _goButton = nullptr;
    engine::Text* _textButton = nullptr;
    engine::RoutineHandle _coStart;
};

class IntroCheckPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Intro_Check_Popup"};

    IntroCheckPopup() = default;
    IntroCheckPopup(const IntroCheckPopup& other) : UIBasePopup(other) {}

    static void DescribeBindings(engine::ViewBindings<IntroCheckPopup>& b);

    // Sets the clock from the server time document, shows the message of the client's language and starts the
    // countdown. `parent` is the intro controller, or none for the periodic check during play.
    void Setup(SceneIntro* parent);
    // Bypass with an intro controller: the asset download goes on; otherwise the application quits.
    void OnClickOK();
    engine::Routine Co_WaitTime();

    // The message of the document for the language: entry 1 for English, 0 for Korean; with fewer entries
    // English takes entry 0, and none gives "".
    static std::string MessageText(bool english);
    // "Remaining time : " / "남은 시간 : " + hh:mm:ss.
    static std::string RemainingText(std::int64_t seconds, bool english);

    engine::Text* TextTime() const { return _textTime; }
    engine::Text* TextMessage() const { return _textMessage; }
    engine::Text* TextTitle() const { return _textTitle; }

protected:
    void Awake() override;

private:
    engine::Text* _textTitle = nullptr;
    engine::Text* _textMessage = nullptr;
    engine::Text* _textTime = nullptr;
    engine::Text* _textConfirmBtn = nullptr;
    engine::Ref<SceneIntro> _parent;
    bool _hasParent = false;
};

class IntroPermissionAllowedPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Intro_PermissionAllowed_Popup"};
    static constexpr double RequestWaitSeconds = 0.2;

    IntroPermissionAllowedPopup() = default;
    IntroPermissionAllowedPopup(const IntroPermissionAllowedPopup& other) : UIBasePopup(other) {}

    static void DescribeBindings(engine::ViewBindings<IntroPermissionAllowedPopup>& b);

    void Setup(std::function<void()> completeCb);
    // Completes when armed, otherwise checks (and asks for) the permission.
    void PressBtnCapture();
    engine::Routine PermissionCheckRoutine();
    // The system's settings page of this application; a failure is only logged.
    static void OpenAppSetting();

    bool onCheck = false;

    engine::Text* TextTitle() const { return _textTitle; }
    engine::Text* TextDesc1() const { return _textDesc1; }
    engine::Text* TextDesc2() const { return _textDesc2; }
    engine::Text* TextButton() const { return _textButton; }

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Complete();

    std::function<void()> _completeCb;
    engine::Text* _textTitle = nullptr;
    engine::Text* _textDesc1 = nullptr;
    engine::Text* _textDesc2 = nullptr;
    engine::Text* _textButton = nullptr;
    bool _hasFocus = true;
    engine::RoutineHandle _check;
};

// Registers the template readers of the three popups. Safe to call again.
void RegisterIntroPopups();
