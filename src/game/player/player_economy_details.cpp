/*
 * Writes a text table of what the players gained and lost, by cause and resource, when the setting
 * asks for it. PlayerSystem::WriteEconomyDetails first adds up the statistics of the occupied
 * normal slots, then opens a time-stamped file in the stats folder and writes the sum, followed by
 * one summary per player. Each summary lists gains before losses. The statistics are only read
 * here, never changed.
 */
#include <ctime>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/file/file_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

constexpr int kSettingSavePlayerEconomyDetails = 101;

// A context gets a row as soon as one resource has a total above 0 in it, so the other cells of
// that row may show "-". With no such context only the rule and a total line are written.
void WriteRows(File* file, const ResourceChangeTotals& totals, bool gained) {
    ResourceChangeTotals::ContextList contexts;
    totals.GetContextsWithGains(gained, contexts);
    for (int context : contexts) {
        FixedString<256> cells[Resource::Count];
        for (int r = 0; r < Resource::Count; ++r) totals.FormatCell(cells[r], r, context);
        const Char* name = ResourceChangeContext::ToString(context);
        File::WriteText(file, u"%-30s : %-30s %-30s %-30s\n", name != nullptr ? name : u"", cells[0].CStr(),
                        cells[1].CStr(), cells[2].CStr());
    }
    File::WriteText(file, u"------------------\n");
    FixedString<64> values[Resource::Count];
    // Taken from the separately kept totals, not summed from the rows above.
    for (int r = 0; r < Resource::Count; ++r) values[r].Format(u"%.0f", static_cast<double>(totals.GetTotal(r, gained)));
    File::WriteText(file, u"%-30s : %-30s %-30s %-30s\n", gained ? u"Total Gained" : u"Total Lost", values[0].CStr(),
                    values[1].CStr(), values[2].CStr());
    File::WriteText(file, u"\n");
}

void WriteSummary(File* file, const Char* name, const ResourceChangeTotals& totals) {
    FixedString<300> title;
    title.Format(u"Summary for %s", name);
    // The three spaces stand where the rows have " : ", which keeps the headings over their
    // columns. A title longer than 30 characters is not cut and pushes them right.
    File::WriteText(file, u"%-30s   %-30s %-30s %-30s\n", title.CStr(), u"Credits", u"Metal", u"Crystal");
    File::WriteText(file, u"\n");
    WriteRows(file, totals, true);
    WriteRows(file, totals, false);
    File::WriteText(file, u"\n\n\n\n");
}

}  // namespace

// March 7, 14:05 gives "PlayerEconomy-03071405.statsvyx". Year and seconds are left out, so two
// saves within the same minute get the same name.
void PlayerSystem::FormatEconomyDetailsFileName(FixedString<64>& name, int month, int day, int hour, int minute) {
    name.Format(u"%s%s%02d%02d%02d%02d%s", u"PlayerEconomy", u"-", month, day, hour, minute, u".statsvyx");
}

bool PlayerSystem::WriteEconomyDetails() const {
    if (g_Settings == nullptr || !g_Settings->GetBool(kSettingSavePlayerEconomyDetails)) return false;
    if (CountOccupiedSlots() == 0) return false;
    ResourceChangeTotals all;
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        const Entity* player = IsSlotOccupied(slot) ? GetPlayer(slot) : nullptr;
        // An occupied slot may still lack an entity or its player part; both loops skip it, so the
        // sum covers exactly the players listed below it.
        if (player != nullptr && player->GetIPlayerPtr() != nullptr) {
            all.Add(player->GetIPlayerPtr()->GetResourceChangeTotals());
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    FixedString<64> name;
    // tm_mon counts from 0, hence the + 1.
    FormatEconomyDetailsFileName(name, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Stats);
    FixedString<260> path;
    FileSystem::CombinePath(path.GetBuffer(), folder.CStr(), name.CStr());
    File* file = File::Open(path.CStr(), FileAccess::Write, FileTranslation::Text);
    if (file == nullptr) return false;
    WriteSummary(file, u"All Players", all);
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        const Entity* player = IsSlotOccupied(slot) ? GetPlayer(slot) : nullptr;
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        if (part != nullptr) WriteSummary(file, part->name.CStr(), part->GetResourceChangeTotals());
    }
    ZV_LOG(u"Player Economy Details saved to '%s'\n", path.CStr());
    File::Close(file);
    return true;
}

}  // namespace Zorv
