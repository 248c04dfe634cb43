#include "support/round_trip.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "remaker/driver.h"
#include "support/temp_folder.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {

namespace {

bool IsBinaryArchive(const std::string& bytes) { return bytes.compare(0, 3, "BIN") == 0; }

// Where two byte strings first differ, with a little of each for the report.
std::string DescribeDifference(const std::string& expected, const std::string& actual) {
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    std::ostringstream out;
    out << "sizes " << expected.size() << " and " << actual.size() << ", first difference at byte " << at;
    const size_t from = at > 40 ? at - 40 : 0;
    out << "\n  expected: ..." << expected.substr(from, 80) << "\n  actual:   ..." << actual.substr(from, 80);
    return out.str();
}

// Runs the road from one file of the folder to another; false with a message when it fails.
testing::AssertionResult Run(ConvertRoad road, const TempFolder& folder, const std::string& source,
                             const std::string& destination, bool toBinary) {
    const std::u16string from = folder.Wide(source);
    const std::u16string to = folder.Wide(destination);
    const int result = road(from.c_str(), to.c_str(), toBinary);
    if (result != kExitConverted) {
        return testing::AssertionFailure() << "converting " << source << " to " << (toBinary ? "binary" : "text")
                                           << " exited with " << result;
    }
    return testing::AssertionSuccess();
}

}  // namespace

std::string SampleFile(const std::string& relative) { return std::string(REMAKER_SOURCE_DIR) + "/samples/" + relative; }

testing::AssertionResult RoundTripsThroughRoad(ConvertRoad road, const std::string& samplePath) {
    const std::string original = ReadBytes(samplePath);
    if (original.empty()) return testing::AssertionFailure() << "cannot read the sample " << samplePath;
    const bool startsBinary = IsBinaryArchive(original);

    // The sample keeps its base name: some roads take the object's name from it.
    const std::string name = samplePath.substr(samplePath.find_last_of("/\\") + 1);
    TempFolder folder;
    folder.WriteBytes("a/" + name, original);
    folder.MakeFolder("b");
    folder.MakeFolder("c");
    folder.MakeFolder("d");

    // original -> other form -> original form: the original must come back.
    if (auto r = Run(road, folder, "a/" + name, "b/" + name, !startsBinary); !r) return r;
    if (auto r = Run(road, folder, "b/" + name, "c/" + name, startsBinary); !r) return r;
    const std::string back = folder.ReadBytes("c/" + name);
    if (back != original) {
        return testing::AssertionFailure() << samplePath << ": " << (startsBinary ? "bin->txt->bin" : "txt->bin->txt")
                                           << " differs: " << DescribeDifference(original, back);
    }

    // other form -> original form -> other form: the other form must come back.
    const std::string other = folder.ReadBytes("b/" + name);
    if (auto r = Run(road, folder, "c/" + name, "d/" + name, !startsBinary); !r) return r;
    const std::string otherBack = folder.ReadBytes("d/" + name);
    if (otherBack != other) {
        return testing::AssertionFailure() << samplePath << ": " << (startsBinary ? "txt->bin->txt" : "bin->txt->bin")
                                           << " differs: " << DescribeDifference(other, otherBack);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult EntityRoundTrips(const std::string& samplePath) {
    return RoundTripsThroughRoad(&ConvertEntity, samplePath);
}

}  // namespace Zorv::Testing
