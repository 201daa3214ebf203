#pragma once
// One chapter card of the chapter selection carousel (pool group "SingleMode_Chapter_Title"): the chapter group
// at one difficulty grade, with its cover, the grade's name and effect marks, the arrows to the neighbouring
// grades and the lock of a chapter the player has not opened. Setting a card up stores its grade as the group's
// "NIGHTMARE_GRADE_" setting, so the page reopens on the grade last shown. Main thread only.

#include "app/ScrollItem.h"
#include "app/UIResourceKey.h"
#include "data/rows/ChapterData.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class LobbyChapterTitle : public ScrollItem {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"SingleMode_Chapter_Title"};
    static constexpr const char* GradeSettingPrefix = "NIGHTMARE_GRADE_";
    static constexpr const char* GradeNameFormat = "싱글모드_난이도명칭_GRADE_{0}";

    using ClickAction = std::function<void(int chapterId)>;

    LobbyChapterTitle() = default;
    LobbyChapterTitle(const LobbyChapterTitle&) = default;
    static void DescribeBindings(engine::ViewBindings<LobbyChapterTitle>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        ScrollItem::ReadViewFields(view, fields);
        fields.Read("spriteAtlas", view._SpriteAtlas);
    }

    // The stored grade text of a chapter group ("" when none was stored).
    static std::string StoredGrade(int chapterGroup);

    // Shows the row: cover, grade name and effects, arrows by the group's highest grade, then the lock. Stores the
    // row's grade for its group.
    void SetUp(const Qorvel::ChapterCommonInfoData& row, int chapterId, ClickAction action);
    // Opens or locks the card by the row's open condition (a cleared chapter, or an owned equipment kind).
    void LockChapter();
    // The card's tap: the tap action with the row's id.
    void OnClickChapterStart();
    // The grade arrows: the group's row one grade up (next) or down; nothing when that grade has no row.
    void OnClickDifficultySelect(bool isNext);

    const Qorvel::ChapterCommonInfoData& ChapterCommonInfo() const { return _ChapterCommonInfo; }
    bool IsChapterOpen() const { return _isChapterOpen; }

    Qorvel::ChapterCommonInfoData _ChapterCommonInfo;
    int _chapterId = 0;
    ClickAction _cbClick;
    engine::Image* _CoverImage = nullptr;
    std::string _SpriteAtlas;
    engine::Text* _textDifficult = nullptr;
    std::string format = GradeNameFormat;
    std::vector<engine::SceneObject*> _goNightmareEffect;
    engine::SceneObject* _goPrevButton = nullptr;
    engine::SceneObject* _goNextButton = nullptr;
    std::vector<engine::SceneObject*> _lockObject;
    bool _isChapterOpen = false;

protected:
    void Awake() override;
};
