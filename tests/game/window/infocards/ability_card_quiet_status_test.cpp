// An ability's card shows why it cannot be used now without telling the player through a game
// event: the card asks the same question as the user would, but quietly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"
#include "support/recording_game_events.h"

namespace Zorv::Testing {
namespace {

class AbilityCardQuietStatus : public EntityCardFixture {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("AbilityAuto", "AbilityArcStorm.entity"); }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {{"IDS_INFOCARD_STRINGINFO_CANUSEABILITYSTATUS", "Status=*VALUE0*"}};
    }
};

TEST_F(AbilityCardQuietStatus, ARefusedAbilitysCardNamesTheReasonAndPostsNoEvent) {
    Entity* ability = Make("AbilityAuto", 0);
    ASSERT_NE(ability, nullptr);
    RecordingGameEvents events;
    const CardPasses passes = Run<EntityInfoCard>([](EntityInfoCard& card) { card.Paint(); },
                                                  [=](InfoCardPaintContext* paint) {
                                                      return EntityInfoCard(paint, ability, nullptr, false, -1, -1);
                                                  });
    // Owned by no ship that could use it: refused, and the card says so.
    EXPECT_NE(passes.Find(u"Status="), nullptr);
    EXPECT_TRUE(events.events.empty());
}

}  // namespace
}  // namespace Zorv::Testing
