// The research improvement filter's kinds that test what an entity is: planets, starbases,
// titans, capital ships and their pairings; Damage and Hull accept alike; a kind outside the
// list is reported and accepts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/research_improvement_filter.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using F = ResearchImprovementFilterType;

// A table of sample entities is run against a list of filter kinds, and each combination must give
// the listed answer, refusals included. Passes wraps a single type in a new filter and asks it
// about one entity, so no state is carried from one check to the next. The entities are made from
// definitions that AddDefinitions registers under names of their own, and the tests refer to them
// by those names.
class ImprovementFilterKinds : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("KindFrigate", "Frigate.entity");
        // The pairs give a piece of the sample's text and what replaces it; here they blank the
        // ability names of slots 0, 1 and 3.
        game.AddSampleDefinition("KindCapital", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("KindTitan", "Titan.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""}});
        game.AddSampleDefinition("KindPlanet", "Planet.entity");
        game.AddSampleDefinition("KindStarBase", "StarBase.entity",
                                 {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                                  {"ability:1 \"StarBaseAbilityJumpBlock\"", "ability:1 \"\""}});
    }
    static bool Passes(int type, const Entity* entity) {
        ResearchImprovementFilter filter;
        filter.type = type;
        return filter.Matches(entity);
    }
};

TEST_F(ImprovementFilterKinds, EachKindOfThingPassesItsOwnTests) {
    struct Case {
        const char* definition;
        // A kind left out of this list is expected to be refused, so an empty list means that the
        // entity fails all the kinds tested.
        std::vector<int> passes;  // of the kinds below
    };
    // PlanetModules appears in no case below, not even the planet's: being a planet is not enough
    // to pass it.
    const int kinds[] = {F::Planets, F::PlanetModules, F::StarBases, F::Titans, F::CapitalShips,
                         F::CapitalShipsAndTitans, F::CapitalShipsAndStarBases};
    const Case cases[] = {
        {"KindFrigate", {}},
        {"KindCapital", {F::CapitalShips, F::CapitalShipsAndTitans, F::CapitalShipsAndStarBases}},
        {"KindTitan", {F::Titans, F::CapitalShipsAndTitans}},
        {"KindPlanet", {F::Planets}},
        {"KindStarBase", {F::StarBases, F::CapitalShipsAndStarBases}},
    };
    for (const Case& c : cases) {
        Entity* entity = Make(c.definition, 0);
        ASSERT_NE(entity, nullptr) << c.definition;
        for (int kind : kinds) {
            // Five definitions against seven kinds make 35 answers. A titan, for example, must
            // pass Titans and CapitalShipsAndTitans and be refused by the other five.
            const bool expected = std::find(c.passes.begin(), c.passes.end(), kind) != c.passes.end();
            EXPECT_EQ(Passes(kind, entity), expected) << c.definition << " kind " << kind;
        }
        // Only agreement is checked here; whether the two kinds accept or refuse this entity is
        // left open.
        EXPECT_EQ(Passes(F::Damage, entity), Passes(F::Hull, entity)) << c.definition << ": Damage and Hull alike";
    }
}

TEST_F(ImprovementFilterKinds, AKindOutsideTheListIsReportedAndAcceptsNothing) {
    Entity* frigate = Make("KindFrigate", 0);
    ASSERT_NE(frigate, nullptr);
    // The values just outside the list at either end: one below zero, and Count, one past the last
    // kind.
    for (int kind : {-1, static_cast<int>(F::Count)}) {
        // A new recorder for each kind keeps the count of one from adding to the next.
        ReportRecorder reports;
        EXPECT_FALSE(Passes(kind, frigate)) << kind;
        EXPECT_EQ(reports.CountAsserts(u"false"), 1) << kind;
    }
}

}  // namespace
}  // namespace Zorv::Testing
