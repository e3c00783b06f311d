/*
 * A line edit that centres its text; the parent-only constructor delegates with an empty text.
 */
#include "common/CenterEdit.h"

CenterEdit::CenterEdit(QWidget* parent)
    : CenterEdit(QString(), parent)
{
}

CenterEdit::CenterEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}
