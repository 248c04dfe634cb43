// Helpers of the motion tests: the lines a part prints into the synchronisation log, and
// saved records read back with their entity references resolved.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

#include "engine/file/file.h"
#include "game/entity/support/entity_archive.h"
#include "support/record_archive.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {

// What print writes into a text file.
inline std::string PrintedText(const std::function<void(File*)>& print) {
    TempFolder folder;
    const std::u16string path = folder.Wide("sync.log");
    File* file = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return "";
    print(file);
    File::Close(file);
    std::ifstream in(folder.Path() / "sync.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads a record from the bytes inside a UID map that knows the entities by their
// identifiers, then resolves the references.
inline bool ReadResolved(const std::string& bytes, std::initializer_list<Entity*> entities,
                         const std::function<void(Archive&)>& read) {
    EntityArchive::CreateUIDMap();
    for (Entity* entity : entities) EntityArchive::RegisterEntity(entity, entity->GetEntityID());
    const bool ok = ReadRecordFile(bytes, read);
    EntityArchive::ResolveFixups();
    return ok;
}

// The positions of the keys in the text, each after the one before; npos for a key that
// is missing or out of order.
inline bool KeysInOrder(const std::string& text, std::initializer_list<const char*> keys) {
    size_t at = 0;
    for (const char* key : keys) {
        at = text.find(key, at);
        if (at == std::string::npos) {
            ADD_FAILURE() << "missing or out of order: " << key << "\n" << text;
            return false;
        }
        ++at;
    }
    return true;
}

}  // namespace Zorv::Testing
