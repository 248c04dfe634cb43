// The galaxy's research lookup and orbit-body knowledge answer from its own players.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Each test gets a fresh game with two normal players, indices 0 and 1, and compares what the
// galaxy's lookup interfaces answer with the players' own state. The first test writes straight
// into a player's modifier tables and reads the values back through the lookup. The other two
// check that the interfaces follow the galaxy's current state, and that setting null brings back
// the galaxy's own implementation.
class GalaxyPlayerResearchTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(2, 0);
    }
    ReportRecorder reports;
};

TEST_F(GalaxyPlayerResearchTest, TheLookupAnswersFromThePlayersCurrentResearch) {
    const IPlayerResearchLookup* lookup = game.GetGalaxy().GetPlayerResearchLookup();
    ASSERT_NE(lookup, nullptr);
    // Both calls return references, so the writes below land in player 1's own tables: false picks
    // the current set, true the queued one.
    PlayerResearch::Modifiers& current = game.NormalPlayer(1).GetResearch().GetModifiers(false);
    PlayerResearch::Modifiers& queued = game.NormalPlayer(1).GetResearch().GetModifiers(true);
    const int type = ResearchFloatModifierType::MassReduction;
    // The two sets differ so that the value read back tells which one answered; 0.25 is exact in
    // binary, so plain equality is enough.
    current.floatModifiers[type] = 0.25f;
    queued.floatModifiers[type] = 0.75f;
    current.boolModifiers[ResearchBoolModifierType::JumpBlockerImmune] = true;
    queued.boolModifiers[ResearchBoolModifierType::AllowWormHoleTravel] = true;

    float value = -1.0f;
    EXPECT_TRUE(lookup->GetResearchFloatModifier(1, type, value));
    EXPECT_EQ(value, 0.25f);
    EXPECT_TRUE(lookup->HasJumpBlockerImmunity(1));
    EXPECT_FALSE(lookup->HasJumpBlockerImmunity(0));
    // Only the current set counts, never the queued one.
    EXPECT_FALSE(lookup->HasResearchBoolModifier(1, ResearchBoolModifierType::AllowWormHoleTravel));
    EXPECT_EQ(lookup->GetHyperspaceData(1), &game.NormalPlayer(1).GetPlayerDef()->hyperspaceData);

    // No player, or a type outside the tables: no answer, nothing reported.
    value = -1.0f;
    // Here -1 lies below the player indices, while 10 and 42 lie beyond the two normal players
    // created.
    for (int player : {-1, 10, 42}) {
        EXPECT_FALSE(lookup->GetResearchFloatModifier(player, type, value));
        EXPECT_FALSE(lookup->HasJumpBlockerImmunity(player));
        EXPECT_EQ(lookup->GetHyperspaceData(player), nullptr);
    }
    // Player 1 exists, so these refusals come from the type alone: -1 is below the table and Count
    // is one past its last entry.
    EXPECT_FALSE(lookup->GetResearchFloatModifier(1, -1, value));
    EXPECT_FALSE(lookup->GetResearchFloatModifier(1, ResearchFloatModifierType::Count, value));
    EXPECT_FALSE(lookup->HasResearchBoolModifier(1, ResearchBoolModifierType::Count));
    // A failed lookup must leave the output argument untouched, so a caller's default survives.
    EXPECT_EQ(value, -1.0f);
}

TEST_F(GalaxyPlayerResearchTest, EntitiesOfTheGalaxySeeItsPlayersUnlessAnotherLookupIsInstalled) {
    Galaxy& galaxy = game.GetGalaxy();
    const IPlayerResearchLookup* own = galaxy.GetPlayerResearchLookup();
    Entity* player = game.GetPlayerSystem().GetPlayer(0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGalaxyPlayers(), own);
    class None : public IPlayerResearchLookup {
    public:
        bool GetResearchFloatModifier(int, int, float&) const override { return false; }
        bool HasJumpBlockerImmunity(int) const override { return false; }
    } none;
    galaxy.SetPlayerResearchLookup(&none);
    EXPECT_EQ(player->GetGalaxyPlayers(), &none);
    // The reset also matters for lifetime: none is a local, while the galaxy belongs to the
    // fixture and outlives it.
    galaxy.SetPlayerResearchLookup(nullptr);
    EXPECT_EQ(galaxy.GetPlayerResearchLookup(), own);
}

TEST_F(GalaxyPlayerResearchTest, TheGalaxyKnowsTheOrbitBodiesAsItsPlayersDo) {
    Galaxy& galaxy = game.GetGalaxy();
    const OrbitBodyKnowledge* own = galaxy.GetOrbitBodyKnowledge();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetLocalPlayerIndex(), 0);
    int npcType = 99;
    EXPECT_TRUE(own->GetNPCType(1, npcType));
    EXPECT_EQ(npcType, NPCType::Normal);
    EXPECT_FALSE(own->GetNPCType(10, npcType));
    // The pointer was taken before this switch, so the next check shows that the index is read at
    // each call.
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    EXPECT_EQ(own->GetLocalPlayerIndex(), 1);
    galaxy.SetOrbitBodyKnowledge(nullptr);
    EXPECT_EQ(galaxy.GetOrbitBodyKnowledge(), own);
}

}  // namespace
}  // namespace Zorv::Testing
