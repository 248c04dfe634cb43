#include "game/entity/types/ships/fleet.h"

#include "engine/archive/archive.h"
#include "engine/window/brush_ref.h"
#include "game/core/game_save_system.h"
#include "game/entity/types/ships/fleet_def.h"

namespace Zorv {
namespace {

constexpr int kMinorFactionSaveVersion = 193;

}  // namespace

Fleet::Fleet(const FleetDef* def)
    : Entity(def), IEmpireWindow(this), IFleet(this, &def->fleet), IMinorFactionOwned(this), IPlayerOwned(this) {}

Brush* Fleet::GetIcon() const {
    const BrushRef* icon = GetFleetIcon();
    return icon != nullptr ? const_cast<BrushRef*>(icon)->GetBrush() : nullptr;
}

void Fleet::OnPlayerOwnerChanged(int, int reason) { IMinorFactionOwned::OnPlayerOwnerChanged(reason); }

void Fleet::Read(Archive& archive) {
    IEmpireWindow::ReadContents(archive);
    ReadMembers(archive);
    archive.ReadObject(u"pipCloudContainer", pipCloudContainer);
    ReadSettings(archive);
    if (g_SaveGameVersion == -1 || g_SaveGameVersion >= kMinorFactionSaveVersion) {
        archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    }
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
}

void Fleet::Write(Archive& archive) {
    IEmpireWindow::WriteContents(archive);
    WriteMembers(archive);
    archive.WriteObject(u"pipCloudContainer", pipCloudContainer);
    WriteSettings(archive);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
}

}  // namespace Zorv
