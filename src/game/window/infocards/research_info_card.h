// What a research subject does for the player looking at it: a line per float modifier with its
// value now and at the next level (or its final value), the kinds of units it improves, what it
// unlocks, a research victory and the faction it sets. Both sections go on into the subjects
// the subject unlocks, each subject once.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/list.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_def.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/research_improvement_filter.h"

namespace Zorv {

class Entity;
class IResearchSubjectDefinition;
class ResearchFloatModifierTable;

struct ResearchInfoCard {
    using VisitedList = DynamicVector<const Entity*>;
    using ImprovedEntityList = List<Entity*>;

    // The modifier lines and a gap, the improved lines, then the same for every subject the
    // subject unlocks.
    void PaintModifiers(Entity* subject);
    // One modifier line: the final value once every level is had or queued, else the value
    // now (blank at 0) and at the next level.
    void PaintModifierValue(Entity* subject, const ResearchFloatModifierTable& entry, const Char* nameStringId,
                            int numberFormat);
    // The entity types of the active player's race that pass the filter, by category: the
    // titans, capital ships, frigates, modules, fighters, starbases and planets, in one line
    // each when every list is improved entirely or not at all, then one gap.
    void PaintImprovedLines(const ResearchImprovementFilter& filter);

    // Whether the modifier applies to the entity (a definition's dummy).
    static bool IsEntityAffected(const ResearchImprovementFilter& modifier, const Entity* entity);
    // Appends, in list order, the active player's dummy of every name the modifier applies to.
    // The list is a fixed or a dynamic vector of definition names.
    template <class DefNames>
    static void CollectImprovedEntities(ImprovedEntityList& improved, const ResearchImprovementFilter& modifier,
                                        const DefNames& defNames);
    // None or every name of the list is improved.
    template <class DefNames>
    static bool AreAllOrNoneImproved(const ResearchImprovementFilter& modifier, const DefNames& defNames);
    // One section: nothing (false) when no name is improved; else the heading and the
    // all-entities text (on the heading's line when compact) or the improved names, then
    // (unless compact and all) a gap.
    template <class DefNames>
    static bool PaintImprovedEntities(InfoCardPaintContext& context, bool compact, const ResearchImprovementFilter& modifier,
                                      const DefNames& defNames, const Char* headingStringId);
    // The section of the planet definitions.
    template <class DefNames>
    static bool PaintImprovedPlanets(InfoCardPaintContext& context, bool compact, const ResearchImprovementFilter& modifier,
                                     const DefNames& planetDefNames) {
        return PaintImprovedEntities(context, compact, modifier, planetDefNames, u"IDS_RESEARCHINFOCARD_PLANETSIMPROVED");
    }
    // The heading line of a section (white); with a value, the heading's VALUE0.
    static void PaintImprovedHeading(InfoCardPaintContext& context, const Char* headingStringId, const Char* value);
    // The names of the improved entities joined by the separator, cut to 256 characters.
    static void JoinImprovedNames(const ImprovedEntityList& improved, FixedString<256>& names);
    // The section's lines once the improved entities are known.
    static void PaintImprovedSection(InfoCardPaintContext& context, bool compact, bool all,
                                     const ImprovedEntityList& improved, const Char* headingStringId);
    // The active player's dummy of the name; null without a registry.
    static Entity* GetImprovedDummy(const EntityDefName& name);
    // The lines of the entity types the subject unlocks, the pact, research-victory and faction
    // lines, then those of the unlocked subjects.
    void PaintUnlocks(Entity* subject);

    // The filter the definition's float modifiers describe; false when they describe none.
    static bool GetImprovementFilter(const IResearchSubjectDefinition& definition, ResearchImprovementFilter& filter);
    // The value of the entry at the level, with what the subject's prerequisites (and theirs)
    // contribute to the same modifier at their last levels.
    static float GetModifierValue(const IResearchSubjectDefinition& definition, const ResearchFloatModifierTable& entry,
                                  int level);
    // What the subject's prerequisites (and theirs, each once) add to the entry's modifier at
    // their last levels.
    static float GetPrerequisiteContribution(const IResearchSubjectDefinition& definition,
                                             const ResearchFloatModifierTable& entry);

    InfoCardPaintContext* context = nullptr;
    float alpha = 1.0f;
    Entity* subject = nullptr;
    Entity* activePlayer = nullptr;

private:
    void PaintModifiers(Entity* subject, VisitedList& visited);
    void PaintUnlocks(Entity* subject, VisitedList& visited);
    // The active player's subject of the definition each UnlockResearch entry names.
    template <typename Visit>
    void ForEachUnlockedSubject(const IResearchSubjectDefinition& definition, Visit&& visit) const;
};

template <class DefNames>
void ResearchInfoCard::CollectImprovedEntities(ImprovedEntityList& improved, const ResearchImprovementFilter& modifier,
                                               const DefNames& defNames) {
    for (const EntityDefName& name : defNames) {
        Entity* dummy = GetImprovedDummy(name);
        if (dummy != nullptr && IsEntityAffected(modifier, dummy)) improved.PushBack(dummy);
    }
}

template <class DefNames>
bool ResearchInfoCard::AreAllOrNoneImproved(const ResearchImprovementFilter& modifier, const DefNames& defNames) {
    ImprovedEntityList improved;
    CollectImprovedEntities(improved, modifier, defNames);
    const int count = improved.Size();
    return count == 0 || count == static_cast<int>(defNames.Size());
}

template <class DefNames>
bool ResearchInfoCard::PaintImprovedEntities(InfoCardPaintContext& context, bool compact,
                                             const ResearchImprovementFilter& modifier, const DefNames& defNames,
                                             const Char* headingStringId) {
    ImprovedEntityList improved;
    CollectImprovedEntities(improved, modifier, defNames);
    if (improved.Size() == 0) return false;
    const bool all = improved.Size() == static_cast<int>(defNames.Size());
    PaintImprovedSection(context, compact, all, improved, headingStringId);
    return true;
}

}  // namespace Zorv
