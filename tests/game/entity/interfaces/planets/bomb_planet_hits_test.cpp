// Bombing hits: a bomber that cannot move may bomb an enemy planet of its own well only; a
// planet of its own player, an unowned one or a bomber that cannot bomb is refused; a hit
// hands the planet the base damage and population (no modifiers) and the buffs hear of the
// weapon firing; buffs that disable the weapons stop the hit; the bombs of a hit leave one
// interval apart without bomb points from the bomber's origin.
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

// Tests who may be bombed and what one hit does, using a Bomber that joins the bombing part to the
// buff, owner, child and position parts it works with. The fixture makes the bomber of player 0 a
// child of a planet of player 1. CanBomb and CheckBombOrder judge a bomber and a planet passed to
// them, the order services are asked the same questions, and DropBombs acts on whatever the target
// field holds. The bomber keeps a pointer to the fixture's definition, so a test that changes
// canBomb changes the bomber at once.
class Bomber : public Entity, public IBombPlanet, public IBuffContainer, public IPlayerOwned, public IChild, public ISpatial {
public:
    explicit Bomber(const IBombPlanetDefinition* def)
        : Entity(nullptr), IBombPlanet(this, def), IBuffContainer(this, &parts), IPlayerOwned(this), IChild(this) {
        // Members are constructed after the bases, so the buff container was handed only the
        // address of parts, and the flag cannot be set before this body runs.
        parts.bombPlanetThatCanBomb = true;
    }
    ZV_ENTITY_PART(BombPlanet, IBombPlanet)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(Child, IChild)
    ZV_ENTITY_PART(Spatial, ISpatial)
    ~Bomber() override {
        // This body runs while the child part still exists, so the bomber can leave its parent
        // here. After the fixture's TearDown the parent is already null and the step is skipped.
        if (GetParent() != nullptr) SetParent(nullptr);
    }
    Testing::FakeOwnerEntityParts parts;
};

// Both bodies get the same parts, so when one is accepted and the other refused the difference
// lies in the owner or the well, not in what kind of entity they are.
MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// The bomber is declared last and so is destroyed first, while the planets and the definition it
// points to still exist.
class BombPlanetHits : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        // The definition has to be there before the registry loads, and Create below then makes
        // both players from it.
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        // Index 0 will own the bomber and index 1 the planets. No alliance between them is set up,
        // so they count as enemies. Each player is entered in both normalPlayers and allPlayers.
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        def.canBomb = true;
        // SetAll gives every entry the same value, so the expected damage of 20 and population
        // loss of 0.5 do not depend on which entry a hit reads.
        def.baseDamage.SetAll(20.0f);
        def.basePopulationKilled.SetAll(0.5f);
        def.bombingFreqTime = 12.0f;
        def.bombTransitTime = 2.0f;
        def.bombEffectCount = 6;
        for (MotionTestEntity* body : {&planet, &otherPlanet}) {
            body->SetGalaxy(&game.GetGalaxy());
            body->playerOwnerIndex = 1;
        }
        // The bomber is a child of the first planet, which makes this distant one a planet of
        // another well.
        otherPlanet.PlaceAt(Vector3(50000.0f, 0.0f, 0.0f));
        bomber.SetGalaxy(&game.GetGalaxy());
        bomber.playerOwnerIndex = 0;
        bomber.SetParent(&planet);
        bomber.basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, 3000.0f));
        bomber.target = &planet;
    }
    // SetUp wrote the player pointers straight into the player system, so they are taken out by
    // hand here, from both lists. The bomber leaves its parent first, while both are intact.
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

// Starts from one accepted case and then breaks a single condition at a time. Each condition is
// put back before the next is broken, so a refusal has just one possible cause.
TEST_F(BombPlanetHits, ABomberThatCannotMoveBombsEnemyPlanetsOfItsOwnWellOnly) {
    EXPECT_TRUE(IBombPlanet::CanBomb(&bomber, &planet, false, false));
    EXPECT_FALSE(IBombPlanet::CanBomb(&bomber, &otherPlanet, false, false)) << "another well";
    EXPECT_FALSE(IBombPlanet::CanBomb(&bomber, nullptr, false, false));
    // The bomber has no planet part, so it fails as a target before owner or well could matter.
    EXPECT_FALSE(IBombPlanet::CanBomb(&bomber, &bomber, false, false)) << "no planet";
    planet.playerOwnerIndex = 0;
    EXPECT_FALSE(IBombPlanet::CanBomb(&bomber, &planet, false, false)) << "its own player's";
    planet.playerOwnerIndex = -1;
    EXPECT_FALSE(IBombPlanet::CanBomb(&bomber, &planet, false, false)) << "unowned";
    // Back to the enemy player, since otherwise the next refusal could come from the owner and not
    // from canBomb.
    planet.playerOwnerIndex = 1;
    def.canBomb = false;
    EXPECT_FALSE(IBombPlanet::CanBomb(&bomber, &planet, false, false));
    def.canBomb = true;
    bomber.playerOwnerIndex = -1;
    EXPECT_FALSE(IBombPlanet::CanBomb(&bomber, &planet, false, false)) << "a bomber without a player";
}

TEST_F(BombPlanetHits, TheOrdersOfARunningGameAskTheBombingPartItself) {
    // No test services are installed: the orders' services answer from the parts.
    OrderServices* services = OrderServices::Get();
    ASSERT_NE(services, nullptr);
    // This question concerns the definition alone, so no planet is passed.
    EXPECT_TRUE(services->CanBombByDefinition(&bomber));
    EXPECT_TRUE(services->CanBomb(&bomber, &planet, false));
    EXPECT_FALSE(services->CanBomb(&bomber, &otherPlanet, false)) << "another well";
    planet.playerOwnerIndex = 0;
    EXPECT_FALSE(services->CanBomb(&bomber, &planet, false)) << "its own player's";
    planet.playerOwnerIndex = 1;
    // SetUp had already set this target. It is cleared so that the check below proves the service
    // wrote it.
    bomber.target = nullptr;
    services->SetBombTarget(&bomber, &planet);
    EXPECT_EQ(bomber.target, &planet);
    def.canBomb = false;
    EXPECT_FALSE(services->CanBombByDefinition(&bomber));
    EXPECT_FALSE(services->CanBomb(&bomber, &planet, false));
    // An entity without the parts has none of them.
    EXPECT_FALSE(services->CanBombByDefinition(&planet));
    // The bomber has neither an attacker nor a formation part, so each query falls back to its
    // empty answer: false, null, or -1 for the range.
    EXPECT_FALSE(services->HasAttacker(&bomber));
    EXPECT_EQ(services->GetAutoAttackRange(&bomber), -1);
    EXPECT_FALSE(services->IsAutoAttackEnabled(&bomber));
    EXPECT_FALSE(services->IsFollowingFleetLeader(&bomber));
    EXPECT_FALSE(services->HasFormationMemberPart(&bomber));
    EXPECT_EQ(services->GetFormationLeader(&bomber), nullptr);
    // These two calls have no result to check. The planet has no bombing part and the bomber no
    // formation, and the calls must simply get through that without failing.
    services->SetBombTarget(&planet, &bomber);
    services->RemoveFromFormation(&bomber);
}

// One hit takes 100 - 20 = 80 health and 50 - 0.5 = 49.5 population. The target is not the
// bomber's parent, which shows that DropBombs does not repeat the test for the same well: that
// belongs to CanBomb.
TEST_F(BombPlanetHits, AHitHandsThePlanetTheBaseValuesUnlessTheWeaponsAreDisabled) {
    Testing::PlanetTestEntity hit(upgradeDef.get());
    hit.SetGalaxy(&game.GetGalaxy());
    hit.playerOwnerIndex = 1;
    hit.health = 100.0f;
    hit.resources.population = 50.0f;
    bomber.target = &hit;
    bomber.DropBombs();
    EXPECT_FLOAT_EQ(hit.health, 80.0f);
    EXPECT_FLOAT_EQ(hit.resources.population, 49.5f);
    EXPECT_TRUE(hit.hasBeenBombed);
    EXPECT_EQ(hit.lastBomberEntityId, bomber.GetEntityID());
    // A hit leaves the target in place, so the next DropBombs would strike the same planet again.
    EXPECT_EQ(bomber.target, &hit);

    bomber.SetBoolModifier(BuffEntityBoolModifierType::DisableWeaponsUltimate);
    bomber.DropBombs();
    EXPECT_FLOAT_EQ(hit.health, 80.0f) << "disabled weapons drop nothing";
    // Cleared so that the next drop is stopped by the missing target alone and not by the disabled
    // weapons.
    bomber.ClearGatheredModifiers();

    // Without a target nothing happens.
    bomber.target = nullptr;
    bomber.DropBombs();
    EXPECT_FLOAT_EQ(hit.health, 80.0f);
}

TEST_F(BombPlanetHits, WithoutBombPointsTheBombsLeaveFromTheBombersOrigin) {
    // The offset starts with values other than zero, so the zero vector below proves that the call
    // overwrites it even though bomb point 3 does not exist.
    GalaxyPositionOffset offset(0, Vector3(1.0f, 2.0f, 3.0f));
    GalaxyOrientation orientation;
    bomber.GetBombEffectPoint(3, offset, orientation);
    EXPECT_EQ(offset.Offset, Vector3(0.0f, 0.0f, 0.0f));
    // Half the period is 12 / 2 = 6 s, and 6 s shared by six bombs gives 1 s between them.
    EXPECT_FLOAT_EQ(bomber.GetBombEffectInterval(), 1.0f) << "six bombs over the first 6 of 12 s";
}

// The last argument decides whether a refusal is announced, and the answer itself does not depend
// on it. Four refusals follow, but only the three asked with true leave an event.
TEST_F(BombPlanetHits, AnOrderToAttackAPlanetIsRefusedWithTheReasonOfTheBomber) {
    Testing::RecordingGameEvents events;
    // An accepted order announces nothing, even with messages switched on.
    EXPECT_TRUE(IBombPlanet::CheckBombOrder(&bomber, &planet, true));
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(IBombPlanet::CheckBombOrder(&bomber, &otherPlanet, true)) << "another well";
    EXPECT_FALSE(IBombPlanet::CheckBombOrder(&bomber, &otherPlanet, false));
    def.canBomb = false;
    EXPECT_FALSE(IBombPlanet::CheckBombOrder(&bomber, &planet, true));
    // A missing bomber is refused with the same reason as one that cannot bomb.
    EXPECT_FALSE(IBombPlanet::CheckBombOrder(nullptr, &planet, true));
    // This must hold before the entries below are read by index, so it is an assertion that ends
    // the test.
    ASSERT_EQ(events.Names(),
              (std::vector<std::u16string>{u"AttackTargetInvalidAsPlanetCantBeBombed", u"AttackTargetInvalidAsNoWeaponsToBombPlanet",
                                           u"AttackTargetInvalidAsNoWeaponsToBombPlanet"}));
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASPLANETCANTBEBOMBED");
    EXPECT_EQ(events.events[1].textStringId, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOWEAPONSTOBOMBPLANET");
    def.canBomb = true;
}


// A bombing hit tells the tutorial that a planet was bombed, with the bomber's player as the
// event's value and no definition name; a hit that disabled weapons stop tells nothing.


TEST_F(BombPlanetHits, AHitTellsTheTutorialTheBombersPlayer) {
    // The hit reports to the tutorial of the global game, so that pointer has to be set before
    // anything is read through it.
    ASSERT_NE(g_Game, nullptr);
    GalaxyTutorial& tutorial = g_Game->GetGalaxy().GetTutorial();
    Testing::PlanetTestEntity hit(upgradeDef.get());
    hit.SetGalaxy(&game.GetGalaxy());
    hit.playerOwnerIndex = 1;
    hit.health = 100.0f;
    bomber.target = &hit;

    // Weapons disabled: no hit, nothing told.
    tutorial.ClearEvents();
    bomber.SetBoolModifier(BuffEntityBoolModifierType::DisableWeaponsUltimate);
    bomber.DropBombs();
    // Entry 0 is the one a bombing hit sets. It was cleared just before the drop, so false means
    // that this drop told nothing.
    EXPECT_FALSE(tutorial.GetEvents().happened[0]);
    // Without this the second drop would be stopped as well, and nothing would reach the tutorial.
    bomber.ClearGatheredModifiers();

    // A name left by an earlier event does not stay with this one.
    tutorial.NotifyEvent(9, EntityDefName(u"FrigateA"), 1);
    bomber.DropBombs();
    const GalaxyTutorial::Events& events = tutorial.GetEvents();
    EXPECT_TRUE(events.happened[0]);
    // The earlier event left the value 1 and the planet's owner is also 1, so only the bomber's
    // player can give 0 here.
    EXPECT_EQ(events.value, 0) << "the bomber's player, not the planet's";
    EXPECT_FALSE(events.defName.IsValid());
    tutorial.ClearEvents();
}

}  // namespace
}  // namespace Zorv
