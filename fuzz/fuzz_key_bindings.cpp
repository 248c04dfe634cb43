// Arbitrary bytes as the key-binding file ("mutinance.uimappings.dev.setting"): a versioned
// text archive read by the user input system's own versioned load over the default
// bindings (an old file is written again, as the load does). Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "game/userinput/user_input_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    Fuzz::StartUp();
    const std::u16string path = Fuzz::OutputPath("uimappings.dev.setting");
    Fuzz::WriteFile(path, data, size);
    g_UserInputSystem.SetDefaultMappings();
    UserInputSystem::CustomVersionedFileArchive archive(path.c_str(), UserInputSystem::kMappingsFileVersion,
                                                       &g_UserInputSystem);
    archive.Load();
    return 0;
}
