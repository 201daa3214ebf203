/*
 * Fills a snack card's bound widgets from one owned snack. Setup turns the snack's buff id into a
 * table row and draws each widget that is bound, so the card keeps no snack state of its own
 * between calls. The widgets are tested for null one by one, which lets a template leave some of
 * them out.
 */
#include "game/stations/SnackView.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/StationPicks.h"
#include "state/records/UserInstanceBuffInfo.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SnackView::DescribeBindings(engine::ViewBindings<SnackView>& b) {
    b.Bind(&SnackView::_snackImage, "Image");
    b.Bind(&SnackView::_graySnackImage, "GrayImage");
    b.Bind(&SnackView::_goStar, {"Stars/1", "Stars/2", "Stars/3"});
    b.Bind(&SnackView::_goFishBone, "FishBone");
    b.Bind(&SnackView::_goSeason, "Season");
    b.Bind(&SnackView::_textSnackDesc, "Desc");
    b.Bind(&SnackView::_textSnackName, "Name");
}

void SnackView::Setup(const Qorvel::UserInstanceBuffInfo& snack, const std::string& atlas) {
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    const Qorvel::InstanceBuffData* found =
        table && snack.InstanceBuffId ? table->GetInstanceBuff(*snack.InstanceBuffId) : nullptr;
    if (!found) {
        stationpicks::PickLog.Error("요리 정보 없음");
    }
    // Without a row the card is drawn empty rather than left showing its last snack.
    const Qorvel::InstanceBuffData row = found ? *found : Qorvel::InstanceBuffData{};
    if (found) {
        WarnMissingSnackSprite(atlas, row);
    }
    for (engine::Image* image : {_snackImage, _graySnackImage}) {
        if (image) {
            image->SetSprite(atlas, row.Resources);
        }
    }
    // Marks change only when exactly three stars are bound, which keeps the star index in range;
    // otherwise the fish bone and season mark are left as they were too. All marks go dark first
    // because the card may be reused. Grade 2 lights Stars/1 and Stars/2, grade 0 shows the fish
    // bone, and a grade such as 4 or -1 falls through to the season mark.
    if (_goStar.size() == 3) {
        for (engine::SceneObject* star : _goStar) {
            util::Show(star, false);
        }
        util::Show(_goFishBone, false);
        util::Show(_goSeason, false);
        if (found) {
            if (row.Grade >= 1 && row.Grade <= 3) {
                for (int i = 0; i < row.Grade; ++i) {
                    util::Show(_goStar[static_cast<std::size_t>(i)], true);
                }
            } else if (row.Grade == 0) {
                util::Show(_goFishBone, true);
            } else {
                util::Show(_goSeason, true);
            }
        }
    }
    if (_textSnackDesc) {
        _textSnackDesc->SetText(found ? StringHelper::GetInstanceBuffDesc(row) : std::string());
    }
    if (_textSnackName) {
        _textSnackName->SetText(found ? StringHelper::GetInstanceBuffName(row) : std::string());
    }
}
