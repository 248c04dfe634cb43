// The condition test of an instant action and the value an info card shows, from outside:
// the boundaries of the hull tests, owners without a player or a well, values outside the
// list, and the display kinds that hang on a further member.
#include <gtest/gtest.h>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/target_test_entity.h"

namespace Zorv::Testing {
namespace {

using Cond = InstantActionConditionType;
using K = BuffInstantActionType;

TEST(InstantActionConditionRules, BoundariesOwnersWithoutPlayerOrWellAndUnknownValues) {
    HeadlessGame game;
    AbilityTestEntity owner;
    owner.SetGalaxy(&game.GetGalaxy());
    owner.maxHullPoints = 1000.0f;
    TargetTestEntity plainTarget(7);
    struct Case {
        int condition;
        float amount;
        float hull;
        const Entity* target;
        bool met;
    };
    const Case cases[] = {
        {Cond::IfOwnerHasHullLessThanPerc, 0.5f, 500.0f, nullptr, true},  // exactly half
        {Cond::IfOwnerHasHullLessThanPerc, 0.5f, 501.0f, nullptr, false},
        {Cond::IfOwnerHasHullGreaterThan, 100.0f, 100.0f, nullptr, false},  // not above
        {Cond::IfOwnerHasHullGreaterThan, 100.0f, 100.5f, nullptr, true},
        // No owning player: protected, so the negation fails.
        {Cond::IfOwnerHasDestabilizationProtection, 0.0f, 500.0f, nullptr, true},
        {Cond::IfOwnerDoesNotHaveDestabilizationProtection, 0.0f, 500.0f, nullptr, false},
        // No well, so no starbase of the player there.
        {Cond::IfOwnerIsFirstPlayerOwnedStarbaseAtOrbitbody, 0.0f, 500.0f, nullptr, false},
        {Cond::IfOwnerIsNotFirstPlayerOwnedStarbaseAtOrbitbody, 0.0f, 500.0f, nullptr, false},
        // No target fails; a target without a minor-faction part passes.
        {Cond::IfTargetIsNotMinorFactionOwned, 0.0f, 500.0f, nullptr, false},
        {Cond::IfTargetIsNotMinorFactionOwned, 0.0f, 500.0f, &plainTarget, true},
        {-1, 0.0f, 500.0f, nullptr, false},
        {Cond::Count, 0.0f, 500.0f, nullptr, false},
    };
    for (const Case& c : cases) {
        BuffInstantAction action;
        action.instantActionConditionType = static_cast<Cond::Enum>(c.condition);
        action.conditionAmount.SetAll(c.amount);
        owner.hullPoints = c.hull;
        EXPECT_EQ(action.IsConditionMet(&owner, &owner, c.target, 1), c.met) << c.condition << " " << c.hull;
    }
    // Without a level the amount reads 0: any hull above 0 is "greater".
    BuffInstantAction greater;
    greater.instantActionConditionType = Cond::IfOwnerHasHullGreaterThan;
    greater.conditionAmount.SetAll(100.0f);
    owner.hullPoints = 50.0f;
    EXPECT_TRUE(greater.IsConditionMet(&owner, &owner, nullptr, -1));
}

TEST(InstantActionConditionRules, DisplayKindsThatHangOnAFurtherMember) {
    struct Case {
        K::Enum kind;
        Resource::Enum resource;
        BuffAmountScalarType::Enum scalar;
        int valueKind;
        float shown;
    };
    // credits 1, resourceAmount 2, damage 3, populationAmount 4.
    const Case cases[] = {
        {K::GiveCreditsToPlayer, Resource::Invalid, BuffAmountScalarType::Flat, 22, 1.0f},
        {K::GiveResourceToPlayer, Resource::Credits, BuffAmountScalarType::Flat, 22, 2.0f},
        {K::GiveResourceToPlayer, Resource::Credits, BuffAmountScalarType::PerOwnerPlanetPopulation, 22, 0.0f},
        {K::GiveResourceToPlayer, Resource::Credits, BuffAmountScalarType::PerOwnerShipSlot, 22, 0.0f},
        {K::GiveResourceToPlayer, Resource::Credits, BuffAmountScalarType::PerOwnerShipSlot, 23, 2.0f},
        {K::GiveResourceToPlayer, Resource::Metal, BuffAmountScalarType::PerOwnerShipSlot, 24, 2.0f},
        {K::GiveResourceToPlayer, Resource::Crystal, BuffAmountScalarType::Flat, 25, 2.0f},
        {K::GiveResourceToPlayer, Resource::Metal, BuffAmountScalarType::Flat, 25, 0.0f},
        {K::DoDamageToPlanet, Resource::Invalid, BuffAmountScalarType::Flat, 1, 3.0f},
        {K::DoDamageToPlanet, Resource::Invalid, BuffAmountScalarType::Flat, 7, 4.0f},
        {K::RemovePlanetPopulation, Resource::Invalid, BuffAmountScalarType::Flat, 7, 4.0f},
        {K::RemovePlanetPopulation, Resource::Invalid, BuffAmountScalarType::PerOwnerPlanetPopulation, 7, 0.0f},
        {K::RemovePlanetPopulation, Resource::Invalid, BuffAmountScalarType::PerOwnerPlanetPopulation, 8, 4.0f},
        {K::DoDamage, Resource::Invalid, BuffAmountScalarType::Flat, 30, 0.0f},
        {K::DoDamage, Resource::Invalid, BuffAmountScalarType::Flat, -1, 0.0f},
    };
    for (const Case& c : cases) {
        BuffInstantAction action;
        action.buffInstantActionType = c.kind;
        action.resourceType = c.resource;
        action.resourceAmountScalarType = c.scalar;
        action.populationAmountScalarType = c.scalar;
        action.credits.SetAll(1.0f);
        action.resourceAmount.SetAll(2.0f);
        action.damage.SetAll(3.0f);
        action.populationAmount.SetAll(4.0f);
        EXPECT_FLOAT_EQ(action.GetDisplayValue(c.valueKind, 2), c.shown) << c.kind << " kind " << c.valueKind;
    }
}

}  // namespace
}  // namespace Zorv::Testing
