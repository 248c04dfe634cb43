/*
 * Sets up a starbase, owns its upgrade-track entities and answers questions by walking over them.
 * Both ways of initializing assign the player, create the abilities and enter the gravity well
 * before the shared final step creates the tracks and then the name, mesh, weapons and attack
 * behaviour. The queries read the tracks afresh on each call, so no totals are cached here.
 * Progress goes to a single track per call, and the tracks are handed back to the galaxy when the
 * part is destroyed. Build constants and names come from two function pointers shared by all
 * starbases.
 */
#include "game/entity/interfaces/ships/star_base.h"

#include <cfloat>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/core/local_view_notices.h"

namespace Zorv {

namespace {

IStarBase::BuildConstantsSource s_BuildConstantsSource = nullptr;
IStarBase::NameSource s_NameSource = nullptr;

// Null when the entity is null, has no player owner, or its owner has no player part, so callers
// need only one check.
IPlayer* OwnerPlayerOf(const Entity* entity) {
    Entity* player = entity != nullptr ? GetPlayerOwner(entity) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

const IStarBaseUpgrade* TrackOf(const Entity* upgrade) {
    return upgrade != nullptr ? upgrade->GetIStarBaseUpgradePtr() : nullptr;
}

}  // namespace

void IStarBase::SetBuildConstantsSource(BuildConstantsSource source) { s_BuildConstantsSource = source; }

IStarBase::BuildConstants IStarBase::GetBuildConstants(const Entity* starBase) {
    // Without an installed source the defaults of the struct apply: 1 for the three orbit body
    // scalars and 0 for the game speed scalar.
    return s_BuildConstantsSource != nullptr ? s_BuildConstantsSource(starBase) : BuildConstants();
}

void IStarBase::SetNameSource(NameSource source) { s_NameSource = source; }

// The release reaches the galaxy through the owner, so a non-null owner must still be usable when
// this part is destroyed.
IStarBase::~IStarBase() { ReleaseUpgrades(); }

// The list ends up empty even when there is no galaxy to release to, and a repeated call then
// finds nothing left to do.
void IStarBase::ReleaseUpgrades() {
    Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    for (int i = 0; i < upgrades.Size(); ++i) {
        if (upgrades[i] != nullptr && galaxy != nullptr) galaxy->ReleaseEntity(upgrades[i]);
        upgrades[i] = nullptr;
    }
    upgrades.Clear();
}

// The owner is used unchecked, so callers test it first. Staying in the same well changes nothing.
// Otherwise the old parent lets go before the new one adds the starbase, and a null well leaves it
// without a parent.
void IStarBase::MoveToGravityWell(Entity* gravityWell) {
    IChild* child = owner->GetIChildPtr();
    if (child == nullptr || child->GetParent() == gravityWell) return;
    if (Entity* present = child->GetParent()) {
        if (IParent* parent = present->GetIParentPtr()) parent->RemoveChild(owner);
    }
    if (gravityWell != nullptr) {
        if (IParent* parent = gravityWell->GetIParentPtr()) parent->AddChild(owner);
    }
}

void IStarBase::InitializeFromCreator(Entity* creator) {
    if (owner == nullptr || creator == nullptr) return;
    // A creator without a player-owned part gives -1, the index used here for no owner.
    const int ownerIndex = creator->GetIPlayerOwnedPtr() != nullptr ? GetPlayerOwnerIndex(creator) : -1;
    if (IPlayerOwned* owned = owner->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(ownerIndex, IPlayerOwned::kReasonOrdinary, true);
    if (IAbilityContainer* abilities = owner->GetIAbilityContainerPtr()) abilities->CreateAbilities(false);
    const IChild* creatorChild = creator->GetIChildPtr();
    Entity* gravityWell = creatorChild != nullptr ? creatorChild->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    MoveToGravityWell(gravityWell);
    ISpatial* spatial = owner->GetISpatialPtr();
    const ISpatial* creatorSpatial = creator->GetISpatialPtr();
    if (spatial != nullptr && creatorSpatial != nullptr) {
        spatial->basis.SetPosition(creatorSpatial->basis.Pos);
        const ISpatial* wellSpatial = gravityWell != nullptr ? gravityWell->GetISpatialPtr() : nullptr;
        // The well's up axis defines the plane to level into; without a well or its spatial part,
        // the Y axis is used.
        const Vector3 up = wellSpatial != nullptr ? wellSpatial->basis.Rot.GetUp() : Vector3(0.0f, 1.0f, 0.0f);
        const float upLength = up.GetLength();
        ZV_ASSERT_MSG(!(upLength > -0.01f && upLength < 0.01f), u"! Math::IsNear(v.GetLength(), 0.0f, 0.01f)");
        Vector3 forward = creatorSpatial->basis.Rot.GetForward();
        const float upSquared = Vector3::Dot(up, up);
        // Removes the part of the heading that points along up. With up (0, 1, 0) and forward (0,
        // 0.6, 0.8) the dot product is 0.6, leaving (0, 0, 0.8), which normalizes to (0, 0, 1).
        // Dividing by the squared length keeps this right when up is not of unit length.
        if (upSquared > 0.0f) forward = forward - up * (Vector3::Dot(up, forward) / upSquared);
        forward.Normalize();
        Matrix33 rotation;
        Vector3 normalUp = up;
        normalUp.Normalize();
        rotation.SetRow(2, forward);
        rotation.SetRow(1, normalUp);
        // The order of the cross product sets the handedness: up (0, 1, 0) and forward (0, 0, 1)
        // give (1, 0, 0) for row 0.
        rotation.SetRow(0, Vector3::Cross(normalUp, forward));
        spatial->basis.Rot = rotation;
        spatial->basis.Rot.Orthonormalize();
    }
    FinishInitialize();
}

// Unlike the creation from another entity, this leaves position and rotation untouched.
void IStarBase::Initialize(int ownerIndex, Entity* orbitBody) {
    if (owner == nullptr) return;
    if (IPlayerOwned* owned = owner->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(ownerIndex, IPlayerOwned::kReasonOrdinary, true);
    if (IAbilityContainer* abilities = owner->GetIAbilityContainerPtr()) abilities->CreateAbilities(false);
    MoveToGravityWell(orbitBody);
    FinishInitialize();
}

// Needs a non-null owner whose player is already assigned, because the name and the pinning depend
// on it. Tracks are appended without clearing the list, so a second run would add them again.
void IStarBase::FinishInitialize() {
    Galaxy* galaxy = owner->GetGalaxy();
    if (def != nullptr && galaxy != nullptr) {
        for (const EntityDefName& name : def->upgradeTypes) {
            if (!name.IsValid()) continue;
            Entity* upgrade = galaxy->CreateEntity(name);
            if (upgrade == nullptr) continue;
            IStarBaseUpgrade* track = upgrade->GetIStarBaseUpgradePtr();
            ZV_ASSERT_MSG(track != nullptr, u"upgrade->GetIStarBaseUpgradePtr() != NULL");
            ZV_ASSERT_MSG(upgrades.Size() < kMaxUpgrades, u"m_CurrentSize < MAX_SIZE");
            // An entity that has no upgrade part or finds the list full is released at once, since
            // nothing else here would hold on to it.
            if (track == nullptr || upgrades.AddIfNotFull(upgrade) == nullptr) {
                galaxy->ReleaseEntity(upgrade);
                continue;
            }
            // The link back to the starbase is set before the first stage call, so the track
            // already knows its starbase there.
            track->starBase = owner;
            track->AdvanceStages(0);
        }
    }
    if (IPlayer* player = OwnerPlayerOf(owner)) {
        const int entry = player->GetEntities().GetNextStarBaseNameIndex();
        IName* name = owner->GetINamePtr();
        const char16_t* text = nullptr;
        if (entry != -1) {
            // An installed source takes precedence, and the string table is not tried as a
            // fallback when that source returns null. With no text the present name stays.
            if (s_NameSource != nullptr) {
                text = s_NameSource(owner, entry);
            } else if (g_StringSystem != nullptr && g_StringSystem->HasStartedUp()) {
                text = g_StringSystem->GetStringByIndex(entry);
            }
        }
        if (name != nullptr && text != nullptr) {
            name->name = text;
            name->OnNameChanged();
        }
    }
    if (IChangeMesh<25>* mesh = owner->GetIStarBaseChangeMeshPtr()) mesh->UpdateMesh(owner);
    if (IWeaponOwner* weapons = owner->GetIWeaponOwnerPtr()) weapons->CreateWeapons(true);
    if (IAttacker* attacker = owner->GetIAttackerPtr()) {
        // A starbase counts as mobile if it has a squad part or its physics definition allows
        // linear or strafe acceleration above 0. With neither, it may not move to attack and its
        // auto-attack range is set to 0.
        bool canMove = owner->GetISquadPtr() != nullptr;
        if (const IShipPhysics* physics = owner->GetIShipPhysicsPtr()) {
            const IShipPhysicsDefinition* definition = physics->GetState().GetDefinition();
            canMove = canMove || (definition != nullptr && (definition->maxAccelerationLinear > 0.0f ||
                                                            definition->maxAccelerationStrafe > 0.0f));
        }
        attacker->SetCanMoveToAttack(canMove);
        if (!canMove) attacker->SetAutoAttackRange(0);
    }
    // The local player's new starbase is pinned in the empire window.
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // The test against -1 matters: without it, an unowned starbase would match when there is no
    // active player.
    if (active != -1 && IPlayerOwned::GetEntityPlayerOwnerIndex(owner) == active) {
        PinInEmpireWindow(owner);
    }
}

Entity* IStarBase::GetUpgrade(int index) const {
    if (index < 0 || index >= upgrades.Size()) return nullptr;
    return upgrades[index];
}

// Two tracks at stages 2 and 1 with one more stage queued give 3, or 4 with the queue included.
int IStarBase::GetUpgradeLevelCount(bool includeQueued, UISimulationContext::Enum context) const {
    int count = 0;
    for (int i = 0; i < upgrades.Size(); ++i) {
        const IStarBaseUpgrade* track = TrackOf(upgrades[i]);
        if (track == nullptr) continue;
        count += track->currentStage;
        if (includeQueued) count += track->GetQueuedStageCount(context);
    }
    return count;
}

float IStarBase::GetUpgradePropertyValue(StarBaseUpgradePropertyType::Enum property, bool includeQueued) const {
    float result = 0.0f;
    for (int i = 0; i < upgrades.Size(); ++i) {
        const IStarBaseUpgrade* track = TrackOf(upgrades[i]);
        // A track without stages has no value to read.
        if (track == nullptr || track->GetStageCount() == 0) continue;
        const float value = track->GetPropertyValue(property, includeQueued);
        // Mitigation does not add up: values of 0.2 and 0.3 give 0.3, while for another property
        // they give 0.5. Starting from 0 is what keeps a negative mitigation from being returned.
        if (property == StarBaseUpgradePropertyType::MaxShieldMitigation) {
            if (value > result) result = value;
        } else {
            result += value;
        }
    }
    return result;
}

// Queued stages do not count, and the search ends at the first track that grants the flag.
bool IStarBase::HasUpgradeBoolProperty(StarBaseUpgradeBoolPropertyType::Enum property) const {
    for (int i = 0; i < upgrades.Size(); ++i) {
        const IStarBaseUpgrade* track = TrackOf(upgrades[i]);
        if (track != nullptr && track->GetBoolPropertyValue(property)) return true;
    }
    return false;
}

Price IStarBase::GetTotalPrice() const {
    Price total;
    // The creation cost is read from the registry's dummy entity of the ability, at that dummy's
    // level, so no real ability instance is needed. If any link is missing, or the ability is not
    // paid in resources, only the upgrades contribute.
    const EntitySystem* registry = GetGameEntitySystem();
    const Entity* dummy = (registry != nullptr && def != nullptr && def->creationSourceAbility.IsValid())
                              ? registry->GetDummyEntity(def->creationSourceAbility, -1)
                              : nullptr;
    const IAbility* ability = dummy != nullptr ? dummy->GetIAbilityPtr() : nullptr;
    const IAbilityDef* abilityDef = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    if (abilityDef != nullptr && abilityDef->useCostType == UseCostType::Resources) {
        total = abilityDef->GetResourceCost(ability->GetLevel(UISimulationContext::Simulation));
    }
    for (int i = 0; i < upgrades.Size(); ++i) {
        const IStarBaseUpgrade* track = TrackOf(upgrades[i]);
        if (track == nullptr) continue;
        const Price invested = track->GetInvestedPrice();
        total.credits += invested.credits;
        total.metal += invested.metal;
        total.crystal += invested.crystal;
    }
    return total;
}

float IStarBase::GetBuildTimeScalar() const {
    const BuildConstants constants = GetBuildConstants(owner);
    const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
    const Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, false) : nullptr;
    const int wellOwner = (well != nullptr && well->GetIPlayerOwnedPtr() != nullptr) ? GetPlayerOwnerIndex(well) : -1;
    // Settled before the friendship test, which needs a real player index.
    if (wellOwner == -1) return constants.neutralOrbitBodyBuildTimeScalar;
    const IPlayer* player = OwnerPlayerOf(owner);
    // A starbase without a player is friendly to nobody, so in an owned well it falls through to
    // the plain enemy scalar.
    if (player != nullptr && player->GetAlliance().IsFriendlyToPlayer(wellOwner)) {
        return constants.friendlyOrbitBodyBuildTimeScalar;
    }
    float scalar = constants.enemyOrbitBodyBuildTimeScalar;
    if (player != nullptr) {
        const float m =
            player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::StarBaseBuildRateAtEnemyOrbitBodyAdjustment);
        // The two branches keep the divisor above 0 for any modifier. With a scalar of 2, a
        // modifier of 0.5 divides by 1.5 and gives about 1.33, while -0.5 divides by 1 / 1.5 and
        // gives 3.
        scalar /= m >= 0.0f ? 1.0f + m : 1.0f / (1.0f - m);
    }
    return scalar;
}

// Addition makes the result independent of the order of the tracks, and the unsigned sum simply
// wraps on overflow.
uint32_t IStarBase::GetUpgradesCheckSum() const {
    uint32_t sum = 0;
    for (int i = 0; i < upgrades.Size(); ++i) {
        if (upgrades[i] != nullptr) sum += static_cast<uint32_t>(upgrades[i]->GetEntityID());
    }
    return sum;
}

void IStarBase::UpdateUpgrades(float elapsedSeconds) {
    IStarBaseUpgrade* picked = nullptr;
    float earliest = FLT_MAX;
    for (int i = 0; i < upgrades.Size(); ++i) {
        ZV_ASSERT_MSG(upgrades[i] != nullptr, u"starBaseUpgrades.At(i) != NULL");
        IStarBaseUpgrade* track = upgrades[i] != nullptr ? upgrades[i]->GetIStarBaseUpgradePtr() : nullptr;
        if (track == nullptr || track->GetQueuedStageCount(UISimulationContext::Simulation) <= 0) continue;
        const int next = track->currentStage;
        // The current stage count doubles as the zero-based index of the next stage: a track at
        // stage 2 reads queuedTime[2]. An index outside the array yields FLT_MAX, which can never
        // pass the strict comparison below, so that track is not picked.
        const float queued = next >= 0 && next < IStarBaseUpgrade::kQueuedTimeCount ? track->queuedTime[next] : FLT_MAX;
        if (queued < earliest) {
            earliest = queued;
            picked = track;
        }
    }
    // The picked track gets the whole elapsed time and the others wait. With next stages queued at
    // 12.0 and 8.5, only the second track advances.
    if (picked != nullptr) picked->Progress(elapsedSeconds);
}

}  // namespace Zorv
