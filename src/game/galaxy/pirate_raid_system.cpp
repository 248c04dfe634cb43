/*
 * Runs the pirate raids as a timed cycle and, beside it, the quests that send pirates against a
 * chosen planet. Update drives the cycle: Waiting ends in an announcement, RaidImminent adds a
 * random delay, then LaunchRaids goes through the targets and the waiting starts again.
 * UpdateTargets picks the targets by bounty on each update, so the players hit can differ from
 * those announced. Raids and quests both take their supply from GetRaidStrength, launch through
 * the launcher and record their missions in currentRaidMissions. StartUp or a load must first set
 * the timers and the quest records.
 */
#include "game/galaxy/pirate_raid_system.h"

#include "game/core/game_session.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/music_system.h"
#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/datastructures/shuffle.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/game_pirate_raid_launcher.h"
#include "game/galaxy/pirate_raid_def.h"
#include "game/player/player_constants.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Shared by all raid systems and not owned: whoever sets it must keep it alive until it is
// replaced or set back to null.
IPirateRaidLauncher* g_Launcher = nullptr;

float Now() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameTime()) : 0.0f; }

// The const_cast lets callers that hold a const entity reach the changeable player part; null
// comes back for a null entity or one that is no player.
IPlayer* PlayerPartOf(const Entity* entity) {
    return entity != nullptr ? const_cast<Entity*>(entity)->GetIPlayerPtr() : nullptr;
}

bool HasLost(const IPlayer& player) { return player.GetVictoryStatus() == IPlayer::kVictoryStatusLost; }

}  // namespace

void PirateRaidSystem::SetLauncher(IPirateRaidLauncher* launcher) { g_Launcher = launcher; }

// A launcher that was set wins over the system's own, which exists from construction on, so the
// reference is valid in both cases.
IPirateRaidLauncher& PirateRaidSystem::GetLauncher() {
    if (g_Launcher != nullptr) return *g_Launcher;
    return *m_GameLauncher;
}

PirateRaidSystem::PirateRaidSystem(Galaxy* galaxy_)
    : galaxy(galaxy_), m_GameLauncher(std::make_unique<GamePirateRaidLauncher>(*this)) {}

PirateRaidSystem::~PirateRaidSystem() {
    // Missions have to be taken out through RemoveEntity before the galaxy drops this system.
    ZV_ASSERT_MSG(currentRaidMissions.Size() == 0, u"currentRaidMissions.Size() == 0");
}

// Looks first at the definition set on this system, then at the gameplay constants, and falls back
// to one of all zeros, so callers need no null test.
const PirateRaidDef& PirateRaidSystem::GetDef() const {
    static const PirateRaidDef kZero;
    if (m_Def != nullptr) return *m_Def;
    return g_GameplayConstants != nullptr ? g_GameplayConstants->pirateRaidDef : kZero;
}

Entity* PirateRaidSystem::PiratePlayer() const {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetNPCPlayer(NPCType::PirateRaider) : nullptr;
}

int PirateRaidSystem::PlayersInGame() const {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->CountPlayersInGame() : 0;
}

void PirateRaidSystem::StartUp() {
    StartWaiting(GetDef().firstWarningTime);
    currentTargetPlayers.Clear();
    // One record per normal player slot; the player index is the position in the vector.
    perPlayerQuestInfo.assign(kNormalPlayers, PirateQuestInfo());
}

// Stores the end as an absolute game time and keeps the full length beside it. With a game time of
// 100, 600 seconds and a scalar of 0.5, totalWaitingTime is 300 and finishWaitingTime 400.
void PirateRaidSystem::StartWaiting(float seconds) {
    state = PirateRaidState::Waiting;
    if (galaxy != nullptr && galaxy->GetGalaxySetup().gameOptions.driftmarchDLCEnabled) {
        const float scalar = g_GameplayConstants != nullptr ? g_GameplayConstants->driftmarchData.pirateRaidRaidTimeScalar : 1.0f;
        seconds *= scalar;
    }
    totalWaitingTime = seconds;
    finishWaitingTime = Now() + seconds;
}

void PirateRaidSystem::Update(float elapsedSeconds) {
    const Entity* pirates = PiratePlayer();
    const IPlayer* pirate = PlayerPartOf(pirates);
    const bool active = galaxy != nullptr && galaxy->GetGalaxySetup().gameOptions.arePiratesActive;
    // Pirates that are switched off, absent or without a planet stop the cycle. Update has no step
    // that leads out of Inactive; StartUp sets Waiting again.
    if (!active || pirate == nullptr || pirate->GetEntities().ownedPlanets.Size() <= 0) {
        state = PirateRaidState::Inactive;
        currentTargetPlayers.Clear();
    }
    // Runs before the timers are tested, so both branches below decide on this update's targets.
    UpdateTargets();
    const float now = Now();
    if (state == PirateRaidState::Waiting) {
        // If the time is up but nobody can be raided, the state stays Waiting and the announcement
        // comes with the first update that finds a target.
        if (now > finishWaitingTime && currentTargetPlayers.Size() > 0) {
            AnnounceRaid();
            state = PirateRaidState::RaidImminent;
            const PirateRaidDef& def = GetDef();
            const float r = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
            // Picks a moment between the two bounds: with 30, 90 and r = 0.25 the launch is due
            // 0.25 * 60 + 30 = 45 seconds from now. Without a core r is 0 and the lower bound
            // applies.
            finishWaitingTime = now + (r * (def.maxSendRaidTime - def.minSendRaidTime) + def.minSendRaidTime);
        }
    } else if (state == PirateRaidState::RaidImminent) {
        if (now > finishWaitingTime) {
            if (currentTargetPlayers.Size() > 0) {
                LaunchRaids();
                // Emptied so that the next round chooses afresh; otherwise the old first target
                // would keep its place on equal bounties, for example while nobody has one.
                currentTargetPlayers.Clear();
            }
            // The cycle goes on even when no target was left to launch against.
            StartWaiting(GetDef().normalWarningTime);
        }
    }
    // Quest times run down in every state, Inactive included, since quests do not depend on the
    // raid cycle.
    for (PirateQuestInfo& quest : perPlayerQuestInfo) {
        if (!quest.isDoingPirateQuest) continue;
        quest.pirateQuestTime -= elapsedSeconds;
        if (quest.pirateQuestTime <= 0.0f) quest.isDoingPirateQuest = false;
    }
}

// Accepts a player who is in the game, has not lost and has made the pirates no offer of peace.
bool PirateRaidSystem::CanBeRaidTarget(const Entity* playerEntity) const {
    const IPlayer* player = PlayerPartOf(playerEntity);
    if (player == nullptr) return false;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int index = player->GetIndex();
    // Only the normal slots are tested for being occupied; a higher index passes this step.
    if (index < kNormalPlayers && (players == nullptr || !players->IsSlotOccupied(index))) return false;
    if (HasLost(*player)) return false;
    const IPlayer* pirate = PlayerPartOf(PiratePlayer());
    if (pirate != nullptr) {
        const int pirateIndex = pirate->GetIndex();
        // The player's own offer is enough, either a cease-fire or a peace treaty; whether the
        // pirates answer it is not asked.
        if (player->GetAlliance().HasOfferedAlliance(pirateIndex, AllianceType::CeaseFire) ||
            player->GetAlliance().HasOfferedAlliance(pirateIndex, AllianceType::PeaceTreaty)) {
            return false;
        }
    }
    return true;
}

void PirateRaidSystem::UpdateTargets() {
    if (state == PirateRaidState::Inactive || galaxy == nullptr || galaxy->GetPlayerSystem() == nullptr) return;
    const PlayerSystem& players = *galaxy->GetPlayerSystem();
    GalaxyEntityList candidates;
    for (int i = 0; i < kNormalPlayers; ++i) {
        Entity* player = players.normalPlayers[i];
        if (CanBeRaidTarget(player)) candidates.PushBack(player);
    }
    // Reads the player part without a null test. The candidates have passed CanBeRaidTarget, which
    // refuses entities without one, and the first target is tested before the call.
    auto bountyOn = [&](const Entity* player) {
        return players.GetTotalBountyOnPlayer(PlayerPartOf(player)->GetIndex(), false);
    };
    Entity* top = currentTargetPlayers.Size() > 0 ? *currentTargetPlayers.Begin() : nullptr;
    const float topBounty = top != nullptr && PlayerPartOf(top) != nullptr ? bountyOn(top) : 0.0f;
    float highest = 0.0f;
    for (Entity* candidate : candidates) highest = std::max(highest, bountyOn(candidate));
    // Three cases follow. With a first target at 500 and the others at 200, nothing changes. If
    // another player rises to 600, the values differ and the candidates are sorted, highest first.
    // With no target and no bounties, 0 equals 0 and the order is drawn at random. The exact float
    // comparison works because both values come from the same function.
    if (topBounty == highest) {
        // The present first target holds the top bounty: the targets stay as they are.
        if (top != nullptr) return;
        if (g_Core != nullptr) Shuffle(g_Core->GetRandomStream(0), candidates);
    } else {
        candidates.Sort([&](Entity* a, Entity* b) { return bountyOn(a) > bountyOn(b); });
    }
    currentTargetPlayers.Clear();
    int count = 1;
    if (galaxy->GetGalaxySetup().gameOptions.driftmarchDLCEnabled) {
        // The number of targets grows with the square root, rounded down: 3 candidates give 1
        // target, 4 give 2 and 9 give 3. The lower limit of 1 covers an empty list, where the loop
        // below adds nothing.
        count = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(candidates.Size()))));
    }
    for (Entity* candidate : candidates) {
        if (currentTargetPlayers.Size() >= count) break;
        currentTargetPlayers.PushBack(candidate);
    }
}

Entity* PirateRaidSystem::GetCurrentTargetPlayer() const {
    return currentTargetPlayers.Size() > 0 ? *currentTargetPlayers.ConstBegin() : nullptr;
}

// Sums planets, cargo ships and bounties over the game, weights each sum and divides by the number
// of players, so a larger game does not by itself mean stronger raids.
void PirateRaidSystem::GetRaidStrength(PirateRaidStrength& strength) const {
    const PirateRaidDef& def = GetDef();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    float planets = 0.0f;
    float bounty = 0.0f;
    for (int i = 0; players != nullptr && i < kNormalPlayers; ++i) {
        if (const IPlayer* player = PlayerPartOf(players->normalPlayers[i])) {
            planets += static_cast<float>(player->GetEntities().ownedPlanets.Size());
        }
        bounty += players->GetTotalBountyOnPlayer(i, false);
    }
    const float cargoShips = galaxy != nullptr ? static_cast<float>(galaxy->m_CargoSystem.cargoShips.Size()) : 0.0f;
    strength.ownedPlanetsPart = def.strengthPerOwnedPlanet * planets;
    strength.cargoShipsPart = def.strengthPerCargoShip * cargoShips;
    strength.bountyPart = def.strengthPerBounty * bounty;
    const int n = PlayersInGame();
    // With no player in the game the sums stay undivided, which avoids a division by zero.
    if (n > 0) {
        strength.ownedPlanetsPart /= static_cast<float>(n);
        strength.cargoShipsPart /= static_cast<float>(n);
        strength.bountyPart /= static_cast<float>(n);
    }
    const float sum = strength.ownedPlanetsPart + strength.cargoShipsPart + strength.bountyPart;
    // Limits the sum to 1 and keeps the proportions: parts of 0.8, 0.6 and 0.6 add up to 2.0 and
    // become 0.4, 0.3 and 0.3. Supply relies on this limit to stay within maxSupply.
    if (sum > 1.0f) {
        const float scale = 1.0f / sum;
        strength.ownedPlanetsPart *= scale;
        strength.cargoShipsPart *= scale;
        strength.bountyPart *= scale;
    }
}

int PirateRaidSystem::GetRaidStrengthLevel(const PirateRaidStrength& strength) const {
    const PirateRaidDef& def = GetDef();
    const float total = strength.GetTotal();
    int level = 0;
    // Takes the last threshold reached in an unbroken run from level 0. Thresholds of 0, 0.2, 0.4,
    // 0.6 and 0.8 with a total of 0.5 give level 2. A total below the first threshold still gives
    // level 0, so the result is always a valid array index.
    for (int i = 0; i < PirateRaidDef::kLevelCount; ++i) {
        if (total >= def.raidStrengthThreshold[i]) {
            level = i;
        } else {
            break;
        }
    }
    return level;
}

float PirateRaidSystem::Supply(const PirateRaidStrength& strength) const {
    const PirateRaidDef& def = GetDef();
    // Interpolates between the bounds: 20 and 100 with a strength of 0.5 give 60.
    return def.minSupply + (def.maxSupply - def.minSupply) * strength.GetTotal();
}

float PirateRaidSystem::GetMinimumRaidCost() const { return static_cast<float>(GetDef().raidCost[0]); }

float PirateRaidSystem::GetRaidCost(int level) const {
    if (level < 0 || level >= PirateRaidDef::kLevelCount) return 0.0f;
    return static_cast<float>(GetDef().raidCost[level]);
}

// Finds the highest level the credits pay for, capped by the level the present raid strength
// allows. With costs of 100, 300 and 600, a cap of 2 and 400 credits, the result is 1. If even
// level 0 costs too much, it is -1.
int PirateRaidSystem::GetAffordableRaidLevel(float credits) const {
    PirateRaidStrength strength;
    GetRaidStrength(strength);
    const int top = GetRaidStrengthLevel(strength);
    int level = -1;
    for (int i = 0; i <= top; ++i) {
        if (GetRaidCost(i) > credits) break;
        level = i;
    }
    return level;
}

void PirateRaidSystem::AnnounceRaid() {
    FixedString<256> names;
    for (Entity* target : currentTargetPlayers) {
        const IPlayer* player = PlayerPartOf(target);
        FixedString<256> one;
        // Each name gets its own brackets, so two targets appear as "[A][B]" in the details text.
        one.Format(u"[%s]", player != nullptr ? player->name.CStr() : u"");
        names.Append(one.CStr());
    }
    // A click on the notice opens the pirate window.
    PostGameEventWithDetailsAndAction(u"PirateRaidImminent", u"IDS_GAMEMESSAGE_PIRATERAIDIMMINENT", {},
                                      u"IDS_GAMEMESSAGE_PIRATERAIDIMMINENT_DETAILS", {names.CStr()}, nullptr,
                                      GameEventFocusActionType::OpenPirateWindow, -1);
    if (const IPlayer* pirate = PlayerPartOf(PiratePlayer())) PlayPlayerAnnouncementMusic(pirate->GetIndex());
    // The bounty grown since the last notice starts again, while a game runs.
    if (g_Game == nullptr || !g_Game->IsGameCreated()) return;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    for (int i = 0; players != nullptr && i < players->allPlayers.Size(); ++i) {
        if (IPlayer* player = PlayerPartOf(players->allPlayers[i])) player->GetEconomy().bountyIncreaseSinceNotice = 0.0f;
    }
}

void PirateRaidSystem::LaunchRaids() {
    IPirateRaidLauncher& launcher = GetLauncher();
    // Bought once per round, ahead of the loop, so the number of targets does not multiply the
    // upgrades.
    launcher.BuyPirateUpgrades(GetDef().maxNumUpgradesPerRaid);
    const IPlayer* pirate = PlayerPartOf(PiratePlayer());
    for (Entity* target : currentTargetPlayers) {
        Entity* targetPlanet = nullptr;
        Entity* sourcePlanet = nullptr;
        // Without both planets this target is passed over before its statistic and its notice, and
        // the loop goes on with the next one.
        if (!launcher.ChooseRaidPlanets(target, targetPlanet, sourcePlanet) ||
            targetPlanet == nullptr || sourcePlanet == nullptr) {
            continue;
        }
        IPlayer* player = PlayerPartOf(target);
        if (player != nullptr) {
            player->GetStats().playerMiscStats.values[kChosenAsPirateAttackTarget] += 1.0f;
            PostGameEventWithDetailsAndAction(u"PirateRaidLaunched", u"IDS_GAMEMESSAGE_PIRATERAIDLAUNCHED", {},
                                              player->IsActivePlayer()
                                                  ? u"IDS_GAMEMESSAGE_PIRATERAIDLAUNCHED_DETAILS_ACTIVEPLAYER"
                                                  : u"IDS_GAMEMESSAGE_PIRATERAIDLAUNCHED_DETAILS",
                                              {player->name.CStr()}, nullptr, GameEventFocusActionType::OpenPirateWindow,
                                              -1);
        }
        PirateRaidStrength strength;
        GetRaidStrength(strength);
        const int level = GetRaidStrengthLevel(strength);
        const float supply = Supply(strength);
        // The lower supply argument is the definition's minimum and the upper one the computed
        // supply, whereas a quest passes the computed value for both.
        Entity* mission = launcher.LaunchRaid(GetDef().pirateRaidComposition[level], sourcePlanet, targetPlanet,
                                              GetDef().minSupply, supply, false, pirate != nullptr ? pirate->GetIndex() : -1);
        // Only missions that were really created are recorded, so the list gets no null entries
        // here.
        if (mission != nullptr) currentRaidMissions.PushBack(mission);
    }
}

void PirateRaidSystem::LaunchPirateQuest(int questGiverIndex, Entity* targetPlanet, float credits) {
    const int level = GetAffordableRaidLevel(credits);
    // Credits below the cheapest level end the call before any quest state has changed.
    if (level == -1) return;
    const bool valid = questGiverIndex >= 0 && questGiverIndex < static_cast<int>(perPlayerQuestInfo.size());
    ZV_ASSERT_MSG(valid, u"perPlayerQuestInfo.IsIndexValid(questGiverIndex)");
    if (!valid) return;
    PirateQuestInfo& quest = perPlayerQuestInfo[static_cast<size_t>(questGiverIndex)];
    quest.isDoingPirateQuest = true;
    IPirateRaidLauncher& launcher = GetLauncher();
    Entity* sourcePlanet = targetPlanet != nullptr ? launcher.FindNearestPirateSource(targetPlanet) : nullptr;
    launcher.BuyPirateUpgrades(GetDef().maxNumUpgradesPerRaid);
    if (targetPlanet != nullptr && sourcePlanet != nullptr) {
        const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
        const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(targetPlanet);
        if (IPlayer* victim = players != nullptr ? PlayerPartOf(players->GetPlayer(owner)) : nullptr) {
            // The statistic goes to the owner of the attacked planet, not to the player who gave
            // the quest.
            victim->GetStats().playerMiscStats.values[kChosenAsPirateAttackTarget] += 1.0f;
        }
        PirateRaidStrength strength;
        GetRaidStrength(strength);
        const float supply = Supply(strength);
        // The credits choose the composition through level, while the supply follows the present
        // raid strength. The mission carries the quest giver's index where a raid carries the
        // pirates' own.
        Entity* mission = launcher.LaunchRaid(GetDef().pirateRaidComposition[level], sourcePlanet, targetPlanet, supply,
                                              supply, true, questGiverIndex);
        if (mission != nullptr) currentRaidMissions.PushBack(mission);
    }
    // Starts the countdown in Update; IsDoingPirateQuest stays true for this player until the time
    // is used up.
    quest.pirateQuestTime = GetDef().pirateQuestCooldownTime;
}

bool PirateRaidSystem::IsDoingPirateQuest(int playerIndex) const {
    // An index outside the records, such as -1, counts as having no quest.
    if (playerIndex < 0 || playerIndex >= static_cast<int>(perPlayerQuestInfo.size())) return false;
    return perPlayerQuestInfo[static_cast<size_t>(playerIndex)].isDoingPirateQuest;
}

// Adds up the same state that ReadContents and WriteContents carry, so a new archived field that
// steers the raids belongs in this sum too.
uint32_t PirateRaidSystem::ComputeCheckSum() const {
    uint32_t sum = static_cast<uint32_t>(state);
    sum += CheckSum::Fletcher32(finishWaitingTime);
    sum += CheckSum::Fletcher32(totalWaitingTime);
    sum += CheckSum::FromEntityList(currentTargetPlayers);
    sum += CheckSum::FromEntityList(currentRaidMissions);
    for (const PirateQuestInfo& quest : perPlayerQuestInfo) {
        sum += CheckSum::Fletcher32(quest.pirateQuestTime) + (quest.isDoingPirateQuest ? 1u : 0u);
    }
    return sum;
}

// The entity may be a mission or a target player, so both lists are searched; an entry left behind
// would point to an entity that has been removed.
void PirateRaidSystem::RemoveEntity(Entity* entity) {
    currentRaidMissions.RemoveIfPresent(entity);
    currentTargetPlayers.RemoveIfPresent(entity);
}

void PirateRaidSystem::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Int(u"state", state);
    io.Float(u"finishWaitingTime", finishWaitingTime);
    io.Float(u"totalWaitingTime", totalWaitingTime);
    currentTargetPlayers.Clear();
    // Saves up to version 38 hold a single target id where later ones hold a list; a version of -1
    // takes the list form as well.
    if (g_SaveGameVersion != -1 && g_SaveGameVersion <= 38) {
        int id = -1;
        io.Int(u"currentTargetPlayer", id);
        // Pushes an empty entry and registers it with the id, to be filled in when the fixups are
        // resolved. An id of -1 means no target and leaves the list empty.
        if (id != -1) EntityArchive::AddFixup(currentTargetPlayers.PushBack(nullptr), id);
    } else {
        ArchivableEntityPtrList<GalaxyEntityList> targets(u"currentTargetPlayers", &currentTargetPlayers);
        targets.ReadContents(archive);
    }
    // Emptied first, so missions from before the load do not mix with those read.
    currentRaidMissions.Clear();
    ArchivableEntityPtrList<GalaxyEntityList> missions(u"currentRaidMissions", &currentRaidMissions);
    missions.ReadContents(archive);
    // Each record holds at least its flag and its time.
    io.List(u"perPlayerQuestInfoCount", perPlayerQuestInfo,
            [](auto& each, PirateQuestInfo& info) { each.Object(u"perPlayerQuestInfo", info); }, 5);
}

// Writes the fields in the order in which ReadContents takes them, and always in the list form for
// the targets.
void PirateRaidSystem::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    io.Int(u"state", state);
    io.Float(u"finishWaitingTime", finishWaitingTime);
    io.Float(u"totalWaitingTime", totalWaitingTime);
    ArchivableEntityPtrList<GalaxyEntityList> targets(u"currentTargetPlayers",
                                                      static_cast<const GalaxyEntityList*>(&currentTargetPlayers));
    targets.WriteContents(archive);
    ArchivableEntityPtrList<GalaxyEntityList> missions(u"currentRaidMissions",
                                                       static_cast<const GalaxyEntityList*>(&currentRaidMissions));
    missions.WriteContents(archive);
    io.List(u"perPlayerQuestInfoCount", perPlayerQuestInfo,
            [](auto& each, PirateQuestInfo& info) { each.Object(u"perPlayerQuestInfo", info); });
}

}  // namespace Zorv
