/*
 * Decides whether a 3D sound can be heard at an entity and where it lies for the listener, then
 * starts, moves or stops it. The three functions that play sounds ask IsSoundAudibleAtEntity first
 * and compute a position only when it agrees, so inaudible sounds cost no transform. An entity
 * without a render part counts as inaudible.
 */
#include "game/render/effect/entity_sounds.h"

#include "engine/sound/sound.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_instance_handle.h"
#include "engine/sound/sound_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/render_scene.h"

namespace Zorv {

namespace {

// Audibility and position must come from the same camera, so both functions take this index.
constexpr int kSceneCamera = 0;

}  // namespace

bool IsSoundAudibleAtEntity(const SoundData& data, const Entity* entity) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    // Validity is tested before the distance is read below, so an outdated distance never decides.
    // The comparison there is strict: an entity exactly at the threshold is not heard.
    if (render == nullptr || !render->IsDistanceToCameraValid(kSceneCamera)) return false;
    // The audible distance is the sound's play threshold.
    return render->GetDistanceToCamera(kSceneCamera) < data.threshold;
}

Vector3 SoundPositionAtEntity(const Entity* entity, const GalaxyPositionOffset& offset) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    // A zero vector is the camera's own position, not an error mark. The callers here have already
    // ruled out a missing render part through the audibility test.
    if (render == nullptr) return Vector3();
    const GalaxyBasis basis = render->GetBasisForCamera(kSceneCamera);
    const GalaxyPosition position = offset.GetPosition(basis.Pos, basis.Rot);
    if (g_RenderScene == nullptr) return Vector3();
    const GalaxyBasis camera = g_RenderScene->GetCameraBasis(kSceneCamera);
    const Vector3 v = camera.Pos.GetVectorTo(position);
    // Into the camera's axes: the components along its right, up and view rows.
    const Vector3 right = camera.Rot.GetCross();
    const Vector3 up = camera.Rot.GetUp();
    const Vector3 forward = camera.Rot.GetForward();
    // Three dot products turn the offset into camera axes. With a right row of (0, 0, 1) and v =
    // (0, 0, 5), the result is (5, 0, 0).
    return {v.x * right.x + v.y * right.y + v.z * right.z, v.x * up.x + v.y * up.y + v.z * up.z,
            v.x * forward.x + v.y * forward.y + v.z * forward.z};
}

void PlaySoundAtEntity(const Char* name, const Entity* entity, const GalaxyPositionOffset& offset) {
    if (name == nullptr || name[0] == 0 || g_SoundSystem == nullptr) return;
    SoundData* data = g_SoundSystem->GetSoundDataPool().FindSoundData(name, false);
    // An unknown name or an inaudible entity drops the request; it is not kept for when the entity
    // comes into range.
    if (data == nullptr || !IsSoundAudibleAtEntity(*data, entity)) return;
    g_SoundSystem->CreateSound3D(name, SoundPositionAtEntity(entity, offset));
}

void UpdateSoundAtEntity(Sound3D& sound, const Entity* entity, const GalaxyPositionOffset& offset) {
    SoundData* data = sound.GetSoundData();
    if (data == nullptr || g_SoundSystem == nullptr) return;
    if (IsSoundAudibleAtEntity(*data, entity)) {
        // Stored before PlaySound, so that the call works with the current position.
        sound.position = SoundPositionAtEntity(entity, offset);
        g_SoundSystem->PlaySound(&sound, -1.0f, 255.0f, data->fadeInTime);
    } else if (sound.GetChannel() != -1) {
        // Channel -1 means the sound holds no channel, so there is nothing to fade.
        sound.FadeOut();
    }
}

void KeepSoundPlayingAtEntity(SoundInstanceHandle& handle, const Entity* entity, const GalaxyPositionOffset& offset) {
    // Resolving comes first because the sound data is dereferenced next. A handle that does not
    // resolve is neither played nor stopped.
    if (!handle.ResolveSoundData()) return;
    if (IsSoundAudibleAtEntity(*handle.GetInstance().GetSoundData(), entity)) {
        handle.PlayAt(SoundPositionAtEntity(entity, offset));
    } else {
        handle.Stop();
    }
}

void ReleaseSoundWithFadeOut(Sound3D& sound) {
    if (g_SoundSystem != nullptr) g_SoundSystem->ReleaseWithFadeOut(sound);
}

}  // namespace Zorv
