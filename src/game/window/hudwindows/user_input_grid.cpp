/*
 * Fills a grid of slots with the actions the current selection offers, paints them, and turns
 * hovers and clicks on them into info cards and user actions. Placement methods ask
 * g_UserActionSystem whether an action is available, claim a cell through TakeSlot, then store the
 * entity or icon that belongs to it. Painting and the info card later read those fields back and
 * let the first non-null one in their own order decide what the slot stands for. Slot areas come
 * separately from LayoutSlots, which must run before hit tests or painting can work, and refilling
 * a slot keeps its area. The window at the end owns the grid and its definition, forwards events
 * to it, and registers itself as the target of the grid hot keys.
 */
#include "game/window/hudwindows/user_input_grid.h"

#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "engine/window/brush.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/userinput/user_action_support.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud_icon.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

// Edges do not count as inside: with left 0 and right 40, x values 1 to 39 hit. Two slots that
// share an edge therefore cannot both claim a point on it, and an empty rectangle contains
// nothing.
bool StrictlyInside(const Rectangle& area, const Point& p) {
    return area.left < p.x && p.x < area.right && area.top < p.y && p.y < area.bottom;
}

Color White(float alpha) { return Color(1.0f, 1.0f, 1.0f, alpha); }

// A null brush is skipped silently, so callers can pass the result of an icon lookup without
// testing it first.
void QueueBrush(Brush* brush, const Rectangle& area, float alpha, bool enabled) {
    if (brush == nullptr || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintBrush(
        WindowPainter::BrushInfo(brush, area, White(alpha), 5, enabled, false, false, false));
}

// The interface getter is called on a non-const entity, so const is cast away for the call and put
// back on the returned pointer.
const IAbility* AbilityOf(const Entity* entity) {
    return entity != nullptr ? const_cast<Entity*>(entity)->GetIAbilityPtr() : nullptr;
}

// An entity that is null, has no ability part or has no ability definition counts as not passive.
bool IsPassiveAbility(const Entity* entity) {
    const IAbility* ability = AbilityOf(entity);
    return ability != nullptr && ability->GetAbilityDef() != nullptr &&
           ability->GetAbilityDef()->useCostType == UseCostType::Passive;
}

Brush* HudIconOf(const Entity* entity) {
    IHUD* hud = entity != nullptr ? const_cast<Entity*>(entity)->GetIHUDPtr() : nullptr;
    return hud != nullptr ? hud->GetHudIcon() : nullptr;
}

Brush* SkinBrush(const Char* role) { return GetHUDSkinBrush(FindHUDSkinBrush(role)); }

// Gives -1 when there is no entity, no order part or no current order, so callers can compare the
// result with order types without testing for those cases.
int FirstOrderType(const Entity* entity) {
    const IOrder* order = entity != nullptr ? const_cast<Entity*>(entity)->GetIOrderPtr() : nullptr;
    return order != nullptr && order->HasCurrentOrder() ? order->GetCurrentOrderType() : -1;
}

}  // namespace

// A squad's "launchIcon" or "dockIcon"; null for anything else.
Brush* SquadIcon(Entity* squad, bool launch) {
    // Each step may be missing: a null entity, one that is no squad and a squad without a
    // definition all end in a null icon.
    const ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
    const ISquadDefinition* def = part != nullptr ? part->GetSquadDefinition() : nullptr;
    if (def == nullptr) return nullptr;
    return const_cast<BrushRef&>(launch ? def->launchIcon : def->dockIcon).GetBrush();
}

namespace {
}  // namespace


// ---------------------------------------------------------------------------------------------
// Definition

void UserInputGridDef::ReadContents(Archive& archive) {
    archive.ReadSize(u"slotSize", slotSize);
    archive.ReadSize(u"slotGap", slotGap);
    archive.ReadInt(u"barOffsetFromTop", barOffsetFromTop);
    archive.ReadInt(u"barWidthModifier", barWidthModifier);
    archive.ReadPoint(u"actionInProgressIconOffsetFromCenter", actionInProgressIconOffsetFromCenter);
    archive.ReadPoint(u"autoCastIconOffsetFromCenter", autoCastIconOffsetFromCenter);
    // The animations by name; a name that is none gives Invalid.
    auto readAnimation = [&](const Char* key, int& value) {
        // The buffer size and the limit passed to ReadString must stay equal.
        FixedString<256> name;
        archive.ReadString(key, name.Data(), 256);
        // Set before the search so that a name without a match leaves Invalid rather than the
        // previous value.
        value = BrushAnimationType::Invalid;
        for (int i = 0; i < BrushAnimationType::Count; ++i) {
            // The loop runs on after a match, so the highest index would win if two animations
            // shared a name.
            if (StringLibrary::Compare(name.CStr(), BrushAnimationType::ToString(i)) == 0) value = i;
        }
    };
    readAnimation(u"actionInProgressBrushAnimation", actionInProgressBrushAnimation);
    readAnimation(u"autoCastBrushAnimation", autoCastBrushAnimation);
    // Only the reference is read here; PaintSlot asks it for the brush when it draws a passive
    // ability.
    archive.ReadSingleLine(u"passiveAbilityOverlay", passiveAbilityOverlay);
}

// ---------------------------------------------------------------------------------------------
// Slots

void UserInputGrid::SlotInfo::Reset() {
    // Assigning a fresh SlotInfo clears fields added later without a change here. The area is
    // saved around it because it comes from LayoutSlots, not from placement; losing it would leave
    // the slot without a place to paint or a region to hit.
    const Rectangle kept = area;
    *this = SlotInfo();
    area = kept;
}

// Any action other than -1 already marks the slot as taken, so a slot filled through TakeSlot
// counts as occupied even when its entity pointer stayed null.
bool UserInputGrid::SlotInfo::IsFree() const {
    return button0Action == -1 && button1Action == -1 && icon == nullptr && abilityToUse == nullptr &&
           titanToBuild == nullptr && capitalShipToBuild == nullptr && frigateToBuild == nullptr &&
           planetModuleToBuild == nullptr && starBaseUpgradeToChange == nullptr && titanUpgradeToChange == nullptr;
}

UserInputGrid::SlotInfo& UserInputGrid::GetSlot(const Point& point) {
    ZV_ASSERT_MSG(IsPointValid(point), u"IsPointValid( point )");
    // The fallback keeps the returned reference valid, but writing through it changes the top-left
    // slot. Callers that cannot vouch for their point should test IsPointValid first, as Place
    // does.
    if (!IsPointValid(point)) return slots[0];
    // Row by row: point (3, 1) is 1 * 5 + 3 = 8, and PointOfIndex(8) gives back 8 % 5 = 3 and 8 /
    // 5 = 1. The two formulas must change together.
    return slots[point.y * kColumns + point.x];
}

const UserInputGrid::SlotInfo& UserInputGrid::GetSlot(const Point& point) const {
    // Shares the lookup with the non-const overload, which changes no member itself.
    return const_cast<UserInputGrid*>(this)->GetSlot(point);
}

// The result points into the grid's own storage: it stays usable while the grid lives, but the
// slot's content changes when the slot is filled again.
UserInputGrid::SlotInfo* UserInputGrid::FindSlotAt(const Point& point) {
    for (int i = 0; i < kSlotCount; ++i) {
        const Point p = PointOfIndex(i);
        if (!IsPointInUse(p)) continue;
        if (StrictlyInside(slots[i].area, point)) return &slots[i];
    }
    return nullptr;
}

void UserInputGrid::LayoutSlots(const Rectangle& ownerArea) {
    // A default definition takes the place of a missing one, so the code below needs no null test.
    const UserInputGridDef empty;
    const UserInputGridDef& def = definition != nullptr ? *definition : empty;
    // Size and gap are scaled once and then multiplied, which gives the slots equal sizes and an
    // equal step between them.
    const Size size = ScaleSizeByUIScale(def.slotSize);
    const Size gap = ScaleSizeByUIScale(def.slotGap);
    // width and height must not exceed kColumns and kRows. Beyond them GetSlot reports the point
    // and returns the first slot, whose area would then be overwritten.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Rectangle& area = GetSlot({x, y}).area;
            // With a scaled width of 40, a gap of 4 and the owner's left edge at 100, column 2
            // starts at 100 + 2 * 44 = 188 and ends at 228. There is no gap before the first
            // column.
            area.left = ownerArea.left + x * (size.width + gap.width);
            area.top = ownerArea.top + y * (size.height + gap.height);
            area.right = area.left + size.width;
            area.bottom = area.top + size.height;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Placement

void UserInputGrid::CheckSlotFree(const SlotInfo& slot, int action) const {
    // This only reports a collision. The caller goes on and the new content replaces the old.
    if (slot.IsFree()) return;
    const Char* newName = UserInputID::ToString(action);
    const Char* oldName = UserInputID::ToString(slot.button0Action);
    ZV_LOG(u"Slot %s can't be setup over %s.\n", newName != nullptr ? newName : u"",
           oldName != nullptr ? oldName : u"");
}

UserInputGrid::SlotInfo& UserInputGrid::TakeSlot(const Point& point, int action, int secondAction) {
    SlotInfo& slot = GetSlot(point);
    // The check has to come before Reset, which would make every slot look free.
    CheckSlotFree(slot, action);
    // Clearing leftovers matters because PaintSlot picks by priority: an old abilityToUse would
    // hide a titanToBuild set afterwards.
    slot.Reset();
    slot.button0Action = action;
    slot.button1Action = secondAction;
    return slot;
}

// Returns null and leaves the slot as it was when the first action is unavailable or the point
// lies outside the storage. The second action is merely asserted, so its absence does not stop the
// placement.
UserInputGrid::SlotInfo* UserInputGrid::Place(const Point& point, int action, int secondAction, Brush* icon) {
    if (g_UserActionSystem == nullptr || !g_UserActionSystem->IsActionAvailable(action, true)) return nullptr;
    if (secondAction != -1) {
        ZV_ASSERT_MSG(g_UserActionSystem->IsActionAvailable(secondAction, true),
                      u"g_UserActionSystem.IsActionAvailable(_button1Action, true)");
    }
    // The asserts hold callers to the part in use, width by height, while the test after them
    // protects the storage of 5 by 3. Without that test GetSlot would hand back the first slot and
    // it would be overwritten.
    ZV_ASSERT_MSG(point.x < width, u"slotPoint.m_X < width");
    ZV_ASSERT_MSG(point.y < height, u"slotPoint.m_Y < height");
    if (!IsPointValid(point)) return nullptr;
    SlotInfo& slot = TakeSlot(point, action, secondAction);
    slot.icon = icon;
    return &slot;
}

UserInputGrid::SlotInfo* UserInputGrid::PlaceWithOwnIcon(const Point& point, int action, int secondAction) {
    // Tested here as well as in Place, so that no icon is looked up for an action that will not be
    // shown.
    if (g_UserActionSystem == nullptr || !g_UserActionSystem->IsActionAvailable(action, true)) return nullptr;
    const Char* name = UserInputID::ToString(action);
    // An action without a name still gets its slot and can be clicked; it just has no icon.
    return Place(point, action, secondAction, name != nullptr ? GetUserInputIconBrush(name) : nullptr);
}

void UserInputGrid::PlaceAbility(Entity* entity, int abilityIndex, const Point& point) {
    IAbilityContainer* container = entity != nullptr ? entity->GetIAbilityContainerPtr() : nullptr;
    Entity* ability = container != nullptr ? container->GetAbility(abilityIndex) : nullptr;
    if (ability == nullptr) return;
    // Both ids are base plus index, so index 2 gives ABILITY_0 + 2 and TOGGLEAUTOCAST_0 + 2; the
    // two id runs must be consecutive and in the same order. The icon stays null on purpose:
    // IsActionInProgress and IsAutoCastOn recognise an ability slot by a null icon with
    // abilityToUse set.
    SlotInfo* slot = Place(point, UserInputID::ACTION_CAPITALSHIP_ABILITY_0 + abilityIndex,
                           UserInputID::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0 + abilityIndex, nullptr);
    if (slot != nullptr) slot->abilityToUse = ability;
}

namespace {
// These values index kTypes in PlaceBuild, and kBuildFrigate must stay the highest because it
// sizes that array.
constexpr int kBuildTitan = 0;
constexpr int kBuildCapitalShip = 1;
constexpr int kBuildFrigate = 2;
}  // namespace

// The kind selects three things that must agree: the user action whose entity does the building,
// the lookup that turns the action into a type, and the slot field that receives the result. It
// must be one of the three constants, since it indexes kTypes directly.
void UserInputGrid::PlaceBuild(const Point& point, int action, int cancelAction, int kind) {
    static constexpr int kTypes[kBuildFrigate + 1] = {UserActionType::BuildTitan, UserActionType::BuildCapitalShip,
                                                      UserActionType::BuildFrigate};
    Entity* builder = g_Selection.GetActionEntity(kTypes[kind]);
    // Without a builder in the selection the slot is left untouched, as it is when the action is
    // unavailable.
    if (builder == nullptr) return;
    ZV_ASSERT_MSG(builder->GetIShipBuilderPtr() != nullptr, u"shipBuilder->GetIShipBuilderPtr() != NULL");
    if (!g_UserActionSystem->IsActionAvailable(action, true)) return;
    EntityDefName type;
    if (kind == kBuildTitan) {
        type = g_UserActionSystem->GetTitanTypeForAction(action, true);
        ZV_ASSERT_MSG(type.IsValid(), u"titanType.IsValid()");
    } else if (kind == kBuildCapitalShip) {
        type = g_UserActionSystem->GetCapitalShipTypeForAction(action, true);
        ZV_ASSERT_MSG(type.IsValid(), u"capitalShipType.IsValid()");
    } else {
        type = g_UserActionSystem->GetFrigateTypeForAction(action);
        ZV_ASSERT_MSG(type.IsValid(), u"frigateType.IsValid()");
    }
    SlotInfo& slot = TakeSlot(point, action, cancelAction);
    // Holds the builder for all three kinds, whatever the field name says; GetInfoCardContext
    // passes it on as the card's builder.
    slot.planetToBuildFrom = builder;
    const EntitySystem* registry = GetGameEntitySystem();
    // The dummy entity represents a type that is not built yet and supplies the icon and the card.
    // If it is null, the slot keeps its actions but shows no icon, and the card falls back to the
    // one for the plain action.
    Entity* dummy = registry != nullptr && type.IsValid()
                        ? registry->GetDummyEntity(type, UserActionSupport::GetActivePlayerIndex())
                        : nullptr;
    if (kind == kBuildTitan) slot.titanToBuild = dummy;
    else if (kind == kBuildCapitalShip) slot.capitalShipToBuild = dummy;
    else slot.frigateToBuild = dummy;
}

void UserInputGrid::PlacePlanetModules() {
    Entity* builder = g_Selection.GetActionEntity(UserActionType::BuildPlanetModule);
    if (builder == nullptr) return;
    const EntitySystem* registry = GetGameEntitySystem();
    for (int k = 0; k < 20; ++k) {
        const int action = UserInputID::ActionPlanetBuildPlanetModule0 + k;
        // A skipped action leaves its cell alone and the others do not move up, so each module
        // keeps a fixed position.
        if (!g_UserActionSystem->IsActionAvailable(action, true)) continue;
        const EntityDefName type = g_UserActionSystem->GetPlanetModuleTypeForAction(action, true);
        ZV_ASSERT_MSG(type.IsValid(), u"planetModuleType.IsValid()");
        // k = 7 and k = 17 both give column 2, row 1. Actions ten apart share a cell and should
        // not be available together; if they are, the collision is logged and the later one stays.
        SlotInfo& slot = TakeSlot({k % 5, (k % 10) / 5}, action, UserInputID::ActionPlanetCancelBuildPlanetModule0 + k);
        slot.planetToBuildFrom = builder;
        slot.planetModuleToBuild = registry != nullptr && type.IsValid()
                                       ? registry->GetDummyEntity(type, UserActionSupport::GetActivePlayerIndex())
                                       : nullptr;
    }
}

void UserInputGrid::PlaceAbilityUpgrades(Entity* capitalShip) {
    IAbilityContainer* container = capitalShip != nullptr ? capitalShip->GetIAbilityContainerPtr() : nullptr;
    if (container == nullptr) return;
    for (int i = 0; i < 5; ++i) {
        Entity* ability = container->GetAbility(i);
        const int action = UserInputID::ACTION_CAPITALSHIP_ABILITY_UPGRADE_0 + i;
        // Ability i belongs to column i of the top row, so a missing or unavailable one leaves a
        // hole instead of shifting the rest.
        if (ability == nullptr || !g_UserActionSystem->IsActionAvailable(action, true)) continue;
        SlotInfo& slot = TakeSlot({i, 0}, action, -1);
        // Stored apart from abilityToUse, so the slot shows the ability's icon but gets none of
        // the progress or auto-cast marks of a usable ability.
        slot.capitalShipAbilityToUpgrade = ability;
    }
}

// The array must hold at least eight points: entries 0 to 3 for building, 4 to 7 shared by
// launching and docking.
void UserInputGrid::PlaceSquads(const Point* points) {
    // Build (with remove on the second button) on the first four points, then launch and then
    // dock on the last four, each for squad types 0..3 in order.
    struct SquadSlotKind {
        int firstAction;
        int firstSecondAction;
        int firstPoint;
        int manageType;
    };
    // Launch and dock for type 2 both go to points[6]. Dock comes later in the table, so it
    // replaces launch when both are available, and the row order matters.
    static constexpr SquadSlotKind kKinds[] = {
        {UserInputID::ActionSquadOwnerBuild0, UserInputID::ActionSquadOwnerRemove0, 0, SquadManageType::BuildOrRemove},
        {UserInputID::ActionSquadOwnerLaunchAll0, -1, 4, SquadManageType::LaunchAll},
        {UserInputID::ActionSquadOwnerDockAll0, -1, 4, SquadManageType::DockAll},
    };
    for (const SquadSlotKind& kind : kKinds) {
        for (int i = 0; i < 4; ++i) {
            const int action = kind.firstAction + i;
            if (!g_UserActionSystem->IsActionAvailable(action, true)) continue;
            // The -1 must be kept as it is: adding i = 2 to it would give 1, which would be taken
            // for an action.
            SlotInfo& slot = TakeSlot(points[kind.firstPoint + i], action,
                                      kind.firstSecondAction != -1 ? kind.firstSecondAction + i : -1);
            // Only the type index is stored. Painting and the info card resolve it against the
            // selection through GetSelectedSquadType when they need it.
            slot.squadTypeIndexToManage = i;
            slot.squadManageType = kind.manageType;
        }
    }
}

Entity* UserInputGrid::GetSelectedSquadType(int squadTypeIndex) {
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return nullptr;
    // The first owner with a valid type at this index decides; owners without the part or the type
    // are passed over.
    for (Entity* owner : g_Selection.GetEntitiesForAction(UserActionType::ManageSquads)) {
        const ISquadOwner* part = owner->GetISquadOwnerPtr();
        const EntityDefName* name = part != nullptr ? part->GetSquadTypeName(squadTypeIndex) : nullptr;
        if (name == nullptr || !name->IsValid()) continue;
        // The dummy belongs to the squad owner's player, unlike the build slots, which use the
        // active player.
        return registry->GetDummyEntity(*name, GetPlayerOwnerIndex(owner));
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Painting

void UserInputGrid::PaintAnimation(int animation, const Point& offset, const Rectangle& area, float alpha) {
    BrushAnimationSystem* system = GetBrushAnimationSystem();
    // An animation index outside the table, such as the definition's default of -1, paints
    // nothing.
    if (system == nullptr || animation < 0 || animation >= BrushAnimationType::Count) return;
    // The frame comes from the shared system, so slots showing the same animation are on the same
    // frame.
    Brush* frame = system->GetCurrentFrameBrush(animation);
    if (frame == nullptr) return;
    const int cx = area.left + (area.right - area.left) / 2;
    const int cy = area.top + (area.bottom - area.top) / 2;
    const Point o{ScaleByUIScale(offset.x), ScaleByUIScale(offset.y)};
    const Rectangle& box = frame->states[0].pixelBox;
    const int w = ScaleByUIScale(box.right - box.left);
    const int h = ScaleByUIScale(box.bottom - box.top);
    // The offset leads from the slot's centre to the frame's top left corner, not to the frame's
    // centre. For a slot from 100 to 140 the centre is 120; at scale 1 an offset of -8 with a
    // frame 16 wide covers 112 to 128 and is centred.
    QueueBrush(frame, {cx + o.x, cy + o.y, cx + o.x + w, cy + o.y + h}, alpha, true);
}

// Decides by the slot's kind: an ability slot compares the owner's current order with its own
// ability, the attack slot asks one entity, and the move slot needs agreement of all movers. Other
// slots report no progress.
bool UserInputGrid::IsActionInProgress(const SlotInfo& slot) const {
    if (slot.icon == nullptr && slot.abilityToUse != nullptr) {
        const IAbility* ability = AbilityOf(slot.abilityToUse);
        Entity* owner = ability != nullptr ? ability->GetOwner() : nullptr;
        const int type = FirstOrderType(owner);
        if (type != OrderType::USETARGETABILITY && type != OrderType::USETARGETABILITYAUTO) return false;
        // Using owner here relies on the type test above, since FirstOrderType gives -1 unless
        // there is an owner with an order part and a current order.
        const EntityDefName name = owner->GetIOrderPtr()->GetCurrentAbilityDefName();
        const EntityDef* def = slot.abilityToUse->GetDef();
        // The order type alone is not enough: without comparing names, one ability in use would
        // mark every ability slot of the same owner.
        return def != nullptr && name.IsValid() && name == def->name;
    }
    if (slot.button0Action == UserInputID::ACTION_CAPITALSHIP_ATTACK) {
        const int type = FirstOrderType(g_Selection.GetActionEntity(UserActionType::Attack));
        return type == OrderType::ATTACK || type == OrderType::ATTACKAUTO;
    }
    if (slot.button0Action == UserInputID::ACTION_CAPITALSHIP_MOVE) {
        int movers = 0;
        for (Entity* entity : g_Selection.GetEntitiesForAction(UserActionType::Move)) {
            const int type = FirstOrderType(entity);
            // A single entity that is not moving turns the mark off: of three ships, two moving
            // and one idle give false.
            if (type != OrderType::MOVETOLERANCE && type != OrderType::MOVEARBITRARY) return false;
            ++movers;
        }
        // An empty list passes through the loop without a refusal, so the count keeps it from
        // being reported as moving.
        return movers > 0;
    }
    return false;
}

bool UserInputGrid::IsAutoCastOn(const SlotInfo& slot) const {
    if (slot.icon == nullptr && slot.abilityToUse != nullptr) {
        const IAbility* ability = AbilityOf(slot.abilityToUse);
        return ability != nullptr && ability->IsAutoCastOn(UISimulationContext::UI);
    }
    // For the attack slot the mark means auto-attack, read from the entity that acts for the
    // selection.
    if (slot.button0Action == UserInputID::ACTION_CAPITALSHIP_ATTACK) {
        Entity* attacker = g_Selection.GetActionEntity(UserActionType::Attack);
        const IAttacker* part = attacker != nullptr ? attacker->GetIAttackerPtr() : nullptr;
        return part != nullptr && part->IsAutoAttackEnabled(UISimulationContext::UI);
    }
    return false;
}

void UserInputGrid::PaintIndicators(const SlotInfo& slot, float alpha) {
    const UserInputGridDef empty;
    const UserInputGridDef& def = definition != nullptr ? *definition : empty;
    // The two tests are independent, so one slot can carry both marks.
    if (IsActionInProgress(slot)) {
        PaintAnimation(def.actionInProgressBrushAnimation, def.actionInProgressIconOffsetFromCenter, slot.area, alpha);
    }
    if (IsAutoCastOn(slot)) {
        PaintAnimation(def.autoCastBrushAnimation, def.autoCastIconOffsetFromCenter, slot.area, alpha);
    }
}

void UserInputGrid::PaintSlot(int index, Brush* backdrop, float alpha) {
    ZV_ASSERT_MSG(index >= 0 && index < kSlotCount, u"slotIndex >= 0 && slotIndex < MAX_SLOTS");
    if (index < 0 || index >= kSlotCount || g_WindowPainter == nullptr) return;
    const SlotInfo& slot = slots[index];
    // Slots without a first action get the backdrop too, but with its enabled flag off.
    QueueBrush(backdrop, slot.area, alpha, slot.button0Action != -1);

    // The icon, the first that applies.
    Brush* icon = nullptr;
    const bool passive = IsPassiveAbility(slot.abilityToUse);
    if (slot.abilityToUse != nullptr) {
        const IAbility* ability = AbilityOf(slot.abilityToUse);
        IHUD* hud = slot.abilityToUse->GetIHUDPtr();
        // A toggle ability switches to the small icon while its buff is active. An ability without
        // a HUD part ends up with no icon, as slot.icon is not tried in this branch.
        if (hud != nullptr) icon = ability != nullptr && ability->IsToggleBuffActive() ? hud->GetSmallHudIcon() : hud->GetHudIcon();
    } else if (Entity* e = slot.capitalShipAbilityToUpgrade != nullptr ? slot.capitalShipAbilityToUpgrade
                           : slot.titanToBuild != nullptr            ? slot.titanToBuild
                           : slot.capitalShipToBuild != nullptr      ? slot.capitalShipToBuild
                                                                     : slot.frigateToBuild) {
        icon = HudIconOf(e);
    } else if (!slot.IsSquadSlot()) {
        Entity* e = slot.planetModuleToBuild != nullptr       ? slot.planetModuleToBuild
                    : slot.starBaseUpgradeToChange != nullptr ? slot.starBaseUpgradeToChange
                                                              : slot.titanUpgradeToChange;
        // slot.icon is used when no entity is set. An entity that has no icon of its own does not
        // fall back to it.
        icon = e != nullptr ? HudIconOf(e) : slot.icon;
    } else {
        Entity* squad = GetSelectedSquadType(slot.squadTypeIndexToManage);
        ZV_ASSERT_MSG(squad != nullptr, u"squad != 0");
        // If the selection no longer yields the squad type, the slot is painted without an icon.
        if (squad != nullptr) {
            if (slot.squadManageType >= SquadManageType::BuildOrRemove && slot.squadManageType <= SquadManageType::DockAll) {
                icon = slot.squadManageType == SquadManageType::BuildOrRemove
                           ? HudIconOf(squad)
                           : SquadIcon(squad, slot.squadManageType == SquadManageType::LaunchAll);
            } else {
                ZV_ASSERT_MSG(false, u"false");
                icon = slot.icon;
            }
        }
    }
    if (icon != nullptr) {
        // Passive abilities are drawn as enabled without asking; for the rest the flag follows
        // whether the first button's action can be done now.
        const bool enabled = passive || (g_UserActionSystem != nullptr && g_UserActionSystem->CanDoAction(slot.button0Action, false));
        QueueBrush(icon, slot.area, alpha, enabled);
    }

    // Own, foreign or plain: another player's ability gets no indicators and no overlays.
    bool foreign = false;
    if (slot.abilityToUse != nullptr) {
        const IAbility* ability = AbilityOf(slot.abilityToUse);
        Entity* owner = ability != nullptr ? ability->GetOwner() : nullptr;
        // An ability with no owner, or with an owner that has no player part, is not treated as
        // foreign.
        if (owner != nullptr && owner->GetIPlayerOwnedPtr() != nullptr) {
            foreign = GetPlayerOwnerIndex(owner) != UserActionSupport::GetActivePlayerIndex();
        }
    }
    if (!foreign) PaintIndicators(slot, alpha);
    // Depends on passive alone, so another player's passive ability gets this overlay too; foreign
    // holds back the indicators and PaintOverlays.
    if (passive && definition != nullptr) {
        QueueBrush(const_cast<BrushRef&>(definition->passiveAbilityOverlay).GetBrush(), slot.area, alpha, true);
    }
    if (!foreign) PaintOverlays(slot, alpha);

    if (WindowServices::ShowWindowAreas()) g_WindowPainter->PaintRectangleBorder(slot.area, Color(0.0f, 0.5f, 0.0f, 1.0f), 1);
}

// ---------------------------------------------------------------------------------------------
// Hover and the info card

bool UserInputGrid::GetInfoCardContext(const SlotInfo& slot, DetailedInfoCardContext& context) const {
    // The builder is assigned after construction because the constructor call replaces the whole
    // context. The offered flag is true for the upgrade kinds and false for things to use or
    // build.
    auto entityCard = [&](Entity* target, Entity* builder, bool offered) {
        context = DetailedInfoCardContext(target, 0, offered, slot.button0Action, slot.button1Action);
        context.builder = builder;
    };
    // The first match wins, and entities are tested before the plain action, so a slot with both
    // gets the entity's card. On a false return the caller's context is left unchanged.
    if (slot.abilityToUse != nullptr) entityCard(slot.abilityToUse, nullptr, false);
    else if (slot.titanToBuild != nullptr) entityCard(slot.titanToBuild, slot.planetToBuildFrom, false);
    else if (slot.capitalShipToBuild != nullptr) entityCard(slot.capitalShipToBuild, slot.planetToBuildFrom, false);
    else if (slot.frigateToBuild != nullptr) entityCard(slot.frigateToBuild, slot.planetToBuildFrom, false);
    else if (slot.IsSquadSlot() && slot.squadManageType == SquadManageType::BuildOrRemove) {
        Entity* squad = GetSelectedSquadType(slot.squadTypeIndexToManage);
        ZV_ASSERT_MSG(squad != nullptr, u"squad != 0");
        if (squad == nullptr) return false;
        entityCard(squad, nullptr, false);
    } else if (slot.IsSquadSlot()) {
        // Launch and dock slots describe the action itself; only the build slot shows the card of
        // the squad type.
        context = DetailedInfoCardContext(slot.button0Action, slot.button1Action);
    } else if (slot.planetModuleToBuild != nullptr) {
        entityCard(slot.planetModuleToBuild, slot.planetToBuildFrom, false);
    } else if (slot.capitalShipAbilityToUpgrade != nullptr) {
        entityCard(slot.capitalShipAbilityToUpgrade, nullptr, true);
    } else if (slot.starBaseUpgradeToChange != nullptr) {
        entityCard(slot.starBaseUpgradeToChange, nullptr, true);
    } else if (slot.titanUpgradeToChange != nullptr) {
        entityCard(slot.titanUpgradeToChange, nullptr, true);
    } else if (slot.button0Action == -1) {
        return false;
    } else {
        context = DetailedInfoCardContext(slot.button0Action, slot.button1Action);
    }
    return true;
}

bool UserInputGrid::OnCursorOver(const Point& point) {
    bool hovered = false;
    for (int i = 0; i < kSlotCount; ++i) {
        if (!IsPointInUse(PointOfIndex(i)) || !StrictlyInside(slots[i].area, point)) continue;
        hovered = true;
        DetailedInfoCardContext context;
        // An empty slot shows no card but still counts as hovered, and its -1 is recorded as the
        // hovered token below.
        if (GetInfoCardContext(slots[i], context) && g_DetailedInfoCardWindow != nullptr) {
            g_DetailedInfoCardWindow->ShowContext(context);
        }
        SetHUDHoveredToken(slots[i].button0Action);
        // Pointing at the rally-point order shows where the builder's ships gather.
        if (slots[i].button0Action == UserInputID::ActionSetRallyPoint) {
            Entity* rallier = g_Selection.GetActionEntity(UserActionType::SetRallyPoint);
            IShipBuilder* builder = rallier != nullptr ? rallier->GetIShipBuilderPtr() : nullptr;
            if (builder != nullptr) builder->UpdateRallyEffect(UserActionSupport::GetActivePlayerIndex());
        }
    }
    return hovered;
}

// ---------------------------------------------------------------------------------------------
// The grid window

BottomUserInputGridWindow::BottomUserInputGridWindow() : ScreenWindow(u"BottomUserInputGridWindow") {
    userInputGrid.width = 5;
    userInputGrid.height = 2;
    // From here on the grid hot keys are answered by this window, replacing the one registered
    // before.
    SetActionGridSlots(this);
}

BottomUserInputGridWindow::~BottomUserInputGridWindow() {
    // Unregisters only itself: if a newer window registered before this one is destroyed, clearing
    // without the test would leave that window without hot keys.
    if (GetActionGridSlots() == this) SetActionGridSlots(nullptr);
}

void BottomUserInputGridWindow::ReadContents(Archive& archive) {
    ScreenWindow::ReadContents(archive);
    // userInputGrid holds the address of gridDef, so later layouts and paints see these values
    // without being handed them.
    gridDef.ReadContents(archive);
}

// Slot areas are absolute positions derived from the window's area, so they have to be recomputed
// when it changes.
void BottomUserInputGridWindow::OnAreaChanged() { userInputGrid.LayoutSlots(GetArea()); }

void BottomUserInputGridWindow::Paint(const Point&) {
    // Looked up once per paint and shared by the slots.
    Brush* backdrop = SkinBrush(u"ActionGridSlotBackdrop");
    for (int i = 0; i < UserInputGrid::kSlotCount; ++i) {
        if (userInputGrid.IsPointInUse(UserInputGrid::PointOfIndex(i))) userInputGrid.PaintSlot(i, backdrop, GetAlpha());
    }
}

bool BottomUserInputGridWindow::OnCursorButtonClicked(const Point& point, int button) {
    if (button != 0 && button != 1) return true;
    for (int i = 0; i < UserInputGrid::kSlotCount; ++i) {
        const Point p = UserInputGrid::PointOfIndex(i);
        if (!userInputGrid.IsPointInUse(p)) continue;
        const UserInputGrid::SlotInfo& slot = userInputGrid.GetSlot(p);
        if (!StrictlyInside(slot.area, point)) continue;
        // Copied out of the slot before the action is handled, with -1 meaning that this button
        // does nothing here.
        const int action = button == 0 ? slot.button0Action : slot.button1Action;
        if (action != -1 && g_UserActionSystem != nullptr) g_UserActionSystem->HandleInputAction(action, false);
    }
    return true;
}

bool BottomUserInputGridWindow::OnCursorOver(const Point& point) {
    // The result is dropped on purpose of the return below: the window claims the pointer even
    // between slots.
    userInputGrid.OnCursorOver(point);
    return true;
}

Rectangle BottomUserInputGridWindow::GetSlotArea(int32_t action) {
    Point found{-1, -1};
    for (int x = 0; x < UserInputGrid::kColumns; ++x) {
        for (int y = 0; y < UserInputGrid::kRows; ++y) {
            const UserInputGrid::SlotInfo& slot = userInputGrid.GetSlot({x, y});
            if (slot.button0Action == action || slot.button1Action == action) {
                found = {x, y};
                // Leaves the row loop only, so the search goes on with the next column. An action
                // at (1, 0), (3, 0) and (3, 1) yields (3, 0).
                break;
            }
        }
    }
    if (found.x == -1 && found.y == -1) return Rectangle{};
    return userInputGrid.GetSlot(found).area;
}

int BottomUserInputGridWindow::GetSlotAction(const Point& point, int button) {
    // Tested before GetSlot so that a hot key outside the grid gives -1 instead of a failed assert
    // and the first slot's action.
    if (!userInputGrid.IsPointInUse(point)) return -1;
    const UserInputGrid::SlotInfo& slot = userInputGrid.GetSlot(point);
    // Any button other than 0 reads the second action.
    return button == 0 ? slot.button0Action : slot.button1Action;
}

}  // namespace Zorv
