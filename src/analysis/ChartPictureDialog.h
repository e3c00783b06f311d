#pragma once
// 図の保存: the file, its format (PNG, SVG, PDF) and, for PNG, the resolution of the chart picture
// the plot window saves. The format follows the file name's ending when one is typed or chosen.

#include "analysis/ChartPainter.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace analysis {

class ChartPictureDialog : public QDialog {
    Q_OBJECT
public:
    ChartPictureDialog(const QString& startPath, QWidget* parent = nullptr);

    QString path() const;
    ChartPictureFormat format() const;
    int dpi() const;

    QLineEdit* txtPath = nullptr;
    QPushButton* btnBrowse = nullptr;
    QComboBox* cmbFormat = nullptr;   // PNG, SVG, PDF
    QSpinBox* spnDpi = nullptr;       // 72 … 1200, 300 at first; PNG only
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void formatChosen();
    void pathTyped();
};

} // namespace analysis
