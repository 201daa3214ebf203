#pragma once
// Small developer fixtures that developers place in test scenes; no screen opens them. Developer builds only.
//   TestCompression, UITest        do nothing
//   SceneTestStage                 loads every table, then builds the skill details without clearing them
//   AniPlayTest                    plays playAniName: the clip when the object has a clip list, else the state
//   CommonTestPopup                keeps the text it was set up with; its three buttons do nothing
//   CameraTest                     shakes the main camera's position with its six settings
//   TrackingTestButtons            the tracking test buttons: log, then one attribution event each

#include "app/UIBasePopup.h"

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <string>

class TestCompression : public engine::Component {};

class UITest : public engine::Component {
public:
    void Show() {}
    void Action() {}
};

class SceneTestStage : public engine::Component {
public:
    int stageKind = 0; // nothing reads it

    engine::Routine CoStart();

protected:
    void Start() override;
};

class AniPlayTest : public engine::Component, public engine::IHandlerTarget {
public:
    std::string playAniName;

    AniPlayTest() = default;
    AniPlayTest(const AniPlayTest& other)
        : engine::Component(other), engine::IHandlerTarget(other), playAniName(other.playAniName) {}

    void PlayAni();
    engine::HandlerRegistry& Handlers() override { return _handlers; }

protected:
    void Awake() override;

private:
    engine::HandlerRegistry _handlers;
};

class CommonTestPopup : public UIBasePopup {
public:
    CommonTestPopup() = default;
    CommonTestPopup(const CommonTestPopup& other) : UIBasePopup(other) {}

    void Setup(std::string text) { _temp = std::move(text); }
    void OnClick_Google() {}
    void OnClick_fb() {}
    void OnClick_Guest() {}
    const std::string& Temp() const { return _temp; }

private:
    std::string _temp;
};

class CameraTest : public engine::Component, public engine::IHandlerTarget {
public:
    float Seconds = 0.5f;
    float Strength = 1.0f;
    int Vibrato = 10;
    float Randomness = 90.0f;
    bool Snapping = false;
    bool FadeOut = true;

    CameraTest() = default;
    CameraTest(const CameraTest& other)
        : engine::Component(other), engine::IHandlerTarget(other), Seconds(other.Seconds), Strength(other.Strength),
          Vibrato(other.Vibrato), Randomness(other.Randomness), Snapping(other.Snapping), FadeOut(other.FadeOut) {}

    // Shakes the camera object named "Main Camera", else the first camera, through its CameraShake.
    void OnClickCameraShake();
    engine::HandlerRegistry& Handlers() override { return _handlers; }

protected:
    void Awake() override;

private:
    engine::HandlerRegistry _handlers;
};

// The tracking component's three test buttons, beside it on its object.
class TrackingTestButtons : public engine::Component, public engine::IHandlerTarget {
public:
    TrackingTestButtons() = default;
    TrackingTestButtons(const TrackingTestButtons& other) : engine::Component(other), engine::IHandlerTarget(other) {}

    // "test1" then the event "TESTAppsFlyer"; "test2" then "test2"; "test3" then "test3".
    void test1();
    void test2();
    void test3();
    engine::HandlerRegistry& Handlers() override { return _handlers; }

protected:
    void Awake() override;

private:
    engine::HandlerRegistry _handlers;
};

// Registers the fixtures as template components. Safe to call again.
void RegisterTestStubs();
