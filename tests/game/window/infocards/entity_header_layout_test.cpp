// The entity header of a card: the big number beside the name, never closer than five pixels
// after it; an owned entity's name under its owner's name, each moved from the name area by
// its own offset; and a plain text faded with the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/window_painter.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv::Testing {
namespace {

// Paints the header of a single entity at a fixed point and checks the rectangles of the queued
// texts against sums worked out from a known layout. SetUp writes the layout numbers, Header
// paints and returns copies of the queued texts, and Find picks one out by its wording. Tests may
// change the layout, but have to do so before they call Header. The last test paints a plain text
// directly, without the entity header.
class EntityHeaderLayout : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("HeaderShip", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // With the header at (100, 50), the icon's top is 50 + 4 = 54 and its bottom 54 + 32 = 86;
        // the name area takes the same height.
        layout.entityIconOffsetFromLeft = 2;
        layout.entityIconOffsetFromTopAndBottom = 4;
        layout.entityIconSize = {32, 32};
        layout.entityNameOffsetFromIcon = 6;
        // Negative moves up and positive down, so the upper of the two texts lies 16 pixels above
        // the lower one.
        layout.entityNameTopTextOffsetFromCenter = -7;
        layout.entityNameBottomTextOffsetFromCenter = 9;
    }
    // The header painted at (100, 50); the queued texts.
    std::vector<WindowPainter::FontTextInfo> Header(Entity* entity, const Char* name, const Char* bigNumber) {
        // Drops texts queued earlier, so the result holds only what this header adds.
        g_WindowPainter->Flush();
        Size size;
        InfoCardPaintContext paint;
        paint.x = 100;
        paint.y = 50;
        paint.isPainting = true;
        paint.alpha = 1.0f;
        // The context keeps only a pointer, so the size has to be a variable that outlives the
        // paint call.
        paint.size = &size;
        InfoCard::PaintEntityHeaderWithHUDIcon(paint, entity, name, bigNumber);
        std::vector<WindowPainter::FontTextInfo> texts;
        // Copies the entries out before the flush below empties the painter's queue.
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) texts.push_back(g_WindowPainter->GetFontTextInfo(i));
        g_WindowPainter->Flush();
        return texts;
    }
    // Matches the whole text and returns the first hit, or null if there is none. The pointer
    // leads into the vector passed in and is valid only as long as that vector.
    static const WindowPainter::FontTextInfo* Find(const std::vector<WindowPainter::FontTextInfo>& texts,
                                                   const std::u16string& text) {
        for (const WindowPainter::FontTextInfo& info : texts) {
            if (std::u16string(info.text.CStr()) == text) return &info;
        }
        return nullptr;
    }
};

// The number's left edge is the larger of the offset and the name's width plus 5. For ten
// characters at 8 pixels that is max(40, 85) = 85, for two max(40, 21) = 40. The vertical offset
// applies as it is: 54 + 3 = 57.
TEST_F(EntityHeaderLayout, TheBigNumberStandsAtItsOffsetButAtLeastFivePixelsAfterTheName) {
    Entity* ship = Make("HeaderShip", -1);
    ASSERT_NE(ship, nullptr);
    // The name area starts at 100 + 2 + 32 + 6 = 140, at the icon's top 54.
    struct Case {
        const char16_t* name;
        Point offset;
        int left;
        int top;
    };
    const Case cases[] = {
        {u"Vigilant!!", {40, 0}, 140 + 85, 54},  // 80 pixels of name: 80 + 5
        {u"Ab", {40, 3}, 140 + 40, 57},          // a short name: the offset
        {u"Abcde", {45, -2}, 140 + 45, 52},      // 40 + 5 = 45: both rules agree
    };
    for (const Case& c : cases) {
        layout.bigNumberOffset = c.offset;
        // Kept in a named variable, because the pointer from Find would dangle if the vector were
        // a temporary.
        const std::vector<WindowPainter::FontTextInfo> texts = Header(ship, c.name, u"12");
        const WindowPainter::FontTextInfo* number = Find(texts, u"12");
        ASSERT_NE(number, nullptr) << StringConvert::ToUtf8(c.name);
        EXPECT_EQ(number->area.left, c.left) << StringConvert::ToUtf8(c.name);
        EXPECT_EQ(number->area.top, c.top) << StringConvert::ToUtf8(c.name);
        EXPECT_EQ(number->area.right, number->area.left) << "anchored at a point";
        EXPECT_TRUE(SameColour(&number->colour, g_HUDColor->highlight));
    }
    // Here the temporary vector is fine: it lives to the end of the full expression, and the
    // pointer is only compared with null.
    EXPECT_EQ(Find(Header(ship, u"Ab", nullptr), u"12"), nullptr) << "no number without a text";
}

TEST_F(EntityHeaderLayout, AnOwnedEntitysNameStandsUnderItsOwnersName) {
    Entity* ship = Make("HeaderShip", 0);
    ASSERT_NE(ship, nullptr);
    const Char* owner = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->name.CStr();
    // The owner needs a visible name, or searching the texts for it would prove nothing.
    ASSERT_NE(std::u16string(owner), u"");
    const std::vector<WindowPainter::FontTextInfo> texts = Header(ship, u"Vigilant", nullptr);
    const WindowPainter::FontTextInfo* top = Find(texts, owner);
    const WindowPainter::FontTextInfo* bottom = Find(texts, u"Vigilant");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // The name area: (140, 54) to (140 + width, 86), moved down by each offset.
    EXPECT_EQ(top->area.top, 54 - 7);
    EXPECT_EQ(top->area.bottom, 86 - 7);
    EXPECT_EQ(bottom->area.top, 54 + 9);
    EXPECT_EQ(bottom->area.bottom, 86 + 9);
    EXPECT_EQ(top->area.left, 140);
    EXPECT_EQ(bottom->area.left, 140);
    EXPECT_TRUE(SameColour(&bottom->colour, Color{1.0f, 1.0f, 1.0f, 1.0f})) << "the entity name in white";

    // An entity of no player: its name alone in the name area.
    Entity* free = Make("HeaderShip", -1);
    const std::vector<WindowPainter::FontTextInfo> alone = Header(free, u"Drifter", nullptr);
    // A single text shows that no empty owner line was queued; the name then keeps the unshifted
    // area from 54 to 86.
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].area.top, 54);
    EXPECT_EQ(alone[0].area.bottom, 86);
}

TEST_F(EntityHeaderLayout, APlainTextTakesItsColourFadedWithTheCardAndTheFontsLineHeight) {
    Size size;
    InfoCardPaintContext paint;
    paint.isPainting = true;
    // Neither 0 nor 1, so the product 0.8 * 0.5 = 0.4 differs from both the colour's own alpha and
    // the card's.
    paint.alpha = 0.5f;
    paint.size = &size;
    g_WindowPainter->Flush();
    InfoCard::PaintText(paint, u"plain", Color{0.2f, 0.4f, 0.6f, 0.8f});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    // Refers to an entry in the painter's queue, so the checks have to come before the final
    // flush.
    const WindowPainter::FontTextInfo& plain = g_WindowPainter->GetFontTextInfo(0);
    EXPECT_FLOAT_EQ(plain.colour.a, 0.4f) << "the colour's alpha times the card's";
    // The context's position is left at its default, so the text starts at (0, 0). It is five
    // characters wide and one line high, and the size reported through the context is the same.
    EXPECT_EQ(plain.area, (Rectangle{0, 0, 5 * DrawRecord::kCharacterWidth, DrawRecord::kLineHeight}));
    EXPECT_EQ(size, (Size{5 * DrawRecord::kCharacterWidth, DrawRecord::kLineHeight}));
    g_WindowPainter->Flush();
}

}  // namespace
}  // namespace Zorv::Testing
