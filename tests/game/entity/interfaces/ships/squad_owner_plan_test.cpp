// The squad owners' plans of the 50-tick pass: what is told without taking the pass, and a
// pass taken as planned ends where the pass itself ends (the simulation's random stream and
// the owner's own state).
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/squad_owner_definition.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// An owner without entity: no player, so its automatic requests run.
class TestOwner : public ISquadOwner {
public:
    TestOwner(const ISquadOwnerDefinition* definition, bool canBuild) : ISquadOwner(nullptr, definition), canBuild(canBuild) {}
    bool CanHaveSquads() const override { return true; }
    bool CanBuildSquads() const override { return canBuild; }
    int GetMaxNumSquads() const override { return most; }
    bool canBuild;
    int most = 0;
};

class SquadOwnerPlanTest : public Testing::HeadlessGameTest {
protected:
    RandomStream& Stream() { return g_Core->GetRandomStream(0); }
    Testing::ReportRecorder reports;
};

TEST_F(SquadOwnerPlanTest, APassTakenAsPlannedEndsAsThePassItself) {
    ISquadOwnerDefinition noTypes;
    ISquadOwnerDefinition withType;
    withType.squadTypeEntityDefs[1].SetName(u"SquadOfTheTest");
    const auto drawAsking = [](int types) {
        return static_cast<ISquadOwner::UpdatePlan>(static_cast<int>(ISquadOwner::UpdatePlan::OneDraw) |
                                                    (ISquadOwner::kAskAfterDraw * types));
    };
    struct Case {
        const char* what;
        const ISquadOwnerDefinition* definition;
        bool canBuild;
        int most;
        int requested;
        ISquadOwner::UpdatePlan plan;
    };
    const Case cases[] = {
        {"cannot build now", &withType, false, 1, 0, ISquadOwner::UpdatePlan::Nothing},
        {"no definition", nullptr, true, 1, 0, ISquadOwner::UpdatePlan::OneDraw},
        {"no squad type", &noTypes, true, 1, 0, ISquadOwner::UpdatePlan::OneDraw},
        {"a squad type but no squads allowed", &withType, true, 0, 0, ISquadOwner::UpdatePlan::OneDraw},
        {"a squad type within the owner's squads", &withType, true, 1, 0, drawAsking(1 << 1)},
        {"a request of a type that is not there", &noTypes, true, 1, 1, ISquadOwner::UpdatePlan::Full},
    };
    for (const Case& c : cases) {
        // Seeds whose draw falls on each of the four types.
        for (int seed = 1; seed <= 16; ++seed) {
            TestOwner planned(c.definition, c.canBuild);
            TestOwner whole(c.definition, c.canBuild);
            planned.most = whole.most = c.most;
            planned.GetSquadTypeInfo(2).numRequested = c.requested;
            whole.GetSquadTypeInfo(2).numRequested = c.requested;
            const ISquadOwner::UpdatePlan plan = planned.PlanUpdate();
            EXPECT_EQ(plan, c.plan) << c.what;

            Stream().Seed(seed);
            whole.Update(0.5f);
            const int32_t afterWhole = Stream().GetState();
            if (plan != ISquadOwner::UpdatePlan::Full) {
                // Nothing draws nothing, a draw draws once (the test of a type draws nothing).
                Stream().Seed(seed);
                if (plan != ISquadOwner::UpdatePlan::Nothing) (void)Stream().GetRandomFloat();
                EXPECT_EQ(Stream().GetState(), afterWhole) << c.what;
            }
            Stream().Seed(seed);
            planned.UpdateAsPlanned(plan, 0.5f);
            EXPECT_EQ(Stream().GetState(), afterWhole) << c.what << ", seed " << seed;
            EXPECT_EQ(planned.GetCheckSum(), whole.GetCheckSum()) << c.what << ", seed " << seed;
            EXPECT_EQ(planned.GetSquadTypeInfo(1).numRequested, whole.GetSquadTypeInfo(1).numRequested) << c.what;
        }
    }
    // Without an owning player the type within the owner's squads is requested when drawn.
    TestOwner asking(&withType, true);
    asking.most = 1;
    for (int seed = 1; seed <= 16 && asking.GetSquadTypeInfo(1).numRequested == 0; ++seed) {
        Stream().Seed(seed);
        asking.UpdateAsPlanned(asking.PlanUpdate(), 0.5f);
    }
    EXPECT_EQ(asking.GetSquadTypeInfo(1).numRequested, 1);
    reports.Clear();
}

TEST_F(SquadOwnerPlanTest, AnOwnerThatCanNoLongerBuildIsToldNothingAndDrawsNothing) {
    ISquadOwnerDefinition noTypes;
    TestOwner owner(&noTypes, true);
    EXPECT_EQ(owner.PlanUpdate(), ISquadOwner::UpdatePlan::OneDraw);
    owner.canBuild = false;
    EXPECT_EQ(owner.PlanUpdate(), ISquadOwner::UpdatePlan::Nothing);
    Stream().Seed(5);
    const int32_t before = Stream().GetState();
    owner.UpdateAsPlanned(ISquadOwner::UpdatePlan::Nothing, 0.5f);
    EXPECT_EQ(Stream().GetState(), before);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
