/*
 * Gives every grid and list one fixed highlight, white on blue, set in its palette. It also
 * supplies the captions and tool tips of the four buttons that step through records.
 */
#include "common/ScreenLook.h"

#include <QAbstractItemView>
#include <QPushButton>

namespace app {

QColor highlightColor() { return QColor(0x1c, 0x4f, 0xb0); }

QColor highlightedTextColor() { return QColor(Qt::white); }

void applyRowHighlight(QAbstractItemView* view)
{
    QPalette pal = view->palette();
    // Only the active and inactive groups change; the disabled group keeps whatever the view
    // already had.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, highlightColor());
        pal.setColor(group, QPalette::HighlightedText, highlightedTextColor());
    }
    view->setPalette(pal);
}

QString navigationCaption(Navigate n)
{
    switch (n) {
    case Navigate::First: return QStringLiteral("|◀");
    case Navigate::Back: return QStringLiteral("◀");
    case Navigate::Next: return QStringLiteral("▶");
    case Navigate::Last: return QStringLiteral("▶|");
    }
    // Reached only for a value outside the four enumerators, which gets an empty caption or hint.
    return {};
}

QString navigationHint(Navigate n)
{
    switch (n) {
    case Navigate::First: return QStringLiteral("最初のデータ");
    case Navigate::Back: return QStringLiteral("前のデータ");
    case Navigate::Next: return QStringLiteral("次のデータ");
    case Navigate::Last: return QStringLiteral("最後のデータ");
    }
    return {};
}

void setNavigationLook(QPushButton* b, Navigate n)
{
    b->setText(navigationCaption(n));
    b->setToolTip(navigationHint(n));
}

} // namespace app
