/*
 * Shows chat lines that fade out and an entry to type them in. Enter hands the typed text to the
 * parser, and SendText turns the result either into a message command with a flag for each of the
 * ten player slots or into a chat command handled on this machine. Incoming player, lobby and
 * system lines are formatted by their own methods and meet in AddColoredMessage, which appends to
 * the list. OpenEntry and CloseEntry switch isTyping, which decides whether the wheel scrolls the
 * list. Paint brings the layout and the list's visibility up to date.
 */
#include "game/window/hudwindows/chat_window.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/network/network_system.h"
#include "engine/network/qel_client.h"
#include "engine/platform/file_system.h"
#include "engine/sound/sound_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/command/types/session_commands.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"
#include "game/player/hud_color.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {

constexpr const Char* kIgnoreListFileName = u"ignore.txt";

constexpr int kChatFontIndex = 1;
constexpr int kSystemMessageContext = 0;
constexpr int kWhisperReceivedContext = 6;
// The keyboard event of the Tab key.
constexpr int kTabKey = 4;

// Falls back to opaque white when no HUD colours are installed.
Color ContextColour(int context) {
    return g_HUDColor != nullptr ? g_HUDColor->GetChatTextContextColor(context) : Color(1.0f, 1.0f, 1.0f, 1.0f);
}

float RealNow() { return WindowServices::Now(); }

// Null when there is no network system, so callers must check the result.
QELClient* LobbyClient() {
    NetworkSystem* network = GetGameNetworkSystem();
    return network != nullptr ? network->GetLobbyClient() : nullptr;
}


// Null without a player system or for an index outside 0 to 9, which lets the loops below test the
// slot alone.
const PlayerSetupSlot* Slot(const PlayerSystem* players, int index) {
    return players != nullptr && index >= 0 && index < 10 ? &players->GetPlayerSetup().slots[index] : nullptr;
}

// Empty when the index has no player entity or the entity has no player part.
std::u16string NameOf(const PlayerSystem* players, int index) {
    const Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    const IPlayer* part = player != nullptr ? const_cast<Entity*>(player)->GetIPlayerPtr() : nullptr;
    return part != nullptr ? std::u16string(part->name.CStr()) : std::u16string();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Definition

void ChatWindowDef::AreasDef::ReadContents(Archive& archive) {
    archive.ReadInt(u"offsetFromTop", offsetFromTop);
    archive.ReadSize(u"size", size);
}

// Times are in the seconds of the real clock. Heights and offsets are stored unscaled; the layout
// code applies the interface scale when it uses them.
void ChatWindowDef::ReadContents(Archive& archive) {
    archive.ReadFloat(u"messageVisibleTime", messageVisibleTime);
    archive.ReadFloat(u"messageFadeTime", messageFadeTime);
    archive.ReadInt(u"textEntryHeight", textEntryHeight);
    archive.ReadInt(u"textListTopOffset", textListTopOffset);
    archive.ReadObject(u"lowResFloatingAreasDef", lowResFloatingAreasDef);
    archive.ReadObject(u"highResFloatingAreasDef", highResFloatingAreasDef);
    archive.ReadObject(u"embeddedAreasDef", embeddedAreasDef);
}

// ---------------------------------------------------------------------------------------------
// The line list

ChatWindow::CustomTextList::CustomTextList(ChatWindow* owner_) : TextList(u"ChatTextList", kChatFontIndex), owner(owner_) {
    clipsItems = false;
}

void ChatWindow::CustomTextList::AddLine(const Char* text, const Color& colour) {
    // The oldest line makes room (the list's own rule would give up the newest).
    if (items.Size() >= kMaxItems) {
        // The list is told while the line still stands at index 0, and its height is taken off the
        // total before the erase, because afterwards items[0] is another line.
        OnItemRemoved(0);
        totalItemHeight -= items[0].GetHeight();
        items.Erase(items.Begin());
        RefreshScrollRange();
    }
    TextListItem* item = AddItem(TextListItem(1, text, colour));
    // With a visible time of 10 and a fade time of 2, a line added at 100 is opaque until 110,
    // half faded at 111 and gone from 112.
    item->isFading = true;
    item->fadeStartTime = RealNow() + owner->definition.messageVisibleTime;
    item->fadeDuration = owner->definition.messageFadeTime;
    MakeItemVisible(items.Size() - 1);
}

// Restarts the fade of each line from the present moment, so old lines that had vanished show
// again and all of them then fade together.
void ChatWindow::CustomTextList::ShowAllLines() {
    const float expiry = RealNow() + owner->definition.messageVisibleTime;
    for (int i = 0; i < items.Size(); ++i) {
        items[i].isFading = true;
        items[i].fadeStartTime = expiry;
        items[i].fadeDuration = owner->definition.messageFadeTime;
    }
}

float ChatWindow::CustomTextList::GetLineAlpha(int index) const {
    if (index < 0 || index >= items.Size()) return 0.0f;
    // A fade time of 0 ends the line at its expiry without dividing by it.
    const TextListItem& item = items[index];
    if (!item.isFading) return 1.0f;
    const float past = RealNow() - item.fadeStartTime;
    if (item.fadeDuration <= 0.0f) return past > 0.0f ? 0.0f : 1.0f;
    // Before the fade starts, past is negative and the result exceeds 1, so it is clamped to 1;
    // after the fade it would drop below 0 and is clamped there.
    const float alpha = 1.0f - past / item.fadeDuration;
    return alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

bool ChatWindow::CustomTextList::OnCursorWheel(const Point& point, float amount) {
    // While nobody is typing the wheel is left unhandled, so the faded list does not take it.
    if (!owner->isTyping) return false;
    // Brings faded lines back first, as scrolling to lines with an alpha of 0 would show nothing.
    ShowAllLines();
    return TextList::OnCursorWheel(point, amount);
}

// ---------------------------------------------------------------------------------------------
// The entry

ChatWindow::CustomTextEntry::CustomTextEntry(ChatWindow* owner_) : TextEntry(u"ChatTextEntry"), owner(owner_) {
    SetMaximumLength(kMaxEntryLength);
    TextEntry::SetText(u"");
    callback = this;
}

// The base class must be named here and in SetText: these methods hide the base's, and an
// unqualified call would call itself without end.
std::u16string ChatWindow::CustomTextEntry::GetText() { return std::u16string(TextEntry::GetText()); }

void ChatWindow::CustomTextEntry::SetText(const std::u16string& text) { TextEntry::SetText(text.c_str()); }

// Names come in slot order. Computer players, empty slots and the local player are left out.
std::vector<std::u16string> ChatWindow::CustomTextEntry::GetOtherHumanPlayerNames() const {
    std::vector<std::u16string> names;
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    for (int i = 0; i < 10; ++i) {
        const PlayerSetupSlot* slot = Slot(players, i);
        if (slot == nullptr || slot->status != PlayerSetupSlotStatus::Human || slot->IsLocalPlayer()) continue;
        names.push_back(NameOf(players, i));
    }
    return names;
}

std::vector<std::u16string> ChatWindow::CustomTextEntry::GetAlliedPlayerNames() const {
    std::vector<std::u16string> names;
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    const IPlayer* active = UserActionSupport::GetActiveIPlayer();
    const int activeIndex = UserActionSupport::GetActivePlayerIndex();
    for (int i = 0; i < 10; ++i) {
        const PlayerSetupSlot* slot = Slot(players, i);
        if (slot == nullptr || slot->status != PlayerSetupSlotStatus::Human || slot->IsLocalPlayer()) continue;
        // Checked inside the loop, so a missing active player is reported only when there is
        // another human whose alliance would have to be tested.
        const bool hasActive = active != nullptr && activeIndex >= 0 && activeIndex <= 9;
        ZV_ASSERT_MSG(hasActive, u"activePlayer != 0");
        if (!hasActive || !active->GetAlliance().IsFriendlyToPlayer(i)) continue;
        names.push_back(NameOf(players, i));
    }
    return names;
}

// Kind 0 gives the other humans, 1 the allied ones and 2 an empty list. An unknown kind is
// reported and leaves the caller's list as it was.
void ChatWindow::CustomTextEntry::GetNames(int kind, std::vector<std::u16string>& names) {
    switch (kind) {
        case 0: names = GetOtherHumanPlayerNames(); break;
        case 1: names = GetAlliedPlayerNames(); break;
        case 2: names.clear(); break;
        default: ZV_ASSERT_MSG(false, u"false"); break;
    }
}

// Parses the entry, sends or handles the result and then refills the entry. hasLine and line are
// passed on to the command handler, and the caller shows the line when hasLine is set.
void ChatWindow::CustomTextEntry::SendText(bool& hasLine, ChatLine& line) {
    const ChatParseResult parsed = parser.Parse();
    InGameChatMessageCommand::SendToPlayersArray sendTo;
    for (bool& flag : sendTo) flag = false;
    std::u16string followUp;
    const int activeIndex = UserActionSupport::GetActivePlayerIndex();
    const IPlayer* active = UserActionSupport::GetActiveIPlayer();
    bool send = false;
    switch (parsed.messageType) {
        case ChatMessageType::SendToAll:
            for (bool& flag : sendTo) flag = true;
            send = true;
            break;
        case ChatMessageType::SendToAllies:
            for (int i = 0; i < 10; ++i) {
                // The sender's own slot is flagged as well, next to the allies', so that the
                // message is addressed to the sender too.
                sendTo[i] = i == activeIndex || (active != nullptr && active->GetAlliance().IsFriendlyToPlayer(i));
            }
            // The next text starts out as an "a" command without a message, so the player need not
            // type the prefix again.
            followUp = ChatParser::Compose(u"a", u"", u"");
            send = true;
            break;
        case ChatMessageType::SendToOne:
        case ChatMessageType::SendToOneAlly: {
            const PlayerSystem* players = UserActionSupport::GetPlayers();
            int found = -1;
            // Stops at the first slot whose name matches, ignoring case. The slot must be a human
            // other than the local player and have a valid network ID.
            for (int i = 0; i < 10 && found == -1; ++i) {
                const PlayerSetupSlot* slot = Slot(players, i);
                if (slot == nullptr || slot->status != PlayerSetupSlotStatus::Human ||
                    slot->networkPlayerID == kInvalidNetworkPlayerID || slot->IsLocalPlayer()) {
                    continue;
                }
                if (StringLibrary::IsEqualNoCase(NameOf(players, i).c_str(), parsed.name.c_str())) found = i;
            }
            // Composed before the result is looked at, so the name is kept in the entry even when
            // no player in the game matched it.
            followUp = ChatParser::Compose(u"w", parsed.name, u"");
            // Without a match send stays false, and the message goes to HandleCommand below
            // together with the lobby client.
            if (found != -1) {
                if (activeIndex >= 0 && activeIndex < 10) sendTo[activeIndex] = true;
                sendTo[found] = true;
                send = true;
            }
            break;
        }
        default: break;
    }
    if (send) {
        // An empty message is dropped here: it is neither sent nor passed to HandleCommand, but
        // the entry is still refilled.
        if (!parsed.message.empty()) {
            InGameChatMessageCommand command;
            // Cut to the length the entry allows, whatever the parser returned.
            command.message = parsed.message.substr(0, kMaxEntryLength).c_str();
            command.fromPlayerIndex = activeIndex;
            command.sendToPlayers = sendTo;
            command.messageType = parsed.messageType;
            UserActionSupport::Send(command);
        }
    } else if (parsed.messageType != ChatMessageType::Help) {
        ChatFormatter::HandleCommand(parsed, owner->ignoreList, LobbyClient(), hasLine, line);
    }
    // An empty followUp clears the entry, as after a message to all; a message to allies or to one
    // player leaves its prefix.
    SetText(followUp);
}

bool ChatWindow::CustomTextEntry::OnKeyboardEvent(const KeyboardEvent& event) {
    if (event.kind == KeyboardEventKind::Enter) {
        QELClient* lobby = LobbyClient();
        // The flood limit counts only while the lobby is connected. A refused text is not sent and
        // stays in the entry, which closes all the same and shows it when opened again.
        const bool refused = lobby != nullptr && lobby->IsConnected() && !lobby->CheckFloodLimit(true);
        if (!refused) {
            bool hasLine = false;
            ChatLine line;
            line.color = Color(0.0f, 0.0f, 0.0f, 0.0f);
            SendText(hasLine, line);
            if (hasLine) owner->AddColoredMessage(line.text.c_str(), line.color);
        }
        owner->CloseEntry();
        return true;
    }
    // Tab is used up here for completing a name and never reaches the base entry.
    if (event.kind == kTabKey) {
        parser.CompleteName(WindowServices::IsModifierHeld(), 2);
        return true;
    }
    return TextEntry::OnKeyboardEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The window

ChatWindow::ChatWindow() : Window(u"ChatWindow") {
    SetOwner(this);
    SetCallback(this);
    AddChild(&textList);
    AddChild(&textEntry);
    // The entry stays hidden until OpenEntry, while the list can show incoming lines on its own.
    textEntry.SetVisible(false);
    isTyping = false;
}

ChatWindow::~ChatWindow() {
    // The global pointer is cleared only if it still names this window, so that a chat window
    // installed in the meantime stays registered.
    if (GetHUDChatWindow() == this) SetHUDChatWindow(nullptr);
    RemoveChild(&textEntry);
    RemoveChild(&textList);
}

void ChatWindow::PlayNoticeSound() {
    if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(u"UI_COMMON_DEFAULTNOTICE");
}

// Every new line passes through here, whether it comes from a player, the lobby, the system or a
// command. A null text becomes an empty line.
void ChatWindow::AddColoredMessage(const Char* text, const Color& colour) {
    const Char* line = text != nullptr ? text : u"";
    textList.AddLine(line, colour);
    // The text is a value of the line, never its format.
    ZV_LOG(u"Chat> %s\n", line);
}

void ChatWindow::AddMessage(const Char* text) { AddColoredMessage(text, ContextColour(kSystemMessageContext)); }

void ChatWindow::AddPlayerMessage(const Char* text, int playerIndex, int messageType) {
    ZV_ASSERT_MSG(playerIndex != -1, u"iPlayer != -1");
    if (playerIndex < 0 || playerIndex > 9) return;
    // Only these four types are shown; for any other type the method returns without a line or a
    // sound.
    const bool known = messageType == ChatMessageType::SendToAll || messageType == ChatMessageType::SendToAllies ||
                       messageType == ChatMessageType::SendToOne || messageType == ChatMessageType::SendToOneAlly;
    // The active player's own message is worded as sent and skips the ignore list and the recent
    // names.
    if (playerIndex == UserActionSupport::GetActivePlayerIndex()) {
        const ChatLine line = ChatFormatter::FormatSentGameMessage(text, messageType);
        if (!known) return;
        AddColoredMessage(line.text.c_str(), line.color);
        PlayNoticeSound();
        return;
    }
    const std::u16string name = NameOf(UserActionSupport::GetPlayers(), playerIndex);
    const bool ignored = ignoreList.Contains(name.c_str());
    const ChatLine line = ChatFormatter::FormatReceivedGameMessage(text, messageType, name.c_str());
    // Done before the ignore check, so the name of an ignored sender enters the recent names
    // although the message is not shown.
    textEntry.parser.GetRecentNames().Add(name);
    if (ignored || !known) return;
    AddColoredMessage(line.text.c_str(), line.color);
    PlayNoticeSound();
}

void ChatWindow::AddLobbyMessage(const Char* name, const Char* text, int lobbyContext) {
    const ChatLine line = ChatFormatter::FormatLobbyMessage(name, text, lobbyContext);
    AddColoredMessage(line.text.c_str(), line.color);
    // Of the lobby lines only a received whisper adds its sender to the recent names.
    if (lobbyContext == kWhisperReceivedContext && name != nullptr) textEntry.parser.GetRecentNames().Add(name);
    PlayNoticeSound();
}

void ChatWindow::LoadIgnoreList() {
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Setting);
    FixedString<260> path;
    FileSystem::MakePath(path.GetBuffer(), u"", folder.CStr(), kIgnoreListFileName, u"");
    // Joins the settings folder and the file name; the list must have its path before Load is
    // called.
    ignoreList.SetFilePath(Platform::ResolvePath(path.CStr(), true));
    ignoreList.Load();
}

// The entry is made visible before it gets the focus, and the old lines are brought back so that
// the player can read what the answer refers to.
void ChatWindow::OpenEntry() {
    textEntry.SetVisible(true);
    textEntry.OnVisibilityChanged();
    SetFocusedWindow(&textEntry);
    isTyping = true;
    textList.ShowAllLines();
}

// Only hides the entry: its text remains, which is how a prefix left by SendText is still there at
// the next opening.
void ChatWindow::CloseEntry() {
    textEntry.SetVisible(false);
    textEntry.OnVisibilityChanged();
    isTyping = false;
}

// Drops the lines and the typed text, then closes the entry, so nothing carries over.
void ChatWindow::Reset() {
    textList.RemoveAllItems();
    textList.RefreshScrollRange();
    textEntry.SetText(std::u16string());
    CloseEntry();
}

void ChatWindow::SetupActionGridSlots() {
    if (IActionGridDisplay* display = GetActionGridDisplay()) display->RebuildActionGrid();
}

Rectangle ChatWindow::ComputeArea(const Rectangle& hud, bool isFullScreenOpen) const {
    // An open full screen wins over the HUD's height. Otherwise a height of exactly kLowResHeight
    // still takes the low-resolution areas.
    const ChatWindowDef::AreasDef& def = isFullScreenOpen                        ? definition.embeddedAreasDef
                                         : hud.bottom - hud.top <= kLowResHeight ? definition.lowResFloatingAreasDef
                                                                                 : definition.highResFloatingAreasDef;
    const int top = ScaleByUIScale(def.offsetFromTop);
    const Size size = ScaleSizeByUIScale(def.size);
    const int centre = hud.left + (hud.right - hud.left) / 2;
    // At scale 1, a HUD from 0 to 1920 and a size of 600 by 200 with offsetFromTop 100 give a
    // centre of 960 and the area (660, 100, 1260, 300).
    const int left = centre - size.width / 2;
    return {left, top, left + size.width, top + size.height};
}

void ChatWindow::UpdateLayout() {
    const Window* parent = GetParent();
    const Rectangle hud = parent != nullptr ? parent->GetArea() : GetArea();
    const Rectangle area = ComputeArea(hud, g_HUD != nullptr && g_HUD->IsAnyFullScreenOpen());
    // Paint calls this each time, so an unchanged area must end here; going on would scroll the
    // list back to the newest line at every paint and undo the wheel.
    if (area == GetArea()) return;
    SetArea(area);
    // Entry and list both span the full width. The entry starts at the top edge; the list starts
    // textListTopOffset below it and reaches to the bottom.
    textList.SetArea({area.left, area.top + ScaleByUIScale(definition.textListTopOffset), area.right, area.bottom});
    textEntry.SetArea({area.left, area.top, area.right, area.top + ScaleByUIScale(definition.textEntryHeight)});
    if (textList.GetItemCount() > 0) textList.MakeItemVisible(textList.GetItemCount() - 1);
}

void ChatWindow::Paint(const Point&) {
    UpdateLayout();
    const int count = textList.GetItemCount();
    // The newest line is enough to test: its fade starts no earlier than that of the lines before
    // it, so once it is gone the whole list can be hidden.
    textList.SetVisible(count > 0 && textList.GetLineAlpha(count - 1) > 0.0f);
    textList.OnVisibilityChanged();
    if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), Color(1.0f, 1.0f, 1.0f, 1.0f), 1);
    }
}

}  // namespace Zorv
