// 3D sounds tied to an entity of the galaxy, for camera 0: a one-shot sound at an entity, a
// looping sound kept at its entity from frame to frame, and the hand-over of a playing sound
// to the sound system so that it fades out after its owner has gone.
#pragma once

#include "engine/math/vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Entity;
class GalaxyPositionOffset;
class Sound3D;
class SoundInstanceHandle;
class SoundData;

// The entity's distance to camera 0 was computed this frame and is below the audible distance.
bool IsSoundAudibleAtEntity(const SoundData& data, const Entity* entity);
// The entity's render position for camera 0 moved by the offset, relative to camera 0 and
// in its axes.
Vector3 SoundPositionAtEntity(const Entity* entity, const GalaxyPositionOffset& offset);

// Plays the named sound once at the entity when it exists and is audible there.
void PlaySoundAtEntity(const Char* name, const Entity* entity, const GalaxyPositionOffset& offset);
// Keeps a looping sound at its entity: plays it there while audible, stops it otherwise.
void UpdateSoundAtEntity(Sound3D& sound, const Entity* entity, const GalaxyPositionOffset& offset);
// Starts an entity's sound handle at the entity, or keeps it playing there, while audible;
// out of hearing it stops (with its fade-out).
void KeepSoundPlayingAtEntity(SoundInstanceHandle& handle, const Entity* entity, const GalaxyPositionOffset& offset);
// Hands a playing sound to the sound system, which fades it out; the owner's sound is left
// without a channel, so the owner can go without cutting it off.
void ReleaseSoundWithFadeOut(Sound3D& sound);

}  // namespace Zorv
