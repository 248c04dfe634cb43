// The squad entity: its fill and the owner's bonus, illusions, decay without an owner, its
// parent in the gravity well, hull totals, the saved record with its checksum and lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/string/string_library.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/player/hud_color.h"
#include "engine/window/window_painter.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/player/player_state_parts.h"
#include "support/recording_focus_target.h"
#include "support/report_recorder.h"
#include "carrier_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

class SquadTest : public Testing::CarrierTest {
protected:
    void AddMoreDefinitions() override {
        CarrierTest::AddMoreDefinitions();
        game.AddSampleDefinition("StarA", "Star.entity");
    }
    void SetUp() override {
        CarrierTest::SetUp();
        carrier = NewCapitalShip(0);
        star = game.Create("StarA");
        carrier->SetParent(star);
    }
    CapitalShip* carrier = nullptr;
    Entity* star = nullptr;
};

TEST_F(SquadTest, AnswersItsPartsAndTakesTheCarriersOwners) {
    carrier->isOutlaw = true;
    carrier->minorFactionPlayerIndex = 12;
    Squad* squad = NewSquad(*carrier);
    Entity* entity = squad;
    EXPECT_NE(entity->GetISquadPtr(), nullptr);
    EXPECT_NE(entity->GetIAttackerPtr(), nullptr);
    EXPECT_NE(entity->GetIOrderPtr(), nullptr);
    EXPECT_NE(entity->GetIStatsPtr(), nullptr);
    EXPECT_EQ(entity->GetIDamagePtr(), nullptr);
    EXPECT_EQ(entity->GetIFighterPtr(), nullptr);
    EXPECT_EQ(squad->m_owner, carrier);
    EXPECT_EQ(squad->playerOwnerIndex, 0);
    EXPECT_EQ(squad->creatorPlayerIndex, 0);
    EXPECT_TRUE(squad->isOutlaw);
    EXPECT_EQ(squad->minorFactionPlayerIndex, 12);
    EXPECT_FLOAT_EQ(squad->GetRadius(), 200.0f);
    EXPECT_FALSE(squad->IsShown());
    EXPECT_FLOAT_EQ(squad->GetMinZoomDistance(), 200.0f);
}

// A squad has no damage part: it is ranked by the armour of its fighter type.
TEST_F(SquadTest, ASquadWearsTheArmourOfItsFighterType) {
    Squad* squad = NewSquad(*carrier);
    const Entity* fighter = GetGameEntitySystem()->GetDummyEntity(squad->GetSquadDefinition()->fighterEntityDef, 0);
    ASSERT_NE(fighter, nullptr);
    const int armor = GetEntityArmorType(fighter);
    ASSERT_NE(armor, ArmorType::Invalid);
    EXPECT_EQ(GetEntityArmorType(squad), armor);
}

// A squad has no weapons of its own: it hits strike craft when its fighter type does.
TEST_F(SquadTest, ASquadHitsStrikeCraftWithItsFighterTypesWeapons) {
    Squad* squad = NewSquad(*carrier);
    ASSERT_EQ(squad->GetIWeaponOwnerPtr(), nullptr);
    const Entity* fighter = GetGameEntitySystem()->GetDummyEntity(squad->GetSquadDefinition()->fighterEntityDef, 0);
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->GetIWeaponOwnerPtr(), nullptr);
    auto& weapons = const_cast<IWeaponOwnerDefinition&>(*fighter->GetIWeaponOwnerPtr()->GetDefinition());
    const bool kept = weapons.canFireAtFighters;
    for (bool can : {true, false}) {
        weapons.canFireAtFighters = can;
        EXPECT_EQ(CanHitStrikeCraft(squad), can);
    }
    weapons.canFireAtFighters = kept;
}

// The target searches ask squads of every owner at once on the parallel loop: what a squad
// takes from its fighter type (strike-craft weapons, armour, attack type, range) is read
// without writing the one dummy every caller shares, so the answers are those of one thread.
TEST_F(SquadTest, SquadsOfManyOwnersAskedOnTheParallelLoopLeaveTheSharedFighterDummyAlone) {
    constexpr int kSquads = 256;
    std::vector<Squad*> squads;
    for (int i = 0; i < kSquads; ++i) {
        Squad* squad = NewSquad(*carrier, i % 2);
        squad->playerOwnerIndex = i % 7;
        squads.push_back(squad);
    }
    const EntityDefName& fighterName = squads[0]->GetSquadDefinition()->fighterEntityDef;
    const Entity* dummy = GetGameEntitySystem()->GetDummyEntity(fighterName, 3);
    ASSERT_NE(dummy, nullptr);
    struct Answers {
        bool hitsStrikeCraft = false;
        int armour = 0;
        int attackType = 0;
        float range = 0.0f;
        bool operator==(const Answers&) const = default;
    };
    const auto ask = [](const Squad* squad) {
        return Answers{CanHitStrikeCraft(squad), GetEntityArmorType(squad), squad->GetAttackType(), squad->GetTargetingRange()};
    };
    std::vector<Answers> alone;
    for (const Squad* squad : squads) alone.push_back(ask(squad));
    ReportRecorder reports;
    std::vector<Answers> shared(squads.size());
    ParallelLoop::SetWorkerCount(4);
    ParallelLoop::For(kSquads, [&](int i) { shared[static_cast<size_t>(i)] = ask(squads[static_cast<size_t>(i)]); });
    ParallelLoop::SetWorkerCount(0);
    for (int i = 0; i < kSquads; ++i) EXPECT_TRUE(shared[static_cast<size_t>(i)] == alone[static_cast<size_t>(i)]) << "squad " << i;
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(dummy), 3) << "the shared dummy was given another owner";
    EXPECT_TRUE(reports.Asserts().empty()) << StringConvert::ToUtf8(reports.Asserts().empty() ? u"" : reports.Asserts()[0]);
}

TEST_F(SquadTest, SquadsOfOneFighterTypeAndOwnerGroupInTheEmpireWindow) {
    Squad* a = NewSquad(*carrier, 0);
    Squad* b = NewSquad(*carrier, 1);
    EXPECT_TRUE(a->CanStackWith(b));
    b->isOutlaw = true;
    EXPECT_FALSE(a->CanStackWith(b));
    b->isOutlaw = false;
    b->minorFactionPlayerIndex = 11;
    EXPECT_FALSE(a->CanStackWith(b));
    b->minorFactionPlayerIndex = -1;
    b->playerOwnerIndex = 1;
    EXPECT_FALSE(a->CanStackWith(b));
    EXPECT_FALSE(a->CanStackWith(AddFighter(*a)));
    EXPECT_FALSE(a->CanStackWith(nullptr));
    // The owner player's display colour.
    HUDColor colors;
    colors.unknown = Color(0.1f, 0.2f, 0.3f, 1.0f);
    HUDColor* saved = g_HUDColor;
    g_HUDColor = &colors;
    a->playerOwnerIndex = -1;
    const Color c = a->GetIconColor(0.5f);
    const Color expected = colors.GetPlayerDisplayColor(-1, 0.5f);
    g_HUDColor = saved;
    EXPECT_FLOAT_EQ(c.r, expected.r);
    EXPECT_FLOAT_EQ(c.a, expected.a);
    EXPECT_FLOAT_EQ(c.b, 0.3f);
}

TEST_F(SquadTest, TheOwnersBonusRaisesTheFillAndIllusionsDoNotCount) {
    Squad* squad = NewSquad(*carrier);
    EXPECT_EQ(squad->GetMaxNumFighters(), 6);
    carrier->floatModifiers[BuffEntityModifierType::FightersPerSquadron][0] = 1.5f;
    // 6 + 1.5 holds 7.
    EXPECT_EQ(squad->GetMaxNumFighters(), 7);
    for (int i = 0; i < 6; ++i) AddFighter(*squad);
    EXPECT_FALSE(squad->IsFull());
    Fighter* illusion = AddFighter(*squad, "FighterIllusionA");
    illusion->isIllusion = true;
    EXPECT_FALSE(squad->IsFull());
    AddFighter(*squad);
    EXPECT_TRUE(squad->IsFull());
    // Without an owner the bonus goes.
    carrier->RemoveSquad(squad);
    EXPECT_EQ(squad->GetMaxNumFighters(), 6);
}

TEST_F(SquadTest, AJoiningFighterTakesTheSquadsStateAndIsCounted) {
    carrier->minorFactionPlayerIndex = 11;
    Squad* squad = NewSquad(*carrier);
    Fighter* fighter = AddFighter(*squad);
    EXPECT_EQ(fighter->squad, squad);
    EXPECT_EQ(fighter->playerOwnerIndex, 0);
    EXPECT_EQ(fighter->minorFactionPlayerIndex, 11);
    EXPECT_FLOAT_EQ(fighter->hullPoints, 100.0f);
    EXPECT_EQ(squad->GetFirstFighter(), fighter);
    EXPECT_EQ(squad->GetFirstUndockedFighter(), nullptr);
    // The owner's statistics count it (the carrier is minor-faction owned: it counts nothing).
    EXPECT_EQ(Player(0).GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated][PlayerEntityCountType::AllFighters],
              0);
    carrier->minorFactionPlayerIndex = -1;
    Squad* own = NewSquad(*carrier);
    AddFighter(*own);
    EXPECT_EQ(Player(0).GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCreated][PlayerEntityCountType::AllFighters],
              1);
    // A fighter is never listed twice.
    ReportRecorder reports;
    squad->AddFighter(fighter);
    EXPECT_EQ(reports.CountAsserts(u"m_fighters.Find(fighter) == m_fighters.ConstEnd()"), 1);
    EXPECT_EQ(squad->fighters.Size(), 1);
}

TEST_F(SquadTest, ADetachedSquadDecaysAndIsReleasedWithItsLastFighter) {
    Squad* squad = NewSquad(*carrier);
    Fighter* a = AddFighter(*squad);
    Fighter* b = AddFighter(*squad);
    Fighter* illusion = AddFighter(*squad, "FighterIllusionA");
    illusion->isIllusion = true;
    illusion->illusionExpiryTime = 1.0e9f;
    // With its owner nothing decays.
    squad->Update(0.5f);
    EXPECT_FLOAT_EQ(a->hullPoints, 100.0f);
    carrier->RemoveSquad(squad);
    EXPECT_EQ(squad->m_owner, nullptr);
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(squad));
    // 100 x 0.1 x 0.5 = 5 per fighter and pass; illusions do not decay.
    squad->Update(0.5f);
    EXPECT_FLOAT_EQ(a->hullPoints, 95.0f);
    EXPECT_FLOAT_EQ(b->hullPoints, 95.0f);
    EXPECT_FLOAT_EQ(illusion->hullPoints, 100.0f);
    // An expired illusion dies without death effects.
    illusion->illusionExpiryTime = -1.0f;
    squad->Update(0.5f);
    EXPECT_TRUE(illusion->IsDead);
    EXPECT_FALSE(illusion->shouldPlayDeathEffects);
    EXPECT_EQ(illusion->squad, nullptr);
    EXPECT_EQ(squad->fighters.Size(), 2);
    // The last real fighter dying releases the squad in the same call.
    a->hullPoints = 1.0f;
    b->hullPoints = 1.0f;
    squad->Update(0.5f);
    EXPECT_TRUE(a->IsDead);
    EXPECT_TRUE(a->shouldPlayDeathEffects);
    EXPECT_TRUE(squad->fighters.IsEmpty());
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(squad));
    EXPECT_FLOAT_EQ(squad->GetStat(IStats::StatType::NumFightersLost), 3.0f);
}

// The owner's statistics count a squad when it is made for its carrier and lose it when it
// is released without owner and fighters, the killer's counting it destroyed.
TEST_F(SquadTest, TheStatisticsCountASquadFromItsMakingToItsRelease) {
    auto count = [&](int player, int kind) {
        return Player(player).GetStats().playerEntityCounts.counts[kind][PlayerEntityCountType::AllSquads];
    };
    Squad* squad = NewSquad(*carrier);
    EXPECT_EQ(count(0, PlayerEntityCounts::kCreated), 1);
    EXPECT_EQ(count(0, PlayerEntityCounts::kCurrent), 1);
    Fighter* fighter = AddFighter(*squad);
    carrier->RemoveSquad(squad);
    CapitalShip* killer = NewCapitalShip(1);
    squad->RemoveFighter(fighter, killer);
    ASSERT_TRUE(game.GetGalaxy().IsEntityReleased(squad));
    EXPECT_EQ(count(0, PlayerEntityCounts::kLost), 1);
    EXPECT_EQ(count(0, PlayerEntityCounts::kCurrent), 0);
    EXPECT_EQ(count(1, PlayerEntityCounts::kKilled), 1);
}

// A squad's icon is a unit icon painted on its layer in the display colour, primary kind only.
TEST_F(SquadTest, TheMainViewIconPaintsOnItsLayerForThePrimaryKindOnly) {
    Squad* squad = NewSquad(*carrier);
    IMainViewIcon* icon = static_cast<Entity*>(squad)->GetIMainViewIconPtr();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsUnitIcon());
    ASSERT_NE(g_WindowPainter, nullptr);
    WindowPainter::LayeredItem item;
    icon->PaintIcon(item, Rectangle{0, 0, 6, 6}, 0.0f, 0.0f, 0.25f, 0);
    EXPECT_EQ(item.key, 26);
    ASSERT_EQ(item.entries.Size(), 1);
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(item.entries[0].index).colour, IMainViewIcon::GetIconColor(squad, 0.25f));
    ReportRecorder reports;
    WindowPainter::LayeredItem other;
    icon->PaintIcon(other, Rectangle{0, 0, 6, 6}, 0.0f, 0.0f, 1.0f, 1);
    EXPECT_EQ(other.entries.Size(), 0);
    EXPECT_FALSE(reports.IsEmpty());
}

TEST_F(SquadTest, TheParentIsTheCarriersWellWhileAFighterIsOut) {
    Squad* squad = NewSquad(*carrier);
    Fighter* fighter = AddFighter(*squad);
    EXPECT_EQ(squad->GetParent(), nullptr);
    fighter->SetIsDocked(false);
    squad->UpdateParent();
    EXPECT_EQ(squad->GetParent(), star);
    EXPECT_EQ(squad->GetFirstUndockedFighter(), fighter);
    fighter->SetIsDocked(true);
    squad->UpdateParent();
    EXPECT_EQ(squad->GetParent(), nullptr);
    // A selected squad whose fighters all dock leaves the selection.
    Testing::RecordingFocusTarget selection;
    fighter->SetIsDocked(false);
    squad->UpdateParent();
    selection.AddEntity(squad);
    squad->UpdateParent();
    EXPECT_TRUE(selection.IsSelected(squad)) << "a fighter is still out";
    fighter->SetIsDocked(true);
    squad->UpdateParent();
    EXPECT_FALSE(selection.IsSelected(squad));
    // A lost fighter goes to the squad's gravity well.
    fighter->SetIsDocked(false);
    squad->UpdateParent();
    squad->RemoveFighter(fighter, nullptr);
    EXPECT_EQ(fighter->GetParent(), star);
    EXPECT_EQ(fighter->squad, nullptr);
}

TEST_F(SquadTest, HullFractionCountsMissingFightersAtTheirDefinitionsMaximum) {
    carrier->floatModifiers[BuffEntityModifierType::FightersPerSquadron][0] = -2.0f;
    Squad* squad = NewSquad(*carrier);
    EXPECT_EQ(squad->GetMaxNumFighters(), 4);
    EXPECT_FLOAT_EQ(squad->GetHullPointsFraction(&game.GetGalaxy()), 0.0f);
    for (int i = 0; i < 3; ++i) AddFighter(*squad);
    EXPECT_FLOAT_EQ(squad->GetTotalHullPoints(), 300.0f);
    EXPECT_FLOAT_EQ(squad->GetMaxTotalHullPoints(&game.GetGalaxy()), 400.0f);
    EXPECT_FLOAT_EQ(squad->GetHullPointsFraction(&game.GetGalaxy()), 0.75f);
    AddFighter(*squad);
    EXPECT_FLOAT_EQ(squad->GetHullPointsFraction(&game.GetGalaxy()), 1.0f);
}

TEST_F(SquadTest, TheRecordRoundTripsKeepingTheFighterOrderAndTheChecksum) {
    Squad* squad = NewSquad(*carrier);
    Fighter* first = AddFighter(*squad);
    Fighter* second = AddFighter(*squad);
    squad->fighterConstructionPerc = 0.375f;
    squad->isOutlaw = true;
    squad->minorFactionPlayerIndex = 4;
    GalaxyBasis basis;
    basis.Pos.SetSectorPosition(Vector3(5.0f, 6.0f, -7.0f));
    squad->SetLastKnownBasis(basis);
    EXPECT_FLOAT_EQ(squad->ISpatial::basis.Pos.SectorPosition.x, 5.0f);

    auto* copy = static_cast<Squad*>(game.Create("SquadFighters"));
    auto* third = static_cast<Squad*>(game.Create("SquadFighters"));
    ReportRecorder reports;
    EXPECT_TRUE(game.RecordRoundTrips(*squad, *copy, *third));
    ASSERT_EQ(third->fighters.Size(), 2);
    EXPECT_EQ(third->GetFirstFighter(), first);
    EXPECT_EQ(*++third->fighters.Begin(), second);
    EXPECT_EQ(third->m_owner, carrier);
    auto* loaded = static_cast<Squad*>(game.Create("SquadFighters"));
    game.ReadRecord(game.RecordText([&](Archive& a) { squad->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), squad->ComputeCheckSum());
    EXPECT_EQ(game.CheckSumLine(*loaded), game.CheckSumLine(*squad));
    loaded->m_owner = nullptr;
    loaded->fighters.Clear();
    const std::u16string line = game.CheckSumLine(*squad);
    const std::u16string expected = u"Squad:" + std::u16string(StringConvert::FromUtf8(
                                                    std::to_string(static_cast<int>(squad->ComputeCheckSum())))) +
                                    u"\n";
    EXPECT_EQ(line.substr(0, expected.size()), expected);
    // Detach the loaded copies before they go, so that the carrier keeps only its own squad.
    copy->m_owner = nullptr;
    third->m_owner = nullptr;
    copy->fighters.Clear();
    third->fighters.Clear();
    EXPECT_TRUE(reports.IsEmpty());

    const std::string text = game.RecordText([&](Archive& a) { squad->Write(a); });
    EXPECT_NE(text.find("isOutlaw TRUE\nminorFactionPlayerIndex 4\n"), std::string::npos);
    EXPECT_NE(text.find("owner " + std::to_string(carrier->GetEntityID()) + "\nillusionOwner -1\n"), std::string::npos);
    EXPECT_NE(text.find("numFighters 2\nid " + std::to_string(first->GetEntityID()) + "\nid " +
                        std::to_string(second->GetEntityID()) + "\nlastKnownBasis\n"),
              std::string::npos);
    EXPECT_NE(text.find("fighterConstructionPerc 0.375000"), std::string::npos);
}

TEST_F(SquadTest, AScuttledSquadCountsDownInItsPassIsSavedAndThenLeavesTheGalaxy) {
    Squad* squad = NewSquad(*carrier);
    Entity* entity = squad;
    ASSERT_EQ(entity->GetIScuttlePtr(), static_cast<IScuttle*>(squad));
    EXPECT_FLOAT_EQ(squad->GetBaseScuttleTime(), 10.0f) << "the definition's scuttleTime";
    const uint32_t idle = squad->ComputeCheckSum();
    game.SetGameTick(0);
    squad->ToggleScuttle();
    ASSERT_TRUE(squad->IsScuttled());
    game.SetGameTick(300);
    EXPECT_NE(squad->ComputeCheckSum(), idle);

    // The count-down travels in the record, between the creator and the statistics.
    auto* loaded = static_cast<Squad*>(game.Create("SquadFighters"));
    game.ReadRecord(game.RecordText([&](Archive& a) { squad->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_TRUE(loaded->IsScuttled());
    EXPECT_EQ(loaded->ComputeCheckSum(), squad->ComputeCheckSum());
    loaded->m_owner = nullptr;
    const std::string text = game.RecordText([&](Archive& a) { squad->Write(a); });
    const size_t creator = text.find("createrEntityId");
    const size_t scuttled = text.find("IsScuttled TRUE\nScuttleTimer");
    ASSERT_NE(scuttled, std::string::npos);
    EXPECT_LT(creator, scuttled);
    EXPECT_LT(scuttled, text.find("owner "));

    // Its 50-tick pass runs the count-down first: before the time, the squad stays.
    squad->Update(0.5f);
    EXPECT_TRUE(squad->IsScuttled());
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(squad));
    game.SetGameTick(100000);
    squad->Update(0.5f);
    EXPECT_FALSE(squad->IsScuttled());
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(squad));
}

TEST_F(SquadTest, AnOlderSaveKeepsTheSquadLawfulAndAWrongOwnerTypeBecomesNull) {
    Squad* squad = NewSquad(*carrier);
    std::string text = game.RecordText([&](Archive& a) { squad->Write(a); });
    // Saves before 193 know neither the outlaw keys nor the abilities' source.
    for (const std::string key : {"isOutlaw FALSE\n", "minorFactionPlayerIndex -1\n", "abilitySourceType \"Internal\"\n"}) {
        ASSERT_NE(text.find(key), std::string::npos) << key;
        text.erase(text.find(key), key.size());
    }
    auto* loaded = static_cast<Squad*>(game.Create("SquadFighters"));
    loaded->isOutlaw = false;
    loaded->minorFactionPlayerIndex = -1;
    g_SaveGameVersion = 192;
    ReportRecorder reports;
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text, [&](Archive& a) { loaded->Read(a); });
    EXPECT_TRUE(reports.IsEmpty());

    EXPECT_EQ(loaded->m_owner, carrier);
    // A saved owner that is no squad owner is dropped.
    loaded->m_owner = star;
    loaded->CheckReferencesAfterLoad();
    EXPECT_EQ(reports.CountAsserts(u"m_owner->GetISquadOwnerPtr() != NULL"), 1);
    EXPECT_EQ(loaded->m_owner, nullptr);
    // The galaxy's pass after a saved game's references are resolved runs the same check.
    loaded->m_owner = star;
    loaded->GetIArchivePtr()->OnSavedReferencesResolved();
    EXPECT_EQ(reports.CountAsserts(u"m_owner->GetISquadOwnerPtr() != NULL"), 2);
    EXPECT_EQ(loaded->m_owner, nullptr);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The galaxy's 50-tick squad pass: the registered squad owners build, then every squad takes
// its step; a released owner leaves the owners' list.
TEST_F(SquadTest, TheGalaxysSquadPassStepsTheOwnersAndTheSquadsAndAReleasedOwnerLeavesIt) {
    Squad* squad = NewSquad(*carrier);
    Fighter* fighter = AddFighter(*squad);
    game.ProcessCreated();
    Galaxy& galaxy = game.GetGalaxy();
    EXPECT_TRUE(galaxy.m_SquadSystem.squadOwners.Contains(carrier));
    // A detached squad decays in the pass: 100 x 0.1 x 0.5 = 5.
    carrier->RemoveSquad(squad);
    {
        ReportRecorder quiet;  // the carrier's own squad types are not in these games
        game.SetGameTick(50);
        galaxy.Update(false);
    }
    EXPECT_FLOAT_EQ(fighter->hullPoints, 95.0f);
    galaxy.ReleaseEntity(carrier);
    galaxy.ProcessReleasedEntities();
    EXPECT_FALSE(galaxy.m_SquadSystem.squadOwners.Contains(carrier));
    carrier = nullptr;
}

// The pass keeps the place of a squad with a fighter out as its last known basis, the basis
// its saved record carries: a loaded squad stands where the squad stood.
TEST_F(SquadTest, TheSquadPassKeepsTheFightersPlaceAsTheSavedBasis) {
    Squad* squad = NewSquad(*carrier);
    Fighter* fighter = AddFighter(*squad);
    fighter->SetIsDocked(false);
    fighter->ISpatial::basis.Pos.SetSectorPosition(Vector3(120.0f, 30.0f, 45.0f));
    game.ProcessCreated();
    game.GetGalaxy().m_SquadSystem.Update();
    EXPECT_EQ(squad->ISpatial::basis.Pos.SectorPosition, Vector3(120.0f, 30.0f, 45.0f));
    EXPECT_EQ(squad->lastKnownBasis.Pos.SectorPosition, Vector3(120.0f, 30.0f, 45.0f));
    auto* loaded = static_cast<Squad*>(game.Create("SquadFighters"));
    game.ReadRecord(game.RecordText([&](Archive& a) { squad->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ISpatial::basis.Pos.SectorPosition, Vector3(120.0f, 30.0f, 45.0f));
    loaded->m_owner = nullptr;
    loaded->fighters.Clear();
}

// The pass keeps the last source orientation and its orthonormalized form: a source that
// turns (the lead fighter, the carrier once the fighter is docked), and turns back, gives the
// squad the orientation made afresh each time, bit for bit.
TEST_F(SquadTest, TheSquadPassOrientationFollowsEachTurnOfItsSource) {
    Squad* squad = NewSquad(*carrier);
    Fighter* fighter = AddFighter(*squad);
    fighter->SetIsDocked(false);
    game.ProcessCreated();
    const auto turned = [](float a, float b) {
        Matrix33 rot;
        rot.SetOrientation(Vector3(a, 0.2f, 1.0f), Vector3(0.1f, 1.0f, b));
        // Not quite orthonormal, as a source integrated over many ticks may be.
        rot.m[1] += 0.003f;
        rot.m[5] -= 0.002f;
        return rot;
    };
    const auto made = [](Matrix33 rot) { return rot.Orthonormalize(); };
    const Matrix33 first = turned(0.3f, 0.0f);
    const Matrix33 second = turned(-0.6f, 0.25f);
    struct Step {
        const char* what;
        bool docked;
        Matrix33 fighterRot;
        Matrix33 carrierRot;
        Matrix33 expected;
    };
    const Step steps[] = {
        {"the lead out", false, first, second, made(first)},
        {"the same again", false, first, second, made(first)},
        {"the lead turns", false, second, second, made(second)},
        {"the lead turns back", false, first, second, made(first)},
        {"docked: the carrier's", true, first, second, made(second)},
        {"the carrier turns", true, first, first, made(first)},
    };
    for (const Step& step : steps) {
        fighter->SetIsDocked(step.docked);
        fighter->ISpatial::basis.Rot = step.fighterRot;
        carrier->basis.Rot = step.carrierRot;
        // What the squad's place was given since does not stay.
        squad->ISpatial::basis.Rot = Matrix33::Identity();
        game.GetGalaxy().m_SquadSystem.Update();
        EXPECT_EQ(squad->ISpatial::basis.Rot, step.expected) << step.what;
        EXPECT_EQ(squad->lastKnownBasis.Rot, step.expected) << step.what;
    }
}

TEST_F(SquadTest, ASquadOfAReleasedCarrierLetsItGoAndKeepsItsWellOrGoesWithIt) {
    Squad* out = NewSquad(*carrier, 0);
    Fighter* fighter = AddFighter(*out);
    fighter->SetIsDocked(false);
    out->UpdateParent();
    Squad* docked = NewSquad(*carrier, 0);
    Fighter* inside = AddFighter(*docked);
    Squad* empty = NewSquad(*carrier, 1);
    // A squad that names the carrier without being in its lists (as a saved record may).
    auto* unlisted = static_cast<Squad*>(game.Create("SquadFighters"));
    unlisted->InitializeForOwner(carrier);
    unlisted->m_owner = carrier;
    AddFighter(*unlisted);
    game.ProcessCreated();
    ASSERT_EQ(out->GetParent(), star);
    Galaxy& galaxy = game.GetGalaxy();
    galaxy.ReleaseEntity(carrier);
    galaxy.ProcessReleasedEntities();
    carrier = nullptr;
    // No squad names the carrier any more; the one with a fighter out stays in the well.
    EXPECT_EQ(out->m_owner, nullptr);
    EXPECT_EQ(out->GetParent(), star);
    EXPECT_EQ(docked->m_owner, nullptr);
    EXPECT_EQ(docked->GetParent(), nullptr);
    EXPECT_EQ(inside->squad, docked);
    EXPECT_EQ(unlisted->m_owner, nullptr);
    // The squad without fighters went in the same pass.
    const Galaxy::EntityList& squads = galaxy.GetEntityListOfType(EntityType::Squad);
    EXPECT_FALSE(squads.Contains(empty));
    EXPECT_TRUE(squads.Contains(out));
    EXPECT_TRUE(squads.Contains(docked));
    // Detached, the squads decay in their pass: 100 x 0.1 x 0.5 = 5 (the fighter out in
    // space also regenerates a little in that tick).
    {
        ReportRecorder quiet;  // the squads' own types are not in these games
        game.SetGameTick(50);
        galaxy.Update(false);
    }
    EXPECT_FLOAT_EQ(inside->hullPoints, 95.0f);
    EXPECT_LT(fighter->hullPoints, 96.0f);
}

// Squads and fighters join and leave their owner's entity counts like every other unit: a
// squad as it is set up for its carrier and when it is let go without owner and fighters, a
// fighter as it joins its squad and when it dies.
TEST_F(SquadTest, SquadsAndFightersAreCountedInTheOwnersStatisticsBothWays) {
    using CT = PlayerEntityCountType;
    const auto& counts = Player(0).GetStats().playerEntityCounts.counts;
    const auto count = [&](int row, int type) { return counts[row][type]; };
    Squad* squad = NewSquad(*carrier);
    EXPECT_EQ(count(PlayerEntityCounts::kCreated, CT::AllSquads), 1);
    EXPECT_EQ(count(PlayerEntityCounts::kCurrent, CT::AllSquads), 1);
    EXPECT_EQ(count(PlayerEntityCounts::kCurrent, CT::SquadMineLayer), 1);
    Fighter* a = AddFighter(*squad);
    Fighter* b = AddFighter(*squad);
    EXPECT_EQ(count(PlayerEntityCounts::kCreated, CT::AllFighters), 2);
    EXPECT_EQ(count(PlayerEntityCounts::kCurrent, CT::AllFighters), 2);
    EXPECT_EQ(count(PlayerEntityCounts::kCurrent, CT::FighterCombat), 2);
    // Detached, the squad lives on while it has fighters.
    carrier->RemoveSquad(squad);
    EXPECT_EQ(count(PlayerEntityCounts::kCurrent, CT::AllSquads), 1);
    a->Kill(nullptr, true);
    b->Kill(nullptr, true);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(squad));
    for (int type : {CT::AllSquads, CT::SquadMineLayer, CT::AllFighters, CT::FighterCombat}) {
        EXPECT_EQ(count(PlayerEntityCounts::kCurrent, type), 0) << type;
    }
    EXPECT_EQ(count(PlayerEntityCounts::kLost, CT::AllSquads), 1);
    EXPECT_EQ(count(PlayerEntityCounts::kLost, CT::AllFighters), 2);
    // An empty squad let go by its carrier goes the same way.
    Squad* empty = NewSquad(*carrier);
    carrier->RemoveSquad(empty);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(empty));
    EXPECT_EQ(count(PlayerEntityCounts::kCreated, CT::AllSquads), 2);
    EXPECT_EQ(count(PlayerEntityCounts::kCurrent, CT::AllSquads), 0);
}

}  // namespace
}  // namespace Zorv
