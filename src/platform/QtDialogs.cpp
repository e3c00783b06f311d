/*
 * Carries out the dialogs service with Qt's standard dialogs, each shown modally over whichever
 * window is active. Constructing one installs it as the service; destroying it uninstalls it.
 * Message and question texts pass through displayText and are shown as plain text, so characters
 * in names are never read as markup.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform {

namespace {

// May be null when no window of the program is active; the dialog then opens without a parent.
QWidget* parentWindow() { return QApplication::activeWindow(); }

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtDialogs::QtDialogs() { setDialogs(this); }

QtDialogs::~QtDialogs()
{
    // Only the installed service is removed, so a service installed after this one stays in place.
    if (&dialogs() == this)
        setDialogs(nullptr);
}

void QtDialogs::message(MessageKind kind, const QString& text, const QString& caption)
{
    QMessageBox box(iconFor(kind), caption, displayText(text), QMessageBox::NoButton, parentWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Esc closes the box as if OK were pressed.
    box.setEscapeButton(ok);
    box.exec();
}

bool QtDialogs::question(const QString& text, const QString& caption, Answer byDefault)
{
    QMessageBox box(QMessageBox::Question, caption, displayText(text), QMessageBox::NoButton,
                    parentWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(byDefault == Answer::No ? no : yes);
    box.setEscapeButton(no);   // Esc or closing the box means No
    box.exec();
    // Esc or closing the box counts as いいえ, so only an actual click on はい gives true.
    return box.clickedButton() == yes;
}

QString QtDialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), caption, dir, filter);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, dir, filter);
}

std::optional<QColor> QtDialogs::chooseColor(const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parentWindow());
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool QtDialogs::setupPrinter(QPrinter& printer)
{
    QPrintDialog dlg(&printer, parentWindow());
    // The dialog writes the chosen settings into printer; anything but Accepted means cancelled.
    return dlg.exec() == QDialog::Accepted;
}

} // namespace platform
