// Every hand-written sample of samples/entity converts text -> binary -> text and
// binary -> text -> binary to the same bytes, and together the samples cover every entity type
// that has a definition class.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_type.h"
#include "support/round_trip.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {
namespace {

std::string SampleFolder() { return std::string(REMAKER_SOURCE_DIR) + "/samples/entity"; }

std::vector<std::string> SamplePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(SampleFolder())) {
        if (entry.path().extension() == ".entity") paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The quoted value of the text sample's "entityType" line, empty when there is none.
std::string EntityTypeOf(const std::string& text) {
    const std::string key = "\nentityType \"";
    const size_t at = text.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    const size_t to = text.find('"', from);
    return to == std::string::npos ? std::string() : text.substr(from, to - from);
}

// The names of the types that have a definition class (45 of the 47).
std::set<std::string> TypesWithClasses() {
    std::set<std::string> names;
    for (int type = 0; type < EntityType::Count; ++type) {
        if (GetEntityDefClass(static_cast<EntityType::Enum>(type)) != nullptr) {
            names.insert(StringConvert::ToUtf8(EntityType::ToString(type)));
        }
    }
    return names;
}

TEST(AllEntitySamples, EverySampleRoundTripsBothWays) {
    const std::vector<std::string> paths = SamplePaths();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        EXPECT_TRUE(EntityRoundTrips(path)) << path;
    }
}

TEST(AllEntitySamples, EveryTypeWithAClassHasASampleAndTheReadmeListsIt) {
    const std::set<std::string> expected = TypesWithClasses();
    EXPECT_EQ(expected.size(), 45u);
    EXPECT_EQ(expected.count("PlanetModuleSpaceMine"), 0u);
    EXPECT_EQ(expected.count("PlanetModuleUserAbilityModule"), 0u);

    std::set<std::string> covered;
    for (const std::string& path : SamplePaths()) {
        const std::string type = EntityTypeOf(ReadBytes(path));
        EXPECT_FALSE(type.empty()) << path << " is not a text sample with an entityType line";
        covered.insert(type);
    }
    EXPECT_EQ(covered, expected);

    const std::string readme = ReadBytes(SampleFolder() + "/README.md");
    for (const std::string& type : expected) {
        EXPECT_NE(readme.find("`" + type + "`"), std::string::npos) << type << " is missing from the README";
    }
}

}  // namespace
}  // namespace Zorv::Testing
