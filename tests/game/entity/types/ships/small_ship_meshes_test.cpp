// The small ships load their meshes with the texture-quality settings of their kind: fighters,
// cannon shells, entry vehicles and debris with the ship settings, space mines with the module
// settings. The stand-in meshes keep the options they were asked for.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh.h"
#include "game/entity/interfaces/combat/debris.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/types/ships/frigate.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

class SmallShipMeshesTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("FighterA", "Fighter.entity");
        game.AddSampleDefinition("ShellA", "CannonShell.entity");
        game.AddSampleDefinition("EntryA", "EntryVehicle.entity");
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        game.AddSampleDefinition("DebrisA", "Debris.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
    }
};

struct ExpectedOptions {
    bool textureLoad, second;
    int color, data, bump;
};
// The settings "TextureQualityForShipColor", "...Data", "...Bump" and the module's three.
constexpr ExpectedOptions kShip{true, true, 19, 20, 21};
constexpr ExpectedOptions kModule{true, true, 22, 23, 24};

void ExpectOptions(const Mesh* mesh, const ExpectedOptions& expected, const std::string& what) {
    ASSERT_NE(mesh, nullptr) << what;
    const MeshCreationParams& params = mesh->GetCreationParams();
    EXPECT_EQ(params.textureLoadOption, expected.textureLoad) << what;
    EXPECT_EQ(params.secondFlag, expected.second) << what;
    EXPECT_EQ(params.diffuseQualitySettingIndex, expected.color) << what;
    EXPECT_EQ(params.selfIlluminationQualitySettingIndex, expected.data) << what;
    EXPECT_EQ(params.normalQualitySettingIndex, expected.bump) << what;
}

TEST_F(SmallShipMeshesTest, EachKindAsksForItsMeshWithItsTextureQualitySettings) {
    EXPECT_EQ(std::u16string(Settings::GetKeyName(19)), u"TextureQualityForShipColor");
    EXPECT_EQ(std::u16string(Settings::GetKeyName(23)), u"TextureQualityForModuleData");
    const struct {
        const char* definition;
        ExpectedOptions expected;
    } cases[] = {
        {"FighterA", kShip},
        {"ShellA", kShip},
        {"EntryA", kShip},
        {"MineA", kModule},
    };
    for (const auto& c : cases) {
        Entity* entity = game.Create(c.definition);
        ASSERT_NE(entity, nullptr) << c.definition;
        ASSERT_NE(entity->GetIMeshPtr(), nullptr) << c.definition;
        ExpectOptions(entity->GetIMeshPtr()->GetMesh(), c.expected, c.definition);
    }
}

TEST_F(SmallShipMeshesTest, DebrisAsksForItsMeshWithTheShipSettings) {
    Entity* wreck = NewCapitalShip();
    Entity* debris = game.Create("DebrisA");
    ASSERT_NE(debris, nullptr);
    IDebris* fragment = debris->GetIDebrisPtr();
    ASSERT_NE(fragment, nullptr);
    fragment->Initialize(u"DebrisMeshA", wreck);
    ExpectOptions(fragment->GetDebrisMesh(), kShip, "a fragment");
    // A loaded fragment takes its mesh by its saved name, alike.
    fragment->SetMeshByName(u"DebrisMeshB");
    ExpectOptions(fragment->GetDebrisMesh(), kShip, "a loaded fragment");
}

// The ships that change their mesh with research and level take it with the ship settings too.
TEST_F(SmallShipMeshesTest, CapitalShipsTitansAndFrigatesAskWithTheShipSettings) {
    CapitalShip* ship = NewCapitalShip();
    Titan* titan = NewTitan();
    auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
    ASSERT_NE(frigate, nullptr);
    {
        Testing::ReportRecorder quiet;  // the sample's later entries name research absent here
        ship->UpdateMesh(ship);
        titan->UpdateMesh(titan);
        frigate->UpdateMesh(frigate);
    }
    ExpectOptions(ship->GetMesh(), kShip, "a capital ship");
    ExpectOptions(titan->GetMesh(), kShip, "a titan");
    ExpectOptions(frigate->GetMesh(), kShip, "a frigate");
}

}  // namespace
}  // namespace Zorv
