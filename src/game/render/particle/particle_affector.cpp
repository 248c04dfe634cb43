#include "game/render/particle/particle_affector.h"

#include "game/entity/support/archive_helpers.h"
#include "game/render/particle/particle_emitter.h"
#include "game/render/particle/particle_simulation_definition.h"

namespace Zorv {

namespace {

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
        const int room = kMaxAttachedEmitters - m_AttachedEmitterNames.Size();
        if (count > room) ReportListTooLong(io.GetArchive(), u"numAttachedEmitters", count, room);
        for (int i = 0; i < count && !io.GetArchive().HasFailed(); ++i) {
            FixedString<256> name;
            io.String(u"attachedEmitterName", name);
            if (!m_AttachedEmitterNames.IsFull()) m_AttachedEmitterNames.Add(FixedString<kNameSize>(name));
        }
    } else {
        io.Count(u"numAttachedEmitters", m_AttachedEmitterNames.Size());
        for (const FixedString<kNameSize>& name : m_AttachedEmitterNames) io.String(u"attachedEmitterName", name);
    }
}

template void ParticleAffector::Transfer(ArchiveReader&);
template void ParticleAffector::Transfer(ArchiveWriter&);

int ParticleAffector::FindAttachedEmitter(const Char* name) const {
    for (int i = 0; i < m_AttachedEmitterNames.Size(); ++i) {
        if (StringLibrary::Compare(m_AttachedEmitterNames[i].CStr(), name) == 0) return i;
    }
    return -1;
}

void ParticleAffector::RecomputeAttachedEmitterFlags(const ParticleEmitterList& emitters) {
    for (int i = 0; i < kMaxAttachedEmitters; ++i) {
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
    m_AttachedEmitterNames.Add(FixedString<kNameSize>(name));
    RecomputeFlagsFromDefinition();
}

bool ParticleAffector::RemoveAttachedEmitter(const Char* name) {
    const int index = FindAttachedEmitter(name);
    if (index == -1) return false;
    m_AttachedEmitterNames.Erase(m_AttachedEmitterNames.Begin() + index);
    RecomputeFlagsFromDefinition();
    return true;
}

void ParticleAffector::CopyFrom(const ParticleAffector& other) {
    const FixedVector<FixedString<kNameSize>, kMaxAttachedEmitters> otherNames = other.m_AttachedEmitterNames;
    m_Name.Clear();
    m_AttachedEmitterNames.Clear();
    // Only a file kind copies, and only from its own kind (the kind's settings are its own).
    if (m_Type >= Type::ColorOscillator && m_Type <= Type::SizeOscillator && other.m_Type == m_Type) {
        m_Enabled = other.m_Enabled;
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
    if (&other != this) m_AttachedEmitterFlags = other.m_AttachedEmitterFlags;
}

}  // namespace Zorv
