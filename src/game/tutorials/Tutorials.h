#pragma once
// The tutorial views: one-time guided pages on the tutorial stack, each created from the template whose key is its
// class name. A stepped tutorial shows one step of `_goStep` at a time; its close control tells the server that
// the tutorial is cleared ("outgame/tutorial-clear" with its id) and closes the view. The reply records the id in
// the profile's cleared list (RegisterTutorialHandlers); until then every trigger may push the tutorial again.

#include "app/UIBasePage.h"
#include "app/UIManager.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/ViewBinding.h"
#include "engine/record/DateTime.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace engine

class CookPopup;
class Lobby_Root;
class SingleModeRewardInfoPopup;
class SnackResultPopup;

class TutorialView : public UIBasePage {
public:
    // The tutorial's id: the number of its class name without leading zeros ("1" for Tutorial_01).
    virtual std::string_view TutorialId() const = 0;

    // Prepares a freshly pushed view: hides every step and shows step 0.
    virtual void Setup();
    // The "next" control of step `step`: hides it and shows the next; the last step only hides, and the view
    // stays until its close. A step the view does not have is logged and ignored.
    virtual void OnClick_NextStep(int step);
    // Sends the clear where the tutorial's rule asks for it and closes the view; nothing while it is closing.
    virtual void OnClickClose();

    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePage::ReadViewFields(view, fields);
        fields.template References<engine::SceneObject>("_goStep",
                                                        [](V& self, std::vector<engine::SceneObject*> steps) {
                                                            static_cast<TutorialView&>(self)._goStep = std::move(steps);
                                                        });
    }
    void RemapReferences(const engine::CloneMap& map) override;

    const std::vector<engine::SceneObject*>& Steps() const { return _goStep; }

protected:
    TutorialView() = default;
    TutorialView(const TutorialView& other) : UIBasePage(other), _goStep(other._goStep) {}

    void Awake() override;
    // Sends "outgame/tutorial-clear" unless the id's rule says otherwise: "1" is sent only by the first chapter's
    // start, "2" to "5" and "7" only while the id is absent, every other id at each close.
    void SendClear() const;
    // A fixed move of a feature button: hides step `from` and shows step `to` (missing steps are skipped).
    void MoveStep(int from, int to);
    // Loads the atlas of the client's language, checking once a frame, then puts its sprite `sprite` into
    // `*image`; a failed load is logged and leaves the image as it was.
    engine::Routine SetTitleImage(engine::Image* image, std::string sprite);

    std::vector<engine::SceneObject*> _goStep;
};

// The player has cleared the tutorial with this id (it is in the profile's cleared list).
bool IsTutorialCleared(std::string_view id);

// Pushes tutorial T on the tutorial stack and sets it up (with `setup`'s arguments), unless the player has cleared
// it or one is on the stack already; the pushed view, or null (also when the push failed).
template <class T, class... Args> T* PushTutorialOnce(const Args&... setup) {
    UIManager* ui = UIManager::Instance();
    if (!ui || IsTutorialCleared(T::Identifier) || ui->FindTutorial<T>()) {
        return nullptr;
    }
    T* tutorial = ui->PushTutorial<T>();
    if (tutorial) {
        tutorial->Setup(setup...);
    }
    return tutorial;
}

// Delays a tutorial's controls: at its first activation it hides `_delayActiveObj` and disables
// `_delayActiveButton`, and `_delayTime` seconds of game time later shows and enables them again. Deactivated
// before then (the view closed or pooled), it gives them back at once, so a later showing is never locked.
class TutorialUtil : public engine::Component {
public:
    TutorialUtil() = default;
    // A copy takes the template's settings; its own first activation delays again.
    TutorialUtil(const TutorialUtil& other)
        : engine::Component(other), _delayTime(other._delayTime), _delayActiveObj(other._delayActiveObj),
          _delayActiveButton(other._delayActiveButton) {}

    float _delayTime = 0.0f;
    std::vector<engine::SceneObject*> _delayActiveObj;
    std::vector<engine::Button*> _delayActiveButton;

    void RemapReferences(const engine::CloneMap& map) override;
    // True while the delay holds the targets back.
    bool Delaying() const { return _holding; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Co_Delay();
    void SetTargets(bool on);

    bool _started = false;
    bool _holding = false;
    engine::RoutineHandle _delay;
};

#define QORVEL_TUTORIAL_VIEW(Name, Id)                                                                                 \
    static constexpr UIResourceKeyAttribute ResourceKey{#Name};                                                        \
    static constexpr std::string_view Identifier = Id;                                                                 \
    std::string_view TutorialId() const override {                                                                     \
        return Identifier;                                                                                             \
    }

// A tutorial without members of its own: its template's close control clears and closes it.
#define QORVEL_PLAIN_TUTORIAL(Name, Id)                                                                                \
    class Name : public TutorialView {                                                                                 \
    public:                                                                                                            \
        QORVEL_TUTORIAL_VIEW(Name, Id)                                                                                 \
        Name() = default;                                                                                              \
        Name(const Name& other) : TutorialView(other) {}                                                               \
    };

// The first-connection tutorial holds two chapter start popups of the first chapter (the second for its start
// step, under its dark cover and without its own open clip), shows the localized title once its atlas has
// loaded, and keeps the lobby's play button faded until the player leaves step 0.
class Tutorial_01 : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_01, "1")
    Tutorial_01() = default;
    Tutorial_01(const Tutorial_01& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_01>& b);

    void Setup() override;
    void OnClick_NextStep(int step) override;
    void OnClickSingeMode();

    SingleModeRewardInfoPopup* _startPopup = nullptr;
    SingleModeRewardInfoPopup* _stepStartPopup = nullptr;
    engine::Image* _titleImage = nullptr;
    engine::Ref<Lobby_Root> _lobbyRoot;

protected:
    void Awake() override;
};

// The first-snack tutorial over a snack result: its embedded snack popup shows the row in its tutorial form.
class Tutorial_02_StageStart : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_02_StageStart, "2")
    Tutorial_02_StageStart() = default;
    Tutorial_02_StageStart(const Tutorial_02_StageStart& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_02_StageStart>& b);

    using TutorialView::Setup;
    void Setup(const Qorvel::InstanceBuffData& snack);
    const Qorvel::InstanceBuffData& Snack() const { return _snack; }

    SnackResultPopup* _snackResultPopup = nullptr;

private:
    Qorvel::InstanceBuffData _snack;
};

// The chapter map tutorial hides its own object before it closes, so the map shows at once.
class Tutorial_03_ChapterMap : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_03_ChapterMap, "3")
    Tutorial_03_ChapterMap() = default;
    Tutorial_03_ChapterMap(const Tutorial_03_ChapterMap& other) : TutorialView(other) {}
    void OnClickClose() override;
};

// The nickname tutorial draws its own copy of the HUD's level block and opens the profile and the name change.
class Tutorial_06_NickName : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_06_NickName, "6")
    Tutorial_06_NickName() = default;
    Tutorial_06_NickName(const Tutorial_06_NickName& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_06_NickName>& b);

    void Setup() override;
    // Pushes the profile popup unless one is open.
    void OnClickPlayerInfo();
    void OnClickNickname();

    engine::Slider* _sliderUserLevel = nullptr;
    engine::Text* _textUserLevel = nullptr;
    engine::Text* _textUserNowExp = nullptr;
    engine::Text* _textUserTotalExp = nullptr;
    engine::Text* _textUserNickName = nullptr;

protected:
    void Awake() override;
};

// The daily and weekly mission tutorial: its close opens the mission popup (fetching the list first when the
// client state asks for it), then clears "7". Once "7" is cleared the close only closes.
class Tutorial_07_DailyWeeklyMission : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_07_DailyWeeklyMission, "7")
    Tutorial_07_DailyWeeklyMission() = default;
    Tutorial_07_DailyWeeklyMission(const Tutorial_07_DailyWeeklyMission& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_07_DailyWeeklyMission>& b);

    void Setup() override;
    // A daily or weekly mission waits to be claimed, or the client state says one can be.
    static bool MissionAlert();
    void OnClickMission();
    void OnClickClose() override { OnClickMission(); }

    engine::SceneObject* _goAlertMenu = nullptr;
    engine::SceneObject* _goAlertMissionBtn = nullptr;

protected:
    void Awake() override;
};

// The event mission tutorial: its close opens the spot mission popup and clears "8".
class Tutorial_08_EventMission : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_08_EventMission, "8")
    Tutorial_08_EventMission() = default;
    Tutorial_08_EventMission(const Tutorial_08_EventMission& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_08_EventMission>& b);

    void Setup() override;
    void OnClickMission();
    void OnClickClose() override { OnClickMission(); }

    engine::SceneObject* _spotMissionAlert = nullptr;

protected:
    void Awake() override;
};

// The battle pass tutorial draws its own pass bar; step 0 opens the pass popup over a hidden HUD.
class Tutorial_09_BattlePass : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_09_BattlePass, "9")
    Tutorial_09_BattlePass() = default;
    Tutorial_09_BattlePass(const Tutorial_09_BattlePass& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_09_BattlePass>& b);

    // Steps and the bar; without a pass record, its setting row or its reward rows the icons stay hidden and
    // the bar empty.
    void Setup() override;
    void OnStep1();
    // The close.
    void OnStep2() { OnClickClose(); }

    engine::SceneObject* _goBattlePassRewardIcon = nullptr;
    engine::Slider* _sliderBattlePass = nullptr;
    engine::SceneObject* _goReapeatIcon = nullptr;
    engine::Text* _textBattlePass = nullptr;

protected:
    void Awake() override;
};

// The shop tutorial fades the lobby's store button; its close restores it, clears and opens the shop.
class Tutorial_10_Shop : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_10_Shop, "10")
    Tutorial_10_Shop() = default;
    Tutorial_10_Shop(const Tutorial_10_Shop& other) : TutorialView(other) {}

    void Setup() override;
    void OnClickClose() override;

    engine::Ref<Lobby_Root> _lobbyRoot;
};

class Tutorial_11_Craft : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_11_Craft, "11")
    Tutorial_11_Craft() = default;
    Tutorial_11_Craft(const Tutorial_11_Craft& other) : TutorialView(other) {}
    // Opens the crafting page and moves from step 0 to step 1.
    void OnClickCraft();

protected:
    void Awake() override;
};

// The multiplayer guide: it walks the player through the mode popup to the race lobby with a countdown of the
// running season (server clock), and asks for the season equipment when it closes in a season without it.
class Tutorial_12_Multi_Guide : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_12_Multi_Guide, "12")
    Tutorial_12_Multi_Guide() = default;
    Tutorial_12_Multi_Guide(const Tutorial_12_Multi_Guide& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_12_Multi_Guide>& b);

    void Setup() override;
    // The step rule, then: step 0 opens the mode popup, step 1 fades its multiplay button, step 2 restores it
    // and asks for the season.
    void OnClick_NextStep(int step) override;
    void SelectGamePopup();
    void SelectMultiMode();
    // Draws the time left until `seasonEnd` once a second; ends when none is left.
    engine::Routine RemainSeason(engine::DateTime seasonEnd);
    // The season-equipment request where the season slot is empty and nothing was handed out, then the clear.
    void CloseTutorial();
    void OnClickClose() override { CloseTutorial(); }
    bool CountdownRunning() const { return _remainSeason.IsRunning(); }

    engine::Text* _textRemainTime = nullptr;
    engine::Image* _imageTitle = nullptr;
    engine::Ref<Lobby_Root> _lobbyRoot;
    double WaitForSeconds = 1.0;

protected:
    void Awake() override;

private:
    engine::RoutineHandle _remainSeason;
};

// The workshop tutorials open the workshop and switch its tab. A workshop already open is set up again, so a
// second tap never stacks another page.
class Tutorial_13_Workshop_Reinforce : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_13_Workshop_Reinforce, "13")
    Tutorial_13_Workshop_Reinforce() = default;
    Tutorial_13_Workshop_Reinforce(const Tutorial_13_Workshop_Reinforce& other) : TutorialView(other) {}
    // Opens the workshop on Reinforce and moves from step 0 to step 1.
    void OnClickWorkShop();

protected:
    void Awake() override;
};

class Tutorial_14_Workshop_Transcendence : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_14_Workshop_Transcendence, "14")
    Tutorial_14_Workshop_Transcendence() = default;
    Tutorial_14_Workshop_Transcendence(const Tutorial_14_Workshop_Transcendence& other) : TutorialView(other) {}
    // Opens the workshop on Reinforce; no step change.
    void OnClickWorkShop();
    // Switches an open workshop to Transcendence.
    void OnClickTranscendence();

protected:
    void Awake() override;
};

class Tutorial_15_Workshop_Decomposition : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_15_Workshop_Decomposition, "15")
    Tutorial_15_Workshop_Decomposition() = default;
    Tutorial_15_Workshop_Decomposition(const Tutorial_15_Workshop_Decomposition& other) : TutorialView(other) {}
    void OnClickWorkShop();
    // Switches an open workshop to Recycle.
    void OnClickDecomposition();

protected:
    void Awake() override;
};

class Tutorial_16_Workshop_GemSocket : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_16_Workshop_GemSocket, "16")
    Tutorial_16_Workshop_GemSocket() = default;
    Tutorial_16_Workshop_GemSocket(const Tutorial_16_Workshop_GemSocket& other) : TutorialView(other) {}
    // Opens the workshop on Reinforce; step 0 to 1.
    void OnClickWorkShop();
    // An open workshop switches to SocketIncrease; step 1 to 2 in any case.
    void OnClickSocket();
    // An open workshop switches to GemMount; step 4 to 5 in any case.
    void OnClickGem();

protected:
    void Awake() override;
};

// The character tutorial opens the character page (once: an open page is set up again); no step change.
class Tutorial_21_Character : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_21_Character, "21")
    Tutorial_21_Character() = default;
    Tutorial_21_Character(const Tutorial_21_Character& other) : TutorialView(other) {}
    void OnClickCharacter();

protected:
    void Awake() override;
};

// The stage reward's equipment-card tutorial: its card control opens the equipment card choice of the open
// reward list; its close only clears and closes.
class Tutorial_22_EquipmentCard : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_22_EquipmentCard, "22")
    Tutorial_22_EquipmentCard() = default;
    Tutorial_22_EquipmentCard(const Tutorial_22_EquipmentCard& other) : TutorialView(other) {}
    void OnEquipmentCard();

protected:
    void Awake() override;
};

// The question-mark stage's and the rest place's tutorials: a tap clears and closes them.
QORVEL_PLAIN_TUTORIAL(Tutorial_17_Question_Stage, "17")
QORVEL_PLAIN_TUTORIAL(Tutorial_18_Rest_Stage, "18")

// The cook truck's draw tutorial hides the truck's draw group; closing it shows the group, asks for the first
// draw while the truck is open, then clears.
class Tutorial_19_Food_Truck_Gacha : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_19_Food_Truck_Gacha, "19")
    Tutorial_19_Food_Truck_Gacha() = default;
    Tutorial_19_Food_Truck_Gacha(const Tutorial_19_Food_Truck_Gacha& other) : TutorialView(other) {}
    void Setup() override;
    void OnClickClose() override;

    engine::Ref<CookPopup> _cookPopup;
};

// The cook truck's finish tutorial over the draw result: it shows the redraw count and the undiscounted price
// (0 when the chapter sets none) and keeps the result's redraw button faded until it closes.
class Tutorial_20_Food_Truck_Finish : public TutorialView {
public:
    QORVEL_TUTORIAL_VIEW(Tutorial_20_Food_Truck_Finish, "20")
    Tutorial_20_Food_Truck_Finish() = default;
    Tutorial_20_Food_Truck_Finish(const Tutorial_20_Food_Truck_Finish& other) : TutorialView(other) {}
    static void DescribeBindings(engine::ViewBindings<Tutorial_20_Food_Truck_Finish>& b);

    void Setup() override;
    void OnClickClose() override;

    engine::Text* _textPrice = nullptr;
    engine::Text* _retryText = nullptr;
    engine::Ref<SnackResultPopup> _snackResultPopup;
};

#undef QORVEL_PLAIN_TUTORIAL

// Sets the opacity of the canvas group at the first of `paths` found under `view` (adding the group when the
// node has none); nothing without the view or any of the nodes. How the tutorials fade and restore a button.
void SetChildAlpha(const UIViewController* view, std::initializer_list<std::string_view> paths, float alpha);

// Registers the template readers of the tutorial views. Safe to call again.
void RegisterTutorialViews();
// Registers the views and adds the clear reply's handler to the dispatch table the start-up chain builds.
void InstallTutorials();
