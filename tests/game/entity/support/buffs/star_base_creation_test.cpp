// A starbase built by an instant action: only of a kind the first spawner's race may build; the
// builder is used up and the starbase stands where it stood, for its player; a frigate's build
// is told to the tutorial, and the player's statistics count the starbase.
#include <gtest/gtest.h>

#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/ships/large_ship_fixture.h"
#include "game/entity/interfaces/orders/order.h"
#include "support/motion_test_entity.h"
#include "support/order_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;
using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

// A gravity well stands in the galaxy, and a builder placed in it performs the action that creates
// a starbase for player 1. The new starbase is then looked for among the well's children, so
// builder and result meet only through that shared parent. One test sets a listed definition
// against an unlisted one. The other runs the listed one with two kinds of builder and compares
// the recorded tutorial calls and the player's creation counts.
MotionParts OrbitBodyParts() {
    MotionParts parts;
    parts.orbitBody = true;
    return parts;
}

class StarBaseCreationTest : public Testing::LargeShipTest {
protected:
    // The race lists "StarBaseTech" among the starbases it builds.
    std::vector<std::pair<std::string, std::string>> RaceEdits() const override {
        // A pair of old text and new text: the race's empty starbase list becomes a list of one
        // name. StarBaseOther is left out on purpose of the refusal test.
        return {{"\tstarBaseInfo\n\t\tcount 0\n", "\tstarBaseInfo\n\t\tcount 1\n\t\tentityDefName \"StarBaseTech\"\n"}};
    }
    // Both starbase definitions come from the same sample file, so a difference in how they are
    // treated can come only from the race's list.
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("StarBaseTech", "StarBase.entity");
        game.AddSampleDefinition("StarBaseOther", "StarBase.entity");
        game.AddSampleDefinition("FrigateBuilder", "Frigate.entity");
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        // The well is a member of the fixture and not created by the game, so it has to be given
        // the galaxy by hand, once the base SetUp has run.
        well.SetGalaxy(&game.GetGalaxy());
    }
    // The game's entities are released while the well, their parent, still exists, and what they
    // report on the way is kept out of the test's result.
    void TearDown() override {
        ReportRecorder quiet;
        game.ReleaseAll();
        LargeShipTest::TearDown();
    }
    // The owner is also the first spawner, and the player is 1 whoever owns the builder. The
    // result is the first starbase among the well's children, or null when there is none. The well
    // must therefore hold no starbase from an earlier call, or that one would be returned.
    Entity* Build(const char16_t* kind, Entity* owner) {
        BuffInstantAction action;
        action.buffInstantActionType = K::CreateStarBase;
        action.entityTypeToCreate = EntityDefName(kind);
        BuffInstantActionParams params;
        params.owner = owner;
        params.firstSpawner = owner;
        params.firstSpawnerPlayerOwner = game.GetPlayerSystem().GetPlayer(1);
        params.level = 0;
        BuffInstantActionRunState state;
        action.Perform(state, params);
        // Runs before the search, so that the children are looked through only after the game has
        // dealt with what the action created.
        game.ProcessCreated();
        for (Entity* child : well.GetChildren()) {
            if (child->GetIStarBasePtr() != nullptr) return child;
        }
        return nullptr;
    }

    MotionTestEntity well{900, OrbitBodyParts()};
};

TEST_F(StarBaseCreationTest, OnlyAStarBaseOfTheRaceIsBuiltAndTheBuilderIsUsedUp) {
    CapitalShip* builder = NewCapitalShip(1);
    builder->SetParent(&well);
    builder->basis.Pos.SetSectorPosition(Vector3(300.0f, 0.0f, 0.0f));
    {
        ReportRecorder reports;
        EXPECT_EQ(Build(u"StarBaseOther", builder), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"allStarBases.Find(def.entityTypeToCreate) != allStarBases.ConstEnd()"), 1);
    }
    EXPECT_FALSE(builder->IsDead) << "a refused starbase leaves the builder";
    Entity* starBase = nullptr;
    {
        ReportRecorder quiet;  // the sample starbase's mesh and sounds are not in the test data
        starBase = Build(u"StarBaseTech", builder);
    }
    ASSERT_NE(starBase, nullptr);
    EXPECT_TRUE(builder->IsDead);
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(starBase), 1);
    // The builder is marked dead but not yet released, so its position can still be compared with
    // the starbase's.
    EXPECT_NEAR(starBase->GetISpatialPtr()->basis.Pos.GetVectorTo(builder->basis.Pos).GetLength(), 0.0f, 1e-3f);
}

// The tutorial calls of the orders' services, with their values.
class TutorialCalls : public Testing::RecordingOrderServices {
public:
    // A null definition is stored as an empty name, so that a call without one can be recorded and
    // compared too.
    void NotifyTutorial(int kind, const EntityDef* def, int playerIndex) override {
        calls.push_back({kind, def != nullptr ? std::u16string(def->name.GetName()) : u"", playerIndex});
    }
    struct Call {
        int kind;
        std::u16string definition;
        int player;
        // Lets whole lists be compared, which checks the number and order of the calls as well as
        // their values.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

// Adds up the created counts of all entity types, so the caller need not know under which index a
// starbase is counted.
int CreatedCount(IPlayer& player) {
    int sum = 0;
    for (int count : player.GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated]) sum += count;
    return sum;
}

TEST_F(StarBaseCreationTest, AFrigatesStarBaseIsToldToTheTutorialAndCountedForItsPlayer) {
    struct Case {
        const char* builder;
        bool toldToTutorial;
    };
    for (const Case& c : {Case{"FrigateBuilder", true}, Case{"CapitalShipA", false}}) {
        Entity* builder = nullptr;
        {
            ReportRecorder quiet;
            builder = game.Create(c.builder);
        }
        ASSERT_NE(builder, nullptr) << c.builder;
        builder->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
        builder->GetIChildPtr()->SetParent(&well);
        // Taken after the builder exists, so that its own creation cannot pass for the starbase's.
        const int createdBefore = CreatedCount(Player(1));
        TutorialCalls tutorial;
        Entity* starBase = nullptr;
        {
            ReportRecorder quiet;
            starBase = Build(u"StarBaseTech", builder);
        }
        ASSERT_NE(starBase, nullptr) << c.builder;
        std::vector<TutorialCalls::Call> expected;
        // For the capital ship the list stays empty, so the comparison also proves that no
        // tutorial call was made.
        if (c.toldToTutorial) expected.push_back({27, u"StarBaseTech", 1});
        EXPECT_EQ(tutorial.calls, expected) << c.builder;
        EXPECT_GT(CreatedCount(Player(1)), createdBefore) << c.builder;
        {
            ReportRecorder quiet;
            // The starbase leaves the well before the next round. Otherwise Build would find this
            // one first and return it for the second builder.
            starBase->GetIChildPtr()->SetParent(nullptr);
            game.GetGalaxy().ReleaseEntity(starBase);
            game.GetGalaxy().ProcessReleasedEntities();
        }
    }
}

}  // namespace
}  // namespace Zorv
