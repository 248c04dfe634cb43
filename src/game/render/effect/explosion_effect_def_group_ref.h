// An explosion group of "Explosions.ExplosionData" named inside a definition: the name on one
// line under its owner's label, with the group it resolved to cached by the explosion system.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class ExplosionEffectDefGroup;

class ExplosionEffectDefGroupRef : public SingleLineArchivable {
public:
    ExplosionEffectDefGroupRef() = default;
    explicit ExplosionEffectDefGroupRef(const Char* name) : m_Name(name) {}
    virtual ~ExplosionEffectDefGroupRef() = default;
    ExplosionEffectDefGroupRef(const ExplosionEffectDefGroupRef&) = default;
    ExplosionEffectDefGroupRef& operator=(const ExplosionEffectDefGroupRef&) = default;

    // The name as one string of up to 256 characters.
    void Read(const Char* label, Archive& archive) override { archive.ReadString(label, m_Name.Data(), 256); }
    void Write(const Char* label, Archive& archive) override { archive.WriteString(label, m_Name.CStr(), 256); }

    const Char* GetName() const { return m_Name.CStr(); }
    void SetName(const Char* name) { m_Name = name; }
    bool IsEmpty() const { return m_Name.IsEmpty(); }

    // The lookup's cache: the group found for the name and the explosion system's generation
    // at that time (-1 before any lookup).
    ExplosionEffectDefGroup* cachedGroup = nullptr;
    int cachedGeneration = -1;

private:
    FixedString<256> m_Name;
};

}  // namespace Zorv
