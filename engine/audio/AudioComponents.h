#pragma once

namespace engine {

// Registers the audio component types under their names for content ("AudioSource"). Once at
// start-up; calling again does nothing.
void RegisterAudioComponents();

} // namespace engine
