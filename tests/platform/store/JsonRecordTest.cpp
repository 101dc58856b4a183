/*
 * Checks how JsonRecord turns plain structs into compact JSON and back. A struct lists its fields
 * once, in a Visit template that hands the visitor a key and a reference for each, and those keys
 * and their order are what appears in the text. The tests compare exact output, read it back, and
 * then feed in partial, wrongly typed and broken input. Reading is all or nothing: on an error the
 * record keeps the values it had, while members absent from valid input simply stay as they were.
 */
#include "platform/store/JsonRecord.h"

#include <cfloat>
#include <gtest/gtest.h>

namespace hh {
namespace {

// Enums are stored as their number, counted from 0 here, so Pattern is written as 2. Reordering
// the names would change the meaning of stored text.
enum class Kind { Brush, Chisel, Pattern };

// A record used inside another one, both as a single member and as the element of a list.
struct Unlock {
    bool m_isUnlock = false;
    bool m_isUserKnew = false;
    bool m_isCurrent = false;

    template <class V> void Visit(V& v) {
        v("m_isUnlock", m_isUnlock);
        v("m_isUserKnew", m_isUserKnew);
        v("m_isCurrent", m_isCurrent);
    }
    // The comparison covers all the fields, so one left out of Visit shows up as a difference
    // after a round trip if its value isn't the default.
    friend bool operator==(const Unlock&, const Unlock&) = default;
};

// Declared in an order that is not alphabetical, so that sorting would show.
struct Profile {
    int m_levelGame = 0;
    bool m_sound = false;
    int64_t m_bigCount = 0;
    Kind m_kind = Kind::Brush;
    float m_volume = 0.0f;
    double m_ratio = 0.0;
    std::string m_lastOpenDay;
    std::vector<int> m_scores;
    std::vector<Unlock> m_listItemData;
    Unlock m_current;

    // These strings are the keys in the stored text. Renaming one makes old data lose that field
    // silently, since unknown keys are ignored and missing ones keep their value. The order of the
    // calls is the order of the output.
    template <class V> void Visit(V& v) {
        v("m_levelGame", m_levelGame);
        v("m_sound", m_sound);
        v("m_bigCount", m_bigCount);
        v("m_kind", m_kind);
        v("m_volume", m_volume);
        v("m_ratio", m_ratio);
        v("m_lastOpenDay", m_lastOpenDay);
        v("m_scores", m_scores);
        v("m_listItemData", m_listItemData);
        v("m_current", m_current);
    }
    friend bool operator==(const Profile&, const Profile&) = default;
};

// Gives each field of Profile a value other than its default, so that a field that wasn't read
// can't pass unnoticed.
Profile Sample() {
    Profile p;
    p.m_levelGame = 7;
    p.m_sound = true;
    p.m_bigCount = 9007199254740993; // 2^53 + 1: not representable as a double
    p.m_kind = Kind::Pattern;
    p.m_volume = 0.1f;
    p.m_ratio = 1.0 / 3.0;
    // The quotation marks inside the text force the writer to escape and the reader to undo it.
    p.m_lastOpenDay = "12/23/2026 9:15:27 AM \"quoted\"";
    p.m_scores = {3, -1};
    p.m_listItemData = {{true, false, true}, {false, true, false}};
    p.m_current = {false, false, true};
    return p;
}

TEST(JsonRecord, ToJson_CompactInDeclarationOrder) {
    // The float is written as 0.1, not as the longer decimal it would show after widening to
    // double. The double 1/3 needs 16 digits to read back exactly.
    EXPECT_EQ(JsonRecord::ToJson(Sample()),
              "{\"m_levelGame\":7,\"m_sound\":true,\"m_bigCount\":9007199254740993,\"m_kind\":2,"
              "\"m_volume\":0.1,\"m_ratio\":0.3333333333333333,"
              "\"m_lastOpenDay\":\"12/23/2026 9:15:27 AM \\\"quoted\\\"\",\"m_scores\":[3,-1],"
              "\"m_listItemData\":[{\"m_isUnlock\":true,\"m_isUserKnew\":false,\"m_isCurrent\":true},"
              "{\"m_isUnlock\":false,\"m_isUserKnew\":true,\"m_isCurrent\":false}],"
              "\"m_current\":{\"m_isUnlock\":false,\"m_isUserKnew\":false,\"m_isCurrent\":true}}");
    // Empty lists are written as [] rather than left out.
    EXPECT_NE(JsonRecord::ToJson(Profile{}).find("\"m_scores\":[],\"m_listItemData\":[],"),
              std::string::npos);
}

TEST(JsonRecord, FromJson_RoundTripsEveryFieldType) {
    const Profile original = Sample();
    Profile read;
    const Status status = JsonRecord::FromJson(JsonRecord::ToJson(original), read);
    ASSERT_TRUE(status.ok()) << status.error();
    EXPECT_EQ(read, original);
}

TEST(JsonRecord, Floats_ShortestTextThatReadsBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole values keep a ".0", and one third needs eight digits to be told from its neighbours.
    // The last rows are the ends of the range: the largest float, the smallest normal one, and
    // 1e-45, which reads as the smallest float above zero.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216.0"},
        {1e-7f, "1e-07"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {1e-45f, "1e-45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Profile p;
        p.m_volume = c.value;
        const std::string json = JsonRecord::ToJson(p);
        // The comma closes the number in the search, so a longer text such as 0.10000000149
        // doesn't match 0.1.
        EXPECT_NE(json.find(std::string("\"m_volume\":") + c.text + ","), std::string::npos) << json;
        Profile back;
        ASSERT_TRUE(JsonRecord::FromJson(json, back).ok());
        EXPECT_EQ(back.m_volume, c.value);
    }
}

TEST(JsonRecord, FromJson_MissingMembersKeepValuesAndUnknownAreIgnored) {
    // Starts from a filled record, since in an empty one a kept value would look the same as a
    // cleared one.
    Profile p = Sample();
    const Status status = JsonRecord::FromJson(
        "{\"m_unknown\":[1,{\"x\":2}],\"m_levelGame\":9,\"m_current\":{\"m_isUnlock\":true}}", p);
    ASSERT_TRUE(status.ok()) << status.error();
    Profile expected = Sample();
    expected.m_levelGame = 9;
    expected.m_current.m_isUnlock = true; // the nested record's other members stay too
    EXPECT_EQ(p, expected);
}

TEST(JsonRecord, FromJson_ErrorsNameTheMemberAndLeaveRecordUnchanged) {
    struct Case {
        const char* text;
        const char* error; // must appear in the message
    };
    // Messages give the path to the bad value, with list positions counted from 0, as in
    // m_listItemData[1].m_isUnlock. Types are not converted: "1" is no number and 1 is no boolean.
    // The two integers are one step outside the int32 range, and 1e39 fits a double but is above
    // the largest float, about 3.4e38.
    const Case cases[] = {
        {"", "invalid JSON"},
        {"{\"m_levelGame\":1", "invalid JSON"},
        {"{\"m_levelGame\":1} x", "invalid JSON"},
        {"[1,2]", "expected an object"},
        {"null", "expected an object"},
        {"{\"m_levelGame\":\"1\"}", "m_levelGame: expected a whole number, found string"},
        {"{\"m_levelGame\":1.5}", "m_levelGame: expected a whole number"},
        {"{\"m_levelGame\":2147483648}", "m_levelGame: 2147483648 is out of range"},
        {"{\"m_levelGame\":-2147483649}", "m_levelGame: -2147483649 is out of range"},
        {"{\"m_sound\":1}", "m_sound: expected a boolean, found number"},
        {"{\"m_kind\":true}", "m_kind: expected a whole number, found boolean"},
        {"{\"m_volume\":\"0.5\"}", "m_volume: expected a number, found string"},
        {"{\"m_volume\":1e39}", "m_volume: 1e+39 is out of range"},
        {"{\"m_lastOpenDay\":null}", "m_lastOpenDay: expected a string, found null"},
        {"{\"m_scores\":{}}", "m_scores: expected an array, found object"},
        {"{\"m_scores\":[1,\"2\"]}", "m_scores[1]: expected a whole number"},
        {"{\"m_listItemData\":[{},{\"m_isUnlock\":0}]}", "m_listItemData[1].m_isUnlock: expected a boolean"},
        {"{\"m_current\":[]}", "m_current: expected an object, found array"},
        // The error comes after members that did read: those must not leak into the record.
        {"{\"m_levelGame\":99,\"m_sound\":false,\"m_ratio\":\"x\"}", "m_ratio: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Profile p = Sample();
        const Status status = JsonRecord::FromJson(c.text, p);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().find(c.error), std::string::npos) << status.error();
        // Compares the whole record, not only the member in error. In the last case m_levelGame 99
        // and m_sound false were read before m_ratio failed, and neither may show here.
        EXPECT_EQ(p, Sample());
    }
}

} // namespace
} // namespace hh

namespace hh {
namespace {

// Found by fuzzing the stored profile: a number beyond a double's range is an error, not a crash.
TEST(JsonRecord, FromJson_NumberOutOfRangeIsAnErrorNotACrash) {
    // The oversized number stands in a known member, then in text that is broken further on, then
    // in an array where an object is expected.
    for (const char* text :
         {R"({"m_levelGame": 1e99999})", R"({"mDat0007618520":10007618805e61880:1,{"m_"})", R"([-1e400])"}) {
        Profile p;
        // Any value but the default 0 will do: it shows that the failed read neither stored a
        // number nor reset the field.
        p.m_levelGame = 4;
        Status s = JsonRecord::FromJson(text, p);
        EXPECT_FALSE(s) << text;
        EXPECT_EQ(p.m_levelGame, 4) << text;
    }
}

} // namespace
} // namespace hh
