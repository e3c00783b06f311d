/*
 * Checks the CSV text helpers against fixed strings. csvField wraps a field in quotes either
 * always or only when it holds a comma, a quote, CR or LF, and doubles any inner quotes. It puts
 * an apostrophe before a field whose first character could start a spreadsheet formula, unless the
 * field reads as a number. csvLine joins the fields with commas and ends the line with CRLF.
 */
#include "platform/CsvText.h"

#include <gtest/gtest.h>

using platform::csvField;
using platform::csvLine;
using platform::CsvQuoting;

namespace {

// Converting to std::string lets each EXPECT_EQ compare directly with the C-string expectations
// and print a mismatch as readable text.
std::string s(const QString& t) { return t.toStdString(); }

} // namespace

TEST(CsvText, FieldsAreQuotedWhenTheyMustBe)
{
    const struct {
        const char* in;
        const char* whenNeeded;
        const char* always;
    } cases[] = {
        {"plain", "plain", "\"plain\""},
        {"", "", "\"\""},
        {"a,b", "\"a,b\"", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\"", "\"two\nlines\""},
        {"cr\r", "\"cr\r\"", "\"cr\r\""},
        {"鈴木 一郎", "鈴木 一郎", "\"鈴木 一郎\""},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(s(csvField(in, CsvQuoting::WhenNeeded)), c.whenNeeded) << c.in;
        EXPECT_EQ(s(csvField(in, CsvQuoting::Always)), c.always) << c.in;
    }
}

TEST(CsvText, FormulaLikeFieldsAreWrittenAsTextAndNumbersStayNumbers)
{
    const struct {
        const char* in;
        const char* out;   // quoted only when needed
    } cases[] = {
        {"=1+2", "\"'=1+2\""},
        {"=HYPERLINK(\"http://x\",\"a\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"a\"\")\""},
        {"+81 3 1234", "\"'+81 3 1234\""},
        {"-2+3", "\"'-2+3\""},
        {"-", "\"'-\""},
        {"-A1", "\"'-A1\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tcmd", "\"'\tcmd\""},
        {"\rcmd", "\"'\rcmd\""},
        {"-1.", "\"'-1.\""},
        // What the program writes for amounts, rates and statistics stays a number.
        {"-3500", "-3500"},
        {"-1,234", "\"-1,234\""},
        {"-0.125%", "-0.125%"},
        {"-12.3456", "-12.3456"},
        {"3500", "3500"},
        // Only the first character counts.
        {"a=b", "a=b"},
        {"鈴木-一郎", "鈴木-一郎"},
    };
    // A leading minus is left alone only when the field is a plain number: "-3500" and "-0.125%"
    // stay as they are. "-1." and "-A1" gain the apostrophe. "-1,234" is quoted only because of
    // its comma.
    for (const auto& c : cases)
        EXPECT_EQ(s(csvField(QString::fromUtf8(c.in))), c.out) << c.in;
    // In Always mode "-1,234" is still only wrapped in quotes, while "=1" still gains the
    // apostrophe inside them, so quoting and the formula guard act independently.
    EXPECT_EQ(s(csvField(QStringLiteral("-1,234"), CsvQuoting::Always)), "\"-1,234\"");
    EXPECT_EQ(s(csvField(QStringLiteral("=1"), CsvQuoting::Always)), "\"'=1\"");
}

TEST(CsvText, LinesJoinFieldsAndEndWithCrLf)
{
    EXPECT_EQ(s(csvLine({QStringLiteral("a"), QString(), QStringLiteral("=b"), QStringLiteral("-5")})), "a,,\"'=b\",-5\r\n");
    EXPECT_EQ(s(csvLine({QStringLiteral("a"), QString()}, CsvQuoting::Always)), "\"a\",\"\"\r\n");
    // An empty field list still gives the line ending alone, so a blank row is written rather than
    // nothing.
    EXPECT_EQ(s(csvLine({})), "\r\n");
}
