/*
 * Drives the diplomacy controls of a player tab: offering, accepting and revoking alliances and
 * pacts, opening and closing the pact page, and going to war. Definitions are read from an
 * archive, and the windows keep pointers into them, so a definition must outlive its windows.
 * Status, text and enabled state are worked out on demand from the active player and the tab's
 * player. The pact slots are the exception: they hold the types that UpdatePacts last gave them. A
 * press on an alliance or war button changes nothing here; it sends a command, and the display
 * follows the alliance state.
 */
#include "game/window/screens/player_tab_diplomacy.h"

#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/research/player_research.h"
#include "game/research/research_modifier_tables.h"
#include "game/userinput/user_action_support.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/screens/player_screen.h"
#include "game/window/screens/screen_layout.h"

namespace Zorv {

namespace {

using namespace ScreenLayout;

// The entity of the tab's player, for its card; null when the player system does not know it.
Entity* TabPlayerEntity(const PlayerTabContentWindow& tab) {
    IPlayer* player = tab.GetPlayer();
    return player != nullptr ? player->GetEntity() : nullptr;
}

constexpr int kCentred = 2;
constexpr int kNormalPlayerSlots = 10;
// Indices in the shared named-colour table.
constexpr int kNamedPink = 108;
constexpr int kNamedPurple = 111;

// Archive keys indexed by the AllianceStatusForUI value. The order must match that enum, because
// GetStatusDef looks up by the same index that the reading loop fills.
const Char* const kStatusNames[AllianceStatusForUI::Count] = {u"MutualAlliance", u"AllianceOfferedByActiveOnly",
                                                              u"AllianceOfferedToActiveOnly", u"NoAlliance"};

// Windows keep their name's pointer.
const Char* const kPactWindowNames[PlayerScreenManagePacts::kPactSlotCount] = {
    u"pactButton1", u"pactButton2", u"pactButton3", u"pactButton4",  u"pactButton5",  u"pactButton6",
    u"pactButton7", u"pactButton8", u"pactButton9", u"pactButton10", u"pactButton11", u"pactButton12"};

// Indexed by the level that PlayerDiplomacyAI::GetRelationshipLevel returns. RelationshipLevelText
// takes the table's size from the array itself and uses the first entry for a level outside it.
const Char* const kRelationshipLevelTexts[] = {
    u"IDS_RELATIONSHIPINFOCARD_HATEFUL",  u"IDS_RELATIONSHIPINFOCARD_ABYSMAL",     u"IDS_RELATIONSHIPINFOCARD_WARMING",
    u"IDS_RELATIONSHIPINFOCARD_NEUTRAL",  u"IDS_RELATIONSHIPINFOCARD_FRIENDLY",    u"IDS_RELATIONSHIPINFOCARD_PEACEFUL",
    u"IDS_RELATIONSHIPINFOCARD_COOPERATIVE", u"IDS_RELATIONSHIPINFOCARD_BENEFICIAL", u"IDS_RELATIONSHIPINFOCARD_SYMBIOTIC",
    u"IDS_RELATIONSHIPINFOCARD_DEVOTED"};

PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// Returns -1 when there is no game or no player system, so one test for a negative index covers
// both cases for the callers.
int ActiveIndex() {
    const PlayerSystem* players = Players();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// The normal player at the active index; none outside 0..9.
IPlayer* ActivePlayer() {
    const int index = ActiveIndex();
    if (index < 0 || index >= kNormalPlayerSlots) return nullptr;
    // Players() needs no null test here: without a player system ActiveIndex gives -1 and the
    // function has already returned.
    Entity* entity = Players()->GetPlayer(index);
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// Unlike ActivePlayer this sets no upper limit of its own: a negative index is stopped here, while
// any other index goes to the player system, whose null answer is passed on.
IPlayer* PlayerOf(int index) {
    PlayerSystem* players = Players();
    Entity* entity = players != nullptr && index >= 0 ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// A player's own flag towards another, current value; never towards itself or index < 0.
bool OwnFlag(const IPlayer* from, int toIndex, int type) {
    if (from == nullptr || toIndex < 0 || toIndex == from->GetIndex()) return false;
    if (type < 0 || type >= AllianceType::Count) return false;
    return from->GetAlliance().HasOfferedAlliance(toIndex, type);
}

bool TeamsLocked() {
    const PlayerSystem* players = Players();
    return players != nullptr && players->economyOptions.areTeamsLocked;
}

// Either a cease-fire or a peace treaty counts. The war button is enabled only while this holds
// and GetCooldownShown returns zero while it holds, so both must keep using the same test.
bool HoldsTruce(const IPlayer* active, int otherIndex) {
    if (active == nullptr) return false;
    const PlayerAlliance& alliance = active->GetAlliance();
    return alliance.HasAlliance(otherIndex, AllianceType::CeaseFire, false) ||
           alliance.HasAlliance(otherIndex, AllianceType::PeaceTreaty, false);
}

// A layout aid: nothing is drawn unless the window services are set to show window areas.
void Outline(const Rectangle& area, int namedColour) {
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(area, Color(namedColour), 1);
    }
}

void OutlineWindow(const Window& window) {
    Outline(window.GetArea(), NamedColor::Red);
    Outline(window.GetArea(), NamedColor::Yellow);
}

Color PlayerColour(int playerIndex, float alpha) {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerIndex, alpha) : Color(1.0f, 1.0f, 1.0f, alpha);
}

// Finds the theme group by name, then the picture entry by the player's theme index. Each step can
// fail, and the result is then null, which the pact page hands on to PaintBrushIn.
Brush* ThemePicture(const IPlayer* player) {
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (player == nullptr || themes == nullptr) return nullptr;
    const int group = themes->FindThemeGroupIndex(player->themeRef.groupName.CStr());
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::Picture, player->themeRef.themeIndex) : nullptr;
}

// Paints the status icon of the type between the active player and the tab's player.
void PaintAllianceStatus(Window& window, PlayerAllianceWindow::SharedDef& shared, int tabPlayer, int type) {
    // The status is one of the four UI values on every path, so GetStatusDef does not reach its
    // fallback from here.
    const int status = GetAllianceStatusForUI(tabPlayer, type);
    PaintBrushIn(shared.GetStatusDef(status).statusIcon.GetBrush(), Placed(shared.statusArea, window),
                 Color(1.0f, 1.0f, 1.0f, window.GetAlpha()));
    OutlineWindow(window);
}

// The pacts a player's research subjects unlock, in list order, at most six.
int CollectPacts(const IPlayer* player, int (&pacts)[PlayerScreenManagePacts::kPactsPerPlayer]) {
    int count = 0;
    if (player == nullptr) return 0;
    // Reads the subjects' definitions only. Nothing here looks at how far a subject has been
    // researched, so a pact is listed as soon as its subject is in the player's list.
    for (Entity* subject : player->GetResearch().researchSubjects) {
        const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (def == nullptr) continue;
        for (const ResearchBoolModifierTable& entry : def->boolModifierTables) {
            if (entry.modifierType != ResearchBoolModifierType::UnlockPact) continue;
            // Tested before the write, so a seventh pact ends the walk instead of running past the
            // array. Entries are not compared with each other: two that unlock the same type take
            // two slots.
            if (count == PlayerScreenManagePacts::kPactsPerPlayer) return count;
            pacts[count++] = entry.allianceType;
        }
    }
    return count;
}

const Char* RelationshipLevelText(const IPlayer& player, float relationship) {
    const PlayerDiplomacyAIDef* def = player.GetDiplomacyAI().GetDefinition();
    // The thresholds come from the player's own AI definition, so the same number can read
    // differently for two players. Without a definition the level is 0.
    int level = def != nullptr ? PlayerDiplomacyAI::GetRelationshipLevel(*def, relationship) : 0;
    if (level < 0 || level >= static_cast<int>(sizeof(kRelationshipLevelTexts) / sizeof(kRelationshipLevelTexts[0]))) {
        level = 0;
    }
    return LookUpButtonText(kRelationshipLevelTexts[level]);
}

}  // namespace

// Gives the status as the active player sees it, with pending changes counted on both sides.
// Example: active player 1 has offered nothing and player 3 has offered, so mine is false, theirs
// is true and the result is AllianceOfferedToActiveOnly. A tab on the active player's own index
// gives NoAlliance, since neither side is asked about itself.
int GetAllianceStatusForUI(int otherIndex, int allianceType) {
    const IPlayer* active = ActivePlayer();
    const IPlayer* other = PlayerOf(otherIndex);
    if (active == nullptr || allianceType < 0 || allianceType >= AllianceType::Count) return AllianceStatusForUI::NoAlliance;
    const bool mine = otherIndex >= 0 && otherIndex != active->GetIndex() &&
                      active->GetAlliance().HasOfferedAllianceWithPending(otherIndex, allianceType, true);
    const int activeIndex = active->GetIndex();
    const bool theirs = other != nullptr && other != active &&
                        other->GetAlliance().HasOfferedAllianceWithPending(activeIndex, allianceType, true);
    // The mutual case must be tested first, because each of the single-sided tests below would
    // also match it.
    if (mine && theirs) return AllianceStatusForUI::MutualAlliance;
    if (theirs) return AllianceStatusForUI::AllianceOfferedToActiveOnly;
    if (mine) return AllianceStatusForUI::AllianceOfferedByActiveOnly;
    return AllianceStatusForUI::NoAlliance;
}

// ----- definitions --------------------------------------------------------------------------

void PlayerAllianceWindow::SharedDef::ReadContents(Archive& archive) {
    archive.ReadObject(u"buttonInternals", buttonInternals);
    archive.ReadRectangle(u"statusArea", statusArea);
    // Both loops store each entry at the index it is later fetched by: the status value for
    // GetStatusDef and the alliance type for GetTypeDef.
    for (int i = 0; i < AllianceStatusForUI::Count; ++i) archive.ReadObject(kStatusNames[i], statusDefs[i]);
    for (int i = 0; i < AllianceType::Count; ++i) archive.ReadObject(AllianceType::ToString(i), typeDefs[i]);
}

PlayerAllianceWindow::AllianceStatusSharedDef& PlayerAllianceWindow::SharedDef::GetStatusDef(int status) {
    // The function returns a reference and so has no way to say "none". A bad index asserts and
    // then gets the first entry.
    if (status < 0 || status >= AllianceStatusForUI::Count) {
        ZV_ASSERT_MSG(false, u"index >= 0 && index < Size()");
        return statusDefs[0];
    }
    return statusDefs[status];
}

PlayerAllianceWindow::AllianceTypeSharedDef& PlayerAllianceWindow::SharedDef::GetTypeDef(int allianceType) {
    if (allianceType < 0 || allianceType >= AllianceType::Count) {
        ZV_ASSERT_MSG(false, u"index >= 0 && index < Size()");
        return typeDefs[0];
    }
    return typeDefs[allianceType];
}

void PlayerToggleBoolWindow::Def::ReadContents(Archive& archive) {
    PlayerTabButtonDef::ReadContents(archive);
    ArchiveReader io(archive);
    io.Rect(u"statusArea", statusArea);
    io.SingleLine(u"statusIcon", statusIcon);
}

void PlayerScreenManagePacts::Def::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"area", area);
    io.SingleLine(u"buttonsBackdrop", buttonsBackdrop);
    io.Rect(u"buttonsArea", buttonsArea);
    io.Rect(u"icon1Area", icon1Area);
    io.Rect(u"name1Area", name1Area);
    io.Rect(u"icon2Area", icon2Area);
    io.Rect(u"name2Area", name2Area);
    io.Rect(u"label1Area", label1Area);
    io.Rect(u"label2Area", label2Area);
    io.Enum(u"nameFont", nameFont, ScreenButtonInternals::FontIDNames());
    io.Enum(u"labelFont", labelFont, ScreenButtonInternals::FontIDNames());
    io.Object(u"closeScreenButtonDef", closeScreenButtonDef);
    for (int i = 0; i < kPactSlotCount; ++i) {
        FixedString<32> key;
        // The keys count from one while the array counts from zero: i = 0 reads "pactButton1Def"
        // and i = 11 reads "pactButton12Def". The number is formatted without decimals so that the
        // float does not alter the key.
        FormatTextSafely(key, u"pactButton%dDef", {StringFormat::FormatNumber(StringFormat::NoDecimals, static_cast<float>(i + 1))});
        io.Object(key.CStr(), pactButtonDefs[i]);
    }
}

void PlayerGoToWarWindow::Def::ReadContents(Archive& archive) {
    PlayerTabButtonDef::ReadContents(archive);
    ArchiveReader io(archive);
    io.Rect(u"cooldownTimeBackdropArea", cooldownTimeBackdropArea);
    io.Rect(u"cooldownTimeArea", cooldownTimeArea);
    io.SingleLine(u"cooldownTimeFrame", cooldownTimeFrame);
    io.SingleLine(u"cooldownTimeUnderlay", cooldownTimeUnderlay);
    io.SingleLine(u"cooldownTimeOverlay", cooldownTimeOverlay);
    io.Enum(u"cooldownTimeFontId", cooldownTimeFontId, ScreenButtonInternals::FontIDNames());
}

// ----- alliance windows ---------------------------------------------------------------------

PlayerAllianceWindow::ChangeAllianceButton::ChangeAllianceButton(PlayerTabContentWindow* tab_, SharedDef* sharedDef_,
                                                                 SpecificDef* specificDef_, int allianceType_)
    : ScreenButton(u"ChangeAllianceButton", this),
      tab(tab_),
      allianceType(allianceType_),
      sharedDef(sharedDef_),
      specificDef(specificDef_) {
    sharedInternals = &sharedDef->buttonInternals;
    // The button is its own enabled callback, so IsWindowEnabled decides whether it can be used.
    // The layout internals belong to the definition and are only pointed to.
    SetEnabledCallback(this);
}

// True only while neither side has set its flag for this type. If the other player alone has
// offered, the first term is true but the second is false, so the press counts as accepting and
// not as a new offer. This reads current flags, whereas the status text also counts pending ones,
// so the two can differ while a change is pending.
bool PlayerAllianceWindow::ChangeAllianceButton::IsOffering() const {
    const IPlayer* active = ActivePlayer();
    const IPlayer* other = tab->GetPlayer();
    const int otherIndex = tab->GetPlayerIndex();
    return !OwnFlag(active, otherIndex, allianceType) &&
           !(active != nullptr && OwnFlag(other, active->GetIndex(), allianceType));
}

bool PlayerAllianceWindow::ChangeAllianceButton::OnCursorOver(const Point& point) {
    // The alliance's card: its status and why it cannot change now.
    ScreenButton::OnCursorOver(point);
    PlayerScreenInfoCard& card = tab->infoCard;
    // The tab has one card that its buttons share. Reset comes first so that fields filled in by
    // another button do not remain, and Show comes once the fields are set.
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::Alliance;
    card.player = TabPlayerEntity(*tab);
    card.allianceType = allianceType;
    card.isActivePlayerPact = true;
    card.Show();
    return true;
}

const Char* PlayerAllianceWindow::ChangeAllianceButton::GetStatusText() {
    const int status = GetAllianceStatusForUI(tab->GetPlayerIndex(), allianceType);
    const Char* typeName = allianceType >= 0 && allianceType < AllianceType::Count
                               ? LookUpButtonText(AllianceType::GetStringID(allianceType))
                               : u"";
    // The status picks the sentence and the type's name is put into it. The buffer is not a local,
    // so the returned pointer stays valid after the call, but the next call overwrites the text.
    FormatTextSafely(text, LookUpButtonText(sharedDef->GetStatusDef(status).buttonText.CStr()), {typeName});
    return text.CStr();
}

const Char* PlayerAllianceWindow::ChangeAllianceButton::GetText() { return GetStatusText(); }

Brush* PlayerAllianceWindow::ChangeAllianceButton::GetIconBrush() {
    // Checked before the lookup, because GetTypeDef would assert on such a type and return the
    // first type's definition, giving the button an unrelated icon.
    if (allianceType < 0 || allianceType >= AllianceType::Count) return nullptr;
    return sharedDef->GetTypeDef(allianceType).buttonIcon.GetBrush();
}

bool PlayerAllianceWindow::ChangeAllianceButton::IsChangeAllowed() const {
    const IPlayer* active = ActivePlayer();
    const int otherIndex = tab->GetPlayerIndex();
    // These cases have no alliance to ask about: no active player, a type outside the table, no
    // tab player, or a tab showing the active player. They are settled before the alliance is
    // queried. After that a block reason of 0 means that nothing prevents the change.
    if (active == nullptr || allianceType < 0 || allianceType >= AllianceType::Count || otherIndex < 0 ||
        otherIndex == active->GetIndex()) {
        return false;
    }
    // Only an offer needs the relationship the alliance asks for; revoking and accepting do not.
    return active->GetAlliance().GetAllianceChangeBlockReason(otherIndex, allianceType, IsOffering(), true) == 0;
}

bool PlayerAllianceWindow::ChangeAllianceButton::IsWindowEnabled(const Window*) const { return IsChangeAllowed(); }

void PlayerAllianceWindow::ChangeAllianceButton::OnScreenButtonPressed(ScreenButton*, int) {
    const int active = ActiveIndex();
    if (active < 0 || allianceType < 0 || allianceType >= AllianceType::Count) return;
    RequestAllianceChangeCommand command;
    command.action = RequestAllianceChangeCommand::kChangeOne;
    command.requesterPlayerIndex = active;
    command.requesteePlayerIndex = tab->GetPlayerIndex();
    command.allianceType = allianceType;
    // Worked out at the moment of the press, from the same test that IsChangeAllowed uses, so the
    // command carries the meaning the button has at that time.
    command.isOffering = IsOffering();
    UserActionSupport::Send(command);
}

PlayerAllianceWindow::PlayerAllianceWindow(const Char* name, PlayerTabContentWindow* tab_, SharedDef* sharedDef_,
                                           SpecificDef* specificDef_, int allianceType_)
    : Window(name),
      tab(tab_),
      sharedDef(sharedDef_),
      specificDef(specificDef_),
      allianceType(allianceType_),
      changeAllianceButton(tab_, sharedDef_, specificDef_, allianceType_) {
    // The same tab, definitions and type go to the window and to its button: the window paints the
    // status icon, and the button handles the text, the card and the press.
    AddChild(&changeAllianceButton);
    // A press beside the button reaches the windows underneath.
    SetHandlesCursorPresses(false);
}

// The button is a member and not a heap object, so it has to leave the child list before it is
// destroyed along with this window.
PlayerAllianceWindow::~PlayerAllianceWindow() { RemoveChild(&changeAllianceButton); }

void PlayerAllianceWindow::OnParentAreaChanged() { LayOutFromParent(*this, specificDef->area); }

void PlayerAllianceWindow::Paint(const Point&) { PaintAllianceStatus(*this, *sharedDef, tab->GetPlayerIndex(), allianceType); }

// Starts with no type. The owning window assigns one through SetAllianceType, while the side the
// pact belongs to is fixed at construction.
PlayerPactAllianceWindow::ChangePactAllianceButton::ChangePactAllianceButton(
    PlayerTabContentWindow* tab_, PlayerAllianceWindow::SharedDef* sharedDef_, PlayerAllianceWindow::SpecificDef* specificDef_,
    bool isOwnPact_)
    : ChangeAllianceButton(tab_, sharedDef_, specificDef_, AllianceType::Invalid), isOwnPact(isOwnPact_) {}

bool PlayerPactAllianceWindow::ChangePactAllianceButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    tab->infoCard.ShowPactCard(TabPlayerEntity(*tab), allianceType, isOwnPact);
    return true;
}

const Char* PlayerPactAllianceWindow::ChangePactAllianceButton::GetText() {
    // A pact of the other player that neither side has offered shows only its name, because the
    // active player cannot start it. Once either side has offered it, the usual status sentence
    // appears.
    if (!isOwnPact && IsOffering()) {
        return allianceType >= 0 && allianceType < AllianceType::Count
                   ? LookUpButtonText(AllianceType::GetStringID(allianceType))
                   : u"";
    }
    return GetStatusText();
}

bool PlayerPactAllianceWindow::ChangePactAllianceButton::IsWindowEnabled(const Window*) const {
    const Window* parent = GetParent();
    // A slot without a pact is hidden, and a button in a hidden slot or on a hidden page must not
    // count as usable. The whole chain of parents is therefore checked, and then the button's own
    // flag.
    if (parent == nullptr || !parent->IsVisibleInTree() || !IsVisible()) return false;
    // The active player may start only pacts from their own side. For the other player's pacts the
    // button serves to accept or revoke, so it stays disabled until an offer exists.
    if (!isOwnPact && IsOffering()) return false;
    return IsChangeAllowed();
}

PlayerPactAllianceWindow::PlayerPactAllianceWindow(const Char* name, PlayerTabContentWindow* tab_,
                                                   PlayerAllianceWindow::SharedDef* sharedDef_,
                                                   PlayerAllianceWindow::SpecificDef* specificDef_, bool isOwnPact_)
    : Window(name),
      tab(tab_),
      sharedDef(sharedDef_),
      specificDef(specificDef_),
      changePactAllianceButton(tab_, sharedDef_, specificDef_, isOwnPact_) {
    AddChild(&changePactAllianceButton);
    SetHandlesCursorPresses(false);
    // Hidden until SetAllianceType supplies a type. As there, OnVisibilityChanged is called
    // directly after the flag is set.
    SetVisible(false);
    OnVisibilityChanged();
}

PlayerPactAllianceWindow::~PlayerPactAllianceWindow() { RemoveChild(&changePactAllianceButton); }

void PlayerPactAllianceWindow::SetAllianceType(int type) {
    // The type is stored twice: the window uses its copy for the status icon, and the button uses
    // its own for the text, card, enabled state and command. Both must change together, or the
    // icon and the press would refer to different pacts.
    allianceType = type;
    changePactAllianceButton.allianceType = type;
    SetVisible(type != AllianceType::Invalid);
    OnVisibilityChanged();
}

void PlayerPactAllianceWindow::OnParentAreaChanged() { LayOutFromParent(*this, specificDef->area); }

void PlayerPactAllianceWindow::Paint(const Point&) {
    PaintAllianceStatus(*this, *sharedDef, tab->GetPlayerIndex(), allianceType);
}

// ----- toggles and the manage-pacts page ----------------------------------------------------

PlayerToggleBoolWindow::ToggleBoolButton::ToggleBoolButton(PlayerTabContentWindow* tab_, Def* def_, bool* toggled_,
                                                           bool isPlainToggle_)
    : ScreenButton(u"ToggleBoolButton", this), tab(tab_), def(def_), toggled(toggled_), isPlainToggle(isPlainToggle_) {
    // The flag behind toggled belongs to the caller and must outlive the button. It may be null,
    // in which case a press does nothing.
    sharedInternals = &def->buttonInternals;
    SetEnabledCallback(this);
}

bool PlayerToggleBoolWindow::ToggleBoolButton::OnCursorOver(const Point& point) {
    // The manage-pacts card; a plain toggle (the close button) explains nothing.
    ScreenButton::OnCursorOver(point);
    if (!isPlainToggle) {
        PlayerScreenInfoCard& card = tab->infoCard;
        card.Reset();
        card.kind = PlayerScreenInfoCard::Kind::ManagePacts;
        card.manageIcon = GetIconBrush();
        card.Show();
    }
    return true;
}

const Char* PlayerToggleBoolWindow::ToggleBoolButton::GetText() { return LookUpButtonText(def->buttonTextId.CStr()); }

bool PlayerToggleBoolWindow::ToggleBoolButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    // A plain toggle ignores the state of the tab's player, so the pact page can still be closed
    // after that player has lost. Other toggles need a player who has not lost.
    if (isPlainToggle) return true;
    const IPlayer* player = tab->GetPlayer();
    return player != nullptr && player->GetVictoryStatus() != IPlayer::kVictoryStatusLost;
}

void PlayerToggleBoolWindow::ToggleBoolButton::OnScreenButtonPressed(ScreenButton* button, int) {
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    // Only the flag is flipped; no window is shown or hidden here. The close button of the pact
    // page works the same way on the flag given to that page, so true becomes false.
    if (toggled != nullptr) *toggled = !*toggled;
}

// Every window of this class has the same name, including the close button of the pact page, so a
// search by name cannot tell them apart.
PlayerToggleBoolWindow::PlayerToggleBoolWindow(PlayerTabContentWindow* tab_, Def* def_, bool* toggled, bool showStatusIcon_,
                                               bool isPlainToggle)
    : Window(u"PlayerOfferMissionWindow"),
      def(def_),
      tab(tab_),
      showStatusIcon(showStatusIcon_),
      toggleBoolButton(tab_, def_, toggled, isPlainToggle) {
    AddChild(&toggleBoolButton);
    SetHandlesCursorPresses(false);
}

PlayerToggleBoolWindow::~PlayerToggleBoolWindow() { RemoveChild(&toggleBoolButton); }

void PlayerToggleBoolWindow::OnParentAreaChanged() { LayOutFromParent(*this, def->area); }

void PlayerToggleBoolWindow::Paint(const Point&) {
    if (showStatusIcon) {
        PaintBrushIn(def->statusIcon.GetBrush(), Placed(def->statusArea, *this), Color(1.0f, 1.0f, 1.0f, GetAlpha()));
    }
    Outline(GetArea(), NamedColor::Red);
}

PlayerScreenManagePacts::PlayerScreenManagePacts(PlayerTabContentWindow* tab_, Def* def_,
                                                 PlayerAllianceWindow::SharedDef* allianceDef, bool* managingPacts)
    : Window(u"PlayerScreenManagePacts"), def(def_), tab(tab_), closeButton(tab_, &def_->closeScreenButtonDef, managingPacts, false, true) {
    // The close button is a toggle built with no status icon and as a plain toggle, which also
    // means that it shows no card.
    AddChild(&closeButton);
    for (int i = 0; i < kPactSlotCount; ++i) {
        // The first kPactsPerPlayer slots are the active player's own pacts and the rest belong to
        // the tab's player. UpdatePacts fills the slots in the same split, so the two must be
        // changed together.
        pactWindows[i] = new PlayerPactAllianceWindow(kPactWindowNames[i], tab_, allianceDef, &def_->pactButtonDefs[i], i < kPactsPerPlayer);
        AddChild(pactWindows[i]);
    }
}

// Child 0 is removed repeatedly because the list shrinks with each removal. The list must be empty
// before the deletes, or it would still point to destroyed windows; the close button, a member,
// also leaves it this way.
PlayerScreenManagePacts::~PlayerScreenManagePacts() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[0]);
    // The pact windows were created with new in the constructor and are owned by this page.
    for (int i = kPactSlotCount - 1; i >= 0; --i) delete pactWindows[i];
}

PlayerPactAllianceWindow& PlayerScreenManagePacts::GetPactWindow(int slot) {
    if (slot < 0 || slot >= kPactSlotCount) {
        ZV_ASSERT_MSG(false, u"false");
        return *pactWindows[0];
    }
    return *pactWindows[slot];
}

void PlayerScreenManagePacts::UpdatePacts() {
    // The order matters: side 0 fills the slots built as own pacts, side 1 those of the tab's
    // player.
    const IPlayer* sides[2] = {ActivePlayer(), tab->GetPlayer()};
    for (int side = 0; side < 2; ++side) {
        int pacts[kPactsPerPlayer] = {};
        const int count = CollectPacts(sides[side], pacts);
        for (int n = 0; n < kPactsPerPlayer; ++n) {
            // Every slot is written on each call, so a pact that has gone does not linger. With
            // six slots a side and two pacts for the tab's player, slots 6 and 7 get types while 8
            // to 11 become Invalid and hide. A missing player gives a count of 0 and hides that
            // whole side.
            GetPactWindow(side * kPactsPerPlayer + n).SetAllianceType(n < count ? pacts[n] : AllianceType::Invalid);
        }
    }
}

void PlayerScreenManagePacts::OnParentAreaChanged() { LayOutFromParent(*this, def->area); }

void PlayerScreenManagePacts::Paint(const Point&) {
    const float alpha = GetAlpha();
    // Painted before the pictures and texts so that it lies beneath them, and painted even when
    // one of the players is missing.
    PaintBrushIn(def->buttonsBackdrop.GetBrush(), Placed(def->buttonsArea, *this), Color(NamedColor::White, 1.0f));
    IPlayer* active = ActivePlayer();
    IPlayer* other = tab->GetPlayer();
    const int activeIndex = active != nullptr ? active->GetIndex() : -1;
    const int otherIndex = tab->GetPlayerIndex();
    const Color activeColour = PlayerColour(activeIndex, alpha);
    const Color otherColour = PlayerColour(otherIndex, alpha);
    const Rectangle icon1 = Placed(def->icon1Area, *this), icon2 = Placed(def->icon2Area, *this);
    const Rectangle name1 = Placed(def->name1Area, *this), name2 = Placed(def->name2Area, *this);
    const Rectangle label1 = Placed(def->label1Area, *this), label2 = Placed(def->label2Area, *this);
    if (active != nullptr && other != nullptr) {
        PaintBrushIn(ThemePicture(active), icon1, activeColour);
        PaintBrushIn(ThemePicture(other), icon2, otherColour);
        PaintTextIn(active->name.CStr(), name1, def->nameFont, 0, activeColour);
        PaintTextIn(other->name.CStr(), name2, def->nameFont, 0, otherColour);
        // Read without recomputing: a paint never writes the diplomacy state.
        const float towardsThem = active->GetDiplomacyAI().GetRelationship(otherIndex, false);
        const float towardsYou = other->GetDiplomacyAI().GetRelationship(activeIndex, false);
        // One buffer serves both labels, so the first has to be painted before the second is
        // formatted into it.
        FixedString<256> line;
        FormatTextSafely(line, LookUpButtonText(u"IDS_PLAYERSCREEN_RELATIONSHIPLABELYOU"),
                         {RelationshipLevelText(*active, towardsThem)});
        // The label colours are crossed: the line on the active player's attitude takes the tab
        // player's colour, and the other line takes the active player's.
        PaintTextIn(line.CStr(), label1, def->labelFont, 0, otherColour);
        FormatTextSafely(line, LookUpButtonText(u"IDS_PLAYERSCREEN_RELATIONSHIPLABELTHEM"),
                         {RelationshipLevelText(*other, towardsYou)});
        PaintTextIn(line.CStr(), label2, def->labelFont, 0, activeColour);
    }
    Outline(GetArea(), NamedColor::Red);
    for (const Rectangle* area : {&icon1, &icon2, &name1, &name2, &label1, &label2}) Outline(*area, NamedColor::White);
}

// ----- go to war ----------------------------------------------------------------------------

PlayerGoToWarWindow::GoToWarButton::GoToWarButton(PlayerTabContentWindow* tab_, Def* def_)
    : ScreenButton(u"GoToWarButton", this), tab(tab_), def(def_) {
    sharedInternals = &def->buttonInternals;
    SetEnabledCallback(this);
}

bool PlayerGoToWarWindow::GoToWarButton::OnCursorOver(const Point& point) {
    // The go-to-war card, with the cooldown left after a broken peace treaty.
    ScreenButton::OnCursorOver(point);
    PlayerScreenInfoCard& card = tab->infoCard;
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::GoToWar;
    card.player = TabPlayerEntity(*tab);
    card.goToWarIcon = GetIconBrush();
    card.goToWarTitle = GetText();
    card.Show();
    return true;
}

const Char* PlayerGoToWarWindow::GoToWarButton::GetText() { return LookUpButtonText(def->buttonTextId.CStr()); }

bool PlayerGoToWarWindow::GoToWarButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    // War can be declared only while there is a truce to break, and not at all when teams are
    // locked. Without an active player there is no truce, so the button is disabled.
    return !TeamsLocked() && HoldsTruce(ActivePlayer(), tab->GetPlayerIndex());
}

void PlayerGoToWarWindow::GoToWarButton::OnScreenButtonPressed(ScreenButton* button, int) {
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    const int active = ActiveIndex();
    if (active < 0) return;
    RequestAllianceChangeCommand command;
    command.action = RequestAllianceChangeCommand::kBreakAll;
    command.requesterPlayerIndex = active;
    command.requesteePlayerIndex = tab->GetPlayerIndex();
    // Breaking everything names no single alliance, so the type is left Invalid; the action and
    // the two player indices carry the request.
    command.allianceType = AllianceType::Invalid;
    command.isOffering = false;
    UserActionSupport::Send(command);
}

PlayerGoToWarWindow::PlayerGoToWarWindow(PlayerTabContentWindow* tab_, Def* def_)
    : Window(u"PlayerGoToWarWindow"), def(def_), tab(tab_), goToWarButton(tab_, def_) {
    AddChild(&goToWarButton);
    SetHandlesCursorPresses(false);
}

PlayerGoToWarWindow::~PlayerGoToWarWindow() { RemoveChild(&goToWarButton); }

// Returns the time to show on the clock, or 0 when none should appear. A truce in force gives 0,
// so the clock is never shown while the war button is enabled.
float PlayerGoToWarWindow::GetCooldownShown() const {
    const IPlayer* active = ActivePlayer();
    const int otherIndex = tab->GetPlayerIndex();
    if (active == nullptr || otherIndex < 0 || otherIndex == active->GetIndex() || HoldsTruce(active, otherIndex)) {
        return 0.0f;
    }
    const PlayerAlliance& alliance = active->GetAlliance();
    // The per-player list must be known to hold this index before its status and cooldown are read
    // below.
    if (!alliance.perPlayer.IsIndexValid(otherIndex)) return 0.0f;
    // Only a peace treaty that was broken starts a clock; a player with whom there was none shows
    // no time.
    if (!alliance.GetAllianceStatus(otherIndex, AllianceType::PeaceTreaty).HasBrokenAlliance()) return 0.0f;
    const float left = alliance.GetPeaceTreatyCooldownLeft(otherIndex);
    // A cooldown that has run out is clamped, so -3 becomes 0 while 12.5 stays 12.5.
    return left > 0.0f ? left : 0.0f;
}

void PlayerGoToWarWindow::OnParentAreaChanged() { LayOutFromParent(*this, def->area); }

void PlayerGoToWarWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    const Color white(1.0f, 1.0f, 1.0f, alpha);
    const Rectangle backdrop = Placed(def->cooldownTimeBackdropArea, *this);
    const Rectangle clock = Placed(def->cooldownTimeArea, *this);
    if (ActivePlayer() != nullptr) {
        // The underlay and overlay are painted whether or not a cooldown runs; only the frame and
        // the time depend on it. The overlay comes last so that it covers the clock.
        PaintBrushIn(def->cooldownTimeUnderlay.GetBrush(), backdrop, white);
        const float left = GetCooldownShown();
        if (left > 0.0f) {
            PaintBrushIn(def->cooldownTimeFrame.GetBrush(), clock, white);
            const ClockTime time(left);
            PaintTextIn(time.FormatMinutesSeconds(), clock, def->cooldownTimeFontId, kCentred, white);
        }
        PaintBrushIn(def->cooldownTimeOverlay.GetBrush(), backdrop, white);
    }
    Outline(backdrop, kNamedPink);
    Outline(clock, kNamedPurple);
    Outline(GetArea(), NamedColor::Red);
}

}  // namespace Zorv
