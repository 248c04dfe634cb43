// A killer's research may copy a frigate it killed for a while, but never a frigate that builds
// modules: the constructor's death leaves no copy.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/types/ships/frigate.h"
#include "game/research/research_enums.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Gives players 0 to 2 a gravity-well parent entity and two frigate definitions that differ only
// in their role types, so a difference in the copy count comes from the roles alone.
class ConstructorFrigateCopy : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        // The ability name is blanked in both definitions, so neither frigate refers to an ability
        // definition that this fixture does not add.
        const std::pair<std::string, std::string> noAbility{"ability:0 \"FrigateAbility\"", "ability:0 \"\""};
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {noAbility});
        // The second edit swaps both role lines at once; the ModuleConstructor role is what makes
        // CanConstructModules true for this frigate, while FrigateA keeps the sample's Lrm and
        // Envoy roles.
        game.AddSampleDefinition("FrigateConstructor", "Frigate.entity",
                                 {noAbility,
                                  {"frigateRoleType \"Lrm\"\nfrigateRoleType \"Envoy\"",
                                   "frigateRoleType \"Scout\"\nfrigateRoleType \"ModuleConstructor\""}});
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        // The setter receives the address of a fixture member, so TearDown has to clear it before
        // the fixture is destroyed.
        SetMiscEntityDefNames(&names);
        for (int i = 0; i < 3; ++i) Player(i).GetAlliance().SetPlayerCount(3);
        Testing::MotionParts parts;
        parts.planet = parts.orbitBody = true;
        well = std::make_unique<Testing::MotionTestEntity>(700, parts);
        well->SetGalaxy(&game.GetGalaxy());
    }
    void TearDown() override {
        // The ships are parented to the well, so they are released while it still exists; the well
        // goes next, and the base teardown follows.
        game.ReleaseAll();
        well.reset();
        LargeShipTest::TearDown();
        SetMiscEntityDefNames(nullptr);
    }
    // Makes a frigate that is ready to be killed: the owner is set before InitializeNewShip,
    // reports raised by that call are swallowed, and the ship ends up as a child of the well,
    // where LivingFrigatesOf looks.
    Frigate* FrigateAt(int owner, const char* definition) {
        auto* frigate = static_cast<Frigate*>(game.Create(definition));
        frigate->playerOwnerIndex = owner;
        ReportRecorder quiet;
        frigate->InitializeNewShip(0);
        if (ICargoShip* cargo = frigate->GetICargoShipPtr()) cargo->cargoType = -1;
        frigate->SetParent(well.get());
        return frigate;
    }
    // Counts only direct children of the well. The IsDead check keeps a killed ship that is still
    // listed there out of the count.
    int LivingFrigatesOf(int owner) {
        int count = 0;
        for (Entity* child : well->GetIParentPtr()->GetChildren()) {
            if (child->GetIFrigatePtr() != nullptr && IPlayerOwned::GetEntityPlayerOwnerIndex(child) == owner &&
                !child->GetIDamagePtr()->IsDead) {
                ++count;
            }
        }
        return count;
    }

    MiscEntityDefNames names;
    std::unique_ptr<Testing::MotionTestEntity> well;
};

TEST_F(ConstructorFrigateCopy, OnlyAFrigateThatBuildsNoModulesIsCopiedForItsKiller) {
    struct Row {
        const char* definition;
        int copies;
    };
    const Row rows[] = {{"FrigateA", 1}, {"FrigateConstructor", 0}};
    auto& research = Player(0).GetResearch().current.floatModifiers;
    // A chance of 1 makes the copy certain, so the result does not hang on a random draw; the
    // duration of 30 keeps it from being zero-length.
    research[ResearchFloatModifierType::ChanceToTemporarilyCloneEnemyFrigateWhenKilled] = 1.0f;
    research[ResearchFloatModifierType::ChanceToTemporarilyCloneEnemyFrigateWhenKilledDuration] = 30.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.definition);
        CapitalShip* killer = NewCapitalShip(0);
        killer->SetParent(well.get());
        Frigate* victim = FrigateAt(1, row.definition);
        // Ties the expected count to the role: the row expecting no copy must be the one that can
        // construct modules, otherwise a 0 would prove nothing about the rule.
        ASSERT_EQ(CanConstructModules(victim), row.copies == 0);
        // The copy from the first row may still be in the well during the second, so each row
        // compares against its own starting count: 0 to 1 gives 1, then 1 to 1 gives 0.
        const int before = LivingFrigatesOf(0);
        {
            ReportRecorder quiet;
            victim->Kill(killer, true);
            // Created entities are processed before the second count, so a copy made during Kill
            // has been through that step when it is looked for.
            game.ProcessCreated();
        }
        EXPECT_EQ(LivingFrigatesOf(0) - before, row.copies);
    }
}

}  // namespace
}  // namespace Zorv
