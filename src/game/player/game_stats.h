// The players' statistics over the game: every 6000 ticks (60 game seconds) a sample of the
// 152 statistics of each occupied slot, up to 500 samples kept (the oldest give way), and the
// smallest and largest value each statistic reached, which the graphs use as their scale.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/string/string_library.h"

namespace Zorv {

// The setting that has a stopping game write the player statistics file.
constexpr int kSettingSavePlayerStats = 100;

class PlayerSystem;

struct GameStatType {
    enum Enum : int { CreditIncomeRate = 0, OverallCulturePercentage = 135, UserActions = 151, Count = 152 };
    // The stored name; null (reported "false") outside 0..151.
    static const Char* ToString(int value);
    // The value of a stored name; -1 for a name that is none.
    static int FromString(const Char* name);
};

class GameStats {
public:
    static constexpr int kMaxSamples = 500;
    static constexpr int kPlayers = 10;
    static constexpr int kSamplePeriod = 6000;
    static constexpr float kSampleInterval = 60.0f;

    // 152 values, stored each under its statistic's name.
    class StatValues : public Archivable {
    public:
        StatValues() { Clear(); }
        void Clear();
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        FixedArray<float, GameStatType::Count> values;
    };
    // One sample: "P0" to "P9".
    class StatValuesForPlayers : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        StatValues players[kPlayers];
    };

    GameStats();
    GameStats(const GameStats&) = delete;
    GameStats& operator=(const GameStats&) = delete;

    // The sample of the tick, when it is a multiple of 6000, from the players' records.
    void Update(const PlayerSystem* players);
    void Reset();
    static void UpdateMinMax(StatValues& min, StatValues& max, const StatValues& values);
    // 0 for a sample index at the number of samples; one past it is reported as well.
    float GetSampledStatValue(int stat, int playerIndex, int sampleIndex) const;
    int GetSampleCount() const { return sampleCount; }
    // The newest sample; null when there is none.
    const StatValuesForPlayers* GetNewestSample() const;

    // The statistics one group of the statistics screen lists (0 credits, 1 metal, 2 crystal,
    // 3 ships, 4 capital ships, 5 titans, 6 modules, 7 planets, 8 combat, 9 empire), in their
    // display order. The seven "Lost" counters belong to no group. Another group is reported
    // and lists nothing.
    struct StatTypeList {
        const int* types = nullptr;
        int count = 0;
    };
    static constexpr int kStatGroupCount = 10;
    static StatTypeList GetStatTypesOfGroup(int group);

    // The saved game's form without a statistics file: "firstSampleTime" (the samples kept
    // times the interval) and "mostRecentStats". Reading resets the statistics first and
    // merges the sample into the ranges.
    void WriteMostRecent(Archive& archive) const;
    void ReadMostRecent(Archive& archive);

    // The statistics file beside a saved game (".statsvyx"): "VyreArchiveVersion",
    // "firstSampleTime", "minSampledStats", "maxSampledStats" and "sampledStats" (the ring's
    // "beginIndex", "currentSize", "maxSize", then one "value" per kept sample, oldest first).
    // False when the file could not be written.
    bool WriteSavedStatsFile(const Char* path) const;
    // Reads such a file back into the statistics. A file that cannot be opened changes
    // nothing; a ring count outside 0..500 or a file that ends early is reported, leaves the
    // statistics reset and gives false.
    bool ReadSavedStatsFile(const Char* path);

    // "PlayerStats-MMDDhhmm.stats" in the "Stats" folder: "VyreArchiveVersion", then the
    // newest sample of each occupied slot under the player's name (nothing without a sample).
    // False when the file could not be written.
    bool SavePlayerStatsFile(const PlayerSystem* players) const;
    static void FormatPlayerStatsFileName(FixedString<64>& name, int month, int day, int hour, int minute);

    float firstSampleTime = 0.0f;
    StatValues minSampledStats;
    StatValues maxSampledStats;

private:
    // The ring of samples, oldest at beginIndex; one spare slot.
    std::unique_ptr<StatValuesForPlayers[]> samples;
    int beginIndex = 0;
    int sampleCount = 0;
};

}  // namespace Zorv
