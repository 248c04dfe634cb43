// Arbitrary bytes as the string table of the current language ("English.str" in the data
// folder's "String" folder), loaded by the string system's own file read, then every entry
// looked up by its ID and its text formatted as the interface formats a string-table text
// (a value in place of its placeholders, never a format). Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    static const std::u16string folder = Fuzz::UseScratchDataFolder("String");
    Fuzz::WriteFile(folder + u"/String/English.str", data, size);
    StringSystem strings;
    StringSystem::StringTable table;
    strings.LoadStringFile(table, false);
    for (const StringSystem::StringInfo& info : table) {
        if (StringSystem::FindStringInfo(table, info.ID.CStr()) == nullptr) Fuzz::Fail("an entry read is not found");
        FixedString<512> text;
        FormatTextSafely(text, info.Value.CStr(), {u"[name]", u"7"});
    }
    return 0;
}
