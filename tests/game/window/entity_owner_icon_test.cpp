// The owner's theme icon of an entity: nothing before the simulation runs, and for an owned
// entity whose owner's theme group is unknown no brush but the owner's display colour.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/entity_owner_icon.h"
#include "game/player/hud_color.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

class Owned : public Entity, public IPlayerOwned {
public:
    Owned() : IPlayerOwned(this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
};

TEST(EntityOwnerIcon, NothingIsFoundBeforeTheSimulationRunsAndTheOutputsStartEmpty) {
    Owned entity;
    Brush* brush = reinterpret_cast<Brush*>(&entity);
    Color colour{0.1f, 0.2f, 0.3f, 0.4f};
    ASSERT_FALSE(TheGame()->isSimulationStarted);
    EXPECT_FALSE(GetEntityOwnerIcon(brush, colour, &entity, OwnerIconType::IconOverlay, 0.5f));
    EXPECT_EQ(brush, nullptr);
    EXPECT_EQ(colour, Color(NamedColor::White));
    EXPECT_FALSE(GetEntityOwnerIcon(brush, colour, nullptr, OwnerIconType::IconOverlay, 0.5f));
}

TEST(EntityOwnerIcon, AnOwnerWithoutAKnownThemeGroupGivesNoBrushButItsDisplayColour) {
    HeadlessGame game;
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(11));
    game.CreateGlobalGamePlayers(2);
    Owned entity;
    entity.playerOwnerIndex = 1;
    Brush* brush = nullptr;
    Color colour;
    EXPECT_FALSE(GetEntityOwnerIcon(brush, colour, &entity, OwnerIconType::IconOverlay, 0.5f));
    EXPECT_EQ(brush, nullptr);
    EXPECT_EQ(colour, g_HUDColor->GetEntityDisplayColor(&entity, 0.5f));
    game.StopGlobalGame();
}

}  // namespace
}  // namespace Zorv::Testing
