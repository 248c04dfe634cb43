/*
 * Shows one detailed card at a time, described by a context that names its kind and subject.
 * ShowContext copies a context in and makes the window visible; ClearContext marks it Invalid and
 * hides the window again. Paint sends the context through Dispatch twice, first to measure the
 * rows and then to draw them over a backdrop placed between the two passes. Dispatch hands most
 * kinds to other card classes, while the statistic and event category cards are built here. The
 * context holds plain entity pointers, so OnEntityReleased has to run before an entity it names
 * goes away.
 */
#include "game/window/infocards/detailed_info_card_window.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/brush.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/player/game_event_system.h"
#include "game/player/game_stats.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/entity_group_info_card.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"
#include "game/window/infocards/player_info_card.h"
#include "game/window/infocards/user_input_info_card.h"
#include "game/window/support/hud.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

DetailedInfoCardWindow* g_DetailedInfoCardWindow = nullptr;

// ---- Contexts

DetailedInfoCardContext::DetailedInfoCardContext(DetailedInfoCardContextCallback* callback_)
    : m_Type(Type::Callback), callback(callback_) {}

DetailedInfoCardContext::DetailedInfoCardContext(Entity* target) : m_Type(Type::Entity), m_pTarget(target) {}

// The target and the builder are only borrowed: the context neither copies nor frees them, and
// OnEntityReleased drops the card when either one goes.
DetailedInfoCardContext::DetailedInfoCardContext(Entity* target, int targetValue_, bool targetFlag_, int userInputId_,
                                                 int userInputParameter_, Entity* builder_)
    : m_Type(Type::Entity),
      m_pTarget(target),
      builder(builder_),
      targetValue(targetValue_),
      targetFlag(targetFlag_),
      userInputId(userInputId_),
      userInputParameter(userInputParameter_) {}

DetailedInfoCardContext::DetailedInfoCardContext(int userInputId_, int userInputParameter_)
    : m_Type(Type::UserInput), userInputId(userInputId_), userInputParameter(userInputParameter_) {}

DetailedInfoCardContext::DetailedInfoCardContext(const List<Entity*>& entities_)
    : m_Type(Type::EntityGroup), entities(entities_) {}

DetailedInfoCardContext::DetailedInfoCardContext(const PlayerInfoCardInfo& playerInfo_)
    : m_Type(Type::PlayerInfo), playerInfo(playerInfo_) {}

// ---- The window

namespace {

constexpr int kCategoryIndent = 16;

// Indexed by category value, so the entries must stay in the order of the enumeration. A category
// added there without a name here would leave a null entry at the end.
const Char* const kCategoryNames[GameEventCategory::Count] = {
    u"IDS_GAMEEVENTCATEGORY_DEFAULT", u"IDS_GAMEEVENTCATEGORY_PING", u"IDS_GAMEEVENTCATEGORY_PRODUCTION",
    u"IDS_GAMEEVENTCATEGORY_ALLIANCE", u"IDS_GAMEEVENTCATEGORY_THREAT"};

// Runs parallel to kCategoryNames. The null entry belongs to Default, which
// PaintGameEventCategoryCard keeps out of the icon lookup by starting at Ping.
const Char* const kCategoryIcons[GameEventCategory::Count] = {
    nullptr, u"GameEventCategoryPing", u"GameEventCategoryProduction", u"GameEventCategoryAlliance",
    u"GameEventCategoryThreat"};

// Takes a pointer to the member instead of a colour, so the null check on the shared colours is
// made once here. Until they exist, callers get a default Color.
Color HUDColour(Color HUDColor::*member) { return g_HUDColor != nullptr ? g_HUDColor->*member : Color{}; }

// Adds the gap only when the context carries a size. Both passes of Paint must therefore supply
// one, or the drawn rows would sit higher than the measured ones.
void Advance(InfoCardPaintContext& paint) {
    if (paint.size == nullptr) return;
    InfoCard::AddCategoryGap(paint);
}

// The name of the slot's player; the setup's name while the slot has no player entity.
const Char* PlayerName(const PlayerSystem& players, const PlayerSetup& setup, int slot) {
    const Entity* player = players.GetPlayer(slot);
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    // The slot is not range checked here; PaintStatisticCard passes only slots below the size of
    // the setup's list.
    return part != nullptr ? part->name.CStr() : setup.slots[slot].name.CStr();
}

const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : u""; }

}  // namespace

DetailedInfoCardWindow::DetailedInfoCardWindow() : Window(u"DetailedInfoCardWindow") {
    // The card only shows: a press or a click under it reaches what lies beneath.
    SetHandlesCursorPresses(false);
    // Gives the fields their nothing-to-show values and leaves the new window hidden until
    // ShowContext.
    ClearContext();
}

DetailedInfoCardWindow::~DetailedInfoCardWindow() {
    // The target must already be cleared when the window is destroyed, through ClearContext or
    // OnEntityReleased.
    ZV_ASSERT_MSG(context.m_pTarget == nullptr, u"context.m_pTarget == NULL");
    // The layout pointer refers to this window's infoCardDef and must not outlive it. The
    // comparison leaves a layout that someone else has installed since then in place.
    if (GetInfoCardLayout() == &infoCardDef) SetInfoCardLayout(nullptr);
}

// Replaces the whole context, so nothing of the previous card survives. OnVisibilityChanged is
// called every time, also when the card was already visible and only its content changes.
void DetailedInfoCardWindow::ShowContext(const DetailedInfoCardContext& shown) {
    context = shown;
    SetVisible(true);
    OnVisibilityChanged();
}

// The callback, the entity list, the player info and the statistic fields keep their old values.
// Dispatch reads none of them while the type is Invalid, but the list may still hold entities,
// which is why OnEntityReleased searches it whatever the type.
void DetailedInfoCardWindow::ClearContext() {
    context.m_Type = DetailedInfoCardContext::Type::Invalid;
    context.m_pTarget = nullptr;
    context.builder = nullptr;
    context.targetValue = 0;
    context.targetFlag = false;
    context.userInputId = -1;
    context.userInputParameter = -1;
    context.text = nullptr;
    context.gameEventCategory = -1;
    SetVisible(false);
}

void DetailedInfoCardWindow::OnEntityReleased(const Entity* entity) {
    if (entity == nullptr) return;
    // A group card (a fleet's, a pip cloud's) keeps its other members but no longer shows.
    Entity* const member = const_cast<Entity*>(entity);
    // Must be read before the loop below, after which the list no longer contains the entity. The
    // loop repeats because one entity may be listed more than once.
    const bool inGroup = context.entities.Contains(member);
    while (context.entities.Contains(member)) context.entities.RemoveIfPresent(member);
    if (inGroup || context.m_pTarget == entity || context.builder == entity) ClearContext();
}

// The definition is registered whether or not there is a top-level window; with a null one the
// card is simply not attached to a parent.
void DetailedInfoCardWindow::Startup(WindowDefs& windowDefs, Window* topLevel) {
    SetInfoCardLayout(&infoCardDef);
    windowDefs.AddWindowDef(&infoCardDef, this, u"InfoCard");
    m_TopLevel = topLevel;
    if (m_TopLevel != nullptr) m_TopLevel->AddChild(this);
}

// Undoes the registration and the attachment made in Startup. The layout set there stays until the
// destructor withdraws it.
void DetailedInfoCardWindow::Shutdown(WindowDefs& windowDefs) {
    if (m_TopLevel != nullptr) m_TopLevel->RemoveChild(this);
    m_TopLevel = nullptr;
    windowDefs.RemoveWindowDef(&infoCardDef);
}

// The window covers its whole parent; the card itself takes up only the part that Paint works out
// and keeps in lastCardArea.
void DetailedInfoCardWindow::OnParentAreaChanged() {
    if (GetParent() != nullptr) SetArea(GetParent()->GetArea());
}

// Decides whether Paint tries the top-centre placement. An entity counts only when it is a
// research subject; a callback and a player info card carry their own answer.
bool DetailedInfoCardWindow::IsForFullScreen() const {
    switch (context.m_Type) {
        case DetailedInfoCardContext::Type::Callback:
            return context.callback != nullptr && context.callback->IsForFullScreenDialog();
        case DetailedInfoCardContext::Type::Entity:
            return context.m_pTarget != nullptr && context.m_pTarget->GetIResearchSubjectPtr() != nullptr;
        case DetailedInfoCardContext::Type::PlayerInfo:
            return context.playerInfo.isForFullScreenDialog;
        default:
            return false;
    }
}

// Both passes run the same Dispatch code, so the measured height matches the drawn rows only if
// the context and the data behind it stay unchanged between them.
void DetailedInfoCardWindow::Paint(const Point&) {
    // 1: measure.
    Size measured{0, 0};
    InfoCardPaintContext measuring;
    measuring.alpha = InfoCardPaintContext::kMeasuringAlpha;
    measuring.isPainting = false;
    measuring.size = &measured;
    Dispatch(measuring);
    const int minWidth = ScaleByUIScale(infoCardDef.minWidth);
    const int w = measured.width > minWidth ? measured.width : minWidth;
    const int h = measured.height;

    // 2: place.
    const Rectangle screen = g_MainWindow != nullptr ? g_MainWindow->GetArea() : GetArea();
    // The fallback is the screen's bottom right corner, kept whenever the HUD is hidden or neither
    // special placement below applies.
    Point anchor{screen.right, screen.bottom};
    Placement placement = Bottom;
    const Window* hudWindow = g_HUD;
    if (hudWindow != nullptr && hudWindow->IsVisible()) {
        if (IsForFullScreen()) {
            const Point o{ScaleByUIScale(infoCardDef.offsetFromTopCenterWhenFullScreenDialogOpen.x),
                          ScaleByUIScale(infoCardDef.offsetFromTopCenterWhenFullScreenDialogOpen.y)};
            const int ax = screen.left + (screen.right - screen.left) / 2 + o.x;
            const int ay = screen.top + o.y;
            // Top centre is taken only if a card of minimum width fits to the right of the anchor.
            // With a screen from 0 to 1920, no offset and a minimum of 300, 960 + 300 is below
            // 1920, so it is used. Otherwise the card stays in the corner, and the bottom bar is
            // not tried.
            if (ax + minWidth < screen.right) {
                anchor = Point{ax, ay};
                placement = TopCenter;
            }
        } else if (const Window* bottom = g_HUD->GetChild(HUD::ChildBottom)) {
            const Rectangle& b = bottom->GetArea();
            // The bar is used as anchor when the space beside it is too narrow for the card. On a
            // screen 1920 wide with a minimum of 300, a bar ending at 1700 gives 2000 and takes
            // the card; one ending at 1600 gives 1900 and leaves it in the corner.
            if (b.right + minWidth >= screen.right && !g_HUD->IsAnyFullScreenOpen()) {
                anchor = Point{b.right + ScaleByUIScale(infoCardDef.offsetFromBottomBarBottomRight.x),
                               b.bottom + ScaleByUIScale(infoCardDef.offsetFromBottomBarBottomRight.y)};
                placement = BottomBar;
            }
        }
    }
    lastPlacement = placement;

    // 3: the backdrop and its margins.
    Brush* backdrop = GetHUDSkinBrush(placement == TopCenter ? HUDSkinBrush::InfoCardAttachedToScreenEdgeBackdrop
                                                             : HUDSkinBrush::InfoCardAttachedToBottomBackdrop);
    int left = 0;
    int right = 0;
    int top = 0;
    int bottomMargin = 0;
    Rectangle box{0, 0, 0, 0};
    if (backdrop != nullptr) {
        left = ScaleByUIScale(backdrop->contentMargins.left);
        right = ScaleByUIScale(backdrop->contentMargins.right);
        top = ScaleByUIScale(backdrop->contentMargins.top);
        bottomMargin = ScaleByUIScale(backdrop->contentMargins.bottom);
        box = ScaleAreaByUIScale(backdrop->states[BrushState::Normal].pixelBox);
    }
    // Only a top-centre card takes its width from the measured text; the others start from the
    // backdrop's pixel box. A box 320 wide with margins of 10 and 12 leaves 298 for text, and a
    // measured row of 350 then raises that to 350.
    const int cardWidth = placement == TopCenter ? w : box.right - box.left;
    int textWidth = cardWidth - left - right;
    // Card rows are never wrapped: a row wider than the backdrop widens the card (toward the
    // screen's left where the card is right-aligned to its anchor), so no row runs past its edge.
    // Without a backdrop the card has no width of its own and its text starts at the anchor.
    if (backdrop != nullptr && measured.width > textWidth) textWidth = measured.width;
    // Away from top centre the card's right edge lands on the anchor: with anchor 1920, right
    // margin 12 and text width 298, the text starts at 1610 and the card ends at 1610 + 298 + 12 =
    // 1920.
    int tx = placement == TopCenter ? anchor.x - right : anchor.x - right - textWidth;
    // Kept inside the screen: a top-centre card too wide for the room right of its anchor moves
    // left until its right edge is the screen's; no card starts left of the screen.
    if (placement == TopCenter && tx + textWidth + right > screen.right) tx = screen.right - right - textWidth;
    // Runs after the right-edge correction, so for a card wider than the screen the left edge wins
    // and the start of each row stays visible.
    if (tx - left < screen.left) tx = screen.left + left;
    // The card's lower edge rests on the anchor in every placement and the card grows upward. With
    // anchor 1080, bottom margin 8 and height 200, the text starts at 872.
    const int ty = anchor.y - bottomMargin - h;
    lastCardArea = Rectangle{tx - left, ty - top, tx + textWidth + right, anchor.y};
    if (backdrop != nullptr) PaintBrushInArea(backdrop, lastCardArea);

    // 4: paint.
    Size scratch{0, 0};
    // The size gathered in this pass is thrown away, but it has to be there because Advance adds
    // no gap without one.
    InfoCardPaintContext painting;
    painting.x = tx;
    painting.y = ty;
    painting.alpha = GetAlpha();
    painting.isPainting = true;
    painting.size = &scratch;
    Dispatch(painting);
}

// Runs twice for each Paint, so whatever it calls, a callback's PaintInfoCard included, must
// produce the same rows both times. An Invalid context falls to the default case and draws
// nothing.
void DetailedInfoCardWindow::Dispatch(InfoCardPaintContext& paint) {
    using Type = DetailedInfoCardContext::Type;
    switch (context.m_Type) {
        case Type::Callback:
            if (context.callback != nullptr) context.callback->PaintInfoCard(paint);
            break;
        case Type::Text:
            InfoCard::PaintText(paint, context.text, HUDColour(&HUDColor::highlight));
            break;
        case Type::Statistic:
            PaintStatisticCard(paint);
            break;
        case Type::PlayerInfo: {
            // The bounty card is the one player info kind drawn here; another kind asserts and
            // leaves the card without rows.
            if (context.playerInfo.type != PlayerInfoCard::Kind::BountyAgainstPlayer) {
                ZV_ASSERT_MSG(false, u"false");
                break;
            }
            PlayerInfoCard card;
            card.context = &paint;
            card.alpha = paint.alpha;
            card.kind = context.playerInfo.type;
            card.playerIndex = context.playerInfo.playerIndex;
            card.PaintBountyAgainstPlayer();
            break;
        }
        case Type::GameEventCategory: {
            const UserInterface* userInterface = GetUserInterface();
            Entity* underCursor = userInterface != nullptr ? userInterface->GetEntityUnderCursor() : nullptr;
            // While the modifier is held, an entity under the cursor that is also the sub-selected
            // one gets its own card in place of the event list.
            if (WindowServices::IsModifierHeld() && underCursor != nullptr &&
                underCursor == g_Selection.GetSubSelectedEntity()) {
                EntityInfoCard::ForEntityUnderCursor(&paint, underCursor).Paint();
                break;
            }
            PaintGameEventCategoryCard(paint);
            break;
        }
        case Type::Entity:
            if (context.m_pTarget != nullptr) EntityInfoCard::FromContext(&paint, context).Paint();
            break;
        case Type::UserInput: {
            UserInputInfoCard card;
            card.context = &paint;
            card.alpha = paint.alpha;
            card.userInputId = context.userInputId;
            card.secondaryUserInputId = context.userInputParameter;
            card.Paint();
            break;
        }
        case Type::EntityGroup: {
            // The group is rebuilt from the context's list in each pass and lives only as long as
            // the card that uses it.
            EntityGroup group;
            group.AddEntities(context.entities, true);
            EntityGroupInfoCard card(paint, group, paint.alpha);
            card.PaintHeader();
            card.PaintItems(EntityGroupInfoCardColumn::HullAndShields, true, true);
            break;
        }
        default:
            break;
    }
}

void DetailedInfoCardWindow::PaintStatisticCard(InfoCardPaintContext& paint) {
    const int stat = context.statisticType;
    // A type of -1 means no statistic is chosen, and the card gets no rows.
    if (stat == -1) return;
    const GameStats* stats = g_Game != nullptr ? g_Game->GetGameStats() : nullptr;

    Advance(paint);
    // The statistic's display name: the text of "IDS_GameStat_" and its stored name.
    const Char* name = GameStatType::ToString(stat);
    FixedString<128> nameId;
    nameId.Format(u"IDS_GameStat_%s", name != nullptr ? name : u"");
    const bool hasStrings = g_StringSystem != nullptr && g_StringSystem->HasStartedUp();
    // Until the string system has started, the id itself is shown; it also stands in when the
    // lookup returns null.
    const Char* shown = hasStrings ? g_StringSystem->GetString(nameId.CStr()) : nameId.CStr();
    InfoCard::PaintStringID(paint, u"IDS_INFOCARD_STRINGINFO_STATISTICSNAME",
                            InfoCardStringInfo(shown != nullptr ? shown : nameId.CStr(), HUDColour(&HUDColor::normal)));

    Advance(paint);
    const float firstTime = stats != nullptr ? stats->firstSampleTime : 0.0f;
    const float seconds = static_cast<float>(context.statisticSample) * GameStats::kSampleInterval + firstTime;
    // Splits the seconds into whole parts: 3725 gives 1 hour, 2 minutes and 5 seconds, shown as
    // 1:02:05. Each part is floored first because the format rounds, and 59.7 seconds would
    // otherwise print as 60.
    const float hours = std::floor(seconds / 3600.0f);
    const float minutes = std::floor((seconds - hours * 3600.0f) / 60.0f);
    const float rest = std::floor(seconds - hours * 3600.0f - minutes * 60.0f);
    FixedString<64> time;
    time.Format(u"%01.0f:%02.0f:%02.0f", static_cast<double>(hours), static_cast<double>(minutes),
                static_cast<double>(rest));
    InfoCard::PaintStringID(paint, u"IDS_INFOCARD_STRINGINFO_STATISTICSTIME",
                            InfoCardStringInfo(time.CStr(), HUDColour(&HUDColor::highlight)));

    Advance(paint);
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    if (players == nullptr) return;
    const PlayerSetup* setup = &players->playerSetup;
    constexpr int kSlots = GameStats::kPlayers;
    int order[kSlots];
    float values[kSlots];
    int count = 0;
    // Bounded by both the fixed arrays and the setup's list. Slots without a player are skipped,
    // so count can fall behind slot, and only the first count entries are filled.
    for (int slot = 0; slot < kSlots && slot < setup->slots.Size(); ++slot) {
        if (!setup->slots[slot].IsPlayer()) continue;
        const float value = stats != nullptr ? stats->GetSampledStatValue(stat, slot, context.statisticSample) : 0.0f;
        // Insertion after every slot of an equal or larger value keeps equal values in slot order.
        int at = count;
        // Sorts from largest to smallest while inserting. Values 5, 9, 5 in slots 0, 1, 2 give the
        // order 1, 0, 2: the 9 moves ahead of the first 5, and the second 5 stops behind it.
        while (at > 0 && values[at - 1] < value) {
            order[at] = order[at - 1];
            values[at] = values[at - 1];
            --at;
        }
        order[at] = slot;
        values[at] = value;
        ++count;
    }
    for (int i = 0; i < count; ++i) {
        const int slot = order[i];
        FixedString<64> value;
        value.Format(u"%.0f", static_cast<double>(values[i]));
        const Color playerColour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(slot, 1.0f) : Color{};
        InfoCard::PaintStringID(paint, u"IDS_INFOCARD_STRINGINFO_STATISTICVALUE",
                                InfoCardStringInfo(PlayerName(*players, *setup, slot), playerColour),
                                InfoCardStringInfo(value.CStr(), HUDColour(&HUDColor::highlight)));
    }
}

void DetailedInfoCardWindow::PaintGameEventCategoryCard(InfoCardPaintContext& paint) {
    const int category = context.gameEventCategory;
    // An unknown category still gets a header with an empty name, but it must not index the name
    // table or the event categories, hence the return after the header.
    const bool isKnown = category >= 0 && category < GameEventCategory::Count;
    if (!isKnown) ZV_ASSERT_MSG(false, u"false");
    const Char* name = isKnown ? LookUp(kCategoryNames[category]) : u"";
    FixedString<512> title;
    FormatTextSafely(title, LookUp(u"IDS_INFOCARD_GAMEEVENTCATEGORYTITLEFORMAT"), {name});

    // The Default category has no icon (the lookup reports it and gives none).
    Brush* icon = nullptr;
    if (category >= GameEventCategory::Ping && category < GameEventCategory::Count) {
        icon = GetHUDSkinBrush(FindHUDSkinBrush(kCategoryIcons[category]));
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    InfoCard::PaintEntityHeader(paint, icon, title.CStr());

    Advance(paint);
    if (!isKnown) return;
    const GameEventSystem* events = g_Game != nullptr ? g_Game->GetGameEventSystem() : nullptr;
    if (events == nullptr) return;
    const GameEvent* current = events->GetSelectedEvent(category);
    if (paint.size != nullptr) paint.size->width -= ScaleByUIScale(kCategoryIndent);
    const auto& list = events->categories[category].gameEvents;
    // Walks backwards, so the last entry of the list is drawn at the top.
    for (int i = list.Size() - 1; i >= 0; --i) {
        const GameEvent& event = list[i];
        // Compared by instance id, and nothing is highlighted when no event is selected.
        const bool isCurrent = current != nullptr && event.instanceId == current->instanceId;
        InfoCard::PaintText(paint, event.contextString.CStr(),
                            isCurrent ? HUDColour(&HUDColor::highlight) : HUDColour(&HUDColor::subValue));
        // Only the selected event unfolds its details. They are indented by moving x, which is put
        // back afterwards so the following events line up with the earlier ones.
        if (isCurrent && !event.detailsText.IsEmpty()) {
            const int x = paint.x;
            paint.x += ScaleByUIScale(kCategoryIndent);
            InfoCard::PaintText(paint, event.detailsText.CStr(), HUDColour(&HUDColor::normal));
            paint.x = x;
        }
        Advance(paint);
    }
}

}  // namespace Zorv
