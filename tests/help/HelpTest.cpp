// The help menu: the help command on a program folder with and without the guide, the usage-guide
// viewer, the version dialog, and installing the guide without overwriting a newer copy.

#include "platform/DesktopOpener.h"
#include "shell/GuideInstall.h"
#include "shell/ScreenWiring.h"
#include "shell/ShellFixture.h"
#include "shell/GuideDialog.h"
#include "shell/VersionDialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <optional>

using app::MenuItem;

namespace {

// Adds two helpers to the Shell fixture: installing the guide into home.path(), which these tests
// use as the program folder, and checking a modal window opened from the menu.
class Help : public Shell {
protected:
    void installGuide()
    {
        QString error;
        // An ASSERT in a void helper returns only from the helper, so a failed install is reported
        // but the calling test goes on.
        ASSERT_TRUE(app::installGuide(home.path(), &error)) << s(error);
    }
    // Runs check on the modal window of type W once the menu item has opened it, then closes it.
    template <class W>
    void whileOpen(MenuItem item, const std::function<void(W&)>& check)
    {
        bool seen = false;
        // Queued before the trigger: the trigger blocks in the modal window's own event loop, and
        // this timer is what runs inside that loop. If the active modal widget is not a W, seen
        // stays false and nothing is closed.
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
                seen = true;
                check(*w);
                // Rejecting the window ends its event loop, so the trigger below returns.
                w->reject();
            }
        });
        // Returns only after the window has been closed by the timer above.
        main().action(item)->trigger();
        EXPECT_TRUE(seen) << "no window opened";
    }
};

// Clicks the link whose text is text in the viewer, as a user would.
void clickLink(QTextBrowser* b, const QString& text)
{
    // Finds the first occurrence of the text in the shown document and selects it. The browser
    // must already be shown and laid out for cursorRect to give a real point.
    const QTextCursor c = b->document()->find(text);
    ASSERT_FALSE(c.isNull()) << s(text);
    QTextCursor mid(b->document());
    // One character into the match, so the click lands inside the link and not on its edge.
    mid.setPosition(c.selectionStart() + 1);
    const QPoint at = b->cursorRect(mid).center();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, at);
}

// The desktop as the help command finds it: PATH holds only a folder with, when given, an
// xdg-open that records what it was asked to open and exits with the given status. Restores the
// environment when it ends.
class FakeDesktop {
public:
    // With a status, writes an xdg-open script into the temporary folder. Without one, PATH names
    // only that empty folder, so no xdg-open is found at all. BROWSER is cleared while the object
    // lives.
    explicit FakeDesktop(std::optional<int> exitStatus)
        : path_(qgetenv("PATH")), browser_(qgetenv("BROWSER"))
    {
        if (exitStatus) {
            QFile script(dir_.filePath(QStringLiteral("xdg-open")));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            // The script appends its first argument as one line to asked.txt, then exits with the
            // status. For example, FakeDesktop(3) writes "exit 3".
            const QByteArray text = QByteArray("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '") + QFile::encodeName(asked())
                + "'\nexit " + QByteArray::number(*exitStatus) + "\n";
            script.write(text);
            script.close();
            // Owner execute permission lets the shell run it when found on PATH.
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(dir_.path()));
        qunsetenv("BROWSER");
    }
    // PATH is always put back. BROWSER is set again only if it had a non-empty value, so an empty
    // BROWSER stays unset.
    ~FakeDesktop()
    {
        qputenv("PATH", path_);
        if (!browser_.isEmpty())
            qputenv("BROWSER", browser_);
    }
    QString asked() const { return dir_.filePath(QStringLiteral("asked.txt")); }
    // One entry per call of the script. The list is empty when the script never ran or was never
    // written.
    QStringList askedToOpen() const
    {
        QFile f(asked());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    // Declared first, so it exists before the constructor body writes into it, and it is removed
    // only after the destructor has restored PATH.
    QTemporaryDir dir_;
    QByteArray path_;
    QByteArray browser_;
};

} // namespace

TEST_F(Help, HelpCommandOpensTheInstalledGuideOrSaysItIsMissing)
{
    FakeDesktop desktop(0);
    main().action(MenuItem::Help)->trigger();
    platform::waitForDesktopOpeners();
    // Without the guide, the command shows exactly this one message and runs no opener.
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("ヘルプファイルが見つかりません。")});
    EXPECT_TRUE(desktop.askedToOpen().isEmpty());

    installGuide();
    home.dialogs.clear();
    main().toolButton(MenuItem::Help)->click();
    platform::waitForDesktopOpeners();
    EXPECT_TRUE(home.dialogs.texts().isEmpty()) << s(home.dialogs.texts().join(u'|'));
    // home.path() ends in a separator, so the index is opened at the top of the program folder.
    // For example, "/tmp/x/" gives "/tmp/x/Zododi_Ziraz.html".
    EXPECT_EQ(desktop.askedToOpen(), QStringList{home.path() + QStringLiteral("Zododi_Ziraz.html")});
}

TEST_F(Help, HelpCommandSaysSoWhenTheDesktopCannotOpenTheGuide)
{
    installGuide();
    // The warning text is the message, a space and the full path of the index.
    const QString failed = QStringLiteral("HELPの起動に失敗しました ") + home.path() + QStringLiteral("Zododi_Ziraz.html");
    // An opener that finds no program for the page (xdg-open's status 3), and no opener at all.
    for (const std::optional<int> status : {std::optional<int>(3), std::optional<int>()}) {
        SCOPED_TRACE(status ? "xdg-open without a program" : "no xdg-open");
        // Scoped to one case, so the environment is restored before the next case builds its own
        // desktop.
        FakeDesktop desktop(status);
        home.dialogs.clear();
        main().action(MenuItem::Help)->trigger();
        platform::waitForDesktopOpeners();
        // Exactly one box per try: a warning with no caption.
        ASSERT_EQ(home.dialogs.log.size(), 1u);
        EXPECT_EQ(home.dialogs.log[0].text, failed);
        EXPECT_EQ(home.dialogs.log[0].kind, platform::MessageKind::Warning);
        EXPECT_TRUE(home.dialogs.log[0].caption.isEmpty());
    }
}

TEST_F(Help, ViewerShowsTheFirstPageFollowsLinksAndGoesBack)
{
    installGuide();
    app::GuideDialog guide(home.path());
    // Returns true here because the guide was installed just before.
    ASSERT_TRUE(guide.showIndex());
    guide.show();
    // Lets the window lay out its page, so clickLink can find a point to click.
    QApplication::processEvents();
    const QUrl index = QUrl::fromLocalFile(home.path() + QStringLiteral("Zododi_Ziraz.html"));
    EXPECT_EQ(guide.Browser->source(), index);
    EXPECT_EQ(guide.Browser->documentTitle(), QStringLiteral("カルネオ　フリー版　ご利用案内"));
    // Nothing has been visited yet, so there is no way back.
    EXPECT_FALSE(guide.btnBack->isEnabled());

    clickLink(guide.Browser, QStringLiteral("1年間の流れ"));
    // The contents page links into the guide/ subfolder.
    EXPECT_EQ(guide.Browser->source(), QUrl::fromLocalFile(home.path() + QStringLiteral("guide/cycle.html")));
    EXPECT_EQ(guide.Browser->documentTitle(), QStringLiteral("1年間の流れ"));
    ASSERT_TRUE(guide.btnBack->isEnabled());

    // From a section page the way back to the contents is a relative link one folder up.
    clickLink(guide.Browser, QStringLiteral("目次へ"));
    EXPECT_EQ(guide.Browser->source(), index);

    // History runs back to the section page, and the index button always returns to the contents.
    guide.btnBack->click();
    EXPECT_EQ(guide.Browser->source().fileName(), QStringLiteral("cycle.html"));
    guide.btnIndex->click();
    EXPECT_EQ(guide.Browser->source(), index);
}

TEST_F(Help, UsageGuideMenuOpensTheViewerOrSaysTheGuideIsMissing)
{
    // The Guide item is triggered only after app::connectScreens; the Help item above is triggered
    // without it.
    app::connectScreens(main(), dm());
    main().action(MenuItem::Guide)->trigger();
    ASSERT_EQ(home.dialogs.texts().size(), 1);
    // The message starts with this sentence and names the index file it looked for.
    EXPECT_TRUE(home.dialogs.texts()[0].startsWith(QStringLiteral("ご利用案内が見つかりません。")));
    EXPECT_TRUE(home.dialogs.texts()[0].contains(QStringLiteral("Zododi_Ziraz.html")));

    installGuide();
    home.dialogs.clear();
    whileOpen<app::GuideDialog>(MenuItem::Guide, [&](app::GuideDialog& g) {
        EXPECT_EQ(g.Browser->source().fileName(), QStringLiteral("Zododi_Ziraz.html"));
    });
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

// Every link and picture of every page points at a file the installation put there.
TEST_F(Help, InstalledGuideHasNoBrokenLinksOrPictures)
{
    installGuide();
    // Captures each href or src value up to a quote. A pure anchor, or a value holding a
    // #fragment, does not match and so is not checked.
    const QRegularExpression ref(QStringLiteral("(?:href|src)=\"([^\"#]+)\""));
    // The contents page at the top plus every page in guide/.
    QStringList pages{home.path() + QStringLiteral("Zododi_Ziraz.html")};
    for (const QFileInfo& f : QDir(home.path() + QStringLiteral("guide")).entryInfoList({QStringLiteral("*.html")}))
        pages << f.absoluteFilePath();
    ASSERT_GE(pages.size(), 2);
    int pictures = 0;
    for (const QString& page : pages) {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = ref.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Web addresses (http and https) are not files of the installation and are skipped.
            if (target.startsWith(QStringLiteral("http")))
                continue;
            // Counts the .png targets, so the test also proves the pages show at least one
            // picture.
            pictures += target.endsWith(QStringLiteral(".png"));
            // Each target is resolved against its own page's folder. For example,
            // ../Zododi_Ziraz.html from a guide page names the index.
            EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).dir().filePath(target)))
                << s(QFileInfo(page).fileName()) << " -> " << s(target);
        }
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(Help, VersionDialogShowsWhatTheProgramPrints)
{
    QProcess program;
    // Runs the built executable itself, so the dialog is compared with what the program prints,
    // within 30 seconds.
    program.start(QStringLiteral(KARUNEO_EXE), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QString printed = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(printed.startsWith(QStringLiteral("karuneo "))) << s(printed);
    // Drops the 8 characters of "karuneo ". For example, "karuneo 1.2.3" leaves "1.2.3".
    const QString version = printed.mid(8);
    ASSERT_FALSE(version.isEmpty());

    app::connectScreens(main(), dm());
    whileOpen<app::VersionDialog>(MenuItem::Version, [&](app::VersionDialog& v) {
        EXPECT_EQ(v.lblName->text(), QStringLiteral("カルネオ　フリー版"));
        EXPECT_EQ(v.lblVersion->text(), QStringLiteral("バージョン ") + version);
        // Each library with a version number read at run time.
        for (const char* lib : {"Qt", "SQLite", "ICU", "poppler"})
            EXPECT_TRUE(v.lblLibraries->text().contains(QRegularExpression(QString::fromLatin1(lib) + QStringLiteral(" \\d+\\.\\d+"))))
                << lib << ": " << s(v.lblLibraries->text());
        EXPECT_TRUE(v.lblLicense->text().contains(QStringLiteral("GPL-3.0-or-later")));
        EXPECT_TRUE(v.lblLicense->text().contains(QStringLiteral("LICENSE")));
    });

    // The licence the dialog names is the one shipped with the source.
    QFile license(QStringLiteral(KARUNEO_SOURCE_DIR "/LICENSE"));
    ASSERT_TRUE(license.open(QIODevice::ReadOnly));
    // The licence's title and version are expected within its first 400 bytes.
    const QByteArray head = license.read(400);
    EXPECT_TRUE(head.contains("GNU GENERAL PUBLIC LICENSE") && head.contains("Version 3")) << head.constData();
}

// ---------------------------------------------------------------- installing the guide

namespace {

QDateTime mtime(const QString& path) { return QFileInfo(path).lastModified(); }

// Creates the parent folders, writes the content and then stamps the modification time.
void writeFile(const QString& path, const QByteArray& content, const QDateTime& time)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();   // written out first, or the close would stamp the file with the current time
    // ReadWrite reopens without truncating; QFile's WriteOnly alone would empty the file again.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file reads as empty, so it never equals written content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(GuideInstall, CopiesMissingFilesReplacesOlderOnesAndKeepsNewerOnes)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/");
    const QString index = app::guideIndexPath(home);
    const QString page = home + QStringLiteral("guide/data.html");
    // Far older than any shipped copy, so that page must be replaced.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    // A year ahead, so the shipped copy is older and the file must stay.
    const QDateTime future = QDateTime::currentDateTime().addYears(1);

    struct Case {
        const char* name;
        QString path;
        QDateTime time;   // invalid: no file there before
        bool kept;
    };
    const Case cases[] = {
        {"missing index", index, {}, false},
        {"older page", page, old, false},
        {"newer index", index, future, true},
        {"newer page", page, future, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so only its own file exists beforehand.
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        if (c.time.isValid())
            writeFile(c.path, "<html>mine</html>", c.time);
        QString error;
        ASSERT_TRUE(app::installGuide(home, &error)) << s(error);
        EXPECT_TRUE(error.isEmpty());
        const QByteArray now = readFile(c.path);
        if (c.kept) {
            EXPECT_EQ(now, QByteArray("<html>mine</html>"));
        } else {
            // A replaced file holds the shipped HTML, not the mark, and can be written afterwards.
            EXPECT_TRUE(now.contains("<html")) << now.left(80).constData();
            EXPECT_NE(now, QByteArray("<html>mine</html>"));
            EXPECT_TRUE(QFileInfo(c.path).isWritable());
        }
        // Every shipped file is there afterwards, whatever was kept.
        for (const QString& f : app::shippedGuideFiles())
            EXPECT_TRUE(QFileInfo::exists(f == QStringLiteral("index.html") ? index : home + QStringLiteral("guide/") + f)) << s(f);
    }
}

TEST(GuideInstall, ASecondInstallationChangesNothing)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/");
    ASSERT_TRUE(app::installGuide(home));
    const QString index = app::guideIndexPath(home);
    // The copy's time is kept, so the marked file below has the same time as the shipped one.
    const QDateTime first = mtime(index);
    // Mark the copy: if it were copied again, the mark would go.
    writeFile(index, "<html>edited</html>", first);
    ASSERT_TRUE(app::installGuide(home));
    EXPECT_EQ(readFile(index), QByteArray("<html>edited</html>"));
}

TEST(GuideInstall, ReportsAFileItCannotWrite)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/");
    // A plain file where the pages' folder belongs.
    writeFile(home + QStringLiteral("guide"), "x", QDateTime::currentDateTime());
    QString error;
    // The install fails and names the file it could not create at the start of its message.
    EXPECT_FALSE(app::installGuide(home, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("ご利用案内のファイルを作成できません。"))) << s(error);
}

