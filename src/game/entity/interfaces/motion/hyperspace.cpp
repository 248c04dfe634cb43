/*
 * Runs a ship's jump between gravity wells as a state machine: Update steps from Charging through
 * Hyperspace to None, or from EnteringWormhole through Wormhole to None. The source and target
 * come from the ship's IMove segments, which must stay in step with m_state. EnterHyperspace takes
 * the ship out of its well and lists it among the target body's incoming ships; ExitHyperspace
 * ends that listing and makes the target its parent. Around this stand the tests of who may jump,
 * the geometry of exit and arrival points, and the messages, sounds and effects.
 */
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/formation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/math/math.h"
#include "engine/math/matrix.h"
#include "engine/sound/sound_system.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity_orderings.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/ai/build_research_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/core/game_session.h"
#include "game/core/game_event_id.h"
#include "game/player/game_event_system.h"
#include "game/player/player_state_parts.h"
#include "game/research/player_research.h"
#include "game/core/game_event_focus_target.h"
#include "game/entity/support/entity_queries.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/particle/particle_records.h"
#include "game/player/player_data_def.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace {

// Half the opening, in radians, of the cone seen from a body's centre in which a ship counts as
// lying towards its target; one value for all ships. At its starting value of 0 no position lies
// inside, because the test is a strict less-than.
float g_JumpAngle = 0.0f;

// Finds the gravity well an entity belongs to. With a child part the answer is whatever
// GetParentOfKind gives, null included; the entity can stand for its own well in the last line
// only when it has no child part. EnterHyperspace clears a ship's parent, so callers have to
// expect null for a ship in flight.
Entity* OrbitBodyOf(const Entity* entity) {
    if (entity == nullptr) return nullptr;
    const IChild* child = entity->GetIChildPtr();
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

// By default this is the simulated position, which the jump rules and geometry below work with.
// With display set the drawn position comes first and the simulated one is the fallback. A null
// entity, or one without a spatial part, yields a default GalaxyPosition instead of an error.
GalaxyPosition PositionOf(const Entity* entity, bool display = false) {
    if (entity == nullptr) return GalaxyPosition();
    if (display) {
        if (const IRender* render = entity->GetIRenderPtr()) return render->GetRenderPosition();
    }
    const ISpatial* spatial = entity->GetISpatialPtr();
    return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
}

float RadiusOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

// The normal of the plane in which the body's gravity well lies.
Vector3 UpOf(const Entity* body) {
    const ISpatial* spatial = body != nullptr ? body->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->basis.Rot.GetUp() : Vector3(0.0f, 1.0f, 0.0f);
}

const OrbitBodyKnowledge* KnowledgeOf(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->GetOrbitBodyKnowledge() : nullptr;
}

// The vector stands on the left of the matrix, as a row vector; with the transposed matrix it
// would turn the other way.
Vector3 Rotated(const Vector3& v, const Vector3& axis, float angle) {
    Matrix33 rotation;
    rotation.SetRotationAxisAngle(axis, angle);
    return v * rotation;
}

IPlayer* PlayerPartOf(const Entity* entity) {
    Entity* player = GetPlayerOwner(entity);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The tutorial's events of a jump: the charge begins (13), the travel ends (14).
void NotifyTutorial(const Entity* ship, int kind) {
    Galaxy* galaxy = ship != nullptr ? ship->GetGalaxy() : nullptr;
    if (galaxy != nullptr) galaxy->GetTutorial().NotifyEvent(kind, EntityDefName(), GetPlayerOwnerIndex(ship));
}

float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

// Declared ahead of its definition because PlayStartJumpSound calls it first.
int LocalPlayerOf(const Entity* entity, const OrbitBodyKnowledge*& knowledge);

}  // namespace

// ---- The part and its state ----

const Char* HyperspaceState::GetName(int state) {
    switch (state) {
        case None:
            return u"None";
        case Charging:
            return u"Charging";
        case Hyperspace:
            return u"Hyperspace";
        case EnteringWormhole:
            return u"EnteringWormhole";
        case Wormhole:
            return u"Wormhole";
        default:
            // An unknown state asserts and yields an empty string, not null, so AddDebugText can
            // hand the result to a %s format.
            ZV_ASSERT_MSG(false, u"false");
            return u"";
    }
}

// A ship destroyed in flight may still be listed as incoming at its destination. The planets and
// stars are searched for it, so the destination need not be known here. An entry left behind would
// be a pointer to a dead entity, which CanEntityHyperspaceTo would read when it counts starbases.
IHyperspace::~IHyperspace() {
    Galaxy* galaxy = m_owner != nullptr && m_state != HyperspaceState::None ? m_owner->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return;
    for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
        for (Entity* body : galaxy->GetEntityListOfType(type)) {
            IOrbitBody* part = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
            if (part != nullptr) part->GetIncomingHyperspacers().RemoveIfPresent(m_owner);
        }
    }
}

IHyperspace::IHyperspace(Entity* owner, const IHyperspaceDefinition* definition)
    : m_owner(owner), m_definition(definition) {
    // Both effects start out attached to the ship and are marked as needing KeepAlive, which
    // UpdateEffects calls while their active flags are set. StartCharging later moves the
    // charge-up effect from the ship to the well's body.
    for (EffectParticleSimulation* effect : {&m_chargeUpEffect, &m_travelEffect}) {
        effect->m_pEntity = owner;
        effect->m_NeedsToBeKeptAlive = true;
    }
}

// Reads the same four fields, under the same names and in the same order, as WriteContents writes
// them; a field added to one must be added to the other.
void IHyperspace::ReadContents(Archive& archive) {
    archive.ReadInt(u"state", m_state);
    archive.ReadFloat(u"chargeUpTimeProgress", chargeUpTimeProgress);
    archive.ReadInt(u"spawnType", spawnType);
    archive.ReadFloat(u"randomJumpTimeOffset", randomJumpTimeOffset);
}

void IHyperspace::WriteContents(Archive& archive) const {
    archive.WriteInt(u"state", m_state);
    archive.WriteFloat(u"chargeUpTimeProgress", chargeUpTimeProgress);
    archive.WriteInt(u"spawnType", spawnType);
    archive.WriteFloat(u"randomJumpTimeOffset", randomJumpTimeOffset);
}

// Covers the state and the charge progress alone. A difference in spawnType or
// randomJumpTimeOffset does not show here until it has led to a different state or progress.
uint32_t IHyperspace::GetCheckSum() const {
    return static_cast<uint32_t>(m_state) + CheckSum::Fletcher32(chargeUpTimeProgress);
}

namespace {
// Null for a ship without an owning player or without a player lookup. Callers take null as no
// jump cost, a base charge time of 0 and no race effects.
const PlayerHyperspaceData* RaceOf(const Entity* owner) {
    const int player = GetPlayerOwnerIndex(owner);
    const IPlayerResearchLookup* players = owner != nullptr ? owner->GetPlayers() : nullptr;
    return player != -1 && players != nullptr ? players->GetHyperspaceData(player) : nullptr;
}
}  // namespace

// The definition's effects win when it asks for custom ones; otherwise the owner's race decides by
// hull. Titans and starbases share a set and are tested before capital ships, and whatever is
// neither counts as a frigate. Without race data the definition's own set serves after all, so the
// result is null only when there is no definition either.
const IHyperspace::HyperspaceEffects* IHyperspace::GetEffects() const {
    const HyperspaceEffects* own = m_definition != nullptr ? &m_definition->effects : nullptr;
    if (m_definition != nullptr && m_definition->useCustomHyperspaceEffects) return own;
    if (const PlayerHyperspaceData* race = RaceOf(m_owner)) {
        if (m_owner->GetITitanPtr() != nullptr || m_owner->GetIStarBasePtr() != nullptr) return &race->titanEffects;
        if (m_owner->GetICapitalShipPtr() != nullptr) return &race->capitalShipEffects;
        return &race->frigateEffects;
    }
    return own;
}

// Differs from GetEffects in its last fallback: without race data a ship that has no custom
// effects gets no sound, instead of the names in its definition.
const IHyperspace::HyperspaceEffects* IHyperspace::GetSoundEffects() const {
    if (m_definition != nullptr && m_definition->useCustomHyperspaceEffects) return &m_definition->effects;
    return RaceOf(m_owner) != nullptr ? GetEffects() : nullptr;
}

// The pool is searched until data is found and not again: a sound that already holds data is left
// as it is. An empty name, or no sound system, leaves the sound without data, and the next call
// tries again.
void IHyperspace::FindSound(Sound3D& sound, const SoundID& name) {
    if (sound.GetSoundData() != nullptr || name.IsEmpty() || g_SoundSystem == nullptr) return;
    sound.SetSoundData(g_SoundSystem->GetSoundDataPool().FindSoundData(name.GetName(), true));
}

Sound3D& IHyperspace::GetChargeUpSound() {
    // The conditional skips the choice of an effect set once the sound has its data, which makes
    // later calls cheap.
    if (const HyperspaceEffects* effects = m_chargeUpSound.GetSoundData() == nullptr ? GetSoundEffects() : nullptr) {
        FindSound(m_chargeUpSound, effects->chargeUpEffectSoundID);
    }
    return m_chargeUpSound;
}

Sound3D& IHyperspace::GetTravelSound() {
    if (const HyperspaceEffects* effects = m_travelSound.GetSoundData() == nullptr ? GetSoundEffects() : nullptr) {
        FindSound(m_travelSound, effects->travelEffectSoundID);
    }
    return m_travelSound;
}

// The race's base time is divided by the product of the research and buff rates, so a higher rate
// means a shorter charge. A base of 10 with rates 1.25 and 2 gives 10 / 2.5 = 4. The ship's random
// offset is added after the division, so the rates do not shrink it, and a total below 0 becomes
// 0.
float IHyperspace::GetChargeUpTime() const {
    const PlayerHyperspaceData* race = RaceOf(m_owner);
    const float base = race != nullptr ? race->baseHyperspaceChargeUpTime : 0.0f;
    float research = 0.0f;
    const IPlayerResearchLookup* players = m_owner != nullptr ? m_owner->GetPlayers() : nullptr;
    const int player = GetPlayerOwnerIndex(m_owner);
    float r = 1.0f;
    if (players != nullptr && player != -1 &&
        players->GetResearchFloatModifier(player, ResearchFloatModifierType::HyperspaceChargeUpRateAdjustment, research)) {
        r = IShipPhysics::ScaleOf(research);
    }
    const IBuffContainer* buffs = m_owner != nullptr ? m_owner->GetIBuffContainerPtr() : nullptr;
    const float b = buffs != nullptr ? buffs->GetFloatModifierScalar(BuffEntityModifierType::HyperspaceChargeUpRate) : 1.0f;
    const float time = base / (r * b) + randomJumpTimeOffset;
    return time > 0.0f ? time : 0.0f;
}

// The charge time is worked out again at each call, so a rate gained halfway can end a charge
// early and one lost can prolong it. Progress equal to the time counts as charged.
bool IHyperspace::IsCharged() const {
    const bool charged = chargeUpTimeProgress >= GetChargeUpTime();
    ZV_ASSERT_MSG(!charged || m_state == HyperspaceState::Charging, u"!charged || m_state == HyperspaceState::Charging");
    return charged;
}

// Renews the effects whose flag is set and picks each name by precedence: a destabilizing buff
// first, then a jump between stars, then the ordinary effect. An unowned ship shows nothing.
void IHyperspace::UpdateEffects() {
    if (!m_isChargeUpEffectActive && !m_isTravelEffectActive) return;
    if (GetPlayerOwnerIndex(m_owner) == -1) return;
    const HyperspaceEffects* effects = GetEffects();
    if (effects == nullptr) return;
    const IMove* move = m_owner->GetIMovePtr();
    const IMove::MoveSegment* jump = move != nullptr ? move->GetHyperspaceMoveSegment() : nullptr;
    ZV_ASSERT_MSG(jump != nullptr, u"hyperspaceSegment != 0");
    bool betweenStars = false;
    if (jump != nullptr) {
        const auto starOf = [](const Entity* entity) -> const Entity* {
            const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
            return child != nullptr ? child->GetStar() : nullptr;
        };
        // The stars are compared by pointer, so two planets of one star give the ordinary effect.
        // A body without a child part yields null, and two nulls compare equal, which gives the
        // ordinary effect too.
        betweenStars = starOf(jump->hyperspaceSource) != starOf(jump->hyperspaceTarget);
    }
    const IBuffContainer* buffs = m_owner->GetIBuffContainerPtr();
    const bool destabilized =
        buffs != nullptr && buffs->GetBoolModifier(BuffEntityBoolModifierType::HasDestabilizedHyperspaceEffect);
    if (m_isChargeUpEffectActive) {
        m_chargeUpEffect.KeepAlive(destabilized    ? effects->chargeUpEffectNameDestabilized
                                   : betweenStars ? effects->chargeUpEffectNameBetweenStars
                                                  : effects->chargeUpEffectName,
                                   0.0f);
    }
    if (m_isTravelEffectActive) {
        m_travelEffect.KeepAlive(destabilized    ? effects->travelEffectNameDestabilized
                                 : betweenStars ? effects->travelEffectNameBetweenStars
                                                : effects->travelEffectName,
                                 0.0f);
    }
}

void IHyperspace::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    AddTextLine(lines, u"HyperState: %s", HyperspaceState::GetName(m_state));
    AddTextLine(lines, u"HyperChargeUpProg: %.2f", static_cast<double>(chargeUpTimeProgress));
    AddTextLine(lines, u"Charged: %d", IsCharged() ? 1 : 0);
    AddTextLine(lines, u"");
}

// Answers from the charge on, not only in flight. The segment's hyperspaceTarget comes first and
// its plain target is the fallback; state None gives null even if a segment is there.
Entity* IHyperspace::GetJumpDestination() const {
    if (m_state == HyperspaceState::None || m_owner == nullptr) return nullptr;
    const IMove* move = m_owner->GetIMovePtr();
    const IMove::MoveSegment* jump = move != nullptr ? move->GetHyperspaceMoveSegment() : nullptr;
    if (jump == nullptr) return nullptr;
    return jump->hyperspaceTarget != nullptr ? jump->hyperspaceTarget : jump->target;
}

// The rules that hold whatever the destination. CanEntityHyperspaceTo adds the one that depends on
// it, and through ShouldCancelCharge both are asked again in each tick of the charge, so a ship
// that loses its owner or its ability to move gives up the jump.
bool IHyperspace::CanEntityHyperspace(const Entity* entity) {
    if (entity == nullptr || entity->GetIHyperspacePtr() == nullptr) return false;
    // A squad does not jump by itself: its fighters are docked in the carrier when the carrier
    // departs.
    if (entity->GetISquadPtr() != nullptr) return false;
    // A ship that builds modules stays to build (every frigate carries the constructor part,
    // so it is its roles that count); a ship without an owning player has no race to charge
    // and travel with.
    if (CanConstructModules(entity)) return false;
    if (GetPlayerOwnerIndex(entity) == -1) return false;
    if (!IShipPhysics::CanEntityMove(entity)) return false;
    // A starbase jumps only once its player has completed a research that lets starbases jump.
    if (entity->GetIStarBasePtr() != nullptr) {
        const IPlayer* player = TargetFilterSupport::GetOwnerPlayerPart(entity);
        return player != nullptr && player->GetBuildResearchAI().IsAnyStarBaseJumpResearchComplete();
    }
    return true;
}

// ---- The jump sequence ----

bool IHyperspace::CanEntityHyperspaceTo(const Entity* entity, const Entity* target) {
    if (!CanEntityHyperspace(entity)) return false;
    // The destination matters to starbases alone, which are limited for each player and well.
    // Another ship that passed the first test may go to any target, and here even a null one is
    // accepted.
    if (entity->GetIStarBasePtr() == nullptr) return true;
    const IOrbitBody* body = target != nullptr ? target->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return false;
    const int owner = GetPlayerOwnerIndex(entity);
    int count = 0;
    // Counts the other starbases of the same owner, both those in the target's well and those on
    // their way to it. The entity itself is skipped, so that it does not take up its own place.
    // Starbases still charging are not on the incoming list; the test is repeated through the
    // charge, so one of them gives up when others fill the well first.
    const auto countOf = [&](const Entity* other) {
        if (other != entity && other->GetIStarBasePtr() != nullptr && GetPlayerOwnerIndex(other) == owner) ++count;
    };
    if (const IParent* parent = target->GetIParentPtr()) {
        for (const Entity* child : parent->GetStarBases()) countOf(child);
    }
    // The cast only reaches the non-const accessor; the list is read and not changed.
    for (const Entity* incoming : const_cast<IOrbitBody*>(body)->GetIncomingHyperspacers()) countOf(incoming);
    const IOrbitBodyDefinition* definition = body->GetDefinition();
    // The cap is the body's own figure plus research and, on the owner's planet, the upgrade's
    // bonus. With 1 from the definition and 1 from research it is 2: one other starbase leaves
    // room, since 1 < 2, and two do not. A body without a definition starts from 0.
    int cap = definition != nullptr ? definition->maxStarBaseCountPerPlayer : 0;
    float research = 0.0f;
    const IPlayerResearchLookup* players = entity->GetPlayers();
    if (owner != -1 && players != nullptr &&
        players->GetResearchFloatModifier(owner, ResearchFloatModifierType::StarBasesPerGravityWellAdjustment, research)) {
        cap += Math::FloatToInt(research);
    }
    // On a planet of the same owner, the planet's MaxStarbases bonus.
    const IPlanet* planet = target->GetIPlanetPtr();
    if (planet != nullptr && planet->planetUpgrade != nullptr && owner != -1 && GetPlayerOwnerIndex(target) == owner) {
        cap += planet->planetUpgrade->GetMaxStarBaseCount();
    }
    return count < cap;
}

// Update asks this in each tick of the charge. A debug toggle or a buff can forbid jumps outright;
// otherwise the full permission test is made again for the target of the current move segment.
bool IHyperspace::ShouldCancelCharge() const {
    if (GetHyperspaceDisabledToggle().value) return true;
    const IBuffContainer* buffs = m_owner != nullptr ? m_owner->GetIBuffContainerPtr() : nullptr;
    if (buffs != nullptr && buffs->IsPhaseJumpDisabled()) return true;
    const IMove* move = m_owner != nullptr ? m_owner->GetIMovePtr() : nullptr;
    const IMove::MoveSegment* first = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
    return !CanEntityHyperspaceTo(m_owner, first != nullptr ? first->hyperspaceTarget : nullptr);
}

// Sets up a new charge but leaves m_state as it is. The attempt to capture the ship comes last
// because it can change the owner: the tutorial event and the spoken line before it still go by
// the player who ordered the jump.
void IHyperspace::StartCharging(const Entity* target) {
    chargeUpTimeProgress = 0.0f;
    RefreshSelectionIfSelected(m_owner);
    NotifyTutorial(m_owner, 13);
    PlayStartJumpSound();
    const Entity* body = OrbitBodyOf(m_owner);
    if (body != nullptr && m_owner != body) {
        const GalaxyPosition here = PositionOf(m_owner);
        const ISpatial* spatial = m_owner->GetISpatialPtr();
        Vector3 forward = target != nullptr ? here.GetVectorTo(PositionOf(target)).GetNormalized()
                                            : (spatial != nullptr ? spatial->basis.Rot.GetForward() : Vector3());
        const Vector3 up = spatial != nullptr ? spatial->basis.Rot.GetUp() : Vector3(0.0f, 1.0f, 0.0f);
        // The effect is attached to the well's body at the ship's present offset, so it stays
        // where the charge began and does not follow the ship. It faces the target, or along the
        // ship's own forward axis when there is no target. An entity that is itself the well's
        // body gets no such effect.
        m_chargeUpEffect.m_pEntity = const_cast<Entity*>(body);
        m_chargeUpEffect.m_EntityOffset = GalaxyPositionOffset(1, PositionOf(body).GetVectorTo(here));
        Matrix33 facing;
        facing.SetOrientation(forward, up);
        m_chargeUpEffect.m_Orientation = GalaxyOrientation(1, facing);
        m_isChargeUpEffectActive = true;
    }
    TryCaptureAtEnemyPlanet();
}

// Only the local player's own ships are heard. LocalPlayerOf gives -1 without a local player, and
// this is tested apart from the owner, because an unowned ship also has -1 and the two would
// otherwise match.
void IHyperspace::PlayStartJumpSound() {
    const OrbitBodyKnowledge* knowledge = nullptr;
    const int local = LocalPlayerOf(m_owner, knowledge);
    IUnitSound* sound = m_owner->GetIUnitSoundPtr();
    if (sound == nullptr || local == -1 || GetPlayerOwnerIndex(m_owner) != local) return;
    GameEventSystem* events = GetCreatedGameEventSystem();
    const int departed = FindGameEventId(u"PlayerFleetDeparted");
    const bool large = m_owner->GetICapitalShipPtr() != nullptr || m_owner->GetITitanPtr() != nullptr;
    // Other ships speak only when selected, and not again while the departure event is held
    // back at their gravity well.
    const bool speaks =
        large || (HasSelectedFlag(m_owner) && (events == nullptr || !events->IsThrottledAt(departed, m_owner)));
    if (!speaks) return;
    sound->PlayUnitSound(UnitSoundType::ONSTARTPHASEJUMP);
    // Stamped after a ship has spoken, large ones included. When several selected small ships
    // leave one well together, the first speaks and the others stay silent while the throttle
    // holds.
    if (events != nullptr) events->StampThrottleAt(departed, m_owner);
}

bool IHyperspace::CanBeCapturedWhenLeaving() const {
    if (m_owner->GetIFrigatePtr() == nullptr) return false;
    if (IsPlayerFlagship(m_owner) || IsIllusionFrigate(m_owner)) return false;
    const ICargoShip* cargo = m_owner->GetICargoShipPtr();
    // A cargo part alone does not exempt a frigate; its cargoType must also be set, that is,
    // differ from -1.
    if (cargo != nullptr && cargo->cargoType != -1) return false;
    if (CanConstructModules(m_owner)) return false;
    if (IsFrigateWithRole(m_owner, FrigateRoleType::StarBaseConstructor)) return false;
    // A temporary ship (one with an expiry time) is never taken.
    const IDamage* damage = m_owner->GetIDamagePtr();
    // A negative ExpiryTime stands for none, while 0 already counts as an expiry. A frigate
    // without a damage part passes.
    return damage == nullptr || damage->ExpiryTime < 0.0f;
}

// Gives the owner of the planet being left a chance, granted by research, to take the ship over as
// it begins to charge. The jump is not cancelled: the ship travels on under its new owner.
bool IHyperspace::TryCaptureAtEnemyPlanet() {
    const Entity* body = OrbitBodyOf(m_owner);
    const int planetOwner = body != nullptr ? IPlayerOwned::GetEntityPlayerOwnerIndex(body) : -1;
    const IPlayerResearchLookup* players = m_owner->GetPlayers();
    float chance = 0.0f;
    // Everything that can refuse without a random number is tested first. Written as !(chance >
    // 0), the test also refuses a chance that is no number.
    if (planetOwner == -1 || players == nullptr ||
        !players->GetResearchFloatModifier(planetOwner, ResearchFloatModifierType::ChanceToConvertFrigatesHyperspacingFromPlanet,
                                           chance) ||
        !(chance > 0.0f) || !CanBeCapturedWhenLeaving()) {
        return false;
    }
    const OrbitBodyKnowledge* knowledge = KnowledgeOf(m_owner);
    if (knowledge == nullptr || !knowledge->IsEnemy(planetOwner, m_owner)) return false;
    // The draw is made only for a frigate that could be taken.
    const float draw = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 1.0f;
    // With a chance of 0.2, a draw of 0.15 takes the ship and a draw of 0.2 does not. Without
    // g_Core the draw is 1, which a chance of up to 1 does not beat. Each draw advances the random
    // stream, so moving it above the refusals would shift the numbers that later draws get.
    if (!(chance > draw)) return false;
    IPlayerOwned* owned = m_owner->GetIPlayerOwnedPtr();
    if (owned == nullptr) return false;
    // The loss is recorded before the change of owner and the gain after it. Both calls are handed
    // just the ship, so each has to run while the player concerned owns it.
    if (PlayerPartOf(m_owner) != nullptr) PlayerStats::OnEntityDestroyed(m_owner, nullptr);
    owned->SetPlayerOwner(planetOwner, IPlayerOwned::kReasonOrdinary, true);
    if (PlayerPartOf(m_owner) != nullptr) PlayerStats::OnEntityCreated(m_owner);
    // Mode 0 also takes it out of its formation; the charge itself goes on.
    if (IOrder* order = m_owner->GetIOrderPtr()) order->ClearOrders(0, true);
    return true;
}

bool IHyperspace::CanEnterWormhole(const Entity* target) const {
    const Entity* body = OrbitBodyOf(m_owner);
    // The target must be the very body whose well the ship is in, that is, the near end of the
    // wormhole and not the far one.
    if (body == nullptr || body != target) return false;
    const IOrbitBody* orbitBody = body->GetIOrbitBodyPtr();
    const IOrbitBodyDefinition* definition = orbitBody != nullptr ? orbitBody->GetDefinition() : nullptr;
    if (definition == nullptr || !definition->isWormhole || orbitBody->GetWormholeDestination() == nullptr) return false;
    // The ship must be closer than the body's radius plus its own diameter. With a ship radius of
    // 50 and a body radius of 500 the limit is 600: 599 passes and 600 does not.
    if (!(GetDistanceBetweenEntities(m_owner, body, false) < 2.0f * RadiusOf(m_owner) + RadiusOf(body))) return false;
    const int player = GetPlayerOwnerIndex(m_owner);
    const IPlayerResearchLookup* players = m_owner->GetPlayers();
    if (player == -1 || players == nullptr || !players->HasResearchBoolModifier(player, ResearchBoolModifierType::AllowWormHoleTravel)) {
        return false;
    }
    return !GetHyperspaceDisabledToggle().value;
}

// ---- Messages ----

namespace {

// The local player's index when the galaxy knows one of the ten player slots, else -1.
int LocalPlayerOf(const Entity* entity, const OrbitBodyKnowledge*& knowledge) {
    // The knowledge goes back through the reference, so a caller gets both answers at once. A
    // result other than -1 implies that the knowledge is not null, and the message methods use the
    // pointer unchecked on the strength of that.
    knowledge = KnowledgeOf(entity);
    const int local = knowledge != nullptr ? knowledge->GetLocalPlayerIndex() : -1;
    return local >= 0 && local <= 9 ? local : -1;
}

// The name the local player knows the body by (an unexplored planet is not named).
std::u16string NameOf(const Entity* entity) { return GetEntityDisplayName(entity); }

PlayerSystem* PlayersOf(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
}

// The ship owner's diplomacy decides whether the taunt really goes out.
void SendTaunt(const Entity* ship, int tauntType, const Char* name) {
    PlayerDiplomacyAI::TrySendTauntFromPlayer(PlayersOf(ship), GetPlayerOwnerIndex(ship), tauntType, name);
}

// A hostile fleet's arrival taunt: the pirates always try; another owner only when it has not
// offered the local player a cease-fire and its own record of the body shows allied strength
// at least equal to the enemy's.
void SendHostileArrivalTaunt(const Entity* ship, const Entity* body, int local, const Char* name) {
    PlayerSystem* players = PlayersOf(ship);
    Entity* ownerEntity = players != nullptr ? players->GetPlayer(GetPlayerOwnerIndex(ship)) : nullptr;
    const IPlayer* owner = ownerEntity != nullptr ? ownerEntity->GetIPlayerPtr() : nullptr;
    if (owner == nullptr) return;
    if (ownerEntity != players->GetNPCPlayer(NPCType::PirateRaider)) {
        if (owner->GetAlliance().HasOfferedAlliance(local, AllianceType::CeaseFire)) return;
        const IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
        const PlayerOrbitBodyInfo* info = orbitBody != nullptr ? orbitBody->GetPlayerOrbitBodyInfo(ownerEntity) : nullptr;
        // Equal strengths still let the taunt out: 100 allied against 100 enemy passes. A missing
        // record stops it, as does a strength that is no number, because the comparison is negated
        // as a whole.
        if (info == nullptr ||
            !(info->lastDetectedFleetInfoOfAlliedEntities.GetTotalDps() >= info->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps())) {
            return;
        }
    }
    SendTaunt(ship, TauntType::HostileFleetArrived, name);
}

bool HasRecord(const OrbitBodyKnowledge* knowledge, const Entity* body, int player) {
    // A missing record asserts and also returns false, so the callers drop their message and do
    // not go on to ask about the children of a body that has no record.
    const bool valid = knowledge->HasRecord(body, player);
    ZV_ASSERT_MSG(valid, u"IsIndexValid(i)");
    return valid;
}

}  // namespace

// Keeps a scout, a colony ship or an envoy from being announced as a fleet. A ship that matches
// none of the three roles counts, so a new role is announced unless it is added here.
bool IHyperspace::CountsAsFleetShip() const {
    for (int role : {FrigateRoleType::Scout, FrigateRoleType::Colony, FrigateRoleType::Envoy}) {
        IsFrigateOfRole test;
        test.role = role;
        if (test(m_owner)) return false;
    }
    return true;
}

// Tells the local player that an ally is coming to help. The ship must belong to a friend, not to
// the local player, and be detected; the target must hold both attackable enemies and something
// the local player owns, which makes it a fight that player is in.
void IHyperspace::RaiseDepartureMessages(const Entity* target) {
    const OrbitBodyKnowledge* knowledge = nullptr;
    const int local = LocalPlayerOf(m_owner, knowledge);
    if (local == -1 || target == nullptr) return;
    const int owner = GetPlayerOwnerIndex(m_owner);
    const bool ally = owner != local && knowledge->IsFriendlyToPlayer(local, owner) &&
                      knowledge->IsEntityDetected(local, m_owner);
    if (!ally || IsCargoShipEntity(m_owner) || !CountsAsFleetShip()) return;
    if (!HasRecord(knowledge, target, local)) return;
    if (knowledge->HasAttackableEnemyChildren(target, local) && knowledge->HasOwnedChildren(target, local)) {
        PostGameEvent(u"AllyBackUpEnRoute", u"IDS_GAMEMESSAGE_ALLYBACKUPENROUTE", NameOf(target).c_str());
        SendTaunt(m_owner, TauntType::AllyBackUpEnRoute, NameOf(target).c_str());
    }
}

// Update calls this in each tick of the flight, so m_hasRaisedEnRouteMessage limits it to one
// warning a jump; ExitHyperspace clears the mark. An undetected ship leaves the mark unset, so a
// hostile ship first spotted halfway still raises the warning at that moment.
void IHyperspace::RaiseEnRouteMessages(const Entity* target) {
    if (m_hasRaisedEnRouteMessage || IsCargoShipEntity(m_owner)) return;
    const OrbitBodyKnowledge* knowledge = nullptr;
    const int local = LocalPlayerOf(m_owner, knowledge);
    if (local == -1) return;
    const int owner = GetPlayerOwnerIndex(m_owner);
    if (knowledge->IsFriendlyToPlayer(local, owner)) return;
    if (owner != local && knowledge->IsEntityDetected(local, m_owner) && GetPlayerOwnerIndex(target) == local) {
        // Set before the fleet test, so a hostile scout is also settled in one go and its role is
        // not looked at again in later ticks.
        m_hasRaisedEnRouteMessage = true;
        if (CountsAsFleetShip()) {
            PostGameEvent(u"HostileFleetEnRoute", u"IDS_GAMEMESSAGE_HOSTILEFLEETENROUTE", NameOf(target).c_str());
        }
    }
}

// Speaks for jumps through hyperspace alone; an arrival by wormhole returns at once. The ship is
// then the local player's, a detected friend's or a detected stranger's, and each case posts at
// most one message.
void IHyperspace::RaiseArrivalMessages(int previousState, const Entity* body) {
    if (previousState != HyperspaceState::Hyperspace) return;
    const OrbitBodyKnowledge* knowledge = nullptr;
    const int local = LocalPlayerOf(m_owner, knowledge);
    if (local != -1 && body != nullptr && !IsCargoShipEntity(m_owner) && HasRecord(knowledge, body, local)) {
        const int owner = GetPlayerOwnerIndex(m_owner);
        const bool fleet = CountsAsFleetShip();
        const std::u16string shown = NameOf(body);
        const Char* name = shown.c_str();
        const bool enemies = knowledge->HasAttackableEnemyChildren(body, local);
        const bool bodyIsLocal = GetPlayerOwnerIndex(body) == local;
        if (owner == local) {
            if (fleet) {
                // The order is one of precedence: an arrival at a fleet beacon is reported as that
                // even where a fight is going on, then back-up when attackable enemies and friends
                // are both there, then a plain arrival.
                if (spawnType == HyperspaceSpawnType::FleetBeacon) {
                    PostGameEvent(u"PlayerFleetArrivedToFleetBeacon", u"IDS_GAMEMESSAGE_PLAYERFLEETARRIVEDTOFLEETBEACON",
                                  name);
                } else if (enemies && knowledge->HasAttackableFriendlyChildren(body, local)) {
                    PostGameEvent(u"PlayerBackUpArrived", u"IDS_GAMEMESSAGE_PLAYERBACKUPARRIVED", name);
                } else {
                    PostGameEvent(u"PlayerFleetArrived", u"IDS_GAMEMESSAGE_PLAYERFLEETARRIVED", name);
                }
            }
        } else if (knowledge->IsFriendlyToPlayer(local, owner) && knowledge->IsEntityDetected(local, m_owner)) {
            // A friend's arrival is news only where the local player owns something in the well or
            // owns the body itself; with attackable enemies present it becomes back-up and brings
            // a taunt.
            if ((knowledge->HasOwnedChildren(body, local) || bodyIsLocal) && fleet) {
                if (enemies) {
                    PostGameEvent(u"AllyBackUpArrived", u"IDS_GAMEMESSAGE_ALLYBACKUPARRIVED", name);
                    SendTaunt(m_owner, TauntType::AllyBackUpArrived, name);
                } else {
                    PostGameEvent(u"AllyFleetArrived", u"IDS_GAMEMESSAGE_ALLYFLEETARRIVED", name);
                }
            }
        } else if (knowledge->IsEntityDetected(local, m_owner) && bodyIsLocal) {
            int npcType = -1;
            const bool found = knowledge->GetNPCType(owner, npcType);
            ZV_ASSERT_MSG(found, u"ownerPlayer != NULL");
            if (found && fleet) {
                if (npcType == NPCType::PirateRaider) {
                    PostGameEvent(u"PirateFleetArrived", u"IDS_GAMEMESSAGE_PIRATEFLEETARRIVED", name);
                } else if (npcType == NPCType::Rebel) {
                    // Rebels share the event of other hostile fleets and differ in the text shown.
                    PostGameEvent(u"HostileFleetArrived", u"IDS_GAMEMESSAGE_REBELFLEETARRIVED", name);
                } else {
                    PostGameEvent(u"HostileFleetArrived", u"IDS_GAMEMESSAGE_HOSTILEFLEETARRIVED", name);
                }
                SendHostileArrivalTaunt(m_owner, body, local, name);
            }
        }
    }
    // The beacon mark serves a single jump, so the next arrival is an ordinary one; other spawn
    // types are kept. This stands outside the tests above, so the mark is cleared even when no
    // message was due.
    if (spawnType == HyperspaceSpawnType::FleetBeacon) spawnType = HyperspaceSpawnType::Invalid;
}

// The flags have to be cleared along with the effects, or the next UpdateEffects would call
// KeepAlive on them again.
void IHyperspace::StopEffects() {
    m_isChargeUpEffectActive = false;
    m_isTravelEffectActive = false;
    m_chargeUpEffect.Stop();
    m_travelEffect.Stop();
}

// Advances the jump by dt. A state makes at most one change in a call, so a ship whose charge ends
// in this tick begins to be tested for arrival in the next.
void IHyperspace::Update(float dt) {
    if (m_state == HyperspaceState::None) return;
    IMove* move = m_owner != nullptr ? m_owner->GetIMovePtr() : nullptr;
    ZV_ASSERT_MSG(move != nullptr && move->GetHyperspaceMoveSegment() != nullptr, u"IsHyperspaceSyncedToIMove()");
    const IMove::MoveSegment* segment = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
    // The steps below read the target from the segment, so without one the jump cannot go on and
    // the state falls back to None.
    if (segment == nullptr) {
        ZV_ASSERT_MSG(false, u"segment != 0");
        m_state = HyperspaceState::None;
        return;
    }
    Entity* target = segment->hyperspaceTarget;
    ZV_ASSERT_MSG(target != nullptr, u"hyperspaceTarget != NULL");
    ZV_ASSERT_MSG(target == nullptr || target->GetIOrbitBodyPtr() != nullptr,
                  u"hyperspaceTarget->GetIOrbitBodyPtr() != NULL");
    // Only the charge's end and the wormhole's entry read where the jump arrives; a ship in
    // flight does not ask for it again every tick.
    const bool needsDestination = m_state == HyperspaceState::Charging || m_state == HyperspaceState::EnteringWormhole;
    const GalaxyPosition destination = needsDestination ? segment->GetDestinationPosition(false) : GalaxyPosition();
    IShipPhysics* physics = m_owner->GetIShipPhysicsPtr();
    // Once the charge is over, a charge-up effect whose particles have all died is released.
    if (m_state != HyperspaceState::Charging) {
        const ParticleSimulation* chargeUp = m_chargeUpEffect.GetSimulation();
        if (chargeUp != nullptr && chargeUp->GetParticleCount() == 0) m_chargeUpEffect.Stop();
    }
    switch (m_state) {
        case HyperspaceState::Charging: {
            // Asked before progress is added, so a jump that becomes forbidden in the tick in
            // which it would have begun is cancelled and the ship stays in its well.
            if (ShouldCancelCharge()) {
                StopEffects();
                chargeUpTimeProgress = 0.0f;
                RefreshSelectionIfSelected(m_owner);
                m_state = HyperspaceState::None;
                return;
            }
            if (physics != nullptr) {
                IShipPhysics::State& state = physics->state;
                state.Stop();
                // The direction runs from centre to centre and is worked out again in each tick,
                // so the turn follows a target that moves relative to the ship.
                const Vector3 towards = PositionOf(m_owner).GetVectorTo(PositionOf(target)).GetNormalized();
                state.SetDesiredUp(towards, 0.000872665f);
            }
            chargeUpTimeProgress += dt;
            // The travel effect starts 0.8 before the charge ends, so the two effects overlap.
            // With a charge time of 4 it begins once the progress reaches 3.2; with a time of 0.8
            // or less it begins in the first tick.
            if (chargeUpTimeProgress + 0.8f >= GetChargeUpTime()) m_isTravelEffectActive = true;
            if (IsCharged()) {
                m_state = HyperspaceState::Hyperspace;
                EnterHyperspace(HyperspaceState::Hyperspace, destination, target);
            }
            return;
        }
        case HyperspaceState::Hyperspace:
            RaiseEnRouteMessages(target);
            // The flight has no timer: it ends when the physics reports both the movement and the
            // turn as done, for the goal that EnterHyperspace set.
            if (physics != nullptr && physics->state.m_DoneLinear && physics->state.m_DoneAngular) {
                // The exit runs first because it gives the ship its new parent. OnJumpFinished
                // comes last, when the state is None again, so the fleet join sees a ship that has
                // arrived and is no longer jumping.
                ExitHyperspace(HyperspaceState::Hyperspace, target);
                m_state = HyperspaceState::None;
                OnJumpFinished();
            }
            return;
        case HyperspaceState::EnteringWormhole:
            // A wormhole needs neither charge nor flight: this tick departs and the next one
            // arrives, without waiting for the physics.
            EnterHyperspace(HyperspaceState::Wormhole, destination, target);
            m_state = HyperspaceState::Wormhole;
            return;
        case HyperspaceState::Wormhole: {
            // The player remembers the wormholes it has travelled, each once.
            IPlayer* player = PlayerPartOf(m_owner);
            // The connection is read from the source body, the wormhole that was entered. A
            // segment without a source, or a source without a connection, records nothing.
            const IOrbitBody* from = segment->hyperspaceSource != nullptr ? segment->hyperspaceSource->GetIOrbitBodyPtr() : nullptr;
            Entity* connection = from != nullptr ? from->GetWormholeConnection() : nullptr;
            if (player != nullptr && connection != nullptr) {
                ZV_ASSERT_MSG(connection->GetIPlanetConnectionPtr() != nullptr, u"connection->GetIPlanetConnectionPtr() != NULL");
                PlayerEntities::EntityList& travelled = player->GetEntities().travelledWormHoleConnections;
                if (!travelled.Contains(connection)) travelled.PushBack(connection);
            }
            ExitHyperspace(HyperspaceState::Wormhole, target);
            m_state = HyperspaceState::None;
            OnJumpFinished();
            return;
        }
        default:
            return;
    }
}

namespace {

// Every buff on the owner runs its instant actions of the phase-jump trigger.
void TriggerJumpBuffs(Entity* owner, int trigger) {
    const IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
    if (buffs == nullptr) return;
    for (Entity* entity : buffs->GetBuffs()) {
        IBuff* buff = entity != nullptr ? entity->GetIBuffPtr() : nullptr;
        if (buff == nullptr) continue;
        buff->TriggerInstantActions(trigger);
        // Any trigger other than OnHyperspaceEnter sets the exit flag, so only the two jump
        // triggers may be passed in. The flags are set after the actions, which still find the
        // earlier value when they run.
        if (trigger == InstantActionTriggerType::OnHyperspaceEnter) {
            buff->hasEnteredHyperspace = true;
        } else {
            buff->hasExitedHyperspace = true;
        }
    }
}

// A departing trade port stops trading: it leaves the owner's ports, the wells of the ports
// left are listed anew and the trade chain is refreshed.
void RemoveTradePort(Entity* port, IPlayer& player) {
    PlayerEntities& entities = player.GetEntities();
    bool listed = false;
    for (auto it = entities.ownedTradePorts.Begin(); it != entities.ownedTradePorts.End(); ++it) {
        if (*it == port) {
            entities.ownedTradePorts.Erase(it);
            listed = true;
            break;
        }
    }
    // A port that was not on the list changes nothing, so the wells and the trade chain are left
    // alone.
    if (!listed) return;
    // The wells are listed afresh because another port may still stand in the well being left.
    // With ports in wells 1, 1 and 2, the departure of one from well 1 still leaves wells 1 and 2,
    // each once.
    entities.ownedTradePortOrbitBodies.Clear();
    for (Entity* other : entities.ownedTradePorts) {
        Entity* well = OrbitBodyOf(other);
        if (well == nullptr) continue;
        bool known = false;
        for (Entity* listedWell : entities.ownedTradePortOrbitBodies) known = known || listedWell == well;
        if (!known) entities.ownedTradePortOrbitBodies.PushBack(well);
    }
    player.GetTradeNetwork().RefreshLongestPath();
}

// The buffs that the player's research gives ships after a phase jump.
void AddAfterJumpBuffs(Entity* ship, IPlayer& player) {
    IBuffContainer* buffs = ship->GetIBuffContainerPtr();
    if (buffs == nullptr) return;
    // buffsToApply starts at the first modifier type that gives buffs, so the enum value is
    // shifted down to an index. If the first such type were 40 and this one 42, the slot would be
    // 2.
    const int slot = ResearchBoolModifierType::ApplyBuffToShipsAfterHyperspace - PlayerResearch::kFirstBuffBoolModifierType;
    const auto& names = player.GetResearch().GetModifiers(false).buffsToApply[slot];
    for (int i = 0; i < names.Size(); ++i) {
        // The player gives the buff; the ship itself stands as its spawner (a spawner must be
        // able to carry buffs, which a player entity cannot).
        buffs->AddBuff(names[i], ship, player.GetEntity(), ship, ship, 0, 0.0f, 0.0f, Vector3());
    }
}

}  // namespace

// Carries out the departure, by charge or by wormhole. The source body has to be read before the
// parent is cleared, since OrbitBodyOf finds it through the parent; later steps use the saved
// pointer. The entry buffs run and the fighters dock while the ship still belongs to its old well.
void IHyperspace::EnterHyperspace(int newState, const GalaxyPosition& destination, Entity* target) {
    chargeUpTimeProgress = 0.0f;
    TriggerJumpBuffs(m_owner, InstantActionTriggerType::OnHyperspaceEnter);
    DockFightersForDeparture();
    Entity* sourceBody = OrbitBodyOf(m_owner);
    Entity* destinationBody = OrbitBodyOf(target);
    IPlayer* player = PlayerPartOf(m_owner);
    // Set by a jump from one star to another when both ends are stars themselves; a jump between
    // planets of different stars does not count.
    if (player != nullptr && sourceBody != nullptr && destinationBody != nullptr && sourceBody != destinationBody &&
        sourceBody->GetIStarPtr() != nullptr && destinationBody->GetIStarPtr() != nullptr) {
        player->GetEntities().hasTravelledStarLane = true;
    }
    if (player != nullptr && PlayerEntities::IsActiveTradePort(m_owner)) RemoveTradePort(m_owner, *player);
    Galaxy* galaxy = m_owner->GetGalaxy();
    // Ships with an orbiter part are entered in the orbit system for the flight. ExitHyperspace
    // removes them under the same condition, so the two tests have to stay alike.
    if (m_owner->GetIOrbiterPtr() != nullptr && galaxy != nullptr) galaxy->m_OrbitSystem.AddShipInHyperspace(m_owner);
    if (IChild* child = m_owner->GetIChildPtr()) {
        if (child->GetParent() != nullptr) child->SetParent(nullptr);
    }
    if (destinationBody != nullptr) {
        // One entry is added for each jump, and ExitHyperspace erases one. While it stands, a
        // starbase in flight takes up a place in the count of CanEntityHyperspaceTo.
        if (IOrbitBody* body = destinationBody->GetIOrbitBodyPtr()) body->GetIncomingHyperspacers().PushBack(m_owner);
    }
    // Stands after the parent has been cleared, so it works with the saved source body; asking for
    // the ship's well at this point would not find it.
    ApplyBuffsToWellLeftClear(sourceBody);
    PayJumpAntiMatter(destinationBody);
    if (IAttacker* attacker = m_owner->GetIAttackerPtr()) {
        attacker->SetAITarget(nullptr);
        attacker->SetUserTarget(nullptr);
    }
    // A ship entering a wormhole skips this: it has not charged, and its single tick of travel
    // shows no travel effect.
    if (newState == HyperspaceState::Hyperspace) {
        // The charge-up effect runs out while the travel effect takes over.
        if (ParticleSimulation* chargeUp = m_chargeUpEffect.GetSimulation()) chargeUp->m_IsFinishing = true;
        m_isTravelEffectActive = true;
        m_isChargeUpEffectActive = false;
    }
    if (IShipPhysics* physics = m_owner->GetIShipPhysicsPtr()) physics->state.SetDestinationGoal1(destination);
    if (newState == HyperspaceState::Hyperspace) RaiseDepartureMessages(target);
    // A selected ship the local player can no longer see leaves the selection.
    if (HasSelectedFlag(m_owner)) {
        const OrbitBodyKnowledge* knowledge = nullptr;
        const int local = LocalPlayerOf(m_owner, knowledge);
        // Without a valid local player the ship counts as unseen, so it leaves the selection in
        // that case too.
        const bool detected = local != -1 && knowledge != nullptr && knowledge->IsEntityDetected(local, m_owner);
        IGameEventFocusTarget* selection = GetGameEventFocusTarget();
        if (!detected && selection != nullptr) selection->RemoveEntity(m_owner);
    }
}

// Fighters still flying would be left behind in the old well, so they are docked while the carrier
// is there. ReissueSquadOrders can send docked squads out again on arrival.
void IHyperspace::DockFightersForDeparture() {
    ISquadOwner* carrier = m_owner->GetISquadOwnerPtr();
    if (carrier == nullptr || !carrier->IsSquadOwnerEnabled()) return;
    for (Entity* squad : carrier->squads) {
        ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
        if (part == nullptr) continue;
        for (Entity* fighter : part->fighters) {
            IFighter* flying = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
            if (flying != nullptr && !flying->isDocked) flying->DockInHangar();
        }
    }
}

// The research that counts is that of the well's owner, not of the ship's. A well without an owner
// gets nothing.
void IHyperspace::ApplyBuffsToWellLeftClear(Entity* sourceBody) {
    const IOrbitBody* body = sourceBody != nullptr ? sourceBody->GetIOrbitBodyPtr() : nullptr;
    IPlayer* wellOwner = body != nullptr ? PlayerPartOf(sourceBody) : nullptr;
    if (wellOwner == nullptr ||
        !wellOwner->GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies]) {
        return;
    }
    // The leaving ship may be the last enemy the owner knew of there.
    const PlayerOrbitBodyInfo* info = body->GetPlayerOrbitBodyInfo(wellOwner->GetEntity());
    // The owner's last record can still contain the leaving ship, so a count of 1 is taken to be
    // that ship and the well as clear. A count of 2 means that another enemy remains.
    if (info == nullptr || info->lastDetectedFleetInfoOfEnemyEntities.unitCount > 1) return;
    wellOwner->GetResearch().ApplyBuffsToPlanetClearedOfEnemies(sourceBody);
}

// Has to run after ExitHyperspace has set the parent, because the carrier's well and that of its
// order target are compared through OrbitBodyOf. A carrier without an order target counts as
// staying and launches its squads.
void IHyperspace::ReissueSquadOrders() {
    ISquadOwner* carrier = m_owner->GetISquadOwnerPtr();
    if (carrier == nullptr || !carrier->IsSquadOwnerEnabled()) return;
    const IOrder* order = m_owner->GetIOrderPtr();
    const Entity* orderTarget = order != nullptr ? order->GetLastOrderTarget() : nullptr;
    // Squads waiting docked go out again unless the carrier's orders lead on elsewhere.
    if (orderTarget != nullptr && OrbitBodyOf(orderTarget) != OrbitBodyOf(m_owner)) return;
    carrier->LaunchAutoDockedSquads();
}

// An arrival gives away who owns the ship: the owner's index is marked in the sensor information
// of others, not theirs in its own. The target's owner is told even without a record of children
// in the well.
void IHyperspace::MarkOwnerDiscovered(const Entity* target) {
    const int ownerIndex = GetPlayerOwnerIndex(m_owner);
    if (ownerIndex == -1 || target == nullptr) return;
    if (IPlayer* targetOwner = PlayerPartOf(target)) targetOwner->GetSensorInfo().SetDiscovered(ownerIndex);
    // Every player with something of its own in the well sees the arrival too.
    const IOrbitBody* body = target->GetIOrbitBodyPtr();
    PlayerSystem* players = PlayersOf(m_owner);
    if (body == nullptr || players == nullptr) return;
    for (Entity* playerEntity : players->allPlayers) {
        IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
        const PlayerOrbitBodyInfo* info = player != nullptr ? body->GetPlayerOrbitBodyInfo(playerEntity) : nullptr;
        if (info != nullptr && !info->ownedChildren.IsEmpty()) player->GetSensorInfo().SetDiscovered(ownerIndex);
    }
}

// The race's base cost is scaled by 1 plus both research adjustments. With a base of 100, -0.25 in
// general and -0.5 for a friendly well, the cost is 0.25 * 100 = 25; with -0.6 and -0.5 the factor
// would be -0.1 and is raised to 0. An unowned ship pays nothing.
float IHyperspace::GetJumpAntiMatterCost(const Entity* destinationBody) const {
    const int player = GetPlayerOwnerIndex(m_owner);
    const PlayerHyperspaceData* race = RaceOf(m_owner);
    if (player == -1 || race == nullptr) return 0.0f;
    const IPlayerResearchLookup* players = m_owner->GetPlayers();
    float adjustment = 0.0f;
    float friendly = 0.0f;
    if (players != nullptr) {
        players->GetResearchFloatModifier(player, ResearchFloatModifierType::HyperspaceAntimatterCostAdjustment,
                                          adjustment);
        const int destinationOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(destinationBody);
        const OrbitBodyKnowledge* knowledge = KnowledgeOf(m_owner);
        // This second adjustment depends on who owns the destination, which is why the same jump
        // can cost more or less as the well changes hands.
        if (knowledge != nullptr && knowledge->IsFriendlyToPlayer(player, destinationOwner)) {
            players->GetResearchFloatModifier(
                player, ResearchFloatModifierType::HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell,
                friendly);
        }
    }
    // The two adjustments add as they are; the cost is never negative.
    return std::max(0.0f, 1.0f + adjustment + friendly) * race->baseHyperspaceAntiMatterCost;
}

void IHyperspace::PayJumpAntiMatter(const Entity* destinationBody) {
    IAntiMatterPool* pool = m_owner->GetIAntiMatterPoolPtr();
    // A ship without a pool, or whose pool has no capacity, jumps free of charge.
    if (pool == nullptr || !pool->HasAntiMatterCapacity()) return;
    const float cost = GetJumpAntiMatterCost(destinationBody);
    ZV_ASSERT_MSG(pool->GetAntiMatter() >= 0.0f, u"antiMatterAmount >= 0.0f");
    // A pool with less than the cost still jumps; it is left empty.
    pool->SetAntiMatter(std::max(0.0f, pool->GetAntiMatter() - cost));
}

// The counterpart of EnterHyperspace. The messages come before the new parent is set, so they
// describe the well as the ship finds it. The sensor records, trade port and squads come after,
// because they need the ship to be in its new well.
void IHyperspace::ExitHyperspace(int previousState, Entity* target) {
    MarkOwnerDiscovered(target);
    m_hasRaisedEnRouteMessage = false;
    RefreshSelectionIfSelected(m_owner);
    RaiseArrivalMessages(previousState, OrbitBodyOf(target));
    Galaxy* galaxy = m_owner->GetGalaxy();
    if (m_owner->GetIOrbiterPtr() != nullptr && galaxy != nullptr) galaxy->m_OrbitSystem.RemoveShipInHyperspace(m_owner);
    if (target != nullptr) {
        IChild* child = m_owner->GetIChildPtr();
        if (child != nullptr && child->GetParent() != target) child->SetParent(target);
        if (IOrbitBody* body = target->GetIOrbitBodyPtr()) {
            Galaxy::EntityList& incoming = body->GetIncomingHyperspacers();
            // The search ends with the first match, so the iterator is not used after the erase,
            // and one entry goes for the one that EnterHyperspace added.
            for (auto it = incoming.Begin(); it != incoming.End(); ++it) {
                if (*it == m_owner) {
                    incoming.Erase(it);
                    break;
                }
            }
        }
    }
    if (IPlayer* player = PlayerPartOf(m_owner)) {
        // A sensor ship brings the records of this well up to date at once, for its owner and for
        // the players listed as sharing vision. This has to follow SetParent, so that the ship is
        // already in the well when the records are refreshed.
        if (IsSensorShipEntity(m_owner) && target != nullptr) {
            if (IOrbitBody* body = target->GetIOrbitBodyPtr()) {
                if (PlayerOrbitBodyInfo* info = body->GetPlayerOrbitBodyInfo(player->GetEntity())) info->Refresh();
                for (Entity* sharing : player->GetAlliance().shareExternalVisionPlayers) {
                    if (PlayerOrbitBodyInfo* info = body->GetPlayerOrbitBodyInfo(sharing)) info->Refresh();
                }
            }
        }
        AddAfterJumpBuffs(m_owner, *player);
        // The port that RemoveTradePort took off the lists at departure goes back on them, now
        // that the ship has its new parent.
        if (PlayerEntities::IsActiveTradePort(m_owner)) player->GetEntities().AddTradePort(m_owner, *player);
    }
    TriggerJumpBuffs(m_owner, InstantActionTriggerType::OnHyperspaceExit);
    // An arrival by wormhole leaves out the exit effect and the tutorial's event, as it had no
    // charge.
    if (previousState == HyperspaceState::Hyperspace) {
        StopEffects();
        CreateExitEffect();
        NotifyTutorial(m_owner, 14);
    }
    ReissueSquadOrders();
}

void IHyperspace::CreateExitEffect() {
    const HyperspaceEffects* effects = GetEffects();
    if (effects == nullptr || g_EffectSystem == nullptr) return;
    Matrix33 identity;
    identity.SetIdentity();
    // The parameters hold the address of the name inside the effect set, which belongs to the
    // definition or the race data and not to this call. The effect sits on the ship itself, with
    // no offset or turn.
    AttachedEffectParams params(&effects->exitEffectName, m_owner, GalaxyPositionOffset(0, Vector3()),
                                GalaxyOrientation(0, identity), effects->exitEffectSoundID.GetName(), 0);
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, params, 0.0f);
}

// Uses the same test as ReissueSquadOrders: a ship without an order target, or with one in this
// well, has reached the end of its way and may join a fleet. The well is known because the parent
// has been set by now.
void IHyperspace::OnJumpFinished() {
    const IOrder* order = m_owner->GetIOrderPtr();
    const Entity* orderTarget = order != nullptr ? order->GetLastOrderTarget() : nullptr;
    // A ship whose orders lead on to another gravity well joins nothing here.
    if (orderTarget != nullptr && OrbitBodyOf(orderTarget) != OrbitBodyOf(m_owner)) return;
    IFleetMember::TryAutoJoinFleet(m_owner);
}

// The angle is shared, so a change applies at once to all ships, those already on their way to an
// exit point included.
void IHyperspace::SetJumpAngle(float radians) { g_JumpAngle = radians; }
float IHyperspace::GetJumpAngle() { return g_JumpAngle; }

// ---- Exit radius and jump cone ----

float IHyperspace::GetHyperspaceExitRadiusForPlayer(const IPlayerResearchLookup* players, int playerIndex,
                                                    const Entity* orbitBody) {
    // Needs no ship, so it can answer for a player alone. A negative index or no lookup gives the
    // body's plain radius, and an entity that is no orbit body gives 0.
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    float radius = body != nullptr ? body->GetHyperspaceExitRadius() : 0.0f;
    float research = 0.0f;
    if (players != nullptr && playerIndex >= 0 &&
        players->GetResearchFloatModifier(playerIndex, ResearchFloatModifierType::HyperspaceExitDistanceAdjustment,
                                          research)) {
        radius *= IShipPhysics::ScaleOf(research);
    }
    return radius;
}

// Adds the ship's own buffs to the player's research. A radius of 1000 with a research scale of
// 0.9 and a buff scalar of 0.5 gives 450. An unowned ship starts from the plain radius and still
// gets its buffs.
float IHyperspace::GetHyperspaceExitRadius(const Entity* entity, const Entity* orbitBody) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    float radius = body != nullptr ? body->GetHyperspaceExitRadius() : 0.0f;
    const int player = GetPlayerOwnerIndex(entity);
    if (entity != nullptr && player != -1) radius = GetHyperspaceExitRadiusForPlayer(entity->GetPlayers(), player, orbitBody);
    const IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    if (buffs != nullptr) radius *= buffs->GetFloatModifierScalar(BuffEntityModifierType::GravityWellRangeForHyperspace);
    return radius;
}

bool IHyperspace::IsPositionBeyondExitRadius(const Entity* entity, const GalaxyPosition& position,
                                             const Entity* orbitBody) {
    ZV_ASSERT_MSG(orbitBody != nullptr && orbitBody->GetIOrbitBodyPtr() != nullptr,
                  u"orbitBody->GetIOrbitBodyPtr() != NULL");
    const float distance = position.GetVectorTo(PositionOf(orbitBody)).GetLength();
    // The ship's own radius counts in its favour: with an exit radius of 1000 and a ship radius of
    // 20, it is beyond from a distance of 980 on. The distance is measured in space, so height
    // above the plane helps as well.
    return RadiusOf(entity) >= GetHyperspaceExitRadius(entity, orbitBody) - distance;
}

bool IHyperspace::IsBeyondExitRadius(const Entity* orbitBody) const {
    return IsPositionBeyondExitRadius(m_owner, PositionOf(m_owner), orbitBody);
}

// The angle at the centre between the directions to the position and to the other body, from 0 to
// pi. Rounding can carry the product of two unit vectors slightly past 1, which the clamped arc
// cosine absorbs. Neither direction is flattened into the plane.
float IHyperspace::GetAngleAtOrbitBody(const GalaxyPosition& position, const Entity* centre, const Entity* other) {
    const GalaxyPosition centrePosition = PositionOf(centre);
    const Vector3 a = centrePosition.GetVectorTo(position).GetNormalized();
    const Vector3 b = centrePosition.GetVectorTo(PositionOf(other)).GetNormalized();
    const float cosine = Vector3::Dot(a, b);
    return Math::ArcCosClamped(cosine);
}

bool IHyperspace::IsWithinJumpAngle(const Entity* orbitBody, const Entity* target) const {
    return GetAngleAtOrbitBody(PositionOf(m_owner), orbitBody, target) < g_JumpAngle;
}

// ---- Exit and arrival points ----

GalaxyPosition IHyperspace::ComputeExitPosition(const Entity* ship, const Entity* orbitBody, const Entity* target,
                                                const GalaxyPosition& fromPosition, bool exact) {
    // Finds the point to fly to before the jump. A ship inside the cone towards the target goes
    // straight outwards from the centre; any other is sent to the edge of the cone on its own
    // side, which spares it the way to the middle.
    ZV_ASSERT_MSG(ship != nullptr && ship->GetIHyperspacePtr() != nullptr, u"ship->GetIHyperspacePtr() != NULL");
    bool margin = !exact;
    float radius = GetHyperspaceExitRadius(ship, orbitBody);
    const GalaxyPosition centre = PositionOf(orbitBody);
    const Vector3 up = UpOf(orbitBody);
    const Vector3 fromCentre = centre.GetVectorTo(fromPosition);
    const Vector3 flat = Vector3::GetRejectionFrom(fromCentre, up).GetNormalized();
    Vector3 direction;
    if (GetAngleAtOrbitBody(fromPosition, orbitBody, target) < g_JumpAngle) {
        // A ship already far enough out keeps its distance and gets no margin, so it is neither
        // called back nor sent farther. With an exit radius of 1000 and a ship radius of 20, a
        // ship at 980 passes this test, yet the radius stays 1000.
        if (IsPositionBeyondExitRadius(ship, fromPosition, orbitBody)) {
            const float distance = fromCentre.GetLength();
            if (distance > radius) radius = distance;
            margin = false;
        }
        direction = flat;
    } else {
        const Vector3 towardsTarget = GetVectorBetweenEntities(orbitBody, target).GetNormalized();
        const Vector3 targetInPlane = Vector3::GetRejectionFrom(towardsTarget, up);
        Matrix33 frame;
        frame.SetOrientation(targetInPlane, up);
        const Vector3 side = frame.GetCross();
        // The sign picks the edge of the cone on the ship's side of the target line; a ship
        // exactly on that line, for example straight behind the body, takes the positive one.
        const float angle = Vector3::Dot(side, flat) >= 0.0f ? g_JumpAngle : -g_JumpAngle;
        // Not normalised again: a target above or below the plane gives a shorter direction.
        direction = Rotated(targetInPlane, up.GetNormalized(), angle);
    }
    // Aims two ship radii past the exit radius, so a ship that stops a little short is still
    // beyond it. With 1000 and a ship radius of 20 the point lies at 1040, while 980 would do. An
    // exact request leaves this out.
    if (margin) radius += 2.0f * RadiusOf(ship);
    GalaxyPosition result = centre;
    // The last term keeps the ship's present height over the body's plane, so the way out does not
    // force it into the plane. Dividing by the squared length makes the projection right for an up
    // vector of any length.
    result += direction * radius + up * (Vector3::Dot(fromCentre, up) / Vector3::Dot(up, up));
    return result;
}

// Places the ship at its destination in one of four ways: close in, facing the ship when there is
// no source, facing the source, or mirroring how it left the source. The last needs an owner who
// has explored both bodies and a departure offset that is not zero.
GalaxyPosition IHyperspace::ComputeArrivalPosition(const Entity* source, const Entity* destination, bool near,
                                                   const Vector3& departureOffset) const {
    const float exitRadius = GetHyperspaceExitRadius(m_owner, destination);
    const Vector3 destinationUp = UpOf(destination);
    Vector3 direction;
    float distance = exitRadius;
    const int player = GetPlayerOwnerIndex(m_owner);
    const OrbitBodyKnowledge* knowledge = KnowledgeOf(m_owner);
    const auto explored = [&](const Entity* body) {
        return knowledge != nullptr && knowledge->HasRecord(body, player) && knowledge->IsExplored(body, player);
    };
    const float offsetLength = departureOffset.GetLength();
    if (near) {
        direction = PositionOf(m_owner).GetVectorTo(PositionOf(source)).GetNormalized();
        // An exit radius of 1000 puts the arrival 400 from the destination's centre, along the
        // direction from the ship to its source.
        distance = 0.4f * exitRadius;
    } else if (source == nullptr) {
        direction = PositionOf(destination).GetVectorTo(PositionOf(m_owner)).GetNormalized();
    } else if (player == -1 || !explored(source) || !explored(destination) || offsetLength == 0.0f) {
        direction = PositionOf(destination).GetVectorTo(PositionOf(source)).GetNormalized();
    } else {
        const IOrbitBody* from = source->GetIOrbitBodyPtr();
        const IOrbitBody* to = destination->GetIOrbitBodyPtr();
        const float sourceExit = from != nullptr ? from->GetHyperspaceExitRadius() : 0.0f;
        const float span = (from != nullptr ? from->GetMoveAreaRadius() : 0.0f) - sourceExit;
        // Tells how far into the band between exit radius and move area the ship left: 0 at the
        // inner edge, 1 at the outer. With 1000, 1500 and an offset of 1100 it is 100 / 500 = 0.2.
        // A band no wider than 0.01 gives 0, which avoids a division by almost nothing.
        const float band = span > 0.01f ? Clamp((offsetLength - sourceExit) / span, 0.0f, 1.0f) : 0.0f;
        const Vector3 way = PositionOf(source).GetVectorTo(PositionOf(destination));
        const Vector3 sourceUp = UpOf(source);
        const Vector3 flat = Vector3::GetRejectionFrom(departureOffset, sourceUp);
        float phi = Vector3::GetAngleAround(flat, way, sourceUp);
        // Brings the angle into the range from -pi to pi. In degrees, 350 becomes 350 - 360 = -10,
        // and -350 becomes 10.
        if (Math::Abs(phi) > MathConst::Pi) phi = Math::Sign(phi) * (Math::Abs(phi) - MathConst::TwoPi);
        // The share of the cone used, from -1 to 1. A ship that left outside the cone is treated
        // as being at its edge, and a cone of 0 gives a straight approach.
        const float ratio = g_JumpAngle > 0.0f ? Clamp(phi / g_JumpAngle, -1.0f, 1.0f) : 0.0f;
        // How far the departure rose out of the source's plane, from 0 to pi / 2; above and below
        // give the same value. The clamp keeps rounding from leaving the range of the arc sine.
        const float elevation = std::asin(Clamp((departureOffset - flat).GetLength() / offsetLength, 0.0f, 1.0f));
        // Starts from the direction back to the source and turns by the departure angle with the
        // opposite sign. This mirrors the departure, so the ship keeps to its side of the line
        // between the two bodies.
        direction = Rotated(-way.GetNormalized(), destinationUp, -(ratio * g_JumpAngle));
        // For a small elevation the offset and its flattened form are almost parallel and their
        // cross product is close to zero, which makes no usable axis; the turn is then left out.
        if (elevation >= 0.1f) direction = Rotated(direction, Vector3::Cross(departureOffset, flat), elevation);
        // The ship arrives as far outside the destination's exit radius as it was outside the
        // source's. With a band of 0.2, a span of 500 and an exit radius of 800 that is 800 + 100
        // = 900. The body's own radius is used here, without the research and buffs contained in
        // exitRadius.
        distance = (to != nullptr ? to->GetHyperspaceExitRadius() : 0.0f) + band * span;
    }
    GalaxyPosition result = PositionOf(destination);
    // Whatever the branch, the arrival lies in the destination's plane. Normalising after the
    // flattening keeps the distance from the centre exact.
    result += Vector3::GetRejectionFrom(direction, destinationUp).GetNormalized() * distance;
    return result;
}

// ---- Where a jumping ship counts as being ----

Entity* IHyperspace::GetOrbitBodyForViewer(const Entity* entity, const Entity* viewer, bool ignoreVisibility) {
    if (entity == nullptr) return nullptr;
    if (entity->GetIOrbitBodyPtr() != nullptr) return const_cast<Entity*>(entity);
    Entity* body = nullptr;
    if (const IChild* child = entity->GetIChildPtr()) body = child->GetParentOfKind(ParentKind::OrbitBody, false);
    const IHyperspace* part = entity->GetIHyperspacePtr();
    // Until the charge is over the ship still counts as being in the well it is about to leave.
    if (part == nullptr || part->m_state == HyperspaceState::None || part->m_state == HyperspaceState::Charging) return body;
    const IMove* move = entity->GetIMovePtr();
    const IMove::MoveSegment* jump = move != nullptr ? move->GetHyperspaceMoveSegment() : nullptr;
    ZV_ASSERT_MSG(jump != nullptr, u"segment != NULL");
    if (jump == nullptr) return body;
    // A ship in flight has no parent, so the place it is bound for stands in for its well.
    body = jump->target;
    if (ignoreVisibility) return body;
    const int owner = GetPlayerOwnerIndex(entity);
    const int viewerOwner = GetPlayerOwnerIndex(viewer);
    // Another player learns the destination only through mutual vision or by standing in that
    // well; otherwise the answer is null, meaning unknown. The owner's own entities, and a viewer
    // or ship without an owner, skip this test.
    if (owner >= 0 && viewerOwner >= 0 && owner != viewerOwner) {
        const OrbitBodyKnowledge* knowledge = KnowledgeOf(entity);
        const bool sharesVision = knowledge != nullptr && knowledge->HasMutualExternalVision(owner, viewerOwner);
        if (!sharesVision && OrbitBodyOf(viewer) != body) return nullptr;
    }
    return body;
}

Entity* IHyperspace::GetOrbitBodyOfTargetForViewer(const Entity* target, const Entity* viewer) {
    ZV_ASSERT_MSG(target != nullptr, u"targetToGetOrbitBodyOf != 0");
    const IOrder* order = target != nullptr ? target->GetIOrderPtr() : nullptr;
    const IOrder::OrderSegment* head = order != nullptr ? order->GetFirstOrderSegment() : nullptr;
    // Looks ahead by one step: a target that is itself under orders is replaced by what its first
    // order aims at. A pursuer thus learns where its target is going and not where it still is.
    // The orders of that next entity are not followed.
    if (head != nullptr && head->m_target != nullptr) target = head->m_target;
    return GetOrbitBodyForViewer(target, viewer, false);
}

bool IHyperspace::IsTargetInOtherGravityWell(const Entity* target) const {
    // A ship under MOVEARBITRARYAUTO looks ahead through the target's own orders; under other
    // orders the target's present well counts. When the well is unknown the answer is false, so a
    // ship does not set out after something it cannot place.
    const Entity* seen = GetCurrentOrderTypeOfEntity(m_owner) == OrderType::MOVEARBITRARYAUTO
                             ? GetOrbitBodyOfTargetForViewer(target, m_owner)
                             : GetOrbitBodyForViewer(target, m_owner, false);
    return seen != nullptr && seen != OrbitBodyOf(m_owner);
}

namespace {
// The target leads the mover's formation: the mover keeps its place by the leader instead.
bool IsFormationLeaderOf(const Entity* target, const Entity* mover) {
    const IFormationMember* member = mover->GetIFormationMemberPtr();
    return member != nullptr && member->GetFormationLeader() == target;
}
}  // namespace

// While the mover is to jump to the target's well, its own arrival point there takes the place of
// the target's position. False leaves out untouched, so the caller has to have another position
// ready.
bool IHyperspace::GetJumpArrivalPosition(GalaxyPosition& out, const Entity* mover, const Entity* target, bool display) {
    if (mover == nullptr || target == nullptr) return false;
    const Entity* targetBody = OrbitBodyOf(target);
    if (targetBody == OrbitBodyOf(mover) || IsFormationLeaderOf(target, mover)) return false;
    if (mover->GetIHyperspacePtr() == nullptr) return false;
    const IMove* move = mover->GetIMovePtr();
    const IMove::MoveSegment* jump = move != nullptr ? move->GetHyperspaceMoveSegment() : nullptr;
    // The separate null test matters: a target without a well and a segment without a jump target
    // would otherwise compare equal and count as a match.
    if (jump == nullptr || jump->hyperspaceTarget == nullptr || jump->hyperspaceTarget != targetBody) return false;
    out = jump->GetDestinationPosition(display);
    return true;
}

// Covers the case where the mover's first order names the well's body while the target is
// something in that well. The position given is the target's own, drawn or simulated as asked. As
// above, false leaves out untouched.
bool IHyperspace::GetOrderedTargetPosition(GalaxyPosition& out, const Entity* mover, const Entity* target,
                                           bool display) {
    if (mover == nullptr || target == nullptr) return false;
    const Entity* targetBody = OrbitBodyOf(target);
    if (targetBody == OrbitBodyOf(mover) || IsFormationLeaderOf(target, mover)) return false;
    const IOrder* order = mover->GetIOrderPtr();
    const IOrder::OrderSegment* head = order != nullptr ? order->GetFirstOrderSegment() : nullptr;
    if (head == nullptr || head->m_target == nullptr || head->m_target != targetBody) return false;
    out = PositionOf(target, display);
    return true;
}

// Close to CanEntityHyperspace, with two differences: an ordinary ship needs no owning player
// here, and a starbase is judged by the player's research modifiers, either of which is enough,
// instead of by completed research.
bool IsHyperspaceCapableShip(const Entity* entity) {
    if (entity == nullptr || entity->GetIHyperspacePtr() == nullptr || entity->GetISquadPtr() != nullptr) return false;
    if (CanConstructModules(entity) || !IShipPhysics::CanEntityMove(entity)) return false;
    if (entity->GetIStarBasePtr() == nullptr) return true;
    const IPlayer* player = TargetFilterSupport::GetOwnerPlayerPart(entity);
    if (player == nullptr) return false;
    const auto& modifiers = player->GetResearch().GetModifiers(false).boolModifiers;
    return modifiers[ResearchBoolModifierType::StarBasesCanHyperspace] ||
           modifiers[ResearchBoolModifierType::StarBasesCanHyperspaceOnlyToPhaseNodes];
}

}  // namespace Zorv
