// The lines an entity group condenses its entities into, read from outside: like frigates of
// one owner merge into a line that keeps no entity, an outlaw or another owner starts its own,
// planets keep a line each with their planet, dead entities are left out, the lines come out by
// owner with the unowned first, a 26th line is refused with the overflow flag, and an older
// saved game's militia flag reads as the outlaw flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/entity_group.h"
#include "support/headless_game.h"
#include "support/record_archive.h"

namespace Zorv::Testing {
namespace {

// Fills entity groups with entities of a running game and reads back the lines they were condensed
// into. Most tests add entities one by one through AddEntity; leaving out the dead and ordering by
// owner are checked on a whole list through AddEntities. The last test needs no entities: it
// writes a group as text, rewrites that text into an older form and reads it under several
// versions.
class EntityGroupLinesTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.LoadRegistry();
        // The definitions must be loaded before the game starts. If the start fails, the ASSERT
        // ends SetUp and the test body is not run, so no test works without its players.
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(3);
    }
    void TearDown() override {
        // Puts the global version back even when a test stops at an ASSERT after changing it, so
        // that no older version reaches the next test.
        g_SaveGameVersion = -1;
        game.StopGlobalGame();
    }
    // The owner is set only on entities that can have one; a failed creation comes back as null
    // for the test to notice.
    Entity* Make(const std::string& definition, int owner) {
        Entity* entity = game.CreateInGlobalGame(definition);
        if (entity != nullptr && entity->GetIPlayerOwnedPtr() != nullptr) {
            entity->GetIPlayerOwnedPtr()->playerOwnerIndex = owner;
        }
        return entity;
    }
    HeadlessGame game;
};

TEST_F(EntityGroupLinesTest, LikeFrigatesMergeAndAnOutlawOrAnotherOwnerStartsItsOwnLine) {
    Entity* a = Make("FrigateA", 1);
    Entity* b = Make("FrigateA", 1);
    Entity* outlaw = Make("FrigateA", 1);
    Entity* foreign = Make("FrigateA", 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(outlaw->GetIOutlawPtr(), nullptr);
    // Set before the entity is added, since the flag decides which line the ship goes into.
    outlaw->GetIOutlawPtr()->isOutlaw = true;
    a->GetIDamagePtr()->hullPoints = 30.0f;
    b->GetIDamagePtr()->hullPoints = 12.0f;
    a->GetIDamagePtr()->shieldPoints = 4.0f;
    const float maxHull = a->GetIDamagePtr()->GetMaxHullPoints();
    const float maxShield = a->GetIDamagePtr()->GetMaxShieldPoints();

    EntityGroup group;
    for (Entity* entity : {a, b, outlaw, foreign}) group.AddEntity(entity, true);
    ASSERT_EQ(group.GetItemCount(), 3);
    // A reference into the group, good as long as no line is added or cleared after it.
    const EntityGroupItem& merged = group.GetItem(0);
    EXPECT_EQ(merged.count, 2);
    EXPECT_EQ(merged.entity, nullptr);
    EXPECT_EQ(merged.playerIndex, 1);
    EXPECT_FALSE(merged.isOutlaw);
    // Hull adds up to 30 + 12. The shield points of b are not set and count as 0, so the shield
    // sum below stays at 4.
    EXPECT_FLOAT_EQ(merged.hull, 42.0f);
    EXPECT_FLOAT_EQ(merged.maxHull, 2.0f * maxHull);
    EXPECT_FLOAT_EQ(merged.shield, 4.0f);
    EXPECT_FLOAT_EQ(merged.maxShield, 2.0f * maxShield);
    EXPECT_EQ(group.GetItem(1).count, 1);
    EXPECT_TRUE(group.GetItem(1).isOutlaw);
    // A merged line keeps no entity even while it holds one.
    EXPECT_EQ(group.GetItem(1).entity, nullptr);
    // An outlaw's ship takes no ship slots.
    EXPECT_EQ(group.GetItem(1).shipSlots, 0.0f);
    EXPECT_EQ(group.GetItem(2).playerIndex, 2);
    EXPECT_GT(group.GetItem(2).shipSlots, 0.0f);
    // The frigate of player 2 has the same definition and a line to itself, so its slots are the
    // measure for one ship and the merged pair must have twice as many.
    EXPECT_FLOAT_EQ(merged.shipSlots, 2.0f * group.GetItem(2).shipSlots);
}

// Both planets have the same definition and the same owner, which would merge two frigates, so it
// is being planets that keeps them apart.
TEST_F(EntityGroupLinesTest, PlanetsKeepALineEachWithTheirPlanet) {
    Entity* first = Make("PlanetA", 1);
    Entity* second = Make("PlanetA", 1);
    ASSERT_NE(first, nullptr);
    EntityGroup group;
    group.AddEntity(first, true);
    group.AddEntity(second, true);
    ASSERT_EQ(group.GetItemCount(), 2);
    EXPECT_EQ(group.GetItem(0).entity, first);
    EXPECT_EQ(group.GetItem(1).entity, second);
    EXPECT_EQ(group.GetItem(0).count, 1);
    EXPECT_EQ(group.GetItem(1).count, 1);
}

// The same pair shares one line when the second argument is true. With false each line stands for
// one entity and can keep a pointer to it.
TEST_F(EntityGroupLinesTest, WithoutGroupingEveryEntityKeepsItsOwnLine) {
    Entity* a = Make("FrigateA", 1);
    Entity* b = Make("FrigateA", 1);
    EntityGroup group;
    group.AddEntity(a, false);
    group.AddEntity(b, false);
    ASSERT_EQ(group.GetItemCount(), 2);
    EXPECT_EQ(group.GetItem(0).entity, a);
    EXPECT_EQ(group.GetItem(1).entity, b);
}

TEST_F(EntityGroupLinesTest, AListLeavesOutTheDeadAndComesOutByOwnerUnownedFirst) {
    Entity* dead = Make("FrigateA", 0);
    dead->GetIDamagePtr()->IsDead = true;
    List<Entity*> entities;
    // The owners go in as 2, 0 (the dead one), 1 and -1, so the result -1, 1, 2 cannot come from
    // the order of the list.
    entities.PushBack(Make("FrigateA", 2));
    entities.PushBack(dead);
    entities.PushBack(Make("FrigateA", 1));
    entities.PushBack(Make("FrigateA", -1));
    EntityGroup group;
    group.AddEntities(entities, true);
    ASSERT_EQ(group.GetItemCount(), 3);
    EXPECT_EQ(group.GetItem(0).playerIndex, -1);
    EXPECT_EQ(group.GetItem(1).playerIndex, 1);
    EXPECT_EQ(group.GetItem(2).playerIndex, 2);
    EXPECT_GT(group.GetItem(2).shipSlots, 0.0f);
}

TEST_F(EntityGroupLinesTest, ATwentySixthLineIsRefusedAndFlaggedAndAClearStartsAfresh) {
    EntityGroup group;
    std::vector<Entity*> planets;
    // One planet more than the limit. Planets are used because each takes a line of its own; like
    // frigates would share one line and never fill the group.
    for (int i = 0; i < EntityGroup::kMaxItemCount + 1; ++i) planets.push_back(Make("PlanetA", 1));
    for (int i = 0; i < EntityGroup::kMaxItemCount; ++i) group.AddEntity(planets[i], true);
    // A group that is exactly full has not overflowed; the flag comes with the first line refused.
    EXPECT_FALSE(group.exceededMaxItemCount);
    group.AddEntity(planets.back(), true);
    EXPECT_TRUE(group.exceededMaxItemCount);
    EXPECT_EQ(group.GetItemCount(), EntityGroup::kMaxItemCount);
    Entity* frigate = Make("FrigateA", 1);
    group.Clear();
    EXPECT_FALSE(group.exceededMaxItemCount);
    EXPECT_EQ(group.GetItemCount(), 0);
    group.AddEntity(frigate, true);
    EXPECT_EQ(group.GetItemCount(), 1);
}

TEST_F(EntityGroupLinesTest, AnOlderSavedGamesMilitiaFlagReadsAsTheOutlawFlag) {
    EntityGroup written;
    EntityGroupItem item;
    item.defType = EntityDefName(u"FrigateA");
    item.playerIndex = 2;
    item.count = 3;
    written.items.push_back(item);
    // The argument false writes text and not binary, so the older form can be made by cutting and
    // joining strings.
    const std::string file = WriteRecordFile(false, [&](Archive& archive) { written.WriteContents(archive); });
    std::string body = TextRecordBody(file);
    ASSERT_NE(body.find("isOutlaw"), std::string::npos);
    ASSERT_NE(body.find("isMinorFaction"), std::string::npos);
    // The older form: the ten sums, then "isMilitia".
    const size_t outlaw = body.find("isOutlaw");
    // One past the newline before the flag, which is the start of its line; if there were no
    // newline, npos + 1 wraps to 0, the start of the body. The tabs found there are used again, so
    // the new line sits at the same depth.
    const size_t lineStart = body.rfind('\n', outlaw) + 1;
    const std::string indent = body.substr(lineStart, outlaw - lineStart);
    // One past the end of the isMinorFaction line, so both newer flag lines go out and a single
    // isMilitia line takes their place.
    const size_t end = body.find('\n', body.find("isMinorFaction")) + 1;
    body = body.substr(0, lineStart) + indent + "isMilitia TRUE\n" + body.substr(end);

    struct Case {
        int version;
        bool outlaw;
    };
    // The flag counts from version 41 on. Under version 40 the same body leaves isOutlaw at false,
    // although the isMilitia line is still in it.
    for (const Case& c : {Case{150, true}, Case{41, true}, Case{40, false}}) {
        SCOPED_TRACE(c.version);
        // Reading goes by this global, so it is set before ReadContents and put back before the
        // results are checked.
        g_SaveGameVersion = c.version;
        EntityGroup read;
        ASSERT_TRUE(ReadRecordFile(TextRecordFile(body), [&](Archive& archive) { read.ReadContents(archive); }));
        g_SaveGameVersion = -1;
        ASSERT_EQ(read.GetItemCount(), 1);
        EXPECT_EQ(read.GetItem(0).count, 3);
        EXPECT_EQ(read.GetItem(0).playerIndex, 2);
        EXPECT_EQ(read.GetItem(0).isOutlaw, c.outlaw);
        EXPECT_FALSE(read.GetItem(0).isMinorFaction);
    }
}

}  // namespace
}  // namespace Zorv::Testing
