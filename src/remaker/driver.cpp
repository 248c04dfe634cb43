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

// The roads a binary file of another kind may be for, tried only after a binary read failed:
// each reads the file into nothing, its reports dropped.
const Char* GuessBinaryKind(const Char* source, const Char* kind) {
    static bool guessing = false;
    if (guessing) return nullptr;
    guessing = true;
    struct Road {
        const Char* type;
        int (*convert)(const Char*, const Char*, bool);
    };
    static const Road kRoads[] = {
        {u"mesh", &ConvertMesh}, {u"particle", &ConvertParticle}, {u"brushes", &ConvertBrushes}, {u"entity", &ConvertEntity}};
    const Char* found = nullptr;
    for (const Road& road : kRoads) {
        if (kind != nullptr && Is(kind, road.type)) continue;
        if (WithoutReports([&] { return road.convert(source, u"/dev/null", true) == kExitConverted; })) {
            found = road.type;
            break;
        }
    }
    guessing = false;
    return found;
}

}  // namespace

int RunRemaker(int argc, const Char* const* args) {
    PrepareConversion();
    SetBinaryKindGuess(&GuessBinaryKind);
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
