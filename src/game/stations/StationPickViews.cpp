/*
 * Registers view classes by name for templates. Only SnackInfo and SnackViewPopup also read an
 * "atlas" field from the template; SnackView gets its atlas as a Setup argument instead.
 */
#include "game/stations/StationPickViews.h"

#include "app/UIViewController.h"
#include "game/stations/ChangeCardPopup.h"
#include "game/stations/SnackChangePopup.h"
#include "game/stations/SnackInfo.h"
#include "game/stations/SnackReinforcePopup.h"
#include "game/stations/SnackView.h"
#include "game/stations/SnackViewPopup.h"

void RegisterStationPickViews() {
    RegisterViewClass<SnackInfo>("SnackInfo", [](SnackInfo& view, engine::ComponentFields<SnackInfo>& fields) {
        fields.Read("atlas", view._atlas);
    });
    RegisterViewClass<SnackView>("SnackView");
    // The atlas read here is the one SnackViewPopup::Setup draws its sprite from, so it has to
    // stay in step with the template's field name.
    RegisterViewClass<SnackViewPopup>("SnackViewPopup",
                                      [](SnackViewPopup& view, engine::ComponentFields<SnackViewPopup>& fields) {
                                          fields.Read("atlas", view._atlas);
                                      });
    RegisterViewClass<ChangeCardPopup>("ChangeCardPopup");
    RegisterViewClass<SnackChangePopup>("SnackChangePopup");
    RegisterViewClass<SnackReinforcePopup>("SnackReinforcePopup");
}
