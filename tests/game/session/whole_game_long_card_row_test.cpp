// A card with a row wider than the card's backdrop, as a language file with long labels gives:
// the cursor resting on a frigate of the quick start shows its card with the relationship-gain
// row, and every text of that card stays on the screen, the card right-aligned to its place.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/render.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/session/game.h"
#include "game/userinput/user_interface.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "support/draw_record.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

bool ShipPointOf(Entity* entity, Point& point) {
    IRender* render = entity->GetIRenderPtr();
    if (render == nullptr) return false;
    IMainViewIcon* icon = entity->GetIMainViewIconPtr();
    if (render->IsCameraStampCurrent(0)) {
        if (!g_CameraSystem.GetCamera(0).ProjectToScreen(render->GetRenderPosition(), point)) return false;
    } else if (icon != nullptr && icon->GetVisibility(0).IsCacheValid() && icon->GetVisibility(0).fade.value > 0.0f) {
        const Rectangle& area = icon->GetVisibility(0).area;
        point = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    } else {
        return false;
    }
    return point.x > 40 && point.x < 684 && point.y > 120 && point.y < 560;
}

TEST(WholeGameLongCardRowTest, ACardWithARowWiderThanItsBackdropStaysOnTheScreen) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 10));
    // The label of the frigate's relationship-gain row, as long as a translation may make it.
    const std::u16string label =
        u"Relationship gained each second with the owner of the planet in whose gravity well it stands";
    ASSERT_NE(g_StringSystem, nullptr);
    const StringSystem::StringInfo* info = g_StringSystem->FindStringInfo(u"IDS_INFOCARD_BUFFVALUE_RELATIONSHIPINCREASE");
    ASSERT_NE(info, nullptr);
    const_cast<StringSystem::StringInfo*>(info)->Value = label.c_str();

    Entity* active = g_Game->GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(active, nullptr);
    PlayerEntities& owned = active->GetIPlayerPtr()->GetEntities();
    ASSERT_NE(owned.homePlanet, nullptr);
    g_CameraSystem.GetCameraController(0).FocusOnHomePlanet(owned.homePlanet);
    whole.Frames(30);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);

    const Rectangle screen{0, 0, 1024, 768};
    int met = 0;
    DrawRecord record;
    for (Entity* frigate : owned.ownedFrigates) {
        Point at;
        if (!ShipPointOf(frigate, at)) continue;
        whole.MoveCursorTo(at);
        whole.Frames(3);
        if (GetUserInterface()->GetEntityUnderCursor() != frigate) continue;
        record.Clear();
        whole.Frame();
        const std::vector<DrawRecord::Call> texts = record.Of(DrawRecord::Kind::Text);
        size_t row = texts.size();
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].text == label) row = i;
        }
        if (row == texts.size()) continue;  // a frigate without a relationship gain
        ++met;
        const Rectangle& labelArea = texts[row].area;
        EXPECT_GE(labelArea.left, screen.left);
        EXPECT_LE(labelArea.right, screen.right) << "the long row runs past the screen's right edge";
        // The card's texts from the long row to the end of the frame: its later rows and the
        // row's own value, all on the screen.
        bool valueOnTheRow = false;
        for (size_t i = row; i < texts.size(); ++i) {
            const Rectangle& area = texts[i].area;
            EXPECT_GE(area.left, screen.left) << StringConvert::ToUtf8(texts[i].text);
            EXPECT_LE(area.right, screen.right) << StringConvert::ToUtf8(texts[i].text);
            EXPECT_LE(area.bottom, screen.bottom) << StringConvert::ToUtf8(texts[i].text);
            // The gain is written with five decimals.
            if (i > row && area.top == labelArea.top && area.left >= labelArea.right &&
                std::regex_match(StringConvert::ToUtf8(texts[i].text), std::regex("-?[0-9]+\\.[0-9]{5}"))) {
                valueOnTheRow = true;
            }
        }
        EXPECT_TRUE(valueOnTheRow) << "the gain's value, with five decimals, follows its label on the same row";
        break;
    }
    EXPECT_GE(met, 1) << "a frigate of the quick start shows its relationship gain";
    whole.ExpectNoFaults("the card with a long row");
}

}  // namespace
}  // namespace Zorv::Testing
