// Arbitrary bytes as the user settings file ("mutinance.user.dev.setting"): a versioned
// text archive read by the settings' own versioned load into a fresh set of the 156
// settings, as a file of this release or (the first byte's lowest bit) with the legacy
// versions read too; an old file is written again as the load does. Nothing may crash, hang
// or leak, and every string setting stays terminated within its storage.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    if (size < 1) return 0;
    Fuzz::StartUp();
    const std::u16string path = Fuzz::OutputPath("user.dev.setting");
    Fuzz::WriteFile(path, data + 1, size - 1);
    auto settings = std::make_unique<Settings>();
    Settings::CustomVersionedFileArchive archive(path.c_str(), Settings::kCurrentVersion, settings.get(),
                                                 (data[0] & 1) != 0);
    archive.Load();
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        if (settings->GetDataType(i) != DataType::STRING) continue;
        if (StringLibrary::GetLength(settings->GetString(i)) >= 256) Fuzz::Fail("a string setting lost its end");
    }
    return 0;
}
