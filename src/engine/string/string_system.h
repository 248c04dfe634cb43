// The table of user-facing texts, looked up by string ID ("IDS_..."), loaded from the string
// file of the current language ("English.str" in the "String" data folder). A mod's string
// file comes first, completed by every ID of the base game's file that it lacks. A missing
// ID gives "String Not Found"; only the first miss is reported.
//
// Also the number formatting of the interface: StringFormat::FormatNumber by kind and
// IntToString.
#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_array.h"
#include "engine/string/string_library.h"

namespace Zorv {

class StringSystem {
public:
    // One table entry; its value has each backslash-n of the file turned into a line feed.
    class StringInfo final : public Archivable {
    public:
        StringInfo();
        void ReadContents(Archive& archive) override;
        // String files are never written here.
        void WriteContents(Archive& archive) override;

        DynamicString ID;
        DynamicString Value;
    };
    using StringTable = DynamicArray<StringInfo>;

    // "English", "String Not Found" and "Mock", an empty table, not started; reads nothing.
    StringSystem();
    StringSystem(const StringSystem&) = delete;
    StringSystem& operator=(const StringSystem&) = delete;

    // Loads the table (the mods' file first, completed by the base file); returns true.
    bool StartUp();
    // Empties the table; StartUp again reloads it.
    void ShutDown();

    // The text of an ID (valid until the table is reloaded); never null.
    const Char* GetString(const Char* id);
    const Char* GetStringByIndex(int i) const;
    const StringInfo* FindStringInfo(const Char* id) const;
    static const StringInfo* FindStringInfo(const StringTable& strings, const Char* id);

    // The table in load order, for callers that walk every entry.
    const StringTable& GetTable() const { return table; }
    int GetStringCount() const { return table.Size(); }
    bool HasStartedUp() const { return m_HasStartedUp; }
    const Char* GetLanguageName() const { return languageName.CStr(); }

    // The two steps of loading: find the language's file (mods first when asked) and read it
    // into an empty table. A file found nowhere leaves the table as it was.
    void LoadStringFile(StringTable& strings, bool searchModsFirst);
    bool FindStringFile(StringLibrary::Buffer destination, const Char* language, bool searchModsFirst);

private:
    bool mockMode = false;
    bool m_HasStartedUp = false;
    StringTable table;
    // The table's entries by ID (the first of equal IDs), made when the table is loaded: the
    // texts are looked up many times a frame.
    std::unordered_map<std::u16string_view, int> indexByID;
    FixedString<256> languageName;
    FixedString<256> notFoundText;
    FixedString<256> mockText;
    // Cleared by the first report of a missing ID; never set again.
    bool reportNextMissingString = true;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern StringSystem* g_StringSystem;

namespace StringFormat {

enum NumberFormat : int {
    Integer = 0,               // rounded down
    IntegerRounded = 1,        // to the nearest, halves to even
    NoDecimals = 2,            // "%.0f"
    OneDecimal = 3,            // "%.1f"
    TwoDecimals = 4,           // "%.2f"
    FiveDecimals = 5,          // "%.5f"
    Percent = 6,               // value x 100, "%.0f%%"
    SignedPercent = 7,         // value x 100, "%+-.0f%%"
    PercentOneDecimal = 8,     // value x 100, "%.1f%%"
    PercentTwoDecimals = 9,    // value x 100, "%.2f%%"
    SignedPercentTwoDecimals = 10,  // value x 100, "%+-.2f%%"
    Count = 11,
};

// The text of a number in one of the kinds above, in a buffer of its own that the next call
// overwrites. An unknown kind is reported and leaves the previous text.
const Char* FormatNumber(int kind, float value);

}  // namespace StringFormat

// "%d" of the value, in a buffer of its own that the next call overwrites.
const Char* IntToString(int value);

}  // namespace Zorv
