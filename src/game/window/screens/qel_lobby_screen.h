// Front-end screens 9 and 10 of the online lobby service: the lobby (its chat and channel
// lists) and the lobby of a game hosted through the service (its chat and the galaxy setup
// the host sends). Both keep the names of the players who whispered to them last, for the
// whisper reply. The lobby client's events reach them through the front end.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/string/string_library.h"
#include "engine/window/text_list.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/galaxy_info_window.h"

namespace Zorv {

// The senders of the last received whispers, newest first, each name once.
class RecentWhisperNames {
public:
    static constexpr int kMaxNames = 10;
    // Account names are at most 20 characters.
    static constexpr int kNameLength = 21;

    // The name goes first (cut to 20 characters); one already listed moves up; beyond ten
    // names the oldest goes. An empty name is not kept.
    void Add(const Char* name);
    int GetCount() const { return names.Size(); }
    const Char* Get(int index) const { return names[index].CStr(); }

private:
    FixedVector<FixedString<kNameLength>, kMaxNames> names;
};

class QELLobbyScreen : public FrontEndScreen {
public:
    static constexpr int kScreenIndex = 9;

    QELLobbyScreen();
    ~QELLobbyScreen() override;

    TextList chatList{u"chatList", 0, 1};
    TextList channelList{u"channelList", 0, 1};
    RecentWhisperNames recentWhisperNames;
};

class QELGameLobbyScreen : public FrontEndScreen {
public:
    static constexpr int kScreenIndex = 10;

    QELGameLobbyScreen();
    ~QELGameLobbyScreen() override;

    // The host's setup: kept, and shown by the description (a lobby's, without the map's
    // description text).
    void OnGalaxySetupReceived(const GalaxySetup& setup);
    const GalaxySetup& GetGalaxySetup() const { return galaxySetup; }

    TextList chatList{u"chatList", 0, 1};
    RecentWhisperNames recentWhisperNames;
    GalaxyInfoWindow galaxyInfoWindow{false};

private:
    GalaxySetup galaxySetup;
};

}  // namespace Zorv
