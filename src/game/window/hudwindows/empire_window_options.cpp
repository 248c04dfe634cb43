// The empire window's options strip (finder, pin and stack toggles), the finder popup with its
// hot-key and category buttons, the categories themselves and the hover card they all fill.
#include <initializer_list>

#include "engine/archive/archive_io.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"
#include "game/render/camera_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

// The one hover card that the buttons fill through Show. The pointer is set from outside by
// SetEmpireWindowInfoCard and nothing here deletes it, so whoever sets it must put null back
// before the card goes away. While it is null, Show does nothing.
EmpireWindowInfoCard* g_EmpireWindowInfoCard = nullptr;

// The strip's stack toggle both reads and flips this entry of the settings, so its icon and its
// action cannot disagree.
constexpr int kIsStackedSetting = 76;
// The debug menu's window outlines.
constexpr int kOptionsOutlineColour = 137;
constexpr int kSelectionOutlineColour = 112;

// Frigate roles the finder looks for.
constexpr int kScoutRole = 0;
constexpr int kColonyRole = 8;
constexpr int kEnvoyRole = 17;

// Indexed by the EmpireWindowSelectionType value, so the order here must match that enumeration.
// The text also has a use beyond display: it becomes part of an archive key in the popup's
// definition and of a HUD skin brush name, so changing an entry means changing the data that uses
// it.
const Char* const kSelectionTypeNames[EmpireWindowSelectionType::Count] = {
    u"OwnedColonyShips",
    u"OwnedScoutShips",
    u"OwnedCapitalShips",
    u"OwnedStarbases",
    u"OwnedEnvoys",
    u"OwnedPlanetsWithResourceAsteroids",
    u"OwnedPlanetsWithFactories",
    u"OwnedPlanetsWithUpgrades",
    u"OwnedPlanetsWithCivilianSlots",
    u"PlanetsWithArtifacts",
};

Rectangle Moved(const Rectangle& area, int x, int y) { return {area.left + x, area.top + y, area.right + x, area.bottom + y}; }

// The edges count as inside: with left 0 and right 10, an x of 10 is a hit.
bool Contains(const Rectangle& area, const Point& p) {
    return area.left <= p.x && p.x <= area.right && area.top <= p.y && p.y <= area.bottom;
}

// The edges count as outside, unlike in Contains: with left 0 and right 10, an x of 10 fails and 9
// passes. The popup uses this to decide whether a release should close it.
bool StrictlyInside(const Rectangle& area, const Point& p) {
    return area.left < p.x && p.x < area.right && area.top < p.y && p.y < area.bottom;
}

int CurrentFrame() { return g_CameraSystem.GetFrameCounter(0); }

// Draws only while the window areas are switched on for display, so Paint methods can call it
// unconditionally at their end.
void PaintOutline(const Rectangle& area, int namedColour) {
    if (!WindowServices::ShowWindowAreas() || g_WindowPainter == nullptr) return;
    Color colour;
    colour.SetNamedColor(namedColour);
    g_WindowPainter->PaintRectangleBorder(area, colour, 1);
}

void PerformAction(int id) {
    if (g_UserActionSystem != nullptr) g_UserActionSystem->HandleInputAction(id, false);
}

// One working factory is enough, so the walk stops at the first. Modules without a definition are
// passed over.
bool HasFactory(const PlanetModules& modules) {
    for (Entity* module : modules.allModules) {
        const IPlanetModule* part = module->GetIPlanetModulePtr();
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (def == nullptr) continue;
        const int role = def->planetModuleRoleType;
        if (role != PlanetModuleRoleType::TITANFACTORY && role != PlanetModuleRoleType::CAPITALSHIPFACTORY &&
            role != PlanetModuleRoleType::FRIGATEFACTORY) {
            continue;
        }
        // A module without a damage part cannot be dead and so counts as working. Dead modules do
        // not count, nor do those owned by a minor faction, even when they stand on a planet the
        // player owns.
        const IDamage* damage = module->GetIDamagePtr();
        if ((damage == nullptr || !damage->IsDead) && !IsMinorFactionOwned(module)) return true;
    }
    return false;
}

// The planet categories of the finder.
bool PlanetMatches(Entity* entity, int type) {
    // An entity that is null or has no planet part matches no category, and the cases below can
    // then use the planet without checking it.
    const IPlanet* planet = entity != nullptr ? entity->GetIPlanetPtr() : nullptr;
    if (planet == nullptr) return false;
    using T = EmpireWindowSelectionType;
    switch (type) {
        case T::OwnedPlanetsWithResourceAsteroids:
            // Free asteroids of either resource are enough; the planet need not have both.
            return planet->resources.CountFreeResourceAsteroids(Resource::Metal) > 0 ||
                   planet->resources.CountFreeResourceAsteroids(Resource::Crystal) > 0;
        case T::OwnedPlanetsWithFactories:
            return planet->modules != nullptr && HasFactory(*planet->modules);
        case T::OwnedPlanetsWithUpgrades:
            // The Home path is left out, so a planet whose only possible upgrade is on that path
            // is not listed. Any other path that can queue its next stage settles the answer at
            // once.
            if (planet->planetUpgrade == nullptr) return false;
            for (int path = 0; path < PlanetUpgradePathType::Count; ++path) {
                if (path == PlanetUpgradePathType::Home) continue;
                if (planet->planetUpgrade->GetPath(path).CanQueueNextStage(false, UISimulationContext::UI)) return true;
            }
            return false;
        case T::OwnedPlanetsWithCivilianSlots:
            // There must be at least one slot left over: with a maximum of 4, a planet using 3
            // matches and one using 4 does not.
            return planet->planetUpgrade != nullptr && planet->modules != nullptr &&
                   planet->planetUpgrade->GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, false) >
                       planet->modules->GetUsedModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true);
        default:
            return false;
    }
}

}  // namespace

// Returns a name for Invalid too, so a result other than null does not prove that the value is a
// real category. Values outside the table give null instead of reading past its end.
const Char* EmpireWindowSelectionType::ToString(int value) {
    if (value == Invalid) return u"Invalid";
    return value >= 0 && value < Count ? kSelectionTypeNames[value] : nullptr;
}

// Builds the list afresh on each call, so it reflects what the player owns at that moment. Without
// an active player, or with a type out of range, the list is empty. Ship and starbase categories
// copy from the player's own lists, while planet categories put each owned planet through
// PlanetMatches.
List<Entity*> GetEmpireWindowSelectionEntities(int type) {
    List<Entity*> result;
    IPlayer* player = UserActionSupport::GetActiveIPlayer();
    if (player == nullptr || type < 0 || type >= EmpireWindowSelectionType::Count) return result;
    const PlayerEntities& owned = player->GetEntities();
    using T = EmpireWindowSelectionType;
    auto frigatesWithRole = [&](int role) {
        for (Entity* frigate : owned.ownedFrigates) {
            if (IsFrigateWithRole(frigate, role)) result.PushBack(frigate);
        }
    };
    switch (type) {
        case T::OwnedColonyShips: frigatesWithRole(kColonyRole); break;
        case T::OwnedScoutShips: frigatesWithRole(kScoutRole); break;
        case T::OwnedEnvoys: frigatesWithRole(kEnvoyRole); break;
        case T::OwnedCapitalShips:
            for (Entity* ship : owned.ownedCapitalShips) result.PushBack(ship);
            break;
        case T::OwnedStarbases:
            for (Entity* base : owned.ownedStarBases) result.PushBack(base);
            break;
        case T::PlanetsWithArtifacts: {
            const Galaxy* galaxy = UserActionSupport::GetGalaxy();
            if (galaxy == nullptr) break;
            // This category walks the planets of the whole galaxy instead of the player's own, so
            // planets of other owners are listed as well.
            for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
                const IPlanet* part = planet->GetIPlanetPtr();
                const IOrbitBody* body = planet->GetIOrbitBodyPtr();
                if (part == nullptr || body == nullptr || part->artifacts == nullptr) continue;
                // Both conditions are needed. The artifact may have been found by any player, but
                // the planet is listed only once the local player has explored it, which keeps the
                // finder from revealing unexplored planets.
                if (body->IsExploredByLocalPlayer() && part->artifacts->hasArtifactBeenDiscoveredByAnyPlayer) {
                    result.PushBack(planet);
                }
            }
            break;
        }
        case T::OwnedPlanetsWithResourceAsteroids:
        case T::OwnedPlanetsWithFactories:
        case T::OwnedPlanetsWithUpgrades:
        case T::OwnedPlanetsWithCivilianSlots:
            for (Entity* planet : owned.ownedPlanets) {
                if (PlanetMatches(planet, type)) result.PushBack(planet);
            }
            break;
        default:
            break;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// The hover card

EmpireWindowInfoCard* GetEmpireWindowInfoCard() { return g_EmpireWindowInfoCard; }
void SetEmpireWindowInfoCard(EmpireWindowInfoCard* card) { g_EmpireWindowInfoCard = card; }

// Overwrites every field, so nothing from the button hovered before stays on the shared card.
void EmpireWindowInfoCard::Set(int kind_, Brush* icon_, const Char* title_, const Char* descriptionStringId_,
                               int hotKeyGroupIndex_, int selectionType_, Entity* entity_) {
    kind = kind_;
    icon = icon_;
    title = title_;
    descriptionStringId = descriptionStringId_;
    hotKeyGroupIndex = hotKeyGroupIndex_;
    selectionType = selectionType_;
    entity = entity_;
}

// The card is filled first and then handed to the info card window as context. Since all callers
// share one card, each call replaces the content of the previous one. Nothing is filled when
// either the card or the window is absent.
void EmpireWindowInfoCard::Show(int kind, Brush* icon, const Char* title, const Char* descriptionStringId,
                                int hotKeyGroupIndex, int selectionType, Entity* entity) {
    EmpireWindowInfoCard* card = g_EmpireWindowInfoCard;
    if (card == nullptr || g_DetailedInfoCardWindow == nullptr) return;
    card->Set(kind, icon, title, descriptionStringId, hotKeyGroupIndex, selectionType, entity);
    g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(card));
}

// ---------------------------------------------------------------------------------------------
// Buttons

void EmpireWindowButton::OnParentAreaChanged() {
    // The area read from the archive is relative to the parent's top left corner and not yet
    // scaled. It is scaled first and moved afterwards, because the parent's position is already in
    // screen units. For instance, a scaled left of 10 under a parent whose left is 200 ends at
    // 210. Buttons with followsParentArea off keep the area they have.
    if (!followsParentArea || GetParent() == nullptr) return;
    const Rectangle& parent = GetParent()->GetArea();
    SetArea(Moved(ScaleAreaByUIScale(area), parent.left, parent.top));
}

// A button serves as its own press listener, hence the check that it is the sender. The source is
// passed on because some buttons act differently for each cursor button.
void EmpireWindowButton::OnScreenButtonPressed(ScreenButton* button, int source) {
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    OnPressed(source);
}

void EmpireWindowOptionsWindow::ToggleSelectionMenuButton::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"openIcon", openIcon);
    io.SingleLine(u"closedIcon", closedIcon);
    io.SingleLine(u"infoCardIcon", infoCardIcon);
}

// The icon follows the popup's real visibility and not a flag of its own, so it is also right
// after the popup closes itself on a release outside. Without an owner the closed icon is used.
Brush* EmpireWindowOptionsWindow::ToggleSelectionMenuButton::GetIconBrush() {
    const bool open = owner != nullptr && owner->owner != nullptr && owner->owner->selectionWindow.IsVisible();
    return (open ? openIcon : closedIcon).GetBrush();
}

bool EmpireWindowOptionsWindow::ToggleSelectionMenuButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    EmpireWindowInfoCard::Show(EmpireWindowInfoCard::FinderToggle, infoCardIcon.GetBrush());
    return true;
}

// The game session is told after the popup has changed, and for closing as well as for opening.
void EmpireWindowOptionsWindow::ToggleSelectionMenuButton::OnPressed(int) {
    if (owner == nullptr || owner->owner == nullptr) return;
    EmpireWindowSelectionWindow& popup = owner->owner->selectionWindow;
    if (!popup.IsVisible()) {
        popup.Open();
    } else {
        popup.Close();
    }
    if (g_Game != nullptr) g_Game->OnEmpireWindowFinderToggled();
}

void EmpireWindowOptionsWindow::ToggleIsPinnedButton::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"icon", icon);
}

bool EmpireWindowOptionsWindow::ToggleIsPinnedButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    EmpireWindowInfoCard::Show(EmpireWindowInfoCard::IsPinnedToggle, icon.GetBrush());
    return true;
}

// The first cursor button pins or unpins, the second selects everything pinned. Other press
// sources are ignored.
void EmpireWindowOptionsWindow::ToggleIsPinnedButton::OnPressed(int source) {
    if (source == ButtonPressSource::CURSOR_BUTTON_0) {
        PerformAction(UserInputID::ActionToggleIsPinned);
    } else if (source == ButtonPressSource::CURSOR_BUTTON_1) {
        PerformAction(UserInputID::ActionSelectAllPinned);
    }
}

void EmpireWindowOptionsWindow::ToggleIsStackedButton::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"isStackedIcon", isStackedIcon);
    io.SingleLine(u"isNotStackedIcon", isNotStackedIcon);
}

// With no settings available the list is taken as not stacked.
Brush* EmpireWindowOptionsWindow::ToggleIsStackedButton::GetIconBrush() {
    const bool stacked = g_Settings != nullptr && g_Settings->GetBool(kIsStackedSetting);
    return (stacked ? isStackedIcon : isNotStackedIcon).GetBrush();
}

bool EmpireWindowOptionsWindow::ToggleIsStackedButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    EmpireWindowInfoCard::Show(EmpireWindowInfoCard::IsStackedToggle, GetIconBrush());
    return true;
}

// Any press source toggles. The settings are saved at once, so the choice does not depend on a
// later save.
void EmpireWindowOptionsWindow::ToggleIsStackedButton::OnPressed(int) {
    if (g_Settings == nullptr) return;
    g_Settings->ToggleBool(kIsStackedSetting);
    g_Settings->Save();
}

void EmpireWindowOptionsWindow::Def::ReadContents(Archive& archive) {
    archive.ReadObject(u"toggleSelectionMenuButton", toggleSelectionMenuButton);
    archive.ReadObject(u"toggleIsPinnedButton", toggleIsPinnedButton);
    archive.ReadObject(u"toggleIsStackedButton", toggleIsStackedButton);
}

void EmpireWindowHotKeyButton::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"icon", icon);
}

bool EmpireWindowHotKeyButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    EmpireWindowInfoCard::Show(EmpireWindowInfoCard::HotKeyButton, icon.GetBrush(), nullptr, nullptr, index);
    return true;
}

// The index is checked because it is used to look up a hot-key group. The popup closes in any
// case, even if there was no group to select.
void EmpireWindowHotKeyButton::OnPressed(int) {
    if (UserInterface* ui = GetUserInterface()) {
        if (index >= 0 && index < UserInterface::kHotKeyGroupCount) ui->SelectEntities(ui->GetHotKeyGroup(index), false);
    }
    if (owner != nullptr) owner->Close();
}

void EmpireWindowSelectionButton::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.String(u"text", text);
    io.String(u"infoCardDescStringId", infoCardDescStringId);
}

const Char* EmpireWindowSelectionButton::GetText() { return LookUpButtonText(text.CStr()); }

// The brush name is a fixed prefix plus the category name, for example
// EmpireWindowFindIconOwnedScoutShips. The index is tested as well as the name, since ToString
// also has a name for Invalid, and that must not be turned into a brush name.
Brush* EmpireWindowSelectionButton::GetIconBrush() {
    const Char* type = EmpireWindowSelectionType::ToString(index);
    if (type == nullptr || index < 0) return nullptr;
    FixedString<128> role;
    role.Format(u"EmpireWindowFindIcon%s", type);
    return GetHUDSkinBrush(FindHUDSkinBrush(role.CStr()));
}

bool EmpireWindowSelectionButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    // The hot-key group is passed as -1 because this card describes a category, whose index goes
    // into the selection type instead.
    EmpireWindowInfoCard::Show(EmpireWindowInfoCard::FinderButton, GetIconBrush(), GetText(),
                               infoCardDescStringId.CStr(), -1, index);
    return true;
}

// The entities are gathered before the selection is touched, then added one by one. The popup
// closes even when the category turned out to be empty.
void EmpireWindowSelectionButton::OnPressed(int) {
    const List<Entity*> entities = GetEmpireWindowSelectionEntities(index);
    g_Selection.SelectOnly(nullptr);
    for (Entity* entity : entities) g_Selection.AddEntity(entity);
    if (owner != nullptr) owner->Close();
}

// Each button keeps a pointer to internals stored in this same object, one set for the hot-key row
// and one for the categories. The definition therefore has to stay at its address, because a copy
// would carry pointers into the original.
EmpireWindowSelectionWindowDef::EmpireWindowSelectionWindowDef() {
    for (EmpireWindowHotKeyButton& button : hotKeyButtons) button.sharedInternals = &sharedHotKeyButtonInternals;
    for (EmpireWindowSelectionButton& button : selectionButtons) button.sharedInternals = &sharedSelectionButtonInternals;
}

void EmpireWindowSelectionWindowDef::ReadContents(Archive& archive) {
    archive.ReadSize(u"windowSize", windowSize);
    archive.ReadSingleLine(u"backdrop", backdrop);
    archive.ReadObject(u"sharedHotKeyButtonInternals", sharedHotKeyButtonInternals);
    for (int i = 0; i < kButtonCount; ++i) {
        FixedString<64> key;
        // Hot-key buttons are keyed by number, from hotKeyButton-0 upwards.
        key.Format(u"hotKeyButton-%d", i);
        archive.ReadObject(key.CStr(), hotKeyButtons[i]);
    }
    archive.ReadObject(u"sharedSelectionButtonInternals", sharedSelectionButtonInternals);
    for (int i = 0; i < kButtonCount; ++i) {
        FixedString<96> key;
        // Category buttons are keyed by name, for example
        // selectionButton-OwnedPlanetsWithFactories, so the order in the archive's naming does not
        // depend on the enumeration. kButtonCount must not exceed the number of categories, as
        // ToString gives null beyond it and the format needs a string.
        key.Format(u"selectionButton-%s", EmpireWindowSelectionType::ToString(i));
        archive.ReadObject(key.CStr(), selectionButtons[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// The strip and the popup

EmpireWindowOptionsWindow::EmpireWindowOptionsWindow(Def* def_, EmpireWindow* owner_)
    : Window(u"OptionsWindow"), def(def_), owner(owner_) {
    // The buttons live in the definition and only borrow this window as owner, so one definition
    // can serve one options window at a time. The owner is how a button reaches the empire window
    // and its popup.
    def->toggleSelectionMenuButton.owner = this;
    def->toggleIsPinnedButton.owner = this;
    def->toggleIsStackedButton.owner = this;
    AddChild(&def->toggleSelectionMenuButton);
    AddChild(&def->toggleIsPinnedButton);
    AddChild(&def->toggleIsStackedButton);
}

// The buttons are members of the definition and not of this window, so they are taken off the
// child list before the window is gone. Going from the last child backwards lets the list shrink
// without skipping any.
EmpireWindowOptionsWindow::~EmpireWindowOptionsWindow() {
    while (!GetChildren().IsEmpty()) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

void EmpireWindowOptionsWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    // The plain backdrop is chosen only when the top window exists and its left cap is not high
    // resolution. Without a HUD or top window the high resolution backdrop is used.
    bool wide = false;
    if (g_HUD != nullptr) {
        if (const auto* top = g_HUD->GetTopWindow()) wide = !top->leftCap.isHighRes;
    }
    Brush* backdrop = GetHUDSkinBrush(FindHUDSkinBrush(wide ? u"EmpireWindowBackdrop" : u"EmpireWindowHighResBackdrop"));
    if (backdrop != nullptr) {
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(backdrop, GetArea(), Color(1.0f, 1.0f, 1.0f, GetAlpha()), 5));
    }
    PaintOutline(GetArea(), kOptionsOutlineColour);
}

// The empire window asks this while painting: its pin overlays are drawn only while the cursor is
// over this button.
bool EmpireWindowOptionsWindow::IsCursorOverPinButton(const Point& point) const {
    return Contains(def->toggleIsPinnedButton.GetArea(), point);
}

// Ties each button to this popup and gives it its position as index. That index is the hot-key
// group for one row and the category for the other, so presses and cards depend on it being set
// here.
EmpireWindowSelectionWindow::EmpireWindowSelectionWindow(EmpireWindowSelectionWindowDef* def_)
    : Window(u"SelectionWindow"), def(def_) {
    for (int i = 0; i < EmpireWindowSelectionWindowDef::kButtonCount; ++i) {
        def->hotKeyButtons[i].owner = this;
        def->hotKeyButtons[i].index = i;
        AddChild(&def->hotKeyButtons[i]);
    }
    for (int i = 0; i < EmpireWindowSelectionWindowDef::kButtonCount; ++i) {
        def->selectionButtons[i].owner = this;
        def->selectionButtons[i].index = i;
        AddChild(&def->selectionButtons[i]);
    }
    // The popup's buttons are always enabled.
    for (Window* child : GetChildren()) static_cast<ScreenButton*>(child)->SetEnabledByOwner(true);
    // The popup starts hidden and appears only through Open, which also notes the frame.
    SetVisible(false);
}

EmpireWindowSelectionWindow::~EmpireWindowSelectionWindow() {
    while (!GetChildren().IsEmpty()) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

// The frame has to be noted on each opening, since OnCursorButtonReleased compares against it.
// Showing the popup by SetVisible alone would leave an old frame there, and the same click could
// close it again.
void EmpireWindowSelectionWindow::Open() {
    openedFrame = CurrentFrame();
    SetVisible(true);
}

// Closes the popup on a release outside it. A release exactly on the border counts as outside,
// because the test is strict.
void EmpireWindowSelectionWindow::OnCursorButtonReleased(const Point& point, int) {
    if (StrictlyInside(GetArea(), point)) return;
    // The release of the click that opened the popup.
    if (openedFrame == CurrentFrame()) return;
    Close();
}

void EmpireWindowSelectionWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    if (Brush* backdrop = def->backdrop.GetBrush()) {
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(backdrop, GetArea(), Color(1.0f, 1.0f, 1.0f, GetAlpha()), 5));
    }
    PaintOutline(GetArea(), kSelectionOutlineColour);
}

}  // namespace Zorv
