// The pooled effect lists and the effect bases: creation with eviction and its counters,
// refusals that change nothing, start delays counted in game time, children that wait for
// their parents, removal and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/render/effect/effect_bases.h"
#include "game/render/effect/effect_list.h"
#include "support/fake_render_scene.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::FakeRenderScene;
using Testing::ReportRecorder;

// What the test kind's effects did, in order.
std::vector<std::string> g_Events;

// Derives from the three bases at once, so an instance can be a parent, a child or both. Start and
// the destructor append to g_Events, which lets a test compare the exact order of starts and
// removals.
class TestEffect : public EffectWithStartDelay, public EffectChild, public EffectParent {
public:
    struct Params {
        int id = 0;
        const Entity* entity = nullptr;
        bool visible = true;
        float lifeTime = 1.0f;
    };
    static constexpr bool kHasVisibilityTest = true;
    static bool IsVisibleInCamera(const Params& params, int) { return params.visible; }

    ~TestEffect() override { g_Events.push_back("destroy " + std::to_string(params.id)); }
    void Start() override { g_Events.push_back("start " + std::to_string(params.id)); }
    // Linking goes through the parent's AddChild, which sets m_pParent. With a null parent the
    // effect stays unlinked, so only its own delay holds it back.
    void Initialize(EffectParent* parent, const Params& p) {
        params = p;
        if (parent != nullptr) parent->AddChild(this);
    }
    void UpdateStep(float dt) { elapsed += dt; }
    // Strictly greater: at an age equal to lifeTime the effect is still drawn. A negative lifeTime
    // makes it done at age 0.
    bool IsDone() const { return GetAge() > params.lifeTime; }
    void RenderStep() { ++renders; }
    // A null entity matches effects created without one, so ReleaseEffectsOf(nullptr) takes those.
    bool RefersTo(const Entity* entity) const { return params.entity == entity; }

    Params params;
    float elapsed = 0.0f;
    int renders = 0;
};

struct SmallListTag {};
using SmallList = EffectList<TestEffect, 3, SmallListTag>;

class EffectListTest : public testing::Test {
protected:
    void SetUp() override { g_Events.clear(); }
    void TearDown() override { list.ReleaseAll(); }
    TestEffect* Create(int id, float delay = 0.0f, EffectParent* parent = nullptr, float lifeTime = 1.0f) {
        TestEffect::Params params;
        params.id = id;
        params.lifeTime = lifeTime;
        return list.CreateEffect(parent, params, delay);
    }

    FakeRenderScene scene;
    SmallList list;
};

TEST_F(EffectListTest, AFullListEvictsItsOldestAndCountsIt) {
    for (int id = 1; id <= 3; ++id) ASSERT_NE(Create(id), nullptr);
    EXPECT_EQ(list.GetHighWaterCount(), 3);
    g_Events.clear();
    TestEffect* fourth = Create(4);
    ASSERT_NE(fourth, nullptr);
    // The eviction runs the destructor of effect 1 within the CreateEffect call. Effect 4 adds no
    // event, since only a later Render starts it.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"destroy 1"}));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetDeletedCount(), 1);
    EXPECT_EQ(list.GetHighWaterCount(), 3);
    EXPECT_EQ(*list.GetEffects().Begin(), list.GetEffects().Begin().operator*());
    EXPECT_EQ((*list.GetEffects().Begin())->params.id, 2);

    // Release keeps the counters.
    list.ReleaseAll();
    EXPECT_EQ(list.GetCount(), 0);
    // Still 1 after three more effects were released: the counter tells of evictions, not of every
    // removal.
    EXPECT_EQ(list.GetDeletedCount(), 1);
    EXPECT_EQ(list.GetHighWaterCount(), 3);
}

TEST_F(EffectListTest, RefusalsChangeNothingEvenWhenFull) {
    for (int id = 1; id <= 3; ++id) Create(id);
    TestEffect::Params unseen;
    unseen.visible = false;
    EXPECT_EQ(list.CreateEffect(nullptr, unseen, 0.0f), nullptr);
    scene.enabledCameras.clear();
    EXPECT_EQ(Create(9), nullptr);
    EXPECT_EQ(list.GetCount(), 3);
    // The list is full here, so evicting before the visibility and camera checks would have raised
    // this counter and lost effect 1 for nothing.
    EXPECT_EQ(list.GetDeletedCount(), 0);
    EXPECT_EQ(list.GetHighWaterCount(), 3);
    EXPECT_EQ((*list.GetEffects().Begin())->params.id, 1);
}

TEST_F(EffectListTest, DelaysCountDownInGameTimeAndEffectsStartAtTheNextRender) {
    // The times in this test are sums of binary fractions, so the exact float comparisons hold.
    // Effect 1 reaches age 2.0 in the first part, then 2.25, equal to its life, then 2.5, beyond
    // it.
    TestEffect* now = Create(1, 0.0f, nullptr, 2.25f);
    TestEffect* later = Create(2, 2.0f);
    EXPECT_FALSE(now->started);
    list.Render();
    EXPECT_TRUE(now->started);
    EXPECT_FALSE(later->started);
    // A frame without ticks changes no delay.
    list.Update(0.0f);
    EXPECT_EQ(later->startDelay, 2.0f);
    list.Update(1.5f);
    list.Render();
    EXPECT_FALSE(later->started);
    list.Update(0.5f);
    list.Render();
    EXPECT_TRUE(later->started);
    EXPECT_EQ(now->elapsed, 2.0f);  // only started effects run their step
    // The Update that used up the delay came before the Render that started the effect, so that
    // time never reached its step.
    EXPECT_EQ(later->elapsed, 0.0f);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"start 1", "start 2"}));
    EXPECT_EQ(now->renders, 3);

    // Aged beyond its life, it is removed without being drawn; at its life it is drawn.
    list.Update(0.25f);
    list.Render();
    EXPECT_EQ(now->renders, 4);
    list.Update(0.25f);
    list.Render();
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(g_Events.back(), "destroy 1");
}

TEST_F(EffectListTest, AChildWaitsWhileItsParentLives) {
    TestEffect* parent = Create(1, 5.0f);
    TestEffect* child = Create(2, 0.0f, parent);
    ASSERT_EQ(child->m_pParent, parent);
    list.Update(1.0f);
    list.Render();
    // Its own delay is 0, yet it waits, because the parent, itself held by a delay of 5.0, is
    // still in the list.
    EXPECT_FALSE(child->started);
    EXPECT_EQ(child->startDelay, 0.0f);
    list.ReleaseEffectsOf(nullptr);  // both refer to no entity: released together
    EXPECT_EQ(list.GetCount(), 0);

    parent = Create(3, 5.0f);
    child = Create(4, 0.5f, parent);
    TestEffect::Params other;
    other.id = 5;
    const Entity* entity = reinterpret_cast<const Entity*>(&other);
    other.entity = entity;
    TestEffect* lone = list.CreateEffect(nullptr, other, 0.0f);
    // Releasing by entity takes only that entity's effects.
    list.ReleaseEffectsOf(entity);
    EXPECT_EQ(list.GetCount(), 2);
    (void)lone;
    // The parent goes (here released by its own rule): the child counts down from then on.
    parent->params.lifeTime = -1.0f;
    list.Update(0.0f);
    // Written directly to skip the wait of 5.0. With lifeTime at -1.0, age 0 already counts as
    // done, so the Render that starts the parent also removes it.
    parent->startDelay = 0.0f;
    list.Render();  // the parent starts and, past its life, is removed at once
    EXPECT_EQ(child->m_pParent, nullptr);
    list.Render();
    EXPECT_FALSE(child->started);
    list.Update(0.5f);
    list.Render();
    EXPECT_TRUE(child->started);
}

TEST_F(EffectListTest, AnEffectFinishedBeforeItStartedStaysUntilReleased) {
    TestEffect* effect = Create(1, 0.0f);
    effect->finished = true;
    list.Update(10.0f);
    list.Render();
    // No delay is left and ten seconds exceed its life of 1.0, but finished keeps it from
    // starting, and Render does not remove an effect that has not started.
    EXPECT_FALSE(effect->started);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(EffectBasesTest, ParentsAndChildrenKeepTheirLinksConsistent) {
    struct Child : EffectChild {};
    auto parent = std::make_unique<EffectParent>();
    Child a, b, c;
    parent->AddChild(&a);
    parent->AddChild(&b);
    parent->AddChild(&c);
    {
        Child gone;
        parent->AddChild(&gone);
        EXPECT_EQ(parent->GetNumChildren(), 4);
    }
    // The destroyed child left; the others keep their order.
    ASSERT_EQ(parent->GetNumChildren(), 3);
    EXPECT_EQ(parent->GetChild(1), &b);
    {
        ReportRecorder reports;
        parent->AddChild(&a);
        EffectParent second;
        // b already has a parent, so this is refused rather than moving it. With the repeated a
        // above, that makes two asserts.
        second.AddChild(&b);
        EXPECT_EQ(second.GetNumChildren(), 0);
        EXPECT_EQ(b.m_pParent, parent.get());
        EXPECT_EQ(reports.Asserts().size(), 2U);
    }
    {
        Child d, e;
        parent->AddChild(&d);
        ReportRecorder reports;
        // d took the fourth and last place. e is refused with m_pParent still null; a link without
        // a list entry would not be cleared when the parent dies.
        parent->AddChild(&e);
        EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
        EXPECT_EQ(e.m_pParent, nullptr);
        EXPECT_EQ(parent->GetNumChildren(), 4);
        // Destroying the parent clears the links of the children that outlive it; otherwise they
        // would keep pointers to a freed object.
        parent.reset();
        EXPECT_EQ(d.m_pParent, nullptr);
    }
    EXPECT_EQ(a.m_pParent, nullptr);

    struct Delay : EffectWithStartDelay {
        void Start() override {}
    } delay;
    // The largest float: an effect whose delay was never set is in practice held back for good.
    EXPECT_EQ(delay.startDelay, 3.4028235e38f);
    ReportRecorder reports;
    delay.SetStartDelay(-1.0f);
    EXPECT_EQ(reports.CountAsserts(u"startDelay >= 0.f"), 1);
    EXPECT_EQ(delay.startDelay, 0.0f);
}

}  // namespace
}  // namespace Zorv
