// The saved-game road: a byte copy of the source whose fifth byte (offset 4) becomes 0x28.
// The source is read whole before the destination is written, so both may name one file.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/file/file.h"
#include "remaker/conversion.h"
#include "remaker/driver.h"

namespace Zorv {

namespace {
constexpr size_t kPatchOffset = 4;
constexpr uint8_t kPatchByte = 0x28;
}  // namespace

int ConvertSaveGame(const Char* source, const Char* destination) {
    int errorNumber = 0;
    File* file = CanOpenSource(source, errorNumber) ? File::Open(source, FileAccess::Read, FileTranslation::Binary)
                                                    : nullptr;
    if (file == nullptr) {
        if (errorNumber == 0) errorNumber = EIO;
        return ReportConversionFailure(u"cannot open '%s': %s\n", source,
                                       StringConvert::FromUtf8(std::strerror(errorNumber)).c_str());
    }
    std::vector<uint8_t> bytes;
    uint8_t block[64 * 1024];
    for (;;) {
        const size_t read = file->Read(block, 1, sizeof block);
        bytes.insert(bytes.end(), block, block + read);
        if (read < sizeof block) break;
    }
    const bool readFailed = file->HasError();
    File::Close(file);
    if (readFailed) return ReportConversionFailure(u"Could not read '%s': reading the file failed\n", source);

    // A source shorter than five bytes grows to five: zero bytes up to the patched one.
    if (!bytes.empty()) {
        if (bytes.size() <= kPatchOffset) bytes.resize(kPatchOffset + 1, 0);
        bytes[kPatchOffset] = kPatchByte;
    }
    return WriteConvertedBytes(source, destination, bytes);
}

}  // namespace Zorv
