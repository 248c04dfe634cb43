// The computer players' spending weights by play style ("playerAISharedDef" of the gameplay
// constants): one table of thirteen integers per style; the Random style has no table.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/player/player_setup.h"

namespace Zorv {

class Entity;


struct PlayerAISpendingType {
    enum Enum : int {
        BuildShip = 0,
        BuildModuleTactical,
        BuildModuleCivilian,
        BuildModuleResearch,
        UpgradeResearch,
        UpgradePlanetArtifactLevel,
        UpgradePlanetPopulation,
        UpgradePlanetInfastructure,
        UpgradePlanetSocial,
        UpgradePlanetIndustry,
        MaxBountyBidCount,
        UpgradeStarBase,
        BuildMines,
        Count
    };
    // The file's keys; any other value is reported ("false") and gives null.
    static const Char* ToString(int value);
};

class PlayerAISharedDef : public Archivable {
public:
    class StyleTable : public Archivable {
    public:
        StyleTable();
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            for (int i = 0; i < PlayerAISpendingType::Count; ++i) io.Int(PlayerAISpendingType::ToString(i), weights[i]);
        }
        FixedArray<int, PlayerAISpendingType::Count> weights;
    };

    // "table-%s" for the styles Aggressive to Economic.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        for (int style = PlayerAIStyle::Aggressive; style < PlayerAIStyle::Count; ++style) {
            FixedString<64> key;
            key.Format(u"table-%s", PlayerAIStyle::ToString(style));
            io.Object(key.CStr(), tables[style]);
        }
    }

    FixedArray<StyleTable, PlayerAIStyle::Count> tables;
};

// The computer player's attack planning: the counters of one target kind (frigate roles, at
// most five, repeats allowed) and the order of attack targets.
struct PlayerAttackAI {
    static constexpr int kTargetTypeCount = 16;
    static constexpr int kMaxCounters = 5;
    using TargetTypeCounters = FixedVector<int, kMaxCounters>;

    // The order of two attack targets of one purpose for the player of the index: true when a
    // goes first. An attack-planet mission stands for its target. The same target, or a
    // target held by the pirates, never goes first. Conquest, clearing and the support
    // purposes put the target with the weaker known enemy strength (the total damage per
    // second the player last saw there) first; defence puts the homeworld first, then the
    // planet with the larger known maximum population. A missing planet is reported and
    // goes not first; other purposes are reported ("false") and give false.
    static bool CompareTargets(int playerIndex, int attackType, const Entity* a, const Entity* b);
};

}  // namespace Zorv
