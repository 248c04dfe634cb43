/*
 * Puts target constraints to a TargetFilter against stub entities and checks both the verdict and
 * the game events that a refusal raises. The fixture sets up three players that differ in race and
 * research, Make builds a target from a list of part flags, and Met wraps one constraint in a
 * fresh filter and asks it on behalf of player 0. The tests change a field of the target or its
 * player, ask again and compare. A RecordingGameEvents object gathers what is raised while it
 * lives, so where it is declared decides which calls a check covers. Players, parents and ability
 * slots hold plain pointers to a test's local objects, which is why the tests and TearDown drop
 * those links again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/combat/weapon_definition.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/types/combat/weapon.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "support/ability_test_entity.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/planet_test_entity.h"
#include "support/report_recorder.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::RecordingGameEvents;
using Testing::ReportRecorder;
using Testing::TargetParts;
using Testing::TargetTestEntity;
using C = TargetConstraint;

// Players 0 and 1 of the Tech race sample, player 2 of a Psi copy; player 1 has the research
// of destabilisation protection and jump-blocker immunity.
class TargetConstraintsTest : public Testing::HeadlessGameTest {
protected:
    // The definitions go in before LoadRegistry, and the players are created by definition name
    // after it. A new player definition therefore belongs above the LoadRegistry call.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        // The pair is a text replacement applied to the sample, so this definition differs from
        // the first in its race type line.
        game.AddTestPlayerDefinition("PlayerPsi", {{"playerRaceType \"Tech\"", "playerRaceType \"Psi\""}});
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        // The loop index serves as slot in normalPlayers and as the player's own index. The two
        // must agree, because Make names owners by number and Player looks players up by the same
        // number.
        for (int i = 0; i < 3; ++i) {
            Entity* player = game.Create(i == 2 ? "PlayerPsi" : "PlayerRace");
            players.allPlayers.push_back(player);
            players.normalPlayers[i] = player;
            player->GetIPlayerPtr()->SetIndex(i);
        }
        // Player 1 alone gets these two flags. A target owned by player 1 thus counts as immune or
        // protected, while one owned by player 2 or by nobody does not.
        auto& research = Player(1).GetResearch().GetModifiers(false).boolModifiers;
        research[ResearchBoolModifierType::DestabilizationProtection] = true;
        research[ResearchBoolModifierType::JumpBlockerImmune] = true;
        // Make hands this definition to its entities, so an entity with the planetModule part
        // counts as a resource extractor without further setup.
        moduleDef.resourceExtractionType = 0;
        starBaseConstructorDef.roleTypes = {FrigateRoleType::StarBaseConstructor};
    }
    // Test bodies leave pointers to their own local entities in player 0. The locals are already
    // gone when TearDown runs, so the pointers are reset here without being followed, before
    // anything later can read them.
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            PlayerEntities& e = Player(i).GetEntities();
            e.homePlanet = nullptr;
            e.m_pFlagship = nullptr;
            e.ownedTitans.EraseRange(e.ownedTitans.Begin(), e.ownedTitans.End());
        }
    }
    // Neither the player nor its interface is checked for null, so this works for indices 0 to 2
    // and after SetUp has run.
    IPlayer& Player(int i) { return *game.GetPlayerSystem().GetPlayer(i)->GetIPlayerPtr(); }

    // The flags are pointers to bool members of MotionParts, switched on over the WithOwner() base
    // set, so a call lists just the parts that matter to it. An owner of -1 stands for an unowned
    // entity. The caller owns the result and must keep it alive for as long as another object
    // points to it.
    std::unique_ptr<TargetTestEntity> Make(int id, int owner, std::initializer_list<bool MotionParts::*> flags = {},
                                           const TargetParts& more = {}) {
        MotionParts p = TargetTestEntity::WithOwner();
        for (auto flag : flags) p.*flag = true;
        auto e = std::make_unique<TargetTestEntity>(id, p, more, &moduleDef);
        e->SetGalaxy(&game.GetGalaxy());
        e->SetOwner(owner);
        return e;
    }

    // The constraint alone, tested from the targetter on behalf of player 0.
    bool Met(C::Enum constraint, const Entity* targetter, const Entity* target, bool show = false) {
        // A new filter for each call keeps constraints from piling up between checks. Tests that
        // examine events pass true for show; the default suits checks of the verdict alone.
        TargetFilter f;
        f.constraints.Add(constraint);
        return f.AreConstraintsMet(targetter, game.GetPlayerSystem().GetPlayer(0), target, false, show);
    }

    // Entities made by Make hold the address of moduleDef. Members are destroyed in reverse order,
    // so keep, declared last, releases its entities while both definitions still exist.
    IPlanetModuleDefinition moduleDef;
    IFrigateDefinition starBaseConstructorDef;
    // Owns helper entities that a target refers to by plain pointer and that would otherwise die
    // when the row's setup lambda returns.
    std::vector<std::unique_ptr<TargetTestEntity>> keep;
};

// For each row the first target must pass without an event, and the second must be refused with
// exactly the given message, or with no event at all where the message is null. The pairs mostly
// differ in one field, so a failure points at the condition that field feeds.
TEST_F(TargetConstraintsTest, EachConstraintOnATargetThatMeetsItAndOneThatDoesNot) {
    // The id 100 is used again by the pet row, where the target records it as the id of its
    // creator. Change both together.
    auto targetter = Make(100, 0, {&MotionParts::capitalShip});
    // These part sets give a target a part that a plain one lacks. In the rows using them both
    // targets have the part, so the verdict hangs on the state inside it and not on its presence.
    TargetParts building;
    building.buildOverTime = true;
    TargetParts carrier;
    carrier.squadOwner = true;
    TargetParts minor;
    minor.minorFaction = true;
    TargetParts outlaw;
    outlaw.outlaw = true;
    using Setup = std::function<std::unique_ptr<TargetTestEntity>()>;
    // The targets are held as functions, not as finished entities, so a row's objects come into
    // being when its turn in the loop comes and do not affect other rows.
    struct Row {
        const char* what;
        C::Enum constraint;
        Setup meets;
        Setup fails;
        const char16_t* failMessage;  // null: refused without a message
    };
    // Owned by player 0 with no extra parts or buffs. It serves as the refused target for
    // constraints that ask for something and as the accepted one for those that forbid something.
    auto plain = [&] { return Make(1, 0); };
    const std::vector<Row> rows = {
        {"linked squad", C::LinkedSquad,
         [&] {
             auto squad = Make(2, 0, {&MotionParts::squad});
             // The link runs from the fighter to its squad and from the squad to the targetter.
             // The refused fighter has the same part but no squad set.
             squad->ISquad::m_owner = targetter.get();
             // The fighter stores just the squad's address, so ownership moves to the fixture
             // first and the address is then taken from keep.back(). Left in the local pointer,
             // the squad would be destroyed on return.
             keep.push_back(std::move(squad));
             auto f = Make(1, 0, {&MotionParts::fighter});
             f->squad = keep.back().get();
             return f;
         },
         [&] { return Make(1, 0, {&MotionParts::fighter}); }, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTLINKEDSQUAD"},
        {"linked cargo ship", C::LinkedCargoShip,
         [&] {
             auto s = Make(1, 0, {&MotionParts::cargoShip});
             s->dropOffModule = targetter.get();
             return s;
         },
         [&] { return Make(1, 0, {&MotionParts::cargoShip}); }, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTLINKEDCARGOSHIP"},
        {"can be captured", C::CanBeCaptured,
         [&] {
             auto e = Make(1, 2);
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::CanBeCaptured] = true;
             return e;
         },
         plain, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANBECAPTURED"},
        {"jump blocked: immune research", C::CanBeJumpBlocked, [&] { return Make(1, 2, {&MotionParts::hyperspace}); },
         [&] { return Make(1, 1, {&MotionParts::hyperspace}); }, nullptr},
        {"jump blocked: immune buff", C::CanBeJumpBlocked, [&] { return Make(1, -1, {&MotionParts::hyperspace}); },
         [&] {
             // With no owner there is no player research to grant immunity, so this refusal can
             // come from the buff alone. The row before covers the opposite case, where player 1's
             // research grants it.
             auto e = Make(1, -1, {&MotionParts::hyperspace});
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::JumpBlockerImmune] = true;
             return e;
         },
         nullptr},
        {"can have fighters", C::CanHaveFighters, [&] { return Make(1, 0, {}, carrier); },
         [&] {
             auto e = Make(1, 0, {}, carrier);
             // The squad owner part is still present here. The refusal shows that having the part
             // is not enough when this flag is off.
             e->canHaveSquads = false;
             return e;
         },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANHAVEFIGHTERS"},
        {"can have shields", C::CanHaveShields,
         [&] {
             auto e = Make(1, 0, {&MotionParts::damage});
             e->maxShieldPoints = 10.0f;
             return e;
         },
         [&] { return Make(1, 0, {&MotionParts::damage}); }, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANHAVESHIELDS"},
        {"spreads damage", C::CanSpreadWeaponDamage,
         [&] {
             auto e = Make(1, 0);
             e->Buffs().AddFloatModifier(BuffEntityModifierType::PropagateWeaponDamagePerc, 0.25f);
             return e;
         },
         plain, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTCANSPREADWEAPONDAMAGE"},
        {"population", C::HasPopulation,
         [&] {
             auto e = Make(1, 0, {&MotionParts::planet});
             // Half a unit is enough: the test is for a population above nothing, not for a whole
             // unit.
             e->resources.population = 0.5f;
             return e;
         },
         [&] { return Make(1, 0, {&MotionParts::planet}); }, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASPOPULATION"},
        {"shield damage", C::HasShieldDamage,
         [&] {
             auto e = Make(1, 0, {&MotionParts::damage});
             e->maxShieldPoints = 100.0f;
             // A shortage must exceed one point to count as damage. 98.9 of 100 is 1.1 short and
             // passes, while 99.0 in the refused target is exactly 1 short and does not.
             e->shieldPoints = 98.9f;
             return e;
         },
         [&] {
             auto e = Make(1, 0, {&MotionParts::damage});
             e->maxShieldPoints = 100.0f;
             e->shieldPoints = 99.0f;
             return e;
         },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASSHIELDDAMAGE"},
        {"cargo ship", C::IsCargoShip,
         [&] {
             auto e = Make(1, 0, {&MotionParts::cargoShip});
             // Both targets have the cargo ship part. Setting the cargo type is what makes this
             // one pass, so the part alone does not qualify.
             e->cargoType = 0;
             return e;
         },
         [&] { return Make(1, 0, {&MotionParts::cargoShip}); }, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISCARGOSHIP"},
        {"ruinable", C::IsRuinable, [&] { return Make(1, 0, {&MotionParts::planet}); },
         [&] {
             auto e = Make(1, 0, {&MotionParts::planet});
             e->ruin.progressInfo.isStarted = true;
             return e;
         },
         u"IDS_GAMEMESSAGE_RUINPLANETNOTRUINABLE"},
        {"ruinable: no time left", C::IsRuinable, [&] { return Make(1, 0, {&MotionParts::planet}); },
         [&] {
             auto e = Make(1, 0, {&MotionParts::planet});
             // Ruin has not been marked as started here. A negative remaining time is enough by
             // itself for the refusal, with the same message as a started ruin.
             e->ruin.progressInfo.timeRemaining = -0.5f;
             return e;
         },
         u"IDS_GAMEMESSAGE_RUINPLANETNOTRUINABLE"},
        {"ruinable: a ship", C::IsRuinable, [&] { return Make(1, 0, {&MotionParts::planet}); },
         [&] { return Make(1, 0, {&MotionParts::frigate}); }, nullptr},
        {"resource extractor", C::IsResourceExtractor, [&] { return Make(1, 0, {&MotionParts::planetModule}); },
         plain, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISRESOURCEEXTRACTOR"},
        {"psi", C::IsPsi, [&] { return Make(1, 2); }, [&] { return Make(1, 0); },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISPSI"},
        {"not tech", C::NotIsTech, [&] { return Make(1, -1); }, [&] { return Make(1, 1); },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTISTECH"},
        {"under construction", C::ModuleUnderConstruction,
         [&] {
             auto e = Make(1, 0, {&MotionParts::planetModule}, building);
             e->constructionFinished = false;
             return e;
         },
         [&] {
             auto e = Make(1, 0, {&MotionParts::planetModule}, building);
             e->constructionFinished = false;
             // The module is unfinished just like the accepted one, but its construction cannot
             // progress. Being unfinished therefore does not suffice for this constraint.
             e->canProgressConstruction = false;
             return e;
         },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTMODULEUNDERCONSTRUCTION"},
        {"actively built", C::IsActivelyBeingConstructed,
         [&] {
             auto e = Make(1, 0);
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::ActivelyBeingConstructed] = true;
             return e;
         },
         plain, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTMODULEISACTIVELYBEINGCONSTRUCTED"},
        {"not actively built", C::NotActivelyBeingConstructed, plain,
         [&] {
             auto e = Make(1, 0);
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::ActivelyBeingConstructed] = true;
             return e;
         },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTMODULENOTACTIVELYBEINGCONSTRUCTED"},
        {"not invulnerable", C::NotInvulnerable, plain,
         [&] {
             auto e = Make(1, 0);
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::CannotBeDamaged] = true;
             return e;
         },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTINVULNERABLE"},
        {"pet", C::IsPetOfTargetter,
         [&] {
             auto e = Make(1, 0);
             // Matches the id given to the targetter above. The plain target keeps its default
             // creator and is refused.
             e->createrEntityId = 100;
             return e;
         },
         plain, nullptr},
        {"protected", C::HasDestabilizationProtection, [&] { return Make(1, 1); }, [&] { return Make(1, -1); }, nullptr},
        {"unprotected", C::DoesNotHaveDestabilizationProtection, [&] { return Make(1, -1); }, [&] { return Make(1, 1); },
         nullptr},
        {"controllable", C::IsControllable,
         [&] {
             // Both targets are cargo ships with a cargo type. The capital ship part outweighs
             // that and keeps this one controllable, whereas the refused one has nothing but the
             // cargo role.
             auto e = Make(1, 0, {&MotionParts::cargoShip, &MotionParts::capitalShip});
             e->cargoType = 0;
             return e;
         },
         [&] {
             auto e = Make(1, 0, {&MotionParts::cargoShip});
             e->cargoType = 0;
             return e;
         },
         nullptr},
        {"no starbase constructor", C::IsNotStarBaseConstructor, [&] { return Make(1, 0, {&MotionParts::frigate}); },
         [&] {
             auto e = Make(1, 0, {&MotionParts::frigate});
             // The role list of this definition holds the starbase constructor role, and that is
             // what turns an ordinary frigate into a refused one.
             e->frigateDefinition = &starBaseConstructorDef;
             return e;
         },
         nullptr},
        {"boarded", C::IsBoarded,
         [&] {
             auto e = Make(1, 0);
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::Boarded] = true;
             return e;
         },
         plain, nullptr},
        {"not boarded", C::NotIsBoarded, plain,
         [&] {
             auto e = Make(1, 0);
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::Boarded] = true;
             return e;
         },
         nullptr},
        {"no illusion", C::NotIsIllusionShip,
         [&] {
             auto e = Make(1, 0, {&MotionParts::capitalShip});
             // The accepted target carries the same illusion buff as the refused one. On a capital
             // ship the buff does not lead to a refusal, on a frigate it does.
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::IsIllusionShip] = true;
             return e;
         },
         [&] {
             auto e = Make(1, 0, {&MotionParts::frigate});
             e->Buffs().boolModifiers[BuffEntityBoolModifierType::IsIllusionShip] = true;
             return e;
         },
         nullptr},
        {"no minor faction", C::NotIsMinorFactionOwned, [&] { return Make(1, 0, {}, minor); },
         [&] {
             auto e = Make(1, 2, {}, minor);
             // The target is refused because its owner index 2 equals the faction's player index
             // 2. The accepted target has the minor faction part too, but no such match was set
             // up.
             e->minorFactionPlayerIndex = 2;
             return e;
         },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTISMINORFACTIONOWNED"},
        {"no outlaw", C::NotIsOutlaw, [&] { return Make(1, 0, {}, outlaw); },
         [&] {
             auto e = Make(1, 0, {}, outlaw);
             e->isOutlaw = true;
             return e;
         },
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTISOUTLAW"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto meets = row.meets();
        auto fails = row.fails();
        // Declared after both targets are built, so that just the two filter calls below are
        // recorded.
        RecordingGameEvents events;
        EXPECT_TRUE(Met(row.constraint, targetter.get(), meets.get(), true));
        // Checked before the refusal, so that the single event counted further down can be put
        // down to the refused target.
        EXPECT_TRUE(events.events.empty());
        EXPECT_FALSE(Met(row.constraint, targetter.get(), fails.get(), true));
        if (row.failMessage == nullptr) {
            EXPECT_TRUE(events.events.empty());
        } else {
            // The count is asserted, not merely expected, because the next line indexes the first
            // event and an empty list must end the test before that.
            ASSERT_EQ(events.events.size(), 1u);
            EXPECT_EQ(events.events[0].textStringId, row.failMessage);
        }
        keep.clear();
    }
}

// The expected full hull is the maximum times the constructed share, and a hull counts as damaged
// when it is more than one point below that.
TEST_F(TargetConstraintsTest, HullDamageCountsTheConstructedShareOfTheMaximum) {
    TargetParts building;
    building.buildOverTime = true;
    auto structure = Make(1, 0, {&MotionParts::damage}, building);
    structure->maxHullPoints = 1000.0f;
    structure->constructionPerc = 0.5f;
    struct Row {
        float hull;
        bool damaged;
    };
    // The share gives 1000 * 0.5 = 500. 499.5 is 0.5 short and 499.0 exactly 1 short, so neither
    // counts as damage; 498.9 is 1.1 short and does. Against the full 1000 all four would count as
    // damaged.
    for (const Row& row : {Row{499.5f, false}, Row{499.0f, false}, Row{498.9f, true}, Row{100.0f, true}}) {
        structure->hullPoints = row.hull;
        EXPECT_EQ(Met(C::HasHullDamage, nullptr, structure.get()), row.damaged) << row.hull;
    }
    // Without a construction part the whole maximum counts.
    auto ship = Make(2, 0, {&MotionParts::damage});
    ship->maxHullPoints = 1000.0f;
    ship->hullPoints = 998.0f;
    EXPECT_TRUE(Met(C::HasHullDamage, nullptr, ship.get()));
    // A target without the damage part has no hull to compare and is refused. The temporary entity
    // lives until the call has returned.
    EXPECT_FALSE(Met(C::HasHullDamage, nullptr, Make(3, 0).get()));
}

TEST_F(TargetConstraintsTest, GravityWellsCompareTheOwnerOfTheTargetWithItsBody) {
    auto planet = Make(1, -1, {&MotionParts::planet, &MotionParts::orbitBody});
    auto ship = Make(2, -1);
    // The parent link is what places the ship in the planet's gravity well.
    ship->SetParent(planet.get());
    // Unowned at an unowned planet, and an unowned ship outside every well: both friendly.
    EXPECT_TRUE(Met(C::IsInFriendlyGravityWell, nullptr, ship.get()));
    EXPECT_TRUE(Met(C::IsInFriendlyGravityWell, nullptr, Make(3, -1).get()));
    EXPECT_FALSE(Met(C::IsInNonFriendlyGravityWell, nullptr, ship.get()));
    // Owner 0 at a body owned by -1 no longer match, so the two constraints swap their verdicts.
    ship->SetOwner(0);
    // The recorder starts after the earlier refusal. Of the checks below, one refuses with events
    // on, which is why a single name is expected at the end.
    RecordingGameEvents events;
    EXPECT_FALSE(Met(C::IsInFriendlyGravityWell, nullptr, ship.get(), true));
    EXPECT_TRUE(Met(C::IsInNonFriendlyGravityWell, nullptr, ship.get(), true));
    planet->SetOwner(0);
    EXPECT_TRUE(Met(C::IsInFriendlyGravityWell, nullptr, ship.get()));
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"UseAbilityUnmetConstraintIsInFriendlyGravityWell"});
    // Unlinks the ship while both entities still exist, so that no destructor meets a live parent
    // link.
    ship->SetParent(nullptr);
}

TEST_F(TargetConstraintsTest, HomeworldOccupationTitanAndFlagshipShareTheirEvents) {
    auto home = Make(1, 0, {&MotionParts::planet});
    auto other = Make(2, 0, {&MotionParts::planet});
    auto ship = Make(3, 0, {&MotionParts::frigate});
    // Being a homeworld is a matter of the owning player's record, not of the planet itself: home
    // and other are built alike.
    Player(0).GetEntities().homePlanet = home.get();
    struct Row {
        C::Enum constraint;
        const Entity* target;
        bool met;
        const char16_t* event;
        const char16_t* text;
    };
    // A ship is refused by NotIsHomeworld because it is no planet, with the text meant for a
    // homeworld, yet it passes NotIsOccupationPlanet. Several constraints share an event name and
    // differ in the text, so both are compared. The titan row even reuses the name of the gravity
    // well event.
    const Row rows[] = {
        {C::IsHomeworld, home.get(), true, nullptr, nullptr},
        {C::IsHomeworld, other.get(), false, u"UseAbilityUnmetConstraintIsNotHomeworld",
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISNOTHOMEWORLD"},
        {C::NotIsHomeworld, other.get(), true, nullptr, nullptr},
        {C::NotIsHomeworld, home.get(), false, u"UseAbilityUnmetConstraintIsNotHomeworld",
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISHOMEWORLD"},
        {C::NotIsHomeworld, ship.get(), false, u"UseAbilityUnmetConstraintIsNotHomeworld",
         u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISHOMEWORLD"},
        {C::NotIsOccupationPlanet, ship.get(), true, nullptr, nullptr},
        {C::NotIsOccupationPlanet, other.get(), true, nullptr, nullptr},
        {C::OwnerPlayerHasTitan, ship.get(), false, u"UseAbilityUnmetConstraintIsInNonFriendlyGravityWell",
         u"IDS_GAMEMESSAGE_OWNERPLAYERHASTITAN"},
        {C::NotFlagship, ship.get(), true, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        RecordingGameEvents events;
        EXPECT_EQ(Met(row.constraint, nullptr, row.target, true), row.met) << row.constraint;
        if (row.event == nullptr) {
            EXPECT_TRUE(events.events.empty());
        } else {
            ASSERT_EQ(events.events.size(), 1u);
            EXPECT_EQ(events.events[0].name, row.event);
            EXPECT_EQ(events.events[0].textStringId, row.text);
        }
    }
    // Set after the loop because a row above needs the same planet to pass the occupation test.
    other->isOccupationVictoryPlanet = true;
    RecordingGameEvents events;
    EXPECT_FALSE(Met(C::NotIsOccupationPlanet, nullptr, other.get(), true));
    // at() throws on an empty list, so a missing event shows up as a test failure and not as an
    // invalid read.
    EXPECT_EQ(events.events.at(0).name, u"UseAbilityUnmetConstraintIsNotHomeworld");
    EXPECT_EQ(events.events.at(0).textStringId, u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISOCCUPATIONPLANET");
    // An unowned planet is no homeworld.
    auto unowned = Make(4, -1, {&MotionParts::planet});
    EXPECT_FALSE(Met(C::IsHomeworld, nullptr, unowned.get()));
    EXPECT_TRUE(Met(C::NotIsHomeworld, nullptr, unowned.get()));
    // The flagship, frigate or capital ship, is refused; a titan owner passes.
    auto capital = Make(5, 0, {&MotionParts::capitalShip});
    Player(0).GetEntities().m_pFlagship = ship.get();
    EXPECT_FALSE(Met(C::NotFlagship, nullptr, ship.get()));
    // The flagship moves to the capital ship, and the frigate refused a moment ago passes again.
    // What counts is identity with the player's flagship, not the kind of ship.
    Player(0).GetEntities().m_pFlagship = capital.get();
    EXPECT_FALSE(Met(C::NotFlagship, nullptr, capital.get()));
    EXPECT_TRUE(Met(C::NotFlagship, nullptr, ship.get()));
    // The capital ship stands in for a titan: an entry in the owner's titan list is enough,
    // whatever parts the entity has.
    Player(0).GetEntities().ownedTitans.PushBack(capital.get());
    EXPECT_TRUE(Met(C::OwnerPlayerHasTitan, nullptr, ship.get()));
}

TEST_F(TargetConstraintsTest, ListOrderUnknownValuesAndTheSilentRefusals) {
    auto self = Make(1, 0, {&MotionParts::frigate});
    TargetFilter f;
    EXPECT_TRUE(f.AreConstraintsMet(self.get(), nullptr, self.get(), false, true));  // empty list
    // Constraints are taken in the order they were added. The target is the targetter itself, so
    // NotSelf refuses, and its event is the sole one; HasWeapons behind it adds none.
    f.constraints.Add(C::NotSelf);
    f.constraints.Add(C::HasWeapons);
    RecordingGameEvents events;
    EXPECT_FALSE(f.AreConstraintsMet(self.get(), nullptr, self.get(), false, true));
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"UseAbilityUnmetConstraintNotSelf"});
    // Emptied so that the last check of this test covers just the calls that follow.
    events.events.clear();
    // An unknown value is passed over after its report.
    TargetFilter g;
    g.constraints.Add(C::Invalid);
    g.constraints.Add(C::NotSelf);
    {
        // Gathers failed assertions while it lives. The unknown value must report once, and the
        // call must still go on to NotSelf, which passes because the target is a different entity.
        ReportRecorder reports;
        EXPECT_TRUE(g.AreConstraintsMet(self.get(), nullptr, Make(2, 0).get(), false, true));
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
    }
    // No planet for the colonisation or ruin test, no orbit body for the exploration: all
    // silent.
    for (C::Enum c : {C::IsColonizable, C::IsExplored, C::NotIsExplored, C::IsRuinable}) {
        EXPECT_FALSE(Met(c, self.get(), self.get(), true)) << c;
    }
    EXPECT_TRUE(events.events.empty());
}

TEST_F(TargetConstraintsTest, MovementAndSolarSystemCompareWithTheTargetter) {
    MotionParts starParts;
    starParts.star = starParts.orbitBody = true;
    // Two stars, each with a planet below it, give two solar systems. The stars are declared first
    // and therefore outlive the entities attached to them.
    TargetTestEntity star(90, starParts), otherStar(91, starParts);
    auto planet = Make(80, -1, {&MotionParts::planet, &MotionParts::orbitBody});
    auto otherPlanet = Make(81, -1, {&MotionParts::planet, &MotionParts::orbitBody});
    planet->SetParent(&star);
    otherPlanet->SetParent(&otherStar);
    auto targetter = Make(82, 0);
    auto mover = Make(83, 0, {&MotionParts::move});
    targetter->SetParent(planet.get());
    mover->SetParent(planet.get());
    RecordingGameEvents events;
    // No move segment, then a go-to with tolerance at the shared body, then another body.
    EXPECT_FALSE(Met(C::IsMovingToLocalOrbitBody, targetter.get(), mover.get(), true));
    // The destination is the body that the targetter is parented to, which makes it local from the
    // targetter's point of view.
    mover->MoveToTarget(planet.get(), false, false, 10.0f);
    EXPECT_TRUE(Met(C::IsMovingToLocalOrbitBody, targetter.get(), mover.get(), true));
    // Without a targetter there is no local body to compare with, so the same moving target is
    // refused, and this refusal does raise an event.
    EXPECT_FALSE(Met(C::IsMovingToLocalOrbitBody, nullptr, mover.get(), true));
    EXPECT_TRUE(Met(C::WithinCurrentSolarSystem, targetter.get(), mover.get(), true));
    mover->ClearMoveSegments();
    // The mover's parents now lead to star 91 and the targetter's to star 90, so the two are in
    // different systems.
    mover->SetParent(otherPlanet.get());
    EXPECT_FALSE(Met(C::WithinCurrentSolarSystem, targetter.get(), mover.get(), true));
    // Three refusals in call order: no move under way, no targetter, and the other solar system.
    // The two passing checks between them add nothing.
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"UseAbilityUnmetConstraintIsMovingToLocalOrbitBody",
                                                           u"UseAbilityUnmetConstraintIsMovingToLocalOrbitBody",
                                                           u"UseAbilityUnmetConstraintWithinSolarSystem"}));
    // The parent links are undone while both ends still exist, before the locals are destroyed in
    // reverse order.
    mover->SetParent(nullptr);
    targetter->SetParent(nullptr);
    planet->SetParent(nullptr);
    otherPlanet->SetParent(nullptr);
}

TEST_F(TargetConstraintsTest, AbilitiesAndAntimatterOfTheTarget) {
    AbilityDef cooled, colonize, passive;
    for (AbilityDef* d : {&cooled, &colonize, &passive}) {
        d->abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
        d->abilityDef.maxNumLevels = 2;
        d->abilityDef.useCostType = UseCostType::None;
    }
    // Gives a cooldown at level 1 and leaves level 0 without one. Raising second from 0 to 1 below
    // therefore changes the verdict.
    cooled.abilityDef.cooldownTime.SetValue(1, 5.0f);
    colonize.abilityDef.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ColonizePlanet;
    passive.abilityDef.useCostType = UseCostType::Passive;
    // The passive ability has a cooldown at its current level too, so the first check proves that
    // passive abilities are left out of the search.
    passive.abilityDef.cooldownTime.SetAll(5.0f);
    Testing::AbilityTestEntity ship;
    ship.hasDamage = false;
    Ability first(&passive), second(&cooled);
    first.m_owner = second.m_owner = &ship;
    first.level = 1;
    second.level = 0;  // no cooldown at level 0
    ship.m_abilities[0] = &first;
    // Slot 3 leaves a gap after slot 0, so the search has to go on past slots that were not
    // filled.
    ship.m_abilities[3] = &second;
    EXPECT_FALSE(Met(C::HasAbilityWithCooldown, nullptr, &ship));
    second.level = 1;
    EXPECT_TRUE(Met(C::HasAbilityWithCooldown, nullptr, &ship));
    EXPECT_FALSE(Met(C::HasColonizeAbility, nullptr, &ship));
    Ability settler(&colonize);
    settler.m_owner = &ship;
    ship.m_abilities[4] = &settler;
    EXPECT_TRUE(Met(C::HasColonizeAbility, nullptr, &ship));
    // The slots are still filled, but the ship no longer offers its abilities as a part, and so
    // the cooldown is not found.
    ship.hasAbilities = false;
    EXPECT_FALSE(Met(C::HasAbilityWithCooldown, nullptr, &ship));

    // The pool's base maximum, and the shortage against the constructed share of the maximum.
    ship.maxAntiMatter = 200.0f;
    // The one-point margin applies here as well: 198.9 of 200 is 1.1 short and counts as a
    // shortage, 199.0 is exactly 1 short and does not.
    ship.SetAntiMatter(198.9f);
    EXPECT_TRUE(Met(C::HasAntiMatterPool, nullptr, &ship));
    EXPECT_TRUE(Met(C::HasAntiMatterShortage, nullptr, &ship));
    ship.SetAntiMatter(199.0f);
    EXPECT_FALSE(Met(C::HasAntiMatterShortage, nullptr, &ship));
    ship.isBuiltOverTime = true;
    // The maximum to compare with falls to 200 * 0.5 = 100. 98.0 is 2 short and counts, 99.5 is
    // 0.5 short and does not, although it is far below the full 200.
    ship.constructionPerc = 0.5f;
    ship.SetAntiMatter(98.0f);
    EXPECT_TRUE(Met(C::HasAntiMatterShortage, nullptr, &ship));
    ship.SetAntiMatter(99.5f);
    EXPECT_FALSE(Met(C::HasAntiMatterShortage, nullptr, &ship));
    ship.maxAntiMatter = 0.0f;
    EXPECT_FALSE(Met(C::HasAntiMatterPool, nullptr, &ship));
    ship.hasPool = false;
    EXPECT_FALSE(Met(C::HasAntiMatterShortage, nullptr, &ship));
    // The abilities were declared after the ship and are destroyed before it. Clearing the slots
    // keeps the ship's destructor from finding pointers to dead objects.
    for (int i = 0; i < IAbilityContainer::MaxNumAbilities; ++i) ship.m_abilities[i] = nullptr;
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// A target with a weapon owner holding the given weapons (their definitions as the test sets
// them).
struct ArmedDefinitions {
    // Kept in a base class of its own so that it exists before the weapon owner base is
    // constructed with its address.
    IWeaponOwnerDefinition weaponOwnerDefinition;
    IWeaponOwnerMeshDefData layout;
};
// Bases are constructed in the order listed, so ArmedDefinitions has to stay in front of
// IWeaponOwner. As an ordinary member, the definition would not be constructed yet when its
// address is passed on.
class ArmedTarget : public ArmedDefinitions, public Entity, public IWeaponOwner {
public:
    ArmedTarget() : Entity(nullptr), IWeaponOwner(this, &weaponOwnerDefinition) {}
    // The weapons are locals of the test and merely borrowed here. The list is emptied before the
    // base destructors run, so they find no weapons in it.
    ~ArmedTarget() override { m_Weapons.clear(); }
    ZV_ENTITY_PART(WeaponOwner, IWeaponOwner)
    IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() override { return &layout; }
};

TEST_F(TargetConstraintsTest, PhaseMissilesAndEnergyWeaponsAreReadFromTheTargetsWeapons) {
    IWeaponDefinition missile;
    // The two constraints read different fields: one the weapon class, the other the damage type.
    // The missile is physical and the laser is no missile, so each weapon satisfies exactly one of
    // them.
    missile.damageEnums.m_WeaponClassType = WeaponClassType::PHASEMISSILE;
    missile.damageEnums.m_DamageType = DamageType::PHYSICAL;
    IWeaponDefinition laser;
    laser.damageEnums.m_WeaponClassType = WeaponClassType::LASERTECH;
    laser.damageEnums.m_DamageType = DamageType::ENERGY;
    // The weapons are declared before the targets that list them and so outlive them.
    Weapon first(nullptr);
    Weapon second(nullptr);
    first.m_def = &missile;
    second.m_def = &laser;
    // Has the weapon owner part with an empty list, unlike partless, which lacks the part. Both
    // are refused by both constraints, with messages.
    ArmedTarget unarmed;
    ArmedTarget missiles;
    missiles.m_Weapons = {&first};
    ArmedTarget both;
    both.m_Weapons = {&first, &second};
    auto partless = Make(1, 0);
    struct Row {
        const Entity* target;
        bool phaseMissiles;
        bool energy;
    };
    for (const Row& row : {Row{partless.get(), false, false}, Row{&unarmed, false, false},
                           Row{&missiles, true, false}, Row{&both, true, true}}) {
        RecordingGameEvents events;
        EXPECT_EQ(Met(C::HasPhaseMissiles, nullptr, row.target, true), row.phaseMissiles);
        EXPECT_EQ(Met(C::HasEnergyWeapons, nullptr, row.target, true), row.energy);
        // Built in the order of the two calls above, so the comparison checks sequence as well as
        // content. For the missile carrier it holds just the energy weapon text.
        std::vector<std::u16string> expected;
        if (!row.phaseMissiles) expected.push_back(u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASPHASEMISSILES");
        if (!row.energy) expected.push_back(u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTHASENERGYWEAPONS");
        std::vector<std::u16string> raised;
        for (const auto& e : events.events) raised.push_back(e.textStringId);
        EXPECT_EQ(raised, expected);
    }
}

TEST_F(TargetConstraintsTest, ExplorationIsReadFromTheTargetersPlayersRecordOfTheBody) {
    auto body = Make(1, -1, {&MotionParts::orbitBody});
    // Without records for the players there is nothing to judge: refused, silently.
    {
        RecordingGameEvents events;
        EXPECT_FALSE(Met(C::IsExplored, nullptr, body.get(), true));
        EXPECT_FALSE(Met(C::NotIsExplored, nullptr, body.get(), true));
        EXPECT_TRUE(events.events.empty());
    }
    // Creates the per-player records that were missing above; from here on the lookup for player 0
    // finds one.
    body->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    PlayerOrbitBodyInfo* record = body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0);
    // The loop below writes through this pointer, so the test must stop here if the record is
    // missing.
    ASSERT_NE(record, nullptr);
    for (bool explored : {false, true}) {
        record->isExplored = explored;
        RecordingGameEvents events;
        EXPECT_EQ(Met(C::IsExplored, nullptr, body.get(), true), explored);
        EXPECT_EQ(Met(C::NotIsExplored, nullptr, body.get(), true), !explored);
        // The constraints are opposites, so for either value exactly one refuses. An explored body
        // yields the text of NotIsExplored, an unexplored one that of IsExplored.
        ASSERT_EQ(events.events.size(), 1u);
        EXPECT_EQ(events.events[0].textStringId, explored ? u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTISEXPLORED"
                                                          : u"IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTISEXPLORED");
    }
    // No targetter player: silent.
    TargetFilter f;
    f.constraints.Add(C::IsExplored);
    RecordingGameEvents events;
    // The body has its records by now, but without a player there is none to look up, so the
    // refusal stays silent.
    EXPECT_FALSE(f.AreConstraintsMet(nullptr, nullptr, body.get(), false, true));
    EXPECT_TRUE(events.events.empty());
}

// A named planet in the test's galaxy.
class NamedPlanet : public Testing::PlanetTestEntity, public IName {
public:
    // The definition is passed as a pointer, so the test keeps its upgrade definition declared
    // ahead of the planet.
    explicit NamedPlanet(const PlanetUpgradeDef* upgradeDef) : PlanetTestEntity(upgradeDef), IName(this) {}
    ZV_ENTITY_PART(Name, IName)
};

TEST_F(TargetConstraintsTest, AColonisablePlanetAndTheRefusalsWithTheirMessages) {
    IPlanetDefinition planetDef;
    // Selects entry 0 of the player's colonizable planet types, the one switched off and on below.
    planetDef.planetTypeForResearch = 0;
    const auto upgradeDef = Testing::MakeUpgradeDef(1);
    auto planet = std::make_unique<NamedPlanet>(upgradeDef.get());
    planet->SetGalaxy(&game.GetGalaxy());
    // The name turns up again as the argument of the refusal event, which is how the test knows
    // that the right planet is named.
    planet->name = u"Tethys";
    planet->planetDefinition = &planetDef;
    // Player 0 lacks the research and no subject of its list unlocks it: refused, reported,
    // and no message.
    Player(0).GetResearch().GetModifiers(false).colonizablePlanetTypes[0] = false;
    {
        RecordingGameEvents events;
        ReportRecorder reports;
        EXPECT_FALSE(Met(C::IsColonizable, nullptr, planet.get(), true));
        EXPECT_EQ(reports.CountAsserts(u"researchSubject != NULL"), 1);
        EXPECT_TRUE(events.events.empty());
    }
    // With the research flag set, the same planet passes. Nothing else has changed, so the earlier
    // refusal was due to the research alone.
    Player(0).GetResearch().GetModifiers(false).colonizablePlanetTypes[0] = true;
    {
        RecordingGameEvents events;
        EXPECT_TRUE(Met(C::IsColonizable, nullptr, planet.get(), true));
        EXPECT_TRUE(events.events.empty());
    }
    // Owned by another player: that refusal's event, naming the planet.
    planet->playerOwnerIndex = 1;
    {
        RecordingGameEvents events;
        EXPECT_FALSE(Met(C::IsColonizable, nullptr, planet.get(), true));
        ASSERT_EQ(events.events.size(), 1u);
        EXPECT_EQ(events.events[0].name, u"ColonizePlanetAlreadyOwned");
        EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_COLONIZEPLANETALREADYOWNED");
        EXPECT_EQ(events.events[0].argument, u"Tethys");
        // Without a targetter player the test cannot be made: refused silently.
        TargetFilter f;
        f.constraints.Add(C::IsColonizable);
        EXPECT_FALSE(f.AreConstraintsMet(nullptr, nullptr, planet.get(), false, true));
        // Still the one event from the refusal above, so the call without a player added none.
        EXPECT_EQ(events.events.size(), 1u);
    }
    // Codes outside the table raise nothing.
    RecordingGameEvents events;
    // Called directly with the refusal code, bypassing the constraint. The recorder is new, so an
    // empty list speaks for these two calls alone.
    TargetFilter::RaiseColonizeRefusal(planet.get(), game.GetPlayerSystem().GetPlayer(0), 0);
    TargetFilter::RaiseColonizeRefusal(planet.get(), game.GetPlayerSystem().GetPlayer(0), 8);
    EXPECT_TRUE(events.events.empty());
    Player(0).GetResearch().GetModifiers(false).colonizablePlanetTypes[0] = false;
}

}  // namespace
}  // namespace Zorv
