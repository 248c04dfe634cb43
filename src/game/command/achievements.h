// The 68 achievements: whether each is unlocked, and their definition (the definition names
// the tests refer to, the built-in thresholds of the counted achievements, and the texts and
// icons read from "AchievementsDef.AchievementsDef").
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/deferred.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/string/string_library.h"
#include "engine/window/brush_ref.h"
#include "game/entity/entity_def.h"

namespace Zorv {

struct AchievementId {
    enum Enum : int { Invalid = -1, HasUsedCulture = 43, Count = 68 };
};

class AchievementsDef : public Archivable {
public:
    class AchievementsUIInfo : public Archivable {
    public:
        // "name", "desc" (strings of 256), "icon" (one line).
        void ReadContents(Archive& archive) override;
        // The file is only read: reports "false", writes nothing.
        void WriteContents(Archive& archive) override;

        FixedString<256> name;
        FixedString<256> desc;
        BrushRef icon;
    };
    class AchievementsUIInfoArray : public Archivable {
    public:
        // One nested record per id, keyed by the id's name.
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        // Built on first use.
        Deferred<FixedArray<AchievementsUIInfo, AchievementId::Count>> entries;
    };

    AchievementsDef();
    // "uiInfo" (nested).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The six player definitions whose victories count for ids 0 to 2, then the pirate base.
    FixedArray<EntityDefName, 7> definitionNames;
    // The 28 thresholds; never stored in the file.
    struct Threshold {
        int achievementId;
        bool isInteger;
        float value;
    };
    static const Threshold kThresholds[28];
    AchievementsUIInfoArray uiInfo;
};

class Achievements {
public:
    virtual ~Achievements() = default;

    // The id's name text; other values report "false" and give null.
    static const Char* ToString(int id);

    // The localised name and description; the description has the threshold's text in place
    // of its placeholder (the text is never used as a format).
    void GetName(FixedString<256>& text, int id) const;
    void GetDescription(FixedString<512>& text, int id) const;
    bool IsUnlocked(int id) const;
    // Unlocks the id once, telling the platform's achievement service when there is one.
    void Unlock(int id);
    // The text of the id's threshold: "%d", a float rounded to a whole number, 43 as a
    // percentage; empty for achievements without a threshold.
    static void GetThresholdText(FixedString<64>& text, int id);
    // The start-up read: the texts and icons from "AchievementsDef.AchievementsDef" in the
    // game's data (mods first) when the file is there, then the registry indices of the six
    // player definitions not yet resolved (the pirate base is looked up where it is used).
    // False when the file is missing or cannot be opened; the definitions still resolve.
    bool LoadDef();

    FixedArray<bool, AchievementId::Count> unlocked{};
    AchievementsDef def;
};

// The local profile's achievements; null outside the program's run.
extern Achievements* g_Achievements;

}  // namespace Zorv
