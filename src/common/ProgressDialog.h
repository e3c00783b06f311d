#pragma once
// The progress of a long operation, in the program's style: a small modal window with what is
// being done, a bar and the button 中止. It is the platform::Progress the core computations report
// to, so a screen makes one and passes it on:
//
//     app::ProgressDialog progress(this, QStringLiteral("グループ別社員賃金レポート"));
//     if (printGroupReport(dm_, writer, kind_, range, progress)) ...
//
// It appears only when the work lasts longer than showAfterMs (half a second) from its first
// step, so short work shows nothing. While it is up the other windows take no input, but they redraw and 中止 (or
// Escape, or closing the window) is taken at the next step: steps handle the pending events at
// most every 50 ms, so stepping for every row costs nothing. After a cancel every step answers
// false and the computation undoes its work.

#include "platform/Progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace app {

class ProgressDialog : public QDialog, public platform::Progress {
    Q_OBJECT
public:
    ProgressDialog(QWidget* parent, const QString& caption, int showAfterMs = 500);

    QLabel* labWork = nullptr;      // what is being done
    QProgressBar* barProgress = nullptr;
    QLabel* labCount = nullptr;     // "1,234 / 100,000" or "1,234 件" when the total is unknown
    QPushButton* btnCancel = nullptr;   // 中止

    void setLabel(const QString& text) override;
    bool step(qint64 done, qint64 total) override;
    bool cancelled() const override { return cancelled_; }

    // Escape and the window's close button cancel as 中止 does.
    void reject() override;

private:
    void update(qint64 done, qint64 total);

    int showAfterMs_;
    bool cancelled_ = false;
    QElapsedTimer started_;
    QElapsedTimer pumped_;
};

// Runs work(progress) under a progress dialog with the caption and label given, and returns what
// the work returns; the dialog is gone when it returns.
template <class Work>
auto runWithProgress(QWidget* parent, const QString& caption, const QString& label, Work&& work)
{
    ProgressDialog progress(parent, caption);
    progress.setLabel(label);
    return work(static_cast<platform::Progress&>(progress));
}

// What the analysis screens show while they select the employees and write the plot rows.
inline QString plotRowsLabel() { return QStringLiteral("グラフのデータを作成しています。"); }

} // namespace app
