/*
 * Builds the analysis result window as a top-level, always-on-top widget holding a yellow panel of
 * eight rows. Each row has a narrow title label and a wide caption label, and fill sets all of
 * them from an AnalysisWindowTexts. A mouse press closes the window, whether it lands on the
 * window itself (mousePressEvent) or on the panel or a label, which the window watches through its
 * own event filter.
 */
#include "analysis/AnalysisResultWindow.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace analysis {

namespace {
constexpr int rowHeight = 24;
constexpr int titleWidth = 96;
constexpr int captionWidth = 640;
}

AnalysisResultWindow::AnalysisResultWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QK1102"));
    setWindowTitle(QStringLiteral("分析評価結果"));
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    setFont(f);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    Panel1->setPalette(pal);
    Panel1->setAutoFillBackground(true);
    // The panel is 8 + 96 + 640 + 8 = 752 px wide and 8 + 8 · 24 + 8 = 208 px high.
    const int width = 8 + titleWidth + captionWidth + 8;
    const int height = 8 + 8 * rowHeight + 8;
    Panel1->setGeometry(4, 4, width, height);
    for (int i = 0; i < 8; ++i) {
        auto* t = new QLabel(Panel1);
        // Object names run labTitle1..labTitle8 and Caption1..Caption8, one-based, while the
        // arrays are zero-based.
        t->setObjectName(QStringLiteral("labTitle%1").arg(i + 1));
        t->setGeometry(8, 8 + i * rowHeight, titleWidth, rowHeight);
        auto* c = new QLabel(Panel1);
        c->setObjectName(QStringLiteral("Caption%1").arg(i + 1));
        c->setGeometry(8 + titleWidth, 8 + i * rowHeight, captionWidth, rowHeight);
        labTitle[size_t(i)] = t;
        Caption[size_t(i)] = c;
    }
    // A click on the panel or on any of its texts closes the window.
    Panel1->installEventFilter(this);
    for (size_t i = 0; i < 8; ++i) {
        labTitle[i]->installEventFilter(this);
        Caption[i]->installEventFilter(this);
    }
    // The window is fixed 8 px larger than the panel each way (760 × 216), which leaves the
    // panel's 4 px offset free on both sides.
    setFixedSize(width + 8, height + 8);
}

void AnalysisResultWindow::fill(const AnalysisWindowTexts& texts)
{
    for (size_t i = 0; i < 8; ++i) {
        labTitle[i]->clear();
        Caption[i]->clear();
        labTitle[i]->setText(texts.titles[i]);
        Caption[i]->setText(texts.captions[i]);
    }
}

bool AnalysisResultWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A press on any watched object is consumed before the label sees it; every other event goes
    // on to the base filter.
    if (event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AnalysisResultWindow::mousePressEvent(QMouseEvent*)
{
    close();
}

} // namespace analysis
