// What a player owns and detects: the name indexes of new capital ships and starbases, the
// release of references, the checksum and the stored form with its starbase label.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Checks PlayerEntities objects built directly, without a player around them: handing out names,
// dropping released references, summing the checksum and storing the contents. Handing out names
// needs no game; the other tests use a headless game for its entities or its record helpers. The
// lists refer to entities that the game created, so each test that fills them calls Clear on its
// objects before they go out of scope. The stored form is checked as text and by writing and
// reading it in turn.
TEST(PlayerEntities, NamesAreHandedOutInTurnFromTheList) {
    PlayerEntities entities;
    // With no names to give, the answer is -1 and the counter stays at 0.
    EXPECT_EQ(entities.GetNextCapitalShipNameIndex(), -1);
    EXPECT_EQ(entities.capitalShipNameIndex, 0);
    for (int v : {40, 41, 42}) entities.capitalShipRandomNameIndex.Add(v);
    entities.capitalShipNameIndex = 7;
    // The counter wraps only when it is used: 7 modulo 3 names is 1, which picks 41, and the
    // counter itself goes on to 8 and not back to 2.
    EXPECT_EQ(entities.GetNextCapitalShipNameIndex(), 41);
    EXPECT_EQ(entities.capitalShipNameIndex, 8);
    entities.starBaseRandomNameIndex.Add(3);
    // With a single name both calls, at counter 0 and 1, land on the same entry, while the counter
    // still reaches 2.
    EXPECT_EQ(entities.GetNextStarBaseNameIndex(), 3);
    EXPECT_EQ(entities.GetNextStarBaseNameIndex(), 3);
    EXPECT_EQ(entities.starBaseNameIndex, 2);
}

// The entities come from a quest sample, not from planets or ships. That is enough here, because
// the tests put them into the lists directly and need only their identity.
class PlayerEntitiesGameTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("QuestA", "Quest.entity");
        game.LoadRegistry();
    }
};

TEST_F(PlayerEntitiesGameTest, OnlyTheReleaseItselfDropsTheReferences) {
    PlayerEntities entities;
    Entity* a = game.Create("QuestA");
    Entity* b = game.Create("QuestA");
    entities.homePlanet = a;
    entities.ownedPlanets.PushBack(a);
    entities.ownedPlanets.PushBack(b);
    entities.detectedOrbitBodies.PushBack(a);
    // With 0 as second argument the notice must change nothing; the references go at the call with
    // 1.
    entities.OnEntityReleased(a, 0);
    EXPECT_EQ(entities.ownedPlanets.Size(), 2);
    EXPECT_EQ(entities.homePlanet, a);
    // One call clears every place that held a: the home planet becomes null and both lists lose
    // it, while b keeps its entry.
    entities.OnEntityReleased(a, 1);
    EXPECT_EQ(entities.homePlanet, nullptr);
    ASSERT_EQ(entities.ownedPlanets.Size(), 1);
    EXPECT_EQ(*entities.ownedPlanets.Begin(), b);
    EXPECT_TRUE(entities.detectedOrbitBodies.IsEmpty());
    entities.Clear();
}

TEST_F(PlayerEntitiesGameTest, TheChecksumAddsIdentifiersAndNamesButNotSizes) {
    PlayerEntities entities;
    Entity* a = game.Create("QuestA");
    const uint32_t empty = entities.ComputeCheckSum();
    EXPECT_EQ(empty, 0u);
    entities.ownedFleets.PushBack(a);
    entities.detectedShips.PushBack(a);
    entities.m_pFlagship = a;
    entities.capitalShipRandomNameIndex.Add(5);
    entities.hasTravelledStarLane = true;
    entities.maxOwnedPlanetsCount = 2;
    // The identifier counts three times, for the fleet, the detected ship and the flagship, then 5
    // for the name, 1 for the flag and 2 for the planet count. List sizes must stay out: adding
    // them would raise the sum.
    EXPECT_EQ(entities.ComputeCheckSum(), 3u * static_cast<uint32_t>(a->GetEntityID()) + 5u + 1u + 2u);
    entities.Clear();
}

TEST_F(PlayerEntitiesGameTest, TheRecordLabelsStarbaseNamesWithTheCountKeyAndRoundTrips) {
    PlayerEntities first;
    Entity* a = game.Create("QuestA");
    first.homePlanet = a;
    first.ownedRefineryPlanets.PushBack(a);
    first.capitalShipRandomNameIndex.Add(9);
    first.starBaseRandomNameIndex.Add(4);
    first.starBaseRandomNameIndex.Add(6);
    first.starBaseNameIndex = 1;
    const std::string text = game.RecordText([&](Archive& ar) { first.WriteContents(ar); });
    const std::string id = std::to_string(a->GetEntityID());
    // References are stored as identifiers, with -1 for none. Starbase names are written under the
    // same key as their count, so 2 is the count and 4 and 6 are names, told apart only by their
    // order.
    for (const std::string& key : {"homePlanet " + id, std::string("m_pFlagship -1"), "ownedRefineryPlanets 1\nid " + id,
                                  std::string("capitalShipRandomNameIndexCount 1\ncapitalShipRandomNameIndex 9"),
                                  std::string("starBaseRandomNameIndexCount 2\nstarBaseRandomNameIndexCount 4\n"
                                              "starBaseRandomNameIndexCount 6\nstarBaseNameIndex 1"),
                                  std::string("hasTravelledStarLane FALSE")}) {
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
    }
    PlayerEntities second, third;
    // The first object is read back into the second and that one into the third, so an error in
    // either direction has two passes in which to show.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& ar) { first.WriteContents(ar); },
                                      [&](Archive& ar) { second.ReadContents(ar); },
                                      [&](Archive& ar) { second.WriteContents(ar); },
                                      [&](Archive& ar) { third.ReadContents(ar); },
                                      [&](Archive& ar) { third.WriteContents(ar); }));
    // The stored identifier must lead back to the very same entity, not merely to an equal number.
    EXPECT_EQ(third.homePlanet, a);
    for (PlayerEntities* e : {&first, &second, &third}) e->Clear();
}

TEST_F(PlayerEntitiesGameTest, TooManyStoredNamesAreLoggedAndCut) {
    std::string body;
    // The record is built by hand and must follow the order in which ReadContents asks for the
    // keys: two references, then the lists, then the names.
    for (int i = 0; i < 2; ++i) body += std::string(i == 0 ? "homePlanet" : "m_pFlagship") + " -1\n";
    for (int i = 0; i < PlayerEntities::kListCount; ++i) {
        // The keys are narrowed unit by unit, which works only while they are plain ASCII.
        std::u16string key(PlayerEntities::GetListKey(i));
        body += std::string(key.begin(), key.end()) + " 0\n";
    }
    // Two more than the 512 that are kept.
    body += "capitalShipRandomNameIndexCount 514\n";
    for (int i = 0; i < 514; ++i) body += "capitalShipRandomNameIndex " + std::to_string(i) + "\n";
    body += "capitalShipNameIndex 0\nstarBaseRandomNameIndexCount 0\nstarBaseNameIndex 0\nmaxOwnedPlanetsCount 0\n"
            "hasTravelledStarLane FALSE\n";
    PlayerEntities entities;
    ReportRecorder reports;
    game.ReadRecord(TextRecordFile(body), [&](Archive& ar) {
        entities.ReadContents(ar);
        // Cutting the names must not fail the archive, although more keys follow the long list.
        EXPECT_FALSE(ar.HasFailed());
    });
    EXPECT_EQ(entities.capitalShipRandomNameIndex.Size(), 512);
    // The first 512 names are kept in order, so the last is 511, while 512 and 513 are dropped.
    EXPECT_EQ(entities.capitalShipRandomNameIndex[511], 511);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"capitalShipRandomNameIndexCount exceeds the maximum allowed. 514 requested but only 512 "
                            u"allowed. If a larger number is needed bug a programmer!\n"),
              1);
}

}  // namespace
}  // namespace Zorv::Testing
