/*
 * Backs the developer test components: the button-driven ones register their handlers by name in
 * Awake, so a button reaches the method through the component's handler registry, while the scene
 * component works from a routine that Start launches. RegisterTestStubs ties the type names used
 * in templates to these classes and copies the listed template fields into their public members.
 * The components share no state with one another.
 */
#include "game/devconsole/TestStubs.h"

#include "data/Table.h"
#include "data/tables/TableSkill.h"
#include "game/startup/DeviceUtil.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CameraShake.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/ViewBinding.h"
#include "engine/input/Camera.h"

void SceneTestStage::Start() {
    StartRoutine("CoStart", CoStart());
}

engine::Routine SceneTestStage::CoStart() {
    // The routine resumes when the load is done, so the registry lookup below sees filled tables;
    // a missing skill table just skips the step.
    co_await Table::LoadAll();
    // Read-only from the registry; building the details is the table's one change to itself after its load.
    if (const TableSkill* skills = Table::Get<TableSkill>()) {
        const_cast<TableSkill*>(skills)->InitDetailList(false);
    }
}

void AniPlayTest::Awake() {
    _handlers.Register("PlayAni", this, &AniPlayTest::PlayAni);
}

void AniPlayTest::PlayAni() {
    // The clip list wins when the object carries both components, and the return keeps the
    // animator from starting as well. With neither component nothing happens.
    if (engine::Animation* clips = GetComponent<engine::Animation>()) {
        clips->Play(playAniName);
        return;
    }
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->Play(playAniName);
    }
}

void CameraTest::Awake() {
    _handlers.Register("OnClickCameraShake", this, &CameraTest::OnClickCameraShake);
}

void CameraTest::OnClickCameraShake() {
    engine::Camera* main = nullptr;
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        // The first camera is a stand-by that gives way only to one named "Main Camera". With
        // cameras A, "Main Camera" and B the loop takes A, replaces it with the second and stops
        // before B.
        if (!main || camera->Owner()->Name() == "Main Camera") {
            main = camera;
        }
        if (camera->Owner()->Name() == "Main Camera") {
            break;
        }
    }
    if (!main) {
        engine::Log::Warning("CameraTest: no camera to shake");
        return;
    }
    engine::ShakeSettings settings;
    settings.Duration = Seconds;
    // One strength serves all three axes, so the default 1.0 gives {1, 1, 1}.
    settings.Strength = {Strength, Strength, Strength};
    settings.Vibrato = Vibrato;
    settings.Randomness = Randomness;
    settings.Snapping = Snapping;
    settings.FadeOut = FadeOut;
    // The shake component is added when the camera object has none and reused on later presses.
    main->Owner()->GetOrAddComponent<engine::CameraShake>()->Shake(settings);
}

void TrackingTestButtons::Awake() {
    _handlers.Register("test1", this, &TrackingTestButtons::test1);
    _handlers.Register("test2", this, &TrackingTestButtons::test2);
    _handlers.Register("test3", this, &TrackingTestButtons::test3);
}

void TrackingTestButtons::test1() {
    engine::Log::Info("test1");
    AppTracker::SendEvent("TESTAppsFlyer", "");
}

void TrackingTestButtons::test2() {
    engine::Log::Info("test2");
    AppTracker::SendEvent("test2", "");
}

void TrackingTestButtons::test3() {
    engine::Log::Info("test3");
    AppTracker::SendEvent("test3", "");
}

void RegisterTestStubs() {
    using engine::ComponentFields;
    using engine::ComponentReaders;
    ComponentReaders::Register<TestCompression>("TestCompression");
    ComponentReaders::Register<UITest>("UITest");
    ComponentReaders::Register<SceneTestStage>(
        "SceneTestStage",
        [](SceneTestStage& c, ComponentFields<SceneTestStage>& f) { f.Read("stageKind", c.stageKind); });
    ComponentReaders::Register<AniPlayTest>(
        "AniPlayTest", [](AniPlayTest& c, ComponentFields<AniPlayTest>& f) { f.Read("playAniName", c.playAniName); });
    ComponentReaders::Register<CameraTest>("CameraTest", [](CameraTest& c, ComponentFields<CameraTest>& f) {
        f.Read("Seconds", c.Seconds);
        f.Read("Strength", c.Strength);
        f.Read("Vibrato", c.Vibrato);
        f.Read("Randomness", c.Randomness);
        f.Read("Snapping", c.Snapping);
        f.Read("FadeOut", c.FadeOut);
    });
    ComponentReaders::Register<TrackingTestButtons>("TrackingTestButtons");
    // No template of its own: developers build it into a test scene.
    engine::ViewClasses::Register<CommonTestPopup>("CommonTestPopup", "");
}
