/*
 * Binds the time-over popup's animation and its ScreenOff objects, then lets Setup switch those
 * objects off; binding has to come first, since Setup works only on what the list holds by then.
 */
#include "game/multi/MultiModeViews.h"

#include "game/multi/MultiPlayManager.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/widgets/Button.h"
#include "state/records/InGameInfo.h"

#include <fmt/format.h>

#include <algorithm>


void MultiModeTimeOverEffectPopup::DescribeBindings(engine::ViewBindings<MultiModeTimeOverEffectPopup>& b) {
    b.Bind(&MultiModeTimeOverEffectPopup::_animation, "");
    b.Bind(&MultiModeTimeOverEffectPopup::_screenOffObjs, {"ScreenOff"});
}

void MultiModeTimeOverEffectPopup::Setup() {
    for (engine::SceneObject* screenOff : _screenOffObjs) {
        // Null entries are skipped.
        if (screenOff) {
            screenOff->SetActive(false);
        }
    }
}
