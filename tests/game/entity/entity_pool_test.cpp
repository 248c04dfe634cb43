// The entity pools: the fixed table of pools and their reserves, the heap fallback of a full
// pool with its one warning, and the heap types.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_pool.h"
#include "support/headless_game.h"
#include "support/poisoned_memory.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Checks where the entity pool takes storage from: a type's own pool while it has room, the heap
// once that pool is full, and the heap from the start for types without a pool. The table test
// needs no game and asks the static lookups. The others share a fixture that loads a small
// registry first, since entities are created by definition name, and then follow the pool's
// counters and ownership answers through creation and release. Each test gives back what it
// created.
const std::u16string kPoolWarning =
    u"*** Pool's Allocated Space has been used up.  new / delete is being used as a fallback. ***\n";

TEST(EntityPoolTable, TypesShareTheirPoolsAndHeapTypesHaveNone) {
    struct Case {
        EntityType::Enum type;
        int pool;
        uint32_t reserved;
    };
    // A pool of -1 means the type has none, and the reserve asked for index -1 must then be 0.
    // Rows with the same pool number, such as the missions in 7, share one reserve and do not get
    // 1000 each.
    const Case cases[] = {
        {EntityType::Ability, 0, 5895},       {EntityType::CapitalShip, 3, 160},
        {EntityType::MissionAttackPlanet, 7, 1000}, {EntityType::MissionRaid, 7, 1000},
        {EntityType::MissionFosterRelationships, 7, 1000}, {EntityType::MissionCaptureMinorFaction, 7, 1000},
        {EntityType::PlanetModuleHangarDefense, 8, 1050}, {EntityType::PlanetModuleWeaponDefense, 8, 1050},
        {EntityType::Weapon, 10, 19605},      {EntityType::Quest, 18, 25},
        {EntityType::StarBaseUpgrade, 23, 1125}, {EntityType::TitanUpgrade, 25, 180},
        {EntityType::Trigger, 26, 100},       {EntityType::Planet, -1, 0},
        {EntityType::Player, -1, 0},          {EntityType::ResearchSubject, -1, 0},
        {EntityType::Star, -1, 0},            {EntityType::PlanetModuleSpaceMine, -1, 0},
        {EntityType::PlanetModuleUserAbilityModule, -1, 0}, {EntityType::Invalid, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntityPool::GetPoolIndex(c.type), c.pool) << c.type;
        EXPECT_EQ(EntityPool::GetReservedCount(c.pool), c.reserved) << c.type;
    }
    // Every mission type draws from pool 7.
    for (int t = EntityType::MissionAttackPlanet; t <= EntityType::MissionRaid; ++t) {
        // The loop walks the enum by value, so it covers the missions only as long as they stay in
        // one run from MissionAttackPlanet to MissionRaid.
        EXPECT_EQ(EntityPool::GetPoolIndex(static_cast<EntityType::Enum>(t)), 7);
    }
}

class EntityPoolTest : public Testing::HeadlessGameTest {
protected:
    // Definitions have to be added before the registry loads, or the names used by the tests would
    // not resolve.
    void SetUp() override {
        game.AddSampleDefinition("QuestKill", "Quest.entity");
        game.AddSampleDefinition("ResearchArmor", "ResearchSubject.entity");
        game.AddTestPlayerDefinition("PlayerRace");
        game.LoadRegistry();
    }
};

TEST_F(EntityPoolTest, TheTwentySixthQuestComesFromTheHeapWithOneWarning) {
    EntityPool& pool = game.GetPool();
    // Pool 18 is the quest pool of the table above, small enough at 25 blocks to be filled here.
    const Pool* quests = pool.GetPool(18);
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->GetFixedElementMaxCount(), 25U);
    ReportRecorder reports;
    std::vector<Entity*> made;
    EntityDefName name(u"QuestKill");
    // This takes the last fixed block without going over, so no warning may appear yet.
    for (int i = 0; i < 25; ++i) made.push_back(pool.CreateEntity(name));
    EXPECT_EQ(quests->GetFixedElementCount(), 25U);
    EXPECT_EQ(quests->GetDynamicElementCount(), 0U);
    EXPECT_TRUE(reports.IsEmpty());

    // Both of these overflow the pool, yet only one warning is logged: the second fallback is
    // silent.
    Entity* heap26 = pool.CreateEntity(name);
    Entity* heap27 = pool.CreateEntity(name);
    ASSERT_NE(heap26, nullptr);
    ASSERT_NE(heap27, nullptr);
    EXPECT_FALSE(quests->Owns(heap26));
    EXPECT_EQ(quests->GetDynamicElementCount(), 2U);
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{kPoolWarning});
    // The total counts heap entities too: 25 + 2 = 27.
    EXPECT_EQ(pool.GetNumEntitiesCreated(), 27);

    // Releasing a heap entity lowers only the dynamic count. The fixed blocks stay in use, so the
    // full pool is still full.
    pool.ReleaseEntity(heap26);
    EXPECT_EQ(quests->GetFixedElementCount(), 25U);
    EXPECT_EQ(quests->GetDynamicElementCount(), 1U);
    pool.ReleaseEntity(heap27);
    for (Entity* entity : made) {
        // Ownership is asked before the release, while the pointer still stands for a live entity.
        EXPECT_TRUE(quests->Owns(entity));
        pool.ReleaseEntity(entity);
    }
    EXPECT_EQ(quests->GetFixedElementCount(), 0U);
    EXPECT_EQ(pool.GetNumEntitiesCreated(), 0);
    EXPECT_EQ(reports.Logs().size(), 1U);
    EXPECT_EQ(reports.Asserts().size(), 0U);
}

TEST_F(EntityPoolTest, HeapTypesAreNeverDrawnFromAPool) {
    EntityPool& pool = game.GetPool();
    ReportRecorder reports;
    for (const Char* text : {u"ResearchArmor", u"PlayerRace"}) {
        EntityDefName name(text);
        Entity* entity = pool.CreateEntity(name);
        ASSERT_NE(entity, nullptr);
        for (int i = 0; i < EntityPool::kPoolCount; ++i) {
            const Pool* p = pool.GetPool(i);
            // An index within the table may have no pool object, so the pointer is tested before
            // it is used.
            if (p != nullptr) {
                EXPECT_FALSE(p->Owns(entity)) << i;
            }
        }
        pool.ReleaseEntity(entity);
    }
    EXPECT_EQ(pool.GetNumEntitiesCreated(), 0);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(EntityPoolTest, AFreedBlockIsReusedFirst) {
    EntityPool& pool = game.GetPool();
    EntityDefName name(u"QuestKill");
    Entity* a = pool.CreateEntity(name);
    Entity* b = pool.CreateEntity(name);
    pool.ReleaseEntity(a);
    Entity* c = pool.CreateEntity(name);
    // The released pointer is compared as an address only and never followed. The second entity
    // stays alive meanwhile, so the match comes from the freed block.
    EXPECT_EQ(static_cast<void*>(c), static_cast<void*>(a));
    pool.ReleaseEntity(b);
    pool.ReleaseEntity(c);
}

// A released pooled entity's storage is poisoned until the pool hands it out again, so a call
// into a released entity is reported as a use after release; a heap entity is the sanitizer's.
TEST_F(EntityPoolTest, AReleasedEntityIsPoisonedUntilItsBlockIsReused) {
    // Without the sanitizer nothing is poisoned, and the death check below would have nothing to
    // stop it.
    if (!Testing::kPoolsPoisonReleasedBlocks) GTEST_SKIP() << "a build without the address sanitizer";
    EntityPool& pool = game.GetPool();
    EntityDefName name(u"QuestKill");
    Entity* a = pool.CreateEntity(name);
    // This cast yields the start of the whole object, whatever base the pointer refers to. It
    // reads the object's type information, so it must come before the release.
    void* storage = dynamic_cast<void*>(a);
    EXPECT_FALSE(Testing::IsPoisoned(storage));
    pool.ReleaseEntity(a);
    EXPECT_TRUE(Testing::IsPoisoned(storage));
    // The faulty call runs in a child process, which is expected to die with this text, and the
    // test itself goes on. The volatile result keeps the call from being dropped.
    EXPECT_DEATH({ [[maybe_unused]] volatile const EntityDef* def = a->GetDef(); }, "use-after-poison");
    Entity* b = pool.CreateEntity(name);
    // The checks after this line only say something if the same block came back.
    ASSERT_EQ(dynamic_cast<void*>(b), storage);
    EXPECT_FALSE(Testing::IsPoisoned(storage));
    EXPECT_NE(b->GetDef(), nullptr);
    pool.ReleaseEntity(b);
}

TEST_F(EntityPoolTest, UnknownNamesAndTypesWithoutAClassGiveNoEntity) {
    EntityPool& pool = game.GetPool();
    ReportRecorder reports;
    EntityDefName unknown(u"Nothing");
    EXPECT_EQ(pool.CreateEntity(unknown), nullptr);
    // The cast selects the overload that takes a definition. A null definition gives null without
    // a report, so both errors counted below belong to the unknown name.
    EXPECT_EQ(pool.CreateEntity(static_cast<const EntityDef*>(nullptr)), nullptr);
    EXPECT_EQ(pool.GetNumEntitiesCreated(), 0);
    EXPECT_EQ(reports.Errors().size(), 2U);  // the registry's two reports of the name
}

}  // namespace
}  // namespace Zorv
