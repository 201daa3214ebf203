/*
 * Draws one snack from its buff row and reports taps on it. The overload taking a snack id looks
 * the row up and hands it, or an empty row, to the overload that does the drawing. That one sets
 * the sprite, name label, silhouette and grade effect afresh, so the same object can be set up
 * repeatedly for different rows. It also stores the index and callback that OnClickSnack later
 * uses.
 */
#include "game/stations/SnackInfo.h"

#include "app/Util.h"
#include "game/cards/InstanceBuffViews.h"
#include "game/stations/StationPicks.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

bool SnackInfo::HasSprite(const std::string& atlas, const std::string& name) {
    if (atlas.empty() || name.empty()) {
        return false;
    }
    // Without a current catalog, or when the atlas does not load, the answer is false, the same as
    // for a missing sprite.
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    const auto loaded = catalog ? catalog->LoadBuiltIn<engine::SpriteAtlas>(atlas) : nullptr;
    return loaded && loaded->Find(name) != nullptr;
}

void WarnMissingSnackSprite(const std::string& atlas, const Qorvel::InstanceBuffData& row) {
    if (!SnackInfo::HasSprite(atlas, row.Resources)) {
        stationpicks::PickLog.Warning("리소스 없음 - " + row.Id + " - " + row.Resources);
    }
}

void SnackInfo::DescribeBindings(engine::ViewBindings<SnackInfo>& b) {
    b.Bind(&SnackInfo::_snack, "Snack");
    b.Bind(&SnackInfo::_snackImage, "Snack/Image");
    b.Bind(&SnackInfo::_nameController, "Snack/Name");
    b.Bind(&SnackInfo::_silhouette, "Silhouette");
    b.Bind(&SnackInfo::_silhouetteImage, "Silhouette/Image");
    b.Bind(&SnackInfo::_animation, "");
    b.Bind(&SnackInfo::_goEffDisappear, "EffDisappear");
    b.Bind(&SnackInfo::_goEff, {"Eff/0", "Eff/1", "Eff/2", "Eff/3"});
}

void SnackInfo::Awake() {
    ScrollItem::Awake();
    Handlers().Register("OnClickSnack", this, &SnackInfo::OnClickSnack);
}

void SnackInfo::SetUp(int index, const Qorvel::InstanceBuffData& buffInfo, IndexCallback cbClick, bool isSilhouette,
                      bool isEffect) {
    if (_snackImage) {
        // An empty row stands for "no snack", so its missing sprite is not worth a warning.
        if (!buffInfo.Id.empty()) {
            WarnMissingSnackSprite(_atlas, buffInfo);
        }
        _snackImage->SetSprite(_atlas, buffInfo.Resources);
        _snackImage->SetColor(engine::Color::White());
    }
    if (_nameController) {
        _nameController->SetUp(buffInfo);
        if (buffInfo.Id.empty()) {
            // No row: no grade marks either (an empty row would read as grade 0).
            for (engine::SceneObject* mark : {_nameController->_goStar1, _nameController->_goStar2,
                                              _nameController->_goStar3, _nameController->_goFishBone,
                                              _nameController->_goSeason}) {
                util::Show(mark, false);
            }
            if (_nameController->_nameText) {
                _nameController->_nameText->SetText(std::string());
            }
        }
    }
    _index = index;
    // Every effect goes off first; otherwise a grade shown by an earlier set-up would stay lit
    // beside the new one.
    for (engine::SceneObject* effect : _goEff) {
        util::Show(effect, false);
    }
    util::Show(_goEffDisappear, false);
    util::Show(_silhouette, isSilhouette);
    util::Show(_snack, !isSilhouette);
    _cbClick = std::move(cbClick);
    // The grade is the index into _goEff. With the four bound effects, grade 2 shows "Eff/2",
    // while grade 4 or -1 shows none.
    if (isEffect && !buffInfo.Id.empty() && buffInfo.Grade >= 0 && buffInfo.Grade < static_cast<int>(_goEff.size())) {
        util::Show(_goEff[static_cast<std::size_t>(buffInfo.Grade)], true);
    }
}

void SnackInfo::SetUp(int index, const std::string& snackId, IndexCallback cbClick, bool isSilhouette, bool isEffect) {
    const Qorvel::InstanceBuffData* row = stationpicks::SnackRow(snackId);
    // The conditional makes a temporary row that lives until the call returns; the callee must not
    // keep a reference to it.
    SetUp(index, row ? *row : Qorvel::InstanceBuffData{}, std::move(cbClick), isSilhouette, isEffect);
}

int SnackInfo::ShownEffect() const {
    // Read back from the scene objects, not from a stored grade, so it reflects what is switched
    // on now.
    for (std::size_t i = 0; i < _goEff.size(); ++i) {
        if (_goEff[i] && _goEff[i]->ActiveSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SnackInfo::OnClickSnack() {
    if (_cbClick) {
        _cbClick(_index);
    }
}

void SnackInfo::RemoveEffect() {
    // Only starts the clip; the effect objects are not switched off here.
    if (_animation) {
        _animation->Play("SnackFadeOut");
    }
}
