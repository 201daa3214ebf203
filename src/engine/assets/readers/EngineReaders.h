#pragma once
// The template readers of the engine's components, by area (called by RegisterEngineComponentReaders).

namespace engine {

void RegisterUiComponentReaders();        // transforms, canvases, graphics, layout
void RegisterWidgetComponentReaders();    // buttons, toggles, sliders, scroll views, input, drop-downs, cameras
void RegisterAnimationComponentReaders(); // clips, animators, skeletal models, particles, timelines, lines
void RegisterAudioComponentReaders();     // audio sources

} // namespace engine
