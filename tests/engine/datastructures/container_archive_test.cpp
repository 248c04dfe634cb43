/*
 * Writes small archives, reads them back into the engine's containers and checks the contents, the
 * reports and whether the archive counts as failed. The parameterised tests run once per archive
 * form, and the fixture's Write and Read share one path, so a Write has to precede each Read.
 * Several archives end in a value labelled "after": it reads back correctly only if the container
 * before it consumed exactly its own entries. A ReportRecorder has to exist before the read whose
 * reports it is asked about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/container_archive.h"
#include "engine/datastructures/dynamic_array.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_loop_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"
#include "support/archive_files.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReadArchiveFile;
using Testing::ReportRecorder;
using Testing::TempFolder;
using Testing::WriteArchiveFile;

// Names sit one place above their value, so -1 picks slot 0, "Invalid", and 2 picks slot 3,
// "Defense". Anything outside -1 to 2 gives null instead of an index past the table.
const Char* UpgradePathName(int value) {
    static const Char* const kNames[] = {u"Invalid", u"Population", u"Industry", u"Defense"};
    return (value >= -1 && value < 3) ? kNames[value + 1] : nullptr;
}
// The 3 matches the exclusive upper bound in UpgradePathName; a new name has to change both.
const EnumNames kUpgradePaths{&UpgradePathName, 3, "PlanetUpgradePathType"};

class ContainerArchive : public testing::TestWithParam<ArchiveType> {
protected:
    std::u16string Path() const { return folder.Wide("archive"); }
    // ASSERT_TRUE returns from the enclosing function, which is why these helpers are void. It
    // leaves only the helper: a test whose write failed still runs on into its later checks.
    template <class Fn>
    void Write(Fn&& write) {
        ASSERT_TRUE(WriteArchiveFile(Path(), GetParam(), write));
    }
    template <class Fn>
    void Read(Fn&& read) {
        ASSERT_TRUE(ReadArchiveFile(Path(), read));
    }
    // googletest builds a new fixture for each test and parameter, so the text and binary runs do
    // not share a folder object.
    TempFolder folder;
};

TEST_P(ContainerArchive, FixedVectorKeepsWhatFitsAndStaysInStep) {
    // Two entries more than the vector's 512 slots. The reader has to store the first 512, the
    // last being 511 * 3 = 1533, and still read past the other two, or "after" would not come back
    // as 77.
    Write([](Archive& a) {
        a.WriteInt(u"count", 514);
        for (int i = 0; i < 514; ++i) a.WriteInt(u"value", i * 3);
        a.WriteInt(u"after", 77);
    });
    FixedVector<int, 512> values;
    int after = 0;
    ReportRecorder reports;
    Read([&](Archive& a) {
        ArchiveReader io(a);
        io.FixedList(u"count", values, values.MAX_SIZE, ElementEntry(u"value"));
        io.Int(u"after", after);
        // An oversized list is reported as an error but does not fail the archive, so reading can
        // go on behind it.
        EXPECT_FALSE(a.HasFailed());
    });
    ASSERT_EQ(values.Size(), 512);
    EXPECT_EQ(values[511], 511 * 3);
    EXPECT_EQ(after, 77);
    EXPECT_EQ(reports.Errors(),
              std::vector<std::u16string>{u"count exceeds the maximum allowed. 514 requested but only 512 allowed. "
                                          u"If a larger number is needed bug a programmer!\n"});
}

TEST_P(ContainerArchive, EveryContainerRoundTrips) {
    FixedArray<float, 10> floats;
    // Multiples of 0.5 are exact in binary and short in decimal, so the comparison at the end
    // needs no tolerance in either form.
    for (int i = 0; i < 10; ++i) floats[i] = 0.5f * i;
    DynamicArray<FixedString<256>> names;
    names.Resize(2);
    names[0] = u"Alpha";
    names[1] = u"Beta Gamma";
    DynamicVector<int> grown;
    for (int x : {4, 5, 6}) grown.Add(x);
    List<int> list;
    list.PushBack(9);
    list.PushBack(8);
    FixedVector<int, 9> paths;
    paths.Add(2);
    paths.Add(-1);
    // One generic lambda serves both ArchiveWriter and ArchiveReader, so the labels and their
    // order cannot drift apart between writing and reading.
    auto transfer = [&](auto& io) {
        io.FixedArray(u"NumFloats", floats, ElementEntry(u"float"));
        io.DynamicArray(u"NumNames", names, ElementEntry(u"name"));
        io.List(u"NumGrown", grown, ElementEntry(u"grown"));
        io.List(u"NumListed", list, ElementEntry(u"listed"));
        io.FixedList(u"NumPaths", paths, paths.MAX_SIZE, EnumEntry(u"path", kUpgradePaths));
    };
    Write([&](Archive& a) {
        ArchiveWriter io(a);
        transfer(io);
    });
    // The same containers are source and destination. The floats are copied and everything is
    // emptied first, so that leftovers cannot pass for values read.
    const FixedArray<float, 10> expectedFloats = floats;
    floats = FixedArray<float, 10>();
    names.Resize(0);
    grown.Clear();
    list.Clear();
    paths.Clear();
    ReportRecorder reports;
    Read([&](Archive& a) {
        ArchiveReader io(a);
        transfer(io);
    });
    EXPECT_TRUE(reports.IsEmpty());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(floats[i], expectedFloats[i]);
    ASSERT_EQ(names.Size(), 2);
    EXPECT_TRUE(names[1] == u"Beta Gamma");
    EXPECT_EQ((std::vector<int>(grown.begin(), grown.end())), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ((std::vector<int>(list.begin(), list.end())), (std::vector<int>{9, 8}));
    EXPECT_EQ((std::vector<int>(paths.begin(), paths.end())), (std::vector<int>{2, -1}));
}

// The array has three slots whatever the archive says. Count 4 fills them with 1, 2, 3 and the
// fourth entry is read past, which keeps "after" at 5. Count 1 then overwrites slot 0 with 9 and
// leaves 2 and 3 standing. Each mismatch asserts once, hence two.
TEST_P(ContainerArchive, FixedArrayWithAnotherCountIsReportedAndBounded) {
    Write([](Archive& a) {
        a.WriteInt(u"count", 4);
        for (int i = 1; i <= 4; ++i) a.WriteInt(u"v", i);
        a.WriteInt(u"after", 5);
        a.WriteInt(u"count", 1);
        a.WriteInt(u"v", 9);
    });
    FixedArray<int, 3> values;
    int after = 0;
    ReportRecorder reports;
    Read([&](Archive& a) {
        ArchiveReader io(a);
        io.FixedArray(u"count", values, ElementEntry(u"v"));
        io.Int(u"after", after);
        io.FixedArray(u"count", values, ElementEntry(u"v"));
    });
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 2);
    EXPECT_EQ(after, 5);
    EXPECT_EQ((std::vector<int>(values.begin(), values.end())), (std::vector<int>{9, 2, 3}));
}

TEST_P(ContainerArchive, RingContinuesInTheSlotsItLeft) {
    FixedLoopVector<int, 4> ring;
    ring.SetMaxSize(4);
    // Six values in a ring of capacity 4 drop 1 and 2 and move the begin index from 0 to 2.
    for (int x : {1, 2, 3, 4, 5, 6}) ring.AddLooping(x);
    Write([&](Archive& a) {
        a.WriteObject(u"ring", ring);
        a.WriteInt(u"after", 1);
    });
    // No SetMaxSize here: the capacity checked below has to come from the archive.
    FixedLoopVector<int, 4> read;
    int after = 0;
    Read([&](Archive& a) {
        a.ReadObject(u"ring", read);
        a.ReadInt(u"after", after);
    });
    EXPECT_EQ(read.GetBeginIndex(), 2);
    EXPECT_EQ(read.Size(), 4);
    EXPECT_EQ(read.MaxSize(), 4);
    EXPECT_EQ(read.Back(), 6);
    EXPECT_EQ(after, 1);
    // Equal contents alone would not show that the begin index was restored. Adding 7 to both
    // rings drops 3 from each, and they must still agree on every element and on where they begin.
    ring.AddLooping(7);
    read.AddLooping(7);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(read[i], ring[i]);
    EXPECT_EQ(read.GetBeginIndex(), ring.GetBeginIndex());
}

TEST_P(ContainerArchive, MalformedRingsAreEmptiedWithoutLeavingTheirSlots) {
    struct Case {
        int begin, size, max;
        // True where the elements are really written and the reader must consume them, so that
        // "after" still reads as 42. False where the count itself is unusable and the archive has
        // to end up failed.
        bool staysInStep;
    };
    const Case cases[] = {
        {0, 3, 9, true},          // capacity beyond the ring's slots
        {7, 2, 4, true},          // begin beyond the capacity
        {0, 3, 2, true},          // more elements than the capacity
        {0, -1, 4, false},        // a count no ring holds
        {0, 2000000000, 4, false},
    };
    for (const Case& c : cases) {
        Write([&](Archive& a) {
            // The fields are written by hand, since a ring cannot be brought into these states
            // through its own methods. ReadContents is called directly below because no enclosing
            // object was written.
            a.WriteInt(u"beginIndex", c.begin);
            a.WriteInt(u"currentSize", c.size);
            a.WriteInt(u"maxSize", c.max);
            // The flag also keeps the loop from writing two billion values for the last case.
            for (int i = 0; c.staysInStep && i < c.size; ++i) a.WriteInt(u"value", 10 + i);
            a.WriteInt(u"after", 42);
        });
        FixedLoopVector<int, 4> ring;
        int after = 0;
        bool failed = false;
        ReportRecorder reports;
        Read([&](Archive& a) {
            ring.ReadContents(a);
            if (!a.HasFailed()) a.ReadInt(u"after", after);
            failed = a.HasFailed();
        });
        EXPECT_EQ(ring.Size(), 0) << c.begin << " " << c.size << " " << c.max;
        EXPECT_LE(ring.MaxSize(), 4);
        EXPECT_EQ(reports.Errors().size(), 1U);
        EXPECT_EQ(failed, !c.staysInStep);
        if (c.staysInStep) {
            EXPECT_EQ(after, 42);
        }
        ring.AddLooping(1);  // still a usable ring
        // At most 1 rather than exactly 1, because a ring left with capacity 0 stays empty after
        // AddLooping.
        EXPECT_LE(ring.Size(), 1);
    }
}

TEST_P(ContainerArchive, HostileCountsAllocateNothing) {
    Write([](Archive& a) {
        // The count claims 1073741824 elements and a single one follows. Unlike the list of 514,
        // this must fail the archive with one error and leave the array empty.
        a.WriteInt(u"count", 1 << 30);
        a.WriteInt(u"v", 1);
    });
    DynamicArray<int> values;
    ReportRecorder reports;
    Read([&](Archive& a) {
        ArchiveReader io(a);
        io.DynamicArray(u"count", values, ElementEntry(u"v"), 4);
        EXPECT_TRUE(a.HasFailed());
    });
    EXPECT_EQ(values.Size(), 0);
    EXPECT_EQ(reports.Errors().size(), 1U);
}

// The lambda's result becomes part of the test name, where googletest accepts only unique
// alphanumeric text.
INSTANTIATE_TEST_SUITE_P(BothForms, ContainerArchive, testing::Values(ArchiveType::Text, ArchiveType::Binary),
                         [](const testing::TestParamInfo<ArchiveType>& info) {
                             return info.param == ArchiveType::Text ? "Text" : "Binary";
                         });

TEST(ContainerArchiveText, EnumerationsAndCountsByName) {
    TempFolder folder;
    FixedVector<int, 9> paths;
    paths.Add(0);
    paths.Add(2);
    const int invalid = -1;
    ASSERT_TRUE(WriteArchiveFile(folder.Wide("a"), ArchiveType::Text, [&](Archive& a) {
        ArchiveWriter io(a);
        io.FixedList(u"NumPlanetUpgradePathTypes", paths, paths.MAX_SIZE,
                     EnumEntry(u"PlanetUpgradePathType", kUpgradePaths));
        io.Enum(u"none", invalid, kUpgradePaths);
    }));
    const std::string text = folder.ReadBytes("a");
    // Searching for these lines instead of comparing the whole file leaves any text around them
    // unchecked. The count comes first, then one line per element holding the name, not the
    // number.
    EXPECT_NE(text.find("NumPlanetUpgradePathTypes 2\n"
                        "PlanetUpgradePathType \"Population\"\n"
                        "PlanetUpgradePathType \"Defense\"\n"
                        "none \"Invalid\"\n"),
              std::string::npos)
        << text;

    // Starts at 5, which has no name, so the -1 expected below can only come from reading
    // "Invalid".
    int value = 5;
    ReportRecorder reports;
    ASSERT_TRUE(ReadArchiveFile(folder.Wide("a"), [&](Archive& a) {
        ArchiveReader io(a);
        paths.Clear();
        io.FixedList(u"NumPlanetUpgradePathTypes", paths, paths.MAX_SIZE,
                     EnumEntry(u"PlanetUpgradePathType", kUpgradePaths));
        io.Enum(u"none", value, kUpgradePaths);
    }));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ((std::vector<int>(paths.begin(), paths.end())), (std::vector<int>{0, 2}));
}

TEST(ContainerArchiveText, AMissingCountReadsAsNoElements) {
    TempFolder folder;
    ASSERT_TRUE(WriteArchiveFile(folder.Wide("a"), ArchiveType::Text, [](Archive& a) { a.WriteInt(u"other", 3); }));
    FixedVector<int, 4> values;
    // Both containers start with one element: size 0 afterwards proves that a missing count
    // empties them instead of leaving them as they were.
    values.Add(1);
    DynamicVector<int> grown;
    grown.Add(2);
    ReportRecorder reports;  // the text archive reports the missing labels
    ASSERT_TRUE(ReadArchiveFile(folder.Wide("a"), [&](Archive& a) {
        ArchiveReader io(a);
        io.FixedList(u"count", values, values.MAX_SIZE, ElementEntry(u"v"));
        io.List(u"count", grown, ElementEntry(u"v"));
    }));
    EXPECT_EQ(values.Size(), 0);
    EXPECT_EQ(grown.Size(), 0);
}

// The sum wraps into 0 to count - 1. For 1 - 12 = -11 and count 5 that is 4, where C++'s % alone
// would give -1. A count of 0 has no valid result and gives -1.
TEST(EnumAddWrapped, WrapsBothWays) {
    EXPECT_EQ(EnumAddWrapped(3, 4, 5), 2);
    EXPECT_EQ(EnumAddWrapped(0, -1, 5), 4);
    EXPECT_EQ(EnumAddWrapped(1, -12, 5), 4);
    EXPECT_EQ(EnumAddWrapped(2, 0, 5), 2);
    EXPECT_EQ(EnumAddWrapped(2, 1, 0), -1);
}

}  // namespace
}  // namespace Zorv
