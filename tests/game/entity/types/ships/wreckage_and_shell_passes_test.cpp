// The galaxy's wreckage and shell passes on real ship types: a dying capital ship at a planet
// leaves its owner's random pieces and its own specific ones (a one-name list always gives
// that name; no owner leaves only the specific ones; away from an orbit body nothing), the
// debris updater releases spent pieces within 10 ticks and visits 2 or 3 of 25 per tick, and
// a cannon shell speeds up, flies and hits in the update that would carry it past its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time/time_system.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/types/ships/cannon_shell.h"
#include "game/entity/types/ships/debris.h"
#include "game/entity/types/ships/space_mine.h"
#include "game/galaxy/galaxy.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

MotionParts BodyParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = true;
    return parts;
}

std::u16string Text(const Char* text) { return std::u16string(text); }

class WreckagePassesTest : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("DebrisA", "Debris.entity");
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        game.AddSampleDefinition("ShellA", "CannonShell.entity",
                                 {{"buffToApplyOnImpact \"BuffShellImpact\"", "buffToApplyOnImpact \"BuffQuiet\""}});
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        names.debrisDefName = EntityDefName(u"DebrisA");
        SetMiscEntityDefNames(&names);
        planet.SetGalaxy(&game.GetGalaxy());
        planet.Buffs();
        game.GetPlayerSystem().SetActivePlayerIndex(0);
        g_TimeSystem->SetGameTime(1000, 10.0f);
    }
    void TearDown() override {
        game.ReleaseAll();
        SetMiscEntityDefNames(nullptr);
        g_TimeSystem->SetGameTime(0, 0.0f);
        LargeShipTest::TearDown();
    }
    // The pieces made since the last processing, in creation order.
    std::vector<Debris*> NewPieces() {
        std::vector<Debris*> pieces;
        for (Entity* entity : game.GetGalaxy().GetCreatedEntities()) {
            if (entity->GetIDebrisPtr() != nullptr) pieces.push_back(static_cast<Debris*>(entity));
        }
        return pieces;
    }

    MiscEntityDefNames names;
    MotionTestEntity planet{700, BodyParts()};
};

TEST_F(WreckagePassesTest, ADyingShipLeavesItsOwnersRandomPiecesThenItsSpecificOnes) {
    game.GetGalaxy().ProcessCreatedEntities();
    CapitalShip* ship = NewCapitalShip(1);
    ship->SetParent(&planet);
    ship->basis.Pos.SetSectorPosition(Vector3(10.0f, 20.0f, 30.0f));
    game.GetGalaxy().ProcessCreatedEntities();
    game.GetGalaxy().m_DebrisSystem.CreateDebrisForDeadEntity(ship);
    const std::vector<Debris*> pieces = NewPieces();
    // The sample: two large and five small random pieces, then "DebrisA" and "DebrisB"; the
    // race lists hold two large names and one small name.
    ASSERT_EQ(pieces.size(), 9u);
    for (int i = 0; i < 2; ++i) {
        const std::u16string name = Text(pieces[i]->GetMeshName());
        EXPECT_TRUE(name == u"Debris_TechLarge0" || name == u"Debris_TechLarge1") << i;
    }
    for (int i = 2; i < 7; ++i) EXPECT_EQ(Text(pieces[i]->GetMeshName()), u"Debris_TechSmall0") << i;
    EXPECT_EQ(Text(pieces[7]->GetMeshName()), u"DebrisA");
    EXPECT_EQ(Text(pieces[8]->GetMeshName()), u"DebrisB");
    for (Debris* piece : pieces) {
        EXPECT_EQ(piece->GetParent(), &planet);
        EXPECT_EQ(piece->playerOwnerIndex, 1);
        EXPECT_GT(piece->lifetime, 0.0f) << "started from the wreck";
    }

    // Without an owner only the specific pieces; away from any orbit body none at all.
    game.GetGalaxy().ProcessCreatedEntities();
    CapitalShip* ownerless = NewCapitalShip(-1);
    ownerless->SetParent(&planet);
    game.GetGalaxy().ProcessCreatedEntities();
    game.GetGalaxy().m_DebrisSystem.CreateDebrisForDeadEntity(ownerless);
    const std::vector<Debris*> specific = NewPieces();
    ASSERT_EQ(specific.size(), 2u);
    EXPECT_EQ(Text(specific[0]->GetMeshName()), u"DebrisA");
    game.GetGalaxy().ProcessCreatedEntities();
    CapitalShip* adrift = NewCapitalShip(1);
    game.GetGalaxy().ProcessCreatedEntities();
    game.GetGalaxy().m_DebrisSystem.CreateDebrisForDeadEntity(adrift);
    EXPECT_TRUE(NewPieces().empty());
}

TEST_F(WreckagePassesTest, TheUpdaterVisitsEachPieceOncePerTenTicksAndReleasesSpentOnes) {
    Galaxy& galaxy = game.GetGalaxy();
    std::vector<Debris*> pieces;
    for (int i = 0; i < 25; ++i) {
        auto* piece = static_cast<Debris*>(game.Create("DebrisA"));
        piece->SetParent(&planet);
        piece->lastTimeUpdated = 10.0f;
        piece->lifetime = 100.0f;
        pieces.push_back(piece);
    }
    galaxy.ProcessCreatedEntities();
    pieces[7]->lifetime = 0.001f;
    bool released = false;
    for (int tick = 1; tick <= 10; ++tick) {
        g_TimeSystem->SetGameTime(1000 + tick, 10.0f + 0.01f * static_cast<float>(tick));
        std::vector<float> before;
        for (Debris* piece : pieces) before.push_back(piece->lastTimeUpdated);
        galaxy.m_DebrisSystem.debrisUpdater.Update(false);
        int visited = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i]->lastTimeUpdated != before[i]) ++visited;
        }
        released = released || galaxy.IsEntityReleased(pieces[7]);
        EXPECT_TRUE(visited == 2 || visited == 3) << tick << ": " << visited;
    }
    EXPECT_TRUE(released) << "a spent piece leaves within 10 ticks";
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i == 7) continue;
        EXPECT_GT(pieces[i]->lastTimeUpdated, 10.0f) << "every piece visited once: " << i;
        EXPECT_FALSE(galaxy.IsEntityReleased(pieces[i]));
    }
    galaxy.ProcessReleasedEntities();
}

TEST_F(WreckagePassesTest, AShellSpeedsUpFliesAndHitsInTheUpdateThatWouldCarryItPast) {
    Galaxy& galaxy = game.GetGalaxy();
    planet.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    auto* shell = static_cast<CannonShell*>(game.Create("ShellA"));
    GalaxyBasis basis;
    shell->Launch(basis, 0, &planet, nullptr, nullptr, false);
    galaxy.ProcessCreatedEntities();
    ASSERT_TRUE(galaxy.m_CannonShellSystem.cannonShells.Contains(shell));
    // 500 + 0.1 × 250 = 525 per update, towards the planet.
    galaxy.m_CannonShellSystem.Update(Galaxy::kElapsedEvery10);
    EXPECT_FLOAT_EQ(shell->speed, 500.0f + Galaxy::kElapsedEvery10 * 250.0f);
    EXPECT_NEAR(shell->basis.Pos.SectorPosition.x, shell->speed, 1e-3f);
    EXPECT_FALSE(galaxy.IsEntityReleased(shell));
    // The next step would end 1050 units out, past the planet at 1000: it hits now.
    galaxy.m_CannonShellSystem.Update(Galaxy::kElapsedEvery10);
    EXPECT_TRUE(galaxy.IsEntityReleased(shell));
    game.ProcessCreated();
    EXPECT_NE(planet.Buffs().GetBuffs().Size(), 0) << "the impact handed over the shell's buff";
    // The top speed caps the gain.
    auto* fast = static_cast<CannonShell*>(game.Create("ShellA"));
    planet.PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
    fast->Launch(basis, 0, &planet, nullptr, nullptr, false);
    fast->speed = 3990.0f;
    galaxy.m_CannonShellSystem.Update(Galaxy::kElapsedEvery10);
    EXPECT_FLOAT_EQ(fast->speed, 4000.0f);
}

TEST_F(WreckagePassesTest, AShellWithoutATargetEndsAtItsNextStep) {
    Galaxy& galaxy = game.GetGalaxy();
    planet.PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
    auto* lost = static_cast<CannonShell*>(game.Create("ShellA"));
    auto* flying = static_cast<CannonShell*>(game.Create("ShellA"));
    GalaxyBasis basis;
    lost->Launch(basis, 0, &planet, nullptr, nullptr, false);
    flying->Launch(basis, 0, &planet, nullptr, nullptr, false);
    galaxy.ProcessCreatedEntities();
    // As a load leaves a shell whose saved target named no planet or star.
    lost->target = nullptr;
    galaxy.m_CannonShellSystem.Update(Galaxy::kElapsedEvery10);
    EXPECT_TRUE(galaxy.IsEntityReleased(lost));
    EXPECT_FALSE(galaxy.IsEntityReleased(flying));
    galaxy.ProcessReleasedEntities();
    EXPECT_EQ(galaxy.m_CannonShellSystem.cannonShells.Size(), 1);
    EXPECT_TRUE(galaxy.m_CannonShellSystem.cannonShells.Contains(flying));
}

TEST_F(WreckagePassesTest, TheMinePassCountsActivationDelaysDownBySecondsWhileAboveZero) {
    Galaxy& galaxy = game.GetGalaxy();
    auto* waiting = static_cast<SpaceMine*>(game.Create("MineA"));
    auto* almost = static_cast<SpaceMine*>(game.Create("MineA"));
    auto* ready = static_cast<SpaceMine*>(game.Create("MineA"));
    galaxy.ProcessCreatedEntities();
    waiting->remainingActivationDelay = 5.0f;
    almost->remainingActivationDelay = 0.5f;
    ready->remainingActivationDelay = 0.0f;
    galaxy.UpdateSpaceMines();
    EXPECT_FLOAT_EQ(waiting->remainingActivationDelay, 4.0f);
    EXPECT_FLOAT_EQ(almost->remainingActivationDelay, -0.5f);
    EXPECT_FLOAT_EQ(ready->remainingActivationDelay, 0.0f);
}

}  // namespace
}  // namespace Zorv
