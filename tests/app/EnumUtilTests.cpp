/*
 * Tests the conversions between enum values, their names, their descriptions and numbers, using
 * the small enum Trio. Its EnumInfo specialization supplies the table of names and descriptions
 * that the lookups are checked against. A failed lookup gives nullopt, except in ToInt, which
 * gives 0.
 */
#include "app/EnumUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

namespace {

// Declared out of value order, with a member without a description, a text shared by two members and
// an ASCII text so that letter case can be told apart.
enum class Trio : std::int32_t { Third = 3, Late = 9, First = 1, Second = 2, Plain = 7 };

} // namespace

// Stands between two unnamed namespaces because a specialization of an engine template cannot be
// declared inside one. It must also come before the first use of EnumInfo<Trio>.
template <> struct engine::EnumInfo<Trio> {
    static constexpr std::string_view TypeName = "Trio";
    // Keeps the declaration order, not the order of values, so a test can tell which of the two a
    // lookup follows.
    static constexpr EnumEntry<Trio> Table[] = {
        {Trio::Third, "Third", "Auto"},   {Trio::Late, "Late", "둘째"}, {Trio::First, "First", "첫째"},
        {Trio::Second, "Second", "둘째"}, {Trio::Plain, "Plain", {}},
    };
    static std::span<const EnumEntry<Trio>> Entries() { return Table; }
};

namespace {

TEST(EnumUtilGetDescription, GivesTheDeclaredText) {
    EXPECT_EQ(EnumUtil::GetDescription(Trio::First), "첫째");
    EXPECT_EQ(EnumUtil::GetDescription(Trio::Third), "Auto");
    EXPECT_EQ(EnumUtil::GetEnumDescription(Trio::Second), "둘째");
}

TEST(EnumUtilGetDescription, GivesNothingForEveryMiss) {
    EXPECT_EQ(EnumUtil::GetDescription(Trio::Plain), std::nullopt); // member without a description
    // Neither 99 nor 0 is a member of Trio; the cast is valid because the enum has a fixed
    // underlying type.
    EXPECT_EQ(EnumUtil::GetDescription(static_cast<Trio>(99)), std::nullopt);
    EXPECT_EQ(EnumUtil::GetDescription(static_cast<Trio>(0)), std::nullopt);
    EXPECT_EQ(EnumUtil::GetDescription(std::optional<Trio>{}), std::nullopt);
    EXPECT_EQ(EnumUtil::GetEnumDescription(std::optional<Trio>{}), std::nullopt);
    EXPECT_EQ(EnumUtil::GetDescription(std::optional<Trio>{Trio::First}), "첫째");
}

TEST(EnumUtilToEnumDescriptionString, FindsTheMemberByItsExactText) {
    EXPECT_EQ(EnumUtil::ToEnumDescriptionString<Trio>("Auto"), Trio::Third);
    EXPECT_EQ(EnumUtil::ToEnumDescriptionString<Trio>("첫째"), Trio::First);
}

TEST(EnumUtilToEnumDescriptionString, SmallerValueWinsASharedText) {
    // Late (9) is declared before Second (2) with the same text: the walk goes by value, not declaration.
    EXPECT_EQ(EnumUtil::ToEnumDescriptionString<Trio>("둘째"), Trio::Second);
}

TEST(EnumUtilToEnumDescriptionString, FailsForTextsThatAreNoDescription) {
    // Includes member names and a number, which ToEnumString accepts but a description lookup must
    // not.
    for (std::string_view text : {"auto", "AUTO", "Auto ", " Auto", "", "Plain", "Third", "3", "첫 째"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EnumUtil::ToEnumDescriptionString<Trio>(text), std::nullopt);
    }
}

TEST(EnumUtilToEnumString, FindsDeclaredNamesAndTakesNumbersAsValues) {
    EXPECT_EQ(EnumUtil::ToEnumString<Trio>("Third"), Trio::Third);
    EXPECT_EQ(EnumUtil::ToEnumString<Trio>("Plain"), Trio::Plain);
    EXPECT_EQ(EnumUtil::ToEnumString<Trio>("2"), Trio::Second);
    // A number needs no matching member: 99 and -4 come back as plain casts.
    EXPECT_EQ(EnumUtil::ToEnumString<Trio>("99"), static_cast<Trio>(99));
    EXPECT_EQ(EnumUtil::ToEnumString<Trio>("-4"), static_cast<Trio>(-4));
}

TEST(EnumUtilToEnumString, FailsForTextsThatNameNoMember) {
    // "99999999999" does not fit in 32 bits, and " 2" fails because spaces are not trimmed here,
    // unlike in ToInt.
    for (std::string_view text : {"third", "THIRD", "Third ", "", "Auto", "첫째", "1x", "99999999999", " 2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EnumUtil::ToEnumString<Trio>(text), std::nullopt);
    }
}

// Spaces and tabs around the number and one leading sign are accepted. A result of 0 does not tell
// failure from a real zero: 2147483648, one above the largest value, gives 0 as well.
TEST(EnumUtilToInt, ReadsDecimalIntegersElseZero) {
    struct Case {
        std::string_view Text;
        std::int32_t Expected;
    };
    const Case cases[] = {
        {"12", 12},
        {"1x", 0},
        {"", 0},
        {"-7", -7},
        {"+5", 5},
        {" 8\t", 8},
        {"   ", 0},
        {"+", 0},
        {"-", 0},
        {"+-3", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"0x10", 0},
        {"1.5", 0},
        {"1 2", 0},
        {"１２", 0}, // full-width digits are no decimal digits
    };
    for (const Case& c : cases) {
        // Adds the text to a failure message, as the cases share one EXPECT line.
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(EnumUtil::ToInt<Trio>(c.Text), c.Expected);
    }
}

} // namespace
