// Choosing a spawn's ships: the points drawn from the range, required counts, random picks by
// weight while they fit, the draws each step takes, and the fleet-point cost by type.
#include <gtest/gtest.h>

#include "game/research/player_research.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/math/vector.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/entity/support/spawn_ships.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class SpawnShipsChoice : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("FrigateOne", "Frigate.entity", {{"slotCount 6.000000", "slotCount 1.000000"}});
        game.AddSampleDefinition("FrigateTwo", "Frigate.entity", {{"slotCount 6.000000", "slotCount 2.000000"}});
        game.AddSampleDefinition("FrigateBig", "Frigate.entity", {{"slotCount 6.000000", "slotCount 50.000000"}});
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        random.Seed(5);
    }
    static SpawnShipsRequiredEntity Required(const Char* name, int minCount, int maxCount) {
        SpawnShipsRequiredEntity entry;
        entry.type.SetName(name);
        entry.minCount = minCount;
        entry.maxCount = maxCount;
        return entry;
    }
    static SpawnShipsRandomEntity Random(const Char* name, int weight) {
        SpawnShipsRandomEntity entry;
        entry.type.SetName(name);
        entry.weight = weight;
        return entry;
    }
    static int CountOf(const SpawnShipTypeCounts& counts, const Char* name) {
        for (const SpawnShipTypeCount& entry : counts) {
            if (StringLibrary::Compare(entry.type.GetName(), name) == 0) return entry.count;
        }
        return 0;
    }
    // Draws taken since the copy was made.
    static int DrawsSince(RandomStream& stream, RandomStream copy) {
        const float next = stream.GetRandomFloat();
        for (int n = 0; n < 100; ++n) {
            if (copy.GetRandomFloat() == next) return n;
        }
        return -1;
    }
    RandomStream random;
};

TEST_F(SpawnShipsChoice, FleetPointCostsComeFromTheDefinitions) {
    ReportRecorder reports;
    EXPECT_EQ(GetFleetPointCost(EntityDefName(u"FrigateTwo")), 2.0f);
    EXPECT_EQ(GetFleetPointCost(EntityDefName(u"FrigateBig")), 50.0f);
    // Unknown types cost 1; a player is no ship.
    EXPECT_EQ(GetFleetPointCost(EntityDefName(u"FrigateNobody")), 1.0f);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(GetFleetPointCost(EntityDefName(u"PlayerA")), 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST_F(SpawnShipsChoice, RequiredShipsFitThePointsAndEachEntryDrawsItsCount) {
    SpawnShips ships;
    ships.requiredShips.Add(Required(u"FrigateTwo", 3, 3));
    ships.requiredShips.Add(Required(u"FrigateBig", 1, 1));
    ships.requiredShips.Add(Required(u"FrigateOne", 1, 1));
    SpawnShipTypeCounts counts;
    RandomStream before = random;
    // Equal bounds: the points are min x scalar, but the draw is still taken.
    ships.ChooseShips(counts, random, 3.5f, 3.5f, 2.0f);
    // 7 points: three of FrigateTwo (6), the big frigate does not fit, one FrigateOne (1).
    EXPECT_EQ(CountOf(counts, u"FrigateTwo"), 3);
    EXPECT_EQ(CountOf(counts, u"FrigateBig"), 0);
    EXPECT_EQ(CountOf(counts, u"FrigateOne"), 1);
    // One for the points, one per required entry, then the random phase: no entries, no
    // points left, no draw.
    EXPECT_EQ(DrawsSince(random, before), 4);
}

TEST_F(SpawnShipsChoice, ABudgetOf3Point9AllowsAtMostThreeRandomPicks) {
    SpawnShips ships;
    ships.randomShips.Add(Random(u"FrigateOne", 1));
    SpawnShipTypeCounts counts;
    RandomStream before = random;
    ships.ChooseShips(counts, random, 3.9f, 3.9f, 1.0f);
    EXPECT_EQ(CountOf(counts, u"FrigateOne"), 3);
    EXPECT_EQ(counts.Size(), 1);
    EXPECT_EQ(DrawsSince(random, before), 1 + 3);
    // A pick that no longer fits still took its draw: 3 points of FrigateTwo picks once, the
    // second draw finds it too expensive.
    SpawnShips big;
    big.randomShips.Add(Random(u"FrigateTwo", 5));
    SpawnShipTypeCounts bigCounts;
    before = random;
    big.ChooseShips(bigCounts, random, 3.0f, 3.0f, 1.0f);
    EXPECT_EQ(CountOf(bigCounts, u"FrigateTwo"), 1);
    EXPECT_EQ(DrawsSince(random, before), 1 + 2);
}

TEST_F(SpawnShipsChoice, RandomPicksFollowTheWeights) {
    SpawnShips ships;
    ships.randomShips.Add(Random(u"FrigateOne", 1));
    ships.randomShips.Add(Random(u"FrigateTwo", 3));
    SpawnShipTypeCounts counts;
    RandomStream expected = random;
    ships.ChooseShips(counts, random, 10.0f, 10.0f, 1.0f);
    // Replay the draws: below 0.25 the first, else the second, while the points last.
    expected.GetRandomFloat();
    float points = 10.0f;
    int one = 0, two = 0;
    for (int k = 0; k < 10; ++k) {
        const bool first = expected.GetRandomFloat() <= 0.25f;
        points -= first ? 1.0f : 2.0f;
        if (points < 0.0f) break;
        (first ? one : two)++;
    }
    EXPECT_EQ(CountOf(counts, u"FrigateOne"), one);
    EXPECT_EQ(CountOf(counts, u"FrigateTwo"), two);
}

TEST_F(SpawnShipsChoice, WeightsAllZeroTakeOneDrawAndAddNoShip) {
    ReportRecorder reports;
    SpawnShips ships;
    ships.randomShips.Add(Random(u"FrigateOne", 0));
    ships.randomShips.Add(Random(u"FrigateTwo", 0));
    SpawnShipTypeCounts counts;
    RandomStream before = random;
    ships.ChooseShips(counts, random, 5.0f, 5.0f, 1.0f);
    EXPECT_EQ(counts.Size(), 0);
    EXPECT_EQ(DrawsSince(random, before), 2);
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing


namespace Zorv::Testing {
namespace {

// Ships as the builders would create them: entities with a hyperspace part.
class RecordingSpawnServices : public ISpawnShipsServices {
public:
    static MotionParts Parts() {
        MotionParts parts;
        parts.hyperspace = true;
        return parts;
    }
    RecordingSpawnServices() { SetSpawnShipsServices(this); }
    ~RecordingSpawnServices() { SetSpawnShipsServices(nullptr); }
    Entity* CreateShip(Galaxy&, const EntityDefName&, int playerIndex, int, bool isOutlaw) override {
        owners.push_back(playerIndex);
        outlaws += isOutlaw ? 1 : 0;
        ships.push_back(std::make_unique<MotionTestEntity>(100 + static_cast<int>(ships.size()), Parts()));
        return ships.back().get();
    }
    Entity* CreateShipAtBuilder(Entity*, const EntityDefName&, int playerIndex, int) override {
        ++atBuilder;
        owners.push_back(playerIndex);
        ships.push_back(std::make_unique<MotionTestEntity>(100 + static_cast<int>(ships.size()), Parts()));
        return ships.back().get();
    }
    void LaunchShipsInFormation(const std::vector<Entity*>& group, Entity*, const Vector3& offset_) override {
        launched = group.size();
        offset = offset_;
    }
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    std::vector<int> owners;
    int outlaws = 0, atBuilder = 0;
    size_t launched = 0;
    Vector3 offset{0.0f, 0.0f, 0.0f};
};

class SpawnShipsSpawn : public SpawnShipsChoice {
protected:
    void SetUp() override {
        SpawnShipsChoice::SetUp();
        PlayerSystem& players = game.GetPlayerSystem();
        player = game.Create("PlayerA");
        player->GetIPlayerPtr()->SetIndex(0);
        players.normalPlayers[0] = player;
        players.allPlayers.Add(player);
        rebels = game.Create("PlayerA");
        rebels->GetIPlayerPtr()->SetIndex(11);
        rebels->GetIPlayerPtr()->SetNPCType(NPCType::Rebel);
        players.npcPlayers.PushBack(rebels);
        planet = game.Create("PlayerA");
        ships.randomShips.Add(Random(u"FrigateOne", 1));
    }
    void TearDown() override {
        PlayerSystem& players = game.GetPlayerSystem();
        players.normalPlayers[0] = nullptr;
        players.npcPlayers.Clear();
        players.allPlayers.Clear();
    }
    Entity* player = nullptr;
    Entity* rebels = nullptr;
    Entity* planet = nullptr;
    SpawnShips ships;
};

TEST_F(SpawnShipsSpawn, ShipsArriveThroughHyperspaceWithThreeDirectionDraws) {
    RecordingSpawnServices services;
    RandomStream before = g_Core->GetRandomStream(0);
    std::vector<Entity*> out;
    ships.Spawn(&out, planet, -1, -1, 2.0f, 2.0f, 1.0f, 10.0f, HyperspaceSpawnType::Outlaws);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(services.owners, (std::vector<int>{11, 11})) << "-1 is the rebels, uncapped";
    EXPECT_EQ(services.outlaws, 2);
    EXPECT_EQ(services.launched, 2u);
    EXPECT_EQ(out[0]->GetIHyperspacePtr()->spawnType, HyperspaceSpawnType::Outlaws);
    EXPECT_EQ(services.offset.y, 0.0f);
    const float speed = rebels->GetIPlayerPtr()->GetPlayerDef()->hyperspaceData.baseHyperspaceSpeed;
    EXPECT_NEAR(std::sqrt(services.offset.x * services.offset.x + services.offset.z * services.offset.z), speed * 10.0f,
                1e-3f * (1.0f + speed * 10.0f));
    // Points, two picks, then three for the direction.
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 1 + 2 + 3);
}

TEST_F(SpawnShipsSpawn, FactoryShipsNeverHyperspaceAndNormalPlayersAreHeldToTheirFreeSupply) {
    RecordingSpawnServices services;
    PlayerEconomyShipSlots& slots = player->GetIPlayerPtr()->GetEconomy().shipSlots;
    slots.maxSupplySlots = 5.0f;
    slots.supplySlotsUsedByFrigates = 2.0f;
    RandomStream before = g_Core->GetRandomStream(0);
    std::vector<Entity*> out;
    ships.Spawn(&out, planet, 0, -1, 10.0f, 10.0f, 1.0f, 10.0f, HyperspaceSpawnType::FromFactories);
    EXPECT_EQ(services.atBuilder, static_cast<int>(out.size()));
    EXPECT_LE(out.size(), 3u) << "three free supply points";
    EXPECT_EQ(services.launched, 0u);
    // Three points: three picks that all fit, no direction.
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 1 + static_cast<int>(out.size()));
    // An empty result takes no direction draws (a record without random entries still takes
    // its one pick draw); no orbit body spawns nothing.
    SpawnShips none;
    before = g_Core->GetRandomStream(0);
    none.Spawn(nullptr, planet, -1, -1, 1.0f, 1.0f, 1.0f, 10.0f, HyperspaceSpawnType::FleetBeacon);
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 1 + 1);
    before = g_Core->GetRandomStream(0);
    ships.Spawn(nullptr, nullptr, 0, -1, 1.0f, 1.0f, 1.0f, 10.0f, HyperspaceSpawnType::FleetBeacon);
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 0);
}

// New ships may stand for labs through research: the player's field infos are counted again
// after every spawn (here the stale count of a lab that no longer exists goes).
TEST_F(SpawnShipsSpawn, ASpawnRecountsThePlayersResearchFields) {
    RecordingSpawnServices services;
    PlayerResearch& research = player->GetIPlayerPtr()->GetResearch();
    research.fieldInfos[ResearchField::Combat].builtModuleCount = 7;
    ships.Spawn(nullptr, planet, 0, -1, 1.0f, 1.0f, 1.0f, 10.0f, HyperspaceSpawnType::FleetBeacon);
    EXPECT_EQ(research.fieldInfos[ResearchField::Combat].builtModuleCount, 0);
}

}  // namespace
}  // namespace Zorv::Testing
