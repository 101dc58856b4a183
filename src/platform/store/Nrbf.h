#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

// One object of class `className` (from library `libraryName`) with a single Int32 member: the
// only shape of .NET binary serialization (MS-NRBF) the game stores.
struct NrbfInt32Record {
    std::string libraryName;
    std::string className;
    std::string memberName;
    int32_t value = 0;

    friend bool operator==(const NrbfInt32Record&, const NrbfInt32Record&) = default;
};

// Writer and reader for NrbfInt32Record streams. Deliberately not a general deserializer: the
// reader accepts exactly the records the writer produces and rejects everything else, so a
// crafted file cannot make it build arbitrary objects.
class Nrbf {
public:
    // SerializationHeader (root 1, header -1, version 1.0), BinaryLibrary (id 2),
    // ClassWithMembersAndTypes (object 1, one Primitive Int32 member, library 2), the value as
    // 4 little-endian bytes, MessageEnd.
    static std::string WriteInt32Record(const NrbfInt32Record& record);
    // Errors give the byte offset where the stream stops matching that layout.
    static Result<NrbfInt32Record> ReadInt32Record(std::string_view bytes);
};

} // namespace hh
