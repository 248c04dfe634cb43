/*
 * Places and draws the bar at the bottom centre of its parent, and handles its picture and event
 * category buttons. The bar paints only a backdrop and an overlay; everything between them comes
 * from child windows that it holds as members and reads from one definition. The category buttons
 * ask the game event system which event to show and how strongly, while the picture window blends
 * the sub-selection's picture with a player portrait by the newest event's fade. Hovering either
 * one also tells the user interface which entity the pointer stands for.
 */
#include "game/window/hudwindows/bottom_window.h"

#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/player/game_event_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/game_event_window.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

using U = UserInputID;

// Leaves out all four edges, so a point on the border shared by two adjoining buttons belongs to
// neither and cannot pick two events.
bool StrictlyInside(const Rectangle& area, const Point& p) {
    return area.left < p.x && p.x < area.right && area.top < p.y && p.y < area.bottom;
}

// Accepts a null brush, so callers can pass the result of a lookup on without testing it. The
// white tint keeps the brush's own colours and changes only its opacity.
void QueueBrush(Brush* brush, const Rectangle& area, float alpha) {
    if (brush == nullptr || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, Color(1.0f, 1.0f, 1.0f, alpha), 5));
}

// The role is looked up at every paint and the brush is not kept, so the result follows whatever
// the lookup gives at that moment.
void QueueSkin(const Char* role, const Rectangle& area, float alpha) {
    QueueBrush(GetHUDSkinBrush(FindHUDSkinBrush(role)), area, alpha);
}

// The player's entry of a picture type (its picture group found by name); null when none.
Brush* PlayerPicture(const IPlayer* player, int type) {
    PlayerPicturesDef* pictures = g_Game != nullptr ? g_Game->GetPlayerPicturesDef() : nullptr;
    if (player == nullptr || pictures == nullptr) return nullptr;
    // The player stores the group by name and the picture by index. The search returns -1 for an
    // unknown name, which must be caught before the group is fetched.
    const int index = pictures->FindPictureGroupIndex(player->pictureRef.groupName.CStr());
    PlayerPictureGroup* group = index != -1 ? pictures->GetPictureGroup(index) : nullptr;
    return group != nullptr ? group->GetPictureEntry(type, player->pictureRef.pictureIndex) : nullptr;
}

// The player's "Picture" entry of its theme group; null when none.
Brush* PlayerThemePicture(const IPlayer* player) {
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (player == nullptr || themes == nullptr) return nullptr;
    const int index = themes->FindThemeGroupIndex(player->themeRef.groupName.CStr());
    PlayerThemeGroup* group = index != -1 ? themes->GetThemeGroup(index) : nullptr;
    return group != nullptr ? group->GetThemeEntry(PlayerThemeType::Picture, player->themeRef.themeIndex) : nullptr;
}

// The player the event is about; null when it names none (or no such player is in the game).
const IPlayer* EventPlayer(const GameEvent& event) {
    const int index = event.GetPlayerIndex();
    if (index < 0) return nullptr;
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    const Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

// A size of 400 by 100 at a UI scale of 1 in a parent of 1920 by 1080 gives a centre of 960 and
// the area {760, 980, 1160, 1080}. The right edge is computed from the left one, so an odd width
// loses no pixel to the halving: 401 gives 760 to 1161.
Rectangle CalculateBottomCenteredArea(const Size& size, const Rectangle& p) {
    const Size s = ScaleSizeByUIScale(size);
    const int cx = p.left + (p.right - p.left) / 2;
    const int left = cx - s.width / 2;
    const int top = p.bottom - s.height;
    return {left, top, left + s.width, top + s.height};
}

// ---------------------------------------------------------------------------------------------
// Picture

void BottomPictureWindow::Paint(const Point&) {
    // Paints up to two layers: the sub-selection's picture, or the local player's theme picture
    // when nothing is sub-selected, and over it the portrait belonging to the newest event. Only
    // the theme picture is tinted with the player's colour.
    Entity* sub = g_Selection.GetSubSelectedEntity();
    const IPlayer* local = UserActionSupport::GetActiveIPlayer();
    Brush* picture = nullptr;
    Color colour(1.0f, 1.0f, 1.0f, GetAlpha());
    if (sub != nullptr) {
        const IUserInterface* ui = sub->GetIUserInterfacePtr();
        picture = ui != nullptr ? const_cast<Brush*>(ui->GetPicture()) : nullptr;
    } else {
        picture = PlayerThemePicture(local);
        if (g_HUDColor != nullptr) colour = g_HUDColor->GetPlayerDisplayColor(UserActionSupport::GetActivePlayerIndex(), GetAlpha());
    }
    float fade = 0.0f;
    const GameEvent* event = gameEventWindow != nullptr ? gameEventWindow->GetNewestEvent(fade) : nullptr;
    // The lower picture gives way as the event comes in: at a window alpha of 0.8 and a fade of
    // 0.25 it is drawn at 0.6. Without an event it keeps its full strength.
    if (event != nullptr) colour.a *= 1.0f - fade;
    if (picture != nullptr && g_WindowPainter != nullptr) {
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(picture, GetArea(), colour, 5));
    }
    if (event == nullptr) return;
    // An event that names no player, or one who cannot be found, shows the local player's
    // portrait.
    const IPlayer* portraitPlayer = EventPlayer(*event);
    QueueBrush(PlayerPicture(portraitPlayer != nullptr ? portraitPlayer : local, PlayerPictureType::BottomBarPicture),
               GetArea(), fade);
}

// With nothing sub-selected no card is requested and the noted entity is left alone, but the
// cursor still counts as handled.
bool BottomPictureWindow::OnCursorOver(const Point&) {
    Entity* sub = g_Selection.GetSubSelectedEntity();
    if (sub != nullptr) {
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(sub));
        if (UserInterface* ui = GetUserInterface()) ui->m_pEntityUnderCursorForHUD = sub;
    }
    return true;
}

// Any button moves camera 0 to the sub-selected entity; without one the click is simply taken.
bool BottomPictureWindow::OnCursorButtonClicked(const Point&, int) {
    if (Entity* sub = g_Selection.GetSubSelectedEntity()) UserInterface::FocusCameraOnEntity(0, sub);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Category buttons

void BottomGameEventCategoryButton::Def::ReadContents(Archive& archive) {
    // The key is built from the category's name, while the brush is stored at its number, the same
    // number that Paint uses as index.
    for (int i = 0; i < kCategories; ++i) {
        FixedString<64> key;
        key.Format(u"categoryUnderlayBrush-%s", GameEventCategory::ToString(i));
        archive.ReadSingleLine(key.CStr(), categoryUnderlayBrushes[i]);
    }
    archive.ReadRectangle(u"achievementIconArea", achievementIconArea);
}

// A system set on the button itself takes precedence over the session's. The result may be null
// when there is neither.
GameEventSystem* BottomGameEventCategoryButton::GetEvents() const {
    if (events != nullptr) return events;
    return g_Game != nullptr ? g_Game->GetGameEventSystem() : nullptr;
}

// Under the pointer, the selected or newest event is shown at full strength, so it does not fade
// while the player looks at it. Elsewhere the event system chooses the event and sets its fade.
const GameEvent* BottomGameEventCategoryButton::GetShownEvent(const Point& cursor, float& fade) const {
    fade = 1.0f;
    const GameEventSystem* system = GetEvents();
    if (system == nullptr) return nullptr;
    if (StrictlyInside(GetArea(), cursor)) return system->GetSelectedOrNewestEvent(category);
    // Starts again from 0 so that an event counts as invisible unless GetEventToShow reports a
    // fade for it.
    fade = 0.0f;
    return system->GetEventToShow(category, &fade);
}

// Goes from back to front: the category underlay, the picture of the event's player, then the
// event's icon. The last two share the event's fade, so they appear and vanish together.
void BottomGameEventCategoryButton::Paint(const Point& cursor) {
    float fade = 1.0f;
    const GameEvent* event = GetShownEvent(cursor, fade);
    // The underlay is needed only while something can show through, which means no event or one
    // that is partly faded. The range test protects the brush array from a category that is not
    // set.
    if ((event == nullptr || fade < 1.0f) && def != nullptr && category >= 0 && category < Def::kCategories) {
        QueueBrush(const_cast<BrushRef&>(def->categoryUnderlayBrushes[category]).GetBrush(), GetArea(), GetAlpha());
    }
    if (event == nullptr) return;
    if (const IPlayer* player = EventPlayer(*event)) {
        QueueBrush(PlayerPicture(player, PlayerPictureType::SmallScreenPicture), GetArea(), GetAlpha() * fade);
    }
    // Not null here: an event can only have come from the system that this same call returned in
    // GetShownEvent.
    GameEventSystem* system = GetEvents();
    // The id indexes the definitions, so it is checked against both ends first; an event outside
    // the range shows no icon.
    if (event->id >= 0 && event->id < GameEventId::Count) {
        QueueBrush(system->definitions[event->id].hudButtonBrush.GetBrush(), GetArea(), GetAlpha() * fade);
    }
}

bool BottomGameEventCategoryButton::OnCursorOver(const Point&) {
    // The button's address serves as the token, which tells it apart from every other button alive
    // at the time.
    SetHUDHoveredToken(reinterpret_cast<intptr_t>(this));
    if (g_DetailedInfoCardWindow != nullptr) {
        DetailedInfoCardContext context;
        context.m_Type = DetailedInfoCardContext::Type::GameEventCategory;
        context.gameEventCategory = category;
        g_DetailedInfoCardWindow->ShowContext(context);
    }
    const GameEventSystem* system = GetEvents();
    // The same choice that GetShownEvent makes under the pointer, so the noted entity belongs to
    // the event being displayed. An event without a focus entity leaves the previous note
    // unchanged.
    const GameEvent* event = system != nullptr ? system->GetSelectedOrNewestEvent(category) : nullptr;
    if (event != nullptr && event->focusEntity != nullptr) {
        if (UserInterface* ui = GetUserInterface()) ui->m_pEntityUnderCursorForHUD = event->focusEntity;
    }
    return true;
}

// Open screens are closed before the category moves on, and that happens even when there is no
// event system. Button 0 passes false to CycleCategory and every other button passes true.
bool BottomGameEventCategoryButton::OnCursorButtonClicked(const Point&, int button) {
    if (g_HUD != nullptr) g_HUD->CloseAllScreens(false);
    if (GameEventSystem* system = GetEvents()) system->CycleCategory(category, button != 0);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The bar

BottomWindow::BottomWindow()
    : Window(u"BottomWindow"),
      renameButton(U::ActionOpenRenameWindow),
      scuttleButton(U::ActionToggleScuttle),
      pingButton(U::ActionPing),
      increaseGameSpeedButton(U::ActionIncreaseGameSpeed),
      decreaseGameSpeedButton(U::ActionDecreaseGameSpeed),
      autoPlaceModuleButton(U::ActionToggleIsAutoPlaceModuleActive, 87) {
    using T = UserInputActionButton::ButtonType;
    // These three buttons need behaviour beyond their input ID, so their type is set here; the
    // remaining action buttons keep their default type.
    scuttleButton.buttonType = T::Scuttle;
    increaseGameSpeedButton.buttonType = T::GameSpeed;
    decreaseGameSpeedButton.buttonType = T::GameSpeed;
    for (Window* child : std::initializer_list<Window*>{
             &gridWindow, &pictureWindow, &renameButton, &scuttleButton, &pingButton, &increaseGameSpeedButton,
             &decreaseGameSpeedButton, &autoPlaceModuleButton, &entityInfoWindow, &pingEventsButton, &productionEventsButton,
             &allianceEventsButton, &threatEventsButton}) {
        AddChild(child);
    }
    // The bar takes presses itself, in contrast to its entityInfoWindow child, which declines
    // them.
    SetHandlesCursorPresses(true);
}

// The children are members of this object and are destroyed before the Window base. Detaching them
// here keeps the base from holding pointers to windows that no longer exist. The loop takes the
// last child each time and ends because RemoveChild shortens the list.
BottomWindow::~BottomWindow() {
    while (!GetChildren().IsEmpty()) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

void BottomWindow::ReadContents(Archive& archive) {
    // Only stores the size; the bar takes it on when OnParentAreaChanged next runs.
    archive.ReadSize(u"size", size);
    archive.ReadObject(u"userInputGridWindow", gridWindow);
    archive.ReadObject(u"pictureWindow", pictureWindow);
    // The key differs from the member's name: the definition calls this entry
    // openEntityDetailsButton, and the key must stay as the data spells it.
    archive.ReadObject(u"openEntityDetailsButton", renameButton);
    archive.ReadObject(u"toggleScuttleButton", scuttleButton);
    archive.ReadObject(u"pingButton", pingButton);
    archive.ReadObject(u"increaseGameSpeedButton", increaseGameSpeedButton);
    archive.ReadObject(u"decreaseGameSpeedButton", decreaseGameSpeedButton);
    archive.ReadObject(u"toggleIsAutoPlaceModuleActiveButton", autoPlaceModuleButton);
    archive.ReadObject(u"entityInfoWindow", entityInfoWindow);
    archive.ReadObject(u"gameEventCategoryButtonDef", categoryButtonDef);
    archive.ReadObject(u"pingGameEventsButton", pingEventsButton);
    archive.ReadObject(u"productionGameEventsButton", productionEventsButton);
    archive.ReadObject(u"allianceGameEventsButton", allianceEventsButton);
    archive.ReadObject(u"threatGameEventsButton", threatEventsButton);
}

// Works from the unscaled definition size each time, so repeated calls do not scale the bar twice.
// Without a parent it is placed against a default rectangle.
void BottomWindow::OnParentAreaChanged() {
    const Window* parent = GetParent();
    SetArea(CalculateBottomCenteredArea(size, parent != nullptr ? parent->GetArea() : Rectangle{}));
}

void BottomWindow::Paint(const Point&) { QueueSkin(u"BottomWindowBackdrop", GetArea(), GetAlpha()); }

// Runs after the children, so the overlay covers their edges, whereas the backdrop from Paint lies
// beneath them.
void BottomWindow::PaintAfterChildren(const Point&) { QueueSkin(u"BottomWindowOverlay", GetArea(), GetAlpha()); }

// Finds the entity that a point on the bar stands for through its event buttons, or null when the
// point hits no button or the event has no focus entity.
Entity* BottomWindow::GetHoveredGameEventEntity(const Point& cursor) const {
    if (!StrictlyInside(GetArea(), cursor)) return nullptr;
    const GameEvent* event = nullptr;
    for (const BottomGameEventCategoryButton* button :
         {&pingEventsButton, &productionEventsButton, &allianceEventsButton, &threatEventsButton}) {
        // Every button is checked without an early exit, so if two areas overlapped, the later one
        // in the list would decide.
        if (!StrictlyInside(button->GetArea(), cursor)) continue;
        const GameEventSystem* system = button->events != nullptr ? button->events
                                        : g_Game != nullptr        ? g_Game->GetGameEventSystem()
                                                                   : nullptr;
        if (system != nullptr) event = system->GetSelectedOrNewestEvent(button->category);
    }
    Entity* focus = event != nullptr ? event->focusEntity : nullptr;
    if (focus == nullptr) return nullptr;
    // An entity in a gravity well the main camera does not show points at the well instead.
    const IChild* child = focus->GetIChildPtr();
    Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    const IMesh* mesh = well != nullptr ? well->GetIMeshPtr() : nullptr;
    // Applies only if the focus has an orbit body above it and that body has a mesh; in every
    // other case the focus entity itself is returned.
    if (mesh != nullptr && !mesh->IsMeshShown(0)) return well;
    return focus;
}

}  // namespace Zorv
