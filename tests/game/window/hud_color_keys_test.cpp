// The colour table file key by key: every key of the file in its fixed order, the array
// entries named by their index or by their entry's name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/player/hud_color.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The expected keys in file order, compared by position. A key added to the file's format needs
// its line here at the same place, since one inserted key moves the later ones on by one. Entries
// of one array stand together and in index order; the busy colours come as a Min line followed
// directly by its Max line, and the NPC colour closes the numbered player colours. The 144 entries
// have to agree with the count and the spot checks of the other colour file test.
const char* const kKeys[] = {
    "positive",
    "negative",
    "notAvailable",
    "highlight",
    "warning",
    "unknown",
    "normal",
    "normalInverted",
    "subValue",
    "playerColor:0",
    "playerColor:1",
    "playerColor:2",
    "playerColor:3",
    "playerColor:4",
    "playerColor:5",
    "playerColor:6",
    "playerColor:7",
    "playerColor:8",
    "playerColor:9",
    "playerColor:NPC",
    "chatTextContext:GameSystemMessage",
    "chatTextContext:GameMessageToAllSent",
    "chatTextContext:GameMessageToAllReceived",
    "chatTextContext:GameMessageToAlliesSent",
    "chatTextContext:GameMessageToAlliesReceived",
    "chatTextContext:GameMessageToOneSent",
    "chatTextContext:GameMessageToOneReceived",
    "chatTextContext:GameMessageToOneAllySent",
    "chatTextContext:GameMessageToOneAllyReceived",
    "chatTextContext:QELSentChannelMessage",
    "chatTextContext:QELReceivedChannelMessage",
    "chatTextContext:QELSentFriendMessage",
    "chatTextContext:QELReceivedFriendMessage",
    "chatTextContext:QELSentWhisper",
    "chatTextContext:QELSentWhisperFailed",
    "chatTextContext:QELReceivedWhisper",
    "chatTextContext:QELServerMessage",
    "chatTextContext:QELJoinedChannel",
    "chatTextContext:QELChannelAddedPlayer",
    "chatTextContext:QELChannelRemovedPlayer",
    "chatTextContext:QELFriendLoggedIn",
    "chatTextContext:QELFriendLoggedOut",
    "chatTextContext:QELFriendChangedChannel",
    "chatTextContext:IgnoreNameAdded",
    "chatTextContext:IgnoreNameRemoved",
    "minAllianceActivePlayer",
    "maxAllianceActivePlayer",
    "minAllianceNeutral",
    "maxAllianceNeutral",
    "minAllianceFriendly",
    "maxAllianceFriendly",
    "minAllianceEnemy",
    "maxAllianceEnemy",
    "minHull",
    "middleHull",
    "maxHull",
    "minShields",
    "maxShields",
    "minAntiMatter",
    "maxAntiMatter",
    "minPlanetHealth",
    "maxPlanetHealth",
    "minConstruction",
    "maxConstruction",
    "minDeconstruction",
    "maxDeconstruction",
    "minUpgradePlanetModuleLevel",
    "maxUpgradePlanetModuleLevel",
    "researchPoints",
    "researchExperience",
    "researchUpgradePercentage",
    "windowTextEnabled",
    "windowTextDisabled",
    "windowTextHighlighted",
    "travelGridColor:SolarSystem",
    "travelGridColor:Planet",
    "connectionColor",
    "wormholeConnectionColor",
    "cultureConnectionColor",
    "travelLineBaseColor:Moving",
    "travelLineBaseColor:Hyperspacing",
    "travelLineBaseColor:Attacking",
    "travelLineBaseColor:TargetPosition",
    "travelLineBaseColor:ArbitraryPosition",
    "travelLineBaseColor:ArbitraryPositionOnPlane",
    "travelLineBaseColor:ArbitraryPositionPlaneOffset",
    "travelLineBaseColor:RallyPoint",
    "travelLinePulseColor:Moving",
    "travelLinePulseColor:Hyperspacing",
    "travelLinePulseColor:Attacking",
    "travelLinePulseColor:TargetPosition",
    "travelLinePulseColor:ArbitraryPosition",
    "travelLinePulseColor:ArbitraryPositionOnPlane",
    "travelLinePulseColor:ArbitraryPositionPlaneOffset",
    "travelLinePulseColor:RallyPoint",
    "planetRangeColor:HyperspaceStart",
    "planetRangeColor:HyperspaceVisibility",
    "isBusyEntityUnderlayColor:AttackingMin",
    "isBusyEntityUnderlayColor:AttackingMax",
    "isBusyEntityUnderlayColor:MovingMin",
    "isBusyEntityUnderlayColor:MovingMax",
    "isBusyEntityUnderlayColor:HyperspacingMin",
    "isBusyEntityUnderlayColor:HyperspacingMax",
    "isBusyEntityUnderlayColor:DockingMin",
    "isBusyEntityUnderlayColor:DockingMax",
    "isBusyEntityUnderlayColor:PingMin",
    "isBusyEntityUnderlayColor:PingMax",
    "isBusyEntityUnderlayColor:PlanetCultureTakeOverWarningMin",
    "isBusyEntityUnderlayColor:PlanetCultureTakeOverWarningMax",
    "isBusyEntityUnderlayColor:PlanetCultureTakeOverNotificationMin",
    "isBusyEntityUnderlayColor:PlanetCultureTakeOverNotificationMax",
    "isBusyEntityUnderlayColor:PlanetHyperspaceBlockedMin",
    "isBusyEntityUnderlayColor:PlanetHyperspaceBlockedMax",
    "isBusyEntityUnderlayColor:CursorOverGameEventMin",
    "isBusyEntityUnderlayColor:CursorOverGameEventMax",
    "isBusyEntityUnderlayColor:RalliedToMin",
    "isBusyEntityUnderlayColor:RalliedToMax",
    "isBusyEntityUnderlayColor:WarningMin",
    "isBusyEntityUnderlayColor:WarningMax",
    "fancyBandBoxOutlineColor",
    "loadBarProgressColor:0",
    "loadBarProgressColor:1",
    "loadBarProgressColor:2",
    "barOutlineColor",
    "barGlowColor",
    "barGlowAnimatedColor:0",
    "barGlowAnimatedColor:1",
    "barGlowAnimatedColor:2",
    "barGlowAnimatedColor:3",
    "barGlowAnimatedColor:4",
    "barGlowAnimatedColor:5",
    "barGlowAnimatedColor:6",
    "barGlowAnimatedColor:7",
    "barGlowAnimatedColor:8",
    "pipColor:Selected",
    "pipColor:SubSelected",
    "pipColor:BandBoxed",
    "textListSelectionBackdropColor",
    "textListSelectionBorderColor",
    "attackRangeColor",
    "abilityRangeColor",
    "empireWindowBackdropColor",
    "marketBuyPriceColor",
    "marketSellPriceColor",
};

// Writes a table that was never loaded, cuts the text down to its keys and compares them one by
// one with the list above. The colours themselves play no part, so default values are enough.
TEST(HUDColorKeys, TheFileHoldsEveryKeyInItsOrder) {
    ReportRecorder reports;
    HUDColor table;
    // The stream keeps its own copy of the text, so the temporary returned by the call may go at
    // the end of this statement.
    std::istringstream lines(TextOf(table));
    std::vector<std::string> written;
    std::string line;
    // Goes line by line because a line carries its value after the key; reading the whole text
    // word by word would mix the values in among the keys.
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        // A line with no word fails the extraction and is left out. Leading blanks are skipped, so
        // indentation would not become part of a key.
        if (words >> key) written.push_back(key);
    }
    // Has to end the test on a difference, because the loop below uses the written keys' indices
    // on the fixed array: one key too many would read past its end.
    ASSERT_EQ(written.size(), std::size(kKeys));
    // Expectations rather than assertions, so the loop goes on and lists the wrong places in one
    // run, with the index after each. Two swapped keys show as exactly two failures, whereas a key
    // replaced by one further on shows as a run of them. The element of type std::string makes
    // this a comparison of contents, not of pointers.
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], kKeys[i]) << i;
    // Writing the complete table must not trip a check, which would point to an array entry
    // without a name.
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing
