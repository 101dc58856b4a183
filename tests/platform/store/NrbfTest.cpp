/*
 * Checks the reader and writer of a small binary stream that holds one class with a single Int32
 * member. A hand-written listing of such a stream serves as the reference: the writer must
 * reproduce it byte for byte, and the reader must turn it back into the same record. The listing
 * is then cut short at each length and patched in single places to show that the reader refuses
 * anything else and names the offset of the fault. The offsets in the tests follow from the
 * listing, so a change to its names or layout moves them.
 */
#include "platform/store/Nrbf.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace hh {
namespace {

// Takes ints because a list of char would reject values such as 0xFF as narrowing where char is
// signed.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// This text is 70 bytes long, which is the 0x46 length prefix in the listing. Another length would
// shift the offsets that follow it.
const char* const kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

NrbfInt32Record LevelRecord(int32_t value) {
    return {kLibrary, "LevelData", "LevelPlaying", value};
}

// The level file for level 7, byte by byte. Offsets on the left.
std::string LevelFileBytes() {
    // Multi-byte integers are stored with the low byte first. The bytes are spelled out instead of
    // taken from the writer, so an error made alike in writing and reading still shows.
    return Bytes({0x00,                   //   0 SerializationHeaderRecord
                  0x01, 0x00, 0x00, 0x00, //   1 root id 1
                  0xFF, 0xFF, 0xFF, 0xFF, //   5 header id -1
                  0x01, 0x00, 0x00, 0x00, //   9 major version 1
                  0x00, 0x00, 0x00, 0x00, //  13 minor version 0
                  0x0C,                   //  17 BinaryLibrary
                  0x02, 0x00, 0x00, 0x00, //  18 library id 2
                  0x46}) +                //  22 name length 70
           kLibrary +                     //  23
           Bytes({0x05,                   //  93 ClassWithMembersAndTypes
                  0x01, 0x00, 0x00, 0x00, //  94 object id 1
                  0x09}) +                //  98 name length 9
           "LevelData" +                  //  99
           Bytes({0x01, 0x00, 0x00, 0x00, // 108 member count 1
                  0x0C}) +                // 112 name length 12
           "LevelPlaying" +               // 113
           Bytes({0x00,                   // 125 binary type Primitive
                  0x08,                   // 126 primitive type Int32
                  0x02, 0x00, 0x00, 0x00, // 127 library id 2
                  0x07, 0x00, 0x00, 0x00, // 131 value 7
                  0x0B});                 // 135 MessageEnd
}

TEST(Nrbf, WriteInt32Record_MatchesLevelFileListing) {
    const std::string expected = LevelFileBytes();
    // Guards the offsets used below: they hold only while the listing is 136 bytes long.
    ASSERT_EQ(expected.size(), 136u);
    EXPECT_EQ(Nrbf::WriteInt32Record(LevelRecord(7)), expected);

    const Result<NrbfInt32Record> read = Nrbf::ReadInt32Record(expected);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, LevelRecord(7));
}

TEST(Nrbf, RoundTrip_ValuesAndLongNames) {
    // Covers both ends of the int32 range, an empty library name, and lengths around the steps of
    // the prefix: 127 is the last to fit in one byte, 128 the first to need two, and 16384 the
    // first to need three.
    const NrbfInt32Record records[] = {
        LevelRecord(-1),
        LevelRecord(INT32_MIN),
        LevelRecord(INT32_MAX),
        {"", "C", "m", 0},
        {std::string(127, 'a'), std::string(128, 'b'), std::string(16384, 'c'), 42},
        {"Lib", "Klasse\xC3\xA9", "m\xE2\x82\xAC", 3}, // UTF-8 names
    };
    for (const NrbfInt32Record& record : records) {
        SCOPED_TRACE(record.className.substr(0, 20));
        const std::string bytes = Nrbf::WriteInt32Record(record);
        const Result<NrbfInt32Record> read = Nrbf::ReadInt32Record(bytes);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, record);
    }
    // 128 needs two length bytes, 16384 three.
    const std::string bytes = Nrbf::WriteInt32Record({"", std::string(128, 'b'), std::string(16384, 'c'), 0});
    // Offset 28 is 17 header bytes, 1 + 4 + 1 for the library record with its empty name, and 1 +
    // 4 for the class record type and object id. A length byte carries seven bits, lowest first,
    // and 0x80 marks that more follow, so 128 becomes 80 01.
    EXPECT_EQ(bytes.substr(28, 2), Bytes({0x80, 0x01}));        // class name length
    // Offset 162 is 30 for the start of the class name, plus its 128 bytes and 4 bytes of member
    // count. 16384 is 2^14, so its two low groups are zero and the third is 1.
    EXPECT_EQ(bytes.substr(162, 3), Bytes({0x80, 0x80, 0x01})); // member name length
}

TEST(Nrbf, ReadInt32Record_RejectsEveryTruncation) {
    const std::string good = LevelFileBytes();
    // Runs from no bytes at all to one short of the full stream, where only the closing MessageEnd
    // is missing.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(Nrbf::ReadInt32Record(good.substr(0, length)).ok()) << "accepted " << length << " bytes";
}

TEST(Nrbf, ReadInt32Record_RejectsMalformedStreams) {
    struct Case {
        const char* name;
        size_t at;          // where the replacement starts
        size_t erase;       // bytes replaced
        std::string insert; // replacement
        size_t errorOffset; // offset the error must name
    };
    // Replacing the first byte of an integer is enough to change a small value, as it is the low
    // one. C6 00 also decodes to 70, but in more bytes than needed, and C6 80 80 80 10 gives 2^32
    // + 70. FF 7F means 16383, more than is left; that error names 24 because the two-byte prefix
    // pushes the string one place on from 23.
    const Case cases[] = {
        {"other first record", 0, 1, Bytes({0x01}), 0},
        {"header id 0", 5, 4, Bytes({0, 0, 0, 0}), 5},
        {"major version 2", 9, 1, Bytes({0x02}), 9},
        {"minor version 1", 13, 1, Bytes({0x01}), 13},
        {"root id 0", 1, 1, Bytes({0x00}), 1},
        {"no BinaryLibrary", 17, 1, Bytes({0x05}), 17},
        {"library id equals root id", 18, 1, Bytes({0x01}), 18},
        {"length prefix with a redundant zero", 22, 1, Bytes({0xC6, 0x00}), 22},
        {"length prefix of 5 bytes above int32", 22, 1, Bytes({0xC6, 0x80, 0x80, 0x80, 0x10}), 22},
        {"length prefix of 6 bytes", 22, 1, Bytes({0xC6, 0x80, 0x80, 0x80, 0x80, 0x00}), 22},
        {"string past the end", 22, 1, Bytes({0xFF, 0x7F}), 24},
        {"ClassWithMembers instead", 93, 1, Bytes({0x03}), 93},
        {"SystemClassWithMembersAndTypes instead", 93, 1, Bytes({0x04}), 93},
        {"object id is not the root", 94, 1, Bytes({0x02}), 94},
        {"class name not UTF-8", 99, 1, Bytes({0xFF}), 99},
        {"two members", 108, 1, Bytes({0x02}), 108},
        {"no members", 108, 1, Bytes({0x00}), 108},
        {"member is a String", 125, 1, Bytes({0x01}), 125},
        {"member is an Int64", 126, 1, Bytes({0x09}), 126},
        {"member is an Int16", 126, 1, Bytes({0x07}), 126},
        {"member library unknown", 127, 1, Bytes({0x03}), 127},
        {"another record instead of MessageEnd", 135, 1, Bytes({0x01}), 135},
        {"trailing byte", 136, 0, Bytes({0x0B}), 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = LevelFileBytes();
        // The replacement may be longer or shorter than what it replaces. The last case starts at
        // 136, the very end, and erases nothing, so it appends.
        bytes.replace(c.at, c.erase, c.insert);
        const Result<NrbfInt32Record> read = Nrbf::ReadInt32Record(bytes);
        ASSERT_FALSE(read.ok());
        // The colon ends the number, so an expected offset of 1 isn't satisfied by a message about
        // byte 17.
        EXPECT_NE(read.error().find("at byte " + std::to_string(c.errorOffset) + ":"), std::string::npos)
            << read.error();
    }
}

} // namespace
} // namespace hh
