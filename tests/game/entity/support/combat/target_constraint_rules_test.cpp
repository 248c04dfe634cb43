// Target constraints from outside: the first refusal ends the test with its own message only,
// construction scales the maxima of the damage tests, a missing part meets the negated
// constraints only, the friendly-well test on unowned entities, the three homeworld and
// occupation rules, the refusals that say nothing, and an unknown value passed over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/target_test_entity.h"

namespace Zorv::Testing {
namespace {

using C = TargetConstraint;

class TargetConstraintRulesTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        MotionParts planetParts = TargetTestEntity::WithOwner();
        planetParts.planet = planetParts.orbitBody = true;
        planet = Make(100, planetParts, {}, -1);
        MotionParts shipParts = TargetTestEntity::WithOwner();
        shipParts.frigate = shipParts.damage = true;
        TargetParts building;
        building.buildOverTime = true;
        ship = Make(1, shipParts, building, -1);
        ship->SetParent(planet.get());
        actor = Make(2, shipParts, {}, 0);
        actor->SetParent(planet.get());
    }
    void TearDown() override {
        ship->SetParent(nullptr);
        actor->SetParent(nullptr);
    }
    std::unique_ptr<TargetTestEntity> Make(int id, const MotionParts& parts, const TargetParts& more, int ownerIndex) {
        auto e = std::make_unique<TargetTestEntity>(id, parts, more);
        e->SetGalaxy(&game.GetGalaxy());
        e->SetOwner(ownerIndex);
        e->ISpatial::basis.Rot.SetIdentity();
        return e;
    }
    // The test of the listed constraints with messages; the events it raised as "name|text".
    bool Met(std::initializer_list<C::Enum> list, const Entity* targetter, const Entity* target,
             std::vector<std::u16string>* posted = nullptr) {
        TargetFilter filter;
        for (C::Enum c : list) filter.constraints.Add(c);
        RecordingGameEvents events;
        const bool met = filter.AreConstraintsMet(targetter, nullptr, target, false, true);
        if (posted != nullptr) {
            posted->clear();
            for (const auto& e : events.events) posted->push_back(e.name + u"|" + e.textStringId);
        }
        return met;
    }
    std::unique_ptr<TargetTestEntity> planet, ship, actor;
};

TEST_F(TargetConstraintRulesTest, TheFirstRefusalEndsTheTestWithItsMessageOnly) {
    std::vector<std::u16string> posted;
    EXPECT_TRUE(Met({}, actor.get(), actor.get(), &posted));
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(Met({C::NotSelf, C::HasWeapons}, actor.get(), actor.get(), &posted));
    EXPECT_EQ(posted, std::vector<std::u16string>{
                          u"UseAbilityUnmetConstraintNotSelf|IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTSELF"});
    EXPECT_FALSE(Met({C::NotSelf, C::HasWeapons}, actor.get(), ship.get(), &posted));
    EXPECT_EQ(posted, std::vector<std::u16string>{
                          u"UseAbilityUnmetConstraintHasWeapons|IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASWEAPONS"});
}

TEST_F(TargetConstraintRulesTest, APhaseDodgerIsOneWhoseBuffsLetItDodge) {
    std::vector<std::u16string> posted;
    EXPECT_FALSE(Met({C::CanPhaseDodge}, actor.get(), ship.get(), &posted));
    EXPECT_EQ(posted, std::vector<std::u16string>{
                          u"UseAbilityUnmetConstraintCanPhaseDodge|IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANPHASEDODGE"});
    ship->Buffs().boolModifiers[BuffEntityBoolModifierType::PhaseDodge] = true;
    EXPECT_TRUE(Met({C::CanPhaseDodge}, actor.get(), ship.get(), &posted));
    EXPECT_TRUE(posted.empty());
}

TEST_F(TargetConstraintRulesTest, DamageIsMeasuredFromTheMaximumAtTheConstructionFraction) {
    ship->constructionPerc = 0.5f;
    ship->maxHullPoints = 1000.0f;
    ship->maxShieldPoints = 200.0f;
    struct Case {
        float hull, shields;
        bool hullDamaged, shieldDamaged;
    };
    // Half of 1000 is 500 and half of 200 is 100; more than 1 must be missing.
    const Case cases[] = {
        {499.5f, 99.5f, false, false},
        {499.0f, 99.0f, false, false},
        {498.9f, 98.9f, true, true},
        {900.0f, 150.0f, false, false},
    };
    for (const Case& c : cases) {
        ship->hullPoints = c.hull;
        ship->shieldPoints = c.shields;
        EXPECT_EQ(Met({C::HasHullDamage}, actor.get(), ship.get()), c.hullDamaged) << c.hull;
        EXPECT_EQ(Met({C::HasShieldDamage}, actor.get(), ship.get()), c.shieldDamaged) << c.shields;
    }
    // A ship without construction counts its whole maximum.
    ship->targetParts.buildOverTime = false;
    ship->hullPoints = 900.0f;
    EXPECT_TRUE(Met({C::HasHullDamage}, actor.get(), ship.get()));
}

TEST_F(TargetConstraintRulesTest, AFriendlyWellComparesTheTwoOwnerIndices) {
    // Unowned ship at an unowned planet: both -1.
    EXPECT_TRUE(Met({C::IsInFriendlyGravityWell}, actor.get(), ship.get()));
    EXPECT_FALSE(Met({C::IsInNonFriendlyGravityWell}, actor.get(), ship.get()));
    // Player 0's ship at the unowned planet.
    EXPECT_FALSE(Met({C::IsInFriendlyGravityWell}, ship.get(), actor.get()));
    EXPECT_TRUE(Met({C::IsInNonFriendlyGravityWell}, ship.get(), actor.get()));
    // Outside any well an unowned entity is at home, an owned one is not.
    ship->SetParent(nullptr);
    actor->SetParent(nullptr);
    EXPECT_TRUE(Met({C::IsInFriendlyGravityWell}, actor.get(), ship.get()));
    EXPECT_FALSE(Met({C::IsInFriendlyGravityWell}, ship.get(), actor.get()));
    ship->SetParent(planet.get());
    actor->SetParent(planet.get());
}

TEST_F(TargetConstraintRulesTest, HomeworldAndOccupationRulesAndTheirSharedEvent) {
    std::vector<std::u16string> posted;
    // A ship is no planet: NotIsHomeworld is refused, NotIsOccupationPlanet met.
    EXPECT_FALSE(Met({C::NotIsHomeworld}, actor.get(), ship.get(), &posted));
    EXPECT_EQ(posted, std::vector<std::u16string>{
                          u"UseAbilityUnmetConstraintIsNotHomeworld|IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISHOMEWORLD"});
    EXPECT_TRUE(Met({C::NotIsOccupationPlanet}, actor.get(), ship.get()));
    EXPECT_FALSE(Met({C::IsHomeworld}, actor.get(), ship.get(), &posted));
    EXPECT_EQ(posted, std::vector<std::u16string>{
                          u"UseAbilityUnmetConstraintIsNotHomeworld|IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISNOTHOMEWORLD"});
    // An unowned planet is no homeworld.
    EXPECT_FALSE(Met({C::IsHomeworld}, actor.get(), planet.get()));
    EXPECT_TRUE(Met({C::NotIsHomeworld}, actor.get(), planet.get()));
}

TEST_F(TargetConstraintRulesTest, MissingPartsAndTheRefusalsThatSayNothing) {
    struct Case {
        C::Enum constraint;
        bool met;
        bool message;
    };
    // The ship has no buff container, no ownership creator, no outlaw or minor-faction part,
    // no weapons, no shields and no orbit-body part of its own.
    const Case cases[] = {
        {C::CanBeCaptured, false, true},
        {C::NotIsBoarded, true, false},
        {C::IsBoarded, false, false},
        {C::NotActivelyBeingConstructed, true, false},
        {C::IsActivelyBeingConstructed, false, true},
        {C::NotInvulnerable, true, false},
        {C::IsPetOfTargetter, false, false},
        {C::NotIsOutlaw, true, false},
        {C::NotIsMinorFactionOwned, true, false},
        {C::CanHaveShields, false, true},
        {C::IsRuinable, false, false},
        {C::IsExplored, false, false},
        {C::NotIsExplored, false, false},
        {C::IsColonizable, false, false},
        {C::DoesNotHaveDestabilizationProtection, true, false},
        {C::HasDestabilizationProtection, false, false},
        {C::NotIsTech, true, false},
        {C::IsPsi, false, true},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> posted;
        EXPECT_EQ(Met({c.constraint}, actor.get(), ship.get(), &posted), c.met) << c.constraint;
        EXPECT_EQ(posted.size(), c.message ? 1u : 0u) << c.constraint;
    }
}

TEST_F(TargetConstraintRulesTest, AnUnknownValueIsReportedAndPassedOver) {
    TargetFilter filter;
    filter.constraints.Add(static_cast<C::Enum>(-1));
    filter.constraints.Add(C::NotSelf);
    ReportRecorder reports;
    EXPECT_TRUE(filter.AreConstraintsMet(actor.get(), nullptr, ship.get(), false, false));
    EXPECT_FALSE(filter.AreConstraintsMet(actor.get(), nullptr, actor.get(), false, false));
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

// The ability and antimatter constraints on an entity with an ability container and a pool.
TEST_F(TargetConstraintRulesTest, AbilitiesWithACooldownAColonizeAbilityAndAnAntimatterShortage) {
    AbilityTestEntity holder;
    holder.SetGalaxy(&game.GetGalaxy());
    holder.maxAntiMatter = 100.0f;
    AbilityDef passive, ready, colonize;
    for (AbilityDef* d : {&passive, &ready, &colonize}) {
        d->abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::FixedLevel0;
        d->abilityDef.maxNumLevels = 1;
        d->abilityDef.useCostType = UseCostType::AntiMatter;
        d->abilityDef.cooldownTime.SetAll(10.0f);
    }
    passive.abilityDef.useCostType = UseCostType::Passive;
    colonize.abilityDef.cooldownTime.SetAll(0.0f);
    colonize.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ColonizePlanet;
    Ability passiveAbility(&passive), readyAbility(&ready), colonizeAbility(&colonize);
    for (Ability* a : {&passiveAbility, &readyAbility, &colonizeAbility}) a->m_owner = &holder;
    // A passive ability has no cooldown to speak of; a colonising one without cooldown neither.
    holder.m_abilities[0] = &passiveAbility;
    holder.m_abilities[2] = &colonizeAbility;
    EXPECT_FALSE(Met({C::HasAbilityWithCooldown}, actor.get(), &holder));
    EXPECT_TRUE(Met({C::HasColonizeAbility}, actor.get(), &holder));
    holder.m_abilities[4] = &readyAbility;
    EXPECT_TRUE(Met({C::HasAbilityWithCooldown}, actor.get(), &holder));
    // Without a level it has none.
    ready.abilityDef.maxNumLevels = 0;
    EXPECT_FALSE(Met({C::HasAbilityWithCooldown}, actor.get(), &holder));
    // Antimatter: a pool with a base maximum; a shortage of more than 1 of the maximum at the
    // construction fraction.
    EXPECT_TRUE(Met({C::HasAntiMatterPool}, actor.get(), &holder));
    holder.isBuiltOverTime = true;
    holder.constructionPerc = 0.5f;
    holder.SetAntiMatter(49.0f);
    EXPECT_FALSE(Met({C::HasAntiMatterShortage}, actor.get(), &holder));
    holder.SetAntiMatter(48.9f);
    EXPECT_TRUE(Met({C::HasAntiMatterShortage}, actor.get(), &holder));
    holder.maxAntiMatter = 0.0f;
    EXPECT_FALSE(Met({C::HasAntiMatterPool}, actor.get(), &holder));
    for (Entity*& slot : holder.m_abilities) slot = nullptr;
}

// The constraints that ask the target's owner: its flagship, its titans, its homeworld.
class OwnedTargetConstraintRulesTest : public TargetConstraintRulesTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        game.LoadRegistry();
        game.CreatePlainPlayers("PlayerRace", 2);
        TargetConstraintRulesTest::SetUp();
        ship->SetOwner(1);
        planet->SetOwner(1);
        entities = &game.GetPlayerSystem().normalPlayers[1]->GetIPlayerPtr()->GetEntities();
    }
    void TearDown() override {
        entities->m_pFlagship = nullptr;
        entities->homePlanet = nullptr;
        entities->ownedTitans.Clear();
        TargetConstraintRulesTest::TearDown();
    }
    PlayerEntities* entities = nullptr;
};

TEST_F(OwnedTargetConstraintRulesTest, FlagshipTitansAndHomeworldOfTheTargetsOwner) {
    std::vector<std::u16string> posted;
    EXPECT_TRUE(Met({C::NotFlagship}, actor.get(), ship.get()));
    entities->m_pFlagship = ship.get();
    EXPECT_FALSE(Met({C::NotFlagship}, actor.get(), ship.get(), &posted));
    EXPECT_EQ(posted, std::vector<std::u16string>{
                          u"UseAbilityUnmetConstraintIsInNonFriendlyGravityWell|IDS_GAMEMESSAGE_NOTFLAGSHIP"});
    EXPECT_FALSE(Met({C::OwnerPlayerHasTitan}, actor.get(), ship.get(), &posted));
    EXPECT_EQ(posted, std::vector<std::u16string>{
                          u"UseAbilityUnmetConstraintIsInNonFriendlyGravityWell|IDS_GAMEMESSAGE_OWNERPLAYERHASTITAN"});
    entities->ownedTitans.PushBack(actor.get());
    EXPECT_TRUE(Met({C::OwnerPlayerHasTitan}, actor.get(), ship.get()));
    // The owner's home planet.
    EXPECT_FALSE(Met({C::IsHomeworld}, actor.get(), planet.get()));
    EXPECT_TRUE(Met({C::NotIsHomeworld}, actor.get(), planet.get()));
    entities->homePlanet = planet.get();
    EXPECT_TRUE(Met({C::IsHomeworld}, actor.get(), planet.get()));
    EXPECT_FALSE(Met({C::NotIsHomeworld}, actor.get(), planet.get()));
}

// Within the targetter's solar system: the two stars above the entities must be the same one.
TEST_F(TargetConstraintRulesTest, TheSameSolarSystemIsTheSameStarAbove) {
    MotionParts starParts = TargetTestEntity::WithOwner();
    starParts.star = starParts.orbitBody = true;
    auto star = Make(300, starParts, {}, -1);
    auto otherStar = Make(301, starParts, {}, -1);
    MotionParts planetParts = TargetTestEntity::WithOwner();
    planetParts.planet = planetParts.orbitBody = true;
    auto farPlanet = Make(302, planetParts, {}, -1);
    planet->SetParent(star.get());
    farPlanet->SetParent(otherStar.get());
    std::vector<std::u16string> posted;
    EXPECT_TRUE(Met({C::WithinCurrentSolarSystem}, actor.get(), ship.get()));
    ship->SetParent(farPlanet.get());
    EXPECT_FALSE(Met({C::WithinCurrentSolarSystem}, actor.get(), ship.get(), &posted));
    EXPECT_EQ(posted, std::vector<std::u16string>{u"UseAbilityUnmetConstraintWithinSolarSystem|"
                                                  u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTWITHINSOLARSYSTEM"});
    // Without a targetter there is no star to be in.
    EXPECT_FALSE(Met({C::WithinCurrentSolarSystem}, nullptr, ship.get()));
    ship->SetParent(planet.get());
    farPlanet->SetParent(nullptr);
    planet->SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
