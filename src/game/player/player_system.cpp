/*
 * Holds the game's players and runs what concerns them as a group: lookups, the saved references,
 * the per-step economy update, team income, bounties and the shutdown. Normal players sit in fixed
 * slots, while allPlayers lists every player by its own index and npcPlayers holds the
 * computer-run ones searched by type. The entities belong to the galaxy; the lists here hold bare
 * pointers to them. A new game fills allPlayers through BuildAllPlayers, a loaded one through
 * ReadContents. Update then walks the galaxy's player list each step, and ShutDown hands the
 * entities back and empties the lists.
 */
#include "game/player/player_system.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/name_registries.h"
#include "game/player/player_economy.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_ship_recount_ahead.h"
#include "game/core/hud_player_screens.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/datastructures/shuffle.h"
#include "engine/file/file.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/research/research_enums.h"

namespace Zorv {

PlayerSystem::PlayerSystem(Galaxy* galaxy_) : galaxy(galaxy_) {
    // Null marks an empty slot; the lookups and loops below test for it.
    for (Entity*& player : normalPlayers) player = nullptr;
    for (float& bounty : triggerBounties) bounty = 0.0f;
}

PlayerSystem::~PlayerSystem() = default;

// Takes an index into allPlayers, which also covers players outside the normal slots. An index out
// of range gives null.
Entity* PlayerSystem::GetPlayer(int playerIndex) const {
    if (allPlayers.IsEmpty() || playerIndex < 0 || playerIndex >= allPlayers.Size()) return nullptr;
    return allPlayers[playerIndex];
}

// Reads the normal slots, not allPlayers; the index -1 set by ShutDown gives null.
Entity* PlayerSystem::GetActivePlayer() const {
    if (activePlayerIndex < 0 || activePlayerIndex >= PlayerSetup::MaxNormalPlayerCount) return nullptr;
    return normalPlayers[activePlayerIndex];
}

// Stores any index unchecked, since GetActivePlayer checks the range. The index is set before the
// screens are rebuilt, so that they find the new player.
void PlayerSystem::SetActivePlayerIndex(int playerIndex) {
    ZV_LOG(u"SetActivePlayerIndex:%d\n", playerIndex);
    activePlayerIndex = playerIndex;
    if (IHUDPlayerScreens* screens = GetHUDPlayerScreens()) screens->RebuildPlayerScreens();
}

// Answers from the game setup, not from normalPlayers, so a slot can be occupied while its entity
// pointer is null; callers that need the player test both.
bool PlayerSystem::IsSlotOccupied(int slot) const {
    ZV_ASSERT_MSG(slot >= 0, u"i >= 0");
    if (slot < 0 || slot >= PlayerSetup::MaxNormalPlayerCount) return false;
    return playerSetup.slots[slot].IsPlayer();
}

bool PlayerSystem::IsSlotConnectedHuman(int slot) const {
    ZV_ASSERT_MSG(slot >= 0, u"i >= 0");
    if (slot < 0 || slot >= PlayerSetup::MaxNormalPlayerCount) return false;
    const PlayerSetupSlot& s = playerSetup.slots[slot];
    // A human slot alone is not enough: without a valid network id nobody is connected to it.
    return s.status == PlayerSetupSlotStatus::Human && s.networkPlayerID != kInvalidNetworkPlayerID;
}

int PlayerSystem::CountOccupiedSlots() const {
    int count = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) count += IsSlotOccupied(i) ? 1 : 0;
    return count;
}

namespace {

// Returns the key by value, so the caller must keep it in a variable while its CStr pointer is in
// use. The format "Player%d" with 3 gives "Player3".
FixedString<32> NumberedKey(const Char* format, int i) {
    FixedString<32> key;
    key.Format(format, i);
    return key;
}

}  // namespace

// Reads the fields in the order WriteContents writes them: normal slots, computer-run players,
// then the count and the list of all players. The two must change together.
void PlayerSystem::ReadContents(Archive& archive) {
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const FixedString<32> key = NumberedKey(u"NormalPlayer%d", i);
        ArchivableEntityPtr(key.CStr(), &normalPlayers[i]).ReadContents(archive);
    }
    npcPlayers.Clear();
    ArchivableEntityPtrList<EntityList>(u"npcPlayers", &npcPlayers).ReadContents(archive);
    ArchiveReader io(archive);
    int count = 0;
    // Every entry is one more reference of at least one int.
    io.Count(u"allPlayersCount", count, 4);
    // Exactly the entries read, so that the pointers waiting for their entities stay put.
    allPlayers.Reserve(count, false);
    for (int i = 0; i < count; ++i) allPlayers.Add(nullptr);
    // Stops at the first failure, which leaves the remaining entries null; users of the list
    // therefore test each pointer.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        const FixedString<32> key = NumberedKey(u"Player%d", i);
        ArchivableEntityPtr(key.CStr(), &allPlayers[i]).ReadContents(archive);
    }
}

void PlayerSystem::WriteContents(Archive& archive) {
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const FixedString<32> key = NumberedKey(u"NormalPlayer%d", i);
        const Entity* const* player = &normalPlayers[i];
        ArchivableEntityPtr(key.CStr(), player).WriteContents(archive);
    }
    const EntityList* npcs = &npcPlayers;
    ArchivableEntityPtrList<EntityList>(u"npcPlayers", npcs).WriteContents(archive);
    archive.WriteInt(u"allPlayersCount", allPlayers.Size());
    for (int i = 0; i < allPlayers.Size(); ++i) {
        const FixedString<32> key = NumberedKey(u"Player%d", i);
        const Entity* const* player = &allPlayers[i];
        ArchivableEntityPtr(key.CStr(), player).WriteContents(archive);
    }
}

// Fills the list for a new game from the galaxy's player entities. It expects an empty list, and
// each player's own index must equal its position, because GetPlayer uses that index directly.
void PlayerSystem::BuildAllPlayers() {
    ZV_ASSERT_MSG(allPlayers.Size() == 0, u"allPlayers.Size() == 0");
    if (galaxy == nullptr) return;
    // Entities still waiting to be created must enter the galaxy's lists first, or their players
    // would be missing below.
    galaxy->ProcessCreatedEntities();
    const Galaxy::EntityList& players = galaxy->GetEntityListOfType(EntityType::Player);
    allPlayers.Reserve(players.Size(), false);
    for (Entity* player : players) {
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        ZV_ASSERT_MSG(part != nullptr && part->GetIndex() == allPlayers.Size(),
                      u"player->GetIPlayerPtr()->GetIndex() == playerIndex");
        allPlayers.Add(player);
    }
    // The per-player diplomacy and sensor records are sized by each player's computer player
    // as the new game prepares it (a loaded game reads them), never here as well.
}

namespace {

IPlayer* PlayerPart(Entity* entity) { return entity != nullptr ? entity->GetIPlayerPtr() : nullptr; }

}  // namespace

// The players' missions and quests (player_system_missions.cpp).
void ForgetEntityInMissions(IPlayer& player, const Entity* entity);
void ReleaseMissionsAndQuests(IPlayer& player, Galaxy& galaxy);

// The first match in list order wins, so the order of npcPlayers matters if two players share a
// type.
Entity* PlayerSystem::GetNPCPlayer(int npcType) const {
    for (Entity* player : npcPlayers) {
        const IPlayer* part = PlayerPart(player);
        if (part != nullptr && part->GetNPCType() == npcType) return player;
    }
    return nullptr;
}

Entity* PlayerSystem::GetRandomMilitiaPlayer() const {
    if (npcPlayers.IsEmpty()) return nullptr;
    // A copy is shuffled, which leaves npcPlayers in the order that GetNPCPlayer and the saved
    // record use.
    EntityList shuffled(npcPlayers);
    // Random numbers are drawn even when only one militia player exists. Without a core the list
    // stays unshuffled and its first militia player is taken.
    if (g_Core != nullptr) Shuffle(g_Core->GetRandomStream(0), shuffled);
    for (Entity* player : shuffled) {
        const IPlayer* part = PlayerPart(player);
        if (part != nullptr && part->GetNPCType() == NPCType::Militia) return player;
    }
    return nullptr;
}

int PlayerSystem::CountUndefeatedPlayers() const {
    int count = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const IPlayer* part = PlayerPart(normalPlayers[i]);
        // A player counts only with an occupied slot, a player part and a status other than lost.
        if (part != nullptr && IsSlotOccupied(i) && part->GetVictoryStatus() != IPlayer::kVictoryStatusLost) ++count;
    }
    return count;
}

namespace {

// Turns the three income rates into one comparable figure, using the price values of the player's
// own economy.
float IncomeValue(const IPlayer& player) {
    const PlayerEconomyRates& rates = player.GetRates();
    return player.GetEconomy().GetPriceValue(Price(rates.GetIncomeRate(0, true), rates.GetIncomeRate(1, true),
                                                   rates.GetIncomeRate(2, true)));
}

}  // namespace

// The player's own income value plus that of every normal player it is friendly to. With 10 of its
// own, a friend at 5 and an enemy at 7 the result is 15.
float PlayerSystem::GetTeamIncomeValue(const Entity* player) const {
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr) return 0.0f;
    float value = IncomeValue(*part);
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const Entity* other = normalPlayers[i];
        const IPlayer* otherPart = other != nullptr ? other->GetIPlayerPtr() : nullptr;
        // The player's own value is already in the sum, so its own slot is passed over.
        if (otherPart == nullptr || otherPart == part || i == part->GetIndex()) continue;
        // Friendship is asked from this player's side only; the other's attitude is not checked.
        if (part->GetAlliance().IsFriendlyToPlayer(i)) value += IncomeValue(*otherPart);
    }
    return value;
}

// Each team total walks all the slots again, so the cost grows with the square of the slot count.
// The result is 0 when no normal player exists.
float PlayerSystem::GetHighestTeamIncomeValue(const Entity*) const {
    float highest = 0.0f;
    for (const Entity* player : normalPlayers) {
        if (player != nullptr) highest = std::max(highest, GetTeamIncomeValue(player));
    }
    return highest;
}

// Adds what each normal player has placed on the target to the target's entry in triggerBounties,
// which no player placed. Pending amounts join only on request.
float PlayerSystem::GetTotalBountyOnPlayer(int playerIndex, bool includePending) const {
    if (playerIndex < 0 || playerIndex >= PlayerSetup::MaxNormalPlayerCount) return 0.0f;
    float total = 0.0f;
    for (Entity* player : normalPlayers) {
        if (const IPlayer* part = PlayerPart(player)) total += part->GetBountyOnPlayer(playerIndex, includePending ? 1 : 0);
    }
    return total + triggerBounties[playerIndex];
}

// Compares the offers of the active player and the other: 0 when both have offered, 1 when only
// the active player has, 2 when only the other has, 3 when neither has or there is no active
// player.
int PlayerSystem::GetAllianceButtonState(int otherIndex, int allianceType) const {
    const IPlayer* active = PlayerPart(GetActivePlayer());
    if (active == nullptr) return 3;
    const IPlayer* other = PlayerPart(GetPlayer(otherIndex));
    const bool a = active->GetAlliance().HasOfferedAllianceWithPending(otherIndex, allianceType, true);
    const bool b = other != nullptr && other->GetAlliance().HasOfferedAllianceWithPending(active->GetIndex(), allianceType, true);
    if (a && b) return 0;
    if (b) return 2;
    if (a) return 1;
    return 3;
}

// Pays every other occupied slot whose research grants a share of the amount. With a share of 0.1,
// an amount of 1000 and an income loss of 0.2, a player gets 0.1 * 1000 * 0.8 = 80 credits.
void PlayerSystem::ApplyCreditTransferDerivatives(int playerIndex, float amount) {
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == playerIndex || !IsSlotOccupied(i)) continue;
        IPlayer* part = PlayerPart(normalPlayers[i]);
        if (part == nullptr) continue;
        const PlayerResearch& research = part->GetResearch();
        const float m = research.GetResearchFloatModifier(ResearchFloatModifierType::DerivativeCreditsFromPurchasesPercent);
        if (m <= 0.0f) continue;
        const float k = research.GetResearchFloatModifier(ResearchFloatModifierType::IncomePercLost);
        part->AddResource(Resource::Credits, ResourceChangeContext::GainedFromCreditTransferDerivatives,
                          m * amount * (1.0f - k));
    }
}

// Only computes the reward; AwardBounty pays it. A planet is worth a fixed experience from the
// gameplay constants, anything else what its damage part says, and an entity with neither is worth
// 0.
float PlayerSystem::GetBountyForDestroying(int playerIndex, const Entity* entity) const {
    if (entity == nullptr || playerIndex == -1) return 0.0f;
    float experience = 0.0f;
    if (entity->GetIPlanetPtr() != nullptr) {
        // Until the constants have started up a planet's experience stays 0, and so does its
        // reward.
        if (g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()) {
            experience = g_GameplayConstants->GetPlanetData().experienceGainedForDestroying;
        }
    } else if (const IDamage* damage = entity->GetIDamagePtr()) {
        experience = damage->GetExperiencePointsForDestroying();
    }
    const EconomyData& data = GetGameplayConstants().economyData;
    BountyConstants constants;
    constants.bountyPerExperiencePointMin = data.bountyPerExperiencePointMin;
    constants.bountyPerExperiencePointMax = data.bountyPerExperiencePointMax;
    constants.bountyThresholdMin = data.bountyThresholdMin;
    constants.bountyThresholdMax = data.bountyThresholdMax;
    return ComputeBountyReward(playerIndex, IPlayerOwned::GetEntityPlayerOwnerIndex(entity), experience, constants);
}

// The rate grows with the bounty on the victim, and the pool caps the result. With rates 1 to 3,
// thresholds 1000 to 5000 and a total of 3000, the slope is 0.0005 and the rate 3 - 0.0005 * 2000
// = 2. At 100 experience and multiplier 1 that makes 200, but a pool of 150 limits it to 150.
float PlayerSystem::ComputeBountyReward(int killerIndex, int victimOwner, float experience,
                                        const BountyConstants& constants) const {
    if (victimOwner < 0 || victimOwner >= PlayerSetup::MaxNormalPlayerCount) return 0.0f;
    float pool = 0.0f;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        // The pool leaves out the killer's own bounty, so nobody earns back money they placed
        // themselves.
        if (i == killerIndex) continue;
        if (const IPlayer* part = PlayerPart(normalPlayers[i])) pool += part->GetBountyOnPlayer(victimOwner, 0);
    }
    float multiplier = 1.0f;
    if (killerIndex >= 0 && killerIndex < PlayerSetup::MaxNormalPlayerCount) {
        if (const IPlayer* killer = PlayerPart(normalPlayers[killerIndex])) {
            multiplier = AdjustmentFactor(
                killer->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::BountyCollectedAdjustment));
        }
    }
    const float total = GetTotalBountyOnPlayer(victimOwner, false);
    const float pMin = constants.bountyPerExperiencePointMin;
    const float pMax = constants.bountyPerExperiencePointMax;
    const float thresholdRange = constants.bountyThresholdMax - constants.bountyThresholdMin;
    // Equal thresholds would divide by zero: the rate is then the maximum rate.
    const float slope = thresholdRange != 0.0f ? (pMax - pMin) / thresholdRange : 0.0f;
    // The line is anchored at the upper threshold, and the clamp keeps totals outside the
    // thresholds at the end rates. std::clamp needs its lower bound first, hence the min and max
    // in case the two rates are given in reverse.
    const float rate = std::clamp(pMax + slope * (total - constants.bountyThresholdMax), std::min(pMin, pMax),
                                  std::max(pMin, pMax));
    // Trigger bounties raise the rate through the total but are not in the pool, so they never pay
    // out by themselves.
    return std::min(rate * experience * multiplier, pool);
}

// Credits the killer first, then takes the same sum from the bounties placed on the victim, in
// slot order. A reward of 150 against placed bounties of 100 and 80 leaves 0 and 30.
void PlayerSystem::AwardBounty(int killerIndex, int victimOwner, const Char* victimName, float reward) {
    // Written as a negated comparison so that a reward that is not a number is turned away as
    // well.
    if (killerIndex == -1 || !(reward > 0.0f)) return;
    IPlayer* killer = PlayerPart(GetPlayer(killerIndex));
    if (killer != nullptr) killer->AddResource(Resource::Credits, ResourceChangeContext::GainedFromBountyRewarded, reward);
    ZV_LOG(u"Player:%d has received a bounty of %.2f for killing %s(Player:%d)\n", killerIndex,
           static_cast<double>(reward), victimName != nullptr ? victimName : u"", victimOwner);
    // The killer has been paid by now; an owner outside the normal slots has no placed bounties to
    // reduce.
    if (victimOwner < 0 || victimOwner >= PlayerSetup::MaxNormalPlayerCount) return;
    IPlayer* victim = PlayerPart(normalPlayers[victimOwner]);
    float remaining = reward;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount && remaining > 0.0f; ++i) {
        IPlayer* part = PlayerPart(normalPlayers[i]);
        if (part == nullptr) continue;
        float& placed = part->bounty.amountOnPlayers[victimOwner];
        const float take = std::min(placed, remaining);
        const float before = placed;
        placed = std::max(0.0f, placed - take);
        // A smaller bounty may turn the pirates to another target.
        if (placed < before && galaxy != nullptr) galaxy->m_pirateRaidSystem.UpdateTargets();
        // The victim keeps its own account of the bounty on it, and a negative increase lowers it
        // by the part taken.
        if (victim != nullptr) victim->OnBountyIncreasedOnSelf(-take);
        remaining -= take;
    }
    // The total includes the trigger bounty, so the message appears only when that is used up too.
    if (!(GetTotalBountyOnPlayer(victimOwner, false) > 0.0f)) {
        PostGameEventWithAction(u"BountyAllDepleted", u"IDS_GAMEMESSAGE_BOUNTYALLDEPLETED",
                                {victim != nullptr ? victim->name.CStr() : u""}, GameEventFocusActionType::OpenPirateWindow,
                                -1);
    }
}

// Advances each player by one step, computer-run ones included. Slots, bounty and population come
// first, then the rates and the income.
void PlayerSystem::Update(float elapsedSeconds) {
    if (galaxy == nullptr) return;
    // The fleet supply recounts read thousands of ships each: their ships are told side by
    // side first, then each player's step adds them up in turn.
    std::vector<const PlayerEconomy*> economies;
    for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
        if (const IPlayer* part = PlayerPart(player)) economies.push_back(&part->GetEconomy());
    }
    // Stays alive to the end of this function, so it spans the UpdateShipSlots calls in the loop
    // below.
    const ShipRecountAhead recounts(economies);
    for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
        IPlayer* part = PlayerPart(player);
        if (part == nullptr) continue;
        part->UpdateShipSlots();
        part->UpdateBounty();
        // Summed afresh each step, so lost planets drop out by themselves. The statistics copy
        // this value as figure 11.
        float population = 0.0f;
        for (Entity* planet : part->GetEntities().ownedPlanets) {
            if (const IPlanet* owned = planet != nullptr ? planet->GetIPlanetPtr() : nullptr) {
                population += owned->resources.population;
            }
        }
        part->population = population;
        part->minuteTimer += elapsedSeconds;
        // The timer returns to 0 instead of keeping the excess: at 59.9 with a step of 0.5 it
        // reaches 60.4, and the extra 0.4 is dropped.
        if (part->minuteTimer > 60.0f) {
            part->buffCreditsThisMinute = 0.0f;
            part->minuteTimer = 0.0f;
        }
        PlayerEconomyRates& rates = part->GetRates();
        // The rates are brought up to date before the income calls, which then apply the elapsed
        // time to them.
        rates.Update(part->GetEntities().GetNonMinorFactionCapitalShipCount());
        rates.ApplyCreditIncome(elapsedSeconds);
        rates.ApplyExtractionIncome(Resource::Metal, elapsedSeconds);
        rates.ApplyRefineryIncome(Resource::Metal, elapsedSeconds);
        rates.ApplyExtractionIncome(Resource::Crystal, elapsedSeconds);
        rates.ApplyRefineryIncome(Resource::Crystal, elapsedSeconds);
        part->GetAlliance().UpdateAllianceCooldowns();
    }
}

// Tells every player, not just the owner, because missions and entity records of others may still
// refer to the entity. This has to happen while the entity can still be read.
void PlayerSystem::OnEntityReleased(const Entity* entity, int phase) {
    if (galaxy == nullptr) return;
    for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
        if (IPlayer* part = PlayerPart(player)) {
            ForgetEntityInMissions(*part, entity);
            part->GetEntities().OnEntityReleased(entity, phase);
            // A dead ship is recorded when it leaves the systems as dead, not again when it is
            // released.
            part->GetShipResurrection().RecordDeadShip(entity, phase != 0);
        }
    }
}

// Reaches all players, so both the one losing the entity and the one gaining it can adjust their
// lists.
void PlayerSystem::OnEntityOwnerChanged(Entity* entity, int previousOwnerIndex) {
    if (galaxy == nullptr) return;
    for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
        if (IPlayer* part = PlayerPart(player)) part->GetEntities().OnEntityOwnerChanged(entity, previousOwnerIndex, *part);
    }
}

void PlayerSystem::WriteCheckSumLog(File* file) const {
    // The heading is written even without a galaxy, so the log has this section in either case.
    File::WriteText(file, u"PlayerSystem:%d\n", 0);
    if (galaxy == nullptr) return;
    for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
        if (const IPlayer* part = PlayerPart(player)) {
            part->WriteDebugLine(file);
            part->WriteAIDebugLine(file);
        }
    }
}

// The order matters: economy details and missions are handled while the players are still whole,
// then the slots are emptied, and only then are the entities released.
void PlayerSystem::ShutDown(bool writeEconomyDetails) {
    if (writeEconomyDetails) WriteEconomyDetails();
    if (galaxy != nullptr) {
        for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
            if (IPlayer* part = PlayerPart(player)) ReleaseMissionsAndQuests(*part, *galaxy);
        }
    }
    // Clears the active player and rebuilds the screens before any player entity is released, so
    // the interface no longer shows one.
    SetActivePlayerIndex(-1);
    for (Entity*& player : normalPlayers) player = nullptr;
    if (galaxy != nullptr) {
        for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
            if (IPlayer* part = PlayerPart(player)) {
                part->GetEntities().Clear();
                PlayerResearch& research = part->GetResearch();
                // Research subjects are entities of their own, so they are released one by one
                // before their player. The lists are cleared right after, so that no pointer to
                // them stays behind.
                for (Entity* subject : research.researchSubjects) galaxy->ReleaseEntity(subject);
                research.researchSubjects.Clear();
                for (auto& queue : research.researchSubjectsQueuedForUpgrade) queue.Clear();
            }
            galaxy->ReleaseEntity(player);
        }
        // Runs after the loop, so the releases are processed once the player list is no longer
        // being walked.
        galaxy->ProcessReleasedEntities();
    }
    // These lists only point at the entities just released; emptying them makes GetPlayer return
    // null afterwards.
    allPlayers.Clear();
    npcPlayers.Clear();
}

int PlayerSystem::FindRaceIndex(const Char* name) const { return GetRaceNameRegistry().Find(name); }
int PlayerSystem::FindFactionIndex(const Char* name) const { return GetFactionNameRegistry().Find(name); }
// The reverse of FindFactionIndex: both use the same registry, so an index found there can be
// turned back into its name here.
const Char* PlayerSystem::GetFactionName(int factionNameIndex) const {
    return GetFactionNameRegistry().Get(factionNameIndex);
}

}  // namespace Zorv
