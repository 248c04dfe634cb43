// The definition part of a research subject: its place in the research window, field and
// tier, prerequisites, time and price per level, number of levels and the modifiers each level
// grants.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/window/brush_ref.h"
#include "game/entity/support/content_id.h"
#include "game/entity/support/price.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/research/research_modifier_tables.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace GameConstants {
constexpr int MAX_NUM_RESEARCH_TIERS = 8;
}  // namespace GameConstants

class IResearchSubjectDefinition : public Archivable {
public:
    // Where the subject's button stands: a block of the window and a column (the tier) and row.
    class ResearchWindowLocation : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Int(u"block", block);
            io.Pt(u"pos", pos);
        }

        int block = 0;
        Point pos;
    };

    IResearchSubjectDefinition() = default;
    virtual ~IResearchSubjectDefinition() = default;

    // Reading ends with the checks of CheckAfterRead.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Reports (as assertions) a tier beyond the last, the field rules on levels, prerequisites
    // and the window column, and more bool modifiers than there are types; the values stay.
    void CheckAfterRead() const;

    FixedString<256> nameStringID;
    FixedString<256> descriptionStringID;
    ResearchWindowLocation researchWindowLocation;
    int m_ResearchField = ResearchField::Invalid;
    ResearchPrerequisites m_Prerequisites;
    int m_minimumArtifactLevel = -1;
    float baseUpgradeTime = -1.0f;
    float perLevelUpgradeTime = -1.0f;
    Price baseCost;
    Price perLevelCostIncrease;
    int m_Tier = -1;
    bool onlyWorksIfTierLabsExist = false;
    int m_MaxNumResearchLevels = 0;
    float priority = 0.0f;
    DynamicVector<ResearchFloatModifierTable> floatModifierTables;
    DynamicVector<ResearchBoolModifierTable> boolModifierTables;
    BrushRef artifactPicture;
    BrushRef uniqueOverlayBrush;
    uint32_t dlcId = kBaseContentDlcId;
};

}  // namespace Zorv
