// What a starbase's values come from: its upgrades' properties for hull, shields, armour,
// antimatter, trade and culture repel; its owner's research for weapon damage, targets per
// bank and fighters per squad; its buffs for squads, fighters and culture; and the antimatter
// it holds once it is finished.
#include "game/entity/types/planets/star_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/types/ships/star_base_upgrade.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A bare upgrade entity that hands itself to the interface as its entity, together with a
// definition owned by the test. It looks values up in that definition when asked instead of
// keeping its own, so the definition has to live at least as long as the track.
class UpgradeTrack : public Entity, public IStarBaseUpgrade {
public:
    explicit UpgradeTrack(const IStarBaseUpgradeDef* def) : IStarBaseUpgrade(this, def) {}
    ZV_ENTITY_PART(StarBaseUpgrade, IStarBaseUpgrade)
};

// The fixture gives an unfinished starbase exactly one upgrade, whose definition the test can
// rewrite at will. The starbase's list holds a raw pointer to the track, while the fixture owns
// both the track and its definition.
class StarBaseValues : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddTestPlayerDefinition("PlayerA");
        // With the count set to 0 the type brings no upgrades of its own, so the track added below
        // is the one source of upgrade values. The count and the two entries go in a single
        // replacement, because entries left behind a count of 0 would put the reader out of step.
        game.AddSampleDefinition("StarBaseA", "StarBase.entity",
                                 {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                                  {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType "
                                   "\"StarBaseUpgradeLogistics\"",
                                   "UpgradeTypeCount 0"}});
        game.LoadRegistry();
        // Property() indexes stages[0] without a check, so the stage has to exist before a test
        // writes its first value.
        upgradeDef.stages.resize(1);
        base = static_cast<StarBase*>(game.Create("StarBaseA"));
        ASSERT_NE(base, nullptr);
        track = std::make_unique<UpgradeTrack>(&upgradeDef);
        base->upgrades.Add(track.get());
    }
    void TearDown() override {
        // googletest runs TearDown even when the assertion in SetUp has failed, and then base is
        // still null. The list is emptied here because the track is destroyed with the fixture's
        // members, after this method.
        if (base != nullptr) base->upgrades.Clear();
        // Undoes both registrations made by Own(). Clearing them does no harm in tests that never
        // called it.
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
        g_MeshSystem->ClearMock();
    }
    // Returns a reference into the definition itself, so a write shows up at the starbase's next
    // read without adding the upgrade again.
    float& Property(int type) { return upgradeDef.stages[0].propertyValues[type]; }
    // Player 0 owns the starbase; its research as the test sets it.
    IPlayer& Own() {
        Entity* entity = game.Create("PlayerA");
        IPlayer& player = *entity->GetIPlayerPtr();
        // The player's index, its slot in normalPlayers and the starbase's playerOwnerIndex must
        // agree, all 0 here, because the starbase knows its owner by index and not by pointer.
        player.SetIndex(0);
        player.GetAlliance().SetPlayerCount(1);
        game.GetPlayerSystem().normalPlayers[0] = entity;
        game.GetPlayerSystem().allPlayers.Add(entity);
        base->playerOwnerIndex = 0;
        return player;
    }

    IStarBaseUpgradeDef upgradeDef;
    std::unique_ptr<UpgradeTrack> track;
    StarBase* base = nullptr;
};

TEST_F(StarBaseValues, HullShieldsArmourAntimatterAndTradeComeFromTheUpgradeProperties) {
    using P = StarBaseUpgradePropertyType;
    struct Case {
        int property;
        float value;
        std::function<float(const StarBase&)> read;
        const char* what;
    };
    // The values all differ, so a getter that reads another case's property returns a wrong number
    // instead of passing by chance.
    const std::vector<Case> cases = {
        {P::MaxHullPoints, 1200.0f, [](const StarBase& b) { return b.GetBaseMaxHullPoints(); }, "hull"},
        {P::MaxShieldPoints, 800.0f, [](const StarBase& b) { return b.GetBaseMaxShieldPoints(); }, "shields"},
        {P::HullPointRestoreRate, 3.0f, [](const StarBase& b) { return b.GetBaseHullPointRestoreRate(); }, "hull rate"},
        {P::ShieldPointRestoreRate, 4.0f, [](const StarBase& b) { return b.GetBaseShieldPointRestoreRate(); }, "shield rate"},
        {P::BaseArmorPoints, 6.0f, [](const StarBase& b) { return b.GetBaseArmor(); }, "armour"},
        {P::MaxShieldMitigation, 0.4f, [](const StarBase& b) { return b.GetBaseMaxMitigation(); }, "mitigation"},
        {P::MaxAntiMatterPoints, 300.0f, [](const StarBase& b) { return b.GetBaseMaxAntiMatter(); }, "antimatter"},
        {P::AntiMatterRestoreRate, 2.5f, [](const StarBase& b) { return b.GetBaseAntiMatterRestoreRate(); }, "antimatter rate"},
        {P::BaseTradeIncomeRate, 1.5f, [](const StarBase& b) { return b.GetBaseTradeIncome(); }, "trade"},
    };
    for (const Case& c : cases) {
        Property(c.property) = c.value;
        EXPECT_FLOAT_EQ(c.read(*base), c.value) << c.what;
    }
    // The loop leaves all its properties set, so the maximum of 300 still counts here. The trade
    // rate of 1.5 is set as well, yet it does not make trade active.
    EXPECT_TRUE(base->HasAntiMatterCapacity());
    EXPECT_FALSE(base->IsTradeActive()) << "under construction";
}

TEST_F(StarBaseValues, ItsCultureRepelAddsTheUpgradesEnemyRateToItsBuffs) {
    base->AddFloatModifier(BuffEntityModifierType::CultureRepelRateAdditive, 0.25f);
    Property(StarBaseUpgradePropertyType::EnemyCultureRepelRate) = 1.5f;
    const ICultureRepel& repel = *static_cast<Entity*>(base)->GetICultureRepelPtr();
    // 1.5 from the upgrade plus 0.25 from the buff.
    EXPECT_FLOAT_EQ(repel.GetCultureRepelRateAdditive(1, 0.0f), 1.75f);
    base->AddFloatModifier(BuffEntityModifierType::CultureRepelRateScalar, 1.0f);
    // The upgrade's 1.5 goes into the additive rate alone; here the answer is just the buff's 1.0.
    EXPECT_FLOAT_EQ(repel.GetCultureRepelRateScalar(1, 0.0f), 1.0f) << "no well: its own buffs only";
}

TEST_F(StarBaseValues, AnOwnedStarBaseTakesItsOwnersResearchIntoWeaponsAndFighters) {
    IPlayer& owner = Own();
    auto& research = owner.GetResearch().current.floatModifiers;
    research[ResearchFloatModifierType::StarBaseWeaponDamageAdjustment] = 0.5f;
    research[ResearchFloatModifierType::StarBaseWeaponTargetPerBankAdjustment] = 1.7f;
    research[ResearchFloatModifierType::WeaponTargetsPerBankAdjustmentCapitalShipsOrStarbases] = 2.2f;
    research[ResearchFloatModifierType::CarrierFightersPerSquadAdjustment] = 1.5f;
    base->AddFloatModifier(BuffEntityModifierType::FightersPerSquadron, 2.0f);
    struct Case {
        float upgradeDamage, multiplier;
    };
    // s = the upgrades' WeaponDamage + the research's 0.5.
    for (const Case& c : {Case{0.0f, 1.5f}, Case{-1.5f, 0.5f}, Case{-0.5f, 1.0f}, Case{-2.5f, 1.0f / 3.0f}}) {
        Property(StarBaseUpgradePropertyType::WeaponDamage) = c.upgradeDamage;
        EXPECT_FLOAT_EQ(base->GetWeaponDamageMultiplier(), c.multiplier) << c.upgradeDamage;
    }
    // 1.7 counts as 1 and 2.2 as 2. Rounding to the nearest would give 2 + 2 = 4.
    EXPECT_EQ(base->GetBonusTargetsPerBank(), 1 + 2) << "each research term floored on its own";
    // Unlike the targets per bank, this sum of buff and research keeps its fraction.
    EXPECT_FLOAT_EQ(base->GetFightersPerSquadAdjustment(), 2.0f + 1.5f);
}

TEST_F(StarBaseValues, AFinishedStarBaseStartsWithHalfItsAntimatterTimesItsRestorationBuffs) {
    Property(StarBaseUpgradePropertyType::MaxAntiMatterPoints) = 300.0f;
    base->AddFloatModifier(BuffEntityModifierType::AntimatterRestoration, 0.5f);
    EXPECT_EQ(base->GetAntiMatter(), 0.0f);
    base->CompleteConstruction(nullptr);
    EXPECT_TRUE(base->CanRestoreAntiMatter());
    EXPECT_FLOAT_EQ(base->GetAntiMatter(), 150.0f * 1.5f) << "half of 300, times 1 + 0.5";
    base->SetAntiMatter(250.0f);
    // The starting amount is added to what is held: 250 + 225 = 475, cut to 300. Replacing the 250
    // would have left 225.
    base->OnConstructionFinished(nullptr);
    EXPECT_FLOAT_EQ(base->GetAntiMatter(), 300.0f) << "never above the maximum";
}

}  // namespace
}  // namespace Zorv::Testing
