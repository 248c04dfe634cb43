// What research makes happen on its own: the per-update step (the queues, constant experience,
// rebel attacks on the player's enemies, pirate mercenaries at its own planets), the buffs
// granted when planets fall, are colonized or are scuttled, the culture share of research and
// the research debug lines.
#include <cmath>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/core/game_options.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/support/spawn_ships.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_alliance.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"

namespace Zorv {

namespace {

// Drives the timed and event-triggered effects of a player's research. Update does the recurring
// work: it advances the subjects found by GetUpgradingSubject, hands out experience, and launches
// spawns through SpawnAtRandomPlanet, keeping the next due times in the object between calls. The
// planet event methods add buffs listed in the current modifier set, three of them through
// AddResearchBuffs. Without a time system the clock here reads 0, so a due time of 0 or later
// never counts as passed.
float NowSeconds() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f; }

// Intervals and planet picks share this one stream, so adding, dropping or reordering a draw
// shifts the results of later draws from it.
RandomStream& SimulationRandom() { return g_Core->GetRandomStream(0); }

// Each buff of one of the current set's buff lists on the entity: the entity spawns it itself
// (first and last spawner) on behalf of the player.
void AddResearchBuffs(const PlayerResearch& research, int boolModifierType, Entity* target, int level = 0) {
    IBuffContainer* buffs = target != nullptr ? target->GetIBuffContainerPtr() : nullptr;
    if (buffs == nullptr) return;
    Entity* player = research.owner != nullptr ? research.owner->GetEntity() : nullptr;
    // Callers must pass one of the buff modifier types, because the distance from the first of
    // them is used directly as the list index.
    const int list = boolModifierType - PlayerResearch::kFirstBuffBoolModifierType;
    for (const EntityDefName& name : research.current.buffsToApply[list]) {
        buffs->AddBuff(name, target, player, target, nullptr, level, 0.0f, 0.0f, Vector3());
    }
}

// The buffs for the ships of a player whose planet fell run at level 1.
constexpr int kPlanetFellBuffLevel = 1;

// The next time of a periodic spawn: now plus a draw between the two intervals.
float NextSpawnTime(float now, const ResearchData::MutinanceInfo& info) {
    // At time 100 with intervals of 300 and 600, the next spawn falls between 400 and 700.
    return now + SimulationRandom().GetRandomFloat(info.minTimeBetweenAttacks, info.maxTimeBetweenAttacks);
}

// Picks one of the target's planets by a random position and spawns the fleet there for
// playerIndex, which may be a different player from the planet's owner.
void SpawnAtRandomPlanet(const PlayerEntities& target, const ResearchData::MutinanceInfo& info, int playerIndex,
                         int kind) {
    const int count = static_cast<int>(target.ownedPlanets.Size());
    // A target without planets leaves before the draw, so it gets no fleet and uses up no random
    // number.
    if (count <= 0) return;
    const int pick = SimulationRandom().GetRandomIndex(count);
    Entity* planet = nullptr;
    int i = 0;
    for (Entity* each : target.ownedPlanets) {
        // The list is walked up to the drawn position: with three planets and a pick of 1, the
        // second one is chosen.
        if (i++ == pick) {
            planet = each;
            break;
        }
    }
    if (planet == nullptr) return;
    info.spawnShips.Spawn(nullptr, planet, playerIndex, -1, info.spawnShips.minFleetPoints,
                          info.spawnShips.maxFleetPoints, 1.0f, info.arrivalDelayTime, kind);
}

}  // namespace

// Returns the first subject in the field's queue that can be upgraded right now. A blocked subject
// at the front therefore does not hold up those behind it; it is passed over until its status
// changes. Returns null for a field out of range or when nothing in the queue is ready.
Entity* PlayerResearch::GetUpgradingSubject(int field) const {
    if (field < 0 || field >= kFieldCount) return nullptr;
    for (Entity* entity : researchSubjectsQueuedForUpgrade[field]) {
        const IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
        if (subject != nullptr && subject->GetUpgradeStatus(false, true, UISimulationContext::Simulation) ==
                                      IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED) {
            return entity;
        }
    }
    return nullptr;
}

// The steps run in a fixed order with early returns between them: the queues advance even without
// an owner, experience needs an owner, and the spawns also need the player system and started
// gameplay constants. A step added at the end would be skipped whenever one of these returns is
// taken.
void PlayerResearch::Update(float elapsedSeconds) {
    // 1: one subject per field advances; a completed level leaves the queue.
    for (int field = 0; field < kFieldCount; ++field) {
        Entity* entity = GetUpgradingSubject(field);
        IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
        if (subject == nullptr) continue;
        if (subject->AdvanceUpgrade(elapsedSeconds)) {
            // The search through the queue has already ended here, so removing the entity does not
            // disturb a running loop. The next subject in the field gets its first time on the
            // following Update, and time left over from this one is not passed on to it.
            const bool removed = RemoveFromQueue(entity, false);
            ZV_ASSERT_MSG(removed, u"iRemove != listToRemoveFrom->End()");
        } else if (subject->HasBoolModifier(ResearchBoolModifierType::ResearchVictory)) {
            // Victory progress is copied only on steps that leave the level unfinished.
            researchVictoryUpgradePerc = subject->GetUpgradePerc();
        }
    }
    if (owner == nullptr) return;
    PlayerEntities& entities = owner->GetEntities();

    // 2: capital ships below the level cap gain experience steadily.
    const float rate = GetResearchFloatModifier(ResearchFloatModifierType::ExperienceConstantGainRate);
    if (rate > 0.0f) {
        // The cap is cut to a whole number: 4.6 counts as 4.
        const float cap = std::floor(GetResearchFloatModifier(ResearchFloatModifierType::ExperienceConstantGainLevelCap));
        for (Entity* ship : entities.ownedCapitalShips) {
            ICapitalShip* capitalShip = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
            // The level is counted from 0 and compared one higher, so with a cap of 4 ships at
            // levels 0 to 2 gain experience and a ship at level 3 does not. At a rate of 2, an
            // update of half a second adds 1 point.
            if (capitalShip != nullptr && static_cast<float>(capitalShip->GetExperienceLevel() + 1) < cap) {
                capitalShip->AddExperience(rate * elapsedSeconds);
            }
        }
    }

    // The attack waves are tuned by the research section of the gameplay constants.
    PlayerSystem* players = owner->GetPlayerSystem();
    if (players == nullptr || g_GameplayConstants == nullptr || !g_GameplayConstants->IsStartedUp()) return;
    const ResearchData& data = g_GameplayConstants->GetResearchData();
    const float now = NowSeconds();

    // 3: rebels attack a planet of every occupied slot this player is not friendly to.
    const int level = static_cast<int>(std::floor(current.floatModifiers[ResearchFloatModifierType::MutinanceLevel]));
    Entity* rebelEntity = level > 0 ? players->GetNPCPlayer(NPCType::Rebel) : nullptr;
    const IPlayer* rebels = rebelEntity != nullptr ? rebelEntity->GetIPlayerPtr() : nullptr;
    if (rebels != nullptr) {
        const int count = static_cast<int>(data.mutinanceInfo.Size());
        ZV_ASSERT_MSG(level - 1 < count, u"index < m_Count");
        // A level past the end of the table gives a null entry, so no wave starts even where the
        // asserts do nothing. With two entries, level 3 is such a case.
        const ResearchData::MutinanceInfo* info = level - 1 < count ? &data.mutinanceInfo[level - 1] : nullptr;
        ZV_ASSERT_MSG(info != nullptr, u"mutinanceInfo != NULL");
        if (info != nullptr && now > timeOfNextMutinance) {
            // One timer serves the whole wave. It is set before the loop, so all targets are
            // attacked in the same update, and the interval is drawn before the planet picks.
            timeOfNextMutinance = NextSpawnTime(now, *info);
            for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
                Entity* target = players->normalPlayers[i];
                const IPlayer* targetPlayer = target != nullptr ? target->GetIPlayerPtr() : nullptr;
                if (targetPlayer == nullptr || !players->IsSlotOccupied(i) || owner->GetAlliance().IsFriendlyToPlayer(i)) {
                    continue;
                }
                SpawnAtRandomPlanet(targetPlayer->GetEntities(), *info, rebels->GetIndex(), HyperspaceSpawnType::Mutinance);
            }
        }
    }

    // 4: pirate mercenaries at one of the player's own planets, while raids run or pirates
    // are switched off.
    Galaxy* galaxy = players->GetGalaxy();
    if (galaxy == nullptr) return;
    // Quiet means that pirates are enabled but no raid is under way. With pirates switched off
    // this is false, so the mercenaries then depend only on the research switch and the timer.
    const bool raidsQuiet = galaxy->m_pirateRaidSystem.state == PirateRaidState::Inactive &&
                            galaxy->GetGalaxySetup().gameOptions.arePiratesActive;
    if (raidsQuiet || !current.boolModifiers[ResearchBoolModifierType::SpawnCopyOfPirateRaidsAtRandomPlanet]) return;
    // The timer does not move while the conditions above fail. If its time has passed by then, the
    // first update that meets them spawns at once.
    if (now > timeOfNextPirateMercenaries) {
        timeOfNextPirateMercenaries = NextSpawnTime(now, data.pirateMercenariesInfo);
        SpawnAtRandomPlanet(entities, data.pirateMercenariesInfo, owner->GetIndex(), HyperspaceSpawnType::PirateRaid);
    }
}

// Covers frigates, capital ships, titans and starbases. The buffs come from the current modifier
// set, so an empty list makes this a walk without effect.
void PlayerResearch::OnOwnedPlanetLost() const {
    if (owner == nullptr) return;
    const PlayerEntities& entities = owner->GetEntities();
    for (const EntityList* list : {&entities.ownedFrigates, &entities.ownedCapitalShips, &entities.ownedTitans,
                                   &entities.ownedStarBases}) {
        for (Entity* entity : *list) {
            AddResearchBuffs(*this, ResearchBoolModifierType::ApplyBuffToAllOwnedShipsWhenOwnedPlanetFalls, entity,
                             kPlanetFellBuffLevel);
        }
    }
}

void PlayerResearch::ApplyBuffsToColonizedPlanet(Entity* planet) const {
    AddResearchBuffs(*this, ResearchBoolModifierType::ApplyBuffToPlanetAfterColonization, planet);
}

void PlayerResearch::ApplyBuffsToScuttledPlanet(Entity* planet) const {
    AddResearchBuffs(*this, ResearchBoolModifierType::ApplyBuffToPlanetsAfterScuttle, planet);
}

// Does not use AddResearchBuffs because the buffs land on the planet but are spawned by the
// destroyer, on behalf of the destroyer's player rather than this object's owner. With no
// destroyer the buffs are still added, with null spawners and a null player.
void PlayerResearch::ApplyBuffsToDestroyedPlanet(Entity* planet, Entity* destroyer) const {
    IBuffContainer* buffs = planet != nullptr ? planet->GetIBuffContainerPtr() : nullptr;
    if (buffs == nullptr) return;
    Entity* destroyerPlayer = nullptr;
    if (destroyer != nullptr) {
        const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
        // An index of -1 means the destroyer has no owning player, and the buffs then get a null
        // player.
        const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(destroyer);
        destroyerPlayer = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    }
    const int list = ResearchBoolModifierType::ApplyBuffToPlanetAfterPlayerDestroys - kFirstBuffBoolModifierType;
    for (const EntityDefName& name : current.buffsToApply[list]) {
        buffs->AddBuff(name, destroyer, destroyerPlayer, destroyer, nullptr, 0, 0.0f, 0.0f, Vector3());
    }
}

// Adds up the modifier straight from the subjects' tables instead of reading the combined value in
// current, so that some subjects can be left out of the sum.
float PlayerResearch::GetCultureSpreadRateBaseAdjustment() const {
    constexpr int kType = ResearchFloatModifierType::CultureSpreadRateBaseAdjustment;
    float sum = 0.0f;
    for (Entity* entity : researchSubjects) {
        const IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
        if (def == nullptr) continue;
        const int field = def->m_ResearchField;
        // Artifacts, pact bonuses and research unlocks do not count towards this share.
        if (field == ResearchField::Artifact || field == ResearchField::PactBonus || field == ResearchField::ResearchUnlock) {
            continue;
        }
        // A subject that is inactive for lack of labs adds nothing until it is active again.
        if (subject->IsInactiveForMissingLabs()) continue;
        for (const ResearchFloatModifierTable& entry : def->floatModifierTables) {
            // A subject may hold several entries of this type, and each one counts. A base of 0.1
            // with 0.05 per level adds 0.2 at level 2.
            if (entry.modifierType == kType) sum += entry.GetValue(subject->m_CurrentLevel);
        }
    }
    return sum;
}

// Appends to the given lines without clearing them: first one line of lab counts per field, then
// the queued subjects by definition name, field by field in queue order. A subject without a
// definition gives an empty line.
void PlayerResearch::WriteDebugLines(DynamicVector<FixedString<256>>& lines) const {
    for (int field = 0; field < kFieldCount; ++field) {
        FixedString<256> line;
        line.Format(u"%s Labs: C:%d C+Q:%d", ResearchField::ToString(field), fieldInfos[field].builtModuleCount,
                    fieldInfos[field].builtAndQueuedModuleCount);
        lines.Add(line);
    }
    for (int field = 0; field < kFieldCount; ++field) {
        for (const Entity* entity : researchSubjectsQueuedForUpgrade[field]) {
            const EntityDef* def = entity != nullptr ? entity->GetDef() : nullptr;
            FixedString<256> line;
            line.Format(u"%s", def != nullptr ? def->name.GetName() : u"");
            lines.Add(line);
        }
    }
}

}  // namespace Zorv
