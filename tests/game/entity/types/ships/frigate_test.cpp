// The frigate entity: its parts, its level with the level's tables and weapons, the set-up of
// a new frigate, its death (kill count, flagship loss, cargo paid out), the owner change of a
// flagship, its saved record (text, binary and back, equal checksums, old outlaw keys, the
// sync-error snapshot) and its checksum line; the module-constructor part.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/archive/checksum.h"
#include "engine/string/string_library.h"
#include "game/ai/mission_management.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/types/ships/frigate.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_entities.h"
#include "game/research/research_enums.h"
#include "support/planet_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::RecordingGameEvents;
using Testing::ReportRecorder;

// The text from Record starts straight at the "Basis" row, so a test that edits it has to put the
// header in front before ReadRecord can take it as a text archive.
std::string WithHeader(const std::string& record) { return "TXT2\nVyreArchiveVersion 194\n" + record; }

// Changes the first occurrence only. If the searched text is missing, the test is marked as failed
// but runs on with the text unchanged, so a renamed key shows up here and not as a puzzling value
// later.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Supplies frigates of several definitions, all made from the one sample by swapping text. The
// names are a member whose address is given to a global setter, which ties their life to SetUp and
// TearDown.
class FrigateTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        game.AddSampleDefinition("MissionDefendFlagship", "MissionDefendFlagship.entity");
        game.AddSampleDefinition("MissionExplore", "MissionExplore.entity");
        const std::pair<std::string, std::string> noAbility{"ability:0 \"FrigateAbility\"", "ability:0 \"\""};
        // Each variant blanks the ability name, so the frigates do not refer to FrigateAbility.
        // The other swaps change one thing at a time: the cargo capacity from 25 to 500, or the
        // pair of roles.
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {noAbility});
        game.AddSampleDefinition("FrigateCargo", "Frigate.entity",
                                 {noAbility, {"maxCargoCapacity 25.000000", "maxCargoCapacity 500.000000"}});
        game.AddSampleDefinition("FrigateConstructor", "Frigate.entity",
                                 {noAbility,
                                  {"frigateRoleType \"Lrm\"\nfrigateRoleType \"Envoy\"",
                                   "frigateRoleType \"Scout\"\nfrigateRoleType \"ModuleConstructor\""}});
        game.AddSampleDefinition("FrigateColony", "Frigate.entity",
                                 {noAbility,
                                  {"frigateRoleType \"Lrm\"\nfrigateRoleType \"Envoy\"",
                                   "frigateRoleType \"Colony\"\nfrigateRoleType \"Support\""}});
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
    }
    void TearDown() override {
        // The base class is taken down while the names are still in place; the global pointer is
        // cleared last, before the member it points to goes away.
        LargeShipTest::TearDown();
        SetMiscEntityDefNames(nullptr);
    }

    // Gives a frigate that is created but not set up: it stays at level 0 and has no weapons until
    // Prepare runs. The owner is written straight to the field, so the owner-change rules of
    // SetPlayerOwner do not run.
    Frigate* NewFrigate(int owner = 0, const char* definition = "FrigateA") {
        auto* frigate = static_cast<Frigate*>(game.Create(definition));
        frigate->playerOwnerIndex = owner;
        return frigate;
    }
    // The second mesh entry names research these games do not have; choosing it reports.
    void Prepare(Frigate& frigate, int level = 0) {
        ReportRecorder quiet;
        frigate.InitializeNewShip(level);
    }
    std::string Record(Frigate& frigate) { return game.RecordText([&](Archive& a) { frigate.Write(a); }); }

    MiscEntityDefNames names;
};

TEST_F(FrigateTest, AnswersItsOwnPartsAndNoOthers) {
    Frigate* frigate = NewFrigate();
    // The questions go through the base pointer, as game code that holds a plain Entity would ask
    // them. A part that a frigate lacks has to answer null, and callers can use that to tell ship
    // types apart.
    Entity* entity = frigate;
    EXPECT_NE(entity->GetIFrigatePtr(), nullptr);
    EXPECT_NE(entity->GetIFrigateChangeMeshPtr(), nullptr);
    EXPECT_NE(entity->GetICargoShipPtr(), nullptr);
    EXPECT_NE(entity->GetIModuleConstructorPtr(), nullptr);
    EXPECT_NE(entity->GetIStatsPtr(), nullptr);
    EXPECT_NE(entity->GetIWeaponOwnerPtr(), nullptr);
    EXPECT_NE(entity->GetIDamagePtr(), nullptr);
    EXPECT_NE(entity->GetIBuffContainerPtr(), nullptr);
    EXPECT_NE(entity->GetIShipPhysicsPtr(), nullptr);
    EXPECT_EQ(entity->GetIExperiencePtr(), nullptr);
    EXPECT_EQ(entity->GetINamePtr(), nullptr);
    EXPECT_EQ(entity->GetICapitalShipPtr(), nullptr);
    EXPECT_EQ(entity->GetITitanPtr(), nullptr);
    EXPECT_EQ(entity->GetICapitalShipChangeMeshPtr(), nullptr);
    EXPECT_EQ(entity->GetITitanChangeMeshPtr(), nullptr);
    EXPECT_NE(entity->GetIBombPlanetPtr(), nullptr);
    EXPECT_EQ(frigate->GetLevel(), 0);
    // The sample's cargo type makes it a cargo ship, which the empire window does not list.
    EXPECT_EQ(frigate->cargoType, CargoType::TradeCredits);
    EXPECT_FALSE(frigate->IsShown());
    // The registry's dummy of the same definition must answer as a frigate too, so a question
    // about a type can be put without a real ship.
    EXPECT_NE(game.GetRegistry().GetDummyEntity(EntityDefName(u"FrigateA"), -1)->GetIFrigatePtr(), nullptr);
}

TEST_F(FrigateTest, ANewFrigateAtLevelTwoUsesTheLevelTwoTablesAndWeapons) {
    Frigate* frigate = NewFrigate();
    const FrigateDef& def = *frigate->GetShipDef();
    Prepare(*frigate, 2);
    EXPECT_EQ(frigate->GetLevel(), 2);
    // The level picks the entry in each table: hull 20 + 2 = 22, shield 32. A new ship starts
    // full, so the current hull and shield equal these maxima.
    EXPECT_FLOAT_EQ(frigate->GetBaseMaxHullPoints(), 22.0f);
    EXPECT_FLOAT_EQ(frigate->GetBaseMaxShieldPoints(), 32.0f);
    EXPECT_FLOAT_EQ(frigate->hullPoints, 22.0f);
    EXPECT_FLOAT_EQ(frigate->shieldPoints, 32.0f);
    EXPECT_FLOAT_EQ(frigate->GetAntiMatter(), 150.0f);
    EXPECT_FLOAT_EQ(frigate->GetExperienceLevelConstant(), 12.0f);
    EXPECT_EQ(frigate->GetCurrentIndex(), 0);
    EXPECT_FLOAT_EQ(frigate->radius, 40.0f);
    ASSERT_EQ(frigate->IWeaponOwner::GetDefinition(), &def.GetWeaponOwnerDefinition(2));
    ASSERT_EQ(frigate->GetWeapons().size(), 2u);
    const IWeapon* weapon = frigate->GetWeapons()[0]->GetIWeaponPtr();
    ASSERT_NE(weapon, nullptr);
    // Compared by address: the weapon points into the level's own weapon list inside the
    // definition. That list must therefore stay in place for as long as weapons refer to it.
    EXPECT_EQ(weapon->m_def, &def.GetWeaponOwnerDefinition(2).weapons[0]);
    EXPECT_FLOAT_EQ(weapon->m_def->damagePerBank[0], 12.0f * 1.2f);
    // Back to level 0: the same weapons fire with the level-0 definitions.
    frigate->SetLevel(0);
    // The weapon was fetched before the level changed, and it is the same entity now. SetLevel
    // must aim existing weapons at the new level's list, or they would keep firing with the 1.2
    // multiplier.
    EXPECT_EQ(weapon->m_def, &def.GetWeaponOwnerDefinition(0).weapons[0]);
    EXPECT_FLOAT_EQ(frigate->GetBaseMaxHullPoints(), 20.0f);
}

TEST_F(FrigateTest, ALevelOutsideTheFourLevelsIsReportedAndTheNearestKept) {
    Frigate* frigate = NewFrigate();
    // Level 5 ends at the highest index, 3, and level -1 at the lowest, 0. Each side has its own
    // assert text, so the test also shows which bound was crossed.
    for (const auto& [level, kept, text] : {std::tuple{5, 3, u"i < MAX_SIZE"}, std::tuple{-1, 0, u"i >= 0"}}) {
        ReportRecorder reports;
        frigate->SetLevel(level);
        EXPECT_EQ(reports.CountAsserts(text), 1) << level;
        EXPECT_EQ(frigate->GetLevel(), kept);
        // Reads a level table once more. The total must stay at one report, because the level was
        // corrected when it was stored and later lookups use a valid index.
        frigate->GetBaseMaxHullPoints();
        EXPECT_EQ(static_cast<int>(reports.Asserts().size()), 1);
    }
}

TEST_F(FrigateTest, AFrigateWithoutHullDiesAtOnceAndAnIllusionIsWorthNothing) {
    Frigate* frigate = NewFrigate();
    // The definition is shared by the frigates of this type, so the hull table is emptied only for
    // the one set-up and put back at once. Without that, the frigates made below would have no
    // hull either.
    auto& section = const_cast<FrigateDef*>(frigate->GetShipDef())->frigate;
    const BuffLevelFloatTable kept = section.maxHullPoints;
    section.maxHullPoints = BuffLevelFloatTable();
    Prepare(*frigate);
    section.maxHullPoints = kept;
    EXPECT_TRUE(frigate->IsDead);
    EXPECT_TRUE(frigate->shouldPlayDeathEffects);

    Frigate* illusion = NewFrigate();
    // The modifier alone makes the frigate an illusion; it needs no set-up. Its experience value
    // then drops to 0, so killing copies cannot be farmed for experience.
    illusion->SetBoolModifier(BuffEntityBoolModifierType::IsIllusionShip);
    EXPECT_FLOAT_EQ(illusion->GetExperienceLevelConstant(), 0.0f);
    EXPECT_TRUE(IsIllusionFrigate(illusion));
    EXPECT_FALSE(IsIllusionFrigate(NewCapitalShip()));
}

TEST_F(FrigateTest, AFlagshipsDeathIsToldAsThePlayersAnAllysOrAnEnemys) {
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    Player(0).GetAlliance().SetPlayerCount(3);
    // Makes player 1 an ally of the active player 0 and leaves player 2 an enemy. The three cases
    // below are thus seen from player 0: own flagship, an ally's, an enemy's.
    Player(0).GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    struct Case {
        int owner;
        const char16_t* event;
        const char16_t* text;
    };
    for (const Case& c : {Case{0, u"PlayerFlagshipDestroyed", u"IDS_GAMEMESSAGE_PLAYERFLAGSHIPLOST"},
                          Case{1, u"AllyFlagshipDestroyed", u"IDS_GAMEMESSAGE_ALLYFLAGSHIPLOST"},
                          Case{2, u"EnemyFlagshipDestroyed", u"IDS_GAMEMESSAGE_ALLYFLAGSHIPLOST"}}) {
        Frigate* frigate = NewFrigate(c.owner);
        Player(c.owner).name = u"Owner";
        Player(c.owner).GetEntities().m_pFlagship = frigate;
        // A fresh recorder for each kill, so the count of one belongs to this death alone.
        RecordingGameEvents events;
        frigate->Kill(nullptr, false);
        ASSERT_EQ(events.events.size(), 1u) << c.owner;
        EXPECT_EQ(events.events[0].name, c.event);
        EXPECT_EQ(events.events[0].textStringId, c.text);
        // The owner's name is checked as the argument only when the flagship is somebody else's.
        if (c.owner != 0) {
            EXPECT_EQ(events.events[0].argument, u"Owner");
        }
        // Clears the record before the next case, so that no player is left pointing at a dead
        // frigate.
        Player(c.owner).GetEntities().m_pFlagship = nullptr;
    }
    // A frigate that is no flagship dies quietly.
    RecordingGameEvents events;
    NewFrigate(0)->Kill(nullptr, false);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(FrigateTest, UnderFlagshipVictoryALostFlagshipEndsItsDefenceAndMarksTheOwner) {
    MissionManagement& missions = Player(1).GetMissionManagement();
    Entity* defend = game.Create("MissionDefendFlagship");
    Entity* explore = game.Create("MissionExplore");
    for (Entity* mission : {defend, explore}) {
        // Both missions are started and listed for player 1. The second one is of another kind and
        // shows that losing the flagship does not end whatever mission is in the list.
        mission->GetIMissionPtr()->Start();
        missions.GetMissions().PushBack(mission);
    }
    // Without the option the missions go on.
    Frigate* first = NewFrigate(1);
    Player(1).GetEntities().m_pFlagship = first;
    first->Kill(nullptr, false);
    EXPECT_FALSE(defend->GetIMissionPtr()->IsDone());
    EXPECT_FALSE(missions.isFlagshipLost);
    // With it only the defence ends.
    game.GetGalaxy().GetGalaxySetup().gameOptions.flagshipVictoryEnabled = true;
    Frigate* second = NewFrigate(1);
    Player(1).GetEntities().m_pFlagship = second;
    // This frigate dies while the option is on and while player 1 has another flagship. The loss
    // must be judged by the player's flagship pointer and not by the owner alone.
    NewFrigate(1)->Kill(nullptr, false);
    EXPECT_FALSE(missions.isFlagshipLost) << "a frigate that is no flagship";
    second->Kill(nullptr, false);
    EXPECT_TRUE(defend->GetIMissionPtr()->IsDone());
    EXPECT_FALSE(explore->GetIMissionPtr()->IsDone());
    EXPECT_TRUE(missions.isFlagshipLost);
    // Puts back the option, the flagship pointer, the mark and the mission list, which belong to
    // the shared game and not to the frigates killed here.
    game.GetGalaxy().GetGalaxySetup().gameOptions.flagshipVictoryEnabled = false;
    Player(1).GetEntities().m_pFlagship = nullptr;
    missions.isFlagshipLost = false;
    missions.GetMissions().Clear();
}

TEST_F(FrigateTest, ADyingFrigateWithoutAnExplosionToPlayLeavesInItsFirstPass) {
    // No explosion groups are loaded here: the frigate's "FrigateExplosion" is not found.
    Frigate* frigate = NewFrigate();
    // Kill only starts the death: the explosion counts as active and the frigate is still in the
    // galaxy. The release comes from OnDeathFinished, which has to cope with there being nothing
    // to play.
    frigate->Kill(nullptr, true);
    EXPECT_TRUE(frigate->GetExplosion().IsActive());
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(frigate));
    frigate->OnDeathFinished(0.1f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(frigate));
}

TEST_F(FrigateTest, ACargoFrigateKilledByAPlayersShipPaysThatPlayerItsCapacity) {
    Frigate* killer = NewFrigate(2);
    Frigate* cargo = NewFrigate(1, "FrigateCargo");
    // The balance is taken before the kill and compared as a difference, so the test does not
    // depend on what the player starts with.
    const float before = Player(2).GetResource(0);
    cargo->Kill(killer, false);
    EXPECT_FLOAT_EQ(Player(2).GetResource(0), before + 500.0f);
    EXPECT_FLOAT_EQ(killer->GetStat(IStats::StatType::NumFrigatesKilled), 1.0f);
    // The owner's cargo research raises the capacity: 500 x 1.5 x 2.
    Frigate* researched = NewFrigate(1, "FrigateCargo");
    auto& research = Player(1).GetResearch().GetModifiers(false).floatModifiers;
    // Each adjustment is added to 1 before it multiplies: 500 x (1 + 0.5) x (1 + 1.0) = 1500. With
    // no research both factors are 1 and the capacity is the definition's 500.
    research[ResearchFloatModifierType::CargoShipCapacityAdjustment] = 0.5f;
    research[ResearchFloatModifierType::TradeGoodsValueAdjustment] = 1.0f;
    EXPECT_FLOAT_EQ(researched->GetCargoCapacity(), 1500.0f);
    // A killer without a player gives nobody anything.
    Frigate* unowned = NewFrigate(-1);
    const float second = Player(2).GetResource(0);
    NewFrigate(1, "FrigateCargo")->Kill(unowned, false);
    EXPECT_FLOAT_EQ(Player(2).GetResource(0), second);
}

TEST_F(FrigateTest, AFlagshipPassingToAnotherPlayerClearsOnlyThePreviousOwnersRecord) {
    Frigate* flagship = NewFrigate(0);
    Frigate* other = NewFrigate(1);
    Player(0).GetEntities().m_pFlagship = flagship;
    Player(1).GetEntities().m_pFlagship = other;
    // The new owner already has a flagship, and it must stay: passing a ship on does not make it
    // the new owner's flagship. Only the old owner's pointer is cleared, as it named this very
    // ship.
    flagship->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(Player(0).GetEntities().m_pFlagship, nullptr);
    EXPECT_EQ(Player(1).GetEntities().m_pFlagship, other);
    // No flagship: both records stay.
    Frigate* plain = NewFrigate(2);
    Player(0).GetEntities().m_pFlagship = flagship;
    // The ship moves from player 2 to player 0, and neither record names it. A rule that cleared
    // records without comparing the ship would lose one of the two flagships.
    plain->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(Player(0).GetEntities().m_pFlagship, flagship);
    EXPECT_EQ(Player(1).GetEntities().m_pFlagship, other);
    Player(0).GetEntities().m_pFlagship = nullptr;
    Player(1).GetEntities().m_pFlagship = nullptr;
}

TEST_F(FrigateTest, TheRecordRoundTripsWithItsLevelAndGivesTheSameChecksum) {
    // One capital ship serves as parent, planet and both cargo points. The record holds such
    // references as entity IDs, so the kind of entity does not matter for writing and reading.
    CapitalShip* parent = NewCapitalShip(1);
    Frigate* frigate = NewFrigate();
    Prepare(*frigate, 2);
    frigate->basis.Pos.SetSectorPosition(Vector3(10.0f, -20.0f, 30.5f));
    frigate->SetParent(parent);
    frigate->isOutlaw = true;
    frigate->minorFactionPlayerIndex = 3;
    frigate->rows[0].areChildrenVisible = true;
    frigate->creatorPlayerIndex = 2;
    frigate->planet = parent;
    frigate->stats[IStats::StatType::HullDamageDone] = 75.0f;
    frigate->hullPoints = 10.5f;
    // A half-played explosion goes in as well; 1.25 and the other times here are exact in binary,
    // so they survive the six decimals of the text form unchanged.
    frigate->GetExplosion().Restore(0, true, 1.25f);
    // A jump under way goes with the record.
    frigate->IHyperspace::m_state = 1;
    frigate->IHyperspace::chargeUpTimeProgress = 1.5f;
    frigate->IHyperspace::randomJumpTimeOffset = 0.25f;
    // So does a cargo trip.
    frigate->ICargoShip::state = ICargoShip::State::Dropoff;
    frigate->pickupModule = parent;
    frigate->dropOffModule = parent;
    frigate->lastFindPickupModuleTime = 17.25f;
    frigate->lastTardePartnerIndex = 3;

    // The copies belong to another player and are not set up, so a field that the reader skips
    // would keep a value different from the frigate's.
    Frigate* second = NewFrigate(2);
    Frigate* third = NewFrigate(2);
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*frigate, *second, *third));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(third->GetLevel(), 2);
    // Reading the level must also select the matching weapon definition, inside the copy's own
    // definition. A restored number alone would leave the weapons at level 0.
    EXPECT_EQ(third->IWeaponOwner::GetDefinition(), &third->GetShipDef()->GetWeaponOwnerDefinition(2));
    EXPECT_EQ(third->GetParent(), parent);
    EXPECT_EQ(third->planet, parent);
    EXPECT_FLOAT_EQ(third->hullPoints, 10.5f);
    EXPECT_TRUE(third->rows[0].areChildrenVisible);
    // The radius was not written by the test: the copy was not set up, so this shows that reading
    // brings it to the same 40 as the set-up of a new ship does.
    EXPECT_FLOAT_EQ(third->radius, 40.0f);
    EXPECT_EQ(third->IHyperspace::m_state, 1);
    EXPECT_FLOAT_EQ(third->IHyperspace::chargeUpTimeProgress, 1.5f);
    EXPECT_FLOAT_EQ(third->IHyperspace::randomJumpTimeOffset, 0.25f);
    EXPECT_EQ(third->ICargoShip::state, ICargoShip::State::Dropoff);
    EXPECT_EQ(third->pickupModule, parent);
    EXPECT_EQ(third->dropOffModule, parent);
    EXPECT_FLOAT_EQ(third->lastFindPickupModuleTime, 17.25f);
    EXPECT_EQ(third->lastTardePartnerIndex, 3);

    Frigate* loaded = NewFrigate(2);
    // The binary form keeps each float's bits, so here the full checksum and the whole printed
    // line can be compared and not just single fields.
    game.ReadRecord(game.RecordText([&](Archive& a) { frigate->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), frigate->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*frigate));
    // The lists are equal because the saved IDs lead back to the same weapon entities. For this
    // reason the copies must empty their lists before the game is taken down.
    EXPECT_EQ(loaded->GetWeapons(), frigate->GetWeapons());
    EXPECT_TRUE(loaded->m_IsSetup);
    // The plain text form keeps six decimals, so a float such as the movement goal's angle
    // tolerance (one degree, 0.017453292) comes back as 0.017453 and the physics term differs;
    // a saved game's text form carries the bits and reloads with an equal checksum.
    EXPECT_FLOAT_EQ(frigate->IShipPhysics::state.m_DestinationState.angleTolerance, 0.017453292f);
    EXPECT_EQ(third->IShipPhysics::state.m_DestinationState.angleTolerance, 0.017453f);
    Frigate* savedText = NewFrigate(2);
    ReloadAsSavedText(*frigate, *savedText);
    EXPECT_EQ(savedText->ComputeCheckSum(), frigate->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*savedText), game.CheckSumLine(*frigate));
    EXPECT_EQ(savedText->GetParent(), parent);
    // The copies name the frigate's own weapons (a saved game would load them as theirs); they
    // let go of them, so that each weapon is released once, with the frigate.
    for (Frigate* copy : {second, third, loaded, savedText}) copy->m_Weapons.clear();
    EXPECT_TRUE(reports.IsEmpty());
    const std::string text = Record(*frigate);
    // A match at position 0 means that the record starts with this row.
    EXPECT_EQ(text.rfind("Basis\n", 0), 0u);
    EXPECT_NE(text.find("level 2\n"), std::string::npos);
    // The trip follows the statistics, before the constructor's planet.
    const std::string id = std::to_string(parent->GetEntityID());
    // 3 is the number written for Dropoff. The rows are matched as one block, so a key put between
    // them or a changed order fails as well as a wrong value.
    EXPECT_NE(text.find("\nstate 3\npickupModule " + id + "\ndropoffModule " + id +
                        "\nlastFindPickupModuleTime 17.250000\nlastTardePartnerIndex 3\nplanet " + id + "\n"),
              std::string::npos)
        << text;
    EXPECT_LT(text.find("\nNumFightersBuilt "), text.find("\nlastTardePartnerIndex"));
    EXPECT_NE(text.find("planet " + std::to_string(parent->GetEntityID()) + "\nWeapons\n\tNumEntites 2\n"),
              std::string::npos);
    // The mesh index and the explosion come back as written above: definition 0, started, 1.25
    // seconds.
    EXPECT_NE(text.find("IsSetup TRUE\noldMeshNameIndex 0\n"), std::string::npos);
    EXPECT_NE(text.find("defIndex 0\nisStarted TRUE\ntotalTimeElapsed 1.250000\n"), std::string::npos);
}

TEST_F(FrigateTest, ItBombsAtItsLevelAndKeepsItsBombingStateAfterTheAntimatter) {
    CapitalShip* target = NewCapitalShip(1);
    Frigate* frigate = NewFrigate();
    Prepare(*frigate, 2);
    Entity* entity = frigate;
    IBombPlanet* bomber = entity->GetIBombPlanetPtr();
    ASSERT_NE(bomber, nullptr);
    EXPECT_TRUE(entity->HasBombPlanetThatCanBomb());
    // The bombing level is not stored on its own but follows the ship's level: 2 after the set-up
    // and 1 as soon as SetLevel(1) has run.
    EXPECT_EQ(bomber->GetBombingLevel(), 2);
    frigate->SetLevel(1);
    EXPECT_EQ(bomber->GetBombingLevel(), 1);

    // The saved state: "target" and "lastTimeBombed" between the antimatter and the buffs.
    bomber->target = target;
    bomber->lastTimeBombed = 12.5f;
    const std::string text = Record(*frigate);
    const size_t antiMatter = text.find("CurrentAntiMatter ");
    const size_t bombing = text.find("\ntarget " + std::to_string(target->GetEntityID()) + "\nlastTimeBombed 12.500000\n");
    ASSERT_NE(antiMatter, std::string::npos);
    ASSERT_NE(bombing, std::string::npos);
    // The line end that closes the antimatter row is the same character that opens the bombing
    // rows, so nothing stands between the two.
    EXPECT_EQ(text.find('\n', antiMatter), bombing);

    // The checksum's bombing term and the line's "BO" take the target and the time.
    uint32_t terms[Frigate::kFrigateCheckSumTerms];
    frigate->GetFrigateCheckSumTerms(terms);
    // Term 4 is the target's ID plus the checksum of the time, added as unsigned numbers that may
    // wrap.
    EXPECT_EQ(terms[4], static_cast<uint32_t>(target->GetEntityID()) + CheckSum::Fletcher32(12.5f));
    const uint32_t withBombing = frigate->ComputeCheckSum();
    bomber->target = nullptr;
    // A missing target counts as 0 and not as -1, the ID the text form uses for none. Taking the
    // target away therefore lowers the sum by exactly its ID.
    EXPECT_EQ(frigate->ComputeCheckSum(), withBombing - static_cast<uint32_t>(target->GetEntityID()));
    bomber->target = target;

    // Text, binary and text again keep it.
    Frigate* second = NewFrigate(0);
    Frigate* third = NewFrigate(0);
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*frigate, *second, *third));
    EXPECT_EQ(third->GetIBombPlanetPtr()->target, target);
    EXPECT_FLOAT_EQ(third->GetIBombPlanetPtr()->lastTimeBombed, 12.5f);
    // The copies were given the frigate's weapons by ID; they let go of them so that one ship
    // alone releases them.
    for (Frigate* copy : {second, third}) copy->m_Weapons.clear();
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(FrigateTest, TheEnvoyPartEndsTheRecordByStateNameAndCountsInTheChecksum) {
    CapitalShip* target = NewCapitalShip(1);
    Frigate* frigate = NewFrigate();
    Prepare(*frigate);
    IEnvoy* envoy = static_cast<Entity*>(frigate)->GetIEnvoyPtr();
    ASSERT_EQ(envoy, static_cast<IEnvoy*>(frigate));
    // A new frigate has no envoy trip: an invalid state, no target and the flag for the return
    // already set. The record below must show just these three values after the explosion's time.
    EXPECT_EQ(envoy->state, EnvoyStates::Invalid);
    EXPECT_TRUE(envoy->hasReturnedToHomeworld);
    EXPECT_EQ(envoy->targetPlanet, nullptr);
    EXPECT_EQ(envoy->definition, &frigate->GetShipDef()->envoy);
    std::string text = Record(*frigate);
    // The state is written as its name in quotes, unlike the cargo trip's, which is a number. A
    // missing planet is written as -1.
    EXPECT_NE(text.find("totalTimeElapsed 0.000000\ntargetPlanet -1\nstate \"Invalid\"\nhasReturnedToHomeworld TRUE\n"),
              std::string::npos)
        << text;

    const uint32_t before = frigate->ComputeCheckSum();
    envoy->targetPlanet = target;
    envoy->state = EnvoyStates::ReturningToHomeworld;
    envoy->hasReturnedToHomeworld = false;
    // The planet goes from none, counted as 0, to its ID; the state's number rises by 3; the flag
    // falls from 1 to 0. The sum moves by ID + 3 - 1.
    EXPECT_EQ(frigate->ComputeCheckSum(), before + static_cast<uint32_t>(target->GetEntityID()) + 3u - 1u);
    text = Record(*frigate);
    EXPECT_NE(text.find("targetPlanet " + std::to_string(target->GetEntityID()) +
                        "\nstate \"ReturningToHomeworld\"\nhasReturnedToHomeworld FALSE\n"),
              std::string::npos);

    Frigate* second = NewFrigate();
    Frigate* third = NewFrigate();
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*frigate, *second, *third));
    EXPECT_EQ(third->IEnvoy::targetPlanet, target);
    EXPECT_EQ(third->IEnvoy::state, EnvoyStates::ReturningToHomeworld);
    EXPECT_FALSE(third->hasReturnedToHomeworld);
    Frigate* loaded = NewFrigate();
    game.ReadRecord(game.RecordText([&](Archive& a) { frigate->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->IEnvoy::targetPlanet, target);
    EXPECT_EQ(loaded->ComputeCheckSum(), frigate->ComputeCheckSum());
    for (Frigate* copy : {second, third, loaded}) copy->m_Weapons.clear();
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(FrigateTest, AFrigateWithAScuttleRunningReloadsWithItAndAnEqualChecksum) {
    Frigate* frigate = NewFrigate();
    Prepare(*frigate);
    // The scuttle starts at tick 100 and the record is taken at tick 350, so the timer holds a
    // time that is neither zero nor finished. A reader that restarted it would give another
    // elapsed time.
    game.SetGameTick(100);
    frigate->ToggleScuttle();
    ASSERT_TRUE(frigate->IsScuttled());
    game.SetGameTick(350);
    // These components are exact in binary and in six decimals, so the text round trip can be
    // compared with EXPECT_EQ.
    frigate->m_avoidanceAcceleration = Vector3(0.25f, -1.0f, 2.0f);
    frigate->autoSquadBuildEnabled = true;
    // The line is kept from before the copies exist and compared with the reloaded ship's line
    // further down.
    const std::u16string before = game.CheckSumLine(*frigate);

    Frigate* second = NewFrigate();
    Frigate* third = NewFrigate();
    EXPECT_TRUE(game.RecordRoundTrips(*frigate, *second, *third));
    EXPECT_TRUE(third->IsScuttled());
    EXPECT_FLOAT_EQ(third->ScuttleTimer.GetElapsedTime(), frigate->ScuttleTimer.GetElapsedTime());
    EXPECT_EQ(third->m_avoidanceAcceleration, frigate->m_avoidanceAcceleration);
    EXPECT_TRUE(third->autoSquadBuildEnabled);
    EXPECT_EQ(third->IScuttle::GetCheckSum(), frigate->IScuttle::GetCheckSum());
    EXPECT_EQ(third->ISquadOwner::GetCheckSum(), frigate->ISquadOwner::GetCheckSum());
    // A saved game (binary: the floats kept exactly) reloads with an equal checksum.
    Frigate* loaded = NewFrigate();
    game.ReadRecord(game.RecordText([&](Archive& a) { frigate->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), frigate->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), before);
    // The line's scuttle field shows the running count-down.
    const std::u16string first = before.substr(0, before.find(u'\n'));
    EXPECT_EQ(first.find(u"SC=0,"), std::u16string::npos);

    // The rows stand where the frigate's order puts them.
    for (Frigate* copy : {second, third, loaded}) copy->m_Weapons.clear();
    const std::string text = Record(*frigate);
    // The rows are compared by position: parent, avoidance, creator, scuttle, squads, planet. The
    // reader depends on this order. The scuttle row is asserted first, because a missing one would
    // compare as the largest position.
    const size_t parent = text.find("parent\n");
    const size_t avoidance = text.find("avoidanceAcceleration");
    const size_t creator = text.find("createrEntityId");
    const size_t scuttled = text.find("IsScuttled TRUE\nScuttleTimer");
    const size_t squads = text.find("numSquads");
    const size_t planet = text.find("\nplanet ");
    ASSERT_NE(scuttled, std::string::npos);
    EXPECT_LT(parent, avoidance);
    EXPECT_LT(avoidance, creator);
    EXPECT_LT(creator, scuttled);
    EXPECT_LT(scuttled, squads);
    EXPECT_LT(squads, planet);
}

TEST_F(FrigateTest, OldSavedGamesReadTheMilitiaFlagFrom39AndTheSnapshotHasNoUserInterfaceState) {
    Frigate* frigate = NewFrigate();
    frigate->isOutlaw = true;
    frigate->minorFactionPlayerIndex = 3;
    frigate->rows[0].areChildrenVisible = true;
    const std::string current = Record(*frigate);
    // The ability source row is taken out so that the text matches what the older versions below
    // are read with.
    const std::string old = Replace(current, "abilitySourceType \"Internal\"\n", "");
    const std::string outlawKeys = "isOutlaw TRUE\nminorFactionPlayerIndex 3\n";

    Frigate* militia = NewFrigate();
    // The save version is a global that the reader consults. At 100 the one militia flag takes the
    // place of the two outlaw rows: it sets isOutlaw and leaves the faction index at -1, although
    // the ship saved had 3.
    g_SaveGameVersion = 100;
    game.ReadRecord(WithHeader(Replace(old, outlawKeys, "isMilitia TRUE\n")), [&](Archive& a) { militia->Read(a); });
    EXPECT_TRUE(militia->isOutlaw);
    EXPECT_EQ(militia->minorFactionPlayerIndex, -1);

    Frigate* older = NewFrigate();
    // Version 20 lies before the flag was introduced, so neither form is in the text and the ship
    // keeps its defaults.
    g_SaveGameVersion = 20;
    game.ReadRecord(WithHeader(Replace(old, outlawKeys, "")), [&](Archive& a) { older->Read(a); });
    EXPECT_FALSE(older->isOutlaw);
    EXPECT_EQ(older->minorFactionPlayerIndex, -1);
    // -1 is put back at once, since later reads in the same process would otherwise be taken for
    // old games.
    g_SaveGameVersion = -1;

    // Switched off only while the snapshot is recorded. Whether a row is unfolded is a matter of
    // one player's screen and would make the snapshots of two machines differ.
    g_ArchiveUserInterfaceState = false;
    const std::string snapshot = Record(*frigate);
    g_ArchiveUserInterfaceState = true;
    EXPECT_EQ(snapshot.find("areChildrenVisible"), std::string::npos);
    EXPECT_NE(current.find("areChildrenVisible TRUE\n"), std::string::npos);
}

TEST_F(FrigateTest, AHostileSavedLevelIsReportedAndKeptWithinTheLevels) {
    Frigate* frigate = NewFrigate();
    const std::string text = Record(*frigate);
    Frigate* copy = NewFrigate();
    ReportRecorder reports;
    // Level 7 is one past any valid index by far; it is reported once and stored as 3, and the
    // weapon definition of level 3 goes with it. An unchecked index would read behind the four
    // weapon owners.
    game.ReadRecord(WithHeader(Replace(text, "level 0\n", "level 7\n")), [&](Archive& a) { copy->Read(a); });
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(copy->GetLevel(), 3);
    EXPECT_EQ(copy->IWeaponOwner::GetDefinition(), &copy->GetShipDef()->GetWeaponOwnerDefinition(3));
}

TEST_F(FrigateTest, ASavedWeaponListLongerThanFiveOrNegativeIsReportedAndReadInStep) {
    Frigate* frigate = NewFrigate();
    const std::string text = Record(*frigate);
    // A frigate that was not set up has no weapons, which gives the empty list the longer ones are
    // put in place of.
    const std::string empty = "Weapons\n\tNumEntites 0\n";
    ASSERT_NE(text.find(empty), std::string::npos);
    std::string seven = "Weapons\n\tNumEntites 7\n";
    // Each entry has the ID -1 and names no entity. This keeps the test to the counting, with no
    // weapon needed.
    for (int i = 0; i < 7; ++i) seven += "\tEntityID -1\n";
    Frigate* copy = NewFrigate();
    {
        ReportRecorder reports;
        game.ReadRecord(WithHeader(Replace(text, empty, seven)), [&](Archive& a) { copy->Read(a); });
        // Seven entries for five places: the sixth and the seventh raise one report each and are
        // then passed over. The mesh index after the list proves that the reader did not stop at
        // five.
        EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 2);
    }
    EXPECT_EQ(copy->GetWeapons().size(), 5u);
    // The keys after the list are still read.
    EXPECT_EQ(copy->GetCurrentIndex(), frigate->GetCurrentIndex());
    copy->m_Weapons.clear();
    Frigate* negative = NewFrigate();
    ReportRecorder reports;
    // A count of -3 must not be taken for a huge unsigned one: it is reported and the list stays
    // empty.
    game.ReadRecord(WithHeader(Replace(text, empty, "Weapons\n\tNumEntites -3\n")),
                    [&](Archive& a) { negative->Read(a); });
    EXPECT_FALSE(reports.IsEmpty());
    EXPECT_TRUE(negative->GetWeapons().empty());
}

TEST_F(FrigateTest, PrintsTheTwentyFourTermLineAndTheMoverAndPhysicsLines) {
    Frigate* frigate = NewFrigate();
    Prepare(*frigate);
    const std::u16string lines = game.CheckSumLine(*frigate);
    // Cut from the first line with its line end, because the check on the last term below includes
    // it.
    const std::u16string first = lines.substr(0, lines.find(u'\n') + 1);
    EXPECT_EQ(first.rfind(u"Ba=", 0), 0u);
    int labels = 0;
    // Each term is printed as a label with an equals sign, so counting the signs counts the terms.
    for (char16_t c : first) labels += c == u'=' ? 1 : 0;
    EXPECT_EQ(labels, 24);
    const std::string attacker = std::to_string(static_cast<int>(frigate->IAttacker::GetCheckSum()));
    EXPECT_NE(first.find(u" , AT=" + StringConvert::FromUtf8(attacker) + u" , AC=0 , AM="), std::u16string::npos);
    // WO=2 comes from the two weapons that the set-up has made.
    EXPECT_NE(first.find(u", SO=0, WO=2 CM=0\n"), std::u16string::npos);
    EXPECT_NE(lines.find(u"FailSafe ("), std::u16string::npos);
    // A new frigate is in no jump (no spawn type: -1) and needed in no roster yet: the mission
    // term is the flag alone.
    const int jump = static_cast<int>(2u * CheckSum::Fletcher32(0.0f) - 1u);
    EXPECT_NE(first.find(u" , HY=" + StringConvert::FromUtf8(std::to_string(jump)) + u" , MR=1 , MO="), std::u16string::npos)
        << StringConvert::ToUtf8(first.c_str());
    // The sum holds every term of the line, the level, the avoidance acceleration, the
    // children, the statistics, the cargo trip (state 0, time 0, no partner: -1) and the
    // planet.
    uint32_t terms[Frigate::kFrigateCheckSumTerms];
    frigate->GetFrigateCheckSumTerms(terms);
    uint32_t sum = 0;
    for (uint32_t term : terms) sum += term;
    const float avoidance[3] = {0.0f, 0.0f, 0.0f};
    sum += CheckSum::Fletcher32(avoidance, 3);
    sum += frigate->IParent::GetCheckSum();
    sum += frigate->IStats::GetCheckSum();
    // The cargo trip adds its state 0, the checksum of the time 0, the partner -1 and two missing
    // modules that count as 0. The level and the planet add 0 here too.
    sum += CheckSum::Fletcher32(0.0f) + static_cast<uint32_t>(-1);
    EXPECT_EQ(frigate->ComputeCheckSum(), sum);
    frigate->SetLevel(1);
    // Raising the level by one adds 1 by itself. The damage term, number 6, depends on the level
    // as well, so its own change is added; the other terms must stay as they were.
    EXPECT_EQ(frigate->ComputeCheckSum(), sum + 1u + (frigate->IDamage::GetCheckSum() - terms[6]));
}

// Each term of the sum, changed alone, changes the sum by its own change: the phase jump's
// offset, progress, spawn type and state, the mission and the roster flag, the children, and
// the five terms of the cargo trip; the line shows the jump and the mission.
TEST_F(FrigateTest, EveryTermOfTheRecordCountsInTheSum) {
    // The cases change this one frigate in turn and their changes add up, so each is measured
    // against a sum taken just before it.
    Frigate* frigate = NewFrigate();
    Prepare(*frigate);
    CapitalShip* other = NewCapitalShip(1);
    Frigate* child = NewFrigate();
    const uint32_t id = static_cast<uint32_t>(other->GetEntityID());
    const auto f = [](float value) { return CheckSum::Fletcher32(value); };
    struct Case {
        const char* term;
        std::function<void()> change;
        uint32_t delta;
        const char16_t* shown;  // the line's text after the change, or null
    };
    // Differences are unsigned and may wrap: clearing the roster flag takes 1 away and is written
    // as -1. The partner goes from -1 to 3, which gives 4.
    const Case cases[] = {
        {"randomJumpTimeOffset", [&] { frigate->IHyperspace::randomJumpTimeOffset = 0.25f; }, f(0.25f) - f(0.0f), nullptr},
        {"chargeUpTimeProgress", [&] { frigate->IHyperspace::chargeUpTimeProgress = 1.5f; }, f(1.5f) - f(0.0f), nullptr},
        {"spawnType", [&] { frigate->IHyperspace::spawnType += 3; }, 3u, nullptr},
        {"hyperspace state", [&] { frigate->IHyperspace::m_state = 2; }, 2u, nullptr},
        {"mission", [&] { frigate->IMissionRosterMember::m_pMission = other; }, id, nullptr},
        {"isNotNeededInCurrentRoster", [&] { frigate->IMissionRosterMember::isReleasable = false; }, static_cast<uint32_t>(-1), nullptr},
        {"children", [&] { frigate->IParent::AddChild(child); }, 0u, nullptr},
        {"cargo state", [&] { frigate->ICargoShip::state = ICargoShip::State::Dropoff; }, 3u, nullptr},
        {"pickupModule", [&] { frigate->pickupModule = other; }, id, nullptr},
        {"dropoffModule", [&] { frigate->dropOffModule = other; }, id, nullptr},
        {"lastFindPickupModuleTime", [&] { frigate->lastFindPickupModuleTime = 17.5f; }, f(17.5f) - f(0.0f), nullptr},
        {"lastTardePartnerIndex", [&] { frigate->lastTardePartnerIndex = 3; }, 4u, nullptr},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.term);
        const uint32_t children = frigate->IParent::GetCheckSum();
        const uint32_t before = frigate->ComputeCheckSum();
        one.change();
        // A delta of 0 marks the children's row: its change is not known beforehand and is taken
        // from the parent part's own checksum. The check below makes sure that it is a real
        // change.
        const uint32_t delta = one.delta != 0u ? one.delta : frigate->IParent::GetCheckSum() - children;
        EXPECT_NE(delta, 0u);
        EXPECT_EQ(frigate->ComputeCheckSum() - before, delta);
    }
    // The line: HY the four jump terms, MR the mission's ID and the flag (now clear).
    const std::u16string line = game.CheckSumLine(*frigate);
    // Put together from the values left by the cases above: offset 0.25, progress 1.5, the raised
    // spawn type and state 2. The mission term is the bare ID, as the flag now counts 0.
    const int hyperspace = static_cast<int>(f(0.25f) + f(1.5f) + static_cast<uint32_t>(frigate->IHyperspace::spawnType) + 2u);
    const std::u16string expected = u" , HY=" + StringConvert::FromUtf8(std::to_string(hyperspace)) + u" , MR=" +
                                    StringConvert::FromUtf8(std::to_string(other->GetEntityID())) + u" , MO=";
    EXPECT_NE(line.find(expected), std::u16string::npos) << StringConvert::ToUtf8(line.c_str());
    // Undoes the links between the ships made by the cases before the game releases them.
    frigate->IParent::RemoveChild(child);
    frigate->pickupModule = nullptr;
    frigate->dropOffModule = nullptr;
}

TEST_F(FrigateTest, OnlyAFrigateWithTheConstructorRoleConstructsModules) {
    Frigate* constructor = NewFrigate(0, "FrigateConstructor");
    Frigate* colony = NewFrigate(0, "FrigateColony");
    EXPECT_TRUE(CanConstructModules(constructor));
    EXPECT_TRUE(constructor->CanConstructModules());
    EXPECT_FALSE(CanConstructModules(colony));
    // The colony frigate has the constructor part as well. A non-null part therefore does not mean
    // that the ship can construct; the role has to be asked for.
    EXPECT_NE(colony->GetIModuleConstructorPtr(), nullptr);
    EXPECT_FALSE(CanConstructModules(NewCapitalShip()));
    // The free functions take any entity: a ship of another type and null both answer false, so
    // callers need no check of their own.
    EXPECT_FALSE(CanConstructModules(nullptr));
    // The plain sample carries the Envoy role, which the colony variant has swapped for others.
    EXPECT_TRUE(IsEnvoyFrigate(NewFrigate()));
    EXPECT_FALSE(IsEnvoyFrigate(colony));
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The frigate step of the galaxy's 100-tick pass: a frigate at another normal player's planet
// raises that owner's regard for the frigate's owner by its level's rate (80, 81, 82, 83 in
// the sample) through the planet's record, which books the change.
TEST_F(FrigateTest, AtAnotherPlayersPlanetTheFrigateRaisesItsOwnersStandingByTheLevelsRate) {
    PlanetRuleConstants rules;
    // Well above the 121 that the test reaches, so the maximum does not cut the sums checked
    // below.
    rules.planetaryEnvoyBonusMax = 1000.0f;
    SetPlanetRuleConstants(&rules);
    Testing::FakePlanetServices services;
    auto upgrade = Testing::MakeUpgradeDef(1);
    Testing::PlanetTestEntity planet(upgrade.get());
    planet.SetGalaxy(&game.GetGalaxy());
    planet.playerOwnerIndex = 1;
    Frigate* frigate = NewFrigate(0);
    // The frigate counts as being at the planet because the planet is its parent; no position is
    // involved.
    frigate->IChild::SetParent(&planet);
    game.ProcessCreated();
    {
        ReportRecorder quiet;  // the mesh choice asks for research these games do not have
        game.GetGalaxy().UpdateFrigates();
    }
    ASSERT_EQ(planet.planetaryEnvoyInfo.size(), 1u);
    EXPECT_EQ(planet.planetaryEnvoyInfo[0].playerIndex, 0);
    EXPECT_FLOAT_EQ(planet.planetaryEnvoyInfo[0].bonus, 80.0f);
    ASSERT_EQ(services.relationships.size(), 1u);
    // The change goes from the planet's owner, 1, to the frigate's owner, 0: it is the host's
    // regard that rises, not the visitor's.
    EXPECT_EQ(services.relationships[0].from, 1);
    EXPECT_EQ(services.relationships[0].to, 0);
    EXPECT_FLOAT_EQ(services.relationships[0].amount, 80.0f);
    // At level 2 the rate is 82, times the amount.
    frigate->SetLevel(2);
    frigate->ApplyRelationshipChange(0.5f);
    // 82 x 0.5 = 41 is added to the 80 already booked. The same entry for player 0 grows and no
    // second one is made.
    EXPECT_FLOAT_EQ(planet.planetaryEnvoyInfo[0].bonus, 80.0f + 41.0f);
    // Emptied here so that the check after the calls below sees only what those calls have added.
    services.relationships.clear();
    // Nothing without a positive value, at the owner's own planet, at a planet of nobody or
    // of a non-normal player, or for a frigate of no normal player.
    frigate->ApplyRelationshipChange(0.0f);
    frigate->ApplyRelationshipChange(-1.0f);
    planet.playerOwnerIndex = 0;
    frigate->ApplyRelationshipChange(1.0f);
    planet.playerOwnerIndex = -1;
    frigate->ApplyRelationshipChange(1.0f);
    // Index 10 is used as a player who is not a normal one, first as the planet's owner and later
    // as the frigate's.
    planet.playerOwnerIndex = 10;
    frigate->ApplyRelationshipChange(1.0f);
    planet.playerOwnerIndex = 1;
    frigate->playerOwnerIndex = -1;
    frigate->ApplyRelationshipChange(1.0f);
    frigate->playerOwnerIndex = 10;
    frigate->ApplyRelationshipChange(1.0f);
    EXPECT_TRUE(services.relationships.empty());
    // Away from any planet nothing changes either.
    frigate->playerOwnerIndex = 0;
    // The planet is a local of this test and the frigate belongs to the game, so the frigate must
    // let go of it before the test ends.
    frigate->IChild::SetParent(nullptr);
    frigate->ApplyRelationshipChange(1.0f);
    EXPECT_TRUE(services.relationships.empty());
    EXPECT_FLOAT_EQ(planet.planetaryEnvoyInfo[0].bonus, 121.0f);
    // The rules are a local too, so the global pointer is cleared before they go out of scope.
    SetPlanetRuleConstants(nullptr);
}

TEST_F(FrigateTest, OnceASavedGamesReferencesAreResolvedACargoPointThatIsNoModuleIsDropped) {
    Frigate* frigate = NewFrigate();
    CapitalShip* other = NewCapitalShip(1);
    // A capital ship has an ID and resolves without trouble, but it has no planet module part.
    // That is what the check after loading looks for.
    frigate->pickupModule = other;
    frigate->dropOffModule = other;
    ReportRecorder reports;
    frigate->GetIArchivePtr()->OnSavedReferencesResolved();
    EXPECT_EQ(frigate->pickupModule, nullptr);
    EXPECT_EQ(frigate->dropOffModule, nullptr);
    // Each point is checked and reported on its own, so one bad reference does not hide the other.
    EXPECT_EQ(reports.CountAsserts(u"pickupModule->GetIPlanetModulePtr() != NULL"), 1);
    EXPECT_EQ(reports.CountAsserts(u"dropoffModule->GetIPlanetModulePtr() != NULL"), 1);
}

// A frigate record without the cargo trip's keys loads a ship that stays idle (state -1); the
// envoy's own "state" further on is still read as the envoy's.
TEST_F(FrigateTest, ARecordWithoutTheTripLoadsAnIdleShipAndKeepsTheEnvoyState) {
    Frigate* frigate = NewFrigate();
    // The state differs between the saved ship (2) and the loaded one (-1), so a 2 after reading
    // can only have come from the record.
    frigate->IEnvoy::state = 2;
    std::string text = Record(*frigate);
    // Takes out the five rows of the trip as one block. The next "state" key in the text is then
    // the envoy's, which the cargo part must not take for its own.
    text = Replace(text, "state 0\npickupModule -1\ndropoffModule -1\nlastFindPickupModuleTime 0.000000\nlastTardePartnerIndex -1\n", "");
    Frigate* loaded = NewFrigate();
    loaded->IEnvoy::state = -1;
    ReportRecorder reports;
    game.ReadRecord(WithHeader(text), [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ICargoShip::state, ICargoShip::State::Invalid);
    EXPECT_EQ(loaded->IEnvoy::state, 2);
}

// A saved game whose attacker targets name entities that can take no damage (here a weapon):
// once references are resolved each ship reports and forgets them, frigates, capital ships
// and titans alike; a damageable target stays.
TEST_F(FrigateTest, OnceASavedGamesReferencesAreResolvedATargetThatTakesNoDamageIsDropped) {
    Frigate* frigate = NewFrigate();
    // The set-up is needed here for its weapons: one of them serves as an entity that exists but
    // takes no damage.
    Prepare(*frigate);
    ASSERT_FALSE(frigate->GetWeapons().empty());
    Entity* weapon = frigate->GetWeapons()[0];
    CapitalShip* enemy = NewCapitalShip(1);
    const std::string weaponId = std::to_string(weapon->GetEntityID());
    const std::string enemyId = std::to_string(enemy->GetEntityID());
    struct Case {
        const char* ship;
        std::function<Entity*()> make;
    };
    const Case cases[] = {
        {"frigate", [&]() -> Entity* { return NewFrigate(); }},
        {"capital ship", [&]() -> Entity* { return NewCapitalShip(); }},
        {"titan", [&]() -> Entity* { return NewTitan(); }},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.ship);
        Entity* saved = one.make();
        // Written through the archive part, because the three ship types have only the Entity base
        // in common here.
        std::string text = game.RecordText([&](Archive& a) { saved->GetIArchivePtr()->Write(a); });
        // A new ship has no targets, written as -1. Two of them are made to name the weapon and
        // the third an enemy ship, which is a valid target and must stay.
        text = Replace(text, "m_UserTarget\n\tentityID -1\n", "m_UserTarget\n\tentityID " + weaponId + "\n");
        text = Replace(text, "tauntTarget -1\n", "tauntTarget " + weaponId + "\n");
        text = Replace(text, "m_aiTarget\n\tentityID -1\n", "m_aiTarget\n\tentityID " + enemyId + "\n");
        Entity* loaded = one.make();
        ReportRecorder reports;
        game.ReadRecord(WithHeader(text), [&](Archive& a) { loaded->GetIArchivePtr()->Read(a); });
        IAttacker* attacker = loaded->GetIAttackerPtr();
        ASSERT_NE(attacker, nullptr);
        // Reading alone accepts the reference. The check has to wait until every reference is
        // resolved, since a target may be loaded later than the ship that names it.
        EXPECT_EQ(attacker->GetUserTarget(), weapon) << "resolved as saved";
        loaded->GetIArchivePtr()->OnSavedReferencesResolved();
        EXPECT_EQ(attacker->GetUserTarget(), nullptr);
        EXPECT_EQ(attacker->GetTauntTarget(), nullptr);
        EXPECT_EQ(attacker->GetAITarget(), enemy);
        // One report for the user target and one for the taunt target; the enemy ship passes the
        // same check without one.
        EXPECT_EQ(reports.CountAsserts(u"target->GetIDamagePtr() != NULL || target->GetISquadPtr() != NULL"), 2);
    }
}

// A frigate type without command points besides the fixture's carriers.
class CarrierRulesTest : public FrigateTest {
protected:
    void AddMoreDefinitions() override {
        // The base definitions are added first, because the fixture's other members build on them.
        FrigateTest::AddMoreDefinitions();
        game.AddSampleDefinition("FrigateNoSquads", "Frigate.entity",
                                 {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""},
                                  {"maxNumCommandPoints 1", "maxNumCommandPoints 0"}});
    }
};

TEST_F(CarrierRulesTest, ACarrierUnderDisabledConstructionOrPhasedOutBuildsNoSquads) {
    using Bool = BuffEntityBoolModifierType;
    struct Case {
        bool disable, immune, phaseOut, cancelPhaseOut, builds;
    };
    // A carrier builds unless construction is disabled without immunity, or it is phased out
    // without the cancelling modifier. The fifth row shows that immunity helps against the first
    // and not against the second.
    const Case cases[] = {
        {false, false, false, false, true}, {true, false, false, false, false}, {true, true, false, false, true},
        {false, false, true, false, false}, {false, true, true, false, false},  {false, false, true, true, true},
    };
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(0);
    Frigate* frigate = NewFrigate(0);
    for (Entity* carrier : {static_cast<Entity*>(ship), static_cast<Entity*>(titan), static_cast<Entity*>(frigate)}) {
        ISquadOwner* squads = carrier->GetISquadOwnerPtr();
        IBuffContainer* buffs = carrier->GetIBuffContainerPtr();
        // The ship must be able to carry squads at all, or CanBuildSquads would be false for
        // another reason than the modifiers.
        ASSERT_TRUE(squads->CanHaveSquads());
        for (const Case& c : cases) {
            // All four modifiers are written for each row, so a row does not inherit anything from
            // the one before.
            buffs->boolModifiers[Bool::DisableConstruction] = c.disable;
            buffs->boolModifiers[Bool::ImmuneToNonUltimateDisable] = c.immune;
            buffs->boolModifiers[Bool::PhaseOut] = c.phaseOut;
            buffs->boolModifiers[Bool::CancelPhaseOut] = c.cancelPhaseOut;
            EXPECT_EQ(buffs->IsConstructionDisabled(), !c.builds) << carrier->GetEntityID() << c.disable;
            EXPECT_EQ(squads->CanBuildSquads(), c.builds) << c.disable << c.immune << c.phaseOut << c.cancelPhaseOut;
        }
    }
    // A frigate without command points carries no squads, so nothing of its can be disabled.
    Frigate* plain = NewFrigate(0, "FrigateNoSquads");
    EXPECT_FALSE(plain->CanHaveSquads());
    // The modifier is set, yet the answer is false: without command points there is no squad
    // construction that it could stop.
    plain->boolModifiers[Bool::DisableConstruction] = true;
    EXPECT_FALSE(plain->IsConstructionDisabled());
}

TEST_F(FrigateTest, EveryShipTypeShowsLastingHullDamage) {
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(0);
    Frigate* frigate = NewFrigate(0);
    // The casts bring three unrelated pointer types to the common base, so that one loop can ask
    // each ship through its damage part.
    for (Entity* damaged : {static_cast<Entity*>(ship), static_cast<Entity*>(titan), static_cast<Entity*>(frigate)}) {
        EXPECT_TRUE(damaged->GetIDamagePtr()->CanHavePersistentDamageEffects()) << damaged->GetEntityID();
    }
}

}  // namespace
}  // namespace Zorv
