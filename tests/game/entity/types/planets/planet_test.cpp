// The planet entity: its parts, the mesh choice with its one draw, the owner change's health
// and minor-faction steps, the switch to the ruin type, release, the saved record across
// versions and the checksum with its log line.
#include "game/session/game.h"
#include "game/entity/types/planets/planet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_library.h"
#include "engine/window/window_painter.h"
#include "game/core/game_save_system.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/planets/planet_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/hud_color.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// Provides one planet type, its ruin type and a star in a headless galaxy, with a mock mesh of
// radius 500 for every mesh. The derived fixtures add their definitions before calling this SetUp,
// because it loads the registry.
class PlanetEntity : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            g_MeshSystem->SetMock(info);
        }
        const Edits edits = {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                             {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"PlanetRuin\""},
                             {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                             {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
                              "possibleRandomPlanetBonusesCount 0"}};
        game.AddSampleDefinition("PlanetTerran", "Planet.entity", edits);
        // The ruin type is the same sample with one edit replaced. It is addressed by position, so
        // the ruin entry must stay second in the list above. A ruin that names no further ruin
        // ends the chain.
        Edits ruin = edits;
        ruin[1] = {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""};
        game.AddSampleDefinition("PlanetRuin", "Planet.entity", ruin);
        game.AddSampleDefinition("Star", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.LoadRegistry();
        // 500 lies below the sample's maximum health of 2000, so the tests can tell the
        // colonisation value from the limit.
        constants.healthOnColonize = 500.0f;
        SetPlanetRuleConstants(&constants);
    }
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        g_MeshSystem->ClearMock();
    }
    // Creates the entity without applying its mesh or setting up the players' records of it; tests
    // that need either call ReapplyMesh or SetUpPlayerOrbitBodyInfo themselves.
    Planet* Make(const char* name = "PlanetTerran") { return static_cast<Planet*>(game.Create(name)); }

    PlanetRuleConstants constants;
};

// Checks each part query against a direct cast, then that the planet part's pointers lead to the
// records held in the same object. Those pointers must never refer to another planet's records, or
// a change to one planet would show at the other.
TEST_F(PlanetEntity, APlanetAnswersTheQueriesOfItsPartsAndHoldsItsRecords) {
    Planet* planet = Make();
    ASSERT_NE(planet, nullptr);
    Entity* entity = planet;
    EXPECT_EQ(entity->GetIPlanetPtr(), static_cast<IPlanet*>(planet));
    EXPECT_EQ(entity->GetIOrbitBodyPtr(), static_cast<IOrbitBody*>(planet));
    EXPECT_EQ(entity->GetICultureRepelPtr(), static_cast<ICultureRepel*>(planet));
    EXPECT_EQ(entity->GetIPlayerOwnedPtr(), static_cast<IPlayerOwned*>(planet));
    EXPECT_EQ(entity->GetIOrderPtr(), static_cast<IOrder*>(planet));
    EXPECT_EQ(entity->GetIDamagePtr(), nullptr) << "planets are bombed, not damaged";
    EXPECT_EQ(planet->modules, &planet->planetModules);
    EXPECT_EQ(planet->bonuses, &planet->planetBonuses);
    EXPECT_EQ(planet->artifacts, &planet->planetArtifacts);
    EXPECT_EQ(planet->planetUpgrade, &planet->upgrade);
    EXPECT_EQ(planet->planetDefinition, &planet->GetPlanetDef()->planet);
    EXPECT_EQ(planet->GetMeshRenderKind(), 3);
    // A valid mesh choice exists right after creation, before the mesh itself is applied.
    EXPECT_GE(planet->GetMeshNameIndex(), 0);
}

// The expected picks fit a list in which a preferred entry stands twice in a row and the draw is
// scaled by the list's length. With two entries and the second preferred the list is 0, 1, 1: a
// draw of 0.34 gives 1.02, so place 1 and entry 1. Without the preference 0.34 times 2 is 0.68, so
// entry 0.
TEST_F(PlanetEntity, TheSecondOfTwoMeshEntriesIsPreferredTwoThirdsOfTheTimeWhenNewAssetsAre) {
    IPlanetDefinition def;
    def.meshInfo.resize(2);
    def.meshInfo[1].shouldPrefer = true;
    struct Case {
        float r;
        int preferred, plain;
    };
    for (const Case& c : {Case{0.0f, 0, 0}, Case{0.34f, 1, 0}, Case{0.5f, 1, 1}, Case{0.999f, 1, 1}}) {
        EXPECT_EQ(Planet::PickMeshCandidate(def, true, c.r), c.preferred) << c.r;
        EXPECT_EQ(Planet::PickMeshCandidate(def, false, c.r), c.plain) << c.r;
    }
    // Five entries all preferred need ten candidates.
    def.meshInfo.resize(5);
    for (auto& entry : def.meshInfo) entry.shouldPrefer = true;
    // The list is 0, 0, 1, 1 and so on up to 4, 4. A draw of 0.999 lands on the tenth place, 0.15
    // on the second and 0.25 on the third, which gives entries 4, 0 and 1.
    EXPECT_EQ(Planet::PickMeshCandidate(def, true, 0.999f), 4);
    EXPECT_EQ(Planet::PickMeshCandidate(def, true, 0.15f), 0);
    EXPECT_EQ(Planet::PickMeshCandidate(def, true, 0.25f), 1);

    // One draw from the simulation stream.
    g_Core->GetRandomStream(0).Seed(77);
    // The choice must take exactly one number, as every later draw of the simulation shifts with
    // it. The number after the choice is compared with the second number of a stream seeded alike.
    Planet::ChooseMeshIndex(def, true);
    const float next = g_Core->GetRandomStream(0).GetRandomFloat();
    g_Core->GetRandomStream(0).Seed(77);
    g_Core->GetRandomStream(0).GetRandomFloat();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), next);

    IPlanetDefinition empty;
    ReportRecorder reports;
    // With no entries there is nothing to choose: the result is -1 and one assertion is reported,
    // so callers must be ready for a negative index.
    EXPECT_EQ(Planet::ChooseMeshIndex(empty, true), -1);
    EXPECT_EQ(reports.CountAsserts(u"indices.Size() > 0"), 1);
    EXPECT_TRUE(Game::PreferNewAssets()) << "no games played, no connection";
}

TEST_F(PlanetEntity, NoOwnerGivesHealthZeroAndACaptureTheColonisationHealthWithinTheMaximum) {
    Planet* planet = Make();
    // A starting health unlike any expected result shows that the owner change sets the value and
    // does not just keep or cap the old one.
    planet->health = 1500.0f;
    planet->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(planet->health, 500.0f) << "min(healthOnColonize, maximum health)";
    // Now the colonisation health exceeds the limit, so the maximum of 2000 is what remains. The
    // constants are read at the moment of the change, which is why editing the member is enough.
    constants.healthOnColonize = 1e6f;
    planet->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(planet->health, planet->GetMaxHealth());
    EXPECT_EQ(planet->GetMaxHealth(), 2000.0f) << "the sample's first Infrastructure stage";
    // Losing the owner gives zero for a culture loss as well; the health no longer depends on the
    // constants.
    planet->SetPlayerOwner(-1, IPlayerOwned::kReasonCultureLoss, true);
    EXPECT_EQ(planet->health, 0.0f);
}

// Adds a player definition and the normal players. The definition goes in before the base SetUp,
// which loads the registry, and the players are created after it, since they are built from that
// definition.
class PlanetWithPlayers : public PlanetEntity {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        PlanetEntity::SetUp();
        game.CreateNormalPlayers(2, 0);
    }
};

// Tells a seeing player from a blind one by a frame number: a record whose last detected frame
// equals the sensor system's last update frame counts as seeing the planet now. Only such a
// record, and the new owner's own, takes over the owner at the moment of the change.
TEST_F(PlanetWithPlayers, APlayerSeeingThePlanetLearnsItsNewOwnerAtTheChange) {
    Planet* planet = Make();
    planet->SetUpPlayerOrbitBodyInfo();
    game.GetGalaxy().m_SensorSystem.lastUpdateFrame = 40;
    PlayerOrbitBodyInfo* seeing = planet->GetPlayerOrbitBodyInfos().Get(3);
    PlayerOrbitBodyInfo* blind = planet->GetPlayerOrbitBodyInfos().Get(4);
    ASSERT_NE(seeing, nullptr);
    ASSERT_NE(blind, nullptr);
    // Player 3's frame matches the sensor frame 40; player 4's record is left untouched and so
    // stays blind.
    seeing->sensorSystemLastDetectedFrame = 40;
    planet->SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_EQ(seeing->lastDetectedPlayerOwnerIndex, 2);
    EXPECT_EQ(blind->lastDetectedPlayerOwnerIndex, -1);
    EXPECT_EQ(planet->GetPlayerOrbitBodyInfos().Get(2)->lastDetectedPlayerOwnerIndex, 2) << "the owner's own record";
    EXPECT_EQ(planet->GetPlayerOwnerIndexKnownTo(3), 2);
    planet->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
    // A loss is noticed like a capture: the seeing player's record goes back to -1.
    EXPECT_EQ(seeing->lastDetectedPlayerOwnerIndex, -1);
}

// What a player knows of a planet's owner and minor faction is its knowledge record of the
// planet, not the planet's own state: a player that has not seen the change does not know it.
TEST_F(PlanetWithPlayers, APlayerKnowsTheOwnerAndTheMinorFactionItLastSawNotTheRealOnes) {
    Planet* planet = Make();
    planet->SetUpPlayerOrbitBodyInfo();
    planet->SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, true);
    // The real faction is written directly, so no player's record is told about it. Real owner 2
    // and faction 5 then serve as the values that must not leak into the answers.
    planet->minorFactionPlayerIndex = 5;
    PlayerOrbitBodyInfo* blind = planet->GetPlayerOrbitBodyInfos().Get(4);
    ASSERT_NE(blind, nullptr);
    ASSERT_EQ(blind->lastDetectedPlayerOwnerIndex, -1) << "player 4 never saw the planet";

    struct Case {
        int seenOwner, seenFaction;
    };
    // Traced through the last check: owner 7 with faction -1 is false because no faction is known,
    // 2 with 5 is true, and -1 with 6 is true as well, since an unowned planet isn't held by its
    // faction either.
    for (const Case& c : {Case{-1, -1}, Case{7, -1}, Case{2, 5}, Case{-1, 6}}) {
        blind->lastDetectedPlayerOwnerIndex = c.seenOwner;
        blind->lastDetectedMinorFactionOwnerIndex = c.seenFaction;
        EXPECT_EQ(planet->GetPlayerOwnerIndexKnownTo(4), c.seenOwner) << c.seenOwner;
        EXPECT_EQ(planet->GetMinorFactionOwnerIndexKnownTo(4), c.seenFaction) << c.seenFaction;
        // Seen held by someone other than its faction only when the faction is known and the
        // owner seen differs from it.
        EXPECT_EQ(IsOwnedByOtherThanMinorFaction(planet, 4), c.seenFaction != -1 && c.seenOwner != c.seenFaction)
            << c.seenOwner << " " << c.seenFaction;
    }
    // Player -1 knows nothing, whatever the real owner.
    EXPECT_EQ(planet->GetPlayerOwnerIndexKnownTo(-1), -1);
    EXPECT_EQ(planet->GetMinorFactionOwnerIndexKnownTo(-1), -1);
    // Writing to the records and asking through them leaves the planet's real owner alone.
    EXPECT_EQ(planet->playerOwnerIndex, 2);
}

// A planet type whose mesh entries name no mesh stands in the galaxy as its null-mesh effect:
// it is as large as the entry's "nullMeshRadius", its effect is placed at the planet, and
// drawing it without a mesh is the planet's own (no mesh drawing's report).
class PlanetWithoutMesh : public PlanetEntity {
protected:
    void SetUp() override {
        // The harness has no particle definitions: the entries name no effect.
        const std::pair<std::string, std::string> glow{"nullMeshRadius 0.000000", "nullMeshRadius 120.000000"};
        // Each edit takes the first match: twice for the two entries.
        game.AddSampleDefinition("PlanetGlow", "Planet.entity",
                                 {glow, glow, {"meshName \"Planet_Terran0\"", "meshName \"\""},
                                  {"meshName \"Planet_Terran1\"", "meshName \"\""},
                                  {"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                                  {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
                                  {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                                  {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus "
                                   "\"PlanetBonusCrystalCaves\"",
                                   "possibleRandomPlanetBonusesCount 0"}});
        // Runs last because it loads the registry; a definition added afterwards would miss that
        // load.
        PlanetEntity::SetUp();
    }
};

// Any assertion raised while the planet is set up or drawn without a mesh fails the test, so the
// null-mesh path has to work without the warnings a planet lacking a mesh would otherwise cause.
TEST_F(PlanetWithoutMesh, APlanetWithoutAMeshIsDrawnAsItsNullMeshEffect) {
    ReportRecorder reports;
    Planet* planet = Make("PlanetGlow");
    ASSERT_NE(planet, nullptr);
    planet->ReapplyMesh();
    EXPECT_EQ(planet->GetMesh(), nullptr);
    // The size comes from the entry's 120 and not from the mock's 500, which proves that no mesh
    // was asked.
    EXPECT_FLOAT_EQ(planet->GetMeshBoundingRadius(), 120.0f);
    // The effect must know its entity, and it must be kept alive, since it is the planet's only
    // lasting appearance.
    EXPECT_EQ(planet->GetNullMeshEffect().m_pEntity, planet);
    EXPECT_TRUE(planet->GetNullMeshEffect().m_NeedsToBeKeptAlive);
    planet->RenderWithoutMesh(0);
    // Copying the 16-bit text character by character is enough here, as it is only used for the
    // failure message.
    for (const std::u16string& text : reports.Asserts()) ADD_FAILURE() << std::string(text.begin(), text.end());
    reports.Clear();
}

// Besides the part queries this checks that the modifiable basis is the planet's own member by
// address. A copy would compare equal in value, yet moves written through it would be lost.
TEST_F(PlanetEntity, APlanetAnswersItsPresentationPartsAndItsWritableBasisIsItsBasis) {
    Planet* planet = Make();
    Entity* entity = planet;
    EXPECT_EQ(entity->GetIHUDPtr(), static_cast<IHUD*>(planet));
    EXPECT_EQ(entity->GetIMainViewIconPtr(), static_cast<IMainViewIcon*>(planet));
    EXPECT_EQ(entity->GetIMovingSoundPtr(), static_cast<IMovingSound*>(planet));
    EXPECT_EQ(entity->GetIUserInterfacePtr(), static_cast<IUserInterface*>(planet));
    ASSERT_NE(entity->GetISpatialModificationPtr(), nullptr);
    EXPECT_EQ(&entity->GetISpatialModificationPtr()->GetModifiableBasis(), &planet->basis);
    // Nobody has explored it: no icons or picture of its type yet.
    EXPECT_EQ(planet->GetHudIcon(), nullptr);
    EXPECT_EQ(planet->GetPicture(), nullptr);
    EXPECT_FLOAT_EQ(planet->GetMinZoomDistance(),
                    planet->GetMeshBoundingRadius() * 1.5f * planet->planetDefinition->minZoomDistanceMult);
}

TEST_F(PlanetEntity, InTheEmpireWindowAPlanetShowsItsOwnersBadgeAndItsNameInItsOwnersColour) {
    Planet* planet = Make();
    const IEmpireWindow* row = static_cast<Entity*>(planet)->GetIEmpireWindowPtr();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ShowsOwnerBadge());
    EXPECT_FALSE(row->IsShown()) << "a planet is only a root";
    // Nobody owns it: the display colour of no owner, the alpha scaled.
    HUDColor colours;
    colours.unknown = Color{0.25f, 0.5f, 0.75f, 0.8f};
    HUDColor* previous = g_HUDColor;
    g_HUDColor = &colours;
    // The argument scales the alpha only: 0.8 times 0.5 gives 0.4, while red, green and blue pass
    // through unchanged.
    const Color name = row->GetNameColor(0.5f);
    // Put back before the checks, because the replacement table is a local variable of this test.
    g_HUDColor = previous;
    EXPECT_FLOAT_EQ(name.r, 0.25f);
    EXPECT_FLOAT_EQ(name.g, 0.5f);
    EXPECT_FLOAT_EQ(name.b, 0.75f);
    EXPECT_FLOAT_EQ(name.a, 0.4f);
}

// The flair points belong to the definition, not to each planet. Both planets refer to the same
// object, and the count of 2 is one for each planet whose mesh is applied; it tells the definition
// how long the points are still in use.
TEST_F(PlanetEntity, PlanetsOfATypeShareTheFlairPointsOfItsMeshWhileTheyHoldIt) {
    Planet* first = Make();
    Planet* second = Make();
    {
        ReportRecorder quiet;
        first->ReapplyMesh();
        second->ReapplyMesh();
    }
    const FlairEffectsDef<10>& shared = first->GetPlanetDef()->flairSetup;
    EXPECT_EQ(first->GetFlairEffects().GetDefinition(), &shared);
    EXPECT_EQ(second->GetFlairEffects().GetDefinition(), &shared);
    EXPECT_EQ(shared.setupReferenceCount, 2);
}

// A galaxy read from a saved game sets the mesh of each planet's saved choice up again: ships
// steer round a planet by its mesh, and a loaded planet without one let them fly on where the
// saved game's ships turned away.
TEST_F(PlanetEntity, AGalaxyReadFromASavedGameSetsEachPlanetsMeshUpAgain) {
    Planet* planet = Make();
    {
        ReportRecorder quiet;
        planet->ReapplyMesh();
    }
    ASSERT_NE(planet->GetMesh(), nullptr);
    Galaxy second, third;
    // Builds the callbacks for the round trip. The inner lambda keeps a reference to the galaxy,
    // so each galaxy has to outlive the call that uses it; the flag chooses between reading and
    // writing.
    auto io = [](Galaxy& galaxy, bool reading) {
        return [&galaxy, reading](Archive& archive) {
            if (reading) {
                galaxy.ReadContents(archive);
            } else {
                galaxy.WriteContents(archive);
            }
        };
    };
    {
        ReportRecorder quiet;
        // The first galaxy is written, read into the second, written again and read into the
        // third, so a value lost in either step shows up in the comparison.
        EXPECT_TRUE(game.RecordRoundTrips(io(game.GetGalaxy(), false), io(second, true), io(second, false), io(third, true),
                                          io(third, false)));
    }
    for (Galaxy* loaded : {&second, &third}) {
        // Exactly one planet is expected, and the size check guards the dereference of begin()
        // below.
        ASSERT_EQ(loaded->GetEntityListOfType(EntityType::Planet).Size(), 1);
        const Entity* read = *loaded->GetEntityListOfType(EntityType::Planet).begin();
        // The saved choice is kept and not drawn anew; a fresh draw could give another mesh and
        // would also move the simulation's random stream.
        EXPECT_EQ(static_cast<const Planet*>(read)->GetMeshNameIndex(), planet->GetMeshNameIndex());
        EXPECT_NE(read->GetIMeshPtr()->GetMesh(), nullptr) << "set up again after the read";
        EXPECT_FLOAT_EQ(read->GetIMeshPtr()->GetMeshBoundingRadius(), 500.0f);
    }
    for (Galaxy* loaded : {&second, &third}) {
        // These galaxies are locals that the harness knows nothing about. Their entities are
        // released and the started flag is cleared here, before the destructors run.
        loaded->ReleaseAllEntities();
        loaded->SetIsStartedUp(false);
    }
}

// A planet the local player has not explored shows the unknown-planet brushes of the local
// player's race; once explored, its type's own; explored but not seen now, its main-view icon
// is the type's icon for an undetected planet.
class PlanetUnknownBrushes : public PlanetEntity {
protected:
    // Gives every unknown-planet key of the race its own brush name, so that a mix-up between,
    // say, the small icon and the card icon can't go unnoticed. The players come after the
    // registry load, as they need the race's definition.
    void SetUp() override {
        game.AddTestPlayerDefinition("HeadlessPlayer",
                                     {{"UnknownPlanetHUDIcon \"\"", "UnknownPlanetHUDIcon \"UnknownHud\""},
                                      {"UnknownPlanetHUDSmallIcon \"HUDSkinTech_UnknownPlanetHUDSmallIcon\"",
                                       "UnknownPlanetHUDSmallIcon \"UnknownSmall\""},
                                      {"UnknownPlanetInfoCardIcon \"\"", "UnknownPlanetInfoCardIcon \"UnknownCard\""},
                                      {"UnknownPlanetMainViewIcon \"HUDSkinTech_UnknownPlanetMainViewIcon\"",
                                       "UnknownPlanetMainViewIcon \"UnknownMainView\""},
                                      {"UnknownPlanetPicture \"\"", "UnknownPlanetPicture \"UnknownPicture\""}});
        PlanetEntity::SetUp();
        game.CreateNormalPlayers(2, 0);
        // Registers the brushes by name, both the race's and the planet type's; the checks then
        // compare pointers found through the same names.
        game.AddBrushes({"UnknownHud", "UnknownSmall", "UnknownCard", "UnknownMainView", "UnknownPicture",
                         "PlanetTerranHudIcon", "PlanetTerranSmallHudIcon", "PlanetTerranInfoCardIcon",
                         "PlanetTerranMainViewIcon", "PlanetTerranUndetectedMainViewIcon", "PlanetTerranPicture",
                         "PlanetTerranPicture1"});
    }
    Brush* Brushed(const char* name) { return game.FindBrush(name); }
    Brush* IconOf(Planet* planet) {
        // The main-view icon is painted rather than returned, so the helper paints it into an
        // empty item and looks up the brush of the first entry. An item without entries gives
        // null.
        WindowPainter::LayeredItem item;
        planet->PaintIcon(item, Rectangle{0, 0, 16, 16}, 0.0f, 0.0f, 1.0f, 0);
        if (item.entries.Size() == 0 || g_WindowPainter == nullptr) return nullptr;
        return g_WindowPainter->GetBrushInfo(item.entries[0].index).brush;
    }
};

// Walks one planet through three states of the local player's record: unexplored, explored and
// seen, explored but out of sight. Only the main-view icon tells the last two apart; the HUD icons
// depend on exploration alone.
TEST_F(PlanetUnknownBrushes, AnUnexploredPlanetShowsTheRacesUnknownPlanetBrushes) {
    ReportRecorder reports;
    Planet* planet = Make();
    ASSERT_NE(planet, nullptr);
    planet->SetUpPlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo* local = planet->GetPlayerOrbitBodyInfos().Get(0);
    ASSERT_NE(local, nullptr);
    ASSERT_NE(Brushed("UnknownHud"), nullptr);
    ASSERT_NE(g_WindowPainter, nullptr);

    EXPECT_EQ(planet->GetHudIcon(), Brushed("UnknownHud"));
    EXPECT_EQ(planet->GetSmallHudIcon(), Brushed("UnknownSmall"));
    EXPECT_EQ(planet->GetInfoCardIcon(), Brushed("UnknownCard"));
    EXPECT_EQ(planet->GetPicture(), Brushed("UnknownPicture"));
    EXPECT_EQ(IconOf(planet), Brushed("UnknownMainView"));

    local->isExplored = true;
    // Seen now means that the record's frame equals that of the last sensor update; both
    // conditions are needed for the type's normal main-view icon.
    local->sensorSystemLastDetectedFrame = game.GetGalaxy().m_SensorSystem.lastUpdateFrame;
    EXPECT_EQ(planet->GetHudIcon(), Brushed("PlanetTerranHudIcon"));
    EXPECT_EQ(planet->GetSmallHudIcon(), Brushed("PlanetTerranSmallHudIcon"));
    EXPECT_EQ(planet->GetInfoCardIcon(), Brushed("PlanetTerranInfoCardIcon"));
    // The sample's second mesh entry has a picture of its own.
    EXPECT_EQ(planet->GetPicture(), Brushed(planet->GetMeshNameIndex() == 0 ? "PlanetTerranPicture" : "PlanetTerranPicture1"));
    EXPECT_EQ(IconOf(planet), Brushed("PlanetTerranMainViewIcon"));

    // Explored, but the local player's record is of an earlier sensor pass.
    local->sensorSystemLastDetectedFrame = game.GetGalaxy().m_SensorSystem.lastUpdateFrame - 1;
    EXPECT_EQ(IconOf(planet), Brushed("PlanetTerranUndetectedMainViewIcon"));
    EXPECT_EQ(planet->GetHudIcon(), Brushed("PlanetTerranHudIcon")) << "the HUD icons keep the explored type";
    // The whole walk must pass without a single report of any kind, not just without assertions.
    for (const auto& r : reports.All()) ADD_FAILURE() << std::string(r.text.begin(), r.text.end());
}

TEST_F(PlanetWithPlayers, TheAmbiencePlaysAtAnInhabitedPlanetFromThirtyFivePeopleOrAtOneThatCannotBeColonised) {
    Planet* planet = Make();
    // The query is made once; the sound is worked out anew from the planet's fields at each call
    // below, so the cases only rewrite those fields.
    IMovingSound& sound = *static_cast<Entity*>(planet)->GetIMovingSoundPtr();
    struct Case {
        int owner;
        float population;
        bool colonizable;
        bool plays;
    };
    // The threshold is inclusive: 35.0 plays and 34.9 does not. Population counts only with an
    // owner, as the third case shows, whereas a planet that cannot be colonised plays with or
    // without an owner, even at population 0.
    const Case cases[] = {
        {2, 35.0f, true, true},   {2, 34.9f, true, false}, {-1, 35.0f, true, false},
        {-1, 0.0f, false, true},  {2, 0.0f, false, true},
    };
    // The flag is in the definition shared by all planets of the type, so its old value is kept
    // and written back at the end of the test.
    IPlanetDefinition& definition = const_cast<IPlanetDefinition&>(*planet->planetDefinition);
    const bool wasColonizable = definition.isColonizable;
    // The local player sees the planet only while everything is visible here.
    GetAllEntitiesVisibleToggle().value = true;
    for (const Case& c : cases) {
        planet->playerOwnerIndex = c.owner;
        planet->resources.population = c.population;
        definition.isColonizable = c.colonizable;
        EXPECT_EQ(sound.GetCurrentSound() != nullptr, c.plays) << c.owner << " " << c.population << " " << c.colonizable;
    }
    // A planet the local player does not see is silent.
    GetAllEntitiesVisibleToggle().value = false;
    planet->playerOwnerIndex = 2;
    planet->resources.population = 35.0f;
    // The same owner and population played above, so silence here can only come from visibility.
    EXPECT_EQ(sound.GetCurrentSound(), nullptr);
    definition.isColonizable = wasColonizable;
    planet->playerOwnerIndex = -1;
}

TEST_F(PlanetWithPlayers, TheGalaxysTicksRunEveryPlanetsPeriodicStepEveryFiftyTicks) {
    // The rule constants start without this table, and the periodic step of an owned planet reads
    // the base allegiance by distance from it. Eleven entries cover distances 0 to 10.
    constants.baseAllegianceAtDistance.assign(11, 0.8f);
    // Each player's sensor summary counts the planets of every player, as a started game has it.
    for (int i = 0; i < 10; ++i) game.NormalPlayer(i).GetSensorInfo().SetPlayerCount(10);
    Galaxy& galaxy = game.GetGalaxy();
    game.SetGameTick(0);
    ReportRecorder reports;
    Entity* star = game.Create("Star");
    star->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    Planet* colonising = Make();
    colonising->SetParent(star);
    colonising->SetUpPlayerOrbitBodyInfo();
    // The colonisation is set up by hand: a player, a time of one second and a running timer
    // started at tick 0.
    colonising->colonizingPlayerIndex = 1;
    colonising->timeUntilColonized = 1.0f;
    colonising->beingColonizedTimer.Start();
    Planet* bombed = Make();
    bombed->SetParent(star);
    bombed->SetUpPlayerOrbitBodyInfo();
    bombed->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    // Set after the owner change, because that change gives the planet its colonisation health. An
    // owned planet with zero health is what the pass has to take away.
    bombed->health = 0.0f;
    // Drops the reports of the preparation, so that the check at the end judges the ticks alone.
    reports.Clear();
    // Steps through every tick of the range, both ends included, since jumping straight to a
    // multiple of 50 would not prove that the ticks between do nothing.
    auto runTicks = [&](int from, int to) {
        for (int tick = from; tick <= to; ++tick) {
            game.SetGameTick(tick);
            galaxy.Update(false);
        }
    };
    // Between the multiples of 50 the planets are left alone.
    runTicks(1, 49);
    EXPECT_EQ(bombed->playerOwnerIndex, 0);
    EXPECT_EQ(colonising->playerOwnerIndex, -1);
    // At tick 50 the bombed-down planet falls; half a second is too early for the colony.
    runTicks(50, 50);
    EXPECT_EQ(bombed->playerOwnerIndex, -1);
    EXPECT_EQ(colonising->playerOwnerIndex, -1);
    // At 1.0 s the colonisation time has not yet been passed; at 1.5 s it has.
    runTicks(51, 100);
    EXPECT_EQ(colonising->playerOwnerIndex, -1);
    // The colonising player is still noted at 1.0 s, so the attempt is pending and has not been
    // dropped. The elapsed time has to exceed the limit, and equality does not.
    EXPECT_EQ(colonising->colonizingPlayerIndex, 1);
    runTicks(101, 150);
    EXPECT_EQ(colonising->playerOwnerIndex, 1);
    // A finished colonisation clears the colonising player; otherwise the next pass would complete
    // it again.
    EXPECT_EQ(colonising->colonizingPlayerIndex, -1);
    // The colony's buff has no definition in this registry; that is all that is reported.
    for (const auto& r : reports.All()) {
        const std::string text(r.text.begin(), r.text.end());
        if (text.rfind("TimeSystem: GameTime Set.", 0) != 0 && text.find("BuffRecentlyColonized") == std::string::npos) {
            ADD_FAILURE() << text;
        }
    }
}

// Follows the scuttle state through checksum, text record and binary record. The count-down must
// be absent from all three, and a planet read from the record of a scuttled one must come back
// without a count-down.
TEST_F(PlanetEntity, APlanetCollidesAndIsScuttledUnderItsNameWithoutAScuttleInItsRecord) {
    Planet* planet = Make();
    planet->name = u"Terra";
    Entity* entity = planet;
    ASSERT_EQ(entity->GetICollidablePtr(), static_cast<ICollidable*>(planet));
    // A null partner is accepted, so a planet's answer does not depend on who it collides with.
    EXPECT_TRUE(entity->GetICollidablePtr()->CanCollideWith(nullptr));
    ASSERT_EQ(entity->GetIScuttlePtr(), static_cast<IScuttle*>(planet));
    EXPECT_FALSE(planet->IsScuttled());
    EXPECT_EQ(std::u16string(planet->GetScuttleName()), u"Terra");
    EXPECT_EQ(planet->GetBaseScuttleTime(), 0.0f) << "the planet data's scuttleTime; none loaded here";
    // The collision part's avoidance is the record's "avoidanceAcceleration"; the count-down
    // is no part of the record nor of the checksum.
    planet->m_avoidanceAcceleration = Vector3(0.25f, -1.0f, 0.5f);
    // Taken before the toggle, so that the comparison afterwards isolates the scuttle state as the
    // only change.
    const uint32_t before = planet->ComputeCheckSum();
    planet->ToggleScuttle();
    ASSERT_TRUE(planet->IsScuttled());
    EXPECT_EQ(planet->ComputeCheckSum(), before);
    const std::string text = game.RecordText([&](Archive& a) { planet->Write(a); });
    // Searches the text form for the keys themselves, because a round trip alone would not notice
    // a key that is written and then ignored.
    EXPECT_EQ(text.find("IsScuttled"), std::string::npos);
    EXPECT_EQ(text.find("ScuttleTimer"), std::string::npos);
    Planet* second = Make();
    Planet* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*planet, *second, *third));
    EXPECT_EQ(third->m_avoidanceAcceleration, Vector3(0.25f, -1.0f, 0.5f));
    EXPECT_FALSE(third->IsScuttled());
    Planet* loaded = Make();
    // The binary form is read by position and not by key, so a field written but not read would
    // shift everything behind it; the equal checksum rules that out.
    game.ReadRecord(game.RecordText([&](Archive& a) { planet->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), planet->ComputeCheckSum());
}

TEST_F(PlanetWithPlayers, AScuttledPlanetIsGivenUpInTheGalaxysFiftyTickPass) {
    constants.baseAllegianceAtDistance.assign(11, 0.8f);
    for (int i = 0; i < 10; ++i) game.NormalPlayer(i).GetSensorInfo().SetPlayerCount(10);
    Galaxy& galaxy = game.GetGalaxy();
    game.SetGameTick(0);
    Planet* planet = Make();
    planet->SetUpPlayerOrbitBodyInfo();
    planet->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    ReportRecorder reports;
    // No planet data is loaded, so the scuttle time is 0 and the count-down is over at once. The
    // planet still keeps its owner until the next pass at tick 50, where the change is carried
    // out.
    planet->ToggleScuttle();
    for (int tick = 1; tick <= 49; ++tick) {
        game.SetGameTick(tick);
        galaxy.Update(false);
    }
    EXPECT_EQ(planet->playerOwnerIndex, 0) << "not between the passes";
    game.SetGameTick(50);
    galaxy.Update(false);
    EXPECT_EQ(planet->playerOwnerIndex, -1) << "a count-down of no length has run out";
    // The pass also ends the scuttle, so that a later owner does not inherit it.
    EXPECT_FALSE(planet->IsScuttled());
    for (const auto& r : reports.All()) {
        const std::string line(r.text.begin(), r.text.end());
        // The time system's own notice is expected on every tick set by hand; everything else is a
        // failure.
        if (line.rfind("TimeSystem: GameTime Set.", 0) != 0) ADD_FAILURE() << line;
    }
}

TEST_F(PlanetWithPlayers, EnvoyBonusesDecayInThePlanetsTurnOfTheStaggeredPlanetUpdate) {
    // The timeout of 10 s matches tick 1000, where the loop below starts, so the bonus is due for
    // decay from the first turns on. The rate is negative because it is a change and not an amount
    // to take off.
    constants.planetaryEnvoyBonusMax = 5.0f;
    constants.planetaryEnvoyBonusTimeout = 10.0f;
    constants.planetaryEnvoyBonusDecayRate = -0.5f;
    constants.baseAllegianceAtDistance.assign(11, 0.8f);
    // Each player's sensor summary counts the planets of every player, as a started game has it.
    for (int i = 0; i < 10; ++i) game.NormalPlayer(i).GetSensorInfo().SetPlayerCount(10);
    Galaxy& galaxy = game.GetGalaxy();
    game.SetGameTick(0);
    ReportRecorder reports;
    Entity* star = game.Create("Star");
    star->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    Planet* planet = Make();
    planet->SetParent(star);
    planet->SetUpPlayerOrbitBodyInfo();
    planet->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    planet->allegiance = 0.8f;  // the base allegiance its colonisation would have given it
    // Player 1's bonus on player 0's planet starts at 1.0, well below the limit of 5, so the limit
    // does not affect it.
    planet->AddPlanetaryEnvoyBonus(1, 1.0f);
    ASSERT_EQ(planet->planetaryEnvoyInfo.size(), 1u);
    reports.Clear();
    // Each tick runs one step of the staggered updaters (its own tick counter); the decay
    // starts its clock on the first turn after the timeout and lowers the bonus on the next.
    for (int tick = 1000; tick < 1020; ++tick) {
        game.SetGameTick(tick);
        galaxy.Update(false);
    }
    ASSERT_EQ(planet->planetaryEnvoyInfo.size(), 1u);
    // The two bounds frame a small decay. Ticks 1000 to 1019 span 0.19 s, and at 0.5 a second the
    // loss stays under 0.1; a larger drop would mean that the ten seconds of waiting were counted
    // as decay.
    EXPECT_LT(planet->planetaryEnvoyInfo[0].bonus, 1.0f);
    EXPECT_GT(planet->planetaryEnvoyInfo[0].bonus, 0.9f);
    for (const auto& r : reports.All()) {
        const std::string text(r.text.begin(), r.text.end());
        if (text.rfind("TimeSystem: GameTime Set.", 0) != 0) ADD_FAILURE() << text;
    }
}

TEST_F(PlanetEntity, TheRuinTypeReplacesTheDefinitionAndTurnsThePlanetNeutral) {
    Planet* planet = Make();
    // Owner and health are written directly, giving the planet something to lose when it turns
    // into a ruin.
    planet->playerOwnerIndex = 2;
    planet->health = 100.0f;
    planet->ApplyDefinition();
    EXPECT_EQ(std::u16string(planet->GetDef()->name.GetName()), u"PlanetRuin");
    // The planet part's pointer must move along with the entity's definition; left behind, it
    // would go on describing the old type.
    EXPECT_EQ(planet->planetDefinition, &planet->GetPlanetDef()->planet);
    EXPECT_EQ(planet->playerOwnerIndex, -1);
    EXPECT_EQ(planet->health, 0.0f);

    // The ruin names no planet definition: reported, nothing changes.
    ReportRecorder reports;
    // The second call starts from the ruin type, whose ruin name is empty. The lookup finds no
    // planet definition, so the planet keeps the one it has and the failure is reported once.
    const EntityDef* before = planet->GetDef();
    planet->ApplyDefinition();
    EXPECT_EQ(planet->GetDef(), before);
    EXPECT_EQ(reports.CountAsserts(u"dynamic_cast<const PlanetDef*>(entityDef) != NULL"), 1);
}

// Removal does two things, taking the vehicle off the list and releasing it, and the second must
// not depend on the first. Planet entities serve as the vehicles, as the list takes any entity.
TEST_F(PlanetEntity, AnIncomingEntryVehicleLeavesTheListAndIsReleasedEvenWhenItWasNotListed) {
    Planet* planet = Make();
    Entity* listed = Make();
    Entity* stray = Make();
    Galaxy* galaxy = planet->GetGalaxy();
    ASSERT_NE(galaxy, nullptr);
    planet->incomingEntryVehicles.PushBack(listed);
    ReportRecorder reports;
    planet->RemoveIncomingEntryVehicle(listed);
    EXPECT_TRUE(planet->incomingEntryVehicles.IsEmpty());
    EXPECT_TRUE(galaxy->IsEntityReleased(listed));
    // The normal case is silent, so the single assertion counted below belongs to the unlisted
    // vehicle.
    EXPECT_TRUE(reports.IsEmpty());

    // A vehicle the planet does not know is reported and still released, so it does not linger.
    planet->RemoveIncomingEntryVehicle(stray);
    EXPECT_EQ(reports.CountAsserts(u"iEntryVehicle != incomingEntryVehicles.End()"), 1);
    EXPECT_TRUE(planet->incomingEntryVehicles.IsEmpty());
    EXPECT_TRUE(galaxy->IsEntityReleased(stray));
}

// Works in two halves: the current record goes through a full round trip, then its text is cut
// down to the older layout and read under two older version numbers. The reader has to skip the
// newer keys by version, since a key it expects and does not find would throw off all that follow.
TEST_F(PlanetEntity, TheRecordRoundTripsWithItsChecksumAndAnOldSaveSkipsTheNewerKeys) {
    Entity* star = game.Create("Star");
    star->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    Planet* planet = Make();
    planet->SetParent(star);
    planet->name = u"Terra";
    // Every field gets a value unlike its default, so a field that is skipped in reading cannot
    // pass by accident.
    planet->m_avoidanceAcceleration = Vector3(1.0f, 2.0f, 3.0f);
    planet->minorFactionPlayerIndex = 4;
    planet->playerOwnerIndex = 1;
    planet->creatorPlayerIndex = 1;
    planet->createrEntityId = 9;
    planet->health = 321.0f;
    planet->allegiance = 0.75f;
    planet->basis.Pos.SectorPosition = Vector3(5.0f, 6.0f, 7.0f);

    Planet* second = Make();
    Planet* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*planet, *second, *third));
    // The parent is saved as a reference and must lead back to the same star in the galaxy.
    EXPECT_EQ(third->GetParent(), star);
    EXPECT_EQ(std::u16string(third->name.CStr()), u"Terra");
    EXPECT_EQ(third->minorFactionPlayerIndex, 4);
    EXPECT_EQ(third->health, 321.0f);
    EXPECT_EQ(third->GetMeshNameIndex(), planet->GetMeshNameIndex());
    EXPECT_EQ(third->ComputeCheckSum(), planet->ComputeCheckSum());

    // A save before version 193 holds neither "minorFactionPlayerIndex" nor the order queue
    // (which stands between the orbit body's record and the children lists), nor the
    // abilities' source type,
    // and its planet part ends with the militia keys; writing always writes the current form.
    std::string text = game.RecordText([&](Archive& a) { planet->Write(a); });
    // Removes the first match only and fails when there is none, so a renamed key cannot silently
    // turn the cut-down text back into the current format. Order matters for text that occurs more
    // than once.
    const auto erase = [&text](const std::string& what) {
        const size_t at = text.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        text.erase(at, what.size());
    };
    const auto rename = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    erase("minorFactionPlayerIndex 4\n");
    erase("abilitySourceType \"Internal\"\n");
    // Finds the start of the orbit body's record right after the name's line; searching from there
    // keeps an earlier isDone from being taken for the order queue's beginning.
    const size_t nameEnd = text.find('\n', text.find("Name \"Terra\"")) + 1;
    const size_t orbitBodyEnd = text.find("isDone", nameEnd);
    const size_t children = text.find("numChildren");
    ASSERT_LT(text.find("initialRot"), orbitBodyEnd) << "the orbit body's record follows the name";
    ASSERT_LT(nameEnd, orbitBodyEnd);
    // The three positions must be in rising order, or the erase below would work with a wrapped
    // unsigned length and cut away far too much.
    ASSERT_LT(orbitBodyEnd, children);
    text.erase(orbitBodyEnd, children - orbitBodyEnd);
    // Those saves hold 221 game-event times.
    rename("lastGameEventTimeCount 227", "lastGameEventTimeCount 221");
    // The count went down from 227 to 221, so six time entries must go too; otherwise the reader
    // would meet leftover entries where the next key should be.
    for (int i = 0; i < 6; ++i) erase("lastGameEventTime 0.000000\n");
    rename("nextOutlawSpawnTime", "nextMilitiaSpawnTime");
    rename("outlawShips", "militiaShips");
    rename("outlawTargetPlanet", "militiaTargetPlanet");
    // Cuts everything from the units definition up to the ship request count, leaving that key in
    // place as the next one to be read.
    const size_t unitsDef = text.find("minorFactionUnitsDef");
    text.erase(unitsDef, text.find("shipRequestCount") - unitsDef);
    // 192 is the last version before the change and 150 lies well below it, so both the exact
    // boundary and an older save are tried.
    for (int version : {150, 192}) {
        Planet* old = Make();
        g_SaveGameVersion = version;
        {
            ReportRecorder reports;
            game.ReadRecord(TextRecordFile(text), [&](Archive& a) { old->Read(a); });
            for (const auto& r : reports.All()) ADD_FAILURE() << version << ": " << StringConvert::ToUtf8(r.text);
        }
        // The version is a global that other reads consult, so it is set back to -1 at once,
        // before any check can end the test.
        g_SaveGameVersion = -1;
        // The source planet had faction 4, so -1 shows that the value was neither read nor carried
        // over but left at its default.
        EXPECT_EQ(old->minorFactionPlayerIndex, -1) << version;
        EXPECT_EQ(std::u16string(old->name.CStr()), u"Terra");
        EXPECT_EQ(old->health, 321.0f) << "the keys after the gaps still match";
        EXPECT_EQ(old->allegiance, 0.75f);
        EXPECT_EQ(old->playerOwnerIndex, 1);
    }
}

// The directions have lengths 3 and 2, yet the points lie 500 from the centre: the length is
// ignored and only the direction counts. The flag chooses the shield instead of the mesh, and the
// shield works even before ReapplyMesh.
TEST_F(PlanetEntity, ARandomSurfacePointLiesOnTheShieldOrTheMeshAlongTheDirection) {
    Planet* planet = Make();
    const GalaxyPositionOffset none = planet->GetRandomSurfaceOffset(Vector3(0.0f, 0.0f, 3.0f), false, 0.0f);
    EXPECT_EQ(none.Space, 1);
    EXPECT_EQ(none.Offset.GetLength(), 0.0f) << "no mesh set up: the centre";
    const GalaxyPositionOffset shield = planet->GetRandomSurfaceOffset(Vector3(0.0f, 0.0f, 3.0f), true, 0.0f);
    ASSERT_NE(planet->GetShieldMesh(), nullptr);
    // With the mock the shield's radius is 500 as well, so the point lies at 500 along z.
    EXPECT_NEAR(shield.Offset.z, 500.0f, 1e-3f);
    planet->ReapplyMesh();
    ASSERT_NE(planet->GetMesh(), nullptr);
    const GalaxyPositionOffset onMesh = planet->GetRandomSurfaceOffset(Vector3(2.0f, 0.0f, 0.0f), false, 0.0f);
    EXPECT_NEAR(onMesh.Offset.x, 500.0f, 1e-3f) << "a ray that misses gives the bounding radius";
    ReportRecorder reports;
    // A spread of 1.6 radians is just above half pi, about 1.5708, and is reported; a spread that
    // wide could turn the direction to the far side.
    planet->GetRandomSurfaceOffset(Vector3(1.0f, 0.0f, 0.0f), false, 1.6f);
    EXPECT_EQ(reports.CountAsserts(u"angleVarianceInRadians < MathConst::HalfPi()"), 1);
}

TEST_F(PlanetEntity, ASavedParentThatIsNoParentIsForgottenWithAReport) {
    Planet* planet = Make();
    // A bare entity has no parent part, so it is a real object of the wrong kind. It is written
    // straight into the slot, since a normal call to set the parent would be the wrong way to get
    // it there.
    Entity plain;
    *planet->GetParentSlot() = &plain;
    ReportRecorder reports;
    // The galaxy's check after a load asks the orbit-body part; the planet's own checks run.
    planet->GetIOrbitBodyPtr()->CheckSavedReferences();
    // The bad reference is dropped instead of kept, so later code that walks up the parents meets
    // null and not an entity without a parent part.
    EXPECT_EQ(planet->GetParent(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"parent->GetIParentPtr() != NULL"), 1);
}

TEST_F(PlanetEntity, TheChecksumLogLineNamesEveryTerm) {
    Planet* planet = Make();
    // The name term is the sum of the character codes: A is 65 and B is 66, which gives the 131
    // expected below.
    planet->name = u"AB";
    const std::u16string line = game.CheckSumLine(*planet);
    // The checksum is printed as a signed number, so the expected text casts it to int as well.
    // Entity number and checksum are read from the planet, because neither is known in advance.
    const std::u16string prefix =
        u"Planet ID-" + StringConvert::FromUtf8(std::to_string(planet->GetEntityID())) + u", C-" +
        StringConvert::FromUtf8(std::to_string(static_cast<int>(planet->ComputeCheckSum()))) + u", B-";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << StringConvert::ToUtf8(line);
    EXPECT_NE(line.find(u", Na-131, Ob="), std::u16string::npos) << StringConvert::ToUtf8(line);
    // The double dash is the separator followed by the value -1, for a planet without a minor
    // faction. The name key Na occurs twice in the line with different meanings, so both searches
    // include their neighbours.
    EXPECT_NE(line.find(u", MF--1 , Na-"), std::u16string::npos);
    EXPECT_EQ(line.back(), u'\n');
}

// Beyond its pip-cloud distance a planet's icon brings the icons of its module, friendly and
// enemy ship clouds that hold entities, each centred on the planet's icon by its definition's
// area; the planets cloud and empty clouds bring none.
class PlanetPipCloudIcons : public HeadlessGameTest {
protected:
    // Creates the four cloud definitions from one sample by changing only the type, so they share
    // the same icon area. The mesh mock is in place before any planet is made.
    void SetUp() override {
        {
            ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            g_MeshSystem->SetMock(info);
        }
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        for (const char* type : {"Planets", "Modules", "FriendlyShips", "EnemyShips"}) {
            game.AddSampleDefinition(std::string("PipCloud") + type, "PipCloud.entity",
                                     {{"pipCloudType \"FriendlyShips\"", std::string("pipCloudType \"") + type + "\""}});
        }
        game.LoadRegistry();
        constants.planetRadiusMultiplier = 2.0f;
        SetPlanetRuleConstants(&constants);
    }
    void TearDown() override {
        SetPlanetRuleConstants(nullptr);
        g_MeshSystem->ClearMock();
    }
    PlanetRuleConstants constants;
};

TEST_F(PlanetPipCloudIcons, AFarPlanetShowsTheIconsOfItsCloudsThatHoldEntities) {
    ReportRecorder quiet;
    FakeRenderScene scene;
    auto* planet = static_cast<Planet*>(game.Create("PlanetA"));
    PipCloudContainer& clouds = planet->GetPipCloudContainer();
    // The clouds are entities of their own, so they must be created and then processed by the
    // galaxy before the container is asked for them.
    clouds.CreatePipClouds(game.GetGalaxy(), planet);
    game.ProcessCreated();
    ASSERT_NE(clouds.GetIPipCloud(PipCloudType::FriendlyShips), nullptr);
    Entity* ship = game.Create("PlanetA");
    // The same entity is put into the friendly ships and the planets cloud. Both then hold
    // something, and only the cloud's type can explain why the planets cloud brings no icon.
    clouds.GetIPipCloud(PipCloudType::FriendlyShips)->entities.PushBack(ship);
    clouds.GetIPipCloud(PipCloudType::Planets)->entities.PushBack(ship);
    RenderVisibility& seen = planet->IRender::GetVisibility(0);
    // The stamp marks the stored distance as belonging to the current frame; with an old stamp the
    // distance of a million below would not count as this frame's value.
    seen.distanceStamp = scene.frameStamp;
    seen.distanceToCamera = 1.0e6f;
    planet->AddIconToCamera(0, Point{200, 100}, 0.5f);
    std::vector<Entity*> iconEntities;
    for (const auto& icon : scene.icons) iconEntities.push_back(icon.entity);
    // The order is part of the check: the planet's own icon comes first and the cloud's second,
    // and the lines below rely on that when they index the list.
    EXPECT_EQ(iconEntities, (std::vector<Entity*>{planet, clouds.GetPipCloud(PipCloudType::FriendlyShips)}));
    // The check above does not stop the test when it fails, so this condition keeps the indexing
    // within the list.
    if (scene.icons.size() == 2u) {
        const Rectangle offset = clouds.GetIPipCloud(PipCloudType::FriendlyShips)->def->mainViewIconAreaOffsetFromCenter;
        const Rectangle area = scene.icons[1].area;
        const Rectangle own = scene.icons[0].area;
        // Taking the cloud's offset from its area must give the centre of the planet's icon. If
        // that icon ran from 190 to 210, the centre would be 200, and an offset of -8 would place
        // the cloud's left edge at 192.
        EXPECT_EQ(area.left - offset.left, own.left + (own.right - own.left) / 2) << "centred on the planet's icon";
        EXPECT_EQ(area.top - offset.top, own.top + (own.bottom - own.top) / 2);
        EXPECT_FLOAT_EQ(scene.icons[1].value, 0.5f);
    }
    // The lists are emptied by hand, because the entity was never really in these clouds and
    // should not be found there when the galaxy is torn down.
    clouds.GetIPipCloud(PipCloudType::FriendlyShips)->entities.Clear();
    clouds.GetIPipCloud(PipCloudType::Planets)->entities.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
