// A headless lobby: the game's registry with two selectable races ("HeadlessPlayer" and
// "SecondRace") and one research subject ("LobbyTech", its HUD icon a loaded brush), the command system attached, this machine a client connected to a host
// (so every slot change it sends is recorded instead of applied), a colour table of its own
// and a setup of ten slots the test arranges. The slot changes sent can be read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "engine/window/window_painter.h"
#include "game/command/command_system.h"
#include "game/command/types/setup_commands.h"
#include "game/session/game.h"
#include "game/player/player_setup.h"
#include "game/player/hud_color.h"
#include "support/fake_network.h"
#include "support/headless_game.h"

namespace Zorv::Testing {

class LobbyFixture : public testing::Test {
protected:
    static constexpr NetworkPlayerID kLocalID = 7;
    static constexpr NetworkPlayerID kHostID = 1;

    LobbyFixture() {
        game.AddPlayerDefinition();
        game.AddTestPlayerDefinition("SecondRace", {{"IDS_RACE_TECHLOYALIST", "IDS_RACE_SECOND"}});
        game.AddSampleDefinition("LobbyTech", "ResearchSubject.entity");
        game.AddBrushes({"ResearchSubjectArmorHudIcon"});
        game.LoadRegistry();
        game.AttachCommandSystem();
        network = std::make_unique<FakeNetwork>(*TheGame()->networkSystem);
        network->ConnectClient(kLocalID, kHostID);
        previousColours = g_HUDColor;
        g_HUDColor = &colours;
        for (int i = 0; i < HUDColor::kNumPlayerColors; ++i) {
            colours.playerColors[i] = Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f);
        }
        colours.subValue = Color(0.25f, 0.25f, 0.25f, 0.5f);
        g_WindowPainter->Flush();
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            PlayerSetupSlot& slot = setup.slots[i];
            slot.status = PlayerSetupSlotStatus::Closed;
            slot.colorIndex = i;
            slot.teamIndex = i;
            slot.themeIndex = i;
            slot.isRaceRandom = false;
            slot.raceIfNotRandom = EntityDefName(u"HeadlessPlayer");
            slot.actualRace = slot.raceIfNotRandom;
        }
    }
    ~LobbyFixture() override {
        g_WindowPainter->Flush();
        g_HUDColor = previousColours;
        network.reset();
    }

    // Slot i becomes this machine's human player.
    void MakeLocalHuman(int i) {
        setup.slots[i].status = PlayerSetupSlotStatus::Human;
        setup.slots[i].networkPlayerID = kLocalID;
    }
    void MakeRemoteHuman(int i, NetworkPlayerID id) {
        setup.slots[i].status = PlayerSetupSlotStatus::Human;
        setup.slots[i].networkPlayerID = id;
    }

    // The slot changes sent so far, in order.
    std::vector<std::unique_ptr<RequestChangePlayerSetupSlotCommand>> SentSlotChanges() const {
        std::vector<std::unique_ptr<RequestChangePlayerSetupSlotCommand>> found;
        for (const auto& packet : network->Sent()) {
            BitStreamArchive stream(packet.payload.data(), static_cast<int>(packet.payload.size()));
            CommandSystem::CommandHeader header;
            header.ReadContents(stream);
            if (header.commandId != CommandId::RequestChangePlayerSetupSlot) continue;
            auto command = std::make_unique<RequestChangePlayerSetupSlotCommand>();
            command->ReadContents(stream);
            found.push_back(std::move(command));
        }
        return found;
    }

    HeadlessGame game;
    std::unique_ptr<FakeNetwork> network;
    HUDColor colours;
    HUDColor* previousColours = nullptr;
    PlayerSetup setup;
};

}  // namespace Zorv::Testing
