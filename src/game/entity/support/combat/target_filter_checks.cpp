// The test of one candidate target: its space, ownership, object kind and range. The
// constraint step has a file of its own.
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace TargetFilterSupport {

Entity* FindPlayerEntity(const Entity* inGalaxyOf, int playerIndex) {
    // The index -1 stands for no player, as on an unowned entity, and is turned away before the
    // player system is asked.
    if (inGalaxyOf == nullptr || playerIndex == -1 || inGalaxyOf->GetGalaxy() == nullptr) return nullptr;
    const PlayerSystem* players = inGalaxyOf->GetGalaxy()->GetPlayerSystem();
    return players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
}

// Goes by the true owner index, not by the owner that some player knows of, and looks it up in the
// entity's own galaxy.
Entity* GetOwnerPlayer(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    return owned != nullptr ? FindPlayerEntity(entity, owned->GetPlayerIndex()) : nullptr;
}

const IPlayer* GetOwnerPlayerPart(const Entity* entity) {
    const Entity* player = GetOwnerPlayer(entity);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

void Raise(bool showMessages, const Char* gameEventName, const Char* stringID, const Char* argument) {
    // With showMessages false the call does nothing, which lets the region queries run the same
    // tests over many candidates silently.
    if (showMessages) PostGameEvent(gameEventName, stringID, argument);
}

}  // namespace TargetFilterSupport

using TargetFilterSupport::Raise;

namespace {

// The fraction of the construction last synchronised; a structure without a construction part
// counts as built.
float SynchronisedConstructionPerc(const Entity* target) {
    const IBuildOverTime* build = target->GetIBuildOverTimePtr();
    // IsObject compares this value with 0: 0.0 makes a placeholder, 0.01 already a structure. The
    // fallback of 1.0 therefore falls on the structure side.
    return build != nullptr ? build->prevConstructionPerc : 1.0f;
}

// Separates mines built as planet modules from other modules, so that IsObject counts them under
// the mine kinds and not under the module kinds.
bool IsSpaceMineModule(const Entity* target) {
    const IPlanetModule* module = target->GetIPlanetModulePtr();
    return module != nullptr && module->GetDefinition() != nullptr &&
           module->GetDefinition()->planetModuleRoleType == PlanetModuleRoleType::SPACEMINE;
}

bool IsOwnersFlagship(const Entity* target) {
    const IPlayer* owner = TargetFilterSupport::GetOwnerPlayerPart(target);
    // The flagship is recognised by being the very entity its owner's player part points to. A
    // target without an owner player is thus no flagship.
    return owner != nullptr && owner->GetEntities().m_pFlagship == target;
}

// Gives null for an entity without a child part; the path request then receives a missing end.
Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity->GetIChildPtr();
    return child != nullptr ? child->GetOrbitBody() : nullptr;
}

// A path request between the two orbit bodies for the source's owner; the request reports a
// missing body or owner itself. Without the galaxy's path finder nothing is reached.
bool IsReachableByPath(const Entity* rangeSource, const Entity* target, bool showMessages) {
    Galaxy* galaxy = rangeSource->GetGalaxy();
    if (galaxy == nullptr) return false;
    PathFinder::Params params(OrbitBodyOf(rangeSource), OrbitBodyOf(target),
                              TargetFilterSupport::GetOwnerPlayer(rangeSource));
    params.reportFailure = showMessages;
    // The path is filled by the search but dropped here, as only the result Found matters.
    GalaxyEntityList path;
    return galaxy->GetPathFinder().FindPath(&path, params) == PathFinderResult::Found;
}

// The kinds are not exclusive. A frigate with the envoy role, not a flagship, matches both Frigate
// and EnvoyFrigate, while one with the corvette role matches Corvette but not Frigate. A flagship
// counts as a CapitalShip even without a capital ship part, and is kept out of Frigate.
bool IsObject(int object, const Entity* target) {
    switch (object) {
        case TargetObject::CapitalShip:
            return target->GetICapitalShipPtr() != nullptr || IsOwnersFlagship(target);
        case TargetObject::Frigate:
            return target->GetIFrigatePtr() != nullptr && !IsOwnersFlagship(target) &&
                   !IsFrigateWithRole(target, FrigateRoleType::Corvette);
        case TargetObject::EnvoyFrigate:
            return IsFrigateWithRole(target, FrigateRoleType::Envoy);
        case TargetObject::Corvette:
            return IsFrigateWithRole(target, FrigateRoleType::Corvette);
        case TargetObject::Fighter:
            return target->GetIFighterPtr() != nullptr;
        case TargetObject::Planet:
            return target->GetIPlanetPtr() != nullptr;
        case TargetObject::Star:
            return target->GetIStarPtr() != nullptr;
        case TargetObject::Titan:
            return target->GetITitanPtr() != nullptr;
        case TargetObject::PlanetModule:
            return target->GetIPlanetModulePtr() != nullptr && SynchronisedConstructionPerc(target) > 0.0f &&
                   !IsSpaceMineModule(target);
        case TargetObject::PlaceHolderPlanetModule:
            // Written as the negation of the PlanetModule test, so that the two cases are exact
            // complements: a module without the mine role matches one or the other, never both or
            // neither. Change the threshold in both together, and likewise in the two mine cases.
            return target->GetIPlanetModulePtr() != nullptr && !(SynchronisedConstructionPerc(target) > 0.0f) &&
                   !IsSpaceMineModule(target);
        case TargetObject::SpaceMine:
            // A mine is either an entity with its own mine part, which needs no construction
            // progress, or a module with the mine role whose construction has begun.
            return target->GetISpaceMinePtr() != nullptr ||
                   (IsSpaceMineModule(target) && SynchronisedConstructionPerc(target) > 0.0f);
        case TargetObject::PlaceHolderSpaceMine:
            return IsSpaceMineModule(target) && !(SynchronisedConstructionPerc(target) > 0.0f);
        case TargetObject::StarBase:
            // A star base still at 0 progress does not match, and there is no placeholder kind for
            // star bases as there is for modules and mines.
            return target->GetIStarBasePtr() != nullptr && SynchronisedConstructionPerc(target) > 0.0f;
        // Reached by values outside the list, such as Invalid (-1); the entry admits nothing and
        // the loop in IsValidObject goes on to the next one.
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
}

}  // namespace

bool TargetFilter::IsValidTarget(const Entity* targetter, const Entity* targetterPlayer, const Entity* rangeSource,
                                 const Entity* target, bool useKnownOwner, bool showMessages,
                                 const TargetRangeInfo& rangeInfo) const {
    if (targetterPlayer != nullptr) {
        // A player entity without a player part is reported here, and the ownership step later
        // refuses the target for the same reason.
        ZV_ASSERT_MSG(targetterPlayer->GetIPlayerPtr() != nullptr, u"targetterPlayerOwner->GetIPlayerPtr() != NULL");
    }
    if (target == nullptr) return false;
    if (!IsValidSpace(target, showMessages)) return false;
    if (!IsValidOwnership(targetterPlayer, target, useKnownOwner, showMessages)) return false;
    if (!IsValidObject(target, showMessages)) return false;
    if (!AreConstraintsMet(targetter, targetterPlayer, target, useKnownOwner, showMessages)) return false;
    // Range comes last because it may need a path search, which is then run only for targets that
    // passed the other steps.
    return IsInRange(rangeSource, target, rangeInfo, showMessages);
}

bool TargetFilter::IsValidSpace(const Entity* target, bool showMessages) const {
    const IBuffContainer* buffs = target != nullptr ? target->GetIBuffContainerPtr() : nullptr;
    // Only a buff container can phase a target out, so a target without one passes this step
    // whatever spaces are listed, even if that is Phase alone.
    if (buffs == nullptr) return true;
    const bool phasedOut = buffs->IsPhasedOut();
    // One matching entry is enough. With both spaces listed each target passes; with an empty list
    // each target that has a buff container is refused, without a message.
    for (int i = 0; i < spaces.Size(); ++i) {
        if (spaces[i] == TargetSpace::Normal && !phasedOut) return true;
        if (spaces[i] == TargetSpace::Phase && phasedOut) return true;
    }
    if (spaces.Size() > 0) {
        // The message names the space the target is in, not the one wanted: Normal listed first
        // and a refusal mean that the target is phased out.
        if (spaces[0] == TargetSpace::Normal) {
            Raise(showMessages, u"UseAbilityPhaseSpaceTarget", u"IDS_GAMEMESSAGE_USEABILITYPHASESPACETARGET");
        } else if (spaces[0] == TargetSpace::Phase) {
            Raise(showMessages, u"UseAbilityNormalSpaceTarget", u"IDS_GAMEMESSAGE_USEABILITYNORMALSPACETARGET");
        }
    }
    return false;
}

bool TargetFilter::IsValidOwnership(const Entity* targetterPlayer, const Entity* target, bool useKnownOwner,
                                    bool showMessages) const {
    if (targetterPlayer == nullptr) return true;
    const IPlayer* player = targetterPlayer->GetIPlayerPtr();
    if (player == nullptr || target == nullptr) return false;
    const int p = player->GetIndex();
    const IPlayerOwned* owned = target->GetIPlayerOwnedPtr();
    // Stays -1 when the target has no ownership part, so such a target is treated as unowned and
    // can match NoOwner.
    int t = -1;
    if (owned != nullptr) t = useKnownOwner ? owned->GetPlayerOwnerIndexKnownTo(p) : owned->GetPlayerIndex();
    // The test for -1 comes first so that the alliance is not asked about a player that does not
    // exist.
    const bool friendly = t != -1 && player->GetAlliance().IsFriendlyToPlayer(t);
    // The entries are alternatives, and the first one that admits ends the loop; an empty list
    // refuses. For player 2 and a target owned by player 5 with whom there is no friendship, p is
    // 2, t is 5 and friendly is false: Enemy and AlliedOrEnemy admit, while Player, Allied,
    // Friendly and NoOwner do not.
    for (int i = 0; i < ownerships.Size(); ++i) {
        bool admits = false;
        switch (ownerships[i]) {
            case TargetOwnership::Player: admits = t == p; break;
            // The test t != p keeps the player's own entities out, whatever the alliance answers
            // for the player itself. Friendly has no such test.
            case TargetOwnership::Allied: admits = t != p && friendly; break;
            case TargetOwnership::Friendly: admits = friendly; break;
            case TargetOwnership::Enemy: admits = t != -1 && !friendly; break;
            case TargetOwnership::NoOwner: admits = t == -1; break;
            case TargetOwnership::AlliedOrEnemy: admits = (t != p && friendly) || (t != -1 && !friendly); break;
            case TargetOwnership::UncontrolledMinorFaction: {
                const IMinorFactionOwned* minor = target->GetIMinorFactionOwnedPtr();
                if (minor != nullptr) {
                    // The faction's index is read with the same knowledge as t above, so that a
                    // known owner is not compared with a true one.
                    const int m = useKnownOwner ? minor->GetMinorFactionOwnerIndexKnownTo(p) : minor->minorFactionPlayerIndex;
                    // Admits only while the minor faction's player is also the target's owner.
                    // Without the test for -1, an unowned target with no faction would match, as
                    // both indices would be -1.
                    admits = m != -1 && m == t;
                }
                break;
            }
            default: ZV_ASSERT_MSG(false, u"false"); break;
        }
        if (admits) return true;
    }
    if (ownerships.Size() > 0) {
        // Only the first listed ownership picks the message. A filter of Enemy and then NoOwner
        // that refuses the player's own ship posts the hostile text and does not mention unowned
        // targets.
        switch (ownerships[0]) {
            case TargetOwnership::Player:
                Raise(showMessages, u"UseAbilityUnmetOwnerPlayer", u"IDS_GAMEMESSAGE_USEABILITYUNMETOWNERPLAYER");
                break;
            case TargetOwnership::Allied:
                Raise(showMessages, u"UseAbilityUnmetOwnerFriendly", u"IDS_GAMEMESSAGE_USEABILITYUNMETOWNERFRIENDLY");
                break;
            case TargetOwnership::Enemy:
                Raise(showMessages, u"UseAbilityUnmetOwnerHostile", u"IDS_GAMEMESSAGE_USEABILITYUNMETOWNERHOSTILE");
                break;
            case TargetOwnership::NoOwner:
                Raise(showMessages, u"UseAbilityUnmetOwnerNoOwner", u"IDS_GAMEMESSAGE_USEABILITYUNMETOWNERNOOWNER");
                break;
            case TargetOwnership::AlliedOrEnemy:
                Raise(showMessages, u"UseAbilityUnmetOwnerAlliedOrEnemy",
                      u"IDS_GAMEMESSAGE_USEABILITYUNMETOWNERALLIEDORENEMY");
                break;
            case TargetOwnership::UncontrolledMinorFaction:
                Raise(showMessages, u"UseAbilityUnmetOwnerUncontrolledMinorFaction",
                      u"IDS_GAMEMESSAGE_USEABILITYUNMETOWNERUNCONTROLLEDMINORFACTION");
                break;
            default:
                // "Friendly" first raises nothing: the string table has no text for it.
                break;
        }
    }
    return false;
}

bool TargetFilter::IsValidObject(const Entity* target, bool showMessages) const {
    if (target == nullptr) return false;
    // One matching kind is enough, so the order of the list has no effect on the result; the
    // message below is the same for each filter.
    for (int i = 0; i < objects.Size(); ++i) {
        if (IsObject(objects[i], target)) return true;
    }
    Raise(showMessages, u"UseAbilityNoValidObjectType", u"IDS_GAMEMESSAGE_USEABILITYNOVALIDOBJECTTYPE");
    return false;
}

bool TargetFilter::IsInRange(const Entity* rangeSource, const Entity* target, const TargetRangeInfo& rangeInfo,
                             bool showMessages) {
    if (target == nullptr) return false;
    // Decided before the source is looked at, so a caller that wants no range test may pass a null
    // rangeSource.
    if (rangeInfo.rangeType == TargetRangeType::None) return true;
    if (rangeSource == nullptr) return false;
    switch (rangeInfo.rangeType) {
        case TargetRangeType::Distance: {
            // A range of -1 means unlimited. The tolerance absorbs float inaccuracy: -0.995 gives
            // 0.005, which is below 0.01, and passes.
            if (Math::Abs(rangeInfo.range + 1.0f) < 0.01f) return true;
            // The limit itself is out of range: with a range of 500, a distance of 499.9 passes
            // and one of exactly 500 is refused.
            if (rangeInfo.range > GetDistanceBetweenEntities(rangeSource, target, true)) return true;
            Raise(showMessages, u"UseAbilityTargetNotInRange", u"IDS_GAMEMESSAGE_USEABILITYTARGETNOTINRANGE");
            return false;
        }
        case TargetRangeType::Reachable: {
            const IMove* move = rangeSource->GetIMovePtr();
            // The check returns a code of which only 0 counts as reachable. It is handed
            // showMessages itself, so nothing is raised here on a refusal.
            if (move != nullptr) return move->CheckMoveToTarget(target, showMessages, true) == 0;
            // A source that cannot move reaches a target along the travel network, from the orbit
            // body it is at to the target's, for its owner.
            return IsReachableByPath(rangeSource, target, showMessages);
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
}

}  // namespace Zorv
