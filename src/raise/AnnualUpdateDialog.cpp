/*
 * Runs the annual update screen. Each time the screen is shown, Prepare lists the companies of the
 * open year. Leaving the year box, which eventFilter watches, checks the year and lists that
 * year's companies; a refused year empties the list and pulls the focus back. listedYear_ records
 * which year the company list belongs to. btnAddClick refills the list when the typed year differs
 * from it, then runs AnnualUpdate under a progress dialog and reports the outcome.
 */
#include "raise/AnnualUpdateDialog.h"

#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/ProgressDialog.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/Dialogs.h"
#include "raise/AnnualUpdate.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace salary {

namespace {

void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }

} // namespace

AnnualUpdateDialog::AnnualUpdateDialog(data::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TQK3030"));
    setWindowTitle(QStringLiteral("年次更新"));
    setModal(true);

    cmbNendo = new QComboBox(this);
    cmbNendo->setObjectName(QStringLiteral("cmbNendo"));
    cmbNendo->setEditable(true);
    cmbNendo->setInsertPolicy(QComboBox::NoInsert);
    // At most six characters can be typed; checkedYear still decides whether the number is a
    // usable year.
    cmbNendo->lineEdit()->setMaxLength(6);
    cmbNendo->setFixedWidth(90);
    cmbCorpName = new QComboBox(this);
    cmbCorpName->setObjectName(QStringLiteral("cmbCorpName"));
    cmbCorpName->setEditable(true);
    cmbCorpName->setInsertPolicy(QComboBox::NoInsert);
    cmbCorpName->setMinimumWidth(300);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("年　　度"), this), 0, 0);
    fields->addWidget(cmbNendo, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("企業名"), this), 1, 0);
    fields->addWidget(cmbCorpName, 1, 1);
    fields->setColumnStretch(1, 1);
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(10);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        // With autoDefault off, neither button becomes the dialog's default button, which Enter
        // would click. ClickFocus keeps both buttons out of the Tab order.
        b->setAutoDefault(false);
        b->setMinimumSize(88, 30);
        b->setFocusPolicy(Qt::ClickFocus);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("更　新"));
    btnClose = button("btnClose", QStringLiteral("閉じる"));
    connect(btnAdd, &QPushButton::clicked, this, &AnnualUpdateDialog::btnAddClick);
    connect(btnClose, &QPushButton::clicked, this, &AnnualUpdateDialog::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 16, 18, 14);
    outer->setSpacing(14);
    outer->addLayout(fields);
    outer->addStretch(1);
    outer->addLayout(buttons);
    setTabOrder(cmbNendo, cmbCorpName);

    cmbNendo->installEventFilter(this);
    app::installEnterMovesFocus(this);
    setFixedSize(430, 170);
}

void AnnualUpdateDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Prepare();
}

void AnnualUpdateDialog::Prepare()
{
    const data::AppState& st = dm_.state;
    cmbNendo->setEditText(QString::number(st.CurrentYear));
    fillCompanies(st.CurrentYear);
    // The open company stays chosen only when a company is open and its code is in the year's
    // list; otherwise nothing is chosen and the box is blank.
    if (st.CompanyOpen != 0 && app::SelectComboCode(cmbCorpName, st.CurrentCompanyCode) >= 0)
        return;
    cmbCorpName->setCurrentIndex(-1);
    cmbCorpName->setEditText(QString());
}

void AnnualUpdateDialog::fillCompanies(int year)
{
    cmbCorpName->clear();
    // This is set before the read, so a failed read still counts the year as listed, with an empty
    // list.
    listedYear_ = year;
    data::RowSet<data::CompanyRow> rows;
    if (!data::SelectRows(dm_.controlDb, dm_.controlQuery, false, QStringLiteral("SELECT * FROM MKIGYOU1"),
                       QStringLiteral(" WHERE NENDO = ") + QString::number(year) + QStringLiteral(" ORDER BY KCO"), rows))
        return;
    for (const data::CompanyRow& r : rows.items)
        cmbCorpName->addItem(r.KCO + QStringLiteral(" : ") + r.KNA);
    cmbCorpName->setCurrentIndex(-1);
    cmbCorpName->setEditText(QString());
}

int AnnualUpdateDialog::checkedYear()
{
    const auto year = app::parseWholeNumber(cmbNendo->currentText());
    // No number and 0 are refused alike, because 0 is what the callers take as a refusal and so
    // can never be returned as a year.
    if (!year || *year == 0) {
        inform(QStringLiteral("数値を入力してください。"));
        return 0;
    }
    if (!isRolloverYear(*year)) {
        inform(rolloverMessage(RolloverOutcome::InvalidYear));
        return 0;
    }
    return int(*year);
}

bool AnnualUpdateDialog::cmbNendoExit()
{
    // The old list goes first, so a refused year leaves the company box empty and listedYear_ at
    // 0; a later click on 更新 then refills the list.
    cmbCorpName->clear();
    listedYear_ = 0;
    const int year = checkedYear();
    if (year == 0)
        return false;
    fillCompanies(year);
    return true;
}

void AnnualUpdateDialog::btnAddClick()
{
    const int year = checkedYear();
    if (year == 0) {
        cmbNendo->setFocus();
        return;
    }
    // The company must be one of the year typed, also when the year box was not left since.
    if (year != listedYear_) {
        // The text typed in the company box survives the refill, so CheckCodeCombo checks it
        // against the new year's list.
        const QString typed = cmbCorpName->currentText();
        fillCompanies(year);
        cmbCorpName->setEditText(typed);
    }
    int kco = 0;
    if (!app::CheckCodeCombo(cmbCorpName, true, kco, true, true)) {
        cmbCorpName->setFocus();
        return;
    }
    RolloverResult result;
    {
        // The progress dialog lives only for the update, so it is gone before the outcome message
        // appears.
        app::ProgressDialog progress(this, windowTitle());
        result = AnnualUpdate(dm_, year, kco, {}, progress);
    }
    const QString text = rolloverMessage(result.outcome);
    if (!text.isEmpty())
        inform(text);
}

void AnnualUpdateDialog::btnCloseClick() { reject(); }

bool AnnualUpdateDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus leaving the year box while the screen is shown counts.
    if (watched == cmbNendo && event->type() == QEvent::FocusOut && isVisible()) {
        // On a refused year the focus is handed back through a zero timer, which runs once the
        // focus change under way has finished. The box is the timer's context, so nothing runs if
        // the box is gone.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or the drop-down list taking the focus for a moment is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !cmbNendoExit())
            QTimer::singleShot(0, cmbNendo, [box = cmbNendo] { box->setFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace salary
