/*
 * Connects callers that know only the two interfaces to the computer player's AI objects. One
 * shared object implements both, and InstallComputerPlayerSteps registers it under both global
 * pointers. Each step finds the needed part of the entity it is given and forwards to the AI held
 * there; where that part is missing, the step does nothing or answers false. The fighter step is
 * the exception and passes its entity straight on.
 */
#include "game/ai/computer_player_steps.h"

#include "game/ai/build_ai_spending.h"
#include "game/ai/order_routines.h"
#include "game/ai/player_ai.h"
#include "game/core/game_session.h"
#include "game/player/player_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/orders/player.h"

namespace Zorv {

namespace {

// Null until a setter call, so the getter can return null before installation.
IComputerPlayerSteps* g_ComputerPlayerSteps = nullptr;

class ComputerPlayerSteps final : public IComputerPlayerSteps, public IBuildAISpending {
public:
    // The build planner of the game's player of the index books the credits.
    void AddCreditsSpent(int playerIndex, int category, float credits) override {
        // Each link may be absent, such as when no game is running; the credits then go unbooked.
        const PlayerSystem* players = g_Game != nullptr ? g_Game->GetGalaxy().GetPlayerSystem() : nullptr;
        Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
        if (IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr) {
            part->GetPlayerAI().buildAI.AddCreditsSpent(category, credits);
        }
    }
    // The unit's order AI decides: whether it may act (strictly, or only to cast while a buff
    // disables it), its automatic decisions and its two ability steps.
    bool MayAct(Entity* entity, bool strict) override {
        // An entity without an order part may not act.
        const IOrder* order = entity != nullptr ? entity->GetIOrderPtr() : nullptr;
        return order != nullptr && order->GetOrderAI().CanUpdate(strict);
    }
    void AutomaticAction(Entity* entity) override {
        if (IOrder* order = entity != nullptr ? entity->GetIOrderPtr() : nullptr) order->GetOrderAI().SlowUpdate();
    }
    void IdleSteps(Entity* entity) override {
        IOrder* order = entity != nullptr ? entity->GetIOrderPtr() : nullptr;
        if (order == nullptr) return;
        // The auto-cast step runs before toggled abilities are switched off, so the second step
        // sees whatever the first one changed.
        order->GetOrderAI().UseRandomAutoCastAbility();
        order->GetOrderAI().SwitchOffToggleAbilities();
    }
    void FighterStep(Entity* fighter) override { UpdateFighterAI(fighter); }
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
        // Indices are appended and the vector is not cleared, so entries already in it stay: a
        // vector holding 2 that receives 4 and 5 ends as 2, 4, 5.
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
// Stores the bare pointer without taking ownership, so the object must outlive its use here;
// passing null removes it.
void SetComputerPlayerSteps(IComputerPlayerSteps* steps) { g_ComputerPlayerSteps = steps; }

void InstallComputerPlayerSteps() {
    // A function-local static is built on the first call and lasts until the program exits, which
    // keeps both registered pointers valid. Calling again registers the same object.
    static ComputerPlayerSteps steps;
    SetComputerPlayerSteps(&steps);
    // The same object goes in through its other base class, so booked credits reach
    // AddCreditsSpent above.
    SetBuildAISpending(&steps);
}

}  // namespace Zorv
