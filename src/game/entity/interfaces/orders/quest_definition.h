// The definition of one kind of quest: its texts, type, duration, relationship effects, reward
// and demanded price, amount to destroy, the conditions a receiver and a target must meet, and
// its weight when a quest is picked. A "Quest" definition file holds exactly this.
#pragma once

#include <cfloat>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/entity/support/price.h"

namespace Zorv {

class Galaxy;

struct QuestType {
    enum Enum : int {
        Invalid = -1,
        BombAnyPlanet = 0,
        GiveResources,
        KillShips,
        KillCapitalShips,
        KillCivilianStructures,
        KillTacticalStructures,
        SendEnvoy,
        Count
    };
    // "Invalid" for -1, the stored name for 0..6, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

// The per-type texts and icons; another value reports "false" and gives null. GiveResources
// has no status icon of its own (the demanded resource's icon stands for it): null.
const Char* GetQuestTypeLabelStringId(int questType);
const Char* GetQuestInfoCardStatusStringId(int questType);
const Char* GetQuestStatusIconBrushName(int questType);

class IQuestDefinition : public Archivable {
public:
    static constexpr int kMaxConstraints = 8;

    struct TargetConstraint {
        enum Enum : int {
            Invalid = -1,
            TargetHappiness = 0,
            TargetCreditIncome,
            TargetMetalIncome,
            TargetCrystalIncome,
            TargetTacticalSlots,
            TargetCivilianSlots,
            TargetShipSlots,
            TargetDist,
            Count
        };
        static const Char* ToString(int value);
        static const EnumNames kNames;
    };

    // One constraint: the value of its type must lie in [min, max].
    class MinMax : public Archivable {
    public:
        MinMax() = default;
        virtual ~MinMax() = default;
        MinMax(const MinMax&) = default;
        MinMax& operator=(const MinMax&) = default;

        // "type", "min", "max"; reading reports a min below 0 or a max below min.
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        int type = TargetConstraint::Invalid;
        float min = 0.0f;
        float max = FLT_MAX;
    };

    // The source of the values that constraints test.
    class TargetValidation {
    public:
        virtual ~TargetValidation() = default;
        virtual float GetValue(int targetConstraint) const = 0;

        int questGiverPlayerIndex = -1;
        int referencePlayerIndex = -1;
        int candidatePlayerIndex = -1;
    };

    // What the diplomacy computer player knows of the players: the current relationship of
    // one towards another and the empire distance between two.
    class DiplomacyValues {
    public:
        virtual float GetRelationship(int fromPlayerIndex, int towardsPlayerIndex) const = 0;
        virtual float GetEmpireDistance(int fromPlayerIndex, int towardsPlayerIndex) const = 0;

    protected:
        ~DiplomacyValues() = default;
    };

    // The values of the players of a galaxy: happiness and distance from the diplomacy
    // values (0 without them), incomes after the income loss, the numbers of tactical and
    // civilian modules and of frigates the candidate owns. Another constraint gives -1.
    class TargetValidationForPlayer : public TargetValidation {
    public:
        TargetValidationForPlayer(int questGiver, int reference, int candidate, const Galaxy* galaxy_,
                                  const DiplomacyValues* diplomacy_ = nullptr)
            : galaxy(galaxy_), diplomacy(diplomacy_) {
            questGiverPlayerIndex = questGiver;
            referencePlayerIndex = reference;
            candidatePlayerIndex = candidate;
        }
        float GetValue(int targetConstraint) const override;

        const Galaxy* galaxy;
        const DiplomacyValues* diplomacy;
    };

    IQuestDefinition() = default;
    virtual ~IQuestDefinition() = default;

    // Reading ends with the value checks of CheckAfterRead.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Reports (as assertions) a success change not above 0, a failure change not below 0, a
    // duration not above 0, a negative amount to kill and more than one demanded resource.
    void CheckAfterRead() const;

    // Whether the candidate passes: never the reference player, never the quest giver as a
    // receiver, and every constraint of the chosen list holds.
    bool PassesConstraints(const TargetValidation& validation, bool useTargetConstraints) const;

    FixedString<256> titleStringId;
    FixedString<256> infoCardDescStringId;
    int questType = QuestType::Invalid;
    float duration = 0.0f;
    float relationshipDecayRate = 0.0f;
    float happinessChangeForSuccess = 0.0f;
    float happinessChangeForFailure = 0.0f;
    Price reward;
    Price priceDemanded;
    float valueToKill = 0.0f;
    FixedVector<MinMax, kMaxConstraints> receiverConstraints;
    FixedVector<MinMax, kMaxConstraints> targetConstraints;
    float weight = 0.0f;
};

}  // namespace Zorv
