// What a research subject does for the player looking at it: a line per float modifier with its
// value now and at the next level (or its final value), the kinds of units it improves, what it
// unlocks, a research victory and the faction it sets. Both sections go on into the subjects
// the subject unlocks, each subject once.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/research_improvement_filter.h"

namespace Zorv {

class Entity;
class IResearchSubjectDefinition;
class ResearchFloatModifierTable;

struct ResearchInfoCard {
    using VisitedList = DynamicVector<const Entity*>;

    // The modifier lines and a gap, the improved lines, then the same for every subject the
    // subject unlocks.
    void PaintModifiers(Entity* subject);
    // One modifier line: the final value once every level is had or queued, else the value
    // now (blank at 0) and at the next level.
    void PaintModifierValue(Entity* subject, const ResearchFloatModifierTable& entry, const Char* nameStringId,
                            int numberFormat);
    // The entity types of the active player's race that pass the filter, by category.
    void PaintImprovedLines(const ResearchImprovementFilter& filter);
    // The unlock, research-victory and faction lines, then those of the unlocked subjects.
    void PaintUnlocks(Entity* subject);

    // The filter the definition's float modifiers describe; false when they describe none.
    static bool GetImprovementFilter(const IResearchSubjectDefinition& definition, ResearchImprovementFilter& filter);
    // The value of the entry at the level, with what the subject's prerequisites (and theirs)
    // contribute to the same modifier at their last levels.
    static float GetModifierValue(const IResearchSubjectDefinition& definition, const ResearchFloatModifierTable& entry,
                                  int level);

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

}  // namespace Zorv
