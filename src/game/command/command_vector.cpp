/*
 * Turns a list of commands into its archive record and back, and frees the commands when an owner
 * asks for it. Reading creates each command from its id, lets it read its own contents, and ends
 * with either the whole list or, after a failure at any entry, an empty one. Reader and writer use
 * the same keys in the same order, so a change to one needs the same change in the other.
 */
#include "game/command/command_vector.h"

#include "engine/archive/archive_io.h"

namespace Zorv {

void CommandVector::ReadContents(Archive& archive) {
    ZV_ASSERT_MSG(Size() == 0, u"Size() == 0");
    ArchiveReader io(archive);
    int count = 0;
    // Every entry holds at least its id and its sender.
    io.Count(u"commandCount", count, 8);
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        int commandId = -1;
        int senderPlayerIndex = -1;
        io.Int(u"commandId", commandId);
        io.Int(u"senderPlayerIndex", senderPlayerIndex);
        if (archive.HasFailed()) break;
        // Only queued commands are ever batched; anything else in a list (a host-only command,
        // a batch inside a batch) comes from a damaged or hostile source.
        if (!CommandId::IsValid(commandId)) {
            ZV_LOG(u"CommandVector: Refused a command list at entry %d [ID=%d].  Unknown command id.\n", i,
                   commandId);
            archive.MarkFailed();
            break;
        }
        if (CommandId::GetRoutingClass(commandId) != CommandRoutingClass::ToHostQueued) {
            ZV_LOG(u"CommandVector: Refused a command list at entry %d [ID=%d].  Not a queued command.\n", i,
                   commandId);
            archive.MarkFailed();
            break;
        }
        Command* command = CommandId::CreateCommand(commandId);
        if (command == nullptr) {
            ZV_LOG(u"CommandVector: Refused a command list at entry %d [ID=%d].\n", i, commandId);
            archive.MarkFailed();
            break;
        }
        command->senderPlayerIndex = senderPlayerIndex;
        io.Object(u"command", *command);
        // Added even when its contents have just failed to read: the DeleteCommands below then
        // frees it together with the earlier ones.
        Add(command);
    }
    if (archive.HasFailed()) DeleteCommands();
}

void CommandVector::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    int count = 0;
    for (Command* command : *this) count += command != nullptr ? 1 : 0;
    // The loop below skips null entries, so the number written is the count of real commands,
    // never Size(); otherwise a reader would expect entries that do not follow.
    ZV_ASSERT_MSG(count == Size(), u"command != NULL");
    io.Int(u"commandCount", count);
    for (Command* command : *this) {
        if (command == nullptr) continue;
        io.Int(u"commandId", command->commandId);
        io.Int(u"senderPlayerIndex", command->senderPlayerIndex);
        io.Object(u"command", *command);
    }
}

void CommandVector::DeleteCommands() {
    for (Command* command : *this) delete command;
    Clear();
}

}  // namespace Zorv
