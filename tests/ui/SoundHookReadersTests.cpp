// The sound hooks read from view templates: each hook named with its clips loads through the asset catalog,
// instantiates and sounds through the silent backend; a clip that is not there fails the template's load.

#include "ui/SoundHookReaders.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/input/EventData.h"
#include "ui/SoundHooks.h"
#include "ui/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using engine::SceneObject;

// Every load test starts from the same small sound library on disk, so a template can name real
// clips. The tests differ in the JSON they pass to Load.
class SoundHookReadersTest : public testsupport::SoundTest {
protected:
    SoundHookReadersTest() {
        // The readers have to be registered before the first load, or the catalog could not read
        // the hook components. gtest builds a new fixture for each test, so this call is repeated
        // within one process and has to stand that.
        RegisterSoundHookReaders();
        Manager = SoundManager::Instance();
        // The number is the clip's length in seconds: ValueFieldsAreRead gets 0.2 back from the
        // loaded Open clip. The lengths there and the files here have to change together.
        AddSound("Sound/Open.wav", 0.2);
        AddSound("Sound/Press.wav", 0.2);
        AddSound("Sound/Whoosh.wav", 0.3);
        AddSound("FX_sound/Tap.wav", 0.1);
        AddSound("FX_sound/Ding.wav", 0.1);
        AddSound("UI/DefaultClick.wav", 0.1);
        AddSound("UI/DefaultAwake.wav", 0.1);
        // This file exists but holds no audio, so the "Unreadable" case fails at decoding and not
        // at the lookup as the missing clips do. A stream creates no folders, so Assets/Sound has
        // to exist by this line.
        std::ofstream(Assets / "Sound/Broken.wav") << "not a sound";
    }

    // Writes `text` as the template `key` of the asset folder and loads it through the catalog.
    engine::AsyncOperation<engine::AssetPtr<engine::ViewTemplate>> Load(const std::string& key,
                                                                        const std::string& text) {
        // Keys may hold folders: "Hooks/A" is written to views/Hooks/A.json.
        const auto file = Assets / ("views/" + key + ".json");
        // The stream below cannot create a missing folder; without this step a key such as
        // "Bad/AttachSound" would leave no file to load.
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is closed at the end of this statement, so the whole text is on disk
        // before the load starts.
        std::ofstream(file) << text;
        // The catalog gets the bare key, without "views/" and ".json", and has to arrive at the
        // file just written.
        auto op = Catalog.LoadAssetAsync<engine::ViewTemplate>(key);
        // Waits at most five frames, so a load that never completes fails an assertion and does
        // not hang the run. The operation may therefore come back unfinished, and callers check
        // Succeeded() or IsDone() before they use the result.
        for (int i = 0; i < 5 && !op.IsDone(); ++i) {
            Frames(1);
        }
        return op;
    }

    SoundManager* Manager = nullptr;
};

// ---- every hook from its template -------------------------------------------------------------------------

struct HookCase {
    // Serves as the template key under "Hooks/" and as the gtest name, so it has to be unique in
    // the list and made of letters, digits and underscores.
    const char* Name;
    // These are bare JSON members without the enclosing braces; the test splices them into the
    // node's "components" object. A case may list several, separated by commas, as the animation
    // cases do.
    const char* Components;                     // of the node "Hook" (inactive) under a root with UISoundRoot
    std::function<void(SceneObject* hook)> Act; // what shows it, clicks it or plays its animation
    // One frame is 0.1 s. A delay of 0.3 s gives 2 quiet frames (0.1 and 0.2 s), and an event at
    // 0.15 s gives 1. With 0 the sound may come at once and the quiet loop is skipped.
    int QuietFrames;                            // frames after Act in which nothing has sounded yet
    // The clip's name without folder and extension: "FX_sound/Tap.wav" is counted as "Tap".
    const char* Clip;                           // the clip that sounds then, once
};

// SoundHookReadersTest is already a gtest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class HooksFromTemplates : public SoundHookReadersTest, public ::testing::WithParamInterface<HookCase> {};

// Takes one hook the whole way: the text is loaded, the page instantiated while the hook is
// hidden, then Act triggers it and the plays are counted. The hook starts inactive so that a sound
// made by loading or instantiating can be told from one made by Act.
TEST_P(HooksFromTemplates, LoadInstantiateAndSound) {
    const HookCase& c = GetParam();
    const std::string text = std::string(R"({"name": "Page", "components": {
        "AudioSource": {},
        "UISoundRoot": {"defaultClick": "UI/DefaultClick.wav", "defaultAwake": "UI/DefaultAwake.wav"}},
      "children": [{"name": "Hook", "active": false, "components": {)") +
                             c.Components + "}}]}";
    // The closing "}}]}" added above ends, in turn, the hook's components, the hook, the list of
    // children and the page.
    auto op = Load(std::string("Hooks/") + c.Name, text);
    ASSERT_TRUE(op.Succeeded()) << op.ErrorText();
    SceneObject* page = op.Result()->Instantiate();
    SceneObject* hook = page->Find("Hook");
    ASSERT_NE(hook, nullptr);
    // These frames run with the hook still hidden, so a hook that started its delay while inactive
    // would show up here.
    Frames(3);
    EXPECT_TRUE(Silent->Played().empty()) << "nothing sounds before the hook is shown";

    c.Act(hook);
    // Checks after each frame, so a sound that comes too early is reported with the frame it came
    // in.
    for (int i = 0; i < c.QuietFrames; ++i) {
        Frames(1);
        EXPECT_EQ(Silent->PlayCount(c.Clip), 0) << "frame " << i + 1;
    }
    // Leaves room for the sound and for an unwanted repeat. AttachSound has then run 5 frames, 0.5
    // s for its 0.3 s delay; play_sound has run 4, 0.4 s, which is past its event at 0.15 s but
    // short of the end of its 0.5 s clip.
    Frames(3);
    EXPECT_EQ(Silent->PlayCount(c.Clip), 1);
    // Counts the plays of all clips, so a default sound heard on top of the hook's own clip fails
    // here even though the count above is right.
    EXPECT_EQ(Silent->Played().size(), 1u) << "no other sound";
}

void Show(SceneObject* hook) {
    hook->SetActive(true);
}

// Sends the handlers the events of one press in their usual order. Without `down` only up and
// click arrive, and the default case still sounds once, so a hook without "clickType" must not be
// waiting for the down event.
void Click(SceneObject* hook, bool down) {
    hook->SetActive(true);
    auto* click = hook->GetComponent<UISoundClick>();
    // An ASSERT leaves only this helper, not the calling test; the test then goes on and its play
    // count fails as well.
    ASSERT_NE(click, nullptr);
    engine::PointerEventData event;
    if (down) {
        click->OnPointerDown(event);
    }
    click->OnPointerUp(event);
    click->OnPointerClick(event);
}

// Between them the cases cover clips with and without the file extension, a null clip, which falls
// back to the root's default or stays silent, and clips nested in lists and animator states.
INSTANTIATE_TEST_SUITE_P(
    Hooks, HooksFromTemplates,
    ::testing::Values(
        HookCase{"UISoundAwake", R"("UISoundAwake": {"audioClip": "Sound/Open.wav"})", &Show, 0, "Open"},
        HookCase{"UISoundAwakeDefault", R"("UISoundAwake": {"audioClip": null})", &Show, 0, "DefaultAwake"},
        HookCase{"UISoundClickDown", R"("UISoundClick": {"clickType": "Down", "audioClip": "FX_sound/Tap"})",
                 [](SceneObject* h) { Click(h, true); }, 0, "Tap"},
        HookCase{"UISoundClickDefault", R"("UISoundClick": {})", [](SceneObject* h) { Click(h, false); }, 0,
                 "DefaultClick"},
        HookCase{"AttachSound",
                 R"("AttachSound": {"_soundDatas": [{"_delayTime": 0.3, "_soundClip": "Sound/Whoosh.wav"},
                                                   {"_delayTime": 0, "_soundClip": null}]})",
                 &Show, 2, "Whoosh"},
        HookCase{"AnimationAttatchSound",
                 R"("Animation": {"clips": [{"name": "Open", "length": 0.3}], "playAutomatically": false},
                    "AnimationAttatchSound": {"_soundDatas": [{"_animationClip": "Open", "_soundClip": "Sound/Open.wav"}]})",
                 [](SceneObject* h) {
                     // "playAutomatically" is false here, so showing the node starts no animation;
                     // the clip has to be played by hand for the hook to notice a start.
                     h->SetActive(true);
                     h->GetComponent<engine::Animation>()->Play("Open");
                 },
                 0, "Open"},
        HookCase{"play_sound",
                 R"("Animation": {"clips": [{"name": "Walk", "length": 0.5,
                                              "events": [{"time": 0.15, "function": "PlayFX", "string": "Ding.wav"}]}],
                                  "defaultClip": "Walk", "playAutomatically": true},
                    "play_sound": {})",
                 &Show, 1, "Ding"},
        HookCase{"ButtonAction",
                 R"("Animator": {"controller": {"name": "Button", "layers": [{"name": "Base", "defaultState": "Pressed",
                     "states": [{"name": "Pressed", "clip": {"name": "Press", "length": 0.2},
                                 "behaviours": [{"type": "ButtonAction",
                                                 "_btnSound": {"audioClip": "Sound/Press.wav"}}]}]}]}})",
                 &Show, 0, "Press"},
        HookCase{"AudioSource", R"("AudioSource": {"clip": "Sound/Whoosh.wav", "volume": 0.5})",
                 [](SceneObject* h) {
                     // No hook takes part in this case: the source is played directly, which shows
                     // that its "clip" field was read into the instance.
                     h->SetActive(true);
                     h->GetComponent<engine::AudioSource>()->Play();
                 },
                 0, "Whoosh"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The fields without a clip come through as written, and the routes stay as the hooks define them.
TEST_F(SoundHookReadersTest, ValueFieldsAreRead) {
    auto op = Load("Hooks/Fields", R"({"name": "Fields", "components": {
        "EventSoundAttach": {"isBGM": true},
        "Animation": {"clips": [{"name": "Spin", "length": 0.2}], "playAutomatically": false},
        "AnimationAttatchSound": {"_soundDatas": [{"_state": "PLAY", "_delayTime": 0.25, "_animationClip": "Spin",
                                                   "_soundClip": "Sound/Open.wav"}]},
        "Animator": {"controller": {"name": "C", "layers": [{"name": "Base", "defaultState": "Idle",
            "states": [{"name": "Idle", "behaviours": [{"type": "ButtonAction", "_btnSound": {
                "soundName": "Custom", "fadeDuration": 1.5, "isBGM": true, "isFadeOut": true, "isNext": true,
                "waitSecond": 0.4, "audioClip": "Sound/Press.wav"}}]}]}]}}}})");
    ASSERT_TRUE(op.Succeeded()) << op.ErrorText();
    // Only borrowed from the operation's result, so `op` has to stay in scope as long as `t` is
    // used.
    const engine::ViewTemplate& t = *op.Result();
    ASSERT_NE(t.RootPrototype<EventSoundAttach>(), nullptr);
    EXPECT_TRUE(t.RootPrototype<EventSoundAttach>()->isBGM);
    // Read from the prototype and not from an instance: enabling the hook resets `_state` to STOP,
    // so the PLAY written in the template can be seen only here.
    const auto& data = t.RootPrototype<AnimationAttatchSound>()->_soundDatas;
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]._state, AnimationAttatchSoundData::STATE::PLAY);
    // 0.25 is exact in binary, so plain equality holds; the clip length below comes from an audio
    // file and needs a tolerance.
    EXPECT_EQ(data[0]._delayTime, 0.25f);
    EXPECT_EQ(data[0]._animationClip, "Spin");
    ASSERT_NE(data[0]._soundClip, nullptr);
    EXPECT_EQ(data[0]._soundClip->Name(), "Open");
    EXPECT_NEAR(data[0]._soundClip->Length(), 0.2f, 1e-3f);

    // Entering the state plays the request as the behaviour defines it: at once, not as music, after its wait.
    SceneObject* node = t.Instantiate();
    Frames(3); // 0.3 s of the 0.4 s wait
    EXPECT_EQ(Silent->PlayCount("Press"), 0);
    // Now 0.6 s have passed, beyond the 0.4 s wait.
    Frames(3);
    EXPECT_EQ(Silent->PlayCount("Press"), 1);
    // GetSound(false) is the effect channel, so the request went there although the template says
    // "isBGM": true. The name given in the template is kept and not replaced by the clip's name,
    // "Press".
    EXPECT_EQ(Manager->GetSound(false)->Info()->soundName, "Custom");
    EXPECT_NE(node->GetComponent<engine::Animator>(), nullptr);
}

// Copies of one template share its clips; loading the same address again gives the same clip.
TEST_F(SoundHookReadersTest, CopiesAndTemplatesShareAClip) {
    auto first = Load("Hooks/A", R"({"name": "A", "components": {"UISoundAwake": {"audioClip": "Sound/Open.wav"}}})");
    // This address leaves out ".wav" while the first template writes it; both have to lead to one
    // clip, so the cache cannot be keyed on the text as written.
    auto second = Load("Hooks/B", R"({"name": "B", "components": {"AttachSound": {"_soundDatas": [
        {"_soundClip": "Sound/Open"}]}}})");
    ASSERT_TRUE(first.Succeeded()) << first.ErrorText();
    ASSERT_TRUE(second.Succeeded()) << second.ErrorText();
    const AudioClipPtr& clip = first.Result()->RootPrototype<UISoundAwake>()->audioClip;
    ASSERT_NE(clip, nullptr);
    // Compares the pointers themselves, so a second clip with the same name and content would
    // fail.
    EXPECT_EQ(second.Result()->RootPrototype<AttachSound>()->_soundDatas[0]._soundClip, clip);
    SceneObject* copy = first.Result()->Instantiate();
    EXPECT_EQ(copy->GetComponent<UISoundAwake>()->audioClip, clip);
}

// ---- errors at load ---------------------------------------------------------------------------------------

struct BadClipCase {
    const char* Name;
    const char* Components; // of the template root
    // Searched for as a part of the message, so a case may stop early: "Unreadable" ends after the
    // field name and leaves the decoder's reason open.
    const char* Error;      // what the load error says after the node
};

class BadClips : public SoundHookReadersTest, public ::testing::WithParamInterface<BadClipCase> {};

TEST_P(BadClips, FailTheLoadNamingTheField) {
    const BadClipCase& c = GetParam();
    auto op =
        Load(std::string("Bad/") + c.Name, std::string(R"({"name": "Bad", "components": {)") + c.Components + "}}");
    // Load gives up after five frames; this check tells a load that is still running from one that
    // ended in the wrong status.
    ASSERT_TRUE(op.IsDone());
    ASSERT_EQ(op.Status(), engine::AsyncOperationStatus::Failed);
    EXPECT_FALSE(op.Result());
    const std::string expected = std::string("node 'Bad': ") + c.Error;
    EXPECT_NE(op.ErrorText().find(expected), std::string::npos) << op.ErrorText();
    // The message has to name the template file too, for example "Bad/AttachSound.json", so that a
    // broken view can be found from the log.
    EXPECT_NE(op.ErrorText().find("Bad/" + std::string(c.Name) + ".json"), std::string::npos) << op.ErrorText();
    EXPECT_TRUE(Log.HasError(expected));
    EXPECT_TRUE(Silent->Played().empty());
}

// The field paths count from zero and go through every level, as in
// 'controller.layers[0].states[0]'. "OutsideTheFolder" would reach the existing Open.wav on disk,
// yet an address with ".." has to count as not found. An empty address is an error, unlike null,
// which means no clip. Unknown fields and unknown enum words also fail the load and are not
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadClips,
    ::testing::Values(
        BadClipCase{"UISoundRoot", R"("UISoundRoot": {"defaultClick": "UI/Missing.wav"})",
                    "component 'UISoundRoot': field 'defaultClick': audio clip 'UI/Missing.wav' not found"},
        BadClipCase{"UISoundAwake", R"("UISoundAwake": {"audioClip": "Sound/Missing.wav"})",
                    "component 'UISoundAwake': field 'audioClip': audio clip 'Sound/Missing.wav' not found"},
        BadClipCase{"UISoundClick", R"("UISoundClick": {"audioClip": "FX_sound/Missing"})",
                    "component 'UISoundClick': field 'audioClip': audio clip 'FX_sound/Missing' not found"},
        BadClipCase{"AttachSound", R"("AttachSound": {"_soundDatas": [{"_soundClip": "Sound/Missing.wav"}]})",
                    "component 'AttachSound': field '_soundDatas[0]._soundClip': audio clip"},
        BadClipCase{
            "AnimationAttatchSound",
            R"("AnimationAttatchSound": {"_soundDatas": [{"_animationClip": "A", "_soundClip": "Sound/Missing.wav"}]})",
            "component 'AnimationAttatchSound': field '_soundDatas[0]._soundClip': audio clip"},
        BadClipCase{"ButtonAction",
                    R"("Animator": {"controller": {"name": "C", "layers": [{"name": "Base", "defaultState": "S",
                        "states": [{"name": "S", "behaviours": [{"type": "ButtonAction",
                                    "_btnSound": {"audioClip": "Sound/Missing.wav"}}]}]}]}})",
                    "component 'Animator': field 'controller.layers[0].states[0].behaviours[0]._btnSound.audioClip': "
                    "audio clip 'Sound/Missing.wav' not found"},
        BadClipCase{"AudioSource", R"("AudioSource": {"clip": "Sound/Missing.wav", "volume": 0.5})",
                    "component 'AudioSource': field 'clip': audio clip 'Sound/Missing.wav' not found"},
        BadClipCase{"OutsideTheFolder", R"("UISoundAwake": {"audioClip": "Sound/../Sound/Open.wav"})",
                    "component 'UISoundAwake': field 'audioClip': audio clip 'Sound/../Sound/Open.wav' not found"},
        BadClipCase{"Unreadable", R"("UISoundAwake": {"audioClip": "Sound/Broken.wav"})",
                    "component 'UISoundAwake': field 'audioClip': "},
        BadClipCase{"EmptyAddress", R"("UISoundAwake": {"audioClip": ""})",
                    "component 'UISoundAwake': field 'audioClip': expected an audio clip address or null"},
        BadClipCase{"NotAnAddress", R"("UISoundClick": {"audioClip": 3})",
                    "component 'UISoundClick': field 'audioClip': expected an audio clip address or null"},
        BadClipCase{"UnknownClickType", R"("UISoundClick": {"clickType": "Hover"})",
                    "component 'UISoundClick': field 'clickType': expected one of Down, Up, Click"},
        BadClipCase{"UnknownField", R"("AttachSound": {"_soundDatas": [{"_clip": "Sound/Open.wav"}]})",
                    "component 'AttachSound': unknown field '_soundDatas[0]._clip'"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
