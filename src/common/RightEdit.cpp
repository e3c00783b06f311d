/*
 * A line edit whose text is right-aligned from construction on.
 */
#include "common/RightEdit.h"

RightEdit::RightEdit(QWidget* parent)
    : RightEdit(QString(), parent)
{
}

RightEdit::RightEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
