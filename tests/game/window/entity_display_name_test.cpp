// The names the player sees: the empty text for no entity, the undetected texts for what the
// local player has not discovered, a definition's name for its dummy, the stage an upgrade
// would give, and a definition named through its dummy entity.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/window/hudwindows/entity_display_name.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

class EntityDisplayNames : public testing::Test {
protected:
    void SetUp() override {
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 5\n"
                           "StringInfo\n\tID \"IDS_UNDETECTED_PLANET_NAME\"\n\tValue \"Unknown Planet\"\n"
                           "StringInfo\n\tID \"IDS_UNDETECTED_ENTITY_NAME\"\n\tValue \"Unknown\"\n"
                           "StringInfo\n\tID \"IDS_PLANETTYPE_TERRAN\"\n\tValue \"Terran\"\n"
                           "StringInfo\n\tID \"IDS_TU_STAGE1\"\n\tValue \"Second Stage\"\n"
                           "StringInfo\n\tID \"IDS_TU_STAGE2\"\n\tValue \"Last Stage\"\n");
        g_StringSystem->StartUp();
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("TitanUpgradeA", "TitanUpgrade.entity");
        game.LoadRegistry();
    }
    void TearDown() override {
        g_StringSystem->ShutDown();
        g_MeshSystem = previousMeshes;
    }
    HeadlessGame game;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
};

TEST_F(EntityDisplayNames, NoEntityHasTheEmptyTextNotTheUndetectedOne) {
    EXPECT_EQ(GetEntityDisplayName(nullptr), u"");
}

TEST_F(EntityDisplayNames, APlanetShowsItsNameOnlyOnceExploredAndItsDummyShowsItsType) {
    game.CreateNormalPlayers(1, 0);
    Entity* planet = game.Create("PlanetA");
    EXPECT_EQ(GetEntityDisplayName(planet), u"Unknown Planet");
    const Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"PlanetA"), -1);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(GetEntityDisplayName(dummy), u"Terran");
    EXPECT_EQ(GetEntityDefDisplayName(EntityDefName(u"PlanetA")), u"Unknown");
}

TEST_F(EntityDisplayNames, AnUpgradeIsNamedByTheStageBuyingItGivesClampedToTheLast) {
    Entity* upgrade = game.Create("TitanUpgradeA");
    ITitanUpgrade* part = upgrade->GetITitanUpgradePtr();
    ASSERT_NE(part, nullptr);
    part->currentStage = 1;
    EXPECT_EQ(GetEntityDisplayName(upgrade), u"Last Stage");
    part->currentStage = 2;
    EXPECT_EQ(GetEntityDisplayName(upgrade), u"Last Stage");
    part->currentStage = 0;
    EXPECT_EQ(GetEntityDisplayName(upgrade), u"Second Stage");
}

}  // namespace
}  // namespace Zorv::Testing
