#pragma once
// Lets view templates hold the sound hooks under their class names ("UISoundRoot", "UISoundAwake",
// "UISoundClick", "AttachSound", "AnimationAttatchSound", "play_sound", "EventSoundAttach") and animator
// states the behaviour "ButtonAction". Clip fields name audio clips by address (docs/view-templates.md).
void RegisterSoundHookReaders();
