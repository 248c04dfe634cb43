// The lobby's choices for one slot: its race, and a theme and picture that no other player
// of the setup shows.
#include <algorithm>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/core/game_session.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/types/orders/player_def.h"
#include "game/player/player_setup.h"
#include "game/player/player_themes.h"

namespace Zorv {

namespace {

// A random index below n from the presentation stream.
int PresentationDraw(int n) {
    // The 0 for an empty range is no valid index, so callers test for entries before using the
    // result on a list.
    if (n <= 0 || g_Core == nullptr) return 0;
    const float r = g_Core->GetRandomStream(1).GetRandomFloat();
    // With n = 5, a draw of 0.5 gives 2; the upper bound catches a product that reaches n.
    return std::min(static_cast<int>(r * static_cast<float>(n)), n - 1);
}

// Null when there is no registry, the slot names no valid race or the registry does not know it;
// the count functions below turn that into 0.
const IPlayerDef* RaceOf(const PlayerSetupSlot& slot) {
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr || !slot.actualRace.IsValid()) return nullptr;
    const PlayerDef* def = registry->GetPlayerDefByName(slot.actualRace);
    return def != nullptr ? &def->player : nullptr;
}

// The entry count of the slot's race's group (0 when it cannot be found).
int ThemeCountOf(const PlayerSetupSlot& slot) {
    const IPlayerDef* race = RaceOf(slot);
    if (race == nullptr || g_Game == nullptr || g_Game->GetPlayerThemesDef() == nullptr) return 0;
    PlayerThemeGroup* group =
        g_Game->GetPlayerThemesDef()->GetThemeGroup(g_Game->GetPlayerThemesDef()->FindThemeGroupIndex(race->playerThemeGroupName.CStr()));
    return group != nullptr ? group->themeCount : 0;
}

int PictureCountOf(const PlayerSetupSlot& slot) {
    const IPlayerDef* race = RaceOf(slot);
    if (race == nullptr || g_Game == nullptr || g_Game->GetPlayerPicturesDef() == nullptr) return 0;
    PlayerPictureGroup* group = g_Game->GetPlayerPicturesDef()->GetPictureGroup(
        g_Game->GetPlayerPicturesDef()->FindPictureGroupIndex(race->playerPictureGroupName.CStr()));
    return group != nullptr ? group->pictureCount : 0;
}

// Collects the entries no other Human or AI slot shows, then draws one. A bad slot index, an empty
// group and a group with every entry taken fall back to 0..100, so a result may exceed the entry
// count.
template <class CountOf, class IndexOf>
int ChooseUnused(const PlayerSetup& setup, int slotIndex, CountOf countOf, IndexOf indexOf) {
    if (slotIndex < 0 || slotIndex >= PlayerSetup::MaxNormalPlayerCount) return PresentationDraw(101);
    const int n = countOf(setup.slots[slotIndex]);
    if (n <= 0) return PresentationDraw(101);
    FixedVector<int, 256> candidates;
    for (int k = 0; k < n && candidates.Size() < 256; ++k) {
        bool used = false;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount && !used; ++i) {
            const PlayerSetupSlot& other = setup.slots[i];
            // Stored indices can lie outside the group, so they are wrapped first: with 8 entries,
            // 93 and -3 both count as entry 5. The slot itself is left out, so its present entry
            // can be drawn again.
            used = i != slotIndex && other.IsPlayer() && ((indexOf(other) % n) + n) % n == k;
        }
        if (!used) candidates.Add(k);
    }
    if (candidates.IsEmpty()) return PresentationDraw(101);
    return candidates[PresentationDraw(candidates.Size())];
}

}  // namespace

void PlayerSetupSlot::SetRace(bool random, const EntityDefName& race) {
    isRaceRandom = random;
    raceIfNotRandom = race;
    if (!random) {
        actualRace = race;
        return;
    }
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return;
    const EntityDefNameList& selectable = registry->GetAllDefNames().allSelectablePlayerDefNames;
    // The size test keeps the draw's 0 from indexing an empty list; the former race then stays.
    if (selectable.Size() > 0) actualRace = selectable[PresentationDraw(selectable.Size())];
}

// The index is only returned: when filling several slots, store each result before choosing for
// the next, or two may show the same theme.
int PlayerSetup::ChooseRandomThemeIndex(int slotIndex) const {
    return ChooseUnused(*this, slotIndex, ThemeCountOf, [](const PlayerSetupSlot& s) { return s.themeIndex; });
}

int PlayerSetup::ChooseRandomPictureIndex(int slotIndex) const {
    return ChooseUnused(*this, slotIndex, PictureCountOf, [](const PlayerSetupSlot& s) { return s.pictureIndex; });
}

}  // namespace Zorv
