/*
 * Loads the current language's string file into a table, answers lookups by ID, and formats
 * numbers for display. StartUp reads one file with mods searched first and one without, merges
 * them, then indexes the result. ReadContents fills each entry and turns its escapes into line
 * feeds. The index keys are views into the table's own ID texts, so table and index must change
 * together. Lookups return pointers into the table or a fallback text, while the number formatters
 * return static buffers.
 */
#include "engine/string/string_system.h"

#include <cmath>

#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/math/math.h"

namespace Zorv {

StringSystem* g_StringSystem = nullptr;

namespace {

// Each ID and value passes through a buffer of this size, which holds at most 1023 units and the
// terminator.
constexpr int kReadBufferSize = 1024;
// The least an entry takes in the smaller (binary) form: two string lengths of 4 bytes.
constexpr int kMinBytesPerEntry = 8;

// The text with each two-character backslash-n replaced by one line feed (never longer than
// the text itself, so the read buffer's size holds it).
void ReplaceLineFeedEscapes(DynamicString& value) {
    const DynamicString copy(value);
    const Char* text = copy.CStr();
    FixedString<kReadBufferSize> result;
    Char* out = result.Data();
    int length = 0;
    // Reading text[i + 1] stays in bounds because text[i] is not the terminator. The four units a,
    // backslash, n, b become three: a, line feed, b. A backslash before any other unit is kept.
    for (int i = 0; text[i] != 0 && length < kReadBufferSize - 1; ++i) {
        if (text[i] == u'\\' && text[i + 1] == u'n') {
            out[length++] = u'\n';
            ++i;
        } else {
            out[length++] = text[i];
        }
    }
    out[length] = 0;
    value = result.CStr();
}

}  // namespace

StringSystem::StringInfo::StringInfo() {
    ID.Append(u"");
    Value.Append(u"");
}

void StringSystem::StringInfo::ReadContents(Archive& archive) {
    FixedString<kReadBufferSize> buffer;
    archive.ReadString(u"ID", buffer.Data(), kReadBufferSize);
    ID = buffer.CStr();
    // The buffer is shared by both reads; emptying it keeps the ID from passing as the value
    // should the second read store nothing.
    buffer.Clear();
    archive.ReadString(u"Value", buffer.Data(), kReadBufferSize);
    Value = buffer.CStr();
    ReplaceLineFeedEscapes(Value);
}

void StringSystem::StringInfo::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

StringSystem::StringSystem() : languageName(u"English"), notFoundText(u"String Not Found"), mockText(u"Mock") {}

bool StringSystem::StartUp() {
    LoadStringFile(table, true);
    StringTable base;
    LoadStringFile(base, false);
    int missing = 0;
    // Scans linearly, as the index is not built yet. If both loads found the same file, nothing is
    // missing and the merge is skipped.
    for (const StringInfo& info : base) missing += FindStringInfo(table, info.ID.CStr()) == nullptr ? 1 : 0;
    if (missing > 0) {
        StringTable merged;
        // The second loop repeats the test that produced the count, against the still unchanged
        // table, so the slots fill exactly: 3 entries plus a base of 5 with 2 unknown IDs give 5.
        // Existing entries stay in front and keep their indices.
        merged.Resize(table.Size() + missing);
        int at = 0;
        for (const StringInfo& info : table) merged[at++] = info;
        for (const StringInfo& info : base) {
            if (FindStringInfo(table, info.ID.CStr()) == nullptr) merged[at++] = info;
        }
        table = merged;
    }
    indexByID.clear();
    // Must follow the merge, since the keys point into the ID texts of the final table. emplace
    // ignores an ID already present, so the first duplicate wins, as in the linear search.
    for (int i = 0; i < table.Size(); ++i) indexByID.emplace(std::u16string_view(table[i].ID.CStr()), i);
    m_HasStartedUp = true;
    return true;
}

void StringSystem::ShutDown() {
    m_HasStartedUp = false;
    // Goes before the table is emptied, so that no key outlives the text it views.
    indexByID.clear();
    table.Resize(0);
}

bool StringSystem::FindStringFile(StringLibrary::Buffer destination, const Char* language, bool searchModsFirst) {
    FixedString<260> fileName;
    fileName.Format(u"%s%s", language, u".str");
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr) return false;
    return dataFiles->FindDataFile(destination, fileName.CStr(), Directories::GetPath(Directories::String),
                                   searchModsFirst, true);
}

void StringSystem::LoadStringFile(StringTable& strings, bool searchModsFirst) {
    FixedString<260> path;
    if (!FindStringFile(path.GetBuffer(), languageName.CStr(), searchModsFirst)) return;
    // g_Core needs no check here: FindStringFile returns true only when it is set.
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* pFileArchive = archives->OpenReadArchive(path.CStr(), false);
    ZV_ASSERT_MSG(pFileArchive != nullptr, u"pFileArchive != 0");
    if (pFileArchive == nullptr) return;
    pFileArchive->SetWatchedReading(true);
    ArchiveReader io(*pFileArchive);
    int count = 0;
    io.Count(u"NumStrings", count, kMinBytesPerEntry);
    ZV_ASSERT_MSG(strings.Size() == 0, u"strings->Size() == 0");
    strings.Resize(count);
    // A failed read ends the loop early; entries not reached keep their empty ID and value, and
    // the archive is still closed below.
    for (int i = 0; i < count && !pFileArchive->HasFailed(); ++i) pFileArchive->ReadObject(u"StringInfo", strings[i]);
    archives->CloseArchive(pFileArchive);
}

const StringSystem::StringInfo* StringSystem::FindStringInfo(const StringTable& strings, const Char* id) {
    for (const StringInfo& info : strings) {
        if (StringLibrary::Compare(info.ID.CStr(), id) == 0) return &info;
    }
    return nullptr;
}

const StringSystem::StringInfo* StringSystem::FindStringInfo(const Char* id) const {
    // A string_view cannot be built from a null pointer, so a null ID takes the linear search, as
    // does any ID while the index is empty.
    if (id == nullptr || indexByID.empty()) return FindStringInfo(table, id);
    const auto found = indexByID.find(std::u16string_view(id));
    return found != indexByID.end() ? &table[found->second] : nullptr;
}

const Char* StringSystem::GetString(const Char* id) {
    if (mockMode) return mockText.CStr();
    ZV_ASSERT_MSG(m_HasStartedUp, u"m_HasStartedUp");
    if (const StringInfo* info = FindStringInfo(id)) return info->Value.CStr();
    if (reportNextMissingString) {
        // Cleared before reporting, so a lookup made during the report cannot trigger another.
        reportNextMissingString = false;
        Error(u"Failed to find StringID: '%s'.  NOTE: Any following StringID failures will be supressed.\n",
              id ? id : u"");
    }
    return notFoundText.CStr();
}

const Char* StringSystem::GetStringByIndex(int i) const {
    ZV_ASSERT_MSG(m_HasStartedUp, u"m_HasStartedUp");
    ZV_ASSERT_MSG(table.IsIndexValid(i), u"IsIndexValid(i)");
    if (!table.IsIndexValid(i)) return notFoundText.CStr();
    return table[i].Value.CStr();
}

namespace StringFormat {

// All kinds share one static buffer, so copy the text before calling again; two results used in
// one expression would both show the later number.
const Char* FormatNumber(int kind, float value) {
    static FixedString<256> buffer;
    StringLibrary::Buffer out = buffer.GetBuffer();
    const double percent = static_cast<double>(value * 100.0f);
    switch (kind) {
        case Integer:
            // Floors rather than truncates: -1.5 gives -2, and 2.7 gives 2 where NoDecimals gives
            // 3.
            StringLibrary::Format(out, u"%d", Math::FloorToInt(value));
            break;
        case IntegerRounded:
            // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
            StringLibrary::Format(out, u"%d", Math::FloatToInt(std::nearbyint(value)));
            break;
        case NoDecimals:
            StringLibrary::Format(out, u"%.0f", static_cast<double>(value));
            break;
        case OneDecimal:
            StringLibrary::Format(out, u"%.1f", static_cast<double>(value));
            break;
        case TwoDecimals:
            StringLibrary::Format(out, u"%.2f", static_cast<double>(value));
            break;
        case FiveDecimals:
            StringLibrary::Format(out, u"%.5f", static_cast<double>(value));
            break;
        case Percent:
            StringLibrary::Format(out, u"%.0f%%", percent);
            break;
        case SignedPercent:
            // The plus flag writes a sign for positive values too: 0.05 gives "+5%".
            StringLibrary::Format(out, u"%+-.0f%%", percent);
            break;
        case PercentOneDecimal:
            StringLibrary::Format(out, u"%.1f%%", percent);
            break;
        case PercentTwoDecimals:
            StringLibrary::Format(out, u"%.2f%%", percent);
            break;
        case SignedPercentTwoDecimals:
            StringLibrary::Format(out, u"%+-.2f%%", percent);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
    return buffer.CStr();
}

}  // namespace StringFormat

// This buffer is separate from FormatNumber's, so one result of each can be used together.
const Char* IntToString(int value) {
    static FixedString<256> buffer;
    buffer.Format(u"%d", value);
    return buffer.CStr();
}

}  // namespace Zorv
