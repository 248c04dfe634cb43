// Player entities for the run-time tests: a player part with its index, registered in a
// galaxy's player system while the test holds it, and the phase lanes between two orbit
// bodies that the route tests walk.
#pragma once

#include <memory>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv::Testing {

class PlayerTestEntity : public Entity, public IPlayer {
public:
    explicit PlayerTestEntity(int index, const IPlayerDef* def = nullptr) : Entity(nullptr), IPlayer(this, def) {
        SetIndex(index);
        SetEntityID(1000 + index);
    }
    ~PlayerTestEntity() override { GetEntities().Clear(); }
    ZV_ENTITY_PART(Player, IPlayer)
};

// Players 0 to count - 1 of a galaxy's player system (its list of all players), each in
// the galaxy; they leave the list again with this object.
class TestPlayers {
public:
    TestPlayers(Galaxy& galaxy_, int count, const IPlayerDef* def = nullptr) : galaxy(galaxy_) {
        PlayerSystem& system = *galaxy.GetPlayerSystem();
        system.allPlayers.Clear();
        for (int i = 0; i < count; ++i) {
            players.push_back(std::make_unique<PlayerTestEntity>(i, def));
            players.back()->SetGalaxy(&galaxy);
            players.back()->GetAlliance().SetPlayerCount(count);
            system.allPlayers.Add(players.back().get());
        }
    }
    ~TestPlayers() { galaxy.GetPlayerSystem()->allPlayers.Clear(); }
    TestPlayers(const TestPlayers&) = delete;
    TestPlayers& operator=(const TestPlayers&) = delete;

    PlayerTestEntity& operator[](int i) { return *players[static_cast<size_t>(i)]; }

private:
    Galaxy& galaxy;
    std::vector<std::unique_ptr<PlayerTestEntity>> players;
};

// Joins two orbit bodies by the connection entity (which must answer IPlanetConnection).
inline void Connect(Entity& connection, Entity& a, Entity& b, int type = PlanetConnectionType::PhaseLane) {
    IPlanetConnection* link = connection.GetIPlanetConnectionPtr();
    link->endA = &a;
    link->endB = &b;
    link->type = type;
    a.GetIOrbitBodyPtr()->AddConnection(&connection);
    b.GetIOrbitBodyPtr()->AddConnection(&connection);
}

}  // namespace Zorv::Testing
