// The fleet supply recounts of a player system pass: each player's ships that take supply are
// told side by side first, then added up in turn, as a recount asked on its own adds them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/parallel_loop.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_ship_recount_ahead.h"
#include "game/player/player_system.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

class ShipRecountTest : public CombatGalaxyTest {
protected:
    IPlayer& Player(int index) { return *game.GetGalaxy().GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr(); }
};

TEST_F(ShipRecountTest, TheToldShipsAreTheLivingOnesInListOrderAndAddUpAsARecountAlone) {
    std::vector<Frigate*> frigates;
    for (int i = 0; i < 6; ++i) frigates.push_back(MakeFrigate(i % 2, Vector3(100.0f * static_cast<float>(i), 0.0f, 600.0f)));
    RunTicks(2);
    for (Frigate* frigate : frigates) Player(frigate->playerOwnerIndex).GetEntities().ownedFrigates.PushBack(frigate);
    // Of player 0's: one dead, one that will expire; of player 1's: an outlaw.
    frigates[2]->GetIDamagePtr()->IsDead = true;
    frigates[4]->GetIDamagePtr()->ExpiryTime = 30.0f;
    frigates[1]->GetIOutlawPtr()->isOutlaw = true;
    const std::vector<std::vector<const EntityDef*>> expected = {
        {frigates[0]->GetDef()},
        {frigates[3]->GetDef(), frigates[5]->GetDef()},
    };
    for (int workers : {1, 4}) {
        ParallelLoop::SetWorkerCount(workers);
        std::vector<const PlayerEconomy*> economies = {&Player(0).GetEconomy(), &Player(1).GetEconomy()};
        {
            const ShipRecountAhead ahead(economies);
            for (int p = 0; p < 2; ++p) {
                const ShipRecountAhead::Told* told = ShipRecountAhead::Find(economies[static_cast<size_t>(p)]);
                ASSERT_NE(told, nullptr);
                EXPECT_TRUE(told->groups[0].empty() && told->groups[1].empty());
                EXPECT_EQ(told->groups[2], expected[static_cast<size_t>(p)]) << "player " << p << ", " << workers << " workers";
            }
        }
        EXPECT_EQ(ShipRecountAhead::Find(economies[0]), nullptr) << "only while the telling lives";
        // The pass's recount against one asked alone, slot for slot.
        game.GetGalaxy().GetPlayerSystem()->Update(Galaxy::kElapsedEvery100);
        for (int p = 0; p < 2; ++p) {
            const PlayerEconomyShipSlots passed = Player(p).shipSlots;
            Player(p).RecountShipSlots();
            EXPECT_EQ(passed.GetCheckSum(), Player(p).shipSlots.GetCheckSum()) << "player " << p;
            EXPECT_FLOAT_EQ(passed.supplySlotsUsedByFrigates, Player(p).shipSlots.supplySlotsUsedByFrigates);
        }
    }
    ParallelLoop::SetWorkerCount(0);
    // The check of debug builds: a ship that dies between the telling and the recount is
    // reported.
    for (const auto& a : quiet.Asserts()) EXPECT_EQ(a.find(u"told"), std::u16string::npos) << std::string(a.begin(), a.end());
    quiet.Clear();
    {
        const ShipRecountAhead ahead({&Player(0).GetEconomy()});
        frigates[0]->GetIDamagePtr()->IsDead = true;
        Player(0).RecountShipSlots();
        frigates[0]->GetIDamagePtr()->IsDead = false;
    }
#ifndef NDEBUG
    bool reported = false;
    for (const auto& a : quiet.Asserts()) reported = reported || a == u"the ships told for a recount are those it finds";
    EXPECT_TRUE(reported);
#endif
    quiet.Clear();
    frigates[2]->GetIDamagePtr()->IsDead = false;
    for (int p = 0; p < 2; ++p) Player(p).GetEntities().ownedFrigates.Clear();
    // The recounts found what was told (the fixture's frigates report their missing meshes).
    for (const auto& a : quiet.Asserts()) EXPECT_EQ(a.find(u"told"), std::u16string::npos) << std::string(a.begin(), a.end());
}


// Of a player's frigates only the living, lasting, lawful ones of its own take supply: a dead
// one, one that will expire, an outlaw and one a minor faction holds add nothing.
TEST_F(ShipRecountTest, OnlyLivingLastingLawfulOwnShipsTakeSupply) {
    std::vector<Frigate*> frigates;
    for (int i = 0; i < 5; ++i) frigates.push_back(MakeFrigate(0, Vector3(100.0f * static_cast<float>(i), 0.0f, 600.0f)));
    RunTicks(2);
    IPlayer& player = Player(0);
    player.GetEntities().ownedFrigates.PushBack(frigates[0]);
    player.RecountShipSlots();
    const float one = player.shipSlots.supplySlotsUsedByFrigates;
    ASSERT_GT(one, 0.0f) << "the sample frigate costs supply";
    EXPECT_EQ(player.shipSlots.usedCapitalShipSlots, 0);

    frigates[1]->GetIDamagePtr()->IsDead = true;
    frigates[2]->GetIDamagePtr()->ExpiryTime = 0.0f;  // expires: 0 or more
    frigates[3]->GetIOutlawPtr()->isOutlaw = true;
    ASSERT_NE(frigates[4]->GetIMinorFactionOwnedPtr(), nullptr);
    frigates[4]->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = 11;
    for (int i = 1; i < 5; ++i) player.GetEntities().ownedFrigates.PushBack(frigates[static_cast<size_t>(i)]);
    player.RecountShipSlots();
    EXPECT_FLOAT_EQ(player.shipSlots.supplySlotsUsedByFrigates, one);
    EXPECT_EQ(player.shipSlots.supplySlotsUsedByFrigateRequests, 0.0f);

    // Back to ordinary, each counts once more.
    frigates[1]->GetIDamagePtr()->IsDead = false;
    frigates[2]->GetIDamagePtr()->ExpiryTime = -1.0f;
    frigates[3]->GetIOutlawPtr()->isOutlaw = false;
    frigates[4]->GetIMinorFactionOwnedPtr()->minorFactionPlayerIndex = -1;
    player.RecountShipSlots();
    EXPECT_FLOAT_EQ(player.shipSlots.supplySlotsUsedByFrigates, 5.0f * one);
    player.GetEntities().ownedFrigates.Clear();
    quiet.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
