/*
 * Checks the shared numeric helpers with table-driven cases: wage and digit rounding, a guarded
 * power, QVariant conversions that tolerate null, strict whole-number parsing, picture-based
 * formatting, field splitting, and the text checks that turn input into an accepted value or a
 * message. Each table row goes to one helper, and its result is compared with the row's inputs
 * streamed into the failure text, so a failing row can be found. ParseIntInput runs against a
 * TestHome whose dialog log records the messages instead of opening windows.
 */
#include "common/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Converts to std::string so gtest can print both sides of a failed comparison as readable text.
std::string s(const QString& q) { return q.toStdString(); }
}

// Modes 0, 1 and 2 round to tens, hundreds and thousands: mode 0 takes 12345 to 12350 and mode 1
// takes it to 12300. Halves go away from zero, so -15 becomes -20, while 14.999 is below the half
// and becomes 10.
TEST(SharedNumbers, RoundWageRoundsHalvesAwayFromZero)
{
    struct Case {
        int mode;
        double x;
        qint64 expected;
    };
    // The 201999.99999997 row checks that a value a hair below a boundary still lands on 202000,
    // and NaN must give 0.
    const Case cases[] = {
        {0, 12345, 12350}, {1, 12345, 12300}, {2, 12500, 13000}, {0, -15, -20},
        {0, 14.999, 10},   {0, 15, 20},       {1, 150, 200},     {1, -150, -200},
        {1, 149.9, 100},   {2, -1500, -2000}, {2, 1499, 1000},   {7, 499, 0},   // any other mode: thousands
        {0, 0, 0},
        {0, 201999.99999997, 202000},   // the floating-point result of a raise percentage
        {0, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::RoundWage(c.mode, c.x), c.expected) << "mode " << c.mode << " x " << c.x;
}

// The number of decimals kept is digits minus one, so digits 3 keeps two and 1.2345 becomes 1.23.
// Digits 0 and -1 reach left of the point, to tens and hundreds. Halves round away from zero in
// both signs: 2.5 gives 3 and -2.5 gives -3.
TEST(SharedNumbers, RoundToDigitsKeepsDigitsMinusOneDecimals)
{
    struct Case {
        int digits;
        double x;
        double expected;
    };
    // In the last row, digits 6 keeps five decimals, and 123456789012345.6 × 10^5 ≈ 1.2e19 exceeds
    // the qint64 limit of about 9.2e18.
    const Case cases[] = {
        {1, 2.5, 3},
        {1, -2.5, -3},
        {3, 1.2345, 1.23},
        {2, 0.25, 0.3},
        {0, 1234.5, 1230},     // digits 0: tens
        {-1, 1250, 1300},      // digits -1: hundreds
        {1, 0, 0},
        {6, 123456789012345.6, 123456789012345},   // scaled beyond 64 bits: the integer part
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(app::RoundToDigits(c.digits, c.x), c.expected) << "digits " << c.digits << " x " << c.x;
}

// PowerOf returns 0 wherever a real, finite result is missing: a zero base with any exponent, a
// result too large for a double (10^400), and a negative base with a fractional exponent.
// Fractional and negative exponents otherwise give the usual value.
TEST(SharedNumbers, PowerOfGivesZeroForZeroBaseAndOverflow)
{
    struct Case {
        double base;
        double exponent;
        double expected;
    };
    const Case cases[] = {
        {2, 10, 1024}, {4, 0.5, 2}, {2, -1, 0.5}, {0, 3, 0},
        {0, -1, 0},            // would be infinite
        {10, 400, 0},          // overflow
        {-8, 1.0 / 3, 0},      // no real result
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(app::PowerOf(c.base, c.exponent), c.expected) << c.base << " ^ " << c.exponent;
}

// VarToStrZero gives "0" for both a null variant and a null string, while VarToStrEmpty gives
// empty text. A double 12.0 prints without a decimal part.
TEST(SharedNumbers, ValueConversionsAreNullSafe)
{
    const QVariant null;
    EXPECT_EQ(s(app::VarToStrZero(null)), "0");
    EXPECT_EQ(s(app::VarToStrZero(QString())), "0");
    EXPECT_EQ(s(app::VarToStrZero(QStringLiteral("abc"))), "abc");
    EXPECT_EQ(s(app::VarToStrZero(QVariant(12.0))), "12");
    EXPECT_EQ(s(app::VarToStrEmpty(null)), "");
    EXPECT_EQ(s(app::VarToStrEmpty(QVariant(qint64(7)))), "7");

    struct IntCase {
        QVariant v;
        qint64 expected;
    };
    // Integer reads strip thousands separators and give 0 for empty or unreadable text. The "12.5"
    // and 2.5 rows give 12 and 2, so halves go to the even neighbour.
    const IntCase ints[] = {
        {null, 0},
        {QStringLiteral("1,234"), 1234},
        {QStringLiteral(""), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("12.5"), 12},   // halves to even, as every integer read
        {QVariant(qint64(9876543210)), 9876543210},
        {QVariant(2.5), 2},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(app::VarToIntSafe(c.v), c.expected) << c.v.toString().toStdString();

    // Floating reads also strip the comma, so "1,234.5" is 1234.5, and text that is not a number
    // gives 0.
    EXPECT_DOUBLE_EQ(app::VarToFloatSafe(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_DOUBLE_EQ(app::VarToFloatSafe(QStringLiteral("x")), 0);
    EXPECT_DOUBLE_EQ(app::VarToFloatSafe(null), 0);
    EXPECT_DOUBLE_EQ(app::VarToFloatSafe(QVariant(qint64(3))), 3);
}

// parseWholeNumber trims outer spaces and takes one optional sign. It returns an empty optional
// for a bare sign, a decimal point, an exponent, trailing letters, full-width digits, inner
// spaces, or a value beyond 64 bits (2e19 > 9.2e18).
TEST(SharedNumbers, WholeNumbersAreStrict)
{
    EXPECT_EQ(app::parseWholeNumber(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(app::parseWholeNumber(QStringLiteral("-7")), -7);
    EXPECT_EQ(app::parseWholeNumber(QStringLiteral("+7")), 7);
    for (const char* bad : {"", "-", "1.0", "1e3", "12a", "１２", "99999999999999999999", "1 2"})
        EXPECT_FALSE(app::parseWholeNumber(QString::fromUtf8(bad)).has_value()) << bad;
}

// In the picture, "#" is an optional digit, "0" a forced one and "," groups thousands; the places
// after "." set the decimals, and trailing "#" decimals drop when zero. Rounding is half away from
// zero, so 999.5 gives "1,000" and 2.25 gives "2.3". A result that rounds to zero prints "0",
// never empty or "-0". Literal text such as 円 is kept, and an empty picture prints the value
// plainly.
TEST(SharedNumbers, FormatNumberFollowsThePicture)
{
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", 0, "0"},
        {"#,##0", -1234, "-1,234"},
        {"#,##0", 999.5, "1,000"},
        {"0.0", 2.25, "2.3"},
        {"#,##0.##", 1234.5, "1,234.5"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#", 0, "0"},             // an amount of 0 is never an empty text
        {"###", 0, "0"},
        {"###", -0.4, "0"},
        {"###", 1234.5, "1235"},
        {"#.##", 0.5, "0.5"},
        {"0", -0.4, "0"},          // no "-0"
        {"000", 7, "007"},
        {"#,##0円", 1500, "1,500円"},
        {"", 12.5, "12.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(app::formatNumber(QString::fromUtf8(c.format), c.value)), c.expected) << c.format << " " << c.value;
}

// Fields are numbered from 1. An empty field between two separators, a number past the last field,
// and 0 all return empty text.
TEST(SharedNumbers, NthFieldCountsFromOne)
{
    const QString text = QStringLiteral("a,b,,d");
    EXPECT_EQ(s(app::NthField(text, u',', 1)), "a");
    EXPECT_EQ(s(app::NthField(text, u',', 3)), "");
    EXPECT_EQ(s(app::NthField(text, u',', 4)), "d");
    EXPECT_EQ(s(app::NthField(text, u',', 5)), "");
    EXPECT_EQ(s(app::NthField(text, u',', 0)), "");
}

// A failed parse returns false and leaves the output untouched. It logs one message with the
// application title as caption, and the empty string fails the same way, giving two log entries.
TEST(SharedNumbers, ParseIntInputReportsWhatItCannotRead)
{
    TestHome home(false);
    qint64 v = -1;
    EXPECT_TRUE(app::ParseIntInput(QStringLiteral("1,234"), v));
    EXPECT_EQ(v, 1234);
    EXPECT_TRUE(home.dialogs.texts().isEmpty());

    v = -1;
    EXPECT_FALSE(app::ParseIntInput(QStringLiteral("12a"), v));
    EXPECT_EQ(v, -1) << "the value is left alone";
    EXPECT_FALSE(app::ParseIntInput(QString(), v));
    ASSERT_EQ(home.dialogs.log.size(), 2u);
    EXPECT_EQ(s(home.dialogs.log[0].text), "数値の入力エラーです。");
    EXPECT_EQ(home.dialogs.log[0].caption, platform::appTitle());
}

// Separators are removed before the length check, so "1,234,567" fits 7 digits but "1234567"
// overflows 6. A non-empty format rewrites accepted text ("1234" becomes "1,234"); with no format
// the returned text stays empty. Fractional text is not a number here. Bounds apply only when min
// and max are not both 0, so -5 passes 0..0 but 0 fails 1..100.
TEST(SharedNumbers, IntegerFieldCheck)
{
    struct Case {
        const char* text;
        int maxLength;
        const char* format;
        qint64 min, max;
        bool accepted;
        const char* message;
        const char* newText;
    };
    const char* notNumber = "数値を入力してください。";
    const char* outOfRange = "入力範囲外です。";
    const Case cases[] = {
        {"1,234", 6, "#,##0", 0, 0, true, "", "1,234"},
        {"1234", 6, "#,##0", 0, 0, true, "", "1,234"},
        {"1234", 6, "", 0, 0, true, "", ""},
        {"abc", 6, "", 0, 0, false, notNumber, ""},
        {"", 6, "", 0, 0, false, notNumber, ""},
        {"12.5", 6, "", 0, 0, false, notNumber, ""},
        {"1234567", 6, "", 0, 0, false, outOfRange, ""},
        {"1,234,567", 7, "", 0, 0, true, "", ""},   // separators do not count
        {"150", 3, "", 1, 100, false, outOfRange, ""},
        {"0", 3, "", 1, 100, false, outOfRange, ""},
        {"100", 3, "", 1, 100, true, "", ""},
        {"-5", 3, "", 0, 0, true, "", ""},          // no bounds when both are 0
        {"-5", 3, "", -10, 0, true, "", ""},
        {"-11", 3, "", -10, 0, false, outOfRange, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const app::FieldCheck r = app::checkIntText(QString::fromUtf8(c.text), c.maxLength,
                                                    QString::fromUtf8(c.format), c.min, c.max);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(s(r.message), c.message);
        EXPECT_EQ(s(r.text), c.newText);
    }
}

// checkFloatText strips separators and reformats accepted text through the picture. A second
// decimal point counts as not a number, and "123.456" is too long for 5, which gives the
// out-of-range message.
TEST(SharedNumbers, DecimalFieldCheck)
{
    auto r = app::checkFloatText(QStringLiteral("1,234.5"), 10, QStringLiteral("#,##0.0"));
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(s(r.text), "1,234.5");
    r = app::checkFloatText(QStringLiteral("1.2.3"), 10, QString());
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(s(r.message), "数値を入力してください。");
    r = app::checkFloatText(QStringLiteral("123.456"), 5, QString());
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(s(r.message), "入力範囲外です。");
}
