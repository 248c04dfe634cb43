// Each refused attack code goes with its own event and text; the never-produced codes 12 and
// 13, a permitted attack and codes outside the list have none, and code 1 reads as no reason.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_event_sink.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

// Walks a table of attack codes and checks the event name, the id found for that name and the
// message text. Name and text come from two separate lookups by code, while the id is looked up
// from the returned name, so a break in any of these links shows on its own row.
TEST(AttackRefusalEvents, EachCodeHasItsEventIdAndText) {
    HeadlessGame game;
    struct Case {
        int code;
        const char16_t* event;  // nullptr: none
        int eventId;
        const char16_t* text;
    };
    // Codes 1, 2, 4, 5, 7 and 14 share event 207 and its text; the other refusals have ids 208 to
    // 213 of their own. Codes 15 and -1 lie just beyond the two ends of the list.
    const Case cases[] = {
        {1, u"AttackTargetInvalidWithNoReason", 207, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON"},
        {2, u"AttackTargetInvalidWithNoReason", 207, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON"},
        {3, u"AttackTargetInvalidAsNotDamagableDueToBuffs", 208, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTDAMAGABLEDUETOBUFFS"},
        {4, u"AttackTargetInvalidWithNoReason", 207, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON"},
        {5, u"AttackTargetInvalidWithNoReason", 207, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON"},
        {6, u"AttackTargetInvalidAsNotEnemy", 209, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASNOTENEMY"},
        {7, u"AttackTargetInvalidWithNoReason", 207, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON"},
        {8, u"AttackTargetInvalidAsCantFireAtFighters", 210, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTFIREATFIGHTERS"},
        {9, u"AttackTargetInvalidAsCantMoveAndTargetNotInRange", 211,
         u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTMOVEANDTARGETNOTINRANGE"},
        {10, u"AttackTargetInvalidAsCantMoveToTarget", 212, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANTMOVETOTARGET"},
        {11, u"AttackTargetInvalidAsCanOnlyAttackStructures", 213,
         u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASCANONLYATTACKSTRUCTURES"},
        {14, u"AttackTargetInvalidWithNoReason", 207, u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDWITHNOREASON"},
        {0, nullptr, -1, nullptr},
        {12, nullptr, -1, nullptr},
        {13, nullptr, -1, nullptr},
        {15, nullptr, -1, nullptr},
        {-1, nullptr, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Char* event = AttackTargetStatus::GetEventName(c.code);
        const Char* text = AttackTargetStatus::GetMessage(c.code);
        // A row without an event must lack a text as well; its id of -1 is never compared.
        if (c.event == nullptr) {
            EXPECT_EQ(event, nullptr);
            EXPECT_EQ(text, nullptr);
            continue;
        }
        // Stops the test on null, because building a string from a null pointer below would be
        // undefined.
        ASSERT_NE(event, nullptr);
        ASSERT_NE(text, nullptr);
        // Wrapped in a string so that the characters are compared and not the addresses.
        EXPECT_EQ(std::u16string(event), c.event);
        EXPECT_EQ(FindGameEventId(event), c.eventId);
        EXPECT_EQ(std::u16string(text), c.text);
    }
}

}  // namespace
}  // namespace Zorv::Testing
