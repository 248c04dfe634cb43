/*
 * Launches a cannon shell at a planet or star and later resolves its hit. Launch fills in the
 * shell entity's position, owner, target and parent, then posts at most one notice. Impact reads
 * the shell and the body it struck, gives the body a buff, shows the effects in the body's own
 * frame and finally releases the shell entity. The release has to come last, because the buff, the
 * effect direction and the random events are all taken from the shell. CheckTargetAfterLoad
 * applies the same planet-or-star test to a target that comes from a saved game.
 */
#include "game/entity/interfaces/combat/cannon_shell.h"

#include <string>

#include "game/entity/support/entity_display_name.h"

#include "engine/debug/assert.h"
#include "engine/math/galaxy_position.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/shield_effect.h"
#include "game/render/render_scene.h"

namespace Zorv {
namespace {

// Null answers false, so a missing target also trips the assert in Launch, while
// CheckTargetAfterLoad lets null through before it asks.
bool IsPlanetOrStar(const Entity* entity) {
    return entity != nullptr && (entity->GetIPlanetPtr() != nullptr || entity->GetIStarPtr() != nullptr);
}

// The name the local player knows the entity by.
std::u16string ShownName(const Entity* entity) { return GetEntityDisplayName(entity); }

// The impact point lies within this angle of the direction back to the shell.
constexpr float kImpactAngleVariance = 0.001f;

// For a matrix of perpendicular unit axes the transpose is the inverse, which is how Impact turns
// a galaxy direction into the body's frame. It does not invert a matrix that also scales.
Matrix33 Transposed(const Matrix33& m) {
    Matrix33 t;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) t.At(row, column) = m.At(column, row);
    }
    return t;
}

}  // namespace

void ICannonShell::Launch(const GalaxyBasis& basis, int playerIndex, Entity* target_, const Entity* source,
                          const Char* randomEventWarningId, bool announce, const Char* randomEventName) {
    if (owner == nullptr) return;
    // A shell without a definition still launches, but with speed 0.
    speed = def != nullptr ? def->startingSpeed : 0.0f;
    if (ISpatial* spatial = owner->GetISpatialPtr()) {
        spatial->basis = basis;
        spatial->basis.Rot.Orthonormalize();
    }
    if (IPlayerOwned* owned = owner->GetIPlayerOwnedPtr()) {
        owned->SetPlayerOwner(playerIndex, IPlayerOwned::kReasonOrdinary, true);
    }
    ZV_ASSERT_MSG(IsPlanetOrStar(target_), u"_target->GetIPlanetPtr() != NULL || _target->GetIStarPtr() != NULL");
    // The target is stored before the parent is compared with it, since the block below moves the
    // shell under whatever target now holds.
    target = target_;
    if (IChild* child = owner->GetIChildPtr()) {
        // The shell leaves its old parent before it joins the new one, so it is not listed under
        // both. A shell already under the target is left alone, and with a null target it only
        // leaves the old parent.
        if (child->GetParent() != target) {
            if (Entity* current = child->GetParent()) {
                if (IParent* parent = current->GetIParentPtr()) parent->RemoveChild(owner);
            }
            if (target != nullptr) {
                if (IParent* parent = target->GetIParentPtr()) parent->AddChild(owner);
            }
        }
    }
    // A null warning id marks an ordinary shell, which is reported only when its player is not the
    // local one. A shell with an id is a random event's and depends on announce alone, whoever
    // owns it.
    if (randomEventWarningId == nullptr) {
        const Galaxy* galaxy = source != nullptr ? source->GetGalaxy() : owner->GetGalaxy();
        const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
        // Without a player system the local index is -1, so a shell of player 0 or above then
        // counts as another player's.
        const int local = players != nullptr ? players->GetActivePlayerIndex() : -1;
        if (playerIndex != local) {
            PostGameEventWithFocus(u"CannonShellDetected", u"IDS_GAMEMESSAGE_CANNONSHELLDETECTED", ShownName(source).c_str(),
                                   owner);
        }
    } else if (announce) {
        PostGameEventWithDetails(u"RandomEventDetected", randomEventWarningId,
                                 {randomEventName != nullptr ? randomEventName : u"", ShownName(target).c_str()}, u"", {}, owner);
    }
}

void ICannonShell::Impact(Entity* impactTarget) {
    if (owner == nullptr) return;
    Entity* buff = nullptr;
    if (impactTarget != nullptr && def != nullptr) {
        IBuffContainer* buffs = impactTarget->GetIBuffContainerPtr();
        Entity* ownerPlayer = const_cast<Entity*>(TargetFilterSupport::GetOwnerPlayer(owner));
        // The buff is kept in a local because the random events are handed over to it further
        // down. It stays null when the body has no buff container or the definition names no valid
        // buff.
        if (buffs != nullptr && def->buffToApplyOnImpact.IsValid()) {
            buff = buffs->AddBuff(def->buffToApplyOnImpact, owner, ownerPlayer, owner, nullptr, 0, 0.0f, 0.0f,
                                  Vector3(0.0f, 0.0f, 0.0f));
        }
        // The body absorbs the hit in its shield while it absorbs bombing.
        const bool absorbs =
            buffs != nullptr && buffs->GetFloatModifierSum(BuffEntityModifierType::PlanetBombingDamageAbsorption) > 0.0f;
        // The shell has passed the centre: the direction back to the side it came from.
        const Vector3 towardsShell = GetVectorBetweenEntities(owner, impactTarget);
        // Only planets take the absorbs flag, which moves the point to the shield; a star has no
        // such choice. For another kind of body the offset keeps its default value.
        GalaxyPositionOffset impactPoint;
        if (const IPlanet* planet = impactTarget->GetIPlanetPtr()) {
            impactPoint = planet->GetRandomSurfaceOffset(towardsShell, absorbs, kImpactAngleVariance);
        } else if (const IStar* star = impactTarget->GetIStarPtr()) {
            impactPoint = star->GetRandomSurfaceOffset(towardsShell, kImpactAngleVariance);
        } else {
            ZV_ASSERT_MSG(false, u"false");
        }
        // The impact point and the effect's facing in the body's own frame.
        const ISpatial* targetSpatial = impactTarget->GetISpatialPtr();
        const Matrix33 targetAxes = targetSpatial != nullptr ? targetSpatial->basis.Rot : Matrix33::Identity();
        // The rows of the rotation are the body's axes, so multiplying by the transpose measures
        // the offset along each of them. With a third row of (1, 0, 0), an offset of (5, 0, 0)
        // becomes (0, 0, 5).
        const Vector3 local = impactPoint.Offset * Transposed(targetAxes);
        const IMesh* targetMesh = impactTarget->GetIMeshPtr();
        Matrix33 facing;
        // A zero offset has no direction to face along, so it takes the fallback together with
        // bodies that show no mesh.
        if (targetMesh != nullptr && targetMesh->GetMesh() != nullptr && local.GetLengthSquared() > 0.0f) {
            facing.SetOrientation(local, targetAxes.GetRow(1));
        } else {
            const ISpatial* shellSpatial = owner->GetISpatialPtr();
            const Matrix33 shellAxes = shellSpatial != nullptr ? shellSpatial->basis.Rot : Matrix33::Identity();
            // The fallback faces the effect the way the shell points, along its third axis, with
            // the shell's second axis as up.
            facing.SetOrientation(shellAxes.GetRow(2), shellAxes.GetRow(1));
        }
        if (g_EffectSystem != nullptr) {
            // The cast is needed because GetNext works on a non-const list while def is const.
            SoundIDVector& sounds = const_cast<SoundIDVector&>(def->planetImpactSounds);
            const AttachedEffectParams params(&def->planetImpactEffectName, impactTarget,
                                              GalaxyPositionOffset(0, local), GalaxyOrientation(0, facing),
                                              sounds.GetNext().GetName(), 0);
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, params, 0.0f);
            if (absorbs) {
                ShieldEffect::Params shield;
                shield.entity = impactTarget;
                // The flash uses the same body-frame point as the impact effect, so both sit at
                // one spot.
                shield.impactOffset = local;
                g_EffectSystem->m_Shields.CreateEffect(nullptr, shield, 0.0f);
            }
        }
        if (def->planetImpactCameraShakeMaxSize > 0.0f && def->planetImpactCameraShakeStrength > 0.0f &&
            g_RenderScene != nullptr) {
            g_RenderScene->StartShake(impactTarget, Vector3(0.0f, 0.0f, 0.0f), def->planetImpactCameraShakeStrength,
                                      def->planetImpactCameraShakeDuration, def->planetImpactCameraShakeMaxSize);
        }
    }
    Galaxy* galaxy = owner->GetGalaxy();
    // Without a galaxy there are no events to hand on and nothing that could release the shell.
    if (galaxy == nullptr) return;
    // The events the shell carried go on as its buff; with no buff they name no entity, never
    // the released shell.
    for (RandomEvent& event : galaxy->GetRandomEventSystem().randomEvents) {
        // This must run before the release, as it compares with the shell's entity id; -1 stands
        // for no entity.
        if (event.entityID == owner->GetEntityID()) event.entityID = buff != nullptr ? buff->GetEntityID() : -1;
    }
    // Nothing of the shell may be touched after this call, so new steps belong above it.
    galaxy->ReleaseEntity(owner);
}

void ICannonShell::CheckTargetAfterLoad() {
    // A null target is valid here and stays null; only a target of the wrong kind is reported.
    if (target == nullptr || IsPlanetOrStar(target)) return;
    ZV_ASSERT_MSG(false, u"targetPlanet names a planet or a star");
    target = nullptr;
}

}  // namespace Zorv
