// The installation data of a new program folder: control database, sample companies, photos, and
// the rules that a prepared folder is never written again.

#include "data/Common.h"
#include "data/DbAccess.h"
#include "data/Schema.h"
#include "install/InstallData.h"
#include "platform/ColorNames.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace data;

namespace {

// Converts a QString to std::string so it can be streamed into gtest failure messages and
// SCOPED_TRACE.
std::string s(const QString& q) { return q.toStdString(); }

// The sample fiscal years and company codes. The per-company tests loop over every combination,
// which gives four year and company pairs.
const int kYears[] = {2019, 2020};
const int kCompanies[] = {1, 2};

// Builds the filter for per-company rows: fiscal year in NENDO, company code in KCO. For example,
// where(2019, 2) yields " WHERE NENDO = 2019   AND KCO   = 2". The leading space lets callers
// append it straight after a SELECT, and they may add an ORDER BY after it.
QString where(int year, int kco)
{
    return QStringLiteral(" WHERE NENDO = %1   AND KCO   = %2").arg(year).arg(kco);
}

// Every file under dir by relative path, with the SHA-256 of its bytes.
std::map<QString, QByteArray> digests(const QString& dir)
{
    std::map<QString, QByteArray> out;
    // QDir::Hidden makes hidden leftovers count too, and Subdirectories reaches DATA/2019,
    // DATA/2020 and Picture.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // EXPECT rather than ASSERT records an unreadable file but keeps walking, so the map still
        // gets an entry for that path.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << s(path);
        // Keys are paths relative to dir, so maps of two different folders can be compared
        // directly. std::map keeps them sorted, so equality does not depend on the order the
        // iterator visits files.
        out[QDir(dir).relativeFilePath(path)] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return out;
}

// Runs the installation and turns a false result into a test failure that carries its error text.
// It returns the result so callers can ASSERT on it and stop early.
bool prepare(const QString& dir)
{
    QString error;
    const bool ok = prepareProgramFolder(dir, &error);
    EXPECT_TRUE(ok) << s(error);
    return ok;
}

// A prepared program folder with the control database open on controlDb.
class InstallDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must be prepared first, because the control database opened next only exists
        // after preparation. An ASSERT failure in SetUp ends the test before its body runs.
        ASSERT_TRUE(prepare(home.path()));
        home.dm().OpenDatabase(home.dm().controlDb, home.dm().controlDatabasePath());
        ASSERT_TRUE(home.dm().controlDb.isOpen());
    }

    // Callers pass paths such as "DATA/DATA.MDB" without a leading slash, and they are appended
    // directly to home.path().
    QString path(const QString& relative) const { return home.path() + relative; }

    // Opens the database of a sample year on yearDb and makes ages count to the company's reference date.
    void openYear(int year, int kco)
    {
        // The same yearDb connection and yearQuery serve every year, so a later openYear call
        // moves all following employees() reads to that year.
        home.dm().OpenDatabase(home.dm().yearDb, home.dm().yearDatabasePath(year));
        ASSERT_TRUE(home.dm().yearDb.isOpen());
        CompanyRow k;
        ASSERT_TRUE(SelectRow(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"),
                           where(year, kco), k));
        // ok is false when no MKIGYOU1 row matched, meaning that year and company pair is not
        // registered in the control database.
        ASSERT_TRUE(k.ok);
        // With AgeByToday at 0, AgeReferenceDate takes effect. Ages read afterwards are then
        // counted to the company's KDATE, which is what yearsBetween is compared against in the
        // employee test.
        home.dm().state.AgeByToday = 0;
        home.dm().state.AgeReferenceDate = k.KDATE.toInt();
    }

    // Reads the employee view of one company, ordered by SCO. EXPECT is used instead of ASSERT
    // because gtest's ASSERT macros only work in functions returning void.
    RowSet<EmployeeRow> employees(int year, int kco)
    {
        RowSet<EmployeeRow> set;
        EXPECT_TRUE(SelectRows(home.dm().yearDb, home.dm().yearQuery, false, QStringLiteral("SELECT * FROM VSYAIN"),
                            where(year, kco) + QStringLiteral(" ORDER BY SCO"), set));
        return set;
    }

    // gtest builds a new fixture object for every test, so each TEST_F gets its own TestHome and
    // SetUp prepares it again.
    TestHome home{false};
};

TEST_F(InstallDataTest, PreparesEveryDatabaseWithoutAnyMessage)
{
    // Covers the control database, the template and both sample year databases.
    for (const char* file : {"DATA/SEIGYO.MDB", "DATA/DATA.MDB", "DATA/2019/DATA.MDB", "DATA/2020/DATA.MDB"}) {
        SCOPED_TRACE(file);
        DbError e;
        EXPECT_TRUE(checkIntegrity(path(QString::fromUtf8(file)), &e)) << s(e.description);
    }
    // The template stays empty: a new year starts from it.
    Connection t;
    t.setDatabase(path(QStringLiteral("DATA/DATA.MDB")));
    ASSERT_TRUE(t.open());
    Query q(t);
    // Every fiscal-year table in the template must have zero rows. One leftover sample row would
    // be copied into each year created from it.
    for (const QString& table : tableNames(DatabaseKind::FiscalYear)) {
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        ASSERT_TRUE(q.open());
        EXPECT_EQ(q.intValue(0), 0) << s(table);
        q.close();
    }
    // No temporary file is left over.
    for (const auto& [name, digest] : digests(home.path()))
        EXPECT_FALSE(name.endsWith(QStringLiteral(".new")) || name.endsWith(QStringLiteral(".tmp"))) << s(name);
    // Any dialog shown during preparation lands in this log, so a non-empty log means the user
    // would have seen a message.
    EXPECT_TRUE(home.dialogs.log.empty()) << s(home.dialogs.texts().join(QLatin1Char('\n')));
}

TEST_F(InstallDataTest, ControlDatabaseHoldsErasMarksAndPens)
{
    InstallationRow row;
    ASSERT_TRUE(SelectRow(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MSEIGYO"),
                       QStringLiteral(" WHERE CO = 0"), row));
    ASSERT_TRUE(row.ok);
    // The three era columns of the MSEIGYO row with CO = 0 are grouped, so each era can be checked
    // against its expected name and start date. For example, the second era must read 1989, 1, 8.
    const struct {
        QString name, year, month, day;
    } eras[] = {
        {row.REKI1, row.SNEN1, row.STSUKI1, row.SHI1},
        {row.REKI2, row.SNEN2, row.STSUKI2, row.SHI2},
        {row.REKI3, row.SNEN3, row.STSUKI3, row.SHI3},
    };
    const struct {
        const char* name;
        int year, month, day;
    } expected[] = {{"昭和", 1926, 12, 25}, {"平成", 1989, 1, 8}, {"令和", 2019, 5, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eras[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(eras[i].year.toInt(), expected[i].year);
        EXPECT_EQ(eras[i].month.toInt(), expected[i].month);
        EXPECT_EQ(eras[i].day.toInt(), expected[i].day);
    }

    RowSet<MarkRow> marks;
    // Default marks are stored under year 9999 and company 0. MKCO must run 1 to 9 in order.
    ASSERT_TRUE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MMMARK"),
                        QStringLiteral(" WHERE NENDO = 9999 AND KCO = 0 ORDER BY MKCO"), marks));
    ASSERT_EQ(marks.rows, 9);
    // The sets catch duplicates: nine rows but fewer than nine distinct symbols, legends or colors
    // means two marks look alike.
    QSet<QString> symbols, legends;
    QSet<quint32> colors;
    for (int i = 0; i < 9; ++i) {
        const MarkRow& m = marks.items[size_t(i)];
        SCOPED_TRACE(s(m.MARK));
        EXPECT_EQ(m.MKCO.toInt(), i + 1);
        symbols << m.MARK;
        legends << m.HANREI;
        bool ok = false;
        // Colors are collected as numeric values, so two different spellings of the same color
        // still collapse and fail the distinct count.
        colors << platform::colorValue(platform::colorFromText(m.MKCOLOR, &ok));
        EXPECT_TRUE(ok);
        // The line color only has to parse; its value is not compared.
        platform::colorFromText(m.KCOLOR, &ok);
        EXPECT_TRUE(ok);
        EXPECT_GE(m.MKSIZE.toInt(), 8);
        EXPECT_LE(m.MKSIZE.toInt(), 18);
        EXPECT_GE(m.KSYURUI.toInt(), 0);
        EXPECT_LE(m.KSYURUI.toInt(), 5);
        EXPECT_GE(m.KHABA.toInt(), 1);
        EXPECT_LE(m.KHABA.toInt(), 5);
    }
    EXPECT_EQ(symbols.size(), 9);
    EXPECT_EQ(legends.size(), 9);
    EXPECT_EQ(colors.size(), 9);

    RowSet<PenRow> pens;
    ASSERT_TRUE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MMGRAPH"),
                        QStringLiteral(" WHERE NENDO = 9999 AND KCO = 0 ORDER BY GSCO"), pens));
    // Four default pens, numbered 1 to 4 by GSCO, each with a parseable color and a width of at
    // least 1.
    ASSERT_EQ(pens.rows, 4);
    for (int i = 0; i < 4; ++i) {
        const PenRow& g = pens.items[size_t(i)];
        EXPECT_EQ(g.GSCO.toInt(), i + 1);
        bool ok = false;
        platform::colorFromText(g.CCOLOR, &ok);
        EXPECT_TRUE(ok) << s(g.CCOLOR);
        EXPECT_GE(g.CHABA.toInt(), 1);
    }
}

// Model wages are in thousand yen: a slip to yen or to ten-thousands shows at once in the magnitudes.
TEST_F(InstallDataTest, ModelWagesAreConsistentCurvesInThousandYen)
{
    RowSet<ModelDataRow> models;
    // The empty filter reads every model. Exactly two must exist.
    ASSERT_TRUE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MDEL ORDER BY MDCO"),
                        QString(), models));
    ASSERT_EQ(models.rows, 2);
    for (const ModelDataRow& m : models.items) {
        SCOPED_TRACE(s(m.MDNA));
        EXPECT_FALSE(m.MDNA.isEmpty());
        EXPECT_FALSE(m.DEDOKORO.isEmpty());
        RowSet<ModelWageRow> points;
        ASSERT_TRUE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MDCHINGIN"),
                            QStringLiteral(" WHERE MDCO = ") + m.MDCO + QStringLiteral(" ORDER BY MCCO"), points));
        // Each curve needs at least eight points, starting at age 18 or 22 and ending at 60.
        ASSERT_GE(points.rows, 8);
        const int entryAge = points.items.front().NENREI.toInt();
        EXPECT_TRUE(entryAge == 18 || entryAge == 22);
        EXPECT_EQ(points.items.back().NENREI.toInt(), 60);
        // previousAge starts at 0, so the first point only has to have a positive age. After that,
        // ages must rise strictly.
        int previousAge = 0, peak = 0;
        for (const ModelWageRow& p : points.items) {
            SCOPED_TRACE(s(p.NENREI));
            const int age = p.NENREI.toInt();
            EXPECT_GT(age, previousAge);
            previousAge = age;
            // Both service counts equal the years since the curve's entry age. For example, entry
            // age 22 and a point at age 40 must hold 18.
            EXPECT_EQ(p.KNENSU.toInt(), age - entryAge);
            EXPECT_EQ(p.KKNENSU.toInt(), age - entryAge);
            EXPECT_GE(p.SKIN.toInt(), p.KKIN.toInt());
            // Annual income is twelve months of SKIN plus the bonus. For example, SKIN 300 and
            // SYOUYO 900 give NENSYU 4500.
            EXPECT_EQ(p.NENSYU.toInt(), 12 * p.SKIN.toInt() + p.SYOUYO.toInt());
            EXPECT_EQ(p.SENSYU.toInt(), 0);
            peak = std::max(peak, p.KKIN.toInt());
        }
        // The starting base wage must be 150 to 230 and the peak 330 to 500. In yen these would be
        // a thousand times larger, and in ten-thousands ten times smaller.
        EXPECT_GE(points.items.front().KKIN.toInt(), 150);
        EXPECT_LE(points.items.front().KKIN.toInt(), 230);
        EXPECT_GE(peak, 330);
        EXPECT_LE(peak, 500);
    }
}

// Each sample company counts as set up (basic settings saved, a work form, an evaluation) and every
// code it holds points at something that exists.
TEST_F(InstallDataTest, SampleCompaniesAreSetUpCompletely)
{
    for (int year : kYears) {
        for (int kco : kCompanies) {
            // A single trace number names the pair. For example, year 2019 and company 2 show as
            // 20192.
            SCOPED_TRACE(year * 10 + kco);
            openYear(year, kco);
            Connection& c = home.dm().yearDb;
            Query& q = home.dm().yearQuery;
            const QString w = where(year, kco);

            CompanyRow k1;
            ASSERT_TRUE(SelectRow(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("select * from MKIGYOU1"), w, k1));
            ASSERT_TRUE(k1.ok);
            EXPECT_NE(k1.FNK, QStringLiteral("9"));
            // The reference date is April 1 of the fiscal year, written as yyyymmdd. For 2019 that
            // is 2019*10000 + 401 = 20190401.
            EXPECT_EQ(k1.KDATE.toInt(), year * 10000 + 401);
            EXPECT_GT(k1.SYOTEIMM.toDouble(), 0);
            RowSet<WorkFormRow> forms;
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("select * from SalaryName"), w, forms));
            EXPECT_GE(forms.rows, 2);
            EXPECT_LE(forms.rows, 4);
            RowSet<PersonnelEvaluationRow> evaluations;
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("select * from MHYOUKA"), w, evaluations));
            EXPECT_EQ(evaluations.rows, 10);   // S..D, without and with the wage table

            CompanySettingsRow k2;
            ASSERT_TRUE(SelectRow(c, q, false, QStringLiteral("SELECT * FROM MKIGYOU2"), w, k2));
            ASSERT_TRUE(k2.ok);
            // The company name in the year database must match the one registered in the control
            // database.
            EXPECT_EQ(k2.KNA, k1.KNA);
            for (const QString* grade : {&k2.TK01, &k2.TK05, &k2.TK09})
                EXPECT_FALSE(grade->isEmpty());
            ModelDataRow model;
            // The ASSERT only shows that the query ran. model.ok shows that the model code in the
            // settings names a row that exists.
            ASSERT_TRUE(SelectRow(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MDEL"),
                               QStringLiteral(" WHERE MDCO = ") + k2.MDCO, model));
            EXPECT_TRUE(model.ok) << s(k2.MDCO);
            RowSet<CostOfLivingRow> living;
            // The cost-of-living code in the settings must match between one and six rows.
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MSEIKEI"),
                                QStringLiteral(" WHERE SKCO = ") + k2.SKCO + QStringLiteral(" ORDER BY SKCO,SNIN,SNENREI"),
                                living));
            EXPECT_GE(living.rows, 1);
            EXPECT_LE(living.rows, 6);

            RowSet<MarkRow> marks;
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MMARK"), w + QStringLiteral(" order by MKCO"), marks));
            RowSet<MarkRow> defaults;
            // The company's marks must equal the control database's marks position by position.
            // Both lists are sorted by MKCO, so item i of each is compared.
            ASSERT_TRUE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MMMARK ORDER BY MKCO"),
                                QString(), defaults));
            ASSERT_EQ(marks.rows, 9);
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(marks.items[size_t(i)].MARK, defaults.items[size_t(i)].MARK);
                EXPECT_EQ(marks.items[size_t(i)].HANREI, defaults.items[size_t(i)].HANREI);
            }
            RowSet<PenRow> pens;
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM MGRAPH"), w, pens));
            EXPECT_EQ(pens.rows, 4);

            // The wage table grows with the step within a grade and with the grade at a step.
            RowSet<WageTableStepRow> steps;
            // Steps must be numbered 1, 2, 3 and so on without gaps, and there must be at least 40
            // of them.
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM DCHINGIN2"), w + QStringLiteral(" ORDER BY GOUHOU"), steps));
            ASSERT_GE(steps.rows, 40);
            for (size_t i = 0; i < steps.items.size(); ++i) {
                const WageTableStepRow& r = steps.items[i];
                const int kin[9] = {r.KIN1.toInt(), r.KIN2.toInt(), r.KIN3.toInt(), r.KIN4.toInt(), r.KIN5.toInt(),
                                    r.KIN6.toInt(), r.KIN7.toInt(), r.KIN8.toInt(), r.KIN9.toInt()};
                EXPECT_EQ(r.GOUHOU.toInt(), int(i) + 1);
                // Within a step, the amount must rise strictly from grade 1 (KIN1) to grade 9
                // (KIN9).
                for (int g = 1; g < 9; ++g)
                    EXPECT_GT(kin[g], kin[g - 1]) << "step " << i + 1;
                if (i > 0) {
                    // Across steps, only the grade 1 column is compared. It must rise strictly
                    // from one step to the next.
                    EXPECT_GT(kin[0], steps.items[i - 1].KIN1.toInt());
                }
            }
            RowSet<StepScaleRow> scales;
            ASSERT_TRUE(SelectRows(c, q, false, QStringLiteral("SELECT * FROM DSCALE"), w, scales));
            EXPECT_EQ(scales.rows, 9);
        }
    }
}

// The employees read through the view as the screens read them, with amounts that agree with each
// other and with the wage table.
TEST_F(InstallDataTest, EmployeesAreConsistentAndRealistic)
{
    for (int year : kYears) {
        for (int kco : kCompanies) {
            SCOPED_TRACE(year * 10 + kco);
            openYear(year, kco);
            // The same date as the company's KDATE, which openYear made the age reference.
            const int reference = year * 10000 + 401;
            RowSet<WorkFormRow> forms;
            ASSERT_TRUE(SelectRows(home.dm().yearDb, home.dm().yearQuery, false, QStringLiteral("select * from SalaryName"),
                                where(year, kco), forms));
            // Collects the work form IDs, so each employee's SM1 can be checked to point at a work
            // form that exists.
            QSet<qint64> formIds;
            for (const WorkFormRow& f : forms.items)
                formIds << f.SALARYID.toLongLong();

            const RowSet<EmployeeRow> set = employees(year, kco);
            // Between 80 and 150 employees per company and year.
            ASSERT_GE(set.rows, 80);
            ASSERT_LE(set.rows, 150);
            double youngGrades = 0, oldGrades = 0;
            int young = 0, old = 0;
            // SCOT values go into a set. The set ends up as large as the row count only if no two
            // employees share a number.
            QSet<QString> numbers;
            for (const EmployeeRow& e : set.items) {
                SCOPED_TRACE(s(e.SCO + QLatin1Char(' ') + e.SNA));
                EXPECT_FALSE(e.SNA.isEmpty());
                numbers << e.SCOT;
                EXPECT_GE(e.NENREI, 18);
                EXPECT_LE(e.NENREI, 65);
                // Age at the reference date must match the birth date. Age on joining must be at
                // least 18, and nobody may join after the reference date.
                EXPECT_EQ(e.NENREI, yearsBetween(int(e.SEIHI), reference));
                EXPECT_GE(yearsBetween(int(e.SEIHI), int(e.NYUHI)), 18);
                EXPECT_LE(e.NYUHI, reference);
                EXPECT_EQ(e.TCO, e.TOUKYU);
                EXPECT_GE(e.TOUKYU, 0);
                EXPECT_LE(e.TOUKYU, 9);
                EXPECT_GE(e.MCO, 1);
                EXPECT_LE(e.MCO, 9);
                EXPECT_TRUE(formIds.contains(e.SM1)) << e.SM1;
                EXPECT_TRUE(e.SEIBETSU == 0 || e.SEIBETSU == 1);

                // The stored columns must equal the amounts the view computes, so screens reading
                // either one show the same figures.
                EXPECT_EQ(e.SYOTEI, e.ScheduledPay);
                EXPECT_EQ(e.NSYOTEI, e.ScheduledPayAfter);
                EXPECT_EQ(e.NENSYU, e.AnnualIncome);
                // The annual income after the raise is twelve months of the new scheduled pay plus
                // both bonuses.
                EXPECT_EQ(e.NNENSYU, e.ScheduledPayAfter * 12 + e.SYOUYO + e.SYOUYO2);
                EXPECT_EQ(e.UPK, e.BaseTotalAfter - e.BaseTotal);
                // UPT is the change in the part of scheduled pay above the base total. For
                // example, 250000 and 200000 before and 256000 and 204000 after give 52000 - 50000
                // = 2000.
                EXPECT_EQ(e.UPT, (e.ScheduledPayAfter - e.BaseTotalAfter) - (e.ScheduledPay - e.BaseTotal));
                EXPECT_GE(e.BaseTotal, 60000);
                EXPECT_LT(e.BaseTotal, 700000);
                if (e.HCO != 0) {
                    EXPECT_FALSE(e.HKIGOU.isEmpty()) << "evaluation " << e.HCO << " of wage table " << e.SKCO;
                    // The base raise as a percentage. For example, UPK 4000 on a BaseTotal of
                    // 200000 is 2.0, which lies within the allowed 1 to 3.
                    const double raise = 100.0 * double(e.UPK) / double(e.BaseTotal);
                    EXPECT_GE(raise, 1.0);
                    EXPECT_LE(raise, 3.0);
                } else {
                    // Without an evaluation there is no base raise.
                    EXPECT_EQ(e.UPK, 0);
                }
                if (e.JISEKI != 0) {
                    // The register shows the wage-table amounts in place of item II.
                    EXPECT_EQ(e.JISEKI, 2);
                    // Only employees paid from wage table 1 may use the register display, and
                    // their item II amounts must equal the table amounts before and after the
                    // raise.
                    EXPECT_EQ(e.SKCO, 1);
                    EXPECT_EQ(e.KIN, e.KKYU2);
                    EXPECT_EQ(e.NKIN, e.NKKYU2);
                }
                // Grade 0 is left out of both averages. Under-30s and employees aged 45 or over
                // are averaged separately.
                if (e.TOUKYU >= 1 && e.NENREI < 30) {
                    youngGrades += double(e.TOUKYU);
                    ++young;
                }
                if (e.TOUKYU >= 1 && e.NENREI >= 45) {
                    oldGrades += double(e.TOUKYU);
                    ++old;
                }
            }
            EXPECT_EQ(numbers.size(), set.rows);
            ASSERT_GT(young, 0);
            ASSERT_GT(old, 0);
            // The older group must average more than two grades above the younger one. For
            // example, a young average of 2.5 requires an old average above 4.5.
            EXPECT_GT(oldGrades / old, youngGrades / young + 2);
        }
    }
}

// 2020 is 2019 one year on, as the annual update would have made it.
TEST_F(InstallDataTest, YearTwoThousandTwentyContinuesTwoThousandNineteen)
{
    for (int kco : kCompanies) {
        SCOPED_TRACE(kco);
        openYear(2019, kco);
        std::map<QString, EmployeeRow> before;
        // The 2019 employees, keyed by SCO, so each 2020 employee can be matched to the same
        // person a year earlier.
        for (const EmployeeRow& e : employees(2019, kco).items)
            before[e.SCO] = e;
        openYear(2020, kco);
        const RowSet<EmployeeRow> after = employees(2020, kco);
        int stayed = 0, joined = 0;
        for (const EmployeeRow& e : after.items) {
            SCOPED_TRACE(s(e.SCO + QLatin1Char(' ') + e.SNA));
            const auto it = before.find(e.SCO);
            if (it == before.end()) {
                ++joined;
                // Someone without a 2019 row must have joined after the 2019 reference date.
                EXPECT_GT(e.NYUHI, 20190401);
                continue;
            }
            ++stayed;
            const EmployeeRow& b = it->second;
            EXPECT_EQ(e.SNA, b.SNA);
            EXPECT_EQ(e.SEIHI, b.SEIHI);
            EXPECT_EQ(e.NYUHI, b.NYUHI);
            // A year on, age and tenure each go up by exactly one.
            EXPECT_EQ(e.NENREI, b.NENREI + 1);
            EXPECT_EQ(e.KINZOKU, b.KINZOKU + 1);
            // The 2020 current values must be the 2019 after-raise values: grade, step and all
            // eight pay items.
            EXPECT_EQ(e.TOUKYU, b.NTOUKYU);
            EXPECT_EQ(e.GOUHOU, b.NGOUHOU);
            const qint64 pay[] = {e.KKYU1, e.KKYU2, e.KKYU3, e.TEATE1, e.TEATE2, e.TEATE3, e.TEATE4, e.TEATE5};
            const qint64 raised[] = {b.NKKYU1, b.NKKYU2, b.NKKYU3, b.NTEATE1, b.NTEATE2, b.NTEATE3, b.NTEATE4, b.NTEATE5};
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(pay[i], raised[i]) << "item " << i;
            // The evaluation history shifts by one place. The 2019 current evaluation becomes the
            // first history entry, the first becomes the second, and the second becomes the third.
            EXPECT_EQ(e.HCO1, b.HCO);
            EXPECT_EQ(e.HNA1, b.HKIGOU);
            EXPECT_EQ(e.HCO2, b.HCO1);
            EXPECT_EQ(e.HNA2, b.HNA1);
            EXPECT_EQ(e.HCO3, b.HCO2);
            // The newest raise history entry is the 2019 scheduled pay increase, and the older
            // entries shift down by one.
            EXPECT_EQ(e.UPKIN1, b.ScheduledPayAfter - b.ScheduledPay);
            EXPECT_EQ(e.UPKIN2, b.UPKIN1);
            EXPECT_EQ(e.UPKIN3, b.UPKIN2);
            EXPECT_EQ(e.SPATH, b.SPATH);
        }
        EXPECT_GE(joined, 1);
        // stayed below the 2019 count means at least one 2019 employee has no 2020 row.
        EXPECT_LT(stayed, int(before.size()));   // someone left
        // At least 90 percent of the 2020 rows are continuing employees. For example, 100 rows
        // need at least 90 matches.
        EXPECT_GE(stayed * 10, after.rows * 9);
    }
}

TEST_F(InstallDataTest, PhotosExistForExactlyTheEmployeesThatNameOne)
{
    // Collects every photo name used in any year or company. Names used more than once count once.
    QSet<QString> named;
    for (int year : kYears) {
        for (int kco : kCompanies) {
            openYear(year, kco);
            int withPhoto = 0;
            for (const EmployeeRow& e : employees(year, kco).items) {
                if (e.SPATH.isEmpty())
                    continue;
                ++withPhoto;
                named << e.SPATH;
                const QImage photo(path(QStringLiteral("Picture/") + e.SPATH));
                EXPECT_FALSE(photo.isNull()) << s(e.SPATH);
                // Each named photo must load as an image of 120 by 160 pixels.
                EXPECT_EQ(photo.size(), QSize(120, 160)) << s(e.SPATH);
            }
            // Every company in every year has at least one employee with a photo.
            EXPECT_GE(withPhoto, 1) << year << " " << kco;
        }
    }
    const QStringList files = QDir(path(QStringLiteral("Picture"))).entryList(QDir::Files);
    // The Picture folder must hold exactly the named photos. An extra file or a missing one both
    // fail.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()), named);
}

TEST_F(InstallDataTest, PreparingAgainChangesNoByteAndAnotherFolderGetsTheSameBytes)
{
    home.dm().controlDb.close();
    const auto first = digests(home.path());
    // Fourteen files in total. The count also shows that no temporary or extra file exists.
    ASSERT_EQ(first.size(), 4u + 10u);   // four databases, ten photos

    ASSERT_TRUE(prepare(home.path()));
    // Preparing an already prepared folder must leave every file byte-identical.
    EXPECT_EQ(digests(home.path()), first);

    QTemporaryDir other;
    ASSERT_TRUE(prepare(other.path()));
    // A different, fresh folder must get identical bytes under the same relative paths, which is
    // why digests keys are relative.
    EXPECT_EQ(digests(other.path()), first);
}

TEST(InstallData, ExistingControlDatabaseGetsOnlyTheTemplate)
{
    TestHome home;   // an empty control database and template
    home.dm().controlDb.close();
    // Only the template is removed, so preparation meets an existing control database.
    ASSERT_TRUE(QFile::remove(home.dm().templatePath()));
    const auto before = digests(home.path());

    ASSERT_TRUE(prepare(home.path()));

    auto after = digests(home.path());
    // erase returning 1 shows the template was created again. The rest of the folder, including
    // the control database, must be unchanged.
    EXPECT_EQ(after.erase(QStringLiteral("DATA/DATA.MDB")), 1u);
    EXPECT_EQ(after, before);
    DbError e;
    // The recreated template must also pass the integrity check.
    EXPECT_TRUE(checkIntegrity(home.dm().templatePath(), &e)) << s(e.description);
}

// A year database or a photo that is already there is kept as it is; the companies of a year whose
// database was there without them are not registered.
TEST(InstallData, ExistingYearDatabaseAndPhotoAreKept)
{
    QTemporaryDir reference;
    // A reference installation is used only to learn a photo file name that preparation would
    // write.
    ASSERT_TRUE(prepare(reference.path()));
    // value(0) gives an empty string when the folder has no files, which the next check rejects.
    const QString photo = QDir(reference.path() + QStringLiteral("/Picture")).entryList(QDir::Files).value(0);
    ASSERT_FALSE(photo.isEmpty());

    TestHome home(false);
    QString err;
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("DATA/2020")));
    // An empty 2020 year database is created before preparation, so preparation finds it already
    // there.
    ASSERT_TRUE(createDatabaseFile(home.dm().yearDatabasePath(2020), DatabaseKind::FiscalYear, &err)) << s(err);
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("Picture")));
    // A file with other contents is placed under a photo name that preparation would write.
    QFile own(home.path() + QStringLiteral("Picture/") + photo);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own picture");
    own.close();
    const auto before = digests(home.path());

    ASSERT_TRUE(prepare(home.path()));

    const auto after = digests(home.path());
    // The existing year database and photo keep their bytes, while the missing 2019 database is
    // still created.
    EXPECT_EQ(after.at(QStringLiteral("DATA/2020/DATA.MDB")), before.at(QStringLiteral("DATA/2020/DATA.MDB")));
    EXPECT_EQ(after.at(QStringLiteral("Picture/") + photo), before.at(QStringLiteral("Picture/") + photo));
    EXPECT_EQ(after.count(QStringLiteral("DATA/2019/DATA.MDB")), 1u);

    home.dm().OpenDatabase(home.dm().controlDb, home.dm().controlDatabasePath());
    RowSet<CompanyRow> companies;
    ASSERT_TRUE(SelectRows(home.dm().controlDb, home.dm().controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1 ORDER BY NENDO, KCO"),
                        QString(), companies));
    // Only the two 2019 companies are registered. The 2020 companies are left out because their
    // year database already existed.
    ASSERT_EQ(companies.rows, 2);
    for (const CompanyRow& k : companies.items)
        EXPECT_EQ(k.NENDO, QStringLiteral("2019"));
}

// An installation killed just before one of its files goes into place, for every file in turn (the
// year databases, the photos, the control database, the template): the next run completes it, and
// the folder is then the same, byte for byte, as after an installation that was never interrupted.
// Before, a run killed after the year databases were in place left both sample companies
// unregistered for good.
TEST(InstallData, AnInstallationKilledBeforeAnyFileGoesIntoPlaceIsCompletedByTheNextRun)
{
    QTemporaryDir reference;
    ASSERT_TRUE(prepare(reference.path()));
    const auto whole = digests(reference.path());

    QStringList stoppedBefore;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        TestHome home(false);
        QProcess child;
        // The child program gets the folder and the number n. It answers on its first output line
        // with DONE, or with PAUSED followed by the path of the file it was about to put in place.
        child.start(QString::fromUtf8(INSTALL_CHILD), {home.path(), QString::number(n)});
        ASSERT_TRUE(child.waitForStarted());
        // Waits, up to 60 seconds at a time, until a full line can be read or the child stops
        // running.
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(60000);
        const QString said = QString::fromLocal8Bit(child.readLine().trimmed());
        if (said == QStringLiteral("DONE")) {
            ASSERT_TRUE(child.waitForFinished());
            break;
        }
        ASSERT_TRUE(said.startsWith(QStringLiteral("PAUSED "))) << s(said) << child.readAllStandardError().toStdString();
        // mid(7) drops "PAUSED " and keeps the path, which is stored relative to the folder so it
        // can be compared with digest keys.
        stoppedBefore << QDir(home.path()).relativeFilePath(said.mid(7));
        // Killing the child models an installation cut off at that point. The following prepare
        // must complete it to the same bytes as the reference.
        child.kill();
        ASSERT_TRUE(child.waitForFinished());
        SCOPED_TRACE(s(stoppedBefore.back()));

        ASSERT_TRUE(prepare(home.path()));
        EXPECT_EQ(digests(home.path()), whole);
    }
    // Every file that an installation moves into place was a stopping point once.
    EXPECT_EQ(stoppedBefore.size(), qsizetype(whole.size())) << s(stoppedBefore.join(u' '));
    EXPECT_TRUE(stoppedBefore.contains(QStringLiteral("DATA/SEIGYO.MDB")));
    EXPECT_TRUE(stoppedBefore.contains(QStringLiteral("DATA/DATA.MDB")));
}

// A failure part-way leaves no database behind, so the next start installs everything again.
TEST(InstallData, FailureLeavesNoPartialInstallation)
{
    TestHome home(false);
    // A plain file at DATA/2020 takes the place of the year folder, so preparation cannot create
    // it and fails.
    QFile blocker(home.path() + QStringLiteral("DATA/2020"));   // a file where the year folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString error;
    EXPECT_FALSE(prepareProgramFolder(home.path(), &error));
    EXPECT_FALSE(error.isEmpty());
    auto left = digests(home.path());
    // Only the blocker itself may remain. Any other file is reported as left behind.
    EXPECT_EQ(left.erase(QStringLiteral("DATA/2020")), 1u);
    for (const auto& [name, digest] : left)
        ADD_FAILURE() << "left behind: " << s(name);

    // With the blocker removed, preparation succeeds and produces all fourteen files.
    ASSERT_TRUE(QFile::remove(home.path() + QStringLiteral("DATA/2020")));
    ASSERT_TRUE(prepare(home.path()));
    EXPECT_EQ(digests(home.path()).size(), 4u + 10u);
}

} // namespace
