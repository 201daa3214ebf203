/*
 * Registers the race mode's popup views, then adds its template keys to the list that the startup
 * code keeps for the lobby.
 */
#include "game/multi/MultiWiring.h"

#include "game/multi/MultiModeCommonCRT.h"
#include "game/multi/MultiModeNewSeasonPopup.h"
#include "game/multi/MultiModeRankingPopup.h"
#include "game/multi/MultiModeResult.h"
#include "game/multi/MultiModeSeasonResultPopup.h"
#include "game/startup/StartupWiring.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

void InstallMulti() {
    RegisterMultiPopupViews();
    RegisterMultiResultViews();
    std::vector<std::string>& preload = Startup::ExtraLobbyTemplateKeys();
    for (std::string_view key : {MultiModeSeasonResultPopup::ResourceKey.key, MultiModeNewSeasonPopup::ResourceKey.key,
                                 MultiModeRankingPopup::ResourceKey.key, MultiModeResult::ResourceKey.key,
                                 std::string_view(MultiModeCommonCRT::PoolGroup)}) {
        // The list is a reference shared with other wiring, so a key already there is left alone
        // and a second call adds nothing.
        if (std::find(preload.begin(), preload.end(), key) == preload.end()) {
            preload.emplace_back(key);
        }
    }
}
