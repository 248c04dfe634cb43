// The whole entity card: the sections in the order of the card's lines. Each section decides
// from the entity's parts and the card's flags whether it applies; this routine only adds the
// gaps between groups of sections.
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/research/research_vocabulary.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/planet_details_card.h"

namespace Zorv {

namespace {

// A subject whose levels stop counting until its tier's labs exist again.
bool IsInactiveForLackOfLabs(const IResearchSubject& subject) {
    const IResearchSubjectDefinition* def = subject.GetDefinition();
    return def != nullptr && def->onlyWorksIfTierLabsExist && subject.m_CurrentLevel >= 1 &&
           !subject.IsTierReached(false);
}

int PlanetKnowledge(const Entity* planet, bool isVisible) {
    const Galaxy* galaxy = planet->GetGalaxy();
    if (isVisible || (galaxy != nullptr && galaxy->m_SensorSystem.IsEverythingVisible())) {
        return PlanetDetailsInfoCard::Visible;
    }
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    const PlayerOrbitBodyInfo* record = body != nullptr ? body->GetLocalPlayerOrbitBodyInfo() : nullptr;
    // Without a local player there is no record: the planet counts as unexplored.
    return record != nullptr && record->isExplored ? PlanetDetailsInfoCard::Explored
                                                   : PlanetDetailsInfoCard::Unexplored;
}

}  // namespace

void EntityInfoCard::Paint() {
    InfoCardPaintContext& paint = *paintContext;
    PaintHeader();
    PaintResearchLabsNeeded();
    PaintResearchPrerequisites();
    if (const IResearchSubject* subject = entity->GetIResearchSubjectPtr()) {
        const IResearchSubjectDefinition* def = subject->GetDefinition();
        const bool isArtifact = def != nullptr && def->m_ResearchField == ResearchField::Artifact;
        if (!isArtifact) {
            InfoCard::AddCategoryGap(paint);
            if (!IsInactiveForLackOfLabs(*subject)) {
                PaintResearchLevel();
                PaintResearchUpgradeCostAndTime();
                PaintResearchUpgradeProgress();
            }
        }
    }
    PaintPlanetType();
    if (!isDummy && entity->GetIPlanetPtr() != nullptr) {
        PlanetDetailsInfoCard(paintContext, entity).Paint(PlanetKnowledge(entity, isVisibleToActivePlayer));
    }
    PaintCanBuildPlanetModuleStatus();
    PaintCanRequestShipStatus();
    PaintScuttleProgress();
    PaintOrders();
    PaintCost();
    PaintBuildTime();
    PaintPlanetModuleSlots();
    PaintShipSlots();

    bool anyValue = PaintDurability();
    anyValue = PaintMaximumValues() || anyValue;
    anyValue = PaintDestructionReward() || anyValue;
    anyValue = PaintExperience() || anyValue;
    PaintStarBaseIncome();
    if (anyValue) InfoCard::AddCategoryGap(paint);

    PaintSquad();
    PaintAbilityPoints();
    if (PaintWeapons()) InfoCard::AddCategoryGap(paint);
    PaintAbilityDescriptions();
    PaintCounterDescription();
    if (entity->GetIStarPtr() != nullptr) PaintSpaceMineCount(paintContext, entity, alpha);
    PaintDescription();
}

}  // namespace Zorv
