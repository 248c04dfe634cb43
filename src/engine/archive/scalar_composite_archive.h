// The composite values as plain sequences of scalars, and objects with no framing: the
// layout shared by the archives that store values one after the other (the binary file,
// the remote-storage buffer and the bit stream). Each scalar goes through the form's own
// ReadFloat/ReadInt/WriteFloat/WriteInt, so its bytes, bits and checksum are the form's.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

template <class Base>
class ScalarCompositeArchive : public Base {
public:
    using Base::Base;

    // Composite values: their scalars in field order, matrices row by row.
    void ReadColor(const Char* label, Color& value) override {
        this->ReadFloat(label, value.r);
        this->ReadFloat(label, value.g);
        this->ReadFloat(label, value.b);
        this->ReadFloat(label, value.a);
    }
    void ReadRectangle(const Char* label, Rectangle& value) override {
        this->ReadInt(label, value.left);
        this->ReadInt(label, value.top);
        this->ReadInt(label, value.right);
        this->ReadInt(label, value.bottom);
    }
    void ReadSize(const Char* label, Size& value) override {
        this->ReadInt(label, value.width);
        this->ReadInt(label, value.height);
    }
    void ReadPoint(const Char* label, Point& value) override {
        this->ReadInt(label, value.x);
        this->ReadInt(label, value.y);
    }
    void ReadVector4(const Char* label, Vector4& value) override {
        this->ReadFloat(label, value.x);
        this->ReadFloat(label, value.y);
        this->ReadFloat(label, value.z);
        this->ReadFloat(label, value.w);
    }
    void ReadVector3(const Char* label, Vector3& value) override {
        this->ReadFloat(label, value.x);
        this->ReadFloat(label, value.y);
        this->ReadFloat(label, value.z);
    }
    void ReadMatrix33(const Char* label, Matrix33& value) override {
        for (float& f : value.m) this->ReadFloat(label, f);
    }
    void ReadMatrix44(const Char* label, Matrix44& value) override {
        for (float& f : value.m) this->ReadFloat(label, f);
    }

    void WriteColor(const Char* label, const Color& value) override {
        this->WriteFloat(label, value.r);
        this->WriteFloat(label, value.g);
        this->WriteFloat(label, value.b);
        this->WriteFloat(label, value.a);
    }
    void WriteRectangle(const Char* label, const Rectangle& value) override {
        this->WriteInt(label, value.left);
        this->WriteInt(label, value.top);
        this->WriteInt(label, value.right);
        this->WriteInt(label, value.bottom);
    }
    void WriteSize(const Char* label, const Size& value) override {
        this->WriteInt(label, value.width);
        this->WriteInt(label, value.height);
    }
    void WritePoint(const Char* label, const Point& value) override {
        this->WriteInt(label, value.x);
        this->WriteInt(label, value.y);
    }
    void WriteVector4(const Char* label, const Vector4& value) override {
        this->WriteFloat(label, value.x);
        this->WriteFloat(label, value.y);
        this->WriteFloat(label, value.z);
        this->WriteFloat(label, value.w);
    }
    void WriteVector3(const Char* label, const Vector3& value) override {
        this->WriteFloat(label, value.x);
        this->WriteFloat(label, value.y);
        this->WriteFloat(label, value.z);
    }
    void WriteMatrix33(const Char* label, const Matrix33& value) override {
        for (const float& f : value.m) this->WriteFloat(label, f);
    }
    void WriteMatrix44(const Char* label, const Matrix44& value) override {
        for (const float& f : value.m) this->WriteFloat(label, f);
    }

    // Objects carry no framing: they read and write their values straight into this archive.
    void ReadSingleLine(const Char* label, SingleLineArchivable& object) override { object.Read(label, *this); }
    void ReadVersionedObject(const Char*, Archivable& object, int version) override {
        object.Load(*this, version);
    }
    void ReadObject(const Char*, Archivable& object) override { object.ReadContents(*this); }
    void WriteSingleLine(const Char* label, SingleLineArchivable& object) override { object.Write(label, *this); }
    void WriteObject(const Char*, Archivable& object) override { object.WriteContents(*this); }
};

}  // namespace Zorv
