/*
 * Paints the parts of an entity's hover card: header, durability, experience, abilities, starbase
 * income, scuttling, mines and orders. The constructor works out once whether the entity is a
 * dummy, whether the active player owns it and whether he sees it, and the painters decide from
 * these flags and the entity's interfaces if they apply. Most of them return without painting when
 * they do not, so they can be called for entities of different kinds. Text is looked up by
 * identifier, values are wrapped in coloured pieces, and the finished line goes to the shared
 * paint context, so the order of the calls is the order on the card. The card owns neither the
 * entity nor the context.
 */
#include "game/window/infocards/entity_info_card.h"

#include "game/entity/interfaces/motion/entity_order_queries.h"

#include <cmath>
#include <string>

#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/ships/experience_level_float_table.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_constants.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// The session's players, null when no game is running. PlayersOf instead reaches them through an
// entity's galaxy.
const PlayerSystem* GamePlayers() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

int ActiveIndexOf(const PlayerSystem* players) { return players != nullptr ? players->GetActivePlayerIndex() : -1; }

// Null for an entity outside a galaxy, which includes the dummies.
const PlayerSystem* PlayersOf(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    return galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
}

// Negative indices are turned away before the lookup, so an entity without an owner simply yields
// no player.
IPlayer* PlayerAt(const PlayerSystem* players, int index) {
    if (players == nullptr || index < 0) return nullptr;
    Entity* player = players->GetPlayer(index);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

}  // namespace

// ---- Record

EntityInfoCard::EntityInfoCard(InfoCardPaintContext* paintContext_, Entity* entity_, Entity* builder_,
                               bool showNextLevel_, int userInputId_, int secondaryUserInputId_)
    : paintContext(paintContext_),
      entity(entity_),
      builder(builder_),
      showNextLevel(showNextLevel_),
      userInputId(userInputId_),
      secondaryUserInputId(secondaryUserInputId_) {
    // The painters dereference the entity, so a non-null one is a precondition. The null tests
    // that follow only carry the constructor itself past the assertion.
    ZV_ASSERT_MSG(entity != nullptr, u"entity");
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    // An entity outside a galaxy stands for its definition, not for something in play. It has no
    // present hull, owner or orders worth showing, so most painters skip it and
    // PaintAbilityDescriptions serves it alone.
    isDummy = galaxy == nullptr;
    const int active = ActiveIndexOf(GamePlayers());
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    // The test against -1 comes first so that, without an active player, an entity whose owner
    // index is also -1 is not taken for ours.
    isOwnedByActivePlayer = active != -1 && owned != nullptr && owned->GetPlayerIndex() == active;
    // A dummy has no sensor system to ask and counts as not visible.
    isVisibleToActivePlayer = galaxy != nullptr && galaxy->m_SensorSystem.IsVisibleToLocalPlayer(entity);
    // Copied once, so a later change of the context's alpha does not reach a card already built.
    // Without a context the card is opaque.
    alpha = paintContext != nullptr ? paintContext->alpha : 1.0f;
}

// Maps the context's fields by position: targetFlag becomes showNextLevel and userInputParameter
// becomes the secondary input. A change to the constructor's parameter order has to be repeated
// here.
EntityInfoCard EntityInfoCard::FromContext(InfoCardPaintContext* paint, const DetailedInfoCardContext& context) {
    return EntityInfoCard(paint, context.m_pTarget, context.builder, context.targetFlag, context.userInputId,
                          context.userInputParameter);
}

// An entity under the cursor has no builder, shows its present level and carries no key bindings,
// hence the two -1.
EntityInfoCard EntityInfoCard::ForEntityUnderCursor(InfoCardPaintContext* paint, Entity* entity) {
    return EntityInfoCard(paint, entity, nullptr, false, -1, -1);
}

// ---- Header and text operations

int EntityInfoCard::GetHeaderLevel() const {
    // -1 means that the header shows no level. The parts are tried one after another without else,
    // so if an entity had several of them, the last one that yields a level would win.
    int level = -1;
    if (isDummy) return level;
    // Levels are stored from 0 and shown from 1: a new ship at level 0 reads as level 1.
    if (const ICapitalShip* ship = entity->GetICapitalShipPtr()) level = ship->GetExperienceLevel() + 1;
    if (const ITitan* titan = entity->GetITitanPtr()) level = titan->GetExperienceLevel() + 1;
    if (const IAbility* ability = entity->GetIAbilityPtr()) {
        const IAbilityDef* def = ability->GetAbilityDef();
        using Source = IAbilityDef::LevelSourceType;
        const int source = def != nullptr ? def->m_levelSourceType : Source::Invalid;
        // Only these three level sources give an ability a level in the header; with another
        // source, or without a definition, the value found so far stays.
        if (source == Source::Intrinsic || source == Source::StarBaseUpgradeLevel ||
            source == Source::TitanUpgradeLevel) {
            level = ability->GetLevel(UISimulationContext::UI) + 1;
        }
    }
    if (const ITitanUpgrade* upgrade = entity->GetITitanUpgradePtr()) {
        // An upgrade shows the level its next stage will bring, not the one it has. After the last
        // stage there is no next one and no level is shown.
        const TitanUpgradeStageDef* next = upgrade->GetNextStageDef();
        if (next != nullptr) {
            constexpr TitanUpgradePropertyType::Enum kLevels[] = {
                TitanUpgradePropertyType::AbilityALevel, TitanUpgradePropertyType::AbilityBLevel,
                TitanUpgradePropertyType::AbilityCLevel, TitanUpgradePropertyType::AbilityDLevel};
            // The first positive property in the order A to D decides. With values 0, 2, 0, 0 the
            // level is 2. It is not raised by one, since a stage's value is already the number to
            // show.
            for (TitanUpgradePropertyType::Enum property : kLevels) {
                const float value = next->propertyValues[property];
                if (value > 0.0f) {
                    level = static_cast<int>(value);
                    break;
                }
            }
        }
    }
    return level;
}

void EntityInfoCard::PaintHeader() {
    // An entity without a HUD part gets neither header nor gap.
    if (entity->GetIHUDPtr() == nullptr) return;
    const int level = GetHeaderLevel();
    // Declared outside the condition because its characters are still needed in the header call
    // below. When there is no level a null pointer is passed instead, so the buffer's content does
    // not matter.
    FixedString<256> levelText;
    // The level text is data: its one integer goes in through the safe formatter.
    if (level != -1) FormatTextSafely(levelText, Text(u"IDS_INFOCARD_ENTITYLEVEL"), {IntToString(level)});
    const std::u16string name = GetEntityDisplayName(entity);
    InfoCard::PaintEntityHeaderWithHUDIcon(*paintContext, entity, name.c_str(), level != -1 ? levelText.CStr() : nullptr);
    InfoCard::AddCategoryGap(*paintContext);
}

// Puts the class descriptor after the first word of the type name: with a descriptor X, "Light
// Frigate" becomes "Light X Frigate", and the single word "Scout" becomes "Scout X". The result is
// appended to what the destination already holds, so a fresh name needs an empty buffer.
void InsertClassDescriptor(FixedString<256>& destination, const Char* typeName) {
    const Char* descriptor = Text(u"IDS_CLASSDESCRIPTOR");
    const auto append = [&destination](const Char* text) { StringLibrary::Concatenate(destination.GetBuffer(), text); };
    bool first = true;
    // A null name is read as an empty one and takes the path for names without words.
    const Char* at = typeName != nullptr ? typeName : u"";
    while (*at != 0) {
        while (*at == u' ') ++at;
        // Trailing spaces lead here: the end is reached without another word, and nothing more is
        // appended.
        if (*at == 0) break;
        const Char* end = at;
        while (*end != 0 && *end != u' ') ++end;
        // The word is copied because the append step needs terminated text, while in the type name
        // it may be followed by a space. Runs of spaces shrink to one on the way.
        const std::u16string word(at, end);
        if (first) {
            append(word.c_str());
            append(u" ");
            append(descriptor);
            first = false;
        } else {
            append(u" ");
            append(word.c_str());
        }
        at = end;
    }
    // No word was found, so the name is appended as it stands, followed by the descriptor. An
    // empty or null name gives a space and the descriptor.
    if (first) {
        append(typeName != nullptr ? typeName : u"");
        append(u" ");
        append(descriptor);
    }
}

// Gives the text to print before the item at the index. For three items it is nothing before item
// 0, the middle separator before item 1 and the last separator before item 2.
FixedString<256> GetItemSeparator(int index, int count) {
    FixedString<256> separator;
    if (index <= 0) return separator;
    // With two items the index 1 is already the last, so the middle separator does not occur.
    separator = Text(index == count - 1 ? u"IDS_ITEMSEPERATOR_LAST" : u"IDS_ITEMSEPERATOR_MIDDLE");
    return separator;
}

// ---- Durability

namespace {

// A maximum of zero or less gives 0 and not a division by zero, so such a value is coloured as if
// empty.
float Fraction(float present, float maximum) { return maximum > 0.0f ? present / maximum : 0.0f; }
float Clamped(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

// Blends linearly between two palette colours, then scales the alpha by the card's. A fraction
// outside 0 to 1 continues the line beyond the end colours, so a caller that does not want this
// clamps first.
Color RangeColour(Color HUDColor::*low, Color HUDColor::*high, float f, float alpha) {
    if (g_HUDColor == nullptr) return Color{};
    const Color& a = g_HUDColor->*low;
    const Color& b = g_HUDColor->*high;
    Color c(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f);
    c.a *= alpha;
    return c;
}

// Null for a dummy. The result is passed on to the maximum calculations, which receive the missing
// galaxy as such.
const Galaxy* GalaxyOf(const Entity* entity) { return entity->GetGalaxy(); }

}  // namespace

// The entity must have a damage part, as it is not tested here. The text shows the points, while
// the colour follows their share of the maximum: 300 of 400 prints 300 in the colour for 0.75.
InfoCardStringInfo FormatCurrentHullValue(const Entity* entity, float alpha) {
    const IDamage* damage = entity->GetIDamagePtr();
    const float f = Clamped(Fraction(damage->hullPoints, damage->GetMaxHullPoints(GalaxyOf(entity))));
    const Color colour = g_HUDColor != nullptr ? g_HUDColor->GetHullColor(f, alpha) : Color{};
    return Value(StringFormat::FormatNumber(StringFormat::Integer, damage->hullPoints), colour);
}

// As with the hull the share is clamped for the colour only; the printed points are the actual
// ones, even above the maximum.
InfoCardStringInfo FormatCurrentShieldsValue(const Entity* entity, float alpha) {
    const IDamage* damage = entity->GetIDamagePtr();
    const float f = Clamped(Fraction(damage->shieldPoints, damage->GetMaxShieldPoints(GalaxyOf(entity))));
    return Value(StringFormat::FormatNumber(StringFormat::Integer, damage->shieldPoints),
                 RangeColour(&HUDColor::minShields, &HUDColor::maxShields, f, alpha));
}

InfoCardStringInfo FormatMaxShieldsValue(const Entity* entity, float alpha) {
    const IDamage* damage = entity->GetIDamagePtr();
    return Value(StringFormat::FormatNumber(StringFormat::Integer, damage->GetMaxShieldPoints(GalaxyOf(entity))),
                 Hud(&HUDColor::normal, alpha));
}

InfoCardStringInfo FormatCurrentAntiMatterValue(const Entity* entity, float alpha) {
    const IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr();
    const Galaxy* galaxy = GalaxyOf(entity);
    // In a galaxy the maximum is worked out with the players' lookup; a dummy has no players to
    // ask and uses its base maximum.
    const float maximum = galaxy != nullptr ? pool->GetMaxAntiMatter(entity->GetGalaxyPlayers()) : pool->GetBaseMaxAntiMatter();
    // Unclamped: a pool above its maximum reads beyond the range's last colour.
    const float f = Fraction(pool->GetAntiMatter(), maximum);
    return Value(StringFormat::FormatNumber(StringFormat::Integer, pool->GetAntiMatter()),
                 RangeColour(&HUDColor::minAntiMatter, &HUDColor::maxAntiMatter, f, alpha));
}

InfoCardStringInfo FormatMaxAntiMatterValue(const Entity* entity, float alpha) {
    const IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr();
    const Galaxy* galaxy = GalaxyOf(entity);
    // The same choice of maximum as in FormatCurrentAntiMatterValue. The two must stay alike, or
    // the colour of the present value would no longer match the maximum printed beside it.
    const float maximum = galaxy != nullptr ? pool->GetMaxAntiMatter(entity->GetGalaxyPlayers()) : pool->GetBaseMaxAntiMatter();
    return Value(StringFormat::FormatNumber(StringFormat::Integer, maximum), Hud(&HUDColor::normal, alpha));
}

// Returns whether the block was painted, so a caller can tell an entity without durability from
// one that has it. The hull, shield and antimatter lines come first, then after a gap the armour
// and mitigation.
bool EntityInfoCard::PaintDurability() {
    const IDamage* damage = entity->GetIDamagePtr();
    if (isDummy || damage == nullptr) return false;
    InfoCardPaintContext& paint = *paintContext;
    // Capital ships get an extra gap above the block.
    if (entity->GetICapitalShipPtr() != nullptr) InfoCard::AddCategoryGap(paint);
    const Galaxy* galaxy = entity->GetGalaxy();

    const float maxHull = damage->GetMaxHullPoints(galaxy);
    Line(paint, InfoCardStringInfo::FormatStringID(
                    u"IDS_INFOCARD_STRINGINFO_HULL", FormatCurrentHullValue(entity, alpha),
                    Value(StringFormat::FormatNumber(StringFormat::Integer, maxHull), Hud(&HUDColor::normal, alpha))));
    const float maxShields = damage->GetMaxShieldPoints(galaxy);
    // An entity that can have no shields shows no shield line; one whose shields are merely down
    // still shows 0 and its maximum.
    if (maxShields > 0.0f) {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_SHIELDS",
                                                       FormatCurrentShieldsValue(entity, alpha),
                                                       FormatMaxShieldsValue(entity, alpha)));
    }
    const IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr();
    // Having a pool is not enough: one without capacity is left out, which avoids a line of 0 out
    // of 0.
    if (pool != nullptr && pool->HasAntiMatterCapacity()) {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_ANTIMATTER",
                                                       FormatCurrentAntiMatterValue(entity, alpha),
                                                       FormatMaxAntiMatterValue(entity, alpha)));
    }
    InfoCard::AddCategoryGap(paint);

    Line(paint, InfoCardStringInfo::FormatStringID(
                    u"IDS_INFOCARD_STRINGINFO_ARMOR",
                    Value(StringFormat::FormatNumber(StringFormat::Integer, damage->GetArmor(galaxy)),
                          Hud(&HUDColor::highlight, alpha))));
    const float mitigation = damage->GetShieldMitigation();
    // Mitigation is shown only with a shield line above it, so an entity with a mitigation value
    // but no maximum shields leaves it out.
    if (mitigation > 0.0f && maxShields > 0.0f) {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_SHIELDBONUS",
                                                       Value(Percent(mitigation), Hud(&HUDColor::highlight, alpha))));
    }
    return true;
}

// ---- Experience and abilities

bool EntityInfoCard::PaintExperience() {
    // The result says that the entity is the active player's capital ship or titan, not that a
    // line was painted: at the last level it is true although nothing is drawn.
    bool result = false;
    if (isDummy || !isOwnedByActivePlayer) return result;
    InfoCardPaintContext& paint = *paintContext;
    const auto line = [&](float points, int level, float needed) {
        // Levels count from 0, so the last is one below the constant. There is nothing left to
        // gain there: with a constant of 10, level 8 would still paint a line and level 9 none.
        if (level == GameConstants::MAX_NUM_EXPERIENCE_LEVELS - 1) return;
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPEXPERIENCE",
                        Value(StringFormat::FormatNumber(StringFormat::Integer, points), Hud(&HUDColor::highlight, alpha)),
                        Value(StringFormat::FormatNumber(StringFormat::Integer, needed), Hud(&HUDColor::normal, alpha))));
    };
    if (const ICapitalShip* ship = entity->GetICapitalShipPtr()) {
        result = true;
        // Arguments are evaluated before the lambda can return, so its own level test comes too
        // late to prevent the call. The condition here keeps GetExperienceNeededForNextLevel from
        // being asked at the last level.
        line(ship->ExperiencePoints, ship->GetExperienceLevel(),
             ship->GetExperienceLevel() < GameConstants::MAX_NUM_EXPERIENCE_LEVELS - 1
                 ? ship->GetExperienceNeededForNextLevel()
                 : 0.0f);
    }
    // Mirrors the capital ship's branch, including the guard on the last level; a change to one
    // belongs in the other.
    if (const ITitan* titan = entity->GetITitanPtr()) {
        result = true;
        line(titan->ExperiencePoints, titan->GetExperienceLevel(),
             titan->GetExperienceLevel() < GameConstants::MAX_NUM_EXPERIENCE_LEVELS - 1
                 ? titan->GetExperienceNeededForNextLevel()
                 : 0.0f);
    }
    return result;
}

// For the active player's own capital ships in play: a header with the unspent points, then a line
// for each ability that has a level. The counterpart for dummies is PaintAbilityDescriptions, and
// the two exclude each other through isDummy.
void EntityInfoCard::PaintAbilityPoints() {
    const ICapitalShip* ship = entity->GetICapitalShipPtr();
    if (isDummy || !isOwnedByActivePlayer || ship == nullptr) return;
    InfoCardPaintContext& paint = *paintContext;
    const int unspent = ship->GetUnspentAbilityPoints(UISimulationContext::UI);
    // Asked in the UI's simulation context, as are the ability levels below, so that the points
    // and the levels on the card agree.
    InfoCardStringInfo points;
    // With no points left the piece stays empty, but the header is still painted because it
    // introduces the list of abilities.
    if (unspent > 0) {
        FixedString<256> text;
        FormatTextSafely(text,
                         Text(unspent == 1 ? u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPUNSPENTABILITYONEPOINT"
                                           : u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPUNSPENTABILITYMANYPOINTS"),
                         {IntToString(unspent)});
        points = Value(text.CStr(), Hud(&HUDColor::positive, alpha));
    }
    Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPABILITYPOINTDETAILSHEADER",
                                                   Hud(&HUDColor::normal, alpha), points));
    if (const IAbilityContainer* container = entity->GetIAbilityContainerPtr()) {
        for (int slot = 0; slot < IAbilityContainerDef::MaxNumAbilities; ++slot) {
            const Entity* abilityEntity = container->GetAbility(slot);
            const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
            // Slots may be empty or hold an entity without an ability part; they are passed over
            // and the walk goes on, since a later slot may be filled.
            if (ability == nullptr) continue;
            const int level = ability->GetLevel(UISimulationContext::UI);
            // An ability below level 0 is left out. Level 0 counts and is printed as 1, the same
            // shift by one as in the header.
            if (level < 0) continue;
            const IAbilityDef* def = ability->GetAbilityDef();
            Line(paint, InfoCardStringInfo::FormatStringID(
                            u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPABILITYLEVEL", Hud(&HUDColor::subValue, alpha),
                            Value(Text(def != nullptr ? def->nameStringID.CStr() : u""), Hud(&HUDColor::subValue, alpha)),
                            Value(IntToString(level + 1), Hud(&HUDColor::highlight, alpha))));
        }
    }
    InfoCard::AddCategoryGap(paint);
}

// Lists what a capital ship could have, for a card that describes its definition, for instance
// before it is built. No levels are shown, since a dummy has earned none.
void EntityInfoCard::PaintAbilityDescriptions() {
    if (!isDummy || entity->GetICapitalShipPtr() == nullptr) return;
    InfoCardPaintContext& paint = *paintContext;
    const IAbilityContainer* container = entity->GetIAbilityContainerPtr();
    // The names come from the container's definition and each is resolved to its own dummy through
    // the registry, whereas PaintAbilityPoints reads the abilities the ship actually holds.
    const IAbilityContainerDef* names = container != nullptr ? container->GetAbilityDefNames() : nullptr;
    const EntitySystem* registry = GetRegistry();
    if (names != nullptr && registry != nullptr) {
        for (int slot = 0; slot < IAbilityContainerDef::MaxNumAbilities; ++slot) {
            // Unused slots carry no valid name and must not reach the registry.
            if (!names->abilities[slot].IsValid()) continue;
            const Entity* dummy = registry->GetDummyEntity(names->abilities[slot], -1);
            const IAbility* ability = dummy != nullptr ? dummy->GetIAbilityPtr() : nullptr;
            if (ability == nullptr) continue;
            const IAbilityDef* def = ability->GetAbilityDef();
            Line(paint, InfoCardStringInfo::FormatStringID(
                            u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPABILITYDESCRIPTION", Hud(&HUDColor::subValue, alpha),
                            Value(Text(def != nullptr ? def->nameStringID.CStr() : u""), Hud(&HUDColor::positive, alpha))));
        }
    }
    // The gap follows even when the list stayed empty, so the next block starts at a distance
    // either way.
    InfoCard::AddCategoryGap(paint);
}

// ---- Starbase income, scuttle progress, space mines

void EntityInfoCard::PaintStarBaseIncome() {
    const IStarBase* starBase = entity->GetIStarBasePtr();
    if (isDummy || starBase == nullptr) return;
    // The players come from the starbase's own galaxy, and the active index below is read from the
    // same system, so owner and viewer are compared within one numbering.
    const PlayerSystem* players = PlayersOf(entity);
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    const int ownerIndex = owned != nullptr ? owned->GetPlayerIndex() : -1;
    IPlayer* owner = PlayerAt(players, ownerIndex);
    // Income is shown to its owner alone. The null test comes first and also covers a starbase
    // without an owner, because PlayerAt gives null for -1.
    if (owner == nullptr || ownerIndex != ActiveIndexOf(players)) return;
    InfoCardPaintContext& paint = *paintContext;

    // The tax line depends on the population, so both are left out when no upgrade has brought
    // inhabitants.
    const float population = starBase->GetUpgradePropertyValue(StarBaseUpgradePropertyType::Population);
    if (population > 0.0f) {
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_STRINGINFO_STARBASEPOPULATION",
                        Value(StringFormat::FormatNumber(StringFormat::IntegerRounded, population),
                              Hud(&HUDColor::positive, alpha))));
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_STRINGINFO_STARBASETAXINCOMERATE",
                        Value(OneDecimal(PlayerEconomyRates::GetStarBaseTaxIncome(entity, owner)),
                              Hud(&HUDColor::positive, alpha))));
    }
    if (const ITradePort* port = entity->GetITradePortPtr()) {
        const float value = port->GetTradeValue();
        // The trade value decides whether the line appears and in which colour, while the number
        // printed is the income rate. A value of exactly 0 paints nothing; a negative one is shown
        // in "negative".
        if (std::fabs(value) > 0.0f) {
            Line(paint, InfoCardStringInfo::FormatStringID(
                            u"IDS_INFOCARD_STRINGINFO_STARBASETRADEINCOMERATE",
                            Value(OneDecimal(port->GetTradeIncomeRate()),
                                  Hud(value > 0.0f ? &HUDColor::positive : &HUDColor::negative, alpha))));
        }
    }
}

// Appears once scuttling has begun, and only to the owner. The wording depends on what is given
// up: ships use the general text, planets one of two others.
void EntityInfoCard::PaintScuttleProgress() {
    const IScuttle* scuttle = entity->GetIScuttlePtr();
    if (isDummy || !isOwnedByActivePlayer || scuttle == nullptr || !scuttle->IsScuttled()) return;
    const Char* id = u"IDS_INFOCARD_STRINGINFO_SCUTTLEPERCENTAGE";
    if (entity->GetIPlanetPtr() != nullptr) {
        const IPlayerResearchLookup* research = entity->GetGalaxyPlayers();
        // Without a research lookup the planet is taken as abandoned. The stripping text needs the
        // research modifier of the planet's owner.
        const bool strips = research != nullptr && research->HasResearchBoolModifier(
                                                       GetPlayerOwnerIndex(entity),
                                                       ResearchBoolModifierType::StripPlanetsOnScuttle);
        id = strips ? u"IDS_INFOCARD_STRINGINFO_STRIPTOTHECOREPERCENTAGE" : u"IDS_INFOCARD_STRINGINFO_ABANDONPERCENTAGE";
    }
    Line(*paintContext, InfoCardStringInfo::FormatStringID(
                            id, Value(Percent(scuttle->GetScuttleProgress()), Hud(&HUDColor::negative, alpha))));
    InfoCard::AddCategoryGap(*paintContext);
}

// Shows how many mines the active player has at an orbit body and how many he may have there. A
// free function, so it takes the context, entity and alpha as arguments and tests the pointers
// itself.
void PaintSpaceMineCount(InfoCardPaintContext* paintContext, const Entity* entity, float alpha) {
    const PlayerSystem* players = GamePlayers();
    const Entity* player = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IOrbitBody* body = entity != nullptr ? entity->GetIOrbitBodyPtr() : nullptr;
    // Without an active player nobody's mines are shown.
    if (paintContext == nullptr || player == nullptr || body == nullptr) return;
    // The record belongs to one player at this body, so the count covers the active player's mines
    // and not those of others.
    const PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfo(player);
    // No record and a count of 0 are treated alike: the line is left out instead of showing 0 out
    // of the maximum.
    if (record == nullptr || record->spaceMineCount <= 0) return;
    const IOrbitBodyDefinition* def = body->GetDefinition();
    Line(*paintContext,
         InfoCardStringInfo::FormatStringID(
             u"IDS_INFOCARD_STRINGINFO_SPACEMINECOUNT",
             Value(IntToString(record->spaceMineCount), Hud(&HUDColor::highlight, alpha)),
             Value(IntToString(def != nullptr ? def->maxSpaceMineCountPerPlayer : 0), Hud(&HUDColor::normal, alpha))));
}

// ---- Orders

namespace {

// The entity's orders are shown to the active player as the move lines are.
bool CanShowOrders(const Entity* entity) { return ShouldShowOrdersToActivePlayer(entity); }

// The two pieces that describe an order's target. Both stay empty without a target, and the order
// line is then formatted with empty pieces.
struct TargetSegments {
    InfoCardStringInfo name;
    InfoCardStringInfo icon;
};

TargetSegments MakeTargetSegments(const Entity* target, float alpha) {
    TargetSegments segments;
    if (target == nullptr) return segments;
    const std::u16string name = GetEntityDisplayName(target);
    // The name takes the colour in which the HUD shows this entity.
    const Color colour = g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(target, alpha) : Color{};
    segments.name = Value(name.c_str(), colour);
    // A target without a HUD part still gets its name, only the icon stays empty.
    if (const IHUD* hud = target->GetIHUDPtr()) segments.icon = InfoCardStringInfo(hud->GetInfoCardIcon());
    return segments;
}

InfoCardStringInfo OrderIcon(int orderType) { return InfoCardStringInfo(GetOrderTypeInfoCardIconBrush(orderType)); }

}  // namespace

// Turns one order segment into a line, with separate texts for the order being carried out and for
// those waiting behind it. An order type that is not listed, or an ability that cannot be found,
// gives an empty line and not a failure.
InfoCardStringInfo::LineRef EntityInfoCard::FormatOrderLine(const IOrder::OrderSegment& segment, bool isQueued) {
    // Static because a reference to it is returned and has to outlive the call. It is cleared on
    // entry, so the fallback is empty each time.
    static InfoCardStringInfo::Line empty;
    empty.Clear();
    InfoCardStringInfo::LineRef line = &empty;
    const TargetSegments target = MakeTargetSegments(segment.m_target, alpha);
    const InfoCardStringInfo icon = OrderIcon(segment.m_order);
    // Waiting orders are written in "subValue", which sets them back against the present one in
    // "normal".
    const Color literal = Hud(isQueued ? &HUDColor::subValue : &HUDColor::normal, alpha);
    using S = InfoCardStringInfo;
    // The queued texts take no order icon, so the target's icon is their first value but the
    // second one of the present text. The fields in the string data have to follow the same order.
    const auto targeted = [&](const Char* queued, const Char* present) {
        return isQueued ? S::FormatStringID(queued, literal, target.icon, target.name)
                        : S::FormatStringID(present, literal, icon, target.icon, target.name);
    };
    const auto plain = [&](const Char* queued, const Char* present) {
        return isQueued ? S::FormatStringID(queued, literal) : S::FormatStringID(present, literal, icon);
    };
    // The segment stores only a slot number, so the ability is looked up in the container of the
    // card's own entity. An empty slot leads to the empty line.
    const auto ability = [&](const Char* queued, const Char* present) -> InfoCardStringInfo::LineRef {
        const IAbilityContainer* container = entity->GetIAbilityContainerPtr();
        const Entity* abilityEntity = container != nullptr ? container->GetAbility(segment.abilityIndex) : nullptr;
        const IAbility* part = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
        if (part == nullptr) return &empty;
        const IAbilityDef* def = part->GetAbilityDef();
        const InfoCardStringInfo name =
            Value(Text(def != nullptr ? def->nameStringID.CStr() : u""), Hud(&HUDColor::negative, alpha));
        return isQueued ? S::FormatStringID(queued, literal, name) : S::FormatStringID(present, literal, icon, name);
    };
    switch (segment.m_order) {
        case OrderType::ATTACK:
            line = targeted(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERATTACK", u"IDS_INFOCARD_STRINGINFO_ORDERATTACK");
            break;
        case OrderType::ATTACKAUTO:
            line = targeted(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERATTACKAUTO", u"IDS_INFOCARD_STRINGINFO_ORDERATTACKAUTO");
            break;
        case OrderType::BOMB:
            line = targeted(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERBOMB", u"IDS_INFOCARD_STRINGINFO_ORDERBOMB");
            break;
        case OrderType::BOMBAUTO:
            line = targeted(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERBOMBAUTO", u"IDS_INFOCARD_STRINGINFO_ORDERBOMBAUTO");
            break;
        case OrderType::EXPLORE:
            // Queued or not, the present-order line in "normal".
            line = S::FormatStringID(u"IDS_INFOCARD_STRINGINFO_ORDEREXPLORE", Hud(&HUDColor::normal, alpha), icon);
            break;
        case OrderType::MOVETOLERANCE:
            line = targeted(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERMOVETOLERANCE",
                            u"IDS_INFOCARD_STRINGINFO_ORDERMOVETOLERANCE");
            break;
        case OrderType::MOVEARBITRARY:
            line = plain(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERMOVEARBITRARY", u"IDS_INFOCARD_STRINGINFO_ORDERMOVEARBITRARY");
            break;
        // A ship that belongs to a fleet but does not lead it gets its own wording. The leader,
        // and a ship without a fleet, use the ordinary one.
        case OrderType::MOVEARBITRARYAUTO: {
            // The fleet is that of the segment's owner, not looked up through the card's entity.
            const Entity* owner = segment.m_owner;
            const IFleetMember* member = owner != nullptr ? owner->GetIFleetMemberPtr() : nullptr;
            const bool inFleet = member != nullptr && member->GetFleet() != nullptr && !member->IsFleetLeader();
            line = inFleet ? plain(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERMOVEARBITRARYAUTOINFLEET",
                                   u"IDS_INFOCARD_STRINGINFO_ORDERMOVEARBITRARYAUTOINFLEET")
                           : plain(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERMOVEARBITRARYAUTO",
                                   u"IDS_INFOCARD_STRINGINFO_ORDERMOVEARBITRARYAUTO");
            break;
        }
        case OrderType::USETARGETABILITY:
            line = ability(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERUSETARGETABILITY",
                           u"IDS_INFOCARD_STRINGINFO_ORDERUSETARGETABILITY");
            break;
        case OrderType::USETARGETABILITYAUTO:
            line = ability(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERUSETARGETABILITYAUTO",
                           u"IDS_INFOCARD_STRINGINFO_ORDERUSETARGETABILITYAUTO");
            break;
        // Ordered and automatic docking read the same on the card.
        case OrderType::DOCK:
        case OrderType::AUTODOCK:
            line = plain(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERDOCK", u"IDS_INFOCARD_STRINGINFO_ORDERDOCK");
            break;
        case OrderType::LAUNCH:
            line = plain(u"IDS_INFOCARD_STRINGINFO_QUEUEDORDERLAUNCH", u"IDS_INFOCARD_STRINGINFO_ORDERLAUNCH");
            break;
        default:
            break;
    }
    return line;
}

// Paints up to three parts: the hyperspace jump in progress, the present order, and the orders
// queued behind it with an overflow line. The jump comes first because it decides whether a
// present move order is still worth a line.
void EntityInfoCard::PaintOrders() {
    if (!CanShowOrders(entity)) return;
    InfoCardPaintContext& paint = *paintContext;
    const IOrder* order = entity->GetIOrderPtr();
    const int currentType = order->GetCurrentOrderType();

    bool jumpShown = false;
    const IMove* move = entity->GetIMovePtr();
    // An exploring entity also jumps from place to place, but its card keeps to the explore line,
    // so the jump is not looked up.
    const IMove::MoveSegment* jump = move != nullptr && currentType != OrderType::EXPLORE
                                         ? move->GetHyperspaceMoveSegment()
                                         : nullptr;
    if (jump != nullptr) {
        const TargetSegments target = MakeTargetSegments(jump->target, alpha);
        const InfoCardStringInfo icon = OrderIcon(currentType);
        const Color literal = Hud(&HUDColor::normal, alpha);
        using S = InfoCardStringInfo;
        const IFormationMember* member = entity->GetIFormationMemberPtr();
        const Entity* formation = member != nullptr ? member->GetFormation() : nullptr;
        const IFormation* formationPart = formation != nullptr ? formation->GetIFormationPtr() : nullptr;
        // The test for an empty list must come first, since Begin is dereferenced right after it.
        const bool rotating = !move->GetMoveSegments().IsEmpty() && (*move->GetMoveSegments().Begin()).m_rotateToCharge;
        // The stages are tried in this order: leaving the gravity well, waiting for the formation,
        // then charging or travelling. The first that applies gives the line, so a ship still
        // clearing the orbit is not described as waiting.
        if (move->GetExitGravityWellMoveSegment() != nullptr) {
            Line(paint, S::FormatStringID(u"IDS_INFOCARD_STRINGINFO_HYPERPSACEMOVE_CLEARINGORBIT", literal, icon,
                                          target.icon, target.name));
        } else if (rotating && formationPart != nullptr && !formationPart->IsReadyToJump(entity)) {
            Line(paint, S::FormatStringID(u"IDS_INFOCARD_STRINGINFO_HYPERPSACEMOVE_WAITINGFORFORMATION", literal, icon));
        } else {
            // Only charging and travelling have a line; in another state the jump adds none.
            const int state = IHyperspace::GetState(entity);
            if (state == HyperspaceState::Charging) {
                Line(paint, S::FormatStringID(u"IDS_INFOCARD_STRINGINFO_HYPERPSACEMOVE_HYPERSPACECHARGING", literal,
                                              icon, target.icon, target.name));
            } else if (state == HyperspaceState::Hyperspace) {
                Line(paint, S::FormatStringID(u"IDS_INFOCARD_STRINGINFO_HYPERPSACEMOVE_HYPERSPACEINTRANSIT", literal,
                                              icon, target.icon, target.name));
            }
        }
        // Marks that there is a jump, whichever stage it is in, and not that a line was painted.
        jumpShown = true;
    }

    const IOrder::OrderSegment* first = order->GetFirstOrderSegment();
    if (first != nullptr) {
        const int type = first->m_order;
        const bool isMove =
            type == OrderType::MOVETOLERANCE || type == OrderType::MOVEARBITRARY || type == OrderType::MOVEARBITRARYAUTO;
        // The jump already tells where the entity is going, so a move order beside it is dropped.
        // An attack behind the same jump keeps its line, as it says what happens on arrival.
        if (!jumpShown || !isMove) Line(paint, FormatOrderLine(*first, false));
    }
    const InfoCardDef* layout = GetInfoCardLayout();
    // Without a layout no queued order is listed, but the overflow line still reports that there
    // are some.
    const int most = layout != nullptr ? layout->maxIndividualOrderItems : 0;
    int painted = 0;
    int following = 0;
    bool isFirst = true;
    for (const IOrder::OrderSegment& segment : order->GetSegments()) {
        // The first segment is the present order handled above. It is skipped here even when its
        // line was dropped in favour of the jump.
        if (isFirst) {
            isFirst = false;
            continue;
        }
        // Counted for each queued order, painted or not, because the overflow test below compares
        // the full number with the limit.
        ++following;
        // An empty line paints nothing yet counts as one of the lines shown.
        if (painted < most) {
            Line(paint, FormatOrderLine(segment, true));
            ++painted;
        }
    }
    // With a limit of 3, four segments leave three queued orders and no overflow, while five leave
    // four: three are listed and the overflow line follows.
    if (following > most) {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_ORDERITEMOVERFLOW",
                                                       Hud(&HUDColor::subValue, alpha)));
    }
    // An entity with neither a jump nor an order adds no gap, so an idle one leaves no blank space
    // on the card.
    if (jumpShown || first != nullptr) InfoCard::AddCategoryGap(paint);
}

}  // namespace Zorv
