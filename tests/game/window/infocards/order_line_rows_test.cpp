// The line of one order on an entity's card, type by type: the present and the queued
// identifier, where the target's name stands among the values, and the literal colour of a
// present and of a queued line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/orders/order_type.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv::Testing {
namespace {

struct OrderRow {
    int type;
    const char* present;  // identifier of the present line; null: the empty line
    int presentName;      // the value holding the target's name, -1 none
    const char* queued;   // identifier of the queued line
    int queuedName;
};

const OrderRow kOrderRows[] = {
    {OrderType::ATTACK, "IDS_INFOCARD_STRINGINFO_ORDERATTACK", 2, "IDS_INFOCARD_STRINGINFO_QUEUEDORDERATTACK", 1},
    {OrderType::ATTACKAUTO, "IDS_INFOCARD_STRINGINFO_ORDERATTACKAUTO", 2, "IDS_INFOCARD_STRINGINFO_QUEUEDORDERATTACKAUTO", 1},
    {OrderType::BOMB, "IDS_INFOCARD_STRINGINFO_ORDERBOMB", 2, "IDS_INFOCARD_STRINGINFO_QUEUEDORDERBOMB", 1},
    {OrderType::BOMBAUTO, "IDS_INFOCARD_STRINGINFO_ORDERBOMBAUTO", 2, "IDS_INFOCARD_STRINGINFO_QUEUEDORDERBOMBAUTO", 1},
    {OrderType::EXPLORE, "IDS_INFOCARD_STRINGINFO_ORDEREXPLORE", -1, "IDS_INFOCARD_STRINGINFO_ORDEREXPLORE", -1},
    {OrderType::MOVETOLERANCE, "IDS_INFOCARD_STRINGINFO_ORDERMOVETOLERANCE", 2,
     "IDS_INFOCARD_STRINGINFO_QUEUEDORDERMOVETOLERANCE", 1},
    {OrderType::MOVEARBITRARY, "IDS_INFOCARD_STRINGINFO_ORDERMOVEARBITRARY", -1,
     "IDS_INFOCARD_STRINGINFO_QUEUEDORDERMOVEARBITRARY", -1},
    {OrderType::MOVEARBITRARYAUTO, "IDS_INFOCARD_STRINGINFO_ORDERMOVEARBITRARYAUTO", -1,
     "IDS_INFOCARD_STRINGINFO_QUEUEDORDERMOVEARBITRARYAUTO", -1},
    {OrderType::DOCK, "IDS_INFOCARD_STRINGINFO_ORDERDOCK", -1, "IDS_INFOCARD_STRINGINFO_QUEUEDORDERDOCK", -1},
    {OrderType::AUTODOCK, "IDS_INFOCARD_STRINGINFO_ORDERDOCK", -1, "IDS_INFOCARD_STRINGINFO_QUEUEDORDERDOCK", -1},
    {OrderType::LAUNCH, "IDS_INFOCARD_STRINGINFO_ORDERLAUNCH", -1, "IDS_INFOCARD_STRINGINFO_QUEUEDORDERLAUNCH", -1},
    // An ability slot that holds no ability leaves the line empty.
    {OrderType::USETARGETABILITY, nullptr, -1, nullptr, -1},
    {OrderType::USETARGETABILITYAUTO, nullptr, -1, nullptr, -1},
    {OrderType::NONE, nullptr, -1, nullptr, -1},
    {OrderType::FORCEHYPERSPACE, nullptr, -1, nullptr, -1},
    {OrderType::EXITGRAVITYWELL, nullptr, -1, nullptr, -1},
    {OrderType::Retreat, nullptr, -1, nullptr, -1},
    {OrderType::ENVOYESPIONAGE, nullptr, -1, nullptr, -1},
};

// Each identifier reads as itself, followed by the value that should hold the name.
std::string Template(const char* id, int nameValue) {
    return std::string(id) + (nameValue >= 0 ? "=*VALUE" + std::to_string(nameValue) + "*" : "");
}

class OrderLineRows : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("OrderShip", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        std::vector<std::pair<std::string, std::string>> strings;
        for (const OrderRow& row : kOrderRows) {
            if (row.present != nullptr) strings.push_back({row.present, Template(row.present, row.presentName)});
            if (row.queued != nullptr && std::string(row.queued) != row.present) {
                strings.push_back({row.queued, Template(row.queued, row.queuedName)});
            }
        }
        return strings;
    }
    // The line expected of an identifier: its template with the target's name in place of the
    // value that holds it and nothing in place of the others.
    static std::u16string Expected(const char* id, int nameValue) {
        std::string text = Template(id, nameValue);
        for (const auto& [known, value] : BaseStrings()) {
            if (known == id) text = value;
        }
        for (int k = 0; k < 5; ++k) {
            const std::string token = "*VALUE" + std::to_string(k) + "*";
            for (size_t at = text.find(token); at != std::string::npos; at = text.find(token)) {
                text.replace(at, token.size(), k == nameValue ? "Foe" : "");
            }
        }
        return StringConvert::FromUtf8(text);
    }
    CardPasses Line(Entity* ship, const IOrder::OrderSegment& segment, bool queued) {
        return Run<EntityInfoCard>(
            [&segment, queued](EntityInfoCard& card) {
                InfoCard::PaintLine(*card.paintContext, card.FormatOrderLine(segment, queued), FontID::Enum(0));
            },
            [ship](InfoCardPaintContext* paint) { return EntityInfoCard(paint, ship, nullptr, false, -1, -1); });
    }
};

TEST_F(OrderLineRows, EveryOrderTypeHasItsPresentAndQueuedLine) {
    Entity* ship = Make("OrderShip", 0);
    Entity* target = Make("OrderShip", 1);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(target, nullptr);
    target->GetINamePtr()->name = u"Foe";
    for (const OrderRow& row : kOrderRows) {
        IOrder::OrderSegment segment;
        segment.m_owner = ship;
        segment.m_order = row.type;
        segment.m_target = target;
        segment.abilityIndex = 4;
        for (bool queued : {false, true}) {
            const char* id = queued ? row.queued : row.present;
            const int nameValue = queued ? row.queuedName : row.presentName;
            const CardPasses passes = Line(ship, segment, queued);
            const std::string what = std::to_string(row.type) + (queued ? " queued" : " present");
            if (id == nullptr) {
                EXPECT_TRUE(passes.rows.empty()) << what;
                EXPECT_EQ(passes.paintedHeight, 0) << what;
                continue;
            }
            const std::u16string expected = Expected(id, nameValue);
            ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{expected})) << what;
            // A queued line's literals are "subValue", a present line's (and a queued
            // exploration's) "normal".
            const bool sub = queued && row.type != OrderType::EXPLORE;
            const Color& literal = sub ? g_HUDColor->subValue : g_HUDColor->normal;
            EXPECT_TRUE(SameColour(&passes.rows[0].pieces[0].colour, literal)) << what;
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
