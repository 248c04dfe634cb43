/*
 * Paints a planet's details into a hover card, one section after another, and narrows them by how
 * well the active player knows the planet. Paint checks planet and context once and then runs the
 * section painters in a fixed order; most of them dereference both without a further check. Each
 * painter tests knowledge or ownership for itself where its data needs it, and returns without a
 * line when it has nothing to show. Colour carries meaning throughout: positive and negative tell
 * gain from loss, often for numbers painted without their sign. Bonuses and the artifact also
 * depend on the artifact level the active player has reached.
 */
#include "game/window/infocards/planet_details_card.h"

#include <cmath>
#include <string>

#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/player_alliance.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/support/entity_display_name.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/entity/types/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// Bounds the per-player data read here: indices 0 to 9 are accepted, and -1 or anything from 10 on
// is treated as having no entry.
constexpr int kNormalPlayers = 10;

const PlayerSystem* GamePlayers() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }
// -1 stands for no active player, also when there is no game. Painters test for it before they
// compare owners, because -1 is the unowned planet's index too.
int ActiveIndex() {
    const PlayerSystem* players = GamePlayers();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}
const IPlayer* ActivePlayer() {
    const PlayerSystem* players = GamePlayers();
    const Entity* player = players != nullptr ? players->GetActivePlayer() : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

Color HullColour(float f, float alpha) { return g_HUDColor != nullptr ? g_HUDColor->GetHullColor(f, alpha) : Color{}; }

// A maximum of zero or less, or NaN, gives 0 instead of a division. The result is not clamped: 150
// of 100 gives 1.5.
float FractionOf(float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; }

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3. The text sits in one
// static buffer, so the returned pointer holds this number only until the next call.
const Char* RoundedText(float value) {
    static FixedString<64> text;
    text.Format(u"%d", static_cast<int>(std::lround(value)));
    return text.CStr();
}

// The highest ArtifactLevel stage the player has reached on the planet; -1 outside the normal
// players or without the path.
int ArtifactLevelOf(const IPlanet* planet, int playerIndex) {
    // Also -1 for a planet without upgrades. A result of 0 or more therefore proves that
    // planetUpgrade is set and the index is in range, which PaintArtifactLevel relies on.
    if (planet == nullptr || planet->planetUpgrade == nullptr || playerIndex < 0 || playerIndex >= kNormalPlayers) {
        return -1;
    }
    return planet->planetUpgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).GetHighestLevelReachedByPlayer(playerIndex);
}

// While this toggle is on, bonuses and artifacts are painted whatever artifact level has been
// reached.
bool AllEntitiesVisible() { return GetAllEntitiesVisibleToggle().value; }

}  // namespace

// Both pointers are borrowed and may be null, in which case Paint does nothing. Alpha is copied
// here, so a later change of the context's alpha does not reach this object's own colours.
PlanetDetailsInfoCard::PlanetDetailsInfoCard(InfoCardPaintContext* paintContext_, Entity* planet_)
    : paintContext(paintContext_), planet(planet_), alpha(paintContext_ != nullptr ? paintContext_->alpha : 1.0f) {}

void PlanetDetailsInfoCard::Paint(int knowledge) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // The one check for planet, its planet part and the context. The section painters count on it,
    // so a direct call to one of them needs the same conditions.
    if (part == nullptr || paintContext == nullptr) return;
    InfoCardPaintContext& paint = *paintContext;
    const bool visible = knowledge == Visible;
    const bool known = visible || knowledge == Explored;
    const bool owned = part->GetOwnerIndex() != -1;

    // At most one of the two warnings appears. When a star base keeps the planet from being lost,
    // the reason why it cannot be colonized is left out.
    if (!PaintPlanetLossBlocked(knowledge)) PaintColonizeBlocker(knowledge);
    if (visible && part->IsBeingLostToCulture()) {
        // Bad news for the owner's friends, good news for its enemies.
        const IPlayer* active = ActivePlayer();
        // Without an active player the planet counts as an enemy's, and the line takes the
        // positive colour.
        const bool friendly = active != nullptr && active->GetAlliance().IsFriendlyToPlayer(part->GetOwnerIndex());
        Line(paint, friendly ? InfoCardStringInfo::FormatStringID(
                                   u"IDS_PLANETDETAILSINFOCARD_CULTURETAKEOVERSTATUS_ALMOSTLOSTFRIENDLY",
                                   Hud(&HUDColor::negative, alpha))
                             : InfoCardStringInfo::FormatStringID(
                                   u"IDS_PLANETDETAILSINFOCARD_CULTURETAKEOVERSTATUS_ALMOSTLOSTENEMY",
                                   Hud(&HUDColor::positive, alpha)));
        InfoCard::AddCategoryGap(paint);
    }
    if (visible && owned) {
        // Allegiance is a fraction and serves twice: as the percentage shown and as the position
        // on the hull colour scale.
        InfoCard::PaintStringID(paint, u"IDSPlanetInfoCardAllegianceStatus",
                                Value(Percent(part->allegiance), HullColour(part->allegiance, alpha)));
        InfoCard::AddCategoryGap(paint);
    }
    // Takes no knowledge level: it asks which minor faction owner the active player knows of and
    // stops if there is none.
    PaintMinorFactionAbilities();
    PaintHealthAndPopulation(knowledge);
    if (visible) {
        // The culture of the player with the highest rate; nobody's (-1) shows nothing rather
        // than reading outside the ten entries.
        const OrbitBodyCultureInfo& culture = part->cultureInfo;
        const int leader = culture.highestCultureRatePlayerIndex;
        if (leader >= 0 && leader < kNormalPlayers) {
            // The stored rate is shown times ten, so 0.25 appears as 2.5. A rate of zero or less
            // paints no line.
            const float rate = culture.cultureRatePerConnectionPerPlayer[leader] * 10.0f;
            if (rate > 0.0f) {
                Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_PLANETDETAILSINFOCARD_CULTURE",
                                                               Value(OneDecimal(rate), Hud(&HUDColor::positive, alpha))));
            }
        }
    }
    PaintTaxRate(knowledge);
    GapIfNeeded(paint);
    if (visible && owned) {
        // Tactical slots (1) come before civilian ones (0).
        PaintModuleSlots(1);
        PaintModuleSlots(0);
    }
    PaintSpaceMineCount(paintContext, planet, alpha);
    PaintArtifactLevel(knowledge);
    GapIfNeeded(paint);
    // Each call walks the whole asteroid list and paints one resource, which groups all metal
    // lines (1) above all crystal lines (2) whatever their order in the list.
    PaintResourceAsteroids(knowledge, 1);
    PaintResourceAsteroids(knowledge, 2);
    GapIfNeeded(paint);
    if (known) {
        // False leaves out the long descriptions; name and values of each bonus are still painted.
        PaintPlanetBonuses(false);
        PaintArtifact();
        GapIfNeeded(paint);
    }
    PaintRelationshipBonus();
}

// Returns true when a warning was painted, which makes Paint skip the colonize reason. The first
// star base of the owner that has the property is enough, so at most one is named.
bool PlanetDetailsInfoCard::PaintPlanetLossBlocked(int knowledge) {
    const IPlanet* part = planet->GetIPlanetPtr();
    const int owner = part->GetOwnerIndex();
    if (knowledge != Visible || owner == -1) return false;
    const IOrbitBody* body = planet->GetIOrbitBodyPtr();
    // The owner's index is checked before Get(owner) is dereferenced in the loop below.
    if (body == nullptr || !body->GetPlayerOrbitBodyInfos().IsIndexValid(owner)) return false;
    for (const Entity* starBase : body->GetPlayerOrbitBodyInfos().Get(owner)->ownedStarBases) {
        const IStarBase* base = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
        if (base == nullptr || !base->HasUpgradeBoolProperty(StarBaseUpgradeBoolPropertyType::CanPreventPlanetLossByBombing)) {
            continue;
        }
        FixedString<256> text;
        // Held in a local because the format call receives a bare pointer into this string.
        const std::u16string name = GetEntityDisplayName(starBase);
        FormatTextSafely(text, Text(u"IDSPlanetInfoCardPlanetLossBlockedByStarBase"), {name.c_str()});
        InfoCard::PaintMultiLineText(*paintContext, text.CStr(), Hud(&HUDColor::negative, alpha));
        InfoCard::AddCategoryGap(*paintContext);
        return true;
    }
    return false;
}

void PlanetDetailsInfoCard::PaintColonizeBlocker(int knowledge) {
    const IPlanet* part = planet->GetIPlanetPtr();
    if (knowledge != Visible && knowledge != Explored) return;
    const int active = ActiveIndex();
    // One's own planet needs no reason, and without an active player there is nobody to ask for.
    if (active == -1 || part->GetOwnerIndex() == active) return;
    FixedString<512> text;
    switch (part->CanColonize(active, true)) {
        case ColonizeStatus::NotColonizable: {
            // The mesh info with the type's name belongs to the concrete Planet class, not to the
            // IPlanet part, hence the cast. If it fails, the message is still painted, with no
            // type name to look up.
            const Planet* type = dynamic_cast<const Planet*>(planet);
            const IPlanetDefinition::MeshInfo* mesh = type != nullptr ? type->GetMeshInfo() : nullptr;
            FormatTextSafely(text, Text(u"IDS_PLANETDETAILSINFOCARD_CANNOTCOLONIZEASPLANETISNOTCOLONIZABLE"),
                             {Text(mesh != nullptr ? mesh->typeNameStringID.CStr() : u"")});
            break;
        }
        case ColonizeStatus::NeedPrerequisiteResearch: {
            // The subject that makes the planet's type colonizable; none gives an empty name.
            const Entity* subject = part->FindColonizeResearchSubject(active);
            const IResearchSubject* research = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
            const IResearchSubjectDefinition* def = research != nullptr ? research->GetDefinition() : nullptr;
            FormatTextSafely(text, Text(u"IDS_PLANETDETAILSINFOCARD_CANNOTCOLONIZEASREQUIRESRESEARCH"),
                             {def != nullptr ? Text(def->nameStringID.CStr()) : u""});
            break;
        }
        case ColonizeStatus::HasTakeoverCulture:
            text = Text(u"IDS_PLANETDETAILSINFOCARD_CANNOTCOLONIZEASHASCULTURETAKEOVER");
            break;
        case ColonizeStatus::HasDebuff:
            text = Text(u"IDS_PLANETDETAILSINFOCARD_CANNOTCOLONIZEASHASDEBUFF");
            break;
        case ColonizeStatus::BlockedByEnemyStarBase:
            text = Text(u"IDS_PLANETDETAILSINFOCARD_CANNOTCOLONIZEASBLOCKEDBYENEMYSTARBASE");
            break;
        default:
            // Any other status, including one that allows colonizing, leaves before the painting
            // below, so neither an empty line nor a gap is added.
            return;
    }
    InfoCard::PaintMultiLineText(*paintContext, text.CStr(), Hud(&HUDColor::negative, alpha));
    InfoCard::AddCategoryGap(*paintContext);
}

void PlanetDetailsInfoCard::PaintMinorFactionAbilities() {
    const int active = ActiveIndex();
    const IMinorFactionOwned* minor = planet->GetIMinorFactionOwnedPtr();
    // Uses the owner as known to the active player, so a faction owner that player does not know
    // of is not given away.
    const int faction = minor != nullptr ? minor->GetMinorFactionOwnerIndexKnownTo(active) : -1;
    if (faction == -1) return;
    InfoCardPaintContext& paint = *paintContext;
    InfoCard::PaintText(paint, Text(u"IDS_INFOCARD_STRINGINFO_MINORFACTIONABILITIESHEADER"), Hud(&HUDColor::normal, alpha));

    // The faction's player names its definition in the gameplay constants' minor-faction list.
    const PlayerSystem* players = GamePlayers();
    const Entity* factionEntity = players != nullptr ? players->GetPlayer(faction) : nullptr;
    const IPlayer* factionPlayer = factionEntity != nullptr ? factionEntity->GetIPlayerPtr() : nullptr;
    if (factionPlayer == nullptr || g_GameplayConstants == nullptr) return;
    const auto& definitions = g_GameplayConstants->lesserholdsData.minorFactionPlayerDefs;
    const int definition = factionPlayer->minorFactionPlayerDefIndex;
    // The index comes from the player and is checked at both ends before it selects a definition.
    // Without a matching definition there are no ability names to list.
    if (definition < 0 || definition >= static_cast<int>(definitions.size())) return;
    const IAbilityContainerDef& names = definitions[static_cast<size_t>(definition)].planetAbilities;

    const IPlayerOwned* owned = planet->GetIPlayerOwnedPtr();
    // Testing active against -1 first matters: an unknown owner of -1 would otherwise equal a
    // missing active player and count as owned by it.
    const bool ownedByActive = active != -1 && owned != nullptr && owned->GetPlayerOwnerIndexKnownTo(active) == active;
    const IAbilityContainer* container = planet->GetIAbilityContainerPtr();
    const EntitySystem* registry = GetRegistry();
    bool painted = false;
    for (int slot = 0; slot < IAbilityContainerDef::MaxNumAbilities; ++slot) {
        const EntityDefName& name = names.abilities[slot];
        // An unnamed slot is skipped rather than ending the loop, so names after a gap are still
        // listed.
        if (name.GetName()[0] == 0) continue;
        // The neutral colour stays unless the active player owns the planet and the planet really
        // has this ability; only then is there a cooldown to report.
        Color colour = Hud(&HUDColor::playerColorNPC, alpha);
        if (ownedByActive && container != nullptr) {
            const Entity* found = container->GetAbility(container->FindAbilityIndex(name));
            const IAbility* ability = found != nullptr ? found->GetIAbilityPtr() : nullptr;
            if (ability != nullptr) {
                const IAbilityDef* def = ability->GetAbilityDef();
                const bool passive = def != nullptr && def->useCostType == UseCostType::Passive;
                // Recovery runs up to 1 when the cooldown is over: 0.4 leaves 0.6 and counts as
                // cooling down, 1.0 leaves 0 and does not.
                const bool coolingDown =
                    1.0f - ability->GetCurrentCooldownRecoveryPerc(UISimulationContext::UI) > 0.0f;
                // A passive ability, or one whose level is below 0, takes the positive colour
                // whatever its cooldown says.
                const bool ready = passive || ability->GetLevel(UISimulationContext::UI) < 0 || !coolingDown;
                colour = ready ? Hud(&HUDColor::positive, alpha) : Hud(&HUDColor::negative, alpha);
            }
        }
        // The name is read from the registry's dummy entity for the definition, not from the
        // planet's container, so an ability is listed even where the planet does not hold it.
        const Entity* display = registry != nullptr ? registry->GetDummyEntity(name, -1) : nullptr;
        const IAbility* shown = display != nullptr ? display->GetIAbilityPtr() : nullptr;
        const IAbilityDef* shownDef = shown != nullptr ? shown->GetAbilityDef() : nullptr;
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_STRINGINFO_MINORFACTIONABILITYNAME", colour,
                        Value(Text(shownDef != nullptr ? shownDef->nameStringID.CStr() : u""), colour)));
        painted = true;
    }
    // The gap follows only if at least one named slot was painted; a list of empty slots adds
    // none.
    if (painted) InfoCard::AddCategoryGap(paint);
}

void PlanetDetailsInfoCard::PaintHealthAndPopulation(int knowledge) {
    const IPlanet* part = planet->GetIPlanetPtr();
    if (knowledge != Visible || part->GetOwnerIndex() == -1) return;
    const float maxHealth = part->GetMaxHealth();
    // The current value is coloured by its share of the maximum, the maximum itself in the normal
    // colour. Health 1500 of 2000 is coloured at 0.75; a maximum of 0 is coloured at 0.
    Line(*paintContext,
         InfoCardStringInfo::FormatStringID(
             u"IDS_PLANETDETAILSINFOCARD_PLANETHEALTH",
             Value(RoundedText(part->health), HullColour(FractionOf(part->health, maxHealth), alpha)),
             Value(RoundedText(maxHealth), Hud(&HUDColor::normal, alpha))));
    PlanetPopulationInfo population;
    // Without upgrades the info keeps the values it was constructed with, and FractionOf covers a
    // maximum of zero.
    if (part->planetUpgrade != nullptr) part->planetUpgrade->GetPopulationInfo(population);
    const float present = part->resources.population;
    Line(*paintContext,
         InfoCardStringInfo::FormatStringID(
             u"IDS_PLANETDETAILSINFOCARD_PLANETPOPULATION",
             Value(RoundedText(present), HullColour(FractionOf(present, population.maxPopulation), alpha)),
             Value(RoundedText(population.maxPopulation), Hud(&HUDColor::normal, alpha))));
}

void PlanetDetailsInfoCard::PaintModuleSlots(int slotType) {
    const IPlanet* part = planet->GetIPlanetPtr();
    // A missing part counts as 0 slots, so the line is painted with zeros instead of being
    // dropped. Used slots come from the modules, available ones from the planet's upgrades.
    const float used = part->modules != nullptr ? part->modules->GetUsedModuleSlotCount(slotType, true) : 0.0f;
    const float available =
        part->planetUpgrade != nullptr ? part->planetUpgrade->GetMaxModuleSlotCount(slotType, false) : 0.0f;
    // 1 means tactical; any other value is labelled civilian, so a new slot type would need its
    // own label here.
    const Char* type = slotType == 1 ? u"IDS_PLANETUPGRADEMODULESLOTTYPE_TACTICAL" : u"IDS_PLANETUPGRADEMODULESLOTTYPE_CIVILIAN";
    const InfoCardStringInfo typeText = Value(Text(type), Hud(&HUDColor::normal, alpha));
    const InfoCardStringInfo usedText = Value(NoDecimals(used), Hud(&HUDColor::highlight, alpha));
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_PLANETDETAILSINFOCARD_MODULESLOTS", typeText, usedText,
                                                           Value(NoDecimals(available), Hud(&HUDColor::normal, alpha))));
}

void PlanetDetailsInfoCard::PaintTaxRate(int knowledge) {
    const IPlanet* part = planet->GetIPlanetPtr();
    if (knowledge != Visible || part->GetOwnerIndex() == -1) return;
    const PlanetTaxIncomeInfo info = part->resources.GetTaxIncomeInfo();
    // The tax rate scales the base income alone; allegiance, corruption and the faction scalar
    // then reduce or raise base and bonus together, and incomeBonus is added untouched by them.
    // Rate 1, base 5, bonus 1, allegiance 0.8, corruption scalar 0.9, faction scalar 1 and
    // incomeBonus 0.5 give 6 * 0.8 * 0.9 + 0.5 = 4.82.
    float v = (info.taxRateScalar * info.baseTaxIncome + info.bonusTaxIncome) * info.allegiance * info.corruptionScalar *
                  info.minorFactionIncomeScalar +
              info.incomeBonus;
    // Applied after the sum, so the income speed scales the flat bonus as well.
    v *= PlanetIncome::IncomeSpeedScalar(planet);
    bool good = v >= 0.0f;
    // Theft reduces a gain but not a loss: with a scalar of 0.5, an income of 4 becomes 2 while -4
    // stays -4. The sign is tested again afterwards because the scalar could change it.
    if (v >= 0.0f) {
        v *= info.productionNotStolenScalar;
        good = v >= 0.0f;
    }
    // The amount is painted without its sign, so an income of -2 reads 2.0 and only the negative
    // colour marks it as a loss.
    Line(*paintContext,
         InfoCardStringInfo::FormatStringID(
             u"IDS_PLANETDETAILSINFOCARD_TAXRATE",
             Value(OneDecimal(std::fabs(v)), Hud(good ? &HUDColor::positive : &HUDColor::negative, alpha))));
}

void PlanetDetailsInfoCard::PaintArtifactLevel(int knowledge) {
    if (knowledge != Visible && knowledge != Explored) return;
    const IPlanet* part = planet->GetIPlanetPtr();
    const int active = ActiveIndex();
    // A negative level ends here for a missing upgrade or an invalid player as well, which is why
    // the next line can use planetUpgrade without a check.
    if (ArtifactLevelOf(part, active) < 0) return;
    const float f = part->planetUpgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).GetArtifactLevelPerc(active);
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_PLANETUPGRADEINFOCARD_ARTIFACTLEVEL",
                                                           Value(Percent(f), HullColour(f, alpha))));
}

// Resource 1 is metal and 2 is crystal; the value filters the asteroids and picks the icon.
void PlanetDetailsInfoCard::PaintResourceAsteroids(int knowledge, int resource) {
    if (knowledge != Visible && knowledge != Explored) return;
    const IPlanet* part = planet->GetIPlanetPtr();
    const PlayerSystem* players = GamePlayers();
    const Entity* activePlayer = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* active = ActivePlayer();
    const Galaxy* galaxy = planet->GetGalaxy();
    for (const Entity* asteroidEntity : part->resources.resourceAsteroids) {
        const IResourceAsteroid* asteroid = asteroidEntity != nullptr ? asteroidEntity->GetIResourceAsteroidPtr() : nullptr;
        if (asteroid == nullptr || asteroid->GetResource() != resource) continue;
        // An extractor the active player has not seen yet counts as none.
        const Entity* extractor = asteroid->extractor;
        if (extractor != nullptr && galaxy != nullptr && !galaxy->m_SensorSystem.IsVisibleToLocalPlayer(extractor)) {
            extractor = nullptr;
        }
        // The name's colour tells the extractor's state: normal for none, the owner's display
        // colour on a visible planet, and the subdued colour on one that is merely explored, where
        // the owner is not shown.
        Color name = Hud(&HUDColor::normal, alpha);
        bool friendly = false;
        if (extractor != nullptr) {
            if (knowledge == Visible) {
                name = g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(extractor, alpha) : Color{};
                const int owner = GetPlayerOwnerIndex(extractor);
                // One's own extractor is accepted before the alliance is asked. An extractor
                // without an owner (-1) is never friendly.
                friendly = active != nullptr && owner != -1 &&
                           (owner == ActiveIndex() || active->GetAlliance().IsFriendlyToPlayer(owner));
            } else {
                name = Hud(&HUDColor::subValue, alpha);
            }
        }
        // Computed for the active player even when no extractor is known, so an asteroid keeps its
        // line with whatever rate results.
        const float rate = GetResourceAsteroidIncome(asteroidEntity, activePlayer);
        // Friendly is set only on a visible planet, so an explored one shows its rates subdued
        // even when they are above zero.
        const Color rateColour = Hud(friendly && rate > 0.0f ? &HUDColor::positive : &HUDColor::subValue, alpha);
        Brush* icon = GetHUDSkinBrush(FindHUDSkinBrush(resource == 1 ? u"ResourceInfoCardIconMetal" : u"ResourceInfoCardIconCrystal"));
        const InfoCardStringInfo nameText = Value(Text(u"IDS_PLANETDETAILSINFOCARD_ASTEROIDNAME"), name);
        Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_PLANETDETAILSINFOCARD_RESOURCEASTEROID",
                                                               InfoCardStringInfo(icon), nameText,
                                                               Value(TwoDecimals(rate), rateColour)));
    }
}

void PlanetDetailsInfoCard::PaintRelationshipBonus() {
    const IPlanet* part = planet->GetIPlanetPtr();
    const int active = ActiveIndex();
    for (const PlanetaryEnvoyBonusInfo& envoy : part->planetaryEnvoyInfo) {
        // Finds the active player's own entry. The return further down ends the search at the
        // first match, even when its bonus is not above zero and nothing was painted.
        if (envoy.playerIndex != active) continue;
        if (envoy.bonus > 0.0f) {
            Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_PLANETDETAILSINFOCARD_RELATIONSHIPBONUS",
                                                                   Value(TwoDecimals(envoy.bonus), Hud(&HUDColor::positive, alpha))));
            InfoCard::AddCategoryGap(*paintContext);
        }
        return;
    }
}

// ---- Bonuses and artifact

namespace {

// One paintable modifier. isFloat tells whether type indexes the definition's float or integer
// values, two separate numberings, so the same number means different modifiers in each. display
// is the format passed to DisplayText: 0 whole, 2 percent, anything else one decimal, as with the
// 4 of the tax income. Integer rows do not use it.
struct BonusLine {
    bool isFloat;
    int type;
    const Char* label;
    int display;
};

using F = PlanetBonusFloatModifierType;
using I = PlanetBonusIntModifierType;

// The order here is the order of the lines on the card, and a modifier without a row is never
// painted. A new modifier therefore needs a row, and also an entry in IsBadWhenPositive if a
// larger value hurts the owner.
constexpr BonusLine kBonusLines[] = {
    {true, F::AdditiveCultureSpreadPerc, u"IDSPlanetBonusValueAdditiveCultureSpreadPerc", 2},
    {true, F::AdditivePopulation, u"IDSPlanetBonusValueAdditivePopulation", 0},
    {true, F::AdditivePlanetHealth, u"IDSPlanetBonusValueAdditivePlanetHealth", 0},
    {true, F::AdditiveSlotsCivilian, u"IDSPlanetBonusValueAdditiveSlotsCivilian", 0},
    {true, F::AdditiveSlotsTactical, u"IDSPlanetBonusValueAdditiveSlotsTactical", 0},
    {true, F::AdditiveTaxIncome, u"IDSPlanetBonusValueAdditiveTaxIncome", 4},
    {true, F::AdditiveTradeIncomePerc, u"IDSPlanetBonusValueAdditiveTradeIncomePerc", 2},
    {true, F::MaxAllegiancePercBonus, u"IDSPlanetBonusValueMaxAllegiancePercBonus", 2},
    {true, F::MetalIncomePerc, u"IDSPlanetBonusValueMetalIncomePerc", 2},
    {true, F::CrystalIncomePerc, u"IDSPlanetBonusValueCrystalIncomePerc", 2},
    {true, F::GravityWellRadiusPerc, u"IDSPlanetBonusValueGravityWellRadiusPerc", 2},
    {true, F::ModuleBuildCostPerc, u"IDSPlanetBonusValueModuleBuildCostPerc", 2},
    {true, F::ModuleBuildRatePerc, u"IDSPlanetBonusValueModuleBuildRatePerc", 2},
    {true, F::PlanetUpgradeBuildCostPerc, u"IDSPlanetBonusValuePlanetUpgradeBuildCostPerc", 2},
    {true, F::PlanetUpgradeBuildRatePerc, u"IDSPlanetBonusValuePlanetUpgradeBuildRatePerc", 2},
    {true, F::PopulationGrowthPerc, u"IDSPlanetBonusValuePopulationGrowthPerc", 2},
    {true, F::BombingDamageAsDamageTargetAdjustment, u"IDSPlanetBonusValueBombingDamage", 2},
    {true, F::ShipBuildCostAdjustment, u"IDSPlanetBonusValueShipCost", 2},
    {true, F::WeaponDamageAtGravityWellMultiplier, u"IDSPlanetBonusValueWeaponDamage", 2},
    {false, I::ModuleConstructors, u"IDSPlanetBonusValueModuleConstructors", 0},
    {false, I::MaxSpaceMines, u"IDSPlanetBonusValueMaxSpaceMines", 0},
    {false, I::MaxStarbases, u"IDSPlanetBonusValueMaxStarbases", 0},
};

// For these a larger value costs the owner.
bool IsBadWhenPositive(int type) {
    // Holds float modifier types only. Integer types have their own numbering and must not be
    // passed in, as an equal number could match by accident.
    return type == F::BombingDamageAsDamageTargetAdjustment || type == F::ModuleBuildCostPerc ||
           type == F::PlanetUpgradeBuildCostPerc || type == F::ShipBuildCostAdjustment;
}

const Char* DisplayText(float value, int display) {
    static FixedString<64> text;
    switch (display) {
        case 0:
            // Cuts the fraction off for the magnitudes passed in here: 12.9 shows as 12, and 0.4
            // as 0.
            text.Format(u"%d", static_cast<int>(std::floor(value)));
            break;
        case 2:
            return Percent(value);
        default:
            text.Format(u"%.1f", static_cast<double>(value));
            break;
    }
    return text.CStr();
}

// Null without an entity or a HUD part. The line built from it is still painted.
Brush* SmallIcon(const Entity* entity) {
    const IHUD* hud = entity != nullptr ? entity->GetIHUDPtr() : nullptr;
    return hud != nullptr ? hud->GetSmallHudIcon() : nullptr;
}

}  // namespace

void PlanetDetailsInfoCard::PaintPlanetBonuses(bool showDescriptions) {
    const IPlanet* part = planet->GetIPlanetPtr();
    if (part == nullptr || part->bonuses == nullptr) return;
    // Read once for the whole list; -1 when the active player has no level here.
    const int reached = ArtifactLevelOf(part, ActiveIndex());
    for (const Entity* bonusEntity : part->bonuses->bonuses) {
        const IPlanetBonus* bonus = bonusEntity != nullptr ? bonusEntity->GetIPlanetBonusPtr() : nullptr;
        const IPlanetBonusDefinition* def = bonus != nullptr ? bonus->GetDefinition() : nullptr;
        if (def == nullptr) continue;
        // A bonus stays hidden until its level is reached: needing 2 with 1 reached, it is
        // skipped. With -1 reached, one needing 0 is hidden as well, while one needing -1 is
        // shown.
        if (bonus->upgradeLevelNeeded > reached && !AllEntitiesVisible()) continue;
        Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_PLANETDETAILSINFOCARD_PLANETBONUS",
                                                               InfoCardStringInfo(SmallIcon(bonusEntity)),
                                                               Value(Text(def->nameStringID.CStr()), Hud(&HUDColor::normal, alpha))));
        // The whole table is tried for each bonus. The two value painters drop modifiers that are
        // zero, so the card lists just those the definition sets.
        for (const BonusLine& line : kBonusLines) {
            if (line.isFloat) {
                PaintBonusFloatValue(*def, line.type, line.label, line.display);
            } else {
                PaintBonusIntValue(*def, line.type, line.label);
            }
        }
        if (showDescriptions) {
            InfoCard::PaintMultiLineText(*paintContext, Text(def->descStringID.CStr()), Hud(&HUDColor::highlight, alpha));
        }
        InfoCard::AddCategoryGap(*paintContext);
    }
}

void PlanetDetailsInfoCard::PaintBonusFloatValue(const IPlanetBonusDefinition& def, int modifierType,
                                                 const Char* labelStringId, int displayKind) {
    // The type is checked before it indexes floatBonus; a type out of range paints nothing.
    if (modifierType < 0 || modifierType >= F::Count) return;
    const float v = def.floatBonus[modifierType];
    if (v == 0.0f) return;
    // Zero has already left, so the value is clearly a gain or a loss. A build cost of -0.1 is
    // good and a population bonus of -0.1 is bad, though both print the same magnitude.
    const bool good = IsBadWhenPositive(modifierType) ? v < 0.0f : v > 0.0f;
    // The sign shows only in the colour.
    Line(*paintContext,
         InfoCardStringInfo::FormatStringID(
             u"IDS_PLANETDETAILSINFOCARD_PLANETBONUSVALUE", Value(Text(labelStringId), Hud(&HUDColor::normal, alpha)),
             Value(DisplayText(std::fabs(v), displayKind), Hud(good ? &HUDColor::positive : &HUDColor::negative, alpha))));
}

void PlanetDetailsInfoCard::PaintBonusIntValue(const IPlanetBonusDefinition& def, int modifierType,
                                               const Char* labelStringId) {
    if (modifierType < 0 || modifierType >= I::Count) return;
    const int n = def.intBonus[modifierType];
    if (n == 0) return;
    // The number is passed on with its sign, unlike the float values, and more is better for all
    // integer modifiers listed in the table.
    Line(*paintContext, InfoCardStringInfo::FormatStringID(
                            u"IDS_PLANETDETAILSINFOCARD_PLANETBONUSVALUE",
                            Value(Text(labelStringId), Hud(&HUDColor::normal, alpha)),
                            Value(IntToString(n), Hud(n > 0 ? &HUDColor::positive : &HUDColor::negative, alpha))));
}

void PlanetDetailsInfoCard::PaintArtifact() {
    const IPlanet* part = planet->GetIPlanetPtr();
    const PlanetArtifacts* artifacts = part != nullptr ? part->artifacts : nullptr;
    if (artifacts == nullptr) return;
    const int active = ActiveIndex();
    const bool hasArtifact = artifacts->artifactDefName.IsValid();
    // Reaching exactly the artifact's level is enough: level 2 needs 2, and 1 does not do. Without
    // an active player nothing counts as known.
    const bool known = active != -1 && hasArtifact && ArtifactLevelOf(part, active) >= artifacts->artifactLevel;
    // The visibility toggle replaces the level test but not the test for an artifact, so a planet
    // without one never enters this branch.
    if (known || (hasArtifact && AllEntitiesVisible())) {
        const IPlayer* player = ActivePlayer();
        // The artifact's definition name is looked up among the active player's research subjects,
        // which supply its icon, name and description. If none is found, nothing is painted, not
        // even the unknown-artifact text.
        const Entity* subjectEntity =
            player != nullptr ? player->GetResearch().FindResearchSubject(artifacts->artifactDefName) : nullptr;
        const IResearchSubject* subject = subjectEntity != nullptr ? subjectEntity->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
        if (def == nullptr) return;
        Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_PLANETDETAILSINFOCARD_PLANETBONUS",
                                                               InfoCardStringInfo(SmallIcon(subjectEntity)),
                                                               Value(Text(def->nameStringID.CStr()), Hud(&HUDColor::positive, alpha))));
        InfoCard::PaintMultiLineText(*paintContext, Text(def->descriptionStringID.CStr()), Hud(&HUDColor::highlight, alpha));
        InfoCard::AddCategoryGap(*paintContext);
    } else if (artifacts->hasArtifactBeenDiscoveredByAnyPlayer) {
        // Somebody has discovered the artifact, but the active player has not reached its level:
        // the card says that there is one without naming it. An undiscovered artifact paints
        // nothing, so the card does not hint at it.
        InfoCard::PaintMultiLineText(*paintContext, Text(u"IDS_PLANETDETAILSINFOCARD_UNKNOWNARTIFACT"),
                                     Hud(&HUDColor::negative, alpha));
        InfoCard::AddCategoryGap(*paintContext);
    }
}

}  // namespace Zorv
