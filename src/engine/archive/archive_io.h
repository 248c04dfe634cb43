// One key sequence for both directions: a class writes
//     template <class Io> void Transfer(Io& io) { io.Int(u"NumMaterials", count); ... }
// and calls it from ReadContents with an ArchiveReader and from WriteContents with an
// ArchiveWriter. Asymmetric steps go in `if constexpr (Io::Reading)` beside their keys.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"

namespace Zorv {

// Reports a count from a file that is negative or larger than the rest of the file could
// hold, and marks the archive failed. Returns the safe count (0).
int RejectCount(Archive& archive, const Char* label, int count);

// The shared report of a counted list longer than its fixed table.
void ReportListTooLong(const Char* countLabel, int count, int capacity);
// The same report, and under strict reading a warning that names the position.
void ReportListTooLong(Archive& archive, const Char* countLabel, int count, int capacity);

// Enumerations are stored by name: value -1 is "Invalid".
struct EnumNames {
    const Char* (*toName)(int);  // toName(-1) is "Invalid"
    int count;
    const char* typeName;  // the fixed text of the "Failed to convert" report
};

class ArchiveReader {
public:
    static constexpr bool Reading = true;
    static constexpr bool Writing = false;
    explicit ArchiveReader(Archive& archive) : m_Archive(archive) {}
    Archive& GetArchive() { return m_Archive; }
    int Version() const { return m_Archive.GetVersion(); }

    void Int(const Char* label, int& v) { m_Archive.ReadInt(label, v); }
    void PackedInt(const Char* label, int& v, int bits) { m_Archive.ReadPackedInt(label, v, bits); }
    void UnsignedInt(const Char* label, uint32_t& v) { m_Archive.ReadUnsignedInt(label, v); }
    void Int64(const Char* label, int64_t& v) { m_Archive.ReadInt64(label, v); }
    void Bool(const Char* label, bool& v) { m_Archive.ReadBool(label, v); }
    void Float(const Char* label, float& v) { m_Archive.ReadFloat(label, v); }
    void Double(const Char* label, double& v) { m_Archive.ReadDouble(label, v); }
    void Vec3(const Char* label, Vector3& v) { m_Archive.ReadVector3(label, v); }
    void Vec4(const Char* label, Vector4& v) { m_Archive.ReadVector4(label, v); }
    void Col(const Char* label, Color& v) { m_Archive.ReadColor(label, v); }
    void Rect(const Char* label, Rectangle& v) { m_Archive.ReadRectangle(label, v); }
    void Sz(const Char* label, Size& v) { m_Archive.ReadSize(label, v); }
    void Pt(const Char* label, Point& v) { m_Archive.ReadPoint(label, v); }
    void Mat33(const Char* label, Matrix33& v) { m_Archive.ReadMatrix33(label, v); }
    void Mat44(const Char* label, Matrix44& v) { m_Archive.ReadMatrix44(label, v); }
    void String(const Char* label, Char* buffer, int size) { m_Archive.ReadString(label, buffer, size); }
    template <int N>
    void String(const Char* label, FixedString<N>& s) {
        m_Archive.ReadString(label, s.Data(), N);
    }
    void Object(const Char* label, Archivable& o) { m_Archive.ReadObject(label, o); }
    void VersionedObject(const Char* label, Archivable& o, int version) {
        m_Archive.ReadVersionedObject(label, o, version);
    }
    void SingleLine(const Char* label, SingleLineArchivable& o) { m_Archive.ReadSingleLine(label, o); }

    // An element count: negative, or more elements than the bytes left could hold at
    // minBytesPerElement each, is reported and read as 0 with the archive marked failed.
    void Count(const Char* label, int& count, int minBytesPerElement = 1);
    // The same for the count of an array that is given exactly that size.
    void SizeCount(const Char* label, int& count, int minBytesPerElement = 1) { Count(label, count, minBytesPerElement); }
    // A list's count where a count of zero or less is an empty list (the scenario files, the
    // gameplay constants, the race definition): a negative one reads as 0 and the reading
    // goes on, after the assertion negativeReport where the reader names one, except in a
    // conversion, which refuses it (the file it would write would have lost the list
    // unseen); too large a count is refused as by Count.
    void ListCount(const Char* label, int& count, int minBytesPerElement = 1, const Char* negativeReport = nullptr);

    // An enumeration by name (see EnumNames); unknown names are reported and read as -1; a
    // missing key leaves the value as it was.
    void Enum(const Char* label, int& value, const EnumNames& names);
    template <class E>
    void Enum(const Char* label, E& value, const EnumNames& names) {
        int v = static_cast<int>(value);
        Enum(label, v, names);
        value = static_cast<E>(v);
    }

    // A counted list: the count under countLabel, then each element through each(io, element).
    template <class T, class Each>
    void List(const Char* countLabel, std::vector<T>& items, Each&& each, int minBytesPerElement = 1) {
        int count = 0;
        Count(countLabel, count, minBytesPerElement);
        items.clear();
        for (int i = 0; i < count && !m_Archive.HasFailed(); ++i) {
            T item{};
            each(*this, item);
            items.push_back(std::move(item));
        }
    }

    // A counted list into a table of fixed capacity (a FixedVector): a longer list is reported
    // with the shared line, the table keeps what fits, and the excess items are read into a
    // scratch element so that the archive stays in step with the keys that follow. Container
    // needs clear(), push_back() and size().
    template <class Container, class Each>
    void ReadFixedVector(const Char* countLabel, Container& items, int capacity, Each&& each,
                         int minBytesPerElement = 1) {
        int count = 0;
        Count(countLabel, count, minBytesPerElement);
        FillFixedVector(countLabel, count, items, capacity, each);
    }
    // The one name of both directions, for a Transfer.
    template <class Container, class Each>
    void FixedList(const Char* countLabel, Container& items, int capacity, Each&& each,
                   int minBytesPerElement = 1) {
        ReadFixedVector(countLabel, items, capacity, std::forward<Each>(each), minBytesPerElement);
    }
    // The lists whose count the game takes as empty when it is zero or less (ListCount).
    template <class Container, class Each>
    void LenientFixedList(const Char* countLabel, Container& items, int capacity, Each&& each,
                          int minBytesPerElement = 1) {
        int count = 0;
        ListCount(countLabel, count, minBytesPerElement);
        FillFixedVector(countLabel, count, items, capacity, each);
    }
    template <class Container, class Each>
    void LenientList(const Char* countLabel, Container& items, Each&& each, int minBytesPerElement = 1) {
        int count = 0;
        ListCount(countLabel, count, minBytesPerElement);
        FillList(count, items, each);
    }
    // An array resized to the count; a negative count raises negativeReport in the game.
    template <class Array, class Each>
    void LenientDynamicArray(const Char* countLabel, Array& items, Each&& each, int minBytesPerElement = 1,
                             const Char* negativeReport = nullptr) {
        int count = 0;
        ListCount(countLabel, count, minBytesPerElement, negativeReport);
        items.Resize(count);
        for (int i = 0; i < count && !m_Archive.HasFailed(); ++i) each(*this, items[i]);
    }

    // A counted list into any growable container with clear() and push_back() (a
    // DynamicVector, a pooled List): the same as the std::vector form.
    template <class Container, class Each>
    void List(const Char* countLabel, Container& items, Each&& each, int minBytesPerElement = 1) {
        int count = 0;
        Count(countLabel, count, minBytesPerElement);
        FillList(count, items, each);
    }

    // A counted list into an array of exactly size() elements (a FixedArray): a different
    // count is reported; entries beyond the array are read into a scratch element and
    // dropped, so the archive stays in step; elements without an entry keep their values.
    template <class Array, class Each>
    void ReadFixedArray(const Char* countLabel, Array& items, Each&& each, int minBytesPerElement = 1) {
        int count = 0;
        Count(countLabel, count, minBytesPerElement);
        const int size = static_cast<int>(items.size());
        ZV_ASSERT_MSG(count == size, u"elementCount == data->Size()");
        using T = std::decay_t<decltype(*items.begin())>;
        for (int i = 0; i < count && !m_Archive.HasFailed(); ++i) {
            if (i < size) {
                each(*this, items[i]);
            } else {
                T scratch{};
                each(*this, scratch);
            }
        }
    }
    template <class Array, class Each>
    void FixedArray(const Char* countLabel, Array& items, Each&& each, int minBytesPerElement = 1) {
        ReadFixedArray(countLabel, items, std::forward<Each>(each), minBytesPerElement);
    }

    // A counted list into an array resized to the count (a DynamicArray: every element is
    // fresh), then one entry per element.
    template <class Array, class Each>
    void ReadDynamicArray(const Char* countLabel, Array& items, Each&& each, int minBytesPerElement = 1) {
        int count = 0;
        SizeCount(countLabel, count, minBytesPerElement);
        items.Resize(count);
        for (int i = 0; i < count && !m_Archive.HasFailed(); ++i) each(*this, items[i]);
    }
    template <class Array, class Each>
    void DynamicArray(const Char* countLabel, Array& items, Each&& each, int minBytesPerElement = 1) {
        ReadDynamicArray(countLabel, items, std::forward<Each>(each), minBytesPerElement);
    }

private:
    // The elements of a counted list whose count has been read.
    template <class Container, class Each>
    void FillFixedVector(const Char* countLabel, int count, Container& items, int capacity, Each& each) {
        if (count > capacity) ReportListTooLong(m_Archive, countLabel, count, capacity);
        items.clear();
        using T = std::decay_t<decltype(*items.begin())>;
        for (int i = 0; i < count && !m_Archive.HasFailed(); ++i) {
            T item{};
            each(*this, item);
            if (i < capacity) items.push_back(std::move(item));
        }
    }
    template <class Container, class Each>
    void FillList(int count, Container& items, Each& each) {
        items.clear();
        using T = std::decay_t<decltype(*items.begin())>;
        for (int i = 0; i < count && !m_Archive.HasFailed(); ++i) {
            T item{};
            each(*this, item);
            items.push_back(std::move(item));
        }
    }

    Archive& m_Archive;
};

class ArchiveWriter {
public:
    static constexpr bool Reading = false;
    static constexpr bool Writing = true;
    explicit ArchiveWriter(Archive& archive) : m_Archive(archive) {}
    Archive& GetArchive() { return m_Archive; }
    int Version() const { return m_Archive.GetVersion(); }

    void Int(const Char* label, const int& v) { m_Archive.WriteInt(label, v); }
    void PackedInt(const Char* label, const int& v, int bits) { m_Archive.WritePackedInt(label, v, bits); }
    void UnsignedInt(const Char* label, const uint32_t& v) { m_Archive.WriteUnsignedInt(label, v); }
    void Int64(const Char* label, const int64_t& v) { m_Archive.WriteInt64(label, v); }
    void Bool(const Char* label, const bool& v) { m_Archive.WriteBool(label, v); }
    void Float(const Char* label, const float& v) { m_Archive.WriteFloat(label, v); }
    void Double(const Char* label, const double& v) { m_Archive.WriteDouble(label, v); }
    void Vec3(const Char* label, const Vector3& v) { m_Archive.WriteVector3(label, v); }
    void Vec4(const Char* label, const Vector4& v) { m_Archive.WriteVector4(label, v); }
    void Col(const Char* label, const Color& v) { m_Archive.WriteColor(label, v); }
    void Rect(const Char* label, const Rectangle& v) { m_Archive.WriteRectangle(label, v); }
    void Sz(const Char* label, const Size& v) { m_Archive.WriteSize(label, v); }
    void Pt(const Char* label, const Point& v) { m_Archive.WritePoint(label, v); }
    void Mat33(const Char* label, const Matrix33& v) { m_Archive.WriteMatrix33(label, v); }
    void Mat44(const Char* label, const Matrix44& v) { m_Archive.WriteMatrix44(label, v); }
    void String(const Char* label, const Char* text, int size) { m_Archive.WriteString(label, text, size); }
    template <int N>
    void String(const Char* label, const FixedString<N>& s) {
        m_Archive.WriteString(label, s.CStr(), N);
    }
    void Object(const Char* label, Archivable& o) { m_Archive.WriteObject(label, o); }
    // Writing has no versioned twin: the object's current form is written.
    void VersionedObject(const Char* label, Archivable& o, int) { m_Archive.WriteObject(label, o); }
    void SingleLine(const Char* label, SingleLineArchivable& o) { m_Archive.WriteSingleLine(label, o); }

    void Count(const Char* label, const int& count, int = 1) { m_Archive.WriteInt(label, count); }
    void SizeCount(const Char* label, const int& count, int = 1) { m_Archive.WriteInt(label, count); }
    void ListCount(const Char* label, const int& count, int = 1, const Char* = nullptr) {
        m_Archive.WriteInt(label, count);
    }
    void Enum(const Char* label, const int& value, const EnumNames& names);
    template <class E>
    void Enum(const Char* label, const E& value, const EnumNames& names) {
        Enum(label, static_cast<int>(value), names);
    }
    template <class T, class Each>
    void List(const Char* countLabel, std::vector<T>& items, Each&& each, int = 1) {
        m_Archive.WriteInt(countLabel, static_cast<int>(items.size()));
        for (T& item : items) each(*this, item);
    }

    // The count, then each element in order; the capacity is the reader's.
    template <class Container, class Each>
    void WriteFixedVector(const Char* countLabel, Container& items, Each&& each) {
        m_Archive.WriteInt(countLabel, static_cast<int>(items.size()));
        for (auto& item : items) each(*this, item);
    }
    template <class Container, class Each>
    void FixedList(const Char* countLabel, Container& items, int, Each&& each, int = 1) {
        WriteFixedVector(countLabel, items, std::forward<Each>(each));
    }

    template <class Container, class Each>
    void List(const Char* countLabel, Container& items, Each&& each, int = 1) {
        m_Archive.WriteInt(countLabel, static_cast<int>(items.size()));
        for (auto& item : items) each(*this, item);
    }
    template <class Container, class Each>
    void LenientFixedList(const Char* countLabel, Container& items, int, Each&& each, int = 1) {
        WriteFixedVector(countLabel, items, std::forward<Each>(each));
    }
    template <class Container, class Each>
    void LenientList(const Char* countLabel, Container& items, Each&& each, int = 1) {
        List(countLabel, items, std::forward<Each>(each));
    }
    template <class Array, class Each>
    void LenientDynamicArray(const Char* countLabel, Array& items, Each&& each, int = 1, const Char* = nullptr) {
        WriteDynamicArray(countLabel, items, std::forward<Each>(each));
    }
    template <class Array, class Each>
    void WriteFixedArray(const Char* countLabel, Array& items, Each&& each) {
        m_Archive.WriteInt(countLabel, static_cast<int>(items.size()));
        for (auto& item : items) each(*this, item);
    }
    template <class Array, class Each>
    void FixedArray(const Char* countLabel, Array& items, Each&& each, int = 1) {
        WriteFixedArray(countLabel, items, std::forward<Each>(each));
    }
    template <class Array, class Each>
    void WriteDynamicArray(const Char* countLabel, Array& items, Each&& each) {
        m_Archive.WriteInt(countLabel, static_cast<int>(items.size()));
        for (auto& item : items) each(*this, item);
    }
    template <class Array, class Each>
    void DynamicArray(const Char* countLabel, Array& items, Each&& each, int = 1) {
        WriteDynamicArray(countLabel, items, std::forward<Each>(each));
    }

private:
    Archive& m_Archive;
};

// Lets a class with `template <class Io> void Transfer(Io&)` be an Archivable in two lines:
//   void ReadContents(Archive& a) override { TransferRead(*this, a); }
//   void WriteContents(Archive& a) override { TransferWrite(*this, a); }
template <class T>
void TransferRead(T& object, Archive& archive) {
    ArchiveReader io(archive);
    object.Transfer(io);
}
template <class T>
void TransferWrite(T& object, Archive& archive) {
    ArchiveWriter io(archive);
    object.Transfer(io);
}

}  // namespace Zorv
