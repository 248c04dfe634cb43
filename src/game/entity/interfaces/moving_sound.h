// The moving-sound part of an entity: the looping sound that follows it (an engine hum, a
// jump charge). The entity names the sound its state calls for; every sound update brings
// the playing sound to it: the replaced sound is stopped (faded when it has a fade-out) and
// the current one kept playing at the entity. Releasing the entity stops both.
#pragma once

#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;
class SoundInstanceHandle;

class IMovingSound {
public:
    explicit IMovingSound(Entity* owner) : m_pOwner(owner) {}
    // Both sounds must have been stopped (the galaxy does it when it releases the entity).
    virtual ~IMovingSound();
    IMovingSound(const IMovingSound&) = delete;
    IMovingSound& operator=(const IMovingSound&) = delete;

    // The sound handle of the entity that should be sounding now, or null for silence.
    virtual SoundInstanceHandle* GetCurrentSound() = 0;

    // One sound update: a changed sound replaces the current one, the replaced one stops, the
    // current one plays on at the entity.
    void UpdateSound();
    // Stops and forgets both sounds.
    void StopSounds();

    Entity* GetOwner() const { return m_pOwner; }
    SoundInstanceHandle* GetPlayingSound() const { return m_currSound; }
    SoundInstanceHandle* GetReplacedSound() const { return m_prevSound; }

private:
    Entity* m_pOwner;
    SoundInstanceHandle* m_currSound = nullptr;
    SoundInstanceHandle* m_prevSound = nullptr;
};

// The sound update of every listed entity that has the part (the galaxy's list of moving,
// living entities).
void UpdateMovingSounds(const Galaxy::EntityList& entities);

}  // namespace Zorv
