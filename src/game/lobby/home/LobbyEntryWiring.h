#pragma once
// What the lobby entry binds at start-up: its view classes, its lobby view templates in the start-up chain's
// lobby preload, the game-start, race-season and craft-list handlers in the dispatch table's build, the lobby
// scene's intro check, and the scene "Lobby" (StageLobby). Call once with the start-up road, before the first
// scene loads; calling again changes nothing.

namespace engine {
class SceneManager;
}

namespace LobbyEntry {

void Install(engine::SceneManager& scenes);

} // namespace LobbyEntry
