// The diplomacy part of a race definition: the two words by which the race's taunt texts are
// found among the loaded string IDs, and the table of those texts by taunt type.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/string/string_system.h"
#include "game/ai/taunt_type.h"

namespace Zorv {

class PlayerDiplomacyDef : public Archivable {
public:
    // Positions in the loaded string table of the texts of one taunt type.
    using StringIDVector = FixedVector<int, 7>;

    PlayerDiplomacyDef() = default;
    virtual ~PlayerDiplomacyDef() = default;

    // "raceNameParsePrefix", "raceNameParsePrefixFallback"; reading then builds the taunt
    // table from the loaded strings. The table itself is never stored.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"raceNameParsePrefix", raceNameParsePrefix);
        io.String(u"raceNameParsePrefixFallback", raceNameParsePrefixFallback);
        if constexpr (Io::Reading) BuildTauntTable();
    }

    // Walks the string table in order and files every ID of the form
    // "IDS_TAUNT_" + race word + "_" + taunt type name [+ "_" + anything] whose race word is
    // the prefix or the fallback, up to seven per type. The table is not emptied first.
    void BuildTauntTable(const StringSystem::StringTable& strings);
    // The same over the program's string system (nothing when there is none).
    void BuildTauntTable();

    const StringIDVector& GetTaunts(int tauntType) const { return tauntTable[tauntType]; }

    FixedString<256> raceNameParsePrefix;
    FixedString<256> raceNameParsePrefixFallback;
    FixedArray<StringIDVector, TauntType::Count> tauntTable;
};

}  // namespace Zorv
