// The planet card's record: a planet of the galaxy as the active player knows it (visible now,
// explored once, or never explored), painted section by section into the card's paint context:
// why the player cannot colonise it, allegiance, health and population, culture, tax, module
// slots, space mines, artifact level, bonuses, artifact and the envoys' relationship bonus.
// The bonus and artifact lines are also painted by the heads-up display's planet card, with
// the bonuses' descriptions.
#pragma once

#include "game/window/infocards/info_card_paint_context.h"

namespace Zorv {

class Entity;
class IPlanetBonusDefinition;

struct PlanetDetailsInfoCard {
    // What the active player knows of the planet.
    enum Knowledge : int { Visible = 1, Explored = 2, Unexplored = 3 };

    PlanetDetailsInfoCard(InfoCardPaintContext* paintContext, Entity* planet);

    // The whole card in its fixed order; two category gaps never follow each other.
    void Paint(int knowledge);

    // A starbase of the owner that prevents the planet's loss; whether it painted.
    bool PaintPlanetLossBlocked(int knowledge);
    void PaintColonizeBlocker(int knowledge);
    // The planet abilities of the minor faction holding the planet, coloured by whether the
    // active player's planet can use them now.
    void PaintMinorFactionAbilities();
    void PaintHealthAndPopulation(int knowledge);
    // Slot type 0 civilian, 1 tactical.
    void PaintModuleSlots(int slotType);
    void PaintTaxRate(int knowledge);
    void PaintArtifactLevel(int knowledge);
    // The planet's asteroids of the resource (1 metal, 2 crystal) with their extraction rates.
    void PaintResourceAsteroids(int knowledge, int resource);
    void PaintRelationshipBonus();

    // The bonuses the active player has uncovered, each with its non-zero values.
    void PaintPlanetBonuses(bool showDescriptions);
    void PaintBonusFloatValue(const IPlanetBonusDefinition& def, int modifierType, const char16_t* labelStringId,
                              int displayKind);
    void PaintBonusIntValue(const IPlanetBonusDefinition& def, int modifierType, const char16_t* labelStringId);
    // The artifact once known, else a hint that someone found an unknown one.
    void PaintArtifact();

    InfoCardPaintContext* paintContext = nullptr;
    Entity* planet = nullptr;
    float alpha = 1.0f;
};

}  // namespace Zorv
