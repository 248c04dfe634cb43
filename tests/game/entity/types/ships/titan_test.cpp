// The titan entity and its titan part: parts, creation with its upgrade entities, values from
// the tables plus the upgrades, squad capacity, weapon multipliers, levels, death, the saved
// record and the checksum lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/checksum.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/types/ships/titan_def.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::RecordingGameEvents;
using Testing::ReportRecorder;

// Supplies titans that have been through creation, access to their definition for changing tables,
// and a direct way to set upgrade stages.
class TitanTest : public Testing::LargeShipTest {
protected:
    Titan* NewCreatedTitan(int owner = 0) {
        Titan* titan = NewTitan(owner);
        {
            ReportRecorder quiet;  // the sample's mesh entries name research absent here
            titan->OnCreated();
        }
        game.ProcessCreated();
        return titan;
    }
    // Casts away const so that a test can replace single tables. The change is made in the
    // definition itself, not in the titan, so any other titan using the same definition would see
    // it too.
    TitanDef& Definition(Titan& titan) { return const_cast<TitanDef&>(*titan.GetShipDef()); }
    // Sets the stage directly, without spending upgrade points. The entity must be a titan
    // upgrade, as the returned pointer is used unchecked.
    static void SetStage(Entity* upgrade, int stage) { upgrade->GetITitanUpgradePtr()->currentStage = stage; }
};

TEST_F(TitanTest, AnswersTheTitanPartsAndNotTheCapitalShipOnes) {
    Titan* titan = NewTitan();
    // The questions go through the Entity base, as they do for code that does not know the type.
    // Parts a titan lacks are answered with null.
    Entity* entity = titan;
    EXPECT_NE(entity->GetITitanPtr(), nullptr);
    EXPECT_NE(entity->GetITitanChangeMeshPtr(), nullptr);
    EXPECT_NE(entity->GetIExperiencePtr(), nullptr);
    EXPECT_EQ(entity->GetICapitalShipPtr(), nullptr);
    EXPECT_EQ(entity->GetICapitalShipChangeMeshPtr(), nullptr);
    EXPECT_EQ(titan->GetMaxNameLength(), 13);
}

TEST_F(TitanTest, CreationFillsTheTitanAndMakesOneUpgradePerNamedType) {
    Titan* titan = NewCreatedTitan();
    // The sample names three upgrade types, but the middle one is empty and makes no entity. The
    // hull upgrade, third in the definition, therefore stands at index 1 here, and index 2 gives
    // null.
    ASSERT_EQ(titan->upgrades.Size(), 2);
    EXPECT_EQ(std::u16string(titan->GetUpgrade(0)->GetDef()->name.GetName()), u"TitanUpgradeWeapons");
    EXPECT_EQ(std::u16string(titan->GetUpgrade(1)->GetDef()->name.GetName()), u"TitanUpgradeHull");
    EXPECT_EQ(titan->GetUpgrade(2), nullptr);
    EXPECT_EQ(titan->GetUpgrade(0)->GetITitanUpgradePtr()->titan, titan);
    // A titan starts at level 0 with two points already to spend.
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 2);
    EXPECT_FLOAT_EQ(titan->hullPoints, 8000.0f);
    EXPECT_FLOAT_EQ(titan->GetAntiMatter(), 600.0f);
    // Stage 0 grants nothing: the tables alone.
    EXPECT_FLOAT_EQ(titan->GetUpgradePropertyTotal(TitanUpgradePropertyType::MaxHullPoints), 0.0f);
    EXPECT_FLOAT_EQ(titan->GetBaseMaxHullPoints(), 8000.0f);
    // Releasing the titan releases its upgrades with it.
    Entity* first = titan->GetUpgrade(0);
    game.GetGalaxy().ReleaseEntity(titan);
    // The release is completed only by this call. After it, the old pointer is compared but never
    // dereferenced.
    game.GetGalaxy().ProcessReleasedEntities();
    for (Entity* upgrade : game.GetGalaxy().GetEntityListOfType(EntityType::TitanUpgrade)) EXPECT_NE(upgrade, first);
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::TitanUpgrade).Size(), 0);
}

TEST_F(TitanTest, UpgradesOfOneHundredAndFiftyAddToTheTable) {
    Titan* titan = NewCreatedTitan();
    SetStage(titan->GetUpgrade(0), 1);
    SetStage(titan->GetUpgrade(1), 1);
    // Both upgrades stand at stage 1 and the total is their sum. It comes on top of the level's
    // table value: 8000 + 150 = 8150.
    EXPECT_FLOAT_EQ(titan->GetUpgradePropertyTotal(TitanUpgradePropertyType::MaxHullPoints), 150.0f);
    EXPECT_FLOAT_EQ(titan->GetBaseMaxHullPoints(), 8000.0f + 150.0f);
    ReportRecorder reports;
    // An invalid type is reported once and gives 0, so a caller adding the total to a table value
    // gets the table value alone.
    EXPECT_FLOAT_EQ(titan->GetUpgradePropertyTotal(TitanUpgradePropertyType::Invalid), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"propertyType >= 0 && propertyType < TitanUpgradePropertyType::Count"), 1);
}

TEST_F(TitanTest, SquadCapacityFloorsTheTableAndTheBuffsApart) {
    Titan* titan = NewTitan();
    Definition(*titan).commandPoints = ExperienceLevelFloatTable(3.9f, 0.0f);
    titan->floatModifiers[BuffEntityModifierType::BonusMaxSquads][0] = 1.5f;
    // 3.9 is floored to 3 and 1.5 to 1, which gives 4. Flooring the sum of 5.4 would give 5.
    EXPECT_EQ(titan->GetMaxNumSquads(), 4);
}

TEST_F(TitanTest, TheDamageMultiplierIsASignedFactorOfTableAndUpgrades) {
    Titan* titan = NewCreatedTitan();
    TitanDef& def = Definition(*titan);
    def.weaponDamageIncreasePerc = ExperienceLevelFloatTable(0.2f, 0.0f);
    // A sum of zero or more is added to 1, and at stage 0 the upgrades contribute nothing: 1 + 0.2
    // = 1.2. A negative sum divides instead, so the factor stays above zero.
    EXPECT_FLOAT_EQ(titan->GetWeaponDamageMultiplier(), 1.2f);
    // Two upgrades at stage 1 add 0.1 each: -0.45 + 0.2 = -0.25 gives 1 / 1.25.
    def.weaponDamageIncreasePerc = ExperienceLevelFloatTable(-0.45f, 0.0f);
    SetStage(titan->GetUpgrade(0), 1);
    SetStage(titan->GetUpgrade(1), 1);
    EXPECT_NEAR(titan->GetWeaponDamageMultiplier(), 0.8f, 1e-6f);
    def.weaponCooldownDecreasePerc = ExperienceLevelFloatTable(0.2f, 0.0f);
    // A cooldown decrease divides as well: 0.2 gives 1 / 1.2, about 0.83, not 0.8. The upgrades
    // are still at stage 1 here but add nothing to this property.
    EXPECT_FLOAT_EQ(titan->GetWeaponCooldownMultiplier(), 1.0f / 1.2f);
}

TEST_F(TitanTest, LevelsGiveTwoPointsEachAndStopAtNine) {
    Titan* titan = NewCreatedTitan();
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    titan->RaiseExperienceLevel(3);
    // Raising the level directly also sets the points to the threshold of that level, 100 per
    // level.
    EXPECT_FLOAT_EQ(titan->ExperiencePoints, 300.0f);
    titan->ExperiencePoints = 399.0f;  // just below the threshold of level 3
    // Created after the raise to level 3, so only the two levels gained through experience are
    // recorded.
    RecordingGameEvents events;
    titan->AddExperience(150.0f);  // past 400 and 500
    EXPECT_EQ(titan->m_ExperienceLevel, 5);
    // Two from creation, 3 * 2 for the raise to level 3 and 2 * 2 for levels 4 and 5, which makes
    // 12. Crossing two thresholds in one gain still grants the points of each level and posts one
    // message for each.
    EXPECT_EQ(titan->m_UnspentUpgradePoints, 2 + 6 + 4);
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0].name, u"CapitalShipLevelUp");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_TITANLEVELEDUP");
    titan->RaiseExperienceLevel(9);
    titan->AddExperience(1000.0f);
    // Level 9 sets the points to 900, and the further 1000 are discarded.
    EXPECT_FLOAT_EQ(titan->ExperiencePoints, 900.0f);
    EXPECT_EQ(titan->m_ExperienceLevel, 9);
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(TitanTest, RaisingFromTwoToSixAddsEightPointsAndKeepsTheHullShare) {
    Titan* titan = NewCreatedTitan();
    titan->RaiseExperienceLevel(2);
    titan->hullPoints = titan->GetMaxHullPoints() * 0.5f;
    // Taken after the first raise, so that only the four levels from 2 to 6 count: 4 * 2 = 8.
    const int points = titan->m_UnspentUpgradePoints;
    titan->RaiseExperienceLevel(6);
    EXPECT_EQ(titan->m_UnspentUpgradePoints, points + 8);
    EXPECT_FLOAT_EQ(titan->ExperiencePoints, 600.0f);
    // The share is kept, not the amount: 4600 of 9200 at level 2 becomes 5800 of 11600 at level 6.
    EXPECT_FLOAT_EQ(titan->hullPoints, 0.5f * (8000.0f + 6 * 600.0f));
}

TEST_F(TitanTest, DeathLetsTheOwnerOrderANewTitanAndTellsTheLocalPlayer) {
    Titan* titan = NewCreatedTitan();
    // Set by hand, as the check below needs a true value that the death can clear.
    Player(0).hasTitan = true;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    RecordingGameEvents events;
    titan->Kill(nullptr, true);
    EXPECT_TRUE(titan->IsDead);
    EXPECT_FALSE(Player(0).hasTitan);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"PlayerTitanLost");
    EXPECT_EQ(events.events[0].argument, u"Colossus");
    // An enemy's titan posts nothing here.
    Titan* other = NewCreatedTitan(1);
    Player(1).hasTitan = true;
    other->Kill(nullptr, true);
    EXPECT_FALSE(Player(1).hasTitan);
    // The count still includes the first titan's message, so 1 means that the second death added
    // none, although it cleared its owner's flag.
    EXPECT_EQ(events.events.size(), 1u);
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(TitanTest, TheRecordKeepsTheTitanKeysAfterTheSquadsAndTheChecksum) {
    Titan* titan = NewCreatedTitan();
    titan->ExperiencePoints = 120.5f;
    titan->m_ExperienceLevel = 1;
    titan->m_IsAutoSpendAbilityPointsEnabled = true;
    titan->isOutlaw = true;
    const std::string text = game.RecordText([&](Archive& a) { titan->Write(a); });
    EXPECT_EQ(text.find("QueuedPurchasedLevels"), std::string::npos);
    // Matched as one piece, which fixes the order of the keys and leaves no room for another key
    // between them.
    EXPECT_NE(text.find("ExperiencePoints 120.500000\nExperienceLevel 1\nUnspentAbilityPoints 2\n"
                        "m_IsAutoSpendAbilityPointsEnabled TRUE\ntitanUpgrades\n"),
              std::string::npos);
    Titan* second = NewTitan(2);
    Titan* third = NewTitan(2);
    EXPECT_TRUE(game.RecordRoundTrips(*titan, *second, *third));
    // The record holds entity IDs, not upgrades, so the copy ends up pointing at the same upgrade
    // entity as the titan it was saved from.
    EXPECT_EQ(third->GetUpgrade(1), titan->GetUpgrade(1));
    Titan* loaded = NewTitan(2);
    // The same record once more in binary form; equal checksums stand for equal contents.
    game.ReadRecord(game.RecordText([&](Archive& a) { titan->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { loaded->Read(a); });
    EXPECT_EQ(loaded->ComputeCheckSum(), titan->ComputeCheckSum());
    // The terms are the hashed experience points, the level 1, the two unspent points, 1 for the
    // enabled auto-spend flag and the IDs of both upgrades. isOutlaw is set above but has no term
    // in this part.
    const uint32_t part = CheckSum::Fletcher32(120.5f) + 1u + 2u + 1u +
                          static_cast<uint32_t>(titan->GetUpgrade(0)->GetEntityID()) +
                          static_cast<uint32_t>(titan->GetUpgrade(1)->GetEntityID());
    EXPECT_EQ(titan->ITitan::GetCheckSum(), part);
    // The line prints the unsigned sum as a signed number, hence the cast to int in the expected
    // text.
    const std::u16string lines = game.CheckSumLine(*titan);
    EXPECT_NE(lines.find(u" , CA=" + StringConvert::FromUtf8(std::to_string(static_cast<int>(part))) + u" , "),
              std::u16string::npos);
    // The search starts at size - 2 to pass over the final newline. In "a\nb\n" it begins at index
    // 2, finds the newline at 1 and leaves "b\n".
    const std::u16string last = lines.substr(lines.rfind(u'\n', lines.size() - 2) + 1);
    EXPECT_EQ(last, u"ExP:" + StringConvert::FromUtf8(std::to_string(static_cast<int>(CheckSum::Fletcher32(120.5f)))) +
                        u" ExL:1 UAP:2\n");
    // Released with the titans, not twice: the copies hold the same upgrades.
    loaded->upgrades.Clear();
    second->upgrades.Clear();
    third->upgrades.Clear();
}

// The upgrades are released with the titan, so a loaded titan holds only titan upgrades:
// an entry that names no entity (reported by the resolution), one saved as none and one that
// names another kind of entity (a titan, reported) are all dropped once the references
// resolve, and the upgrade saved last is kept.
TEST_F(TitanTest, SavedUpgradesThatResolveToNoUpgradeAreDropped) {
    Titan* titan = NewCreatedTitan();
    Titan* stranger = NewTitan(1);
    const std::string text = game.RecordText([&](Archive& a) { titan->Write(a); });
    // Must match the writer's output exactly, tabs and key spelling included, or there is nothing
    // to replace; the assertion below then prints the whole record.
    const std::string saved = "titanUpgrades\n\tNumEntites 2\n\tEntityID " +
                              std::to_string(titan->GetUpgrade(0)->GetEntityID()) + "\n\tEntityID " +
                              std::to_string(titan->GetUpgrade(1)->GetEntityID()) + "\n";
    const size_t at = text.find(saved);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string edited = "titanUpgrades\n\tNumEntites 4\n\tEntityID 99999\n\tEntityID -1\n\tEntityID " +
                               std::to_string(stranger->GetEntityID()) + "\n\tEntityID " +
                               std::to_string(titan->GetUpgrade(1)->GetEntityID()) + "\n";
    Titan* loaded = NewTitan(2);
    ReportRecorder reports;
    game.ReadRecord("TXT\n" + std::string(text).replace(at, saved.size(), edited), [&](Archive& a) { loaded->Read(a); });
    // Asserted before the list is indexed. The upgrade saved as the fourth entry moves up to index
    // 0, so dropping entries leaves no gaps.
    ASSERT_EQ(loaded->upgrades.Size(), 1);
    EXPECT_EQ(loaded->GetUpgrade(0), titan->GetUpgrade(1));
    // Only 99999 causes this report; the entry of -1 is dropped silently. The report below comes
    // from the other titan, which resolves to an entity but is no upgrade.
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 1);
    EXPECT_EQ(reports.CountAsserts(u"upgrade->GetITitanUpgradePtr() != NULL"), 1);
    // The loaded titan shares the kept upgrade with the one saved.
    loaded->upgrades.Clear();
}

}  // namespace
}  // namespace Zorv
