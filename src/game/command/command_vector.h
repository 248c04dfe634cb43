// A growable list of commands with its archive form: "commandCount", then per command its
// "commandId", "senderPlayerIndex" and its own contents as the nested object "command".
// The vector holds pointers only: destroying it frees its array, never the commands;
// DeleteCommands is the owners' separate step.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "game/command/command.h"

namespace Zorv {

class CommandVector : public DynamicVector<Command*>, public Archivable {
public:
    CommandVector() = default;
    CommandVector(const CommandVector&) = default;
    CommandVector& operator=(const CommandVector&) = default;
    ~CommandVector() override = default;

    // Reads into an empty vector. A record naming an id that has no command class cannot be
    // decoded past that entry, and one naming a command that is not queued (routing class 3)
    // cannot belong in a batch: the whole record is refused (the archive is marked failed and
    // every command read so far is deleted), so none of it can execute.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // Deletes every command and empties the vector.
    void DeleteCommands();
};

}  // namespace Zorv
