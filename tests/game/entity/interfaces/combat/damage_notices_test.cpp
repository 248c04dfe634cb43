// The damage part's lasting hull-damage effects and its notices to the local player.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/support/combat/damage_data.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/player_alliance.h"
#include "game/player/player_orbit_body_info.h"
#include "support/combat_test_entity.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/sample_strings.h"

namespace Zorv::Testing {
namespace {

// Hits a test ship directly with ApplyDamage or changes its hull, then reads back two results: the
// lasting effects kept per definition, and the names, arguments and texts of the game events
// raised for the local player. The base fixture owns the damage table and the ship. The derived
// fixture adds three players, a well the ship sits in and one fleet record per player, because
// those decide who hears a notice. The damage table and the orbit body knowledge are installed by
// pointer, so each must be taken out again before its object dies.
DamageInfo Hit(float amount) {
    return DamageInfo(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL, DamageApplyType::BACKLOADED,
                      DamageType::ENERGY, WeaponClassType::BEAM, amount);
}

class DamageNoticesTest : public testing::Test {
protected:
    // Sets up one effect definition with at most three effects, shown once the hull is below half.
    // The attack and armour entries are all equal, so the choice of attack type in Hit has no
    // influence on the results.
    DamageNoticesTest() {
        PersistentDamageEffectDefinition burning;
        burning.maxNumEffects = 3;
        burning.minHullDamagePercentage = 0.5f;
        data.persistentHullDamageEffects.push_back(burning);
        for (int a = 0; a < DamageData::kAttackTypeCount; ++a) {
            for (int r = 0; r < DamageData::kArmorTypeCount; ++r) data.damagePercentBonus[a][r] = 1.0f;
        }
        // Installs a pointer to the fixture's own member, which is why the destructor has to reset
        // it.
        SetDamageData(&data);
        ship.maxHullPoints = ship.hullPoints = 1000.0f;
        ship.maxShieldPoints = 100.0f;
    }
    // Effects still in the lists give up their reference first, so none keeps pointing at lists
    // that are destroyed with the ship.
    ~DamageNoticesTest() override {
        SetDamageData(nullptr);
        for (auto& list : ship.persistentEffects.m_effectsPerDef) {
            for (AttachedEffect* effect : list) effect->ClearReference();
            list.clear();
        }
    }

    // Declared first, so the game is built before the ship and destroyed after it.
    HeadlessGame game;
    DamageData data;
    CombatTestEntity ship{1};
};

// The count grows as the hull falls from the threshold to zero. At 250 of 1000 the hull is halfway
// there, and half of three effects is 1.5, shown as 2. At exactly 500 the threshold is met but
// nothing is allowed yet.
TEST_F(DamageNoticesTest, TheHullDamageDecidesHowManyLastingEffectsAreShown) {
    struct Case {
        float hull;
        int allowed;
    };
    for (const Case& c : {Case{1000.0f, 0}, Case{500.0f, 0}, Case{250.0f, 2}, Case{0.0f, 3}}) {
        ship.hullPoints = c.hull;
        EXPECT_EQ(ship.GetAllowedPersistentEffects(0), c.allowed) << c.hull;
    }
    EXPECT_EQ(ship.GetAllowedPersistentEffects(1), 0);  // no such definition
    // The hull is still 0 from the last case, which allowed three effects, so the zero threshold
    // alone turns the answer into none.
    data.persistentHullDamageEffects[0].minHullDamagePercentage = 0.0f;
    EXPECT_EQ(ship.GetAllowedPersistentEffects(0), 0);
}

TEST_F(DamageNoticesTest, ARepairedHullShedsOneEffectPerUpdateOldestFirst) {
    std::vector<std::unique_ptr<AttachedEffect>> effects;
    // A hull of zero allows all three effects, so none is surplus while they are added.
    ship.hullPoints = 0.0f;
    for (int i = 0; i < 3; ++i) {
        effects.push_back(std::make_unique<AttachedEffect>());
        ship.AddCreatedPersistentEffect(0, effects.back().get());
        EXPECT_EQ(effects.back()->GetReference(), &ship.persistentEffects);
    }
    ship.hullPoints = 1000.0f;
    // Taken before the update: the effect added first must go and the other two must keep their
    // order.
    std::vector<AttachedEffect*> expected{effects[1].get(), effects[2].get()};
    // A full hull allows no effects at all, yet one update sheds a single effect, so three updates
    // are needed to empty the list.
    ship.FastUpdate();
    EXPECT_EQ(ship.GetPersistentEffects().m_effectsPerDef[0], expected);
    EXPECT_EQ(effects[0]->GetReference(), nullptr);
    ship.FastUpdate();
    ship.FastUpdate();
    EXPECT_TRUE(ship.GetPersistentEffects().m_effectsPerDef[0].empty());

    // An effect that ends by itself leaves its list.
    ship.hullPoints = 0.0f;
    // The hull is at zero again, so the effect is within the allowance and no update runs.
    // Destroying the object is what takes it out of the list.
    ship.AddCreatedPersistentEffect(0, effects[0].get());
    effects[0].reset();
    EXPECT_TRUE(ship.GetPersistentEffects().m_effectsPerDef[0].empty());
}

TEST_F(DamageNoticesTest, AnUndamagedHullGetsNoEffectFromACriticalHit) {
    // The allowance at full hull is zero, so the call ends without a new entry even though it is
    // made directly.
    ship.AddPersistentDamageEffect(nullptr, GalaxyPositionOffset(), GalaxyOrientation(), 0.0f);
    EXPECT_TRUE(ship.GetPersistentEffects().m_effectsPerDef[0].empty());
}

// Players 0 to 2 (0 the local one) and a well of the local player that the test ship sits in,
// with one record per player.
class ShipNoticesTest : public DamageNoticesTest {
protected:
    // The order matters: the definition is added before the registry loads, and the registry loads
    // before players are created from it. The alliance tables and the well's records are sized for
    // three players here because the tests index them by player without checks.
    ShipNoticesTest() {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* player = game.Create("PlayerA");
            player->GetIPlayerPtr()->SetIndex(i);
            player->GetIPlayerPtr()->GetAlliance().SetPlayerCount(3);
            // Each player is entered both by index and in the list of all players, as this fixture
            // fills the player system by hand.
            players.normalPlayers[i] = player;
            players.allPlayers.push_back(player);
        }
        players.SetActivePlayerIndex(0);
        well.SetGalaxy(&game.GetGalaxy());
        well.playerOwnerIndex = 0;
        well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Resize(3);
        ship.SetGalaxy(&game.GetGalaxy());
        ship.SetParent(&well);
        ship.playerOwnerIndex = 0;
    }
    // Runs before the members are destroyed. The records and the flagship pointer still name test
    // ships, and the well dies before the base fixture's ship, so every such link is cut here
    // first.
    ~ShipNoticesTest() override {
        for (int i = 0; i < 3; ++i) Record(i).ownedChildren.Clear();
        Player(0).GetEntities().m_pFlagship = nullptr;
        ship.SetParent(nullptr);
        ship.SetGalaxy(nullptr);
        well.SetGalaxy(nullptr);
    }
    // Static, because it is called while the members are still being initialised.
    static MotionParts WellParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        return parts;
    }
    IPlayer& Player(int index) { return *game.GetPlayerSystem().GetPlayer(index)->GetIPlayerPtr(); }
    // The pointer is dereferenced unchecked, so the index must be 0 to 2, the size the constructor
    // gave the records.
    PlayerOrbitBodyInfo& Record(int index) { return *well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Get(index); }
    void MakePeace(int a, int b) {
        Player(a).GetAlliance().GetAllianceStatus(b, AllianceType::PeaceTreaty).isAllied = true;
        Player(b).GetAlliance().GetAllianceStatus(a, AllianceType::PeaceTreaty).isAllied = true;
    }

    static MotionParts FrigateParts() {
        MotionParts parts;
        parts.frigate = true;
        return parts;
    }
    // A frigate definition of the slots and role (the definitions come first of the members).
    struct FrigateKind : FrigateDef {
        // The role list holds a single role. Slots and role are what set the scout and the heavy
        // frigate of this fixture apart: 2 slots with role 0 against 30 slots with role 6.
        FrigateKind(float slots, int role) {
            type = EntityType::Frigate;
            frigate.slotCount = slots;
            frigate.roleTypes = {role};
        }
    };

    MotionTestEntity well{900, WellParts()};
    // Both definitions are declared ahead of the frigates that take their addresses, so they are
    // built earlier and destroyed later.
    FrigateKind scoutDef{2.0f, 0};
    FrigateKind heavyDef{30.0f, 6};
    MotionTestEntity scout{901, FrigateParts(), nullptr, 1.0f, &scoutDef};
    MotionTestEntity heavy{902, FrigateParts(), nullptr, 1.0f, &heavyDef};
};

// The test ship counts as a capital ship and is also made the flagship, so one hit raises two sets
// of notices, those of the flagship first.
TEST_F(ShipNoticesTest, ALocalCapitalShipFlagshipWithoutShieldsRaisesBothShieldNotices) {
    Player(0).GetEntities().m_pFlagship = &ship;
    ship.shieldPoints = 0.0f;

    RecordingGameEvents events;
    // Takes the hull from 1000 to 900. That is too little for a hull notice, so only the attack
    // and the missing shields are reported.
    ship.ApplyDamage(nullptr, false, true, Hit(100.0f), 100.0f);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"PlayerFlagshipUnderAttack", u"PlayerFlagshipShieldsDown",
                                                           u"PlayerCapitalShipShieldsDown"}));
    // The recorder keeps adding to its list, so it is emptied before each hit that is checked on
    // its own.
    events.events.clear();
    // The hull drops from 900 to 450, under half of its maximum, and each set gains its hull
    // notice after its shield notice.
    ship.ApplyDamage(nullptr, false, true, Hit(450.0f), 450.0f);
    EXPECT_EQ(events.Names(),
              (std::vector<std::u16string>{u"PlayerFlagshipUnderAttack", u"PlayerFlagshipShieldsDown",
                                           u"PlayerFlagshipHullSeverelyDamaged", u"PlayerCapitalShipShieldsDown",
                                           u"PlayerCapitalShipHullSeverelyDamaged"}));

    // Another player's ship tells the local player nothing.
    events.events.clear();
    // Player 0 still has this ship as its flagship, so the changed owner alone is what silences
    // the notices.
    ship.playerOwnerIndex = 1;
    ship.ApplyDamage(nullptr, false, true, Hit(10.0f), 10.0f);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(ShipNoticesTest, OtherLocalShipsSpeakByTheirFleetAtTheWellAndALoneScoutIsQuiet) {
    // Full shields absorb the four one-point hits of this test, which keeps shield and hull
    // notices out of the recorded list.
    ship.shieldPoints = 100.0f;
    SampleStrings strings(game);
    RecordingGameEvents events;
    // A lone scout: category 0.
    Record(0).ownedChildren.PushBack(&scout);
    ship.ApplyDamage(nullptr, false, true, Hit(1.0f), 1.0f);
    EXPECT_TRUE(events.events.empty());
    // One ship that is no scout: category 1; the notice names the well.
    Record(0).ownedChildren.Clear();
    Record(0).ownedChildren.PushBack(&heavy);
    ship.ApplyDamage(nullptr, false, true, Hit(1.0f), 1.0f);
    // Asserted rather than expected, because the next lines read the first event and must not run
    // on an empty list.
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PlayerUnitUnderAttack"});
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_PLAYERFLEETUNDERATTACK");
    // The player reads what is attacked, in words, and where.
    ASSERT_EQ(events.events[0].arguments.size(), 2u);
    // The second argument is the well's name. The expected sentence is built from it, so the test
    // does not depend on how the well is called.
    EXPECT_EQ(events.events[0].text, u"Your ship is under attack at " + events.events[0].arguments[1] + u".");
    // An empty record on the local player's ground: defence (4), which speaks too.
    events.events.clear();
    Record(0).ownedChildren.Clear();
    ship.ApplyDamage(nullptr, false, true, Hit(1.0f), 1.0f);
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PlayerUnitUnderAttack"});
    EXPECT_EQ(events.events[0].arguments[0], u"defense force");
    // Outside any well nothing is said of an ordinary ship.
    events.events.clear();
    // Without a parent there is no well whose fleet record could be judged.
    ship.SetParent(nullptr);
    ship.ApplyDamage(nullptr, false, true, Hit(1.0f), 1.0f);
    EXPECT_TRUE(events.events.empty());
}

// Four conditions must hold together for an ally's notice, and each silent row breaks just one of
// them compared with the row that is heard.
TEST_F(ShipNoticesTest, AnAllysUnitsSpeakOnlyAsAFleetOfSizeUnderAPeaceTreatyAndWhenSeen) {
    FakeOrbitBodyKnowledge knowledge;
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    ship.playerOwnerIndex = 2;
    well.playerOwnerIndex = 1;  // hostile ground for the local player
    // The cease-fire stays on through every row, so the row without a peace treaty also shows that
    // a cease-fire is not enough.
    Player(0).GetAlliance().GetAllianceStatus(2, AllianceType::CeaseFire).isAllied = true;
    knowledge.detected.insert({&ship, 0});
    RecordingGameEvents events;
    struct Case {
        std::vector<Entity*> fleet;
        bool peace;
        bool detected;
        bool heard;
    };
    const std::vector<Case> cases = {
        {{&heavy}, true, true, false},           // 1: one ship
        {{&scout, &scout}, true, true, false},   // 2: a scouting party
        {{&heavy, &heavy}, true, true, true},    // 6: large, on hostile ground
        {{&heavy, &heavy}, false, true, false},  // no treaty
        {{&heavy, &heavy}, true, false, false},  // not seen
    };
    for (const Case& c : cases) {
        events.events.clear();
        Record(2).ownedChildren.Clear();
        for (Entity* e : c.fleet) Record(2).ownedChildren.PushBack(e);
        // The treaty is set on both sides, so neither player's table contradicts the other's.
        Player(0).GetAlliance().GetAllianceStatus(2, AllianceType::PeaceTreaty).isAllied = c.peace;
        Player(2).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = c.peace;
        // Detection is a pair of the ship and the player who sees it. It is set or erased in every
        // row, so no row inherits it from the one before.
        if (c.detected) {
            knowledge.detected.insert({&ship, 0});
        } else {
            knowledge.detected.erase({&ship, 0});
        }
        ship.ApplyDamage(nullptr, false, true, Hit(1.0f), 1.0f);
        EXPECT_EQ(events.Names(), c.heard ? std::vector<std::u16string>{u"AllyUnitUnderAttack"}
                                          : std::vector<std::u16string>{})
            << c.fleet.size() << " " << c.peace << " " << c.detected;
    }
    // The knowledge object is local to this test while the galaxy lives on in the fixture. The
    // checks above do not end the test early, so this line is reached after a failed one too.
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
