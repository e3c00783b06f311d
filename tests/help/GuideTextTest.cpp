// The user guide names only what the program shows: every name it quotes in 「」 is the caption of
// a menu item, button, tab, label, frame, column or list item of some screen, as the screenshot run
// builds them all over the sample companies. Quoted sentences (ending in 。) are messages and are
// left to the reader.

#include "install/InstallData.h"
#include "platform/ProgramFolders.h"
#include "reports/ReportLayout.h"
#include "shell/GuideInstall.h"
#include "shell/Screenshots.h"
#include "support/Application.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>

#include <map>

namespace {

std::string s(const QString& t) { return t.toStdString(); }

// A caption as the guide quotes it: without its accelerator ("開く(&O)" is 開く) and without the
// line breaks a label may have.
QString plain(QString t)
{
    static const QRegularExpression accel(QStringLiteral("\\(&.\\)$"));
    t.remove(accel);
    t.remove(u'&');
    t.remove(u'\n');
    t.remove(u'\r');
    return t.trimmed();
}

// Whether the user can see w: it and its parents up to its window are not hidden, except pages of
// a stack (a tab not chosen now is chosen with one click).
bool shown(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
        if (w->isWindow())
            break;
    }
    return true;
}

// Whether the action can appear: it is visible and so is every menu it lies in.
bool visibleAction(const QAction* a)
{
    if (!a->isVisible() || a->isSeparator())
        return false;
    for (const QObject* p = a->parent(); p; p = p->parent())
        if (const auto* m = qobject_cast<const QMenu*>(p); m && !m->menuAction()->isVisible())
            return false;
    return true;
}

// The text of a piece of HTML: tags removed, entities read. (Not through QTextDocument: its HTML
// reader folds the full-width blank of captions such as 「分　析」 into a plain one.)
QString textOfHtml(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.remove(tag);
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

// Every caption of the window w: its title, its actions and menus, buttons, labels, frames, tabs,
// column and row headers and list items.
void collect(QWidget& w, QSet<QString>& out)
{
    const auto add = [&](const QString& t) {
        const QString p = plain(t);
        if (!p.isEmpty())
            out.insert(p);
    };
    add(w.windowTitle());
    for (QAction* a : w.findChildren<QAction*>())
        if (visibleAction(a))
            add(a->text());
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!shown(c))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            add(b->text());
        } else if (auto* l = qobject_cast<QLabel*>(c)) {
            add(Qt::mightBeRichText(l->text()) ? textOfHtml(l->text()) : l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            add(g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(c)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    add(t->tabText(i));
        } else if (auto* box = qobject_cast<QComboBox*>(c)) {
            for (int i = 0; i < box->count(); ++i)
                add(box->itemText(i));
        } else if (auto* h = qobject_cast<QHeaderView*>(c); h && h->model()) {
            for (int i = 0; i < h->count(); ++i)
                add(h->model()->headerData(i, h->orientation()).toString());
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(c); v && v->model() && v->model()->columnCount() > 0) {
            // Fixed first columns and rows of grids carry captions too (the item names of a table).
            const QAbstractItemModel* m = v->model();
            for (int r = 0; r < std::min(m->rowCount(), 60); ++r)
                add(m->index(r, 0).data().toString());
            for (int col = 0; col < std::min(m->columnCount(), 40); ++col)
                add(m->index(0, col).data().toString());
        }
    }
}

// Every 「…」 of a page.
QStringList quotedNames(const QString& html)
{
    QStringList names;
    static const QRegularExpression quote(QStringLiteral("「([^「」]+)」"));
    for (auto it = quote.globalMatch(textOfHtml(html)); it.hasNext();)
        names << it.next().captured(1).trimmed();
    return names;
}

// Quoted names that no screen shows: the buttons of the program's questions (a message box).
const QStringList notCaptions = {
    QStringLiteral("はい"),
    QStringLiteral("いいえ"),
};

} // namespace

TEST(Guide, EveryQuotedNameIsShownBySomeScreen)
{
    ensureApplication();
    TestHome home(false);
    home.dialogs.answerNoSilently = true;   // the screens are filled, nobody answers
    QString error;
    const auto folders = platform::ProgramFolders::forHome(home.path());
    ASSERT_TRUE(data::prepareProgramFolder(folders.programDir, &error)) << s(error);
    ASSERT_TRUE(reports::installReportLayouts(folders.reportDir, &error)) << s(error);
    ASSERT_TRUE(app::installGuide(folders.programDir, &error)) << s(error);

    QSet<QString> captions;
    QStringList screens;
    app::forEachScreen(home.dm(), [&](const QString& name, QWidget& w) {
        screens << name;
        collect(w, captions);
    });
    // The run built the screens the guide shows, not only the main window.
    for (const char* shot : {"TQK0000-sample.png", "TQK0030-optimal.png", "TQK1100-1010.png", "TFQK1071-sample.png",
                             "TQK3010-sample.png", "TQK0090-sample.png"})
        ASSERT_TRUE(screens.contains(QString::fromUtf8(shot))) << shot;
    ASSERT_TRUE(captions.contains(QStringLiteral("社員　登録")));

    const QDir guide(QStringLiteral(KARUNEO_SOURCE_DIR "/resources/guide"));
    const QStringList pages = guide.entryList({QStringLiteral("*.html")});
    ASSERT_GE(pages.size(), 5);
    int quoted = 0;
    for (const QString& page : pages) {
        QFile f(guide.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s(page);
        for (const QString& name : quotedNames(QString::fromUtf8(f.readAll()))) {
            // A whole sentence is a message the program shows, quoted as it reads; not a name.
            if (name.endsWith(u'。'))
                continue;
            ++quoted;
            EXPECT_TRUE(captions.contains(name) || notCaptions.contains(name))
                << s(page) << ": 「" << s(name) << "」 is on no screen";
        }
    }
    EXPECT_GT(quoted, 0);
    home.expectNoUnexpected();
}
