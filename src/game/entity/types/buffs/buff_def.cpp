#include "game/entity/types/buffs/buff_def.h"

#include "engine/datastructures/container_archive.h"
#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

template <class Io>
void IBuffDef::Transfer(Io& io) {
    io.Enum(u"onReapplyDuplicateType", onReapplyDuplicateType, OnReapplyDuplicateType::kNames);
    io.Enum(u"buffStackingLimitType", buffStackingLimitType, BuffStackingLimitType::kNames);
    io.Int(u"stackingLimit", stackingLimit);
    if (stackingLimit > 0) io.Bool(u"allowFirstSpawnerToStack", allowFirstSpawnerToStack);
    io.Enum(u"buffExclusivityForAIType", buffExclusivityForAIType, BuffExclusivityForAIType::kNames);
    io.Bool(u"isInterruptable", isInterruptable);
    io.Bool(u"isChannelling", isChannelling);
    // The least bytes an entry takes in a binary archive bound each count by the data left:
    // an instant action holds two names, a periodic action a name, a level table and an
    // instant action, the others a name (and a modifier its level table).
    io.List(u"numInstantActions", instantActions, ElementEntry(u"instantAction"), 8);
    io.List(u"numPeriodicActions", periodicActions, ElementEntry(u"periodicAction"), 28);
    io.List(u"numOverTimeActions", overTimeActions, ElementEntry(u"overTimeAction"), 4);
    io.List(u"numEntityModifiers", entityModifiers, ElementEntry(u"entityModifier"), 20);
    TransferEnumList(io, u"numEntityBoolModifiers", u"entityBoolModifier", entityBoolModifiers,
                     BuffEntityBoolModifierType::kNames);
    io.List(u"numFinishConditions", finishConditions, ElementEntry(u"finishCondition"), 4);
}

template void IBuffDef::Transfer(ArchiveReader&);
template void IBuffDef::Transfer(ArchiveWriter&);

void IBuffDef::ReadContents(Archive& archive) {
    TransferRead(*this, archive);
    if (instantActions.Size() > kMaxInstantActions) {
        Error(u"Too many instant actions (%d). Can only support %d\n", instantActions.Size(), kMaxInstantActions);
    }
    if (periodicActions.Size() > kMaxPeriodicActions) {
        Error(u"Too many periodic actions (%d). Can only support %d\n", periodicActions.Size(), kMaxPeriodicActions);
    }
}

}  // namespace Zorv
