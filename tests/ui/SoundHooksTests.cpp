/*
 * Drives the sound hooks directly from code: a test fills in a prototype, adds it to a scene
 * object, runs frames of 0.1 s and counts what the silent backend played. AttachSound, play_sound
 * and ButtonAction send requests to the SoundManager, where the effect channel shows the last one,
 * while UISoundAwake and UISoundClick play on the audio source of the UISoundRoot above them.
 * Fields have to be set in the prototype before AddComponent, because on an active object the hook
 * is enabled within that call and may sound at once.
 */
#include "ui/SoundHooks.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/input/EventData.h"
#include "ui/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::RunFrames;

class SoundHooksTest : public testsupport::SoundTest {
protected:
    SoundHooksTest() { Manager = SoundManager::Instance(); }

    // A clip-list player on a new object with a clip of `seconds`, `wrap` and the name `clip`.
    engine::Animation* Player(engine::SceneObject* node, const std::string& clip, float seconds,
                              engine::WrapMode wrap = engine::WrapMode::Once) {
        auto* player = node->AddComponent<engine::Animation>();
        // Turned off so that the test alone decides when the clip starts.
        player->PlayAutomatically = false;
        auto data = std::make_shared<engine::AnimationClip>();
        data->Name = clip;
        data->Length = seconds;
        data->Wrap = wrap;
        player->AddClip(data);
        return player;
    }

    SoundManager* Manager = nullptr;
};

// ---- AttachSound ------------------------------------------------------------------------------------------

TEST_F(SoundHooksTest, AttachSoundSoundsAfterItsDelayOnEveryEnabling) {
    engine::SceneObject* node = engine::SceneObject::Create("Banner");
    // Hidden before the hook is added, so that the first SetActive(true) in the loop is also the
    // first enabling. On an active node the delay would already start at AddComponent.
    node->SetActive(false);
    AttachSound prototype;
    // The second entry has no delay and no clip; it has to be skipped without holding up the
    // first.
    prototype._soundDatas = {{0.5f, Clip("Whoosh", 0.2)}, {0.0f, nullptr}};
    node->AddComponent<AttachSound>(prototype);

    // Each round stops once short of the 0.5 s delay and once past it: at 0.4 s the count is still
    // that of the round before, at 0.6 s it has gone up by one.
    for (int showing = 1; showing <= 2; ++showing) {
        node->SetActive(true);
        Frames(4); // 0.4 s
        EXPECT_EQ(Silent->PlayCount("Whoosh"), showing - 1) << "showing " << showing;
        Frames(2);
        EXPECT_EQ(Silent->PlayCount("Whoosh"), showing) << "showing " << showing;
        // Hiding the node makes the next SetActive(true) a new enabling, which has to start the
        // delay from zero again.
        node->SetActive(false);
    }
    EXPECT_EQ(Silent->Played().size(), 2u); // the entry without a clip never sounded
    // It went through the effect channel as "Sound/<clip name>".
    EXPECT_EQ(Manager->GetSound(false)->Info()->soundName, "Sound/Whoosh");
}

TEST_F(SoundHooksTest, HidingBeforeTheDelayCancelsTheSound) {
    engine::SceneObject* node = engine::SceneObject::Create("Banner");
    AttachSound prototype;
    prototype._soundDatas = {{0.5f, Clip("Whoosh", 0.2)}};
    node->AddComponent<AttachSound>(prototype);
    Frames(2);
    node->SetActive(false);
    // The total is now 1.2 s, far past the 0.5 s delay, so a request that was still pending after
    // hiding would have sounded.
    Frames(10);
    EXPECT_EQ(Silent->PlayCount("Whoosh"), 0);
}

TEST_F(SoundHooksTest, EffectHooksFollowTheEffectSwitch) {
    // Muted before the hook is added, since its sound with no delay may start with the enabling.
    Manager->MuteFxSound(true);
    engine::SceneObject* node = engine::SceneObject::Create("Banner");
    AttachSound prototype;
    prototype._soundDatas = {{0.0f, Clip("Whoosh", 1.0)}};
    node->AddComponent<AttachSound>(prototype);
    Frames(1);
    // Muting does not drop the request: the sound is played once, at volume 0.
    EXPECT_EQ(HeardVolumes("Whoosh"), (std::vector<float>{0.0f}));
}

// ---- AnimationAttatchSound --------------------------------------------------------------------------------

TEST_F(SoundHooksTest, EachStartOfAClipSoundsOnce) {
    engine::SceneObject* node = engine::SceneObject::Create("Chest");
    engine::Animation* player = Player(node, "Open", 0.3f);
    AnimationAttatchSound prototype;
    // Set to PLAY on purpose, so that the check below can tell a reset on enabling from a value
    // that was simply left alone.
    prototype._soundDatas = {{AnimationAttatchSoundData::STATE::PLAY, 0, "Open", Clip("Creak", 0.2)}};
    auto* hook = node->AddComponent<AnimationAttatchSound>(prototype);
    EXPECT_EQ(hook->_soundDatas[0]._state, AnimationAttatchSoundData::STATE::STOP); // reset when enabled

    player->Play("Open");
    Frames(2);
    EXPECT_EQ(Silent->PlayCount("Creak"), 1);
    // The hook writes this text to the info log when it plays; changing the wording breaks the
    // test.
    EXPECT_TRUE(Log.HasInfo("Update:PlaySound"));
    // With the two frames before, 0.7 s have passed for a clip of 0.3 s. The hook only sounds
    // again after it has seen the player stopped, so the second Play must not follow too soon.
    Frames(5); // the clip ends; the hook sees it stopped
    EXPECT_FALSE(player->IsPlaying());
    player->Play("Open");
    Frames(2);
    EXPECT_EQ(Silent->PlayCount("Creak"), 2);
}

TEST_F(SoundHooksTest, ALoopingClipSoundsOnce) {
    engine::SceneObject* node = engine::SceneObject::Create("Torch");
    engine::Animation* player = Player(node, "Flicker", 0.2f, engine::WrapMode::Loop);
    AnimationAttatchSound prototype;
    prototype._soundDatas = {{AnimationAttatchSoundData::STATE::STOP, 0, "Flicker", Clip("Fire", 0.1)}};
    node->AddComponent<AnimationAttatchSound>(prototype);
    player->Play("Flicker");
    // 3 s are fifteen rounds of the 0.2 s clip. The player does not stop between rounds, so the
    // hook sees a single start.
    Frames(30);
    EXPECT_EQ(Silent->PlayCount("Fire"), 1);
}

TEST_F(SoundHooksTest, WithoutAPlayerTheHookLogsAndStaysQuiet) {
    engine::SceneObject* node = engine::SceneObject::Create("Plain");
    AnimationAttatchSound prototype;
    prototype._soundDatas = {{AnimationAttatchSoundData::STATE::STOP, 0, "Any", Clip("Fire", 0.1)}};
    node->AddComponent<AnimationAttatchSound>(prototype);
    // Checked before a frame has run: the error comes from adding the hook, and it names the
    // object so that the node can be found.
    EXPECT_EQ(Log.CountErrors("Plain"), 1);
    Frames(3);
    EXPECT_TRUE(Silent->Played().empty());
}

// ---- play_sound -------------------------------------------------------------------------------------------

struct NamedSoundCase {
    const char* Name;
    std::function<void(play_sound&, std::string_view)> Call;
    // The folder put before the name: "FX_sound/" and "Ding.wav" give the key "FX_sound/Ding.wav".
    const char* Address; // where the clip is looked up, "" for no request
    // Whether the call writes "sound play - <name>" to the info log.
    bool LogsName;
};

class PlaySoundCalls : public testsupport::SoundTest, public ::testing::WithParamInterface<NamedSoundCase> {};

TEST_P(PlaySoundCalls, RequestTheClipByItsKey) {
    const NamedSoundCase& c = GetParam();
    // The file lies only in the folder this call should use, so a wrong prefix finds no clip and
    // the play count below stays at 0.
    AddSound(std::string(c.Address) + "Ding.wav", 0.2);
    SoundManager* manager = SoundManager::Instance();
    auto* hook = engine::SceneObject::Create("Hooks")->AddComponent<play_sound>();
    // Drops what the setup may have logged, so that the check below sees only this call.
    Log.Clear();
    c.Call(*hook, "Ding.wav");
    // The request stands as soon as the call returns, with its extension still in the name; the
    // sound itself gets two frames to start.
    EXPECT_EQ(manager->GetSound(false)->Info()->soundName, std::string(c.Address) + "Ding.wav");
    EXPECT_EQ(Log.HasInfo("sound play - Ding.wav"), c.LogsName);
    Frames(2);
    EXPECT_EQ(Silent->PlayCount("Ding"), 1);

    // An empty name asks for nothing and logs nothing.
    Log.Clear();
    // The first Ding would otherwise still be in the record and fail the check for silence.
    Silent->ClearRecord();
    c.Call(*hook, "");
    Frames(2);
    EXPECT_TRUE(Log.Lines().empty());
    EXPECT_TRUE(Silent->Played().empty());
}

// Play and PlayByCall share a folder and log nothing; PlayFX looks in another folder and logs the
// name.
INSTANTIATE_TEST_SUITE_P(
    Calls, PlaySoundCalls,
    ::testing::Values(
        NamedSoundCase{"Play", [](play_sound& p, std::string_view n) { p.Play(n); }, "Sound/", false},
        NamedSoundCase{"PlayByCall", [](play_sound& p, std::string_view n) { p.PlayByCall(n); }, "Sound/", false},
        NamedSoundCase{"PlayFX", [](play_sound& p, std::string_view n) { p.PlayFX(n); }, "FX_sound/", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SoundHooksTest, AnimationEventsReachPlaySound) {
    AddSound("FX_sound/Step.wav", 0.1);
    engine::SceneObject* node = engine::SceneObject::Create("Walker");
    auto* player = node->AddComponent<engine::Animation>();
    player->PlayAutomatically = false;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = "Walk";
    clip->Length = 0.5f;
    // The player finds the method by this text and hands over the string as its argument, so
    // renaming PlayFX has to be matched in animation data.
    clip->Events = {{0.15f, "PlayFX", "Step.wav"}, {0.35f, "PlayFX", "Step.wav"}};
    player->AddClip(clip);
    node->AddComponent<play_sound>();
    player->Play("Walk");
    // 0.8 s are enough to show a loop: a second round of the 0.5 s clip would fire its first event
    // at 0.65 s and make the count 3.
    Frames(8);
    EXPECT_EQ(Silent->PlayCount("Step"), 2);
}

// ---- ButtonAction -----------------------------------------------------------------------------------------

TEST_F(SoundHooksTest, ButtonActionPlaysItsClipAndTakesItsNameOnce) {
    auto* animator = engine::SceneObject::Create("Button")->AddComponent<engine::Animator>();
    ButtonAction action;
    action._btnSound.audioClip = Clip("Press", 0.2);
    // Both flags are set against what the behaviour does, so the checks below show that entering
    // the state clears them in the action itself.
    action._btnSound.isNext = true;
    action._btnSound.isBGM = true;
    // Called by hand, without a controller; the action gets the animator and the state as
    // arguments and needs no running state machine.
    action.OnStateEnter(*animator, engine::AnimatorStateInfo{}, 0);
    EXPECT_EQ(Silent->PlayCount("Press"), 1); // at once, not after a current clip, not as music
    EXPECT_EQ(action._btnSound.soundName, "Press");
    EXPECT_FALSE(action._btnSound.isNext);
    EXPECT_FALSE(action._btnSound.isBGM);

    // The clip's name is taken only while `soundName` is empty, so a name set by hand survives the
    // next entry.
    action._btnSound.soundName = "Custom";
    action.OnStateEnter(*animator, engine::AnimatorStateInfo{}, 0);
    EXPECT_EQ(action._btnSound.soundName, "Custom");
    EXPECT_EQ(Silent->PlayCount("Press"), 2);
}

TEST_F(SoundHooksTest, ButtonActionWithoutAClipWarnsOnly) {
    auto* animator = engine::SceneObject::Create("Button")->AddComponent<engine::Animator>();
    ButtonAction action;
    // A name alone is not enough: the action does not look the sound up by it and stops at the
    // warning, so the channel never gets a request.
    action._btnSound.soundName = "FX_sound/Tick.wav";
    action.OnStateEnter(*animator, engine::AnimatorStateInfo{}, 0);
    EXPECT_TRUE(Log.HasWarning("need sound clip"));
    EXPECT_FALSE(Manager->GetSound(false)->Info().has_value());
}

TEST_F(SoundHooksTest, ButtonActionWaitsItsExtraSeconds) {
    auto* animator = engine::SceneObject::Create("Button")->AddComponent<engine::Animator>();
    ButtonAction action;
    action._btnSound.audioClip = Clip("Press", 0.2);
    action._btnSound.waitSecond = 0.3f;
    action.OnStateEnter(*animator, engine::AnimatorStateInfo{}, 0);
    // The wait counts from entering the state: nothing at 0 s, and after four frames, 0.4 s, the
    // 0.3 s are over.
    EXPECT_EQ(Silent->PlayCount("Press"), 0);
    Frames(4);
    EXPECT_EQ(Silent->PlayCount("Press"), 1);
}

// ---- interface sounds -------------------------------------------------------------------------------------

class InterfaceSoundTest : public SoundHooksTest {
protected:
    InterfaceSoundTest() {
        UIRoot = engine::SceneObject::Create("UIRoot");
        // Interface sounds come out of this source, which is why the tests can count its
        // one-shots.
        RootSource = UIRoot->AddComponent<engine::AudioSource>();
        UISoundRoot prototype;
        prototype.defaultClick = Clip("DefaultClick", 0.1);
        prototype.defaultAwake = Clip("DefaultAwake", 0.1);
        Root = UIRoot->AddComponent<UISoundRoot>(prototype);
    }

    engine::SceneObject* UIRoot = nullptr;
    engine::AudioSource* RootSource = nullptr;
    UISoundRoot* Root = nullptr;
};

// No frame is run here: the sounds start within AddComponent, because the page is active.
TEST_F(InterfaceSoundTest, AwakeSoundsPlayOnTheRootAndIgnoreTheEffectSwitch) {
    Manager->MuteFxSound(true);
    engine::SceneObject* page = engine::SceneObject::Create("Page", UIRoot);
    page->AddComponent<UISoundAwake>(); // no clip of its own: the root's default
    UISoundAwake own;
    own.audioClip = Clip("PageOpen", 0.1);
    // Inner is a grandchild of the root, so the hook has to search upwards past the page, not just
    // its own parent.
    engine::SceneObject::Create("Inner", page)->AddComponent<UISoundAwake>(own);
    // Full volume although effects are muted, since these sounds bypass the manager's effect
    // channel.
    EXPECT_EQ(HeardVolumes("DefaultAwake"), (std::vector<float>{1.0f}));
    EXPECT_EQ(HeardVolumes("PageOpen"), (std::vector<float>{1.0f}));
    // Both play at the same time on one source; the second one-shot does not cut off the first.
    EXPECT_EQ(RootSource->PlayingOneShotCount(), 2);

    // Without a root above, nothing sounds.
    engine::SceneObject::Create("Loose")->AddComponent<UISoundAwake>(own);
    // Still the one play from Inner: even with a clip of its own, the hook is silent when it has
    // no root to play on.
    EXPECT_EQ(Silent->PlayCount("PageOpen"), 1);
}

struct ClickCase {
    const char* Name;
    UISoundClick::ClickType Type;
    // Running totals and not the sounds of the single event: a Down hook has 1, 1, 1 because it
    // sounds first and then stays quiet, an Up hook 0, 1, 1.
    int Down, Up, Click; // sounds expected after each event in turn
};

class ClickSounds : public InterfaceSoundTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickSounds, SoundOnTheirOwnEventOnly) {
    const ClickCase& c = GetParam();
    engine::SceneObject* button = engine::SceneObject::Create("Button", UIRoot);
    UISoundClick prototype;
    prototype.clickType = c.Type;
    auto* click = button->AddComponent<UISoundClick>(prototype);
    engine::PointerEventData event;
    click->OnPointerDown(event);
    EXPECT_EQ(Silent->PlayCount("DefaultClick"), c.Down);
    click->OnPointerUp(event);
    EXPECT_EQ(Silent->PlayCount("DefaultClick"), c.Up);
    click->OnPointerClick(event);
    EXPECT_EQ(Silent->PlayCount("DefaultClick"), c.Click);
    // The hook has found the root above the button, which is where the default clip came from.
    EXPECT_EQ(click->SoundRoot(), Root);
}

INSTANTIATE_TEST_SUITE_P(Types, ClickSounds,
                         ::testing::Values(ClickCase{"Down", UISoundClick::ClickType::Down, 1, 1, 1},
                                           ClickCase{"Up", UISoundClick::ClickType::Up, 0, 1, 1},
                                           ClickCase{"Click", UISoundClick::ClickType::Click, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InterfaceSoundTest, AClickWithItsOwnClipPlaysThatOne) {
    UISoundClick prototype;
    // The root still has its default click, so this shows that the hook's own clip replaces the
    // default and is not played along with it.
    prototype.audioClip = Clip("Tap", 0.1);
    auto* click = engine::SceneObject::Create("Button", UIRoot)->AddComponent<UISoundClick>(prototype);
    engine::PointerEventData event;
    click->OnPointerClick(event);
    EXPECT_EQ(Silent->PlayCount("Tap"), 1);
    EXPECT_EQ(Silent->PlayCount("DefaultClick"), 0);
}

} // namespace
