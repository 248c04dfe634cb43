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

using Road = int (*)(const Char* source, const Char* destination, bool isBinary);

// The "saveGame" road copies bytes: the format argument means nothing to it.
int ConvertSaveGameInAnyFormat(const Char* source, const Char* destination, bool) {
    return ConvertSaveGame(source, destination);
}

// The road of a type word, the words tried in this order and compared exactly; null for an
// unknown type.
Road FindRoad(const Char* type) {
    if (Is(type, u"mesh") || Is(type, u"MESH")) return &ConvertMesh;
    if (Is(type, u"particle")) return &ConvertParticle;
    if (Is(type, u"brushes")) return &ConvertBrushes;
    if (Is(type, u"entity")) return &ConvertEntity;
    if (Is(type, u"saveGame")) return &ConvertSaveGameInAnyFormat;
    return nullptr;
}

}  // namespace

int RunRemaker(int argc, const Char* const* args) { return RunRemakerProcess(argc, args, nullptr, nullptr); }

int RunRemakerProcess(int argc, const Char* const* args, void (*buildGlobals)(), void (*destroyGlobals)()) {
    // The usage and an unknown type are answered from the arguments alone, before any global
    // object is built: they print the same text and exit with the same code either way.
    if (argc < 4) {
        PrintToConsole(
            "Usage: remaker type src dest [format]\n"
            "\t-type can be mesh, particle, brushes, entity,saveGame\n"
            "\t-format can be txt, bin. defaults to bin and bin only for saveGame\n");
        return kExitUsage;
    }
    const Char* type = args[1];
    const Road road = FindRoad(type);
    if (road == nullptr) {
        PrintToConsole(StringConvert::ToUtf8(type) + " is an unknown convert type");
        return kExitUsage;
    }
    if (buildGlobals != nullptr) buildGlobals();
    PrepareConversion();
    SetBinaryKindGuess(&GuessBinaryKind);
    const int result = road(args[2], args[3], IsBinaryFormat(argc > 4 ? args[4] : u"bin"));
    if (destroyGlobals != nullptr) destroyGlobals();
    return result;
}

bool IsBinaryFormat(const Char* format) { return format == nullptr || !Is(format, u"txt"); }

int RoadNotAvailable(const Char* type) {
    return ReportConversionFailure(u"%s: this conversion type is not available yet\n", type);
}

}  // namespace Zorv
