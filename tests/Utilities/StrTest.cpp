/*
 * Checks Str in both directions, from a value to its text and back through b_value, and the strict
 * conversions of StrConfig. Chosen cases have their results in tables, while the large sweeps
 * compare with a fresh std::ostringstream for writing and with std::strtof for reading. The sweeps
 * use fixed seeds, so a failing number turns up again on the next run. Str answers unusable text
 * with a fallback such as 0, whereas StrConfig stops the process. Tests that switch a locale
 * restore it before they compare.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <cstdlib>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "Utilities/Str.h"
#include "support/TestFiles.h"

namespace {

struct FloatText {
    float value;
    char const* text;
};

TEST(Str, FloatTexts)
{
    float const inf = std::numeric_limits<float>::infinity();
    // Texts have at most six significant digits, so 999999.5f rounds up and moves to 1e+06, while
    // 123456 still fits. Small values change to an exponent below 0.0001. The sign survives on
    // zero and on nan.
    FloatText const cases[] = {
        {0.0f, "0"},        {0.5f, "0.5"},         {-1.25f, "-1.25"},     {0.1f, "0.1"},
        {1e6f, "1e+06"},    {999999.5f, "1e+06"},  {0.0001f, "0.0001"},   {-0.0f, "-0"},
        {7.0f, "7"},        {-20.0f, "-20"},       {1.5e6f, "1.5e+06"},   {123456.0f, "123456"},
        {2e-05f, "2e-05"},  {inf, "inf"},          {-inf, "-inf"},        {std::nanf(""), "nan"},
        {-std::nanf(""), "-nan"},
    };
    for (FloatText const& c : cases)
        EXPECT_EQ(Str(c.value).value, c.text) << c.text;
}

TEST(Str, IntStringAndVectorTexts)
{
    EXPECT_EQ(Str(-5).value, "-5");
    EXPECT_EQ(Str(0).value, "0");
    EXPECT_EQ(Str(std::string("a  b")).value, "a  b");
    EXPECT_EQ(Str(std::string()).value, "");
    // A bar follows each component, the last included; the list reader relies on the same form.
    EXPECT_EQ(Str(math::Vector3<float>(1, 2.5f, -3)).value, "1|2.5|-3|");
}

// The text a default stream writes, as the value's text is defined.
template <class T>
std::string streamed(T const& x)
{
    std::ostringstream os;
    os << x;
    return os.str();
}

TEST(Str, TextIsWhatADefaultStreamWrites)
{
    // The length is passed for the text with the embedded null character, since construction from
    // the literal alone would end at "nul".
    std::string const texts[] = {"", " ", "a  b", " lead", "trail\t", "two\nlines", std::string("nul\0in", 6),
                                 "(HJ (n he1) (ax -0.00))"};
    for (std::string const& t : texts) {
        // A non-const copy is needed because a constant, a variable and a temporary may each
        // select a different constructor, and all must give the same text.
        std::string copy = t;
        EXPECT_EQ(Str(t).value, streamed(t)) << t;                     // const lvalue
        EXPECT_EQ(Str(copy).value, streamed(t)) << t;                  // lvalue
        EXPECT_EQ(Str(std::string(t)).value, streamed(t)) << t;        // temporary
        EXPECT_EQ(Str(t).value.size(), t.size()) << t;
    }
    EXPECT_EQ(Str("a  b").value, "a  b");
    EXPECT_EQ(Str("").value, "");
    EXPECT_EQ(Str(-0.0f).value, streamed(-0.0f));
    EXPECT_EQ(Str(123456789).value, streamed(123456789));
    EXPECT_EQ(Str(4000000000u).value, streamed(4000000000u));
    EXPECT_EQ(Str(0.1).value, streamed(0.1));
    EXPECT_EQ(Str(true).value, streamed(true));
    EXPECT_EQ(Str('c').value, streamed('c'));
}

// Numbers are written without a stream: the texts must still be those of a fresh classic stream, for
// every kind of float (a sweep over bit patterns) and the integer limits.
TEST(Str, NumberTextsAreThoseOfAStream)
{
    std::mt19937 random(14);
    // Picked by hand for the edges: both zeros, the smallest denormal and normal values, the
    // largest float, and numbers near a rounding carry or a change to exponent form.
    std::vector<float> floats = {0.0f, -0.0f, 1e-45f, -1e-45f, 1.17549435e-38f, 3.40282347e+38f, 9.999995e-5f,
                                 0.0001f, 99999.95f, 999999.5f, 1e-5f, 123456.5f, 0.1f, 2.5f, 1e+16f};
    for (int i = 0; i < 200000; ++i) {
        uint32_t const bits = static_cast<uint32_t>(random());
        float f;
        // Copying the bits reaches every kind of float, including denormals, infinities and nan,
        // without breaking the aliasing rules.
        std::memcpy(&f, &bits, sizeof(f));
        floats.push_back(f);
    }
    // Multiples of 1/64 are exact in binary and cover the everyday range from -46.875 to 46.875,
    // which random bit patterns seldom hit.
    for (int i = -3000; i <= 3000; ++i)
        floats.push_back(static_cast<float>(i) / 64.0f);
    for (float f : floats) {
        ASSERT_EQ(Str(f).value, streamed(f)) << std::hexfloat << f;
        ASSERT_EQ(Str(f).value, streamed(f)) << std::hexfloat << f;  // a text written before
        // The factor turns the number into a double that usually has no exact float, so writing
        // doubles through float would be noticed.
        ASSERT_EQ(Str(static_cast<double>(f) * 1.000001).value, streamed(static_cast<double>(f) * 1.000001));
    }
    EXPECT_EQ(Str(std::numeric_limits<long long>::min()).value, streamed(std::numeric_limits<long long>::min()));
    EXPECT_EQ(Str(std::numeric_limits<unsigned long>::max()).value,
              streamed(std::numeric_limits<unsigned long>::max()));
    EXPECT_EQ(Str(static_cast<short>(-7)).value, "-7");
    // The character types are written as characters, so this is "u" and not its code.
    EXPECT_EQ(Str(static_cast<unsigned char>('u')).value, "u");
    EXPECT_EQ(Str(static_cast<signed char>('s')).value, "s");
}

// Decimals are read without strtof where they can be: the floats must still be strtof's, also at the
// ends of the float range and for many digits.
TEST(Str, DecimalsReadAsStrtofReadsThem)
{
    // The two 39-digit numbers are the largest float and the point where rounding reaches
    // infinity. 1.000000059604644775390625 lies exactly between 1 and the next float, so it rounds
    // to 1, and its neighbours differ only in the last digits. 16777217 is such a midpoint among
    // whole numbers. The later entries are not plain decimals. Plain "nan" cannot join the list,
    // because b_value reads it as 0.
    std::vector<std::string> texts = {"0", "-0", "0.000", "-0.000", "18.667", "-53.758", "1", "007", "0.5",
                                      "340282346638528859811704183484516925440",
                                      "340282356779733661637539395458142568448", "1" + std::string(60, '0'),
                                      "0." + std::string(44, '0') + "1", "0." + std::string(50, '0') + "1",
                                      "0.000000000000000000000000000000000000011754943",
                                      "1.00000005960464477539062499", "1.000000059604644775390625",
                                      "1.00000005960464477539062501", "16777217", "-", "-.5", "1.", ".5", "1.5.",
                                      "1e5", "12abc", " 3", "+3", "0x10", "inf", "-nan"};
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        // A third of the numbers have a whole part below 100 and the rest go up to eight digits;
        // three in four get a point with 1 to 12 digits behind it.
        text += std::to_string(random() % (i % 3 == 0 ? 100u : 100000000u));
        if (random() % 4 != 0) {
            text += ".";
            for (unsigned int d = random() % 12 + 1; d > 0; --d)
                text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (std::string const& text : texts) {
        float const expected = std::strtof(text.c_str(), nullptr);
        float const read = Str(text).b_value(float());
        // Comparing bytes tells -0 from 0 and lets a nan match itself, neither of which == would
        // do.
        ASSERT_EQ(std::memcmp(&read, &expected, sizeof(float)), 0) << text;
    }
}

// A value whose own text is made of other values' texts: each gets its stream.
struct Nested {
    float inner;
};

std::ostream& operator<<(std::ostream& os, Nested const& n)
{
    // Converts other values while the outer text is still being written. If both used one stream,
    // the inner texts would end up in the outer one or wipe it.
    return os << "[" << Str(n.inner).value << "|" << Str(Str(n.inner)).value << "]" << n.inner << " "
              << static_cast<int>(n.inner * 10);
}

// A value that leaves its stream writing hexadecimal.
struct Hex {
    int value;
};

std::ostream& operator<<(std::ostream& os, Hex const& h) { return os << std::hex << std::showbase << h.value; }

TEST(Str, NestedValueTextsAndAFreshStreamEachTime)
{
    EXPECT_EQ(Str(Nested{1.5f}).value, "[1.5|1.5]1.5 15");
    EXPECT_EQ(Str(Hex{255}).value, "0xff");
    // Follows the value that left hexadecimal switched on: with leftover flags the last number
    // would read 0x19 instead of 25.
    EXPECT_EQ(Str(Nested{2.5f}).value, "[2.5|2.5]2.5 25");
}

TEST(Str, LenientConversions)
{
    // Reading stops at the first character that does not fit and keeps what came before; without
    // any number the result is 0.
    EXPECT_EQ(Str(std::string("12abc")).b_value(int()), 12);
    EXPECT_EQ(Str(std::string("12abc")).b_value(float()), 12.0f);
    EXPECT_EQ(Str(std::string("abc")).b_value(int()), 0);
    EXPECT_EQ(Str(std::string("abc")).b_value(float()), 0.0f);
    EXPECT_EQ(Str(std::string(" 42")).b_value(int()), 42);
    EXPECT_EQ(Str(std::string("3.7")).b_value(int()), 3);
    // Only this lower-case spelling read as float gives 0; "NaN", or the same text read as double,
    // stays a nan.
    EXPECT_EQ(Str(std::string("nan")).b_value(float()), 0.0f);
    EXPECT_TRUE(std::isnan(Str(std::string("NaN")).b_value(float())));
    EXPECT_TRUE(std::isnan(Str(std::string("nan")).b_value(double())));
    // Values outside the range of int are clamped to its ends. The unsigned results follow from
    // that same int: -1 wraps to UINT_MAX, and a large number stops at INT_MAX, not at UINT_MAX.
    EXPECT_EQ(Str(std::string("99999999999")).b_value(int()), INT_MAX);
    EXPECT_EQ(Str(std::string("-99999999999")).b_value(int()), INT_MIN);
    EXPECT_EQ(Str(std::string("-1")).b_value(0u), UINT_MAX);
    EXPECT_EQ(Str(std::string("99999999999")).b_value(0u), static_cast<unsigned int>(INT_MAX));
    EXPECT_EQ(Str(std::string("xy")).b_value(char()), 'x');
    EXPECT_EQ(Str(std::string()).b_value(char()), '\0');
    EXPECT_EQ(Str(std::string("t x")).b_value(std::string()), "t x");
}

TEST(Str, BoolConversion)
{
    // The text is compared, not evaluated, so "1.0" is false although it equals 1.
    struct {
        char const* text;
        bool value;
    } const cases[] = {{"True", true}, {"1", true}, {"TRUE", true}, {"0", false},
                       {"yes", false}, {"1.0", false}, {"", false}};
    for (auto const& c : cases)
        EXPECT_EQ(Str(std::string(c.text)).b_value(bool()), c.value) << c.text;
}

TEST(Str, BarList)
{
    using List = std::vector<float>;
    EXPECT_EQ(Str(std::string("1|2.5|-3|")).b_value(List()), (List{1, 2.5f, -3}));
    // Without a single bar there is no list, so "5" gives no elements rather than one.
    EXPECT_EQ(Str(std::string("5")).b_value(List()), List());
    EXPECT_EQ(Str(std::string("")).b_value(List()), List());
    // Three bars close three elements; the empty ones and "nan" all read as 0.
    EXPECT_EQ(Str(std::string("|nan||")).b_value(List()), (List{0, 0, 0}));
    // A last part without its "|" is the final element.
    EXPECT_EQ(Str(std::string("1|2")).b_value(List()), (List{1, 2}));

    math::Vector3<float> v(0.1f, -123.456f, 1e-7f);
    // The round trip is exact only because each component is given by at most six significant
    // digits, which is what the text keeps.
    EXPECT_EQ(Str(Str(v).value).b_value(math::Vector3<float>()), math::Vector3<float>(0.1f, -123.456f, 1e-7f));
    // Fewer than three elements: the missing components are 0.
    EXPECT_EQ(Str(std::string("4|")).b_value(math::Vector3<float>()), math::Vector3<float>(4, 0, 0));
    // No bar means an empty list, and from that all three components fall back to 0.
    EXPECT_EQ(Str(std::string("x")).b_value(math::Vector3<float>()), math::Vector3<float>(0, 0, 0));
}

TEST(Str, ClassicNumbersWhateverTheLocale)
{
    // A locale with a decimal comma and digit grouping, made here so that no installed locale is needed.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Under this locale a stream would write 1.234,5 and 1.234.567. The texts are stored first and
    // compared once the old locale is back.
    std::string f = Str(1234.5f).value;
    std::string i = Str(1234567).value;
    std::locale::global(saved);
    EXPECT_EQ(f, "1234.5");
    EXPECT_EQ(i, "1234567");

}

// The C library's number locale set to one with a decimal comma, built with localedef when it can be.
TEST(Str, ClassicConversionsWhateverTheCLocale)
{
    testsupport::TempFolder const dir("velmor-locale");
    ASSERT_FALSE(dir.path.empty());
    // Compiles the locale into the test's own folder, so nothing is installed on the system.
    std::string const make = "localedef -i de_DE -f UTF-8 " + dir.file("de_DE.UTF-8") + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "localedef or the de_DE locale source is not available";
    // The C library looks in LOCPATH for compiled locales, so this must be set before setlocale
    // asks for the new one.
    setenv("LOCPATH", dir.path.c_str(), 1);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string const before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // Reads a decimal comma on purpose: were the locale not active, this would give 2 and the
    // remaining results would prove nothing.
    float const commaRead = std::strtof("2,5", nullptr);
    float const f = Str(std::string("2.5")).b_value(float());
    double const d = Str(std::string("0.25")).b_value(double());
    float const strict = StrConfig("1.5").asFloat();
    std::string const text = Str(2.5f).value;
    std::setlocale(LC_NUMERIC, before.c_str());
    unsetenv("LOCPATH");

    EXPECT_EQ(commaRead, 2.5f);  // the locale was in force
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, 0.25);
    EXPECT_EQ(strict, 1.5f);
    EXPECT_EQ(text, "2.5");
}

TEST(StrConfig, StrictConversions)
{
    // The prefix chooses the base, so 0x10 is 16 and 010 is 8. Strict refers to the start of the
    // text: "2.5x" passes, because a number was read before the x.
    EXPECT_EQ(StrConfig("0x10").asInt(), 16);
    EXPECT_EQ(StrConfig("010").asInt(), 8);
    EXPECT_EQ(StrConfig("2.5x").asFloat(), 2.5f);
    EXPECT_EQ(StrConfig("q").asChar(), 'q');
    EXPECT_TRUE(StrConfig("TRUE").asBool());
    EXPECT_FALSE(StrConfig("0").asBool());
    EXPECT_EQ(StrConfig("a b").asString(), "a b");
}

TEST(StrConfigDeathTest, BadTextStops)
{
    // A number conversion stops when nothing at all could be read, which covers "abc" and the
    // empty text alike. asChar wants exactly one character, and asBool accepts just true, false, 1
    // and 0 in any case, so "yes" stops here while Str reads it as false.
    EXPECT_DEATH(StrConfig("abc").asFloat(), "Utilities/Str\\.cpp:[0-9]+: .*StrConfig::asFloat.*Assertion `end != value.c_str\\(\\)' failed\\.");
    EXPECT_DEATH(StrConfig("").asInt(), "Assertion `end != value.c_str\\(\\)' failed");
    EXPECT_DEATH(StrConfig("ab").asChar(), "Assertion `value.length\\(\\) == 1' failed");
    EXPECT_DEATH(StrConfig("yes").asBool(), "StrConfig::asBool.*Assertion `lower == \"true\" \\|\\| lower == \"1\" "
                                            "\\|\\| lower == \"false\" \\|\\| lower == \"0\"' failed");
}

} // namespace
