// The match rules the players agree on before a game starts: the speed options, the fleet
// supply, the victory conditions and the switches of the add-on content and of optional
// features. One copy lives in every galaxy setup and in every saved game's header.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"

namespace Zorv {

// The six speed options share their values and names; each is its own type so that one
// cannot be stored in place of another.
#define ZV_DECLARE_GAME_SPEED(TypeName)                                                    \
    struct TypeName {                                                                    \
        enum Enum : int32_t { Invalid = -1, Slow = 0, Normal, Fast, Faster, Count };     \
        /* "Invalid" for -1, the stored name for 0..3, null (reported "false") else. */ \
        static const Char* ToString(int value);                                          \
        static const EnumNames kNames;                                                   \
    }

ZV_DECLARE_GAME_SPEED(BuildSpeed);
ZV_DECLARE_GAME_SPEED(CultureSpeed);
ZV_DECLARE_GAME_SPEED(ResearchSpeed);
ZV_DECLARE_GAME_SPEED(IncomeSpeed);
ZV_DECLARE_GAME_SPEED(ShipPhysicsSpeed);
ZV_DECLARE_GAME_SPEED(VictorySpeed);

#undef ZV_DECLARE_GAME_SPEED

struct FleetSupplyScalar {
    enum Enum : int32_t { Invalid = -1, Small = 0, Normal, Large, Count };
    // "Invalid" for -1, the stored name for 0..2, null (reported "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class GameOptions : public Archivable {
public:
    GameOptions() = default;
    GameOptions(const GameOptions&) = default;
    GameOptions& operator=(const GameOptions&) = default;
    virtual ~GameOptions() = default;

    // Reads the keys the saved-game version being read carries (all of them outside a
    // saved-game read); fields a version lacks keep their values, except that files older
    // than 37 clear the phenomena content and the random events.
    void ReadContents(Archive& archive) override;
    // Writes every field; the enumerations as their numbers.
    void WriteContents(Archive& archive) override;

    // Every field equal except the quick start, which does not make two matches differ.
    bool operator==(const GameOptions& other) const;

    bool arePiratesActive = true;
    bool areTeamsLocked = false;
    int32_t buildSpeed = BuildSpeed::Normal;
    int32_t cultureSpeed = CultureSpeed::Normal;
    int32_t researchSpeed = ResearchSpeed::Normal;
    int32_t incomeSpeed = IncomeSpeed::Normal;
    int32_t shipPhysicsSpeed = ShipPhysicsSpeed::Normal;
    int32_t fleetSupplyScalar = FleetSupplyScalar::Normal;
    bool useQuickStart = true;
    bool diplomaticVictoryEnabled = false;
    bool flagshipVictoryEnabled = false;
    bool homeworldVictoryEnabled = false;
    bool researchVictoryEnabled = false;
    bool occupationVictoryEnabled = false;
    bool alliedVictoryEnabled = false;
    int32_t victorySpeed = VictorySpeed::Normal;
    bool hollowreachDLCEnabled = false;
    bool glimmerfallDLCEnabled = false;
    bool driftmarchDLCEnabled = false;
    bool lesserholdsDLCEnabled = false;
    bool areDriftmarchMilitiaActive = false;
    bool areLesserholdsActive = false;
    bool areSuperWeaponsActive = true;
    bool isAISurrenderActive = true;
    bool areRandomEventsActive = true;
};

}  // namespace Zorv
