/*
 * Writes and reads one fixed binary layout: a header, a library record, a class record with a
 * single Int32 member, that member's value and an end marker. WriteInt32Record appends the parts
 * in order, and ReadInt32Record walks the same sequence with a Reader cursor, stopping at the
 * first mismatch with an error that gives the byte offset. The two functions must change together,
 * since the reader accepts no other record order, member count or member type. Integers are low
 * byte first and strings carry a length prefix.
 */
#include "platform/store/Nrbf.h"

#include <utility>

namespace hh {
namespace {

enum RecordType : uint8_t {
    kSerializationHeader = 0,
    kClassWithMembersAndTypes = 5,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kPrimitiveInt32 = 8;
// Ids the writer assigns. The reader does not insist on these numbers: it takes any two different
// positive ids, provided later references repeat them.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// Low byte first: 1 becomes 01 00 00 00. Shifting the unsigned copy keeps negative values well
// defined, so -1 becomes FF FF FF FF.
void PutInt32(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// Length in 7-bit groups, low group first, high bit set on every byte but the last.
void PutString(std::string& out, const std::string& text) {
    // The prefix counts bytes, not characters. A length of 300 is written as AC 02: the low seven
    // bits 0x2C with the high bit set, then 300 >> 7 = 2.
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    // An empty string still needs this byte, a single 00.
    out.push_back(static_cast<char>(length));
    out += text;
}

// Decodes each sequence to its code point, because the lead and continuation bit patterns alone
// would let through values that UTF-8 forbids.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // Compares with the bytes left after the lead byte; `i` is below the size here, so the
        // subtraction cannot wrap.
        if (extra > s.size() - i - 1)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point for each count of extra bytes, which rules out overlong forms: C0 80
        // decodes to 0, below 0x80. The same test excludes surrogates and values above 10FFFF.
        static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Forward cursor over bytes it does not own, so the viewed data must outlive it. `m_pos` never
// exceeds the size, which the subtractions below rely on. Byte and Int32 return false without
// moving when too little data is left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    size_t Offset() const { return m_pos; }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

    Error Fail(size_t at, const std::string& what) const {
        return Error{"NRBF data at byte " + std::to_string(at) + ": " + what};
    }

    bool Byte(uint8_t& out) {
        if (m_pos >= m_bytes.size())
            return false;
        out = static_cast<uint8_t>(m_bytes[m_pos++]);
        return true;
    }

    bool Int32(int32_t& out) {
        if (m_bytes.size() - m_pos < 4)
            return false;
        uint32_t bits = 0;
        // Each char goes through uint8_t first; where char is signed, a byte such as 0x80 would
        // otherwise spread ones over the higher bits.
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 4;
        out = static_cast<int32_t>(bits);
        return true;
    }

    // Empty text = success; otherwise what went wrong, with `m_pos` left where it did.
    Status String(std::string& out) {
        const size_t start = m_pos;
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            uint8_t b = 0;
            if (!Byte(b))
                return Fail(m_pos, "truncated length prefix of a string");
            // The fifth byte supplies bits 28 to 30, so only its low three bits may be set.
            // Refusing its high bit also ends the loop at five bytes and keeps the shift below in
            // range.
            if (group == 4 && (b & 0xF8) != 0)
                return Fail(start, "string length prefix is longer than 5 bytes or above 2147483647");
            // Keeps one spelling per length: 80 00 would also mean 0. A zero first byte is fine,
            // being the empty string.
            if (group > 0 && b == 0)
                return Fail(start, "string length prefix has a redundant zero byte");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
            if ((b & 0x80) == 0)
                break;
        }
        // Tested before the copy, so an oversized length fails without allocating memory for it.
        if (m_bytes.size() - m_pos < length)
            return Fail(m_pos,
                        "string of " + std::to_string(length) + " bytes runs past the end of the data");
        out.assign(m_bytes.substr(m_pos, length));
        if (!IsValidUtf8(out))
            return Fail(m_pos, "string is not valid UTF-8");
        // Advances only after the UTF-8 check, so that error points at the first byte of the text.
        m_pos += length;
        return Status::Ok();
    }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

} // namespace

// The output is not checked here. Field order is the format itself: nothing in the bytes names a
// field, so moving a line changes what a reader takes each number to be.
std::string Nrbf::WriteInt32Record(const NrbfInt32Record& record) {
    std::string out;
    out.push_back(static_cast<char>(kSerializationHeader));
    PutInt32(out, kRootId);
    PutInt32(out, -1); // header id
    PutInt32(out, 1);  // major version
    PutInt32(out, 0);  // minor version

    out.push_back(static_cast<char>(kBinaryLibrary));
    PutInt32(out, kLibraryId);
    PutString(out, record.libraryName);

    out.push_back(static_cast<char>(kClassWithMembersAndTypes));
    // Repeats the header's root id, marking this object as the root of the message.
    PutInt32(out, kRootId);
    PutString(out, record.className);
    PutInt32(out, 1); // member count
    PutString(out, record.memberName);
    out.push_back(static_cast<char>(kBinaryTypePrimitive));
    out.push_back(static_cast<char>(kPrimitiveInt32));
    // Ties the class to the library record above; it comes after the member types and before the
    // value.
    PutInt32(out, kLibraryId);

    PutInt32(out, record.value);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

// Runs as a chain in which `s` holds the first failure and each later step is skipped once it is
// set. Ids read early are compared with later fields, so the steps cannot be reordered.
Result<NrbfInt32Record> Nrbf::ReadInt32Record(std::string_view bytes) {
    Reader in(bytes);
    size_t at = 0;
    const auto truncated = [&] { return in.Fail(in.Offset(), "data ends too early"); };
    const auto expectRecord = [&](uint8_t wanted, const char* name) -> Status {
        // Remembers where the field starts, because a successful read moves the cursor past it
        // before the value is judged.
        at = in.Offset();
        uint8_t type = 0;
        if (!in.Byte(type))
            return truncated();
        if (type != wanted)
            return in.Fail(at, std::string("expected ") + name + " (record type " + std::to_string(wanted) +
                                   "), found record type " + std::to_string(type));
        return Status::Ok();
    };
    // Reads an Int32 field; `check` says whether its value is acceptable.
    const auto expectInt = [&](int32_t& out, const std::string& field, auto check) -> Status {
        at = in.Offset();
        if (!in.Int32(out))
            return truncated();
        if (!check(out))
            return in.Fail(at, "unexpected " + field + " " + std::to_string(out));
        return Status::Ok();
    };
    // Builds a check for one exact value; `wanted` is captured by copy because the returned lambda
    // outlives this call.
    const auto is = [](int32_t wanted) { return [wanted](int32_t v) { return v == wanted; }; };
    const auto positive = [](int32_t v) { return v > 0; };

    NrbfInt32Record record;
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0, libraryId = 0, objectId = 0, members = 0,
            memberLibrary = 0;
    Status s = expectRecord(kSerializationHeader, "SerializationHeaderRecord");
    if (s)
        s = expectInt(rootId, "root id", positive);
    if (s)
        s = expectInt(headerId, "header id", is(-1));
    if (s)
        s = expectInt(major, "major version", is(1));
    if (s)
        s = expectInt(minor, "minor version", is(0));
    if (s)
        s = expectRecord(kBinaryLibrary, "BinaryLibrary");
    // Objects and libraries may not share an id, so the root id is refused here.
    if (s)
        s = expectInt(libraryId, "library id", [&](int32_t v) { return v > 0 && v != rootId; });
    if (s)
        s = in.String(record.libraryName);
    if (s)
        s = expectRecord(kClassWithMembersAndTypes, "ClassWithMembersAndTypes");
    if (s)
        s = expectInt(objectId, "object id (the root id is " + std::to_string(rootId) + ")", is(rootId));
    if (s)
        s = in.String(record.className);
    if (s)
        s = expectInt(members, "member count", is(1));
    if (s)
        s = in.String(record.memberName);
    if (s) {
        at = in.Offset();
        uint8_t binaryType = 0, primitiveType = 0;
        if (!in.Byte(binaryType))
            s = truncated();
        else if (binaryType != kBinaryTypePrimitive)
            s = in.Fail(at, "member type " + std::to_string(binaryType) + " is not Primitive (0)");
        else if (at = in.Offset(); !in.Byte(primitiveType))
            s = truncated();
        else if (primitiveType != kPrimitiveInt32)
            s = in.Fail(at, "primitive type " + std::to_string(primitiveType) + " is not Int32 (8)");
    }
    if (s)
        s = expectInt(memberLibrary, "library id (the library is " + std::to_string(libraryId) + ")",
                      is(libraryId));
    // Every 32-bit pattern is a legal value, so only missing data can fail here.
    if (s) {
        at = in.Offset();
        if (!in.Int32(record.value))
            s = truncated();
    }
    if (s)
        s = expectRecord(kMessageEnd, "MessageEnd");
    // The message must fill the input exactly; even one extra byte after the end marker is an
    // error.
    if (s && !in.AtEnd())
        s = in.Fail(in.Offset(),
                    std::to_string(bytes.size() - in.Offset()) + " bytes after the end of the message");
    if (!s)
        return Error{s.error()};
    return record;
}

} // namespace hh
