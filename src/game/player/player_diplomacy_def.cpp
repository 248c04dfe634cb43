#include "game/player/player_diplomacy_def.h"

#include "engine/string/string_library.h"

namespace Zorv {

namespace {
constexpr Char kTauntPrefix[] = u"IDS_TAUNT_";
constexpr int kTauntPrefixLength = 10;

// The text from `from` up to the first "_" (or its end). False, with the word left empty,
// when it does not fit: no race word or taunt type name is that long.
bool CopyWord(FixedString<256>& word, const Char* from) {
    const Char* end = StringLibrary::FindChar(from, u'_');
    const int length = end ? static_cast<int>(end - from) : StringLibrary::GetLength(from);
    if (length >= FixedString<256>::Capacity()) return false;
    StringLibrary::CopySubString(word.GetBuffer(), from, 0, length);
    return true;
}
}  // namespace

void PlayerDiplomacyDef::BuildTauntTable(const StringSystem::StringTable& strings) {
    for (int i = 0; i < strings.Size(); ++i) {
        const Char* id = strings[i].ID.CStr();
        if (StringLibrary::Find(id, kTauntPrefix) == nullptr) continue;
        // The ID holds the prefix somewhere, so it has at least its ten characters.
        const Char* rest = id + kTauntPrefixLength;
        FixedString<256> word;
        if (!CopyWord(word, rest)) continue;
        if (!(word == raceNameParsePrefix.CStr()) && !(word == raceNameParsePrefixFallback.CStr())) continue;
        const Char* tail = rest + word.GetLength();
        if (*tail == u'_') ++tail;
        FixedString<256> typeName;
        if (!CopyWord(typeName, tail)) continue;
        const int type = StringConvert::ToEnum(typeName.CStr(), TauntType::kNames.count, TauntType::kNames.toName,
                                               TauntType::kNames.typeName);
        if (type < 0 || type >= TauntType::Count) continue;
        StringIDVector& taunts = tauntTable[type];
        if (taunts.Size() < StringIDVector::MAX_SIZE) taunts.Add(i);
    }
}

void PlayerDiplomacyDef::BuildTauntTable() {
    if (g_StringSystem != nullptr) BuildTauntTable(g_StringSystem->GetTable());
}

}  // namespace Zorv
