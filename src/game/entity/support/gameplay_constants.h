// The gameplay constants the ship entities read: the experience level records of capital
// ships and titans, the level-up effect, the time a bought level takes, and the economy
// section. The game session fills them from its constants file; reading a
// value while no constants are installed is reported and gives the record's default.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/presentation_refs.h"
#include "game/entity/support/ships/experience_level_float_table.h"

namespace Zorv {

// One level's record "ExperienceLevelData:%d".
class ExperienceLevelData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // Capital ships also carry the price of buying the next level; titans do not.
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"ExperienceNeededForNextLevel", experienceNeededForNextLevel);
        io.Float(u"ExperienceGainedForDestroying", experienceGainedForDestroying);
        if (withUpgradePrice) io.Float(u"UpgradePriceForNextLevel", upgradePriceForNextLevel);
    }

    bool withUpgradePrice = true;
    float experienceNeededForNextLevel = 0.0f;
    float experienceGainedForDestroying = 0.0f;
    float upgradePriceForNextLevel = 0.0f;
};

class CapitalShipData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    ExperienceLevelData levels[GameConstants::MAX_NUM_EXPERIENCE_LEVELS];
    ParticleSimulationDefinitionRef levelUpEffectName;
    SoundID levelUpEffectSoundID;
    float purchaseNextLevelTime = 0.0f;
};

class TitanData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    TitanData() {
        for (ExperienceLevelData& level : levels) level.withUpgradePrice = false;
    }

    ExperienceLevelData levels[GameConstants::MAX_NUM_EXPERIENCE_LEVELS];
    ParticleSimulationDefinitionRef levelUpEffectName;
    SoundID levelUpEffectSoundID;
    float additionalPriceModifierPerLevel = 0.0f;
    float additionalBuildTimeModifierPerLevel = 0.0f;
};

// "EconomyData": salvage and scuttle shares, the bounty ranges, the build button counts and
// the pause between resource pick-ups.
class EconomyData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"DefaultSalvageRefundPercent", defaultSalvageRefundPercent);
        io.Float(u"bountyPerExperiencePointMin", bountyPerExperiencePointMin);
        io.Float(u"bountyPerExperiencePointMax", bountyPerExperiencePointMax);
        io.Float(u"bountyThresholdMin", bountyThresholdMin);
        io.Float(u"bountyThresholdMax", bountyThresholdMax);
        io.Float(u"percOfBuildTimeForScuttleTime", percOfBuildTimeForScuttleTime);
        io.Int(u"buildCountSmallPerButtonPress", buildCountSmallPerButtonPress);
        io.Int(u"buildCountLargePerButtonPress", buildCountLargePerButtonPress);
        io.Float(u"minTimeBetweenResourcePickUps", minTimeBetweenResourcePickUps);
    }

    float defaultSalvageRefundPercent = 0.0f;
    float bountyPerExperiencePointMin = -1.0f;
    float bountyPerExperiencePointMax = -1.0f;
    float bountyThresholdMin = -1.0f;
    float bountyThresholdMax = -1.0f;
    float percOfBuildTimeForScuttleTime = -1.0f;
    int buildCountSmallPerButtonPress = 0;
    int buildCountLargePerButtonPress = 0;
    float minTimeBetweenResourcePickUps = -1.0f;
};

struct GameplayConstants {
    CapitalShipData capitalShipData;
    TitanData titanData;
    EconomyData economyData;
};

// The installed constants (the game session installs its own; null detaches).
void SetGameplayConstants(const GameplayConstants* constants);
// The installed constants, or a default set after the report "m_IsStartedUp" when none is
// installed, so that a reader always gets a value.
const GameplayConstants& GetGameplayConstants();
bool AreGameplayConstantsStarted();

// The record of a level 0..9; a level outside is reported and the nearest record is used.
const ExperienceLevelData& GetCapitalShipLevelData(int level);
const ExperienceLevelData& GetTitanLevelData(int level);

template <class Io>
void CapitalShipData::Transfer(Io& io) {
    for (int i = 0; i < GameConstants::MAX_NUM_EXPERIENCE_LEVELS; ++i) {
        FixedString<64> key;
        key.Format(u"ExperienceLevelData:%d", i);
        io.Object(key.CStr(), levels[i]);
    }
    io.SingleLine(u"LevelUpEffectName", levelUpEffectName);
    io.SingleLine(u"LevelUpEffectSoundID", levelUpEffectSoundID);
    io.Float(u"PurchaseNextLevelTime", purchaseNextLevelTime);
}

template <class Io>
void TitanData::Transfer(Io& io) {
    for (int i = 0; i < GameConstants::MAX_NUM_EXPERIENCE_LEVELS; ++i) {
        FixedString<64> key;
        key.Format(u"ExperienceLevelData:%d", i);
        io.Object(key.CStr(), levels[i]);
    }
    io.SingleLine(u"LevelUpEffectName", levelUpEffectName);
    io.SingleLine(u"LevelUpEffectSoundID", levelUpEffectSoundID);
    io.Float(u"AdditionalPriceModifierPerLevel", additionalPriceModifierPerLevel);
    io.Float(u"AdditionalBuildTimeModifierPerLevel", additionalBuildTimeModifierPerLevel);
}

}  // namespace Zorv
