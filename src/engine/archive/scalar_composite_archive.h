// The composite values as plain sequences of scalars, and objects with no framing: the
// layout shared by the archives that store values one after the other (the binary file,
// the remote-storage buffer and the bit stream). Each scalar goes through the form's own
// ReadFloat/ReadInt/WriteFloat/WriteInt, so its bytes, bits and checksum are the form's.
// A form that names itself as Self and declares those four final has them called directly,
// without a virtual call per scalar (a mesh has millions).
#pragma once

#include <type_traits>

#include "engine/archive/archive.h"

namespace Zorv {

template <class Base, class Self = void>
class ScalarCompositeArchive : public Base {
public:
    using Base::Base;

    // Composite values: their scalars in field order, matrices row by row.
    void ReadColor(const Char* label, Color& value) override {
        Scalars().ReadFloat(label, value.r);
        Scalars().ReadFloat(label, value.g);
        Scalars().ReadFloat(label, value.b);
        Scalars().ReadFloat(label, value.a);
    }
    void ReadRectangle(const Char* label, Rectangle& value) override {
        Scalars().ReadInt(label, value.left);
        Scalars().ReadInt(label, value.top);
        Scalars().ReadInt(label, value.right);
        Scalars().ReadInt(label, value.bottom);
    }
    void ReadSize(const Char* label, Size& value) override {
        Scalars().ReadInt(label, value.width);
        Scalars().ReadInt(label, value.height);
    }
    void ReadPoint(const Char* label, Point& value) override {
        Scalars().ReadInt(label, value.x);
        Scalars().ReadInt(label, value.y);
    }
    void ReadVector4(const Char* label, Vector4& value) override {
        Scalars().ReadFloat(label, value.x);
        Scalars().ReadFloat(label, value.y);
        Scalars().ReadFloat(label, value.z);
        Scalars().ReadFloat(label, value.w);
    }
    void ReadVector3(const Char* label, Vector3& value) override {
        Scalars().ReadFloat(label, value.x);
        Scalars().ReadFloat(label, value.y);
        Scalars().ReadFloat(label, value.z);
    }
    void ReadMatrix33(const Char* label, Matrix33& value) override {
        for (float& f : value.m) Scalars().ReadFloat(label, f);
    }
    void ReadMatrix44(const Char* label, Matrix44& value) override {
        for (float& f : value.m) Scalars().ReadFloat(label, f);
    }

    void WriteColor(const Char* label, const Color& value) override {
        Scalars().WriteFloat(label, value.r);
        Scalars().WriteFloat(label, value.g);
        Scalars().WriteFloat(label, value.b);
        Scalars().WriteFloat(label, value.a);
    }
    void WriteRectangle(const Char* label, const Rectangle& value) override {
        Scalars().WriteInt(label, value.left);
        Scalars().WriteInt(label, value.top);
        Scalars().WriteInt(label, value.right);
        Scalars().WriteInt(label, value.bottom);
    }
    void WriteSize(const Char* label, const Size& value) override {
        Scalars().WriteInt(label, value.width);
        Scalars().WriteInt(label, value.height);
    }
    void WritePoint(const Char* label, const Point& value) override {
        Scalars().WriteInt(label, value.x);
        Scalars().WriteInt(label, value.y);
    }
    void WriteVector4(const Char* label, const Vector4& value) override {
        Scalars().WriteFloat(label, value.x);
        Scalars().WriteFloat(label, value.y);
        Scalars().WriteFloat(label, value.z);
        Scalars().WriteFloat(label, value.w);
    }
    void WriteVector3(const Char* label, const Vector3& value) override {
        Scalars().WriteFloat(label, value.x);
        Scalars().WriteFloat(label, value.y);
        Scalars().WriteFloat(label, value.z);
    }
    void WriteMatrix33(const Char* label, const Matrix33& value) override {
        for (const float& f : value.m) Scalars().WriteFloat(label, f);
    }
    void WriteMatrix44(const Char* label, const Matrix44& value) override {
        for (const float& f : value.m) Scalars().WriteFloat(label, f);
    }

    // Objects carry no framing: they read and write their values straight into this archive.
    void ReadSingleLine(const Char* label, SingleLineArchivable& object) override { object.Read(label, *this); }
    void ReadVersionedObject(const Char*, Archivable& object, int version) override {
        object.Load(*this, version);
    }
    void ReadObject(const Char*, Archivable& object) override { object.ReadContents(*this); }
    void WriteSingleLine(const Char* label, SingleLineArchivable& object) override { object.Write(label, *this); }
    void WriteObject(const Char*, Archivable& object) override { object.WriteContents(*this); }

private:
    using Scalar = std::conditional_t<std::is_void_v<Self>, ScalarCompositeArchive, Self>;
    Scalar& Scalars() { return static_cast<Scalar&>(*this); }
};

}  // namespace Zorv
