// The bombing part: damage, population and period without modifiers, the research and buff
// scalars, a period that research decreases to nothing, the spacing of the bombs of one hit,
// the bomb points of a mesh and the saved record.
#include "game/entity/interfaces/planets/bomb_planet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Tests the figures and the stored state of the bombing part without bombing anything. The getters
// take base values from the definition and scale them by the owner's research, which comes from a
// fake lookup in the galaxy, and by the bomber's own buffs. The cooldown also depends on the game
// tick and the time of the last hit. The later tests cover bomb points, which several bombers
// share through one counted record, and the saved text. Bombers point to the fixture's definition,
// so a change to it shows at once.
class Bomber : public Entity, public IBombPlanet, public IBuffContainer, public IPlayerOwned {
public:
    explicit Bomber(const IBombPlanetDefinition* def)
        : Entity(nullptr), IBombPlanet(this, def), IBuffContainer(this), IPlayerOwned(this) {}
    ZV_ENTITY_PART(BombPlanet, IBombPlanet)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    using Entity::GetIBuffContainerPtr;
    // With hasBuffs off the entity answers as one that has no buff container, so one class covers
    // both cases. The using line above keeps any other overloads of this getter visible, which an
    // override would hide.
    IBuffContainer* GetIBuffContainerPtr() override { return hasBuffs ? static_cast<IBuffContainer*>(this) : nullptr; }
    bool hasBuffs = true;
};

class BombPlanet : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        def.canBomb = true;
        def.baseDamage.SetAll(100.0f);
        def.basePopulationKilled.SetAll(0.5f);
        def.bombingFreqTime = 12.0f;
        def.baseRange = 300.0f;
        def.bombTransitTime = 2.0f;
        def.bombEffectCount = 6;
        // The lookup knows player 0 only, the same index that Own hands out.
        players.players = {0};
        game.GetGalaxy().SetPlayerResearchLookup(&players);
    }
    // The galaxy holds a plain pointer to players, a member that is destroyed before the game in
    // the base class, so the pointer is taken back first.
    void TearDown() override { game.GetGalaxy().SetPlayerResearchLookup(nullptr); }
    // Connects the bomber to the galaxy with the research lookup and to the one player known
    // there, so that research can reach it.
    void Own(Bomber& bomber) {
        bomber.SetGalaxy(&game.GetGalaxy());
        bomber.playerOwnerIndex = 0;
    }
    // Setting the same type again replaces the earlier value and does not add to it.
    void Research(int type, float value) { players.floatModifiers[{0, type}] = value; }

    IBombPlanetDefinition def;
    Testing::FakePlayerResearch players;
};

// Covers all four combinations of owner and buff container, since a missing one must count as no
// modifier and not as an error.
TEST_F(BombPlanet, WithoutModifiersEachHitIsTheBaseValuesAndThePeriodTheFrequency) {
    for (bool owned : {true, false}) {
        for (bool buffs : {true, false}) {
            Bomber bomber(&def);
            bomber.hasBuffs = buffs;
            if (owned) Own(bomber);
            EXPECT_EQ(bomber.GetBombingDamage(), 100.0f);
            EXPECT_EQ(bomber.GetBombingPopulationKilled(), 0.5f);
            EXPECT_EQ(bomber.GetBombingRange(), 300.0f);
            game.SetGameTick(600);  // 6 s
            bomber.lastTimeBombed = 0.0f;
            // One second is 100 ticks, so 600 ticks are 6 s of the 12 s period, which gives 0.5.
            EXPECT_FLOAT_EQ(bomber.GetBombingCooldownProgress(), 0.5f) << owned << buffs;
            game.SetGameTick(1200);
            EXPECT_EQ(bomber.GetBombingCooldownProgress(), 1.0f) << owned << buffs;
            game.SetGameTick(5000);
            // 50 s is more than four periods, but progress stops at 1.
            EXPECT_EQ(bomber.GetBombingCooldownProgress(), 1.0f) << owned << buffs;
            game.SetGameTick(0);
        }
    }
}

TEST_F(BombPlanet, ResearchAndBuffsScaleRangeDamagePopulationAndPeriod) {
    Bomber bomber(&def);
    Own(bomber);
    Research(ResearchFloatModifierType::BombingRangeAdjustment, -0.5f);
    // A negative adjustment divides: 300 / (1 + 0.5) = 200. Multiplying by 1 - 0.5 would give 150.
    EXPECT_FLOAT_EQ(bomber.GetBombingRange(), 200.0f);  // two thirds
    Research(ResearchFloatModifierType::BombingDamageAsDamageDealerAdjustment, 0.5f);
    bomber.AddFloatModifier(BuffEntityModifierType::PlanetBombingDamageAsDamageDealer, 0.25f);
    // Research and buff are added before they scale: 100 × (1 + 0.5 + 0.25) = 175. Applied one
    // after the other they would give 187.5.
    EXPECT_FLOAT_EQ(bomber.GetBombingDamage(), 175.0f);
    Research(ResearchFloatModifierType::BombingPopulationKilledAsDamageDealerAdjustment, 1.0f);
    EXPECT_FLOAT_EQ(bomber.GetBombingPopulationKilled(), 1.0f);

    // Period 12 × (1.5 − 0.25) = 15.
    bomber.AddFloatModifier(BuffEntityModifierType::PlanetBombingCooldown, 0.5f);
    Research(ResearchFloatModifierType::BombingCooldownDecrease, 0.25f);
    game.SetGameTick(750);
    // 750 ticks are 7.5 s, half of the 15 s period. The buff lengthens the period, while the
    // research value is subtracted from it.
    EXPECT_FLOAT_EQ(bomber.GetBombingCooldownProgress(), 0.5f);
    game.SetGameTick(0);
}

TEST_F(BombPlanet, APeriodResearchDecreasesToNothingIsAlwaysReadyAndAZeroFrequencyNever) {
    Bomber bomber(&def);
    Own(bomber);
    // A decrease of 1 makes the period 12 × (1 - 1) = 0 and one of 3 makes it 12 × (1 - 3) = -24.
    // Both count as ready, with no division by the period.
    for (float decrease : {1.0f, 3.0f}) {
        Research(ResearchFloatModifierType::BombingCooldownDecrease, decrease);
        EXPECT_EQ(bomber.GetBombingCooldownProgress(), 1.0f) << decrease;
    }
    // A frequency of zero in the definition is an error and not a fast bomber: it is reported and
    // the progress stays 0, although research still holds the decrease of 3.
    def.bombingFreqTime = 0.0f;
    ReportRecorder reports;
    EXPECT_EQ(bomber.GetBombingCooldownProgress(), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"def->bombingFreqTime > 0"), 1);
}

TEST_F(BombPlanet, TheBombsOfOneHitLeaveOverTheFirstHalfOfThePeriod) {
    Bomber bomber(&def);
    EXPECT_FLOAT_EQ(bomber.GetBombEffectInterval(), 1.0f);  // six bombs at 0 to 5 s
    // With no bombs there is nothing to space out, so the interval is 0 and no division by the
    // count takes place.
    def.bombEffectCount = 0;
    EXPECT_EQ(bomber.GetBombEffectInterval(), 0.0f);
}

// A loaded text mesh with points of these names and nothing else.
std::string MeshWithPoints(const std::vector<std::string>& names) {
    std::string t = "TXT2\nVyreArchiveVersion 194\nMeshData\n";
    t += "\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n\tBoundingRadius 10.000000\n";
    t += "\tMaxBoundingExtents [ 1.000000 1.000000 1.000000 ]\n";
    t += "\tMinBoundingExtents [ -1.000000 -1.000000 -1.000000 ]\n";
    // The count is taken from the list, so it agrees with the Point blocks written by the loop
    // below.
    t += "\tNumMaterials 0\n\tNumPoints " + std::to_string(names.size()) + "\n";
    for (const std::string& name : names) {
        t += "\tPoint\n\t\tDataString \"" + name + "\"\n\t\tPosition [ 0.000000 1.000000 0.000000 ]\n";
        t += "\t\tOrientation\n\t\t\t [ 1.000000 0.000000 0.000000 ]\n\t\t\t [ 0.000000 1.000000 0.000000 ]\n";
        t += "\t\t\t [ 0.000000 0.000000 1.000000 ]\n";
    }
    t += "\tNumVertices 0\n\tNumTriangles 0\n";
    // The mesh has no triangles, so each of the six directions gets a count of zero.
    for (const char* d : {"UP", "DOWN", "LEFT", "RIGHT", "FRONT", "BACK"}) {
        t += std::string("\tNumCachedVertexIndicesInDirection:") + d + " 0\n";
    }
    return t;
}

TEST_F(BombPlanet, TenExactlyNamedBombPointsAreKeptPerMeshDefinition) {
    // The list ends up with 13 points: twelve named exactly, and the lower-case one at index 3.
    // The first ten exact names are kept, which are indices 0 to 2 and 4 to 10, and the two left
    // over, 11 and 12, are each reported.
    std::vector<std::string> names(12, "Bomb");
    names.insert(names.begin() + 3, "bomb");  // letter case counts
    game.WriteDataFile("Meshes/Bomber.mesh", MeshWithPoints(names));
    MeshCreationParams params;
    Mesh* mesh = g_MeshSystem->GetMesh(game.DataPath("Meshes/Bomber.mesh").c_str(), params);
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(mesh->GetData().IsLoaded());
    IBombPlanetMeshDefData record;
    Bomber first(&def);
    Bomber second(&def);
    {
        ReportRecorder reports;
        first.SetupBombEffectPoints(&record, mesh);
        EXPECT_EQ(reports.Errors().size(), 2u);  // the eleventh and twelfth
        // The record is already filled, so the second bomber only raises its reference count.
        second.SetupBombEffectPoints(&record, mesh);
        EXPECT_EQ(reports.Errors().size(), 2u);  // collected once per record
    }
    // The loop below reads ten entries, so a wrong size has to end the test here.
    ASSERT_EQ(record.bombEffectPointIndices.Size(), 10);
    const int expected[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(record.bombEffectPointIndices[i], expected[i]);
    EXPECT_EQ(record.setupReferenceCount, 2);
    // The points stay as long as one bomber still uses the record. The second release brings the
    // count to 0 and empties it.
    first.ReleaseBombEffectPoints();
    EXPECT_EQ(record.bombEffectPointIndices.Size(), 10);
    second.ReleaseBombEffectPoints();
    EXPECT_EQ(record.bombEffectPointIndices.Size(), 0);
    EXPECT_EQ(record.setupReferenceCount, 0);
    g_MeshSystem->ReleaseMesh(mesh);

    ReportRecorder reports;
    // Without a mesh the setup reports one error and the bomber is left with no points to hand
    // out.
    first.SetupBombEffectPoints(&record, nullptr);
    EXPECT_EQ(reports.Errors().size(), 1u);
    EXPECT_EQ(first.GetBombEffectPoints(), nullptr);
}

// The answer needs both the part and canBomb, and a null entity is accepted as a plain no.
TEST_F(BombPlanet, IsBomberNeedsThePartAndCanBomb) {
    Bomber bomber(&def);
    EXPECT_TRUE(IsBomber(&bomber));
    def.canBomb = false;
    EXPECT_FALSE(IsBomber(&bomber));
    Entity plain(nullptr);
    EXPECT_FALSE(IsBomber(&plain));
    EXPECT_FALSE(IsBomber(nullptr));
}

TEST_F(BombPlanet, TheRecordKeepsTargetAndTime) {
    game.AddSampleDefinition("QuestKill", "Quest.entity");
    game.LoadRegistry();
    // The record saves its target as an entity id. Reading has to find the same entity by that id,
    // so the target is one the game created. It need not be a planet for this.
    Entity* planet = game.Create("QuestKill");
    Bomber bomber(&def);
    bomber.target = planet;
    bomber.lastTimeBombed = 42.5f;
    // The qualified call writes the lines of the bombing part alone and not those of the entity's
    // other bases.
    const std::string text = game.RecordText([&](Archive& a) { bomber.IBombPlanet::WriteContents(a); });
    EXPECT_EQ(text, "target " + std::to_string(planet->GetEntityID()) + "\nlastTimeBombed 42.500000\n");
    Bomber read(&def);
    // The recorded text lacks the file header, so it is put in front before reading. The time 42.5
    // survives the six decimals exactly, which allows a plain comparison below.
    game.ReadRecord("TXT\n" + text, [&](Archive& a) { read.IBombPlanet::ReadContents(a); });
    EXPECT_EQ(read.target, planet);
    EXPECT_EQ(read.lastTimeBombed, 42.5f);
}

}  // namespace
}  // namespace Zorv
