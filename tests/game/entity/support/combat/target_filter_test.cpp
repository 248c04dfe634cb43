/*
 * Checks the steps by which a TargetFilter accepts or refuses a target (space, ownership, object
 * kind, range), first one by one and then chained through IsValidTarget. Expected results sit
 * mostly in small row tables, and a RecordingGameEvents held during the calls shows which refusal
 * message was posted, if any. The first fixture runs three players in a headless game and serves
 * the checks that need owners and alliances. The second builds a bare galaxy of planets and lanes,
 * because a reachable range is decided by routes and exploration, not by distance. Entities belong
 * to the test or its fixture, while players and parents refer to them by plain pointers, so both
 * fixtures undo those links on the way out.
 */
#include "game/entity/support/combat/target_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/player_test_entity.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::RecordingGameEvents;
using Testing::ReportRecorder;
using Testing::TargetParts;
using Testing::TargetTestEntity;
using Testing::MotionParts;

// Stands for "no range condition", so that tests of the other steps are not decided by distance. A
// null target is still refused with it.
constexpr TargetRangeInfo kNoRange = {0.0f, TargetRangeType::None};

// Joins name and text id of the recorded events in posting order, so one comparison checks how
// many messages came, which ones and in what order.
std::vector<std::u16string> Posted(const RecordingGameEvents& events) {
    std::vector<std::u16string> out;
    for (const auto& e : events.events) out.push_back(e.name + u"|" + e.textStringId);
    return out;
}

// Starts from the owned-entity parts and switches on what the member pointers name. It can only
// add parts; a set without the default ones has to be built by hand, as BodyParts and LinkParts
// do.
MotionParts Parts(std::initializer_list<bool MotionParts::*> flags) {
    MotionParts p = TargetTestEntity::WithOwner();
    for (auto flag : flags) p.*flag = true;
    return p;
}

// Three players of the race sample (index 0 the acting player, 1 at cease-fire with it, 2 an
// enemy; player 2 of the Psi race), in the headless game's galaxy.
class TargetFilterTest : public Testing::HeadlessGameTest {
protected:
    // The definitions are added before LoadRegistry, and the players are created from them by name
    // afterwards. A new definition has to go in ahead of that call as well.
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        game.AddTestPlayerDefinition("PlayerPsi", {{"playerRaceType \"Tech\"", "playerRaceType \"Psi\""}});
        game.LoadRegistry();
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 3; ++i) {
            Entity* player = game.Create(i == 2 ? "PlayerPsi" : "PlayerRace");
            // A player is entered in both lists, and its own index is set to the same i, so that
            // Player(i), the owner number given to Make and the alliance index all mean the same
            // player.
            players.allPlayers.push_back(player);
            players.normalPlayers[i] = player;
            player->GetIPlayerPtr()->SetIndex(i);
            // The alliance data is told of three players before the statuses below are looked up
            // by player index.
            player->GetIPlayerPtr()->GetAlliance().SetPlayerCount(3);
        }
        // Cease-fire is stored per player, so it is set in both directions. Player 2 gets no entry
        // on either side, which is what makes it the enemy in the tables below.
        Player(0).GetAlliance().GetAllianceStatus(1, AllianceType::CeaseFire).isAllied = true;
        Player(1).GetAlliance().GetAllianceStatus(0, AllianceType::CeaseFire).isAllied = true;
    }
    // Entities made by a test are gone once its body ends, but the players live on until the game
    // goes. Clearing the home planet, flagship and titan lists here keeps the players from holding
    // pointers to destroyed entities.
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            Player(i).GetEntities().homePlanet = nullptr;
            Player(i).GetEntities().m_pFlagship = nullptr;
            Player(i).GetEntities().ownedTitans.EraseRange(Player(i).GetEntities().ownedTitans.Begin(),
                                                           Player(i).GetEntities().ownedTitans.End());
        }
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().GetPlayer(i)->GetIPlayerPtr(); }
    Entity* PlayerEntity(int i) { return game.GetPlayerSystem().GetPlayer(i); }

    // A test entity of the galaxy with the given owner.
    std::unique_ptr<TargetTestEntity> Make(int id, int owner, const MotionParts& parts = TargetTestEntity::WithOwner(),
                                           const TargetParts& more = {},
                                           const IPlanetModuleDefinition* module = nullptr) {
        // The caller owns the entity, so it must outlive the uses of the raw pointers taken from
        // it. An owner of -1 makes it unowned. The definition, if given, is passed on as a pointer
        // and has to outlive the entity too.
        auto e = std::make_unique<TargetTestEntity>(id, parts, more, module);
        e->SetGalaxy(&game.GetGalaxy());
        e->SetOwner(owner);
        e->ISpatial::basis.Rot.SetIdentity();
        return e;
    }

    // Only the space list has a default that admits something. Left empty, the object and
    // ownership lists refuse, the latter as soon as there is an acting player, so a test must fill
    // the lists its step reads.
    static TargetFilter Filter(std::vector<TargetObject::Enum> objects, std::vector<TargetOwnership::Enum> owners = {},
                               std::vector<TargetConstraint::Enum> constraints = {},
                               std::vector<TargetSpace::Enum> spaces = {TargetSpace::Normal}) {
        TargetFilter f;
        for (auto o : objects) f.objects.Add(o);
        for (auto o : owners) f.ownerships.Add(o);
        for (auto c : constraints) f.constraints.Add(c);
        for (auto s : spaces) f.spaces.Add(s);
        return f;
    }
};

TEST_F(TargetFilterTest, SpaceStepPassesTargetsWithoutBuffsAndFollowsThePhase) {
    auto plain = Make(1, 0);
    auto buffed = Make(2, 0);
    // No modifier is set here: having buffs at all is what separates this target from the plain
    // one. The phase-only filter refuses it as being in normal space, while the plain target
    // passes the space step whatever the filter lists.
    buffed->Buffs();
    auto phased = Make(3, 0);
    phased->Buffs().boolModifiers[BuffEntityBoolModifierType::PhaseOut] = true;

    RecordingGameEvents events;
    TargetFilter phaseOnly = Filter({TargetObject::Frigate}, {}, {}, {TargetSpace::Phase});
    EXPECT_TRUE(phaseOnly.IsValidSpace(plain.get(), true));
    EXPECT_FALSE(phaseOnly.IsValidSpace(buffed.get(), true));
    EXPECT_TRUE(phaseOnly.IsValidSpace(phased.get(), true));
    TargetFilter normal = Filter({TargetObject::Frigate});
    EXPECT_TRUE(normal.IsValidSpace(buffed.get(), true));
    EXPECT_FALSE(normal.IsValidSpace(phased.get(), true));
    // With no spaces listed a buffed target is refused, but silently: it adds nothing to the
    // messages expected below.
    TargetFilter none = Filter({TargetObject::Frigate}, {}, {}, {});
    EXPECT_FALSE(none.IsValidSpace(buffed.get(), true));
    EXPECT_TRUE(none.IsValidSpace(plain.get(), true));
    // Three refusals were made with messages on, yet two were posted. The message names the space
    // the target is in, not the one the filter wants: the buffed target gives the normal space
    // text, the phased one the phase space text.
    EXPECT_EQ(Posted(events), (std::vector<std::u16string>{
                                  u"UseAbilityNormalSpaceTarget|IDS_GAMEMESSAGE_USEABILITYNORMALSPACETARGET",
                                  u"UseAbilityPhaseSpaceTarget|IDS_GAMEMESSAGE_USEABILITYPHASESPACETARGET"}));
    // A cancelled phase-out is normal space again.
    phased->Buffs().boolModifiers[BuffEntityBoolModifierType::CancelPhaseOut] = true;
    // PhaseOut is still set on this target, so the cancelling modifier has to win over it.
    EXPECT_TRUE(normal.IsValidSpace(phased.get(), false));
}

TEST_F(TargetFilterTest, OwnershipTableAgainstOwnAlliedEnemyAndUnowned) {
    using O = TargetOwnership;
    // Owners are seen from player 0: itself, player 1 at cease-fire, player 2 with no agreement,
    // and -1 for nobody. The order must match the columns of Row::admits.
    auto own = Make(1, 0), allied = Make(2, 1), enemy = Make(3, 2), unowned = Make(4, -1);
    const Entity* targets[] = {own.get(), allied.get(), enemy.get(), unowned.get()};
    struct Row {
        O::Enum ownership;
        bool admits[4];  // own, allied, enemy, unowned
    };
    // Cease-fire alone is enough to count as allied. Friendly is Player and Allied together, and
    // AlliedOrEnemy takes owned targets except the acting player's. The minor faction row stays
    // false throughout because none of these entities has a minor faction part.
    const Row rows[] = {
        {O::Player, {true, false, false, false}},  {O::Allied, {false, true, false, false}},
        {O::Friendly, {true, true, false, false}}, {O::Enemy, {false, false, true, false}},
        {O::NoOwner, {false, false, false, true}}, {O::AlliedOrEnemy, {false, true, true, false}},
        {O::UncontrolledMinorFaction, {false, false, false, false}},
    };
    for (const Row& row : rows) {
        TargetFilter f = Filter({TargetObject::Frigate}, {row.ownership});
        for (int i = 0; i < 4; ++i) {
            // Messages are off in this loop, since the wording of a refusal is checked in a
            // separate test.
            EXPECT_EQ(f.IsValidOwnership(PlayerEntity(0), targets[i], false, false), row.admits[i])
                << "ownership " << row.ownership << " target " << i;
        }
    }
    // No player: any owner; an empty list with a player: nothing, silently.
    RecordingGameEvents events;
    TargetFilter empty = Filter({TargetObject::Frigate});
    // Without an acting player the list is not consulted, so even an empty one lets the enemy's
    // entity through.
    EXPECT_TRUE(empty.IsValidOwnership(nullptr, enemy.get(), false, true));
    EXPECT_FALSE(empty.IsValidOwnership(PlayerEntity(0), own.get(), false, true));
    EXPECT_TRUE(events.events.empty());
}

TEST_F(TargetFilterTest, OwnershipMessageIsChosenByTheFirstElement) {
    using O = TargetOwnership;
    auto unowned = Make(4, -1);
    auto own = Make(1, 0);
    struct Row {
        std::vector<O::Enum> list;
        const Entity* target;
        std::u16string posted;
    };
    // Each target fails its whole list, and the text follows the first entry: {Player, Enemy}
    // complains about Player, {Enemy, Allied} about Enemy. Allied uses the "Friendly" text and
    // Enemy the "Hostile" one, while Friendly itself posts nothing, which the empty string marks.
    const Row rows[] = {
        {{O::Player, O::Enemy}, unowned.get(), u"UseAbilityUnmetOwnerPlayer|IDS_GAMEMESSAGE_USEABILITYUNMETOWNERPLAYER"},
        {{O::Allied}, unowned.get(), u"UseAbilityUnmetOwnerFriendly|IDS_GAMEMESSAGE_USEABILITYUNMETOWNERFRIENDLY"},
        {{O::Enemy, O::Allied}, own.get(), u"UseAbilityUnmetOwnerHostile|IDS_GAMEMESSAGE_USEABILITYUNMETOWNERHOSTILE"},
        {{O::NoOwner}, own.get(), u"UseAbilityUnmetOwnerNoOwner|IDS_GAMEMESSAGE_USEABILITYUNMETOWNERNOOWNER"},
        {{O::AlliedOrEnemy}, own.get(),
         u"UseAbilityUnmetOwnerAlliedOrEnemy|IDS_GAMEMESSAGE_USEABILITYUNMETOWNERALLIEDORENEMY"},
        {{O::UncontrolledMinorFaction}, own.get(),
         u"UseAbilityUnmetOwnerUncontrolledMinorFaction|IDS_GAMEMESSAGE_USEABILITYUNMETOWNERUNCONTROLLEDMINORFACTION"},
        {{O::Friendly}, unowned.get(), u""},
    };
    for (const Row& row : rows) {
        // A fresh recorder for each row keeps the message of one row out of the comparison for the
        // next.
        RecordingGameEvents events;
        TargetFilter f = Filter({TargetObject::Frigate}, row.list);
        EXPECT_FALSE(f.IsValidOwnership(PlayerEntity(0), row.target, false, true));
        std::vector<std::u16string> expected;
        if (!row.posted.empty()) expected.push_back(row.posted);
        EXPECT_EQ(Posted(events), expected);
    }
}

// The planet belongs to player 2 and is judged for player 0. It counts as an uncontrolled minor
// faction only while its minorFactionPlayerIndex equals its owner: refused as created, admitted at
// 2, refused again at 1.
TEST_F(TargetFilterTest, KnownOwnerAndMinorFactionOwnership) {
    TargetParts minor;
    minor.minorFaction = true;
    auto planet = Make(1, 2, Parts({&MotionParts::planet}), minor);
    TargetFilter f = Filter({TargetObject::Planet}, {TargetOwnership::UncontrolledMinorFaction});
    EXPECT_FALSE(f.IsValidOwnership(PlayerEntity(0), planet.get(), false, false));
    planet->minorFactionPlayerIndex = 2;
    EXPECT_TRUE(f.IsValidOwnership(PlayerEntity(0), planet.get(), false, false));
    planet->minorFactionPlayerIndex = 1;
    EXPECT_FALSE(f.IsValidOwnership(PlayerEntity(0), planet.get(), false, false));
}

TEST_F(TargetFilterTest, ObjectKindsFlagshipsRolesAndPlaceholders) {
    using T = TargetObject;
    // The definitions are declared ahead of the entities that point at them, so they are destroyed
    // after them.
    IFrigateDefinition corvetteDef, envoyDef;
    // The two roles act differently: a Corvette role takes the ship out of the Frigate kind, while
    // an Envoy role leaves it a Frigate and adds EnvoyFrigate.
    corvetteDef.roleTypes = {FrigateRoleType::Corvette};
    envoyDef.roleTypes = {FrigateRoleType::Envoy};
    IPlanetModuleDefinition moduleDef, mineDef;
    mineDef.planetModuleRoleType = PlanetModuleRoleType::SPACEMINE;
    // Gives an entity a construction state. Modules and starbases get it here, so their kind
    // depends on how far building has come; the free-standing mine goes without and counts as
    // SpaceMine at once.
    TargetParts built;
    built.buildOverTime = true;

    auto frigate = Make(1, 0, Parts({&MotionParts::frigate}));
    auto flagship = Make(2, 0, Parts({&MotionParts::frigate}));
    // Being the owner's flagship outranks the frigate part: this ship is admitted as CapitalShip
    // and no longer as Frigate.
    Player(0).GetEntities().m_pFlagship = flagship.get();
    auto corvette = Make(3, 0, Parts({&MotionParts::frigate}));
    corvette->frigateDefinition = &corvetteDef;
    auto envoy = Make(4, 0, Parts({&MotionParts::frigate}));
    envoy->frigateDefinition = &envoyDef;
    auto module = Make(5, 0, Parts({&MotionParts::planetModule}), built, &moduleDef);
    auto mineModule = Make(6, 0, Parts({&MotionParts::planetModule}), built, &mineDef);
    auto mine = Make(7, -1, Parts({&MotionParts::spaceMine}));
    auto starBase = Make(8, 0, Parts({&MotionParts::starBase}), built);
    auto capital = Make(9, 0, Parts({&MotionParts::capitalShip}));

    struct Row {
        const Entity* target;
        std::vector<T::Enum> admitted;
    };
    // Tries a target against every object kind with a filter holding just that kind, so the kinds
    // a row leaves out are checked as refused. The loop relies on the enumerators running from 0
    // up to Count without gaps.
    auto check = [&](const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            for (int o = 0; o < T::Count; ++o) {
                const bool expected =
                    std::find(row.admitted.begin(), row.admitted.end(), static_cast<T::Enum>(o)) != row.admitted.end();
                TargetFilter f = Filter({static_cast<T::Enum>(o)});
                EXPECT_EQ(f.IsValidObject(row.target, false), expected)
                    << "entity " << row.target->GetEntityID() << " as object " << o;
            }
        }
    };
    // Nothing has visibly begun: modules, mines and starbases are placeholders.
    check({{frigate.get(), {T::Frigate}},
           {flagship.get(), {T::CapitalShip}},
           {corvette.get(), {T::Corvette}},
           {envoy.get(), {T::Frigate, T::EnvoyFrigate}},
           {module.get(), {T::PlaceHolderPlanetModule}},
           {mineModule.get(), {T::PlaceHolderSpaceMine}},
           {mine.get(), {T::SpaceMine}},
           {starBase.get(), {}},
           {capital.get(), {T::CapitalShip}}});
    // One hundredth of progress is enough to end the placeholder state. The module moves from
    // PlaceHolderPlanetModule to PlanetModule, the mine module from PlaceHolderSpaceMine to
    // SpaceMine, and the starbase, which matched nothing before, becomes StarBase.
    module->prevConstructionPerc = 0.01f;
    mineModule->prevConstructionPerc = 0.01f;
    starBase->prevConstructionPerc = 0.01f;
    check({{module.get(), {T::PlanetModule}}, {mineModule.get(), {T::SpaceMine}}, {starBase.get(), {T::StarBase}}});

    RecordingGameEvents events;
    // An empty object list admits nothing and says so with its own message, unlike an empty
    // ownership list, which refuses silently.
    EXPECT_FALSE(Filter({}).IsValidObject(frigate.get(), true));
    EXPECT_EQ(Posted(events), std::vector<std::u16string>{
                                  u"UseAbilityNoValidObjectType|IDS_GAMEMESSAGE_USEABILITYNOVALIDOBJECTTYPE"});
}

TEST_F(TargetFilterTest, DistanceRangeIsStrictAndMinusOneIsUnlimited) {
    auto source = Make(1, 0);
    auto target = Make(2, 0);
    // Distance is measured between surfaces: 110 between the centres less the two radii of 5 gives
    // 100.
    source->ISpatial::radius = 5.0f;
    target->ISpatial::radius = 5.0f;
    target->PlaceAt({110.0f, 0.0f, 0.0f});  // surface distance 100
    struct Row {
        float range;
        TargetRangeType::Enum type;
        bool inRange;
    };
    // A range of exactly 100 fails at distance 100 and 100.01 passes, so the comparison is strict.
    // Unlimited is matched with a small tolerance: -1.005 still counts as -1, but -1.02 is taken
    // as an ordinary range that nothing can be inside. The type None ignores the number.
    const Row rows[] = {{100.0f, TargetRangeType::Distance, false}, {100.01f, TargetRangeType::Distance, true},
                        {-1.0f, TargetRangeType::Distance, true},   {-1.005f, TargetRangeType::Distance, true},
                        {-1.02f, TargetRangeType::Distance, false}, {0.0f, TargetRangeType::None, true}};
    for (const Row& row : rows) {
        RecordingGameEvents events;
        EXPECT_EQ(TargetFilter::IsInRange(source.get(), target.get(), {row.range, row.type}, true), row.inRange)
            << row.range;
        // A refusal posts exactly one message and a success none.
        EXPECT_EQ(events.events.size(), row.inRange ? 0u : 1u);
        if (!row.inRange) {
            EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_USEABILITYTARGETNOTINRANGE");
        }
    }
    // With no source there is nothing to measure from, so even a range of 1e9 fails, while a range
    // of type None does not need the source. A missing target is refused in either case.
    EXPECT_FALSE(TargetFilter::IsInRange(nullptr, target.get(), {1e9f, TargetRangeType::Distance}, false));
    EXPECT_TRUE(TargetFilter::IsInRange(nullptr, target.get(), kNoRange, false));
    EXPECT_FALSE(TargetFilter::IsInRange(source.get(), nullptr, kNoRange, false));
}

TEST_F(TargetFilterTest, ValidTargetStopsAtTheFirstRefusingStepWithOneMessage) {
    auto self = Make(1, 0, Parts({&MotionParts::frigate}));
    auto enemy = Make(2, 2, Parts({&MotionParts::frigate}));
    // Built to fail in more than one step for an enemy frigate: wrong owner and wrong object kind.
    // The single message expected then shows which step was asked first.
    TargetFilter f = Filter({TargetObject::Planet}, {TargetOwnership::Player},
                            {TargetConstraint::NotSelf, TargetConstraint::HasWeapons});
    RecordingGameEvents events;
    // The ownership step refuses first; the object step, which would refuse too, is not asked.
    EXPECT_FALSE(f.IsValidTarget(self.get(), PlayerEntity(0), self.get(), enemy.get(), false, true, kNoRange));
    EXPECT_EQ(Posted(events), std::vector<std::u16string>{
                                  u"UseAbilityUnmetOwnerPlayer|IDS_GAMEMESSAGE_USEABILITYUNMETOWNERPLAYER"});
    // The recorder is reused, so the earlier message must go before the next exact comparison.
    events.events.clear();
    // Aimed at itself, a weaponless frigate fails "NotSelf" only.
    TargetFilter g = Filter({TargetObject::Frigate}, {TargetOwnership::Player},
                            {TargetConstraint::NotSelf, TargetConstraint::HasWeapons});
    // An own frigate passes the ownership and object steps, so this refusal comes from the
    // constraints, and one message is posted although two constraints are listed.
    EXPECT_FALSE(g.IsValidTarget(self.get(), PlayerEntity(0), self.get(), self.get(), false, true, kNoRange));
    EXPECT_EQ(Posted(events), std::vector<std::u16string>{
                                  u"UseAbilityUnmetConstraintNotSelf|IDS_GAMEMESSAGE_USEABILITYUNMETCONSTRAINTNOTSELF"});
    // Only the refusal of a null target is checked; whatever it may post is dropped by the clear
    // that follows.
    EXPECT_FALSE(g.IsValidTarget(self.get(), PlayerEntity(0), self.get(), nullptr, false, true, kNoRange));
    // Without messages nothing is posted at all.
    events.events.clear();
    EXPECT_FALSE(g.IsValidTarget(self.get(), PlayerEntity(0), self.get(), self.get(), false, false, kNoRange));
    EXPECT_TRUE(events.events.empty());
    // A filter whose only constraint is met, aimed at another own frigate.
    auto other = Make(3, 0, Parts({&MotionParts::frigate}));
    TargetFilter h = Filter({TargetObject::Frigate}, {TargetOwnership::Player}, {TargetConstraint::NotSelf});
    // The accepting case: the same acting frigate and range as above, but the filter asks only for
    // things the other frigate meets. It shows that the refusals above come from the filters and
    // targets, not from the setup.
    EXPECT_TRUE(h.IsValidTarget(self.get(), PlayerEntity(0), self.get(), other.get(), false, true, kNoRange));
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

using Testing::MotionTestEntity;

// Needs the orbit body part, since the fixture sets up player data through GetIOrbitBodyPtr, and
// the planet part to be one of the galaxy's planets.
MotionParts BodyParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// A lane is tied to its two ends by Connect and not by the parent tree, so the child and parent
// parts are switched off.
MotionParts LinkParts() {
    MotionParts parts;
    parts.connection = true;
    parts.child = parts.parent = false;
    return parts;
}

// Three planets of a galaxy for player 0, all explored by it: 0 and 1 joined by a phase lane,
// 2 joined to nothing. A structure of player 0 that cannot move stands at planet 0.
class ReachableRangeTest : public testing::Test {
protected:
    ReachableRangeTest() : structure(50, TargetTestEntity::WithOwner()) {
        // The galaxy gets its source of exploration knowledge before planets are added, and the
        // tests change that same object to alter what player 0 has explored.
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        for (int i = 0; i < 3; ++i) {
            bodies.push_back(std::make_unique<MotionTestEntity>(100 + i, BodyParts()));
            MotionTestEntity& body = *bodies.back();
            body.SetGalaxy(&galaxy);
            body.PlaceAt(Vector3(1000.0f * static_cast<float>(i), 0.0f, 0.0f));
            body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
            // Knowledge is kept as pairs of body and player index. A test erases the same pair to
            // make a planet unexplored again.
            knowledge.explored.insert({&body, 0});
        }
        // Only planets 0 and 1 are joined here. The second lane stays unconnected until a test
        // uses it to open planet 2.
        Testing::Connect(lane, *bodies[0], *bodies[1]);
        structure.SetGalaxy(&galaxy);
        structure.SetOwner(0);
        // The parent is what places the structure at planet 0, and the route search starts from
        // there.
        structure.SetParent(bodies[0].get());
        // Target i stands at planet i, so a row's target number is also the number of the planet
        // to be reached.
        for (int i = 0; i < 3; ++i) {
            targets.push_back(std::make_unique<TargetTestEntity>(60 + i, TargetTestEntity::WithOwner()));
            targets.back()->SetGalaxy(&galaxy);
            targets.back()->SetOwner(1);
            targets.back()->SetParent(bodies[static_cast<size_t>(i)].get());
        }
    }
    // Runs before the members are destroyed, so the children are taken off the planets while both
    // sides still exist.
    ~ReachableRangeTest() override {
        structure.SetParent(nullptr);
        for (auto& target : targets) target->SetParent(nullptr);
    }

    Galaxy galaxy;
    Testing::TestPlayers players{galaxy, 2};
    Testing::FakeOrbitBodyKnowledge knowledge;
    // Declared ahead of the lanes, the structure and the targets, so the planets are destroyed
    // after them. Keep that order when adding members.
    std::vector<std::unique_ptr<MotionTestEntity>> bodies;
    MotionTestEntity lane{500, LinkParts()};
    MotionTestEntity secondLane{501, LinkParts()};
    TargetTestEntity structure;
    std::vector<std::unique_ptr<TargetTestEntity>> targets;
};

TEST_F(ReachableRangeTest, ASourceWithoutAMoverReachesWhatTheTravelNetworkJoinsToItsOrbitBody) {
    // The test is about sources without a mover. Should the structure ever gain one, it stops here
    // instead of checking something else.
    ASSERT_EQ(structure.GetIMovePtr(), nullptr);
    // The number in a reachable range does not decide the outcome: with the same 0, target 2 is
    // refused at first and reached once the second lane exists.
    const TargetRangeInfo reachable = {0.0f, TargetRangeType::Reachable};
    ReportRecorder reports;
    RecordingGameEvents events;
    struct Row {
        int target;
        bool reached;
        const char* what;
    };
    const Row rows[] = {{0, true, "the same orbit body"}, {1, true, "a lane away"}, {2, false, "no route"}};
    for (const Row& row : rows) {
        EXPECT_EQ(TargetFilter::IsInRange(&structure, targets[static_cast<size_t>(row.target)].get(), reachable, false),
                  row.reached)
            << row.what;
    }
    EXPECT_TRUE(events.events.empty()) << "without messages a refusal is not told";
    // With messages the path finder tells why there is no route.
    EXPECT_FALSE(TargetFilter::IsInRange(&structure, targets[2].get(), reachable, true));
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"NoValidPath");
    // A lane on from planet 1 opens planet 2, but not through space the owner has not explored.
    Testing::Connect(secondLane, *bodies[1], *bodies[2]);
    // The route now runs from planet 0 through 1 to 2, so more than one lane may be crossed.
    EXPECT_TRUE(TargetFilter::IsInRange(&structure, targets[2].get(), reachable, false));
    knowledge.explored.erase({bodies[1].get(), 0});
    knowledge.explored.erase({bodies[2].get(), 0});
    EXPECT_FALSE(TargetFilter::IsInRange(&structure, targets[2].get(), reachable, false));
    // So far no assert was raised: having no route or meeting unexplored space is an ordinary
    // answer, not an error.
    EXPECT_TRUE(reports.IsEmpty());
    // A request needs the source's owner: an unowned source's request is reported and reaches
    // nothing beyond its own orbit body.
    structure.SetOwner(-1);
    EXPECT_FALSE(TargetFilter::IsInRange(&structure, targets[1].get(), reachable, false));
    // At least one is asked for, so the check holds if the search reports the missing owner more
    // than once. The assert ties this refusal to the owner.
    EXPECT_GE(reports.CountAsserts(u"_pathPlayer->GetIPlayerPtr() != NULL"), 1);
    // The expected assert has been counted, so it is dropped before the recorder goes out of
    // scope.
    reports.Clear();
}

}  // namespace
}  // namespace Zorv
