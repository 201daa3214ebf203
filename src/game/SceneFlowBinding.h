#pragma once
// Plugs the battle, the battle HUD, the battle root and chapter pages, the client state's reset and the developer
// console into the scene moves and the restart of the view frame (SceneFlowHooks), and registers the template
// readers of the curtain and of those views. Call once at start-up; calling again changes nothing.
void BindSceneFlow();
