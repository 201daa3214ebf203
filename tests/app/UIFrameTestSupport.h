/*
 * Builds the environment the screen-stack tests run in: an engine, a UI root, a set of pooled view
 * templates and a shared hook trace. The templates are JSON strings put together by small helpers,
 * so a view's class, its clips and its fields are chosen per template key. Set-up registers the
 * view classes, fills the pools, creates the root and then clears the trace, so a test starts with
 * an empty list. A test pushes and closes views through the manager, steps frames with Run, and
 * compares the trace with the expected hook order.
 */
#pragma once
// A UI root with the lock templates preloaded from assets/views and small traced views preloaded from inline
// templates, for the screen-stack tests. Every hook of a traced view appends "<object name>.<hook>" to Trace().

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIBasePage.h"
#include "app/UIBasePopup.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/UtilLocks.h"
#include "app/locks/CommonLockPopup.h"
#include "app/locks/CommonPopupLockPacket.h"

#include "engine/Engine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// 1/64 s frames: clip lengths that are multiples of it end on an exact frame.
constexpr float kStep = 1.0f / 64.0f;
// A 0.25 s clip takes this many frames.
constexpr int kClipFrames = 16;

// The static sits inside an inline function, so test files that include this header and are linked
// together share one list. It outlives a single test, which is why the fixture clears it both
// before and after.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Wraps a real view base and records hooks by object name, so two templates of the same class stay
// distinguishable in the trace. The push, pop, store, restore, refresh, top and clear hooks only
// record and do not call the base. OnPreBack and the two pool hooks run the base behaviour as
// well, since its result or effect is needed.
template <class Base> class Traced : public Base {
public:
    void OnPush() override { Note("OnPush"); }
    void OnPop() override { Note("OnPop"); }
    void OnStore(UIViewController* nextvc) override { Note("OnStore(" + NameOf(nextvc) + ")"); }
    void OnRestore(UIViewController* nextvc) override { Note("OnRestore(" + NameOf(nextvc) + ")"); }
    void OnRefresh() override { Note("OnRefresh"); }
    bool OnPreBack() override {
        Note("OnPreBack");
        return Base::OnPreBack();
    }
    void AcquireFromPool() override {
        // The base runs first, so the trace entry marks a finished acquire, and ReleaseToPool
        // below keeps the same order.
        Base::AcquireFromPool();
        Note("AcquireFromPool");
    }
    void ReleaseToPool() override {
        Base::ReleaseToPool();
        Note("ReleaseToPool");
    }
    void OnTop() override { Note("OnTop"); }
    void OnClear() override { Note("OnClear"); }

private:
    // Gives "null" for a missing view or a view without an owner, so OnStore and OnRestore can be
    // traced without a neighbour view.
    static std::string NameOf(const UIViewController* view) {
        return view && view->Owner() ? view->Owner()->Name() : "null";
    }
    void Note(const std::string& hook) { Trace().push_back(NameOf(this) + "." + hook); }
};

class TestPage : public Traced<UIBasePage> {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"TestPage"};
};
class TestPopup : public Traced<UIBasePopup> {
public:
    // This is the key used when a push names no template. Passing a key such as "PopupB" picks
    // another template that carries the same class.
    static constexpr UIResourceKeyAttribute ResourceKey{"TestPopup"};
};
// One open at a time on the overlay stack, like the toast.
class TestToast : public Traced<UIBasePopup> {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"TestToast"};
    static constexpr bool OneOpenOnOverlay = true;
};
class TestHud : public Traced<UIBasePage> {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"TestHud"};
};
class OtherHud : public Traced<UIBasePage> {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"OtherHud"};
};
// Its template is never preloaded.
class MissingPopup : public Traced<UIBasePopup> {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MissingPopup"};
};
// No class of its line names a template.
class KeylessPopup : public Traced<UIBasePopup> {};

inline void RegisterTestViews() {
    RegisterUIFrameViews();
    // No template keys: the checks of assets/views must not look for these.
    engine::ViewClasses::Register<TestPage>("TestPage", "");
    // TestPopup is registered with a field reader because a template sets a field on it:
    // RefusingPopup carries exitOnBack. The other classes are used with empty field objects.
    engine::ViewClasses::Register<TestPopup>(
        "TestPopup", "", [](TestPopup& v, engine::ComponentFields<TestPopup>& f) { TestPopup::ReadViewFields(v, f); });
    engine::ViewClasses::Register<TestToast>("TestToast", "");
    engine::ViewClasses::Register<TestHud>("TestHud", "");
    engine::ViewClasses::Register<OtherHud>("OtherHud", "");
}

// A 0.25 s clip named `name` fading the view's group.
inline std::string ClipJson(const std::string& name, float from, float to) {
    // Both keys span the whole clip: ClipJson("Open", 0, 1) gives keys [[0, 0.000000], [0.25,
    // 1.000000]]. The empty path puts the curve on the view's root.
    return "{\"name\": \"" + name + "\", \"length\": 0.25, \"curves\": [{\"path\": \"\", \"property\": \"alpha\", " +
           "\"keys\": [[0, " + std::to_string(from) + "], [0.25, " + std::to_string(to) + "]]}]}";
}

// A full-screen view template `name` whose root carries `components` (JSON members) after its RectTransform.
inline std::string ViewJson(const std::string& name, const std::string& components) {
    // The text in components is spliced in after a comma, so it must hold at least one JSON member
    // and no trailing comma. The BG child has an Image that fills the view, which gives raycast
    // tests something to hit; its parent is the view root.
    return "{\"name\": \"" + name + "\", \"components\": {\"RectTransform\": {\"anchorMin\": [0, 0], " +
           "\"anchorMax\": [1, 1], \"sizeDelta\": [0, 0]}, " + components +
           "}, \"children\": [{\"name\": \"BG\", \"components\": {\"RectTransform\": {\"anchorMin\": [0, 0], " +
           "\"anchorMax\": [1, 1], \"sizeDelta\": [0, 0]}, \"Image\": {}}}]}";
}

// The open clip fades from 0 to 1 and the close clip from 1 to 0. Either can be left out, which
// lets a test make just one direction take time.
inline std::string WithClips(const std::string& viewType, bool open, bool close, const std::string& fields = "{}") {
    std::string clips;
    if (open) {
        clips += "\"open\": " + ClipJson("Open", 0, 1);
    }
    if (close) {
        // The separating comma is written only when an open clip precedes, so a close clip alone
        // still gives valid JSON.
        clips += std::string(open ? ", " : "") + "\"close\": " + ClipJson("Close", 1, 0);
    }
    return "\"Animation\": {\"playAutomatically\": false}, \"UIAnimationClip\": {" + clips + "}, \"" + viewType +
           "\": " + fields;
}

// Has an animation player but no clips, so opening and closing finish at once without the warning
// that a view lacking a player causes.
inline std::string Plain(const std::string& viewType, const std::string& fields = "{}") {
    return "\"Animation\": {\"playAutomatically\": false}, \"" + viewType + "\": " + fields;
}

class UIFrameTest : public ::testing::Test {
protected:
    // The trace is cleared last, so anything recorded while the pools and the root are built does
    // not leak into a test's expectations.
    void SetUp() override {
        RegisterTestViews();
        engine::Screen::Reset();
        util::ResetLockPacketRequests();
        PreloadFile("Common_Lock_Popup");
        PreloadFile("WaitingLockPacket");
        Preload("TestPage", ViewJson("TestPage", Plain("TestPage")));
        // Same class as TestPage under another key and object name, so a test can stack several
        // pages and tell them apart.
        Preload("PageB", ViewJson("PageB", Plain("TestPage")));
        Preload("PageC", ViewJson("PageC", Plain("TestPage")));
        Preload("TestPopup", ViewJson("TestPopup", Plain("TestPopup")));
        Preload("PopupB", ViewJson("PopupB", Plain("TestPopup")));
        Preload("PopupC", ViewJson("PopupC", Plain("TestPopup")));
        Preload("RefusingPopup", ViewJson("RefusingPopup", Plain("TestPopup", "{\"exitOnBack\": false}")));
        Preload("ClipPopup", ViewJson("ClipPopup", WithClips("TestPopup", true, true)));
        Preload("ClipPopupB", ViewJson("ClipPopupB", WithClips("TestPopup", true, true)));
        Preload("OpenClipPopup", ViewJson("OpenClipPopup", WithClips("TestPopup", true, false)));
        Preload("CloseClipPopup", ViewJson("CloseClipPopup", WithClips("TestPopup", false, true)));
        Preload("CloseClipPage", ViewJson("CloseClipPage", WithClips("TestPage", false, true)));
        // Written without Plain on purpose: it has no Animation component at all, unlike a view
        // whose player merely has no clips.
        Preload("NoPlayerPopup", ViewJson("NoPlayerPopup", "\"TestPopup\": {}"));
        Preload("TestToast", ViewJson("TestToast", Plain("TestToast")));
        Preload("TestHud", ViewJson("TestHud", Plain("TestHud")));
        Preload("OtherHud", ViewJson("OtherHud", Plain("OtherHud")));
        root = UIRoot::Create();
        ui = UIManager::Instance();
        Trace().clear();
    }

    // Runs while the engine member is still alive, so the pools are destroyed before the engine
    // goes.
    void TearDown() override {
        util::ResetLockPacketRequests();
        for (const std::string& group : groups) {
            GlobalPoolManager::Get()->Destroy(group);
        }
        Trace().clear();
    }

    // A failed ASSERT returns from this helper only, so SetUp goes on with the next key. The key
    // joins groups after registration, which keeps TearDown from destroying a pool that was never
    // registered here.
    void Preload(const std::string& key, const std::string& json) {
        auto parsed = engine::ViewTemplate::Parse(json, key, key);
        ASSERT_TRUE(parsed) << parsed.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, parsed.Value(), 1);
        groups.push_back(key);
    }

    void PreloadFile(const std::string& key) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
        groups.push_back(key);
    }

    // Sixteen steps of 1/64 s add up to exactly 0.25 in binary floating point, so a clip end can
    // be checked to the frame.
    static void Run(int frames) { testsupport::RunFrames(frames, kStep); }

    static float Alpha(const UIViewController* view) { return view->RootCanvasGroup->Alpha(); }

    bool GeneralLockOpen() const { return ui->FindOverlay<CommonLockPopup>() != nullptr; }
    bool RequestLockOpen() const { return ui->FindOverlay<CommonPopupLockPacket>() != nullptr; }

    // Declared first, so it is constructed before and destroyed after the other members. The root
    // and ui pointers below own nothing.
    engine::Engine eng;
    testsupport::LogCapture log;
    std::vector<std::string> groups;
    engine::SceneObject* root = nullptr;
    UIManager* ui = nullptr;
};

} // namespace uitest
