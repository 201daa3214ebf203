#pragma once
// The season page of the race mode (template "MultiMode_Root", lobby state MultiModeMain): the rift grade with its
// chapter and stars, the season and its countdown, the season cook, the season level with its exp bar and stat
// lines, and one door per race slot. The season-info reply opens and redraws it. Rows that are missing leave their
// parts as they are and log the miss. Main thread only.

#include "app/UIBasePage.h"
#include "app/UIResourceKey.h"
#include "data/rows/CommonMultiPlayInfoData.h"

#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/ViewBinding.h"
#include "engine/assets/readers/TemplateValues.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Scrollbar;
class SceneObject;
class Text;
} // namespace engine
class MultiModeDoor;
class SeasonLevelStatSlot;

class MultiModeRoot : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_Root"};
    static constexpr const char* ChapterAtlas = "Assets/Bundles/Atlas/Chapter.spriteatlas";
    static constexpr const char* InstanceBuffAtlas = "Assets/Bundles/Atlas/InstanceBuff.spriteatlas";

    MultiModeRoot() = default;
    MultiModeRoot(const MultiModeRoot& other)
        : UIBasePage(other), _atlasChapter(other._atlasChapter),
          _spriteAtlasInstanceBuff(other._spriteAtlasInstanceBuff), _curve(other._curve),
          _resultChapterId(other._resultChapterId) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeRoot>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePage::ReadViewFields(view, fields);
        std::vector<engine::Keyframe> keys;
        if (fields.Read("curve", keys)) {
            view._curve = engine::AnimationCurve(std::move(keys));
        }
        fields.Read("resultChapterId", view._resultChapterId);
    }
    // The page and its parts with the template readers (idempotent).
    static void Register();

    void OnTop() override;
    // Draws the page from the race service; isFromLobby: opened from the play-mode popup, so the level bar is drawn
    // without its animation.
    void Setup(bool isFromLobby);
    // Stops the bar's animation, draws level, bar and exp directly and switches every door's button on.
    void SetSliderValue();
    // Animates the exp bar level by level from beforLv to afterLv, ending at slideValue.
    void MoveSlideSize(int beforLv, int afterLv, float slideValue, float remainExp);
    void OnClickCheckCook();
    void OnClickChapterInfo();
    void OnClickRanking();
    void OnClickSeasonLevel();
    void OnClickInventory();

    // A door's race start is running (its clip, then its request): the other doors refuse taps until it settles.
    bool IsStarting() const { return _isStarting; }
    void SetStarting(bool on) { _isStarting = on; }
    bool IsFromLobby() const { return _isFromLobby; }
    int SetupCount() const { return _setupCount; }
    const engine::AnimationCurve& Curve() const { return _curve; }
    const std::vector<MultiModeDoor*>& Doors() const { return _multiModeDoorSlot; }

    std::vector<MultiModeDoor*> _multiModeDoorSlot;
    engine::Text* _textChapterName = nullptr;
    engine::Text* _textRiftGrade = nullptr;
    engine::Image* _imageChapter = nullptr;
    std::string _atlasChapter = ChapterAtlas;
    engine::SceneObject* _goCenter = nullptr;
    std::vector<engine::SceneObject*> _goRiftStarObj;
    engine::SceneObject* _goSeasonLevel = nullptr;
    engine::SceneObject* _goBtnSeasonLevelOpen = nullptr;
    engine::SceneObject* _goBtnSeasonLevelClose = nullptr;
    engine::Scrollbar* _scrollBarSeasonLevel = nullptr;
    engine::Text* _textSeasonLevel = nullptr;
    engine::Text* _textSeasonExp = nullptr;
    std::vector<SeasonLevelStatSlot*> _seasonLevelStatSlot;
    std::string _spriteAtlasInstanceBuff = InstanceBuffAtlas;
    engine::Image* _imageSeasonCook = nullptr;
    engine::Text* _textCurrentSeason = nullptr;
    engine::Text* _textRemainTime = nullptr;
    engine::SceneObject* _levelEff = nullptr;
    engine::AnimationCurve _curve = engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1);
    int _resultChapterId = 0;

protected:
    void Awake() override;

private:
    engine::Routine CoRemainTime(std::int64_t endTime);
    void SetBarSize(float size);
    float BarSize() const;
    void SetExpText(int have, int span);

    std::optional<Qorvel::CommonMultiPlayInfoData> _commonMultiPlayInfo;
    float _sliderValue = 0;
    engine::Tween twSlide;
    int beforeProductionLv = 0;
    bool _isFromLobby = false;
    bool _isStarting = false;
    int _setupCount = 0;
    engine::RoutineHandle _remainTime;
};
