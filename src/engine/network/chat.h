// What the player types into a chat entry: the parser that reads the command word, name and
// message, the recent names, the ignore list kept in "ignore.txt" and the formatter of the
// lines shown. Text from other machines only ever fills a format's placeholders.
#pragma once

#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

namespace ChatMessageType {
enum Enum : int {
    None = 0,
    Help = 1,
    SendToAll = 2,
    SendToAllies = 3,
    SendToFriends = 4,
    SendToOne = 5,
    SendToOneAlly = 6,
    SendToOneFriend = 7,
    Ignore = 8,
};
}

// Names and messages hold at most this many units.
constexpr int kMaxChatNameLength = 255;
constexpr int kMaxChatMessageLength = 255;

class RecentNames {
public:
    static constexpr int kMaxNames = 20;
    // Removes an equal name (ignoring case), drops the oldest when 20 are held, then appends
    // the name (cut to 255 units) as the newest. An empty name is not kept.
    void Add(const std::u16string& name);
    // Oldest first.
    const std::vector<std::u16string>& GetNames() const { return names; }
    // The newest; empty when none.
    std::u16string GetNewest() const { return names.empty() ? std::u16string() : names.back(); }

private:
    std::vector<std::u16string> names;
};

// The chat entry's side of the parser.
class ChatParserCallback {
public:
    virtual std::u16string GetText() = 0;
    virtual void SetText(const std::u16string& text) = 0;
    // Kind 0: the other human players; 1: the allied ones; 2: the lobby friends.
    virtual void GetNames(int kind, std::vector<std::u16string>& names) = 0;

protected:
    ~ChatParserCallback() = default;
};

struct ChatParseResult {
    int messageType = ChatMessageType::None;
    std::u16string name;
    std::u16string message;
};

class ChatParser {
public:
    explicit ChatParser(ChatParserCallback* callback = nullptr) : callback(callback) {}

    ChatParseResult Parse();
    // The parse of a given text.
    ChatParseResult Parse(const std::u16string& text) const;
    // A slash, the command and a blank when the command is not empty; then the name and a
    // blank when the name is not empty (in double quotes when it holds a blank); then the
    // message.
    static std::u16string Compose(const std::u16string& command, const std::u16string& name,
                                  const std::u16string& message);
    // Tab completion: replaces the entry's name by the next (or previous) name of the list the
    // command word asks for (mode 2, the in-game chat: "w" the other humans, "wa" the allies,
    // "wf" the lobby friends, anything else the recent names); a text without a command
    // becomes a whisper to the first name.
    void CompleteName(bool backwards, int mode);

    RecentNames& GetRecentNames() { return recentNames; }

private:
    ChatParserCallback* callback;
    RecentNames recentNames;
};

// The players whose chat is not shown, kept one name a line (UTF-8) in "ignore.txt".
class IgnoreList {
public:
    static constexpr int kMaxNames = 1000;
    static constexpr int kMaxLineBytes = 1024;

    // The file's path; empty: the list is kept in memory only.
    void SetFilePath(const std::string& path) { filePath = path; }
    // Reads the file: at most 1000 names, lines past 1024 bytes skipped, names cut to 255.
    void Load();
    bool Contains(const Char* name) const;
    // Add and remove save the file when they change the list.
    bool Add(const Char* name);
    bool Remove(const Char* name);
    const std::vector<std::u16string>& GetNames() const { return names; }

private:
    void Save() const;
    std::string filePath;
    std::vector<std::u16string> names;
};

struct ChatLine {
    std::u16string text;
    Color color;
    // The chat text context whose colour it has; 0 when none.
    int context = 0;
};

class QELClient;

class ChatFormatter {
public:
    // The colours of the chat text contexts; without one every line has the colour 0, 0, 0, 0.
    using ColorQuery = Color (*)(int context);
    static void SetColorQuery(ColorQuery query);

    // Contexts 1, 3, 5, 7 for SendToAll, SendToAllies, SendToOne, SendToOneAlly.
    static ChatLine FormatSentGameMessage(const Char* text, int messageType);
    // Contexts 2, 4, 6, 8, filled with the sender's name and the text.
    static ChatLine FormatReceivedGameMessage(const Char* text, int messageType, const Char* senderName);
    // Lobby contexts 0..7 in the colours 9..16.
    static ChatLine FormatLobbyMessage(const Char* name, const Char* text, int lobbyContext);
    // Ignore: the name added to or removed from the list, with its line (contexts 23 and 24)
    // and the flag set. With a connected lobby client and a message, the friends message and
    // whispers go to the lobby; nothing else happens.
    static void HandleCommand(const ChatParseResult& result, IgnoreList& ignoreList, QELClient* lobbyClient,
                              bool& hasLine, ChatLine& line);
};

}  // namespace Zorv
