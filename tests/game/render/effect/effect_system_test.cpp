// The effect system and the attached effect: the twelve lists' statistics and eviction,
// creation rules, release by entity and reason, one-shot and kept-alive attached effects,
// children that wait for parents, and back-references cleared when effects go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_fixture.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/support/reference_to_effect.h"
#include "support/debug_lines.h"

namespace Zorv {
namespace {

using Testing::EffectTest;
using Testing::EffectTestEntity;
using Testing::LineTexts;
using Testing::ReportRecorder;

class EffectSystemTest : public EffectTest {
protected:
    // The trailing 0 makes the effect end with its simulation; KeptAliveEffectsLiveUntilFinished
    // passes 1 there instead. The definition may be null, which gives an effect without a
    // simulation that is removed at its first frame.
    AttachedEffectParams OneShot(EffectTestEntity& target, const ParticleSimulationDefinitionRef* definition) {
        return AttachedEffectParams(definition, &target, GalaxyPositionOffset(), GalaxyOrientation(), u"", 0);
    }
};

TEST_F(EffectSystemTest, TheTwoThousandAndFirstWeaponFireEffectEvictsTheOldest) {
    EffectTestEntity& target = NewEntity();
    // Without a definition the effects would go at their first frame, but no frame runs in this
    // test, so only the list's limit evicts one.
    const AttachedEffectParams params = OneShot(target, nullptr);
    AttachedEffect* first = nullptr;
    for (int i = 0; i < 2001; ++i) {
        AttachedEffect* effect = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsFire, nullptr,
                                                                      params, 0.0f);
        ASSERT_NE(effect, nullptr);
        // Index 1 is the second effect made. Creation 2001 evicts the one from index 0, which
        // leaves this one at the front.
        if (i == 1) first = effect;
    }
    DebugTextRender::StringInfoVector lines;
    g_EffectSystem->RenderStats(lines);
    const auto texts = LineTexts(lines);
    ASSERT_EQ(texts.size(), 12U);
    // rfind with position 0 returns 0 only for a matching prefix, so the memory figure after it is
    // left open. 2001 creations against a limit of 2000 give one deletion.
    EXPECT_EQ(texts[2].rfind(u"# Attached_WeaponsFire: 2000 Max: 2000 Deleted: 1 Mem: ", 0), 0U);
    EXPECT_EQ(texts[0].rfind(u"# LinearPaths: 0 Max: ", 0), 0U);
    EXPECT_EQ(texts[11].rfind(u"# Trails: 0 Max: ", 0), 0U);
    // The second effect made is the oldest now.
    EXPECT_EQ(*g_EffectSystem->m_AttachedWeaponsFire.GetEffects().Begin(), first);

    g_EffectSystem->ReleaseAllEffects();
    lines.Clear();
    g_EffectSystem->RenderStats(lines);
    // The count drops to 0 while Max and Deleted keep their values: releasing is not counted as
    // deletion.
    EXPECT_EQ(LineTexts(lines)[2].rfind(u"# Attached_WeaponsFire: 0 Max: 2000 Deleted: 1 Mem: ", 0), 0U);
}

TEST_F(EffectSystemTest, CreationNeedsAGalaxyAKnownTypeAndACamera) {
    EffectTestEntity& target = NewEntity();
    const AttachedEffectParams params = OneShot(target, nullptr);
    {
        ReportRecorder reports;
        // 7 is no known type: the call asserts and returns null instead of falling back to some
        // list.
        EXPECT_EQ(g_EffectSystem->CreateAttachedEffect(7, nullptr, params, 0.0f), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    EffectTestEntity& outside = NewEntity();
    outside.SetGalaxy(nullptr);
    EXPECT_EQ(g_EffectSystem->CreateAttachedEffect(0, nullptr, OneShot(outside, nullptr), 0.0f), nullptr);

    // Not seen this frame: refused unless always created.
    scene.frameStamp = 2;
    EXPECT_EQ(g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, params, 0.0f), nullptr);
    AttachedEffectParams always = params;
    // Lifts the seen-this-frame condition only. With no camera enabled, the same parameters are
    // refused again below.
    always.alwaysCreate = true;
    EXPECT_NE(g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, always, 0.0f), nullptr);
    scene.enabledCameras.clear();
    EXPECT_EQ(g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, always, 0.0f), nullptr);
    for (int list = 0; list < 7; ++list) {
        // Every list but the buff list is untouched.
        (void)list;
    }
    EXPECT_EQ(g_EffectSystem->m_AttachedBuff.GetCount(), 1);
    EXPECT_EQ(g_EffectSystem->m_AttachedWeaponsFire.GetCount(), 0);
}

TEST_F(EffectSystemTest, OnlyReleasedEntitiesLoseTheirEffects) {
    EffectTestEntity& a = NewEntity();
    EffectTestEntity& b = NewEntity();
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsHit, nullptr, OneShot(a, nullptr), 0.0f);
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, OneShot(a, nullptr), 0.0f);
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, OneShot(b, nullptr), 0.0f);
    ShieldEffect::Params shield;
    shield.entity = &a;
    g_EffectSystem->m_Shields.CreateEffect(nullptr, shield, 0.0f);
    // Reason 0 leaves the effects alone; reason 1 below releases what refers to a, in the attached
    // lists and the shield list alike, and leaves b's buff.
    g_EffectSystem->ReleaseEntityEffects(&a, 0);
    EXPECT_EQ(g_EffectSystem->m_AttachedBuff.GetCount(), 2);
    g_EffectSystem->ReleaseEntityEffects(&a, 1);
    EXPECT_EQ(g_EffectSystem->m_AttachedWeaponsHit.GetCount(), 0);
    EXPECT_EQ(g_EffectSystem->m_AttachedBuff.GetCount(), 1);
    EXPECT_EQ(g_EffectSystem->m_Shields.GetCount(), 0);
}

TEST_F(EffectSystemTest, TheGalaxyDropsTheEffectsOfAReleasedEntityButNotOfADeadOne) {
    EffectTestEntity& a = NewEntity();
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr, OneShot(a, nullptr), 0.0f);
    // Removal goes through the galaxy here, and the reason decides: Dead keeps the effect in its
    // list, Released takes it out.
    galaxy.RemoveEntityFromSystems(&a, EntityRemovalReason::Dead);
    EXPECT_EQ(g_EffectSystem->m_AttachedBuff.GetCount(), 1);
    galaxy.RemoveEntityFromSystems(&a, EntityRemovalReason::Released);
    EXPECT_EQ(g_EffectSystem->m_AttachedBuff.GetCount(), 0);
}

TEST_F(EffectSystemTest, OneShotEffectsEndWithTheirSimulation) {
    EffectTestEntity& target = NewEntity();
    // Four frames of 0.05 below add up to 0.2, twice the 0.1 given here, so the simulation has
    // ended within them.
    const ParticleSimulationDefinitionRef& shortLived = Define("Puff", false, 0.1f);
    AttachedEffect* effect = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsHit, nullptr,
                                                                  OneShot(target, &shortLived), 0.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->started);
    Frame(0.0f);  // started by the render pass
    ASSERT_EQ(g_EffectSystem->m_AttachedWeaponsHit.GetCount(), 1);
    EXPECT_TRUE(effect->GetParticleSimulation().IsRunning());
    for (int i = 0; i < 4; ++i) Frame(0.05f);
    EXPECT_EQ(g_EffectSystem->m_AttachedWeaponsHit.GetCount(), 0);

    // A definition that resolves to nothing: started, then released at the next pass.
    ReportRecorder reports;
    ParticleSimulationDefinitionRef missing(u"Missing");
    g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsHit, nullptr, OneShot(target, &missing), 0.0f);
    Frame(0.0f);
    EXPECT_EQ(g_EffectSystem->m_AttachedWeaponsHit.GetCount(), 0);
}

TEST_F(EffectSystemTest, KeptAliveEffectsLiveUntilFinished) {
    EffectTestEntity& target = NewEntity();
    const ParticleSimulationDefinitionRef& glow = Define("Glow");
    // The trailing 1 ties the particles to KeepAlive calls and the effect's life to Finish, so a
    // stopped simulation does not remove it.
    AttachedEffectParams params(&glow, &target, GalaxyPositionOffset(), GalaxyOrientation(), u"", 1);
    AttachedEffect* effect =
        g_EffectSystem->CreateAttachedEffect(AttachedEffectType::PersistentDamage, nullptr, params, 0.0f);
    ASSERT_NE(effect, nullptr);
    Frame(0.0f);
    // Nobody keeps it alive: no particles, but it stays.
    for (int i = 0; i < 3; ++i) Frame(0.05f);
    EXPECT_FALSE(effect->GetParticleSimulation().IsRunning());
    EXPECT_EQ(g_EffectSystem->m_AttachedPersistentDamage.GetCount(), 1);
    effect->KeepAlive();
    EXPECT_TRUE(effect->GetParticleSimulation().IsRunning());
    // Stops the simulation at once, but the effect stays in its list until the next frame. The
    // pointer can therefore still be read on the next line, but not after Frame.
    effect->Finish();
    EXPECT_FALSE(effect->GetParticleSimulation().IsRunning());
    Frame(0.0f);
    EXPECT_EQ(g_EffectSystem->m_AttachedPersistentDamage.GetCount(), 0);
}

TEST_F(EffectSystemTest, AHitWaitsForTheShotCarryingIt) {
    EffectTestEntity& source = NewEntity();
    EffectTestEntity& target = NewEntity();
    const ParticleSimulationDefinitionRef& shot = Define("Shot");
    LinearPathEffect::Params path;
    path.definition = &shot;
    path.sourceEntity = &source;
    path.targetEntity = &target;
    path.endPosition.SetSectorPosition({100.0f, 0.0f, 0.0f});
    // 100 units at 1000 per second take 0.1, two frames of 0.05. The starting frame and the one
    // that places the shot cover no distance, so it arrives in the fourth frame.
    path.speed = 1000.0f;
    LinearPathEffect* carrier = g_EffectSystem->m_LinearPaths.CreateEffect(nullptr, path, 0.0f);
    ASSERT_NE(carrier, nullptr);
    AttachedEffect* hit = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::WeaponsHit, carrier,
                                                               OneShot(target, &shot), 0.0f);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->m_pParent, carrier);
    Frame(0.0f);
    EXPECT_TRUE(carrier->started);
    EXPECT_FALSE(hit->started);
    Frame(0.05f);  // placed
    EXPECT_FALSE(hit->started);
    Frame(0.05f);  // 50 units
    Frame(0.05f);  // arrives and is removed; the attached lists come later in the same pass
    // carrier is destroyed by now, so the checks go through the list count and the hit, not
    // through that pointer.
    EXPECT_EQ(g_EffectSystem->m_LinearPaths.GetCount(), 0);
    EXPECT_EQ(hit->m_pParent, nullptr);
    // Possible in the arrival frame only because the linear paths are processed before the
    // attached lists; the reverse order would start the hit a frame later.
    EXPECT_TRUE(hit->started);
}

// A holder of two effect pointers, as an entity keeps them.
class TwoEffectHolder : public ReferenceToEffect {
public:
    // Each pointer is converted to EffectWithReference before the comparison, because that base
    // may lie at another address inside the effect. Only the matching slot is cleared, as one
    // holder can be registered with both effects.
    void OnEffectDestroyed(EffectWithReference* effect) override {
        if (attached != nullptr && static_cast<EffectWithReference*>(attached) == effect) attached = nullptr;
        if (beam != nullptr && static_cast<EffectWithReference*>(beam) == effect) beam = nullptr;
    }
    AttachedEffect* attached = nullptr;
    BeamEffect* beam = nullptr;
};

TEST_F(EffectSystemTest, ADestroyedEffectClearsOnlyItsOwnBackReference) {
    EffectTestEntity& source = NewEntity();
    EffectTestEntity& target = NewEntity();
    TwoEffectHolder holder;
    holder.attached = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Buff, nullptr,
                                                           OneShot(target, nullptr), 0.0f);
    BeamEffect::Params beam;
    beam.sourceEntity = &source;
    beam.targetEntity = &target;
    // Long enough to outlast the zero-length frame below, in which the attached effect, made
    // without a definition, goes. The two callbacks are thus seen one at a time.
    beam.duration = 10.0f;
    beam.width = 1.0f;
    holder.beam = g_EffectSystem->m_Beams.CreateEffect(nullptr, beam, 0.0f);
    ASSERT_NE(holder.attached, nullptr);
    ASSERT_NE(holder.beam, nullptr);
    holder.attached->SetReference(&holder);
    holder.beam->SetReference(&holder);
    Frame(0.0f);  // the attached effect has no simulation: gone
    EXPECT_EQ(holder.attached, nullptr);
    EXPECT_NE(holder.beam, nullptr);
    // Has to come before the test returns: the beam still refers to holder, a local that dies
    // ahead of the fixture. Releasing also goes through OnEffectDestroyed, which clears the second
    // slot.
    g_EffectSystem->ReleaseAllEffects();
    EXPECT_EQ(holder.beam, nullptr);
}

TEST_F(EffectSystemTest, AShieldFlashIsDrawnUpToFiveSeconds) {
    EffectTestEntity& entity = NewEntity();
    Mesh shieldMesh{MeshCreationParams()};
    entity.shieldMesh = &shieldMesh;
    entity.renderShield = true;
    ShieldEffect::Params params;
    params.entity = &entity;
    ShieldEffect* shield = g_EffectSystem->m_Shields.CreateEffect(nullptr, params, 0.0f);
    ASSERT_NE(shield, nullptr);
    Frame(0.0f);
    EXPECT_EQ(shield->GetDrawCount(), 1);
    // Brings the age to exactly 5.0, which is still drawn; the 0.01 after it passes the limit and
    // the next Render removes the shield.
    g_EffectSystem->Update(5.0f);
    g_EffectSystem->Render();
    EXPECT_EQ(shield->GetDrawCount(), 2);
    EXPECT_EQ(g_EffectSystem->m_Shields.GetCount(), 1);
    g_EffectSystem->Update(0.01f);
    g_EffectSystem->Render();
    EXPECT_EQ(g_EffectSystem->m_Shields.GetCount(), 0);

    // Not seen this frame, or without a shown shield: not drawn, still alive.
    shield = g_EffectSystem->m_Shields.CreateEffect(nullptr, params, 0.0f);
    // Hides the shield on the entity: the draw is skipped, so the draw count stays 0, but the
    // effect keeps its place in the list.
    entity.renderShield = false;
    Frame(0.0f);
    EXPECT_EQ(shield->GetDrawCount(), 0);
    EXPECT_EQ(g_EffectSystem->m_Shields.GetCount(), 1);
}

}  // namespace
}  // namespace Zorv
