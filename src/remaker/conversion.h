// The shared shape of every conversion road, so that each one reports and exits the same way.
//
// A road reads its object from the source and writes it to the destination:
//
//     return ConvertArchiveFile(source, destination, isBinary,
//         [&](Archive& in) { in.ReadObject(u"MeshData", data); return true; },
//         [&](Archive& out) { out.WriteObject(u"MeshData", data); });
//
// A road whose object loads itself from a path (through the data-file search, say) loads it
// first, reports its own failure with ReportConversionFailure, and then hands only the
// writing over with WriteConvertedArchive.
//
// The guarantees, for every road:
// - Exit code kExitConverted only when the whole destination was written; kExitFailed, with
//   the reason on the debugger output channel (standard error), when the source cannot be
//   opened or its form detected, when reading failed (the read step returned false or the
//   archive was marked failed: a binary source that ends before its data, a count or length
//   the file cannot hold, a text source that ends before the reader's keys), or when the
//   destination cannot be created or written.
// - Nothing is written when reading failed. The source is read completely and closed before
//   the destination is created.
// - A destination that was written only in part is removed.
// - A destination that names the source itself is written beside it and replaces it only
//   when complete, so a failed conversion never loses the source.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/archive/archive.h"
#include "remaker/driver.h"

namespace Zorv {

// Reads the object from the opened source; false when the source does not hold one (after
// reporting why). Marking the archive failed has the same effect.
using ConversionRead = std::function<bool(Archive& source)>;
// Writes the object to the created destination; a failed write marks the archive failed.
using ConversionWrite = std::function<void(Archive& destination)>;

// The whole road for an object read from one archive file (text or binary, detected).
int ConvertArchiveFile(const Char* source, const Char* destination, bool isBinary, const ConversionRead& read,
                       const ConversionWrite& write);

// The writing half: creates the destination archive (binary when isBinary, else text, with
// plain floats), runs write, closes it and checks that everything reached the file. The
// source path only serves to protect the source when both name the same file.
int WriteConvertedArchive(const Char* source, const Char* destination, bool isBinary, const ConversionWrite& write);

// Writes bytes as the destination with the same guarantees (the byte-copying roads).
int WriteConvertedBytes(const Char* source, const Char* destination, const std::vector<uint8_t>& bytes);

// Reports why a conversion failed (printf-style, one line) and returns kExitFailed.
int ReportConversionFailure(const Char* format, ...);

}  // namespace Zorv
