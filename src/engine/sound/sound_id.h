// References to sounds by name, as other systems' data files hold them.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"

namespace Zorv {

// A sound named by its sound data record; an empty name is no sound.
class SoundID : public SingleLineArchivable {
public:
    SoundID() = default;
    explicit SoundID(const Char* name) : m_Name(name) {}
    virtual ~SoundID() = default;
    SoundID(const SoundID&) = default;
    SoundID& operator=(const SoundID&) = default;

    // The name as one string of up to 256 characters under the label.
    void Read(const Char* label, Archive& archive) override { archive.ReadString(label, m_Name.Data(), 256); }
    void Write(const Char* label, Archive& archive) override { archive.WriteString(label, m_Name.CStr(), 256); }

    const Char* GetName() const { return m_Name.CStr(); }
    void SetName(const Char* name) { m_Name = name; }
    bool IsEmpty() const { return m_Name.IsEmpty(); }
    bool operator==(const SoundID& other) const { return m_Name == other.m_Name.CStr(); }

private:
    FixedString<256> m_Name;
};

// A list of sounds from which the players of a sound take one after the other.
class SoundIDVector : public DynamicVector<SoundID>, public Archivable {
public:
    SoundIDVector() = default;
    SoundIDVector(const SoundIDVector&) = default;
    SoundIDVector& operator=(const SoundIDVector&) = default;

    // "soundCount", then one "sound" per entry.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The same list under other labels (the music theme lists: "musicThemeCount",
    // "musicTheme"). Reading replaces the entries.
    void Read(Archive& archive, const Char* countLabel, const Char* itemLabel);
    void Write(Archive& archive, const Char* countLabel, const Char* itemLabel);

    // The next sound in turn (entry 1 first when there are two or more); an empty SoundID for
    // an empty list.
    const SoundID& GetNext();

private:
    int m_Cursor = 0;
};

}  // namespace Zorv
