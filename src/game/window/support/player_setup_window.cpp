/*
 * Shows the table of player slots in a game setup, one row of items per slot, and turns presses
 * into requests to change a slot. While they paint, the items read the shared PlayerSetup through
 * their owner and slot index, so they keep no copy of the slot's state. An edit copies the slot,
 * alters the copy and sends it as a command; the removal of a human player goes to the server or
 * the lobby instead. The looks and icons come from one definition that the rows share by pointer.
 * The dialogs are hung on a parent window given by the caller, and must be taken off it again
 * before this window goes away.
 */
#include "game/window/support/player_setup_window.h"

#include "engine/archive/archive_io.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "engine/network/qel_client.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/command/command_system.h"
#include "game/command/types/setup_commands.h"
#include "game/core/game_session.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/types/orders/player_def.h"
#include "game/player/player_themes.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/player/hud_color.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

namespace {

// Indexed by the slot's AI style value, so the order must follow PlayerAIStyle. An entry left out
// at the end would be null, which LookUp turns into an empty text.
const Char* const kAIStyleStringIds[PlayerAIStyle::Count] = {
    u"IDS_PLAYERAISTYLE_RANDOM", u"IDS_PLAYERAISTYLE_AGGRESSIVE", u"IDS_PLAYERAISTYLE_DEFENSIVE",
    u"IDS_PLAYERAISTYLE_RESEARCH", u"IDS_PLAYERAISTYLE_ECONOMIC"};

// A null id gives an empty text rather than null, so the result can go straight into a formatter.
// Without a string system the id itself is shown.
const Char* LookUp(const Char* id) {
    if (id == nullptr) return u"";
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

// The race definition of a slot's chosen race, or null.
const IPlayerDef* RaceDef(const PlayerSetupSlot& slot) {
    // The result points into the registry's own definition, so callers fetch it anew for each use
    // instead of keeping it. A slot without a valid race name gives null, and callers must allow
    // for that.
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr || !slot.raceIfNotRandom.IsValid()) return nullptr;
    const PlayerDef* def = registry->GetPlayerDefByName(slot.raceIfNotRandom);
    return def != nullptr ? &def->player : nullptr;
}

// A value stepped by one and wrapped into 0..count-1.
int Stepped(int value, bool forward, int count) {
    // The remainder of a negative number is negative in C++, hence the correction below. With a
    // count of 5, a step back from 0 gives -1 % 5 = -1, then 4; a step forward from 4 gives 5 % 5
    // = 0. The count must not be 0.
    int next = (value + (forward ? 1 : -1)) % count;
    if (next < 0) next += count;
    return next;
}

// Reads one icon per array element under a key built from the element's name; the array's size is
// deduced, so the name function is asked for 0 to N-1 and must know them all. With the format
// "teamIcon-%s" and the name "0" the key is "teamIcon-0".
template <int N>
void ReadIcons(Archive& archive, BrushRef (&icons)[N], const Char* format, const Char* (*name)(int)) {
    for (int i = 0; i < N; ++i) {
        FixedString<128> key;
        // The name may lie in a buffer that the next call overwrites, as with TeamNumberText, so
        // it is used up within the same pass of the loop.
        const Char* valueName = name(i);
        FormatTextSafely(key, format, {valueName != nullptr ? valueName : u""});
        archive.ReadSingleLine(key.CStr(), icons[i]);
    }
}

// Has the signature ReadIcons expects of a name function. The returned text stays valid only until
// the next call, because all calls share one static buffer.
const Char* TeamNumberText(int i) {
    static FixedString<16> text;
    text.Format(u"%d", i);
    return text.CStr();
}

}  // namespace

// Definitions

void PlayerSetupWindow::ItemDef::ReadContents(Archive& archive) {
    // The look and the item's own keys are read from the same archive object, so in the definition
    // they stand side by side and not in a nested block.
    look.ReadContents(archive);
    ReadOwnKeys(archive);
}

void PlayerSetupWindow::NameLabel::Def::ReadContents(Archive& archive) {
    look.ReadContents(archive);
    archive.ReadColor(u"activeHumanColor", activeHumanColor);
    archive.ReadColor(u"humanColor", humanColor);
    archive.ReadColor(u"nonHumanColor", nonHumanColor);
    // This holds the id of a text, not the format itself; NameLabel::GetText looks it up when it
    // composes an AI's name.
    archive.ReadString(u"aiNameFormat", aiNameFormat.Data(), 256);
}

void PlayerSetupWindow::RaceButton::Def::ReadOwnKeys(Archive& archive) {
    archive.ReadString(u"randomRaceNameStringId", randomRaceNameStringId.Data(), 256);
    archive.ReadSingleLine(u"randomRacePictureIcon", randomRacePictureIcon);
}

void PlayerSetupWindow::StatusButton::Def::ReadOwnKeys(Archive& archive) {
    ReadIcons(archive, icons, u"slotStatusIcon-%s", &PlayerSetupSlotStatus::ToString);
}

void PlayerSetupWindow::ReadyToStartButton::Def::ReadOwnKeys(Archive& archive) {
    ArchiveReader io(archive);
    // The two animations are written by name in the definition and stored as indices. A negative
    // index means no animation, and the button then has no icon.
    io.Enum(u"readyToStartBrushAnimationTrue", readyToStartBrushAnimationTrue, BrushAnimationType::kNames);
    io.Enum(u"readyToStartBrushAnimationFalse", readyToStartBrushAnimationFalse, BrushAnimationType::kNames);
}

void PlayerSetupWindow::TeamButton::Def::ReadOwnKeys(Archive& archive) {
    archive.ReadString(u"teamTextFormatId", teamTextFormatId.Data(), 256);
    ReadIcons(archive, teamIcons, u"teamIcon-%s", &TeamNumberText);
}

void PlayerSetupWindow::AIDifficultyButton::Def::ReadOwnKeys(Archive& archive) {
    ReadIcons(archive, icons, u"aiDifficultyIcon-%s", &PlayerAIDifficulty::ToString);
}

void PlayerSetupWindow::AIStyleButton::Def::ReadOwnKeys(Archive& archive) {
    ReadIcons(archive, icons, u"aiStyleIcon-%s", &PlayerAIStyle::ToString);
}

void PlayerSetupWindow::QELPlayerInfoButton::Def::ReadOwnKeys(Archive& archive) {
    archive.ReadSingleLine(u"icon", icon);
}

// There is a single row definition: what is read here changes all rows at once, since their items
// point into rowDef.
void PlayerSetupWindow::Def::ReadContents(Archive& archive) {
    archive.ReadSize(u"rowSize", rowSize);
    archive.ReadPoint(u"startTopLeft", startTopLeft);
    archive.ReadObject(u"nameLabelDef", rowDef.nameLabelDef);
    archive.ReadObject(u"themeButtonDef", rowDef.themeButtonDef);
    archive.ReadObject(u"raceButtonDef", rowDef.raceButtonDef);
    archive.ReadObject(u"statusButtonDef", rowDef.statusButtonDef);
    archive.ReadObject(u"readyToStartButtonDef", rowDef.readyToStartButtonDef);
    archive.ReadObject(u"teamButtonDef", rowDef.teamButtonDef);
    archive.ReadObject(u"aiDifficultyButtonDef", rowDef.aiDifficultyButtonDef);
    archive.ReadObject(u"aiStyleButtonDef", rowDef.aiStyleButtonDef);
    archive.ReadObject(u"qelPlayerInfoButtonDef", rowDef.qelPlayerInfoButtonDef);
    archive.ReadBool(u"useRaceSelectDialog", useRaceSelectDialog);
}

// Row items

PlayerSetupSlot& PlayerSetupWindow::PlayerItem::GetSlot() const {
    ZV_ASSERT_MSG(slotIndex >= 0, u"i >= 0");
    ZV_ASSERT_MSG(slotIndex < PlayerSetup::MaxNormalPlayerCount, u"i < MAX_SIZE");
    // If execution goes on after a failed assertion, a bad index falls back to slot 0, so the
    // reference returned still lies inside the array. The owner is not checked and must have been
    // set by the table's constructor.
    const int i = slotIndex >= 0 && slotIndex < PlayerSetup::MaxNormalPlayerCount ? slotIndex : 0;
    return owner->playerSetup.slots[i];
}

PlayerSetupSlotPermissions PlayerSetupWindow::PlayerItem::GetPermissions() const {
    return owner->playerSetup.GetSlotPermissions(slotIndex);
}

// The command carries the whole slot, not just the changed field, so the copy should be taken from
// the current slot right before the edit. The slot shown in the table is not touched here, and
// without a game or command system the press has no effect.
void PlayerSetupWindow::PlayerItem::SendSlotChange(const PlayerSetupSlot& copy) const {
    if (g_Game == nullptr || g_Game->GetCommandSystem() == nullptr) return;
    RequestChangePlayerSetupSlotCommand command;
    command.playerIndex = slotIndex;
    command.slot = copy;
    g_Game->GetCommandSystem()->SendCommand(command);
}

// The item is its own button callback, so the sender can only be the item itself; the press is
// passed on to the item's OnPressed with the source that sets the direction of a step.
void PlayerSetupWindow::ItemButton::OnScreenButtonPressed(ScreenButton* button, int source) {
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    OnPressed(source);
}

const Char* PlayerSetupWindow::NameLabel::GetText(ScreenLabel* label) {
    ZV_ASSERT_MSG(label == this, u"label == this");
    const PlayerSetupSlot& slot = GetSlot();
    const int type = owner->playerSetup.type;
    // For these setup types an AI slot shows its stored name like a human one. For the others its
    // name is composed from difficulty and style on each call, so it follows a change of either at
    // once.
    const bool keepsStoredName = type == 3 || type == 4 || type == 7 || type == 8 || type == 11 || type == 12;
    if (slot.status != PlayerSetupSlotStatus::AI || keepsStoredName) return slot.name.CStr();
    const Char* difficultyId = PlayerAIDifficulty::GetStringID(slot.aiDifficulty);
    const bool styleInRange = slot.aiStyle >= 0 && slot.aiStyle < PlayerAIStyle::Count;
    ZV_ASSERT_MSG(difficultyId != nullptr && styleInRange, u"false");
    const Char* format = LookUp(def != nullptr ? def->aiNameFormat.CStr() : u"");
    // The format receives the difficulty first and the style second. An unknown value becomes an
    // empty text, so the argument count stays at two.
    FormatTextSafely(text, format,
                     {difficultyId != nullptr ? LookUp(difficultyId) : u"",
                      styleInRange ? LookUp(kAIStyleStringIds[slot.aiStyle]) : u""});
    // The composed name is kept outside this function's locals so that the pointer outlives the
    // call; the next composition overwrites it.
    return text.CStr();
}

Color& PlayerSetupWindow::NameLabel::GetTextColor(Color& colour, ScreenLabel* label) {
    ZV_ASSERT_MSG(label == this, u"label == this");
    const PlayerSetupSlot& slot = GetSlot();
    if (def == nullptr) {
        colour = Color(1.0f, 1.0f, 1.0f, 1.0f);
    } else if (slot.status == PlayerSetupSlotStatus::Human) {
        colour = slot.IsLocalPlayer() ? def->activeHumanColor : def->humanColor;
    } else {
        colour = def->nonHumanColor;
    }
    // Set last, so that the window's alpha replaces whatever alpha the definition's colour had and
    // the name fades with its row.
    colour.a = GetAlpha();
    return colour;
}

Brush* PlayerSetupWindow::ThemeButton::GetIconBrush() {
    const PlayerSetupSlot& slot = GetSlot();
    if (g_Game == nullptr || g_Game->GetPlayerThemesDef() == nullptr) return nullptr;
    PlayerThemesDef& themes = *g_Game->GetPlayerThemesDef();
    // A random race has no theme group of its own yet, so the icon comes from the default themes
    // under the same theme index.
    if (slot.isRaceRandom) return themes.GetDefaultThemeEntry(PlayerThemeType::PlanetIcon, slot.themeIndex);
    const IPlayerDef* race = RaceDef(slot);
    if (race == nullptr) return nullptr;
    // The race names its theme group by text, and the index is looked up each time. A race whose
    // group is not found shows no icon.
    PlayerThemeGroup* group = themes.GetThemeGroup(themes.FindThemeGroupIndex(race->playerThemeGroupName.CStr()));
    return group != nullptr ? group->GetThemeEntry(PlayerThemeType::PlanetIcon, slot.themeIndex) : nullptr;
}

Color& PlayerSetupWindow::ThemeButton::GetIconColor(Color& colour) {
    colour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerColorByIndex(GetSlot().colorIndex, GetAlpha())
                                   : Color(1.0f, 1.0f, 1.0f, GetAlpha());
    return colour;
}

bool PlayerSetupWindow::ThemeButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    // The permissions are worked out afresh on each query, so the button follows a change of the
    // slot without being told. The other items do the same with their own flag.
    return GetPermissions().canChangeTheme;
}

void PlayerSetupWindow::ThemeButton::OnPressed(int) {
    // The button passes itself as the callback: the picker can ask it for the present theme and
    // colour and for which colours are free, and reports the pick back to it.
    if (themePicker != nullptr) themePicker->Open(this);
}

void PlayerSetupWindow::ThemeButton::GetCurrentThemeAndColor(int& themeIndex, int& colorIndex) {
    themeIndex = GetSlot().themeIndex;
    colorIndex = GetSlot().colorIndex;
}

// Theme and colour travel in one command, so a pick cannot be applied by half.
void PlayerSetupWindow::ThemeButton::OnThemeAndColorPicked(int themeIndex, int colorIndex) {
    PlayerSetupSlot copy = GetSlot();
    copy.themeIndex = themeIndex;
    copy.colorIndex = colorIndex;
    SendSlotChange(copy);
}

bool PlayerSetupWindow::ThemeButton::IsColorAvailable(int colorIndex) {
    const PlayerSetup& setup = owner->playerSetup;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const PlayerSetupSlot& slot = setup.slots[i];
        if (slot.colorIndex != colorIndex) continue;
        if (slot.status != PlayerSetupSlotStatus::Human) return true;
        return i == setup.FindLocalSlotIndex();
    }
    return true;
}

const Char* PlayerSetupWindow::RaceButton::GetText() {
    const PlayerSetupSlot& slot = GetSlot();
    if (slot.isRaceRandom) return LookUp(def != nullptr ? def->randomRaceNameStringId.CStr() : u"");
    const IPlayerDef* race = RaceDef(slot);
    return race != nullptr ? LookUp(race->raceNameStringID.CStr()) : u"";
}

Brush* PlayerSetupWindow::RaceButton::GetIconBrush() {
    const PlayerSetupSlot& slot = GetSlot();
    // The random race has its own picture in the definition; a chosen race uses its picture group
    // and the slot's picture index instead.
    if (slot.isRaceRandom) return def != nullptr ? def->randomRacePictureIcon.GetBrush() : nullptr;
    const IPlayerDef* race = RaceDef(slot);
    if (race == nullptr || g_Game == nullptr || g_Game->GetPlayerPicturesDef() == nullptr) return nullptr;
    PlayerPicturesDef& pictures = *g_Game->GetPlayerPicturesDef();
    PlayerPictureGroup* group = pictures.GetPictureGroup(pictures.FindPictureGroupIndex(race->playerPictureGroupName.CStr()));
    return group != nullptr ? group->GetPictureEntry(PlayerPictureType::ButtonIcon, slot.pictureIndex) : nullptr;
}

bool PlayerSetupWindow::RaceButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    return GetPermissions().canChangeRace;
}

void PlayerSetupWindow::RaceButton::OnPressed(int source) {
    // The definition decides how a race is chosen: by a dialog, which takes over from here, or by
    // stepping through the selectable races one press at a time.
    if (owner->def.useRaceSelectDialog) {
        owner->OpenRaceSelectDialog(*this);
        return;
    }
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return;
    PlayerSetupSlot copy = GetSlot();
    // Random is one of the states being stepped through, so the flag and the race name are stepped
    // together and stored together by SetRace.
    bool random = copy.isRaceRandom;
    EntityDefName race = copy.raceIfNotRandom;
    registry->GetAllDefNames().StepSelectablePlayerDefName(random, race, IsForward(source));
    copy.SetRace(random, race);
    SendSlotChange(copy);
}

Brush* PlayerSetupWindow::StatusButton::GetIconBrush() {
    const int status = GetSlot().status;
    ZV_ASSERT_MSG(status >= 0 && status < PlayerSetupSlotStatus::Count, u"false");
    // The range is tested again after the assertion because the status is used as an array index
    // right below.
    if (def == nullptr || status < 0 || status >= PlayerSetupSlotStatus::Count) return nullptr;
    return def->icons[status].GetBrush();
}

const Char* PlayerSetupWindow::StatusButton::GetNameStringID(int status) {
    // Ordered by the values of PlayerSetupSlotStatus, as is the list of descriptions below; a new
    // status needs an entry at the same place in both.
    static const Char* const kIds[PlayerSetupSlotStatus::Count] = {
        u"IDS_PLAYERSETUPSLOTSTATUS_AVAILABLE_NAME", u"IDS_PLAYERSETUPSLOTSTATUS_AVAILABLEFORFRIEND_NAME",
        u"IDS_PLAYERSETUPSLOTSTATUS_HUMAN_NAME", u"IDS_PLAYERSETUPSLOTSTATUS_AI_NAME",
        u"IDS_PLAYERSETUPSLOTSTATUS_CLOSED_NAME"};
    ZV_ASSERT_MSG(status >= 0 && status < PlayerSetupSlotStatus::Count, u"false");
    return status >= 0 && status < PlayerSetupSlotStatus::Count ? kIds[status] : nullptr;
}

const Char* PlayerSetupWindow::StatusButton::GetDescriptionStringID(int status) {
    static const Char* const kIds[PlayerSetupSlotStatus::Count] = {
        u"IDS_PLAYERSETUPSLOTSTATUS_AVAILABLE_DESCRIPTION", u"IDS_PLAYERSETUPSLOTSTATUS_AVAILABLEFORFRIEND_DESCRIPTION",
        u"IDS_PLAYERSETUPSLOTSTATUS_HUMAN_DESCRIPTION", u"IDS_PLAYERSETUPSLOTSTATUS_AI_DESCRIPTION",
        u"IDS_PLAYERSETUPSLOTSTATUS_CLOSED_DESCRIPTION"};
    ZV_ASSERT_MSG(status >= 0 && status < PlayerSetupSlotStatus::Count, u"false");
    return status >= 0 && status < PlayerSetupSlotStatus::Count ? kIds[status] : nullptr;
}

bool PlayerSetupWindow::StatusButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    const int status = GetSlot().status;
    const Char* nameId = GetNameStringID(status);
    const Char* descriptionId = GetDescriptionStringID(status);
    // The card uses the same icon as the button. An unknown status has no name id, so no card is
    // shown, yet the cursor still counts as handled.
    if (nameId != nullptr) ShowGameOptionCard(infoCard, GetIconBrush(), nameId, descriptionId);
    return true;
}

bool PlayerSetupWindow::StatusButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    return GetPermissions().canChangeStatus;
}

// A game server set up on this machine takes precedence and drops the player directly. Without one
// the request goes to the lobby, and if that is not connected either, nothing happens.
void PlayerSetupWindow::StatusButton::RemoveHumanPlayer(NetworkPlayerID id) {
    NetworkSystem* network = GetGameNetworkSystem();
    if (network == nullptr) return;
    if (network->GetGameServer().IsSetup()) {
        network->GetGameServer().DisconnectPlayer(id);
        return;
    }
    // A game hosted through the lobby service: the service removes the player.
    QELClient* lobby = network->GetLobbyClient();
    if (lobby != nullptr && lobby->IsConnected()) lobby->RemovePlayerFromGame(id);
}

void PlayerSetupWindow::StatusButton::OnPressed(int source) {
    const PlayerSetupSlotPermissions permissions = GetPermissions();
    // Checked here as well as in IsWindowEnabled, so a press that arrives while the status may not
    // be changed does nothing.
    if (!permissions.canChangeStatus) return;
    const PlayerSetupSlot& slot = GetSlot();
    // A human row's press removes that player; the host's handling of the departure changes
    // the slot.
    if (slot.status == PlayerSetupSlotStatus::Human) {
        RemoveHumanPlayer(slot.networkPlayerID);
        return;
    }
    // The step runs over the statuses allowed for this slot, not over all values, so the current
    // status must first be turned into its position in that list.
    const auto& statuses = permissions.selectableStatuses;
    int current = -1;
    for (int i = 0; i < statuses.Size(); ++i) {
        if (statuses[i] == slot.status) current = i;
    }
    ZV_ASSERT_MSG(current != -1, u"currentStatusIndex != -1");
    // A status missing from the list has no position to step from, and the press is dropped. This
    // also keeps a count of 0 away from Stepped, which divides by it.
    if (current == -1 || statuses.IsEmpty()) return;
    PlayerSetupSlot copy = slot;
    // With three selectable statuses and the last one current, a forward step gives (2 + 1) % 3 =
    // 0, the first; a step back from there returns to the last.
    copy.status = statuses[Stepped(current, IsForward(source), statuses.Size())];
    // A slot that becomes an AI gets a random theme and picture, but only where the theme may be
    // changed; otherwise it keeps the ones it has. If AI is the sole selectable status, the step
    // lands on it again and draws new ones.
    if (copy.status == PlayerSetupSlotStatus::AI && permissions.canChangeTheme) {
        copy.themeIndex = owner->playerSetup.ChooseRandomThemeIndex(slotIndex);
        copy.pictureIndex = owner->playerSetup.ChooseRandomPictureIndex(slotIndex);
    }
    SendSlotChange(copy);
}

Brush* PlayerSetupWindow::ReadyToStartButton::GetIconBrush() {
    BrushAnimationSystem* animations = GetBrushAnimationSystem();
    if (animations == nullptr || def == nullptr) return nullptr;
    const int type = GetSlot().isReadyToStart ? def->readyToStartBrushAnimationTrue : def->readyToStartBrushAnimationFalse;
    // The brush is the frame current at this moment, so it has to be fetched again for each paint
    // and not stored.
    return type >= 0 ? animations->GetCurrentFrameBrush(type) : nullptr;
}

bool PlayerSetupWindow::ReadyToStartButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    return GetPermissions().canChangeReadyToStart;
}

void PlayerSetupWindow::ReadyToStartButton::OnPressed(int) {
    PlayerSetupSlot copy = GetSlot();
    copy.isReadyToStart = !copy.isReadyToStart;
    SendSlotChange(copy);
}

const Char* PlayerSetupWindow::TeamButton::GetText() {
    FixedString<16> number;
    // Teams count from 0 in the slot and from 1 on screen: index 0 is shown as 1.
    number.Format(u"%d", GetSlot().teamIndex + 1);
    FormatTextSafely(text, LookUp(def != nullptr ? def->teamTextFormatId.CStr() : u""), {number.CStr()});
    return text.CStr();
}

Brush* PlayerSetupWindow::TeamButton::GetIconBrush() {
    const int team = GetSlot().teamIndex;
    ZV_ASSERT_MSG(team >= 0, u"_teamIndex >= 0");
    if (def == nullptr || team < 0) return nullptr;
    // An index past the last icon starts over, so a team index equal to kTeamCount shows the icon
    // of team 0.
    return def->teamIcons[team % kTeamCount].GetBrush();
}

bool PlayerSetupWindow::TeamButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    return GetPermissions().canChangeTeam;
}

void PlayerSetupWindow::TeamButton::OnPressed(int source) {
    PlayerSetupSlot copy = GetSlot();
    ZV_ASSERT_MSG(copy.teamIndex >= 0, u"_teamIndex >= 0");
    // A negative index is treated as 0 before the step, and the result wraps within 0 to
    // kTeamCount - 1: forward from the last team leads to the first.
    copy.teamIndex = Stepped(copy.teamIndex < 0 ? 0 : copy.teamIndex, IsForward(source), kTeamCount);
    SendSlotChange(copy);
}

Brush* PlayerSetupWindow::AIDifficultyButton::GetIconBrush() {
    const int value = GetSlot().aiDifficulty;
    ZV_ASSERT_MSG(value >= 0 && value < PlayerAIDifficulty::Count, u"false");
    return def != nullptr && value >= 0 && value < PlayerAIDifficulty::Count ? def->icons[value].GetBrush() : nullptr;
}

bool PlayerSetupWindow::AIDifficultyButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    return GetPermissions().canChangeAIDifficulty;
}

void PlayerSetupWindow::AIDifficultyButton::OnPressed(int source) {
    PlayerSetupSlot copy = GetSlot();
    // Stepped brings even a stored value outside the range back into it, so the value sent can be
    // used as an index into the icons.
    copy.aiDifficulty = Stepped(copy.aiDifficulty, IsForward(source), PlayerAIDifficulty::Count);
    SendSlotChange(copy);
}

Brush* PlayerSetupWindow::AIStyleButton::GetIconBrush() {
    const int value = GetSlot().aiStyle;
    ZV_ASSERT_MSG(value >= 0 && value < PlayerAIStyle::Count, u"false");
    return def != nullptr && value >= 0 && value < PlayerAIStyle::Count ? def->icons[value].GetBrush() : nullptr;
}

bool PlayerSetupWindow::AIStyleButton::IsWindowEnabled(const Window* window) const {
    ZV_ASSERT_MSG(window == this, u"&window == this");
    return GetPermissions().canChangeAIStyle;
}

void PlayerSetupWindow::AIStyleButton::OnPressed(int source) {
    PlayerSetupSlot copy = GetSlot();
    copy.aiStyle = Stepped(copy.aiStyle, IsForward(source), PlayerAIStyle::Count);
    SendSlotChange(copy);
}

void PlayerSetupWindow::QELPlayerInfoButton::OnPressed(int) {
    // The player is looked up by the name in the slot, not by a network id.
    if (owner != nullptr) owner->playerInfoDialog.ShowPlayer(GetSlot().name.CStr());
}

// Rows

PlayerSetupWindow::PlayerWindowGroup::PlayerWindowGroup() : Window(u"PlayerWindowGroup") {
    // The items are members of the row, so the child list only refers to them. An item added to
    // the row must also be set up in the table's constructor and shown or hidden in Paint.
    AddChild(&nameLabel);
    AddChild(&themeButton);
    AddChild(&raceButton);
    AddChild(&statusButton);
    AddChild(&readyToStartButton);
    AddChild(&teamButton);
    AddChild(&aiDifficultyButton);
    AddChild(&aiStyleButton);
    AddChild(&qelPlayerInfoButton);
}

// Runs before the item members are destroyed, so that the child list holds no pointer to a dead
// item when the base class is torn down. Taking the last child each time avoids stepping over a
// list that shrinks.
PlayerSetupWindow::PlayerWindowGroup::~PlayerWindowGroup() {
    while (GetChildren().Size() > 0) RemoveChild(GetChildren()[GetChildren().Size() - 1]);
}

// Draws nothing itself: each paint sets which items are visible from the slot's current
// permissions, so a joined, closed or AI slot changes its row without any event.
void PlayerSetupWindow::PlayerWindowGroup::Paint(const Point&) {
    if (owner == nullptr) return;
    const PlayerSetupSlotPermissions p = owner->playerSetup.GetSlotPermissions(slotIndex);
    auto show = [](Window& item, bool visible) {
        item.SetVisible(visible);
        item.OnVisibilityChanged();
    };
    show(nameLabel, p.isInUse);
    show(themeButton, p.isInUse);
    show(raceButton, p.isInUse);
    // The status button follows a flag of its own, so it can stay on a row that is not in use and
    // let the slot be opened or closed.
    show(statusButton, p.isVisible);
    show(readyToStartButton, p.isHuman);
    show(teamButton, p.isInUse);
    show(aiDifficultyButton, p.isAIDifficultyShown);
    show(aiStyleButton, p.isAIStyleShown);
    show(qelPlayerInfoButton, p.isPlayerInfoShown);
}

// The table

PlayerSetupWindow::PlayerSetupWindow(PlayerSetup& playerSetup_)
    : ScreenWindow(u"PlayerSetupWindow"), playerSetup(playerSetup_) {
    // The items receive pointers into this member long before the definition is read. That works
    // because ReadContents fills the same objects in place; replacing them by new ones would leave
    // the rows pointing at nothing.
    PlayerWindowGroup::Def& rowDef = def.rowDef;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        PlayerWindowGroup& row = rows[i];
        row.owner = this;
        row.slotIndex = i;
        // Lists all items of the row through their common base. One left out would keep no owner
        // or slot index, and GetSlot needs both.
        PlayerItem* items[] = {&row.nameLabel,          &row.themeButton, &row.raceButton,
                               &row.statusButton,       &row.readyToStartButton, &row.teamButton,
                               &row.aiDifficultyButton, &row.aiStyleButton, &row.qelPlayerInfoButton};
        for (PlayerItem* item : items) {
            item->owner = this;
            item->slotIndex = i;
        }
        row.nameLabel.def = &rowDef.nameLabelDef;
        row.nameLabel.sharedInternals = &rowDef.nameLabelDef.look;
        row.themeButton.sharedInternals = &rowDef.themeButtonDef.look;
        // All rows share one picker; which slot it edits depends on the button that opened it.
        row.themeButton.themePicker = &themePicker;
        row.raceButton.def = &rowDef.raceButtonDef;
        row.raceButton.sharedInternals = &rowDef.raceButtonDef.look;
        row.statusButton.def = &rowDef.statusButtonDef;
        row.statusButton.sharedInternals = &rowDef.statusButtonDef.look;
        row.readyToStartButton.def = &rowDef.readyToStartButtonDef;
        row.readyToStartButton.sharedInternals = &rowDef.readyToStartButtonDef.look;
        row.teamButton.def = &rowDef.teamButtonDef;
        row.teamButton.sharedInternals = &rowDef.teamButtonDef.look;
        row.aiDifficultyButton.def = &rowDef.aiDifficultyButtonDef;
        row.aiDifficultyButton.sharedInternals = &rowDef.aiDifficultyButtonDef.look;
        row.aiStyleButton.def = &rowDef.aiStyleButtonDef;
        row.aiStyleButton.sharedInternals = &rowDef.aiStyleButtonDef.look;
        row.qelPlayerInfoButton.def = &rowDef.qelPlayerInfoButtonDef;
        row.qelPlayerInfoButton.sharedInternals = &rowDef.qelPlayerInfoButtonDef.look;
        AddChild(&row);
    }
}

PlayerSetupWindow::~PlayerSetupWindow() {
    // The rows are members and die right after this body, so they leave the child list first. The
    // dialogs are not removed here; that is up to RemoveDialogsFrom.
    for (PlayerWindowGroup& row : rows) RemoveChild(&row);
}

// The registry is handed pointers to members of this window, so each entry added here needs its
// counterpart in UnregisterWindowDefs before the window is destroyed.
void PlayerSetupWindow::RegisterWindowDefs(WindowDefs& defs) {
    defs.AddWindowDef(&def, this, u"PlayerSetup");
    defs.AddWindowDef(&themePicker, &themePicker, u"PlayerThemePickerDialog");
    defs.AddWindowDef(&themePicker.buttonDef, nullptr, u"PlayerThemeButton");
    defs.AddWindowDef(&playerInfoDialog, &playerInfoDialog, u"QELPlayerInfoDialog");
    defs.AddWindowDef(&raceSelectDialog, &raceSelectDialog, u"RaceSelectDialog");
    // Comes after the race dialog's definition has been added.
    raceSelectDialog.InitFactionWindows();
}

void PlayerSetupWindow::UnregisterWindowDefs(WindowDefs& defs) {
    defs.RemoveWindowDef(&def);
    defs.RemoveWindowDef(&themePicker);
    defs.RemoveWindowDef(&themePicker.buttonDef);
    defs.RemoveWindowDef(&playerInfoDialog);
    defs.RemoveWindowDef(&raceSelectDialog);
}

// Call RemoveDialogsFrom with the same parent before this window is destroyed: the dialogs are
// members here, and the parent's child list merely refers to them.
void PlayerSetupWindow::AddDialogsTo(Window& parent) {
    parent.AddChild(&themePicker);
    parent.AddChild(&playerInfoDialog);
    parent.AddChild(&raceSelectDialog);
}

void PlayerSetupWindow::RemoveDialogsFrom(Window& parent) {
    parent.RemoveChild(&themePicker);
    parent.RemoveChild(&playerInfoDialog);
    parent.RemoveChild(&raceSelectDialog);
}

void PlayerSetupWindow::OpenRaceSelectDialog(RaceButton& button) {
    // The dialog receives the slot together with its index, so it knows which row the choice is
    // for.
    raceSelectDialog.Open(button.GetSlot(), button.slotIndex);
}

void PlayerSetupWindow::OnAreaChanged() {
    // Stays unscaled when the settings are not set up yet.
    int rowHeight = def.rowSize.height;
    if (g_Settings != nullptr && g_Settings->IsSetup()) {
        // The fraction is cut off before the multiplication by the row index, so the rows keep an
        // even spacing: a height of 33 at a scale of 1.25 gives 41.25, so 41, and row 3 starts 123
        // below row 0.
        rowHeight = static_cast<int>(static_cast<float>(rowHeight) * g_Settings->GetFloat(kUIScaleSetting));
    }
    const Size size = ScaleSizeByUIScale(def.rowSize);
    const Point start{ScaleByUIScale(def.startTopLeft.x), ScaleByUIScale(def.startTopLeft.y)};
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const int left = GetArea().left + start.x;
        // With an area top of 100, a scaled start of 15 and a row height of 60, row 2 begins at
        // 100 + 15 + 2 * 60 = 235.
        const int top = GetArea().top + start.y + i * rowHeight;
        rows[i].SetArea({left, top, left + size.width, top + size.height});
    }
}

}  // namespace Zorv
