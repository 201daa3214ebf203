#pragma once
// The race mode's wiring for Game::Install: its popup views and the templates the lobby preloads. Its reply
// handlers are bound by the lobby entry (RegisterMultiplayHandlers). Idempotent.

void InstallMulti();
