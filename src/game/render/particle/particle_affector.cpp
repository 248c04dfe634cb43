/*
 * Keeps what all affector kinds share: the common keys of the particle file and the link to the
 * emitters an affector acts on. That link exists twice, as the emitter names the file stores and
 * as flags indexed by an emitter's place in the definition. Adding or removing a name recomputes
 * the flags from the bound definition. Copying re-attaches the names in the same way, after the
 * kind's own settings have gone through a virtual method.
 */
#include "game/render/particle/particle_affector.h"

#include "game/core/archive_helpers.h"
#include "game/render/particle/particle_emitter.h"
#include "game/render/particle/particle_simulation_definition.h"

namespace Zorv {

namespace {

// A type's value is its index in this table, so the order has to follow the Type enum; swapping
// two entries would misname both kinds.
const Char* const kAffectorTypeNames[ParticleAffector::Type::Count] = {
    u"ColorOscillator",        u"Drag",
    u"Fade",                   u"Jitter",
    u"KillParticlesNearPoint", u"LinearBoundedInflate",
    u"LinearForceInDirection", u"LinearForceToPoint",
    u"LinearInflate",          u"RotateAboutAxis",
    u"SizeOscillator",         u"Exposed_By_Controller"};

}  // namespace

const Char* ParticleAffector::TypeToString(int value) { return ZV_ENUM_NAME(kAffectorTypeNames, value); }

const EnumNames ParticleAffector::kTypeNames = {&ParticleAffector::TypeToString, Type::Count,
                                                "ParticleAffector::Type"};

ParticleAffector::ParticleAffector(Type::Enum type, ParticleSimulationDefinition* definition)
    : m_def(definition), m_Type(type) {}

// One body serves reading and writing, with Io choosing the direction, so the order of the calls
// is the order of the keys in the file for both.
template <class Io>
void ParticleAffector::Transfer(Io& io) {
    io.String(u"Name", m_Name);
    io.Bool(u"Enabled", m_Enabled);
    io.Float(u"StartTime", m_StartTime);
    io.Bool(u"HasInfiniteLifeTime", m_HasInfiniteLifeTime);
    io.Float(u"TotalLifeTime", m_TotalLifeTime);
    io.Bool(u"UseYoungParticleAffectThreshold", m_UseYoungParticleAffectThreshold);
    io.Float(u"YoungParticleAffectThreshold", m_YoungParticleAffectThreshold);
    io.Bool(u"UseOldParticleAffectThreshold", m_UseOldParticleAffectThreshold);
    io.Float(u"OldParticleAffectThreshold", m_OldParticleAffectThreshold);
    io.Bool(u"AffectAttachedParticles", m_AffectAttachedParticles);

    if constexpr (Io::Reading) {
        // The names read are appended to those held. Names beyond the list's 32 are read
        // past (so the values after them stay in step) and dropped with one report. The
        // attachment flags are computed by the definition once the whole entry is read.
        int count = 0;
        io.Count(u"numAttachedEmitters", count, 4);
        const int room = kMaxAttachedEmitters - GetNumAttachedEmitters();
        if (count > room) ReportListTooLong(io.GetArchive(), u"numAttachedEmitters", count, room);
        // With 30 names held and 5 announced, room is 2: the first two names read are kept and the
        // other three dropped. A failed archive ends the loop, whatever count it announced.
        for (int i = 0; i < count && !io.GetArchive().HasFailed(); ++i) {
            FixedString<256> name;
            io.String(u"attachedEmitterName", name);
            if (GetNumAttachedEmitters() < kMaxAttachedEmitters) m_AttachedEmitterNames.emplace_back(name);
        }
    } else {
        io.Count(u"numAttachedEmitters", GetNumAttachedEmitters());
        for (const FixedString<kNameSize>& name : m_AttachedEmitterNames) io.String(u"attachedEmitterName", name);
    }
}

template void ParticleAffector::Transfer(ArchiveReader&);
template void ParticleAffector::Transfer(ArchiveWriter&);

int ParticleAffector::FindAttachedEmitter(const Char* name) const {
    for (int i = 0; i < GetNumAttachedEmitters(); ++i) {
        if (StringLibrary::Compare(m_AttachedEmitterNames[static_cast<size_t>(i)].CStr(), name) == 0) return i;
    }
    return -1;
}

const Char* ParticleAffector::GetAttachedEmitterName(int index) const {
    const bool inside = index >= 0 && index < GetNumAttachedEmitters();
    ZV_ASSERT_MSG(inside, u"i < m_CurrentSize");
    return inside ? m_AttachedEmitterNames[static_cast<size_t>(index)].CStr() : u"";
}

void ParticleAffector::RecomputeAttachedEmitterFlags(const ParticleEmitterList& emitters) {
    for (int i = 0; i < kMaxAttachedEmitters; ++i) {
        // Flag i stands for emitter i, not for the i-th name: with emitters A, B, C and the single
        // name C, only flag 2 is set. Running over all 32 flags clears those past the end of the
        // emitter list.
        m_AttachedEmitterFlags[i] = i < emitters.Size() && FindAttachedEmitter(emitters[i]->GetName()) != -1;
    }
}

void ParticleAffector::RecomputeFlagsFromDefinition() {
    ZV_ASSERT_MSG(m_def != nullptr, u"m_def != NULL");
    // Without a definition there is no emitter list: the flags stay as they are.
    if (m_def != nullptr) RecomputeAttachedEmitterFlags(m_def->GetEmitters());
}

void ParticleAffector::AddAttachedEmitter(const Char* name) {
    // A full list is reported and keeps its 32 names.
    const bool full = GetNumAttachedEmitters() >= kMaxAttachedEmitters;
    ZV_ASSERT_MSG(!full, u"m_CurrentSize < MAX_SIZE");
    if (!full) m_AttachedEmitterNames.emplace_back(name);
    RecomputeFlagsFromDefinition();
}

bool ParticleAffector::RemoveAttachedEmitter(const Char* name) {
    const int index = FindAttachedEmitter(name);
    if (index == -1) return false;
    // AddAttachedEmitter does not filter duplicates, so a name may be held twice. One copy goes
    // here, and the emitter's flag stays set until the last copy is removed.
    m_AttachedEmitterNames.erase(m_AttachedEmitterNames.begin() + index);
    RecomputeFlagsFromDefinition();
    return true;
}

void ParticleAffector::CopyFrom(const ParticleAffector& other) {
    // The names are copied before anything is cleared because other may be this very affector,
    // whose list is emptied two lines down.
    const std::vector<FixedString<kNameSize>> otherNames = other.m_AttachedEmitterNames;
    m_Name.Clear();
    m_AttachedEmitterNames.clear();
    // Only a file kind copies, and only from its own kind (the kind's settings are its own).
    if (m_Type >= Type::ColorOscillator && m_Type <= Type::SizeOscillator && other.m_Type == m_Type) {
        m_Enabled = other.m_Enabled;
        // The definition has to be in place before the names are attached below, since each
        // AddAttachedEmitter recomputes the flags from it.
        m_def = other.m_def;
        m_StartTime = other.m_StartTime;
        m_HasInfiniteLifeTime = other.m_HasInfiniteLifeTime;
        m_TotalLifeTime = other.m_TotalLifeTime;
        m_UseYoungParticleAffectThreshold = other.m_UseYoungParticleAffectThreshold;
        m_YoungParticleAffectThreshold = other.m_YoungParticleAffectThreshold;
        m_UseOldParticleAffectThreshold = other.m_UseOldParticleAffectThreshold;
        m_OldParticleAffectThreshold = other.m_OldParticleAffectThreshold;
        m_AffectAttachedParticles = other.m_AffectAttachedParticles;
        CopyKindSettings(other);
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    for (const FixedString<kNameSize>& name : otherNames) AddAttachedEmitter(name);
    // The source's flags replace the ones just computed, which carries over flags no name stands
    // for, such as those set by AttachToAllEmitters.
    if (&other != this) m_AttachedEmitterFlags = other.m_AttachedEmitterFlags;
}

}  // namespace Zorv
