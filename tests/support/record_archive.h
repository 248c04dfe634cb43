// Stored records in temporary archive files, for tests of their readers and writers: write a
// record through a text or binary archive and get the file's bytes, read one from given bytes,
// and check that a record survives text and binary in turn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/archive/archive.h"

namespace Zorv::Testing {

// The file a fresh archive of the form (with its header and version) holds after write.
std::string WriteRecordFile(bool binary, const std::function<void(Archive&)>& write);

// Opens the bytes as an archive file (the form is detected) and runs read on it; false when
// the file could not be opened or the archive was marked failed.
bool ReadRecordFile(const std::string& bytes, const std::function<void(Archive&)>& read);

// A text archive file: the header line, the version line unless version is -1 (an unversioned
// file), the body.
std::string TextRecordFile(const std::string& body, int version = 194);

// What a text archive file holds after its header and version lines.
std::string TextRecordBody(const std::string& file);

// The bytes the binary form stores for a 32-bit value, a float and a wide string (its length,
// then its UTF-16LE characters).
std::string BinaryWord(uint32_t bits);
std::string BinaryFloat(float value);
std::string BinaryString(const std::u16string& text);

// A binary record file without one of its stored values, as a writer that had no such key
// wrote it: the value must occur exactly once in the file, else the test fails and the file
// comes back unchanged.
std::string WithoutBinaryValue(const std::string& file, const std::string& value);

// The body of the text a record writes with its WriteContents.
template <class T>
std::string TextOf(T& record) {
    return TextRecordBody(WriteRecordFile(false, [&](Archive& a) { record.WriteContents(a); }));
}

// Reads the record from a text archive of the body (at the version) with its ReadContents.
template <class T>
bool ReadRecordFromText(T& record, const std::string& body, int version = 194) {
    return ReadRecordFile(TextRecordFile(body, version), [&](Archive& a) { record.ReadContents(a); });
}

// Writes the record as text, reads a fresh copy from that text, writes the copy as binary,
// reads a third copy from the binary and writes it as text again: both texts must agree.
template <class T>
testing::AssertionResult RecordRoundTrips(T& record) {
    const std::string text = TextOf(record);
    T fromText;
    if (!ReadRecordFromText(fromText, text)) return testing::AssertionFailure() << "reading the text failed:\n" << text;
    const std::string binary = WriteRecordFile(true, [&](Archive& a) { fromText.WriteContents(a); });
    T fromBinary;
    if (!ReadRecordFile(binary, [&](Archive& a) { fromBinary.ReadContents(a); })) {
        return testing::AssertionFailure() << "reading the binary failed";
    }
    const std::string again = TextOf(fromBinary);
    if (again != text) return testing::AssertionFailure() << "first text:\n" << text << "\nlast text:\n" << again;
    return testing::AssertionSuccess();
}

}  // namespace Zorv::Testing
