// The resource asteroid entity: the mesh choice by one simulation draw, the mesh set-up and
// its extractor point, the mesh band and the icon, the saved record with its version rule,
// and the checksum that leaves the mesh choice out.
#include "game/entity/types/planets/resource_asteroid.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/support/entity_archive.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The one size the mocked mesh has. It returns as the asteroid's radius after ReapplyMesh and is
// the 50 in the band distances worked out further down.
constexpr float kMeshRadius = 50.0f;
// Search text for the replacements in SetUp, so it has to match the sample definition character
// for character, line ends included.
const std::string kTwoNames =
    "meshNameCount 2\nmeshName \"ResourceAsteroid_Crystal0\"\nmeshName \"ResourceAsteroid_Crystal1\"\n";

// Shared set-up for the asteroid tests: four variants of one sample definition that differ in zoom
// multiplier or mesh list, a seeded simulation stream and a radius multiplier of 3.
class ResourceAsteroidEntity : public Testing::HeadlessGameTest {
protected:
    // The definitions are added before LoadRegistry, which makes them available to Make. The
    // stream is seeded after that, so the draws in a test start from a known state.
    void SetUp() override {
        game.AddSampleDefinition("AsteroidTwo", "ResourceAsteroid.entity",
                                 {{"minZoomDistanceMult 1.000000", "minZoomDistanceMult 4.000000"}});
        // The only name left ends in 1 while its index is 0, so a test can tell a list index from
        // the digit in the name.
        game.AddSampleDefinition("AsteroidOne", "ResourceAsteroid.entity",
                                 {{kTwoNames, "meshNameCount 1\nmeshName \"ResourceAsteroid_Crystal1\"\n"}});
        game.AddSampleDefinition("AsteroidNone", "ResourceAsteroid.entity", {{kTwoNames, "meshNameCount 0\n"}});
        // Both names are bad in different ways, one climbing to a parent folder and one naming a
        // drive, so no draw can land on a plain name.
        game.AddSampleDefinition("AsteroidFar", "ResourceAsteroid.entity",
                                 {{kTwoNames, "meshNameCount 2\nmeshName \"../Crystal\"\nmeshName \"C:Crystal\"\n"}});
        game.LoadRegistry();
        // A fixed seed makes the counts of the 200-draw test the same on every run.
        g_Core->GetRandomStream(0).Seed(12345);
        ResourceAsteroid::SetRadiusMultiplier(3.0f);
    }
    // The mesh mock sits in a global system and the multiplier is static, so both would carry over
    // into later tests if they were not put back here.
    void TearDown() override {
        g_MeshSystem->ClearMock();
        ResourceAsteroid::SetRadiusMultiplier(1.0f);
    }
    // Has to run before ReapplyMesh in tests that expect a mesh. The lower-case point is present
    // in both variants, so a lookup that ignored case would find a point even when
    // withExtractorPoint is false.
    static void MockMeshes(bool withExtractorPoint) {
        MeshSystem::MockInfo info;
        info.boundingRadius = kMeshRadius;
        info.pointNames.Add(u"extractor");  // letter case counts
        if (withExtractorPoint) info.pointNames.Add(u"Extractor");
        ReportRecorder quiet;
        g_MeshSystem->SetMock(info);
    }
    // The cast is unchecked, so only names defined from ResourceAsteroid.entity belong here; the
    // module in the listing test goes through game.Create instead.
    ResourceAsteroid* Make(const std::string& name) { return static_cast<ResourceAsteroid*>(game.Create(name)); }
};

TEST_F(ResourceAsteroidEntity, OneSimulationDrawPicksEachListedMeshAlike) {
    int counts[2] = {0, 0};
    for (int i = 0; i < 200; ++i) {
        // A copy of the stream, so drawing from it foretells the constructor's pick without
        // advancing the real one. After one draw on either side the two states must be equal
        // again.
        RandomStream expected = g_Core->GetRandomStream(0);
        // Scales the draw to the two names. A draw of 1.0 would give 2, one past the last index,
        // so the minimum holds it at 1.
        const int index = std::min(1, Math::FloatToInt(expected.GetRandomFloat() * 2.0f));
        ResourceAsteroid* asteroid = Make("AsteroidTwo");
        ASSERT_NE(asteroid, nullptr);
        EXPECT_EQ(asteroid->meshNameIndex, index);
        EXPECT_TRUE(g_Core->GetRandomStream(0) == expected);  // exactly one draw
        ++counts[asteroid->meshNameIndex];
        game.Release(asteroid);
    }
    // An even choice gives about 100 of 200 to either mesh with a standard deviation near 7, so a
    // floor of 70 leaves roughly four deviations of room while still catching a lopsided pick.
    EXPECT_GT(counts[0], 70);
    EXPECT_GT(counts[1], 70);
    // With a single name the index must be 0 whatever value is drawn, so this is repeated over 20
    // successive draws.
    for (int i = 0; i < 20; ++i) {
        ResourceAsteroid* one = Make("AsteroidOne");
        EXPECT_EQ(one->meshNameIndex, 0);
        EXPECT_EQ(std::u16string(one->GetChosenMeshName()), u"ResourceAsteroid_Crystal1");
        game.Release(one);
    }
}

TEST_F(ResourceAsteroidEntity, AnAsteroidWithoutMeshNamesIsReportedDrawsOnceAndLoadsNothing) {
    // A mesh is on offer here, so the null mesh below comes from the empty name list and not from
    // a failed load.
    MockMeshes(true);
    RandomStream expected = g_Core->GetRandomStream(0);
    // The value is thrown away: an empty list still costs one draw, which keeps the simulation
    // stream in step with the usual case.
    expected.GetRandomFloat();
    ReportRecorder reports;
    ResourceAsteroid* asteroid = Make("AsteroidNone");
    ASSERT_NE(asteroid, nullptr);
    // A list of 0 names trips both range checks, once each. Creation still succeeds and leaves -1
    // as the index.
    EXPECT_EQ(reports.CountAsserts(u"rangeSize > 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"maxV >= minV"), 1);
    EXPECT_TRUE(g_Core->GetRandomStream(0) == expected);
    EXPECT_EQ(asteroid->meshNameIndex, -1);
    // The index is -1 here, so ReapplyMesh must leave mesh and radius empty instead of looking up
    // a name.
    asteroid->ReapplyMesh();
    EXPECT_EQ(asteroid->GetMesh(), nullptr);
    EXPECT_EQ(asteroid->GetMeshBoundingRadius(), 0.0f);
    EXPECT_EQ(asteroid->radius, 0.0f);
    game.Release(asteroid);
}

// Mesh names of the definition are bare names in the data folders: whichever the draw picks,
// a name that could reach another folder is reported and loads nothing.
TEST_F(ResourceAsteroidEntity, AMeshNameThatLeavesTheDataFoldersIsReportedAndLoadsNothing) {
    MockMeshes(true);
    ResourceAsteroid* asteroid = nullptr;
    {
        ReportRecorder creation;  // the draw's own pick is checked below with the others
        asteroid = Make("AsteroidFar");
    }
    ASSERT_NE(asteroid, nullptr);
    for (int index = 0; index < 2; ++index) {
        ReportRecorder reports;
        // Sets the index by hand so that both names are tried, whichever one the constructor drew.
        asteroid->meshNameIndex = index;
        asteroid->ReapplyMesh();
        EXPECT_EQ(reports.Errors().size(), 1u) << index;
        EXPECT_EQ(asteroid->GetMesh(), nullptr) << index;
        EXPECT_EQ(asteroid->GetMeshBoundingRadius(), 0.0f) << index;
        reports.Clear();
    }
    game.Release(asteroid);
}

TEST_F(ResourceAsteroidEntity, SettingTheMeshUpFindsTheExactlyNamedExtractorPointOrLogsItsAbsence) {
    for (bool withPoint : {false, true}) {
        MockMeshes(withPoint);
        ResourceAsteroid* asteroid = Make("AsteroidOne");
        EXPECT_EQ(asteroid->GetMesh(), nullptr);  // not loaded by the constructor
        // Opened after creation and kept across both ReapplyMesh calls, so the counts below cover
        // exactly those two calls.
        ReportRecorder reports;
        asteroid->ReapplyMesh();
        ASSERT_NE(asteroid->GetMesh(), nullptr);
        // The radius is the mesh's own 50, without the multiplier of 3 from SetUp. This definition
        // keeps a zoom multiplier of 1, so the minimum zoom distance is 50 as well.
        EXPECT_FLOAT_EQ(asteroid->radius, kMeshRadius);
        EXPECT_FLOAT_EQ(asteroid->GetMinZoomDistance(), kMeshRadius);
        EXPECT_EQ(asteroid->GetMeshRenderKind(), 1);
        const std::u16string logLine = u"*** Resource Asteroid has no extractor mesh point: ResourceAsteroid_Crystal1\n";
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, logLine), withPoint ? 0 : 1);
        const Mesh::Point* point = asteroid->GetExtractorMeshPoint();
        EXPECT_EQ(point != nullptr, withPoint);
        if (point != nullptr) {
            EXPECT_EQ(std::u16string(point->DataString.CStr()), u"Extractor");
        }
        // Once per asteroid.
        asteroid->ReapplyMesh();
        // The first call finds no mesh and passes the check; the second finds the one already
        // loaded and asserts, which makes one report over two calls.
        EXPECT_EQ(reports.CountAsserts(u"mesh == NULL"), 1);
        game.Release(asteroid);
    }
}

TEST_F(ResourceAsteroidEntity, TheMeshBandAndTheIconThatGoesWithAnExtractor) {
    MockMeshes(true);
    Testing::FakeRenderScene scene;
    scene.enabledCameras = {0};
    ResourceAsteroid* asteroid = Make("AsteroidTwo");
    asteroid->ReapplyMesh();
    // AsteroidTwo's definition was changed to a zoom multiplier of 4, so 4 × 50 = 200.
    EXPECT_FLOAT_EQ(asteroid->GetMinZoomDistance(), 4.0f * kMeshRadius);
    // L = 50 × 3 = 150, with 10 either side.
    struct Case {
        float distance;
        bool shown;
    };
    // The order matters, because inside the band from 140 to 160 the mesh keeps its last state.
    // 145 leaves it hidden, 139 falls below 140 and shows it, 159 keeps it shown, and 161 passes
    // 160 and hides it. A plain limit at 150 would get 145 and 159 wrong.
    for (const Case& c : {Case{145.0f, false}, Case{139.0f, true}, Case{159.0f, true}, Case{161.0f, false}}) {
        ++scene.frameStamp;
        asteroid->SetDistanceToCamera(0, c.distance);
        EXPECT_EQ(asteroid->IsMeshShown(0), c.shown) << c.distance;
    }

    // Another asteroid serves as the extractor, since the icon test needs only a link that is not
    // null.
    Entity* extractor = Make("AsteroidOne");
    asteroid->extractor = extractor;
    EXPECT_FALSE(asteroid->IsIconVisible(0));

    WindowPainter::LayeredItem item;
    // PaintIcon sets the key although IsIconVisible has just returned false, so painting does not
    // ask about visibility itself; that is left to the caller.
    asteroid->PaintIcon(item, Rectangle{0, 0, 8, 8}, 0.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(item.key, ResourceAsteroid::kMainViewIconKind);
    WindowPainter::LayeredItem other;
    asteroid->PaintIcon(other, Rectangle{0, 0, 8, 8}, 0.0f, 0.0f, 1.0f, 1);
    EXPECT_EQ(other.key, -1);
    asteroid->extractor = nullptr;
}

TEST_F(ResourceAsteroidEntity, TheRecordRoundTripsWithLowerCaseBasisAndTheChecksumIgnoresTheMeshChoice) {
    ResourceAsteroid* planet = Make("AsteroidOne");  // stands for the parent and the extractor
    ResourceAsteroid* asteroid = Make("AsteroidTwo");
    asteroid->SetParent(planet);
    asteroid->extractor = planet;
    // These values differ from what a new asteroid holds, so a field dropped from the record shows
    // up when the copy's checksum is compared with the expected one.
    asteroid->m_avoidanceAcceleration = Vector3(1.0f, -2.0f, 0.5f);
    asteroid->minorFactionPlayerIndex = 3;
    asteroid->playerOwnerIndex = 1;
    asteroid->creatorPlayerIndex = 2;
    asteroid->createrEntityId = 7;
    asteroid->extractionRate = 1.5f;
    asteroid->refineryRate = 0.25f;
    asteroid->maxRefineryCount = 4;
    asteroid->refineryCount = 2;

    const std::string text = game.RecordText([&](Archive& a) { asteroid->Write(a); });
    EXPECT_EQ(text.rfind("basis\n", 0), 0u);
    // The extractor is saved as an entity id, not a pointer. The line ends on both sides keep an
    // id such as 1 from matching 12.
    EXPECT_NE(text.find("\nextractor " + std::to_string(planet->GetEntityID()) + "\n"), std::string::npos);

    const float words[3] = {1.0f, -2.0f, 0.5f};
    const uint32_t id = static_cast<uint32_t>(planet->GetEntityID());
    // A plain unsigned sum that wraps at 32 bits, so the order of terms is free. The planet's id
    // is added twice because the same entity is both parent and extractor.
    const uint32_t expected = CheckSum::FromGalaxyBasis(asteroid->basis) + id + CheckSum::Fletcher32(words, 3) +
                              1U + 2U + 7U + 3U + id + CheckSum::Fletcher32(1.5f) + CheckSum::Fletcher32(0.25f) +
                              2U + 4U + static_cast<const ISpatial&>(*asteroid).GetCheckSum();
    EXPECT_EQ(asteroid->ComputeCheckSum(), expected);
    // Flips 0 and 1, so the other index is also valid for this two-name definition.
    asteroid->meshNameIndex = 1 - asteroid->meshNameIndex;
    EXPECT_EQ(asteroid->ComputeCheckSum(), expected);
    // Its spatial part's checksum counts the radius twice (itself and its cached copy).
    const float radius = asteroid->radius;
    asteroid->radius = radius + 1.0f;
    // Unsigned subtraction wraps, so the difference is exact even if the new radius hashes to a
    // smaller number.
    EXPECT_EQ(asteroid->ComputeCheckSum() - expected,
              2U * (CheckSum::Fletcher32(radius + 1.0f) - CheckSum::Fletcher32(radius)));
    // The round trip below compares against the checksum taken with the old radius.
    asteroid->radius = radius;
    EXPECT_EQ(game.CheckSumLine(*asteroid), u"");

    ReportRecorder reports;
    ResourceAsteroid* second = Make("AsteroidTwo");
    ResourceAsteroid* third = Make("AsteroidTwo");
    EXPECT_TRUE(game.RecordRoundTrips(*asteroid, *second, *third));
    EXPECT_EQ(third->GetParent(), planet);
    EXPECT_EQ(third->extractor, planet);
    // The copy drew an index of its own when it was created; the record must overwrite it, even
    // though the checksum would not notice a difference.
    EXPECT_EQ(third->meshNameIndex, asteroid->meshNameIndex);
    EXPECT_EQ(third->ComputeCheckSum(), expected);
    EXPECT_TRUE(reports.IsEmpty());
    asteroid->SetParent(nullptr);
    third->SetParent(nullptr);
}

TEST_F(ResourceAsteroidEntity, TheMinorFactionIndexIsReadFromVersion193On) {
    ResourceAsteroid* source = Make("AsteroidTwo");
    source->minorFactionPlayerIndex = 5;
    source->refineryCount = 9;
    const std::string full = "TXT\n" + game.RecordText([&](Archive& a) { source->Write(a); });
    std::string old = full;
    const std::string line = "minorFactionPlayerIndex 5\n";
    // If the line were not found, erase would throw on the npos position, so the test cannot go on
    // with an unchanged record.
    old.erase(old.find(line), line.size());

    // 193 is the first version that carries the index, and -1 reads the full record in the same
    // way.
    for (int version : {193, -1}) {
        ResourceAsteroid* target = Make("AsteroidTwo");
        game.ReadRecord(full, [&](Archive& a) { target->Read(a, version); });
        EXPECT_EQ(target->minorFactionPlayerIndex, 5) << version;
        EXPECT_EQ(target->refineryCount, 9) << version;
    }
    ResourceAsteroid* target = Make("AsteroidTwo");
    // One version below the limit. The index stays at -1 because the record has no such line, and
    // the 9 shows that other fields are still read.
    game.ReadRecord(old, [&](Archive& a) { target->Read(a, 192); });
    EXPECT_EQ(target->minorFactionPlayerIndex, -1);
    EXPECT_EQ(target->refineryCount, 9);

    // The switch is static and affects other records too, so it goes back on right after this one
    // write.
    EntityArchive::SetUserInterfaceStateSaved(false);
    const std::string withoutFlag = game.RecordText([&](Archive& a) { source->Write(a); });
    EntityArchive::SetUserInterfaceStateSaved(true);
    EXPECT_EQ(withoutFlag.find("areChildrenVisible"), std::string::npos);
}

TEST_F(ResourceAsteroidEntity, TheSavedGameRecordReadsByTheVersionOfTheSavedGameBeingLoaded) {
    // The galaxy reads every entity through Read(archive); a binary record of a version-192
    // saved game has no minor-faction index, so reading it must not take that word.
    ResourceAsteroid* source = Make("AsteroidTwo");
    // An unusual word that can be found and cut out of the binary bytes; a small number such as 5
    // could also turn up in other fields. It still fits a positive int.
    source->minorFactionPlayerIndex = 0x5EC0DE11;
    source->extractionRate = 2.5f;
    source->refineryCount = 9;
    source->meshNameIndex = 1;
    const std::string full = game.RecordText([&](Archive& a) { source->Write(a); }, ArchiveType::Binary);
    const std::string old = Testing::WithoutBinaryValue(full, Testing::BinaryWord(0x5EC0DE11u));
    for (const auto& [version, bytes, faction] :
         {std::tuple{192, old, -1}, std::tuple{193, full, 0x5EC0DE11}, std::tuple{-1, full, 0x5EC0DE11}}) {
        // Read(archive) takes no version argument and relies on this global, so it is set just for
        // the read and put back to -1 before the checks.
        g_SaveGameVersion = version;
        ResourceAsteroid* target = Make("AsteroidTwo");
        game.ReadRecord(bytes, [&](Archive& a) { static_cast<IArchive*>(target)->Read(a); });
        g_SaveGameVersion = -1;
        EXPECT_EQ(target->minorFactionPlayerIndex, faction) << version;
        // Binary values carry no names, so taking one word too many or too few would shift what
        // follows. These three fields would then come out wrong.
        EXPECT_EQ(target->extractionRate, 2.5f) << version;
        EXPECT_EQ(target->refineryCount, 9) << version;
        EXPECT_EQ(target->meshNameIndex, 1) << version;
    }
}

// In the empire window an asteroid is listed under an owned planet as long as the active player
// (player 0) sees no extractor on it.
class ResourceAsteroidListing : public ResourceAsteroidEntity {
protected:
    // The base SetUp loads the registry, so the extra definitions have to be added before it and
    // the players created after it.
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
        ResourceAsteroidEntity::SetUp();
        game.CreateNormalPlayers(2, 0);
    }
};

TEST_F(ResourceAsteroidListing, AnAsteroidIsListedUnderAnOwnedPlanetUntilTheActivePlayerSeesAnExtractor) {
    ResourceAsteroid* planet = Make("AsteroidOne");  // stands for the owning planet: only its owner counts
    ResourceAsteroid* asteroid = Make("AsteroidOne");
    // A real module is needed here, because the listing rule looks at the extractor's owner and
    // its construction progress.
    Entity* extractor = game.Create("ModuleA");
    ASSERT_NE(planet, nullptr);
    ASSERT_NE(asteroid, nullptr);
    ASSERT_NE(extractor, nullptr);
    IBuildOverTime* build = extractor->GetIBuildOverTimePtr();
    ASSERT_NE(build, nullptr);
    const IEmpireWindow& listing = *asteroid;
    EXPECT_FALSE(listing.IsShown()) << "no planet";
    asteroid->SetParent(planet);
    EXPECT_FALSE(listing.IsShown()) << "an unowned planet";
    planet->playerOwnerIndex = 1;
    // Owner 1 is not the active player, so being owned by anyone is enough for the listing.
    EXPECT_TRUE(listing.IsShown());

    asteroid->extractor = extractor;
    extractor->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    EXPECT_TRUE(listing.IsShown()) << "another player's extractor not yet begun is hidden from the active player";
    extractor->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
    EXPECT_FALSE(listing.IsShown()) << "the active player's own placed extractor";
    extractor->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    // The owner is back to player 1, which was listed at zero progress, so the 0.25 alone makes
    // the extractor visible and ends the listing.
    build->prevConstructionPerc = 0.25f;
    EXPECT_FALSE(listing.IsShown()) << "an extractor whose construction has visibly begun";
    asteroid->extractor = nullptr;
}


// The asteroid's owner change reaches its minor-faction link: taken by a minor faction it
// becomes the faction's; a normal capture keeps the link, a buff's change or no owner drops it.
TEST_F(ResourceAsteroidListing, AnOwnerChangeReachesTheMinorFactionLink) {
    // Only player 1 is a minor faction; player 0 stays a normal player and plays the captor below.
    game.NormalPlayer(1).SetNPCType(NPCType::MinorFaction);
    ResourceAsteroid* asteroid = Make("AsteroidOne");
    ASSERT_NE(asteroid, nullptr);
    struct Step {
        int owner, reason, faction;
    };
    // The steps run on one asteroid and build on each other. Owner 1 sets the link, and the
    // ordinary capture by 0 keeps it at 1. The buff change drops it to -1 with the same owner 0,
    // so the reason decides. The fourth step sets it again to give the last one, with no owner,
    // something to drop.
    const Step steps[] = {{1, IPlayerOwned::kReasonOrdinary, 1},   {0, IPlayerOwned::kReasonOrdinary, 1},
                          {0, IPlayerOwned::kReasonBuffAction, -1}, {1, IPlayerOwned::kReasonOrdinary, 1},
                          {-1, IPlayerOwned::kReasonOrdinary, -1}};
    for (const Step& step : steps) {
        asteroid->SetPlayerOwner(step.owner, step.reason, false);
        EXPECT_EQ(asteroid->minorFactionPlayerIndex, step.faction) << step.owner << " " << step.reason;
    }
}

}  // namespace
}  // namespace Zorv
