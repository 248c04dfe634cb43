// What a death gives the others: experience for the killer's side in the well and salvage for
// every other player with warships there.
#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/experience.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/price.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"
#include "game/player/player_economy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"
#include "game/research/player_research.h"

namespace Zorv {
namespace {

// Levels are compared with a strict less-than: a ship at level 8 still receives experience, one at
// level 9 does not.
constexpr int kLastExperienceLevel = 9;

// Turns a signed adjustment into a factor that stays above zero: 0.25 gives 1.25, and -0.25 gives
// 1 / 1.25 = 0.8, so equal adjustments up and down cancel out.
float Scalar(float x) { return x >= 0.0f ? 1.0f + x : 1.0f / (1.0f - x); }

// The entity only serves to reach the galaxy's players; the index need not be its owner's. Every
// missing link, and a negative index, ends in null, and the callers below use that as their test
// for no such player.
IPlayer* PlayerOfIndex(const Entity* entity, int index) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* player = players != nullptr && index >= 0 ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

bool IsDeadEntity(const Entity* entity) {
    const IDamage* damage = entity->GetIDamagePtr();
    // An entity without a damage part counts as living. The entity itself must not be null.
    return damage != nullptr && damage->IsDead;
}

Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// A capital ship or titan that can still rise a level.
bool CanGainLevels(Entity* entity) {
    if (const ICapitalShip* ship = entity->GetICapitalShipPtr()) return ship->GetExperienceLevel() < kLastExperienceLevel;
    if (const ITitan* titan = entity->GetITitanPtr()) return titan->GetExperienceLevel() < kLastExperienceLevel;
    return false;
}

// Outlaws and minor factions neither clone nor respawn their frigates.
bool IsOutlawOrMinorFaction(const IPlayer* player) {
    // No player is not an outlaw, so a frigate without an owner is not ruled out by this test.
    if (player == nullptr) return false;
    const int npc = player->GetNPCType();
    return npc == 0 || npc == 4 || npc == 5;  // PirateRaider, Militia, MinorFaction
}

// Draws from stream 0, apart from the stream used for visual choices. Each call advances the
// stream, so callers first test that the chance is above zero. Without a core the draw is 0, below
// any positive chance.
float Draw() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

// A frigate that research may clone or bring back: not the flagship, no loaded cargo ship,
// module constructor, illusion, starbase constructor or temporary clone.
bool CanFrigateComeBack(const Entity* entity, float expiryTime) {
    const IFrigate* frigate = entity->GetIFrigatePtr();
    if (frigate == nullptr || IsPlayerFlagship(entity) || IsCargoShipEntity(entity)) return false;
    if (frigate->HasRole(FrigateRoleType::ModuleConstructor) || frigate->HasRole(FrigateRoleType::StarBaseConstructor)) {
        return false;
    }
    // An expiry time of zero or more marks a ship with a limited life; a negative one means it has
    // none.
    if (IsIllusionFrigate(entity) || expiryTime >= 0.0f) return false;
    return !IsOutlawOrMinorFaction(PlayerOfIndex(entity, IPlayerOwned::GetEntityPlayerOwnerIndex(entity)));
}

// What kind of loss the kill is to the diplomacy: ships 0, civilian and tactical structures 1
// and 2, planets 3, starbases 4; mines none.
int GetKillCategory(const Entity* entity) {
    // Mines are tested first, so that a mine which also has one of the interfaces below is not
    // counted as that kind of loss.
    if (IsSpaceMineEntity(entity)) return MilitaryActionType::Invalid;
    if (entity->GetIFrigatePtr() != nullptr || entity->GetICapitalShipPtr() != nullptr ||
        entity->GetIFighterPtr() != nullptr || entity->GetITitanPtr() != nullptr) {
        return MilitaryActionType::KilledShip;
    }
    if (entity->GetIPlanetPtr() != nullptr) return MilitaryActionType::KilledPlanet;
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr()) {
        const IPlanetModuleDefinition* def = module->GetDefinition();
        // A module without a definition gets the invalid slot type and, like modules of other slot
        // types, ends up without a category.
        const int slot = def != nullptr ? def->planetUpgradeSlotType : PlanetUpgradeModuleSlotType::Invalid;
        if (slot == PlanetUpgradeModuleSlotType::Civilian) return MilitaryActionType::KilledCivilianStructure;
        if (slot == PlanetUpgradeModuleSlotType::Tactical) return MilitaryActionType::KilledTacticalStructure;
        return MilitaryActionType::Invalid;
    }
    if (entity->GetIStarBasePtr() != nullptr) return MilitaryActionType::KilledStarbase;
    // Reached only by an entity of none of the kinds above; it asserts and counts as no loss.
    ZV_ASSERT_MSG(false, u"false");
    return MilitaryActionType::Invalid;
}

}  // namespace

// Makes two independent rolls for a dead frigate: the killer's research may clone it, and the
// owner's research may respawn it at the home planet. Both can succeed for the same death.
void IDamage::RollFrigateDeathChances(Entity* killer) {
    if (m_owner == nullptr || !CanFrigateComeBack(m_owner, ExpiryTime)) return;
    const EntityDef* def = m_owner->GetDef();
    // Without a killer the index is -1, no player is found and the clone roll is skipped; the
    // owner's roll below still takes place.
    const int killerIndex = killer != nullptr ? IPlayerOwned::GetEntityPlayerOwnerIndex(killer) : -1;
    if (const IPlayer* player = PlayerOfIndex(m_owner, killerIndex)) {
        const float c =
            player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::ChanceToTemporarilyCloneEnemyFrigateWhenKilled);
        // With a chance of 0.25 a draw of 0.1 succeeds and a draw of 0.25 fails. A player without
        // the research draws nothing, so the random stream does not move.
        if (c > 0.0f && c > Draw()) player->GetResearch().CloneKilledFrigate(m_owner, killer);
    }
    const int ownerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner);
    if (const IPlayer* owner = PlayerOfIndex(m_owner, ownerIndex)) {
        const float c =
            owner->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::ChanceToRespawnFrigateAtHomeworldUponDeath);
        if (c > 0.0f && c > Draw()) {
            Entity* home = owner->GetEntities().homePlanet;
            // The draw has been made by now, so the stream advances the same way whether or not
            // the owner still has a home planet.
            if (home != nullptr && def != nullptr) {
                IShipBuilder::CreateShipAtBuilder(def->name, ownerIndex, -1, false, home, nullptr, false);
            }
        }
    }
}

// Gives the well's owner the research buffs on its planet when a frigate's death leaves no more
// than one enemy unit on record there. The same kinds of frigate are excluded as for cloning and
// respawning.
void IDamage::ApplyClearedWellResearchBuffs() {
    if (m_owner == nullptr || !CanFrigateComeBack(m_owner, ExpiryTime)) return;
    Entity* well = OrbitBodyOf(m_owner);
    const int wellOwner = well != nullptr ? IPlayerOwned::GetEntityPlayerOwnerIndex(well) : -1;
    IPlayer* player = PlayerOfIndex(m_owner, wellOwner);
    // Without a well the owner index is -1 and no player is found, so past this point the well is
    // known to exist.
    if (player == nullptr ||
        !player->GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies]) {
        return;
    }
    const IOrbitBody* body = well->GetIOrbitBodyPtr();
    const PlayerOrbitBodyInfo* info = body != nullptr ? body->GetPlayerOrbitBodyInfo(player->GetEntity()) : nullptr;
    // A count of one still passes, which leaves room for the dying frigate itself; a count of two
    // stops the buffs. The figure comes from the owner's last detection, not from a walk over the
    // well.
    if (info == nullptr || info->lastDetectedFleetInfoOfEnemyEntities.unitCount > 1) return;
    player->GetResearch().ApplyBuffsToPlanetClearedOfEnemies(well);
}

// Feeds a kill to the diplomacy in two steps: relationship changes, for kills between normal
// players, and quest progress, for every kill that gets past the first checks. A killer that
// cannot be owned by a player ends both.
void IDamage::ReportKillToAI(Entity* killer) {
    if (m_owner == nullptr || killer == nullptr || killer->GetIPlayerOwnedPtr() == nullptr) return;
    const int category = GetKillCategory(m_owner);
    const int victim = IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner);
    const int attacker = IPlayerOwned::GetEntityPlayerOwnerIndex(killer);
    Galaxy* galaxy = m_owner->GetGalaxy();
    PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr) return;
    // True only for a filled slot among the normal players. The range is tested first, so an owner
    // index of -1 never reaches IsSlotOccupied.
    const auto occupied = [players](int slot) {
        return slot >= 0 && slot < PlayerSetup::MaxNormalPlayerCount && players->IsSlotOccupied(slot);
    };
    // A kill without a category, or with either side outside the normal slots, leaves
    // relationships alone but still goes on to the quests below.
    if (category != MilitaryActionType::Invalid && occupied(victim) && occupied(attacker)) {
        for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
            Entity* entity = occupied(slot) ? players->GetPlayer(slot) : nullptr;
            IPlayer* observer = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
            if (observer == nullptr) continue;
            PlayerDiplomacyAI& diplomacy = observer->GetDiplomacyAI();
            // Each observer's own diplomacy works out how much the kill matters to it, and only
            // its view of the attacker changes. The loop does not leave out the attacker's and the
            // victim's own slots.
            diplomacy.ChangeRelationship(attacker, RelationshipChangeType::MilitaryAction,
                                         diplomacy.GetMilitaryActionChange(category, m_owner, attacker, victim));
        }
    }
    // Every player's quest manager hears of the kill: kill quests sent against the victim
    // count it.
    std::vector<Entity*> everyone;
    // The walk goes over a copy, so a handler that changes allPlayers cannot invalidate the loop.
    for (Entity* entity : players->allPlayers) everyone.push_back(entity);
    for (Entity* entity : everyone) {
        IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        // The category may be invalid here, for instance for a mine; the quest manager receives it
        // as it is.
        if (player != nullptr) player->GetDiplomacyAI().questManager.OnEntityDestroyed(attacker, m_owner, category);
    }
}

// Works out the bounty from the dead entity's experience value and the two players, then pays it
// to the killer's player. It needs m_owner still in its galaxy with its owner index intact.
void IDamage::CollectBountyForDeath(int killerPlayerIndex) {
    Galaxy* galaxy = m_owner != nullptr ? m_owner->GetGalaxy() : nullptr;
    PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr || killerPlayerIndex == -1) return;
    // Illusions are worth nothing.
    if (const IFighter* fighter = m_owner->GetIFighterPtr(); fighter != nullptr && fighter->isIllusion) return;
    if (IsIllusionFrigate(m_owner)) return;
    const EconomyData& data = GetGameplayConstants().economyData;
    PlayerSystem::BountyConstants constants;
    constants.bountyPerExperiencePointMin = data.bountyPerExperiencePointMin;
    constants.bountyPerExperiencePointMax = data.bountyPerExperiencePointMax;
    constants.bountyThresholdMin = data.bountyThresholdMin;
    constants.bountyThresholdMax = data.bountyThresholdMax;
    const int victimOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner);
    const float reward =
        players->ComputeBountyReward(killerPlayerIndex, victimOwner, GetExperienceLevelConstant(), constants);
    const EntityDef* def = m_owner->GetDef();
    // Stays null for an entity without a definition and is passed on that way.
    const Char* name = def != nullptr ? def->name.GetName() : nullptr;
    players->AwardBounty(killerPlayerIndex, victimOwner, name, reward);
}

// Splits the experience of the dead entity evenly among the capital ships and titans in its well
// that belong to the killer's player or its friends, then adjusts each share by the receiver's own
// research. Where in the well they are, and whether they took part in the fight, plays no role.
void IDamage::AwardExperienceForDeath(int killerPlayerIndex, float scale) {
    if (m_owner == nullptr) return;
    const float experience = GetExperienceLevelConstant();
    ZV_ASSERT_MSG(experience >= 0.0f, u"experience >= 0.f");
    // Stops on zero, and on NaN as well, before any work is done.
    if (!(experience > 0.0f)) return;
    const IPlayer* killer = PlayerOfIndex(m_owner, killerPlayerIndex);
    if (killer == nullptr) return;
    const int deadOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner);
    // Killing one's own or a friend's entity earns nothing. A dead entity without an owner has
    // index -1 and passes.
    if (deadOwner == killerPlayerIndex || (deadOwner >= 0 && killer->GetAlliance().IsFriendlyToPlayer(deadOwner))) return;
    if (const IBuffContainer* buffs = m_owner->GetIBuffContainerPtr()) {
        // A boarded victim is worth half; the scale is reduced before the split, so every receiver
        // gets half.
        if (buffs->GetBoolModifier(BuffEntityBoolModifierType::Boarded)) scale *= 0.5f;
    }
    Entity* well = OrbitBodyOf(m_owner);
    IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    // Only capital ships and titans gain levels: they are asked from the well's kind lists in
    // the children's order, instead of a walk over every ship of the well; a well whose
    // children do not rank is walked.
    const auto receives = [&](Entity* child) {
        // Ships at the last level are left out here, before the split, so they take no part of the
        // experience away from those that can still use it.
        if (child->GetIExperiencePtr() == nullptr || IsDeadEntity(child) || !CanGainLevels(child)) return false;
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(child);
        return owner >= 0 && (owner == killerPlayerIndex || killer->GetAlliance().IsFriendlyToPlayer(owner));
    };
    std::vector<Entity*> candidates;
    // When this is false the candidates are ignored and the children are walked further down.
    const bool ranked = parent->GetCapitalShipsAndTitansInOrder(candidates);
    std::vector<Entity*> receivers;
    if (ranked) {
        for (Entity* child : candidates) {
            if (receives(child)) receivers.push_back(child);
        }
    }
#ifndef NDEBUG
    // Debug builds do the full walk as well and compare it with the result from the kind lists.
    // The vectors must agree in order too, not just in content.
    std::vector<Entity*> walked;
    for (Entity* child : parent->GetChildren()) {
        if (receives(child)) walked.push_back(child);
    }
    ZV_ASSERT_MSG(!ranked || walked == receivers, u"the kind lists name the well's receivers of experience");
#endif
    if (!ranked) {
        for (Entity* child : parent->GetChildren()) {
            if (receives(child)) receivers.push_back(child);
        }
    }
    // Also keeps the division below from dividing by zero.
    if (receivers.empty()) return;
    // With an experience of 100, a scale of 1 and four receivers, each share is 25 before
    // research.
    const float share = experience / static_cast<float>(receivers.size()) * scale;
    for (Entity* receiver : receivers) {
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(receiver);
        // This follows from the tests above: each receiver belongs to the killer's player or a
        // friend of it, and the dead entity's owner is neither.
        ZV_ASSERT_MSG(owner != deadOwner,
                      u"IPlayerOwned::GetEntityPlayerOwnerIndex(receiver) != IPlayerOwned::GetEntityPlayerOwnerIndex(thisEntity)");
        float m = 1.0f;
        if (const IPlayer* player = PlayerOfIndex(receiver, owner)) {
            const PlayerResearch& research = player->GetResearch();
            m = Scalar(research.GetResearchFloatModifier(ResearchFloatModifierType::ExperienceAwardedAdjustment));
            const Entity* receiverWell = OrbitBodyOf(receiver);
            // Friendliness is judged for the receiver's player, not the killer's. The two
            // adjustments multiply: 0.25 and 0.5 give 1.25 * 1.5 = 1.875, which turns a share of
            // 25 into 46.875.
            if (receiverWell != nullptr && player->GetAlliance().IsFriendlyToEntity(receiverWell)) {
                m *= Scalar(research.GetResearchFloatModifier(
                    ResearchFloatModifierType::ExperienceAwardedAdjustmentWhenInFriendlyGravityWell));
            }
        }
        receiver->GetIExperiencePtr()->AddExperience(share * m);
    }
}

namespace {

// The wanted owners of a living warship among the well's children, found by a walk that ends
// once each of them is seen.
void FindWarshipOwners(const IParent& well, const bool wanted[10], int unseen, bool present[10]) {
    // On entry unseen must equal the number of true entries in wanted, and present must be all
    // false; otherwise the walk ends too early or runs over every child. The count is passed by
    // value, so the caller can use it again for a second walk.
    for (Entity* entity : well.GetChildren()) {
        if (unseen == 0) break;
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
        // The range test comes first because both arrays hold ten entries; an owner already found
        // is skipped so that unseen drops once per player.
        if (owner < 0 || owner >= 10 || !wanted[owner] || present[owner]) continue;
        const bool warship = entity->GetICapitalShipPtr() != nullptr || entity->GetIFrigatePtr() != nullptr ||
                             entity->GetITitanPtr() != nullptr;
        if (warship && !IsDeadEntity(entity)) {
            present[owner] = true;
            --unseen;
        }
    }
}

// The same from the players' records of the well: each lists the capital ships, titans and
// frigates among the well's children that its player owns. False when the well keeps no
// record for a wanted owner.
bool FindWarshipOwnersByRecords(const IParent& well, const bool wanted[10], bool present[10]) {
    const AllPlayerOrbitBodyInfo* records = well.OwnerRecords();
    if (records == nullptr) return false;
    // All wanted records are checked before anything is written, so a false result leaves present
    // untouched and the caller can start the walk with a clean array.
    for (int index = 0; index < 10; ++index) {
        if (!wanted[index]) continue;
        const PlayerOrbitBodyInfo* record = records->IsIndexValid(index) ? records->Get(index) : nullptr;
        if (record == nullptr || record->GetPlayerIndex() != index) return false;
    }
    for (int index = 0; index < 10; ++index) {
        if (!wanted[index]) continue;
        for (Entity* ship : records->Get(index)->ownedCapitalShipsAndFrigates) {
            // One living ship is enough; dead ones may still be listed and do not count.
            if (IsDeadEntity(ship)) continue;
            present[index] = true;
            break;
        }
    }
    return true;
}

}  // namespace

// Pays each player with a living warship in the well a part of the price, set by that player's
// salvage research. The payments are independent: more players present do not make any of them
// smaller, and the killer has no special claim.
void IDamage::AwardSalvage(const Price& price, float scale) {
    const IChild* child = m_owner != nullptr ? m_owner->GetIChildPtr() : nullptr;
    // The immediate parent is taken and has to be an orbit body itself; no search goes further up.
    Entity* parent = child != nullptr ? child->GetParent() : nullptr;
    if (parent == nullptr) return;
    ZV_ASSERT_MSG(parent->GetIOrbitBodyPtr() != nullptr, u"parent->GetIOrbitBodyPtr() != NULL");
    const IParent* well = parent->GetIParentPtr();
    if (parent->GetIOrbitBodyPtr() == nullptr || well == nullptr) return;
    const int deadOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(m_owner);
    // Only the players who could be paid are looked for, and the walk over the well (all
    // its ships in a large battle) ends once each of them is seen.
    bool wanted[10] = {};
    int unseen = 0;
    for (int index = 0; index < 10; ++index) {
        // The dead entity's owner never salvages its own wreck, and slots without a player are not
        // looked for.
        wanted[index] = index != deadOwner && PlayerOfIndex(m_owner, index) != nullptr;
        if (wanted[index]) ++unseen;
    }
    bool present[10] = {};
    // Each player's record of the well lists its warships there; a well without the records
    // is walked.
    if (!FindWarshipOwnersByRecords(*well, wanted, present)) FindWarshipOwners(*well, wanted, unseen, present);
#ifndef NDEBUG
    // Debug builds always do the walk too and compare all ten slots with the result above.
    bool walked[10] = {};
    FindWarshipOwners(*well, wanted, unseen, walked);
    for (int index = 0; index < 10; ++index) ZV_ASSERT_MSG(present[index] == walked[index], u"the records name the warships of the well");
#endif
    for (int index = 0; index < 10; ++index) {
        if (index == deadOwner || !present[index]) continue;
        IPlayer* player = PlayerOfIndex(m_owner, index);
        if (player == nullptr) continue;
        // With a price of 400 credits, a scale of 1 and a research value of 0.25, the player
        // receives 100 credits. Without the research the value is 0 and so is every amount.
        const float share =
            scale * player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::SalvageWreckagePercent);
        PlayerEconomy& economy = player->GetEconomy();
        // The first argument picks the resource: 0 is credits, 1 metal and 2 crystal.
        economy.AddResource(0, ResourceChangeContext::GainedFromSalvage, price.credits * share);
        economy.AddResource(1, ResourceChangeContext::GainedFromSalvage, price.metal * share);
        economy.AddResource(2, ResourceChangeContext::GainedFromSalvage, price.crystal * share);
    }
}

}  // namespace Zorv
