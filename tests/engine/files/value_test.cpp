/*
 * Pins down how Value converts between types, compares, copies and moves. Most tests walk a table
 * of named rows and compare the result of an accessor with the expected one, so a new edge case is
 * usually one more row, and the name tells which row failed. Across the tables a conversion that
 * makes no sense gives false, zero or an empty result, and numbers too large for an integer are
 * clamped instead of wrapping. The copy tests at the end check that a Value owns its content, even
 * when it is assigned a part of itself.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

struct BoolCase {
    const char* name;
    Value value;
    bool expected;
};

// Numbers are true when not zero, tested before any truncation, so 0.5 is true although asInt()
// would give 0. Of the texts here only "true" and "1" count, with case mattering, and a container
// is false whatever it holds.
TEST(ValueConversion, AsBoolFromEveryType) {
    const std::vector<BoolCase> cases = {
        {"null", Value(), false},
        {"true", Value(true), true},
        {"false", Value(false), false},
        {"int 0", Value(0), false},
        {"int -3", Value(-3), true},
        {"float 0.5", Value(0.5f), true},
        {"double 0", Value(0.0), false},
        {"string true", Value("true"), true},
        {"string 1", Value("1"), true},
        {"string false", Value("false"), false},
        {"string 0", Value("0"), false},
        {"string yes", Value("yes"), false},
        {"string TRUE", Value("TRUE"), false},
        {"empty string", Value(""), false},
        {"map", Value(ValueMap{{"a", Value(1)}}), false},
        {"vector", Value(ValueVector{Value(true)}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.asBool(), c.expected) << c.name;
}

struct IntCase {
    const char* name;
    Value value;
    int expected;
};

TEST(ValueConversion, AsIntFromEveryType) {
    // Text is read like a number at its start: leading spaces and a sign are accepted and reading
    // stops at the first character that is no digit, so "12.9" gives 12. 4294967297 is 2^32 + 1,
    // which would become 1 if its upper bits were simply cut off; the row tells clamping from
    // that.
    const std::vector<IntCase> cases = {
        {"null", Value(), 0},
        {"true", Value(true), 1},
        {"false", Value(false), 0},
        {"int", Value(-42), -42},
        {"float truncates", Value(12.9f), 12},
        {"negative double truncates toward zero", Value(-12.9), -12},
        {"double above range clamps", Value(1e20), INT_MAX},
        {"double below range clamps", Value(-1e20), INT_MIN},
        {"nan", Value(std::nan("")), 0},
        {"string", Value("123"), 123},
        {"string with sign and spaces", Value("  -7"), -7},
        {"string with plus", Value("+8"), 8},
        {"string reads leading digits", Value("12.9"), 12},
        {"string with trailing text", Value("5 apples"), 5},
        {"string without digits", Value("abc"), 0},
        {"string too large clamps", Value("99999999999"), INT_MAX},
        {"string too small clamps", Value("-99999999999"), INT_MIN},
        {"64-bit int above range clamps", Value(4294967297LL), INT_MAX},
        {"64-bit int below range clamps", Value(INT64_MIN), INT_MIN},
        {"data", Value::fromData({1, 2}), 0},
        {"map", Value(ValueMap{}), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.asInt(), c.expected) << c.name;
}

TEST(ValueConversion, AsInt64KeepsWhatAnIntCannot) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: the literal is already
    // 9007199254740992 when Value receives it. 1e19 lies above the 64-bit maximum of about
    // 9.22e18, so it clamps.
    const std::vector<std::pair<Value, std::int64_t>> cases = {
        {Value(4294967297LL), 4294967297LL},
        {Value(INT64_MAX), INT64_MAX},
        {Value(INT64_MIN), INT64_MIN},
        {Value(-5), -5},
        {Value("9223372036854775807"), INT64_MAX},
        {Value("99999999999999999999"), INT64_MAX},
        {Value("-99999999999999999999"), INT64_MIN},
        {Value(1e19), INT64_MAX},
        {Value(-1e19), INT64_MIN},
        {Value(9007199254740993.0), 9007199254740992LL},
        {Value(std::nan("")), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.asInt64(), expected) << value.asString();
    EXPECT_EQ(Value(4294967297LL).asString(), "4294967297");
    EXPECT_DOUBLE_EQ(Value(4294967297LL).asDouble(), 4294967297.0);
    EXPECT_EQ(Value(4294967297LL), Value(static_cast<long>(4294967297LL)));
    EXPECT_EQ(Value(3), Value(3LL)) << "one integer type, whatever its width in the source";
}

struct DoubleCase {
    const char* name;
    Value value;
    double expected;
};

TEST(ValueConversion, AsDoubleAndAsFloatFromEveryType) {
    const std::vector<DoubleCase> cases = {
        {"null", Value(), 0.0},
        {"true", Value(true), 1.0},
        {"int", Value(7), 7.0},
        {"float", Value(2.5f), 2.5},
        {"double", Value(-0.125), -0.125},
        {"string", Value("2.5"), 2.5},
        {"string with exponent", Value("1e3"), 1000.0},
        {"string with spaces and plus", Value(" +4.25"), 4.25},
        {"string with trailing text", Value("3.5kg"), 3.5},
        {"string without number", Value("x1"), 0.0},
        {"string underflow", Value("1e-400"), 0.0},
        {"vector", Value(ValueVector{Value(1)}), 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.expected)) << c.name;
    }
    // Too large a text is not clamped here as it is for integers: 1e400 is past the largest
    // double, about 1.8e308, and gives infinity.
    EXPECT_TRUE(std::isinf(Value("1e400").asDouble()));
    // A float keeps its exact value instead of going through double text.
    EXPECT_EQ(Value(0.1f).asFloat(), 0.1f);
}

struct StringCase {
    const char* name;
    Value value;
    std::string expected;
};

TEST(ValueConversion, AsStringFromEveryType) {
    // Numbers use the shortest text that reads back the same, so 0.1f gives "0.1" and not the
    // longer digits of its double value, and 3.0 has no decimal point. Base64 works in groups of
    // three bytes: five bytes fill one group and leave two over, hence one "=", while the single
    // byte 0xff needs two.
    const std::vector<StringCase> cases = {
        {"null", Value(), ""},
        {"true", Value(true), "true"},
        {"false", Value(false), "false"},
        {"int", Value(-15), "-15"},
        {"float", Value(2.5f), "2.5"},
        {"float shortest", Value(0.1f), "0.1"},
        {"whole double", Value(3.0), "3"},
        {"double shortest", Value(0.1), "0.1"},
        {"large double", Value(1234567.0), "1234567"},
        {"string", Value("{1,2}"), "{1,2}"},
        {"map", Value(ValueMap{{"a", Value("b")}}), ""},
        {"vector", Value(ValueVector{Value("b")}), ""},
        {"64-bit int", Value(INT64_MIN), "-9223372036854775808"},
        {"data as base64", Value::fromData({0, 1, 2, 3, 4}), "AAECAwQ="},
        {"one byte of data", Value::fromData({0xff}), "/w=="},
        {"empty data", Value::fromData({}), ""},
        {"date", Value::fromDate(std::chrono::sys_days(std::chrono::year(2024) / 5 / 1) + std::chrono::seconds(7)),
         "2024-05-01T00:00:07Z"},
        {"the epoch", Value::fromDate(std::chrono::sys_seconds{}), "1970-01-01T00:00:00Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.asString(), c.expected) << c.name;
}

TEST(ValueConversion, DoubleTextReadsBackExactly) {
    for (double d : {0.1, 1.0 / 3.0, -2.718281828459045, 1e300, 5e-324}) {
        // EXPECT_EQ demands the very same double; EXPECT_DOUBLE_EQ would let a few units in the
        // last place slip through.
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d) << d;
    }
}

// Callers can loop over the result without checking the type first.
TEST(ValueContainers, WrongTypeGivesEmptyContainer) {
    const std::vector<Value> others = {Value(), Value(true), Value(1), Value(1.5f), Value(2.0), Value("map")};
    for (const Value& v : others) {
        EXPECT_TRUE(v.asValueMap().empty()) << Value::typeName(v.getType());
        EXPECT_TRUE(v.asValueVector().empty()) << Value::typeName(v.getType());
    }
    EXPECT_TRUE(Value(ValueVector{Value(1)}).asValueMap().empty());
    EXPECT_TRUE(Value(ValueMap{{"k", Value(1)}}).asValueVector().empty());
}

TEST(ValueContainers, HoldNestedContent) {
    Value v(ValueMap{{"list", Value(ValueVector{Value(1), Value(ValueMap{{"deep", Value("x")}})})}});
    const ValueVector& list = v.asValueMap().at("list").asValueVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asValueMap().at("deep").asString(), "x");
}

TEST(ValueTypes, TypeAndNull) {
    const std::vector<std::pair<Value, Value::Type>> cases = {
        {Value(), Value::Type::Null},
        {Value(false), Value::Type::Bool},
        {Value(0), Value::Type::Integer},
        {Value(0.f), Value::Type::Float},
        {Value(0.0), Value::Type::Double},
        {Value("s"), Value::Type::String},
        {Value(std::string("s")), Value::Type::String},
        {Value(ValueVector{}), Value::Type::Vector},
        {Value(ValueMap{}), Value::Type::Map},
        {Value(1LL << 40), Value::Type::Integer},
        {Value::fromData({}), Value::Type::Data},
        {Value::fromDate({}), Value::Type::Date},
    };
    // isNull() looks at the type, not the content: false, 0 and empty containers are values and
    // not null. 1LL << 40 needs more than 32 bits and still counts as Integer.
    for (const auto& [value, type] : cases) {
        EXPECT_EQ(value.getType(), type) << Value::typeName(type);
        EXPECT_EQ(value.isNull(), type == Value::Type::Null) << Value::typeName(type);
    }
    EXPECT_TRUE(Value::Null.isNull());
    // std::string may not be built from a null pointer, so the constructor has to catch it; the
    // cast selects the C string constructor.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).asString(), "");
}

TEST(ValueEquality, SameTypeAndContent) {
    struct Case {
        const char* name;
        Value a, b;
        bool equal;
    };
    // The type is part of the comparison, unlike in plain C++: 1 and 1.0 differ, and so do true
    // and 1. Map content is compared by key, so insertion order does not count, while vectors
    // compare place by place.
    const std::vector<Case> cases = {
        {"nulls", Value(), Value(), true},
        {"ints", Value(3), Value(3), true},
        {"different ints", Value(3), Value(4), false},
        {"int and double", Value(1), Value(1.0), false},
        {"float and double", Value(0.5f), Value(0.5), false},
        {"bool and int", Value(true), Value(1), false},
        {"string and int", Value("1"), Value(1), false},
        {"strings", Value("a"), Value(std::string("a")), true},
        {"maps in any insertion order", Value(ValueMap{{"a", Value(1)}, {"b", Value(2)}}),
         Value(ValueMap{{"b", Value(2)}, {"a", Value(1)}}), true},
        {"maps with a different value", Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}), false},
        {"vectors", Value(ValueVector{Value(1), Value("x")}), Value(ValueVector{Value(1), Value("x")}), true},
        {"vector order matters", Value(ValueVector{Value(1), Value(2)}), Value(ValueVector{Value(2), Value(1)}), false},
        {"empty map and empty vector", Value(ValueMap{}), Value(ValueVector{}), false},
        {"data", Value::fromData({1, 2}), Value::fromData({1, 2}), true},
        {"different data", Value::fromData({1, 2}), Value::fromData({1, 3}), false},
        {"data and its base64", Value::fromData({1, 2}), Value("AQI="), false},
        {"dates", Value::fromDate(std::chrono::sys_seconds{std::chrono::seconds(5)}),
         Value::fromDate(std::chrono::sys_seconds{std::chrono::seconds(5)}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

TEST(ValueCopies, CopiesAreDeepAndMovesEmptyTheSource) {
    // Held by pointer so that reset() can destroy the source before the copy is read; a copy that
    // only pointed into the source would then read freed memory.
    auto original = std::make_unique<Value>(ValueMap{{"list", Value(ValueVector{Value("x")})}});
    Value copy = *original;
    original.reset();
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().at(0).asString(), "x");

    Value moved = std::move(copy);
    // The source becomes Null, which is more than the valid but unspecified state that the
    // standard library promises for its own moved-from types.
    EXPECT_TRUE(copy.isNull()); // NOLINT(bugprone-use-after-move): moved-from state is part of the contract
    EXPECT_EQ(moved.asValueMap().size(), 1u);
}

TEST(ValueCopies, AssigningANestedElementToItsOwnerIsSafe) {
    Value v(ValueVector{Value(7), Value("tail")});
    // The right side lies inside the vector that the assignment is about to destroy, so Value must
    // secure the new content before it frees the old. With the order reversed, 7 would be read
    // from freed memory.
    v = v.asValueVector()[0];
    EXPECT_EQ(v, Value(7));

    Value m(ValueMap{{"inner", Value(ValueMap{{"k", Value("deep")}})}});
    m = m.asValueMap().at("inner");
    EXPECT_EQ(m.asValueMap().at("k").asString(), "deep");

    Value w(ValueVector{Value(ValueVector{Value(1)})});
    Value inner = w.asValueVector()[0];
    w = std::move(inner);
    EXPECT_EQ(w.asValueVector().at(0).asInt(), 1);

    Value bytes(ValueVector{Value::fromData({9, 8})});
    bytes = bytes.asValueVector()[0];
    EXPECT_EQ(bytes.asData(), (Value::Bytes{9, 8}));

    Value self(ValueMap{{"a", Value(1)}});
    // Self-assignment through a reference: clearing the target first would lose {"a": 1}.
    const Value& alias = self;
    self = alias;
    EXPECT_EQ(self.asValueMap().at("a").asInt(), 1);
}

} // namespace
