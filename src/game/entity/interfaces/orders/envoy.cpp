/*
 * Drives an envoy's round trips as a state machine stepped by Update, with an empty move queue
 * taken as arrival. StartTrip picks the first leg and sets the state; from then on Update moves it
 * along, and a target that fails its check ends the trip as Invalid. hasReturnedToHomeworld links
 * the legs: a visit clears it and arriving home sets it, so one round trip changes the allegiance
 * once.
 */
#include "game/entity/interfaces/orders/envoy.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "game/core/game_event_id.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

namespace {

// The envoy's ability sits in the third slot.
constexpr int kEnvoyAbilitySlot = 2;

}  // namespace

Entity* IEnvoy::GetHomeworld() const {
    const Entity* player = GetPlayerOwner(owner);
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    return part != nullptr ? part->GetEntities().homePlanet : nullptr;
}

void IEnvoy::StopMoving() {
    if (IMove* mover = owner != nullptr ? owner->GetIMovePtr() : nullptr) mover->ClearMoveSegments();
}

// Arrival is read from this: a false result means the queued moves are used up. An owner without a
// move part also gives false, so Update treats it as having arrived.
bool IEnvoy::HasMovesLeft() const {
    const IMove* mover = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    return mover != nullptr && !mover->GetMoveSegments().IsEmpty();
}

void IEnvoy::MoveToPlanet(Entity* planet) {
    IMove* mover = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    if (mover == nullptr || planet == nullptr) return;
    // The arrival distance is scaled down to bring the envoy closer in: a distance of 1000 gives
    // 350.
    mover->MoveToTarget(planet, true, false, mover->GetArrivalDistance(planet) * 0.35f);
}

void IEnvoy::StartTrip() {
    if (hasReturnedToHomeworld) {
        MoveToPlanet(targetPlanet);
        state = EnvoyStates::GoingToTargetPlanet;
        return;
    }
    if (Entity* home = GetHomeworld()) {
        MoveToPlanet(home);
        state = EnvoyStates::ReturningToHomeworld;
    } else {
        // The state is left as it was, so an envoy that was Invalid stays Invalid and Update does
        // nothing for it.
        StopMoving();
    }
}

void IEnvoy::EndTrip() { StopMoving(); }

void IEnvoy::Update() {
    // The target is checked before each step, on the way home as well. A failure sets Invalid
    // first, so the switch below falls to its default and later updates skip this block; the
    // notice is therefore raised once until a new trip sets the state.
    if (state != EnvoyStates::Invalid) {
        const IAbilityContainer* abilities = owner != nullptr ? owner->GetIAbilityContainerPtr() : nullptr;
        const Entity* abilityEntity = abilities != nullptr ? abilities->GetAbility(kEnvoyAbilitySlot) : nullptr;
        const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
        if (ability == nullptr || targetPlanet == nullptr || !ability->CanUseOnTarget(targetPlanet, true, true, false, true)) {
            state = EnvoyStates::Invalid;
            StopMoving();
            const Entity* player = GetPlayerOwner(owner);
            const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
            if (part != nullptr && part->IsActivePlayer()) {
                if (IGameEventSink* sink = GetGameEventSink()) {
                    sink->AddEvent(GameEventId::EnvoyTargetPlanetIsNowInvalid, u"IDS_GAMEMESSAGE_ENVOYTARGETPLANETISNOWINVALID", u"");
                }
            }
        }
    }
    switch (state) {
        case EnvoyStates::GoingToTargetPlanet:
            // Arrival changes just the state; the visit itself happens on the next Update, which
            // checks the target again first.
            if (!HasMovesLeft()) state = EnvoyStates::DecreasingPlanetsAllegiance;
            break;
        case EnvoyStates::DecreasingPlanetsAllegiance: {
            // One visit per round trip: an envoy that found no homeworld to go back to waits
            // here without visiting again.
            if (hasReturnedToHomeworld) {
                hasReturnedToHomeworld = false;
                if (IPlanet* planet = targetPlanet != nullptr ? targetPlanet->GetIPlanetPtr() : nullptr) {
                    // The definition's number is passed on with its sign unchanged; without a
                    // definition the change is 0.
                    planet->AddAllegiance(definition != nullptr ? definition->allegianceDecreasePerRoundtrip : 0.0f);
                }
                // An unowned planet has no player to mark, but the envoy still heads home.
                Entity* victim = GetPlayerOwner(targetPlanet);
                if (IPlayer* part = victim != nullptr ? victim->GetIPlayerPtr() : nullptr) {
                    part->hasBeenVictimOfEnvoyEspionage = true;
                }
            }
            if (Entity* home = GetHomeworld()) {
                MoveToPlanet(home);
                state = EnvoyStates::ReturningToHomeworld;
            } else {
                // The state does not change here, so each later Update looks for a homeworld again
                // and leaves once there is one.
                StopMoving();
            }
            break;
        }
        case EnvoyStates::ReturningToHomeworld:
            if (!HasMovesLeft()) {
                // Setting the flag allows the next visit to count. The target is not null here,
                // since the check at the top of Update would have ended the trip.
                hasReturnedToHomeworld = true;
                MoveToPlanet(targetPlanet);
                state = EnvoyStates::GoingToTargetPlanet;
            }
            break;
        default:
            break;
    }
}

void IEnvoy::ReadEnvoyContents(Archive& archive) {
    ArchivableEntityPtr(u"targetPlanet", &targetPlanet).ReadContents(archive);
    ArchiveReader io(archive);
    io.Enum(u"state", state, EnvoyStates::kNames);
    archive.ReadBool(u"hasReturnedToHomeworld", hasReturnedToHomeworld);
}

void IEnvoy::WriteEnvoyContents(Archive& archive) const {
    const Entity* const planet = targetPlanet;
    ArchivableEntityPtr(u"targetPlanet", &planet).WriteContents(archive);
    ArchiveWriter io(archive);
    io.Enum(u"state", state, EnvoyStates::kNames);
    archive.WriteBool(u"hasReturnedToHomeworld", hasReturnedToHomeworld);
}

void IEnvoy::CheckTargetAfterLoad() {
    // No target is a valid saved state and passes without a report.
    if (targetPlanet == nullptr || targetPlanet->GetIPlanetPtr() != nullptr) return;
    ZV_ASSERT_MSG(false, u"targetPlanet->GetIPlanetPtr() != NULL");
    targetPlanet = nullptr;
}

}  // namespace Zorv
