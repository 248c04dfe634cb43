// The entity group: lines by definition, owner and the outlaw and minor-faction flags (planets
// always apart), the sums of hull, shields, ship and module slots, the order by player index,
// the 25-line limit, and the saved form with its older versions and its bounded count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/entity_group.h"
#include "game/player/player_orbit_body_info.h"
#include "game/userinput/selection.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Sets the global version that reading goes by for one scope and puts back -1 at its end, also
// when an ASSERT returns early from the test. The value before it is not remembered, so one of
// these inside another would leave -1 and not the outer version.
class SavedGameVersion {
public:
    explicit SavedGameVersion(int version) { g_SaveGameVersion = version; }
    ~SavedGameVersion() { g_SaveGameVersion = -1; }
};

// Adds the definitions that the group tests need to the card fixture, along with two helpers:
// ListOf turns a vector into the engine's list, and Lines turns each line of a group into a short
// text, so that a whole group can be compared at once. The tests of the saved form use plain TEST
// instead, as they fill items by hand and need no entities.
class EntityGroupTest : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        // FrigateA and FrigateB come from the same sample and differ in name, which is enough to
        // give them separate lines.
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.AddSampleDefinition("FrigateB", "Frigate.entity");
        game.AddSampleDefinition("ShipA", "CapitalShip.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("SquadA", "Squad.entity");
        game.AddSampleDefinition("Fighter", "Fighter.entity");
        game.AddSampleDefinition("DebrisA", "Debris.entity");
        game.AddSampleDefinition("ModuleTactical", "PlanetModuleWeaponDefense.entity");
    }
    void TearDown() override {
        // The selection is global and may still hold a frigate of this test, so it is emptied
        // before the base class takes the game down.
        g_Selection.SelectOnly(nullptr);
        EntityCardFixture::TearDown();
    }
    static List<Entity*> ListOf(const std::vector<Entity*>& entities) {
        List<Entity*> list;
        for (Entity* entity : entities) list.PushBack(entity);
        return list;
    }
    // A line reads as definition, owner and count: two frigates of player 1 give "FrigateA/1x2",
    // an unowned planet "PlanetA/-1x1".
    static std::vector<std::string> Lines(const EntityGroup& group) {
        std::vector<std::string> lines;
        for (const EntityGroupItem& item : group.items) {
            std::string name;
            // The name consists of wider characters and ends at a 0. The cast keeps the low part
            // of each, which is enough for the plain ASCII names used here.
            for (const Char* c = item.defType.GetName(); *c != 0; ++c) name += static_cast<char>(*c);
            lines.push_back(name + "/" + std::to_string(item.playerIndex) + "x" + std::to_string(item.count));
        }
        return lines;
    }
};

TEST_F(EntityGroupTest, LikeEntitiesShareALineAndOutlawsPlanetsAndOwnersStandApart) {
    Entity* a = Make("FrigateA", 1);
    Entity* b = Make("FrigateA", 1);
    Entity* outlaw = Make("FrigateA", 1);
    ASSERT_NE(outlaw->GetIOutlawPtr(), nullptr);
    outlaw->GetIOutlawPtr()->isOutlaw = true;
    Entity* other = Make("FrigateA", 0);
    Entity* planet1 = Make("PlanetA", -1);
    Entity* planet2 = Make("PlanetA", -1);
    Entity* dead = Make("FrigateA", 1);
    dead->GetIDamagePtr()->IsDead = true;
    Entity* debris = Make("DebrisA", -1);
    ASSERT_NE(debris, nullptr);

    EntityGroup group;
    // b comes after three other entities and still joins the line of a, so entities need not be
    // neighbours to merge. Lines of the same owner keep the order in which they were started,
    // which puts the merged frigates before the outlaw.
    group.AddEntities(ListOf({a, outlaw, other, planet1, b, dead, planet2, debris}), true);
    // Ordered by player index, unowned first; the dead frigate and the debris left out.
    ASSERT_EQ(Lines(group), (std::vector<std::string>{"PlanetA/-1x1", "PlanetA/-1x1", "FrigateA/0x1", "FrigateA/1x2",
                                                      "FrigateA/1x1"}));
    EXPECT_EQ(group.items[0].entity, planet1);
    EXPECT_EQ(group.items[1].entity, planet2);
    EXPECT_EQ(group.items[2].entity, nullptr) << "a line that could merge never keeps its entity, even alone";
    EXPECT_FALSE(group.items[3].isOutlaw);
    EXPECT_TRUE(group.items[4].isOutlaw);
    EXPECT_FALSE(group.exceededMaxItemCount);

    // Without grouping every entity has its own line with its entity.
    EntityGroup apart;
    apart.AddEntities(ListOf({a, b}), false);
    ASSERT_EQ(apart.GetItemCount(), 2);
    EXPECT_EQ(apart.items[0].entity, a);
    EXPECT_EQ(apart.items[1].entity, b);
}

TEST_F(EntityGroupTest, SumsHullShieldsAndSlotsButOutlawsAndMinorFactionsTakeNoSupply) {
    Entity* a = Make("FrigateA", 1);
    Entity* b = Make("FrigateA", 1);
    a->GetIDamagePtr()->hullPoints = 5.0f;
    b->GetIDamagePtr()->hullPoints = 7.0f;
    a->GetIDamagePtr()->shieldPoints = 3.0f;
    Entity* outlaw = Make("FrigateB", 1);
    outlaw->GetIOutlawPtr()->isOutlaw = true;
    Entity* minor = Make("ShipA", 1);
    ASSERT_NE(minor->GetIMinorFactionOwnedPtr(), nullptr);
    // The ship still belongs to player 1. The minor faction's index comes on top of that, and it
    // is what takes its supply away.
    minor->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = 4;
    Entity* squad = Make("SquadA", 1);
    // A module's slots come from its definition: the registry's dummy of the player will do.
    Entity* module = game.GetRegistry().GetDummyEntity(EntityDefName(u"ModuleTactical"), 1);
    ASSERT_NE(module, nullptr);

    EntityGroup group;
    group.AddEntities(ListOf({a, b, outlaw, minor, squad, module}), true);
    // Six entities make five lines, as a and b alone share one. All belong to player 1, so the
    // order of the list stays: frigates, outlaw, minor faction's ship, squad, module. The indices
    // below rest on that.
    ASSERT_EQ(group.GetItemCount(), 5);
    const EntityGroupItem& frigates = group.items[0];
    EXPECT_EQ(frigates.count, 2);
    // 5 + 7. The shields below stay at 3, since those of b are not set and add 0.
    EXPECT_FLOAT_EQ(frigates.hull, 12.0f);
    // a and b have the same definition, so twice the maximum of a is the sum for both.
    EXPECT_FLOAT_EQ(frigates.maxHull, 2.0f * a->GetIDamagePtr()->GetMaxHullPoints());
    EXPECT_FLOAT_EQ(frigates.shield, 3.0f);
    EXPECT_FLOAT_EQ(frigates.maxShield, 2.0f * a->GetIDamagePtr()->GetMaxShieldPoints());
    EXPECT_FLOAT_EQ(frigates.shipSlots, 12.0f) << "six slots each";
    EXPECT_FLOAT_EQ(group.items[1].shipSlots, 0.0f) << "an outlaw takes no supply";
    EXPECT_FLOAT_EQ(group.items[2].shipSlots, 0.0f) << "a minor faction's ship takes no supply";
    EXPECT_TRUE(group.items[2].isMinorFaction);

    const EntityGroupItem& squads = group.items[3];
    EXPECT_GT(squads.maxHull, 0.0f) << "a squad counts its fighters' hull";
    EXPECT_FLOAT_EQ(squads.shield, 0.0f);
    EXPECT_FLOAT_EQ(squads.maxShield, 0.0f);
    EXPECT_FLOAT_EQ(squads.shipSlots, 0.0f);

    const EntityGroupItem& modules = group.items[4];
    // The weapon defence module takes one tactical slot and no civilian one, so the two sums are
    // kept apart.
    EXPECT_FLOAT_EQ(modules.tacticalModuleSlots, 1.0f);
    EXPECT_FLOAT_EQ(modules.civilianModuleSlots, 0.0f);
}

TEST_F(EntityGroupTest, ASelectedEntityMarksItsLineForGood) {
    Entity* a = Make("FrigateA", 1);
    Entity* b = Make("FrigateA", 1);
    // Selected before the group is built, because the mark is taken over when the entity is added.
    g_Selection.SelectOnly(a);
    EntityGroup group;
    // The selected frigate goes in first and the unselected one second. If each entity overwrote
    // the mark, the line would end up unselected.
    group.AddEntities(ListOf({a, b}), true);
    ASSERT_EQ(group.GetItemCount(), 1);
    EXPECT_TRUE(group.items[0].isSelected) << "the unselected second one does not clear it";
    // A copy keeps every field, the unsaved ones too.
    const EntityGroup copy = group;
    EXPECT_TRUE(copy.items[0].isSelected);
}

// The list holds a frigate, 25 planets and a second frigate. The first frigate and 24 planets fill
// the 25 lines and the last planet is refused, but the second frigate needs no new line and joins
// the first.
TEST_F(EntityGroupTest, TheTwentySixthDistinctLineIsRefusedAndCountedNowhere) {
    Entity* first = Make("FrigateA", 1);
    std::vector<Entity*> entities{first};
    for (int i = 0; i < 25; ++i) entities.push_back(Make("PlanetA", -1));
    Entity* second = Make("FrigateA", 1);
    entities.push_back(second);
    EntityGroup group;
    group.AddEntities(ListOf(entities), true);
    EXPECT_EQ(group.GetItemCount(), 25);
    EXPECT_TRUE(group.exceededMaxItemCount);
    EXPECT_EQ(group.items[23].entity, entities[24]) << "the 25th planet found no line";
    EXPECT_EQ(group.items[24].count, 2) << "a full group still merges into a line it has";

    group.Clear();
    EXPECT_EQ(group.GetItemCount(), 0);
    EXPECT_FALSE(group.exceededMaxItemCount);
}

// ---------------------------------------------------------------------------------------------
// The saved form

std::string ItemText(const std::string& name, int player, const std::string& flags) {
    // The sums are fixed, so an item must be given just these values to match. The flag lines
    // differ between versions and come from the caller, with their own tabs and newlines.
    return "entityGroupItem\n\tdefType \"" + name + "\"\n\tplayerIndex " + std::to_string(player) +
           "\n\tcount 2\n\thull 1.500000\n\tmaxHull 4.000000\n\tshield 0.500000\n\tmaxShield 2.000000\n"
           "\tshipSlots 12.000000\n\tcivilianModuleSlots 1.000000\n\ttacticalModuleSlots 2.000000\n" + flags;
}

TEST(EntityGroupRecord, WritesTheCountThenEachItemAndSurvivesTextBinaryText) {
    EntityGroup group;
    EntityGroupItem& first = *group.items.Add(EntityGroupItem());
    first.defType.SetName(u"FrigateA");
    first.playerIndex = -1;
    first.count = 2;
    first.hull = 1.5f;
    first.maxHull = 4.0f;
    first.shield = 0.5f;
    first.maxShield = 2.0f;
    first.shipSlots = 12.0f;
    first.civilianModuleSlots = 1.0f;
    first.tacticalModuleSlots = 2.0f;
    first.isOutlaw = true;
    first.isSelected = true;
    // The second item starts as a copy of the first, so the fixed values of ItemText fit both; the
    // name, the owner and the two flags are then changed.
    EntityGroupItem& second = *group.items.Add(first);
    second.defType.SetName(u"PlanetA");
    second.playerIndex = 3;
    second.isOutlaw = false;
    second.isMinorFaction = true;
    // Set here, like isSelected above, so that the checks after reading show that neither is
    // carried by the saved form.
    group.exceededMaxItemCount = true;

    const std::string text = TextOf(group);
    // Both flags are written in each item, also when false, and the count comes first, so that a
    // reader knows how many items follow.
    EXPECT_EQ(text, "entityGroupItemCount 2\n" + ItemText("FrigateA", -1, "\tisOutlaw TRUE\n\tisMinorFaction FALSE\n") +
                        ItemText("PlanetA", 3, "\tisOutlaw FALSE\n\tisMinorFaction TRUE\n"));
    EXPECT_TRUE(RecordRoundTrips(group));

    EntityGroup read;
    ASSERT_TRUE(ReadRecordFromText(read, text));
    ASSERT_EQ(read.GetItemCount(), 2);
    EXPECT_FALSE(read.items[0].isSelected) << "the selection flag is not saved";
    EXPECT_FALSE(read.exceededMaxItemCount);
    EXPECT_TRUE(read.items[1].isMinorFaction);
}

TEST(EntityGroupRecord, OlderSavedGamesReadTheirOwnFlags) {
    struct Case {
        int version;
        std::string flags;
        bool outlaw;
    };
    // Versions 41 and 150 read a single isMilitia flag, 40 reads none, and 193 reads both newer
    // flags. No row lies between 150 and 193, so the table does not say where in that range the
    // change falls.
    for (const Case& c : {Case{150, "\tisMilitia TRUE\n", true}, Case{41, "\tisMilitia TRUE\n", true},
                          Case{40, "", false}, Case{193, "\tisOutlaw TRUE\n\tisMinorFaction TRUE\n", true}}) {
        SavedGameVersion version(c.version);
        EntityGroup group;
        // The line "after 7" gives the item something to stop before: version 40 has to end at the
        // module slots and must not look for a flag.
        ASSERT_TRUE(ReadRecordFromText(group, "entityGroupItemCount 1\n" + ItemText("FrigateA", 2, c.flags) +
                                                  "after 7\n"))
            << c.version;
        ASSERT_EQ(group.GetItemCount(), 1) << c.version;
        EXPECT_EQ(group.items[0].isOutlaw, c.outlaw) << c.version;
        EXPECT_EQ(group.items[0].isMinorFaction, c.version >= 193) << c.version;
        EXPECT_FLOAT_EQ(group.items[0].tacticalModuleSlots, 2.0f) << c.version;
    }
    // Written again in the current form.
    SavedGameVersion version(150);
    EntityGroup group;
    ASSERT_TRUE(ReadRecordFromText(group, "entityGroupItemCount 1\n" + ItemText("FrigateA", 2, "\tisMilitia TRUE\n")));
    // Read under version 150, written with the version back at -1: the old isMilitia flag comes
    // out as isOutlaw, with isMinorFaction added as false.
    g_SaveGameVersion = -1;
    EXPECT_EQ(TextOf(group), "entityGroupItemCount 1\n" +
                                 ItemText("FrigateA", 2, "\tisOutlaw TRUE\n\tisMinorFaction FALSE\n"));
}

TEST(EntityGroupRecord, ASavedCountAboveTwentyFiveIsReportedAndTheSurplusDropped) {
    std::string body = "entityGroupItemCount 30\n";
    // Each item carries its own number as player index, so the check on items[24] shows that the
    // first 25 were kept and the last five dropped.
    for (int i = 0; i < 30; ++i) body += ItemText("Frigate" + std::to_string(i), i, "\tisOutlaw FALSE\n\tisMinorFaction FALSE\n");
    body += "after 7\n";
    ReportRecorder reports;
    EntityGroup group;
    // Starts at 0, so that a 7 can only have come from the file.
    int after = 0;
    // The group and the field behind it are read through the same archive. Had reading stopped at
    // the 25th item, the next thing in the file would be item 26 and not "after". A count above
    // the limit is reported but does not make the read fail.
    ASSERT_TRUE(ReadRecordFile(TextRecordFile(body), [&](Archive& archive) {
        group.ReadContents(archive);
        archive.ReadInt(u"after", after);
    }));
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"entityGroupItemCount exceeds the maximum allowed. 30 requested but only 25 "
                                  u"allowed. If a larger number is needed bug a programmer!\n"),
              1);
    EXPECT_EQ(group.GetItemCount(), 25);
    EXPECT_EQ(group.items[24].playerIndex, 24);
    EXPECT_EQ(after, 7) << "the dropped items are read past";
}

TEST(EntityGroupRecord, ANegativeCountReadsAsNoItems) {
    ReportRecorder reports;
    EntityGroup group;
    // An item is in the group before the read, so a count of 0 afterwards shows that reading drops
    // what was there.
    group.items.Add(EntityGroupItem());
    // The result of the read is not looked at; what counts is that the group ends up empty and
    // that an error was reported.
    ReadRecordFromText(group, "entityGroupItemCount -3\n");
    EXPECT_EQ(group.GetItemCount(), 0);
    EXPECT_FALSE(reports.Errors().empty());
}

// ---------------------------------------------------------------------------------------------
// The gravity well's record

TEST_F(EntityGroupTest, TheLocalPlayersRecordOfAWellSummarisesItsEntitiesOnDetection) {
    Entity* planet = Make("PlanetA", -1);
    IOrbitBody* body = planet->GetIOrbitBodyPtr();
    ASSERT_NE(body, nullptr);
    // The players' records come from this call, so it has to run before Find can return one.
    body->SetUpPlayerOrbitBodyInfo();
    // Player 0 is the local player in this fixture and player 1 is not. The two records are
    // otherwise treated alike, so the difference at the end comes from whose record it is.
    PlayerOrbitBodyInfo* local = body->GetPlayerOrbitBodyInfos().Find(0);
    PlayerOrbitBodyInfo* other = body->GetPlayerOrbitBodyInfos().Find(1);
    ASSERT_NE(local, nullptr);
    ASSERT_NE(other, nullptr);
    // A leftover mark from an earlier summary, which the rebuild has to take away.
    local->lastDetectedEntityGroup.exceededMaxItemCount = true;
    local->RebuildDetectedState();
    other->RebuildDetectedState();
    // The planet itself is among the entities of its own well. It is unowned, hence -1, and being
    // a planet its line keeps the pointer to it.
    ASSERT_EQ(Lines(local->lastDetectedEntityGroup), (std::vector<std::string>{"PlanetA/-1x1"}));
    EXPECT_EQ(local->lastDetectedEntityGroup.items[0].entity, planet);
    EXPECT_FALSE(local->lastDetectedEntityGroup.exceededMaxItemCount) << "emptied before the rebuild";
    EXPECT_EQ(other->lastDetectedEntityGroup.GetItemCount(), 0) << "kept for the local player only";
}

}  // namespace
}  // namespace Zorv::Testing
