/*
 * A dialog that edits the legend, description, line style, line width and colour of one tentative
 * curve slot. Prepare binds the slot and fills the controls, and must come before the other
 * handlers do anything. Leaving the style or width combo writes its code into the slot at once
 * through FieldExit and checkField. The colour button also writes into the slot at once. The
 * legend and description texts reach the slot only when the dialog is closed through btnClose.
 * After each change the sample glyph and the preview line are redrawn from the slot.
 */
#include "curves/CurveLegendDialog.h"

#include "analysis/ChartPainter.h"
#include "analysis/TentativeCurves.h"
#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/FieldExit.h"
#include "curves/SelectionControls.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace curves {

namespace {

// Logical size of the preview strip; the line is drawn at y = 4, the middle row of the 9 rows.
constexpr int previewWidth = 160;
constexpr int previewHeight = 9;

} // namespace

CurveLegendDialog::CurveLegendDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QK1051"));
    setWindowTitle(QStringLiteral("試行昇給曲線　凡例"));
    setFixedSize(496, 450);

    // Disabled, so it only shows the curve number that Prepare writes.
    txtName = placed<QLineEdit>(this, QStringLiteral("txtName"), QString(), QRect(24, 20, 160, 24));
    txtName->setEnabled(false);
    // The "＋" glyph is tinted with the slot's colour by showSample.
    lblSample = placed<QLabel>(this, QStringLiteral("lblSample"), QStringLiteral("＋"), QRect(200, 16, 40, 32));
    QFont big = lblSample->font();
    big.setPointSize(16);
    lblSample->setFont(big);

    placed<QLabel>(this, QStringLiteral("lblHanrei"), QStringLiteral("凡　　例"), QRect(24, 64, 80, 24));
    txtHanrei = placed<QLineEdit>(this, QStringLiteral("txtHanrei"), QString(), QRect(110, 64, 360, 24));
    txtHanrei->setMaxLength(40);
    placed<QLabel>(this, QStringLiteral("lblComment"), QStringLiteral("説　　明"), QRect(24, 100, 80, 24));
    txtComment = placed<QLineEdit>(this, QStringLiteral("txtComment"), QString(), QRect(110, 100, 360, 24));
    txtComment->setMaxLength(80);

    placed<QLabel>(this, QStringLiteral("lblSensyu"), QStringLiteral("曲線の種類"), QRect(24, 148, 80, 24));
    cmbSensyu = new QComboBox(this);
    cmbSensyu->setObjectName(QStringLiteral("cmbSensyu"));
    cmbSensyu->setGeometry(110, 148, 150, 24);
    cmbSensyu->setEditable(true);
    placed<QLabel>(this, QStringLiteral("lblSenhaba"), QStringLiteral("曲線の幅"), QRect(24, 184, 80, 24));
    cmbSenhaba = new QComboBox(this);
    cmbSenhaba->setObjectName(QStringLiteral("cmbSenhaba"));
    cmbSenhaba->setGeometry(110, 184, 80, 24);
    cmbSenhaba->setEditable(true);
    btnColor = placed<QPushButton>(this, QStringLiteral("btnColor"), QStringLiteral("カラー設定"), QRect(300, 148, 120, 28));

    placed<QLabel>(this, QStringLiteral("lblPreview"), QStringLiteral("見　　本"), QRect(24, 230, 80, 24));
    imgDisp = placed<QLabel>(this, QStringLiteral("imgDisp"), QString(), QRect(110, 238, previewWidth, previewHeight));
    lblNote = placed<QLabel>(this, QStringLiteral("lblNote"),
                             QStringLiteral("注意！　曲線幅が２以上の場合、曲線の種類は「実線」のみ有効です。"),
                             QRect(24, 280, 450, 48));
    lblNote->setWordWrap(true);
    lblNote->setStyleSheet(QStringLiteral("color: #B00000;"));

    btnAdd = placed<QPushButton>(this, QStringLiteral("btnAdd"), QStringLiteral("登　録"), QRect(254, 400, 100, 32));
    btnAdd->hide();
    btnClose = placed<QPushButton>(this, QStringLiteral("btnClose"), QStringLiteral("閉じる"), QRect(370, 400, 100, 32));
    // With no focus, clicking these buttons leaves focus on the entry field, so btnCloseClick can
    // still check that field. Without auto-default, Enter does not press them.
    for (QPushButton* b : {btnColor, btnClose}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }

    connect(btnColor, &QPushButton::clicked, this, &CurveLegendDialog::btnColorClick);
    connect(btnClose, &QPushButton::clicked, this, &CurveLegendDialog::btnCloseClick);
    // checkField decides whether leaving a watched combo is accepted.
    fieldExit_ = new master::FieldExit(this, [this](QWidget* f) { return checkField(f); });
    fieldExit_->watch(cmbSensyu);
    fieldExit_->watch(cmbSenhaba);
    app::installEnterMovesFocus(this);
}

// Only a pointer to slot is kept, so the slot must outlive the dialog's use of it. The combos are
// filled before their codes are selected.
void CurveLegendDialog::Prepare(int n, analysis::TentativeSlot& slot)
{
    slot_ = &slot;
    txtName->setText(QStringLiteral("曲線番号(") + QString::number(n) + QLatin1Char(')'));
    app::FillLineStyleCombo(cmbSensyu);
    // The width list is rebuilt on each Prepare as the items 1 to 5.
    cmbSenhaba->clear();
    for (int w = 1; w <= 5; ++w)
        cmbSenhaba->addItem(QString::number(w));
    showSample();
    txtHanrei->setText(slot.HANREI);
    txtComment->setText(slot.SETSUMEI);
    app::SelectComboCode(cmbSensyu, slot.style);
    app::SelectComboCode(cmbSenhaba, slot.width);
    drawPreview();
}

// An accepted code is stored in the slot at once. A rejected entry leaves the slot unchanged and
// returns false.
bool CurveLegendDialog::checkField(QWidget* field)
{
    // Before Prepare has bound a slot, every field is accepted.
    if (!slot_)
        return true;
    int code = 0;
    if (field == cmbSensyu) {
        if (!app::CheckCodeCombo(cmbSensyu, true, code, true, false))
            return false;
        slot_->style = code;
    } else if (field == cmbSenhaba) {
        if (!app::CheckCodeCombo(cmbSenhaba, true, code, true, false))
            return false;
        slot_->width = code;
    }
    // The preview is redrawn for every accepted field, including fields other than the two combos.
    drawPreview();
    return true;
}

void CurveLegendDialog::showSample()
{
    QPalette pal = lblSample->palette();
    pal.setColor(QPalette::WindowText, slot_ ? slot_->color : QColor(Qt::black));
    lblSample->setPalette(pal);
}

// The pixmap is sized in device pixels. With a ratio of 2 it is 320 × 18, while drawing still uses
// the logical 160 × 9.
QPixmap CurveLegendDialog::preview() const
{
    // At the screen's device pixels, so the line is as sharp as the text around it.
    const qreal ratio = devicePixelRatio();
    QPixmap pix(qRound(previewWidth * ratio), qRound(previewHeight * ratio));
    pix.setDevicePixelRatio(ratio);
    pix.fill(palette().color(QPalette::Window));
    QPainter p(&pix);
    // A 5-pixel white stroke is drawn under the curve's pen as its backing. With width 0 the
    // preview shows only this stroke.
    p.setPen(QPen(Qt::white, 5));
    p.drawLine(0, 4, previewWidth, 4);
    if (slot_ && slot_->width != 0) {
        p.setPen(analysis::qtPen(slot_->color, slot_->style, slot_->width));
        p.drawLine(0, 4, previewWidth, 4);
    }
    return pix;
}

void CurveLegendDialog::drawPreview()
{
    imgDisp->setPixmap(preview());
}

void CurveLegendDialog::btnColorClick()
{
    // Does nothing before Prepare. A cancelled colour dialog leaves the colour as it was.
    if (!slot_)
        return;
    const std::optional<QColor> chosen = platform::dialogs().chooseColor(slot_->color);
    if (!chosen)
        return;
    slot_->color = *chosen;
    showSample();
    drawPreview();
}

void CurveLegendDialog::btnCloseClick()
{
    // If the focused field is rejected, the dialog stays open and nothing is written. Style, width
    // and colour were already stored, so closing any other way keeps them but drops the text
    // edits.
    if (!fieldExit_->checkFocused())
        return;
    if (slot_) {
        slot_->HANREI = txtHanrei->text();
        slot_->SETSUMEI = txtComment->text();
    }
    accept();
}

} // namespace curves
