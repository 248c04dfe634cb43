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
    bool canBuild;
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
    struct Case {
        const char* what;
        const ISquadOwnerDefinition* definition;
        bool canBuild;
        int requested;
        ISquadOwner::UpdatePlan plan;
        int draws;
    };
    const Case cases[] = {
        {"cannot build now", &withType, false, 0, ISquadOwner::UpdatePlan::Nothing, 0},
        {"no definition", nullptr, true, 0, ISquadOwner::UpdatePlan::OneDraw, 1},
        {"no squad type", &noTypes, true, 0, ISquadOwner::UpdatePlan::OneDraw, 1},
        {"a squad type", &withType, true, 0, ISquadOwner::UpdatePlan::Full, 1},
        {"a request of a type that is not there", &noTypes, true, 1, ISquadOwner::UpdatePlan::Full, 1},
    };
    for (const Case& c : cases) {
        TestOwner planned(c.definition, c.canBuild);
        TestOwner whole(c.definition, c.canBuild);
        planned.GetSquadTypeInfo(2).numRequested = c.requested;
        whole.GetSquadTypeInfo(2).numRequested = c.requested;
        const ISquadOwner::UpdatePlan plan = planned.PlanUpdate();
        EXPECT_EQ(plan, c.plan) << c.what;

        Stream().Seed(99);
        whole.Update(0.5f);
        const int32_t afterWhole = Stream().GetState();
        Stream().Seed(99);
        for (int d = 0; d < c.draws; ++d) (void)Stream().GetRandomFloat();
        EXPECT_EQ(Stream().GetState(), afterWhole) << c.what << ": the pass draws " << c.draws;

        Stream().Seed(99);
        planned.UpdateAsPlanned(plan, 0.5f);
        EXPECT_EQ(Stream().GetState(), afterWhole) << c.what;
        EXPECT_EQ(planned.GetCheckSum(), whole.GetCheckSum()) << c.what;
    }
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
