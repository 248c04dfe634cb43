// The decoration templates a planet type names: an asteroid field template and a dust cloud
// template, each referred to by its name on one line under its owner's label.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class PlanetTemplateRef : public SingleLineArchivable {
public:
    PlanetTemplateRef() = default;
    explicit PlanetTemplateRef(const Char* name) : m_Name(name) {}
    virtual ~PlanetTemplateRef() = default;
    PlanetTemplateRef(const PlanetTemplateRef&) = default;
    PlanetTemplateRef& operator=(const PlanetTemplateRef&) = default;

    // The name as one string of up to 256 characters.
    void Read(const Char* label, Archive& archive) override { archive.ReadString(label, m_Name.Data(), 256); }
    void Write(const Char* label, Archive& archive) override { archive.WriteString(label, m_Name.CStr(), 256); }

    const Char* GetName() const { return m_Name.CStr(); }
    void SetName(const Char* name) { m_Name = name; }
    bool IsEmpty() const { return m_Name.IsEmpty(); }

private:
    FixedString<256> m_Name;
};

// A template of the asteroid field around a planet ("AsteroidDef.asteroidDef").
class PlanetAsteroidsDef : public PlanetTemplateRef {
public:
    using PlanetTemplateRef::PlanetTemplateRef;
};

// A template of the dust clouds around a planet ("DustCloudsDef.renderingDef").
class PlanetDustCloudsDef : public PlanetTemplateRef {
public:
    using PlanetTemplateRef::PlanetTemplateRef;
};

}  // namespace Zorv
