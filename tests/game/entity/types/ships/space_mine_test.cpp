// The space mine entity: its parts, its start for a player (activation delay, owner, hull,
// shields; a mine without hull dies), its death without death effects released in the first
// pass, and its saved record (text, binary and back, equal checksums, the minor-faction key by
// save version) with its checksum line, and its scuttle part (count-down from construction,
// the mine section's name, time and value, the saved count-down and its checksum term).
#include <gtest/gtest.h>

#include <string>

#include "game/entity/types/ships/space_mine.h"
#include "game/entity/types/ships/space_mine_def.h"
#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "support/fake_render_scene.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::RecordingGameEvents;
using Testing::ReportRecorder;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class SpaceMineTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        game.AddSampleDefinition("MineFlair", "SpaceMine.entity",
                                 {{"ability:0 \"MineDetonate\"", "ability:0 \"\""},
                                  {"MeshName \"MineMesh\"", "MeshName \"MineFlairMesh\""}});
        game.AddSampleDefinition("MineHollow", "SpaceMine.entity",
                                 {{"ability:0 \"MineDetonate\"", "ability:0 \"\""},
                                  {"maxHullPoints 120.000000", "maxHullPoints 0.000000"}});
    }
    SpaceMine* NewMine(const char* definition = "MineA") { return static_cast<SpaceMine*>(game.Create(definition)); }
    bool IsReleased(Entity* entity) { return game.GetGalaxy().IsEntityReleased(entity); }
};

TEST_F(SpaceMineTest, AnswersItsPartsAndAMineStartsForItsPlayer) {
    SpaceMine* mine = NewMine();
    Entity* entity = mine;
    EXPECT_NE(entity->GetISpaceMinePtr(), nullptr);
    EXPECT_NE(entity->GetIDamagePtr(), nullptr);
    EXPECT_NE(entity->GetIBuffContainerPtr(), nullptr);
    EXPECT_NE(entity->GetIMovePtr(), nullptr);
    EXPECT_EQ(entity->GetIFrigatePtr(), nullptr);
    EXPECT_TRUE(IsSpaceMineEntity(mine));
    EXPECT_FLOAT_EQ(mine->radius, 40.0f);
    EXPECT_FLOAT_EQ(mine->GetArrivalDistance(), 10.0f);
    // A new mine stands still; its velocity is its rigid body's.
    EXPECT_FLOAT_EQ(mine->GetVelocity().GetLength(), 0.0f);
    mine->IRigidBody::linearVelocity = Vector3(0.0f, 0.0f, 6.0f);
    EXPECT_FLOAT_EQ(entity->GetILinearVelocityPtr()->GetVelocity().z, 6.0f);
    mine->IRigidBody::linearVelocity = Vector3();

    mine->OnSpawned(1);
    EXPECT_FLOAT_EQ(mine->remainingActivationDelay, 5.0f);
    EXPECT_EQ(mine->playerOwnerIndex, 1);
    EXPECT_EQ(mine->creatorPlayerIndex, 1);
    EXPECT_FLOAT_EQ(mine->hullPoints, 120.0f);
    EXPECT_FLOAT_EQ(mine->shieldPoints, mine->GetMaxShieldPoints());
    EXPECT_FALSE(mine->IsDead);
    // An empty first ability slot accepts no target.
    ReportRecorder reports;
    EXPECT_FALSE(mine->CanTarget(NewCapitalShip(2)));
    EXPECT_EQ(reports.CountAsserts(u"abilityWithTargetFilter != 0"), 1);
}

// A mine is a unit icon of the main view, drawn after the meshes: its icon paints on layer 18 in the owner's display
// colour, and only for the primary icon kind.
TEST_F(SpaceMineTest, TheMainViewIconPaintsTheMinesBrushOnItsLayerForThePrimaryKindOnly) {
    SpaceMine* mine = NewMine();
    Entity* entity = mine;
    mine->OnSpawned(1);
    IMainViewIcon* icon = entity->GetIMainViewIconPtr();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsUnitIcon());
    EXPECT_TRUE(icon->IsDrawnAfterMeshes());
    game.AddBrushes({"MinePicture"});
    EXPECT_EQ(mine->GetPicture(), game.FindBrush("MinePicture")) << "the definition's picture";
    EXPECT_NE(mine->GetPicture(), nullptr);
    ASSERT_NE(g_WindowPainter, nullptr);
    WindowPainter::LayeredItem item;
    icon->PaintIcon(item, Rectangle{0, 0, 8, 8}, 0.0f, 0.0f, 0.5f, 0);
    EXPECT_EQ(item.key, 18);
    ASSERT_EQ(item.entries.Size(), 1);
    const WindowPainter::BrushInfo& brush = g_WindowPainter->GetBrushInfo(item.entries[0].index);
    EXPECT_EQ(brush.colour, IMainViewIcon::GetIconColor(entity, 0.5f));
    EXPECT_EQ(brush.area.right, 8);

    ReportRecorder reports;
    WindowPainter::LayeredItem other;
    icon->PaintIcon(other, Rectangle{0, 0, 8, 8}, 0.0f, 0.0f, 1.0f, 1);
    EXPECT_EQ(other.key, -1);
    EXPECT_EQ(other.entries.Size(), 0);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST_F(SpaceMineTest, AMineWithoutHullDiesWhenLaidAndWithoutDeathEffectsLeavesInTheFirstPass) {
    SpaceMine* hollow = NewMine("MineHollow");
    RecordingGameEvents events;
    hollow->OnSpawned(0);
    EXPECT_TRUE(hollow->IsDead);
    EXPECT_TRUE(hollow->shouldPlayDeathEffects);
    // No explosion group is loaded here: the dying mine leaves in its first pass.
    hollow->OnDeathFinished(0.1f);
    EXPECT_TRUE(IsReleased(hollow));

    SpaceMine* mine = NewMine();
    mine->OnSpawned(0);
    // A lasting damage effect on the hull ends when the mine's mesh vanishes.
    AttachedEffect burning;
    mine->AddCreatedPersistentEffect(0, &burning);
    mine->Kill(nullptr, false);
    EXPECT_FALSE(IsReleased(mine));
    mine->OnDeathFinished(0.1f);
    EXPECT_TRUE(IsReleased(mine));
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(mine->GetPersistentEffects().m_effectsPerDef[0].empty());
    EXPECT_EQ(burning.GetReference(), nullptr);
    EXPECT_TRUE(burning.IsDone());
}

// While its mesh is drawn a mine keeps its lasting damage effects going; the first drawn frame
// starts the effect's simulation.
TEST_F(SpaceMineTest, ADrawnMineKeepsItsLastingDamageEffectsGoing) {
    ASSERT_NE(g_EffectSystem, nullptr);
    Testing::RunningParticles particles(game, {"HyperCharge", "HyperTravel"});
    Testing::FakeRenderScene scene;
    scene.enabledCameras = {0};
    ReportRecorder quiet;
    SpaceMine* mine = NewMine();
    mine->OnSpawned(0);
    const ParticleSimulationDefinitionRef burning(u"HyperCharge");
    AttachedEffectParams params(&burning, mine, GalaxyPositionOffset(), GalaxyOrientation(), u"", 1);
    AttachedEffect* lasting = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::PersistentDamage, nullptr, params, 0.0f);
    ASSERT_NE(lasting, nullptr);
    mine->AddCreatedPersistentEffect(0, lasting);
    EXPECT_FALSE(lasting->GetParticleSimulation().IsRunning());
    mine->UpdateMeshEffects(0);
    EXPECT_TRUE(lasting->GetParticleSimulation().IsRunning());
    mine->EndPersistentDamageEffects();
}

// A mine whose mesh has a flair point carries that flair (one shared list for the mines of
// the type) and lets it go when its mesh vanishes.
TEST_F(SpaceMineTest, AMineCarriesTheFlairOfItsMeshUntilTheMeshVanishes) {
    game.WriteMeshWithPoints("MineFlairMesh.mesh", {"Flair-HyperCharge"});
    g_Core->GetDataFileSystem()->RefreshIndex();
    meshes.ClearMock();
    Testing::RunningParticles particles(game, {"HyperCharge"});
    ReportRecorder quiet;
    SpaceMine* first = NewMine("MineFlair");
    SpaceMine* second = NewMine("MineFlair");
    ASSERT_NE(first->GetFlairEffects().GetDefinition(), nullptr);
    EXPECT_EQ(first->GetFlairEffects().GetDefinition(), second->GetFlairEffects().GetDefinition());
    EXPECT_EQ(first->GetFlairEffects().GetDefinition()->setupReferenceCount, 2);
    ASSERT_EQ(first->GetFlairEffects().GetNumRefs(), 1);
    EXPECT_TRUE(first->GetFlairEffects().GetRef(0).m_NeedsToBeKeptAlive);
    first->UpdateMeshEffects(0);
    EXPECT_EQ(first->GetMeshForRender(0), first->GetMesh());
    first->OnSpawned(0);
    first->Kill(nullptr, false);
    first->OnDeathFinished(0.1f);
    EXPECT_EQ(first->GetFlairEffects().GetNumRefs(), 0) << "gone with the mesh";
    game.ReleaseAll();
    meshes.ReleaseAllMeshes();
}

TEST_F(SpaceMineTest, TheRecordRoundTripsWithItsChecksumAndOldSavesKeepNoMinorFaction) {
    CapitalShip* well = NewCapitalShip();
    SpaceMine* mine = NewMine();
    mine->OnSpawned(2);
    mine->SetParent(well);
    mine->minorFactionPlayerIndex = 4;
    mine->remainingActivationDelay = 2.5f;
    mine->hullPoints = 60.0f;
    SpaceMine* second = NewMine();
    SpaceMine* third = NewMine();
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*mine, *second, *third));
    EXPECT_EQ(third->GetParent(), well);
    EXPECT_FLOAT_EQ(third->remainingActivationDelay, 2.5f);
    EXPECT_FLOAT_EQ(third->hullPoints, 60.0f);
    SpaceMine* loaded = NewMine();
    game.ReadRecord(game.RecordText([&](Archive& a) { mine->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), mine->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*mine));
    EXPECT_TRUE(reports.IsEmpty());
    const std::u16string line = game.CheckSumLine(*mine);
    int labels = 0;
    for (char16_t c : line) labels += c == u'=' ? 1 : 0;
    EXPECT_EQ(labels, 12);
    EXPECT_EQ(line.rfind(u"Ba=", 0), 0u);

    const std::string text = game.RecordText([&](Archive& a) { mine->Write(a); });
    EXPECT_NE(text.find("minorFactionPlayerIndex 4\n"), std::string::npos);
    SpaceMine* old = NewMine();
    g_SaveGameVersion = 192;
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" +
                        Replace(Replace(text, "minorFactionPlayerIndex 4\n", ""), "abilitySourceType \"Internal\"\n", ""),
                    [&](Archive& a) { old->Read(a); });
    g_SaveGameVersion = -1;
    EXPECT_EQ(old->minorFactionPlayerIndex, -1);
    EXPECT_FLOAT_EQ(old->remainingActivationDelay, 2.5f);
}

TEST_F(SpaceMineTest, AMineIsScuttledByItsSectionsTimeAndPaysItsSectionsValue) {
    game.SetGameTick(40);
    SpaceMine* mine = NewMine();
    mine->OnSpawned(0);
    // Not scuttling, the timer running since the mine was made.
    EXPECT_FALSE(mine->IsScuttled());
    ASSERT_TRUE(mine->ScuttleTimer.IsValid());
    game.SetGameTick(140);
    EXPECT_FLOAT_EQ(mine->ScuttleTimer.GetElapsedTime(), 1.0f);
    {
        // The name is the text of the mine section's name (the table here has none of it).
        ReportRecorder missing;
        g_StringSystem->StartUp();
        EXPECT_EQ(std::u16string(mine->GetScuttleName()), std::u16string(g_StringSystem->GetString(u"IDS_MINE_NAME")));
        g_StringSystem->ShutDown();
        EXPECT_TRUE(missing.Asserts().empty());
    }
    EXPECT_FLOAT_EQ(mine->GetBaseScuttleTime(), 8.0f);
    const Price value = mine->GetScuttleValue();
    EXPECT_FLOAT_EQ(value.credits, 10.0f);
    EXPECT_FLOAT_EQ(value.metal, 5.0f);

    game.GetPlayerSystem().economyOptions.defaultSalvageRefundPercent = 0.5f;
    const float credits = Player(0).credits;
    const float metal = Player(0).metal;
    mine->ToggleScuttle();
    ASSERT_TRUE(mine->IsScuttled());
    // Eight seconds of 100 ticks.
    game.SetGameTick(140 + 799);
    mine->IScuttle::Update();
    EXPECT_FALSE(mine->IsDead);
    game.SetGameTick(140 + 801);
    mine->IScuttle::Update();
    EXPECT_TRUE(mine->IsDead);
    // Full hull, fully built: the value at the salvage share of 0.5.
    EXPECT_FLOAT_EQ(Player(0).credits - credits, 5.0f);
    EXPECT_FLOAT_EQ(Player(0).metal - metal, 2.5f);
    game.GetPlayerSystem().economyOptions = PlayerEconomyOptions();
}

TEST_F(SpaceMineTest, TheSavedCountDownComesBackAndCountsInTheChecksum) {
    SpaceMine* mine = NewMine();
    mine->OnSpawned(1);
    const uint32_t idle = mine->ComputeCheckSum();
    mine->ToggleScuttle();
    game.SetGameTick(30);
    EXPECT_NE(mine->ComputeCheckSum(), idle);
    const std::string text = game.RecordText([&](Archive& a) { mine->Write(a); });
    const size_t scuttled = text.find("IsScuttled TRUE\nScuttleTimer\n");
    ASSERT_NE(scuttled, std::string::npos) << text;
    EXPECT_LT(text.find("inertiaTensorInverse"), scuttled);
    SpaceMine* second = NewMine();
    SpaceMine* third = NewMine();
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*mine, *second, *third));
    EXPECT_TRUE(third->IsScuttled());
    EXPECT_FLOAT_EQ(third->ScuttleTimer.GetElapsedTime(), mine->ScuttleTimer.GetElapsedTime());
    // A saved game's binary form gives the same checksum (the text keeps six decimals).
    SpaceMine* loaded = NewMine();
    game.ReadRecord(game.RecordText([&](Archive& a) { mine->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_TRUE(loaded->IsScuttled());
    EXPECT_EQ(loaded->ComputeCheckSum(), mine->ComputeCheckSum());
    const std::u16string line = game.CheckSumLine(*loaded);
    EXPECT_EQ(line, game.CheckSumLine(*mine));
    EXPECT_EQ(line.find(u"Scu=0 "), std::u16string::npos);
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv
