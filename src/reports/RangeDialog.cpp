/*
 * A base dialog for reports chosen by three from-to ranges: plot mark, grade and work form, each a
 * pair of non-editable combo boxes. A derived report calls FillLists to load the items and
 * checkedSelection on print to read and validate the ranges. It calls loadSharedTables before
 * building and showPreview afterwards. The derived dialog connects the print button itself, while
 * 閉じる rejects.
 */
#include "reports/RangeDialog.h"

#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "platform/Dialogs.h"
#include "reports/PrintPreviewDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

RangeDialog::RangeDialog(data::DataModule& dm, PrintPreviewDialog* preview, QWidget* parent)
    : QDialog(parent), dm_(dm), preview_(preview)
{
    setModal(true);
    auto list = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromUtf8(name));
        box->setEditable(false);   // only the items can be chosen
        box->setMinimumWidth(150);
        box->setMaxVisibleItems(12);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return box;
    };
    cmbMarkSTart = list("cmbMarkSTart");
    cmbMarkEnd = list("cmbMarkEnd");
    cmbTokyuSTart = list("cmbTokyuSTart");
    cmbTokyuEnd = list("cmbTokyuEnd");
    cmbSalaryStart = list("cmbSalaryStart");
    cmbSalaryEnd = list("cmbSalaryEnd");

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    // Each row puts a caption, the start box, a ～ and the end box in columns 0..3; columns 1 and 3
    // share the extra width.
    const struct {
        const char* caption;
        QComboBox* start;
        QComboBox* end;
    } rows[] = {
        {"マーク", cmbMarkSTart, cmbMarkEnd},
        {"等　級", cmbTokyuSTart, cmbTokyuEnd},
        {"就労形態", cmbSalaryStart, cmbSalaryEnd},
    };
    int r = 0;
    for (const auto& row : rows) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), this);
        label->setBuddy(row.start);
        grid->addWidget(label, r, 0);
        grid->addWidget(row.start, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("～"), this), r, 2, Qt::AlignCenter);
        grid->addWidget(row.end, r, 3);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    btnPrint = makeButton("btnPrint", QStringLiteral("印　刷"));
    btnClose = makeButton("btnClose", QStringLiteral("閉じる"));
    connect(btnClose, &QPushButton::clicked, this, &RangeDialog::btnCloseClick);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    buttons_->addWidget(btnPrint);
    buttons_->addWidget(btnClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 18, 18, 14);
    outer->setSpacing(14);
    outer->addLayout(grid);
    outer->addStretch(1);
    outer->addLayout(buttons_);

    setTabOrder(cmbMarkSTart, cmbMarkEnd);
    setTabOrder(cmbMarkEnd, cmbTokyuSTart);
    setTabOrder(cmbTokyuSTart, cmbTokyuEnd);
    setTabOrder(cmbTokyuEnd, cmbSalaryStart);
    setTabOrder(cmbSalaryStart, cmbSalaryEnd);
    app::installEnterMovesFocus(this);
    setFixedSize(443, 235);
}

QPushButton* RangeDialog::makeButton(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setMinimumSize(88, 30);
    return b;
}

void RangeDialog::FillLists()
{
    const data::AppState& st = dm_.state;
    QStringList marks;
    // Only the marks the company has defined (no != 0) are offered, followed by the not-specified
    // item. An undefined slot leaves a gap in the numbering but not in the list.
    for (int n = 1; n <= 9; ++n)
        if (st.CompanyMarks[size_t(n - 1)].no != 0)
            marks << app::MarkItemText(n);
    marks << app::notSpecifiedItem();
    for (QComboBox* box : {cmbMarkSTart, cmbMarkEnd}) {
        box->clear();
        box->addItems(marks);
    }
    app::FillGradeCombo(cmbTokyuSTart);
    app::FillGradeCombo(cmbTokyuEnd);
    // Work forms of the current company and year, shown as "SALARYID : SALARYNAME" in ID order.
    const QString sql = QStringLiteral("select SALARYID || ' : ' || SALARYNAME as COMBNAME from SALARYNAME where  KCO  = ")
                        + st.CurrentCompany.KCO + QStringLiteral(" and Nendo  = ") + st.CurrentCompany.NENDO
                        + QStringLiteral(" order by SALARYID");
    for (QComboBox* box : {cmbSalaryStart, cmbSalaryEnd}) {
        app::FillComboFromSql(sql, box, false);
        // The not-specified item comes last in each list, after the real items, as it does for the
        // marks.
        box->addItem(app::notSpecifiedItem());
    }
    // Index -1 leaves every box showing no choice until the user picks one.
    for (QComboBox* box : {cmbMarkSTart, cmbMarkEnd, cmbTokyuSTart, cmbTokyuEnd, cmbSalaryStart, cmbSalaryEnd})
        box->setCurrentIndex(-1);
}

SelectionRange RangeDialog::selection() const
{
    SelectionRange r;
    // The start and end readers differ only in which of normalizeStart or normalizeEnd they pass
    // the code and text through.
    const auto start = [](QComboBox* box, int& code, QString& text) {
        code = app::ComboCode(box);
        text = app::ComboName(box);
        normalizeStart(code, text);
    };
    const auto end = [](QComboBox* box, int& code, QString& text) {
        code = app::ComboCode(box);
        text = app::ComboName(box);
        normalizeEnd(code, text);
    };
    start(cmbMarkSTart, r.markStart, r.markStartText);
    end(cmbMarkEnd, r.markEnd, r.markEndText);
    start(cmbTokyuSTart, r.gradeStart, r.gradeStartText);
    end(cmbTokyuEnd, r.gradeEnd, r.gradeEndText);
    start(cmbSalaryStart, r.formStart, r.formStartText);
    end(cmbSalaryEnd, r.formEnd, r.formEndText);
    return r;
}

std::optional<SelectionRange> RangeDialog::checkedSelection() const
{
    const SelectionRange r = selection();
    // An empty message means the ranges passed the check.
    const QString message = checkSelectionRange(r);
    if (message.isEmpty())
        return r;
    platform::dialogs().information(message, platform::appTitle());
    // Focus goes to the start box of the row the message names first: マーク, 等級, and otherwise the
    // work form row.
    QComboBox* box = message.startsWith(QStringLiteral("マーク")) ? cmbMarkSTart
                     : message.startsWith(QStringLiteral("等級")) ? cmbTokyuSTart
                                                                   : cmbSalaryStart;
    box->setFocus();
    return std::nullopt;
}

void RangeDialog::loadSharedTables()
{
    // Called before each print, so the report builders read the tables as they are now.
    app::LoadBandTable();
    app::LoadMatrixTable();
    app::LoadEvaluationSymbols();
}

void RangeDialog::showPreview()
{
    // There is no preview without a preview dialog, or when the report left PreviewFile empty, as
    // after a cancel or when there was nothing to print.
    if (preview_ && !dm_.state.PreviewFile.isEmpty())
        preview_->exec();
}

void RangeDialog::btnCloseClick() { reject(); }

} // namespace reports
