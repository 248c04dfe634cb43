#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/file_operations.h"
#include "engine/platform/file_stream.h"
#include "engine/platform/file_system.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::TempFolder;

std::vector<std::string> Names(const std::vector<Platform::FindData>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(StringConvert::ToUtf8(e.name));
    return names;
}

TEST(PathResolutionTest, ExactCaseInsensitiveAndForCreate) {
    TempFolder folder;
    folder.WriteBytes("Alpha/Beta/file.TXT", "x");
    const std::string base = folder.Path().string();
    EXPECT_EQ(Platform::ResolvePath(folder.Wide("Alpha\\Beta\\file.TXT").c_str()), base + "/Alpha/Beta/file.TXT");
    EXPECT_EQ(Platform::ResolvePath(folder.Wide("alpha\\BETA/FILE.txt").c_str()), base + "/Alpha/Beta/file.TXT");
    // What does not exist keeps the case it was given from there on.
    EXPECT_EQ(Platform::ResolvePath(folder.Wide("ALPHA\\Gamma\\x").c_str()), base + "/Alpha/Gamma/x");
    // For a new file only the existing folders are resolved.
    EXPECT_EQ(Platform::ResolvePath(folder.Wide("ALPHA\\beta\\New.txt").c_str(), true), base + "/Alpha/Beta/New.txt");
    EXPECT_EQ(Platform::ResolvePath(folder.Wide("ALPHA\\beta\\FILE.txt").c_str(), true),
              base + "/Alpha/Beta/file.TXT");
    EXPECT_EQ(Platform::ResolvePath(folder.Wide("alpha\\..\\ALPHA\\.\\beta").c_str()), base + "/Alpha/../Alpha/./Beta");
    EXPECT_EQ(Platform::ResolvePath(u""), "");
}

TEST(PathResolutionTest, AmbiguousNamesResolveToTheFirstInOrder) {
    TempFolder folder;
    folder.WriteBytes("data/b.txt", "lower");
    folder.WriteBytes("DATA/b.txt", "upper");
    EXPECT_EQ(Platform::ResolvePath(folder.Wide("Data\\b.txt").c_str()), folder.Path().string() + "/DATA/b.txt");
}

TEST(PathResolutionTest, FindFilesMatchesPatternsWithoutCaseAndSorts) {
    TempFolder folder;
    folder.WriteBytes("b.TXT", "12");
    folder.WriteBytes("a.txt", "1");
    folder.WriteBytes(".h.txt", "");
    folder.WriteBytes("noext", "");
    folder.MakeFolder("dir.txt");
    std::vector<Platform::FindData> entries;
    ASSERT_TRUE(Platform::FindFiles(folder.Wide("*.txt").c_str(), entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{".h.txt", "a.txt", "b.TXT", "dir.txt"}));
    EXPECT_EQ(entries[0].attributes, Platform::kAttributeHidden);
    EXPECT_EQ(entries[2].attributes, 0u);
    EXPECT_EQ(entries[2].size, 2u);
    EXPECT_EQ(entries[3].attributes, Platform::kAttributeDirectory);

    ASSERT_TRUE(Platform::FindFiles(folder.Wide("*.*").c_str(), entries));
    EXPECT_EQ(entries.size(), 5u);
    ASSERT_TRUE(Platform::FindFiles(folder.Wide("?.t*").c_str(), entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"a.txt", "b.TXT"}));
    ASSERT_TRUE(Platform::FindFiles(folder.Wide("B.txt").c_str(), entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"b.TXT"}));
    EXPECT_FALSE(Platform::FindFiles(folder.Wide("*.none").c_str(), entries));
    EXPECT_FALSE(Platform::FindFiles(folder.Wide("missing\\*").c_str(), entries));
}

TEST(PathResolutionTest, FoldersAndTimes) {
    TempFolder folder;
    EXPECT_TRUE(Platform::CreateDirectory(folder.Wide("New").c_str()));
    EXPECT_TRUE(Platform::CreateDirectory(folder.Wide("new").c_str()));  // exists already, in another case
    EXPECT_TRUE(Platform::IsDirectory(folder.Wide("NEW").c_str()));
    EXPECT_FALSE(Platform::CreateDirectory(folder.Wide("none\\deeper").c_str()));
    EXPECT_EQ(Platform::ToFileTime(0, 0), 116444736000000000ull);
    EXPECT_EQ(Platform::ToFileTime(-1, 0), 116444736000000000ull - 10000000ull);
}

// Every call that makes, removes or moves an entry counts one change; looking, reading and
// calls that change nothing do not.
TEST(PathResolutionTest, TheProgramsOwnEntryChangesAreCounted) {
    TempFolder folder;
    folder.WriteBytes("kept.txt", "x");
    struct Case {
        const char* what;
        std::function<void()> call;
        uint64_t changes;
    };
    const Case cases[] = {
        {"a directory made", [&] { EXPECT_TRUE(Platform::CreateDirectory(folder.Wide("Made").c_str())); }, 1},
        {"a directory that exists", [&] { EXPECT_TRUE(Platform::CreateDirectory(folder.Wide("MADE").c_str())); }, 0},
        {"a file opened for writing", [&] { EXPECT_NE(Platform::FileStream::Open(folder.Wide("new.txt").c_str(), true), nullptr); }, 1},
        {"a file opened for reading", [&] { EXPECT_NE(Platform::FileStream::Open(folder.Wide("KEPT.txt").c_str(), false), nullptr); }, 0},
        {"a file moved", [&] { EXPECT_TRUE(Platform::ReplaceFile(folder.Wide("new.txt").c_str(), folder.Wide("moved.txt").c_str())); }, 1},
        {"a missing file moved", [&] { EXPECT_FALSE(Platform::ReplaceFile(folder.Wide("none.txt").c_str(), folder.Wide("x.txt").c_str())); }, 0},
        {"a file removed", [&] { EXPECT_TRUE(Platform::RemoveFile(folder.Wide("Moved.TXT").c_str())); }, 1},
        {"a missing file removed", [&] { EXPECT_TRUE(Platform::RemoveFile(folder.Wide("moved.txt").c_str())); }, 0},
        {"files looked at", [&] {
             std::vector<Platform::FindData> entries;
             EXPECT_TRUE(Platform::FindFiles(folder.Wide("*").c_str(), entries));
             EXPECT_TRUE(Platform::PathExists(folder.Wide("KEPT.TXT").c_str()));
             EXPECT_FALSE(Platform::PathExists(folder.Wide("moved.txt").c_str()));
         }, 0},
    };
    for (const Case& each : cases) {
        const uint64_t before = Platform::GetEntryChangeCount();
        each.call();
        EXPECT_EQ(Platform::GetEntryChangeCount() - before, each.changes) << each.what;
    }
}

TEST(FileStreamTest, BufferedReadsSeeksAndWrites) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7);
    folder.WriteBytes("s.bin", bytes);
    auto stream = Platform::FileStream::Open(folder.Wide("s.bin").c_str(), false);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Size(), 300000);
    std::string got(100, '\0');
    EXPECT_EQ(stream->Read(got.data(), 100), 100u);
    EXPECT_EQ(got, bytes.substr(0, 100));
    EXPECT_TRUE(stream->Seek(10));  // inside the buffered bytes
    EXPECT_EQ(stream->Tell(), 10);
    std::string big(200000, '\0');
    EXPECT_EQ(stream->Read(big.data(), big.size()), big.size());
    EXPECT_EQ(big, bytes.substr(10, 200000));
    EXPECT_TRUE(stream->Seek(299990));
    EXPECT_EQ(stream->BytesLeft(), 10);
    EXPECT_EQ(stream->Read(got.data(), 100), 10u);
    EXPECT_TRUE(stream->AtEnd());
    EXPECT_FALSE(stream->Seek(-1));
    EXPECT_EQ(stream->Close(), 0);

    auto out = Platform::FileStream::Open(folder.Wide("o.bin").c_str(), true);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Write(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(out->Tell(), 300000);
    EXPECT_EQ(out->Read(got.data(), 1), 0u);  // not open for reading
    out.reset();  // closes and flushes
    EXPECT_EQ(folder.ReadBytes("o.bin"), bytes);
    // Opening an existing file for writing empties it; an empty one stays empty.
    for (const char* text : {"short", ""}) {
        auto again = Platform::FileStream::Open(folder.Wide("o.bin").c_str(), true);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Size(), 0);
        EXPECT_EQ(again->Write(text, std::strlen(text)), std::strlen(text));
        EXPECT_EQ(again->Close(), 0);
        EXPECT_EQ(folder.ReadBytes("o.bin"), text);
    }
    EXPECT_FALSE(Platform::FileStream::Open(folder.Wide("none\\o.bin").c_str(), true));
}

TEST(FileStreamTest, ViewsShowTheFileInPlaceAndOnlyInsideIt) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i * 13 + 5);
    folder.WriteBytes("v.bin", bytes);
    auto in = Platform::FileStream::Open(folder.Wide("v.bin").c_str(), false);
    ASSERT_TRUE(in);
    std::string head(10, '\0');
    ASSERT_EQ(in->Read(head.data(), 10), 10u);
    // Any position, page-aligned or not; the stream's own reading goes on where it was.
    for (int64_t at : {int64_t{0}, int64_t{1}, int64_t{4095}, int64_t{4096}, int64_t{12345}}) {
        const size_t size = bytes.size() - static_cast<size_t>(at);
        auto view = in->View(at, size);
        ASSERT_TRUE(view) << at;
        ASSERT_EQ(view->Size(), size);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Data()), size), bytes.substr(static_cast<size_t>(at)))
            << at;
    }
    EXPECT_EQ(in->Tell(), 10);
    std::string next(5, '\0');
    ASSERT_EQ(in->Read(next.data(), 5), 5u);
    EXPECT_EQ(next, bytes.substr(10, 5));
    // Nothing past the end, before the start or of no size.
    EXPECT_FALSE(in->View(1, bytes.size()));
    EXPECT_FALSE(in->View(static_cast<int64_t>(bytes.size()) + 1, 1));
    EXPECT_FALSE(in->View(-1, 2));
    EXPECT_FALSE(in->View(0, 0));
    // A file cut shorter since it was opened is not viewed past its new end.
    folder.WriteBytes("v.bin", bytes.substr(0, 100));
    EXPECT_FALSE(in->View(0, 200));
    EXPECT_TRUE(in->View(0, 100));
    // A file being written has no view.
    auto out = Platform::FileStream::Open(folder.Wide("w.bin").c_str(), true);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Write(bytes.data(), bytes.size()), bytes.size());
    EXPECT_FALSE(out->View(0, 10));
}

// A file of many buffers is written out by the stream's writing thread, one buffer while the
// next is filled: the bytes arrive in order whatever way they were written (in place, large
// blocks, single bytes), positions count them at once, and a seek or a flush in the middle
// waits for the thread.
TEST(FileStreamTest, LargeWritesArriveWholeAndInOrder) {
    TempFolder folder;
    std::string expected;
    auto out = Platform::FileStream::Open(folder.Wide("large.bin").c_str(), true);
    ASSERT_TRUE(out);
    uint32_t seed = 99;
    for (int round = 0; round < 40; ++round) {
        std::string block(static_cast<size_t>(1000 + round * 9000), '\0');
        for (char& c : block) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
        if (round % 3 == 0) {
            ASSERT_EQ(out->Write(block.data(), block.size()), block.size());
        } else if (round % 3 == 1) {
            for (size_t at = 0; at < block.size(); at += 1000) {
                const size_t n = block.size() - at < 1000 ? block.size() - at : 1000;
                uint8_t* space = out->WriteSpace(n);
                ASSERT_NE(space, nullptr);
                std::memcpy(space, block.data() + at, n);
                out->CommitWrite(n);
            }
        } else {
            for (char c : block) ASSERT_TRUE(out->WriteBuffered(&c, 1) || out->Write(&c, 1) == 1);
        }
        expected += block;
        EXPECT_EQ(out->Tell(), static_cast<int64_t>(expected.size()));
        if (round == 20) {
            EXPECT_TRUE(out->Flush());
        }
    }
    EXPECT_FALSE(out->HasError());
    // Back to the start and over the first bytes: the rest stays.
    ASSERT_TRUE(out->Seek(0));
    ASSERT_EQ(out->Write("head", 4), 4u);
    expected.replace(0, 4, "head");
    EXPECT_EQ(out->Close(), 0);
    EXPECT_EQ(folder.ReadBytes("large.bin"), expected);
}

// A file of many blocks is read with the next block read ahead by a thread: small values,
// peeked runs, large reads and seeks (inside the buffered bytes, back to the start, far
// ahead) all see the file's bytes where they are, and the end where it is.
TEST(FileStreamTest, LargeReadsSeeTheFileInOrder) {
    TempFolder folder;
    std::string bytes(3 * 1000 * 1000 + 17, '\0');
    uint32_t seed = 5;
    for (char& c : bytes) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
    folder.WriteBytes("large.bin", bytes);
    auto in = Platform::FileStream::Open(folder.Wide("large.bin").c_str(), false);
    ASSERT_TRUE(in);
    size_t at = 0;
    int step = 0;
    while (at < bytes.size()) {
        ASSERT_EQ(in->Tell(), static_cast<int64_t>(at));
        ASSERT_EQ(in->BytesLeft(), static_cast<int64_t>(bytes.size() - at));
        const int now = step++;
        const int kind = now % 4;
        if (kind == 0) {
            uint32_t v = 0;
            const size_t n = bytes.size() - at < 4 ? bytes.size() - at : 4;
            ASSERT_EQ(in->Read(&v, n), n);
            ASSERT_EQ(std::memcmp(&v, bytes.data() + at, n), 0) << at;
            at += n;
        } else if (kind == 1) {
            const size_t n = in->Fill(1023);
            ASSERT_EQ(n >= 1023 || at + n == bytes.size(), true) << at;
            ASSERT_EQ(std::memcmp(in->Peek(), bytes.data() + at, n < 1023 ? n : 1023), 0) << at;
            const size_t used = n < 700 ? n : 700;
            in->Consume(used);
            at += used;
        } else if (kind == 2) {
            std::string block(300000, '\0');
            const size_t got = in->Read(block.data(), block.size());
            ASSERT_EQ(got, std::min(block.size(), bytes.size() - at));
            ASSERT_EQ(block.substr(0, got), bytes.substr(at, got)) << at;
            at += got;
        } else if (now == 7) {
            at = 10;  // back to the start
            ASSERT_TRUE(in->Seek(static_cast<int64_t>(at)));
        } else if (now == 23) {
            at = 2500000;  // far ahead
            ASSERT_TRUE(in->Seek(static_cast<int64_t>(at)));
        } else if (at > 100) {
            at -= 100;  // back inside what is buffered
            ASSERT_TRUE(in->Seek(static_cast<int64_t>(at)));
        }
    }
    EXPECT_EQ(in->Tell(), static_cast<int64_t>(bytes.size()));
    char c;
    EXPECT_EQ(in->Read(&c, 1), 0u);
    EXPECT_TRUE(in->AtEnd());
    EXPECT_FALSE(in->HasError());
    EXPECT_EQ(in->Close(), 0);
}

// A write that fails in the writing thread shows as the stream's error by the time it is
// closed, with the system's reason, and nothing written after it reaches the file.
TEST(FileStreamTest, AFailureOfTheWritingThreadIsTheStreamsError) {
    TempFolder folder;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 1000000;  // the file may not grow past this
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    {
        auto out = Platform::FileStream::Open(folder.Wide("full.bin").c_str(), true);
        ASSERT_TRUE(out);
        const std::string block(100000, 'x');
        size_t accepted = 0;
        for (int i = 0; i < 40; ++i) accepted += out->Write(block.data(), block.size());
        EXPECT_LT(accepted, 40u * block.size());
        EXPECT_TRUE(out->HasError());
        EXPECT_EQ(out->ErrorNumber(), EFBIG);
        EXPECT_NE(out->Close(), 0);
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(folder.ReadBytes("full.bin"), std::string(1000000, 'x'));
}

}  // namespace
}  // namespace Zorv
