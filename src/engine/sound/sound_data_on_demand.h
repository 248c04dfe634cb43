// A program that never starts the audio system (the converter) may have the sound table read
// on demand: the first look-up in an empty table calls the loader once.
#pragma once

namespace Zorv {

class SoundDataPool;

// Null (the default) turns it off again, and lets the next look-up call a new loader.
void SetSoundTableLoadOnDemand(void (*load)(SoundDataPool& pool));

}  // namespace Zorv
