#pragma once
// A single-line edit box that shows its text right-aligned: the numeric and code fields of the
// entry screens.

#include <QLineEdit>

class RightEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit RightEdit(QWidget* parent = nullptr);
    explicit RightEdit(const QString& text, QWidget* parent = nullptr);
};
