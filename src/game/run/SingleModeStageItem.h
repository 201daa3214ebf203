#pragma once
// One stage of the chapter map (an item of the map's list): its icon and number, its look for cleared, current,
// future, boss and question-mark stages, the line to the next node, the elite names, the boss portrait, and its
// enter and reroll buttons. Beside it: the boss preview button (AlertBoss), the elite name label
// (ChapterStageListElite) and the badge price confirmation (CommonConsumeBadgePopup). Main thread only.

#include "app/ScrollItem.h"
#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/ChapterInfo.h"
#include "state/records/InGameInfo.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/Material.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class VectorLine;
} // namespace engine

class ChapterView;
class MultiModePlayerThumbnail;

// The value of a chapter option of the run; none when the chapter does not set it. Both stage slots read it.
std::optional<int> ChapterOption(const Qorvel::InGameInfo& run, Qorvel::ChapterOptionInfoType key);

class ChapterStageListElite;

// The marks the single-run and the race stage slot draw alike; a missing widget is passed over.
namespace stageslot {
// The boss picture, shown for a boss stage, with the portrait of its last boss; no portrait keeps the one shown.
void DrawBoss(engine::Image* bossImg, const Qorvel::UserStage& stage);
// The elite names, shown only when show; isTop puts them above the node.
void DrawElite(ChapterStageListElite* elite, const Qorvel::UserStage& stage, bool show, bool isTop);
// The rerolls "left/total"; the button is greyed once none are left.
void DrawRerollCount(engine::Text* count, engine::Image* button, int left, int total);
// The stage-type icon and the stage number.
void DrawStageMarks(const std::vector<engine::Image*>& icons, const std::vector<engine::Text*>& labels,
                    const Qorvel::UserStage& stage);
} // namespace stageslot

// The boss preview: the portrait of the last boss monster of a stage; a tap calls the stored callback.
class AlertBoss : public engine::Component, public engine::IHandlerTarget {
public:
    static constexpr std::string_view ThumbnailAtlas = "Assets/Bundles/Atlas/BossThumbnail.spriteatlas";

    AlertBoss() = default;
    AlertBoss(const AlertBoss& other) : engine::Component(other), engine::IHandlerTarget(other) {}
    static void DescribeBindings(engine::ViewBindings<AlertBoss>& b);

    void Setup(const Qorvel::UserStage& stage, std::function<void()> cbClick);
    void OnClick();
    engine::HandlerRegistry& Handlers() override { return _handlers; }

    // The thumbnail sprite name of the last boss among the stage's monsters ("<second part>_Thumbnail");
    // empty, with a warning, when there is none or its sprite has no "/".
    static std::string BossThumbnailName(const Qorvel::UserStage& stage);

    engine::Image* _bossImg = nullptr;

protected:
    void Awake() override;

private:
    std::function<void()> _cbClick;
    engine::HandlerRegistry _handlers;
};

// The elite names of a stage, above or below the node.
class ChapterStageListElite : public engine::Component {
public:
    ChapterStageListElite() = default;
    ChapterStageListElite(const ChapterStageListElite&) = default;
    static void DescribeBindings(engine::ViewBindings<ChapterStageListElite>& b);

    void Setup(bool isTop, const std::vector<std::string>& names);

    bool IsTop() const { return _isTop; }
    engine::Text* MonsterText() const { return _monsterText; }

    engine::SceneObject* _goTop = nullptr;
    engine::SceneObject* _goBottom = nullptr;
    engine::Text* _textTop = nullptr;
    engine::Text* _textBottom = nullptr;

private:
    engine::Text* _monsterText = nullptr;
    bool _isTop = false;
};

// The badge price confirmation (template "Common_BadgeConsume_Popup").
class CommonConsumeBadgePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_BadgeConsume_Popup"};
    using Callback = std::function<void()>;

    CommonConsumeBadgePopup() = default;
    CommonConsumeBadgePopup(const CommonConsumeBadgePopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CommonConsumeBadgePopup>& b);

    // The message is a string-table key; a non-empty title is shown as written.
    void Setup(std::string_view messageKey, std::int64_t price, std::string_view title, Callback onClickOK,
               Callback onClickCancel);
    // Too few run badges: the toast "토스트_믈음표블록뱃지부족" and no callback; closes either way.
    void Click_OK();
    void Click_Cancel();

    std::int64_t Price() const { return _price; }

    engine::Text* titleMessage = nullptr;
    engine::Text* textMessage = nullptr;
    engine::Text* textPrice = nullptr;

protected:
    void Awake() override;

private:
    Callback onClickOK;
    Callback onClickCancel;
    std::int64_t _price = 0;
};

class SingleModeStageItem : public ScrollItem {
public:
    static constexpr int AnchorCount = 10;

    SingleModeStageItem() = default;
    SingleModeStageItem(const SingleModeStageItem& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<SingleModeStageItem>& b);

    void Setup(const Qorvel::UserStage& stage, bool isClear, int currentStage,
               const Qorvel::StagePositionInfo& positionInfo, bool isClearState);
    // Hides the slot (an empty position of the list).
    void SetupNullStage();
    // Draws the line to _next; nothing without one.
    void SetStageLines();
    void SetVectorLineColor(bool isClearColor);
    engine::Routine SetClearSequentialLineColor();
    engine::Routine PlayStageSetting();
    // Restarts the reroll roulette (a running one is stopped first).
    void RerollStage();
    void OnClickStageStart();
    void OnClickStageReroll();

    // Plays the layer-0 state and waits for its end; goes on when the clip is missing.
    engine::Routine PlayAndWait(std::string state);

    const Qorvel::UserStage& Stage() const { return _stage; }
    bool IsClear() const { return _isClear; }
    bool IsCurrent() const { return _isCurrent; }
    bool IsQuestion() const { return _isQuestion; }
    bool IsBoss() const;
    const Qorvel::StagePositionInfo& PositionInfo() const { return _positionInfo; }
    // The state last asked for on layer 0.
    const std::string& State() const { return _state; }
    engine::SceneObject* Slot() const { return _slot; }

    ChapterView* _parent = nullptr;
    SingleModeStageItem* _next = nullptr;

    engine::Color _normalLineColor = engine::Color::Black();
    engine::Color _clearLineColor = engine::Color::White();
    std::vector<engine::SceneObject*> _positions;
    engine::VectorLine* _vectorLine = nullptr;
    std::vector<engine::Vector2> _curveList;
    engine::SceneObject* _goMyPlayerPivot = nullptr;
    engine::Image* _bossImg = nullptr;
    engine::Animator* _animator = nullptr;
    ChapterStageListElite* _goElitMonster = nullptr;
    std::vector<engine::Text*> _stageText;
    std::vector<engine::Image*> _stageImage;
    engine::SceneObject* _slot = nullptr;
    engine::SceneObject* _goRerollButton = nullptr;
    engine::Button* _buttonSelect = nullptr;
    engine::SceneObject* _goQuestionMark = nullptr;
    engine::Text* _textRerollCount = nullptr;
    engine::Image* _imgReroll = nullptr;
    MultiModePlayerThumbnail* _thumb = nullptr;

    static constexpr std::string_view StageIconAtlas = "Assets/Bundles/Atlas/StageIcon.spriteatlas";
    static const engine::MaterialPtr& GrayScaleMaterial();

protected:
    void Awake() override;

private:
    void Play(std::string state);
    engine::Routine CoReroll();
    engine::Routine CoEnter();

    Qorvel::UserStage _stage;
    Qorvel::StagePositionInfo _positionInfo;
    bool _isClear = false;
    bool _isCurrent = false;
    bool _isQuestion = false;
    bool _isEntering = false;
    std::string _state;
    engine::RoutineHandle _reroll;
};

// Registers the node, its companions and the badge popup with the template readers (idempotent).
void RegisterStageItemViews();
