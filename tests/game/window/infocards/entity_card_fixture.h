// A started game with two players (player 0 at this machine), a card layout, distinct HUD
// colours and a string table whose templates name their lines ("Hull=*VALUE0*/*VALUE1*"), so a
// card section can be run through its measuring and painting passes and its painted lines read
// back from the queued texts, row by row, with the colour of every piece.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/info_card_string_info.h"
#include "support/draw_record.h"
#include "support/headless_game.h"

namespace Zorv::Testing {

// One painted row: its pieces left to right.
struct CardRow {
    // One queued text with its colour. A label and its value become two pieces of the same row
    // when they are queued separately.
    struct Piece {
        std::u16string text;
        Color colour;
    };
    // Joins the pieces in the order they were queued and adds nothing between them: "Stacked=" and
    // "yes" give "Stacked=yes".
    std::u16string Text() const {
        std::u16string all;
        for (const Piece& piece : pieces) all += piece.text;
        return all;
    }
    // The colour of the first piece with exactly this text.
    const Color* ColourOf(const std::u16string& text) const {
        for (const Piece& piece : pieces) {
            // The pointer leads into pieces, so it is good only while the row exists and its
            // pieces stay unchanged.
            if (piece.text == text) return &piece.colour;
        }
        return nullptr;
    }
    // Vertical position of the texts, and the key by which Run sorts pieces into rows.
    int top = 0;
    std::vector<Piece> pieces;
};

// Result of one call to Run. The rows come from the queue after painting, and the two heights let
// a test check that both passes agree.
struct CardPasses {
    std::vector<CardRow> rows;
    int measuredHeight = 0;
    int paintedHeight = 0;
    int queuedWhileMeasuring = 0;
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const CardRow& row : rows) texts.push_back(row.Text());
        return texts;
    }
    // Gives the first row that starts with the prefix, or null. The pointer leads into rows, so
    // the CardPasses must be kept in a variable while it is used.
    const CardRow* Find(const std::u16string& prefix) const {
        for (const CardRow& row : rows) {
            if (row.Text().rfind(prefix, 0) == 0) return &row;
        }
        return nullptr;
    }
};

// Takes a pointer so that the result of ColourOf can be passed straight in; a text that was not
// found counts as a mismatch. The floats are compared exactly, which suits colours that are passed
// on unchanged.
inline bool SameColour(const Color* a, const Color& b) {
    return a != nullptr && a->r == b.r && a->g == b.g && a->b == b.b && a->a == b.a;
}

class EntityCardFixture : public testing::Test {
protected:
    // Used as the layout's category gap. It differs from the text line height of 16, so a missing
    // or doubled gap shows in the row positions.
    static constexpr int kGap = 5;

    // Definitions the test needs, added before the registry loads.
    virtual void AddDefinitions() {}
    // The players of the game (player 0 at this machine).
    virtual int PlayerCount() const { return 2; }
    // Extra string-table entries (identifier, text).
    virtual std::vector<std::pair<std::string, std::string>> ExtraStrings() { return {}; }

    void SetUp() override {
        // Cleared before the new table is written, so no text cached under an earlier table can be
        // used in this test.
        InfoCardStringInfo::ClearCache();
        std::vector<std::pair<std::string, std::string>> strings = BaseStrings();
        for (auto& extra : ExtraStrings()) strings.push_back(extra);
        // The count in the header has to match the entries that follow, so it is taken after the
        // extra strings are added.
        std::string file = "TXT2\nVyreArchiveVersion 194\nNumStrings " + std::to_string(strings.size()) + "\n";
        for (const auto& [id, text] : strings) {
            // Texts are written as they are, without escaping, so an entry must not contain a
            // quote or a line break.
            file += "StringInfo\n\tID \"" + id + "\"\n\tValue \"" + text + "\"\n";
        }
        game.WriteDataFile("String/English.str", file);
        // Started after the file is written, so that it loads this table.
        g_StringSystem->StartUp();

        layout.categoryGapHeight = kGap;
        layout.minWidthForMultiLineString = 100;
        layout.maxIndividualOrderItems = 3;
        SetInfoCardLayout(&layout);

        // A full copy, since the colours below overwrite global state that TearDown has to put
        // back.
        savedColours = *g_HUDColor;
        // Highlight, normal and subValue differ from one another, so a test can tell these roles
        // apart. Some others coincide: negative and minHull are both the same red, and positive
        // and maxHull the same green.
        g_HUDColor->positive = Color{0.0f, 1.0f, 0.0f, 1.0f};
        g_HUDColor->negative = Color{1.0f, 0.0f, 0.0f, 1.0f};
        g_HUDColor->highlight = Color{1.0f, 1.0f, 0.0f, 1.0f};
        g_HUDColor->normal = Color{0.0f, 0.0f, 1.0f, 1.0f};
        g_HUDColor->subValue = Color{0.5f, 0.5f, 0.5f, 1.0f};
        g_HUDColor->minHull = Color{1.0f, 0.0f, 0.0f, 1.0f};
        g_HUDColor->middleHull = Color{0.5f, 0.5f, 0.0f, 1.0f};
        g_HUDColor->maxHull = Color{0.0f, 1.0f, 0.0f, 1.0f};
        g_HUDColor->minShields = Color{0.0f, 0.0f, 0.0f, 1.0f};
        g_HUDColor->maxShields = Color{0.0f, 0.0f, 1.0f, 1.0f};
        g_HUDColor->minAntiMatter = Color{0.0f, 0.0f, 0.0f, 1.0f};
        g_HUDColor->maxAntiMatter = Color{0.0f, 0.5f, 0.0f, 1.0f};

        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        // The mock is in place before the registry loads and entities are created, so they meet a
        // mesh system with a fixed bounding radius.
        meshes.SetMock(mock);
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;

        game.AddPlayerDefinition();
        // Between the player definition and LoadRegistry, the last point at which a definition can
        // still be picked up.
        AddDefinitions();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(PlayerCount());
        // Drops text queued during start-up.
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        // The game stops first, while the strings, colours and mesh system it may use are still
        // installed.
        game.StopGlobalGame();
        g_MeshSystem = previousMeshes;
        *g_HUDColor = savedColours;
        // The layout is a member of this fixture, so the global pointer to it must go before the
        // fixture does.
        SetInfoCardLayout(nullptr);
        InfoCardStringInfo::ClearCache();
        g_StringSystem->ShutDown();
        g_WindowPainter->Flush();
    }

    // Returns null when the entity cannot be created, so callers check before use. An owner of -1
    // keeps the owner the entity was created with, and an entity without the player-owned part is
    // returned as it is.
    Entity* Make(const std::string& definition, int owner) {
        Entity* entity = game.CreateInGlobalGame(definition);
        if (entity != nullptr && owner != -1 && entity->GetIPlayerOwnedPtr() != nullptr) {
            entity->GetIPlayerOwnedPtr()->playerOwnerIndex = owner;
        }
        return entity;
    }

    // Runs the card's operation twice, measuring then painting, and reads the painted rows.
    template <class Card>
    CardPasses Run(const std::function<void(Card&)>& section, const std::function<Card(InfoCardPaintContext*)>& make) {
        CardPasses passes;
        // Empties the queue so that the count taken after measuring starts from zero.
        g_WindowPainter->Flush();
        Size measured;
        InfoCardPaintContext measure;
        measure.alpha = InfoCardPaintContext::kMeasuringAlpha;
        measure.size = &measured;
        {
            // The object ends with this block, so whatever its destructor does to the context is
            // done before the height is read.
            Card card = make(&measure);
            section(card);
        }
        passes.measuredHeight = measured.height;
        // Has to be read before the painting pass. The queue is not flushed in between, so text
        // queued while measuring would also turn up in the rows.
        passes.queuedWhileMeasuring = g_WindowPainter->GetFontTextCount();

        // A second size and context, so the painted height starts from nothing and does not add to
        // the measured one.
        Size painted;
        InfoCardPaintContext paint;
        paint.isPainting = true;
        paint.size = &painted;
        {
            Card card = make(&paint);
            section(card);
        }
        passes.paintedHeight = painted.height;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(i);
            CardRow* row = nullptr;
            for (CardRow& existing : passes.rows) {
                // Texts with exactly the same top belong to one row, whatever their horizontal
                // position.
                if (existing.top == info.area.top) row = &existing;
            }
            if (row == nullptr) {
                // Rows are added in the order their first text was queued and are not sorted by
                // position.
                passes.rows.push_back(CardRow{});
                row = &passes.rows.back();
                row->top = info.area.top;
            }
            // Text and colour are copied, so the rows stay valid after the flush below.
            row->pieces.push_back({std::u16string(info.text.CStr()), info.colour});
        }
        g_WindowPainter->Flush();
        return passes;
    }

    // Shared templates for the card sections. Their placeholders sit between fixed words and
    // separators, so a test can see which value landed where.
    static std::vector<std::pair<std::string, std::string>> BaseStrings() {
        return {
            {"IDS_INFOCARD_ENTITYLEVEL", "L%d"},
            {"IDS_CLASSDESCRIPTOR", "Class"},
            {"IDS_ITEMSEPERATOR_MIDDLE", ", "},
            {"IDS_ITEMSEPERATOR_LAST", " and "},
            {"IDS_INFOCARD_STRINGINFO_HULL", "Hull=*VALUE0*/*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_SHIELDS", "Shields=*VALUE0*/*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_ANTIMATTER", "AM=*VALUE0*/*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_ARMOR", "Armor=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_SHIELDBONUS", "Bonus=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPEXPERIENCE", "XP=*VALUE0*/*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPUNSPENTABILITYONEPOINT", "one point %d"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPUNSPENTABILITYMANYPOINTS", "%d points %s%d"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPABILITYPOINTDETAILSHEADER", "Points=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPABILITYLEVEL", "Ability=*VALUE0*:*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPABILITYDESCRIPTION", "Has=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_STARBASEPOPULATION", "Pop=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_STARBASETAXINCOMERATE", "Tax=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_STARBASETRADEINCOMERATE", "Trade=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_SCUTTLEPERCENTAGE", "Scuttle=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_ABANDONPERCENTAGE", "Abandon=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_STRIPTOTHECOREPERCENTAGE", "Strip=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_SPACEMINECOUNT", "Mines=*VALUE0*/*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_ORDERATTACK", "Attack=*VALUE0*|*VALUE1*|*VALUE2*"},
            {"IDS_INFOCARD_STRINGINFO_QUEUEDORDERATTACK", "QAttack=*VALUE0*|*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_ORDEREXPLORE", "Explore*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_ORDERMOVEARBITRARY", "Move*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_QUEUEDORDERMOVEARBITRARY", "QMove"},
            {"IDS_INFOCARD_STRINGINFO_ORDERITEMOVERFLOW", "More"},
            {"IDS_INFOCARD_STRINGINFO_HYPERPSACEMOVE_HYPERSPACECHARGING", "Charging*VALUE0*|*VALUE1*|*VALUE2*"},
            {"IDS_INFOCARD_STRINGINFO_HYPERPSACEMOVE_HYPERSPACEINTRANSIT", "Transit*VALUE0*|*VALUE1*|*VALUE2*"},
            {"IDS_INFOCARD_STRINGINFO_HYPERPSACEMOVE_CLEARINGORBIT", "Clearing*VALUE0*|*VALUE1*|*VALUE2*"},
        };
    }

    // Measures text at a fixed pitch: 8 pixels a character, rows 16 high.
    DrawRecord record;
    HeadlessGame game;
    // Registered globally by address in SetUp, so later changes by a derived fixture reach the
    // cards.
    InfoCardDef layout;
    HUDColor savedColours;
    MeshSystem meshes;
    // The mesh system that was installed before SetUp, put back by TearDown before the mocked one
    // is destroyed.
    MeshSystem* previousMeshes = nullptr;
};

}  // namespace Zorv::Testing
