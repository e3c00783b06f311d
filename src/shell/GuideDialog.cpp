/*
 * Builds the modal window that shows the guide's HTML pages, and the menu command that opens it.
 * The constructor fixes indexPath_ from the program folder and wires the buttons: Back follows the
 * browser's history, Contents reloads the first page, and Close accepts the dialog. runGuideDialog
 * calls showIndex before exec. If the first page is absent, it shows a message naming the expected
 * path and never opens the window.
 */
#include "shell/GuideDialog.h"

#include "platform/Dialogs.h"
#include "shell/GuideInstall.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace app {

GuideDialog::GuideDialog(const QString& programDir, QWidget* parent)
    : QDialog(parent), indexPath_(guideIndexPath(programDir))
{
    setObjectName(QStringLiteral("frmGuide"));
    setWindowTitle(QStringLiteral("ご利用案内"));
    resize(820, 640);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->setOpenExternalLinks(true);   // http(s) links leave the program; file links stay here
    btnBack = new QPushButton(QStringLiteral("戻る"), this);
    btnIndex = new QPushButton(QStringLiteral("目次"), this);
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    // Back starts disabled. The backwardAvailable connection below enables it once a second page
    // has been visited and disables it again at the start of the history.
    btnBack->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBack);
    buttons->addWidget(btnIndex);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Browser);
    layout->addLayout(buttons);

    connect(Browser, &QTextBrowser::backwardAvailable, btnBack, &QPushButton::setEnabled);
    connect(btnBack, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(btnIndex, &QPushButton::clicked, this, [this] { showIndex(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

bool GuideDialog::showIndex()
{
    // Checked here so a missing guide is reported to the caller instead of showing an empty
    // browser.
    if (!QFileInfo::exists(indexPath_))
        return false;
    // Loading through a local file URL lets the relative links in the page resolve against its
    // folder, so the pages under guide/ open in this browser.
    Browser->setSource(QUrl::fromLocalFile(indexPath_));
    return true;
}

void runGuideDialog(const QString& programDir, QWidget* parent)
{
    // Lives on the stack for the one modal run. The window is never created visibly when the index
    // is absent.
    GuideDialog guide(programDir, parent);
    if (!guide.showIndex()) {
        platform::dialogs().information(QStringLiteral("ご利用案内が見つかりません。") + QDir::toNativeSeparators(guide.indexPath())
                                            + QStringLiteral("\n「karuneo --init」で作り直すことができます。"),
                                        platform::appTitle());
        return;
    }
    guide.exec();
}

} // namespace app
