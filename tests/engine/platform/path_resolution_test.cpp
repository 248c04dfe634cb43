#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
    EXPECT_FALSE(Platform::FileStream::Open(folder.Wide("none\\o.bin").c_str(), true));
}

}  // namespace
}  // namespace Zorv
