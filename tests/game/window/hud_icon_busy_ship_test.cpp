// The busy pulse under a ship's icon by what the ship is doing: the local player's ship pulses
// while it was recently damaged or docks, another player's never does, and any ship pulses for
// four game seconds after it became a rally target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/support/orders/order_type.h"
#include "game/player/hud_color.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/window/support/hud_icon.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class HUDIconBusyShip : public testing::Test {
protected:
    void SetUp() override {
        g_WindowPainter->Flush();
        game.AddPlayerDefinition();
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        {
            ReportRecorder quiet;  // the sample frigate names abilities this registry lacks
            game.LoadRegistry();
        }
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(3);
        game.AddBrushes({"Busy"});
        def = TheGame()->hudIconDef;
        saved = *def;
        def->isBusyDef.hudIconUnderlay.SetName(u"Busy");
        savedColours = *g_HUDColor;
        // Each pair a steady colour of its own: red tells the pair.
        for (int i = 0; i < HUDColor::kNumIsBusyTypes; ++i) {
            g_HUDColor->isBusyEntityUnderlayColors[i] = Color{static_cast<float>(i / 2) / 16.0f, 0.0f, 0.0f, 1.0f};
        }
        local = g_Game->GetPlayerSystem()->GetActivePlayerIndex();
        ship = game.CreateInGlobalGame("FrigateA");
        ASSERT_NE(ship, nullptr);
        ASSERT_NE(ship->GetIOrderPtr(), nullptr);
        ASSERT_NE(ship->GetIDamagePtr(), nullptr);
        ASSERT_NE(ship->GetIMainViewIconPtr(), nullptr);
        game.SetGameTick(1000);  // 10 game seconds
    }
    void TearDown() override {
        SetDamageData(nullptr);
        *def = saved;
        *g_HUDColor = savedColours;
        g_WindowPainter->Flush();
        game.StopGlobalGame();
        g_MeshSystem = previousMeshes;
    }
    // The pair the busy underlay pulses with; -1 without one.
    int Pair() {
        Color colour;
        Brush* brush = HUDIcon::GetIsBusyUnderlay(colour, ship, true, false, 1.0f);
        if (brush == nullptr) return -1;
        EXPECT_EQ(brush, game.FindBrush("Busy"));
        return static_cast<int>(std::lround(colour.r * 16.0f)) * 2;
    }
    void Own(int owner) { ship->GetIPlayerOwnedPtr()->playerOwnerIndex = owner; }

    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    HeadlessGame game;
    HUDIconDef* def = nullptr;
    HUDIconDef saved;
    HUDColor savedColours;
    int local = 0;
    Entity* ship = nullptr;
    DamageData damage;
};

TEST_F(HUDIconBusyShip, OwnShipsPulseWhileDamagedOrDockingAndAnyShipAfterARally) {
    using T = HUDColor::IsBusyType;
    const int other = local == 1 ? 2 : 1;
    Own(local);
    EXPECT_EQ(Pair(), -1) << "an idle ship";

    // Docking.
    IOrder::OrderSegment segment;
    segment.m_owner = ship;
    segment.m_order = OrderType::DOCK;
    ship->GetIOrderPtr()->PushNewOrder(segment, true, 0);
    ASSERT_EQ(ship->GetIOrderPtr()->GetCurrentOrderType(), OrderType::DOCK);
    EXPECT_EQ(Pair(), T::DockingMin);
    Own(other);
    EXPECT_EQ(Pair(), -1) << "another player's docking ship";
    Own(local);

    // Damaged a moment ago (within the 5 seconds that count as recent): the attack comes
    // before the docking.
    damage = GetDamageData();
    damage.considerBeingDamagedTime = 5.0f;
    SetDamageData(&damage);
    ship->GetIDamagePtr()->lastTimeDamaged = g_TimeSystem->GetGameSeconds() - 0.01f;
    ASSERT_TRUE(ship->GetIDamagePtr()->WasRecentlyDamaged());
    EXPECT_EQ(Pair(), T::AttackingMin);
    Own(other);
    EXPECT_EQ(Pair(), -1) << "another player's damaged ship";
    ship->GetIDamagePtr()->lastTimeDamaged = -1.0f;
    SetDamageData(nullptr);
    ship->GetIOrderPtr()->ClearOrders(0, false);

    // A rally target pulses for 4 game seconds, whoever owns it; never before the first rally.
    for (int owner : {local, -1}) {
        SCOPED_TRACE(owner);
        Own(owner);
        ship->GetIMainViewIconPtr()->ralliedToTime = -100.0f;
        EXPECT_EQ(Pair(), -1);
        ship->GetIMainViewIconPtr()->ralliedToTime = g_TimeSystem->GetGameSeconds() - 3.9f;
        EXPECT_EQ(Pair(), T::RalliedToMin);
        ship->GetIMainViewIconPtr()->ralliedToTime = g_TimeSystem->GetGameSeconds() - 4.1f;
        EXPECT_EQ(Pair(), -1);
    }
}

}  // namespace
}  // namespace Zorv::Testing
