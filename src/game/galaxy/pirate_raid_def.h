// The pirates' tuning ("pirateRaidDef" of the gameplay constants): when they warn and strike,
// how the raid strength is measured, the ships of each raid level and what a quest costs.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/spawn_ships.h"

namespace Zorv {

// The name of a raid level 0..4 ("Weak" .. "Overwhelming"); any other level is reported and
// gives null.
const Char* GetRaidStrengthName(int level);

// One Transfer serves reading and writing, which keeps the keys and their order the same in both
// directions.
class PirateRaidDef : public Archivable {
public:
    // Sizes the four per-level arrays and the name table of GetRaidStrengthName; a higher count
    // needs a new name too, since a missing one would be null when the keys are built.
    static constexpr int kLevelCount = 5;

    PirateRaidDef();
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"arrivalDelayTime", arrivalDelayTime);
        io.Float(u"minSupply", minSupply);
        io.Float(u"maxSupply", maxSupply);
        io.Float(u"strengthPerOwnedPlanet", strengthPerOwnedPlanet);
        io.Float(u"strengthPerCargoShip", strengthPerCargoShip);
        io.Float(u"strengthPerBounty", strengthPerBounty);
        io.Float(u"firstWarningTime", firstWarningTime);
        io.Float(u"normalWarningTime", normalWarningTime);
        io.Float(u"minSendRaidTime", minSendRaidTime);
        io.Float(u"maxSendRaidTime", maxSendRaidTime);
        io.Float(u"pirateQuestCooldownTime", pirateQuestCooldownTime);
        io.Float(u"minQuestCredits", minQuestCredits);
        io.Float(u"maxQuestCredits", maxQuestCredits);
        io.Int(u"maxNumUpgradesPerRaid", maxNumUpgradesPerRaid);
        io.Int(u"juicyPlanetModuleThreshold", juicyPlanetModuleThreshold);
        FixedString<64> key;
        for (int i = 0; i < kLevelCount; ++i) {
            key.Format(u"raidStrengthThreshold:%d", i);
            io.Float(key.CStr(), raidStrengthThreshold[i]);
        }
        for (int i = 0; i < kLevelCount; ++i) {
            key.Format(u"pirateRaidComposition:%d", i);
            io.Object(key.CStr(), pirateRaidComposition[i]);
        }
        for (int i = 0; i < kLevelCount; ++i) {
            // Keyed by name where the other arrays use the number: level 2 is
            // "fleetStrengthLevel:Strong" here but "raidCost:2" below. Renaming a level therefore
            // changes the key.
            key.Format(u"fleetStrengthLevel:%s", GetRaidStrengthName(i));
            io.Float(key.CStr(), fleetStrengthLevel[i]);
        }
        for (int i = 0; i < kLevelCount; ++i) {
            key.Format(u"raidCost:%d", i);
            io.Int(key.CStr(), raidCost[i]);
        }
    }

    float arrivalDelayTime = 0.0f;
    // The supply of a raid at strength 0; maxSupply is the one at strength 1, with a straight line
    // between them.
    float minSupply = 0.0f;
    float maxSupply = 0.0f;
    float strengthPerOwnedPlanet = 0.0f;
    float strengthPerCargoShip = 0.0f;
    float strengthPerBounty = 0.0f;
    // The wait from start-up to the first announcement; normalWarningTime is the wait after each
    // later round.
    float firstWarningTime = 0.0f;
    float normalWarningTime = 0.0f;
    // Lower bound of the random delay between the announcement and the launch; maxSendRaidTime is
    // the upper one.
    float minSendRaidTime = 0.0f;
    float maxSendRaidTime = 0.0f;
    float pirateQuestCooldownTime = 0.0f;
    float minQuestCredits = 0.0f;
    float maxQuestCredits = 0.0f;
    int maxNumUpgradesPerRaid = 0;
    int juicyPlanetModuleThreshold = 0;
    // Has to rise with the level, because the level search stops at the first threshold that is
    // not reached.
    FixedArray<float, kLevelCount> raidStrengthThreshold;
    FixedArray<SpawnShips, kLevelCount> pirateRaidComposition;
    FixedArray<float, kLevelCount> fleetStrengthLevel;
    // Should not fall from one level to the next: the search for an affordable level stops at the
    // first one that costs too much.
    FixedArray<int, kLevelCount> raidCost;
};

}  // namespace Zorv
