#pragma once
// Everything the client's features register before the first scene loads: their views and template readers,
// their reply handlers, their scenes and preloaded templates, and the calls one feature makes into another
// that lives in a separate folder. Main thread, once per process.

namespace engine {
class SceneManager;
} // namespace engine

namespace Game {

void Install(engine::SceneManager& scenes);

// Points the cross-feature calls (the lobby HUD and home page as the missions, the shop and the mail see them;
// the rewarded advert and the reward popup as the lobby sees them) at the real views. Install calls it; tests
// that clear the calls call it again.
void LinkFeatures();

} // namespace Game
