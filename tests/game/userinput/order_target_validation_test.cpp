// The checks of an order's target: the refusal each failing check shows the player (only when
// asked, and only the first attacker's), the move check's two whole-order refusals, an
// ability's target and use checks together, the attack acknowledgement's speaker, and the
// cursor target's offset and position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/userinput/cursor_target.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/player/player_system.h"
#include "support/combat_galaxy_test.h"
#include "support/recording_game_events.h"

namespace Zorv {
namespace {

using Events = std::vector<std::pair<std::u16string, std::u16string>>;

class OrderTargetValidationTest : public Testing::CombatGalaxyTest {
protected:
    void AddDefinitions() override {
        // The warship frigate's meshes serve this one too; it acknowledges attack orders.
        game.AddSampleDefinition("FrigateVoiced", "Frigate.entity",
                                 {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""},
                                  {"cargoType \"TradeCredits\"", "cargoType \"Invalid\""},
                                  {"NumSoundsFor:ONATTACKORDERISSUED 0",
                                   "NumSoundsFor:ONATTACKORDERISSUED 1\nSoundID \"FrigateAttacks\""}});
        game.AddSampleDefinition("AbilityArcStorm", "AbilityArcStorm.entity");
    }
    void SetUp() override {
        CombatGalaxyTest::SetUp();
        otherPlanet = game.Create("PlanetA");
        otherPlanet->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(60000.0f, 0.0f, 0.0f));
    }
    void TearDown() override {
        g_Selection.SelectOnly(nullptr);
        for (Entity* owner : abilityOwners) owner->GetIAbilityContainerPtr()->m_abilities[0] = nullptr;
        CombatGalaxyTest::TearDown();
    }

    Events Taken() {
        Events out;
        for (const auto& e : events.events) out.emplace_back(e.name, e.textStringId);
        events.events.clear();
        return out;
    }
    static List<Entity*> ListOf(std::initializer_list<Entity*> entities) {
        List<Entity*> list;
        for (Entity* e : entities) list.PushBack(e);
        return list;
    }
    // A frigate of the player in the other planet's well.
    Frigate* MakeFrigateAtOtherPlanet(int player) {
        Frigate* frigate = MakeFrigate(player, Vector3(0.0f, 0.0f, 800.0f));
        frigate->SetParent(otherPlanet);
        return frigate;
    }
    // The arc storm (enemy capital ships, frigates and titans within its range) in slot 0,
    // free to use.
    Entity* GiveArcStorm(Entity* owner) {
        Entity* ability = game.Create("AbilityArcStorm");
        IAbility& part = *ability->GetIAbilityPtr();
        part.m_owner = owner;
        part.level = 0;
        auto& def = const_cast<IAbilityDef&>(*part.GetAbilityDef());
        def.useCostType = UseCostType::None;
        def.m_researchPrerequisites = ResearchPrerequisites();
        owner->GetIAbilityContainerPtr()->m_abilities[0] = ability;
        abilityOwners.push_back(owner);
        return ability;
    }

    Testing::RecordingGameEvents events;
    Entity* otherPlanet = nullptr;
    std::vector<Entity*> abilityOwners;
};

TEST_F(OrderTargetValidationTest, EachFailingAttackCheckShowsItsOwnReasonOnlyWhenAsked) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Frigate* friendly = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Frigate* enemyElsewhere = MakeFrigateAtOtherPlanet(1);
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 1;
    RunTicks(60);
    quiet.Clear();
    Taken();

    EXPECT_TRUE(UserActionSystem::CanAttackTarget(attacker, enemy, true, true));
    EXPECT_TRUE(Taken().empty());

    struct Case {
        const char* what;
        Entity* target;
        bool sameWell;
        const char16_t* event;
        const char16_t* text;
    };
    const Case cases[] = {
        {"an own ship", friendly, false, u"AttackTargetInvalidAsNotEnemy", u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTENEMY"},
        // A non-bomber: even an enemy's planet is refused for want of bombs.
        {"an enemy planet", planet, true, u"AttackTargetInvalidAsNoWeaponsToBombPlanet",
         u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOWEAPONSTOBOMBPLANET"},
        // Another well is refused before anything else is looked at.
        {"a planet of another well", otherPlanet, true, u"AttackTargetInvalidAsMustBeInSameOrbitWell",
         u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASMUSTBEINSAMEORBITWELL"},
        {"a ship of another well", enemyElsewhere, true, u"AttackTargetInvalidAsMustBeInSameOrbitWell",
         u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASMUSTBEINSAMEORBITWELL"},
    };
    // Frigates of the sample may bomb: this one's type is made a non-bomber for the table.
    ASSERT_NE(attacker->GetIBombPlanetPtr(), nullptr);
    ASSERT_NE(attacker->GetIBombPlanetPtr()->GetDefinition(), nullptr);
    auto& bombing = const_cast<IBombPlanetDefinition&>(*attacker->GetIBombPlanetPtr()->GetDefinition());
    const bool couldBomb = bombing.canBomb;
    bombing.canBomb = false;
    for (const Case& c : cases) {
        EXPECT_FALSE(UserActionSystem::CanAttackTarget(attacker, c.target, c.sameWell, false)) << c.what;
        EXPECT_TRUE(Taken().empty()) << c.what;
        EXPECT_FALSE(UserActionSystem::CanAttackTarget(attacker, c.target, c.sameWell, true)) << c.what;
        EXPECT_EQ(Taken(), (Events{{c.event, c.text}})) << c.what;
    }
    bombing.canBomb = couldBomb;
    // Without the well requirement a ship elsewhere is the attacker's own rules' business.
    const bool elsewhere = UserActionSystem::CanAttackTarget(attacker, enemyElsewhere, false, true);
    const Events reasons = Taken();
    EXPECT_EQ(elsewhere, reasons.empty());
    for (const auto& reason : reasons) EXPECT_NE(reason.first, u"AttackTargetInvalidAsMustBeInSameOrbitWell");
    quiet.Clear();
}

// Every refusal code of an attacker has its event and text; the codes without one show nothing.
TEST(AttackRefusalReasons, EachCodeShowsItsOwnEventAndText) {
    struct Case {
        int code;
        const char16_t* event;
        const char16_t* text;
    };
    const char16_t* noReason = u"AttackTargetInvalidWithNoReason";
    const char16_t* noReasonText = u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON";
    const Case cases[] = {
        {0, nullptr, nullptr},
        {1, noReason, noReasonText},
        {2, noReason, noReasonText},
        {3, u"AttackTargetInvalidAsNotDamagableDueToBuffs", u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTDAMAGABLEDUETOBUFFS"},
        {4, noReason, noReasonText},
        {5, noReason, noReasonText},
        {6, u"AttackTargetInvalidAsNotEnemy", u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTENEMY"},
        {7, noReason, noReasonText},
        {8, u"AttackTargetInvalidAsCantFireAtFighters", u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTFIREATFIGHTERS"},
        {9, u"AttackTargetInvalidAsCantMoveAndTargetNotInRange",
         u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTMOVEANDTARGETNOTINRANGE"},
        {10, u"AttackTargetInvalidAsCantMoveToTarget", u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTMOVETOTARGET"},
        {11, u"AttackTargetInvalidAsCanOnlyAttackStructures",
         u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANONLYATTACKSTRUCTURES"},
        {12, nullptr, nullptr},
        {13, nullptr, nullptr},
        {14, noReason, noReasonText},
        {15, nullptr, nullptr},
    };
    const auto text = [](const Char* t) { return t != nullptr ? std::u16string(t) : std::u16string(u"(none)"); };
    for (const Case& c : cases) {
        EXPECT_EQ(text(AttackTargetStatus::GetEventName(c.code)), text(c.event)) << c.code;
        EXPECT_EQ(text(AttackTargetStatus::GetMessage(c.code)), text(c.text)) << c.code;
    }
}

TEST_F(OrderTargetValidationTest, OnlyTheFirstOfSeveralFailingAttackersShowsItsReason) {
    Frigate* a = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* b = MakeFrigate(0, Vector3(200.0f, 0.0f, -900.0f));
    Frigate* c = MakeFrigate(0, Vector3(400.0f, 0.0f, -900.0f));
    Frigate* own = MakeFrigate(0, Vector3(600.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Frigate* elsewhere = MakeFrigateAtOtherPlanet(0);
    RunTicks(60);
    quiet.Clear();
    Taken();

    EXPECT_FALSE(UserActionSystem::CanAnyAttackTarget(ListOf({a, b, c}), own, false, true));
    EXPECT_EQ(Taken(), (Events{{u"AttackTargetInvalidAsNotEnemy", u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTENEMY"}}));
    // The first attacker's reason is shown, though the others fail for another.
    EXPECT_FALSE(UserActionSystem::CanAnyAttackTarget(ListOf({elsewhere, a}), own, true, true));
    EXPECT_EQ(Taken(), (Events{{u"AttackTargetInvalidAsMustBeInSameOrbitWell",
                                u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASMUSTBEINSAMEORBITWELL"}}));
    // One able attacker is enough, wherever it stands in the list, and nothing is shown.
    EXPECT_TRUE(UserActionSystem::CanAnyAttackTarget(ListOf({elsewhere, a}), enemy, true, true));
    EXPECT_TRUE(Taken().empty());
    // No attackers: refused in silence.
    EXPECT_FALSE(UserActionSystem::CanAnyAttackTarget(List<Entity*>(), enemy, false, true));
    EXPECT_TRUE(Taken().empty());
    quiet.Clear();
}

TEST_F(OrderTargetValidationTest, AMoveIsRefusedAsAWholeOnlyWithoutMoversOrWhenNoneCanLeaveItsWell) {
    // Ships without a player cannot jump between wells.
    Frigate* strandedA = MakeFrigate(-1, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* strandedB = MakeFrigate(-1, Vector3(300.0f, 0.0f, -900.0f));
    Frigate* there = MakeFrigateAtOtherPlanet(0);
    quiet.Clear();
    Taken();

    EXPECT_FALSE(UserActionSystem::CheckMoversCanTravel(List<Entity*>(), otherPlanet, true));
    EXPECT_EQ(Taken(), (Events{{u"MoveCannotTravelBetweenPlanets",
                                u"IDS_GAMEMESSAGE_MOVECANNOTTRAVELBETWEENPLANETSNOCONTROLLABLEMOVERS"}}));
    EXPECT_FALSE(UserActionSystem::CheckMoversCanTravel(ListOf({strandedA, strandedB}), otherPlanet, true));
    EXPECT_EQ(Taken(), (Events{{u"MoveCannotTravelBetweenPlanets",
                                u"IDS_GAMEMESSAGE_MOVECANNOTTRAVELBETWEENPLANETSCANNOTHYPERSPACE"}}));
    EXPECT_FALSE(UserActionSystem::CheckMoversCanTravel(ListOf({strandedA}), otherPlanet, false));
    EXPECT_TRUE(Taken().empty());
    // When some can go, the order goes ahead for them without a word.
    EXPECT_TRUE(UserActionSystem::CheckMoversCanTravel(ListOf({strandedA, there, strandedB}), otherPlanet, true));
    EXPECT_TRUE(Taken().empty());
    // Within their own well the stranded ships go.
    EXPECT_TRUE(UserActionSystem::CheckMoversCanTravel(ListOf({strandedA, strandedB}), planet, true));
    EXPECT_TRUE(Taken().empty());
    quiet.Clear();
}

TEST_F(OrderTargetValidationTest, AnAbilityNeedsBothAnAcceptedTargetAndAUseAllowedNow) {
    Frigate* caster = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Frigate* own = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Entity* ability = GiveArcStorm(caster);
    RunTicks(60);
    quiet.Clear();

    EXPECT_TRUE(UserActionSystem::CanUseAbilityOnTarget(caster, enemy, 0, true));
    EXPECT_FALSE(UserActionSystem::CanUseAbilityOnTarget(caster, own, 0, false)) << "the filter wants enemies";
    // An accepted target does not help an ability that may not be used now.
    ability->GetIAbilityPtr()->level = -1;
    EXPECT_FALSE(UserActionSystem::CanUseAbilityOnTarget(caster, enemy, 0, false));
    ability->GetIAbilityPtr()->level = 0;
    // An empty slot is a caller's fault: reported, and refused.
    quiet.Clear();
    EXPECT_FALSE(UserActionSystem::CanUseAbilityOnTarget(caster, enemy, 1, false));
    EXPECT_FALSE(quiet.All().empty());
    quiet.Clear();
}

TEST_F(OrderTargetValidationTest, TheAttackAcknowledgementIsSpokenByTheActionEntityElseTheFirstAttacker) {
    Frigate* plain = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    auto* voiced = static_cast<Frigate*>(game.Create("FrigateVoiced"));
    voiced->playerOwnerIndex = 0;
    voiced->InitializeNewShip(0);
    voiced->SetParent(planet);
    IUnitSound& voice = *voiced->GetIUnitSoundPtr();
    quiet.Clear();

    UserActionSystem::PlayAttackAcknowledgement(List<Entity*>());
    UserActionSystem::PlayAttackAcknowledgement(ListOf({plain, voiced}));
    EXPECT_EQ(voice.lastType, -1) << "the first attacker speaks, and it has nothing to say";
    UserActionSystem::PlayAttackAcknowledgement(ListOf({voiced, plain}));
    EXPECT_EQ(voice.lastType, UnitSoundType::ONATTACKORDERISSUED);

    voice.lastType = -1;
    g_Selection.SelectOnly(voiced);
    g_Selection.AddEntity(plain);
    ASSERT_EQ(g_Selection.GetActionEntity(UserActionType::Attack), voiced);
    UserActionSystem::PlayAttackAcknowledgement(ListOf({plain, voiced}));
    EXPECT_EQ(voice.lastType, UnitSoundType::ONATTACKORDERISSUED) << "the action entity speaks";
    quiet.Clear();
}

TEST_F(OrderTargetValidationTest, ACursorTargetIsTheTargetsPositionMovedByItsPointOnlyWhenItIsAPoint) {
    Frigate* ship = MakeFrigate(0, Vector3(100.0f, 200.0f, 300.0f));
    // The ship leans: its up axis is the world's x axis (no frame has drawn it yet).
    ship->basis.Rot.SetRow(0, Vector3(0.0f, -1.0f, 0.0f));
    ship->basis.Rot.SetRow(1, Vector3(1.0f, 0.0f, 0.0f));
    ship->basis.Rot.SetRow(2, Vector3(0.0f, 0.0f, 1.0f));

    CursorTarget target;
    EXPECT_EQ(target.GetGalaxyPosition(), GalaxyPosition());
    target.m_pTarget = ship;
    target.m_Point = Vector3(10.0f, 0.0f, -20.0f);
    target.m_ZOffset = 5.0f;
    EXPECT_EQ(target.GetOffset(), Vector3(15.0f, 0.0f, -20.0f));
    EXPECT_EQ(target.GetGalaxyPosition(), ship->basis.Pos) << "not a point";
    target.m_HasPoint = true;
    EXPECT_EQ(target.GetGalaxyPosition().SectorPosition, Vector3(115.0f, 200.0f, 280.0f));
    // A point past the cell's edge carries into the next cell.
    target.m_Point = Vector3(0.0f, 0.0f, -400.0f);
    target.m_ZOffset = 0.0f;
    const GalaxyPosition carried = target.GetGalaxyPosition();
    EXPECT_EQ(carried.SectorIndexZ, ship->basis.Pos.SectorIndexZ - 1);
    EXPECT_EQ(carried.SectorPosition, Vector3(100.0f, 200.0f, 99900.0f));
    // A target without a spatial part has no position.
    target.m_pTarget = game.GetPlayerSystem().normalPlayers[0];
    EXPECT_EQ(target.GetGalaxyPosition(), GalaxyPosition());
}

}  // namespace
}  // namespace Zorv
