/*
 * Draws the research screen for the active player and turns clicks on its buttons into commands
 * that queue or unqueue research. The screen owns one tree per research field, a tree owns its
 * blocks, and a block owns a fixed grid of button cells that Populate fills with the player's
 * subjects. The constructors hand down the addresses of the definition members, so values read
 * into them later reach blocks and buttons without another call. A refresh flag in the race's
 * screen data drives rebuilding: ResearchScreen::Paint sees it, repopulates the trees and adds the
 * tabs anew. The player is looked up afresh wherever needed, so nothing here caches whose research
 * is shown.
 */
#include "game/window/screens/research_screen.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/window/brush.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/command/command_system.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/research/player_research.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud_icon.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

// Indexed by arrow type, so the order must follow the ResearchArrowType values. The same strings
// are the keys under which ArrowBrushRefs reads its brushes: renaming one here means renaming it
// in the data too.
constexpr const Char* kArrowNames[ResearchArrowType::Count] = {
    u"Right1",    u"Right2",    u"Right3",     u"Right4",     u"Right1Down1", u"Right1BlockDown1", u"Down1",
    u"Up2",       u"Up1Right1", u"Up1Right2",  u"BlockDown1", u"BlockUp1",    u"OtherTab"};

// Once per run of the program: a pair of subjects no arrow kind fits.
bool g_HasReportedMissingArrowType = false;

// Turns an area given relative to a window's corner into one in the window's own coordinates; the
// size stays the same. Moving {5, 5, 25, 15} by (100, 50) gives {105, 55, 125, 65}.
Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

Point TopLeft(const Rectangle& area) { return {area.left, area.top}; }

constexpr Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);
constexpr Color kYellowGreen(0.6f, 0.8f, 0.2f, 1.0f);

// The brush's picture size, its normal state's pixel box.
Size NaturalSize(const Brush& brush) {
    // The result is in unscaled picture pixels, so callers pass it through ScaleSizeByUIScale
    // before they lay anything out with it.
    const Rectangle& box = brush.states[0].pixelBox;
    return Size{box.right - box.left, box.bottom - box.top};
}

// Folds three cases into one null result: no entity, an entity that is no research subject, and a
// subject without a definition. Callers therefore need a single test.
const IResearchSubjectDefinition* DefinitionOf(const Entity* subject) {
    IResearchSubject* part = subject != nullptr ? const_cast<Entity*>(subject)->GetIResearchSubjectPtr() : nullptr;
    return part != nullptr ? part->GetDefinition() : nullptr;
}

// Gives an empty text instead of null, so the result can go straight into a %s of an error
// message.
const Char* DefinitionName(const Entity* entity) {
    return entity != nullptr && entity->GetDef() != nullptr ? entity->GetDef()->name.GetName() : u"";
}

// These four fields share the features the Fleet and Artifact trees lack: the tier band, the
// arrows and the animated marks on buttons.
bool IsBasicField(int field) {
    return field == ResearchField::Combat || field == ResearchField::Defense || field == ResearchField::NonCombat ||
           field == ResearchField::Diplomacy;
}

// Gives -1 when there is no game or no player system. GetTabButtonText tells this value apart from
// an index that names no player.
int ActivePlayerIndex() {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

Color White(float alpha) { return Color(1.0f, 1.0f, 1.0f, alpha); }

// The drawing mode that stretches a brush over its area.
constexpr int kStretched = 0;

// Layout aid: it paints nothing unless window areas are switched on, so the paint methods call it
// unconditionally.
void Outline(const Rectangle& area, const Color& colour) {
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(area, colour, 1);
    }
}

}  // namespace

// Null stands for every reason there is nobody to show: no game, no active player, an index beyond
// the normal players, or an entity that is no player.
IPlayer* GetResearchScreenPlayer() {
    const int index = ActivePlayerIndex();
    if (index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return nullptr;
    // g_Game needs no test of its own here: without a game the index is -1 and the range check has
    // already returned.
    Entity* player = g_Game->GetPlayerSystem()->GetPlayer(index);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// An index outside 0 to Count - 1 gives null rather than reading past the table.
const Char* ResearchArrowType::GetName(int type) {
    return type >= 0 && type < Count ? kArrowNames[type] : nullptr;
}

// ----- definitions ------------------------------------------------------------------------

void ResearchTreeContentWindow::SharedDef::FleetTreeValueSharedDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    // These three areas are relative to the top left corner of a value box and in units before UI
    // scaling; PaintFleetValueBox scales and moves them. One set serves every value box, current
    // and next alike.
    io.Rect(u"labelArea", labelArea);
    io.Rect(u"valueArea", valueArea);
    io.Rect(u"iconArea", iconArea);
    io.Enum(u"labelFont", labelFont, ScreenButtonInternals::FontIDNames());
    io.Enum(u"valueFont", valueFont, ScreenButtonInternals::FontIDNames());
    io.SingleLine(u"backdrop", backdrop);
    io.SingleLine(u"overlay", overlay);
}

void ResearchTreeContentWindow::SharedDef::FleetTreeDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    // Both picture areas are relative to the block's top left corner. The overlay has no area of
    // its own: PaintFleetPicture draws it over pictureBackdropArea.
    io.Rect(u"pictureBackdropArea", pictureBackdropArea);
    io.Rect(u"pictureArea", pictureArea);
    io.SingleLine(u"pictureBackdrop", pictureBackdrop);
    io.SingleLine(u"pictureOverlay", pictureOverlay);
    io.Object(u"valueSharedDef", valueSharedDef);
    io.Object(u"currentCapitalShipMaxSlots", currentCapitalShipMaxSlots);
    io.Object(u"nextCapitalShipMaxSlots", nextCapitalShipMaxSlots);
    io.Object(u"currentShipMaxSlots", currentShipMaxSlots);
    io.Object(u"nextShipMaxSlots", nextShipMaxSlots);
    io.Object(u"currentUpkeep", currentUpkeep);
    io.Object(u"nextUpkeep", nextUpkeep);
}

void ResearchTreeContentWindow::SharedDef::ArrowBrushRefs::ReadContents(Archive& archive) {
    // The loop index is both the key's place in the name table and the slot of the brush, which
    // lets PaintArrows index the brushes directly with the result of GetArrowType.
    for (int i = 0; i < ResearchArrowType::Count; ++i) archive.ReadSingleLine(kArrowNames[i], brushes[i]);
}

void ResearchTreeContentWindow::SharedDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Object(u"basicTreeDef", basicTreeDef);
    io.Object(u"fleetTreeDef", fleetTreeDef);
    io.Object(u"arrowBrushes", arrowBrushes);
    // Start offset and stride are unscaled widths that place the right edge of the tier band: the
    // offset is the band's width at tier 0, and each further tier adds one stride.
    io.Int(u"tierStartOffset", tierStartOffset);
    io.Int(u"tierStride", tierStride);
}

void ResearchTreeContentWindow::ResearchSubjectBlockWindow::SharedDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    // Each tree holds one of these definitions and all its blocks share it. Title area, button
    // offset, size and spacing are unscaled; the offset and the title area count from the block's
    // corner.
    io.Rect(u"titleArea", titleArea);
    io.Enum(u"titleFontId", titleFontId, ScreenButtonInternals::FontIDNames());
    io.Pt(u"buttonTopLeftOffset", buttonTopLeftOffset);
    io.Sz(u"buttonSize", buttonSize);
    io.Sz(u"buttonSpacing", buttonSpacing);
    io.Object(u"buttonSpecificDef", buttonSpecificDef);
    // Must be true for the four basic fields: the block's Paint asserts it before drawing the tier
    // band.
    io.Bool(u"isBackdropStretched", isBackdropStretched);
}

// ----- subject button ---------------------------------------------------------------------

void ResearchSubjectButton::Paint(const Point&) {
    // A cell whose subject is null, or whose entity is no research subject, draws nothing.
    IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    if (part == nullptr || g_WindowPainter == nullptr) return;
    const IResearchSubjectDefinition* def = part->GetDefinition();
    const Rectangle& area = GetArea();
    const Color white = White(GetAlpha());
    const auto brushAt = [&](Brush* brush, bool enabled) {
        return WindowPainter::BrushInfo(brush, area, white, 0, enabled, false, false, false);
    };
    // Artifacts have no levels or queue to show, so they take this short path and return. The
    // picture has three states: enabled while at least one is owned, disabled when the count is 0
    // now but was once 1 or more, and the shared unknown picture when none was ever owned.
    if (def->m_ResearchField == ResearchField::Artifact) {
        Brush* picture = const_cast<BrushRef&>(def->artifactPicture).GetBrush();
        if (part->artifactOwnershipCount >= 1) {
            if (picture != nullptr) g_WindowPainter->PaintBrush(brushAt(picture, true));
        } else if (part->highestArtifactOwnershipCount >= 1) {
            if (picture != nullptr) g_WindowPainter->PaintBrush(brushAt(picture, false));
        } else if (sharedDef != nullptr) {
            if (Brush* unknown = sharedDef->unknownArtifactPicture.GetBrush()) {
                g_WindowPainter->PaintBrush(brushAt(unknown, true));
            }
        }
        Outline(area, kBlue);
        return;
    }
    const int maxLevels = def->m_MaxNumResearchLevels;
    const bool canQueue = part->GetUpgradeStatus(false, false, UISimulationContext::UI) ==
                          IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED;
    const bool hasQueued = part->GetQueuedLevels(UISimulationContext::UI) > 0;
    // The two maximum tests differ in the argument to GetEffectiveLevel and drive different
    // layers: atMaxInEffect affects the backdrop and the icon, while atMax picks the overlay for a
    // finished subject. They can disagree, so one must not stand in for the other.
    const bool atMaxInEffect = part->GetEffectiveLevel(true) >= maxLevels;
    const bool atMax = part->GetEffectiveLevel(false) >= maxLevels;
    // The icon is drawn enabled if any one of the three holds; a subject that can't be queued, has
    // nothing queued and isn't at its maximum in effect gets the disabled icon.
    const bool lit = canQueue || hasQueued || atMaxInEffect;

    WindowPainter::LayeredItem item(32);
    // A missing brush still adds an empty layer, so a definition without, say, a backdrop doesn't
    // shift the layers that follow.
    const auto add = [&](Brush* brush, bool enabled) {
        if (brush != nullptr) {
            item.AddBrush(brushAt(brush, enabled));
        } else {
            item.AddEmptyLayer();
        }
    };
    // The enabled flag works against the icon's here: reaching the maximum in effect switches the
    // backdrop to its disabled state while the icon below stays lit.
    add(specificDef != nullptr ? specificDef->backdrop.GetBrush() : nullptr, !atMaxInEffect);
    IHUD* hud = subject->GetIHUDPtr();
    add(hud != nullptr ? hud->GetHudIcon() : nullptr, lit);
    HUDIcon::RenderResearchSubjectLevels(item, area, subject, GetAlpha());
    const int width = area.right - area.left;
    const int barsOffset = specificDef != nullptr ? ScaleByUIScale(specificDef->barsOffsetFromTop) : 0;
    const int barsWidth = width + (specificDef != nullptr ? ScaleByUIScale(specificDef->barsWidthModifier) : 0);
    // The bars are placed by the middle of the button's top edge: with left 100 and width 60 the
    // point lies at x = 130. barsWidthModifier widens or, when negative, narrows them from the
    // button's width.
    HUDIcon::RenderBars(item, subject, Point{area.left + width / 2, area.top + barsOffset}, barsWidth, GetAlpha());
    // The subject's own overlay gives way to the queue and prerequisite marks in every field,
    // though only the four basic fields draw those marks.
    const bool animated = IsBasicField(def->m_ResearchField);
    IPlayer* owner = GetResearchScreenPlayer();
    // The mark belongs to the subject at the head of its own field's queue, so subjects of
    // different fields can carry it at the same time.
    const bool topOfQueue = owner != nullptr && owner->GetResearch().GetTopOfQueue(def->m_ResearchField) == subject;
    const bool flashing = IsRequiredAsPrerequisiteOverlayActive();
    if (!topOfQueue && !flashing) {
        if (Brush* unique = const_cast<BrushRef&>(def->uniqueOverlayBrush).GetBrush()) {
            g_WindowPainter->PaintBrush(brushAt(unique, true));
        }
    }
    add(specificDef != nullptr ? specificDef->overlay.GetBrush() : nullptr, true);
    // The order of the tests sets the priority: the maximum level overlay wins over the animated
    // marks, and within those the queue mark wins over the prerequisite mark.
    if (atMax) {
        add(specificDef != nullptr ? specificDef->maxLevelOverlay.GetBrush() : nullptr, true);
    } else if (animated && (topOfQueue || flashing)) {
        BrushAnimationSystem* animations = GetBrushAnimationSystem();
        const int type = topOfQueue ? BrushAnimationType::ResearchSubjectButtonTopOfQueueOverlay
                                    : BrushAnimationType::ResearchSubjectButtonRequiredAsPrerequisiteOverlay;
        add(animations != nullptr ? animations->GetCurrentFrameBrush(type) : nullptr, true);
    }
    g_WindowPainter->PaintLayeredItem(item);
    Outline(area, kBlue);
}

bool ResearchSubjectButton::IsRequiredAsPrerequisiteOverlayActive() const {
    const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    if (part == nullptr || !part->IsRequiredAsPrerequisiteForUI() || sharedDef == nullptr) return false;
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
    // The mark lasts a fixed span of real time from the moment the subject was flagged. With an
    // overlay time of 2 and a flag set at 10, it shows at 11.5 because 2 > 1.5, and is gone at 12
    // because 2 > 2 fails.
    return sharedDef->requiredAsPrerequisiteOverlayTime > now - part->requiredAsPrerequisiteTime;
}

// Button 0 queues a level and button 1 takes one off the queue. Nothing is changed on the subject
// here: the click sends a command, and the button changes its look once the subject's state does.
// The result is true on every path, even when the click has no effect.
bool ResearchSubjectButton::OnCursorButtonClicked(const Point&, int button) {
    IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    if (part == nullptr) return true;
    CommandSystem* commands = g_Game != nullptr ? g_Game->GetCommandSystem() : nullptr;
    if (button == 0) {
        const bool atMax = part->GetEffectiveLevel(false) >= part->GetDefinition()->m_MaxNumResearchLevels;
        // The first argument is true while the subject is below its maximum, whereas Paint passes
        // false, so the answer for a click can differ from the one that lights the icon.
        if (part->GetUpgradeStatus(!atMax, false, UISimulationContext::UI) !=
            IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED) {
            return true;
        }
        AddResearchUpgradeCommand command;
        command.playerIndex = ActivePlayerIndex();
        // The command names the subject by its definition's name and the player by index; it
        // carries no entity pointer.
        command.researchSubjectType = subject->GetDef()->name;
        if (commands != nullptr) commands->SendCommand(command);
    } else if (button == 1) {
        // With no level queued there is nothing to take back, so no command is sent.
        if (part->GetQueuedLevels(UISimulationContext::UI) <= 0) return true;
        RemoveResearchUpgradeCommand command;
        command.playerIndex = ActivePlayerIndex();
        command.researchSubjectType = subject->GetDef()->name;
        if (commands != nullptr) commands->SendCommand(command);
    }
    return true;
}

bool ResearchSubjectButton::OnCursorOver(const Point&) {
    // Hovering replaces the context of the shared info card window; without that window or a
    // subject the call does nothing.
    if (subject != nullptr && g_DetailedInfoCardWindow != nullptr) {
        g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(subject, 0, false, -1, -1));
    }
    return true;
}

// ----- block ------------------------------------------------------------------------------

using BlockWindow = ResearchTreeContentWindow::ResearchSubjectBlockWindow;

void BlockWindow::Init(ResearchTreeContentWindow::SharedDef* treeDef, SharedDef* blockDef, int field, int index,
                       ResearchSubjectButton::SharedDef* buttonDef) {
    // Stores the addresses, not copies, so treeDef, blockDef and buttonDef must outlive the block.
    // The tree's constructor calls this before the definitions are read, which works because no
    // value is looked at yet.
    treeSharedDef = treeDef;
    blockSharedDef = blockDef;
    researchField = field;
    blockIndex = index;
    for (ResearchSubjectButton& button : grid) {
        button.sharedDef = buttonDef;
        // Points into the block definition itself, which is a member of the tree; the pointer goes
        // stale if that tree is ever copied or moved.
        button.specificDef = &blockDef->buttonSpecificDef;
    }
}

// Looks up the block's data in the active player's race on each call, so another player or race
// takes effect at once. Null means there is nothing to lay out or draw, and callers must test for
// it.
const PlayerResearchScreenData::BlockInfo* BlockWindow::GetBlockInfo() const {
    const IPlayer* player = GetResearchScreenPlayer();
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    if (race == nullptr || researchField < 0 || researchField >= PlayerResearchScreenData::kStoredFieldCount) {
        return nullptr;
    }
    const auto& blocks = race->researchScreenData.fieldInfos[researchField].blocks;
    // A race may define fewer blocks than the tree was built with; the surplus blocks then have no
    // info.
    if (blockIndex < 0 || blockIndex >= blocks.Size()) return nullptr;
    return &blocks[blockIndex];
}

// Detaches the button cells, which stay alive as members of the grid, and resets their subjects.
// Populate depends on the reset: it takes a cell with a subject for an occupied one.
void BlockWindow::Clear() {
    while (!GetChildren().IsEmpty()) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
    for (ResearchSubjectButton& button : grid) button.subject = nullptr;
}

ResearchSubjectButton& BlockWindow::GetCell(const Point& point) {
    // A reference can't be null, so a bad point asserts and falls back to the first cell. Populate
    // and FindAnchorCell check the point beforehand and don't reach the fallback.
    if (!IsPointValid(point)) {
        ZV_ASSERT_MSG(false, u"IsPointValid( point )");
        return grid[0];
    }
    // Cells are stored row by row; OnAreaChanged undoes this formula with % and / by kColumns, so
    // both must change together.
    return grid[point.x + kColumns * point.y];
}

// Gives every cell its area, including those without a subject. PaintArrows can thus anchor an
// arrow on a cell that holds no button.
void BlockWindow::OnAreaChanged() {
    if (blockSharedDef == nullptr) return;
    // Offset, size and spacing are each scaled to whole pixels first and then multiplied, which
    // keeps the columns evenly spaced at any UI scale.
    const Size offset = ScaleSizeByUIScale(Size{blockSharedDef->buttonTopLeftOffset.x, blockSharedDef->buttonTopLeftOffset.y});
    const Size size = ScaleSizeByUIScale(blockSharedDef->buttonSize);
    const Size spacing = ScaleSizeByUIScale(blockSharedDef->buttonSpacing);
    const Rectangle& block = GetArea();
    for (int i = 0; i < kCellCount; ++i) {
        const int x = i % kColumns;
        const int y = i / kColumns;
        // With the block at 100, an offset of 10, buttons 40 wide and spacing 5, column 2 starts
        // at 100 + 10 + 2 * 45 = 200.
        const int left = block.left + offset.width + x * (size.width + spacing.width);
        const int top = block.top + offset.height + y * (size.height + spacing.height);
        grid[i].SetArea({left, top, left + size.width, top + size.height});
    }
}

void BlockWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr || blockSharedDef == nullptr || treeSharedDef == nullptr) return;
    const Rectangle& area = GetArea();
    const Color white = White(GetAlpha());
    const PlayerResearchScreenData::BlockInfo* info = GetBlockInfo();
    if (info != nullptr) {
        if (Brush* backdrop = const_cast<BrushRef&>(info->backdrop).GetBrush()) {
            if (blockSharedDef->isBackdropStretched) {
                g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(backdrop, area, white, kStretched));
            } else {
                PaintBrushInArea(backdrop, area);
            }
        }
    }
    Outline(area, Color(NamedColor::Red));
    // Everything past the outline comes from the race's block data, so a block without it shows at
    // most its outline.
    if (info == nullptr) return;
    const IPlayer* player = GetResearchScreenPlayer();
    if (IsBasicField(researchField) && player != nullptr) {
        ZV_ASSERT_MSG(blockSharedDef->isBackdropStretched, u"blockSharedDef->isBackdropStretched");
        const int tier = const_cast<IPlayer*>(player)->GetResearch().GetFieldInfo(researchField).currentTier;
        // A negative tier means no band is drawn; tier 0 already gets one as wide as the start
        // offset.
        if (tier >= 0) {
            if (Brush* band = const_cast<BrushRef&>(info->tierIndicatorBackdrop).GetBrush()) {
                // At scale 1, an offset of 100 and a stride of 50 put the right edge for tier 3 at
                // area.left + 100 + 150 = area.left + 250. The band grows from the block's left
                // edge and spans its full height.
                const int right = area.left + ScaleByUIScale(treeSharedDef->tierStartOffset) +
                                  tier * ScaleByUIScale(treeSharedDef->tierStride);
                g_WindowPainter->PaintBrush(
                    WindowPainter::BrushInfo(band, {area.left, area.top, right, area.bottom}, white, kStretched));
            }
        }
    }
    if (!info->title.IsEmpty()) {
        const Rectangle titleArea = Moved(ScaleAreaByUIScale(blockSharedDef->titleArea), TopLeft(area));
        // Without a string system the identifier itself is drawn, so the title doesn't vanish.
        const Char* title = g_StringSystem != nullptr ? g_StringSystem->GetString(info->title.CStr()) : info->title.CStr();
        g_WindowPainter->PaintText(title, titleArea, blockSharedDef->titleFontId, 0, 1, white);
        Outline(titleArea, Color(NamedColor::Yellow));
    }
    if (Brush* picture = const_cast<BrushRef&>(info->picture).GetBrush()) {
        // The corner comes from basicTreeDef, so a block picture makes sense for the four basic
        // fields. The Fleet tree's pictures depend on the level and are drawn by
        // PaintFleetPicture.
        ZV_ASSERT_MSG(IsBasicField(researchField),
                      u"field == ResearchField::Combat || field == ResearchField::Defense || field == "
                      u"ResearchField::NonCombat || field == ResearchField::Diplomacy");
        const Point corner = treeSharedDef->basicTreeDef.pictureTopLeft;
        const int left = area.left + ScaleByUIScale(corner.x);
        const int top = area.top + ScaleByUIScale(corner.y);
        // The picture's area isn't in the data: its size follows from the brush, scaled like the
        // corner.
        const Size size = ScaleSizeByUIScale(NaturalSize(*picture));
        const Rectangle pictureArea{left, top, left + size.width, top + size.height};
        PaintBrushInArea(picture, pictureArea);
        Outline(pictureArea, kYellowGreen);
    }
    if (researchField == ResearchField::Fleet && player != nullptr) {
        PaintFleetPicture();
        PaintFleetValues();
    }
}

namespace {

// The fleet level of a block: capital ships for block 0, the other ships otherwise.
int FleetLevel(const IPlayer& player, int blockIndex) {
    const int type = blockIndex == 0 ? ResearchFloatModifierType::CapitalShipMaxSlotLevel
                                     : ResearchFloatModifierType::ShipMaxSlotLevel;
    // The modifier is a float, and a fraction doesn't count as a level: 2.9 gives 2. Floor instead
    // of a bare cast also sends -0.5 to -1 rather than to 0, so PaintFleetPicture's range check
    // catches it.
    return static_cast<int>(std::floor(player.GetResearch().GetResearchFloatModifier(type)));
}

}  // namespace

// Shows the picture for the player's current fleet level, taken from the race's capital ship
// pictures for block 0 and from its other ship pictures for any other block.
void BlockWindow::PaintFleetPicture() {
    const IPlayer* player = GetResearchScreenPlayer();
    PlayerResearchScreenData* data = ResearchScreen::GetScreenData();
    if (player == nullptr || data == nullptr || treeSharedDef == nullptr) return;
    const int level = FleetLevel(*player, blockIndex);
    auto& pictures = blockIndex == 0 ? data->capitalShipSlotLevelPictures : data->shipSlotLevelPictures;
    // A level outside the picture array asserts and draws nothing at all, not even the backdrop.
    if (level < 0 || level >= pictures.MAX_SIZE) {
        ZV_ASSERT_MSG(false, u"currentLevel >= 0 && currentLevel < pictureBrushes->Size()");
        return;
    }
    auto& fleet = treeSharedDef->fleetTreeDef;
    const Rectangle backdrop = Moved(ScaleAreaByUIScale(fleet.pictureBackdropArea), TopLeft(GetArea()));
    const Rectangle picture = Moved(ScaleAreaByUIScale(fleet.pictureArea), TopLeft(GetArea()));
    // The order of the three calls matters: backdrop, picture, then the overlay, which covers the
    // backdrop's whole area and so lies over the picture.
    PaintBrushInArea(fleet.pictureBackdrop.GetBrush(), backdrop);
    PaintBrushInArea(pictures[level].GetBrush(), picture);
    PaintBrushInArea(fleet.pictureOverlay.GetBrush(), backdrop);
    Outline(picture, kYellowGreen);
    Outline(backdrop, Color(NamedColor::Red));
}

// Writes the current level's figures and, where one exists, the next level's beside them. Block 0
// shows capital ship slots alone; any other block shows ship slots and upkeep.
void BlockWindow::PaintFleetValues() {
    const IPlayer* player = GetResearchScreenPlayer();
    if (player == nullptr || treeSharedDef == nullptr) return;
    auto& fleet = treeSharedDef->fleetTreeDef;
    const PlayerResearch& research = player->GetResearch();
    Color label = g_HUDColor != nullptr ? g_HUDColor->normal : White(1.0f);
    // Multiplying keeps the HUD colour's own transparency while the window fades; assigning the
    // window's alpha would lose it.
    label.a *= GetAlpha();
    const int level = FleetLevel(*player, blockIndex);
    // The last level has no successor, so its next boxes are left out and no table is read past
    // its end: with 5 levels, level 4 is the last and hasNext is false.
    const bool hasNext = level < PlayerResearch::kFleetLevelCount - 1;
    if (blockIndex == 0) {
        const auto slots = [&](int at) {
            // Capital ship slots are shown straight from the table; the fleet supply scalar below
            // applies to the other ships' slots alone.
            return IntToString(static_cast<int>(std::floor(research.capitalShipMaxSlotsPerLevel.Get(at))));
        };
        PaintFleetValueBox(fleet.currentCapitalShipMaxSlots, slots(level), true, label);
        if (hasNext) PaintFleetValueBox(fleet.nextCapitalShipMaxSlots, slots(level + 1), true, label);
        return;
    }
    float scalar = 1.0f;
    // The scalar depends on the galaxy, and until the constants have started up it stays 1, which
    // shows the plain table values.
    if (g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp() && g_Game != nullptr) {
        scalar = g_GameplayConstants->GetFleetSupplyData(g_Game->GetGalaxy()).fleetSupplyScalar;
    }
    const auto slots = [&](int at) {
        // Rounds down before and after scaling, and the first step changes results: 25.7 with a
        // scalar of 1.5 gives 25 * 1.5 = 37.5 and so 37, where rounding once at the end would give
        // 38.
        const float table = std::floor(research.shipMaxSlotsPerLevel.Get(at));
        return IntToString(static_cast<int>(std::floor(table * scalar)));
    };
    const auto upkeep = [&](int at) {
        return StringFormat::FormatNumber(StringFormat::Percent, research.incomePercLostPerLevel.Get(at));
    };
    // Each text is drawn before the next is made: both formatters share their buffers.
    PaintFleetValueBox(fleet.currentShipMaxSlots, slots(level), true, label);
    // Upkeep is income lost, so it passes false and is drawn in the HUD's negative colour.
    PaintFleetValueBox(fleet.currentUpkeep, upkeep(level), false, label);
    if (hasNext) {
        PaintFleetValueBox(fleet.nextShipMaxSlots, slots(level + 1), true, label);
        PaintFleetValueBox(fleet.nextUpkeep, upkeep(level + 1), false, label);
    }
}

// Draws one box: backdrop, icon, label, value, then the overlay over them. The value text is used
// before the call returns and isn't kept, which is what lets callers pass a formatter's shared
// buffer.
void BlockWindow::PaintFleetValueBox(const SharedDef::FleetTreeValueSpecificDef& box, const Char* value, bool positive,
                                     const Color& labelColour) {
    if (g_WindowPainter == nullptr || treeSharedDef == nullptr) return;
    auto& shared = treeSharedDef->fleetTreeDef.valueSharedDef;
    // Areas nest in two steps, the box within the block and its parts within the box. For a block
    // at (200, 100), a box at (10, 20) starts at (210, 120), and an icon at (5, 5) inside it at
    // (215, 125).
    const Rectangle area = Moved(ScaleAreaByUIScale(box.area), TopLeft(GetArea()));
    const Point corner = TopLeft(area);
    const Rectangle icon = Moved(ScaleAreaByUIScale(shared.iconArea), corner);
    const Rectangle labelArea = Moved(ScaleAreaByUIScale(shared.labelArea), corner);
    const Rectangle valueArea = Moved(ScaleAreaByUIScale(shared.valueArea), corner);
    PaintBrushInArea(shared.backdrop.GetBrush(), area);
    PaintBrushInArea(const_cast<BrushRef&>(box.icon).GetBrush(), icon);
    if (!box.labelStringId.IsEmpty()) {
        const Char* text = g_StringSystem != nullptr ? g_StringSystem->GetString(box.labelStringId.CStr())
                                                     : box.labelStringId.CStr();
        g_WindowPainter->PaintText(text, labelArea, shared.labelFont, 0, 1, labelColour);
    }
    Color colour = White(1.0f);
    // Without HUD colours both kinds of value come out white, and positive makes no difference.
    if (g_HUDColor != nullptr) colour = positive ? g_HUDColor->positive : g_HUDColor->negative;
    colour.a *= GetAlpha();
    g_WindowPainter->PaintText(value, valueArea, shared.valueFont, 0, 1, colour);
    PaintBrushInArea(shared.overlay.GetBrush(), area);
    Outline(area, White(1.0f));
    Outline(icon, Color(NamedColor::Red));
    Outline(labelArea, Color(0.0f, 0.5f, 0.0f, 1.0f));
    Outline(valueArea, kBlue);
}

// ----- tree -------------------------------------------------------------------------------

ResearchTreeContentWindow::ResearchTreeContentWindow(const Char* name, ResearchSubjectButton::SharedDef* buttonDef,
                                                     SharedDef* treeDef, int field, int count)
    : TabContentWindow(name), researchField(field), treeSharedDef(treeDef) {
    // A bad count asserts and is then clamped to 0 to kMaxBlocks, so where the assertion doesn't
    // stop the program the loop still keeps within the blocks array.
    ZV_ASSERT_MSG(count >= 0 && count <= kMaxBlocks, u"m_CurrentSize < MAX_SIZE");
    blockCount = count < 0 ? 0 : (count > kMaxBlocks ? kMaxBlocks : count);
    for (int i = 0; i < blockCount; ++i) {
        // The loop index becomes the block's index for good; it selects the race's block data and
        // must match the block number in the subjects' window locations.
        blocks[i].Init(treeDef, &blockWindowSharedDef, field, i, buttonDef);
        AddChild(&blocks[i]);
    }
}

void ResearchTreeContentWindow::LayoutBlocks() {
    for (int i = 0; i < blockCount; ++i) {
        const PlayerResearchScreenData::BlockInfo* info = blocks[i].GetBlockInfo();
        // A block the race doesn't define keeps the area it had.
        if (info == nullptr) continue;
        // SetArea lays out the block's buttons and lets every child follow.
        blocks[i].SetArea(Moved(ScaleAreaByUIScale(info->area), TopLeft(GetArea())));
    }
}

// Refills the tree from the active player's research. Layout comes first, then every cell and the
// arrow list are emptied before the player is tested, so having no player leaves an empty tree and
// not the previous one's subjects.
void ResearchTreeContentWindow::Populate() {
    LayoutBlocks();
    for (int i = 0; i < blockCount; ++i) blocks[i].Clear();
    arrowList.Clear();
    IPlayer* player = GetResearchScreenPlayer();
    if (player == nullptr) return;
    // A player was found, which implies a game and a player system, so neither pointer is tested
    // again.
    const bool researchVictoryOn = g_Game->GetPlayerSystem()->economyOptions.researchVictoryEnabled;
    for (Entity* subject : player->GetResearch().researchSubjects) {
        IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
        if (part == nullptr) continue;
        const IResearchSubjectDefinition* def = part->GetDefinition();
        if (def->m_ResearchField != researchField) continue;
        // Subjects that grant the research victory stay off the screen when the game is played
        // without it. The block number is still checked before they are skipped, so a bad one is
        // reported in either case.
        const bool hidden = part->HasBoolModifier(ResearchBoolModifierType::ResearchVictory) && !researchVictoryOn;
        const int block = def->researchWindowLocation.block;
        if (block < 0 || block >= blockCount) {
            ZV_ERROR_AT(u"ResearchSubject has invalid ResearchWindow block: %s\n", DefinitionName(subject));
            continue;
        }
        if (hidden) continue;
        const Point pos = def->researchWindowLocation.pos;
        if (BlockWindow::IsPointValid(pos)) {
            ResearchSubjectButton& cell = blocks[block].GetCell(pos);
            // When two subjects claim one grid point, the first in the research list keeps it; the
            // second is reported and gets no button.
            if (cell.subject != nullptr) {
                ZV_ERROR_AT(u"ResearchWindow GridPoint Duplication:\n%s\n%s\n", DefinitionName(cell.subject),
                            DefinitionName(subject));
            } else {
                cell.subject = subject;
                // Cells become children only once they hold a subject, so empty grid points have
                // no child window.
                blocks[block].AddChild(&cell);
            }
        } else {
            ZV_ERROR_AT(u"ResearchWindow GridPoint Not Valid: %s\n", DefinitionName(subject));
        }
        // An arrow starts at the prerequisite's cell, not at the subject's, so a subject that got
        // no cell of its own is listed here as well.
        if (def->m_Prerequisites.entries.Size() > 0) arrowList.Add(subject);
    }
}

// Picks the arrow kind from the two window locations, with the offsets running from the
// prerequisite to the subject. In one block, a prerequisite at (1, 0) and a subject at (2, 1) give
// dx = 1 and dy = 1, hence Right1Down1.
int ResearchTreeContentWindow::GetArrowType(const Entity* prerequisite, const Entity* subject) {
    const IResearchSubjectDefinition* p = DefinitionOf(prerequisite);
    const IResearchSubjectDefinition* s = DefinitionOf(subject);
    if (p == nullptr || s == nullptr) return ResearchArrowType::None;
    const Point& pp = p->researchWindowLocation.pos;
    const Point& sp = s->researchWindowLocation.pos;
    const int dx = sp.x - pp.x;
    const int dy = sp.y - pp.y;
    int type = ResearchArrowType::None;
    // The field is compared first because block numbers and grid points mean nothing across
    // fields: two trees both have a block 0.
    if (p->m_ResearchField != s->m_ResearchField) {
        type = ResearchArrowType::OtherTab;
    } else if (p->researchWindowLocation.block != s->researchWindowLocation.block) {
        // Between blocks the row distance isn't used; what counts is which end lies in row 0. A
        // prerequisite at (3, 2) in one block and a subject at (3, 0) in another have dx = 0 and
        // give BlockDown1, and dx = 1 gives Right1BlockDown1.
        if (sp.y == 0) {
            if (dx == 0) type = ResearchArrowType::BlockDown1;
            if (dx == 1) type = ResearchArrowType::Right1BlockDown1;
        } else if (pp.y == 0) {
            type = ResearchArrowType::BlockUp1;
        }
    } else {
        // Rows grow downwards, so a negative dy is an upward arrow. Each offset pair occurs once,
        // which is why the loop needs no break; a new arrow kind needs an entry here, a name in
        // kArrowNames and a corner in PaintArrows.
        static constexpr struct {
            int dx, dy, type;
        } kSameBlock[] = {{1, 0, ResearchArrowType::Right1},      {2, 0, ResearchArrowType::Right2},
                          {3, 0, ResearchArrowType::Right3},      {4, 0, ResearchArrowType::Right4},
                          {1, 1, ResearchArrowType::Right1Down1}, {1, -1, ResearchArrowType::Up1Right1},
                          {2, -1, ResearchArrowType::Up1Right2},  {0, 1, ResearchArrowType::Down1},
                          {0, -2, ResearchArrowType::Up2}};
        for (const auto& entry : kSameBlock) {
            if (entry.dx == dx && entry.dy == dy) type = entry.type;
        }
    }
    // PaintArrows asks for the type anew at each paint, so without the flag one bad pair would be
    // reported again and again. The flag is shared by all trees: after the first bad pair, later
    // ones go unreported.
    if (type == ResearchArrowType::None && !g_HasReportedMissingArrowType) {
        g_HasReportedMissingArrowType = true;
        Char from[64];
        Char to[64];
        // Writes a location as block and grid point, for example B2-[1,3] for block 2, column 1,
        // row 3.
        StringLibrary::Format({from, 64}, u"B%d-[%d,%d]", p->researchWindowLocation.block, pp.x, pp.y);
        StringLibrary::Format({to, 64}, u"B%d-[%d,%d]", s->researchWindowLocation.block, sp.x, sp.y);
        ZV_ERROR_AT(u"No ResearchWindow ArrowType found...\n\n%s -> %s\n%s -> %s\n", DefinitionName(prerequisite),
                    DefinitionName(subject), from, to);
    }
    return type;
}

// Finds the cell of this tree at the subject's defined location, whether or not the cell currently
// holds that subject. Null means the subject belongs to another field or its block or point is
// invalid.
ResearchSubjectButton* ResearchTreeContentWindow::FindAnchorCell(const Entity* subject) {
    const IResearchSubjectDefinition* def = DefinitionOf(subject);
    if (def == nullptr) return nullptr;
    const int block = def->researchWindowLocation.block;
    // All checks come before GetCell, which would assert on a bad point and hand back the first
    // cell, putting the arrow in the wrong place.
    if (def->m_ResearchField != researchField || block < 0 || block >= blockCount ||
        !BlockWindow::IsPointValid(def->researchWindowLocation.pos)) {
        return nullptr;
    }
    return &blocks[block].GetCell(def->researchWindowLocation.pos);
}

void ResearchTreeContentWindow::Paint(const Point&) { Outline(GetArea(), Color(NamedColor::White)); }

void ResearchTreeContentWindow::PaintAfterChildren(const Point&) {
    // Arrows are drawn after the children so that they lie over the blocks and their backdrops.
    if (IsBasicField(researchField)) PaintArrows();
}

// Draws one arrow for each prerequisite of each listed subject; a subject with two prerequisites
// in this tree can receive two. Any arrow that can't be resolved is skipped and the rest are still
// drawn.
void ResearchTreeContentWindow::PaintArrows() {
    IPlayer* player = GetResearchScreenPlayer();
    if (player == nullptr || g_WindowPainter == nullptr || treeSharedDef == nullptr) return;
    for (Entity* subject : arrowList) {
        const IResearchSubjectDefinition* def = DefinitionOf(subject);
        if (def == nullptr) continue;
        ZV_ASSERT_MSG(def->m_Prerequisites.entries.Size() > 0, u"researchSubjectDef.m_Prerequisites.Size() > 0");
        for (const ResearchPrerequisite& entry : def->m_Prerequisites.entries) {
            // The definition names its prerequisite, and the player's research turns that name
            // into the entity; the lookup is repeated at each paint, so no entity pointer is kept
            // for it.
            const Entity* prerequisite = player->GetResearch().FindResearchSubject(entry.Subject);
            ZV_ASSERT_MSG(prerequisite != nullptr, u"prerequisiteResearchSubject != 0");
            if (prerequisite == nullptr) continue;
            const int type = GetArrowType(prerequisite, subject);
            // A prerequisite on another tab has no cell in this tree to start from, so no arrow is
            // drawn for it.
            if (type == ResearchArrowType::None || type == ResearchArrowType::OtherTab) continue;
            Brush* brush = treeSharedDef->arrowBrushes.brushes[type].GetBrush();
            if (brush == nullptr) continue;
            // A prerequisite whose own cell does not exist anchors nothing.
            ResearchSubjectButton* anchor = FindAnchorCell(prerequisite);
            if (anchor == nullptr) continue;
            const Rectangle& a = anchor->GetArea();
            // The arrow's length comes from its picture, not from the distance between the cells,
            // so the arrow pictures must fit the button size and spacing in the data.
            const Size size = ScaleSizeByUIScale(NaturalSize(*brush));
            // Starting value for the upward kinds: the picture stands on the anchor's top edge.
            // With a top of 200 and a height of 50 it covers 150 to 200.
            Point corner{a.left, a.top - size.height};
            switch (type) {
                case ResearchArrowType::Right1:
                case ResearchArrowType::Right2:
                case ResearchArrowType::Right3:
                case ResearchArrowType::Right4:
                case ResearchArrowType::Right1Down1:
                case ResearchArrowType::Right1BlockDown1:
                    // Rightward kinds begin at the anchor's top right corner, including those that
                    // then turn down.
                    corner = {a.right, a.top};
                    break;
                case ResearchArrowType::Down1:
                case ResearchArrowType::BlockDown1:
                    // Downward kinds hang from the anchor's bottom edge, aligned with its left
                    // side.
                    corner = {a.left, a.bottom};
                    break;
                // Up2, Up1Right1, Up1Right2 and BlockUp1 keep the corner computed above; a new
                // kind that isn't upward needs its own case.
                default:
                    break;
            }
            const Rectangle area{corner.x, corner.y, corner.x + size.width, corner.y + size.height};
            g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, White(GetAlpha()), 0));
            Outline(area, kYellowGreen);
        }
    }
}

// Maps the field to the name of a HUD skin brush and looks it up on each call. A field without a
// case has no icon and gives null.
Brush* ResearchTreeContentWindow::GetTabButtonIcon() {
    const Char* role = nullptr;
    switch (researchField) {
        case ResearchField::Combat: role = u"ResearchFieldButtonIconCombat"; break;
        case ResearchField::Defense: role = u"ResearchFieldButtonIconDefense"; break;
        case ResearchField::NonCombat: role = u"ResearchFieldButtonIconNonCombat"; break;
        case ResearchField::Diplomacy: role = u"ResearchFieldButtonIconDiplomacy"; break;
        case ResearchField::Artifact: role = u"ResearchFieldButtonIconArtifact"; break;
        case ResearchField::Fleet: role = u"ResearchFieldButtonIconFleet"; break;
        default: return nullptr;
    }
    return GetHUDSkinBrush(FindHUDSkinBrush(role));
}

const Char* ResearchTreeContentWindow::GetTabButtonText() {
    // Without an active player there is no race to name the field: the text is empty. An
    // index that names no player is a fault of its own: the text is then the string table's
    // answer for no identifier.
    const int index = ActivePlayerIndex();
    if (index == -1) return nullptr;
    Entity* entity = g_Game->GetPlayerSystem()->GetPlayer(index);
    ZV_ASSERT_MSG(entity != nullptr, u"g_Game.GetPlayerSystem().GetAnyPlayer(playerIndex) != NULL");
    const IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    const Char* id = nullptr;
    if (race != nullptr) {
        // A race that names fewer fields than the game has leaves the tab without a text.
        if (researchField < 0 || researchField >= race->fields.Size()) return nullptr;
        id = race->fields[researchField].CStr();
    } else if (player != nullptr) {
        // A player whose race is missing ends here with no text; only a missing player goes on
        // with a null identifier.
        return nullptr;
    }
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

void ResearchTreeContentWindow::ReadContents(Archive& archive) {
    // The tree reads just its own block layout. The button and tree definitions are shared by all
    // six trees and are read by ResearchScreen.
    archive.ReadObject(u"blockWindowSharedDef", blockWindowSharedDef);
}

// ----- screen -----------------------------------------------------------------------------

ResearchScreen::ResearchScreen()
    : FrontEndScreen(u"ResearchScreen"),
      tabWindow(this, kTabCapacity),
      combatTree(u"combatContentWindow", &buttonSharedDef, &treeSharedDef, ResearchField::Combat, 3),
      defenseTree(u"defenseContentWindow", &buttonSharedDef, &treeSharedDef, ResearchField::Defense, 1),
      nonCombatTree(u"nonCombatContentWindow", &buttonSharedDef, &treeSharedDef, ResearchField::NonCombat, 3),
      diplomacyTree(u"diplomacyContentWindow", &buttonSharedDef, &treeSharedDef, ResearchField::Diplomacy, 1),
      fleetTree(u"fleetContentWindow", &buttonSharedDef, &treeSharedDef, ResearchField::Fleet, 2),
      artifactTree(u"artifactContentWindow", &buttonSharedDef, &treeSharedDef, ResearchField::Artifact, 1) {
    SetAlignmentMode(1);
    AddChild(&tabWindow);
    // The trees are still empty at this point: they are populated by Rebuild, which runs from
    // Paint once the refresh flag is set.
    AddFieldTabs();
}

// The trees are members too, so the tabs are taken out first; the tab window then holds no pointer
// to a tree while the members are destroyed.
ResearchScreen::~ResearchScreen() { tabWindow.RemoveAllTabs(); }

// Creates the screen hidden and hands the same object out in four roles. It is allocated with new
// and nothing here deletes it, so the receiver of the parts becomes responsible for it.
HUD::ChildParts ResearchScreen::Make() {
    auto* screen = new ResearchScreen();
    screen->SetVisible(false);
    HUD::ChildParts parts;
    parts.window = screen;
    parts.definition = screen;
    parts.screen = screen;
    parts.researchScreen = screen;
    return parts;
}

// Adds a tab for each basic field in which the galaxy has at least one subject, followed by Fleet
// and Artifact, which are added regardless. Without a game those two are the only tabs. Callers
// must have removed the old tabs first.
void ResearchScreen::AddFieldTabs() {
    const Galaxy* galaxy = g_Game != nullptr ? &g_Game->GetGalaxy() : nullptr;
    bool present[ResearchField::Count] = {};
    if (galaxy != nullptr) {
        // Looks at the galaxy's whole list rather than at the active player's research, so the
        // choice of tabs doesn't depend on who is being shown.
        for (Entity* subject : galaxy->GetEntityListOfType(EntityType::ResearchSubject)) {
            const IResearchSubjectDefinition* def = DefinitionOf(subject);
            // The field value is used as an index below, so a definition with a field out of range
            // is passed over.
            if (def != nullptr && def->m_ResearchField >= 0 && def->m_ResearchField < ResearchField::Count) {
                present[def->m_ResearchField] = true;
            }
        }
    }
    ResearchTreeContentWindow* basic[] = {&combatTree, &defenseTree, &nonCombatTree, &diplomacyTree};
    for (ResearchTreeContentWindow* tree : basic) {
        if (present[tree->GetField()]) tabWindow.AddTab(tree);
    }
    tabWindow.AddTab(&fleetTree);
    tabWindow.AddTab(&artifactTree);
}

// Repopulates all six trees, including any without a tab, so GetTree never hands out a tree with
// outdated contents after a rebuild. The tabs are then removed and added again because the set of
// fields with subjects may have changed.
void ResearchScreen::Rebuild() {
    ResearchTreeContentWindow* trees[] = {&combatTree, &defenseTree, &nonCombatTree,
                                          &diplomacyTree, &fleetTree, &artifactTree};
    for (ResearchTreeContentWindow* tree : trees) tree->Populate();
    // Clearing the flag is what ends the request: Paint would otherwise rebuild the whole screen
    // each time it runs.
    if (PlayerResearchScreenData* data = GetScreenData()) data->shouldRefreshResearchScreen = false;
    tabWindow.RemoveAllTabs();
    AddFieldTabs();
}

int ResearchScreen::GetActiveField() const {
    // The cast relies on AddFieldTabs, which puts nothing but research trees into the tab window;
    // a tab of another type would break it.
    const auto* tree = static_cast<const ResearchTreeContentWindow*>(tabWindow.GetActiveContentWindow());
    return tree != nullptr ? tree->GetField() : ResearchField::Invalid;
}

ResearchTreeContentWindow* ResearchScreen::GetTree(int field) {
    switch (field) {
        case ResearchField::Combat: return &combatTree;
        case ResearchField::Defense: return &defenseTree;
        case ResearchField::NonCombat: return &nonCombatTree;
        case ResearchField::Diplomacy: return &diplomacyTree;
        case ResearchField::Fleet: return &fleetTree;
        case ResearchField::Artifact: return &artifactTree;
        default: return nullptr;
    }
}

// Null when there is no player or the player has no race; each caller tests for it.
PlayerResearchScreenData* ResearchScreen::GetScreenData() {
    IPlayer* player = GetResearchScreenPlayer();
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    // The race data is the race's own; only its refresh flag is written here.
    return race != nullptr ? &const_cast<IPlayerDef*>(race)->researchScreenData : nullptr;
}

void ResearchScreen::Paint(const Point&) {
    PlayerResearchScreenData* data = GetScreenData();
    // Refreshing waits for the next paint, so however often the flag is set between two paints,
    // there is one rebuild.
    if (data == nullptr || !data->shouldRefreshResearchScreen) return;
    Rebuild();
    // Rebuild looks the data up again by itself; the assertion checks that it cleared the flag on
    // the same race data that was tested above.
    ZV_ASSERT_MSG(!data->shouldRefreshResearchScreen, u"!screenData->shouldRefreshResearchScreen");
}

void ResearchScreen::OnTabWindowClose() { HideByUser(); }

void ResearchScreen::OnCursorButtonReleased(const Point& point, int) {
    // A release over the quick market keeps the screen open.
    HideOnReleaseOutside(point, g_HUD != nullptr ? g_HUD->GetChild(HUD::ChildQuickMarket) : nullptr);
}

void ResearchScreen::ReadContents(Archive& archive) {
    // The definitions are read in place, into the members whose addresses the trees, blocks and
    // buttons already hold. Replacing one of these objects by a new one would leave those pointers
    // behind.
    archive.ReadObject(u"tabWindow", tabWindow);
    archive.ReadObject(u"buttonSharedDef", buttonSharedDef);
    archive.ReadObject(u"treeSharedDef", treeSharedDef);
    // The keys of the trees are the same strings as the window names given in the constructor.
    archive.ReadObject(u"combatContentWindow", combatTree);
    archive.ReadObject(u"defenseContentWindow", defenseTree);
    archive.ReadObject(u"nonCombatContentWindow", nonCombatTree);
    archive.ReadObject(u"diplomacyContentWindow", diplomacyTree);
    archive.ReadObject(u"fleetContentWindow", fleetTree);
    archive.ReadObject(u"artifactContentWindow", artifactTree);
}

}  // namespace Zorv
