#pragma once
// The paths of the developer requests. Developer builds only, so that no binary that ships names them.

#include <string_view>

namespace Qorvel::Paths {

inline constexpr std::string_view CheatAddItem = "cheat/add-item";
// "additem" keeps its own spelling.
inline constexpr std::string_view CheatAddItemTyped = "cheat/add-Item";
inline constexpr std::string_view CheatSetStamina = "cheat/set-stamina";
inline constexpr std::string_view CheatAddAllGem = "cheat/add-all-gem";
inline constexpr std::string_view CheatAddAllScroll = "cheat/add-all-scroll";
inline constexpr std::string_view CheatAddCharacter = "cheat/add-character";
inline constexpr std::string_view CheatClearTutorial = "cheat/cheat-clear-tutorial";
inline constexpr std::string_view CheatAddCardDraw = "cheat/add-card-draw";
inline constexpr std::string_view CheatAddCardDeck = "cheat/add-card-deck";
inline constexpr std::string_view CheatSetHp = "cheat/add-hp";
inline constexpr std::string_view CheatAddBadge = "cheat/add-badge";
inline constexpr std::string_view CheatDirectBoss = "cheat/direct-boss";
inline constexpr std::string_view CheatClearStage = "cheat/clear-stage";
// Followed by the mission id.
inline constexpr std::string_view CheatMissionClear = "cheat/mission/clear/";

// Of the run
inline constexpr std::string_view AddCook = "cheat/add-cook";
inline constexpr std::string_view ChangeStage = "cheat/change-stage";

} // namespace Qorvel::Paths
