/*
 * Reads and writes one scenario player and gives the player kinds and game types their stored
 * names. Load and WriteContents wrap the archive in a reader or a writer and hand it to the same
 * Transfer template, so the field order is laid down once for both directions. The version matters
 * to reading alone: it sends old files through ReadRoleFlags, while newer files and all writes use
 * the name table.
 */
#include "game/galaxy/galaxy_scenario_player.h"

#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// Indexed by the enum value, so the order must follow PlayerType: entry 5, NPCMilitia, is value 5.
// The assert checks the number of entries, not their order.
const Char* const kPlayerTypeNames[] = {u"Normal",        u"NPCPirateRaider", u"NPCRebel",        u"NPCOccupationVictory",
                                        u"NPCMadQuorath", u"NPCMilitia",      u"NPCMinorFaction"};
static_assert(sizeof(kPlayerTypeNames) / sizeof(kPlayerTypeNames[0]) == GalaxyScenarioPlayer::PlayerType::Count);

// Ordered like GalaxyScenarioGameType, from Solo at 0 to FFA at 9.
const Char* const kGameTypeNames[] = {u"Solo",           u"TwoTeamsOfTwo",     u"TwoTeamsOfThree", u"TwoTeamsOfFour",
                                      u"TwoTeamsOfFive", u"ThreeTeamsOfTwo",   u"ThreeTeamsOfThree",
                                      u"FourTeamsOfTwo", u"FiveTeamsOfTwo",    u"FFA"};
static_assert(sizeof(kGameTypeNames) / sizeof(kGameTypeNames[0]) == GalaxyScenarioGameType::Count);

// Before version 193 the kind was five role flags; the first one set decides, none set is a
// militia player.
void ReadRoleFlags(ArchiveReader& io, GalaxyScenarioPlayer::PlayerType::Enum& playerType) {
    using Type = GalaxyScenarioPlayer::PlayerType;
    static constexpr struct {
        const Char* key;
        Type::Enum type;
    } kFlags[] = {{u"isNormalPlayer", Type::Normal},
                  {u"isRaidingPlayer", Type::NPCPirateRaider},
                  {u"isInsurgentPlayer", Type::NPCRebel},
                  {u"isOccupationPlayer", Type::NPCOccupationVictory},
                  {u"isMadQuorathPlayer", Type::NPCMadQuorath}};
    playerType = Type::NPCMilitia;
    bool found = false;
    // The loop runs on after a match, so all five keys are read. With isRaidingPlayer and
    // isInsurgentPlayer both set, the result is NPCPirateRaider.
    for (const auto& flag : kFlags) {
        bool set = false;
        io.Bool(flag.key, set);
        if (set && !found) {
            playerType = flag.type;
            found = true;
        }
    }
}

}  // namespace

const Char* GalaxyScenarioPlayer::PlayerType::ToString(int value) { return ZV_ENUM_NAME(kPlayerTypeNames, value); }
const EnumNames GalaxyScenarioPlayer::PlayerType::kNames = {&GalaxyScenarioPlayer::PlayerType::ToString,
                                                            GalaxyScenarioPlayer::PlayerType::Count,
                                                            "GalaxyScenarioPlayer::PlayerType"};

const Char* GalaxyScenarioGameType::ToString(int value) { return ZV_ENUM_NAME(kGameTypeNames, value); }
const EnumNames GalaxyScenarioGameType::kNames = {&GalaxyScenarioGameType::ToString, GalaxyScenarioGameType::Count,
                                                  "GalaxyScenarioGameType"};

template <class Io>
void GalaxyScenarioPlayer::Transfer(Io& io, int version) {
    nameInfo.Transfer(io);
    io.String(u"overrideRaceName", overrideRaceName);
    io.Int(u"teamIndex", teamIndex);
    io.Int(u"startingCredits", startingCredits);
    io.Int(u"startingMetal", startingMetal);
    io.Int(u"startingCrystal", startingCrystal);
    // Stays false for a writer, whose form of the template drops the branch below; ReadRoleFlags
    // accepts nothing but a reader.
    bool roleFlags = false;
    if constexpr (Io::Reading) {
        roleFlags = version < 193;
        if (roleFlags) ReadRoleFlags(io, playerType);
    }
    if (!roleFlags) {
        io.Enum(u"playerType", playerType, PlayerType::kNames);
        // Depends on the kind transferred just above, so the two must keep this order.
        if (playerType == PlayerType::NPCMinorFaction) io.String(u"minorFactionPlayerDefName", minorFactionPlayerDefName);
    }
    io.String(u"themeGroup", themeGroup);
    io.Int(u"themeIndex", themeIndex);
    io.String(u"pictureGroup", pictureGroup);
    io.Int(u"pictureIndex", pictureIndex);
}

void GalaxyScenarioPlayer::Load(Archive& archive, int version) {
    ArchiveReader io(archive);
    Transfer(io, version);
}

void GalaxyScenarioPlayer::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void GalaxyScenarioPlayer::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    // The version is not looked at when writing, so -1 is a mere filler.
    Transfer(io, -1);
}

}  // namespace Zorv
