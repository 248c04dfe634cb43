// The saved record and synchronisation checksum of an orbit body.
#include "engine/archive/checksum.h"
#include "game/core/checksum_functions.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"

namespace Zorv {

namespace {

// A colour as four separate floats, alpha first.
void ReadColorFloats(Archive& archive, Color& color) {
    archive.ReadFloat(u"A", color.a);
    archive.ReadFloat(u"R", color.r);
    archive.ReadFloat(u"G", color.g);
    archive.ReadFloat(u"B", color.b);
}

// The names and their order have to match ReadColorFloats. A record holds A, R, G and B twice with
// no enclosing name, first for the start colour and then for the target colour, so only the order
// tells the two apart.
void WriteColorFloats(Archive& archive, const Color& color) {
    archive.WriteFloat(u"A", color.a);
    archive.WriteFloat(u"R", color.r);
    archive.WriteFloat(u"G", color.g);
    archive.WriteFloat(u"B", color.b);
}

// Removes null entries in place and keeps the order of the rest. Erase hands back the iterator
// after the removed entry, so the loop steps on only past an entry it keeps; a step after an erase
// as well would miss the second of two nulls in a row.
void DropUnresolved(IOrbitBody::EntityList& list) {
    IOrbitBody::EntityList::Iterator it = list.Begin();
    while (it != list.End()) {
        if (*it == nullptr) {
            it = list.Erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// Reads the fields in the order in which WriteContents writes them, so a change to one has to be
// made in the other. The pip clouds and the culture info come in as arguments but are stored in
// the middle of the same record.
void IOrbitBody::ReadContents(Archive& archive, PipCloudContainer& pipClouds, OrbitBodyCultureInfo& cultureInfo) {
    archive.ReadMatrix33(u"initialRot", initialRot);
    // Entries from before the load are dropped, so that the lists describe the record alone.
    allConnections.Clear();
    phaseLaneConnections.Clear();
    incomingHyperspacers.Clear();
    ArchivableEntityPtrList<EntityList>(u"allConnections", &allConnections).ReadContents(archive);
    ArchivableEntityPtrList<EntityList>(u"phaseLaneConnections", &phaseLaneConnections).ReadContents(archive);
    ArchivableEntityPtrList<EntityList>(u"incomingHyperspacers", &incomingHyperspacers).ReadContents(archive);
    archive.ReadObject(u"playerOrbitBodyInfo", playerOrbitBodyInfo);
    archive.ReadObject(u"pipCloudContainer", pipClouds);
    archive.ReadObject(u"cultureInfo", cultureInfo);
    archive.ReadBool(u"isAvailableHyperspaceNode", isAvailableHyperspaceNode);
    archive.ReadFloat(u"moveAreaRadius", moveAreaRadius);
    archive.ReadFloat(u"hyperspaceExitRadius", hyperspaceExitRadius);
    archive.ReadObject(u"gravityWellColorTimer", gravityWellColorTimer);
    ReadColorFloats(archive, gravityWellStartColor);
    ReadColorFloats(archive, gravityWellTargetColor);
}

void IOrbitBody::WriteContents(Archive& archive, PipCloudContainer& pipClouds, OrbitBodyCultureInfo& cultureInfo) {
    archive.WriteMatrix33(u"initialRot", initialRot);
    const EntityList& connections = allConnections;
    const EntityList& lanes = phaseLaneConnections;
    const EntityList& incoming = incomingHyperspacers;
    ArchivableEntityPtrList<EntityList>(u"allConnections", &connections).WriteContents(archive);
    ArchivableEntityPtrList<EntityList>(u"phaseLaneConnections", &lanes).WriteContents(archive);
    ArchivableEntityPtrList<EntityList>(u"incomingHyperspacers", &incoming).WriteContents(archive);
    archive.WriteObject(u"playerOrbitBodyInfo", playerOrbitBodyInfo);
    archive.WriteObject(u"pipCloudContainer", pipClouds);
    archive.WriteObject(u"cultureInfo", cultureInfo);
    archive.WriteBool(u"isAvailableHyperspaceNode", isAvailableHyperspaceNode);
    archive.WriteFloat(u"moveAreaRadius", moveAreaRadius);
    archive.WriteFloat(u"hyperspaceExitRadius", hyperspaceExitRadius);
    archive.WriteObject(u"gravityWellColorTimer", gravityWellColorTimer);
    WriteColorFloats(archive, gravityWellStartColor);
    WriteColorFloats(archive, gravityWellTargetColor);
}

// GetNeighbours uses each connection without a null test, so null entries have to be gone before a
// search runs over a loaded body.
void IOrbitBody::CheckSavedReferences() {
    DropUnresolved(allConnections);
    DropUnresolved(phaseLaneConnections);
    DropUnresolved(incomingHyperspacers);
}

// Adds up the checksums of the parts in unsigned arithmetic, which wraps on overflow. The pip
// clouds and culture info of the record are not part of the sum.
uint32_t IOrbitBody::GetCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = Fletcher32(initialRot.m, 9);
    sum += CheckSum::FromEntityList(allConnections);
    sum += CheckSum::FromEntityList(phaseLaneConnections);
    sum += CheckSum::FromEntityList(incomingHyperspacers);
    sum += playerOrbitBodyInfo.ComputeCheckSum();
    sum += isAvailableHyperspaceNode ? 1u : 0u;
    sum += Fletcher32(moveAreaRadius) + Fletcher32(hyperspaceExitRadius);
    // An invalid timer is not asked for its time and counts as 0 elapsed, the same as a valid
    // timer that has just started.
    sum += Fletcher32(gravityWellColorTimer.IsValid() ? gravityWellColorTimer.GetElapsedTime() : 0.0f);
    for (const Color* color : {&gravityWellStartColor, &gravityWellTargetColor}) {
        sum += Fletcher32(color->r) + Fletcher32(color->g) + Fletcher32(color->b) + Fletcher32(color->a);
    }
    return sum;
}

}  // namespace Zorv
