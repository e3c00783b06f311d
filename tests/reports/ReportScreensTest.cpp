// The report runs over a small company: the group report and its CSV file from the database, the
// personal and wage information reports (four blocks a page, photos from Picture/ only), and the
// selection screens with their range checks.

#include "common/ComboHelpers.h"
#include "common/SharedRoutines.h"
#include "data/DbAccess.h"
#include "platform/Cp932.h"
#include "reports/PersonalReport.h"
#include "reports/ReportJobs.h"
#include "reports/GroupReportDialog.h"
#include "reports/PersonalReportDialog.h"
#include "reports/WageReportDialog.h"
#include "ReportsTestSupport.h"
#include "shell/CompanyStore.h"
#include "support/CancelAtProgress.h"
#include "support/TestHome.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Tests the group, personal and wage reports and their screens against one small company built
// afresh for each test. SmallCompany::make writes the company, two marks, one work form, seven
// employees and some photo files through the data layer, then fills the application state and the
// report folders the way an opened company would have them. ReportRuns runs make in SetUp and, in
// TearDown, deletes whatever document state.PreviewFile still names before calling
// expectNoUnexpected on the home. The tests record the writer's operations and pick them out with
// ops() by kind and field name, and they read the PDF and CSV files back. num turns numbers into
// the string columns that the row structs hold.
QString num(qint64 v) { return QString::number(v); }

// Company 1 of 2020 with two marks, one work form and these employees (ages count to 2020-06-15):
//   SCO  mark  grade  photo                 MLINK
//   101..105  1   2   101: ok.png, 102: ..\secret.png, 103: missing.png, 104: broken.png
//   201..202  2   3   -
struct SmallCompany {
    // Keeps a reference, so the home has to outlive the company. ReportRuns declares home before
    // company for this reason.
    explicit SmallCompany(TestHome& home) : home(home) {}

    // The ASSERT_TRUE checks below return from make only, not from the test that called it. A
    // failed step is recorded as a failure and the rest of make is skipped.
    void make()
    {
        data::DataModule& dm = home.dm();
        // Every row below carries NENDO 2020, so the 2020 year database has to be open before the
        // company is registered and the rows are inserted.
        ASSERT_TRUE(home.openYear(2020));
        app::CompanyInput in;
        in.name = QStringLiteral("テスト工業");
        in.gradeNames = app::defaultGradeNames();
        ASSERT_TRUE(app::registerCompany(dm, 2020, 1, in));
        // Creates mark codes 1 and 2 (MKCO = i + 1). Employees 101 to 105 get mark 1 and employees
        // 201 and 202 get mark 2. This gives the personal report its two groups and the mark range
        // 2..2 its two employees.
        const char* symbols[2] = {"■", "●"};
        const char* legends[2] = {"営業", "技術"};
        for (int i = 0; i < 2; ++i) {
            data::MarkRow m;
            m.KCO = num(1);
            m.NENDO = num(2020);
            m.MKCO = num(i + 1);
            m.MARK = QString::fromUtf8(symbols[i]);
            m.HANREI = QString::fromUtf8(legends[i]);
            // The personal-report test expects the first of these colours to come out as
            // QColor(255, 0, 0) and the second as QColor(0, 0, 255).
            m.MKCOLOR = i == 0 ? QStringLiteral("$000000FF") : QStringLiteral("$00FF0000");   // red, blue
            m.MKSIZE = num(9);
            m.KCOLOR = m.MKCOLOR;
            m.KSYURUI = num(0);
            m.KHABA = num(1);
            ASSERT_TRUE(data::Insert(dm.yearDb, dm.yearQuery, true, m));
        }
        data::WorkFormRow form;
        form.KCO = num(1);
        form.NENDO = num(2020);
        // Work form 1 is the one the group screen lists as "1 : 正社員". The personal report prints
        // it in the 就労形態 field.
        form.SALARYID = num(1);
        form.SALARYNAME = QStringLiteral("正社員");
        ASSERT_TRUE(data::Insert(dm.yearDb, dm.yearQuery, true, form));

        // Photos are looked up under Picture/ in the home, and the good one sits in a subfolder.
        // That subfolder is what shows a stored backslash being read as a separator.
        const QString pictures = home.path() + QStringLiteral("Picture/");
        ASSERT_TRUE(QDir().mkpath(pictures + QStringLiteral("sub")));
        QImage photo(30, 40, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        ASSERT_TRUE(photo.save(pictures + QStringLiteral("sub/ok.png")));
        // Lies in the home itself, outside Picture/. "..\secret.png" therefore names a file that
        // really exists, and the report must still refuse it.
        ASSERT_TRUE(photo.save(home.path() + QStringLiteral("secret.png")));
        // Has a picture's name but holds text. The file exists, so its name is passed on to the
        // writer, but nothing can be drawn from it.
        ASSERT_TRUE(writeText(pictures + QStringLiteral("broken.png"), "not a picture"));

        // These names go to employees 101 to 105 in order. 103 names a file that was never
        // written, and 105 has an empty name.
        const char* photos[] = {"sub\\ok.png", "..\\secret.png", "missing.png", "broken.png", ""};
        for (int i = 0; i < 5; ++i)
            addEmployee(101 + i, 1, 2, QString::fromUtf8(photos[i]));
        // The second group has no photos and grade 3. The grade range 9..9 in the CSV test matches
        // neither grade 2 nor grade 3.
        addEmployee(201, 2, 3, QString());
        addEmployee(202, 2, 3, QString());

        // The report functions and screens read the company from this state, not from arguments.
        // It must be complete before any test prints.
        data::AppState& st = dm.state;
        st.CompanyOpen = 1;
        st.CurrentCompanyCode = 1;
        st.CurrentYear = 2020;
        st.CurrentCompanyName = in.name;
        st.AgeByToday = 1;
        st.CurrentCompany.KCO = num(1);
        st.CurrentCompany.NENDO = num(2020);
        ASSERT_TRUE(app::LoadCurrentCompany(st.CurrentCompany));
        ASSERT_TRUE(app::LoadCompanyMarks(st.CompanyMarks, 8));
        ASSERT_TRUE(app::LoadWageForms());
        // Printing needs both folders and the installed layouts. The missing-layout part of the
        // group test deletes one of these layouts to show what happens without it.
        ASSERT_TRUE(QDir().mkpath(reportFolder(st)));
        ASSERT_TRUE(QDir().mkpath(csvFolder(st)));
        ASSERT_TRUE(installReportLayouts(reportFolder(st)));
    }

    // Every amount is offset by the code, so each employee's values can be told apart. For 102,
    // KKYU1 is 200102, which the wage test finds in 基本給_2. For 101, NKKYU1 is 205101, which
    // appears in the CSV line.
    void addEmployee(int sco, int mark, int grade, const QString& photo)
    {
        data::EmployeeRow s;
        s.KCO = num(1);
        s.NENDO = num(2020);
        s.SCO = num(sco);
        s.SCOT = num(sco);
        s.SNA = QStringLiteral("社員") + num(sco);
        // Born 1990-01-01, an employee is 30 on 2020-06-15, which is the 年齢 the personal report is
        // expected to print.
        s.SEIHI = 19900101;
        s.NYUHI = 20150401;
        s.TCO = grade;
        s.TOUKYU = grade;
        s.MCO = mark;
        s.SM1 = 1;
        s.KKYU1 = 200000 + sco;
        s.NKKYU1 = 205000 + sco;
        s.TEATE1 = 10000;
        s.NTEATE1 = 10000;
        s.SYOUYO = 500000;
        s.SYOUYO2 = 600000;
        s.SPATH = photo;
        ASSERT_TRUE(data::InsertEmployee(home.dm().yearDb, home.dm().yearQuery, s));
    }

    TestHome& home;
};

// Each test gets a fresh home and company, so files and state changed by one test never reach the
// next.
class ReportRuns : public testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        company.make();
    }

    void TearDown() override
    {
        // Printing leaves its document on disk under the name kept in state.PreviewFile. Deleting
        // it here keeps the home clean before expectNoUnexpected runs.
        if (!dm().state.PreviewFile.isEmpty())
            QFile::remove(dm().state.PreviewFile);
        home.expectNoUnexpected();
    }

    data::DataModule& dm() { return home.dm(); }

    // Returns pointers into the writer's own records, in recording order. The writer must
    // therefore outlive the returned vector.
    std::vector<const ReportOp*> ops(const ReportWriter& w, ReportOp::Kind kind, const QString& field) const
    {
        std::vector<const ReportOp*> out;
        for (const ReportOp& op : w.operations())
            if (op.kind == kind && op.field == field)
                out.push_back(&op);
        return out;
    }

    TestHome home;
    // Declared after home, so it is constructed after home and gets a reference that is already
    // valid.
    SmallCompany company{home};
};

TEST_F(ReportRuns, PersonalReportPutsFiveEmployeesOfAGroupOnTwoPages)
{
    ReportWriter w;
    w.setRecording(true);
    // An empty SelectionRange selects all seven employees here.
    ASSERT_TRUE(printPersonalReport(dm(), w, PersonalReportKind::Personal, SelectionRange{}));
    ASSERT_TRUE(QFile::exists(dm().state.PreviewFile));
    EXPECT_EQ(w.imageFileName(), dm().state.PreviewFile);
    EXPECT_TRUE(w.unknownFields().isEmpty()) << w.unknownFields().join(u',').toStdString();
    // Group 1: slots 1..4 on page 1, the fifth alone on page 2; group 2 starts page 3.
    EXPECT_EQ(w.pageCount(), 3);
    // Turns each FieldText operation of one field into "page:text", so a single list shows both
    // the page and the value.
    const auto names = [&](const QString& field) {
        QStringList out;
        for (const ReportOp* op : ops(w, ReportOp::Kind::FieldText, field))
            out << QString::number(op->page) + u':' + op->text;
        return out;
    };
    // A suffix _N marks slot N of a page, and the plain name is slot 1. 105 is the fifth employee
    // of group 1 and opens page 2 alone. 201 opens page 3.
    EXPECT_EQ(names(QStringLiteral("氏名")), QStringList({QStringLiteral("1:社員101"), QStringLiteral("2:社員105"),
                                                         QStringLiteral("3:社員201")}));
    // Slot 4 is filled only on page 1, because page 2 holds one employee and page 3 holds two.
    EXPECT_EQ(names(QStringLiteral("氏名_4")), QStringList({QStringLiteral("1:社員104")}));
    EXPECT_EQ(names(QStringLiteral("氏名_2")), QStringList({QStringLiteral("1:社員102"), QStringLiteral("3:社員202")}));
    EXPECT_EQ(names(QStringLiteral("L氏名_3")), QStringList({QStringLiteral("1:氏名")}));
    EXPECT_EQ(names(QStringLiteral("就労形態")).first(), QStringLiteral("1:正社員"));
    EXPECT_EQ(names(QStringLiteral("年齢")).first(), QStringLiteral("1:30"));
    // Empty values go as one blank; no zone without a matrix link.
    EXPECT_EQ(names(QStringLiteral("学歴")).first(), QStringLiteral("1: "));
    EXPECT_TRUE(names(QStringLiteral("ゾーン番号")).isEmpty());

    // The page header names the group in its mark's colour.
    EXPECT_EQ(names(QStringLiteral("グループ名称")),
              QStringList({QStringLiteral("1:営業"), QStringLiteral("2:営業"), QStringLiteral("3:技術")}));
    const auto colours = ops(w, ReportOp::Kind::FieldColor, QStringLiteral("プロットマーク"));
    // One colour per page, taken from that page's group. Page 1 and page 2 belong to mark 1 and
    // page 3 to mark 2.
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0]->color, QColor(255, 0, 0));
    EXPECT_EQ(colours[2]->color, QColor(0, 0, 255));
    // The date is the age reference day, and the page number follows it after two full-width
    // spaces.
    EXPECT_EQ(names(QStringLiteral("YMD")).last(), QStringLiteral("3:2020年06月15日　　P. 3"));
    EXPECT_EQ(names(QStringLiteral("年度")).first(), QStringLiteral("1:2020 年度"));

    // Photos: a stored backslash is a separator; a name leading out of Picture/, a missing file and
    // an empty name give no picture; an unreadable file is passed on but draws nothing.
    QStringList photos;
    for (const ReportOp& op : w.operations())
        if (op.kind == ReportOp::Kind::FieldImage)
            photos << op.field + u'=' + QFileInfo(op.file).fileName();
    // Employee 105, whose name is empty, gets no image operation at all. The refused name and the
    // missing file each get an operation with an empty file.
    EXPECT_EQ(photos, QStringList({QStringLiteral("IMAGE=ok.png"), QStringLiteral("IMAGE_2="),
                                   QStringLiteral("IMAGE_3="), QStringLiteral("IMAGE_4=broken.png")}));
    const auto doc = openPdf(dm().state.PreviewFile);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->numPages(), 3);
    // Pages are counted from 0 here, so index 1 is the second page, where 105 stands alone.
    EXPECT_TRUE(pageText(*doc, 1).contains(QStringLiteral("社員105")));
}

TEST_F(ReportRuns, WageReportItemsAndZones)
{
    PersonalEmployee p;
    p.row.SNA = QStringLiteral("山田");
    p.row.KKYU1 = 200000;
    p.row.KKYU2 = 30000;
    p.row.TEATE2 = 15000;
    p.row.NKKYU1 = 206000;
    p.row.NKKYU2 = 30000;
    p.row.NTEATE2 = 15500;
    p.row.NENSYU = 4012345;
    p.row.TRITSU = 97.25;
    p.row.UPKIN1 = -1200;
    p.zone = 0;
    std::map<QString, QString> items;
    for (const auto& [name, value] : personalItems(PersonalReportKind::Wage, p))
        items[name] = value;
    // The wage report builds 24 named items from one employee.
    EXPECT_EQ(items.size(), 24u);
    // 230,000 is KKYU1 200000 plus KKYU2 30000. 所定給 adds TEATE2: 230000 + 15000 = 245,000.
    EXPECT_EQ(items[QStringLiteral("基本給")], QStringLiteral("230,000"));
    EXPECT_EQ(items[QStringLiteral("諸手当")], QStringLiteral("15,000"));
    EXPECT_EQ(items[QStringLiteral("所定給")], QStringLiteral("245,000"));
    EXPECT_EQ(items[QStringLiteral("年収")], QStringLiteral("4,012,345"));
    // 6,500 is the new total minus the old one: (206000 + 30000 + 15500) − (200000 + 30000 +
    // 15000) = 251500 − 245000.
    EXPECT_EQ(items[QStringLiteral("昇給本年")], QStringLiteral("6,500"));
    EXPECT_EQ(items[QStringLiteral("昇給１年前")], QStringLiteral("-1,200"));
    EXPECT_EQ(items[QStringLiteral("達成率")], QStringLiteral("97.25"));
    EXPECT_EQ(items[QStringLiteral("ゾーン番号")], QStringLiteral("0"));   // linked, but in no zone

    // The wage report prints every item of its layout and no photo.
    ReportWriter w;
    w.setRecording(true);
    ASSERT_TRUE(printPersonalReport(dm(), w, PersonalReportKind::Wage, SelectionRange{}));
    EXPECT_TRUE(w.unknownFields().isEmpty()) << w.unknownFields().join(u',').toStdString();
    // The same grouping as the personal report gives the same three pages.
    EXPECT_EQ(w.pageCount(), 3);
    for (const ReportOp& op : w.operations())
        EXPECT_NE(op.kind, ReportOp::Kind::FieldImage);
    // Slot 2 of page 1 is employee 102, whose KKYU1 is 200000 + 102 with no second part.
    EXPECT_EQ(ops(w, ReportOp::Kind::FieldText, QStringLiteral("基本給_2")).front()->text, QStringLiteral("200,102"));
}

TEST_F(ReportRuns, GroupReportFromTheDatabaseAndItsMessages)
{
    SelectionRange r;
    // Only mark 2 is selected, so only employees 201 and 202 are printed, on one page.
    r.markStart = 2;
    r.markEnd = 2;
    ReportWriter w;
    w.setRecording(true);
    ASSERT_TRUE(printGroupReport(dm(), w, GroupReportKind::Wage, r));
    EXPECT_TRUE(QFile::exists(dm().state.PreviewFile));
    EXPECT_EQ(w.pageCount(), 1);
    QStringList codes;
    const LayoutRect code = w.fieldRect(QStringLiteral("SYAINCD"));
    // Keeps only texts drawn in the SYAINCD column, that is, at the left edge of the layout's
    // SYAINCD field.
    for (const ReportOp& op : w.operations())
        if (op.kind == ReportOp::Kind::Text && op.rect.left == code.left && !op.text.isEmpty())
            codes << op.text;
    EXPECT_EQ(codes, QStringList({QStringLiteral("201"), QStringLiteral("202")}));
    EXPECT_EQ(ops(w, ReportOp::Kind::FieldText, QStringLiteral("NENDO")).front()->text,
              QStringLiteral("2020 年度　：　テスト工業"));
    ASSERT_TRUE(QFile::remove(dm().state.PreviewFile));   // as the preview does

    // Nobody selected: the message, no document, no preview file.
    r.markStart = r.markEnd = 7;
    ReportWriter none;
    home.dialogs.clear();
    EXPECT_FALSE(printGroupReport(dm(), none, GroupReportKind::Raise, r));
    EXPECT_TRUE(dm().state.PreviewFile.isEmpty());
    EXPECT_EQ(home.dialogs.texts(), QStringList({QStringLiteral("印刷対象データは有りません。")}));

    // A missing layout is reported and leaves no document behind.
    ASSERT_TRUE(QFile::remove(layoutPath(reportFolder(dm().state), QStringLiteral("PrintSyainUpList"))));
    home.dialogs.clear();
    {
        ReportWriter noLayout;
        EXPECT_FALSE(printGroupReport(dm(), noLayout, GroupReportKind::Raise, SelectionRange{}));
    }
    ASSERT_EQ(home.dialogs.texts().size(), 1);
    EXPECT_TRUE(home.dialogs.texts().first().startsWith(QStringLiteral("帳票レイアウトファイルが見つかりません。")));
    EXPECT_TRUE(dm().state.PreviewFile.isEmpty());
    const QStringList left = QDir(reportFolder(dm().state)).entryList({QStringLiteral("wk*")}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
}

// A cancel at any point of a report (before the first employee, in the middle, after the last)
// leaves no document and no preview and shows nothing; without a cancel the progress saw every
// employee.
TEST_F(ReportRuns, CancelLeavesNoDocument)
{
    using Print = bool (*)(data::DataModule&, ReportWriter&, platform::Progress&);
    // The lambdas capture nothing, so they convert to the plain function pointer type Print. This
    // lets one loop run all four reports.
    const std::vector<std::pair<const char*, Print>> reports = {
        {"group wage", [](data::DataModule& dm, ReportWriter& w, platform::Progress& p) {
             return printGroupReport(dm, w, GroupReportKind::Wage, SelectionRange{}, p);
         }},
        {"group raise", [](data::DataModule& dm, ReportWriter& w, platform::Progress& p) {
             return printGroupReport(dm, w, GroupReportKind::Raise, SelectionRange{}, p);
         }},
        {"personal", [](data::DataModule& dm, ReportWriter& w, platform::Progress& p) {
             return printPersonalReport(dm, w, PersonalReportKind::Personal, SelectionRange{}, p);
         }},
        {"wage", [](data::DataModule& dm, ReportWriter& w, platform::Progress& p) {
             return printPersonalReport(dm, w, PersonalReportKind::Wage, SelectionRange{}, p);
         }},
    };
    const qint64 employees = 7;
    const QString folder = reportFolder(dm().state);
    for (const auto& [name, print] : reports) {
        // Cancels before the first employee, after the third, and after the last of the seven.
        for (const qint64 at : {qint64(0), qint64(3), employees}) {
            SCOPED_TRACE(std::string(name) + " cancelled at " + std::to_string(at));
            CancelAtProgress progress(at);
            ReportWriter w;
            EXPECT_FALSE(print(dm(), w, progress));
            EXPECT_TRUE(progress.cancelled());
            EXPECT_TRUE(dm().state.PreviewFile.isEmpty());
            EXPECT_TRUE(home.dialogs.log.empty());
            const QStringList left = QDir(folder).entryList({QStringLiteral("wk*")}, QDir::Files);
            EXPECT_TRUE(left.isEmpty()) << left.join(u',').toStdString();
        }
        // With -1 no cancel ever comes. lastDone then has to reach all seven employees.
        CancelAtProgress never(-1);
        ReportWriter w;
        ASSERT_TRUE(print(dm(), w, never));
        EXPECT_EQ(never.lastDone, employees);
        // Deletes the document and clears the state, so the next report's check that PreviewFile
        // is empty holds.
        ASSERT_TRUE(QFile::remove(dm().state.PreviewFile));
        dm().state.PreviewFile.clear();
    }
}

// A cancelled CSV export, wherever it comes, writes nothing: an earlier file stays as it was.
TEST_F(ReportRuns, CancelledCsvExportLeavesTheEarlierFile)
{
    const QString path = groupReportCsvPath(dm().state, GroupReportKind::Wage);
    ASSERT_TRUE(writeText(path, "earlier"));
    for (const qint64 at : {qint64(0), qint64(3), qint64(7)}) {
        SCOPED_TRACE(at);
        home.dialogs.clear();
        // Answers yes to the export question, so the export runs until the cancel.
        home.dialogs.answer(true);
        CancelAtProgress progress(at);
        EXPECT_EQ(exportGroupReportCsv(dm(), GroupReportKind::Wage, SelectionRange{}, progress), CsvOutcome::Cancelled);
        EXPECT_EQ(home.dialogs.texts().size(), 1);   // the question only
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("earlier"));
        // The CSV folder holds only the earlier file, so a cancelled export leaves no other file
        // behind.
        EXPECT_EQ(QDir(csvFolder(dm().state)).entryList(QDir::Files), QStringList({QFileInfo(path).fileName()}));
    }
}

TEST_F(ReportRuns, CsvExportWritesTheWholeFileOrNothing)
{
    const QString path = groupReportCsvPath(dm().state, GroupReportKind::Raise);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/CSV/グループ別社員昇給レポート.CSV")));

    // Declined: nothing happens.
    home.dialogs.answer(false);
    EXPECT_EQ(exportGroupReportCsv(dm(), GroupReportKind::Raise, SelectionRange{}), CsvOutcome::Declined);
    EXPECT_FALSE(QFile::exists(path));

    home.dialogs.clear();
    home.dialogs.answer(true);
    ASSERT_EQ(exportGroupReportCsv(dm(), GroupReportKind::Raise, SelectionRange{}), CsvOutcome::Written);
    ASSERT_GE(home.dialogs.texts().size(), 2);
    EXPECT_TRUE(home.dialogs.texts()[0].startsWith(QStringLiteral("グループ別社員昇給レポートを")));
    EXPECT_TRUE(home.dialogs.texts()[0].endsWith(QStringLiteral("CSVへ出力します。\r\nよろしいですか？")));
    EXPECT_EQ(home.dialogs.texts()[1], QStringLiteral("CSVデレクトリにグループ別社員昇給レポートが出力されました。"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = platform::decodeCp932(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    // Nine lines: the heading, one line for each of the seven employees, and the empty string that
    // split() returns after the final CR LF.
    ASSERT_EQ(lines.size(), 9);   // heading, seven employees, the empty rest after the last CR LF
    // Each number follows from addEmployee for 101: 205101 = 205000 + 101, 5000 = 205101 − 200101,
    // 215101 = 205101 + 10000 and 210101 = 200101 + 10000.
    EXPECT_EQ(lines[1], QStringLiteral("101,社員101,,2,0,0,205101,5000,10000,0,215101,210101,5000"));

    // Nobody selected: its own message, the old file stays as it was.
    SelectionRange none;
    // Grades 2 and 3 are the only grades in use, so 9..9 selects nobody.
    none.gradeStart = none.gradeEnd = 9;
    home.dialogs.clear();
    home.dialogs.answer(true);
    EXPECT_EQ(exportGroupReportCsv(dm(), GroupReportKind::Raise, none), CsvOutcome::NoData);
    EXPECT_EQ(home.dialogs.texts().last(), QStringLiteral("対象データは有りません。"));

    // A name CP932 cannot hold is reported, never written as "?"; the old file stays whole.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The failure comes from the name, not from the range: the same full range was written
    // successfully above.
    ASSERT_TRUE(dm().yearDb.executeRaw(QStringLiteral("UPDATE MSYAIN1 SET SNA = '𠮷田' WHERE SCO = 101")));
    home.dialogs.clear();
    home.dialogs.answer(true);
    EXPECT_EQ(exportGroupReportCsv(dm(), GroupReportKind::Raise, SelectionRange{}), CsvOutcome::Failed);
    EXPECT_TRUE(home.dialogs.texts().last().contains(QStringLiteral("𠮷")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // A missing CSV folder is reported; nothing is written anywhere.
    ASSERT_TRUE(QDir(csvFolder(dm().state)).removeRecursively());
    home.dialogs.clear();
    home.dialogs.answer(true);
    EXPECT_EQ(exportGroupReportCsv(dm(), GroupReportKind::Wage, SelectionRange{}), CsvOutcome::Failed);
    EXPECT_TRUE(home.dialogs.texts().last().startsWith(QStringLiteral("CSVファイルの出力でエラーが発生しました。")));
    EXPECT_FALSE(QFile::exists(groupReportCsvPath(dm().state, GroupReportKind::Wage)));
}

TEST_F(ReportRuns, ScreensFillTheirListsAndCheckTheRanges)
{
    // The kind in the state decides which group report the screen is for: 1 gives the raise title
    // and 2 the wage title.
    dm().state.GroupReportKind = 1;
    GroupReportDialog raise(dm(), nullptr);
    EXPECT_EQ(raise.windowTitle(), QStringLiteral("グループ別社員昇給レポート"));
    EXPECT_EQ(raise.size(), QSize(443, 235));
    // The two marks, followed by "0 : 指定なし" as the last item.
    EXPECT_EQ(raise.cmbMarkSTart->count(), 3);
    EXPECT_EQ(raise.cmbMarkSTart->itemText(0), QStringLiteral("1 : ■  営業"));
    EXPECT_EQ(raise.cmbMarkEnd->itemText(2), QStringLiteral("0 : 指定なし"));
    EXPECT_EQ(raise.cmbTokyuEnd->count(), 10);
    EXPECT_EQ(raise.cmbSalaryStart->itemText(0), QStringLiteral("1 : 正社員"));
    EXPECT_EQ(raise.cmbSalaryStart->count(), 2);
    // The salary end starts with nothing chosen.
    EXPECT_EQ(raise.cmbSalaryEnd->currentIndex(), -1);
    EXPECT_EQ(raise.cdCsv->text(), QStringLiteral("CSV出力"));

    dm().state.GroupReportKind = 2;
    GroupReportDialog wage(dm(), nullptr);
    EXPECT_EQ(wage.windowTitle(), QStringLiteral("グループ別社員賃金レポート"));
    PersonalReportDialog personal(dm(), nullptr);
    EXPECT_EQ(personal.windowTitle(), QStringLiteral("社員個人情報レポート"));
    WageReportDialog pay(dm(), nullptr);
    EXPECT_EQ(pay.windowTitle(), QStringLiteral("社員賃金情報レポート"));

    // Each range end before its start stops with its message, checked in order; nothing printed.
    const struct {
        int markStart, markEnd, gradeStart, gradeEnd;
        const char* message;
    } cases[] = {
        {2, 1, 5, 4, "マーク範囲の指定に誤りがあります。"},
        {1, 2, 5, 4, "等級範囲の指定に誤りがあります。"},
    };
    // Only these three screens are checked; the raise screen is not.
    for (RangeDialog* screen : std::initializer_list<RangeDialog*>{&wage, &personal, &pay}) {
        for (const auto& c : cases) {
            // In the first case both ranges are reversed, yet only the mark message appears. This
            // shows the mark range is checked before the grade range.
            app::SelectComboCode(screen->cmbMarkSTart, c.markStart);
            app::SelectComboCode(screen->cmbMarkEnd, c.markEnd);
            app::SelectComboCode(screen->cmbTokyuSTart, c.gradeStart);
            app::SelectComboCode(screen->cmbTokyuEnd, c.gradeEnd);
            home.dialogs.clear();
            screen->btnPrint->click();
            EXPECT_EQ(home.dialogs.texts(), QStringList({QString::fromUtf8(c.message)})) << screen->objectName().toStdString();
            EXPECT_TRUE(dm().state.PreviewFile.isEmpty());
        }
    }

    // "0 : 指定なし" as an end means "to the last"; the chosen texts describe the range.
    app::SelectComboCode(wage.cmbMarkSTart, 2);
    // Picks the last item, "0 : 指定なし", which turns into markEnd 999.
    wage.cmbMarkEnd->setCurrentIndex(wage.cmbMarkEnd->count() - 1);
    // Clearing both grade lists leaves the grade range open, so no grade message appears when
    // printing.
    wage.cmbTokyuSTart->setCurrentIndex(-1);
    wage.cmbTokyuEnd->setCurrentIndex(-1);
    const SelectionRange r = wage.selection();
    EXPECT_EQ(r.markStart, 2);
    EXPECT_EQ(r.markEnd, 999);
    EXPECT_EQ(rangeDescription(r), QStringLiteral("●  技術～"));
    home.dialogs.clear();
    wage.btnPrint->click();
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << home.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(dm().state.PreviewFile));
}

} // namespace
