// The galaxy's entity registry: identifiers from 0 in creation order, registration at the
// processing points only, lookups by identifier, and release.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/nearest_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

class GalaxyEntities : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("QuestA", "Quest.entity");
        game.LoadRegistry();
    }
    Testing::ReportRecorder reports;
};

TEST_F(GalaxyEntities, IdentifiersCountFromZeroAndEntitiesJoinTheirListWhenProcessed) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* a = game.CreateUnprocessed("QuestA");
    Entity* b = game.CreateUnprocessed("QuestA");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetEntityID(), 0);
    EXPECT_EQ(b->GetEntityID(), 1);
    EXPECT_EQ(a->GetGalaxy(), &galaxy);
    EXPECT_EQ(galaxy.GetNextEntityID(), 2);
    EXPECT_EQ(a->GetDef()->m_NumCreated, 2);

    // Not findable and in no type list before the processing point.
    EXPECT_EQ(galaxy.FindEntityById(0), nullptr);
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::Quest).Size(), 0);
    galaxy.ProcessCreatedEntities();
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::Quest).Size(), 2);
    EXPECT_EQ(galaxy.FindEntityById(0), a);
    EXPECT_EQ(galaxy.FindEntityById(1), b);
    EXPECT_EQ(galaxy.FindEntityById(2), nullptr);
    EXPECT_EQ(galaxy.FindEntityById(-1), nullptr);
    EXPECT_TRUE(galaxy.GetCreatedEntities().IsEmpty());
    EXPECT_TRUE(reports.IsEmpty());
}

// At the top of the identifier range the galaxy makes no more entities rather than wrap to
// negative identifiers.
TEST_F(GalaxyEntities, CreationNeverWrapsTheIdentifiers) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.SetNextEntityID(INT32_MAX - 1);
    Entity* last = game.CreateUnprocessed("QuestA");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetEntityID(), INT32_MAX - 1);
    EXPECT_EQ(galaxy.GetNextEntityID(), INT32_MAX);
    EXPECT_EQ(game.CreateUnprocessed("QuestA"), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_NextEntityID < INT_MAX"), 1);
    EXPECT_EQ(galaxy.GetNextEntityID(), INT32_MAX);
    EXPECT_EQ(galaxy.GetCreatedEntities().Size(), 1);
    reports.Clear();
}

TEST_F(GalaxyEntities, AReleasedEntityStaysUntilProcessedAndItsIdentifierIsNeverReused) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* a = game.Create("QuestA");
    galaxy.ReleaseEntity(a);
    galaxy.ReleaseEntity(a);  // queued once only
    EXPECT_EQ(galaxy.GetReleasedEntities().Size(), 1);
    EXPECT_TRUE(galaxy.IsEntityReleased(a));
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::Quest).Size(), 1);
    EXPECT_EQ(galaxy.FindEntityById(0), nullptr);  // listed, but on its way out
    galaxy.ProcessReleasedEntities();
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::Quest).Size(), 0);
    EXPECT_EQ(game.GetPool().GetNumEntitiesCreated(), 0);

    Entity* b = game.Create("QuestA");
    EXPECT_EQ(b->GetEntityID(), 1);
    EXPECT_TRUE(reports.IsEmpty());
}

// A saved game may name one entity in two owners' lists: the second owner's release, after
// the entity is gone, is reported and never reaches it; its storage made again may go again.
TEST_F(GalaxyEntities, ASecondReleaseOfADestroyedEntityIsReportedAndDoesNothing) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* a = game.Create("QuestA");
    galaxy.ReleaseEntity(a);
    galaxy.ProcessReleasedEntities();
    galaxy.ReleaseEntity(a);
    EXPECT_EQ(reports.CountAsserts(u"entity not yet destroyed"), 1);
    EXPECT_TRUE(galaxy.GetReleasedEntities().IsEmpty());
    galaxy.ProcessReleasedEntities();
    Entity* b = game.Create("QuestA");
    galaxy.ReleaseEntity(b);
    EXPECT_EQ(galaxy.GetReleasedEntities().Size(), 1);
    galaxy.ProcessReleasedEntities();
    EXPECT_EQ(game.GetPool().GetNumEntitiesCreated(), 0);
    EXPECT_EQ(reports.CountAsserts(u"entity not yet destroyed"), 1);
}

TEST_F(GalaxyEntities, ReleasingBeforeRegistrationLeavesNothingDangling) {
    Galaxy& galaxy = game.GetGalaxy();
    Entity* a = game.CreateUnprocessed("QuestA");
    galaxy.ReleaseEntity(a);
    galaxy.ProcessReleasedEntities();
    EXPECT_EQ(reports.CountAsserts(u"!m_CreatedEntities.Contains(*i)"), 1);
    EXPECT_TRUE(galaxy.GetCreatedEntities().IsEmpty());
    galaxy.ProcessCreatedEntities();
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::Quest).Size(), 0);
    EXPECT_EQ(game.GetPool().GetNumEntitiesCreated(), 0);
}

TEST_F(GalaxyEntities, CreationOutsideARunningGameIsReportedButHappens) {
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.SetIsStartedUp(false);
    Entity* a = game.Create("QuestA");
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_IsStartedUp || m_isInReadContents"), 1);

    // While a saved game is read the reader sets galaxy and identifier itself.
    reports.Clear();
    galaxy.SetIsInReadContents(true);
    Entity* b = game.Create("QuestA");
    EXPECT_EQ(b->GetEntityID(), -1);
    EXPECT_EQ(b->GetGalaxy(), nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    galaxy.SetIsInReadContents(false);
}

TEST_F(GalaxyEntities, AnUnknownNameCreatesNothing) {
    EXPECT_EQ(game.Create("NoSuchQuest"), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"entity != NULL"), 1);
    EXPECT_TRUE(game.GetGalaxy().GetCreatedEntities().IsEmpty());
    EXPECT_EQ(game.GetGalaxy().GetNextEntityID(), 0);
}

TEST_F(GalaxyEntities, ReleaseAllEmptiesTheOwningTypes) {
    Galaxy& galaxy = game.GetGalaxy();
    game.Create("QuestA");
    galaxy.ReleaseAllEntitiesOfType(EntityType::Quest);
    EXPECT_EQ(galaxy.GetEntityListOfType(EntityType::Quest).Size(), 0);
    EXPECT_EQ(game.GetPool().GetNumEntitiesCreated(), 0);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(GalaxyNearestEntity, TheFirstOfTheNearestEntitiesWithAPlaceAndNoneForAnEmptyList) {
    Testing::HeadlessGame game;
    game.AddSampleDefinition("QuestA", "Quest.entity");
    game.AddSampleDefinition("StarA", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    game.LoadRegistry();
    const auto place = [](Entity* entity, int sectorX, float x) {
        GalaxyPosition& position = entity->GetISpatialPtr()->basis.Pos;
        position.SectorIndexX = sectorX;
        position.SetSectorPosition({x, 0.0f, 0.0f});
    };
    GalaxyPosition at;
    at.SetSectorPosition({1000.0f, 0.0f, 0.0f});
    GalaxyEntityList list;
    EXPECT_EQ(FindNearestEntityInList(list, at), nullptr);

    // An entity without a place is never the answer.
    Entity* quest = game.Create("QuestA");
    list.PushBack(quest);
    list.PushBack(nullptr);
    EXPECT_EQ(FindNearestEntityInList(list, at), nullptr);

    // Equally far: the first in the list's order.
    Entity* left = game.Create("StarA");
    Entity* right = game.Create("StarA");
    place(left, 0, 0.0f);
    place(right, 0, 2000.0f);
    list.PushBack(right);
    list.PushBack(left);
    EXPECT_EQ(FindNearestEntityInList(list, at), right);

    // The sector counts: a small offset one sector away lies far off.
    Entity* far = game.Create("StarA");
    place(far, 1, 1000.0f);
    list.PushFront(far);
    EXPECT_EQ(FindNearestEntityInList(list, at), right);
    place(left, 0, 1001.0f);
    EXPECT_EQ(FindNearestEntityInList(list, at), left);
    game.ReleaseAll();
}

}  // namespace
}  // namespace Zorv
