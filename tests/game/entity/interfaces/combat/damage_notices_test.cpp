// The damage part's lasting hull-damage effects and its notices to the local player.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/damage_data.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

DamageInfo Hit(float amount) {
    return DamageInfo(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_SHIELDS_AND_HULL, DamageApplyType::BACKLOADED,
                      DamageType::ENERGY, WeaponClassType::BEAM, amount);
}

class DamageNoticesTest : public testing::Test {
protected:
    DamageNoticesTest() {
        PersistentDamageEffectDefinition burning;
        burning.maxNumEffects = 3;
        burning.minHullDamagePercentage = 0.5f;
        data.persistentHullDamageEffects.push_back(burning);
        for (int a = 0; a < DamageData::kAttackTypeCount; ++a) {
            for (int r = 0; r < DamageData::kArmorTypeCount; ++r) data.damagePercentBonus[a][r] = 1.0f;
        }
        SetDamageData(&data);
        ship.maxHullPoints = ship.hullPoints = 1000.0f;
        ship.maxShieldPoints = 100.0f;
    }
    ~DamageNoticesTest() override {
        SetDamageData(nullptr);
        for (auto& list : ship.persistentEffects.m_effectsPerDef) {
            for (AttachedEffect* effect : list) effect->ClearReference();
            list.clear();
        }
    }

    HeadlessGame game;
    DamageData data;
    CombatTestEntity ship{1};
};

TEST_F(DamageNoticesTest, TheHullDamageDecidesHowManyLastingEffectsAreShown) {
    struct Case {
        float hull;
        int allowed;
    };
    for (const Case& c : {Case{1000.0f, 0}, Case{500.0f, 0}, Case{250.0f, 2}, Case{0.0f, 3}}) {
        ship.hullPoints = c.hull;
        EXPECT_EQ(ship.GetAllowedPersistentEffects(0), c.allowed) << c.hull;
    }
    EXPECT_EQ(ship.GetAllowedPersistentEffects(1), 0);  // no such definition
    data.persistentHullDamageEffects[0].minHullDamagePercentage = 0.0f;
    EXPECT_EQ(ship.GetAllowedPersistentEffects(0), 0);
}

TEST_F(DamageNoticesTest, ARepairedHullShedsOneEffectPerUpdateOldestFirst) {
    std::vector<std::unique_ptr<AttachedEffect>> effects;
    ship.hullPoints = 0.0f;
    for (int i = 0; i < 3; ++i) {
        effects.push_back(std::make_unique<AttachedEffect>());
        ship.AddCreatedPersistentEffect(0, effects.back().get());
        EXPECT_EQ(effects.back()->GetReference(), &ship.persistentEffects);
    }
    ship.hullPoints = 1000.0f;
    std::vector<AttachedEffect*> expected{effects[1].get(), effects[2].get()};
    ship.FastUpdate();
    EXPECT_EQ(ship.GetPersistentEffects().m_effectsPerDef[0], expected);
    EXPECT_EQ(effects[0]->GetReference(), nullptr);
    ship.FastUpdate();
    ship.FastUpdate();
    EXPECT_TRUE(ship.GetPersistentEffects().m_effectsPerDef[0].empty());

    // An effect that ends by itself leaves its list.
    ship.hullPoints = 0.0f;
    ship.AddCreatedPersistentEffect(0, effects[0].get());
    effects[0].reset();
    EXPECT_TRUE(ship.GetPersistentEffects().m_effectsPerDef[0].empty());
}

TEST_F(DamageNoticesTest, AnUndamagedHullGetsNoEffectFromACriticalHit) {
    ship.AddPersistentDamageEffect(nullptr, GalaxyPositionOffset(), GalaxyOrientation(), 0.0f);
    EXPECT_TRUE(ship.GetPersistentEffects().m_effectsPerDef[0].empty());
}

TEST_F(DamageNoticesTest, ALocalCapitalShipFlagshipWithoutShieldsRaisesBothShieldNotices) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    Entity* player = game.Create("PlayerA");
    ASSERT_NE(player, nullptr);
    player->GetIPlayerPtr()->SetIndex(0);
    PlayerSystem& players = game.GetPlayerSystem();
    players.BuildAllPlayers();
    players.normalPlayers[0] = player;
    players.SetActivePlayerIndex(0);
    player->GetIPlayerPtr()->GetEntities().m_pFlagship = &ship;
    ship.SetGalaxy(&game.GetGalaxy());
    ship.playerOwnerIndex = 0;
    ship.shieldPoints = 0.0f;

    RecordingGameEvents events;
    ship.ApplyDamage(nullptr, false, true, Hit(100.0f), 100.0f);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"PlayerFlagshipUnderAttack", u"PlayerFlagshipShieldsDown",
                                                           u"PlayerCapitalShipShieldsDown"}));
    events.events.clear();
    ship.ApplyDamage(nullptr, false, true, Hit(450.0f), 450.0f);
    EXPECT_EQ(events.Names(),
              (std::vector<std::u16string>{u"PlayerFlagshipUnderAttack", u"PlayerFlagshipShieldsDown",
                                           u"PlayerFlagshipHullSeverelyDamaged", u"PlayerCapitalShipShieldsDown",
                                           u"PlayerCapitalShipHullSeverelyDamaged"}));

    // Another player's ship tells the local player nothing.
    events.events.clear();
    ship.playerOwnerIndex = 1;
    ship.ApplyDamage(nullptr, false, true, Hit(10.0f), 10.0f);
    EXPECT_TRUE(events.events.empty());
    player->GetIPlayerPtr()->GetEntities().m_pFlagship = nullptr;
    ship.SetGalaxy(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
