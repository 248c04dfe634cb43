// What the local player hears of the titans other players queue and complete: an ally's titan,
// an enemy's, a friend's without a peace treaty, and the player's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/player/player_alliance.h"
#include "game/research/research_debug_toggles.h"
#include "production_fixture.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ProductionTest;

// Both tests follow one path: set up a planet with a titan factory, make player 0 active, start
// recording, queue a titan, then let it finish under the instant-build toggle. The helpers here
// cut the recording down to what the tests compare.
class TitanNewsTest : public ProductionTest {
protected:
    // The events about titans being built (the fixture's titans also gain levels at once).
    static std::vector<const Testing::RecordingGameEvents::Event*> BuildNews(const Testing::RecordingGameEvents& events) {
        // The result holds pointers into events.events, so it may be used only while that
        // recording lives and is not cleared or added to.
        std::vector<const Testing::RecordingGameEvents::Event*> news;
        for (const auto& e : events.events) {
            // Filters by a part of the name: any event with LevelUp in its name is dropped, and
            // the others keep their order.
            if (e.name.find(u"LevelUp") == std::u16string::npos) news.push_back(&e);
        }
        return news;
    }
    static std::vector<std::u16string> Names(const std::vector<const Testing::RecordingGameEvents::Event*>& news) {
        std::vector<std::u16string> names;
        for (const auto* e : news) names.push_back(e->name);
        return names;
    }
    // Player 0 is the local player; the statuses are set on both sides unless oneSided.
    void SetStatus(int other, int type, bool oneSided) {
        // Player 0's own entry is always set, the other player's only when oneSided is false. The
        // one-sided row can thus show that player 0's entry alone decides what is heard.
        Player(0).GetAlliance().GetAllianceStatus(other, type).isAllied = true;
        if (!oneSided) Player(other).GetAlliance().GetAllianceStatus(0, type).isAllied = true;
    }
    void TearDown() override {
        // The active index goes back to -1 before the base fixture tears down, so player 0 is no
        // longer the active player by then.
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
        ProductionTest::TearDown();
    }
};

struct TitanNewsCase {
    const char* what;
    int requester;
    int allianceType;  // -1 for none
    bool oneSided;
    const char16_t* queued;     // nullptr: nothing is said
    const char16_t* completed;  // nullptr: nothing is said
};

// The two treaty rows expect the same names, so the missing return treaty makes no difference. The
// cease-fire row expects silence at both moments, which sets it apart from the enemy row, where no
// status is set at all.
const TitanNewsCase kTitanNewsCases[] = {
        {"an ally with a peace treaty", 1, AllianceType::PeaceTreaty, false, u"AllyTitanQueued", u"AllyTitanCompleted"},
        {"a treaty only the local player keeps", 1, AllianceType::PeaceTreaty, true, u"AllyTitanQueued",
         u"AllyTitanCompleted"},
        {"an enemy", 1, -1, false, u"EnemyTitanQueued", u"EnemyTitanCompleted"},
        {"a friend under a cease-fire", 1, AllianceType::CeaseFire, false, nullptr, nullptr},
};

class ForeignTitanNewsTest : public TitanNewsTest, public testing::WithParamInterface<TitanNewsCase> {};

TEST_P(ForeignTitanNewsTest, TheLocalPlayerHearsOfForeignTitansByTheirOwnersStanding) {
    const TitanNewsCase& c = GetParam();
    {
        Testing::BuilderTestEntity& planet = NewPlanet(c.requester);
        NewModule(planet, PlanetModuleRoleType::TITANFACTORY, c.requester);
        Player(0).GetAlliance().SetPlayerCount(3);
        Player(c.requester).GetAlliance().SetPlayerCount(3);
        // An allianceType of -1 is no status to look up, so the enemy row leaves the alliances as
        // the fixture made them.
        if (c.allianceType >= 0) SetStatus(c.requester, c.allianceType, c.oneSided);
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        // Recording starts after the planet, the module and the standings are in place, so the
        // first list of names covers the request alone.
        Testing::RecordingGameEvents events;
        planet.AddTitanRequest(Name(u"TitanA"), c.requester);
        std::vector<std::u16string> expected;
        if (c.queued != nullptr) expected.push_back(c.queued);
        EXPECT_EQ(events.Names(), expected);
        if (c.queued != nullptr) {
            // Two texts are enough here: the cease-fire row has a null name and does not get this
            // far, which leaves peace treaty or enemy.
            const std::u16string id = std::u16string(u"IDS_GAMEMESSAGE_") +
                                      (c.allianceType == AllianceType::PeaceTreaty ? u"ALLYTITANQUEUED"
                                                                                   : u"ENEMYTITANQUEUED");
            EXPECT_EQ(events.events[0].textStringId, id);
        }
        // Drops the queue event, so that what is compared below comes from the completion only.
        events.events.clear();
        // The toggle is reached through a global getter, so it is put back to false right after
        // the updates, before the checks.
        GetInstantBuildTimesToggle().value = true;
        {
            Testing::ReportRecorder quiet;
            planet.Update(0.5f);
            planet.Update(0.5f);
        }
        GetInstantBuildTimesToggle().value = false;
        expected.clear();
        if (c.completed != nullptr) expected.push_back(c.completed);
        const auto news = BuildNews(events);
        EXPECT_EQ(Names(news), expected);
        // The name check above does not stop the test when it fails, so an empty list has to be
        // ruled out before news[0] is read.
        if (c.completed != nullptr && !news.empty()) {
            const std::u16string id = std::u16string(u"IDS_GAMEMESSAGE_") +
                                      (c.allianceType == AllianceType::PeaceTreaty ? u"ALLYTITANCOMPLETED"
                                                                                   : u"ENEMYTITANCOMPLETED");
            EXPECT_EQ(news[0]->textStringId, id);
        }
        // Checked for each row, the silent one too: under a cease-fire the titan is really built,
        // and only the news of it is missing.
        EXPECT_TRUE(Player(c.requester).hasTitan);
    }
}

INSTANTIATE_TEST_SUITE_P(Standings, ForeignTitanNewsTest, testing::ValuesIn(kTitanNewsCases));

// Unlike a foreign titan, the player's own gives no event when it is queued, and a single one when
// it is done.
TEST_F(TitanNewsTest, TheLocalPlayersOwnTitanIsAnnouncedOnceAtCompletionWithTheNewShip) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    NewModule(planet, PlanetModuleRoleType::TITANFACTORY, 0);
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    Testing::RecordingGameEvents events;
    planet.AddTitanRequest(Name(u"TitanA"), 0);
    EXPECT_TRUE(events.events.empty());
    GetInstantBuildTimesToggle().value = true;
    {
        Testing::ReportRecorder quiet;
        planet.Update(0.5f);
        planet.Update(0.5f);
    }
    GetInstantBuildTimesToggle().value = false;
    const auto news = BuildNews(events);
    // An ASSERT, because the lines below read news[0].
    ASSERT_EQ(Names(news), std::vector<std::u16string>{u"PlayerTitanCreated"});
    EXPECT_EQ(news[0]->textStringId, u"IDS_GAMEMESSAGE_PLAYERTITANCREATED");
    // Created entities are processed before the galaxy's titan list is read, and the size check
    // then makes it valid to dereference the first entry.
    game.ProcessCreated();
    const auto& titans = game.GetGalaxy().GetEntityListOfType(EntityType::Titan);
    ASSERT_EQ(titans.Size(), 1);
    EXPECT_EQ(news[0]->focusEntity, *titans.ConstBegin());
}

}  // namespace
}  // namespace Zorv
