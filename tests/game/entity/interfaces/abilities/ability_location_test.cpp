// The check of a point aimed at by an ability: the owner's move there, the action's range and
// what the kind places there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "support/motion_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::RecordingGameEvents;
using Testing::ReportRecorder;

MotionParts Body() {
    MotionParts parts;
    parts.planet = true;
    parts.orbitBody = true;
    return parts;
}

MotionParts Ship(bool canMove) {
    MotionParts parts;
    parts.frigate = true;
    parts.move = canMove;
    parts.shipPhysics = canMove;
    return parts;
}

// A ship at (100, 0, 0) in the gravity well of a planet at the origin, with a point-aimed
// ability of range 500 at level 0; a second planet far away.
struct Scene {
    explicit Scene(bool canMove = true) : ship(1, Ship(canMove)) {
        IAbilityDef& a = def.abilityDef;
        a.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
        a.maxNumLevels = 4;
        a.useCostType = UseCostType::AntiMatter;
        a.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyArbitraryTargettedBuffToSelf;
        a.m_buffApplyAction.range.SetAll(500.0f);
        far.PlaceAt({100000.0f, 0.0f, 0.0f});
        ship.PlaceAt({100.0f, 0.0f, 0.0f});
        ship.SetParent(&planet);
        ability.m_owner = &ship;
        ability.level = 0;
    }
    ~Scene() { ship.SetParent(nullptr); }
    MotionTestEntity planet{10, Body()};
    MotionTestEntity far{11, Body()};
    AbilityDef def;
    MotionTestEntity ship;
    Ability ability{&def};
};

std::vector<std::u16string> Posted(const RecordingGameEvents& events) {
    std::vector<std::u16string> texts;
    for (const auto& e : events.events) texts.push_back(e.name + u"|" + e.textStringId);
    return texts;
}

TEST(AbilityLocation, ThePointMustBeReachableAndInRange) {
    Scene scene;
    const BuffInstantAction& action = scene.def.abilityDef.m_buffApplyAction;
    ASSERT_EQ(action.GetTargetting(), BuffInstantActionTargetting::ArbitraryTarget);
    ASSERT_TRUE(action.HasRange());
    const std::u16string notInRange =
        u"UseAbilityTargetNotInRange|IDS_GAMEMESSAGE_USEABILITYTARGETNOTINRANGE_ARBITRARY";
    struct Case {
        const Entity* orbitBody;
        Vector3 offset;
        bool showMessages;
        bool expected;
        std::vector<std::u16string> posted;
    };
    const Case cases[] = {
        {&scene.planet, {550.0f, 0.0f, 0.0f}, true, true, {}},          // 450 away
        {&scene.planet, {600.0f, 0.0f, 0.0f}, true, true, {}},          // exactly the range
        {&scene.planet, {0.0f, 0.0f, 600.0f}, true, false, {notInRange}},
        {&scene.planet, {0.0f, 0.0f, 600.0f}, false, false, {}},        // quiet: no message
        {&scene.far, {}, true, false, {notInRange}},                    // another gravity well
        {nullptr, {}, true, false, {}},
    };
    for (const Case& c : cases) {
        RecordingGameEvents events;
        EXPECT_EQ(scene.ability.CanUseAtLocation(c.orbitBody, c.offset, c.showMessages, false,
                                                 UISimulationContext::Simulation),
                  c.expected)
            << c.offset.x << " " << c.offset.z;
        EXPECT_EQ(Posted(events), c.posted) << c.offset.x << " " << c.offset.z;
    }
}

TEST(AbilityLocation, AnOwnerThatCannotMoveAndPlacementKindsAreRefused) {
    {
        Scene scene(false);
        ReportRecorder reports;
        EXPECT_FALSE(scene.ability.CanUseAtLocation(&scene.planet, {}, false, false, UISimulationContext::Simulation));
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_owner->GetIMovePtr() != NULL"});
    }
    // A starbase in an empty well has room, and without a player no count holds it back. A
    // mine layer without a player is held to no mine limit (after a report).
    struct Case {
        BuffInstantActionType::Enum kind;
        bool expected;
        const Char* report;
    };
    const Case cases[] = {
        {BuffInstantActionType::CreateStarBase, true, nullptr},
        {BuffInstantActionType::CreateSpaceMine, true,
         u"(ownerPlayer != 0) && (orbitBody != 0) && (orbitBody->GetIOrbitBodyPtr() != 0)"},
        {BuffInstantActionType::ConvertSquadMembersToMines, true,
         u"(ownerPlayer != 0) && (orbitBody != 0) && (orbitBody->GetIOrbitBodyPtr() != 0)"},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.def.abilityDef.m_buffApplyAction.buffInstantActionType = c.kind;
        ReportRecorder reports;
        EXPECT_EQ(scene.ability.CanUseAtLocation(&scene.planet, {}, false, false, UISimulationContext::Simulation),
                  c.expected);
        EXPECT_EQ(reports.Asserts(),
                  c.report != nullptr ? std::vector<std::u16string>{c.report} : std::vector<std::u16string>{});
        // A refused move is refused before the placement is looked at.
        ReportRecorder quiet;
        EXPECT_FALSE(scene.ability.CanUseAtLocation(&scene.far, {}, false, false, UISimulationContext::Simulation));
        EXPECT_TRUE(quiet.Asserts().empty());
    }
}

}  // namespace
}  // namespace Zorv
