// The changeable-mesh section: up to twelve mesh variants, each chosen by research or by a
// starbase's upgrade levels, and the effects played when the variant goes up or down. N is the
// number of flair effects one variant can carry (10 for capital ships, frigates and modules,
// 25 for starbases, 50 for titans and cosmetic ships).
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/interfaces/flair_effects_def.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/presentation_refs.h"
#include "game/entity/support/orders/research_prerequisites.h"

namespace Zorv {

class Entity;

// The starbase upgrade levels a mesh variant needs: at most three (property, level) pairs.
class StarBaseLevelRequirements : public Archivable {
public:
    static constexpr int kMaxRequirements = 3;

    class StarBaseLevelRequirement final : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Enum(u"upgradePropertyType", upgradePropertyType, StarBaseUpgradePropertyType::kNames);
            io.Int(u"upgradeLevel", upgradeLevel);
        }

        int upgradePropertyType = -1;
        int upgradeLevel = -1;
    };

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.FixedList(u"levelRequirementCount", requirements, kMaxRequirements,
                     [](auto& each, StarBaseLevelRequirement& r) { each.Object(u"levelRequirement", r); });
    }

    std::vector<StarBaseLevelRequirement> requirements;

    // True when the starbase's value of each listed upgrade property, rounded down, reaches
    // the record's level (an empty list always passes). An entity that is not a starbase is
    // reported and does not pass.
    bool AreMet(const Entity* starBase) const;
};

struct MeshNameInfoCriteriaType {
    enum Enum : int { Invalid = -1, Research = 0, StarBaseUpgradeLevel, None, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

void ReportInvalidMeshCriteria();

template <int N>
class MeshNameInfo final : public Archivable {
public:
    using CriteriaType = MeshNameInfoCriteriaType;
    static constexpr int kMaxFlairEffects = N;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"meshName", meshName);
        io.Enum(u"criteriaType", criteriaType, CriteriaType::kNames);
        switch (criteriaType) {
            case CriteriaType::Research:
                io.Object(u"prerequisites", prerequisites);
                break;
            case CriteriaType::StarBaseUpgradeLevel:
                io.Object(u"levelRequirements", levelRequirements);
                break;
            case CriteriaType::None:
                break;
            default:
                ReportInvalidMeshCriteria();
                break;
        }
    }

    int criteriaType = CriteriaType::Invalid;
    FixedString<256> meshName;
    // The mesh's flair points, shared by the entities that show it; empty in the file.
    FlairEffectsDef<N> flairEffectsDef;
    ResearchPrerequisites prerequisites;
    StarBaseLevelRequirements levelRequirements;
};

// Only the first variant may be unconditional: a later "None" is reported after reading.
void CheckMeshCriteria(const int* criteria, int count);

template <int N>
class IChangeMeshDef : public Archivable {
public:
    static constexpr int kMaxMeshNameInfos = 12;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.FixedList(u"MeshNameInfoCount", meshNameInfos, kMaxMeshNameInfos,
                     [](auto& each, MeshNameInfo<N>& info) { each.Object(u"MeshNameInfo", info); });
        io.SingleLine(u"meshNameIncreasedEffectName", meshNameIncreasedEffectName);
        io.SingleLine(u"meshNameDecreasedEffectName", meshNameDecreasedEffectName);
        if constexpr (Io::Reading) {
            int criteria[kMaxMeshNameInfos];
            int count = 0;
            for (const MeshNameInfo<N>& info : meshNameInfos) criteria[count++] = info.criteriaType;
            CheckMeshCriteria(criteria, count);
        }
    }

    std::vector<MeshNameInfo<N>> meshNameInfos;
    ParticleSimulationDefinitionRef meshNameIncreasedEffectName;
    ParticleSimulationDefinitionRef meshNameDecreasedEffectName;
};

}  // namespace Zorv
