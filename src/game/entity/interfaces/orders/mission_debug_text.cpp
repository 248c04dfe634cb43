// The mission's lines of the debug overlay.
#include "engine/debug/debug_text.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/mission.h"

namespace Zorv {

namespace {

// Null texts print as "Invalid": a name that is missing never reaches the formatter.
const Char* Shown(const Char* text) { return text != nullptr ? text : u"Invalid"; }

}  // namespace

// Adds two lines for a mission of any kind: a common one, then one chosen by the parts its entity
// has.
void IMission::GetDebugText(DebugTextRender::StringInfoVector& lines) const {
    // The text tells three cases apart: no target, a target without a name part, and a named
    // target.
    const Char* targetName = u"None";
    if (target != nullptr) {
        const IName* name = target->GetINamePtr();
        targetName = name != nullptr ? name->name.CStr() : u"non-IName";
    }
    const EntityDef* def = owner != nullptr ? owner->GetDef() : nullptr;
    const Char* typeName = def != nullptr ? def->name.GetName() : nullptr;
    // A mission without an owner still prints, with identifier -1 and type "Invalid".
    AddTextLine(lines, u"Ships: %d Target: %s ID: %d Type: %s Src: %d Priority: %f", roster.Size(), Shown(targetName),
                owner != nullptr ? owner->GetEntityID() : -1, Shown(typeName), sourcePlayerIndex, static_cast<double>(priority));
    const IMissionAttackPlanet* attack = owner != nullptr ? owner->GetIMissionAttackPlanetPtr() : nullptr;
    const IMissionRaid* raid = owner != nullptr ? owner->GetIMissionRaidPtr() : nullptr;
    // The attack part is tested first, so an entity that had both parts would print as an attack.
    // The assembly reason is null where the kind names none and then prints as "Invalid".
    if (attack != nullptr) {
        AddTextLine(lines, u"     Obj: %s State: %s IsDoneAssemblyReason: %s IsRosterComplete %s",
                    Shown(AttackMissionType::ToString(attack->m_attackType)), Shown(attack->GetStateName()),
                    Shown(attack->GetIsDoneAssemblyReasonName()), attack->isRosterComplete ? u"TRUE" : u"FALSE");
    } else if (raid != nullptr) {
        AddTextLine(lines, u"     Raid State: %s", Shown(raid->GetStateName()));
    } else {
        AddTextLine(lines, u"     Roster Size: %d", roster.Size());
    }
}

}  // namespace Zorv
