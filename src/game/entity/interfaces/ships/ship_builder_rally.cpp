// The rally points of a ship builder, the effect that shows the active player's, and the
// first orders of every ship created at a builder.
#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh.h"
#include "engine/sound/sound_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
#include "engine/time/time_system.h"

namespace Zorv {

namespace {

// The static inside the function is built on first use, so the name can be set early, whatever the
// order of static initialization. Returning a reference lets SetRallyPointEffectName write the
// same object whose address UpdateRallyEffect passes on.
ParticleSimulationDefinitionRef& RallyPointEffectName() {
    static ParticleSimulationDefinitionRef name;
    return name;
}

// Gives -1 when the builder, its galaxy or the player system is missing. The callers have already
// rejected negative player indices, so -1 matches no one and no marker or icon time is touched.
int ActivePlayerIndex(const Entity* builder) {
    const Galaxy* galaxy = builder != nullptr ? builder->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// The tutorial's kind "a rally point was set".
constexpr int kTutorialRallyPointSet = 21;

// A rally point with a target was set: the tutorial hears of it, and the target's icon shows
// for a while that ships rally to it when the point is the active player's.
void TellRallyPointSet(const Entity* builder, int playerIndex, Entity* target) {
    // Clearing a rally point passes null here and counts as no event.
    if (target == nullptr) return;
    Galaxy* galaxy = builder != nullptr ? builder->GetGalaxy() : nullptr;
    if (galaxy != nullptr) galaxy->GetTutorial().MarkHappened(kTutorialRallyPointSet);
    IMainViewIcon* icon = target->GetIMainViewIconPtr();
    if (icon != nullptr && playerIndex == ActivePlayerIndex(builder) && g_TimeSystem != nullptr) {
        icon->ralliedToTime = g_TimeSystem->GetGameSeconds();
    }
}

// Null means either no child part or no orbit body above the entity; IssueFirstOrders relies on
// this to treat such a target as having no well of its own.
Entity* GravityWell(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

}  // namespace

void SetRallyPointEffectName(const Char* name) { RallyPointEffectName().SetName(name != nullptr ? name : u""); }

// A null target clears the player's point. The flag and the offset are reset too, so nothing from
// an earlier SetRallyPointWithOffset survives.
void IShipBuilder::SetRallyTarget(int playerIndex, Entity* target) {
    ZV_ASSERT_MSG(playerIndex >= 0, u"i >= 0");
    if (playerIndex < 0 || playerIndex >= kRallyPointCount) return;
    RallyPointInfo& point = rallyPoints[playerIndex];
    point.useRallyOffset = false;
    point.rallyTarget = target;
    point.rallyOffset = Vector3(0.0f, 0.0f, 0.0f);
    // The builder has a single rallyEffect, kept for the active player; other players' points are
    // stored without disturbing it.
    if (playerIndex == ActivePlayerIndex(owner)) {
        // The old marker must go first, because UpdateRallyEffect returns early while
        // rallyEffect.effect is set and would leave it on the former target.
        rallyEffect.ReleaseEffect();
        rallyEffectOffset = GalaxyPositionOffset(1, Vector3(0.0f, 0.0f, 0.0f));
        // An orbit body shows the marker at its first Above attach point; without a buff container
        // or such a point, the zero offset from the line before stays.
        if (target != nullptr && target->GetIOrbitBodyPtr() != nullptr) {
            const IBuffContainer* buffs = target->GetIBuffContainerPtr();
            const Mesh::Point* above =
                buffs != nullptr ? buffs->GetFirstAttachPoint(BuffEffectAttachInfo(BuffEffectAttachType::Above)) : nullptr;
            if (above != nullptr) rallyEffectOffset = GalaxyPositionOffset(0, above->Position);
        }
    }
    UpdateRallyEffect(playerIndex);
    TellRallyPointSet(owner, playerIndex, target);
}

// Unlike SetRallyTarget, this keeps an offset, which IssueFirstOrders uses as the exact
// destination in place of an arrival distance. The marker stands at the same offset.
void IShipBuilder::SetRallyPointWithOffset(int playerIndex, Entity* target, const Vector3& offset) {
    ZV_ASSERT_MSG(playerIndex >= 0, u"i >= 0");
    ZV_ASSERT_MSG(playerIndex < kRallyPointCount, u"i < MAX_SIZE");
    if (playerIndex < 0 || playerIndex >= kRallyPointCount) return;
    RallyPointInfo& point = rallyPoints[playerIndex];
    point.useRallyOffset = true;
    point.rallyTarget = target;
    point.rallyOffset = offset;
    if (playerIndex == ActivePlayerIndex(owner)) {
        rallyEffect.ReleaseEffect();
        rallyEffectOffset = GalaxyPositionOffset(1, offset);
    }
    UpdateRallyEffect(playerIndex);
    TellRallyPointSet(owner, playerIndex, target);
}

// Goes through SetRallyTarget rather than just nulling the pointer, so the active player's marker
// is released along with the point. Several players may rally to the same entity, hence the full
// loop.
void IShipBuilder::ClearRallyPointsTo(const Entity* entity) {
    if (entity == nullptr) return;
    for (int p = 0; p < kRallyPointCount; ++p) {
        if (rallyPoints[p].rallyTarget == entity) SetRallyTarget(p, nullptr);
    }
}

// Creates the marker only when there is none, so repeated calls neither duplicate it nor replay
// the sound. It does not move an existing marker; the setters release that one beforehand.
void IShipBuilder::UpdateRallyEffect(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= kRallyPointCount || playerIndex != ActivePlayerIndex(owner)) return;
    Entity* target = rallyPoints[playerIndex].rallyTarget;
    if (target == nullptr || rallyEffect.effect != nullptr || g_EffectSystem == nullptr) return;
    const AttachedEffectParams params(&RallyPointEffectName(), target, rallyEffectOffset, GalaxyOrientation(), u"", 1);
    AttachedEffect* effect = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, params, 0.0f);
    if (effect == nullptr) return;
    // The link is made from both sides: the effect receives the address of rallyEffect, and
    // rallyEffect.effect holds the effect, which makes the next call return early.
    effect->SetReference(&rallyEffect);
    rallyEffect.effect = effect;
    // The marker shows with its sound, on this machine only.
    if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(u"UI_COMMON_SHOWRALLY");
}

// The point is chosen by the ship's owner, not the builder's. An owner index outside the array,
// such as -1, passes null and the ship is handled without a rally point.
void IShipBuilder::IssueInitialOrders(Entity* ship, Entity* source, bool snapToFormation) {
    if (ship == nullptr) return;
    const int ownerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(ship);
    const bool hasRallyPoint = ownerIndex >= 0 && ownerIndex < kRallyPointCount;
    IssueFirstOrders(ship, source, snapToFormation, hasRallyPoint ? &rallyPoints[ownerIndex] : nullptr);
}

// Tries three outcomes in turn and stops at the first that applies: joining a fleet, moving to the
// rally point, or taking a place in the source's formation.
void IShipBuilder::IssueFirstOrders(Entity* ship, Entity* source, bool snapToFormation,
                                    const RallyPointInfo* rallyPoint) {
    if (ship == nullptr) return;
    RallyPointInfo rally;
    if (rallyPoint != nullptr) {
        rally.useRallyOffset = rallyPoint->useRallyOffset;
        rally.rallyTarget = rallyPoint->rallyTarget;
        rally.rallyOffset = rallyPoint->rallyOffset;
    }
    IOrder* orders = ship->GetIOrderPtr();
    IMove* move = ship->GetIMovePtr();
    if (orders == nullptr || move == nullptr) return;
    Entity* shipWell = GravityWell(ship);
    Entity* targetWell = GravityWell(rally.rallyTarget);
    // Joining a fleet comes first unless the rally point leads to another gravity well. A ship
    // built at planet A with its point at A may join a fleet; with its point at planet B it skips
    // this and travels.
    if (rally.rallyTarget == nullptr || targetWell == nullptr || targetWell == shipWell) {
        ShipProductionServices* services = ShipProductionServices::Get();
        if (services != nullptr && services->AutoJoinFleet(ship)) return;
    }
    // Ships excluded here ignore the rally point and fall through to the formation steps.
    if (rally.rallyTarget != nullptr && !CanConstructModules(ship) && !IsCargoShipEntity(ship) && !IsOutlaw(ship) &&
        !IsMinorFactionOwned(ship)) {
        if (rally.useRallyOffset) {
            // Both calls get the same target and offset, so the pre-auto-action place is where the
            // order sends the ship.
            orders->PushMoveArbitraryOrder(rally.rallyTarget, rally.rallyOffset, 0);
            orders->SetPreAutoActionTarget(rally.rallyTarget, GalaxyPositionOffset(1, rally.rallyOffset));
        } else {
            const float distance = move->GetArrivalDistance(rally.rallyTarget);
            orders->PushMoveToleranceOrder(rally.rallyTarget, false, 0, false, distance);
            // Scales the direction to the arrival distance, so the remembered place is at that
            // distance from the target, not at its centre. With distance 500 and a unit vector of
            // (0.6, 0, 0.8) the offset is (300, 0, 400).
            const Vector3 away = GetVectorBetweenEntities(rally.rallyTarget, ship).GetNormalized() * distance;
            orders->SetPreAutoActionTarget(rally.rallyTarget, GalaxyPositionOffset(1, away));
        }
        return;
    }
    IFormationMember* member = ship->GetIFormationMemberPtr();
    // A ship already in a formation keeps it and gets no new orders.
    if (member != nullptr && member->GetFormation() != nullptr) return;
    IFormationMember* sourceMember = source != nullptr ? source->GetIFormationMemberPtr() : nullptr;
    if (sourceMember == nullptr) {
        // The new ship holds its place in the gravity well.
        orders->RememberPreAutoActionPosition();
        return;
    }
    Entity* formation = sourceMember->GetFormation();
    if (formation == nullptr) {
        ShipProductionServices* services = ShipProductionServices::Get();
        EntityList ships;
        ships.PushBack(source);
        ships.PushBack(ship);
        formation = services != nullptr ? services->CreateFormation(ships) : nullptr;
    } else if (member != nullptr) {
        member->SetFormation(formation);
        // Offsets are recomputed after the ship has joined, since the loop below reads each
        // member's offset.
        if (IFormation* part = formation->GetIFormationPtr()) part->ComputeOffsets();
    }
    IFormation* formationPart = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
    ZV_ASSERT_MSG(formationPart != nullptr, u"formation != 0");
    if (formationPart == nullptr) return;
    Entity* leader = formationPart->GetLeader();
    // Goes through the whole formation, not just the new ship, because a new member can change the
    // others' offsets.
    for (Entity* each : formationPart->GetShips()) {
        IOrder* eachOrders = each->GetIOrderPtr();
        ISpatial* spatial = each->GetISpatialPtr();
        const IFormationMember* eachMember = each->GetIFormationMemberPtr();
        if (each->GetIMovePtr() == nullptr || eachOrders == nullptr || spatial == nullptr || eachMember == nullptr) {
            continue;
        }
        eachOrders->SetPreAutoActionTarget(leader, GalaxyPositionOffset(0, eachMember->offset));
        // Snapping writes the position at once and pushes no move order; otherwise the ship gets
        // an automatic order relative to the leader.
        if (snapToFormation) {
            spatial->basis.SetPosition(eachMember->GetFormationPosition());
        } else {
            eachOrders->PushMoveArbitraryAutoOrder(leader, Vector3(0.0f, 0.0f, 0.0f), 1);
        }
    }
}

}  // namespace Zorv
