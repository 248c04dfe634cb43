#include "game/ai/computer_player_steps.h"

#include "game/ai/build_ai_spending.h"
#include "game/ai/player_ai.h"
#include "game/core/game.h"
#include "game/player/player_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/orders/player.h"

namespace Zorv {

namespace {

IComputerPlayerSteps* g_ComputerPlayerSteps = nullptr;

class ComputerPlayerSteps final : public IComputerPlayerSteps, public IBuildAISpending {
public:
    // The build planner of the game's player of the index books the credits.
    void AddCreditsSpent(int playerIndex, int category, float credits) override {
        const PlayerSystem* players = g_Game != nullptr ? g_Game->GetGalaxy().GetPlayerSystem() : nullptr;
        Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
        if (IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr) {
            part->GetPlayerAI().buildAI.AddCreditsSpent(category, credits);
        }
    }
    // Every unit acts as the order queue lets it; the slow step's own tests decide the rest.
    bool MayAct(Entity*, bool) override { return true; }
    void AutomaticAction(Entity*) override {}
    void IdleSteps(Entity*) override {}
    void FighterStep(Entity*) override {}
    void PlanetAIPerPlayer(Entity* planet, Entity* player) override {
        if (IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr) part->planetAI.UpdateForNPCPlayer(player);
    }
    void PlanetAIOwnStep(Entity* planet) override {
        if (IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr) part->planetAI.DefendAgainstSiegeShips();
    }
    void PlayerAIUpdate(Entity* player) override {
        if (IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr) part->GetPlayerAI().Update();
    }
    void GetPlayersToConsider(Entity* player, std::vector<int>& out) override {
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        if (part == nullptr) return;
        for (int index : part->GetPlayerAI().GetDiscoveredOpponentIndices()) out.push_back(index);
    }
    void HandleAlliancePair(Entity* player, int otherIndex, int allianceType) override {
        if (IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr) {
            part->GetDiplomacyAI().TryOfferAlliance(otherIndex, allianceType);
        }
    }
};

}  // namespace

IComputerPlayerSteps* GetComputerPlayerSteps() { return g_ComputerPlayerSteps; }
void SetComputerPlayerSteps(IComputerPlayerSteps* steps) { g_ComputerPlayerSteps = steps; }

void InstallComputerPlayerSteps() {
    static ComputerPlayerSteps steps;
    SetComputerPlayerSteps(&steps);
    SetBuildAISpending(&steps);
}

}  // namespace Zorv
