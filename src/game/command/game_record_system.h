// The owner of recording and playback of games. Every game that is not itself a playback
// records: its starting state goes into a cache file when it starts, and the checksum of
// every tick and every scheduled command clump collect in memory. Writing the recording
// copies the cached state into a ".recordvyx" archive and adds the checksums and clumps;
// playing it back loads that state, hands the clumps to the command system and lets every
// tick compare its checksum with the recorded one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "engine/time/time_system.h"

namespace Zorv {

class Archive;
class CommandSystem;
class Galaxy;

// The settings of the automatic recording and of the recording file's form (0 text, 1 binary).
constexpr int kSettingIsAutoRecordOn = 46;
constexpr int kSettingRecordedGameFileFormat = 142;

struct GameRecordMode {
    enum Enum : int { Invalid = 0, Recording = 1, Playing = 2 };
};

class GameRecordSystem {
public:
    // Where the local date and time of the automatic name comes from (tests fix it).
    using LocalTimeSource = void (*)(LocalDateTime&);

    GameRecordSystem() = default;
    GameRecordSystem(const GameRecordSystem&) = delete;
    GameRecordSystem& operator=(const GameRecordSystem&) = delete;

    int GetMode() const { return mode; }
    void SetMode(int newMode) { mode = newMode; }
    bool IsPlayingBack() const { return mode == GameRecordMode::Playing; }

    // Begins recording the game of the galaxy: the automatic name from the local time, the
    // starting state into this instance's cache file, mode Recording from the current tick.
    // The clumps are those of the given command system (the game object's when null).
    // False (reported) when the cache file cannot be written; the system is recording then
    // all the same, but a written recording will lack its start.
    bool StartRecord(Galaxy& galaxy, CommandSystem* commands = nullptr);
    // The bytes the next StartRecord puts into the cache file in place of writing the galaxy's
    // state: for a caller that starts the very state again whose start it kept from the cache
    // file (a start's cache holds that state and nothing of the game's later course). Only the
    // next start takes them; Reset drops them.
    void SetNextStartCache(std::shared_ptr<const std::string> bytes) { nextStartCache = std::move(bytes); }
    // Writes the recording so far to the path, in the form of "RecordedGameFileFormat": the
    // cached starting state, then the checksums and the clumps. Recording goes on. False
    // (reported) when not recording, when the file cannot be created, or when the cache is
    // missing or unreadable (the file would lack its start).
    bool WriteRecordFile(const Char* path);
    // Loads the recording at the path into the galaxy and plays it back from its first tick.
    // A file that cannot be opened or read is reported and leaves the system idle; false then.
    bool StartPlayback(const Char* path, Galaxy& galaxy, CommandSystem* commands = nullptr);
    // The checksums and clumps after the starting state. Counts are checked against the
    // bytes left; clumps must lie at or after the start tick in strictly ascending order.
    // False (reported, nothing kept) when the data is refused.
    bool ReadRecordData(Archive& archive);
    // This instance's cache file: "AutoRecord.cache" in the cache folder, and a name of its
    // own for a second instance, so two running programs never share one.
    const Char* GetCacheFileName(StringLibrary::Buffer destination) const;
    static const Char* GetCacheFileName(StringLibrary::Buffer destination, bool secondInstance);
    // Reports any of mode, checksums and start tick that is not at its idle value.
    void CheckIsIdle() const;
    // Back to the initial values (the simulation stop); the all-visible toggle stays.
    void Reset();

    const Char* GetAutoRecordTimeStamp() const { return autoRecordTimeStamp.CStr(); }
    const Char* GetRecordFileName() const { return recordFileName.CStr(); }
    void SetLocalTimeSource(LocalTimeSource source) { localTimeSource = source != nullptr ? source : &GetLocalDateTime; }

    // The first tick of the recording, each tick's checksum as it stood when the tick began,
    // and the ticks a playback still runs.
    int startTick = -1;
    std::vector<int32_t> savedTickCheckSums;
    int playbackSimulationUpdateCount = 0;
    // During playback: show everything every player saw (every chat message, say).
    bool isRevealingEverything = false;

private:
    CommandSystem* GetCommands() const;

    int mode = GameRecordMode::Invalid;
    FixedString<260> autoRecordTimeStamp;
    FixedString<260> recordFileName;
    CommandSystem* commandSystem = nullptr;
    LocalTimeSource localTimeSource = &GetLocalDateTime;
    std::shared_ptr<const std::string> nextStartCache;
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern GameRecordSystem* g_GameRecordSystem;

// Whether a recorded game is being played back; false while the record system does not exist.
inline bool IsPlayingBackRecordedGame() { return g_GameRecordSystem != nullptr && g_GameRecordSystem->IsPlayingBack(); }

}  // namespace Zorv
