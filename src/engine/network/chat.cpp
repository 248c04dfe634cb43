/*
 * Turns typed chat text into a message type, a name and a message, completes names in the input
 * text, keeps a saved list of ignored names, and builds localised lines for display. ChatParser
 * splits off the slash command and fills a ChatParseResult; ChatFormatter::HandleCommand takes
 * such a result and applies the ignore command to an IgnoreList. The formatting functions share
 * one helper, which reads the global string system and the global colour query, so a query has to
 * be set before the lines that should use it are built.
 */
#include "engine/network/chat.h"

#include <fstream>

#include "engine/debug/assert.h"
#include "engine/network/qel_client.h"
#include "engine/platform/file_system.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"

namespace Zorv {

namespace {

// Shared by all formatter calls; while it is null, lines keep the default colour of ChatLine.
ChatFormatter::ColorQuery g_ColorQuery = nullptr;

// The length counts UTF-16 units, not characters. A negative one turns into a huge size_t and cuts
// nothing.
std::u16string Cut(const std::u16string& text, int length) {
    return text.size() > static_cast<size_t>(length) ? text.substr(0, static_cast<size_t>(length)) : text;
}

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
    return StringLibrary::IsEqualNoCase(a.c_str(), b.c_str());
}

// Until the string system has started, the id itself is returned and takes the place of the
// format, so a line can still be built.
const Char* Localized(const Char* id) {
    return g_StringSystem != nullptr && g_StringSystem->HasStartedUp() ? g_StringSystem->GetString(id) : id;
}

// The context is stored in the line and also selects its colour. Game messages use 1 to 8, odd for
// sent and even for received; lobby messages use 9 to 16, and the ignore list 23 and 24.
ChatLine Line(const Char* formatId, int context, std::initializer_list<TextValue> values) {
    ChatLine line;
    FixedString<1024> text;
    FormatTextSafely(text, Localized(formatId), values);
    line.text = text.CStr();
    line.context = context;
    if (g_ColorQuery != nullptr) line.color = g_ColorQuery(context);
    return line;
}

// Reached for a message type or lobby context that has no format, such as SendToFriends in a game;
// if the assertion lets execution go on, the caller gets a default line.
ChatLine NoLine() {
    ZV_ASSERT_MSG(false, u"false");
    return ChatLine{};
}

// Skips blanks from at; returns the new position.
size_t SkipBlanks(const std::u16string& text, size_t at) {
    while (at < text.size() && text[at] == u' ') ++at;
    return at;
}

// The command word of a text beginning with a slash, and the rest after it (one blank
// taken away).
struct Split {
    // Tells a lone "/", whose command is empty, from plain text, which has no command at all.
    bool hasCommand = false;
    std::u16string command;
    std::u16string rest;
};

// "/w Bob hi" gives the command "w" and the rest "Bob hi"; "/w" alone leaves the rest empty. The
// slash must be the very first character, so a leading blank makes the whole text plain.
Split SplitCommand(const std::u16string& text) {
    Split split;
    if (text.empty() || text[0] != u'/') {
        split.rest = text;
        return split;
    }
    split.hasCommand = true;
    const size_t end = text.find(u' ', 1);
    split.command = text.substr(1, end == std::u16string::npos ? std::u16string::npos : end - 1);
    split.rest = end == std::u16string::npos ? std::u16string() : text.substr(end + 1);
    return split;
}

// The name (the next word, or a phrase in double quotes) and the message after it.
void SplitName(const std::u16string& rest, std::u16string& name, std::u16string& message) {
    // "Ann Lee" in quotes followed by hi gives the name Ann Lee and the message hi. Without a
    // closing quote everything after the opening one becomes the name and the message is empty.
    size_t at = SkipBlanks(rest, 0);
    if (at < rest.size() && rest[at] == u'"') {
        const size_t close = rest.find(u'"', at + 1);
        if (close != std::u16string::npos) {
            name = rest.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            name = rest.substr(at + 1);
            at = rest.size();
        }
    } else {
        const size_t end = rest.find(u' ', at);
        name = rest.substr(at, end == std::u16string::npos ? std::u16string::npos : end - at);
        at = end == std::u16string::npos ? rest.size() : end;
    }
    // Only one separating blank is dropped; further blanks stay part of the message.
    if (at < rest.size() && rest[at] == u' ') ++at;
    message = rest.substr(at);
}

bool Is(const std::u16string& word, const Char* command) { return StringLibrary::IsEqualNoCase(word.c_str(), command); }

}  // namespace

// The list runs from oldest to newest without regard to case, so adding a known name again moves
// it to the end. The name is cut first so that the comparison uses the form that is stored.
void RecentNames::Add(const std::u16string& name_) {
    const std::u16string name = Cut(name_, kMaxChatNameLength);
    if (name.empty()) return;
    for (size_t i = 0; i < names.size(); ++i) {
        if (EqualNoCase(names[i], name)) {
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Checked after the duplicate is erased, so repeating a name in a full list pushes no other
    // name out.
    if (static_cast<int>(names.size()) >= kMaxNames) names.erase(names.begin());
    names.push_back(name);
}

// Without a callback this parses an empty text, which gives SendToAll with an empty message.
ChatParseResult ChatParser::Parse() { return Parse(callback != nullptr ? callback->GetText() : std::u16string()); }

ChatParseResult ChatParser::Parse(const std::u16string& text) const {
    ChatParseResult result;
    const Split split = SplitCommand(text);
    if (!split.hasCommand) {
        result.messageType = ChatMessageType::SendToAll;
        result.message = Cut(split.rest, kMaxChatMessageLength);
        return result;
    }
    const std::u16string& word = split.command;
    // These commands take the first word or quoted phrase as a name. For the others the whole rest
    // is the message, so "/a hello there" keeps both words. Command words match in either case.
    const bool takesName = Is(word, u"w") || Is(word, u"wr") || Is(word, u"wa") || Is(word, u"wf") || Is(word, u"ignore");
    std::u16string name;
    std::u16string message = split.rest;
    if (takesName) SplitName(split.rest, name, message);
    if (Is(word, u"?")) {
        result.messageType = ChatMessageType::Help;
    } else if (Is(word, u"a")) {
        result.messageType = ChatMessageType::SendToAllies;
    } else if (Is(word, u"f")) {
        result.messageType = ChatMessageType::SendToFriends;
    } else if (Is(word, u"w") || Is(word, u"wr")) {
        result.messageType = ChatMessageType::SendToOne;
    } else if (Is(word, u"wa")) {
        result.messageType = ChatMessageType::SendToOneAlly;
    } else if (Is(word, u"wf")) {
        result.messageType = ChatMessageType::SendToOneFriend;
    } else if (Is(word, u"r")) {
        // A reply carries no name of its own: "/r hi" becomes a whisper to the newest recent name,
        // and with no such name the type is None.
        name = recentNames.GetNewest();
        result.messageType = name.empty() ? ChatMessageType::None : ChatMessageType::SendToOne;
    } else if (Is(word, u"ignore")) {
        result.messageType = ChatMessageType::Ignore;
    } else {
        // The message is still filled in below, without the unknown command word, so callers must
        // go by the type.
        result.messageType = ChatMessageType::None;
    }
    result.name = Cut(name, kMaxChatNameLength);
    result.message = Cut(message, kMaxChatMessageLength);
    return result;
}

// Writes the form that SplitCommand and SplitName read: the parts w, Ann Lee and hi become /w "Ann
// Lee" hi. The quotes are needed because an unquoted name ends at its first blank.
std::u16string ChatParser::Compose(const std::u16string& command, const std::u16string& name,
                                   const std::u16string& message) {
    std::u16string text;
    if (!command.empty()) text += u"/" + command + u" ";
    if (!name.empty()) {
        if (name.find(u' ') != std::u16string::npos) {
            text += u"\"" + name + u"\" ";
        } else {
            text += name + u" ";
        }
    }
    return text + message;
}

// Each call reads the text afresh, finds the name in it and steps to the next or previous one, so
// the place in the cycle lives in the text itself. Plain text "hello" becomes a whisper such as
// "/w Bob hello".
void ChatParser::CompleteName(bool backwards, int mode) {
    if (callback == nullptr) return;
    const Split split = SplitCommand(callback->GetText());
    std::u16string command = split.hasCommand ? split.command : std::u16string(u"w");
    std::u16string name;
    std::u16string message = split.rest;
    const bool takesName = Is(command, u"w") || Is(command, u"wr") || Is(command, u"wa") || Is(command, u"wf");
    if (split.hasCommand && takesName) SplitName(split.rest, name, message);
    if (split.hasCommand && !takesName) {
        // "/r" and the like complete to a whisper to a recent name.
        command = u"w";
    }
    std::vector<std::u16string> names;
    // Kind 3 uses the recent names; 0, 1 and 2 ask the callback for a list. Only mode 2 selects
    // those, and only when the text already held a matching whisper command.
    int kind = 3;
    if (mode == 2) {
        if (Is(command, u"w") || Is(command, u"wr")) kind = split.hasCommand && takesName ? 0 : 3;
        if (Is(command, u"wa")) kind = 1;
        if (Is(command, u"wf")) kind = 2;
    }
    if (kind == 3) {
        const std::vector<std::u16string>& recent = recentNames.GetNames();
        // Reversed so that the newest name comes first and a forward step from no match picks it.
        names.assign(recent.rbegin(), recent.rend());
    } else {
        callback->GetNames(kind, names);
    }
    if (names.empty()) return;
    int index = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (EqualNoCase(names[i], name)) index = static_cast<int>(i);
    }
    const int count = static_cast<int>(names.size());
    if (index < 0) {
        index = backwards ? count - 1 : 0;
    } else {
        // Adding count - 1 instead of subtracting 1 keeps the remainder from going negative: with
        // three names, backwards from 0 gives 2 % 3 = 2.
        index = backwards ? (index + count - 1) % count : (index + 1) % count;
    }
    callback->SetText(Compose(command, Cut(names[static_cast<size_t>(index)], kMaxChatNameLength), message));
}

// Replaces the list in memory; an empty path or a file that cannot be opened leaves it empty.
void IgnoreList::Load() {
    names.clear();
    if (filePath.empty()) return;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return;
    std::string line;
    int lines = 0;
    char c = 0;
    bool overlong = false;
    // Bounded: at most kMaxNames names, each line at most kMaxLineBytes bytes, and the whole
    // read at most as many lines as a full list would take ten times over.
    auto finish = [&] {
        // The file is read in binary, so the carriage return of a two-character line end is
        // removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An overlong line is dropped whole, since its beginning could be a different name. Blank
        // lines and duplicates add nothing, yet still count towards the line limit.
        if (!overlong && !line.empty() && static_cast<int>(names.size()) < kMaxNames) {
            const std::u16string name = Cut(StringConvert::FromUtf8(line), kMaxChatNameLength);
            if (!Contains(name.c_str())) names.push_back(name);
        }
        line.clear();
        overlong = false;
        ++lines;
    };
    while (in.get(c) && lines < 10 * kMaxNames && static_cast<int>(names.size()) < kMaxNames) {
        if (c == '\n') {
            finish();
        } else if (static_cast<int>(line.size()) < kMaxLineBytes) {
            line.push_back(c);
        } else {
            overlong = true;
        }
    }
    // Takes in a last line that has no newline after it.
    if (!line.empty()) finish();
}

bool IgnoreList::Contains(const Char* name) const {
    if (name == nullptr) return false;
    for (const std::u16string& n : names) {
        if (StringLibrary::IsEqualNoCase(n.c_str(), name)) return true;
    }
    return false;
}

// False for a null or empty name, one already listed, or a full list; the file is rewritten only
// when a name was added.
bool IgnoreList::Add(const Char* name) {
    if (name == nullptr || *name == 0 || Contains(name) || static_cast<int>(names.size()) >= kMaxNames) return false;
    names.push_back(Cut(name, kMaxChatNameLength));
    Save();
    return true;
}

bool IgnoreList::Remove(const Char* name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (name != nullptr && StringLibrary::IsEqualNoCase(names[i].c_str(), name)) {
            // Erasing inside the loop is sound because the function returns before the index is
            // used again.
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
            Save();
            return true;
        }
    }
    return false;
}

// Rewrites the whole file, one UTF-8 name per line as Load expects. With an empty path the list
// exists in memory only.
void IgnoreList::Save() const {
    if (filePath.empty()) return;
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    for (const std::u16string& name : names) out << StringConvert::ToUtf8(name) << "\n";
    Platform::NoteEntryChange();
}

void ChatFormatter::SetColorQuery(ColorQuery query) { g_ColorQuery = query; }

ChatLine ChatFormatter::FormatSentGameMessage(const Char* text, int messageType) {
    const Char* t = text != nullptr ? text : u"";
    switch (messageType) {
        case ChatMessageType::SendToAll: return Line(u"IDSChatFormatGameMessageSentSendToAll", 1, {t});
        case ChatMessageType::SendToAllies: return Line(u"IDSChatFormatGameMessageSentSendToAllies", 3, {t});
        case ChatMessageType::SendToOne: return Line(u"IDSChatFormatGameMessageSentSendToOne", 5, {t});
        case ChatMessageType::SendToOneAlly: return Line(u"IDSChatFormatGameMessageSentSendToOneAlly", 7, {t});
        default: return NoLine();
    }
}

// The sender's name is passed before the text, so the received formats take the name as their
// first value, whereas the sent ones get the text alone.
ChatLine ChatFormatter::FormatReceivedGameMessage(const Char* text, int messageType, const Char* senderName) {
    const Char* t = text != nullptr ? text : u"";
    const Char* n = senderName != nullptr ? senderName : u"";
    switch (messageType) {
        case ChatMessageType::SendToAll: return Line(u"IDSChatFormatGameMessageReceivedSendToAll", 2, {n, t});
        case ChatMessageType::SendToAllies: return Line(u"IDSChatFormatGameMessageReceivedSendToAllies", 4, {n, t});
        case ChatMessageType::SendToOne: return Line(u"IDSChatFormatGameMessageReceivedSendToOne", 6, {n, t});
        case ChatMessageType::SendToOneAlly: return Line(u"IDSChatFormatGameMessageReceivedSendToOneAlly", 8, {n, t});
        default: return NoLine();
    }
}

ChatLine ChatFormatter::FormatLobbyMessage(const Char* name, const Char* text, int lobbyContext) {
    static const Char* const kFormats[] = {
        u"IDSChatFormatQELSentChannelMessage", u"IDSChatFormatQELReceivedChannelMessage",
        u"IDSChatFormatQELSentFriendMessage",  u"IDSChatFormatQELReceivedFriendMessage",
        u"IDSChatFormatQELSentWhisper",        u"IDSChatFormatQELSentWhisperFailed",
        u"IDSChatFormatQELReceivedWhisper",    u"IDSChatFormatQELServerMessage",
    };
    // The number both indexes the table and offsets the line's context: 6 selects the received
    // whisper with context 15. Reordering entries would therefore change text and colour apart
    // from each other, and a longer table needs this bound raised.
    if (lobbyContext < 0 || lobbyContext > 7) return NoLine();
    return Line(kFormats[lobbyContext], 9 + lobbyContext, {name != nullptr ? name : u"", text != nullptr ? text : u""});
}

void ChatFormatter::HandleCommand(const ChatParseResult& result, IgnoreList& ignoreList, QELClient* lobbyClient,
                                  bool& hasLine, ChatLine& line) {
    // Cleared before any return; line is written only on the path that sets hasLine, so callers
    // should read it only then.
    hasLine = false;
    if (result.messageType == ChatMessageType::Ignore) {
        // The ignore command is a toggle: a listed name is removed, and one not listed is added.
        if (ignoreList.Contains(result.name.c_str())) {
            ignoreList.Remove(result.name.c_str());
            line = Line(u"IDSChatFormatIgnoreNameRemoved", 24, {result.name.c_str()});
        } else {
            ignoreList.Add(result.name.c_str());
            line = Line(u"IDSChatFormatIgnoreNameAdded", 23, {result.name.c_str()});
        }
        hasLine = true;
        return;
    }
    if (lobbyClient == nullptr || lobbyClient->GetState() != QELClient::Connected || result.message.empty()) return;
    // The lobby service is absent here: a connected client never exists, so nothing goes.
}

}  // namespace Zorv
