/*
 * Tells which kind of ship a request names, and saves, loads and checksums requests and rally
 * points. The kind is not stored but follows from which name is valid. Each read and write pair
 * uses the same keys in the same order, so a change to one belongs in the other.
 */
#include "game/entity/support/ships/ship_request.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

const Char* CanRequestShipStatus::ToStringId(int status) {
    // The status is the index, so the strings must stand in enum order: 4 gives the RESEARCHNEEDED
    // one. A surplus string fails to compile, but a forgotten one leaves a null at the end.
    static const Char* const kIds[Count] = {
        u"IDS_CANREQUESTSHIPSTATUS_CANREQUEST",
        u"IDS_CANREQUESTSHIPSTATUS_NOFRIGATEFACTORIES",
        u"IDS_CANREQUESTSHIPSTATUS_NOCAPITALSHIPFACTORIES",
        u"IDS_CANREQUESTSHIPSTATUS_NOTITANFACTORIES",
        u"IDS_CANREQUESTSHIPSTATUS_RESEARCHNEEDED",
        u"IDS_CANREQUESTSHIPSTATUS_NOTENOUGHCREDITS",
        u"IDS_CANREQUESTSHIPSTATUS_NOTENOUGHMETAL",
        u"IDS_CANREQUESTSHIPSTATUS_NOTENOUGHCRYSTAL",
        u"IDS_CANREQUESTSHIPSTATUS_NOTENOUGHSHIPSLOTS",
        u"IDS_CANREQUESTSHIPSTATUS_NOTENOUGHCAPITALSHIPSLOTS",
        u"IDS_CANREQUESTSHIPSTATUS_ALREADYHASTITAN",
        u"IDS_CANREQUESTSHIPSTATUS_CANONLYQUEUEONETITAN",
        u"IDS_CANREQUESTSHIPSTATUS_NOPLAYEROWNER",
    };
    if (status < 0 || status >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kIds[status];
}

bool ShipRequest::IsOfKind(bool isTitan, bool isCapitalShip) const {
    if (isTitan) return titanType.IsValid();
    if (!isCapitalShip) return frigateType.IsValid();
    return capitalShipType.IsValid();
}

// All three names must match, the unset ones included.
bool ShipRequest::HasTypes(const EntityDefName& titan, const EntityDefName& capitalShip,
                           const EntityDefName& frigate) const {
    return titanType == titan && capitalShipType == capitalShip && frigateType == frigate;
}

int ShipRequest::GetKind() const {
    if (titanType.IsValid()) return ShipKind::Titan;
    if (capitalShipType.IsValid()) return ShipKind::CapitalShip;
    if (frigateType.IsValid()) return ShipKind::Frigate;
    return -1;
}

// Tests in the same order as GetKind, so name and kind agree. Without a valid name it gives the
// frigate name as it stands; the reference points into this request and lasts no longer than it.
const EntityDefName& ShipRequest::GetTypeName() const {
    if (titanType.IsValid()) return titanType;
    if (capitalShipType.IsValid()) return capitalShipType;
    return frigateType;
}

void ShipRequest::ReadContents(Archive& archive) {
    archive.ReadSingleLine(u"titanType", titanType);
    archive.ReadSingleLine(u"capitalShipType", capitalShipType);
    archive.ReadSingleLine(u"frigateType", frigateType);
    archive.ReadInt(u"requestingPlayerIndex", requestingPlayerIndex);
    archive.ReadFloat(u"ConstructionPercentage", ConstructionPercentage);
}

void ShipRequest::WriteContents(Archive& archive) {
    archive.WriteSingleLine(u"titanType", titanType);
    archive.WriteSingleLine(u"capitalShipType", capitalShipType);
    archive.WriteSingleLine(u"frigateType", frigateType);
    archive.WriteInt(u"requestingPlayerIndex", requestingPlayerIndex);
    archive.WriteFloat(u"ConstructionPercentage", ConstructionPercentage);
}

uint32_t ShipRequest::GetCheckSum() const {
    uint32_t sum = CheckSum::FromString(titanType.GetName()) + CheckSum::FromString(capitalShipType.GetName()) +
                   CheckSum::FromString(frigateType.GetName());
    // The sum wraps modulo 2^32; the default index -1 becomes 0xFFFFFFFF and so takes 1 off.
    sum += static_cast<uint32_t>(requestingPlayerIndex);
    sum += CheckSum::Fletcher32(ConstructionPercentage);
    return sum;
}

void RallyPointInfo::Clear() {
    useRallyOffset = false;
    rallyTarget = nullptr;
    rallyOffset = Vector3(0.0f, 0.0f, 0.0f);
}

void RallyPointInfo::ReadContents(Archive& archive) {
    archive.ReadBool(u"useRallyOffset", useRallyOffset);
    // The wrapper gets the pointer's address so that reading can set rallyTarget itself.
    ArchivableEntityPtr reference(u"entityID", &rallyTarget);
    archive.ReadObject(u"rallyTarget", reference);
    archive.ReadVector3(u"rallyOffset", rallyOffset);
}

void RallyPointInfo::WriteContents(Archive& archive) {
    archive.WriteBool(u"useRallyOffset", useRallyOffset);
    // The const copy is needed because an Entity** does not convert to a const Entity**.
    const Entity* target = rallyTarget;
    ArchivableEntityPtr reference(u"entityID", &target);
    archive.WriteObject(u"rallyTarget", reference);
    archive.WriteVector3(u"rallyOffset", rallyOffset);
}

uint32_t RallyPointInfo::GetCheckSum() const {
    uint32_t sum = useRallyOffset ? 1u : 0u;
    // The entity ID stands for the target, as an address can differ between runs; no target adds
    // 0.
    sum += rallyTarget != nullptr ? static_cast<uint32_t>(rallyTarget->GetEntityID()) : 0u;
    const float words[3] = {rallyOffset.x, rallyOffset.y, rallyOffset.z};
    sum += CheckSum::Fletcher32(words, 3);
    return sum;
}

}  // namespace Zorv
