// The entity the cursor points at: the main view's, else the heads-up display's, and a
// resource asteroid's extractor in the asteroid's place when the player may see it.
#include <gtest/gtest.h>

#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/userinput/user_interface.h"
#include "support/selection_fixture.h"

namespace Zorv::Testing {
namespace {

// Writes entities straight into the user interface's two under-cursor fields and asks
// GetEntityUnderCursor which one it answers with. The heads-up display's entity is set first and
// left in place, so the later steps also show that the main view's entity goes before it. An
// extractor is then tied to the asteroid, and its owner and progress are varied. TearDown clears
// all these pointers before the base fixture takes the game down.
class EntityUnderCursorTest : public SelectionFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "Frigate.entity");
        game.AddSampleDefinition("AsteroidA", "ResourceAsteroid.entity");
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
    }
    void TearDown() override {
        UserInterface& ui = *GetUserInterface();
        ui.m_pEntityUnderCursor = nullptr;
        ui.m_pEntityUnderCursorForHUD = nullptr;
        // A test that stops early may not have made the asteroid yet, so the pointer is checked
        // first.
        if (asteroid != nullptr) asteroid->GetIResourceAsteroidPtr()->extractor = nullptr;
        SelectionFixture::TearDown();
    }
    Entity* asteroid = nullptr;
};

TEST_F(EntityUnderCursorTest, TheHeadsUpDisplayStandsInAndAnAsteroidGivesWayToAnExtractorThePlayerMaySee) {
    UserInterface& ui = *GetUserInterface();
    EXPECT_EQ(ui.GetEntityUnderCursor(), nullptr);
    Entity* ship = Make("ShipA", 0);
    ui.m_pEntityUnderCursorForHUD = ship;
    EXPECT_EQ(ui.GetEntityUnderCursor(), ship) << "nothing in the main view: the window's entity";

    asteroid = Make("AsteroidA", -1);
    ASSERT_NE(asteroid, nullptr);
    ASSERT_NE(asteroid->GetIResourceAsteroidPtr(), nullptr);
    ui.m_pEntityUnderCursor = asteroid;
    EXPECT_EQ(ui.GetEntityUnderCursor(), asteroid) << "no extractor";

    Entity* extractor = Make("ModuleA", 1);
    ASSERT_NE(extractor, nullptr);
    IBuildOverTime* build = extractor->GetIBuildOverTimePtr();
    ASSERT_NE(build, nullptr);
    asteroid->GetIResourceAsteroidPtr()->extractor = extractor;
    struct Case {
        const char* what;
        int owner;
        float progress;
        bool extractorShown;
    };
    // The viewing player is 0. An extractor of player 1 stays hidden at progress 0 and shows at
    // 0.25, while player 0's own shows even at 0.
    const Case cases[] = {
        {"another player's extractor not begun", 1, 0.0f, false},
        {"another player's extractor under way", 1, 0.25f, true},
        {"the player's own extractor not begun", 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        // One extractor serves all the cases, so both owner and progress are set each time. Were
        // the 0.25 of the second case left over, the third would no longer show that ownership
        // alone is enough.
        extractor->GetIPlayerOwnedPtr()->SetPlayerOwner(c.owner, IPlayerOwned::kReasonOrdinary, true);
        build->prevConstructionPerc = c.progress;
        EXPECT_EQ(ui.GetEntityUnderCursor(), c.extractorShown ? extractor : asteroid) << c.what;
    }
}

}  // namespace
}  // namespace Zorv::Testing
