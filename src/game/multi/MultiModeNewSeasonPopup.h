#pragma once
// The new-season popup (view template "MultiMode_NewSeason_Popup"), opened when the season equipment is handed
// out: the season title, the first rift grade's chapter, the season cook's snack with its grade marks, the
// season's equipment kind and a countdown to the season's end that stops at zero. A missing season, rift,
// chapter, snack or equipment row leaves its part as the template drew it and logs the miss. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/BuffData.h"
#include "state/records/UserEquipment.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine
class ItemSlot;

class MultiModeNewSeasonPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"MultiMode_NewSeason_Popup"};
    static constexpr const char* ChapterAtlas = "Assets/Bundles/Atlas/Chapter.spriteatlas";
    static constexpr const char* InstanceBuffAtlas = "Assets/Bundles/Atlas/InstanceBuff.spriteatlas";

    MultiModeNewSeasonPopup() = default;
    MultiModeNewSeasonPopup(const MultiModeNewSeasonPopup& other)
        : UIBasePopup(other), _atlasChapter(other._atlasChapter), _atlasInstanceBuff(other._atlasInstanceBuff) {}
    static void DescribeBindings(engine::ViewBindings<MultiModeNewSeasonPopup>& b);
    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIBasePopup::ReadViewFields(view, fields);
        fields.Read("atlasChapter", view._atlasChapter);
        fields.Read("atlasInstanceBuff", view._atlasInstanceBuff);
    }

    // Draws the season `seasonId` and starts the countdown. The equipment handed out is kept, not drawn: the
    // icon shows the season's equipment kind.
    void Setup(int seasonId, const Qorvel::UserEquipment& equipment);
    // The snack detail popup of the season cook's snack; nothing without one.
    void OnClickSnack();
    void OnClickClose() { Close(); }

    // Which grade marks a snack grade lights: 1 to 3 marks 1 to grade, 0 mark 0, any other grade mark 4.
    static std::vector<bool> GradeMarks(int grade, std::size_t markCount);

    int SeasonId = 0;
    Qorvel::UserEquipment Equipment;

    engine::Text* _textTitleName = nullptr;
    engine::Text* _chapterName = nullptr;
    engine::Image* _imageChapter = nullptr;
    engine::Image* _seasonBuffImage = nullptr;
    engine::Text* _seasonBuffName = nullptr;
    engine::Text* _seasonBuffDesc = nullptr; // template text
    engine::Text* _seasonTime = nullptr;
    std::vector<engine::SceneObject*> _seasonBuffGradeObjs;
    ItemSlot* _seasonEquipment = nullptr;
    engine::Text* _equipName = nullptr;
    std::optional<Qorvel::InstanceBuffData> _snackData;
    std::string _atlasChapter = ChapterAtlas;
    std::string _atlasInstanceBuff = InstanceBuffAtlas;

protected:
    void Awake() override;

private:
    engine::Routine CoCountdown(std::int64_t endUnixSeconds);
};
