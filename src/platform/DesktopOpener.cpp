#include "platform/DesktopOpener.h"

#include <QDesktopServices>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

QList<QPointer<QProcess>>& running()
{
    static QList<QPointer<QProcess>> openers;
    return openers;
}

} // namespace

void openWithDesktop(const QString& path, std::function<void()> failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            failed();
        return;
    }
    // No parent: the process object lives until the opener ends, even past the window that asked,
    // and is never destroyed while the opener runs (which would kill it).
    auto* p = new QProcess;
    p->setProgram(opener);
    p->setArguments({path});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed();
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;   // a crash is reported by finished
        failed();
        p->deleteLater();
    });
    running().removeAll(nullptr);
    running().append(p);
    p->start();
}

void waitForDesktopOpeners()
{
    for (const QPointer<QProcess>& p : running())
        if (p && p->state() != QProcess::NotRunning)
            p->waitForFinished(-1);
    running().removeAll(nullptr);
}

} // namespace platform
