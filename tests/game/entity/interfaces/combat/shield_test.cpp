// The shield part: the shield mesh of its definition, obtained at construction and given back
// at destruction.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/combat/shield_definition.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(ShieldPart, AnEmptyNameGivesNoMeshAndAMissingOneReleasesNothing) {
    HeadlessGame game;
    IShieldDefinition definition;
    definition.renderShield = false;
    {
        IShield shield(&definition);
        EXPECT_EQ(shield.GetShieldMesh(), nullptr);
        EXPECT_FALSE(shield.IsShieldRendered());
    }
    definition.shieldMeshName = u"NoSuchShield";
    ReportRecorder reports;
    {
        IShield shield(&definition);
        EXPECT_EQ(shield.GetShieldMesh(), nullptr);
    }
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_pShieldMesh != NULL"});
    ASSERT_FALSE(reports.Errors().empty());
    bool named = false;
    for (const std::u16string& error : reports.Errors()) named = named || error.find(u"NoSuchShield") != std::u16string::npos;
    EXPECT_TRUE(named);
}

TEST(ShieldPart, TheDefinitionsMeshIsObtainedAndGivenBack) {
    HeadlessGame game;
    // A mesh system of stand-ins for this test only.
    MeshSystem meshes;
    {
        ReportRecorder reports;
        meshes.SetMock(MeshSystem::MockInfo());
    }
    MeshSystem* const saved = g_MeshSystem;
    g_MeshSystem = &meshes;
    IShieldDefinition definition;
    definition.shieldMeshName = u"Shield_Large";
    {
        IShield shield(&definition);
        ASSERT_NE(shield.GetShieldMesh(), nullptr);
        EXPECT_TRUE(shield.IsShieldRendered());
    }  // the stand-in is destroyed when given back; the sanitizer reports a leak otherwise
    g_MeshSystem = saved;
}

}  // namespace
}  // namespace Zorv::Testing
