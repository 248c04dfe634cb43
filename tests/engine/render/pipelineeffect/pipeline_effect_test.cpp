/*
 * Runs the global effect system against a fake device and effect files written to a data folder.
 * The fixture writes a full set of effects first, a test may then replace or remove single files,
 * and Start registers the system for device changes and creates the device, which loads whatever
 * the folder holds at that moment. So anything that shapes loading, such as files, filtering type
 * or macros, has to be set before Start. Results are read back from the fake device's effect
 * objects, the live resource counts and the recorded reports. The effect system, the settings and
 * the mip map query are shared by the tests, so changes to them must be undone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/shadows.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::DataFolder;
using Testing::EffectText;
using Testing::FakeDevice;
using Testing::ReportRecorder;
using Macros = PipelineEffectSystem::MacroList;

// The file set exists before the test body, but nothing is loaded until a test calls Start. Tests
// that need only names or macros leave Start out, so TearDown also has to work when no callback
// was added and no device was created.
class PipelineEffectTest : public testing::Test {
protected:
    void SetUp() override { data.WriteAllEffects(); }
    void TearDown() override {
        // Removing the callback unloads the effects, so it comes before the device shuts down. The
        // live count below would otherwise still find them.
        device.Layer().RemoveDeviceChangeCallback(g_PipelineEffectSystem);
        device.Shutdown();
        // -1 hands the choice back to the setting. A type forced by one test would otherwise reach
        // the macros of the next.
        g_PipelineEffectSystem->SetFilteringType(-1);
        SetRenderMipMapDebugQuery(nullptr);
        EXPECT_EQ(Direct3D::GetLiveCount(), 0);
    }
    // The callback goes in before the device is created, so that the creation itself reaches the
    // system and loads the effects. A failed ASSERT here leaves only Start, not the calling test.
    void Start() {
        device.Layer().AddDeviceChangeCallback(g_PipelineEffectSystem);
        ASSERT_TRUE(device.Create());
    }
    // Dereferences without a check, so it is only for valid ids: GetPipelineEffect returns null
    // for an id such as 40 or -1.
    PipelineEffect& Effect(int id) { return *g_PipelineEffectSystem->GetPipelineEffect(id); }

    DataFolder data;
    FakeDevice device;
};

TEST_F(PipelineEffectTest, TheTechniqueIsChosenByPreference) {
    // Each entry is a technique name and its number of passes: "RenderWithoutPixelShader:2" is
    // what makes GetNumPasses return 2 at the end of this test.
    data.WriteEffect(PipelineEffectID::KV_Star, EffectText({"RenderShadow:1", "RenderWithoutPixelShader:2"}));
    data.WriteEffect(PipelineEffectID::KV_Planet, EffectText({"RenderWithoutVertexShader:1"}));
    data.WriteEffect(PipelineEffectID::KV_Shield, EffectText({"RenderShadow:1", "Glow:1"}));
    ReportRecorder reports;
    Start();
    // KV_Star lists RenderShadow first and still gets the other technique, so file order does not
    // decide. KV_Shield falls back to RenderShadow because it is the only known name there; the
    // unknown 'Glow' is logged and passed over.
    EXPECT_EQ(Effect(PipelineEffectID::KV_Star).GetCurrentTechnique(), PipelineEffectTechnique::RenderWithoutPixelShader);
    EXPECT_EQ(Effect(PipelineEffectID::KV_Shield).GetCurrentTechnique(), PipelineEffectTechnique::RenderShadow);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log,
                            u"Unknown D3DX Effect Technique Name found in 'KV_Shield.fx':  'Glow'\n"),
              1);
    PipelineEffect& planet = Effect(PipelineEffectID::KV_Planet);
    // Having a technique and choosing it are separate: the effect reports this one as present, yet
    // the current technique stays Invalid.
    EXPECT_TRUE(planet.HasTechnique(PipelineEffectTechnique::RenderWithoutVertexShader));
    EXPECT_EQ(planet.GetCurrentTechnique(), PipelineEffectTechnique::Invalid);

    DebugTextRender::StringInfoVector lines;
    g_PipelineEffectSystem->DumpTechniques(lines);
    // One line per effect, placed at the effect's id, which is why the lines can be indexed by id
    // below.
    ASSERT_EQ(lines.Size(), PipelineEffectID::Count);
    EXPECT_EQ(std::u16string(lines[PipelineEffectID::KV_Planet].text.CStr()),
              u"KV_Planet.fx : No Valid Technique Available");
    EXPECT_EQ(std::u16string(lines[PipelineEffectID::KV_Star].text.CStr()),
              u"KV_Star.fx : Technique=RenderWithoutPixelShader");

    // The chosen technique's passes.
    PipelineEffect& star = Effect(PipelineEffectID::KV_Star);
    star.Begin();
    EXPECT_EQ(star.GetNumPasses(), 2u);
    star.End();
}

TEST_F(PipelineEffectTest, ParametersAreSetByEnumerationAndMustBeCommittedInAPass) {
    // Only the ambient colour is declared, which makes g_MaterialDiffuse the absent parameter of
    // this test.
    data.WriteEffect(PipelineEffectID::KV_Asteroid, "float4 g_MaterialAmbient;\ntechnique RenderWithPixelShader { pass P0 {} }\n");
    Start();
    PipelineEffect& effect = Effect(PipelineEffectID::KV_Asteroid);
    Direct3D::Effect* device_effect = effect.ForPipelineEffectSystem_GetD3DXEffectPtr();
    ASSERT_NE(device_effect, nullptr);
    EXPECT_TRUE(effect.HasParam(PipelineEffectParam::g_MaterialAmbient));
    EXPECT_FALSE(effect.HasParam(PipelineEffectParam::g_MaterialDiffuse));

    ReportRecorder reports;
    effect.Begin();
    effect.BeginPass(0);
    // A parameter the effect lacks costs nothing and leaves nothing to commit.
    effect.SetColor(PipelineEffectParam::g_MaterialDiffuse, Color(NamedColor::Red));
    EXPECT_FALSE(effect.HasChangesToCommit());
    effect.SetColor(PipelineEffectParam::g_MaterialAmbient, Color(NamedColor::Red));
    EXPECT_TRUE(effect.HasChangesToCommit());
    // The value is already in the device effect before any commit; the pending flag only records
    // that a commit is still due.
    EXPECT_EQ(device_effect->GetValue("g_MaterialAmbient")->floats, (std::vector<float>{1, 0, 0, 1}));
    effect.EndPass();
    // Ending the pass with a change pending is reported once. The commit that follows is the one
    // the device effect counts.
    EXPECT_EQ(reports.CountAsserts(u"! m_HasChangesToCommit"), 1);
    effect.CommitChanges();
    effect.End();
    EXPECT_EQ(device_effect->commitCount, 1);

    reports.Clear();
    // Count is one past the last parameter, so the setter trips the index check. The effect was
    // ended above, so End and BeginPass each report that it is not started, which gives the two.
    effect.SetFloat(PipelineEffectParam::Count, 1.0f);
    effect.End();
    effect.BeginPass(0);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_IsStarted"), 2);
}

TEST_F(PipelineEffectTest, AnEffectWithoutItsFileDrawsNothingAndTakesEverySetter) {
    // Must come before Start, since the file is looked for at loading.
    std::filesystem::remove(data.Folder().Path() / "PipelineEffect" / "KV_Exhaust.fx");
    ReportRecorder reports;
    Start();
    // The lost file costs one error at loading. The effect object remains with a null device
    // effect, and a count of 0 passes means a loop over its passes runs nothing.
    EXPECT_EQ(reports.Errors().size(), 1u);
    PipelineEffect& effect = Effect(PipelineEffectID::KV_Exhaust);
    EXPECT_EQ(effect.ForPipelineEffectSystem_GetD3DXEffectPtr(), nullptr);
    effect.SetFloat(PipelineEffectParam::g_Time, 1.0f);
    effect.Begin();
    EXPECT_EQ(effect.GetNumPasses(), 0u);
    effect.End();
    EXPECT_EQ(reports.Asserts().size(), 0u);
}

TEST_F(PipelineEffectTest, TheMipMapDebugOptionSwapsTheShadowedShipEffect) {
    SetRenderMipMapDebugQuery([] { return true; });
    // While the query returns true, asking for 19 gives the very object of 20. Its neighbour 18 is
    // untouched, and clearing the query brings 19 back.
    EXPECT_EQ(g_PipelineEffectSystem->GetPipelineEffect(19), &Effect(20));
    EXPECT_EQ(std::u16string(g_PipelineEffectSystem->GetPipelineEffect(19)->GetName()), u"KV_ShipDebugMip.fx");
    EXPECT_EQ(std::u16string(g_PipelineEffectSystem->GetPipelineEffect(18)->GetName()), u"KV_Ship.fx");
    SetRenderMipMapDebugQuery(nullptr);
    EXPECT_EQ(std::u16string(g_PipelineEffectSystem->GetPipelineEffect(19)->GetName()), u"KV_ShadowedShip.fx");
    EXPECT_EQ(std::u16string(g_PipelineEffectSystem->GetPipelineEffect(20)->GetName()), u"KV_ShipDebugMip.fx");
    ReportRecorder reports;
    EXPECT_EQ(g_PipelineEffectSystem->GetPipelineEffect(40), nullptr);
    EXPECT_EQ(g_PipelineEffectSystem->GetPipelineEffect(-1), nullptr);
    EXPECT_EQ(reports.Asserts().size(), 2u);
}

TEST_F(PipelineEffectTest, TheMacrosCarryTheFilteringAndTheShadowLayout) {
    // Type 0 leaves out the "Anisotropy" entry, so "AnisotropyLevel" sits at index 0. With a
    // nonzero level it moves to index 1, which is why the checks below use both positions.
    g_PipelineEffectSystem->SetFilteringType(0);
    EXPECT_EQ(g_PipelineEffectSystem->BuildMacros(),
              (Macros{{"AnisotropyLevel", "0"}, {"ShadowMapCount", "1"}, {"ShadowSampleCount", "5"},
                      {"ShadowMapRowCount", "1"}, {"ShadowMapColumnCount", "1"}}));

    g_Settings->SetIsSetup(true);
    g_Settings->SetInt(Shadows::kShadowQualitySetting, 2);
    {
        Shadows shadows;
        // The quality is passed on by hand. Quality 2 gives 4 shadow maps in 2 rows of 2 columns,
        // where the list above had a single map.
        shadows.OnSettingChanged(Shadows::kShadowQualitySetting);
        g_PipelineEffectSystem->SetFilteringType(2);
        EXPECT_EQ(g_PipelineEffectSystem->BuildMacros(),
                  (Macros{{"Anisotropy", "1"}, {"AnisotropyLevel", "4"}, {"ShadowMapCount", "4"},
                          {"ShadowSampleCount", "5"}, {"ShadowMapRowCount", "2"}, {"ShadowMapColumnCount", "2"}}));
        // -1 takes the setting; a level outside 0..4 is reported and counts as 0.
        g_PipelineEffectSystem->SetFilteringType(-1);
        g_Settings->SetInt(PipelineEffectSystem::kFilteringTypeSetting, 4);
        EXPECT_EQ(g_PipelineEffectSystem->BuildMacros()[1], (std::pair<std::string, std::string>{"AnisotropyLevel", "16"}));
        g_Settings->SetInt(PipelineEffectSystem::kFilteringTypeSetting, 9);
        ReportRecorder reports;
        EXPECT_EQ(g_PipelineEffectSystem->BuildMacros()[0], (std::pair<std::string, std::string>{"AnisotropyLevel", "0"}));
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    // TearDown does not touch g_Settings, so the test leaves it in a fixed state itself.
    g_Settings->SetInt(PipelineEffectSystem::kFilteringTypeSetting, 0);
    g_Settings->SetInt(Shadows::kShadowQualitySetting, 3);
    g_Settings->SetIsSetup(false);

    // The compiled effects hold the macros they were given.
    g_PipelineEffectSystem->SetFilteringType(1);
    Start();
    const Direct3D::Effect* effect = Effect(PipelineEffectID::Prim2D).ForPipelineEffectSystem_GetD3DXEffectPtr();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Macros()[1], (std::pair<std::string, std::string>{"AnisotropyLevel", "2"}));
}

TEST_F(PipelineEffectTest, DeviceChangesLoadAndUnloadEveryEffect) {
    Start();
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Effect), PipelineEffectID::Count);
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::EffectPool), 1);
    EXPECT_NE(std::u16string(Effect(7).GetPath()).find(u"PipelineEffect\\Particle_Mesh.fx"), std::u16string::npos);

    ReportRecorder reports;
    g_PipelineEffectSystem->ReloadAll();
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"Reloading All PipelineEffects...\n"});
    // The count is the same after a reload, so the old effects were released and not merely joined
    // by new ones.
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Effect), PipelineEffectID::Count);

    // A reset in place passes the loss and the reset on to every effect.
    device.Layer().RequestDeviceChange(Testing::WindowedRequest(1280, 720));
    EXPECT_EQ(Effect(3).ForPipelineEffectSystem_GetD3DXEffectPtr()->lostCount, 1);
    EXPECT_EQ(Effect(3).ForPipelineEffectSystem_GetD3DXEffectPtr()->resetCount, 1);

    Matrix44 viewProjection = Matrix44::Identity();
    // The 3 tells this matrix from the identity, and element (0, 0) is the first float of the
    // parameter.
    viewProjection.At(0, 0) = 3.0f;
    g_PipelineEffectSystem->ApplyDefaultStates(viewProjection);
    const Direct3D::Effect* defaults = Effect(0).ForPipelineEffectSystem_GetD3DXEffectPtr();
    EXPECT_EQ(defaults->GetValue("g_ViewProjection")->floats[0], 3.0f);
    // The default states are applied by running one pass of effect 0, which is closed again
    // afterwards.
    EXPECT_EQ(defaults->beginPassCount, 1);
    EXPECT_FALSE(defaults->isBegun);

    device.Layer().RemoveDeviceChangeCallback(g_PipelineEffectSystem);
    EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Effect), 0);
    // Unloading drops the device effect and the chosen technique, but the PipelineEffect object
    // itself stays usable.
    EXPECT_EQ(Effect(0).GetCurrentTechnique(), PipelineEffectTechnique::Invalid);
}

TEST(PipelineEffectParam, NamesAndShadowTransforms) {
    EXPECT_STREQ(PipelineEffectParam::ToString(0), "g_World");
    EXPECT_STREQ(PipelineEffectParam::ToString(12), "g_ShadowUVTransforms[7]");
    EXPECT_STREQ(PipelineEffectParam::ToString(46), "g_MaterialEmmisive");
    EXPECT_STREQ(PipelineEffectParam::ToString(91), "g_EnvironmentIllumination");
    // The shadow transforms are consecutive parameters starting at 5: index 3 gives 5 + 3 = 8, and
    // the last, index 7, gives the 12 named above.
    EXPECT_EQ(ShadowUVTransformParam(3), 8);
    EXPECT_STREQ(PipelineEffectTechnique::ToString(3), "RenderShadow");
    ReportRecorder reports;
    // Index 8 is past the eight transforms; it is reported and answered with the first one. The
    // name lookups return null instead, and the four bad calls make the four reports.
    EXPECT_EQ(ShadowUVTransformParam(8), PipelineEffectParam::g_ShadowUVTransforms);
    EXPECT_EQ(PipelineEffectParam::ToString(92), nullptr);
    EXPECT_EQ(PipelineEffectTechnique::ToString(-1), nullptr);
    EXPECT_EQ(PipelineEffectID::ToString(40), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 4);
}

}  // namespace
}  // namespace Zorv
