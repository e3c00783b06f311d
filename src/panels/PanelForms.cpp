/*
 * Builds the widgets of the three employee panels and wires up how they behave. EmployeePanel
 * makes each panel a window that stays on top and is deleted when closed. A press on the panel, or
 * on any child registered through closeOnClick, sets the tag to 0 and closes it. InfoPanel and
 * PhotoPanel are fixed label layouts, filled by fill after they are built. OptimalWagePanel adds
 * an editable evaluation combo and a KKYU3 field. It checks each of them when focus leaves. On 更新
 * it stores both through updateFitPanel, then reads the employee again and fills the panel anew.
 */
#include "panels/PanelForms.h"

#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/SharedRoutines.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace panels {

namespace {

// cream is the panel background; yellow is the information area and the base of read-only figures.
const QColor cream(255, 251, 240);
const QColor yellow(255, 255, 0);

void setBackground(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    // Without auto fill, a child widget does not paint its Window colour, so the colour just set
    // would not show.
    w->setAutoFillBackground(true);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QLineEdit* figure(QWidget* parent, const char* name, QRect geometry, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geometry);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Read-only figures take no focus, so Tab and Enter skip from entry field to entry field past
    // them.
    if (readOnly) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, yellow);
        e->setPalette(pal);
    }
    return e;
}

} // namespace

// ---------------------------------------------------------------- common

EmployeePanel::EmployeePanel(int panelKind, int employeeCode, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), kind_(panelKind), tag_(employeeCode)
{
    // Each close deletes the panel, including a close by click, so no pointer to it may be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(panelCaption(panelKind));
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(12);
    setFont(f);
}

void EmployeePanel::closeOnClick(QWidget* w)
{
    closers_.insert(w);
    // The panel filters the child's events; eventFilter consumes the press, so the child never
    // handles it.
    w->installEventFilter(this);
}

bool EmployeePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && closers_.contains(watched)) {
        // The tag is cleared before close() so that anything reading tag() while the panel closes
        // sees 0.
        tag_ = 0;
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EmployeePanel::mousePressEvent(QMouseEvent*)
{
    // A press on the panel's own area, outside any registered child, closes it the same way.
    tag_ = 0;
    close();
}

// ---------------------------------------------------------------- InfoPanel

InfoPanel::InfoPanel(int panelKind, int employeeCode, QWidget* parent) : EmployeePanel(panelKind, employeeCode, parent)
{
    setObjectName(QStringLiteral("QK1101"));
    setBackground(this, cream);
    // 194×203 holds the blue name strip (y 4 to 26) and the yellow area (y 30 to 199).
    setFixedSize(194, 203);
    Label1 = label(this, QStringLiteral("Label1"), QString(), QRect(4, 4, 186, 22));
    Label1->setContentsMargins(4, 0, 4, 0);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    pal.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(pal);
    Label1->setAutoFillBackground(true);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(4, 30, 186, 169);
    setBackground(Panel1, yellow);
    for (int i = 0; i < 5; ++i) {
        // The rows start 32 px apart: y 6, 38, 70, 102 and 134; the last ends at 156, inside the
        // area's 169.
        const int y = 6 + i * 32;
        labTitle[size_t(i)] = label(Panel1, QStringLiteral("labTitle%1").arg(i + 1), QString(), QRect(4, y, 74, 22));
        Caption[size_t(i)] = label(Panel1, QStringLiteral("Caption%1").arg(i + 1), QString(), QRect(78, y, 104, 22));
        Caption[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        closeOnClick(labTitle[size_t(i)]);
        closeOnClick(Caption[size_t(i)]);
    }
    closeOnClick(Label1);
    closeOnClick(Panel1);
}

void InfoPanel::fill(const InfoPanelTexts& texts)
{
    // The title comes from texts, so it can differ from the caption of the kind given to the
    // constructor.
    setWindowTitle(texts.caption);
    Label1->setText(texts.employeeLine);
    for (size_t i = 0; i < 5; ++i) {
        labTitle[i]->setText(texts.titles[i]);
        Caption[i]->setText(texts.values[i]);
    }
}

// ---------------------------------------------------------------- OptimalWagePanel

OptimalWagePanel::OptimalWagePanel(data::DataModule& dm, int employeeCode, QWidget* parent)
    : EmployeePanel(kind::OptimalWage, employeeCode, parent), dm_(dm)
{
    setObjectName(QStringLiteral("FS1106"));
    // The Dialog flag replaces the Tool flag set by EmployeePanel; the panel still stays on top
    // and is deleted on close.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(panelCaption(kind::OptimalWage));
    setFixedSize(300, 250);

    labName = label(this, QStringLiteral("labName"), QString(), QRect(12, 10, 276, 20));
    labItem = label(this, QStringLiteral("labItem"), QStringLiteral("実積賃金"), QRect(12, 38, 100, 22));
    txtKin = figure(this, "txtKin", QRect(116, 38, 170, 22), true);
    label(this, QStringLiteral("Label2"), QStringLiteral("最適賃金"), QRect(12, 64, 100, 22));
    txtFitkin = figure(this, "txtFitkin", QRect(116, 64, 170, 22), true);
    label(this, QStringLiteral("Label3"), QStringLiteral("残　　差"), QRect(12, 90, 100, 22));
    txtZansa = figure(this, "txtZansa", QRect(116, 90, 170, 22), true);
    label(this, QStringLiteral("Label4"), QStringLiteral("乖 離 率"), QRect(12, 116, 100, 22));
    txtwariai = figure(this, "txtwariai", QRect(116, 116, 170, 22), true);
    label(this, QStringLiteral("Label5"), QStringLiteral("人事考課"), QRect(12, 150, 100, 22));
    cmbHyouka = new QComboBox(this);
    cmbHyouka->setObjectName(QStringLiteral("cmbHyouka"));
    cmbHyouka->setEditable(true);
    cmbHyouka->setGeometry(116, 150, 170, 22);
    label(this, QStringLiteral("Label6"), QStringLiteral("基本給Ⅲ"), QRect(12, 176, 100, 22));
    txtKin3 = figure(this, "txtKin3", QRect(116, 176, 170, 22), false);
    txtKin3->setMaxLength(11);
    btnOK = new QPushButton(QStringLiteral("更新"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(206, 212, 80, 28);

    // Only the two entry fields are filtered for focus-out checks; they are not closers, so
    // clicking them does not close the panel.
    cmbHyouka->installEventFilter(this);
    txtKin3->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, &OptimalWagePanel::btnOKClick);
    app::installEnterMovesFocus(this);

    const data::OpenCompanySettings& c = dm_.state.CurrentCompany;
    // Each entry reads "HCO : HKIGOU", by code, for the open company and year; fill fills the list
    // again from the employee's SKCO.
    app::FillComboFromSql(QStringLiteral("select HCO || ' : ' || HKIGOU as COMBNAME from YHYOUKA  where KCO =  ")
                              + QString::number(app::VarToIntSafe(c.KCO)) + QStringLiteral(" and NENDO =  ")
                              + QString::number(app::VarToIntSafe(c.NENDO)) + QStringLiteral(" order by HCO"),
                          cmbHyouka, false);
}

void OptimalWagePanel::fill(const data::EmployeeRow& row)
{
    const FitPanelValues v = fitPanelValues(row);
    // The counter of the row on show; btnOKClick hands it to updateFitPanel so a change made by
    // others since then is refused.
    shownCounter_ = row.UPDCNT;
    labName->setText(v.employeeLine);
    // Without an item, labItem keeps its earlier text, at first "実積賃金".
    if (!v.item.isEmpty())
        labItem->setText(v.item);
    txtKin->setText(v.actualText);
    txtFitkin->setText(v.fitText);
    txtZansa->setText(v.residualText);
    txtwariai->setText(v.ratioText);
    txtKin3->setText(v.kkyu3Text);
    app::FillEvaluationCombo(cmbHyouka, int(row.SKCO));
    cmbHyouka->setEditText(app::CodeComboText(cmbHyouka, QString::number(row.HCO), false));
}

bool OptimalWagePanel::checkHyouka()
{
    int code = 0;
    // Only the check result matters here; the code it finds is discarded.
    return app::CheckCodeCombo(cmbHyouka, false, code, true, false);
}

bool OptimalWagePanel::checkKin3()
{
    return app::CheckIntEdit(txtKin3, 8, QStringLiteral("#,##0"), 0, 0);
}

bool OptimalWagePanel::eventFilter(QObject* watched, QEvent* event)
{
    // checking_ stops a focus-out that happens while a check runs, here or in btnOKClick, from
    // starting a second check.
    if (event->type() == QEvent::FocusOut && !checking_ && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus leaving for another window or for a popup, such as the combo's own drop-down list,
        // is not checked.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            QWidget* field = nullptr;
            checking_ = true;
            if (watched == cmbHyouka && !checkHyouka())
                field = cmbHyouka;
            else if (watched == txtKin3 && !checkKin3())
                field = txtKin3;
            checking_ = false;
            // Focus goes back after a zero delay, once the focus change under way is over; with
            // field as the context, the call is dropped if the field is deleted first.
            if (field)
                QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        }
    }
    // The base filter still runs, so registered closers keep closing the panel.
    return EmployeePanel::eventFilter(watched, event);
}

void OptimalWagePanel::btnOKClick()
{
    int code = 0;
    // The same guard as in eventFilter: a focus-out during this check is not checked a second
    // time.
    checking_ = true;
    const bool codeOk = app::CheckCodeCombo(cmbHyouka, false, code, true, false);
    checking_ = false;
    if (!codeOk)
        return;
    qint64 amount = 0;
    // An amount that does not parse stops the update with nothing stored.
    if (!app::ParseIntInput(txtKin3->text(), amount))
        return;
    // The tag is the employee code; it is nonzero while the panel is open.
    const int employee = tag();
    const FitUpdateOutcome out = updateFitPanel(dm_, employee, code, amount, shownCounter_);
    if (!out.message.isEmpty()) {
        platform::dialogs().warning(out.message, platform::appTitle());
        return;
    }
    // Changed by another user or window since the panel showed it: on はい shown as stored now.
    if (!out.updated && !data::askReload(out.refused))
        return;
    // After an update, or after はい on a conflict, the row is read again. This refreshes the
    // figures and shownCounter_ so the next update compares against the counter now stored. If the
    // employee is gone, the old values stay.
    data::EmployeeRow row;
    if (readEmployee(dm_, employee, row))
        fill(row);
}

// ---------------------------------------------------------------- PhotoPanel

PhotoPanel::PhotoPanel(int employeeCode, QWidget* parent) : EmployeePanel(kind::Image, employeeCode, parent)
{
    setObjectName(QStringLiteral("QK1107"));
    setBackground(this, cream);
    setFixedSize(248, 300);
    Label1 = label(this, QStringLiteral("Label1"), QString(), QRect(4, 4, 240, 22));
    Image1 = label(this, QStringLiteral("Image1"), QString(), QRect(4, 30, 240, 266));
    Image1->setAlignment(Qt::AlignCenter);
    closeOnClick(Label1);
    closeOnClick(Image1);
}

void PhotoPanel::fill(const data::EmployeeRow& row)
{
    Label1->setText(employeeLine(row, QStringLiteral(" ")));
    // A copy of SPATH is handed to LoadPictureFile; row is not changed.
    QString name = row.SPATH;
    if (app::LoadPictureFile(Image1, name)) {
        const QPixmap p = Image1->pixmap();
        // Only a larger picture is scaled down, keeping its aspect. Example: 480×640 into 240×266
        // scales by about 0.416, to about 200×266. A smaller picture stays at its own size,
        // centred.
        if (p.width() > Image1->width() || p.height() > Image1->height())
            Image1->setPixmap(p.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

} // namespace panels
