/*
 * Builds the picture-save dialog and keeps its three entries in step: typing or browsing to a file
 * name selects the format its ending names, choosing a format rewrites the ending, and the
 * resolution box is enabled only while PNG is selected. The results are read through path(),
 * format() and dpi(); the dialog writes no file itself.
 */
#include "analysis/ChartPictureDialog.h"

#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace analysis {

namespace {

// Indexed by the combo box row, and the row is cast to ChartPictureFormat, so this order, the
// combo items and the enum's order must stay the same.
const char* const suffixes[] = {"png", "svg", "pdf"};

} // namespace

ChartPictureDialog::ChartPictureDialog(const QString& startPath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChartPictureDialog"));
    setWindowTitle(QStringLiteral("図の保存"));
    txtPath = new QLineEdit(startPath, this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->setMinimumWidth(360);
    btnBrowse = new QPushButton(QStringLiteral("参　照"), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    cmbFormat = new QComboBox(this);
    cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    cmbFormat->addItems({QStringLiteral("PNG画像"), QStringLiteral("SVG画像"), QStringLiteral("PDFファイル")});
    spnDpi = new QSpinBox(this);
    spnDpi->setObjectName(QStringLiteral("spnDpi"));
    spnDpi->setRange(72, 1200);
    spnDpi->setValue(defaultPictureDpi);
    spnDpi->setSuffix(QStringLiteral(" dpi"));
    btnOK = new QPushButton(QStringLiteral("保　存"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(txtPath, 1);
    fileRow->addWidget(btnBrowse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ファイル"), fileRow);
    form->addRow(QStringLiteral("形式"), cmbFormat);
    form->addRow(QStringLiteral("解像度"), spnDpi);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // activated fires only on a user's choice, not on setCurrentIndex, so pathTyped() selecting a
    // format never rewrites the typed name.
    connect(cmbFormat, &QComboBox::activated, this, &ChartPictureDialog::formatChosen);
    connect(txtPath, &QLineEdit::editingFinished, this, &ChartPictureDialog::pathTyped);
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = platform::dialogs().saveFileName(
            QStringLiteral("図の保存"), txtPath->text(),
            QStringLiteral("PNG画像 (*.png);;SVG画像 (*.svg);;PDFファイル (*.pdf)"));
        if (chosen.isEmpty())
            return;
        txtPath->setText(chosen);
        // setText does not emit editingFinished, so pathTyped() is called by hand; an empty choice
        // means the file dialog was cancelled, and the old name stays.
        pathTyped();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // A blank name keeps the dialog open with a message; any other name is accepted, and
        // path() returns it trimmed.
        if (txtPath->text().trimmed().isEmpty()) {
            platform::dialogs().information(QStringLiteral("ファイル名を入力して下さい。"), platform::appTitle());
            return;
        }
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Selects the format from the starting path's ending and sets the resolution box's state
    // before the dialog is shown.
    pathTyped();
}

void ChartPictureDialog::pathTyped()
{
    // An ending that names no format leaves the current selection as it is.
    if (const auto f = chartPictureFormatOf(txtPath->text()))
        cmbFormat->setCurrentIndex(int(*f));
    spnDpi->setEnabled(format() == ChartPictureFormat::Png);
}

void ChartPictureDialog::formatChosen()
{
    // The file name's ending follows the format.
    QString p = txtPath->text().trimmed();
    if (!p.isEmpty()) {
        const QFileInfo info(p);
        const QString wanted = QString::fromLatin1(suffixes[cmbFormat->currentIndex()]);
        // Only a known ending is cut first: chart.svg with PDF chosen becomes chart.pdf, chart
        // becomes chart.pdf, and chart.txt becomes chart.txt.pdf.
        if (chartPictureFormatOf(p))
            p.chop(info.suffix().size() + 1);
        txtPath->setText(p + QLatin1Char('.') + wanted);
    }
    spnDpi->setEnabled(format() == ChartPictureFormat::Png);
}

QString ChartPictureDialog::path() const { return txtPath->text().trimmed(); }

// currentIndex() is -1 while nothing is selected, and that reads as PNG.
ChartPictureFormat ChartPictureDialog::format() const { return ChartPictureFormat(std::max(0, cmbFormat->currentIndex())); }

int ChartPictureDialog::dpi() const { return spnDpi->value(); }

} // namespace analysis
