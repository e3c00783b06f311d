/*
 * Runs the employee register screen. It shows one employee's record across three tabs above a list
 * grid, with buttons to register, change, delete, cancel and step through the list. The list comes
 * from EmployeeListModel. listPosition_ is the 1-based place of the shown employee, where 0 means
 * none. record_ holds the row last shown, so that a change keeps the fields the screen lacks.
 * readForm and writeForm move an EmployeeForm to and from the widgets. The fill, check and store
 * steps (fillEmployee, registerEmployee, changeEmployee, deleteEmployee) run the record through
 * the database. filling_ marks screen fills so they are not taken for user changes. moving_ keeps
 * cursor moves from re-entering gridClick. dm_.state.DataChanged records unsaved input, which the
 * navigation and close paths ask about.
 */
#include "master/EmployeeRegisterDialog.h"

#include "common/ComboHelpers.h"
#include "common/EmployeeCodeModel.h"
#include "common/EnterFocus.h"
#include "common/FieldExit.h"
#include "common/RightEdit.h"
#include "common/ScreenLook.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "master/EmployeeListModel.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace master {

namespace {

using F = EmployeeField;

// Both helpers show a message box titled with the application title.
void warn(const QString& text) { platform::dialogs().warning(text, platform::appTitle()); }
void inform(const QString& text) { platform::dialogs().information(text, platform::appTitle()); }

QString num(qint64 n) { return QString::number(n); }

// The colours of the base-pay boxes: before the raise white, after it sky blue ($F0CAA6), the
// after-raise box that the wage table fills yellow.
const QColor kBefore(Qt::white);
// After-raise base-pay background (sky blue).
const QColor kAfter(0xA6, 0xCA, 0xF0);
const QColor kLinked(Qt::yellow);

// Sets only the Base role of the palette, which is the background an edit box paints behind its
// text.
void paint(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

// The top buttons take no focus and are not auto-default. Tab stays among the record's fields, and
// Return does not press them.
QPushButton* topButton(QWidget* parent, const char* name, const QString& text, int width)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(width, 28);
    return b;
}

// Counter boxes for the current place and the total are display-only. They are read-only and take
// no focus.
QLineEdit* countBox(QWidget* parent, const char* name)
{
    auto* e = new RightEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(56);
    return e;
}

} // namespace

// Children are built before the layout, and wireFields runs after all the field widgets and Grid
// exist, because it connects and orders them. exits_ sends each departure from a watched field to
// checkLeaving, and a false result keeps the user in the field.
EmployeeRegisterDialog::EmployeeRegisterDialog(data::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TQK0030"));
    setWindowTitle(QStringLiteral("社員データ"));
    list_ = new EmployeeListModel(dm_, this);
    exits_ = new FieldExit(this, [this](QWidget* field) { return checkLeaving(field); });

    btnAdd = topButton(this, "btnAdd", QStringLiteral("登　録"), 76);
    btnMnt = topButton(this, "btnMnt", QStringLiteral("修　正"), 76);
    btnDlt = topButton(this, "btnDlt", QStringLiteral("削　除"), 76);
    btnCansel = topButton(this, "btnCansel", QStringLiteral("ｷｬﾝｾﾙ"), 76);
    btnClose = topButton(this, "btnClose", QStringLiteral("閉じる"), 76);
    btnFirst = topButton(this, "btnFirst", QString(), 36);
    btnBack = topButton(this, "btnBack", QString(), 36);
    btnNext = topButton(this, "btnNext", QString(), 36);
    btnLast = topButton(this, "btnLast", QString(), 36);
    app::setNavigationLook(btnFirst, app::Navigate::First);
    app::setNavigationLook(btnBack, app::Navigate::Back);
    app::setNavigationLook(btnNext, app::Navigate::Next);
    app::setNavigationLook(btnLast, app::Navigate::Last);

    cmbWorker = new QComboBox(this);
    cmbWorker->setObjectName(QStringLiteral("cmbWorker"));
    cmbWorker->setEditable(true);
    cmbWorker->setInsertPolicy(QComboBox::NoInsert);
    cmbWorker->setCompleter(nullptr);
    // Sized once, not measured over every employee.
    cmbWorker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbWorker->setFixedWidth(130);
    cmbWorker->setMaxVisibleItems(20);
    // Uniform item sizes let the popup skip measuring each entry, which matters when the code
    // model lists every employee.
    if (auto* view = qobject_cast<QListView*>(cmbWorker->view()))
        view->setUniformItemSizes(true);
    cmbWorker->setModel(list_->codes());
    // The code box is reached by mouse; Tab walks the fields of the record.
    cmbWorker->setFocusPolicy(Qt::ClickFocus);
    txtWorker = new QLineEdit(this);
    txtWorker->setObjectName(QStringLiteral("txtWorker"));
    txtWorker->setReadOnly(true);
    txtWorker->setFocusPolicy(Qt::NoFocus);
    txtWorker->setFixedWidth(180);
    txtCureentNo = countBox(this, "txtCureentNo");
    txtLastNo = countBox(this, "txtLastNo");
    Label52 = new QLabel(QStringLiteral("/"), this);
    Label52->setObjectName(QStringLiteral("Label52"));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QPushButton* b : {btnAdd, btnMnt, btnDlt, btnCansel})
        buttons->addWidget(b);
    buttons->addSpacing(20);
    for (QPushButton* b : {btnFirst, btnBack, btnNext, btnLast})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(6);
    codeRow->addWidget(new QLabel(QStringLiteral("社員コード"), this));
    codeRow->addWidget(cmbWorker);
    codeRow->addWidget(txtWorker);
    codeRow->addStretch(1);
    codeRow->addWidget(txtCureentNo);
    codeRow->addWidget(Label52);
    codeRow->addWidget(txtLastNo);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(buildBasicTab(), QStringLiteral("基本情報"));
    PageControl->addTab(buildPayTab(), QStringLiteral("賃金情報"));
    PageControl->addTab(buildPay2Tab(), QStringLiteral("賃金情報２"));
    PageControl->setFixedHeight(262);
    // The tab "マトリクス" and the wage-table and matrix links are not part of this edition; the lists
    // behind them stay, hidden, for the values the record carries.
    cmbChingin = new QComboBox(this);
    cmbChingin->setObjectName(QStringLiteral("cmbChingin"));
    cmbBand = new QComboBox(this);
    cmbBand->setObjectName(QStringLiteral("cmbBand"));
    cmbYHyouka = new QComboBox(this);
    cmbYHyouka->setObjectName(QStringLiteral("cmbYHyouka"));
    for (QComboBox* hidden : {cmbChingin, cmbBand, cmbYHyouka})
        hidden->hide();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 6);
    outer->setSpacing(4);
    outer->addLayout(buttons);
    outer->addLayout(codeRow);
    outer->addWidget(PageControl);
    outer->addWidget(buildList(), 1);

    // Three base-pay captions followed by five allowance captions. ShowWageFormLabels relabels
    // them for the chosen work form.
    payLabels_ = {labKihon[0], labKihon[1], labKihon[2], labTeate[0], labTeate[1], labTeate[2], labTeate[3], labTeate[4]};
    wireFields();
    app::installEnterMovesFocus(this);
    setFixedSize(777, 566);
}

EmployeeRegisterDialog::~EmployeeRegisterDialog() = default;

// fields_ ties each EmployeeField to its widget. Its order is the Tab order, and it drives the
// exit checks, change tracking and the focus given to a refused field.
void EmployeeRegisterDialog::wireFields()
{
    fields_ = {
        {F::Code, cmbWorker},
        {F::Number, txtWorkerNo},
        {F::Name, txtWorkName},
        {F::BirthEra, cmbSeiNengou}, {F::BirthYear, txtSeiyy}, {F::BirthMonth, txtSeimm}, {F::BirthDay, txtSeidd},
        {F::HireEra, cmbNyuNengou}, {F::HireYear, txtNyuyy}, {F::HireMonth, txtNyumm}, {F::HireDay, txtNyudd},
        {F::Position, txtYakusyoku},
        {F::WorkForm, cmbMibun},
        {F::Education, txtGakureki}, {F::Major, txtSenkou}, {F::Qualifications, txtKSikaku}, {F::Assignment, txtHaizoku},
        {F::AppointmentEra, cmbTouNengou}, {F::AppointmentYear, txtTouyy}, {F::AppointmentMonth, txtToumm},
        {F::AppointmentDay, txtToudd},
        {F::Grade, cmbSikaku},
        {F::AbilityPoints, txtGouhou},
        {F::AchievementRate, txtTasseiRitsu},
        {F::Evaluation, cmbHyouka1},
        {F::PastEvaluation1, txtHyouka2}, {F::PastEvaluation2, txtHyouka3}, {F::PastEvaluation3, txtHyouka4},
        {F::ExperienceYears, txtKeikenNen},
        {F::JobPoints, txtSyokumuTensu},
        {F::Mark, cmbMark},
    };
    // nthField(F::Base1, i) steps i places from Base1, so the three base boxes map to consecutive
    // fields.
    for (int i = 0; i < 3; ++i)
        fields_.push_back({nthField(F::Base1, i), txtKihon[i]});
    for (int i = 0; i < 3; ++i)
        fields_.push_back({nthField(F::BaseAfter1, i), txtAFKihon[i]});
    for (int i = 0; i < 5; ++i)
        fields_.push_back({nthField(F::Allowance1, i), txtTeate[i]});
    for (int i = 0; i < 5; ++i)
        fields_.push_back({nthField(F::AllowanceAfter1, i), txtAFTeate[i]});
    fields_.push_back({F::Bonus1, txtBonus1});
    fields_.push_back({F::Bonus2, txtBonus2});
    fields_.push_back({F::RetirementRate, txtTaisyokuKin});
    for (int i = 0; i < 3; ++i)
        fields_.push_back({nthField(F::RaiseHistory1, i), txtUPKin[i]});

    // Tab walks the fields in screen order, tab by tab; the sex buttons follow the name.
    std::vector<QWidget*> order;
    // The code box is left out because it is reached by mouse. The two sex buttons are put right
    // after the name.
    for (const auto& [field, widget] : fields_) {
        if (field == F::Code)
            continue;
        order.push_back(widget);
        if (field == F::Name) {
            order.push_back(OptSex1);
            order.push_back(OptSex2);
        }
    }
    // Chaining each neighbouring pair with setTabOrder gives the full order.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    for (const auto& [field, widget] : fields_) {
        // The work-form box gets neither an exit check nor the generic change hook. Its activated
        // handler below relabels the pay captions and marks the change.
        if (field == F::WorkForm)
            continue;
        exits_->watch(widget);
        // textEdited fires only on typing, not on setText. editTextChanged on a combo also fires
        // on programmatic setEditText, so for combos changed() depends on filling_ being set
        // during fills.
        if (auto* e = qobject_cast<QLineEdit*>(widget))
            connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
        else if (auto* box = qobject_cast<QComboBox*>(widget); box && box != cmbWorker)
            connect(box, &QComboBox::editTextChanged, this, [this] { changed(); });
    }
    connect(cmbMibun, &QComboBox::activated, this, [this] {
        app::ShowWageFormLabels(app::ComboCode(cmbMibun), payLabels_);
        changed();
    });
    for (QRadioButton* r : {OptSex1, OptSex2})
        connect(r, &QRadioButton::clicked, this, [this] { changed(); });
    // Typing in the code box does not count as a record change. It only sets codeTyped_, which
    // leaveEmployeeCode checks; fills under filling_ leave the flag alone.
    connect(cmbWorker, &QComboBox::editTextChanged, this, [this] {
        if (!filling_)
            codeTyped_ = true;
    });

    connect(btnAdd, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnAddClick);
    connect(btnMnt, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnMntClick);
    connect(btnDlt, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnDltClick);
    connect(btnCansel, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnCanselClick);
    connect(btnClose, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnCloseClick);
    connect(btnFirst, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnFirstClick);
    connect(btnBack, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnBackClick);
    connect(btnNext, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnLastClick);
    connect(btnPicter, &QPushButton::clicked, this, &EmployeeRegisterDialog::btnPicterClick);

    // Cursor changes made by moveCursor and loadList are ignored through moving_. Clicking the row
    // that is already current does not change the current row, so the clicked signal below also
    // calls gridClick.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!moving_ && current.isValid())
            gridClick(current.row());
    });
    connect(Grid, &QTableView::clicked, this, [this](const QModelIndex& index) { gridClick(index.row()); });
}

// A linear search over fields_. Returns nullptr for a field that has no widget here.
QWidget* EmployeeRegisterDialog::fieldWidget(EmployeeField f) const
{
    for (const auto& [field, widget] : fields_)
        if (field == f)
            return widget;
    return nullptr;
}

// ---------------------------------------------------------------- opening

void EmployeeRegisterDialog::Prepare()
{
    // Company and year go into the SQL text as formatted integers.
    data::AppState& st = dm_.state;
    const QString company = num(st.CurrentCompanyCode);
    const QString year = num(st.CurrentYear);
    // filling_ stays set through all the list fills, so none of them marks the record changed or
    // sets codeTyped_.
    filling_ = true;
    cmbWorker->setEditText(QString());

    app::LoadBandTable();
    app::FillComboFromSql(QStringLiteral("select BANDID || ' : ' || BANDNAME as COMBNAME from BANDM where KCO = ") + company
                              + QStringLiteral(" and Nendo = ") + year + QStringLiteral(" order by BANDID"),
                          cmbBand, false);
    app::FillComboFromSql(QStringLiteral("select HCO || ' : ' || HKIGOU as COMBNAME from YHYOUKA where KCO = ") + company
                              + QStringLiteral(" and Nendo = ") + year + QStringLiteral(" order by HCO"),
                          cmbYHyouka, false);
    app::LoadMatrixTable();
    app::FillComboFromSql(QStringLiteral("select SalaryID || ' : ' || SalaryName as COMBNAME from SalaryName where KCO = ")
                              + company + QStringLiteral(" and Nendo = ") + year + QStringLiteral(" order by SalaryID"),
                          cmbMibun, false);
    app::FillComboFromSql(QStringLiteral("select CGCO || ' : ' || TITLE as COMBNAME from MCHINGIN where KCO = ") + company
                              + QStringLiteral(" and Nendo = ") + year + QStringLiteral(" order by CGCO"),
                          cmbChingin, true);
    app::LoadWageForms();
    app::LoadCompanyMarks(st.CompanyMarks, 8);

    app::FillGradeCombo(cmbSikaku);
    cmbMark->clear();
    for (int n = 1; n <= 9; ++n)
        cmbMark->addItem(app::MarkItemText(n));
    QStringList eras;
    for (const data::EraEntry& e : st.EraTable)
        if (!e.name.isEmpty())
            eras << e.name;
    // Keeps the era boxes from being empty when the era table has no names.
    if (eras.isEmpty())
        eras << QStringLiteral("未設定");
    for (QComboBox* box : {cmbSeiNengou, cmbNyuNengou, cmbTouNengou}) {
        box->clear();
        box->addItems(eras);
        // The era boxes are shown only when EraDisplay is nonzero.
        box->setVisible(st.EraDisplay != 0);
    }
    app::FillEvaluationCombo(cmbHyouka1, 0);
    filling_ = false;
    PageControl->setCurrentIndex(0);

    // Order matters: the screen is cleared, the list loaded, and the first employee shown.
    // DataChanged is reset after that, because showing fills the fields.
    clearScreen();
    listPosition_ = 0;
    loadList();
    if (list_->count() > 0) {
        moveCursor(0);
        gridClick(0);
    }
    st.DataChanged = 0;
    setButtons(true, true, true);
}

// ---------------------------------------------------------------- form exchange

EmployeeForm EmployeeRegisterDialog::readForm() const
{
    EmployeeForm f;
    // The code is the combo's edit text, so a code typed but not chosen from the list is read as
    // typed.
    f.code = cmbWorker->currentText();
    f.number = txtWorkerNo->text();
    f.name = txtWorkName->text();
    f.female = OptSex2->isChecked();
    f.birth = {cmbSeiNengou->currentText(), txtSeiyy->text(), txtSeimm->text(), txtSeidd->text()};
    f.hire = {cmbNyuNengou->currentText(), txtNyuyy->text(), txtNyumm->text(), txtNyudd->text()};
    f.appointment = {cmbTouNengou->currentText(), txtTouyy->text(), txtToumm->text(), txtToudd->text()};
    f.position = txtYakusyoku->text();
    // The work form is read as the code of the selected entry, not its text.
    f.workForm = app::ComboCode(cmbMibun);
    f.education = txtGakureki->text();
    f.major = txtSenkou->text();
    f.qualifications = txtKSikaku->text();
    f.assignment = txtHaizoku->text();
    f.grade = cmbSikaku->currentText();
    f.abilityPoints = txtGouhou->text();
    f.achievementRate = txtTasseiRitsu->text();
    f.evaluation = cmbHyouka1->currentText();
    f.pastEvaluations = {txtHyouka2->text(), txtHyouka3->text(), txtHyouka4->text()};
    f.experienceYears = txtKeikenNen->text();
    f.jobPoints = txtSyokumuTensu->text();
    f.mark = cmbMark->currentText();
    // The picture has no widget; its name is kept in pictureName_.
    f.picture = pictureName_;
    for (size_t i = 0; i < 3; ++i) {
        f.base[i] = txtKihon[i]->text();
        f.baseAfter[i] = txtAFKihon[i]->text();
        f.raiseHistory[i] = txtUPKin[i]->text();
    }
    for (size_t i = 0; i < 5; ++i) {
        f.allowances[i] = txtTeate[i]->text();
        f.allowancesAfter[i] = txtAFTeate[i]->text();
    }
    f.bonus1 = txtBonus1->text();
    f.bonus2 = txtBonus2->text();
    f.retirementRate = txtTaisyokuKin->text();
    return f;
}

void EmployeeRegisterDialog::writeForm(const EmployeeForm& f)
{
    // The previous flag is restored rather than cleared, because clearScreen and showEmployee call
    // this while already filling.
    const bool wasFilling = filling_;
    filling_ = true;
    txtWorkerNo->setText(f.number);
    txtWorkName->setText(f.name);
    (f.female ? OptSex2 : OptSex1)->setChecked(true);
    auto date = [](const DateText& d, QComboBox* era, QLineEdit* y, QLineEdit* m, QLineEdit* dd) {
        // When the era is not in the list, findText gives -1 and no entry is selected. setEditText
        // still shows the stored text. Grade, evaluation and mark follow the same pattern.
        era->setCurrentIndex(era->findText(d.era));
        era->setEditText(d.era);
        y->setText(d.year);
        m->setText(d.month);
        dd->setText(d.day);
    };
    date(f.birth, cmbSeiNengou, txtSeiyy, txtSeimm, txtSeidd);
    date(f.hire, cmbNyuNengou, txtNyuyy, txtNyumm, txtNyudd);
    date(f.appointment, cmbTouNengou, txtTouyy, txtToumm, txtToudd);
    txtYakusyoku->setText(f.position);
    // A work form of 0, or one not in the list, leaves the box with no selection. The captions are
    // still set from that value on the next line.
    if (f.workForm == 0 || app::SelectComboCode(cmbMibun, f.workForm) < 0)
        cmbMibun->setCurrentIndex(-1);
    app::ShowWageFormLabels(f.workForm, payLabels_);
    txtGakureki->setText(f.education);
    txtSenkou->setText(f.major);
    txtKSikaku->setText(f.qualifications);
    txtHaizoku->setText(f.assignment);
    cmbSikaku->setCurrentIndex(cmbSikaku->findText(f.grade));
    cmbSikaku->setEditText(f.grade);
    txtGouhou->setText(f.abilityPoints);
    txtTasseiRitsu->setText(f.achievementRate);
    cmbHyouka1->setCurrentIndex(cmbHyouka1->findText(f.evaluation));
    cmbHyouka1->setEditText(f.evaluation);
    txtHyouka2->setText(f.pastEvaluations[0]);
    txtHyouka3->setText(f.pastEvaluations[1]);
    txtHyouka4->setText(f.pastEvaluations[2]);
    txtKeikenNen->setText(f.experienceYears);
    txtSyokumuTensu->setText(f.jobPoints);
    cmbMark->setCurrentIndex(cmbMark->findText(f.mark));
    cmbMark->setEditText(f.mark);
    for (size_t i = 0; i < 3; ++i) {
        txtKihon[i]->setText(f.base[i]);
        txtAFKihon[i]->setText(f.baseAfter[i]);
        txtUPKin[i]->setText(f.raiseHistory[i]);
    }
    for (size_t i = 0; i < 5; ++i) {
        txtTeate[i]->setText(f.allowances[i]);
        txtAFTeate[i]->setText(f.allowancesAfter[i]);
    }
    txtBonus1->setText(f.bonus1);
    txtBonus2->setText(f.bonus2);
    txtTaisyokuKin->setText(f.retirementRate);
    // Long entries are read from their beginning.
    for (QComboBox* box : {cmbSeiNengou, cmbNyuNengou, cmbTouNengou, cmbSikaku, cmbHyouka1, cmbMark})
        box->lineEdit()->setCursorPosition(0);
    filling_ = wasFilling;
}

EmployeeContext EmployeeRegisterDialog::context() const
{
    EmployeeContext c;
    // The grade and mark lists on the screen are passed on, so fillEmployee can check the chosen
    // values against them.
    for (int i = 0; i < cmbSikaku->count(); ++i)
        c.grades << cmbSikaku->itemText(i);
    for (int i = 0; i < cmbMark->count(); ++i)
        c.marks << cmbMark->itemText(i);
    // The hidden lists hold the values of the employee last shown where they exist in the year.
    c.wageTable = app::ComboCode(cmbChingin);
    c.band = app::ComboCode(cmbBand);
    c.roleEvaluation = app::ComboCode(cmbYHyouka);
    c.wageTableLink = dm_.state.WageTableLink;
    return c;
}

// ---------------------------------------------------------------- showing

void EmployeeRegisterDialog::clearScreen()
{
    data::AppState& st = dm_.state;
    filling_ = true;
    // Clearing runs under filling_, so none of the emptied fields marks a change or sets
    // codeTyped_.
    cmbWorker->setCurrentIndex(-1);
    cmbWorker->setEditText(QString());
    txtWorker->clear();
    app::FillEvaluationCombo(cmbHyouka1, 0);
    writeForm(clearedForm());
    cmbMibun->setCurrentIndex(-1);
    for (QComboBox* hidden : {cmbChingin, cmbBand, cmbYHyouka})
        hidden->setCurrentIndex(-1);
    pictureName_.clear();
    Image1->clear();
    // With both links reset to 0, applyColouring below paints every after-raise base box sky blue
    // and editable.
    st.WageTableLink = 0;
    st.MatrixLink = 0;
    labFitNo->clear();
    for (QLineEdit* e : {txtFitKin, txtZansa, txtWariai, txtJikankyu, txtCureentNo, txtLastNo})
        e->clear();
    // record_ is emptied, so a change made after a clear starts from an empty row.
    record_ = data::EmployeeRow();
    filling_ = false;
    applyColouring();
    recomputeTotals();
}

void EmployeeRegisterDialog::loadList()
{
    // The typed code is kept across the reload, because resetting the code model clears the
    // combo's text.
    const QString code = cmbWorker->currentText();
    filling_ = true;
    // moving_ hides the current-row signals caused by the reset from gridClick.
    moving_ = true;
    {
        platform::BusyCursor busy;
        list_->load(gradeFilter_);
    }
    moving_ = false;
    cmbWorker->setCurrentIndex(-1);
    cmbWorker->setEditText(code);
    filling_ = false;
    const int count = list_->count();
    if (count == 0) {
        txtCureentNo->clear();
        txtLastNo->clear();
        listPosition_ = 0;
        return;
    }
    txtLastNo->setText(num(count));
    // Clamps the place to the new count. Example: place 12 with 10 employees becomes 10, and the
    // cursor goes to row 9. Place 0 moves nothing and lights row -1, which is nothing.
    listPosition_ = std::min(listPosition_, count);
    if (listPosition_ > 0)
        moveCursor(listPosition_ - 1);
    list_->setHighlight(true, listPosition_ - 1);
}

void EmployeeRegisterDialog::moveCursor(int row)
{
    moving_ = true;
    Grid->setCurrentIndex(list_->index(row, 0));
    Grid->scrollTo(list_->index(row, 0));
    moving_ = false;
    // Moves the lit row to the cursor while keeping the highlight's on/off state.
    list_->setHighlight(list_->highlight(), row);
}

void EmployeeRegisterDialog::showEmployee()
{
    // listPosition_ is 1-based. 0, or a place past the end, shows nothing.
    if (list_->count() == 0 || listPosition_ <= 0 || listPosition_ > list_->count())
        return;
    data::AppState& st = dm_.state;
    record_ = list_->employee(listPosition_ - 1);
    // Register is disabled while an existing employee is on the screen.
    btnAdd->setEnabled(false);

    filling_ = true;
    // The link is set before filling and before applyColouring, because the colouring and
    // context() read it from state.
    st.WageTableLink = wageTableLinkOf(record_);
    st.MatrixLink = 0;
    // The evaluation list is filled for the employee's wage table before writeForm, so the stored
    // evaluation can be found in it.
    fillEvaluationList(int(record_.SKCO));
    writeForm(formOf(record_));
    app::SelectComboCode(cmbChingin, int(record_.SKCO));
    app::SelectComboCode(cmbBand, int(record_.BANDID));
    app::SelectComboCode(cmbYHyouka, int(record_.YHYOUKA));
    pictureName_ = record_.SPATH;
    showPhoto();
    const OptimalWageTexts fit = optimalWageTexts(record_);
    labFitNo->setText(fit.caption);
    txtFitKin->setText(fit.fitted);
    txtZansa->setText(fit.residual);
    txtWariai->setText(fit.ratio);
    txtJikankyu->setText(hourlyWageText(record_, st.CurrentCompany.SYOTEIMM));
    // The code box shows the bare code, with no selected entry.
    cmbWorker->setCurrentIndex(-1);
    cmbWorker->setEditText(record_.SCO);
    txtWorker->setText(record_.SNA);
    txtCureentNo->setText(num(listPosition_));
    txtLastNo->setText(num(list_->count()));
    filling_ = false;

    applyColouring();
    list_->setHighlight(true, listPosition_ - 1);
    moveCursor(listPosition_ - 1);
    recomputeTotals();
}

void EmployeeRegisterDialog::fillEvaluationList(int wageTable)
{
    const bool wasFilling = filling_;
    filling_ = true;
    app::FillEvaluationCombo(cmbHyouka1, wageTable);
    filling_ = wasFilling;
}

void EmployeeRegisterDialog::showPhoto()
{
    if (!app::LoadPictureFile(Image1, pictureName_))
        return;
    // Shown whole and centred in the box.
    const QPixmap photo = Image1->pixmap();
    // Scaled only when larger than the box less 4 pixels. Example: a 200×300 photo in a 120×160
    // box fits 116×156; the factor is min(0.58, 0.52) = 0.52, giving 104×156.
    if (photo.width() > Image1->width() - 4 || photo.height() > Image1->height() - 4)
        Image1->setPixmap(photo.scaled(Image1->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void EmployeeRegisterDialog::recomputeTotals()
{
    // Totals are computed from the form, not record_, so unsaved input is reflected at once.
    const PayTotals t = payTotals(amountsOf(readForm()));
    txtKihonSum->setText(moneyText(t.baseBefore));
    txtAFKihonSum->setText(moneyText(t.baseAfter));
    txtUpKihon->setText(moneyText(t.baseRaise));
    txtTeateSum->setText(moneyText(t.allowancesBefore));
    txtAFTeateSum->setText(moneyText(t.allowancesAfter));
    txtTeateUP->setText(moneyText(t.allowanceRaise));
    txtSyotei->setText(moneyText(t.scheduledBefore));
    txtAFSyotei->setText(moneyText(t.scheduledAfter));
    txtNensyu->setText(moneyText(t.annualBefore));
    txtAFNensyu->setText(moneyText(t.annualAfter));
}

void EmployeeRegisterDialog::applyColouring()
{
    // A link of 1..3 names the after-raise base box that the wage table fills. Example: link 2
    // makes txtAFKihon[1] yellow and read-only. Link 0 leaves all three sky blue and editable.
    const int link = dm_.state.WageTableLink;
    for (int i = 0; i < 3; ++i) {
        paint(txtKihon[i], kBefore);
        const bool linked = link == i + 1;
        paint(txtAFKihon[i], linked ? kLinked : kAfter);
        txtAFKihon[i]->setReadOnly(linked);
        // The wage table fills the linked box: Tab passes it by.
        txtAFKihon[i]->setFocusPolicy(linked ? Qt::ClickFocus : Qt::StrongFocus);
    }
}

void EmployeeRegisterDialog::setButtons(bool add, bool change, bool remove)
{
    btnAdd->setEnabled(add);
    btnMnt->setEnabled(change);
    btnDlt->setEnabled(remove);
}

void EmployeeRegisterDialog::changed()
{
    // Fills and the exit checker's own work do not count as user changes.
    if (!filling_ && !exits_->busy())
        dm_.state.DataChanged = 1;
}

// ---------------------------------------------------------------- fields

bool EmployeeRegisterDialog::checkLeaving(QWidget* field)
{
    // Returns whether focus may leave the field. A false result is the refusal reported to
    // FieldExit.
    if (field == cmbWorker)
        return leaveEmployeeCode();
    if (field == cmbSikaku) {
        int code = 0;
        if (!app::CheckCodeCombo(cmbSikaku, false, code, true, false))
            return false;
        applyColouring();
        recomputeTotals();
        return true;
    }
    if (field == cmbMark) {
        int code = 0;
        return app::CheckCodeCombo(cmbMark, false, code, true, false);
    }
    if (field == cmbHyouka1) {
        // Told, but not held: the typed number is what a save stores.
        int code = 0;
        app::CheckCodeCombo(cmbHyouka1, false, code, true, false);
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit)
        return true;
    // A widget not found in fields_ is checked as the code field.
    EmployeeField which = F::Code;
    for (const auto& [f, w] : fields_)
        if (w == field)
            which = f;
    const app::FieldCheck c = checkEmployeeField(which, edit->text());
    if (!c.accepted) {
        warn(c.message);
        return false;
    }
    // checkEmployeeField may return the text normalised. It is written back under filling_, so it
    // is not taken for a user change.
    if (!c.text.isEmpty() && c.text != edit->text()) {
        const bool wasFilling = filling_;
        filling_ = true;
        edit->setText(c.text);
        filling_ = wasFilling;
    }
    // Ability points can change the colouring, so the boxes are repainted.
    if (which == F::AbilityPoints)
        applyColouring();
    recomputeTotals();
    return true;
}

bool EmployeeRegisterDialog::leaveEmployeeCode()
{
    const QString typed = cmbWorker->currentText();
    // Leaving the box without having typed in it keeps what the screen shows.
    if (typed.isEmpty() || !codeTyped_)
        return true;
    // A negative number is refused here, before the combo check.
    if (const auto n = app::parseWholeNumber(app::typedCode(typed)); n && *n < 0) {
        warn(QStringLiteral("数値を入力して下さい。"));
        return false;
    }
    int code = 0;
    if (!app::CheckCodeCombo(cmbWorker, false, code, false, true))
        return false;
    const app::CodeText split = app::SplitCodeText(cmbWorker);
    const int index = list_->indexOfCode(split.code);
    // An unknown code clears the screen but keeps the typed code and enables Register, ready for a
    // new employee. A known code shows that employee.
    if (index < 0) {
        clearScreen();
        filling_ = true;
        cmbWorker->setCurrentIndex(-1);
        cmbWorker->setEditText(split.code);
        filling_ = false;
        list_->setHighlight(false, -1);
        listPosition_ = 0;
        btnAdd->setEnabled(true);
    } else {
        listPosition_ = index + 1;
        showEmployee();
    }
    codeTyped_ = false;
    recomputeTotals();
    // Either result leaves the screen matching the store, so the change flag is reset.
    dm_.state.DataChanged = 0;
    return true;
}

// ---------------------------------------------------------------- register, change, delete, cancel

void EmployeeRegisterDialog::refuse(const EmployeeRefusal& refusal)
{
    warn(refusal.message);
    QWidget* w = fieldWidget(refusal.field);
    if (!w)
        return;
    if (refusal.field != F::Code)
        PageControl->setCurrentIndex(onBasicTab(refusal.field) ? 0 : refusal.field >= F::RaiseHistory1 ? 2 : 1);
    w->setFocus(Qt::OtherFocusReason);
}

bool EmployeeRegisterDialog::checkAndFill(data::EmployeeRow& record)
{
    // fillEmployee returns a refusal naming the field at fault. That field's tab is opened and it
    // gets the focus.
    if (const auto refusal = fillEmployee(readForm(), context(), record)) {
        refuse(*refusal);
        return false;
    }
    return true;
}

void EmployeeRegisterDialog::btnAddClick()
{
    // The field that has the focus is checked first. If it refuses, nothing is saved.
    if (!exits_->checkFocused())
        return;
    data::EmployeeRow record;
    if (!checkAndFill(record))
        return;
    // The new row is stamped with the current time before it is stored.
    prepareNewEmployee(record, QDateTime::currentDateTime());
    RegisterOutcome outcome;
    {
        platform::BusyCursor busy;
        outcome = registerEmployee(dm_, record);
    }
    // A code that is already stored is not overwritten. The user is sent to the number field and
    // the Change button.
    if (outcome == RegisterOutcome::Exists) {
        inform(QStringLiteral("データは既に存在します。更新する場合は、修正ボタン　を押下して下さい。"));
        PageControl->setCurrentIndex(0);
        txtWorkerNo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (outcome == RegisterOutcome::Failed)
        return;   // shown; nothing was written and the input stays on the screen
    // The new employee is shown from the list, where it now stands.
    clearScreen();
    listPosition_ = 0;
    loadList();
    // The list is reloaded and the new employee found by its code, since its place in the list is
    // not known beforehand.
    const int index = list_->indexOfCode(record.SCO);
    if (index >= 0) {
        listPosition_ = index + 1;
        showEmployee();
    }
    setButtons(false, true, true);
    cmbWorker->setFocus(Qt::OtherFocusReason);
    dm_.state.DataChanged = 0;
}

void EmployeeRegisterDialog::btnMntClick()
{
    if (!exits_->checkFocused())
        return;
    // Fields the screen does not show keep what the employee last shown had.
    data::EmployeeRow record = record_;
    if (!checkAndFill(record))
        return;
    bool changed = false;
    {
        platform::BusyCursor busy;
        changed = changeEmployee(dm_, record);
    }
    if (!changed) {
        // Both rows are as they were. Another user's or window's change since the employee was
        // shown: on はい the employee is shown as stored now, else the input stays on the screen.
        if (data::askReload(record))
            reloadEmployee(record.SCO);
        return;
    }
    // After a change the same grid row is shown again. The reload may sort the changed employee
    // elsewhere, so that row can hold a different employee.
    const int row = Grid->currentIndex().row();
    loadList();
    if (row >= 0 && row < list_->count()) {
        listPosition_ = row + 1;
        showEmployee();
    }
    setButtons(false, true, true);
    dm_.state.DataChanged = 0;
}

// Shows the stored employee for a code after a reload. When the code is no longer listed, the
// screen stays cleared with nothing lit.
void EmployeeRegisterDialog::reloadEmployee(const QString& code)
{
    clearScreen();
    listPosition_ = 0;
    loadList();
    const int index = list_->indexOfCode(code);
    if (index >= 0) {
        listPosition_ = index + 1;
        moveCursor(index);
        showEmployee();
    } else {
        list_->setHighlight(false, -1);
    }
    setButtons(false, true, true);
    dm_.state.DataChanged = 0;
}

void EmployeeRegisterDialog::btnDltClick()
{
    const QString text = cmbWorker->currentText();
    if (text.isEmpty()) {
        warn(QStringLiteral("社員コードが入力されていません。"));
        cmbWorker->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The code is read from the box text, so a typed code can be deleted even when no employee is
    // shown.
    const auto code = app::parseWholeNumber(app::typedCode(text));
    if (!code || *code <= 0) {
        // Zero and non-numbers get separate messages. Negative numbers get the non-number message.
        warn(code && *code == 0 ? QStringLiteral("０は入力できません。") : QStringLiteral("数値を入力して下さい。"));
        cmbWorker->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing is deleted unless the user confirms.
    if (!platform::askDeleteData(QStringLiteral("削除確認")))
        return;
    {
        platform::BusyCursor busy;
        deleteEmployee(dm_, *code);
    }
    clearScreen();
    listPosition_ = 0;
    loadList();
    list_->setHighlight(false, -1);
    setButtons(false, true, true);
    dm_.state.DataChanged = 0;
}

// Cancel discards the input and enables all three buttons. The cursor goes to the first row but no
// employee is shown.
void EmployeeRegisterDialog::btnCanselClick()
{
    setButtons(true, true, true);
    clearScreen();
    cmbWorker->setFocus(Qt::OtherFocusReason);
    list_->setHighlight(false, -1);
    if (list_->count() > 0)
        moveCursor(0);
    listPosition_ = 0;
    dm_.state.DataChanged = 0;
}

// ---------------------------------------------------------------- moving through the list

bool EmployeeRegisterDialog::mayLeave(const QString& destination)
{
    if (dm_.state.DataChanged == 0)
        return true;
    // Answering はい means staying: the first tab is opened and false is returned. Any other answer
    // lets the move go ahead and the input is dropped.
    if (platform::dialogs().question(
            QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r") + destination, QStringLiteral("確認"))) {
        PageControl->setCurrentIndex(0);
        return false;
    }
    return true;
}

void EmployeeRegisterDialog::moveTo(int position)
{
    // position is 1-based. The grid row lit is position - 1.
    listPosition_ = position;
    list_->setHighlight(true, position - 1);
    showEmployee();
    dm_.state.DataChanged = 0;
}

void EmployeeRegisterDialog::btnFirstClick()
{
    if (list_->count() == 0 || !mayLeave(QStringLiteral("【いいえ】:最初のデータ　へ。")))
        return;
    moveTo(1);
}

void EmployeeRegisterDialog::btnBackClick()
{
    // Nothing happens on the first employee, or when none is shown (place 0).
    if (list_->count() == 0 || listPosition_ <= 1 || !mayLeave(QStringLiteral("【いいえ】:前のデータ　へ。")))
        return;
    moveTo(listPosition_ - 1);
}

void EmployeeRegisterDialog::btnNextClick()
{
    // From place 0 this moves to place 1. On the last employee it does nothing.
    if (list_->count() == 0 || listPosition_ >= list_->count() || !mayLeave(QStringLiteral("【いいえ】:次のデータ　へ。")))
        return;
    moveTo(listPosition_ + 1);
}

void EmployeeRegisterDialog::btnLastClick()
{
    // Unlike First, this does nothing when the last employee is already shown.
    if (list_->count() == 0 || listPosition_ >= list_->count() || !mayLeave(QStringLiteral("【いいえ】:最後のデータ　へ。")))
        return;
    moveTo(list_->count());
}

void EmployeeRegisterDialog::gridClick(int row)
{
    if (row < 0 || row >= list_->count())
        return;
    const data::EmployeeRow& e = list_->employee(row);
    // A listed entry with an empty code, number and name is not shown.
    if (e.SCO.isEmpty() && e.SCOT.isEmpty() && e.SNA.isEmpty())
        return;
    listPosition_ = row + 1;
    list_->setHighlight(true, row);
    showEmployee();
    dm_.state.DataChanged = 0;
}

void EmployeeRegisterDialog::gradeFilterClick(int grade)
{
    // With unsaved input the filter does not change. The old grade's button is checked again, and
    // the user is told to save or cancel.
    if (dm_.state.DataChanged != 0) {
        inform(QStringLiteral("ﾃﾞｰﾀが変更されています。変更する場合は、登録・修正 ボタン　を、変更しない場合は、キャンセル "
                              "ボタン　を押して下さい。"));
        PageControl->setCurrentIndex(0);
        // The list still shows the grade it had.
        OptTokyu[size_t(gradeFilter_)]->setChecked(true);
        OptTokyu[size_t(grade)]->setFocus(Qt::OtherFocusReason);
        return;
    }
    gradeFilter_ = grade;
    OptTokyu[size_t(grade)]->setChecked(true);
    // Place 1 makes loadList put the cursor on the first row. gridClick(0) then shows that
    // employee, and with no employees the screen is cleared.
    listPosition_ = 1;
    loadList();
    gridClick(0);
    if (list_->count() == 0)
        clearScreen();
    dm_.state.DataChanged = 0;
}

// ---------------------------------------------------------------- photo

void EmployeeRegisterDialog::btnPicterClick()
{
    const QString folder = dm_.state.ProgramDir + QStringLiteral("Picture");
    // The name is cleared before the dialog opens. Cancelling the dialog removes the photo from
    // the record and the screen.
    pictureName_.clear();
    const QString chosen = platform::dialogs().openFileName(
        QStringLiteral("画像ファイルの選択"), folder, QStringLiteral("JPEGファイル(*.jpg);;BMPファイル(*.bmp)"));
    if (!chosen.isEmpty()) {
        // pictureNameFromPath gives no name for a file outside the picture folder.
        const auto name = pictureNameFromPath(folder, chosen);
        if (!name) {
            // The photo on the screen stays, but no name goes with it any more.
            warn(QStringLiteral("フォルダが変更されました。表示されたフォルダ内で選択して下さい。"));
            return;
        }
        pictureName_ = *name;
    }
    if (pictureName_.isEmpty())
        Image1->clear();
    else
        showPhoto();
    // Choosing or cancelling both mark the record changed, because the picture name may now differ
    // from the stored one.
    dm_.state.DataChanged = 1;
}

// ---------------------------------------------------------------- closing

void EmployeeRegisterDialog::closeScreen()
{
    // closing_ lets the overridden reject below pass straight to QDialog::reject, without asking a
    // second time.
    closing_ = true;
    QDialog::reject();
    closing_ = false;
}

void EmployeeRegisterDialog::btnCloseClick()
{
    if (!mayLeave(QStringLiteral("【いいえ】:画面を閉じます。")))
        return;
    closeScreen();
}

// Escape and the window's close button both come here. Unless closing_ is set, they go through the
// same unsaved-input question as the Close button.
void EmployeeRegisterDialog::reject()
{
    if (closing_)
        QDialog::reject();
    else
        btnCloseClick();
}

} // namespace master
