// Records what the game-end rules tell the players while it lives: the chat lines (text id
// and value) and how often the game-over window was opened.
#pragma once

#include <string>
#include <vector>

#include "game/galaxy/galaxy_setup.h"

namespace Zorv::Testing {

class RecordingGameEndNotices : public IGameEndNotices {
public:
    RecordingGameEndNotices() : previous(GetGameEndNotices()) { SetGameEndNotices(this); }
    ~RecordingGameEndNotices() { SetGameEndNotices(previous); }
    RecordingGameEndNotices(const RecordingGameEndNotices&) = delete;
    RecordingGameEndNotices& operator=(const RecordingGameEndNotices&) = delete;

    void AddChatMessage(const Char* textStringId, const Char* argument) override {
        chat.push_back(std::u16string(textStringId) + u" " + argument);
    }
    void OpenGameOverWindow() override { ++gameOverWindowOpened; }

    std::vector<std::u16string> chat;
    int gameOverWindowOpened = 0;

private:
    IGameEndNotices* previous;
};

}  // namespace Zorv::Testing
