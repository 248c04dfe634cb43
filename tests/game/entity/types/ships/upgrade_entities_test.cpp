// The starbase upgrade and titan upgrade entities: saved records with their owner reference
// one level deeper, checksums and the "SU=%d" line, and the HUD icons of the next stage.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/checksum.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/types/ships/star_base_upgrade.h"
#include "game/entity/types/ships/star_base_upgrade_def.h"
#include "game/entity/types/ships/titan_upgrade.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using CheckSum::Fletcher32;
using Testing::ReportRecorder;

// Sets up a game with one starbase upgrade and one titan upgrade definition. The entities are made
// directly, without a real starbase or titan, so records, checksums and icons can be tested on
// their own.
class UpgradeEntities : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("StarBaseUpgradeHull", "StarBaseUpgrade.entity");
        game.AddSampleDefinition("TitanUpgradeArmor", "TitanUpgrade.entity");
        // Stands in for the starbase or titan an upgrade belongs to: any entity with an identifier.
        game.AddSampleDefinition("QuestKill", "Quest.entity");
        // The order matters: definitions are added first, then loaded, and only then can the owner
        // be created from one of them.
        game.LoadRegistry();
        owner = game.Create("QuestKill");
    }
    StarBaseUpgrade* MakeStarBaseUpgrade() { return static_cast<StarBaseUpgrade*>(game.Create("StarBaseUpgradeHull")); }
    TitanUpgrade* MakeTitanUpgrade() { return static_cast<TitanUpgrade*>(game.Create("TitanUpgradeArmor")); }

    Entity* owner = nullptr;
};

TEST_F(UpgradeEntities, ATitanUpgradeWithoutTitanWritesMinusOneDeeperAndSumsToItsStage) {
    TitanUpgrade* upgrade = MakeTitanUpgrade();
    ASSERT_NE(upgrade, nullptr);
    upgrade->currentStage = 2;
    ReportRecorder reports;
    EXPECT_EQ(game.RecordText([&](Archive& a) { upgrade->Write(a); }), "titan\n\tentityID -1\ncurrentStage 2\n");
    // The -1 written for a missing titan is not part of the sum, which is the stage alone: 2 and
    // not 1.
    EXPECT_EQ(upgrade->ComputeCheckSum(), 2U);
    EXPECT_EQ(game.CheckSumLine(*upgrade), u"SU=2");

    upgrade->titan = owner;
    EXPECT_EQ(upgrade->ComputeCheckSum(), 2U + static_cast<uint32_t>(owner->GetEntityID()));
    TitanUpgrade* second = MakeTitanUpgrade();
    TitanUpgrade* third = MakeTitanUpgrade();
    // The reference is saved as an identifier and must come back as a pointer to the same owner,
    // which is checked on the last of the copies.
    EXPECT_TRUE(game.RecordRoundTrips(*upgrade, *second, *third));
    EXPECT_EQ(third->titan, owner);
    EXPECT_EQ(third->currentStage, 2);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(UpgradeEntities, AStarBaseUpgradeRecordRoundTripsWithItsTenQueueTimes) {
    // The tick must be set before the upgrade is made, because a new upgrade takes both of its
    // times from the game clock: tick 250 becomes 2.5.
    game.SetGameTick(250);
    StarBaseUpgrade* upgrade = MakeStarBaseUpgrade();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->prevQueuedTime, 2.5f);
    EXPECT_EQ(upgrade->nextQueuedTime, 2.5f);
    upgrade->starBase = owner;
    upgrade->currentStage = 1;
    upgrade->queuedStageCount = 1;
    upgrade->prevQueuedPerc = 0.25f;
    upgrade->nextQueuedPerc = 0.5f;
    upgrade->queuedTime[0] = 3.0f;
    ReportRecorder reports;
    // The expected text fixes the order of the keys as well as their values. The times come last,
    // behind their count.
    std::string expected = "starBase\n\tentityID " + std::to_string(owner->GetEntityID()) +
                           "\ncurrentStage 1\nqueuedStageCount 1\nprevQueuedPerc 0.250000\nprevQueuedTime 2.500000\n"
                           "nextQueuedPerc 0.500000\nnextQueuedTime 2.500000\nqueuedTimesCount 10\n"
                           "queuedTime 3.000000\n";
    // Only slot 0 was set, but the nine unused slots are written too, as zeros.
    for (int i = 1; i < 10; ++i) expected += "queuedTime 0.000000\n";
    EXPECT_EQ(game.RecordText([&](Archive& a) { upgrade->Write(a); }), expected);

    // Integers enter the sum as they are and floats through Fletcher32. The unused slots cannot be
    // left out: Fletcher32 of 0 is all ones, so each of the nine lowers the wrapped sum by one.
    uint32_t sum = static_cast<uint32_t>(owner->GetEntityID()) + 1U + 1U + Fletcher32(2.5f) + Fletcher32(0.5f) +
                   Fletcher32(2.5f) + Fletcher32(0.25f) + Fletcher32(3.0f) + 9U * Fletcher32(0.0f);
    EXPECT_EQ(upgrade->ComputeCheckSum(), sum);
    // The line prints the sum as a signed number, so one above 2147483647 shows as negative. The
    // cast to int reproduces that.
    EXPECT_EQ(game.CheckSumLine(*upgrade), u"SU=" + StringConvert::FromUtf8(std::to_string(static_cast<int>(sum))));

    StarBaseUpgrade* second = MakeStarBaseUpgrade();
    StarBaseUpgrade* third = MakeStarBaseUpgrade();
    EXPECT_TRUE(game.RecordRoundTrips(*upgrade, *second, *third));
    EXPECT_EQ(third->starBase, owner);
    EXPECT_EQ(third->ComputeCheckSum(), sum);
    EXPECT_TRUE(reports.IsEmpty());

    upgrade->starBase = nullptr;
    // Without a starbase just the identifier drops out of the sum; the unsigned subtraction stays
    // right even if the sum has wrapped.
    EXPECT_EQ(upgrade->ComputeCheckSum(), sum - static_cast<uint32_t>(owner->GetEntityID()));
}

TEST_F(UpgradeEntities, AQueueTimeCountOtherThanTenIsReportedAndTheRecordStaysInStep) {
    // One count above the ten slots and one below, since the reader has to stay in step in both
    // cases.
    for (int count : {12, 8}) {
        StarBaseUpgrade* upgrade = MakeStarBaseUpgrade();
        std::string text = "TXT\nstarBase\n\tentityID -1\ncurrentStage 0\nqueuedStageCount 0\nprevQueuedPerc 0\n"
                           "prevQueuedTime 0\nnextQueuedPerc 0\nnextQueuedTime 0\nqueuedTimesCount " +
                           std::to_string(count) + "\n";
        // Slot i gets i + 1, so a value in the wrong slot is noticed and a read slot cannot be
        // mistaken for an untouched one, which holds 0.
        for (int i = 0; i < count; ++i) text += "queuedTime " + std::to_string(i + 1) + ".000000\n";
        // This key shows where reading stopped. With 12 times the two surplus ones must be read
        // past; with 8 the reader must not go looking for a ninth and tenth.
        text += "after 9\n";
        ReportRecorder reports;
        int after = 0;
        game.ReadRecord(text, [&](Archive& a) {
            upgrade->Read(a);
            a.ReadInt(u"after", after);
        });
        EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1) << count;
        EXPECT_EQ(after, 9) << count;
        // For 12 the slots hold 1 to 10; for 8 they hold 1 to 8 and the last two stay 0.
        const int kept = count < 10 ? count : 10;
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(upgrade->queuedTime[i], i < kept ? static_cast<float>(i + 1) : 0.0f) << count << " " << i;
        }
    }
}

TEST_F(UpgradeEntities, HudIconsAreThoseOfTheNextStageClampedToTheLast) {
    // Builds the names of 18 brushes: two kinds, three stages and three icons. Each icon then has
    // a brush of its own, so an icon from the wrong stage or of the wrong size is told apart.
    std::vector<std::string> names;
    for (const char* kind : {"StarBase", "Titan"}) {
        for (int stage = 0; stage < 3; ++stage) {
            for (const char* icon : {"HudIcon", "SmallHudIcon", "InfoCardIcon"}) {
                names.push_back(std::string(kind) + "UpgradeStage" + std::to_string(stage) + icon);
            }
        }
    }
    game.AddBrushes(names);
    ReportRecorder reports;
    TitanUpgrade* titan = MakeTitanUpgrade();
    EXPECT_EQ(titan->GetHudIcon(), game.FindBrush("TitanUpgradeStage1HudIcon"));
    EXPECT_EQ(titan->GetSmallHudIcon(), game.FindBrush("TitanUpgradeStage1SmallHudIcon"));
    EXPECT_EQ(titan->GetInfoCardIcon(), game.FindBrush("TitanUpgradeStage1InfoCardIcon"));
    // The next stage would be 3, which is clamped to 2, so a finished track goes on showing its
    // last icon.
    titan->currentStage = 2;  // the last stage
    EXPECT_EQ(titan->GetHudIcon(), game.FindBrush("TitanUpgradeStage2HudIcon"));

    StarBaseUpgrade* base = MakeStarBaseUpgrade();
    EXPECT_EQ(base->GetHudIcon(), game.FindBrush("StarBaseUpgradeStage1HudIcon"));
    // Queued stages count, and so do the changes sent but not carried out yet.
    base->queuedStageCount = 1;
    // Current stage 0 plus one queued makes stage 2 the next one.
    EXPECT_EQ(base->GetHudIcon(), game.FindBrush("StarBaseUpgradeStage2HudIcon"));
    base->queuedStageCount = 0;
    base->pendingQueueChanges.Add(1);
    EXPECT_EQ(base->GetInfoCardIcon(), game.FindBrush("StarBaseUpgradeStage2InfoCardIcon"));
    // The simulation's view leaves out the change still pending, so its next stage is 1 while the
    // icon above already shows stage 2.
    EXPECT_EQ(base->GetNextStageDef(UISimulationContext::Simulation), &base->def->stages[1]);
    // With the pending change still there the next stage would be 4, so the clamp must hold for
    // more than one step past the end.
    base->currentStage = 2;
    EXPECT_EQ(base->GetSmallHudIcon(), game.FindBrush("StarBaseUpgradeStage2SmallHudIcon"));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(UpgradeEntities, UpgradeDefinitionsKeepOnlyTheirStagesAndIgnoreIconKeys) {
    // The replacement puts a hudIcon key at the top level of the file, right behind the entity
    // type.
    game.AddSampleDefinition("StarBaseUpgradeIcons", "StarBaseUpgrade.entity",
                             {{"entityType \"StarBaseUpgrade\"\n", "entityType \"StarBaseUpgrade\"\nhudIcon \"Top\"\n"}});
    ReportRecorder reports;
    // SetUp has already loaded the registry, so the definition added here is picked up only by
    // unloading and loading it again.
    game.UnloadRegistry();
    game.LoadRegistry();
    EntityDefName name(u"StarBaseUpgradeIcons");
    const EntityDef* def = game.GetRegistry().GetEntityDefByName(name);
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(static_cast<const StarBaseUpgradeDef*>(def)->hud.hudIcon.IsEmpty());
}

}  // namespace
}  // namespace Zorv
