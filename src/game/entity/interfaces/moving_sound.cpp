/*
 * Keeps an entity's current sound playing at its place and swaps it when GetCurrentSound returns a
 * different handle. UpdateMovingSounds drives this for a list of entities, skipping null ones and
 * those without the part. StopSounds has to run before destruction, because the destructor asserts
 * that both handles are null.
 */
#include "game/entity/interfaces/moving_sound.h"

#include "engine/debug/assert.h"
#include "engine/sound/sound_instance_handle.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/effect/entity_sounds.h"

namespace Zorv {

IMovingSound::~IMovingSound() {
    ZV_ASSERT_MSG(m_prevSound == nullptr, u"m_prevSound == NULL");
    ZV_ASSERT_MSG(m_currSound == nullptr, u"m_currSound == NULL");
}

void IMovingSound::UpdateSound() {
    SoundInstanceHandle* wanted = GetCurrentSound();
    if (wanted != m_currSound) {
        if (m_prevSound != nullptr) m_prevSound->Stop();
        m_prevSound = m_currSound;
        m_currSound = wanted;
    }
    // Stops the sound just replaced before the new one plays, so m_prevSound is null again on
    // return.
    if (m_prevSound != nullptr) {
        m_prevSound->Stop();
        m_prevSound = nullptr;
    }
    if (m_currSound != nullptr) KeepSoundPlayingAtEntity(*m_currSound, m_pOwner, GalaxyPositionOffset());
}

void IMovingSound::StopSounds() {
    if (m_prevSound != nullptr) m_prevSound->Stop();
    if (m_currSound != nullptr) m_currSound->Stop();
    m_prevSound = nullptr;
    m_currSound = nullptr;
}

void UpdateMovingSounds(const Galaxy::EntityList& entities) {
    for (Entity* entity : entities) {
        if (IMovingSound* sound = entity != nullptr ? entity->GetIMovingSoundPtr() : nullptr) sound->UpdateSound();
    }
}

}  // namespace Zorv
