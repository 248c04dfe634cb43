// A brush named inside a definition: the name on one line under its owner's label, resolved
// to the Brush of that name when it is drawn and cached until the brush system's generation
// that the reference follows changes.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class Brush;

class BrushRef : public SingleLineArchivable {
public:
    static constexpr int kNameSize = 100;

    BrushRef() = default;
    // The name is cut to 99 characters.
    explicit BrushRef(const Char* name) : m_Name(name) {}
    BrushRef(const BrushRef&) = default;
    BrushRef& operator=(const BrushRef&) = default;

    // The name as a string of capacity 100. Reading replaces the name only: a cached brush
    // stays until the generation the reference follows changes.
    void Read(const Char* label, Archive& archive) override { archive.ReadString(label, m_Name.Data(), kNameSize); }
    void Write(const Char* label, Archive& archive) override { archive.WriteString(label, m_Name.CStr(), kNameSize); }

    // The brush of the name, or null. An empty name resolves to null silently; a name no set
    // holds is reported once per generation.
    Brush* GetBrush();

    const Char* GetName() const { return m_Name.CStr(); }
    void SetName(const Char* name) { m_Name = name; }
    bool IsEmpty() const { return m_Name.IsEmpty(); }
    bool IsLoadOnDemand() const { return m_IsLoadOnDemand; }

protected:
    explicit BrushRef(bool isLoadOnDemand) : m_IsLoadOnDemand(isLoadOnDemand) {}

private:
    bool m_IsLoadOnDemand = false;
    FixedString<kNameSize> m_Name;
    int m_CachedGeneration = -1;
    Brush* m_CachedBrush = nullptr;
};

// A reference to a brush of a set that is loaded only while a screen needs it: it follows the
// brush system's load-on-demand generation.
class LoadOnDemandBrushRef final : public BrushRef {
public:
    LoadOnDemandBrushRef() : BrushRef(true) {}
};

}  // namespace Zorv
