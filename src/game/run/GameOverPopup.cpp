// The game over result.

#include "game/run/RunResultPopups.h"
#include "game/run/RunResultSupport.h"

#include "app/UIViewController.h"
#include "app/Util.h"
#include "game/items/ItemSlot.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "ui/SoundManager.h"
#include "ui/TextLerpValue.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollRect.h"

void GameOverPopup::DescribeBindings(engine::ViewBindings<GameOverPopup>& b) {
    b.Bind(&GameOverPopup::_characterImg, "Frame/Character");
    b.Bind(&GameOverPopup::_chapterImg, "Frame/ChapterImage");
    b.Bind(&GameOverPopup::_textChapterGrade, "Frame/ChapterGrade");
    b.Bind(&GameOverPopup::_scoreScrollRect, "Frame/ScoreScroll");
    b.Bind(&GameOverPopup::_scoreTextView, "Frame/ScoreScroll/Viewport/Content");
    b.Bind(&GameOverPopup::_totalScoreText, "Frame/TotalScore");
    b.Bind(&GameOverPopup::_goHighScore, "Frame/HighScore");
    b.Bind(&GameOverPopup::_rewardScrollObj, "Frame/RewardScroll");
    b.Bind(&GameOverPopup::_rewardScrollRect, "Frame/RewardScroll");
    b.Bind(&GameOverPopup::_rewardView, "Frame/RewardScroll/Viewport/Content");
    b.Bind(&GameOverPopup::_goBtn, "Frame/BackButton");
    b.Bind(&GameOverPopup::_animation, "");
}

void GameOverPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickBack", this, &GameOverPopup::OnClickBack);
}

void GameOverPopup::Setup(const Qorvel::LocalResponse::GameOver& reply) {
    // CoReward is awaited inside CoScore, so stopping this one routine ends both.
    StopRoutine(_score);
    // A stopped routine does not reach the lines that lower its flags. Left raised, they would
    // make LateUpdate go on holding the scroll positions.
    _isProgressingScore = false;
    _isProgressingReward = false;
    util::Show(_rewardScrollObj, false);
    // The back button stays hidden until CoReward shows it, after the scores and icons.
    util::Show(_goBtn, false);
    isMoveLobby = false;
    runresult::ClearPooled(_scoreTextView);
    runresult::ClearPooled(_rewardView);
    _gameOverRes = reply;
    _totalScore = 0;
    if (_totalScoreText) {
        _totalScoreText->Play(0, runresult::TotalCountSec);
        _totalScoreText->Owner()->SetActive(false);
    }
    ScoreInfo = reply.ScoreInfo;
    Reward = runresult::ShownReward(reply.Reward, ScoreInfo);
    // A late game over may come with no run or no chapter row: then no art.
    const Qorvel::ChapterCommonInfoData* row = runresult::RunChapterRow();
    if (_chapterImg && row) {
        _chapterImg->SetSprite(_atlasChpater, row->Image);
    }
    if (_textChapterGrade) {
        _textChapterGrade->SetText(row ? runresult::DifficultyText(*row) : std::string());
    }
    util::Show(_goHighScore, reply.isHighScore);
    runresult::TakeRacePoints(reply.MultiplayGrade, reply.MultiplayPoint);
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const CharacterSkinData* skin = state && state->UserInfo ? state->UserInfo->GetCurrentSkinData() : nullptr;
    if (_characterImg && skin) {
        // A skin with Resources "Knight" shows the sprite "C_Knight_Dead".
        _characterImg->SetSprite(_atlas, "C_" + skin->Resources + "_Dead");
    }
    // Started last, when ScoreInfo, Reward and the cleared total belong to this reply.
    _score = StartRoutine(CoScore());
}

engine::Routine GameOverPopup::CoScore() {
    _isProgressingScore = true;
    co_await util::WaitAnimation(_animation, InClip, nullptr);
    if (_animation) {
        // This clip is not waited for; the fixed delay below decides when the first line comes, so
        // the lines may appear while it plays.
        _animation->Play(ListClip);
    }
    co_await engine::WaitSeconds(ListDelaySec);
    for (std::size_t i = 0; i < ScoreInfo.size(); ++i) {
        const int score = ScoreInfo[i];
        if (score == 0) {
            continue;
        }
        // Zero scores get no line and no delay, but positions are kept: {0, 40, 60} makes lines
        // for positions 1 and 2 and a total of 100.
        runresult::AddScoreLine(_scoreTextView, static_cast<int>(i), score);
        _totalScore += score;
        co_await engine::WaitSeconds(runresult::LineDelaySec);
    }
    if (_totalScoreText) {
        _totalScoreText->Owner()->SetActive(true);
        _totalScoreText->Play(_totalScore, runresult::TotalCountSec);
    }
    _isProgressingScore = false;
    co_await CoReward();
}

// Adds the icons one after another and then shows the back button. Both ways out must show it,
// because the player has no other button here.
engine::Routine GameOverPopup::CoReward() {
    _isProgressingReward = true;
    if (Reward.RewardList.empty()) {
        util::Show(_goBtn, true);
        _isProgressingReward = false;
        co_return;
    }
    util::Show(_rewardScrollObj, true);
    for (const Qorvel::ItemForm& entry : Reward.RewardList) {
        // Unlike in the clear popup, the icons get no click callbacks.
        runresult::AddRewardIcon(_rewardView, entry);
        co_await engine::WaitSeconds(IconDelaySec);
    }
    util::Show(_goBtn, true);
    _isProgressingReward = false;
}

// Keeps the newest entry in view: 0 is the bottom of the score list and 1 the right end of the
// reward list. It runs after the frame's updates, so it also covers entries added in them. Once a
// flag falls, the player can scroll that list freely.
void GameOverPopup::LateUpdate() {
    if (_isProgressingScore && _scoreScrollRect) {
        _scoreScrollRect->SetVerticalNormalizedPosition(0);
    }
    if (_isProgressingReward && _rewardScrollRect) {
        _rewardScrollRect->SetHorizontalNormalizedPosition(1);
    }
}

void GameOverPopup::OnClickBack() {
    if (!Reward.RewardList.empty()) {
        engine::Ref<engine::SceneObject> self(Owner());
        // There is no advert bonus on a game over, hence the empty optional. Exit follows when the
        // reward popup closes, and only if this popup still exists.
        runresult::ShowCommonReward(Reward, std::nullopt, [self] {
            if (self) {
                if (auto* popup = self->GetComponent<GameOverPopup>()) {
                    popup->Exit();
                }
            }
        });
        return;
    }
    Exit();
}

void GameOverPopup::Exit() {
    // Set before moving: the leave button and the reward popup's close both reach here.
    if (isMoveLobby) {
        return;
    }
    isMoveLobby = true;
    runresult::GoToLobbyOrGrade(false);
}

void GameOverPopup::OnTop() {
    UIBasePopup::OnTop();
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        // Run on the music object, so the stop goes on even if this popup closes first.
        music->StartRoutine(music->Stop());
    }
}
