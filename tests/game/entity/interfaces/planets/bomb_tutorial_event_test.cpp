// A bombing hit tells the tutorial that a planet was bombed, with the bomber's player as the
// event's value and no definition name; a hit that disabled weapons stop tells nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/motion_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/session/game.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// Checks what a bombing hit reports to the tutorial. The fixture sets up two players, gives the
// bomber to player 0 and enemy bodies to player 1, and the test aims the bomber at a planet of its
// own making. DropBombs is called first with the weapons disabled and then enabled, and the
// tutorial's event record is read after each drop. That record outlives a single drop, so it is
// cleared before the first one and at the end.
class Bomber : public Entity, public IBombPlanet, public IBuffContainer, public IPlayerOwned, public IChild, public ISpatial {
public:
    explicit Bomber(const IBombPlanetDefinition* def)
        : Entity(nullptr), IBombPlanet(this, def), IBuffContainer(this, &parts), IPlayerOwned(this), IChild(this) {
        parts.bombPlanetThatCanBomb = true;
    }
    ZV_ENTITY_PART(BombPlanet, IBombPlanet)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ~Bomber() override {
        // The parent is left while the child part still exists, because the bases are destroyed
        // only after this body.
        if (GetParent() != nullptr) SetParent(nullptr);
    }
    Testing::FakeOwnerEntityParts parts;
};

// The tests use these bodies as the bomber's well and as property of the enemy player, which needs
// all three parts.
MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// Members are destroyed in reverse order, so the bomber goes before the planets and before the
// definition it points to.
class BombTutorialEvent : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        // The index given to each player matches its place in normalPlayers, so an owner index of
        // 0 or 1 on an entity leads to the right player.
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        def.canBomb = true;
        def.baseDamage.SetAll(20.0f);
        def.basePopulationKilled.SetAll(0.5f);
        def.bombingFreqTime = 12.0f;
        def.bombTransitTime = 2.0f;
        def.bombEffectCount = 6;
        for (MotionTestEntity* body : {&planet, &otherPlanet}) {
            body->SetGalaxy(&game.GetGalaxy());
            body->playerOwnerIndex = 1;
        }
        otherPlanet.PlaceAt(Vector3(50000.0f, 0.0f, 0.0f));
        bomber.SetGalaxy(&game.GetGalaxy());
        bomber.playerOwnerIndex = 0;
        bomber.SetParent(&planet);
        bomber.basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 3000.0f));
        bomber.target = &planet;
    }
    // The player system holds plain pointers that SetUp entered by hand, so both lists are emptied
    // here before the game goes away.
    void TearDown() override {
        bomber.SetParent(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }

    IBombPlanetDefinition def;
    std::unique_ptr<PlanetUpgradeDef> upgradeDef = Testing::MakeUpgradeDef(2);
    MotionTestEntity planet{700, PlanetParts()};
    MotionTestEntity otherPlanet{701, PlanetParts()};
    Bomber bomber{&def};
};

TEST_F(BombTutorialEvent, AHitTellsTheTutorialTheBombersPlayer) {
    // The tutorial is reached through the global game, and the test cannot go on without it.
    ASSERT_NE(g_Game, nullptr);
    GalaxyTutorial& tutorial = g_Game->GetGalaxy().GetTutorial();
    Testing::PlanetTestEntity hit(upgradeDef.get());
    hit.SetGalaxy(&game.GetGalaxy());
    hit.playerOwnerIndex = 1;
    hit.health = 100.0f;
    // Replaces the target set in SetUp with a planet that has health to lose. It is not the
    // bomber's parent, and DropBombs does not ask for that.
    bomber.target = &hit;

    // Weapons disabled: no hit, nothing told.
    tutorial.ClearEvents();
    bomber.SetBoolModifier(BuffEntityBoolModifierType::DisableWeaponsUltimate);
    bomber.DropBombs();
    // Since the events were just cleared, false here can only mean that the stopped drop told the
    // tutorial nothing.
    EXPECT_FALSE(tutorial.GetEvents().happened[0]);
    // The modifier stays in force until it is cleared, and the next drop has to go through.
    bomber.ClearGatheredModifiers();

    // A name left by an earlier event does not stay with this one.
    tutorial.NotifyEvent(9, EntityDefName(u"FrigateA"), 1);
    // The hit has to overwrite both leftovers of the event above, the name and the value 1.
    bomber.DropBombs();
    const GalaxyTutorial::Events& events = tutorial.GetEvents();
    EXPECT_TRUE(events.happened[0]);
    // The planet's owner and the earlier event both have the value 1, so reading 0 singles out the
    // bomber's player.
    EXPECT_EQ(events.value, 0) << "the bomber's player, not the planet's";
    EXPECT_FALSE(events.defName.IsValid());
    tutorial.ClearEvents();
}

}  // namespace
}  // namespace Zorv
