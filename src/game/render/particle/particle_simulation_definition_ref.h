// A particle effect named inside another record: the base name of its ".particle" file, read
// and written on one line under its owner's label.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class ParticleSimulationDefinitionRef : public SingleLineArchivable {
public:
    ParticleSimulationDefinitionRef() = default;
    explicit ParticleSimulationDefinitionRef(const Char* name) : m_Name(name) {}
    virtual ~ParticleSimulationDefinitionRef() = default;
    ParticleSimulationDefinitionRef(const ParticleSimulationDefinitionRef&) = default;
    ParticleSimulationDefinitionRef& operator=(const ParticleSimulationDefinitionRef&) = default;

    // The name as one string of up to 256 characters.
    void Read(const Char* label, Archive& archive) override { archive.ReadString(label, m_Name.Data(), 256); }
    void Write(const Char* label, Archive& archive) override { archive.WriteString(label, m_Name.CStr(), 256); }

    const Char* GetName() const { return m_Name.CStr(); }
    void SetName(const Char* name) { m_Name = name; }
    bool IsEmpty() const { return m_Name.IsEmpty(); }

private:
    FixedString<256> m_Name;
};

}  // namespace Zorv
