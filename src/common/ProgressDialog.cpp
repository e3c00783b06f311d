/*
 * Builds the modal progress window and decides, at each step the work reports, whether to show it,
 * redraw it and take input. The constructor lays out the label, bar, count and 中止 button. step
 * reads two timers and a cancel flag: one timer starts at the first step and delays showing, the
 * other restarts at each event pump to throttle it, and the flag is set by the button or by
 * reject. update turns done and total into a bar value out of 1000 and a count text.
 */
#include "common/ProgressDialog.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// Events are handled at most this often while the work goes on.
constexpr qint64 kPumpMs = 50;

// Groups digits the Japanese way, so 1234567 reads "1,234,567".
QString count(qint64 n) { return QLocale(QLocale::Japanese).toString(n); }

} // namespace

ProgressDialog::ProgressDialog(QWidget* parent, const QString& caption, int showAfterMs)
    : QDialog(parent)
    , showAfterMs_(showAfterMs)
{
    setObjectName(QStringLiteral("ProgressDialog"));
    setWindowTitle(caption.isEmpty() ? platform::appTitle() : caption);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowContextHelpButtonHint);

    labWork = new QLabel(this);
    labWork->setObjectName(QStringLiteral("labWork"));
    barProgress = new QProgressBar(this);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    barProgress->setRange(0, 1000);
    barProgress->setTextVisible(false);
    barProgress->setMinimumWidth(320);
    labCount = new QLabel(this);
    labCount->setObjectName(QStringLiteral("labCount"));
    labCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnCancel = new QPushButton(QStringLiteral("中止"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(labWork);
    main->addWidget(barProgress);
    main->addWidget(labCount);
    main->addLayout(buttons);
    // The size is fixed to the layout's hint, so the window keeps one size while the count text
    // changes.
    setFixedSize(sizeHint());

    connect(btnCancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

void ProgressDialog::setLabel(const QString& text)
{
    labWork->setText(text);
}

// QDialog::reject is not called, so the window stays up until the work returns; only the flag is
// set, and the next step answers false.
void ProgressDialog::reject()
{
    cancelled_ = true;
}

void ProgressDialog::update(qint64 done, qint64 total)
{
    if (total > 0) {
        barProgress->setRange(0, 1000);
        // The bar counts in thousandths: 250 of 1000 gives 250, 1 of 3 gives 333, and a done above
        // total is held at 1000.
        barProgress->setValue(int(qBound(qint64(0), done * 1000 / total, qint64(1000))));
        labCount->setText(count(done) + QStringLiteral(" / ") + count(total));
    } else {
        barProgress->setRange(0, 0);   // moving bar: the total is not known
        labCount->setText(count(done) + QStringLiteral(" 件"));
    }
}

bool ProgressDialog::step(qint64 done, qint64 total)
{
    if (cancelled_)
        return false;
    if (!started_.isValid())
        started_.start();   // the work starts with its first step (a question may come before)
    // Within 50 ms of the last pump the step returns at once, without touching any widget or
    // event.
    if (pumped_.isValid() && pumped_.elapsed() < kPumpMs)
        return true;
    pumped_.start();
    // The delay counts from the first step, not from construction, so a question asked before the
    // work does not use it up.
    if (!isVisible() && started_.elapsed() >= showAfterMs_) {
        btnCancel->setCursor(Qt::ArrowCursor);
        show();
        raise();
    }
    if (isVisible()) {
        update(done, total);
        // Redraws everything and takes 中止; the modality keeps the other windows from input.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        // While hidden the program keeps painting, but clicks and keys wait until the window is
        // up.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Read again because the events just handled may have delivered a click on 中止.
    return !cancelled_;
}

} // namespace app
