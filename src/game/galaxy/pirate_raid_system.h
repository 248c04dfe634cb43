// The pirates' raids: a countdown, targets chosen by the bounties players place on each other,
// a warning before the raid, fleets sized by the raid strength, and pirate quests bought by
// players with their cool-downs. Everything runs in the simulation and draws on the
// synchronised stream only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/archive/archive_io.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class Galaxy;
class GamePirateRaidLauncher;
class PirateRaidDef;
class SpawnShips;

struct PirateRaidState {
    enum Enum : int { Inactive = 0, Waiting = 1, RaidImminent = 2 };
};

// The three parts of the raid strength, each 0..1 after GetRaidStrength, summing to at most 1.
struct PirateRaidStrength {
    float ownedPlanetsPart = 0.0f;
    float cargoShipsPart = 0.0f;
    float bountyPart = 0.0f;
    // (cargo ships + owned planets) + bounty, in that order.
    float GetTotal() const { return (cargoShipsPart + ownedPlanetsPart) + bountyPart; }
};

class PirateQuestInfo final : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Bool(u"isDoingPirateQuest", isDoingPirateQuest);
        io.Float(u"pirateQuestTime", pirateQuestTime);
    }
    bool isDoingPirateQuest = false;
    float pirateQuestTime = 0.0f;
};

// What a raid needs of the map, the ship spawning and the pirates' computer player: the raided
// planet and the pirate planet it is launched from, the fleet with its raid mission, and the
// research the pirates buy before they strike. Unless another is installed (tests), the
// system's own GamePirateRaidLauncher answers from the galaxy.
class IPirateRaidLauncher {
public:
    // A planet of the target player and the nearest pirate planet that can reach it (the one
    // draw of the choice is taken here); false when either is missing.
    virtual bool ChooseRaidPlanets(Entity* targetPlayer, Entity*& targetPlanet, Entity*& sourcePlanet) = 0;
    // The pirate planet with the cheapest route to the planet; null when none reaches it.
    virtual Entity* FindNearestPirateSource(Entity* targetPlanet) = 0;
    // Spawns the ships at the source planet for the pirates and gives them to a new raid
    // mission against the target planet; returns the mission (null when none was made).
    virtual Entity* LaunchRaid(const SpawnShips& ships, Entity* sourcePlanet, Entity* targetPlanet, float minPoints,
                               float maxPoints, bool isPirateQuest, int sourcePlayerIndex) = 0;
    virtual void BuyPirateUpgrades(int maxNumUpgradesPerRaid) = 0;

protected:
    ~IPirateRaidLauncher() = default;
};

class PirateRaidSystem : public Archivable {
public:
    static constexpr int kNormalPlayers = 10;
    // The statistic a raid's target player counts up.
    static constexpr int kChosenAsPirateAttackTarget = 28;

    explicit PirateRaidSystem(Galaxy* galaxy);
    virtual ~PirateRaidSystem();
    PirateRaidSystem(const PirateRaidSystem&) = delete;
    PirateRaidSystem& operator=(const PirateRaidSystem&) = delete;

    Galaxy* GetGalaxy() const { return galaxy; }
    // The tuning: the gameplay constants' "pirateRaidDef" unless one is set.
    const PirateRaidDef& GetDef() const;
    void SetDef(const PirateRaidDef* def) { m_Def = def; }
    // Installs the launcher of every raid system; null returns to each system's own.
    static void SetLauncher(IPirateRaidLauncher* launcher);
    // The installed launcher, else this system's GamePirateRaidLauncher.
    IPirateRaidLauncher& GetLauncher();

    // The galaxy's start-up: the first wait, no targets, ten quest records.
    void StartUp();
    // Every 100 ticks with 1 second.
    void Update(float elapsedSeconds);
    void StartWaiting(float seconds);
    void UpdateTargets();
    bool CanBeRaidTarget(const Entity* player) const;
    Entity* GetCurrentTargetPlayer() const;
    void GetRaidStrength(PirateRaidStrength& strength) const;
    int GetRaidStrengthLevel(const PirateRaidStrength& strength) const;
    float GetMinimumRaidCost() const;
    float GetRaidCost(int level) const;
    // The highest level up to the present strength's whose costs are all within the credits;
    // -1 when the first is not. 
    int GetAffordableRaidLevel(float credits) const;
    // A quest giver pays the pirates to raid a planet (the caller charges the credits). A
    // giver index outside the quest records is refused with a report.
    void LaunchPirateQuest(int questGiverIndex, Entity* targetPlanet, float credits);
    bool IsDoingPirateQuest(int playerIndex) const;
    uint32_t ComputeCheckSum() const;
    // A released mission leaves the list; a released player leaves the targets.
    void RemoveEntity(Entity* entity);

    // "state", "finishWaitingTime", "totalWaitingTime", "currentTargetPlayers" (before saved
    // game version 39 one "currentTargetPlayer"), "currentRaidMissions",
    // "perPlayerQuestInfoCount", "perPlayerQuestInfo" each.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    int state = PirateRaidState::Inactive;
    float finishWaitingTime = 0.0f;
    float totalWaitingTime = 0.0f;
    GalaxyEntityList currentTargetPlayers;
    GalaxyEntityList currentRaidMissions;
    std::vector<PirateQuestInfo> perPlayerQuestInfo;

private:
    Entity* PiratePlayer() const;
    int PlayersInGame() const;
    float Supply(const PirateRaidStrength& strength) const;
    void AnnounceRaid();
    void LaunchRaids();

    Galaxy* galaxy;
    const PirateRaidDef* m_Def = nullptr;
    std::unique_ptr<GamePirateRaidLauncher> m_GameLauncher;
};

}  // namespace Zorv
