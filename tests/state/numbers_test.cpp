/*
 * Checks how doubles turn into text, ints and table indices, the comparisons that forgive rounding
 * error, and the stats that an active item raises. calc_number and default_text round, so
 * different values share a text; exact_text is the one whose output parse_number must turn back
 * into the same double. No test leaves state behind for another.
 */
#include "state/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

struct number_case {
    double value;
    const char* text;
};

// The suffix is chosen before rounding and not raised afterwards: 999999 is 999.999 thousands,
// shown as 1000K and not 1M. With M and B, a quotient from 10 to 100 gets one decimal and a larger
// one none, so 1e8 is 100.0M and 1e8 + 1 is 100M. 9999999.99 stays below 10 and gets two, 10.00M,
// where 1e7 reads 10.0M.
TEST(CalcNumber, ShortTextTable) {
    // clang-format off
    const number_case cases[] = {
        {0, "0"},           {0.25, "0.25"},
        {99, "99"},         {99.5, "99.50"},
        {100, "100"},       {150.5, "150"},  // half to even
        {151.5, "152"},     {999, "999"},
        {1000, "1K"},       {1500, "1.50K"},
        {12340, "12.34K"},  {99999, "100.00K"},  // thousands never get one decimal
        {100000, "100K"},   {999999, "1000K"},
        {1000000, "1M"},    {1.25e6, "1.25M"},
        {1e7, "10.0M"},     {1.234e7, "12.3M"},
        {1e8, "100.0M"},  // exactly 10^8 is not "greater than"
        {1e8 + 1, "100M"},  {1e9, "1B"},
        {1e10, "10.0B"},    {1e11, "100.0B"},
        {1e11 + 1, "100B"}, {1e12, "1T"},
        {1e13, "10.0T"},    {1.234e14, "123T"},
        {1e15, "1Q"},       {1e16, "10.0Q"},
        {1e17, "100Q"},     {2.5e18, "2500Q"},  // Q is the last suffix
        {-5, "-5"},         {-5000, "-5000"},   // negative values never get a suffix
        {-2.5, "-2.50"},
        // Not whole: the quotient 9.99999999 keeps its decimals.
        {9999999.99, "10.00M"},
        {1999999.999, "2.00M"},
        {2000000.001, "2.00M"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(calc_number(c.value), c.text) << "value " << c.value;
}

// Only that some text comes back is checked; its wording is left open.
TEST(CalcNumber, NonFiniteValuesDoNotCrash) {
    EXPECT_FALSE(calc_number(std::numeric_limits<double>::infinity()).empty());
    EXPECT_FALSE(calc_number(std::numeric_limits<double>::quiet_NaN()).empty());
    EXPECT_FALSE(calc_number(1e300).empty());
}

TEST(DefaultText, WholeNumbersHaveNoDecimalsOthersHaveTwo) {
    const number_case cases[] = {
        {100, "100"},
        {-5, "-5"},
        {2.5, "2.50"},
        {0.25, "0.25"},
        {1.05, "1.05"},
        {0, "0"},
        {-0.0, "0"},
        {-0.001, "0.00"},
        {1.999, "2.00"},
        // Sums of decimal steps that land a hair off a whole number still read as whole.
        {0.1 + 0.2 + 0.7, "1"},
        {1.0 + 0.1 * 10, "2"},
        {[] {
             // A thousand additions drift about 1.4e-12 below 100 and must still read as whole,
             // while 2.000000001 below is 1e-9 off and keeps its two decimals.
             double sum = 0;
             for (int i = 0; i < 1000; ++i) sum += 0.1;
             return sum;
         }(),
         "100"},
        // A hair that is not a crumb of arithmetic is no whole number.
        {2.000000001, "2.00"},
        {1.999999999, "2.00"},
        {-2.000000001, "-2.00"},
        {12345.000001, "12345.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(default_text(c.value), c.text) << "value " << c.value;
}

// The last value is 2^52 + 1, where doubles are 1 apart: adding 0.5 and taking the floor would
// give 4503599627370498, so a shortcut of that kind fails here.
TEST(RoundEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value, rounded;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4},   {0.5, 0},
        {1.4, 1}, {1.6, 2}, {-1.6, -2}, {150.5, 150}, {4503599627370497.0, 4503599627370497.0}};
    for (const auto& c : cases) EXPECT_EQ(round_even(c.value), c.rounded) << "value " << c.value;
}

TEST(Tolerance, DecimalStepsReachTheirCaps) {
    double tenths = 0;
    for (int i = 0; i < 10; ++i) tenths += 0.1;  // 0.9999999999999999
    EXPECT_LT(tenths, 1.0);
    // The plain < above says the cap is not reached, yet at_least must say it is and below must
    // agree, or ten steps of 0.1 would fall short of a cap of 1.
    EXPECT_TRUE(at_least(tenths, 1.0));
    EXPECT_FALSE(below(tenths, 1.0));

    double hundredths = 0;
    for (int i = 0; i < 100; ++i) hundredths += 0.01;  // 1.0000000000000007
    EXPECT_GT(hundredths, 1.0);
    EXPECT_TRUE(at_most(hundredths, 1.0));
    EXPECT_FALSE(above(hundredths, 1.0));
    EXPECT_TRUE(nearly_equal(hundredths, 1.0));

    // A real step short of or past the cap still counts.
    EXPECT_TRUE(below(0.99, 1.0));
    EXPECT_TRUE(above(1.01, 1.0));
    EXPECT_TRUE(below(2999, 3000));
    EXPECT_FALSE(nearly_equal(100, 100.001));
}

TEST(ExactText, ShortestTextReadsBackTheSameDouble) {
    // Digits stay plain at 1e20 and at 0.0001, while 1e21 and 1e-7 take an exponent, written with
    // at least two digits.
    const number_case cases[] = {{1.35, "1.35"},     {73.5, "73.5"},
                                 {100, "100"},       {0.1, "0.1"},
                                 {-2, "-2"},         {1.25, "1.25"},
                                 {100000, "100000"}, {1e6, "1000000"},
                                 {-5e6, "-5000000"}, {1e20, "100000000000000000000"},
                                 {0.0001, "0.0001"}, {1e21, "1e+21"},
                                 {1e-7, "1e-07"},    {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(exact_text(c.value), c.text);
    // 0.1 + 0.2 needs 17 digits to read back, and the last two are the smallest positive double
    // and the lowest finite one.
    for (double v : {0.1 + 0.2, 1.0 / 3.0, 1e21, 123456789.123, 5e-324, -1.7976931348623157e308}) {
        auto back = parse_number(exact_text(v));
        ASSERT_TRUE(back.has_value()) << exact_text(v);
        EXPECT_EQ(*back, v);
    }
}

// The text must be a number from its first character to its last, with no space around it. 1e999
// is too large for a double and gives no value, not infinity.
TEST(ParseNumber, OnlyWholeFiniteNumbersRead) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},  {"-3.5", -3.5}, {"1e3", 1000}, {"0.1", 0.1},     {"abc", {}},   {"", {}},
        {"nan", {}}, {"inf", {}},    {"-inf", {}},  {"infinity", {}}, {"1e999", {}}, {"12abc", {}},
        {" 5", {}},  {"5 ", {}},     {"1,5", {}},   {"--1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_number(c.text), c.value) << '"' << c.text << '"';
}

// Each operation with its item counter; the bonus is a flat 5 whatever the days left.
TEST(EffectiveStats, ActiveItemsAddTheirBonus) {
    const struct {
        double store_record::*stat;
        double store_record::*item;
        double (*check)(const store_record&);
    } cases[] = {
        {&store_record::critical_chance, &store_record::focuspill, check_critical_chance},
        {&store_record::lifesteal_chance, &store_record::vampirefang, check_lifesteal},
        {&store_record::luck, &store_record::luckyclover, check_luck},
        {&store_record::reflect, &store_record::mirror, check_reflect},
    };
    for (const auto& c : cases) {
        // Members are picked by pointer, so one loop covers all four pairs. Item counts 2 and 6
        // both give 3 + 5 = 8, and 0 takes the bonus away again.
        store_record s;
        s.*c.stat = 3;
        EXPECT_EQ(c.check(s), 3);
        s.*c.item = 2;
        EXPECT_EQ(c.check(s), 8);
        s.*c.item = 6;
        EXPECT_EQ(c.check(s), 8);
        s.*c.item = 0;
        EXPECT_EQ(c.check(s), 3);
    }
}

TEST(EffectiveStats, ItemsBelongOnlyToTheirOwnStat) {
    store_record s;
    s.critical_chance = 10;
    s.lifesteal_chance = 20;
    s.critical_multiplier = 1.35;
    s.defense = 12;
    s.luckyclover = 3;
    s.mirror = 1;
    s.wisdompotion = 2;
    EXPECT_EQ(check_critical_chance(s), 10);
    EXPECT_EQ(check_lifesteal(s), 20);
    EXPECT_EQ(check_critical_multiplier(s), 1.35);
    EXPECT_EQ(check_defense(s), 12);
    // These two raise critical chance and lifesteal in the test above, and must not leak into the
    // multiplier or defense.
    s.focuspill = s.vampirefang = 3;
    EXPECT_EQ(check_critical_multiplier(s), 1.35);
    EXPECT_EQ(check_defense(s), 12);
}

// Values an edited save can hold: out of int's range, not numbers, fractions, negatives.
TEST(LoadedBounds, CountsAreHeldToTheirRangeAndIndicesToTheTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct row {
        double value;
        int bounded;                       // bounded_int(value, 0, 20)
        std::optional<std::size_t> index;  // table_index(value, 5)
    };
    // clang-format off
    const row rows[] = {
        {1e15,   20, std::nullopt},
        {2e9,    20, std::nullopt},
        {-2e9,    0, std::nullopt},
        {nan,     0, std::nullopt},
        {inf,    20, std::nullopt},
        {-inf,    0, std::nullopt},
        {3.9,     3, std::nullopt},
        {-0.5,    0, std::nullopt},
        {4,       4, 4},
        {0,       0, 0},
        {5,       5, std::nullopt},
    };
    // clang-format on
    for (const row& r : rows) {
        // bounded_int clamps and drops the fraction, so 3.9 gives 3 and NaN the lower bound.
        // table_index takes no near miss: 3.9 has no index, nor has 5, one past the end. A plain
        // cast to int would be undefined for 1e15 or NaN.
        EXPECT_EQ(bounded_int(r.value, 0, 20), r.bounded) << r.value;
        EXPECT_EQ(table_index(r.value, 5), r.index) << r.value;
    }
}

}  // namespace
}  // namespace qv
