/*
 * Moves a research subject's definition between its fields and an archive, and checks it once it
 * has been read. A single member template holds the list of keys for both directions, so reading
 * and writing cannot drift apart. Reading runs on into the checks, which depend on the research
 * field just loaded; writing skips them. The checks change no values.
 */
#include "game/entity/interfaces/orders/research_subject_definition.h"

#include "engine/datastructures/container_archive.h"
#include "engine/debug/assert.h"

namespace Zorv {

namespace {
// A modifier table takes at least its type name's 4-byte length in a binary archive.
constexpr int kMinModifierBytes = 4;
}  // namespace

// The order of the calls is the order in which values are read and written, whatever order the
// header declares the members in.
template <class Io>
void IResearchSubjectDefinition::Transfer(Io& io) {
    io.String(u"NameStringID", nameStringID);
    io.String(u"DescriptionStringID", descriptionStringID);
    io.Object(u"researchWindowLocation", researchWindowLocation);
    io.Enum(u"ResearchField", m_ResearchField, ResearchField::kNames);
    io.Object(u"Prerequisites", m_Prerequisites);
    io.Int(u"MinimumArtifactLevel", m_minimumArtifactLevel);
    io.Float(u"BaseUpgradeTime", baseUpgradeTime);
    io.Float(u"PerLevelUpgradeTime", perLevelUpgradeTime);
    io.Object(u"BaseCost", baseCost);
    io.Object(u"PerLevelCostIncrease", perLevelCostIncrease);
    io.Int(u"Tier", m_Tier);
    io.Bool(u"onlyWorksIfTierLabsExist", onlyWorksIfTierLabsExist);
    io.Int(u"MaxNumResearchLevels", m_MaxNumResearchLevels);
    io.Float(u"priority", priority);
    // Both lists use the item key "researchModifier"; the count key tells the table type.
    io.List(u"researchBoolModifiers", boolModifierTables, ElementEntry(u"researchModifier"), kMinModifierBytes);
    io.List(u"researchFloatModifiers", floatModifierTables, ElementEntry(u"researchModifier"), kMinModifierBytes);
    io.SingleLine(u"artifactPicture", artifactPicture);
    io.SingleLine(u"uniqueOverlayBrush", uniqueOverlayBrush);
    io.UnsignedInt(u"dlcId", dlcId);
    // Runs last because the checks compare fields with each other, such as the tier with the
    // window column.
    if constexpr (Io::Reading) CheckAfterRead();
}

// The template's body is visible only here, so each archive type used elsewhere needs its own
// instantiation.
template void IResearchSubjectDefinition::Transfer(ArchiveReader&);
template void IResearchSubjectDefinition::Transfer(ArchiveWriter&);

void IResearchSubjectDefinition::CheckAfterRead() const {
    // With a limit of 8, tier 7 passes and tier 8 is reported.
    ZV_ASSERT_MSG(m_Tier < GameConstants::MAX_NUM_RESEARCH_TIERS, u"m_Tier < GameConstants::MAX_NUM_RESEARCH_TIERS");
    switch (m_ResearchField) {
        case ResearchField::Artifact:
            // The member's default of -1 fails here, so an artifact has to set 0 or more.
            ZV_ASSERT_MSG(m_minimumArtifactLevel >= 0, u"m_minimumArtifactLevel >= 0");
            ZV_ASSERT_MSG(m_MaxNumResearchLevels == 1, u"m_MaxNumResearchLevels == 1");
            ZV_ASSERT_MSG(m_Prerequisites.entries.Size() == 0, u"m_Prerequisites.Size() == 0");
            break;
        case ResearchField::PactBonus:
            ZV_ASSERT_MSG(m_MaxNumResearchLevels == 1, u"m_MaxNumResearchLevels == 1");
            ZV_ASSERT_MSG(m_Prerequisites.entries.Size() == 0, u"m_Prerequisites.Size() == 0");
            break;
        // Leaves early so that the column rule under default is not applied.
        case ResearchField::ResearchUnlock:
            break;
        default:
            // The window column mirrors the tier: a subject of tier 3 must have pos.x 3.
            ZV_ASSERT_MSG(m_Tier == researchWindowLocation.pos.x, u"m_Tier == researchWindowLocation.pos.m_X");
            break;
    }
    ZV_ASSERT_MSG(boolModifierTables.Size() <= ResearchBoolModifierType::EnumSize,
                  u"boolModifierTables.Size() <= ResearchBoolModifierType::EnumSize");
}

}  // namespace Zorv
