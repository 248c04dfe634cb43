/*
 * Plays an entity's explosion from a definition picked at random. Setup picks an index once, Start
 * sets the clock to zero, and each Update advances the clock, starts the sub-explosions whose
 * moment has come and tells the caller when to hide the mesh. Only the index is stored, and
 * GetDefinition looks the definition up again on each use, so a reload of the explosion data
 * leaves no stale definition pointer here.
 */
#include "game/render/effect/explosion_effect.h"

#include "engine/archive/archive.h"

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/entity_sounds.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/render/render_scene.h"

namespace Zorv {

void ExplosionEffect::Setup(Entity* owner, ExplosionEffectDefGroupRef* groupRef) {
    ZV_ASSERT_MSG(m_pOwner == nullptr, u"owner == NULL");
    m_pOwner = owner;
    m_pGroupRef = groupRef;
    // Without a group the index stays -1, so GetDefinition returns null and the explosion plays
    // nothing.
    if (groupRef == nullptr || g_ExplosionEffectSystem == nullptr) return;
    const ExplosionEffectDefGroup* group = g_ExplosionEffectSystem->FindExplosionEffectGroup(*groupRef);
    // Stream 0 is used only when there is something to choose from, so a missing or empty group
    // does not advance it.
    if (group != nullptr && group->GetNumDefinitions() > 0) {
        m_DefinitionIndex = g_Core->GetRandomStream(0).GetRandomIndex(group->GetNumDefinitions());
    }
}

ExplosionEffectDef* ExplosionEffect::GetDefinition() const {
    if (m_DefinitionIndex < 0 || m_pGroupRef == nullptr || g_ExplosionEffectSystem == nullptr) return nullptr;
    ExplosionEffectDefGroup* group = g_ExplosionEffectSystem->FindExplosionEffectGroup(*m_pGroupRef);
    // A group that a reload emptied has no definition to play.
    if (group == nullptr || group->GetNumDefinitions() == 0) return nullptr;
    // The index can be older than the group's present contents, after a reload or from a saved
    // record: index 5 in a group of 3 plays definition 2.
    return &group->GetDefinition(m_DefinitionIndex % group->GetNumDefinitions());
}

bool ExplosionEffect::Update(float dt) {
    if (!m_IsActive) return false;
    const float old = m_ElapsedTime;
    const float now = old + dt;
    ExplosionEffectDef* definition = GetDefinition();
    if (definition == nullptr) {
        // The clock runs on without a definition, so one that turns up later does not replay
        // moments that have passed.
        m_ElapsedTime = now;
        return false;
    }
    for (int i = 0; i < definition->subExplosions.Size(); ++i) {
        const float playTime = definition->subExplosions[i].playTime;
        // The interval includes old and excludes now, and the next one begins at this now, so no
        // moment is missed or played twice. With dt 0.1, a playTime of 0 starts in the first
        // update and one of 0.1 in the second. An update with dt 0 starts nothing.
        if (playTime >= old && now > playTime) StartSubExplosion(i, *definition);
    }
    m_ElapsedTime = now;
    // The same interval test, so the caller is told once. A negative time is never reported by a
    // clock that starts at 0.
    return definition->makeMeshInvisibleTime >= old && now > definition->makeMeshInvisibleTime;
}

void ExplosionEffect::StartSubExplosion(int index, ExplosionEffectDef& definition) {
    ZV_ASSERT_MSG(index >= 0 && index < definition.subExplosions.Size(),
                  u"subExplosionIndex >= 0 && subExplosionIndex < def.subExplosions.Size()");
    if (index < 0 || index >= definition.subExplosions.Size()) return;
    ExplosionEffectDef::SubExplosionDef& sub = definition.subExplosions[index];
    using Type = ExplosionEffectDef::SubExplosionType;
    // Any other type makes no effect, no shake and no sound.
    if (sub.type != Type::Effect && sub.type != Type::Sound) return;
    if (sub.type == Type::Effect) {
        GalaxyPositionOffset offset;
        GalaxyOrientation orientation(0, Matrix33::Identity());
        if (sub.location == ExplosionEffectDef::SubExplosionLocation::Surface) {
            const IMesh* meshPart = m_pOwner != nullptr ? m_pOwner->GetIMeshPtr() : nullptr;
            ZV_ASSERT_MSG(meshPart != nullptr, u"owner->GetIMeshPtr() != NULL");
            const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
            // The effect sits on the chosen vertex and is turned by its normal. With no mesh or no
            // vertices it keeps the default offset and faces along the x axis.
            if (mesh != nullptr && mesh->GetData().GetVertices().Size() > 0) {
                const auto& vertices = mesh->GetData().GetVertices();
                // From the presentation stream: which vertex flares is a look, not a decision.
                const Mesh::Vertex& vertex = vertices[g_Core->GetRandomStream(1).GetRandomIndex(vertices.Size())];
                offset = GalaxyPositionOffset(0, vertex.position);
                orientation = GalaxyOrientation(0, vertex.normal);
            } else {
                orientation = GalaxyOrientation(0, Vector3(1.0f, 0.0f, 0.0f));
            }
        } else if (sub.location != ExplosionEffectDef::SubExplosionLocation::Center) {
            orientation = GalaxyOrientation(1, Matrix33::Identity());
        }
        AttachedEffectParams params(&sub.particleSystemName, m_pOwner, offset, orientation, u"", 0);
        params.alwaysCreate = true;
        if (g_EffectSystem != nullptr) {
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Explosion, nullptr, params, 0.0f);
        }
    }
    // Both types reach this point, so a Sound entry can shake the camera and an Effect entry also
    // plays a sound.
    if (sub.cameraShakeMaxSize > 0.0f && sub.cameraShakeStrength != 0.0f && g_RenderScene != nullptr) {
        g_RenderScene->StartShake(m_pOwner, Vector3(), sub.cameraShakeStrength, sub.cameraShakeDuration,
                                  sub.cameraShakeMaxSize);
    }
    PlaySubExplosionSound(index, definition);
}

void ExplosionEffect::PlaySubExplosionSound(int index, ExplosionEffectDef& definition) {
    ZV_ASSERT_MSG(index >= 0 && index < definition.subExplosions.Size(),
                  u"subExplosionIndex >= 0 && subExplosionIndex < def.subExplosions.Size()");
    // Checked here too because the method is public and can be called without StartSubExplosion.
    if (index < 0 || index >= definition.subExplosions.Size()) return;
    const SoundID& sound = definition.subExplosions[index].explosionSounds.GetNext();
    PlaySoundAtEntity(sound.GetName(), m_pOwner, GalaxyPositionOffset());
}

void ExplosionEffect::ReadSavedState(Archive& archive) {
    // The index is not checked against the group here: GetDefinition returns null for a negative
    // one and wraps one that is too large.
    archive.ReadInt(u"defIndex", m_DefinitionIndex);
    archive.ReadBool(u"isStarted", m_IsActive);
    archive.ReadFloat(u"totalTimeElapsed", m_ElapsedTime);
}

void ExplosionEffect::WriteSavedState(Archive& archive) const {
    archive.WriteInt(u"defIndex", m_DefinitionIndex);
    archive.WriteBool(u"isStarted", m_IsActive);
    archive.WriteFloat(u"totalTimeElapsed", m_ElapsedTime);
}

}  // namespace Zorv
