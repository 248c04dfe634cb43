// A frigate's card tells the relationship it gains with its rate at the frigate's level written
// with five decimals in "positive"; a rate of 0 gives no row.
#include <gtest/gtest.h>

#include <string>

#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"

namespace Zorv::Testing {
namespace {

struct RateCase {
    const char* name;
    const char* rate;       // the level-0 rate of the definition
    const char16_t* shown;  // the row's text; null: no row
};

// The cases cover padding to five decimals (0.125 gives 0.12500), the last decimal place (0.00001)
// and a negative rate, which still gets a row; only zero gives none.
const RateCase kRates[] = {
    {"FrigateGainWhole", "80.000000", u"Gain=80.00000"},
    {"FrigateGainEighth", "0.125000", u"Gain=0.12500"},
    {"FrigateGainSmall", "0.000010", u"Gain=0.00001"},
    {"FrigateLoss", "-2.500000", u"Gain=-2.50000"},
    {"FrigateNoGain", "0.000000", nullptr},
};

class FrigateRelationshipRow : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        for (const RateCase& c : kRates) {
            // Only the level-0 rate is replaced, so a frigate made from this definition must be at
            // level 0 for the expected text to hold.
            game.AddSampleDefinition(c.name, "Frigate.entity",
                                     {{"Level:0 80.000000", std::string("Level:0 ") + c.rate}});
        }
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The row's layout is fixed here so that it starts with "Gain=", which the search and the
        // offset in the test rely on.
        return {
            {"IDS_INFOCARD_STRINGINFO_BUFFVALUES", "*VALUE0*=*VALUE1*|*VALUE2*|*VALUE3*"},
            {"IDS_INFOCARD_BUFFVALUE_RELATIONSHIPINCREASE", "Gain"},
        };
    }
};

TEST_F(FrigateRelationshipRow, TheRateAtTheFrigatesLevelIsWrittenWithFiveDecimalsInPositive) {
    for (const RateCase& c : kRates) {
        SCOPED_TRACE(c.name);
        Entity* frigate = Make(c.name, 0);
        ASSERT_NE(frigate, nullptr);
        // The whole card is painted, so the row has to be picked out by its label.
        const CardPasses passes = Run<EntityInfoCard>(
            [](EntityInfoCard& card) { card.Paint(); },
            [=](InfoCardPaintContext* paint) { return EntityInfoCard(paint, frigate, nullptr, false, -1, -1); });
        const CardRow* row = passes.Find(u"Gain=");
        if (c.shown == nullptr) {
            // The message is evaluated only when the expectation fails, that is when row is not
            // null, so the dereference does not happen for a missing row.
            EXPECT_EQ(row, nullptr) << StringConvert::ToUtf8(row->Text());
            continue;
        }
        ASSERT_NE(row, nullptr);
        const std::u16string shown(c.shown);
        // Only the start is compared, because the layout puts further values after the rate.
        EXPECT_EQ(row->Text().substr(0, shown.size()), shown);
        // Five is the length of "Gain=", which leaves the bare number, for example 0.12500.
        const std::u16string value = shown.substr(5);
        // The loss of -2.50000 is expected in the same colour as the gains.
        EXPECT_TRUE(SameColour(row->ColourOf(value), g_HUDColor->positive)) << StringConvert::ToUtf8(value);
    }
}

}  // namespace
}  // namespace Zorv::Testing
