#pragma once
// The start point of a new run (template "Chapter_StageStart"), pushed on the page stack by the chapter page and
// the race chapter. Its sequence, decided from the run flags each time it runs (so a resume enters at the right
// step): the start snack ("ingame/start-point-buff"), then the start equipment card (the equipment card choice
// over the five equipment slots), then the fire, the cover and an optional advert for extra badges. Next works
// once the start point is complete, runs the owner's callback once per showing and closes; the back action asks
// to retire the run instead. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/AdData.h"
#include "data/rows/ChapterData.h"
#include "data/terms/ChapterTerms.h"
#include "net/messages/SignInMessages.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Image;
class SceneObject;
} // namespace engine

namespace Qorvel {
struct InGameInfo;
struct InstanceBuffData;
} // namespace Qorvel

class ChapterStageStart : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_StageStart"};
    using OnClick = std::function<void()>;

    ChapterStageStart() = default;
    ChapterStageStart(const ChapterStageStart& other) : UIBasePopup(other), _chapterAtlas(other._chapterAtlas) {}
    static void DescribeBindings(engine::ViewBindings<ChapterStageStart>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("chapterAtlas", view._chapterAtlas);
    }

    // The start snack, the start equipment card and the start point's completion all received.
    static bool GetAllReward(const Qorvel::InGameInfo& run);

    void Setup(int chapterId, OnClick onClickOK);
    // Runs the sequence again from the top (the snack row is not read).
    void StartPointSequence(const Qorvel::InstanceBuffData* snack = nullptr);
    // Does nothing until the start point is complete; then the race's stage set-up, the callback (once per
    // showing) and the close.
    void OnClickNext();
    void OnClickAd();
    void OnTop() override;
    // Asks to retire the run; never closes the start point.
    bool OnPreBack() override;

    int ChapterId() const { return _chapterId; }
    bool AdButtonShown() const;
    const std::optional<Qorvel::AdData>& AdData() const { return _adData; }

    engine::Image* _chapterImage = nullptr;
    std::vector<engine::Image*> _titleAniImg;
    std::vector<engine::SceneObject*> _bookAniObjs;
    engine::Animation* _animation = nullptr;
    engine::SceneObject* _goSpeechBubble = nullptr;
    engine::SceneObject* _goEffectFire = nullptr;
    engine::SceneObject* _goFrontCover = nullptr;
    engine::SceneObject* _adBtnObj = nullptr;
    engine::SceneObject* _freeAdObj = nullptr;
    std::string _chapterAtlas;

protected:
    void Awake() override;

private:
    engine::Routine CoSetup();
    engine::Routine CoSequence();
    void AdBtnSequence();

    int _chapterId = 0;
    OnClick _onClickOK;
    std::optional<Qorvel::ChapterCommonInfoData> _chapterInfo;
    std::optional<Qorvel::StageRewardInfoParseData> _parsData;
    std::optional<Qorvel::AdData> _adData;
};
