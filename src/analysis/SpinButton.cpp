/*
 * Builds two stacked arrow buttons, turns their clicks into a step of +1 or -1 through the clicked
 * signal, and keeps the bounds that stepped holds a value inside.
 */
#include "analysis/SpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace analysis {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // Both buttons get the same setup. Auto-repeat makes a held arrow emit clicked again and
    // again, and NoFocus means a click leaves the keyboard focus where it was.
    for (QToolButton* b : {up_, down_}) {
        b->setArrowType(b == up_ ? Qt::UpArrow : Qt::DownArrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        box->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Q_EMIT clicked(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Q_EMIT clicked(-1); });
}

void SpinButton::setRange(qint64 minimum, qint64 maximum)
{
    min_ = minimum;
    // A maximum below the minimum collapses the range to the minimum alone, so the clamp in
    // stepped always gets low ≤ high.
    max_ = std::max(minimum, maximum);
}

qint64 SpinButton::stepped(qint64 value, int step) const
{
    // The sum is taken in 128 bits so that value + step cannot overflow near the qint64 limits
    // before the clamp. For example, value = INT64_MAX with step = 1 comes out as max_.
    return qint64(std::clamp<__int128>(__int128(value) + step, min_, max_));
}

} // namespace analysis
