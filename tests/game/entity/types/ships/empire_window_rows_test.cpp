// How the ship kinds sit in the empire window: which rows stack into one icon, the group keys
// that start a new icon row, the owner's colour of the icons and the fleet's record for its
// members.
#include <gtest/gtest.h>

#include "game/entity/interfaces/empire_window.h"
#include "game/entity/types/ships/fleet.h"
#include "game/entity/types/ships/space_mine.h"
#include "game/player/hud_color.h"
#include "ship_kinds_fixture.h"

namespace Zorv::Testing {
namespace {

class EmpireWindowRowsTest : public ShipKindsTest {
protected:
    void AddMoreDefinitions() override {
        ShipKindsTest::AddMoreDefinitions();
        game.AddSampleDefinition("FrigateB", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        game.AddSampleDefinition("FleetA", "Fleet.entity");
    }
    SpaceMine* NewMine(int owner) {
        auto* mine = static_cast<SpaceMine*>(game.Create("MineA"));
        mine->playerOwnerIndex = owner;
        return mine;
    }
    static const IEmpireWindow& Row(Entity* entity) { return *entity->GetIEmpireWindowPtr(); }
};

TEST_F(EmpireWindowRowsTest, FrigatesStackWithTheirOwnKindOwnerOutlawAndFactionStateOnly) {
    Frigate* head = NewFrigate(0);
    Frigate* like = NewFrigate(0);
    Frigate* otherOwner = NewFrigate(1);
    Frigate* outlaw = NewFrigate(0);
    outlaw->isOutlaw = true;
    Frigate* faction = NewFrigate(0);
    faction->minorFactionPlayerIndex = 3;
    auto* otherKind = static_cast<Frigate*>(game.Create("FrigateB"));
    otherKind->playerOwnerIndex = 0;
    struct Case {
        const char* name;
        Entity* other;
        bool stacks;
    };
    const Case cases[] = {{"like", like, true},           {"other owner", otherOwner, false},
                          {"outlaw", outlaw, false},      {"faction", faction, false},
                          {"other kind", otherKind, false}, {"capital ship", NewCapitalShip(0), false},
                          {"none", nullptr, false}};
    for (const Case& c : cases) EXPECT_EQ(Row(head).CanStackWith(c.other), c.stacks) << c.name;
    // Two outlaws of one faction state stack again.
    head->isOutlaw = true;
    EXPECT_TRUE(Row(head).CanStackWith(outlaw));

    // Capital ships, titans and cosmetic ships never stack, even with their own kind.
    for (Entity* ship : {static_cast<Entity*>(NewCapitalShip(0)), static_cast<Entity*>(NewTitan(0)),
                         static_cast<Entity*>(NewCosmetic(0))}) {
        EXPECT_FALSE(Row(ship).CanStackWith(ship));
    }
}

TEST_F(EmpireWindowRowsTest, MinesStackByKindOwnerAndFactionStateAndTheKindsKeepTheirGroupKeys) {
    SpaceMine* mine = NewMine(0);
    EXPECT_TRUE(Row(mine).CanStackWith(NewMine(0)));
    EXPECT_FALSE(Row(mine).CanStackWith(NewMine(1)));
    SpaceMine* factionMine = NewMine(0);
    factionMine->minorFactionPlayerIndex = 2;
    EXPECT_FALSE(Row(mine).CanStackWith(factionMine));
    EXPECT_FALSE(Row(mine).CanStackWith(NewFrigate(0)));

    // Ships in group 0, mines in group 1: the window starts a new icon row between them.
    struct Case {
        const char* name;
        Entity* entity;
        int key;
    };
    const Case cases[] = {{"capital ship", NewCapitalShip(0), 0},
                          {"titan", NewTitan(0), 0},
                          {"cosmetic", NewCosmetic(0), 0},
                          {"frigate", NewFrigate(0), 0},
                          {"mine", mine, 1}};
    for (const Case& c : cases) EXPECT_EQ(Row(c.entity).GetGroupKey(), c.key) << c.name;

    // Icons take the owner's display colour with the alpha given.
    ASSERT_NE(g_HUDColor, nullptr);
    EXPECT_EQ(Row(mine).GetIconColor(0.5f), g_HUDColor->GetPlayerDisplayColor(0, 0.5f));
    EXPECT_EQ(Row(NewFrigate(1)).GetIconColor(0.25f), g_HUDColor->GetPlayerDisplayColor(1, 0.25f));
}

TEST_F(EmpireWindowRowsTest, AFleetsMembersUseTheSecondRecordAndAFleetWithoutOwnerHasNoIcon) {
    Entity* fleet = game.Create("FleetA");
    ASSERT_NE(fleet, nullptr);
    EXPECT_EQ(Row(fleet).GetChildInfoIndex(), 1);
    EXPECT_EQ(Row(NewFrigate(0)).GetChildInfoIndex(), 0);
    EXPECT_EQ(Row(fleet).GetIcon(), nullptr);
    EXPECT_FALSE(Row(fleet).IsShown());
}

}  // namespace
}  // namespace Zorv::Testing
