#pragma once
// Helpers of the master-data tests: a program folder with the installation rows of the control
// database and one registered company, opened as the company dialog opens it; typing into the
// screens' fields as a user does.

#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "install/SampleSettings.h"
#include "master/WorkForms.h"
#include "shell/CompanyStore.h"
#include "support/TestHome.h"

#include "support/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>


inline std::string s(const QString& q) { return q.toStdString(); }

// The first column of the first row of sql as integer; -1 when the statement fails or finds nothing.
inline qint64 scalar(data::Connection& c, const QString& sql)
{
    data::Query q(c);
    q.setSql(sql);
    if (!q.open() || q.eof())
        return -1;
    const qint64 v = q.intValue(0);
    q.close();
    return v;
}

inline QString textAt(data::Connection& c, const QString& sql)
{
    data::Query q(c);
    q.setSql(sql);
    if (!q.open() || q.eof())
        return QStringLiteral("<none>");
    const QString v = q.textValue(0);
    q.close();
    return v;
}

// The installation settings row with the era table, the default marks and the default pens.
inline void installControlRows(TestHome& home)
{
    data::DataModule& dm = home.dm();
    data::InstallationRow seigyo = data::sample::installationSettings();
    ASSERT_TRUE(data::Insert(dm.controlDb, dm.controlQuery, true, seigyo));
    for (data::MarkRow m : data::sample::defaultMarks())
        ASSERT_TRUE(data::Insert(dm.controlDb, dm.controlQuery, true, m, data::MarkRow::defaultsTable()));
    for (data::PenRow g : data::sample::defaultPens())
        ASSERT_TRUE(data::Insert(dm.controlDb, dm.controlQuery, true, g, data::PenRow::defaultsTable()));
}

// Opens company kco of year as the company dialog does: the year's database on yearDb, the state filled
// from MKIGYOU1, MKIGYOU2, MSEIGYO and MMARK.
inline void openCompany(TestHome& home, int year, int kco)
{
    data::DataModule& dm = home.dm();
    data::AppState& st = dm.state;
    ASSERT_TRUE(home.openYear(year));
    st.CurrentYear = year;
    st.CurrentCompanyCode = kco;
    data::CompanyRow k1;
    ASSERT_TRUE(data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"),
                             QStringLiteral(" WHERE NENDO = ") + QString::number(year) + QStringLiteral(" AND KCO = ")
                                 + QString::number(kco),
                             k1));
    st.EraDisplay = int(app::VarToIntSafe(k1.REKI));
    st.AgeByToday = int(app::VarToIntSafe(k1.FNK));
    st.AgeReferenceDate = int(app::VarToIntSafe(k1.KDATE));
    st.CurrentCompany = data::OpenCompanySettings();
    st.CurrentCompany.KCO = QString::number(kco);
    st.CurrentCompany.NENDO = QString::number(year);
    ASSERT_TRUE(app::LoadCurrentCompany(st.CurrentCompany));
    st.CurrentCompany.SYOTEIMM = app::VarToFloatSafe(k1.SYOTEIMM);
    data::InstallationRow seigyo;
    ASSERT_TRUE(data::SelectRow(dm.controlDb, dm.controlQuery, false, QStringLiteral("SELECT * FROM MSEIGYO"),
                             QStringLiteral(" WHERE CO = 0"), seigyo));
    st.EraTable[0] = {seigyo.REKI1, int(app::VarToIntSafe(seigyo.SNEN1))};
    st.EraTable[1] = {seigyo.REKI2, int(app::VarToIntSafe(seigyo.SNEN2))};
    st.EraTable[2] = {seigyo.REKI3, int(app::VarToIntSafe(seigyo.SNEN3))};
    app::LoadCompanyMarks(st.CompanyMarks, 8);
    st.CompanyOpen = 1;
}

// A company of its own for one test: installation rows, company 1 of 2020 registered (basic settings
// never saved, the default marks and pens) and opened.
class MasterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        installControlRows(home);
        ASSERT_TRUE(home.openYear(2020));
        app::CompanyInput in;
        in.name = QStringLiteral("テスト工業");
        in.gradeNames = app::defaultGradeNames();
        in.syoteiMM = QStringLiteral("160");
        ASSERT_TRUE(app::registerCompany(home.dm(), 2020, 1, in));
        openCompany(home, 2020, 1);
    }
    void TearDown() override { home.expectNoUnexpected(); }

    data::DataModule& dm() { return home.dm(); }
    data::AppState& state() { return home.dm().state; }
    qint64 count2(const QString& sql) { return scalar(dm().yearDb, sql); }
    qint64 count1(const QString& sql) { return scalar(dm().controlDb, sql); }

    TestHome home;
};

// Work form 1 "正社員" and the evaluations S, A, B (1..3) of wage table 0 for company 1 of 2020.
inline void addWorkFormAndEvaluations(data::DataModule& dm)
{
    master::WorkFormInput form;
    form.id = 1;
    form.name = QStringLiteral("正社員");
    form.kihon = {QStringLiteral("職能給"), QStringLiteral("年齢給"), QString()};
    form.teate = {QStringLiteral("役職手当"), QStringLiteral("家族手当"), QString(), QString(), QString()};
    ASSERT_TRUE(master::saveWorkForm(dm, form));
    ASSERT_TRUE(dm.yearDb.executeRaw(QStringLiteral(
        "insert into MHYOUKA values (1, 2020, 0, 1, 'S', 3), (1, 2020, 0, 2, 'A', 2), (1, 2020, 0, 3, 'B', 1)")));
}

// Shows a screen as the active window, so that focus and Tab work as on a desktop.
inline void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Types text into w key by key, as a keyboard (or an input method committing each character) would.
inline void typeText(QWidget* w, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString chunk(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            chunk += text.at(++i);
        if (chunk.size() == 1 && chunk.at(0).unicode() < 0x80) {
            QTest::keyClicks(w, chunk);
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, chunk);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, chunk);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Puts the focus into a field, replaces its text by typing, and leaves it with Tab. Whatever the
// check then does with the focus has happened when this returns.
inline void typeAndTab(QWidget* field, const QString& text)
{
    QWidget* target = field;
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
        target = box->lineEdit();
    field->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    if (auto* e = qobject_cast<QLineEdit*>(target)) {
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            typeText(e, text);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
}

// Whether field (or, for a combo box, its line edit) has the focus.
inline bool focused(QWidget* field)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == field || field->isAncestorOf(f) || f->focusProxy() == field);
}
