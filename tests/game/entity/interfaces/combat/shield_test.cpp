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

// A null mesh must be harmless through the whole life of the part: each block builds a shield,
// reads it and destroys it, first with the name left at its default, then with a name that matches
// no mesh.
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
    // Recording starts only now, so the reports checked below come from the missing name and not
    // from the first shield.
    ReportRecorder reports;
    {
        IShield shield(&definition);
        EXPECT_EQ(shield.GetShieldMesh(), nullptr);
    }
    // The whole list is compared after the shield is gone, so a second assert, even one raised by
    // its destruction, would fail here.
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_pShieldMesh != NULL"});
    ASSERT_FALSE(reports.Errors().empty());
    bool named = false;
    // One error containing the name is enough; its wording and the number of errors are left open.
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
        // The inner scope destroys the shield while g_MeshSystem still points at the system that
        // supplied its mesh; restoring the pointer has to wait until then.
        IShield shield(&definition);
        ASSERT_NE(shield.GetShieldMesh(), nullptr);
        EXPECT_TRUE(shield.IsShieldRendered());
    }  // the stand-in is destroyed when given back; the sanitizer reports a leak otherwise
    g_MeshSystem = saved;
}

TEST(ShieldPart, TheMeshIsAskedForWithoutQualitySettingsAndMustHaveNoTextures) {
    HeadlessGame game;
    IShieldDefinition definition;
    {
        // A stand-in keeps the options it was asked for.
        MeshSystem meshes;
        {
            ReportRecorder reports;
            meshes.SetMock(MeshSystem::MockInfo());
        }
        MeshSystem* const saved = g_MeshSystem;
        g_MeshSystem = &meshes;
        definition.shieldMeshName = u"Shield_Large";
        {
            IShield shield(&definition);
            ASSERT_NE(shield.GetShieldMesh(), nullptr);
            const MeshCreationParams& params = shield.GetShieldMesh()->GetCreationParams();
            EXPECT_TRUE(params.textureLoadOption);
            EXPECT_FALSE(params.secondFlag);
            // An index of -1 stands for no quality setting.
            EXPECT_EQ(params.diffuseQualitySettingIndex, -1);
            EXPECT_EQ(params.selfIlluminationQualitySettingIndex, -1);
            EXPECT_EQ(params.normalQualitySettingIndex, -1);
        }
        g_MeshSystem = saved;
    }
    // A shield mesh file that names a texture is reported.
    game.WriteMeshWithPoints("TexturedShield.mesh", {});
    definition.shieldMeshName = game.DataPath("TexturedShield.mesh").c_str();
    // SetMock is not called on this system, so the mesh comes from the file just written.
    MeshSystem files;
    MeshSystem* const saved = g_MeshSystem;
    g_MeshSystem = &files;
    ReportRecorder reports;
    {
        IShield shield(&definition);
        EXPECT_NE(shield.GetShieldMesh(), nullptr);
        // EXPECT_NE carries on after a failure, so the null check keeps the next line from
        // dereferencing null and lets the global be restored.
        if (shield.GetShieldMesh() != nullptr) {
            EXPECT_TRUE(shield.GetShieldMesh()->GetData().HasAnyTextures());
        }
    }
    files.ReleaseAllMeshes();
    g_MeshSystem = saved;
    // The texture is reported once but does not stop the load, as the non-null mesh above shows.
    // Asserts with other text are not counted.
    EXPECT_EQ(reports.CountAsserts(u"!mesh->GetData().HasAnyTextures()"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
