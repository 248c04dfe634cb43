// A record named inside another record by its name alone: the name is read and written on
// one line under its owner's label. The kinds of reference derive from it so that each keeps
// its own type.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class NamedRef : public SingleLineArchivable {
public:
    NamedRef() = default;
    explicit NamedRef(const Char* name) : m_Name(name) {}
    virtual ~NamedRef() = default;
    NamedRef(const NamedRef&) = default;
    NamedRef& operator=(const NamedRef&) = default;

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
