// The starbase entity: squads from upgrades and buffs, the experience of a partly built
// starbase, half its antimatter at completion, its death with and without a usable
// explosion, the record across versions with a mesh level of -1, and the checksum lines.
#include "game/entity/types/planets/star_base.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_library.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/types/planets/star_base_def.h"
#include "game/render/effect/explosion_effect_def.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::string ExplosionDefinition(float totalPlayTime) {
    return "\texplosionEffectDef\n\t\ttotalPlayTime " + std::to_string(totalPlayTime) +
           "\n\t\tmakeMeshInvisibleTime 1.5\n\t\tsubExplosionCount 0\n";
}

// One upgrade track with one stage whose values the test sets.
class UpgradeTrack : public Entity, public IStarBaseUpgrade {
public:
    explicit UpgradeTrack(const IStarBaseUpgradeDef* def) : IStarBaseUpgrade(this, def) {}
    ZV_ENTITY_PART(StarBaseUpgrade, IStarBaseUpgrade)
};

class StarBaseEntity : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        const Edits common = {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                              {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType \"StarBaseUpgradeLogistics\"",
                               "UpgradeTypeCount 0"}};
        game.AddSampleDefinition("StarBaseA", "StarBase.entity", common);
        Edits none = common;
        none.push_back({"ExplosionName \"StarBaseExplosion\"", "ExplosionName \"Missing\""});
        game.AddSampleDefinition("StarBaseNoBlast", "StarBase.entity", none);
        game.WriteDataFile("GameInfo/Explosions.ExplosionData",
                           "TXT2\nVyreArchiveVersion 194\nexplosionEffectGroupCount 1\n"
                           "explosionEffectGroup\n\tgroupName \"StarBaseExplosion\"\n\texplosionEffectDefCount 1\n" +
                               ExplosionDefinition(3.0f));
        game.LoadRegistry();
        explosions.Load();
        g_ExplosionEffectSystem = &explosions;
    }
    void TearDown() override {
        g_ExplosionEffectSystem = nullptr;
        g_MeshSystem->ClearMock();
    }
    using Edits = std::vector<std::pair<std::string, std::string>>;
    StarBase* Make(const char* name = "StarBaseA") { return static_cast<StarBase*>(game.Create(name)); }

    ExplosionEffectSystem explosions;
};

TEST_F(StarBaseEntity, AStarBaseAnswersItsPartsAndCountsSquadsFromUpgradesAndBuffs) {
    StarBase* base = Make();
    ASSERT_NE(base, nullptr);
    Entity* entity = base;
    EXPECT_EQ(entity->GetIStarBasePtr(), static_cast<IStarBase*>(base));
    EXPECT_EQ(entity->GetIBuildOverTimePtr(), static_cast<IBuildOverTime*>(base));
    EXPECT_EQ(entity->GetICultureRepelPtr(), static_cast<ICultureRepel*>(base));
    EXPECT_EQ(base->GetMaxNameLength(), 13);
    EXPECT_EQ(base->GetMaxNumSquads(), 0);
    base->AddFloatModifier(BuffEntityModifierType::BonusMaxSquads, 1.5f);
    EXPECT_EQ(base->GetMaxNumSquads(), 1) << "floor of the buffs' sum";
}

TEST_F(StarBaseEntity, SquadsAreTheFlooredUpgradeValuePlusTheFlooredBuffBonus) {
    IStarBaseUpgradeDef def;
    def.stages.resize(1);
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxNumSquads] = 2.9f;
    def.xpModifier = 10.0f;
    UpgradeTrack track(&def);
    StarBase* base = Make();
    base->upgrades.Add(&track);
    base->AddFloatModifier(BuffEntityModifierType::BonusMaxSquads, 1.5f);
    EXPECT_EQ(base->GetMaxNumSquads(), 3);
    EXPECT_FLOAT_EQ(base->GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxNumSquads), 2.9f);

    // A reference that names no upgrade is dropped after a load, with a report.
    Entity plain;
    base->upgrades.Add(&plain);
    ReportRecorder reports;
    base->CheckReferencesAfterLoad();
    EXPECT_EQ(base->upgrades.Size(), 1);
    EXPECT_EQ(reports.CountAsserts(u"upgrade->GetIStarBaseUpgradePtr() != NULL"), 1);
    base->upgrades.Clear();
}

TEST_F(StarBaseEntity, APartlyBuiltStarBaseIsWorthItsShareOfTheExperience) {
    StarBase* base = Make();
    base->prevConstructionPerc = 0.4f;
    base->nextConstructionPerc = 0.6f;
    base->prevConstructionPercTime = 0.0f;
    base->nextConstructionPercTime = 10.0f;
    game.SetGameTick(1000);
    EXPECT_FLOAT_EQ(base->GetConstructionPerc(), 0.4f);
    EXPECT_FLOAT_EQ(base->GetExperienceLevelConstant(), 300.0f * 0.4f);
    base->CompleteConstruction(nullptr);
    EXPECT_EQ(base->GetExperienceLevelConstant(), 300.0f);
}

TEST_F(StarBaseEntity, WithDeathEffectsItStaysUntilTheExplosionHasPlayedAndDetonatesOnce) {
    StarBase* base = Make();
    base->Kill(nullptr, true);
    base->OnDeathFinished(1.0f);
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(base));
    EXPECT_FALSE(base->HasDetonated());
    base->OnDeathFinished(1.0f);
    EXPECT_TRUE(base->HasDetonated()) << "past makeMeshInvisibleTime";
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(base));
    base->OnDeathFinished(1.0f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(base)) << "totalPlayTime reached";
}

TEST_F(StarBaseEntity, WithoutAUsableExplosionOrWithoutDeathEffectsItIsReleasedAtTheFirstPass) {
    StarBase* missing = Make("StarBaseNoBlast");
    missing->Kill(nullptr, true);
    missing->OnDeathFinished(0.5f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(missing));
    StarBase* quiet = Make();
    quiet->Kill(nullptr, false);
    quiet->OnDeathFinished(0.5f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(quiet));
}

TEST_F(StarBaseEntity, TheRecordRoundTripsAndAnUnsetMeshLevelNeedsNoSetUp) {
    StarBase* base = Make();
    base->name = u"Bastion";
    base->minorFactionPlayerIndex = 2;
    base->orbitVelocity = Vector3(4.0f, 5.0f, 6.0f);
    StarBase* second = Make();
    StarBase* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*base, *second, *third));
    EXPECT_EQ(std::u16string(third->name.CStr()), u"Bastion");
    EXPECT_EQ(third->minorFactionPlayerIndex, 2);
    EXPECT_EQ(third->meshIndex, -1);
    EXPECT_FALSE(third->NeedsMeshSetupAfterLoad());
    EXPECT_EQ(third->ComputeCheckSum(), base->ComputeCheckSum());

    std::string text = game.RecordText([&](Archive& a) { base->Write(a); });
    const std::string key = "minorFactionPlayerIndex 2\n";
    text.erase(text.find(key), key.size());
    const std::string source = "abilitySourceType \"Internal\"\n";
    text.erase(text.find(source), source.size());
    StarBase* old = Make();
    g_SaveGameVersion = 192;
    game.ReadRecord(TextRecordFile(text), [&](Archive& a) { old->Read(a); });
    g_SaveGameVersion = -1;
    EXPECT_EQ(old->minorFactionPlayerIndex, -1);
    EXPECT_EQ(std::u16string(old->name.CStr()), u"Bastion");
}

TEST_F(StarBaseEntity, TheLogLineShowsEveryFieldWithBeAlwaysZero) {
    StarBase* base = Make();
    const std::u16string line = game.CheckSumLine(*base);
    EXPECT_EQ(line.rfind(u"Ba=", 0), 0u) << StringConvert::ToUtf8(line);
    EXPECT_NE(line.find(u" , BE=0 , DA="), std::u16string::npos);
    EXPECT_NE(line.find(u"\nISB:0"), std::u16string::npos);
    const StarBase* other = Make("StarBaseNoBlast");
    EXPECT_NE(other->ComputeCheckSum(), base->ComputeCheckSum()) << "the explosion term";
}

TEST_F(StarBaseEntity, ItsTradePortTradesOnceBuiltByTheAbsoluteUpgradeRateAndIsInItsRecordAndChecksum) {
    StarBase* base = Make();
    Entity* entity = base;
    ASSERT_EQ(entity->GetITradePortPtr(), static_cast<ITradePort*>(base));
    EXPECT_EQ(base->GetCargoShipController().GetMaxCargoShipCount(), 2) << "the definition's cargo ships";
    IStarBaseUpgradeDef def;
    def.stages.resize(1);
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = -0.5f;
    // Hull to survive its completion.
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxHullPoints] = 100.0f;
    UpgradeTrack track(&def);
    base->upgrades.Add(&track);
    EXPECT_FLOAT_EQ(base->GetBaseTradeIncome(), -0.5f);
    EXPECT_FALSE(base->IsTradeActive()) << "under construction";
    base->CompleteConstruction(nullptr);
    EXPECT_TRUE(base->IsTradeActive()) << "a negative rate counts by its size";
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = 0.0f;
    EXPECT_FALSE(base->IsTradeActive());
    base->upgrades.Clear();

    // The controller's ships and respawn time: after the upgrades in the record, in the
    // checksum's TP term.
    StarBase* ship = Make();
    const uint32_t before = base->ComputeCheckSum();
    base->GetCargoShipController().AddCargoShip(ship);
    EXPECT_EQ(base->ComputeCheckSum(), before + static_cast<uint32_t>(ship->GetEntityID()));
    const std::string text = game.RecordText([&](Archive& a) { base->Write(a); });
    const size_t upgrades = text.find("starBaseUpgrades");
    const size_t cargo = text.find("cargoShips");
    ASSERT_NE(cargo, std::string::npos) << text;
    EXPECT_LT(upgrades, cargo);
    EXPECT_LT(cargo, text.find("cargoShipRespawnTime"));
    StarBase* second = Make();
    StarBase* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*base, *second, *third));
    ASSERT_EQ(third->GetCargoShipController().GetCargoShipCount(), 1);
    EXPECT_EQ(*third->GetCargoShipController().GetCargoShips().Begin(), ship);
    EXPECT_EQ(third->ComputeCheckSum(), base->ComputeCheckSum());
    const std::u16string line = game.CheckSumLine(*base);
    const std::u16string tp = u" , TP=" + StringConvert::FromUtf8(std::to_string(base->GetTradePortCheckSum())) + u" , ";
    EXPECT_NE(line.find(tp), std::u16string::npos) << StringConvert::ToUtf8(line);
    for (StarBase* each : {base, second, third}) each->GetCargoShipController().RemoveCargoShip(ship);
}

}  // namespace
}  // namespace Zorv::Testing
