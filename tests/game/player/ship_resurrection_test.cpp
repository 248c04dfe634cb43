// The levels of destroyed capital ships and titans: the larger level and the larger
// experience kept apart per type, only the player's own ships, room for nine types, and the
// step of the player system when the galaxy drops a dead ship.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A definition of nothing but its name.
class NamedDef : public EntityDef {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
};

// The player-owned part is present whatever the kind of ship, so a ship without an owner is told
// by its owner index of -1 and not by a lacking part.
MotionParts ShipParts(bool capitalShip, bool titan, bool frigate) {
    MotionParts parts;
    parts.capitalShip = capitalShip;
    parts.titan = titan;
    parts.frigate = frigate;
    parts.playerOwned = true;
    return parts;
}

class ShipResurrectionTest : public HeadlessGameTest {
protected:
    // The player definition must be added before the registry loads, and the registry must be
    // loaded before Create can find it by name. The reports are cleared last, so that TearDown
    // judges just what the test itself caused.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
        // Ten names, Ship0 to Ship9, are one more than a record has room for. The name is the key
        // by which a dead ship's level is found again.
        for (int i = 0; i < 10; ++i) {
            FixedString<32> name;
            name.Format(u"Ship%d", i);
            defs[i].name = EntityDefName(name.CStr());
        }
        reports.Clear();
    }
    // A report during any test of this fixture fails it here, so the cases that record nothing
    // must also do so silently. The player lists are emptied afterwards, as SetUp filled them by
    // hand.
    void TearDown() override {
        EXPECT_TRUE(reports.IsEmpty());
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // Level and experience are written to both the capital ship part and the titan part, so the
    // same values are found whichever kind the parts select. Two ships of one type share their
    // definition and therefore one entry in the record.
    std::unique_ptr<MotionTestEntity> Ship(int type, int owner, int level, float experience,
                                           MotionParts parts = ShipParts(true, false, false)) {
        auto ship = std::make_unique<MotionTestEntity>(100 + type, parts, nullptr, 1.0f, &defs[type]);
        ship->SetGalaxy(&game.GetGalaxy());
        ship->playerOwnerIndex = owner;
        ship->ICapitalShip::m_ExperienceLevel = level;
        ship->ICapitalShip::ExperiencePoints = experience;
        ship->ITitan::m_ExperienceLevel = level;
        ship->ITitan::ExperiencePoints = experience;
        return ship;
    }
    PlayerShipResurrection& Record(int player) {
        return game.GetPlayerSystem().normalPlayers[player]->GetIPlayerPtr()->GetShipResurrection();
    }
    NamedDef defs[10];
    ReportRecorder reports;
};

// The two maxima come from different ships: level 5 from the first (5 against 3) and experience
// 1200 from the second (900 against 1200). Taking both values from one ship would fail one of the
// expectations.
TEST_F(ShipResurrectionTest, TheLargerLevelAndTheLargerExperienceAreKeptApart) {
    auto first = Ship(0, 0, 5, 900.0f);
    auto second = Ship(0, 0, 3, 1200.0f);
    game.GetPlayerSystem().OnEntityReleased(first.get(), 0);
    game.GetPlayerSystem().OnEntityReleased(second.get(), 0);
    // The later release of the same ships changes nothing.
    game.GetPlayerSystem().OnEntityReleased(first.get(), 1);
    const PlayerShipResurrection::DeadShipLevelInfo* info = Record(0).FindDeadShipLevelInfo(defs[0].name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->level, 5);
    EXPECT_EQ(info->experiencePoints, 1200.0f);
    EXPECT_EQ(Record(0).deadShipLevelInfo.Size(), 1);
    EXPECT_EQ(Record(1).deadShipLevelInfo.Size(), 0);
}

// Three of the four are turned away by player 0's record: one belongs to player 1, one to nobody,
// and one is a frigate. The titan's level 2 identifies the single entry, since the others have
// level 4.
TEST_F(ShipResurrectionTest, OnlyThePlayersOwnCapitalShipsAndTitansAreRecorded) {
    auto foreign = Ship(1, 1, 4, 10.0f);
    auto unowned = Ship(2, -1, 4, 10.0f);
    auto frigate = Ship(3, 0, 4, 10.0f, ShipParts(false, false, true));
    auto titan = Ship(4, 0, 2, 50.0f, ShipParts(false, true, false));
    for (auto* e : {foreign.get(), unowned.get(), frigate.get(), titan.get()}) {
        Record(0).RecordDeadShip(e, false);
    }
    ASSERT_EQ(Record(0).deadShipLevelInfo.Size(), 1);
    EXPECT_EQ(Record(0).deadShipLevelInfo[0].level, 2);
    // The same foreign ship is passed once more with the flag set; TearDown's demand for no
    // reports covers this call.
    Record(0).RecordDeadShip(foreign.get(), true);
}

// Types 0 to 8 fill the nine entries and type 9 is dropped without a report. A full record refuses
// new types but still raises known ones, as type 8 shows by going from level 1 to 7.
TEST_F(ShipResurrectionTest, ATenthTypeFindsNoRoom) {
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    for (int type = 0; type < 10; ++type) {
        ships.push_back(Ship(type, 0, 1, 1.0f));
        Record(0).RecordDeadShip(ships.back().get(), false);
    }
    EXPECT_EQ(Record(0).deadShipLevelInfo.Size(), 9);
    EXPECT_EQ(Record(0).FindDeadShipLevelInfo(defs[9].name), nullptr);
    // The nine keep updating.
    auto better = Ship(8, 0, 7, 1.0f);
    Record(0).RecordDeadShip(better.get(), false);
    EXPECT_EQ(Record(0).FindDeadShipLevelInfo(defs[8].name)->level, 7);
}

}  // namespace
}  // namespace Zorv::Testing
