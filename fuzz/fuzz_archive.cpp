// Arbitrary bytes through the archive layer, end to end: the file's form is detected and it
// is opened and read with every kind of operation, as a road would read it; what was read is
// written through the binary and the text writer and read back, and must come back the same.
// The same bytes are also read as a bit stream and replayed as a record file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/archive/bit_stream_archive.h"
#include "engine/archive/cache_archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/file.h"
#include "fuzz/fuzz_support.h"

namespace Zorv {
namespace {

// One Transfer lists the fields for both directions, so reading and writing cannot drift apart in
// order or label. A field added here is covered both ways, but Same must be extended by hand to
// compare it.
struct Nested : Archivable {
    int a = 0;
    Vector3 b;
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"a", a);
        io.Vec3(u"b", b);
    }
    void ReadContents(Archive& ar) override { TransferRead(*this, ar); }
    void WriteContents(Archive& ar) override { TransferWrite(*this, ar); }
};

// Covers the objects stored with a version: Load is given the version and then reads the same
// contents as a plain object would.
struct Versioned : Archivable {
    float value = 0;
    int loadedWith = 0;
    void Load(Archive& ar, int version) override {
        loadedWith = version;
        ReadContents(ar);
    }
    void ReadContents(Archive& ar) override { ar.ReadFloat(u"value", value); }
    void WriteContents(Archive& ar) override { ar.WriteFloat(u"value", value); }
};

// The caller hands in the label, so this value is one string under the record's own label and not
// an object with labelled contents.
struct Named : SingleLineArchivable {
    Char name[8] = {};
    void Read(const Char* label, Archive& ar) override { ar.ReadString(label, name, 8); }
    void Write(const Char* label, Archive& ar) override { ar.WriteString(label, name, 8); }
};

// One value of every kind, in the order a definition class would read them.
struct Record final : Archivable {
    // The plain fields start at zero, so one that a failed read leaves untouched has a known value
    // and does not upset the comparison with stray memory.
    int i = 0;
    int packed = 0;
    uint32_t u = 0;
    int64_t big = 0;
    bool flag = false;
    float f = 0;
    double d = 0;
    Char text[256] = {};
    Vector3 v3;
    Vector4 v4;
    Color color;
    Rectangle rect;
    Size size;
    Point point;
    Matrix33 m33;
    Matrix44 m44;
    Nested nested;
    Versioned versioned;
    Named named;
    std::vector<int> list;

    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"i", i);
        // The 5 is the width in bits that the bit stream keeps, and Same masks with 31 to match.
        // Change both together.
        io.PackedInt(u"packed", packed, 5);
        io.UnsignedInt(u"u", u);
        io.Int64(u"big", big);
        io.Bool(u"flag", flag);
        io.Float(u"f", f);
        io.Double(u"d", d);
        io.String(u"text", text, 256);
        io.Vec3(u"v3", v3);
        io.Vec4(u"v4", v4);
        io.Col(u"color", color);
        io.Rect(u"rect", rect);
        io.Sz(u"size", size);
        io.Pt(u"point", point);
        io.Mat33(u"m33", m33);
        io.Mat44(u"m44", m44);
        io.Object(u"nested", nested);
        io.VersionedObject(u"versioned", versioned, 3);
        io.SingleLine(u"named", named);
        io.List(u"count", list, [](auto& each, int& x) { each.Int(u"x", x); }, 4);
    }
    void ReadContents(Archive& ar) override { TransferRead(*this, ar); }
    void WriteContents(Archive& ar) override { TransferWrite(*this, ar); }
};

// Compares bytes and not values: arbitrary input often makes a NaN, which is unequal to itself
// under ==, while 0.0 and -0.0 must count as different. It suits only types without padding, whose
// bytes could differ for equal values.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compares up to the terminator, so whatever lies behind it in the fixed buffers does not count.
bool SameText(const Char* a, const Char* b) { return StringLibrary::Compare(a, b) == 0; }

enum class Form { Binary, Text, BitStream };

bool Same(const Record& a, const Record& b, Form form) {
    // The text form stores a colour as its packed bytes; the bit stream keeps the packed
    // int's low bits only.
    const bool colours = form == Form::Text ? a.color.ToARGB() == b.color.ToARGB() : SameBits(a.color, b.color);
    // In the bit stream 37 and 5 count as the same, since 37 & 31 is 5; in the two file forms they
    // differ.
    const bool packed = form == Form::BitStream ? (a.packed & 31) == (b.packed & 31) : a.packed == b.packed;
    return a.i == b.i && packed && a.u == b.u && a.big == b.big && a.flag == b.flag && SameBits(a.f, b.f) &&
           SameBits(a.d, b.d) && SameText(a.text, b.text) && SameBits(a.v3, b.v3) && SameBits(a.v4, b.v4) &&
           colours && a.rect == b.rect && a.size == b.size && a.point == b.point && SameBits(a.m33, b.m33) &&
           SameBits(a.m44, b.m44) && a.nested.a == b.nested.a && SameBits(a.nested.b, b.nested.b) &&
           SameBits(a.versioned.value, b.versioned.value) && SameText(a.named.name, b.named.name) && a.list == b.list;
}

// Whether the text form can carry the record's strings: no quotes, no line ends, no lone
// surrogates (the UTF-8 file holds only whole characters).
bool TextCanHold(const Char* s) {
    for (; *s != 0; ++s) {
        if (*s == u'"' || *s == u'\n' || *s == u'\r') return false;
        if (*s >= 0xD800 && *s <= 0xDBFF) {
            // Reading s[1] stays within the string: at worst it is the terminator, which is below
            // 0xDC00 and so refuses a high surrogate at the end.
            if (s[1] < 0xDC00 || s[1] > 0xDFFF) return false;
            // Steps over the second half of the pair. Without this the next turn would take it for
            // a lone low surrogate and refuse valid text, such as D83D DE00.
            ++s;
        } else if (*s >= 0xDC00 && *s <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

constexpr int kMaxRecords = 4;

std::vector<Record> ReadRecords(Archive& archive) {
    std::vector<Record> records;
    // The cap bounds the work when an archive goes on reading without failing. The record in which
    // a failure occurs is already in the list and stays there, so partly read records go through
    // the writers as well.
    while (static_cast<int>(records.size()) < kMaxRecords && !archive.HasFailed()) {
        records.emplace_back();
        archive.ReadObject(u"record", records.back());
    }
    return records;
}

void WriteRecords(Archive& archive, std::vector<Record>& records) {
    for (Record& r : records) archive.WriteObject(u"record", r);
}

// Writes the records in one form, reads them back and checks that they survived.
void CheckFileRoundTrip(std::vector<Record>& records, ArchiveType type, bool exactFloats) {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    const std::u16string path = Fuzz::OutputPath(type == ArchiveType::Text ? "out.txt" : "out.bin");
    Archive* out = archives->CreateWriteArchive(path.c_str(), exactFloats, type);
    if (out == nullptr) Fuzz::Fail("cannot create the output");
    WriteRecords(*out, records);
    // Asked before CloseArchive, as the archive is not to be used after it; the same goes for the
    // reader below.
    const bool writeFailed = out->HasFailed();
    archives->CloseArchive(out);

    // The reader is not told which type was written: it has to recognise the form from the file
    // itself.
    Archive* in = archives->OpenReadArchive(path.c_str(), exactFloats);
    if (in == nullptr) Fuzz::Fail("the written archive cannot be opened");
    std::vector<Record> back;
    // Reads exactly as many records as were written, so that each has its partner and no read past
    // the end sets the failure flag.
    for (size_t k = 0; k < records.size(); ++k) {
        back.emplace_back();
        in->ReadObject(u"record", back.back());
    }
    const bool readFailed = in->HasFailed();
    archives->CloseArchive(in);

    // Text written without exact floats need not bring back the same bits, so the text form is
    // held to equality only with them, and only when every string can be carried.
    bool textSafe = exactFloats;
    for (const Record& r : records) textSafe = textSafe && TextCanHold(r.text) && TextCanHold(r.named.name);
    // Binary is always compared. Text that cannot be faithful, such as a name with a quote in it,
    // has still been written, opened and read by now, but a failed read or a changed value is no
    // finding.
    if (type == ArchiveType::Binary || textSafe) {
        if (writeFailed || readFailed) Fuzz::Fail("a written archive did not read back");
        const Form form = type == ArchiveType::Text ? Form::Text : Form::Binary;
        for (size_t k = 0; k < records.size(); ++k) {
            if (!Same(records[k], back[k], form)) Fuzz::Fail("a value changed on its way through a writer");
        }
    }
}

void FuzzFileArchive(const std::u16string& input, bool exactFloats) {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* in = archives->OpenReadArchive(input.c_str(), exactFloats);
    // Bytes that are not recognised as an archive are an ordinary outcome here, whereas failing to
    // open a file written by CheckFileRoundTrip is a finding.
    if (in == nullptr) return;
    std::vector<Record> records = ReadRecords(*in);
    archives->CloseArchive(in);
    // Both forms start from the records read from the input, not from each other's output, so a
    // finding points to one writer and its reader.
    CheckFileRoundTrip(records, ArchiveType::Binary, exactFloats);
    CheckFileRoundTrip(records, ArchiveType::Text, exactFloats);
}

void FuzzBitStream(const uint8_t* data, size_t size) {
    if (size == 0) return;
    BitStreamArchive in(data, static_cast<int>(size));
    std::vector<Record> records = ReadRecords(in);
    BitStreamArchive out;
    WriteRecords(out, records);
    BitStreamArchive back(out.GetStream().data(), static_cast<int>(out.GetStream().size()));
    for (const Record& r : records) {
        // A new record for each read, so a value left over from the one before cannot hide a field
        // that was not read.
        Record again;
        back.ReadObject(u"record", again);
        if (!Same(r, again, Form::BitStream)) Fuzz::Fail("a value changed on its way through the bit stream");
    }
}

void FuzzRecordReplay(const std::u16string& input) {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    for (ArchiveType type : {ArchiveType::Text, ArchiveType::Binary}) {
        // Opened again for each type, so that both replays begin at the first byte of the input.
        File* file = File::Open(input.c_str(), FileAccess::Read, FileTranslation::Binary);
        if (file == nullptr) Fuzz::Fail("cannot open the input");
        const std::u16string path = Fuzz::OutputPath("replay");
        Archive* out = archives->CreateWriteArchive(path.c_str(), false, type);
        if (out == nullptr) Fuzz::Fail("cannot create the replay output");
        // The output is not compared with anything: the replay only has to end without a crash and
        // without leaving anything open.
        CacheArchive::Replay(file, *out);
        archives->CloseArchive(out);
        File::Close(file);
    }
}

}  // namespace
}  // namespace Zorv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    Fuzz::StartUp();
    // Archives are compared with the count from before this input, while open files must come down
    // to zero.
    const int openBefore = g_Core->GetFileArchiveSystem()->GetOpenArchiveCount();
    const std::u16string& input = Fuzz::WriteInput(data, size);
    // The parity of the size picks the float mode, so no input byte is spent on it: 11 bytes run
    // with exact floats, 10 without. Only odd sizes can therefore reach the comparison of the text
    // form.
    FuzzFileArchive(input, (size & 1) != 0);
    FuzzBitStream(data, size);
    FuzzRecordReplay(input);
    if (g_Core->GetFileArchiveSystem()->GetOpenArchiveCount() != openBefore) Fuzz::Fail("an archive was left open");
    if (File::GetOpenFileCount() != 0) Fuzz::Fail("a file was left open");
    return 0;
}
