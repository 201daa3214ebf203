#pragma once
// The two results that end a run, on the popup stack: the chapter clear (template "Battle_LastClearReward_Popup")
// and the game over (template "Common_GameOverReward_Popup"). Each shows the chapter, its score lines counted one
// after another, the total with the high-score mark and the rewards, then leaves through the reward popup to the
// lobby, clearing the run copy on the way; the clear result adds the race rank, the season experience and an
// advert bonus. The exit runs once per showing. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/AdData.h"
#include "data/rows/ChapterData.h"
#include "net/messages/ChapterRunMessages.h"
#include "state/records/ItemResult.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/Material.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class ScrollRect;
class SceneObject;
class Text;
} // namespace engine

class ItemSlot;
class TextLerpValue;

namespace runresult {
// Pool groups of one score line and one reward icon.
inline constexpr const char* ScoreLineGroup = "Common_ChapterClear_Element";
inline constexpr const char* RewardIconGroup = "Icon_Items";
inline constexpr float LineDelaySec = 0.4f;
inline constexpr float TotalCountSec = 0.5f;

// The season experience of a race: trunc((float)(sum of the score items) x 0.1f).
std::int64_t SeasonExp(const std::vector<int>& scores);
// The difficulty label of a chapter row: "공용스트링_대균열_인자" with NightmareGrade for a race chapter, else the
// text of "싱글모드_난이도명칭_GRADE_<grade>".
std::string DifficultyText(const Qorvel::ChapterCommonInfoData& row);
// The chapter row of the held run, or none.
const Qorvel::ChapterCommonInfoData* RunChapterRow();
// Sets isChangePoint false; in a race whose reply grade or points differ from the race service's, true and both
// taken from the reply.
void TakeRacePoints(int grade, int point);
// The race rank of the player from its own whole seconds since the race's start and the opponents' play times at
// the run's stage (ties rank the player ahead); 0 without a race.
int RaceRank();
// Closes the chapter page when open, clears the held run and loads the lobby scene.
engine::Task<void> MoveToLobby(bool closeChapterPage);
} // namespace runresult

class DungeonClearPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_LastClearReward_Popup"};
    static constexpr const char* InClip = "Battle_LastClearReward_Popup_in";
    static constexpr const char* RewardClip = "Battle_LastClearReward_Popup_Auto";
    static constexpr const char* ChapterAtlas = "Assets/Bundles/Atlas/Chapter.spriteatlas";

    DungeonClearPopup() = default;
    DungeonClearPopup(const DungeonClearPopup& other) : UIBasePopup(other), _atlas(other._atlas) {}
    static void DescribeBindings(engine::ViewBindings<DungeonClearPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("atlas", view._atlas);
    }

    // Fills the popup from the reply and starts the presentation.
    void Setup(const Qorvel::LocalResponse::ClearChapter& reply);

    // Leave: the reward popup, the advert offer or straight to the exit.
    void OnClickExitDungeon();
    // Runs the advert of the clear bonus; only a granted reward changes the popup.
    void OnClickAd();

    void OnTop() override;
    // The back action never closes the result.
    bool OnPreBack() override { return false; }

    const std::optional<Qorvel::LocalResponse::ClearChapter>& Reply() const { return _responseClearChapter; }
    const std::optional<Qorvel::AdData>& AdRow() const { return _adData; }
    const std::optional<Qorvel::ItemResult>& AdReward() const { return _adReward; }
    bool IsProgressingScore() const { return _isProgressingScore; }
    bool IsMoving() const { return isMove; }
    int TotalScore() const { return _totalScore; }
    // The preview list of the advert bonus.
    const std::vector<Qorvel::ItemForm>& AdPreview() const { return _adPreview; }
    // The character model under the holder, or none while it loads.
    engine::SceneObject* CharacterModel() const;

    Qorvel::ChapterCommonInfoData _chapterInfo;
    engine::Image* _title = nullptr;
    engine::Image* _chapterImage = nullptr;
    std::vector<engine::Image*> _titleAniImg;
    engine::SceneObject* _characterModelRoot = nullptr;
    int _totalScore = 0;
    Qorvel::ItemResult Reward;
    std::vector<int> ScoreInfo;
    engine::SceneObject* _scoreTextView = nullptr;
    engine::SceneObject* _rewardView = nullptr;
    engine::SceneObject* _goHighScore = nullptr;
    engine::Text* _rank = nullptr;
    engine::SceneObject* _rankObj = nullptr;
    std::vector<engine::Image*> _adBtnImg;
    std::vector<engine::SceneObject*> _addBtn;
    engine::Text* _textChapterGrade = nullptr;
    std::string _atlas = ChapterAtlas;
    engine::SceneObject* _adRewardBubble = nullptr;
    std::vector<ItemSlot*> _reward;
    engine::Animation* _animation = nullptr;
    engine::Animation* _rewardAni = nullptr;
    TextLerpValue* _totalScoreText = nullptr;
    engine::SceneObject* _btnGroup = nullptr;

protected:
    void Awake() override;

private:
    engine::Routine CoLoadModel();
    engine::Routine CoPresent();
    void ShowRewardPopup();
    void Exit();
    void SetModelShown(bool shown);
    // The item information of a stack, the model hidden while it is open; gems from the preview go on the overlay.
    void OpenItemInfo(const Qorvel::ItemForm& item, bool fromPreview);
    void SetAdButtonGray(bool gray);

    std::optional<Qorvel::LocalResponse::ClearChapter> _responseClearChapter;
    std::optional<Qorvel::AdData> _adData;
    std::optional<Qorvel::ItemResult> _adReward;
    std::vector<Qorvel::ItemForm> _adPreview;
    bool _isProgressingScore = false;
    bool isMove = false;
    engine::RoutineHandle _present;
    engine::RoutineHandle _model;
};

class GameOverPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_GameOverReward_Popup"};
    static constexpr const char* InClip = "Common_GameOver_Reward_Popup_in";
    static constexpr const char* ListClip = "Common_GameOver_Reward_Popup_list";
    static constexpr float ListDelaySec = 0.3f;
    static constexpr float IconDelaySec = 0.5f;
    static constexpr const char* CharacterAtlas = "Assets/Bundles/Atlas/Dead.spriteatlas";

    GameOverPopup() = default;
    GameOverPopup(const GameOverPopup& other)
        : UIBasePopup(other), _atlas(other._atlas), _atlasChpater(other._atlasChpater) {}
    static void DescribeBindings(engine::ViewBindings<GameOverPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("atlas", view._atlas);
        fields.Read("atlasChapter", view._atlasChpater);
    }

    // Fills the popup from the reply and starts the score routine.
    void Setup(const Qorvel::LocalResponse::GameOver& reply);
    // Leave: the reward popup when there are rewards, else the exit.
    void OnClickBack();

    void OnTop() override;
    bool OnPreBack() override { return false; }

    const std::optional<Qorvel::LocalResponse::GameOver>& Reply() const { return _gameOverRes; }
    bool IsProgressingScore() const { return _isProgressingScore; }
    bool IsProgressingReward() const { return _isProgressingReward; }
    bool IsMovingToLobby() const { return isMoveLobby; }
    int TotalScore() const { return _totalScore; }

    TextLerpValue* _totalScoreText = nullptr;
    engine::ScrollRect* _scoreScrollRect = nullptr;
    engine::SceneObject* _scoreTextView = nullptr;
    engine::SceneObject* _rewardScrollObj = nullptr;
    engine::ScrollRect* _rewardScrollRect = nullptr;
    engine::SceneObject* _rewardView = nullptr;
    int _totalScore = 0;
    Qorvel::ItemResult Reward;
    std::vector<int> ScoreInfo;
    engine::SceneObject* _goHighScore = nullptr;
    engine::SceneObject* _goBtn = nullptr;
    engine::Image* _characterImg = nullptr;
    engine::Image* _chapterImg = nullptr;
    engine::Text* _textChapterGrade = nullptr;
    std::string _atlas = CharacterAtlas;
    std::string _atlasChpater = DungeonClearPopup::ChapterAtlas;
    engine::Animation* _animation = nullptr;

protected:
    void Awake() override;
    // Holds the score scroll at its bottom and the reward scroll at its right end while they fill.
    void LateUpdate() override;

private:
    engine::Routine CoScore();
    engine::Routine CoReward();
    void Exit();

    std::optional<Qorvel::LocalResponse::GameOver> _gameOverRes;
    bool _isProgressingScore = false;
    bool _isProgressingReward = false;
    bool isMoveLobby = false;
    engine::RoutineHandle _score;
};

// Registers both results, the item information and the race grade popup with the template readers (idempotent).
void RegisterRunResultViews();
// The templates the results take from the pools or push.
const std::vector<std::string>& RunResultTemplateKeys();
// Registers the results and the in-run options and adds their templates to the lobby scene's preload.
void InstallRunEndings();
