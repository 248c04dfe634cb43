#include "remaker/driver.h"

#include <cstdio>
#include <string>

#include "engine/debug/assert.h"
#include "engine/string/string_library.h"
#include "remaker/conversion.h"

namespace Zorv {

namespace {

void PrintToConsole(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

bool Is(const Char* a, const Char* b) { return StringLibrary::Compare(a, b) == 0; }

}  // namespace

int RunRemaker(int argc, const Char* const* args) {
    PrepareConversion();
    if (argc < 4) {
        PrintToConsole(
            "Usage: remaker type src dest [format]\n"
            "\t-type can be mesh, particle, brushes, entity,saveGame\n"
            "\t-format can be txt, bin. defaults to bin and bin only for saveGame\n");
        return kExitUsage;
    }
    const Char* type = args[1];
    const Char* source = args[2];
    const Char* destination = args[3];
    const bool isBinary = IsBinaryFormat(argc > 4 ? args[4] : u"bin");

    // The type words in the order they are tried; the comparison is exact.
    if (Is(type, u"mesh") || Is(type, u"MESH")) return ConvertMesh(source, destination, isBinary);
    if (Is(type, u"particle")) return ConvertParticle(source, destination, isBinary);
    if (Is(type, u"brushes")) return ConvertBrushes(source, destination, isBinary);
    if (Is(type, u"entity")) return ConvertEntity(source, destination, isBinary);
    if (Is(type, u"saveGame")) return ConvertSaveGame(source, destination);

    PrintToConsole(StringConvert::ToUtf8(type) + " is an unknown convert type");
    return kExitUsage;
}

bool IsBinaryFormat(const Char* format) { return format == nullptr || !Is(format, u"txt"); }

int RoadNotAvailable(const Char* type) {
    return ReportConversionFailure(u"%s: this conversion type is not available yet\n", type);
}

}  // namespace Zorv
