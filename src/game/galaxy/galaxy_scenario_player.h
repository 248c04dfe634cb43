// The players of a galaxy scenario and the team layouts a map recommends. A player is a
// normal player, taken over by a person or a computer player of the game, or one of the
// non-player factions. Files before version 193 store the kind as five role flags, later
// ones by name under "playerType".
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/string/string_library.h"
#include "game/galaxy/galaxy_scenario_map.h"

namespace Zorv {

class GalaxyScenarioPlayer : public Archivable {
public:
    struct PlayerType {
        enum Enum : int32_t {
            Invalid = -1,
            Normal = 0,
            NPCPirateRaider,
            NPCRebel,
            NPCOccupationVictory,
            NPCMadQuorath,
            NPCMilitia,
            NPCMinorFaction,
            Count
        };
        // "Invalid" for -1, the stored name for 0..6, null (reported "false") otherwise.
        static const Char* ToString(int value);
        static const EnumNames kNames;
    };

    // The file version is the scenario's "versionNumber" or the catalogue's archive version.
    void Load(Archive& archive, int version) override;
    // Players are read only with a version: asserts "false", reads nothing.
    void ReadContents(Archive& archive) override;
    // Always the form of version 193 on: "playerType", never the five flags.
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io, int version);

    bool IsNpc() const { return playerType >= PlayerType::NPCPirateRaider && playerType <= PlayerType::NPCMinorFaction; }

    GalaxyScenarioNameInfo nameInfo;
    // A player type of the catalogue that gives the player's race.
    FixedString<256> overrideRaceName;
    // -1 none, 0 to 9 a team of the map's layout.
    int teamIndex = -1;
    int startingCredits = 0;
    int startingMetal = 0;
    int startingCrystal = 0;
    PlayerType::Enum playerType = PlayerType::Invalid;
    // Only for NPCMinorFaction: the minor faction's definition.
    FixedString<256> minorFactionPlayerDefName;
    FixedString<256> themeGroup;
    int themeIndex = 0;
    FixedString<256> pictureGroup;
    int pictureIndex = 0;
};

using GalaxyScenarioPlayerVector = DynamicVector<GalaxyScenarioPlayer>;

// The team layouts of a scenario's recommended game types.
struct GalaxyScenarioGameType {
    enum Enum : int32_t {
        Invalid = -1,
        Solo = 0,
        TwoTeamsOfTwo,
        TwoTeamsOfThree,
        TwoTeamsOfFour,
        TwoTeamsOfFive,
        ThreeTeamsOfTwo,
        ThreeTeamsOfThree,
        FourTeamsOfTwo,
        FiveTeamsOfTwo,
        FFA,
        Count
    };
    // "Invalid" for -1, the stored name for 0..9, null (reported "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

}  // namespace Zorv
