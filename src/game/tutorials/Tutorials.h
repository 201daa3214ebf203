#pragma once
// The tutorial views: one-time guided pages on the tutorial stack, each created from the template whose key is its
// class name. A stepped tutorial shows one step of `_goStep` at a time; its close control tells the server that
// the tutorial is cleared ("outgame/tutorial-clear" with its id) and closes the view. The reply records the id in
// the profile's cleared list (RegisterTutorialHandlers); until then every trigger may push the tutorial again.

#include "app/UIBasePage.h"
#include "app/UIManager.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"

#include "engine/Routine.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/ViewBinding.h"

#include <string_view>
#include <vector>

namespace engine {
class Button;
class SceneObject;
} // namespace engine

class SingleModeRewardInfoPopup;

class TutorialView : public UIBasePage {
public:
    // The tutorial's id: the number of its class name without leading zeros ("1" for Tutorial_01).
    virtual std::string_view TutorialId() const = 0;

    // Prepares a freshly pushed view: hides every step and shows step 0.
    virtual void Setup();
    // The "next" control of step `step`: hides it and shows the next; the last step only hides, and the view
    // stays until its close. A step the view does not have is logged and ignored.
    void OnClick_NextStep(int step);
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
    class Name : public TutorialView {                                                                                 \
    public:                                                                                                            \
        static constexpr UIResourceKeyAttribute ResourceKey{#Name};                                                    \
        static constexpr std::string_view Identifier = Id;                                                             \
        Name() = default;                                                                                              \
        Name(const Name& other) : TutorialView(other) {}                                                               \
        std::string_view TutorialId() const override { return Identifier; }                                            \
        QORVEL_TUTORIAL_EXTRA_##Name                                                                                   \
    };

// The first-connection tutorial holds two chapter start popups of the first chapter (the second for its start
// step, under its dark cover and without its own open clip) and leads to the chapter selection.
#define QORVEL_TUTORIAL_EXTRA_Tutorial_01                                                                              \
    static void DescribeBindings(engine::ViewBindings<Tutorial_01>& b);                                                \
    void Setup() override;                                                                                             \
    void OnClickSingeMode();                                                                                           \
    SingleModeRewardInfoPopup* _startPopup = nullptr;                                                                  \
    SingleModeRewardInfoPopup* _stepStartPopup = nullptr;
// The multiplayer guide asks for the season equipment when it closes in a season without it.
#define QORVEL_TUTORIAL_EXTRA_Tutorial_12_Multi_Guide void OnClickClose() override;
#define QORVEL_TUTORIAL_EXTRA_Tutorial_06_NickName
#define QORVEL_TUTORIAL_EXTRA_Tutorial_09_BattlePass
#define QORVEL_TUTORIAL_EXTRA_Tutorial_10_Shop
#define QORVEL_TUTORIAL_EXTRA_Tutorial_11_Craft
#define QORVEL_TUTORIAL_EXTRA_Tutorial_13_Workshop_Reinforce
#define QORVEL_TUTORIAL_EXTRA_Tutorial_14_Workshop_Transcendence
#define QORVEL_TUTORIAL_EXTRA_Tutorial_15_Workshop_Decomposition
#define QORVEL_TUTORIAL_EXTRA_Tutorial_16_Workshop_GemSocket
#define QORVEL_TUTORIAL_EXTRA_Tutorial_21_Character
#define QORVEL_TUTORIAL_EXTRA_Tutorial_03_ChapterMap
#define QORVEL_TUTORIAL_EXTRA_Tutorial_17_Question_Stage
// The equipment-card reward tutorial: its tap opens the equipment card choice of the open reward list, then closes.
#define QORVEL_TUTORIAL_EXTRA_Tutorial_22_EquipmentCard                                                                \
    void OnEquipmentCard();                                                                                            \
    void OnClickClose() override;
// The first-snack tutorial over a snack result: it keeps the snack row; a tap closes it.
#define QORVEL_TUTORIAL_EXTRA_Tutorial_02_StageStart                                                                   \
    using TutorialView::Setup;                                                                                         \
    void Setup(const Qorvel::InstanceBuffData& snack);                                                                 \
    const Qorvel::InstanceBuffData& Snack() const {                                                                    \
        return _snack;                                                                                                 \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Qorvel::InstanceBuffData _snack;

QORVEL_TUTORIAL_VIEW(Tutorial_01, "1")
QORVEL_TUTORIAL_VIEW(Tutorial_06_NickName, "6")
QORVEL_TUTORIAL_VIEW(Tutorial_09_BattlePass, "9")
QORVEL_TUTORIAL_VIEW(Tutorial_10_Shop, "10")
QORVEL_TUTORIAL_VIEW(Tutorial_11_Craft, "11")
QORVEL_TUTORIAL_VIEW(Tutorial_12_Multi_Guide, "12")
QORVEL_TUTORIAL_VIEW(Tutorial_13_Workshop_Reinforce, "13")
QORVEL_TUTORIAL_VIEW(Tutorial_14_Workshop_Transcendence, "14")
QORVEL_TUTORIAL_VIEW(Tutorial_15_Workshop_Decomposition, "15")
QORVEL_TUTORIAL_VIEW(Tutorial_16_Workshop_GemSocket, "16")
QORVEL_TUTORIAL_VIEW(Tutorial_21_Character, "21")
// The chapter map and question-mark stage tutorials of a run.
QORVEL_TUTORIAL_VIEW(Tutorial_03_ChapterMap, "3")
QORVEL_TUTORIAL_VIEW(Tutorial_17_Question_Stage, "17")
// The stage reward's equipment-card tutorial and the start point's first-snack tutorial.
QORVEL_TUTORIAL_VIEW(Tutorial_22_EquipmentCard, "22")
QORVEL_TUTORIAL_VIEW(Tutorial_02_StageStart, "2")
// The rest place's tutorial: a tap closes it.
#define QORVEL_TUTORIAL_EXTRA_Tutorial_18_Rest_Stage
QORVEL_TUTORIAL_VIEW(Tutorial_18_Rest_Stage, "18")
// The cook truck's draw tutorial hides the truck's draw group; closing it shows the group and draws.
#define QORVEL_TUTORIAL_EXTRA_Tutorial_19_Food_Truck_Gacha                                                             \
    void Setup() override;                                                                                             \
    void OnClickClose() override;
QORVEL_TUTORIAL_VIEW(Tutorial_19_Food_Truck_Gacha, "19")
// The cook truck's finish tutorial over the draw result: a tap closes it.
#define QORVEL_TUTORIAL_EXTRA_Tutorial_20_Food_Truck_Finish
QORVEL_TUTORIAL_VIEW(Tutorial_20_Food_Truck_Finish, "20")

#undef QORVEL_TUTORIAL_VIEW

// Registers the template readers of the tutorial views. Safe to call again.
void RegisterTutorialViews();
// Registers the views and adds the clear reply's handler to the dispatch table the start-up chain builds.
void InstallTutorials();
