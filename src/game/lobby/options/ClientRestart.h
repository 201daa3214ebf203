#pragma once
// The two ways the account screens leave the running client: the restart through the scene "Clear" (which
// wipes every scene object and starts again from "Intro"), and quitting the application. Main thread only.

namespace lobby {

// Moves to "Clear" through the scene loader; logged and nothing else without a loader.
void RestartClient();
// Quits the application (the device service's quit).
void QuitApplication();

} // namespace lobby
