#pragma once
// A single-line edit box that shows its text centred: the fiscal-year field of the company data
// screen.

#include <QLineEdit>

class CenterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CenterEdit(QWidget* parent = nullptr);
    explicit CenterEdit(const QString& text, QWidget* parent = nullptr);
};
