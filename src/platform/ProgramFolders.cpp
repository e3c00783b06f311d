/*
 * Builds the program's folder set from a home path, creates any missing folders, shortens paths
 * for display with "~", and resolves stored relative names to real files only when they stay
 * inside a given folder. forHome normalises the home once, so every other folder is built by plain
 * appending. canonicalInside compares canonical paths, so ".." and symbolic links cannot lead out
 * of the folder.
 */
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString withSlash(const QString& dir)
{
    // A trailing "/" makes prefix tests exact: "/x/Picture/" does not match "/x/Picture2/...".
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

QString ProgramFolders::defaultHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/karuneo");
}

QString displayPath(const QString& path)
{
    const QString home = QDir::cleanPath(QDir::homePath());
    // cleanPath drops a trailing "/", so it is put back and a folder still shows as one:
    // "/home/u/x/" gives "~/x/".
    const QString clean = QDir::cleanPath(path) + (path.endsWith(u'/') ? QStringLiteral("/") : QString());
    // A home of "/" (length 1) is skipped; otherwise every path would be shown starting with "~".
    if (home.length() > 1 && (clean == home || clean.startsWith(home + u'/')))
        return QDir::toNativeSeparators(QStringLiteral("~") + clean.mid(home.length()));
    return QDir::toNativeSeparators(path);
}

ProgramFolders ProgramFolders::forHome(const QString& home)
{
    const QString base = home.isEmpty() ? defaultHome() : home;
    ProgramFolders f;
    // A relative home such as "data" is made absolute against the current directory, and cleanPath
    // removes "." and "..".
    f.programDir = withSlash(QDir::cleanPath(QFileInfo(base).absoluteFilePath()));
    f.dataDir = f.programDir + QStringLiteral("DATA/");
    f.csvDir = f.programDir + QStringLiteral("CSV/");
    f.reportDir = f.programDir + QStringLiteral("Report/");
    f.pictureDir = f.programDir + QStringLiteral("Picture/");
    return f;
}

bool ProgramFolders::ensureFolders(QString* error) const
{
    for (const QString& dir : {programDir, dataDir, csvDir, reportDir, pictureDir}) {
        // mkpath is also false when a plain file stands where the folder should be.
        if (!QDir().mkpath(dir)) {
            if (error)
                *error = QStringLiteral("フォルダ「%1」を作成できません。").arg(QDir::toNativeSeparators(dir));
            return false;
        }
    }
    if (error)
        error->clear();
    return true;
}

std::optional<QString> canonicalInside(const QString& folder, const QString& relativeName)
{
    QString name = relativeName;
    name.replace(u'\\', u'/');
    // A name of only spaces is refused before any lookup.
    if (name.trimmed().isEmpty())
        return std::nullopt;

    // The root is made canonical too, so a folder reached through a link still matches the
    // resolved target's prefix.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;   // the folder itself does not exist

    // An absolute name stays absolute here; it is accepted only if it too resolves inside.
    const QFileInfo target(QDir(root).filePath(name));
    const QString resolved = target.canonicalFilePath();   // empty when missing or a dangling link
    // isFile refuses folders, e.g. "." resolving to the root itself.
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return std::nullopt;
    // "../Picture2/a.jpg" under "/x/Picture" resolves to "/x/Picture2/a.jpg" and fails this test.
    if (!resolved.startsWith(withSlash(root)))
        return std::nullopt;
    return resolved;
}

} // namespace platform
