// Flair effects: the shared flair definition of a mesh is searched once for all the entities
// that show the mesh and emptied when the last lets go; each flair starts after its own delay
// drawn from the presentation stream, at its mesh point.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/entity/interfaces/flair_effects.h"
#include "game/render/effect/effect_fixture.h"

namespace Zorv {
namespace {

class FlairEffectsTest : public Testing::EffectTest {};

TEST_F(FlairEffectsTest, TwoEntitiesOnOneMeshSearchItsFlairPointsOnce) {
    Define("Sparks");
    Define("Glow");
    Mesh& mesh = LoadMesh({"Weapon-0", "Flair-Sparks", "Flair-Glow"});
    Testing::EffectTestEntity& a = NewEntity();
    Testing::EffectTestEntity& b = NewEntity();
    a.SetMesh(&mesh);
    b.SetMesh(&mesh);

    FlairEffectsDef<10> shared;
    const RandomStream simulation = g_Core->GetRandomStream(0);
    RandomStream presentation = g_Core->GetRandomStream(1);
    FlairEffects<10> first, second;
    first.Setup(&shared, &a);
    ASSERT_EQ(shared.effectDefs.Size(), 2);
    EXPECT_EQ(shared.effectDefs[0].meshPointIndex, 1);
    EXPECT_EQ(std::u16string(shared.effectDefs[1].effect.GetName()), u"Glow");
    second.Setup(&shared, &b);
    EXPECT_EQ(shared.setupReferenceCount, 2);
    EXPECT_EQ(shared.effectDefs.Size(), 2);  // not searched again
    ASSERT_EQ(first.GetNumRefs(), 2);
    // Each delay is drawn from the second stream in [0, 10); the simulation stream is untouched.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(first.GetStartDelay(i), presentation.GetRandomFloat(0.0f, 10.0f));
    EXPECT_TRUE(g_Core->GetRandomStream(0) == simulation);
    // The flair sits at its point (the second point lies at x = 2).
    EXPECT_EQ(first.GetRef(0).m_EntityOffset.Offset.x, 2.0f);
    EXPECT_TRUE(first.GetRef(0).m_NeedsToBeKeptAlive);

    first.Release();
    EXPECT_EQ(shared.setupReferenceCount, 1);
    EXPECT_EQ(shared.effectDefs.Size(), 2);
    second.Release();
    EXPECT_EQ(shared.setupReferenceCount, 0);
    EXPECT_EQ(shared.effectDefs.Size(), 0);  // the next setup searches the mesh again
}

TEST_F(FlairEffectsTest, AFlairWithoutDelayStartsAtItsFirstKeepAlive) {
    Define("Sparks");
    Mesh& mesh = LoadMesh({"Flair-Sparks"});
    Testing::EffectTestEntity& shell = NewEntity();
    shell.SetMesh(&mesh);
    FlairEffectsDef<1> shared;
    FlairEffects<1> flair(0.0f);
    flair.Setup(&shared, &shell);
    ASSERT_EQ(flair.GetNumRefs(), 1);
    EXPECT_FALSE(flair.GetRef(0).IsRunning());
    flair.KeepAlive();
    EXPECT_TRUE(flair.GetRef(0).IsRunning());
    flair.ReleaseEffects();
    EXPECT_EQ(flair.GetNumRefs(), 0);
}

}  // namespace
}  // namespace Zorv
