// What a death gives the others: the dead ship's experience is split evenly among the
// killer's side's capital ships in the well, each share scaled by its owner's research, and
// nothing goes to a killer friendly to the dead ship's owner or when no ship can take it; the
// wreck's salvage goes to every other player with a warship in the well by its own research,
// never to the owner.
#include <gtest/gtest.h>

#include "game/entity/interfaces/planets/planet_services.h"
#include "game/entity/support/price.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_economy.h"
#include "game/research/research_enums.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/ai/quest_manager.h"
#include "game/entity/types/orders/quest.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate.h"
#include "game/player/fleet_info.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_vocabulary.h"
#include "game/player/player_entities.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

// A test that needs an owned planet sets playerOwned on the copy it gets back, so a flag added
// here reaches each well in these tests, the local ones included.
MotionParts WellParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = true;
    return parts;
}

// The tests share one pattern: put ships of players 0 to 2 under a well, set research, read the
// balances, trigger the death or award call, then compare differences. Starting resources
// therefore do not matter, but a balance must be read before the call it measures.
class KillRewardsTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        // FrigateAt creates its ships by this name, so the two must change together.
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
    }
    // The base set-up runs first because the steps after it use the players and the galaxy. The
    // address of names is registered globally, which is why it is a member and not a local.
    void SetUp() override {
        LargeShipTest::SetUp();
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
        // The tests use player indices 0, 1 and 2, so each alliance table needs room for three.
        for (int i = 0; i < 3; ++i) Player(i).GetAlliance().SetPlayerCount(3);
        well.SetGalaxy(&game.GetGalaxy());
    }
    // Entities are released while the well and the registered names still exist, since ships may
    // still be children of the well. The global pointer is cleared last, before the fixture and
    // its names are destroyed.
    void TearDown() override {
        game.ReleaseAll();
        LargeShipTest::TearDown();
        SetMiscEntityDefNames(nullptr);
    }
    // The owner is set before the ship is initialized and the parent only afterwards, so
    // initialization runs for the right player but outside any well.
    Frigate* FrigateAt(int owner, Entity* parent) {
        auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
        frigate->playerOwnerIndex = owner;
        {
            ReportRecorder quiet;
            frigate->InitializeNewShip(0);
        }
        // The sample frigate trades; a working cargo ship never comes back, so this one does not.
        if (ICargoShip* cargo = frigate->GetICargoShipPtr()) cargo->cargoType = -1;
        frigate->SetParent(parent);
        return frigate;
    }
    // The living frigates of the owner among the well's children.
    std::vector<Entity*> FrigatesOf(int owner, Entity* parent) {
        std::vector<Entity*> found;
        for (Entity* child : parent->GetIParentPtr()->GetChildren()) {
            const IDamage* damage = child->GetIDamagePtr();
            if (child->GetIFrigatePtr() != nullptr && IPlayerOwned::GetEntityPlayerOwnerIndex(child) == owner &&
                damage != nullptr && !damage->IsDead) {
                found.push_back(child);
            }
        }
        return found;
    }
    MiscEntityDefNames names;
    // The ship becomes a child of the well and so counts there as a receiver of experience or a
    // witness for salvage. A test that needs a ship outside the well calls NewCapitalShip
    // directly.
    CapitalShip* ShipAt(int owner) {
        CapitalShip* ship = NewCapitalShip(owner);
        ship->SetParent(&well);
        return ship;
    }
    // Returns a reference into the player's current modifiers, so a test sets a value by assigning
    // to the call, and the next award or kill sees it.
    float& Research(int player, int type) { return Player(player).GetResearch().current.floatModifiers[type]; }

    // Being a member, the well outlives TearDown, where its children are released. Further planets
    // made inside tests take their own ids, 701 to 703.
    MotionTestEntity well{700, WellParts()};
};

TEST_F(KillRewardsTest, TheKillersSideSharesTheExperienceEachByItsOwnResearch) {
    CapitalShip* dead = ShipAt(1);
    CapitalShip* first = ShipAt(0);
    CapitalShip* second = ShipAt(0);
    CapitalShip* enemyWitness = ShipAt(1);
    // A level-0 capital ship is worth 10; two receivers, research +1.0 doubles each share.
    Research(0, ResearchFloatModifierType::ExperienceAwardedAdjustment) = 1.0f;
    // The pool is 10 * 1.0, split in two gives 5 each, and 5 * (1 + 1.0) = 10. Had the enemy
    // witness counted as a receiver, each share would have been 10 / 3 * 2, about 6.67.
    dead->AwardExperienceForDeath(0, 1.0f);
    EXPECT_FLOAT_EQ(first->ExperiencePoints, 10.0f);
    EXPECT_FLOAT_EQ(second->ExperiencePoints, 10.0f);
    EXPECT_FLOAT_EQ(enemyWitness->ExperiencePoints, 0.0f) << "the dead ship's side gets nothing";
    // A scale halves it; a killer of the dead ship's own side gives nothing.
    dead->AwardExperienceForDeath(0, 0.5f);
    // The second award adds 10 * 0.5 / 2 * 2 = 5 to the 10 already there.
    EXPECT_FLOAT_EQ(first->ExperiencePoints, 15.0f);
    dead->AwardExperienceForDeath(1, 1.0f);
    EXPECT_FLOAT_EQ(enemyWitness->ExperiencePoints, 0.0f);
    // Without a receiver of the killer's side nothing is given.
    CapitalShip* lone = NewCapitalShip(1);
    MotionTestEntity empty(701, WellParts());
    lone->SetParent(&empty);
    // The well holds only the dead ship itself, so player 2 has no receiver and there are zero
    // shares to split into; the call has to cope with that.
    lone->AwardExperienceForDeath(2, 1.0f);
    // The planet is a local and the ship lives on until TearDown, so the ship must leave it before
    // the scope ends.
    lone->SetParent(nullptr);
}

TEST_F(KillRewardsTest, SalvageGoesToEveryOtherPlayerWithAWarshipInTheWell) {
    CapitalShip* dead = ShipAt(1);
    ShipAt(0);
    ShipAt(1);
    ShipAt(2);
    Research(0, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    // The owner gets research and a second ship in the well as well, so its zero gain below can
    // only come from being the owner.
    Research(1, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    Research(2, ResearchFloatModifierType::SalvageWreckagePercent) = 0.25f;
    const float before[3] = {Player(0).GetResource(0), Player(1).GetResource(0), Player(2).GetResource(0)};
    const float metal = Player(0).GetResource(1);
    // Each amount is price * scale * the player's own percentage: 1000 * 0.5 * 0.5 = 250 and 400 *
    // 0.5 * 0.5 = 100 for player 0, 1000 * 0.5 * 0.25 = 125 for player 2. The players do not share
    // one pool, so one witness more takes nothing from the others.
    dead->AwardSalvage(Price(1000.0f, 400.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - before[0], 250.0f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(1) - metal, 100.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(0) - before[1], 0.0f) << "the owner gets none";
    EXPECT_FLOAT_EQ(Player(2).GetResource(0) - before[2], 125.0f);
    // Away from any well there is nothing to salvage.
    CapitalShip* adrift = NewCapitalShip(1);
    adrift->AwardSalvage(Price(1000.0f, 0.0f, 0.0f), 1.0f);
    // Still the 250 from before; with its research at 0.5, player 0 would have gained another 500
    // had this wreck been paid out.
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - before[0], 250.0f);
}

// A player is paid for a living warship anywhere in the well: dead ones before it do not hide
// it, and a player with only dead ones there gets nothing.
TEST_F(KillRewardsTest, SalvageLooksPastDeadWarshipsToTheLivingOnes) {
    CapitalShip* dead = ShipAt(1);
    ShipAt(0)->IsDead = true;
    ShipAt(2)->IsDead = true;
    ShipAt(0)->IsDead = true;
    // The living ship is added after the two dead ones, so a search that stopped at the player's
    // first warship would miss it.
    ShipAt(0);
    Research(0, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    Research(2, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    const float before[3] = {Player(0).GetResource(0), Player(1).GetResource(0), Player(2).GetResource(0)};
    dead->AwardSalvage(Price(1000.0f, 0.0f, 0.0f), 1.0f);
    // 1000 * 1.0 * 0.5 = 500, paid once per player and not once per warship.
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - before[0], 500.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(0) - before[1], 0.0f);
    EXPECT_FLOAT_EQ(Player(2).GetResource(0) - before[2], 0.0f) << "only a dead warship there";
    ShipAt(2);
    dead->AwardSalvage(Price(1000.0f, 0.0f, 0.0f), 1.0f);
    // The balances were read before the first award, so this is two payments of 500, while player
    // 2 has been paid only since its living ship arrived.
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - before[0], 1000.0f);
    EXPECT_FLOAT_EQ(Player(2).GetResource(0) - before[2], 500.0f);
}

TEST_F(KillRewardsTest, ADyingFrigateLeavesItsWreckToTheOthersInTheWellAndStartsToDrift) {
    CapitalShip* witness = ShipAt(0);
    (void)witness;
    Frigate* dead = FrigateAt(1, &well);
    Research(0, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    Research(1, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    const float credits[2] = {Player(0).GetResource(0), Player(1).GetResource(0)};
    const float metal = Player(0).GetResource(1);
    IRigidBody* body = dead->GetIRigidBodyPtr();
    ASSERT_NE(body, nullptr);
    body->linearVelocity = Vector3(0.0f, 0.0f, 100.0f);
    // The mass is read while the ship is alive, so the momentum limits below do not depend on
    // anything the death changes.
    const float mass = body->GetEffectiveMass();
    // No killer is passed, so salvage does not depend on anyone being credited with the kill.
    dead->Kill(nullptr, true);
    // The sample frigate's base price 350 / 80 / 20 at the witness's half.
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - credits[0], 175.0f);
    EXPECT_FLOAT_EQ(Player(0).GetResource(1) - metal, 40.0f);
    EXPECT_FLOAT_EQ(Player(1).GetResource(0) - credits[1], 0.0f) << "the owner gets none";
    // The wreck keeps 50 to 70 per cent of its way forward.
    ASSERT_GT(dead->IShipPhysics::GetState().GetMaxSpeedLinear(), 0.0f);
    // For a mass m the momentum must lie between 50 * m and 70 * m; the factors 0.999 and 1.001
    // leave room for float rounding.
    EXPECT_GE(body->linearMomentum.z, 0.5f * 100.0f * mass * 0.999f);
    EXPECT_LE(body->linearMomentum.z, 0.7f * 100.0f * mass * 1.001f);
    // Without death effects there is no wreck to salvage.
    Frigate* quiet = FrigateAt(1, &well);
    const float after = Player(0).GetResource(0);
    quiet->Kill(nullptr, false);
    EXPECT_FLOAT_EQ(Player(0).GetResource(0), after);
}

// Adds up the whole row, so the tests need not know in which column a given ship is booked.
int RowSum(IPlayer& player, int row) {
    int sum = 0;
    for (int value : player.GetStats().playerEntityCounts.counts[row]) sum += value;
    return sum;
}

TEST_F(KillRewardsTest, AKillBooksTheLossAndTheKillAndPaysTheBountyOnTheOwner) {
    CapitalShip* killer = ShipAt(0);
    CapitalShip* dead = ShipAt(1);
    // Player 2 placed 100 on player 1; two credits per experience point of the level-0 ship (10).
    Player(2).bounty.amountOnPlayers[1] = 100.0f;
    // With minimum and maximum equal the rate is 2 wherever the bounty lies between the
    // thresholds, which makes the payment exact: 2 * 10 = 20.
    constants.economyData.bountyPerExperiencePointMin = 2.0f;
    constants.economyData.bountyPerExperiencePointMax = 2.0f;
    constants.economyData.bountyThresholdMin = 0.0f;
    constants.economyData.bountyThresholdMax = 1000.0f;
    // A witness of player 2 in the well takes its share of the wreck.
    ShipAt(2);
    // Only player 2 gets salvage research. Player 0 is also in the well, and salvage of its own
    // would blur the exact 20 expected of the bounty.
    Research(2, ResearchFloatModifierType::SalvageWreckagePercent) = 0.5f;
    const float witnessCredits = Player(2).GetResource(0);
    const float credits = Player(0).GetResource(0);
    const int lost = RowSum(Player(1), PlayerEntityCounts::kLost);
    const int killed = RowSum(Player(0), PlayerEntityCounts::kKilled);
    dead->Kill(killer, true);
    EXPECT_TRUE(dead->IsDead);
    EXPECT_GT(RowSum(Player(1), PlayerEntityCounts::kLost), lost);
    EXPECT_GT(RowSum(Player(0), PlayerEntityCounts::kKilled), killed);
    EXPECT_FLOAT_EQ(Player(0).GetResource(0) - credits, 20.0f);
    // The 20 paid to the killer's player comes out of the amount placed, 100 - 20 = 80, and not
    // out of player 2's credits, which rise through salvage.
    EXPECT_FLOAT_EQ(Player(2).bounty.amountOnPlayers[1], 80.0f);
    EXPECT_GT(Player(2).GetResource(0), witnessCredits) << "salvage of the capital ship's wreck";
}

TEST_F(KillRewardsTest, TemporaryEntitiesAndDeathsWithoutEffectsAreNotBooked) {
    CapitalShip* killer = ShipAt(0);
    CapitalShip* temporary = ShipAt(1);
    CapitalShip* quiet = ShipAt(1);
    // An expiry time makes the ship temporary; a lasting one holds a negative value. Each of the
    // two deaths lacks just one condition for being booked: this one has effects but is temporary,
    // the other is lasting but dies without effects.
    temporary->SetExpiryTime(30.0f);
    const int lost = RowSum(Player(1), PlayerEntityCounts::kLost);
    temporary->Kill(killer, true);
    quiet->Kill(killer, false);
    EXPECT_TRUE(temporary->IsDead);
    EXPECT_TRUE(quiet->IsDead);
    EXPECT_EQ(RowSum(Player(1), PlayerEntityCounts::kLost), lost);
}

// The culture shares the tests hand out: player 0 holds 0.4 everywhere.
class CultureServices : public PlanetServices {
public:
    // The entity is ignored, so a ship's place makes no difference, only its owner.
    float GetPlayerCulture(const Entity*, int playerIndex) const override { return playerIndex == 0 ? 0.4f : 0.0f; }
    void ChangeRelationship(int, int, int, float) override {}
    void OnEnvoyReachedPlanet(int, int) override {}
    void OnPlanetBombedDown(Entity*, int) override {}
    int GetPathLength(int, const Entity*, const Entity*) const override { return -1; }
    bool LeadsLaneCulture(const Entity*, int) const override { return false; }
};

TEST_F(KillRewardsTest, ResearchCultureTermsCountOnlyWhereTheOwnerHasCulture) {
    CultureServices services;
    // The installed services are global and the test's own are a local, so the previous ones are
    // kept and put back at the end.
    PlanetServices* previous = PlanetServices::Get();
    PlanetServices::Install(&services);
    CapitalShip* cultured = ShipAt(0);
    CapitalShip* without = ShipAt(1);
    // Read with the culture services installed but before the research is set, so the differences
    // below come from the research alone.
    const float mitigation[2] = {cultured->GetShieldMitigation(), without->GetShieldMitigation()};
    const float regen[2] = {cultured->GetShieldPointRestoreRate(), without->GetShieldPointRestoreRate()};
    for (int player : {0, 1}) {
        Research(player, ResearchFloatModifierType::CultureShieldMitigationAdjustment) = 0.5f;
        Research(player, ResearchFloatModifierType::CultureShieldRegenAmount) = 1.0f;
        Research(player, ResearchFloatModifierType::CultureChanceToIgnoreShieldsAsDamageTarget) = 0.25f;
    }
    DamageInfo info;
    // The mitigation term is added, scaled by the culture share: 0.5 * 0.4 = 0.2. Regeneration is
    // multiplied instead: 1 + 1.0 * 0.4 = 1.4.
    EXPECT_FLOAT_EQ(cultured->GetShieldMitigation() - mitigation[0], 0.2f);
    EXPECT_FLOAT_EQ(cultured->GetShieldPointRestoreRate(), regen[0] * 1.4f);
    // Here culture acts as a switch and not as a factor: the full 0.25 applies, not 0.25 * 0.4 =
    // 0.1.
    EXPECT_FLOAT_EQ(cultured->GetChanceToIgnoreShields(nullptr, info), 0.25f);
    // No culture share: none of the three terms.
    EXPECT_FLOAT_EQ(without->GetShieldMitigation(), mitigation[1]);
    EXPECT_FLOAT_EQ(without->GetShieldPointRestoreRate(), regen[1]);
    EXPECT_FLOAT_EQ(without->GetChanceToIgnoreShields(nullptr, info), 0.0f);
    PlanetServices::Install(previous);
}

TEST_F(KillRewardsTest, TheKillersResearchMayCopyAKilledFrigateInFrontOfTheKillerForAWhile) {
    CapitalShip* killer = ShipAt(0);
    // Moved off the origin so that a copy placed relative to the origin would fail the position
    // check.
    killer->basis.Pos.SetSectorPosition(Vector3(100.0f, 0.0f, 0.0f));
    Frigate* frigate = FrigateAt(1, &well);
    // A chance of 1 makes the outcome certain, so the test does not depend on random numbers.
    Research(0, ResearchFloatModifierType::ChanceToTemporarilyCloneEnemyFrigateWhenKilled) = 1.0f;
    Research(0, ResearchFloatModifierType::ChanceToTemporarilyCloneEnemyFrigateWhenKilledDuration) = 30.0f;
    {
        ReportRecorder quiet;
        frigate->Kill(killer, true);
        game.ProcessCreated();
    }
    const std::vector<Entity*> copies = FrigatesOf(0, &well);
    ASSERT_EQ(copies.size(), 1u);
    Entity* copy = copies[0];
    EXPECT_EQ(copy->GetDef(), frigate->GetDef());
    // The creator recorded is the killing ship, not its player.
    EXPECT_EQ(copy->GetIPlayerOwnedPtr()->createrEntityId, killer->GetEntityID());
    EXPECT_FLOAT_EQ(copy->GetIDamagePtr()->ExpiryTime, 30.0f);
    const ISpatial& placed = *copy->GetISpatialPtr();
    // The distance from the killer's centre is its own radius plus twice the copy's: radii of 50
    // and 10, for example, give 70 along its forward direction.
    const GalaxyPosition expected(killer->basis.Pos, killer->basis.Rot.GetForward() * (2.0f * placed.radius + killer->radius));
    EXPECT_TRUE(placed.basis.Pos == expected);

    // The copy is temporary: its own death copies nothing, and no chance means no copy.
    {
        ReportRecorder quiet;
        CapitalShip* enemy = ShipAt(1);
        // Player 1's chance is certain too, so only the copy's being temporary can keep its death
        // from producing a frigate for player 1.
        Research(1, ResearchFloatModifierType::ChanceToTemporarilyCloneEnemyFrigateWhenKilled) = 1.0f;
        copy->GetIDamagePtr()->Kill(enemy, true);
        // Set to zero only now, for the second case: a lasting frigate that could be copied dies
        // to a killer without the chance.
        Research(0, ResearchFloatModifierType::ChanceToTemporarilyCloneEnemyFrigateWhenKilled) = 0.0f;
        FrigateAt(1, &well)->Kill(killer, true);
        game.ProcessCreated();
    }
    EXPECT_TRUE(FrigatesOf(1, &well).empty());
    EXPECT_TRUE(FrigatesOf(0, &well).empty());
}

TEST_F(KillRewardsTest, TheOwnersResearchMayRespawnAKilledFrigateAtItsHomeworld) {
    MotionTestEntity home(702, WellParts());
    home.SetGalaxy(&game.GetGalaxy());
    CapitalShip* killer = ShipAt(0);
    Research(1, ResearchFloatModifierType::ChanceToRespawnFrigateAtHomeworldUponDeath) = 1.0f;
    {
        ReportRecorder quiet;
        // Without a homeworld nothing comes back.
        FrigateAt(1, &well)->Kill(killer, true);
        game.ProcessCreated();
        EXPECT_TRUE(FrigatesOf(1, &home).empty());
        // Set between two otherwise equal kills, so the single frigate found afterwards belongs to
        // the second one; the first is not made up for later.
        Player(1).GetEntities().homePlanet = &home;
        FrigateAt(1, &well)->Kill(killer, true);
        game.ProcessCreated();
    }
    const std::vector<Entity*> back = FrigatesOf(1, &home);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_LT(back[0]->GetIDamagePtr()->ExpiryTime, 0.0f) << "a lasting ship";
    // The homeworld is a local that holds the respawned frigate as a child. The player's pointer
    // to it and the ships must go before it does, so they are not left to TearDown.
    Player(1).GetEntities().homePlanet = nullptr;
    game.ReleaseAll();
    home.SetGalaxy(nullptr);
}

TEST_F(KillRewardsTest, AKillWeighsOnEveryOccupiedPlayersViewOfTheKillerByWhatDiedAndWhose) {
    PlayerSystem& players = game.GetPlayerSystem();
    PlayerDiplomacyAIDef def;
    // The two bounds differ in size, so the checks after many kills show which of them stopped the
    // sum.
    def.militaryActionsMin = -1.0f;
    def.militaryActionsMax = 0.5f;
    def.militaryActionChanges[MilitaryActionType::KilledStarbase].EnemyKilled = -0.25f;
    for (int i = 0; i < 3; ++i) {
        // Two humans and one AI: both kinds of slot count as occupied.
        players.GetPlayerSetup().slots[i].status = i < 2 ? PlayerSetupSlotStatus::Human : PlayerSetupSlotStatus::AI;
        Player(i).GetDiplomacyAI().SetPlayerCount(3);
        Player(i).GetDiplomacyAI().SetDefinition(&def);
    }
    // The observer's view of player 0, whose ship does the killing.
    auto military = [&](int observer) {
        return Player(observer).GetDiplomacyAI().GetRelationshipMod(0, RelationshipModType::MilitaryActions);
    };
    CapitalShip* killer = ShipAt(0);
    CapitalShip* victim = ShipAt(1);
    const float slots = static_cast<const CapitalShipDef*>(victim->GetDef())->shipSection.slotCount;
    // A ship: its slots / 100 for a third player, negated for the victim's own player, nothing
    // for the killer's.
    victim->ReportKillToAI(killer);
    // For a ship of 20 slots this would be 0.2 for player 2 and -0.2 for player 1. Applying the
    // bounds to the expected values keeps the test right for larger ships too.
    EXPECT_FLOAT_EQ(military(2), std::min(0.5f, slots / 100.0f));
    EXPECT_FLOAT_EQ(military(1), std::max(-1.0f, -slots / 100.0f));
    EXPECT_FLOAT_EQ(military(0), 0.0f);
    // The sum stays within the definition's bounds.
    for (int i = 0; i < 200; ++i) victim->ReportKillToAI(killer);
    EXPECT_FLOAT_EQ(military(2), 0.5f);
    EXPECT_FLOAT_EQ(military(1), -1.0f);
    // Nothing without a killer, or when the victim's player holds no slot.
    const float before = military(2);
    victim->ReportKillToAI(nullptr);
    players.GetPlayerSetup().slots[1].status = PlayerSetupSlotStatus::Closed;
    victim->ReportKillToAI(killer);
    EXPECT_FLOAT_EQ(military(2), before);
    players.GetPlayerSetup().slots[1].status = PlayerSetupSlotStatus::Human;
    // A starbase gives the definition's enemy amount to a third player.
    Player(2).GetDiplomacyAI().GetPlayerInfo(0)->relationshipMods[RelationshipModType::MilitaryActions] = 0.0f;
    // The starbase amount comes from the definition and not from slots, so no victim entity is
    // needed; the last two arguments are the killer's and the victim's players.
    EXPECT_FLOAT_EQ(Player(2).GetDiplomacyAI().GetMilitaryActionChange(MilitaryActionType::KilledStarbase, nullptr, 0, 1),
                    -0.25f);
    EXPECT_FLOAT_EQ(Player(2).GetDiplomacyAI().GetMilitaryActionChange(MilitaryActionType::Invalid, nullptr, 0, 1), 0.0f);
    // The definition is a local that all three players point to, so they must let go of it before
    // it is destroyed.
    for (int i = 0; i < 3; ++i) Player(i).GetDiplomacyAI().SetDefinition(nullptr);
}

TEST_F(KillRewardsTest, AKillIsCountedByTheKillQuestsOfEveryPlayersQuestManager) {
    // Player 2 asked player 0 to destroy three of player 1's capital ships.
    QuestDef def;
    def.quest.questType = QuestType::KillCapitalShips;
    Quest quest(&def);
    quest.SetGalaxy(&game.GetGalaxy());
    // The quest sits with player 2, who neither kills nor loses a ship, so the count falls only if
    // the report reaches the managers of uninvolved players too.
    quest.senderPlayerIndex = 2;
    quest.receiverPlayerIndex = 0;
    quest.targetPlayerIndex = 1;
    quest.valueToKillRemaining = 3.0f;
    QuestManager& manager = Player(2).GetDiplomacyAI().questManager;
    // The list holds the address of a local, so it is cleared before the test ends.
    manager.sentQuests.PushBack(&quest);
    CapitalShip* killer = ShipAt(0);
    CapitalShip* victim = ShipAt(1);
    victim->ReportKillToAI(killer);
    // One capital ship counts as one: 3 - 1 = 2.
    EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 2.0f);
    // Without a killer nobody hears of it; the victim's own kill of the receiver's ship is
    // not the quest's.
    victim->ReportKillToAI(nullptr);
    // With the roles reversed, neither the quest's receiver nor its target matches.
    killer->ReportKillToAI(victim);
    EXPECT_FLOAT_EQ(quest.valueToKillRemaining, 2.0f);
    EXPECT_FALSE(quest.isDone);
    manager.sentQuests.Clear();
    quest.SetGalaxy(nullptr);
}

TEST_F(KillRewardsTest, TheLastEnemyFrigateDyingInAWellGivesItsOwnerTheResearchBuffs) {
    MotionParts owned = WellParts();
    owned.playerOwned = true;
    MotionTestEntity planet(703, owned);
    planet.SetGalaxy(&game.GetGalaxy());
    planet.Buffs();
    planet.playerOwnerIndex = 0;
    // The list is sized first because the reference taken next points into it; resizing it later
    // could leave that reference dangling.
    planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Resize(3);
    FleetInfo& enemies = planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Get(0)->lastDetectedFleetInfoOfEnemyEntities;
    Player(0).GetResearch().current.boolModifiers[ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies] = true;
    // The buff lists cover only the modifiers that carry buffs, so the index is the modifier's
    // distance from the first of them and not its own value.
    Player(0).GetResearch().current.buffsToApply[ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies -
                                                 PlayerResearch::kFirstBuffBoolModifierType]
        .Add(EntityDefName(u"BuffQuiet"));
    CapitalShip* killer = ShipAt(0);
    // The number of enemies last detected at the moment of death, and how many buffs that death
    // should add.
    struct Case {
        int enemyCount;
        int buffs;
    };
    int expected = 0;
    // With 2 detected, one enemy remains after the death and no buff comes. With 1 the dying ship
    // was the last, and with 0 it was no longer counted; both add a buff, so the running total
    // goes 0, 1, 2.
    for (const Case& c : {Case{2, 0}, Case{1, 1}, Case{0, 1}}) {
        enemies.unitCount = c.enemyCount;
        FrigateAt(1, &planet)->Kill(killer, true);
        expected += c.buffs;
        // Added buffs wait until they are committed, so counting before this call would miss the
        // new one.
        planet.Buffs().CommitAddedBuffs();
        EXPECT_EQ(planet.Buffs().GetBuffs().Size(), expected) << c.enemyCount;
    }
    // Frigates are children of this local planet, so they are released before it goes out of
    // scope.
    game.ReleaseAll();
    planet.SetGalaxy(nullptr);
}

}  // namespace
}  // namespace Zorv
