#pragma once
// The season result (template "MultiMode_SeasonResult_Popup"): the player's record of the finished season (or the
// no-record marks when it scored nothing), the season's chapter, the current rift grade and the reward icons.
// A season or chapter row that is missing leaves its part as the template drew it and logs the miss. Main
// thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "net/messages/MultiplayerMessages.h"

#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine
class ItemSlot;

class MultiModeSeasonResultPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_SeasonResult_Popup"};
    static constexpr const char* ChapterAtlas = "Assets/Bundles/Atlas/Chapter.spriteatlas";

    MultiModeSeasonResultPopup() = default;
    MultiModeSeasonResultPopup(const MultiModeSeasonResultPopup& other)
        : UIBasePopup(other), _atlasChapter(other._atlasChapter) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeSeasonResultPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("atlasChapter", view._atlasChapter);
    }

    // Draws the record (rank, grade, best time and score only with a score), the chapter, the new grade and
    // the first reward stacks on the icons, hiding the icons left over.
    void Setup(const Qorvel::LocalResponse::MultiplaySeasonResult& result);
    void OnClickClose() { Close(); }

    engine::Text* _textRanking = nullptr;
    engine::Text* _textRiftGrade = nullptr;
    engine::Text* _textBestTime = nullptr;
    engine::Text* _textScore = nullptr;
    engine::Text* _textChapterName = nullptr;
    engine::Image* _imageChapter = nullptr;
    engine::SceneObject* _goRewardPivot = nullptr;
    engine::Text* _textNewRiftGrade = nullptr;
    // 0 and 1 stand for "no record", 2 for the record.
    std::vector<engine::SceneObject*> _recordObj;
    std::vector<ItemSlot*> _rewardList;
    std::string _atlasChapter = ChapterAtlas;

protected:
    void Awake() override;
};
