// The overlay's attacker drawings: the lines to the bank targets drawn in this frame and to the
// current target, the auto-attack area round the attack anchor, and the per-entity toggles
// that call them (target lines only for an entity with a usable attack).
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/string/string_library.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/interfaces/render.h"
#include "game/galaxy/galaxy_frame.h"
#include "support/combat_test_entity.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/prim3d_record.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A combat entity the main camera may have drawn.
class DrawnCombatEntity : public CombatTestEntity, public IRender {
public:
    explicit DrawnCombatEntity(int id) : CombatTestEntity(id), IRender(static_cast<const ISpatial*>(this)) {}
    using Entity::GetIRenderPtr;
    IRender* GetIRenderPtr() override { return static_cast<IRender*>(this); }

    void PlaceAt(const Vector3& position) { ISpatial::basis.Pos.SetSectorPosition(position); }
    // Drawn in this frame where it stands.
    void Show() { SetRenderBasis(0, ISpatial::basis); }
};

class GameDebugAttackerTest : public testing::Test {
protected:
    GameDebugAttackerTest() {
        attacker.weaponOwnerDefinition.mainAttackType = AttackType::ANTIHEAVY;
        attacker.PlaceAt(Vector3(0.0f, 0.0f, 0.0f));
        drawnBank.PlaceAt(Vector3(0.0f, 0.0f, 1000.0f));
        hiddenBank.PlaceAt(Vector3(0.0f, 0.0f, -1000.0f));
        automatic.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
        drawnBank.Show();
        automatic.Show();
    }
    ~GameDebugAttackerTest() override {
        for (auto& bank : attacker.GetBankTargets()) bank.Clear();
    }

    HeadlessGame game;
    FakeRenderScene scene;
    ReportRecorder quiet;
    DrawnCombatEntity attacker{1};
    DrawnCombatEntity drawnBank{2};
    DrawnCombatEntity hiddenBank{3};
    DrawnCombatEntity automatic{4};
};

// A faint white line to each bank target drawn in this frame except the automatic one, then
// a line in a named colour of the presentation stream to the current target, with a sphere of
// 50 on it; nothing while the attacker itself is not drawn.
TEST_F(GameDebugAttackerTest, TargetLinesGoToTheDrawnBankTargetsAndTheCurrentTarget) {
    attacker.GetBankTargets()[WeaponBank::FRONT].PushBack(&drawnBank);
    attacker.GetBankTargets()[WeaponBank::BACK].PushBack(&hiddenBank);
    attacker.GetBankTargets()[WeaponBank::LEFT].PushBack(&automatic);
    attacker.SetAITarget(&automatic);
    ASSERT_EQ(attacker.GetCurrentTarget(), &automatic);
    const GalaxyPosition camera;
    {
        Prim3DRecord record;
        attacker.DebugDrawTargets(camera);
        EXPECT_TRUE(record.batches.empty() && record.meshes.empty()) << "the attacker is not drawn";
    }
    attacker.Show();
    RandomStream expected = g_Core->GetRandomStream(1);
    const int named = expected.GetRandomIndex(NamedColor::Count);
    const int32_t simulation = g_Core->GetRandomStream(0).GetState();
    Prim3DRecord record;
    attacker.DebugDrawTargets(camera);
    ASSERT_EQ(record.batches.size(), 2u);
    for (const Prim3DRecord::Batch& batch : record.batches) {
        EXPECT_EQ(batch.type, Primative::LINE);
        EXPECT_EQ(batch.pipelineEffectId, PipelineEffectID::Prim3D_Primative);
        ASSERT_EQ(batch.lines.size(), 1u);
        EXPECT_EQ(batch.lines[0].start, Vector3(0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(record.batches[0].lines[0].end, Vector3(0.0f, 0.0f, 1000.0f));
    EXPECT_EQ(record.batches[0].lines[0].startColor, Color(NamedColor::White, 0.1f));
    EXPECT_EQ(record.batches[1].lines[0].end, Vector3(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(record.batches[1].lines[0].startColor, Color(named, 1.0f));
    ASSERT_EQ(record.meshes.size(), 1u);
    EXPECT_EQ(record.meshes[0].position, Vector3(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(record.meshes[0].scale, Vector3(50.0f, 50.0f, 50.0f));
    EXPECT_EQ(record.meshes[0].color, Color(named, 1.0f));
    EXPECT_EQ(g_Core->GetRandomStream(0).GetState(), simulation) << "the simulation stream is not drawn from";

    // Without a current target only the bank lines remain.
    attacker.SetAITarget(nullptr);
    Prim3DRecord bare;
    attacker.DebugDrawTargets(camera);
    EXPECT_EQ(bare.batches.size(), 2u) << "the automatic slot is empty: its bank target is drawn too";
    EXPECT_TRUE(bare.meshes.empty());
}

// The auto-attack area: a white sphere of the auto-attack distance round the anchor, then a
// yellow line from the attacker to the anchor and a yellow sphere of 50 on it; a fixed
// attacker's area lies round itself.
TEST_F(GameDebugAttackerTest, TheAutoAttackAreaIsDrawnRoundTheAttackAnchor) {
    attacker.SetAutoAttackRange(AutoAttackRange::LocalArea);
    attacker.SetPreAutoActionTarget(&drawnBank, GalaxyPositionOffset(1, Vector3(0.0f, 500.0f, 0.0f)));
    attacker.Show();
    const GalaxyPosition camera(GalaxyPosition(), Vector3(0.0f, 0.0f, -100.0f));
    const Vector3 anchor(0.0f, 500.0f, 1100.0f);
    {
        Prim3DRecord record;
        attacker.DebugDrawAutoAttackArea(camera);
        ASSERT_EQ(record.meshes.size(), 2u);
        EXPECT_EQ(record.meshes[0].position, anchor);
        EXPECT_EQ(record.meshes[0].scale, Vector3(7500.0f, 7500.0f, 7500.0f));
        EXPECT_EQ(record.meshes[0].color, Color(NamedColor::White, 1.0f));
        EXPECT_EQ(record.meshes[1].position, anchor);
        EXPECT_EQ(record.meshes[1].scale, Vector3(50.0f, 50.0f, 50.0f));
        EXPECT_EQ(record.meshes[1].color, Color(NamedColor::Yellow, 1.0f));
        ASSERT_EQ(record.batches.size(), 1u);
        ASSERT_EQ(record.batches[0].lines.size(), 1u);
        EXPECT_EQ(record.batches[0].lines[0].start, Vector3(0.0f, 0.0f, 100.0f));
        EXPECT_EQ(record.batches[0].lines[0].end, anchor);
        EXPECT_EQ(record.batches[0].lines[0].startColor, Color(NamedColor::Yellow, 1.0f));
    }
    attacker.SetCanMoveToAttack(false);
    Prim3DRecord record;
    attacker.DebugDrawAutoAttackArea(camera);
    ASSERT_EQ(record.meshes.size(), 2u);
    EXPECT_EQ(record.meshes[0].position, Vector3(0.0f, 0.0f, 100.0f));
}

// The per-entity toggles: target lines only for an entity with a usable attack, the
// pre-auto-attack positions for every attacker.
TEST_F(GameDebugAttackerTest, TheTogglesDrawTargetLinesOnlyForAUsableAttack) {
    GameDebugMenu menu;
    GameDebug overlay(&menu);
    attacker.SetAITarget(&automatic);
    attacker.Show();
    attacker.hasWeapons = false;
    Galaxy::EntityList selected;
    selected.PushBack(&attacker);
    const struct {
        const Char* toggle;
        int attackType;
        size_t meshes;
    } cases[] = {
        {u"Show Target Lines", AttackType::ANTIHEAVY, 1u},
        {u"Show Target Lines", -1, 0u},
        {u"Show Pre Auto Attack Positions", AttackType::ANTIHEAVY, 2u},
        {u"Show Pre Auto Attack Positions", -1, 2u},
    };
    for (const auto& c : cases) {
        attacker.weaponOwnerDefinition.mainAttackType = c.attackType;
        BoolDebugMenuItem& toggle = *menu.FindToggle(c.toggle);
        toggle.value = true;
        Prim3DRecord record;
        GameDebug::DrawSelectedEntities(selected, GalaxyPosition());
        toggle.value = false;
        EXPECT_EQ(record.meshes.size(), c.meshes) << StringConvert::ToUtf8(c.toggle) << " " << c.attackType;
    }
    Prim3DRecord off;
    GameDebug::DrawSelectedEntities(selected, GalaxyPosition());
    EXPECT_TRUE(off.meshes.empty() && off.batches.empty());
}

}  // namespace
}  // namespace Zorv::Testing
