// The capital ship entity: its parts, the preparation of a new ship, its saved record (text,
// binary and back, equal checksums), the sync-error snapshot, the old outlaw keys and the
// checksum lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/research/research_enums.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The helpers used below, such as NewCapitalShip, NewTitan, Player, game, meshes and constants,
// come from LargeShipTest; this class adds no state of its own.
class CapitalShipTest : public Testing::LargeShipTest {};

// The record of a ship, as text.
std::string Record(Testing::HeadlessGame& game, CapitalShip& ship) {
    // The text comes back without an archive header, so a test that reads it again passes it
    // through WithHeader first.
    return game.RecordText([&](Archive& a) { ship.Write(a); });
}

// Changes the first occurrence only. When the fragment is absent the test fails and the text is
// returned unchanged, so a renamed key or another number format cannot turn an edited record into
// an unedited one unnoticed. EXPECT is used because gtest's ASSERT macros need a function that
// returns void.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Puts the header lines of a text archive before a bare record, so that ReadRecord can take it as
// a whole file. The binary records below are passed on as they are.
std::string WithHeader(const std::string& record) { return "TXT2\nVyreArchiveVersion 194\n" + record; }

// The mesh entries of the sample name research that these games do not have; choosing the
// mesh reports it.
void Prepare(CapitalShip& ship) {
    // The recorder lives for this one call, so a test that counts reports makes its own recorder
    // after preparing the ship.
    ReportRecorder quiet;
    ship.InitializeNewShip();
}

TEST_F(CapitalShipTest, AnswersItsOwnPartsAndNoOthers) {
    CapitalShip* ship = NewCapitalShip();
    ASSERT_NE(ship, nullptr);
    // Asking through an Entity pointer checks what a caller gets that knows only the base type.
    Entity* entity = ship;
    EXPECT_NE(entity->GetICapitalShipPtr(), nullptr);
    EXPECT_NE(entity->GetICapitalShipChangeMeshPtr(), nullptr);
    EXPECT_NE(entity->GetIExperiencePtr(), nullptr);
    EXPECT_NE(entity->GetIBuffContainerPtr(), nullptr);
    EXPECT_NE(entity->GetIAbilityContainerPtr(), nullptr);
    EXPECT_NE(entity->GetIAntiMatterPoolPtr(), nullptr);
    EXPECT_NE(entity->GetIDamagePtr(), nullptr);
    EXPECT_NE(entity->GetIEmpireWindowPtr(), nullptr);
    EXPECT_NE(entity->GetIOutlawPtr(), nullptr);
    EXPECT_NE(entity->GetIMinorFactionOwnedPtr(), nullptr);
    EXPECT_NE(entity->GetIShipPhysicsPtr(), nullptr);
    EXPECT_NE(entity->GetISpatialPtr(), nullptr);
    // The parts of titans, frigates and planets must be null. Code that tells entities apart by
    // testing these pointers would otherwise take a capital ship for one of them.
    EXPECT_EQ(entity->GetITitanPtr(), nullptr);
    EXPECT_EQ(entity->GetITitanChangeMeshPtr(), nullptr);
    EXPECT_EQ(entity->GetIFrigateChangeMeshPtr(), nullptr);
    EXPECT_EQ(entity->GetIPlanetPtr(), nullptr);
    EXPECT_EQ(ship->GetMaxNameLength(), 17);
    EXPECT_FALSE(ship->IsAffectedByGravity());
    // Registry dummies are built with the type too: the class is registered for it.
    EXPECT_NE(game.GetRegistry().GetDummyEntity(EntityDefName(u"CapitalShipA"), -1)->GetICapitalShipPtr(), nullptr);
}

TEST_F(CapitalShipTest, ANewShipIsFullAtLevelZeroWithOnePointAndItsFirstMesh) {
    CapitalShip* ship = NewCapitalShip();
    Prepare(*ship);
    // These are the level zero values of the tables checked further down: hull 2000 + 0 * 250,
    // shields 1000 + 0 * 120, antimatter 300 + 0 * 30. A new ship starts at its maximum, not at
    // zero.
    EXPECT_FLOAT_EQ(ship->hullPoints, 2000.0f);
    EXPECT_FLOAT_EQ(ship->shieldPoints, 1000.0f);
    EXPECT_FLOAT_EQ(ship->GetAntiMatter(), 300.0f);
    EXPECT_EQ(ship->m_ExperienceLevel, 0);
    EXPECT_EQ(ship->m_UnspentAbilityPoints, 1);
    EXPECT_EQ(ship->GetCurrentIndex(), 0);
    ASSERT_NE(ship->GetMesh(), nullptr);
    // The radius is set along with the mesh and agrees with the bounding radius of 40 that the
    // mesh mock has.
    EXPECT_FLOAT_EQ(ship->radius, 40.0f);
    EXPECT_FLOAT_EQ(ship->GetArrivalDistance(), 10.0f);
    EXPECT_FALSE(ship->IsDead);
}

// A bomber finds the "Bomb" points of its mesh (the exact name only, the first ten) when its
// mesh is set up, shares them with the ships of its definition, and gives them back with it.
TEST_F(CapitalShipTest, ABombersMeshBombPointsAreFoundWithItsMesh) {
    // Thirteen points result: "Bomb" at index 0, "bomb" at index 1 and "Bomb" at indices 2 to 12.
    // Twelve of them match by exact name, two more than the ten that are kept.
    std::vector<std::string> names(12, "Bomb");
    names.insert(names.begin() + 1, "bomb");
    game.WriteMeshWithPoints("CapitalMesh0.mesh", names);
    // With the mock cleared, the mesh comes from the file just written, which carries the points.
    meshes.ClearMock();
    CapitalShip* ship = NewCapitalShip(0);
    {
        ReportRecorder quiet;
        ship->InitializeNewShip();
    }
    ReportRecorder reports;
    // The mesh is set up a second time under a fresh recorder, so the reports counted below come
    // from this one pass and not from InitializeNewShip.
    ship->RebuildMesh();
    const IBombPlanetMeshDefData* points = ship->GetBombEffectPoints();
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->bombEffectPointIndices.Size(), 10);
    // The stored numbers are indices into all the points of the mesh, not into the matching ones:
    // the second match is 2 because the lower case "bomb" takes index 1.
    EXPECT_EQ(points->bombEffectPointIndices[0], 0);
    EXPECT_EQ(points->bombEffectPointIndices[1], 2);
    // Still one after InitializeNewShip and RebuildMesh together: a rebuild must not count the
    // same ship twice, or the points would never be given back.
    EXPECT_EQ(points->setupReferenceCount, 1);
    int tooMany = 0;
    // Counts only the errors that begin with this text, since setting up the mesh may report other
    // things too. There is one for each surplus point, here those at indices 11 and 12.
    for (const std::u16string& e : reports.Errors()) tooMany += e.find(u"Too many bomb effect points on mesh: ") == 0 ? 1 : 0;
    EXPECT_EQ(tooMany, 2);
    CapitalShip* other = NewCapitalShip(0);
    {
        ReportRecorder quiet;
        other->InitializeNewShip();
    }
    // The same pointer, not an equal copy: the second ship only raises the reference count.
    EXPECT_EQ(other->GetBombEffectPoints(), points);
    EXPECT_EQ(points->setupReferenceCount, 2);
    // Releasing the ship must drop its hold on the points while the first ship goes on using them.
    game.Release(other);
    EXPECT_EQ(points->setupReferenceCount, 1);
    // Puts a mock back in place of the one cleared above, with the radius of 40 that the other
    // tests expect.
    MeshSystem::MockInfo mock;
    mock.boundingRadius = 40.0f;
    meshes.SetMock(mock);
}

TEST_F(CapitalShipTest, TablesAreReadAtTheLevelAndLevelNineIsTheLast) {
    CapitalShip* ship = NewCapitalShip();
    // The level is set directly, without InitializeNewShip, because the base maximums are worked
    // out from the level at each call. At level 9 the hull is 2000 + 2250 = 4250, the shields 2080
    // and the antimatter 570.
    ship->m_ExperienceLevel = 9;
    EXPECT_FLOAT_EQ(ship->GetBaseMaxHullPoints(), 2000.0f + 9 * 250.0f);
    EXPECT_FLOAT_EQ(ship->GetBaseMaxShieldPoints(), 1000.0f + 9 * 120.0f);
    EXPECT_FLOAT_EQ(ship->GetBaseMaxAntiMatter(), 300.0f + 9 * 30.0f);
    EXPECT_FLOAT_EQ(ship->GetExperienceLevelConstant(), 100.0f);
    // "CommandPoints" 1 + 0.5 per level: 5.5 at level 9 gives five squads.
    EXPECT_EQ(ship->GetMaxNumSquads(), 5);
    // The ten levels run from 0 to 9, so 10 is the first value outside the tables.
    ship->m_ExperienceLevel = 10;
    ReportRecorder reports;
    // The result is ignored; only the single assert it reports matters here.
    ship->GetBaseMaxHullPoints();
    EXPECT_EQ(reports.CountAsserts(u"iLevel < GameConstants::MAX_NUM_EXPERIENCE_LEVELS"), 1);
}

TEST_F(CapitalShipTest, SquadsTargetsCultureAndScuttleTimeComeFromTablesBuffsAndResearch) {
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(0);
    // These modifiers belong to player 0, the owner of both ships, and are reached only through
    // that owner.
    auto& research = Player(0).GetResearch().GetModifiers(false).floatModifiers;
    research[ResearchFloatModifierType::CarrierFightersPerSquadAdjustment] = 1.0f;
    research[ResearchFloatModifierType::CapitalShipWeaponTargetPerBankAdjustment] = 1.7f;
    research[ResearchFloatModifierType::WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases] = 0.9f;
    research[ResearchFloatModifierType::CapitalShipCultureProtectRateAdjustment] = 0.2f;
    // Both ships get the same buff values, so the differences checked below come from which
    // research applies to which type.
    for (Entity* e : {static_cast<Entity*>(ship), static_cast<Entity*>(titan)}) {
        IBuffContainer& buffs = *e->GetIBuffContainerPtr();
        buffs.floatModifiers[BuffEntityModifierType::FightersPerSquadron][0] = 2.0f;
        buffs.floatModifiers[BuffEntityModifierType::CultureRepelRateScalar][0] = 0.1f;
    }
    // Buff and research add up: 2 from the buff and 1 from the research give 3, for the titan as
    // well.
    EXPECT_FLOAT_EQ(ship->GetFightersPerSquadAdjustment(), 3.0f);
    EXPECT_FLOAT_EQ(titan->GetFightersPerSquadAdjustment(), 3.0f);
    // Only whole targets count, and the two research values are not added as fractions first: 1.7
    // + 0.9 = 2.6 would give 2, not 1. The titan gets 0, so the 1.7 meant for capital ships does
    // not reach it.
    EXPECT_EQ(ship->GetBonusTargetsPerBank(), 1);
    EXPECT_EQ(titan->GetBonusTargetsPerBank(), 0);
    // The capital ship adds 0.2 from research to 0.1 from the buff; the titan has the buff's 0.1
    // alone.
    EXPECT_FLOAT_EQ(ship->GetShipCultureRepelRateScalar(), 0.3f);
    EXPECT_FLOAT_EQ(titan->GetShipCultureRepelRateScalar(), 0.1f);
    EXPECT_FLOAT_EQ(ship->GetCultureRepelRate(), 0.5f);
    // Without an owner no research counts.
    ship->playerOwnerIndex = -1;
    // The buff's 2 stays, as it sits on the ship itself; the 1 from the owner's research is gone.
    EXPECT_FLOAT_EQ(ship->GetFightersPerSquadAdjustment(), 2.0f);
    EXPECT_EQ(ship->GetBonusTargetsPerBank(), 0);
    constants.economyData.percOfBuildTimeForScuttleTime = 0.25f;
    EXPECT_FLOAT_EQ(ship->GetBaseScuttleTime(), 0.25f * ship->GetShipDef()->shipSection.buildTime);
    EXPECT_TRUE(ship->CanBuildSquads());
    // Charging does not yet stop squad building; the jump itself does.
    ship->m_state = HyperspaceState::Charging;
    EXPECT_TRUE(ship->CanBuildSquads());
    ship->m_state = HyperspaceState::Hyperspace;
    EXPECT_FALSE(ship->CanBuildSquads());
    // The hyperspace state is cleared first, so that the refusal below can come only from the ship
    // being dead.
    ship->m_state = HyperspaceState::None;
    ship->IsDead = true;
    EXPECT_FALSE(ship->CanBuildSquads());
}

TEST_F(CapitalShipTest, ScuttledCapitalShipsAndTitansFinishInTheHundredTickPassOnceTheirTimeIsUp) {
    // A small share of the build time keeps the count-downs short enough to run out within the 700
    // ticks simulated below.
    constants.economyData.percOfBuildTimeForScuttleTime = 0.02f;
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(0);
    CapitalShip* kept = NewCapitalShip(0);
    Prepare(*ship);
    Prepare(*kept);
    Galaxy& galaxy = game.GetGalaxy();
    // Both count-downs start at tick 100, itself a multiple of 100, so the passes that follow come
    // at whole seconds of elapsed time.
    game.SetGameTick(100);
    ship->ToggleScuttle();
    titan->ToggleScuttle();
    // A dead ship may be released within the tick it died in: it is looked up by its ID.
    struct Watched {
        // What is kept for each scuttled ship: its ID, the length of its count-down as read right
        // after it started, and the first tick at which it was seen dead, or -1 until then.
        int id;
        float total;
        int diedAt = -1;
    };
    std::vector<Watched> watched = {{ship->GetEntityID(), ship->GetScuttleTimeInfo().totalTime},
                                    {titan->GetEntityID(), titan->GetScuttleTimeInfo().totalTime}};
    // A zero would mean that ToggleScuttle started no count-down, and the timing checks below
    // would say nothing.
    for (const Watched& w : watched) ASSERT_GT(w.total, 0.0f);
    ReportRecorder quiet;  // the sample's mesh entries name research absent here
    for (int tick = 101; tick <= 800; ++tick) {
        game.SetGameTick(tick);
        galaxy.Update(false);
        for (Watched& w : watched) {
            const Entity* entity = galaxy.FindEntityById(w.id);
            // The null test comes first because a released ship can no longer be asked for its
            // damage part; being gone counts as dead. The check for -1 keeps the first tick and
            // ignores later ones.
            if (w.diedAt == -1 && (entity == nullptr || entity->GetIDamagePtr()->IsDead)) w.diedAt = tick;
        }
    }
    for (const Watched& w : watched) {
        // The first pass (every 100 ticks) at which the count-down has run out carries it out.
        ASSERT_NE(w.diedAt, -1) << w.total;
        // The two bounds below pin the pass exactly. With a total of 1.5 s, the pass at tick 200
        // has 1.0 s elapsed and leaves the ship alone, and the one at 300 has 2.0 s and ends it:
        // 2.0 >= 1.5 and 1.0 < 1.5. The 1e-4 allows for float rounding.
        EXPECT_EQ(w.diedAt % 100, 0);
        EXPECT_GE(static_cast<float>(w.diedAt - 100) * 0.01f, w.total - 1e-4f);
        EXPECT_LT(static_cast<float>(w.diedAt - 200) * 0.01f, w.total);
    }
    // This ship went through the same updates, so it shows that the pass acts on the scuttle state
    // and not on every ship.
    EXPECT_FALSE(kept->IsDead) << "a ship not scuttled stays";
}

TEST_F(CapitalShipTest, AShipWithoutHullDiesAtOnceWhenPreparedWithDeathEffects) {
    CapitalShip* ship = NewCapitalShip();
    // The table is changed in the definition, which is not the ship's own but shared by the ships
    // built from it; hence the copy in kept.
    auto& section = const_cast<CapitalShipDef*>(ship->GetShipDef())->GetCapitalShipSection();
    const ExperienceLevelFloatTable kept = section.maxHullPoints;
    // With a maximum of zero, filling the new ship up leaves it at zero hull points, and that
    // kills it during its preparation.
    section.maxHullPoints = ExperienceLevelFloatTable(0.0f, 0.0f);
    Prepare(*ship);
    // Put back straight after the call, so that no other ship of this definition is built without
    // a hull.
    section.maxHullPoints = kept;
    EXPECT_TRUE(ship->IsDead);
    EXPECT_TRUE(ship->shouldPlayDeathEffects);
}

TEST_F(CapitalShipTest, TheRecordRoundTripsAndGivesTheSameChecksum) {
    CapitalShip* parent = NewCapitalShip(1);
    CapitalShip* ship = NewCapitalShip();
    Prepare(*ship);
    // From here on the fields get values unlike those of a new ship; a key that is not written or
    // not read then shows up as a difference in the copies.
    ship->basis.Pos.SetSectorPosition(Vector3(10.0f, -20.0f, 30.5f));
    ship->SetParent(parent);
    ship->ExperiencePoints = 150.0f;
    ship->m_ExperienceLevel = 1;
    ship->m_UnspentAbilityPoints = 2;
    ship->m_QueuedPurchasedLevels = 1;
    ship->m_isKing = true;
    ship->m_IsAutoSpendAbilityPointsEnabled = true;
    ship->isOutlaw = true;
    ship->minorFactionPlayerIndex = 3;
    ship->rows[0].areChildrenVisible = true;
    ship->SetVelocity(Vector3(1.0f, 2.0f, 3.0f));
    ship->creatorPlayerIndex = 2;
    ship->createrEntityId = parent->GetEntityID();
    ship->linearVelocity = Vector3(4.0f, 0.0f, -1.0f);
    ship->m_state = HyperspaceState::Charging;
    ship->hullPoints = 321.5f;
    // Definition 0, started, 1.25 s elapsed: the same three values are looked for as text at the
    // end of the test.
    ship->GetExplosion().Restore(0, true, 1.25f);

    CapitalShip* second = NewCapitalShip(2);
    CapitalShip* third = NewCapitalShip(2);
    ReportRecorder reports;
    // The record goes from ship to second and from second to third, so third is the copy that has
    // been through two reads. An empty recorder afterwards means that no key was reported on the
    // way.
    EXPECT_TRUE(game.RecordRoundTrips(*ship, *second, *third));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(third->GetParent(), parent);
    EXPECT_EQ(third->name, ship->name);
    // third was never prepared as a new ship, so its mesh index and radius show that reading a
    // record is enough to set the mesh up.
    EXPECT_EQ(third->GetCurrentIndex(), 0);
    EXPECT_TRUE(third->rows[0].areChildrenVisible);
    EXPECT_EQ(third->GetExplosion().GetDefinitionIndex(), 0);
    EXPECT_FLOAT_EQ(third->GetExplosion().GetElapsedTime(), 1.25f);
    EXPECT_FLOAT_EQ(third->radius, 40.0f);
    // A saved game is binary: every value comes back bit for bit, and so does the checksum.
    CapitalShip* loaded = NewCapitalShip(2);
    game.ReadRecord(game.RecordText([&](Archive& a) { ship->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    // The damage and hyperspace parts' rows come back with the rest.
    EXPECT_EQ(loaded->m_state, HyperspaceState::Charging);
    EXPECT_FLOAT_EQ(loaded->hullPoints, ship->hullPoints);
    EXPECT_FLOAT_EQ(loaded->shieldPoints, ship->shieldPoints);
    EXPECT_EQ(loaded->ComputeCheckSum(), ship->ComputeCheckSum());
    // The checksum is a plain sum, in which two opposite differences could cancel out; the printed
    // line compares the terms one by one.
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*ship));
    EXPECT_TRUE(reports.IsEmpty());
    // Binary and text forms of one state convert into each other exactly.
    const std::string text = Record(game, *ship);
    // Neighbouring keys are searched for as one string, so their order and number format are
    // pinned together with their values.
    EXPECT_NE(text.find("ExperiencePoints 150.000000\nExperienceLevel 1\nUnspentAbilityPoints 2\n"
                        "QueuedPurchasedLevels 1\nPurchaseNextLevelTimer\n"),
              std::string::npos);
    EXPECT_NE(text.find("m_isKing TRUE\nm_IsAutoSpendAbilityPointsEnabled TRUE\noldMeshNameIndex 0\nparent\n"),
              std::string::npos);
    EXPECT_NE(text.find("defIndex 0\nisStarted TRUE\ntotalTimeElapsed 1.250000\n"), std::string::npos);
}

TEST_F(CapitalShipTest, TheBuffsOnAShipAreSavedWithItAndKeepItsChecksum) {
    CapitalShip* ship = NewCapitalShip();
    Entity* buff = ship->AddBuff(EntityDefName(u"BuffQuiet"), ship, nullptr, ship, nullptr, 0, 0.0f, 0.0f, Vector3());
    ASSERT_NE(buff, nullptr);
    // The buff must have joined the galaxy before the ship is written, because a saved reference
    // is an ID that is looked up there on reading.
    game.ProcessCreated();
    ASSERT_EQ(ship->GetBuffs().Size(), 1);
    uint32_t terms[CapitalShip::kCheckSumTerms];
    ship->GetCheckSumTerms(terms);
    // The call names its base class because several parts of the ship have a GetCheckSum. Term 5
    // must not be zero, or the comparison would hold even if the buff added nothing.
    EXPECT_EQ(terms[5], ship->IBuffContainer::GetCheckSum());
    EXPECT_NE(terms[5], 0u);
    const std::string text = Record(game, *ship);
    // The attacker's keys stand between the antimatter and the bombing record.
    const size_t attacker = text.find("CurrentAntiMatter 0.000000\nBankTargets:0\n");
    const size_t buffs = text.find("\ntarget -1\nlastTimeBombed 0.000000\nbuffs 1\n");
    // Both positions must be found before they are compared: npos is the largest size_t, so an
    // absent buffs key would pass the order check.
    ASSERT_NE(attacker, std::string::npos) << text;
    ASSERT_NE(buffs, std::string::npos) << text;
    EXPECT_LT(attacker, buffs);
    CapitalShip* loaded = NewCapitalShip();
    ReportRecorder reports;
    game.ReadRecord(game.RecordText([&](Archive& a) { ship->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(loaded->GetBuffs().Size(), 1);
    EXPECT_EQ(loaded->IBuffContainer::GetCheckSum(), ship->IBuffContainer::GetCheckSum());
    // The copy names the ship's own buff (a saved game would load the buff as the copy's);
    // it lets go of it, so that the buff is released once, with the ship.
    const_cast<IBuffContainer::EntityList&>(loaded->GetBuffs()).Clear();
}

TEST_F(CapitalShipTest, ASyncErrorSnapshotLeavesOutTheUserInterfaceStateAndReadingKeepsIt) {
    CapitalShip* ship = NewCapitalShip();
    ship->rows[0].areChildrenVisible = true;
    // Shows that the key is there by default; its absence from the snapshot would prove nothing
    // otherwise.
    EXPECT_NE(Record(game, *ship).find("areChildrenVisible TRUE\n"), std::string::npos);
    // The switch is global, so it is turned back on right after the snapshot is taken; records
    // written later would lack these keys too.
    g_ArchiveUserInterfaceState = false;
    const std::string snapshot = Record(game, *ship);
    g_ArchiveUserInterfaceState = true;
    EXPECT_EQ(snapshot.find("areChildrenVisible"), std::string::npos);
    CapitalShip* copy = NewCapitalShip();
    // Set to true beforehand, so that a read which fell back to false for the absent key would be
    // noticed. The switch is on again by now, so it does not explain why the value stays.
    copy->rows[0].areChildrenVisible = true;
    game.ReadRecord(WithHeader(snapshot), [&](Archive& a) { copy->Read(a); });
    EXPECT_TRUE(copy->rows[0].areChildrenVisible);
    EXPECT_EQ(copy->name, ship->name);
}

TEST_F(CapitalShipTest, OldSavedGamesReadTheMilitiaFlagFrom39AndNeitherKeyBefore) {
    CapitalShip* ship = NewCapitalShip();
    // Both values differ from the defaults of false and -1, so the three versions below give
    // results that can be told apart.
    ship->isOutlaw = true;
    ship->minorFactionPlayerIndex = 3;
    const std::string current = Record(game, *ship);
    // Saved games before 193 have no ability source type either.
    const std::string old = Replace(current, "abilitySourceType \"Internal\"\n", "");
    const std::string outlawKeys = "isOutlaw TRUE\nminorFactionPlayerIndex 3\n";

    CapitalShip* militia = NewCapitalShip();
    // The header says 194 each time; what chooses the keys is this global version. At 100 the
    // single flag isMilitia fills isOutlaw, and the minor faction index stays at -1.
    g_SaveGameVersion = 100;
    game.ReadRecord(WithHeader(Replace(old, outlawKeys, "isMilitia TRUE\n")),
                    [&](Archive& a) { militia->Read(a); });
    EXPECT_TRUE(militia->isOutlaw);
    EXPECT_EQ(militia->minorFactionPlayerIndex, -1);

    CapitalShip* older = NewCapitalShip();
    // Before 39 neither key is expected, and both fields keep their defaults.
    g_SaveGameVersion = 30;
    game.ReadRecord(WithHeader(Replace(old, outlawKeys, "")), [&](Archive& a) { older->Read(a); });
    EXPECT_FALSE(older->isOutlaw);
    EXPECT_EQ(older->minorFactionPlayerIndex, -1);

    CapitalShip* recent = NewCapitalShip();
    // From 193 on the current keys are read, so the record goes in unedited, with its ability
    // source type.
    g_SaveGameVersion = 193;
    game.ReadRecord(WithHeader(current), [&](Archive& a) { recent->Read(a); });
    EXPECT_TRUE(recent->isOutlaw);
    EXPECT_EQ(recent->minorFactionPlayerIndex, 3);
}

TEST_F(CapitalShipTest, ASavedLevelOutsideTheLevelsIsReportedAndKeptWithinThem) {
    CapitalShip* ship = NewCapitalShip();
    // Any valid pair would do, but the two Replace calls below search for exactly these numbers.
    ship->m_ExperienceLevel = 7;
    ship->m_QueuedPurchasedLevels = 1;
    const std::string text = Record(game, *ship);
    struct Case {
        std::string level, queued;
        int expectedLevel, expectedQueued, reports;
    };
    // The level is held within 0 to 9 first, then the queue within 0 and the levels left above it.
    // 12 becomes 9 and -4 becomes 0; at level 8 a queue of 5 becomes 1, since 8 + 1 = 9 is the
    // last level; a queue of -2 becomes 0. Each case breaks one limit and gives one report.
    for (const Case& c : {Case{"12", "0", 9, 0, 1}, Case{"-4", "2", 0, 2, 1}, Case{"8", "5", 8, 1, 1},
                          Case{"3", "-2", 3, 0, 1}}) {
        CapitalShip* copy = NewCapitalShip();
        const std::string hostile =
            Replace(Replace(text, "ExperienceLevel 7\n", "ExperienceLevel " + c.level + "\n"),
                    "QueuedPurchasedLevels 1\n", "QueuedPurchasedLevels " + c.queued + "\n");
        ReportRecorder reports;
        game.ReadRecord(WithHeader(hostile), [&](Archive& a) { copy->Read(a); });
        EXPECT_EQ(copy->m_ExperienceLevel, c.expectedLevel) << c.level;
        EXPECT_EQ(copy->m_QueuedPurchasedLevels, c.expectedQueued) << c.queued;
        EXPECT_EQ(static_cast<int>(reports.Asserts().size()), c.reports) << c.level << " " << c.queued;
        // The tables are read within their ten levels afterwards.
        copy->GetBaseMaxHullPoints();
        // An unchanged count means that the table lookup raised no assert of its own, so the
        // corrected level is a valid index.
        EXPECT_EQ(static_cast<int>(reports.Asserts().size()), c.reports);
    }
}

TEST_F(CapitalShipTest, PrintsTheTwentySixTermLineTheMoverAndPhysicsLinesAndTheLevelLine) {
    CapitalShip* ship = NewCapitalShip();
    ship->ExperiencePoints = 42.5f;
    ship->m_ExperienceLevel = 3;
    ship->m_UnspentAbilityPoints = 2;
    ship->m_isKing = true;
    const std::u16string lines = game.CheckSumLine(*ship);
    // The line is kept with its newline, because the scuttle text compared below ends in one.
    const std::u16string first = lines.substr(0, lines.find(u'\n') + 1);
    // A search from the back limited to position 0 matches only at the start of the line.
    EXPECT_EQ(first.rfind(u"Ba=", 0), 0u);
    int labels = 0;
    // Each term is printed as a label and an equals sign, so counting the signs counts the terms.
    for (char16_t c : first) labels += c == u'=' ? 1 : 0;
    EXPECT_EQ(labels, 26);
    EXPECT_NE(first.find(u", AC=0, AM="), std::u16string::npos);
    EXPECT_NE(first.find(u" , SPa="), std::u16string::npos);
    // The scuttle term: not scuttling, and the timer's elapsed time.
    const std::u16string scuttle =
        u", SC=" + StringConvert::FromUtf8(std::to_string(static_cast<int>(ship->IScuttle::GetCheckSum()))) + u" , ST=" +
        StringConvert::FromUtf8(std::to_string(static_cast<int>(ship->IStats::GetCheckSum()))) + u", SU=0 , WO=0\n";
    EXPECT_NE(first.find(scuttle), std::u16string::npos) << StringConvert::ToUtf8(first);
    EXPECT_NE(lines.find(u"FailSafe ("), std::u16string::npos);
    // The text ends in a newline, so the search starts one character before it. For "ab\ncd\n", of
    // size 6, it starts at 4, finds the newline at 2 and leaves "cd\n".
    const std::u16string last = lines.substr(lines.rfind(u'\n', lines.size() - 2) + 1);
    // The line prints checksums as signed numbers, hence the casts to int: a value of 2^31 or more
    // appears as negative.
    const int timer = static_cast<int>(CheckSum::Fletcher32(ship->PurchaseNextLevelTimer.GetElapsedTime()));
    // The experience points and the timer are floats and appear as their Fletcher sums; the level,
    // the points, the queue and the flags appear as plain numbers.
    EXPECT_EQ(last, u"ExP:" + StringConvert::FromUtf8(std::to_string(static_cast<int>(CheckSum::Fletcher32(42.5f)))) +
                        u" ExL:3 UAP:2 QPL:0 PNLT:" + StringConvert::FromUtf8(std::to_string(timer)) +
                        u" IK:1 IASAP:0\n");
    // The sum holds every term of the first line.
    uint32_t terms[CapitalShip::kCheckSumTerms];
    ship->GetCheckSumTerms(terms);
    // Unsigned addition wraps around at 2^32, so an overflow is well defined and gives the same
    // sum on every machine.
    uint32_t sum = 0;
    for (uint32_t term : terms) sum += term;
    EXPECT_EQ(ship->ComputeCheckSum(), sum);
    EXPECT_EQ(terms[6], ship->ICapitalShip::GetCheckSum());
}

}  // namespace
}  // namespace Zorv
