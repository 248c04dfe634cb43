#include "engine/archive/archive.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"

namespace Zorv {

void Archivable::Load(Archive& archive, int) { ReadContents(archive); }

Archive::~Archive() = default;

void Archive::ReadPackedInt(const Char* label, int& value, int) { ReadInt(label, value); }
void Archive::WritePackedInt(const Char* label, const int& value, int) { WriteInt(label, value); }

void Archive::SetVersion(int version) {
    ZV_ASSERT_MSG(version == -1 || m_Version == -1, u"version == -1 || _version == -1");
    if (version == -1 || m_Version == -1) m_Version = version;
}

int RejectCount(Archive& archive, const Char* label, int count) {
    Error(u"Invalid count %d for '%s': the file cannot hold that many entries.\n", count, label);
    archive.MarkFailed();
    return 0;
}

void ArchiveReader::Count(const Char* label, int& count, int minBytesPerElement) {
    m_Archive.ReadInt(label, count);
    if (minBytesPerElement < 1) minBytesPerElement = 1;
    if (count < 0 || static_cast<int64_t>(count) * minBytesPerElement > m_Archive.BytesLeft()) {
        count = RejectCount(m_Archive, label, count);
    }
}

void ArchiveReader::Enum(const Char* label, int& value, const EnumNames& names) {
    // The name starts empty: a text archive that lacks the key gives -1 with the report.
    FixedString<256> name;
    m_Archive.ReadString(label, name.Data(), 256);
    value = StringConvert::ToEnum(name.CStr(), names.count, names.toName, names.typeName);
}

void ArchiveWriter::Enum(const Char* label, const int& value, const EnumNames& names) {
    const Char* name = (value >= -1 && value < names.count) ? names.toName(value) : nullptr;
    ZV_ASSERT_MSG(name != nullptr, u"s != NULL");
    m_Archive.WriteString(label, name ? name : u"Invalid", 256);
}

void ReportListTooLong(const Char* countLabel, int count, int capacity) {
    Error(u"%s exceeds the maximum allowed. %d requested but only %d allowed. If a larger number is needed bug a "
          u"programmer!\n",
          countLabel, count, capacity);
}

}  // namespace Zorv
