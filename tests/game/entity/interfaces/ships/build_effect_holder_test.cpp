// The build effects of a ship factory: the build points collected once per definition from
// the first loaded mesh, the "ShipBuild" point, the effects started for a current request and
// let go without one, and the titan's research cap.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/render/mesh/mesh.h"
#include "game/entity/interfaces/ships/build_effect_holder.h"
#include "production_fixture.h"
#include "support/fake_render_scene.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"
#include "engine/string/string_library.h"

namespace Zorv {
namespace {

using Testing::FactoryTestEntity;
using Testing::ReportRecorder;

// Runs a factory's build effects on mesh data written and loaded by the test itself. LoadMesh
// makes a mesh with the given point names, SetupEffects turns its build points into the
// definition's list of effects, UpdateEffects starts them while a request is current, and clearing
// the request lets them go. A factory needs its mesh before the setup and its request before the
// update that is to start something. Factories given the one `shared` definition read and fill the
// same list, so what one of them collects or empties shows in the other.
class BuildEffectHolderTest : public Testing::ProductionTest {
protected:
    // A loaded mesh with the named points.
    Mesh& LoadMesh(const std::vector<std::string>& pointNames) {
        // The mesh is written as text so that a test can choose its points. It has no materials,
        // vertices or triangles, because these tests look at nothing but the points.
        std::string t = "TXT2\nVyreArchiveVersion 194\nMeshData\n\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n";
        t += "\tBoundingRadius 5.000000\n\tMaxBoundingExtents [ 1.0 1.0 1.0 ]\n\tMinBoundingExtents [ -1.0 -1.0 -1.0 ]\n";
        // The count comes from the same vector as the loop below, so it agrees with the number of
        // point blocks; an empty list gives 0 and no blocks.
        t += "\tNumMaterials 0\n\tNumPoints " + std::to_string(pointNames.size()) + "\n";
        for (size_t i = 0; i < pointNames.size(); ++i) {
            // The points lie along the x axis one unit apart, starting at 1: the point with index
            // 2 stands at x = 3.
            t += "\tPoint\n\t\tDataString \"" + pointNames[i] + "\"\n\t\tPosition [ " + std::to_string(i + 1) +
                 ".0 0.0 0.0 ]\n\t\tOrientation\n\t\t\t[ 1.0 0.0 0.0 ]\n\t\t\t[ 0.0 1.0 0.0 ]\n\t\t\t[ 0.0 0.0 1.0 ]\n";
        }
        t += "\tNumVertices 0\n\tNumTriangles 0\n";
        for (const char* d : {"UP", "DOWN", "LEFT", "RIGHT", "FRONT", "BACK"}) {
            t += std::string("\tNumCachedVertexIndicesInDirection:") + d + " 0\n";
        }
        // Numbered by the meshes loaded so far (factory0.mesh, factory1.mesh), so a second mesh in
        // a test does not overwrite the file of the first.
        const std::string name = "factory" + std::to_string(loaded.size()) + ".mesh";
        folder.WriteBytes(name, t);
        // Appending to a deque leaves the existing elements where they are, so references returned
        // earlier, and the pointers given to SetMesh, stay valid when further meshes are loaded.
        Mesh& mesh = loaded.emplace_back(MeshCreationParams());
        mesh.GetData().LoadFromFile(folder.Wide(name).c_str());
        // A fatal ASSERT needs a function that returns void; here a failed load is recorded and
        // the mesh is returned all the same.
        EXPECT_TRUE(mesh.GetData().IsLoaded());
        return mesh;
    }

    Testing::TempFolder folder;
    std::deque<Mesh> loaded;
    IBuildEffectHolderDef shared;
};

TEST_F(BuildEffectHolderTest, TwelveBuildPointsGiveTenEffectsAndTwoReports) {
    std::vector<std::string> points;
    for (int i = 0; i < 12; ++i) points.push_back("Build-Sparks" + std::to_string(i));
    // The build points take the indexes 0 to 11, so this one has index 12. It must be found
    // although the list of effects is already full.
    points.push_back("ShipBuild");
    FactoryTestEntity& factory = factories.emplace_back(1, PlanetModuleRoleType::FRIGATEFACTORY, &shared);
    factory.SetMesh(&LoadMesh(points));
    ReportRecorder reports;
    factory.SetupEffects();
    // Ten of the twelve points fit; the points with index 10 and 11 give one report each.
    EXPECT_EQ(reports.Errors().size(), 2u);
    ASSERT_EQ(shared.effectDefs.Size(), 10);
    EXPECT_TRUE(shared.areEffectDefsFound);
    EXPECT_EQ(shared.effectDefs[0].meshPointIndex, 0);
    // The effect's name is what follows "Build-" in the point's name: "Build-Sparks3" becomes
    // "Sparks3".
    EXPECT_EQ(std::u16string(shared.effectDefs[3].particleSimulation.GetName()), u"Sparks3");
    EXPECT_EQ(factory.GetEffectCount(), 10);
    EXPECT_EQ(factory.shipBuildMeshPointIndex, 12);
}

TEST_F(BuildEffectHolderTest, AMeshWithoutBuildPointsStillHasItsShipBuildPoint) {
    FactoryTestEntity& factory = factories.emplace_back(1, PlanetModuleRoleType::FRIGATEFACTORY, &shared);
    factory.SetMesh(&LoadMesh({"Exhaust", "ShipBuild"}));
    factory.SetupEffects();
    EXPECT_EQ(factory.GetEffectCount(), 0);
    // "Exhaust" takes index 0 and makes no effect, but it still counts when the ship's point is
    // numbered.
    EXPECT_EQ(factory.shipBuildMeshPointIndex, 1);
    // Without a mesh nothing is collected and the next setup tries again.
    FactoryTestEntity& bare = factories.emplace_back(2, PlanetModuleRoleType::FRIGATEFACTORY);
    // This factory was given no definition, so the outcome is read from its own `ownEffects`.
    bare.SetupEffects();
    EXPECT_FALSE(bare.ownEffects.areEffectDefsFound);
    EXPECT_EQ(bare.shipBuildMeshPointIndex, -1);
}

TEST_F(BuildEffectHolderTest, TheSecondFactoryOfADefinitionReusesItsList) {
    FactoryTestEntity& first = factories.emplace_back(1, PlanetModuleRoleType::FRIGATEFACTORY, &shared);
    first.SetMesh(&LoadMesh({"Build-A", "Build-B"}));
    first.SetupEffects();
    FactoryTestEntity& second = factories.emplace_back(2, PlanetModuleRoleType::FRIGATEFACTORY, &shared);
    second.SetMesh(&LoadMesh({"Build-C"}));
    second.SetupEffects();
    EXPECT_EQ(shared.effectDefs.Size(), 2);
    // The second factory's mesh has a single build point, yet it gets two effects: the flag in the
    // shared definition was already set, so "Build-C" was not collected.
    EXPECT_EQ(second.GetEffectCount(), 2);
    // Emptying (a mesh change) makes the next setup collect from the new mesh.
    second.EmptyEffects();
    // The flag is cleared in the shared definition and not just in the one factory, so it concerns
    // every factory that uses that definition.
    EXPECT_FALSE(shared.areEffectDefsFound);
    second.SetupEffects();
    // The list is replaced, not extended: "Build-C" alone remains of what would otherwise be three
    // entries.
    EXPECT_EQ(shared.effectDefs.Size(), 1);
    first.EmptyEffects();
}

TEST_F(BuildEffectHolderTest, ARequestStartsTheEffectsAndClearingLetsThemGo) {
    Testing::FakeRenderScene scene;
    scene.enabledCameras = {0};
    FactoryTestEntity& factory = factories.emplace_back(1, PlanetModuleRoleType::FRIGATEFACTORY, &shared);
    factory.SetGalaxy(&game.GetGalaxy());
    factory.SetMesh(&LoadMesh({"Build-A", "Build-B"}));
    factory.SetupEffects();
    // The factory keeps the address of the request, so the request has to live for as long as it
    // is the current one.
    ShipRequest request(EntityDefName(), EntityDefName(), Name(u"FrigateTechLight"), 0);
    // An update without a current request leaves the effects unstarted.
    factory.UpdateEffects();
    EXPECT_EQ(factory.GetReference(0).effect, nullptr);
    factory.SetCurrentBuildRequest(&request);
    // The request starts nothing by itself; the next frame does.
    EXPECT_EQ(factory.GetReference(0).effect, nullptr);
    factory.UpdateEffects();
    ASSERT_NE(factory.GetReference(0).effect, nullptr);
    EXPECT_NE(factory.GetReference(1).effect, nullptr);
    factory.SetCurrentBuildRequest(nullptr);
    // Clearing works at once, with no UpdateEffects in between, unlike starting.
    EXPECT_EQ(factory.GetReference(0).effect, nullptr);
    EXPECT_EQ(factory.GetReference(1).effect, nullptr);
    // A second clear finds nothing to let go.
    factory.SetCurrentBuildRequest(nullptr);
    EXPECT_EQ(factory.currentBuildRequest, nullptr);
}

TEST_F(BuildEffectHolderTest, ATitanAtItsResearchCapIsNoLongerKeptAlive) {
    FactoryTestEntity& factory = factories.emplace_back(1, PlanetModuleRoleType::TITANFACTORY, &shared);
    factory.SetGalaxy(&game.GetGalaxy());
    // The fixture gives its players a cap of 1. It is lowered here so that a half-built titan
    // stands exactly at the cap.
    SetResearch(0, ResearchFloatModifierType::TitanConstructionCap, 0.5f);
    ShipRequest titan(Name(u"TitanA"), EntityDefName(), EntityDefName(), 0);
    factory.SetCurrentBuildRequest(&titan);
    // Changed after the request was handed over: the factory reads the percentage through its
    // pointer when it is asked, so the new value counts immediately.
    titan.ConstructionPercentage = 0.5f;
    // Reaching the cap is enough: 0.5 against a cap of 0.5 ends the effects, while 0.49 below
    // keeps them.
    EXPECT_FALSE(factory.AreEffectsKeptAlive());
    titan.ConstructionPercentage = 0.49f;
    EXPECT_TRUE(factory.AreEffectsKeptAlive());
    ShipRequest frigate(EntityDefName(), EntityDefName(), Name(u"FrigateTechLight"), 0);
    frigate.ConstructionPercentage = 0.9f;
    factory.SetCurrentBuildRequest(&frigate);
    // At 0.9 the frigate is well past 0.5 and is still kept alive, since the cap concerns titans
    // alone.
    EXPECT_TRUE(factory.AreEffectsKeptAlive());
    factory.SetCurrentBuildRequest(nullptr);
    EXPECT_FALSE(factory.AreEffectsKeptAlive());
}

TEST_F(BuildEffectHolderTest, TheBuilderTellsTheFactoryWhatItBuilds) {
    Testing::BuilderTestEntity& planet = NewPlanet(0);
    FactoryTestEntity& module = NewModule(planet, PlanetModuleRoleType::FRIGATEFACTORY, 0);
    planet.AddFrigateRequest(Name(u"FrigateTechLight"), 0);
    planet.Update(0.5f);
    // The module points at the very entry in the planet's list, not at a copy of it.
    EXPECT_EQ(module.currentBuildRequest, &planet.GetRequests().front());
    planet.RemoveRequest(EntityDefName(), EntityDefName(), Name(u"FrigateTechLight"), 0);
    // Removing the entry must also clear the module's pointer, which would otherwise refer to a
    // request that is no longer in the list.
    EXPECT_EQ(module.currentBuildRequest, nullptr);
}


// Where a factory shows its build: the report for a build point beyond the tenth names the
// entity, the mesh, the point, the effect and the limit; the ship under construction stands at
// the first point named exactly "ShipBuild"; a mesh change collects the points of the new mesh
// and keeps what the factory builds.


TEST_F(BuildEffectHolderTest, EachPointBeyondTheTenthIsReportedWithItsNamesAndTheLimit) {
    std::vector<std::string> points;
    // Eleven points have the indexes 0 to 10, so exactly one, "Build-Weld10", is beyond the limit.
    for (int i = 0; i < 11; ++i) points.push_back("Build-Weld" + std::to_string(i));
    FactoryTestEntity& factory = factories.emplace_back(1, PlanetModuleRoleType::FRIGATEFACTORY, &shared);
    factory.SetMesh(&LoadMesh(points));
    ReportRecorder reports;
    factory.SetupEffects();
    ASSERT_EQ(reports.Errors().size(), 1u);
    const std::u16string text = reports.Errors()[0];
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(text.rfind(u"*** No more room for 'Build' effect.\n\nEntity: ", 0), 0u) << StringConvert::ToUtf8(text);
    EXPECT_NE(text.find(u"\nMesh: "), std::u16string::npos) << StringConvert::ToUtf8(text);
    const std::u16string tail = u"\nMesh Point: Build-Weld10\nEffect Name: Weld10\nMax Count: 10\n";
    // Guards the subtraction below: the sizes are unsigned, so a text shorter than the tail would
    // wrap around to a huge position.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << StringConvert::ToUtf8(text);
    EXPECT_EQ(shared.effectDefs.Size(), 10);
    EXPECT_EQ(std::u16string(shared.effectDefs[9].particleSimulation.GetName()), u"Weld9");
    EXPECT_EQ(shared.effectDefs[9].meshPointIndex, 9);
}

TEST_F(BuildEffectHolderTest, TheShipStandsAtTheFirstPointNamedExactlyShipBuild) {
    struct Row {
        const char* name;
        std::vector<std::string> points;
        int shipBuild;
    };
    // The expected index is the position in the row's own list, and -1 means that no name matched.
    // In the first row two spellings in other case are passed over, which leaves index 2.
    const Row rows[] = {
        {"other case first", {"shipbuild", "SHIPBUILD", "ShipBuild"}, 2},
        {"first of two", {"Build-A", "ShipBuild", "ShipBuild"}, 1},
        {"longer names do not count", {"ShipBuild2", "ShipBuil", " ShipBuild"}, -1},
        {"no points", {}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made without the shared definition, so a list collected for one row cannot stand in for
        // the next.
        FactoryTestEntity& factory = factories.emplace_back(1, PlanetModuleRoleType::FRIGATEFACTORY);
        factory.SetMesh(&LoadMesh(row.points));
        factory.SetupEffects();
        EXPECT_EQ(factory.shipBuildMeshPointIndex, row.shipBuild);
    }
}

TEST_F(BuildEffectHolderTest, AMeshChangeCollectsTheNewPointsAndKeepsTheRequest) {
    Testing::FakeRenderScene scene;
    scene.enabledCameras = {0};
    FactoryTestEntity& factory = factories.emplace_back(1, PlanetModuleRoleType::FRIGATEFACTORY, &shared);
    factory.SetGalaxy(&game.GetGalaxy());
    factory.SetMesh(&LoadMesh({"Build-A", "ShipBuild"}));
    factory.SetupEffects();
    ShipRequest request(EntityDefName(), EntityDefName(), Name(u"FrigateTechLight"), 0);
    factory.SetCurrentBuildRequest(&request);
    factory.UpdateEffects();
    ASSERT_NE(factory.GetReference(0).effect, nullptr);
    // The mesh changes: the holder is emptied and set up again on the new mesh.
    factory.EmptyEffects();
    // The emptying above has to come before the new setup; with the found flag still set, the old
    // list with "Build-A" at index 0 would be reused.
    factory.SetMesh(&LoadMesh({"Hull", "ShipBuild", "Build-B", "Build-C"}));
    factory.SetupEffects();
    EXPECT_EQ(factory.currentBuildRequest, &request);
    ASSERT_EQ(shared.effectDefs.Size(), 2);
    // Indexes count all points of the mesh, not just the build points: "Hull" and "ShipBuild" come
    // first, so "Build-B" is 2.
    EXPECT_EQ(shared.effectDefs[0].meshPointIndex, 2);
    EXPECT_EQ(shared.effectDefs[1].meshPointIndex, 3);
    EXPECT_EQ(factory.shipBuildMeshPointIndex, 1);
    ASSERT_EQ(factory.GetEffectCount(), 2);
    // The next frame starts the effects at the new points.
    factory.UpdateEffects();
    // The request was not set again; the one kept through the mesh change is enough to start
    // these.
    EXPECT_NE(factory.GetReference(0).effect, nullptr);
    EXPECT_NE(factory.GetReference(1).effect, nullptr);
    // The factory outlives the local request and scene, so it gives up both the request and the
    // effects before they go out of scope.
    factory.SetCurrentBuildRequest(nullptr);
}

}  // namespace
}  // namespace Zorv
