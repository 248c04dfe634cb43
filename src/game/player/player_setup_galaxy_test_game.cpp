/*
 * Prepares a one-player galaxy test: it deals out fresh open slots, seats the local user in one of
 * them as the human, and turns the slots still open into AI players with random looks.
 */
#include "engine/string/string_library.h"
#include "game/player/player_setup.h"

namespace Zorv {

void PlayerSetup::SetUpGalaxyTestGame(const Char* name, int themeIndex, int pictureIndex, int colorIndex,
                                      const DynamicVector<EntityDefName>& selectableRaces) {
    FillSlots(PlayerSetupSlotStatus::Available, selectableRaces);
    // FillSlots resets the type to Invalid, so the type has to be set after that call.
    type = PlayerSetupType::SinglePlayerGalaxyTest;
    const int userSlot = FindSlotForNewPlayer(true);
    if (userSlot != -1) {
        PlayerSetupSlot& slot = slots[userSlot];
        slot.networkPlayerID = 0;
        slot.status = PlayerSetupSlotStatus::Human;
        const Char* text = name != nullptr ? name : u"";
        const int length = StringLibrary::GetLength(text);
        // A longer name is cut to its first 49 characters; a null name has become the empty string
        // above.
        StringLibrary::CopySubString(slot.name.GetBuffer(), text, 0, length < 49 ? length : 49);
        slot.themeIndex = themeIndex;
        slot.pictureIndex = pictureIndex;
        SetSlotColorIndex(userSlot, colorIndex);
    }
    for (int i = 0; i < MaxNormalPlayerCount; ++i) {
        PlayerSetupSlot& slot = slots[i];
        // The user's slot is Human by now, so this test keeps the loop from turning it into an AI.
        if (!PlayerSetupSlotStatus::IsAvailable(slot.status)) continue;
        slot.status = PlayerSetupSlotStatus::AI;
        slot.themeIndex = ChooseRandomThemeIndex(i);
        slot.pictureIndex = ChooseRandomPictureIndex(i);
    }
}

}  // namespace Zorv
