/*
 * A modal preview of the PDF named by the current DataModule's PreviewFile, rendered one page at a
 * time with Poppler into a label inside a scroll area. Each non-spontaneous show queues
 * FormActivate, which loads the document, resets the page scroll bar and labels, renders page 1
 * and widens the window when needed. The page scroll bar and the zoom slider re-render through
 * showPage. Printing passes the kept QPrinter through the print dialog, turns its choices into a
 * PrintRequest and hands the file to printPdf. done() releases the document and deletes the file,
 * whatever way the dialog is closed.
 */
#include "reports/PrintPreviewDialog.h"

#include "common/ProgressDialog.h"
#include "data/DataModule.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "reports/PrintJob.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>
#include <poppler-qt6.h>

namespace reports {

namespace {

QString previewFile()
{
    // Empty when no data module is current; FormActivate then reports a missing file and done()
    // has nothing to delete.
    return data::DataModule::hasCurrent() ? data::DataModule::current().state.PreviewFile : QString();
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(QWidget* parent)
    : QDialog(parent)
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("印刷プレピュー"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Starts maximized; fitWindowToPage acts only when the window was not actually maximized.
    setWindowState(Qt::WindowMaximized);

    labPage = new QLabel(this);
    labPage->setObjectName(QStringLiteral("labPage"));
    labPage->setMinimumWidth(90);
    cmdPage = new QScrollBar(Qt::Horizontal, this);
    cmdPage->setObjectName(QStringLiteral("cmdPage"));
    cmdPage->setPageStep(1);
    cmdPage->setMinimumWidth(200);
    labZoom = new QLabel(this);
    labZoom->setObjectName(QStringLiteral("labZoom"));
    labZoom->setMinimumWidth(90);
    cmdZoom = new QSlider(Qt::Horizontal, this);
    cmdZoom->setObjectName(QStringLiteral("cmdZoom"));
    // Slider positions 1..6 map to 25..150 percent through zoomPercent's factor of 25; position 4
    // starts at 100%.
    cmdZoom->setRange(1, 6);
    cmdZoom->setPageStep(1);
    cmdZoom->setValue(4);
    cmdZoom->setTickPosition(QSlider::TicksBelow);
    cmdZoom->setTickInterval(1);
    cmdZoom->setFixedWidth(150);
    cmdPrint = new QPushButton(QStringLiteral("印刷(&P)"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdPrint->setAutoDefault(false);
    cmdClose->setAutoDefault(false);

    pageView = new QLabel;
    pageView->setObjectName(QStringLiteral("pageView"));
    pageView->setAlignment(Qt::AlignCenter);
    PView = new QScrollArea(this);
    PView->setObjectName(QStringLiteral("PView"));
    PView->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PView->setBackgroundRole(QPalette::Dark);
    PView->setWidget(pageView);
    // Not resizable, so the label keeps the rendered page's size and the scroll area scrolls it.
    PView->setWidgetResizable(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(labPage);
    bar->addWidget(cmdPage, 1);
    bar->addSpacing(16);
    bar->addWidget(labZoom);
    bar->addWidget(cmdZoom);
    bar->addSpacing(16);
    bar->addWidget(cmdPrint);
    bar->addWidget(cmdClose);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addLayout(bar);
    main->addWidget(PView, 1);
    resize(900, 700);

    connect(cmdZoom, &QSlider::valueChanged, this, &PrintPreviewDialog::cmdZoomChange);
    connect(cmdPage, &QScrollBar::valueChanged, this, &PrintPreviewDialog::cmdPageScroll);
    connect(cmdPrint, &QPushButton::clicked, this, &PrintPreviewDialog::cmdPrintClick);
    connect(cmdClose, &QPushButton::clicked, this, &PrintPreviewDialog::cmdCloseClick);
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

int PrintPreviewDialog::pageCount() const
{
    return doc_ ? doc_->numPages() : 0;
}

int PrintPreviewDialog::zoomPercent() const
{
    return cmdZoom->value() * 25;
}

void PrintPreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per showing, after the window is on the screen; a window restored from the task bar
    // (a spontaneous show) keeps its page and zoom.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(this, &PrintPreviewDialog::FormActivate, Qt::QueuedConnection);
}

void PrintPreviewDialog::FormActivate()
{
    // The queued call can arrive after the window has closed again; in that case nothing is
    // loaded.
    if (!isVisible())
        return;
    const QString file = previewFile();
    if (file.isEmpty() || !QFile::exists(file)) {
        platform::dialogs().warning(QDir::toNativeSeparators(file) + QStringLiteral("が見つかりません"),
                                    platform::appTitle());
        close();
        return;
    }

    platform::BusyCursor busy;
    doc_ = Poppler::Document::load(file);
    // A password-locked document is handled like one that cannot be read.
    if (doc_ && doc_->isLocked())
        doc_.reset();
    if (doc_) {
        doc_->setRenderHint(Poppler::Document::Antialiasing);
        doc_->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    const int pages = pageCount();
    labZoom->setText(QStringLiteral("拡大率%1%").arg(zoomPercent()));
    labPage->setText(QStringLiteral("頁 %1/%2").arg(pages > 0 ? 1 : 0).arg(pages));
    {
        // A document without pages (or one that cannot be read) shows an empty view.
        const QSignalBlocker block(cmdPage);
        // Signals are blocked so that setting page 1 does not render before the showPage call
        // below. The range never drops below 1..1.
        cmdPage->setRange(1, qMax(1, pages));
        cmdPage->setValue(1);
    }
    cmdPage->setEnabled(pages > 1);
    cmdPrint->setEnabled(pages > 0);
    showPage();
    fitWindowToPage();
    // The busy cursor ends before the warning, so the message box does not appear under a wait
    // cursor.
    busy.end();
    if (!doc_)
        platform::dialogs().warning(QDir::toNativeSeparators(file) + QStringLiteral("を開くことができません"),
                                    platform::appTitle());
}

void PrintPreviewDialog::fitWindowToPage()
{
    // A window the window manager did not maximize (or no window manager at all) is widened, as far
    // as the screen allows, until the page at the chosen zoom is whole across: a wage table's last
    // column is never hidden behind the scroll bar on first sight.
    if (isMaximized() || isFullScreen() || pageView->pixmap().isNull())
        return;
    // When the vertical scroll bar is not shown yet, room is kept for its width; a visible one is
    // already outside the viewport.
    const int scrollBar = PView->verticalScrollBar()->isVisible() ? 0 : PView->verticalScrollBar()->sizeHint().width();
    // Example: a page 820 px wide, no scroll bar yet (16 px) and a viewport of 780 gives missing
    // 56, so the window grows by 56.
    const int missing = pageView->width() + scrollBar - PView->viewport()->width();
    if (missing <= 0)
        return;
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    int wanted = width() + missing;
    if (available.isValid())
        wanted = qMin(wanted, available.width() - (frameGeometry().width() - width()));
    if (wanted <= width())
        return;
    resize(wanted, height());
    if (available.isValid() && frameGeometry().right() > available.right())
        move(qMax(available.left(), x() - (frameGeometry().right() - available.right())), y());
}

void PrintPreviewDialog::showPage()
{
    const int index = cmdPage->value() - 1;
    // Covers no document, a document with no pages, and a scroll bar value outside the page range.
    if (!doc_ || index < 0 || index >= doc_->numPages()) {
        pageView->clear();
        pageView->resize(0, 0);
        return;
    }
    const std::unique_ptr<Poppler::Page> page(doc_->page(index));
    // Rendered at the screen's device pixels, so that a page is as sharp at two device pixels per
    // point as at one and keeps its size in points.
    const qreal ratio = devicePixelRatio();
    // Example: 96 logical dpi at 100% zoom and a ratio of 2 renders at 192 dpi, which is shown at
    // its 96 dpi size in logical pixels.
    const double dpi = logicalDpiX() * zoomPercent() / 100.0;
    QImage image = page ? page->renderToImage(dpi * ratio, dpi * ratio) : QImage();
    image.setDevicePixelRatio(ratio);
    pageView->setPixmap(QPixmap::fromImage(std::move(image)));
    // adjustSize fits the label to the pixmap, so the scroll area shows scroll bars for a page
    // larger than the view.
    pageView->adjustSize();
}

void PrintPreviewDialog::cmdZoomChange()
{
    labZoom->setText(QStringLiteral("拡大率%1%").arg(zoomPercent()));
    platform::BusyCursor busy;
    showPage();
}

void PrintPreviewDialog::cmdPageScroll()
{
    // The maximum is the page count, or 1 for a document without pages.
    labPage->setText(QStringLiteral("頁 %1/%2").arg(cmdPage->value()).arg(cmdPage->maximum()));
    platform::BusyCursor busy;
    showPage();
}

void PrintPreviewDialog::cmdPrintClick()
{
    const int pages = pageCount();
    // Without a readable document that has pages there is nothing to print; doc_ is dereferenced
    // below only after this check.
    if (pages == 0)
        return;
    QPrinter& p = *printer_;
    // Each print starts from A4 portrait, one copy and all pages. The print dialog may change
    // these, and the kept QPrinter carries the chosen printer into the next print.
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    p.setFullPage(true);
    p.setCopyCount(1);
    p.setFromTo(1, pages);
    p.setPrintRange(QPrinter::AllPages);
    // The document's own Title becomes the job name; the window title is used when the document
    // has none.
    const QString title = doc_->info(QStringLiteral("Title"));
    p.setDocName(title.isEmpty() ? windowTitle() : title);
    if (!platform::dialogs().setupPrinter(p))
        return;   // cancelled by the user: no error
    QString why;
    if (printDocument(&why) == PrintOutcome::Failed)
        platform::dialogs().warning(QStringLiteral("印刷処理でエラーが発生しました。") + (why.isEmpty() ? QString() : u'\n' + why),
                                    platform::appTitle());
}

PrintRequest printRequest(const QPrinter& p, int pages)
{
    PrintRequest r;
    // A print-to-file choice is a PdfFormat printer, and its file name sends printPdf to
    // writeToFile.
    if (p.outputFormat() == QPrinter::PdfFormat)
        r.outputFile = p.outputFileName();
    r.printer = p.printerName();
    r.title = p.docName();
    r.copies = p.copyCount();
    r.collate = p.collateCopies();
    // Only a PageRange choice with a positive start becomes a range, clamped to the document.
    // Example: with 5 pages, a dialog range of 2..0 gives 2..5, and 3..9 gives 3..5.
    if (p.printRange() == QPrinter::PageRange && p.fromPage() > 0) {
        r.fromPage = qMax(1, p.fromPage());
        r.toPage = qMin(pages, p.toPage() > 0 ? p.toPage() : pages);
    }
    return r;
}

PrintOutcome PrintPreviewDialog::printDocument(QString* error)
{
    // The document itself goes to the print system (or to the file): nothing is drawn again.
    app::ProgressDialog progress(this, QStringLiteral("印刷"));
    progress.setLabel(QStringLiteral("印刷データを送っています。"));
    return printPdf(previewFile(), printRequest(*printer_, pageCount()), progress, error);
}

void PrintPreviewDialog::cmdCloseClick()
{
    close();
}

void PrintPreviewDialog::done(int result)
{
    pageView->clear();
    doc_.reset();
    const QString file = previewFile();
    // previewFile() is read again here, so the file deleted is the one PreviewFile names at the
    // moment of closing.
    if (!file.isEmpty())
        QFile::remove(file);
    QDialog::done(result);
}

} // namespace reports
