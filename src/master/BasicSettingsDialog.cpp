/*
 * Dialog that edits the basic settings on three tabs: dates and the era table, the nine plot marks
 * and the four chart pens. Prepare loads the rows into settings_, and showSettings copies them
 * into the widgets with filling_ set so that those changes do not count as edits. checkLeaving
 * runs when a watched field is left; it refuses bad values and copies accepted mark and pen values
 * into settings_. 登録 checks the focused field, then collect re-checks every box and fills
 * settings_, then saveBasicSettings writes it. The button, Escape and the close box all close
 * through mayClose, which asks while DataChanged is set.
 */
#include "master/BasicSettingsDialog.h"

#include "common/ComboHelpers.h"
#include "common/EnterFocus.h"
#include "common/FieldExit.h"
#include "common/RightEdit.h"
#include "common/TextRules.h"
#include "data/DataModule.h"
#include "data/DbAccess.h"
#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace master {

namespace {

// Converts the UTF-8 char literals of the heading and name tables.
QString u8(const char* s) { return QString::fromUtf8(s); }

void warn(const QString& text) { platform::dialogs().warning(text, platform::appTitle()); }

const QString& numberMessage()
{
    static const QString t = QStringLiteral("数値を入力してください。");
    return t;
}

const QString& rangeMessage()
{
    static const QString t = QStringLiteral("入力範囲外です。");
    return t;
}

// The full-width digit for n in 1..9, used in the row titles: 3 gives ３.
QString digit(int n) { return QStringLiteral("１２３４５６７８９").mid(n - 1, 1); }

// Editable, but typed text is never added as an item; lists whose items read "code : name" keep
// their completer.
QComboBox* listBox(QWidget* parent, const QString& name, const QStringList& items, int width)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setFixedWidth(width);
    // Sizes and widths are typed as numbers: "1" must not become "10" by completion.
    if (!items.isEmpty() && !items.first().contains(QStringLiteral(" : ")))
        box->setCompleter(nullptr);
    return box;
}

// The button takes no focus, so clicking it leaves focus in the field being edited; its swatch is
// set by showColor.
QPushButton* colorButton(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(QStringLiteral("カラー設定"), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(12, 12));
    return b;
}

// The swatch is a 12 × 12 pixmap filled with the colour, shown as the button's icon.
void showColor(QPushButton* b, const QColor& c)
{
    QPixmap swatch(12, 12);
    swatch.fill(c);
    b->setIcon(QIcon(swatch));
}

// Fixed at 161 × 9, the logical size of the image that lineSample draws.
QLabel* sampleLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(161, 9);
    return l;
}

// The number a list box shows: its text up to the first blank.
std::optional<qint64> boxNumber(const QComboBox* box)
{
    return app::parseWholeNumber(app::typedCode(box->currentText()));
}

} // namespace

// exits_ must exist before the tabs are built, because each build function registers its fields
// with it; FieldExit calls checkLeaving with the field being left.
BasicSettingsDialog::BasicSettingsDialog(data::DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("TQK0070"));
    setWindowTitle(QStringLiteral("基本設定"));
    exits_ = new FieldExit(this, [this](QWidget* field) { return checkLeaving(field); });

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(buildDateTab(), QStringLiteral("日付処理"));
    PageControl->addTab(buildMarkTab(), QStringLiteral("マーク設定"));
    PageControl->addTab(buildGraphTab(), QStringLiteral("グラフ設定"));
    PageControl->setCurrentIndex(0);

    // The buttons take no focus, so pressing one leaves focus in the field being edited, which
    // btnAddClick checks first.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(u8(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(96, 30);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("登　録"));
    btnCancel = button("btnCancel", QStringLiteral("ｷｬﾝｾﾙ"));
    btnClose = button("btnClose", QStringLiteral("閉じる"));
    connect(btnAdd, &QPushButton::clicked, this, &BasicSettingsDialog::btnAddClick);
    connect(btnCancel, &QPushButton::clicked, this, &BasicSettingsDialog::btnCancelClick);
    connect(btnClose, &QPushButton::clicked, this, &BasicSettingsDialog::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnAdd, btnCancel, btnClose})
        buttons->addWidget(b);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->addWidget(PageControl, 1);
    outer->addLayout(buttons);

    app::installEnterMovesFocus(this);
    setFixedSize(777, 620);
}

QWidget* BasicSettingsDialog::buildDateTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabDate"));

    auto* ageGroup = new QGroupBox(QStringLiteral("年齢/勤続　計算"), page);
    optKeisan1 = new QRadioButton(QStringLiteral("出力時に自動計算"), ageGroup);
    optKeisan1->setObjectName(QStringLiteral("optKeisan1"));
    optKeisan2 = new QRadioButton(QStringLiteral("基準年月日を設定"), ageGroup);
    optKeisan2->setObjectName(QStringLiteral("optKeisan2"));
    auto* ageLayout = new QVBoxLayout(ageGroup);
    ageLayout->addWidget(optKeisan1);
    ageLayout->addWidget(optKeisan2);

    auto* dateGroup = new QGroupBox(QStringLiteral("基準年月日"), page);
    txtKijunbi = new RightEdit(dateGroup);
    txtKijunbi->setObjectName(QStringLiteral("txtKijunbi"));
    // Ten characters fit the formatted date, as in 2009.04.01.
    txtKijunbi->setMaxLength(10);
    txtKijunbi->setFixedWidth(110);
    auto* dateLayout = new QHBoxLayout(dateGroup);
    dateLayout->addWidget(txtKijunbi);
    dateLayout->addWidget(new QLabel(QStringLiteral("(YYYY.MM.DD)"), dateGroup));
    dateLayout->addStretch(1);

    auto* calendarGroup = new QGroupBox(QStringLiteral("暦　設定"), page);
    optSeireki = new QRadioButton(QStringLiteral("西　暦"), calendarGroup);
    optSeireki->setObjectName(QStringLiteral("optSeireki"));
    optWareki = new QRadioButton(QStringLiteral("和　暦"), calendarGroup);
    optWareki->setObjectName(QStringLiteral("optWareki"));
    auto* calendarLayout = new QHBoxLayout(calendarGroup);
    calendarLayout->addWidget(optSeireki);
    calendarLayout->addSpacing(24);
    calendarLayout->addWidget(optWareki);
    calendarLayout->addStretch(1);

    auto* eraGroup = new QGroupBox(QStringLiteral("暦　変換表"), page);
    auto* eraGrid = new QGridLayout(eraGroup);
    eraGrid->setHorizontalSpacing(10);
    const char* heads[] = {"選択", "年号", "年", "月", "日"};
    for (int c = 0; c < 5; ++c) {
        auto* head = new QLabel(u8(heads[c]), eraGroup);
        head->setAlignment(Qt::AlignCenter);
        eraGrid->addWidget(head, 0, c);
    }
    // Exclusive group with ids 0..2, one per era row; the index of the chosen row is selectedEra.
    auto* eraChoice = new QButtonGroup(this);
    const char* choiceNames[] = {"optchg1", "optChg2", "optChg3"};
    for (int i = 0; i < 3; ++i) {
        optChg[i] = new QRadioButton(eraGroup);
        optChg[i]->setObjectName(u8(choiceNames[i]));
        eraChoice->addButton(optChg[i], i);
        txtNengou[i] = new QLineEdit(eraGroup);
        txtNengou[i]->setObjectName(QStringLiteral("txtNengou") + QString::number(i + 1));
        // Era names take at most two characters, as in 令和.
        txtNengou[i]->setMaxLength(2);
        txtNengou[i]->setFixedWidth(70);
        txtChgyy[i] = new RightEdit(eraGroup);
        txtChgyy[i]->setObjectName(QStringLiteral("txtChgyy") + QString::number(i + 1));
        txtChgyy[i]->setMaxLength(4);
        txtChgyy[i]->setFixedWidth(60);
        txtChgmm[i] = new RightEdit(eraGroup);
        txtChgmm[i]->setObjectName(QStringLiteral("txtChgmm") + QString::number(i + 1));
        txtChgmm[i]->setMaxLength(2);
        txtChgmm[i]->setFixedWidth(40);
        txtChgdd[i] = new RightEdit(eraGroup);
        txtChgdd[i]->setObjectName(QStringLiteral("txtChgdd") + QString::number(i + 1));
        txtChgdd[i]->setMaxLength(2);
        txtChgdd[i]->setFixedWidth(40);
        eraGrid->addWidget(optChg[i], i + 1, 0, Qt::AlignCenter);
        eraGrid->addWidget(txtNengou[i], i + 1, 1);
        eraGrid->addWidget(txtChgyy[i], i + 1, 2);
        eraGrid->addWidget(txtChgmm[i], i + 1, 3);
        eraGrid->addWidget(txtChgdd[i], i + 1, 4);
    }
    eraGrid->setColumnStretch(5, 1);
    eraGrid->setRowStretch(4, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(ageGroup);
    left->addWidget(dateGroup);
    left->addWidget(calendarGroup);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(eraGroup);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(20);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // The two choices of each pair are separate groups.
    auto* ageChoice = new QButtonGroup(this);
    ageChoice->addButton(optKeisan1);
    ageChoice->addButton(optKeisan2);
    auto* calendarChoice = new QButtonGroup(this);
    calendarChoice->addButton(optSeireki);
    calendarChoice->addButton(optWareki);

    // toggled fires on both check and uncheck of optKeisan1, so the date box is enabled exactly
    // while 基準年月日を設定 is chosen.
    connect(optKeisan1, &QRadioButton::toggled, this, [this](bool byToday) {
        txtKijunbi->setEnabled(!byToday);
        changed();
    });
    // changed only sets the flag, so the two toggled signals of one switch count as one edit.
    for (QRadioButton* r : {optSeireki, optWareki, optChg[0], optChg[1], optChg[2]})
        connect(r, &QRadioButton::toggled, this, [this] { changed(); });
    // Radio buttons are not watched; only text boxes have a check on leaving.
    exits_->watch(txtKijunbi);
    connect(txtKijunbi, &QLineEdit::textEdited, this, [this] { changed(); });
    for (int i = 0; i < 3; ++i)
        for (QLineEdit* e : {txtNengou[i], txtChgyy[i], txtChgmm[i], txtChgdd[i]}) {
            exits_->watch(e);
            connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
        }
    return page;
}

QWidget* BasicSettingsDialog::buildMarkTab()
{
    // One line per mark, the same controls under one heading each: nine marks fit the tab without
    // crowding, and the curve samples stand one above the other for comparing.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabMark"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    const char* heads[] = {"", "マーク", "カラー", "凡　例", "マークサイズ", "曲線種類", "カラー", "曲線幅", "見本"};
    for (int c = 0; c < 9; ++c) {
        auto* head = new QLabel(u8(heads[c]), page);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, c);
    }
    // Object names carry the 1-based mark number, and i is captured by value so that each lambda
    // acts on its own row.
    for (int i = 0; i < 9; ++i) {
        const QString n = QString::number(i + 1);
        const int row = i + 1;
        auto* title = new QLabel(QStringLiteral("マーク") + digit(i + 1), page);
        title->setObjectName(QStringLiteral("labMark") + n);
        txtMark[i] = new QLineEdit(page);
        txtMark[i]->setObjectName(QStringLiteral("txtMark") + n);
        txtMark[i]->setFixedWidth(40);
        txtMark[i]->setMaxLength(2);
        txtMark[i]->setAlignment(Qt::AlignCenter);
        txtHanrei[i] = new QLineEdit(page);
        txtHanrei[i]->setObjectName(QStringLiteral("txtHanrei") + n);
        txtHanrei[i]->setMaxLength(20);
        txtHanrei[i]->setFixedWidth(110);
        btnColor[i] = colorButton(page, QStringLiteral("btnColor") + n);
        btnColor[i]->setToolTip(QStringLiteral("マークのカラー設定"));
        cmbMSize[i] = listBox(page, QStringLiteral("cmbMSize") + n, markSizeItems(), 60);
        cmbSensyu[i] = listBox(page, QStringLiteral("cmbSensyu") + n, app::lineStyleItems(), 112);
        btnSenColor[i] = colorButton(page, QStringLiteral("btnSenColor") + n);
        btnSenColor[i]->setToolTip(QStringLiteral("曲線のカラー設定"));
        cmbSenHaba[i] = listBox(page, QStringLiteral("cmbSenHaba") + n, lineWidthItems(), 52);
        imgMihon[i] = sampleLabel(page, QStringLiteral("imgMihon") + n);
        // On this tab the colour buttons show only their swatch, at a larger size than on the
        // graph tab.
        for (QPushButton* b : {btnColor[i], btnSenColor[i]}) {
            b->setText(QString());
            b->setIconSize(QSize(18, 12));
            b->setFixedSize(40, 24);
        }
        grid->addWidget(title, row, 0);
        grid->addWidget(txtMark[i], row, 1, Qt::AlignCenter);
        grid->addWidget(btnColor[i], row, 2, Qt::AlignCenter);
        grid->addWidget(txtHanrei[i], row, 3);
        grid->addWidget(cmbMSize[i], row, 4, Qt::AlignCenter);
        grid->addWidget(cmbSensyu[i], row, 5);
        grid->addWidget(btnSenColor[i], row, 6, Qt::AlignCenter);
        grid->addWidget(cmbSenHaba[i], row, 7, Qt::AlignCenter);
        grid->addWidget(imgMihon[i], row, 8, Qt::AlignCenter);

        connect(btnColor[i], &QPushButton::clicked, this, [this, i] { btnColorClick(i); });
        connect(btnSenColor[i], &QPushButton::clicked, this, [this, i] { btnSenColorClick(i); });
        for (QLineEdit* e : {txtMark[i], txtHanrei[i]}) {
            exits_->watch(e);
            connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
        }
        for (QComboBox* box : {cmbMSize[i], cmbSensyu[i], cmbSenHaba[i]}) {
            exits_->watch(box);
            // editTextChanged also fires when Prepare and showSettings set the text; filling_
            // keeps those changes from counting as edits.
            connect(box, &QComboBox::editTextChanged, this, [this] { changed(); });
        }
        // Choosing from a list takes the value at once, as leaving it would.
        for (QComboBox* box : {cmbSensyu[i], cmbSenHaba[i]})
            connect(box, &QComboBox::activated, this, [this, box] { checkLeaving(box); });
    }
    grid->setColumnStretch(9, 1);
    grid->setRowStretch(10, 1);
    return page;
}

QWidget* BasicSettingsDialog::buildGraphTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabGraph"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(16);
    const char* titles[] = {"座標軸", "目盛", "格子", "中央線"};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        auto* group = new QGroupBox(u8(titles[i]), page);
        group->setObjectName(QStringLiteral("grpGraph") + n);
        auto* g = new QGridLayout(group);
        g->setContentsMargins(12, 10, 12, 10);
        g->setHorizontalSpacing(10);
        btnGRColor[i] = colorButton(group, QStringLiteral("btnGRColor") + n);
        cmbGRSensyu[i] = listBox(group, QStringLiteral("cmbGRSensyu") + n, app::lineStyleItems(), 120);
        cmbGRSenHaba[i] = listBox(group, QStringLiteral("cmbGRSenHaba") + n, lineWidthItems(), 60);
        imgGRMihon[i] = sampleLabel(group, QStringLiteral("imgGRMihon") + n);
        g->addWidget(btnGRColor[i], 0, 1, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("直線種類"), group), 1, 0);
        g->addWidget(cmbGRSensyu[i], 1, 1, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("直線幅"), group), 2, 0);
        g->addWidget(cmbGRSenHaba[i], 2, 1, Qt::AlignLeft);
        g->addWidget(imgGRMihon[i], 3, 0, 1, 2, Qt::AlignCenter);
        g->setColumnStretch(1, 1);
        // The groups fill a 2 × 2 grid: 座標軸 and 目盛 in the first row, 格子 and 中央線 in the second.
        grid->addWidget(group, i / 2, i % 2);

        connect(btnGRColor[i], &QPushButton::clicked, this, [this, i] { btnGRColorClick(i); });
        for (QComboBox* box : {cmbGRSensyu[i], cmbGRSenHaba[i]}) {
            exits_->watch(box);
            connect(box, &QComboBox::editTextChanged, this, [this] { changed(); });
            // As on the mark tab, a choice from the list is checked at once rather than on
            // leaving.
            connect(box, &QComboBox::activated, this, [this, box] { checkLeaving(box); });
        }
    }
    grid->setRowStretch(2, 1);
    return page;
}

void BasicSettingsDialog::Prepare()
{
    // The presets are written before the load so that marks and pens without a row show 0 and no
    // line; filling_ keeps them from counting as edits.
    filling_ = true;
    // Boxes of marks the company has no row for show these until the user sets them.
    for (int i = 0; i < 9; ++i) {
        cmbMSize[i]->setEditText(QStringLiteral("0"));
        cmbSenHaba[i]->setEditText(QStringLiteral("0"));
        cmbSensyu[i]->setEditText(app::noneItem());
    }
    for (int i = 0; i < 4; ++i) {
        cmbGRSenHaba[i]->setEditText(QStringLiteral("0"));
        cmbGRSensyu[i]->setEditText(app::noneItem());
    }
    filling_ = false;
    // A failed read has already shown its error; the dialog then shows whatever was read.
    loadBasicSettings(dm_, settings_);
    // The reference date of the company counts from now on, as the main window's copy does.
    dm_.state.AgeReferenceDate = settings_.referenceDate;
    showSettings();
    // Loading and showing are not edits, so the flag is cleared last.
    dm_.state.DataChanged = 0;
}

void BasicSettingsDialog::showSettings()
{
    filling_ = true;
    const BasicSettings& s = settings_;
    (s.ageByToday ? optKeisan1 : optKeisan2)->setChecked(true);
    // The optKeisan1 handler enables the box too, but toggled fires only when the choice changes,
    // so the box is set here as well.
    txtKijunbi->setEnabled(!s.ageByToday);
    txtKijunbi->setText(referenceDateText(s.referenceDate));
    (s.eraDisplay ? optWareki : optSeireki)->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        txtNengou[i]->setText(s.eras[i].name);
        txtChgyy[i]->setText(s.eras[i].year);
        txtChgmm[i]->setText(s.eras[i].month);
        txtChgdd[i]->setText(s.eras[i].day);
    }
    // selectedEra is within 0..2 here: the load clamps it, and collect sets only those three
    // values.
    optChg[size_t(s.selectedEra)]->setChecked(true);
    for (int i = 0; i < 9; ++i) {
        const MarkStyle& m = s.marks[size_t(i)];
        // For a mark without a row only the two text boxes are cleared; the list boxes keep what
        // Prepare put in.
        if (m.stored) {
            txtMark[i]->setText(m.symbol);
            txtHanrei[i]->setText(m.legend);
            cmbMSize[i]->setEditText(QString::number(m.markSize));
            cmbSensyu[i]->setEditText(app::lineStyleItem(m.lineStyle));
            cmbSenHaba[i]->setEditText(QString::number(m.lineWidth));
        } else {
            txtMark[i]->clear();
            txtHanrei[i]->clear();
        }
        // Samples and colours are painted for every mark, stored or not.
        paintMark(i);
    }
    // A pen without a row keeps the texts Prepare put in; its colour is still shown.
    for (int i = 0; i < 4; ++i) {
        const PenStyle& p = s.pens[size_t(i)];
        if (p.stored) {
            cmbGRSensyu[i]->setEditText(app::lineStyleItem(p.lineStyle));
            cmbGRSenHaba[i]->setEditText(QString::number(p.lineWidth));
        }
        paintPen(i);
    }
    filling_ = false;
}

void BasicSettingsDialog::paintMark(int i)
{
    const MarkStyle& m = settings_.marks[size_t(i)];
    // Drawn at the label's device pixel ratio so that the sample stays sharp on high-density
    // screens; the symbol box takes the mark colour as its text colour.
    imgMihon[i]->setPixmap(QPixmap::fromImage(lineSample(m.lineColor, m.lineStyle, m.lineWidth, imgMihon[i]->devicePixelRatio())));
    QPalette p = txtMark[i]->palette();
    p.setColor(QPalette::Text, m.markColor);
    txtMark[i]->setPalette(p);
    showColor(btnColor[i], m.markColor);
    showColor(btnSenColor[i], m.lineColor);
}

// Repaints the pen's sample and colour swatch from settings_, so it must be called after any
// change to a pen.
void BasicSettingsDialog::paintPen(int i)
{
    const PenStyle& p = settings_.pens[size_t(i)];
    imgGRMihon[i]->setPixmap(QPixmap::fromImage(lineSample(p.color, p.lineStyle, p.lineWidth, imgGRMihon[i]->devicePixelRatio())));
    showColor(btnGRColor[i], p.color);
}

void BasicSettingsDialog::changed()
{
    // filling_ is set while the screen is filled from settings_, so only user edits raise the
    // flag.
    if (!filling_)
        dm_.state.DataChanged = 1;
}

// False refuses the field's value after a warning, and true accepts it. Era boxes are only checked
// here, and collect takes their values; mark and pen values go into settings_ at once.
bool BasicSettingsDialog::checkLeaving(QWidget* field)
{
    if (field == txtKijunbi) {
        // The same parse that collect uses: dots are removed, and the rest must be a whole number.
        const auto date = parseReferenceDate(txtKijunbi->text());
        if (!date) {
            warn(numberMessage());
            return false;
        }
        // The box is rewritten in the stored format, so 20090401 shows as 2009.04.01, and the
        // state takes the date at once, before any save.
        txtKijunbi->setText(referenceDateText(*date));
        settings_.referenceDate = *date;
        dm_.state.AgeReferenceDate = *date;
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (field == txtChgyy[i])
            return app::CheckIntEdit(txtChgyy[i], 4, QString(), 0, 2100);
        if (field == txtChgmm[i])
            return app::CheckIntEdit(txtChgmm[i], 2, QString(), 0, 12);
        if (field == txtChgdd[i])
            return app::CheckIntEdit(txtChgdd[i], 2, QString(), 0, 31);
        if (field == txtNengou[i]) {
            // Text that cp932Refusal objects to is refused with the message it returns.
            if (const auto refusal = cp932Refusal(txtNengou[i]->text())) {
                warn(*refusal);
                return false;
            }
            return true;
        }
    }
    for (int i = 0; i < 9; ++i) {
        MarkStyle& m = settings_.marks[size_t(i)];
        if (field == txtMark[i] || field == txtHanrei[i]) {
            auto* e = static_cast<QLineEdit*>(field);
            if (const auto refusal = cp932Refusal(e->text())) {
                warn(*refusal);
                return false;
            }
            (field == txtMark[i] ? m.symbol : m.legend) = e->text();
            return true;
        }
        // Only here is the size held to 8..18; collect accepts any number, so that a size read
        // from the table can be stored back.
        if (field == cmbMSize[i]) {
            const auto size = boxNumber(cmbMSize[i]);
            if (!size || !markSizeAccepted(*size)) {
                warn(rangeMessage());
                return false;
            }
            m.markSize = int(*size);
            return true;
        }
        if (field == cmbSensyu[i] || field == cmbSenHaba[i]) {
            int code = 0;
            // The code chosen or typed becomes the style or width of this mark, and the sample is
            // redrawn at once.
            if (!app::CheckCodeCombo(static_cast<QComboBox*>(field), true, code, true, false))
                return false;
            (field == cmbSensyu[i] ? m.lineStyle : m.lineWidth) = code;
            paintMark(i);
            return true;
        }
    }
    // Pens follow the same rule as the mark lists, but they have no size box.
    for (int i = 0; i < 4; ++i) {
        PenStyle& p = settings_.pens[size_t(i)];
        if (field == cmbGRSensyu[i] || field == cmbGRSenHaba[i]) {
            int code = 0;
            if (!app::CheckCodeCombo(static_cast<QComboBox*>(field), true, code, true, false))
                return false;
            (field == cmbGRSensyu[i] ? p.lineStyle : p.lineWidth) = code;
            paintPen(i);
            return true;
        }
    }
    // Fields of this dialog not listed above, and any other widget, are accepted.
    return true;
}

// Fields that were never left were never checked, so every box is checked again here in tab order:
// the date, the era rows, the marks, then the pens. The first failure warns, switches to its tab
// and focuses the box; the values checked before it are already in settings_.
bool BasicSettingsDialog::collect()
{
    // Every value must be one the tables can take; the focused field has had its own check already.
    auto refuse = [this](QWidget* field, const QString& message, int tab) {
        // Warns, then brings the field's tab to the front and focuses the field, returning false
        // for the caller to pass on.
        warn(message);
        PageControl->setCurrentIndex(tab);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Line types and widths 0..5 (0 also stands in the boxes of a mark or pen without row).
    auto lineValue = [&refuse](QComboBox* box, int tab, int& value) {
        const auto v = boxNumber(box);
        if (!v || *v < 0 || *v > 5)
            return refuse(box, v ? QStringLiteral("存在しないコードです。") : QStringLiteral("数値を入力して下さい。"), tab);
        value = int(*v);
        return true;
    };
    BasicSettings& s = settings_;
    const auto date = parseReferenceDate(txtKijunbi->text());
    if (!date)
        return refuse(txtKijunbi, numberMessage(), 0);
    s.referenceDate = *date;
    // The radio buttons need no check; their state is taken as it is.
    s.ageByToday = optKeisan1->isChecked();
    s.eraDisplay = optWareki->isChecked();
    // When no era button is checked, the first era is taken.
    s.selectedEra = optChg[2]->isChecked() ? 2 : optChg[1]->isChecked() ? 1 : 0;
    struct EraBox {
        QLineEdit* box;
        int length;
        qint64 max;
    };
    for (int i = 0; i < 3; ++i) {
        if (const auto refusal = cp932Refusal(txtNengou[i]->text()))
            return refuse(txtNengou[i], *refusal, 0);
        for (const EraBox& b : {EraBox{txtChgyy[i], 4, 2100}, EraBox{txtChgmm[i], 2, 12}, EraBox{txtChgdd[i], 2, 31}}) {
            const app::FieldCheck c = app::checkIntText(b.box->text(), b.length, QString(), 0, b.max);
            if (!c.accepted)
                return refuse(b.box, c.message, 0);
        }
        // Stored as the numbers they are ("07" and "7" alike).
        auto number = [](const QLineEdit* e) {
            QString t = e->text();
            t.remove(QLatin1Char(','));
            return QString::number(app::parseWholeNumber(t).value_or(0));
        };
        // The era name is stored as typed, and the numbers as number normalises them.
        s.eras[size_t(i)] = {txtNengou[i]->text(), number(txtChgyy[i]), number(txtChgmm[i]), number(txtChgdd[i])};
    }
    for (int i = 0; i < 9; ++i) {
        MarkStyle& m = s.marks[size_t(i)];
        for (QLineEdit* e : {txtMark[i], txtHanrei[i]})
            if (const auto refusal = cp932Refusal(e->text()))
                return refuse(e, *refusal, 1);
        m.symbol = txtMark[i]->text();
        m.legend = txtHanrei[i]->text();
        // The range is the box's own check when it is left; a size read from the table is stored back.
        const auto size = boxNumber(cmbMSize[i]);
        // Text that is not a number is refused with the range message.
        if (!size)
            return refuse(cmbMSize[i], rangeMessage(), 1);
        m.markSize = int(*size);
        // The style is checked before the width, so a bad style is reported first.
        if (!lineValue(cmbSensyu[i], 1, m.lineStyle) || !lineValue(cmbSenHaba[i], 1, m.lineWidth))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        PenStyle& p = s.pens[size_t(i)];
        if (!lineValue(cmbGRSensyu[i], 2, p.lineStyle) || !lineValue(cmbGRSenHaba[i], 2, p.lineWidth))
            return false;
    }
    return true;
}

void BasicSettingsDialog::btnAddClick()
{
    // checkFocused must accept before collect runs; a false from either one stops the save with
    // nothing written.
    if (!exits_->checkFocused() || !collect())
        return;
    data::OperationStatus refused;
    if (!saveBasicSettings(dm_, settings_, &refused)) {
        // Nothing was written and the screen keeps what the user entered; after another user's or
        // window's change, on はい the settings are shown as stored now.
        if (data::askReload(refused))
            Prepare();
        return;
    }
    // The save wrote a row for every mark and pen, so all of them now count as stored.
    for (int i = 0; i < 9; ++i)
        settings_.marks[size_t(i)].stored = true;
    for (int i = 0; i < 4; ++i)
        settings_.pens[size_t(i)].stored = true;
    dm_.state.DataChanged = 0;
}

void BasicSettingsDialog::btnCancelClick()
{
    // The values stay on the screen, unsaved.
    dm_.state.DataChanged = 0;
}

void BasicSettingsDialog::btnColorClick(int mark)
{
    MarkStyle& m = settings_.marks[size_t(mark)];
    // When chooseColor returns no colour, the mark and the flag stay as they were.
    if (const auto c = platform::dialogs().chooseColor(m.markColor)) {
        m.markColor = *c;
        paintMark(mark);
        changed();
    }
}

void BasicSettingsDialog::btnSenColorClick(int mark)
{
    MarkStyle& m = settings_.marks[size_t(mark)];
    // Same as btnColorClick, for the curve colour.
    if (const auto c = platform::dialogs().chooseColor(m.lineColor)) {
        m.lineColor = *c;
        paintMark(mark);
        changed();
    }
}

void BasicSettingsDialog::btnGRColorClick(int pen)
{
    PenStyle& p = settings_.pens[size_t(pen)];
    // Same as btnColorClick, for the pen colour.
    if (const auto c = platform::dialogs().chooseColor(p.color)) {
        p.color = *c;
        paintPen(pen);
        changed();
    }
}

bool BasicSettingsDialog::mayClose()
{
    if (dm_.state.DataChanged == 0)
        return true;
    // question returns true for はい, which means stay, so the dialog may close only on いいえ.
    return !platform::dialogs().question(
        QStringLiteral("ﾃﾞｰﾀが変更されています。\r【はい】:戻ります。\r【いいえ】:画面を閉じます。"), QStringLiteral("確認"));
}

// Closes through QDialog::reject only when mayClose allows it.
void BasicSettingsDialog::btnCloseClick()
{
    if (!mayClose())
        return;
    // closing_ lets the overridden reject pass straight through to QDialog::reject instead of
    // asking a second time.
    closing_ = true;
    QDialog::reject();
    closing_ = false;
}

// Every close path other than the button comes here and goes on to btnCloseClick, which asks; the
// button's own call comes back with closing_ set and passes through.
void BasicSettingsDialog::reject()
{
    // Escape and the window's close box (QDialog::closeEvent calls reject) ask like the close button.
    if (closing_)
        QDialog::reject();
    else
        btnCloseClick();
}

} // namespace master
