#pragma once
// The look every screen shares, so that one thing looks the same wherever it appears: the
// highlighted row of a grid or list, the buttons that step through records, and the space between
// a window's last frame or button row and its bottom edge.

#include <QColor>
#include <QString>

class QAbstractItemView;
class QPushButton;

namespace app {

// The highlighted (current) row of every grid and list: white on this blue, whether or not the grid
// has the focus.
QColor highlightColor();
QColor highlightedTextColor();
// Gives view the highlight colours above, in the active and the inactive window alike.
void applyRowHighlight(QAbstractItemView* view);

// The buttons that step through the records of a screen.
enum class Navigate { First, Back, Next, Last };
// "|◀", "◀", "▶", "▶|".
QString navigationCaption(Navigate n);
// "最初のデータ", "前のデータ", "次のデータ", "最後のデータ".
QString navigationHint(Navigate n);
// Gives b the caption and tool tip of n.
void setNavigationLook(QPushButton* b, Navigate n);

// Points between a window's bottom edge and the frames or buttons above it.
constexpr int windowBottomMargin = 10;

} // namespace app
