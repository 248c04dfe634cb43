// The sound system's view of the running game: the game's paused state, the debug menu's
// "Stop all sounds" taken once per request, the period of the galaxy's sound-position list,
// and the moving sounds of the entities in the game's own galaxy.
#include <gtest/gtest.h>

#include "engine/sound/sound_instance_handle.h"
#include "game/session/game.h"
#include "game/session/game_sound_host.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/moving_sound.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class HummingEntity : public Entity, public IMovingSound {
public:
    explicit HummingEntity(const EntityDef* def) : Entity(def), IMovingSound(this) {}
    ZV_ENTITY_PART(MovingSound, IMovingSound)
    SoundInstanceHandle* GetCurrentSound() override { return &engine; }

    SoundInstanceHandle engine{SoundID(u"ENGINE")};
};

// Fighters are built as humming entities while the test lives.
class HummingClass {
public:
    HummingClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Fighter);
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<HummingEntity, EntityDef>(EntityType::Fighter);
    }
    ~HummingClass() { RegisterEntityClass(EntityType::Fighter, saved); }

private:
    EntityClassInfo saved;
};

TEST(GameSoundHost, FollowsThePauseAndTakesEachStopRequestOnce) {
    Game game;
    GameSoundHost host(game);
    EXPECT_FALSE(host.IsGamePaused());
    game.ChangeLocalPause(true, false);
    EXPECT_TRUE(host.IsGamePaused());
    game.ChangeLocalPause(false, false);
    EXPECT_FALSE(host.IsGamePaused());

    // The game's own menu: the toggle is cleared as it is taken; without a menu nothing is
    // asked.
    ASSERT_NE(game.debugMenu, nullptr);
    EXPECT_FALSE(host.TakeStopAllSoundsRequest());
    game.debugMenu->stopAllSounds.Activate(true);
    EXPECT_TRUE(host.TakeStopAllSoundsRequest());
    EXPECT_FALSE(game.debugMenu->stopAllSounds.value);
    EXPECT_FALSE(host.TakeStopAllSoundsRequest());
    GameDebugMenu* menu = game.debugMenu;
    game.debugMenu = nullptr;
    EXPECT_FALSE(host.TakeStopAllSoundsRequest());
    game.debugMenu = menu;

    EXPECT_EQ(host.GetMovingSoundPeriod(), 50);
    game.GetGalaxy().m_SoundPositionSystem.updatePeriod = 25;
    EXPECT_EQ(host.GetMovingSoundPeriod(), 25);
}

TEST(GameSoundHost, TheStartUpInstallsOneThatSoundsTheRunningGamesEntities) {
    ASSERT_NE(g_GameSoundHost, nullptr);
    // It reads the running game's debug menu.
    ASSERT_NE(TheGame()->debugMenu, nullptr);
    TheGame()->debugMenu->stopAllSounds.value = true;
    EXPECT_TRUE(g_GameSoundHost->TakeStopAllSoundsRequest());
    EXPECT_FALSE(TheGame()->debugMenu->stopAllSounds.value);
    HummingClass humming;
    HeadlessGame game;
    game.AddSampleDefinition("FighterA", "Fighter.entity");
    game.LoadRegistry();
    ReportRecorder reports;
    ASSERT_TRUE(game.StartGlobalGame(11));
    auto* fighter = static_cast<HummingEntity*>(game.CreateInGlobalGame("FighterA"));
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(g_Game->GetGalaxy().m_SoundPositionSystem.m_SoundEntityList.Size(), 1);
    EXPECT_EQ(fighter->GetPlayingSound(), nullptr);
    g_GameSoundHost->UpdateMovingSounds();
    EXPECT_EQ(fighter->GetPlayingSound(), &fighter->engine);
    game.StopGlobalGame();
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
