// Construction over game time: the trailing displayed progress, updates at the same time, hull
// and shields in step, instant builds, build times of 0 or less, the requirements and who may
// skip them, completion at once, the functional states, pending visibility and the record;
// the well's records once the progress shows and the action grid at completion.
#include "game/entity/interfaces/planets/build_over_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/research/research_debug_toggles.h"
#include "game/player/player_orbit_body_info.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/record_archive.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Tests how a structure is built over game time. UpdateConstruction adds the elapsed share of the
// build time to the simulated progress and raises hull and shields with it, while the displayed
// progress runs from the previous value to the latest one. The tests set the game tick by hand
// before an update, because both the time of an update and the displayed value depend on it.
// Finishing, by updates or by CompleteConstruction, fills the structure, calls its completion hook
// and rebuilds the action grid.
struct StructureDefinitions {
    IDamageDefinition damageDefinition;
    IBuildOverTimeDefinition buildDefinition;
};

// StructureDefinitions must stay the first base. Bases are constructed in this order, so the
// definitions exist before the damage and construction parts take their addresses, and they are
// destroyed last.
class Structure : public StructureDefinitions,
                  public Entity,
                  public IDamage,
                  public IBuffContainer,
                  public IPlayerOwned,
                  public IMinorFactionOwned,
                  public IPlanetModule,
                  public IChild,
                  public IBuildOverTime {
public:
    Structure()
        : IDamage(this, &damageDefinition),
          IBuffContainer(this, this),
          IPlayerOwned(this),
          IMinorFactionOwned(this),
          IChild(this),
          IBuildOverTime(this, &buildDefinition) {
        // With a 10 s build time an update of 0.5 s is worth 5 percent, which is 50 of 1000 hull
        // points and 10 of 200 shield points.
        buildDefinition.baseBuildTime = 10.0f;
        maxHullPoints = 1000.0f;
        maxShieldPoints = 200.0f;
    }
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(Child, IChild)
    bool AreConstructionRequirementsMet() const override { return requirementsMet; }
    // Counts the calls, so a test can tell a single completion from a repeated one.
    void OnConstructionFinished(Entity*) override { ++finished; }

    bool requirementsMet = true;
    int finished = 0;
};

class BuildOverTime : public HeadlessGameTest {
protected:
    // The tests start at tick 1000, which is 10 s at 100 ticks a second.
    void SetUp() override { game.SetGameTick(1000); }
    // The toggle is shared by all tests, so it is switched off even when a test that turned it on
    // stops early.
    void TearDown() override { GetInstantBuildTimesToggle().value = false; }
    void At(int tick) { game.SetGameTick(tick); }
    Structure s;
};

TEST_F(BuildOverTime, TheDisplayedProgressTrailsTheSimulationByOneInterval) {
    s.UpdateConstruction(0.5f);
    EXPECT_FLOAT_EQ(s.nextConstructionPerc, 0.05f);
    // The first update moves only the simulated value to 0.05. The displayed one starts from the
    // previous value, which is still 0.
    EXPECT_EQ(s.GetConstructionPerc(), 0.0f) << "after a single update";
    EXPECT_FLOAT_EQ(s.GetHullPoints(), 50.0f) << "hull in step";
    EXPECT_FLOAT_EQ(s.GetShieldPoints(), 10.0f);
    At(1050);
    s.UpdateConstruction(0.5f);
    EXPECT_FLOAT_EQ(s.GetConstructionPerc(), 0.05f) << "the previous update's progress";
    At(1075);
    // The last update was at 10.5 s and covered 0.5 s. At 10.75 s half of that has passed, so the
    // display stands midway between 0.05 and 0.1.
    EXPECT_FLOAT_EQ(s.GetConstructionPerc(), 0.075f);
    At(1200);
    // 1.5 s have passed since the last update, three times its length, but the display stops at
    // the simulated value.
    EXPECT_FLOAT_EQ(s.GetConstructionPerc(), 0.1f) << "never beyond the last update";
    EXPECT_EQ(s.GetFunctionalState(), IBuildOverTime::FunctionalState::UnderConstruction);
}

// The first update at tick 1050 moves the previous value to 0.05. The second must leave it there
// and raise only the simulated one, from 0.1 to 0.15, or the display would jump to 0.1 with no
// time passing.
TEST_F(BuildOverTime, ASecondUpdateAtTheSameTimeOnlyAddsToTheProgress) {
    s.UpdateConstruction(0.5f);
    At(1050);
    s.UpdateConstruction(0.5f);
    s.UpdateConstruction(0.5f);
    EXPECT_FLOAT_EQ(s.prevConstructionPerc, 0.05f);
    EXPECT_FLOAT_EQ(s.nextConstructionPerc, 0.15f);
    EXPECT_FLOAT_EQ(s.GetConstructionPerc(), 0.05f) << "no jump";
}

TEST_F(BuildOverTime, InstantBuildsAndBuildTimesOfZeroOrLessFinishInTheFirstUpdate) {
    for (float buildTime : {10.0f, 0.0f, -1.0f}) {
        Structure t;
        t.buildDefinition.baseBuildTime = buildTime;
        // The toggle is on for the 10 s build only, so the build times of 0 and -1 have to finish
        // without its help.
        GetInstantBuildTimesToggle().value = buildTime > 0.0f;
        t.UpdateConstruction(0.5f);
        EXPECT_TRUE(t.IsConstructionFinished()) << buildTime;
        EXPECT_EQ(t.finished, 1);
        // The display does not trail here: finishing takes it to 1 within the same update.
        EXPECT_EQ(t.GetConstructionPerc(), 1.0f);
        EXPECT_EQ(t.GetHullPoints(), 1000.0f) << "full hull";
        EXPECT_EQ(t.GetShieldPoints(), 200.0f) << "full shields";
        t.UpdateConstruction(0.5f);
        EXPECT_EQ(t.finished, 1) << "a finished structure does not progress";
    }
}

TEST_F(BuildOverTime, UnmetRequirementsPauseConstructionExceptForAMinorFaction) {
    s.requirementsMet = false;
    s.UpdateConstruction(0.5f);
    EXPECT_EQ(s.nextConstructionPerc, 0.0f);
    EXPECT_FALSE(s.CanProgressConstruction());
    // Any owner index of a minor faction lifts the requirements, which are still unmet at this
    // point.
    s.minorFactionPlayerIndex = 3;
    EXPECT_TRUE(s.CanProgressConstruction());
    s.UpdateConstruction(0.5f);
    EXPECT_FLOAT_EQ(s.nextConstructionPerc, 0.05f);
    s.SetBoolModifier(BuffEntityBoolModifierType::DisableConstruction);
    EXPECT_FALSE(s.CanProgressConstruction()) << "a buff pauses even a minor faction";
    // The first modifier is removed so that the state below comes from the disabled module alone.
    s.ClearGatheredModifiers();
    s.SetBoolModifier(BuffEntityBoolModifierType::DisableModuleFunctionality);
    // Completed first, so that Disabled is the state of a finished structure and not of one still
    // being built.
    s.CompleteConstruction(nullptr);
    EXPECT_EQ(s.GetFunctionalState(), IBuildOverTime::FunctionalState::Disabled);
}

TEST_F(BuildOverTime, ACompletedStructureIsFunctionalAtOnceAndFinishingTwiceIsReported) {
    s.CompleteConstruction(nullptr);
    EXPECT_EQ(s.GetConstructionPerc(), 1.0f);
    EXPECT_EQ(s.GetHullPoints(), 1000.0f);
    EXPECT_EQ(s.GetFunctionalState(), IBuildOverTime::FunctionalState::Functional);
    ReportRecorder reports;
    // Finishing is allowed once. A second call is reported by an assertion, so callers have to
    // check beforehand.
    s.FinishConstruction(nullptr);
    EXPECT_EQ(reports.CountAsserts(u"!m_IsConstructionFinished"), 1);
    // Death takes precedence over a finished and otherwise functional structure.
    s.IsDead = true;
    EXPECT_EQ(s.GetFunctionalState(), IBuildOverTime::FunctionalState::Dead);
}

// The two questions are not opposites: with no owner both are answered no.
TEST_F(BuildOverTime, AnUnownedPlaceholderIsNeitherPendingVisibleNorHidden) {
    EXPECT_FALSE(s.IsPendingVisibleToActivePlayer());
    EXPECT_FALSE(s.IsPendingHiddenFromActivePlayer());
}

TEST_F(BuildOverTime, TheRecordKeepsItsFiveValues) {
    // Two updates leave different values, 0.05 and 0.1, so a record that swapped them would be
    // noticed.
    s.UpdateConstruction(0.5f);
    At(1050);
    s.UpdateConstruction(0.5f);
    Structure read;
    const std::string text = game.RecordText([&](Archive& a) { s.IBuildOverTime::WriteContents(a); });
    EXPECT_EQ(text.rfind("IsConstructionFinished FALSE\nprevConstructionPerc", 0), 0u) << text;
    game.ReadRecord(TextRecordFile(text), [&](Archive& a) { read.IBuildOverTime::ReadContents(a); });
    EXPECT_EQ(read.prevConstructionPerc, s.prevConstructionPerc);
    EXPECT_EQ(read.nextConstructionPerc, s.nextConstructionPerc);
    // Tick 1050, the time of the last update, is stored in seconds.
    EXPECT_EQ(read.nextConstructionPercTime, 10.5f);
    // Equal checksums show that the part read back agrees with the saved one in whatever the
    // checksum covers.
    EXPECT_EQ(read.IBuildOverTime::GetCheckSum(), s.IBuildOverTime::GetCheckSum());
}

// The per-player records of the structure's well take it in again (at the end of their
// lists) in the update whose displayed progress first leaves zero, and in no other.
TEST_F(BuildOverTime, TheWellsRecordsTakeTheStructureInAgainOnceItsProgressShows) {
    MotionParts wellParts;
    wellParts.orbitBody = true;
    MotionTestEntity well(7, wellParts);
    MotionParts shipParts;
    shipParts.playerOwned = true;
    MotionTestEntity ship(8, shipParts);
    ship.playerOwnerIndex = 0;
    PlayerTestEntity player(0);
    AllPlayerOrbitBodyInfo& records = well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos();
    // The record for player 0 has to exist and know its player before the children are added,
    // since adding them is what fills its list.
    records.Resize(1);
    records.Get(0)->player = &player;
    s.playerOwnerIndex = 0;
    well.AddChild(&s);
    well.AddChild(&ship);
    // Copies the list in its present order, because being taken in again shows only as a move to
    // the end.
    const auto order = [&] {
        std::vector<Entity*> out;
        for (Entity* e : records.Get(0)->ownedChildren) out.push_back(e);
        return out;
    };
    ASSERT_EQ(order(), (std::vector<Entity*>{&s, &ship}));
    s.UpdateConstruction(0.5f);
    EXPECT_EQ(order(), (std::vector<Entity*>{&s, &ship})) << "the displayed progress is still 0";
    At(1050);
    s.UpdateConstruction(0.5f);
    // The display leaves 0 for 0.05 in this update, so the structure is removed and appended
    // behind the ship.
    EXPECT_EQ(order(), (std::vector<Entity*>{&ship, &s})) << "taken in again, once";
    // Puts the ship last again. If the next update took the structure in once more, the order
    // would visibly change.
    well.RemoveChild(&ship);
    well.AddChild(&ship);
    At(1100);
    s.UpdateConstruction(0.5f);
    EXPECT_EQ(order(), (std::vector<Entity*>{&s, &ship})) << "later updates leave the records alone";
    // A structure finished in the update that first shows progress is taken in again too.
    Structure quick;
    quick.playerOwnerIndex = 0;
    // The ship steps aside so that the new structure lands before it and has somewhere to move.
    well.RemoveChild(&ship);
    well.AddChild(&quick);
    well.AddChild(&ship);
    ASSERT_EQ(order(), (std::vector<Entity*>{&s, &quick, &ship}));
    GetInstantBuildTimesToggle().value = true;
    quick.UpdateConstruction(0.5f);
    // The display goes from 0 straight to 1, which counts as first showing progress although the
    // build ends in the same update.
    EXPECT_EQ(order(), (std::vector<Entity*>{&s, &ship, &quick}));
    well.RemoveChild(&quick);
    well.RemoveChild(&ship);
    // The structure belongs to the fixture and outlives this local well, so it has to leave before
    // the well is destroyed.
    well.RemoveChild(&s);
}

// Finishing rebuilds the action grid of the current selection once, however it finishes.
TEST_F(BuildOverTime, FinishingRebuildsTheActionGridOnce) {
    RecordingChatWindow hud;
    s.UpdateConstruction(0.5f);
    EXPECT_EQ(hud.actionGridRebuilds, 0) << "not yet finished";
    s.CompleteConstruction(nullptr);
    EXPECT_EQ(hud.actionGridRebuilds, 1);
    Structure t;
    // With a build time of 1 s each update of 0.5 s is worth half, so the second one finishes the
    // structure by normal progress.
    t.buildDefinition.baseBuildTime = 1.0f;
    t.UpdateConstruction(0.5f);
    At(1050);
    t.UpdateConstruction(0.5f);
    EXPECT_TRUE(t.IsConstructionFinished());
    // One rebuild came from the direct completion and one from the finishing update. The first
    // update of this structure added none.
    EXPECT_EQ(hud.actionGridRebuilds, 2);
}

}  // namespace
}  // namespace Zorv::Testing
