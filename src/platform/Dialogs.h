#pragma once
// The dialogs service: every message, question and standard dialog of the program goes through it.
// The program installs the Qt implementation (QtDialogs); tests and the screenshot mode install
// ScriptedDialogs, which records each message and answers questions from a queue.

#include <QColor>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

enum class MessageKind { Information, Warning, Error, Question };
// The button of a question that Enter presses.
enum class Answer { Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal box with an OK button.
    virtual void message(MessageKind kind, const QString& text, const QString& caption) = 0;
    // A modal Yes/No box (はい / いいえ) whose default button (Enter) is byDefault; true for Yes.
    virtual bool question(const QString& text, const QString& caption, Answer byDefault) = 0;
    bool question(const QString& text, const QString& caption) { return question(text, caption, Answer::Yes); }
    // File dialogs; an empty text when cancelled.
    virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    // Colour dialog; nothing when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    // The platform's print dialog for this printer; false when cancelled.
    virtual bool setupPrinter(QPrinter& printer) = 0;

    void information(const QString& text, const QString& caption) { message(MessageKind::Information, text, caption); }
    void warning(const QString& text, const QString& caption) { message(MessageKind::Warning, text, caption); }
    void error(const QString& text, const QString& caption) { message(MessageKind::Error, text, caption); }
};

// The installed service. Never null: until one is installed, a ScriptedDialogs that answers No.
Dialogs& dialogs();
// Installs a service (not owned); nullptr restores the default.
void setDialogs(Dialogs* d);

// A message text as a label or a console shows it: message texts join their lines with a carriage
// return ("\r" or "\r\n"), a label and a terminal break only on "\n".
inline QString displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The application title, the caption of most messages.
inline QString appTitle() { return QStringLiteral("カルネオ　フリー版"); }

// The entry screens' delete question, "ﾃﾞｰﾀを削除しますか？" / "【はい】:削除します。" /
// "【いいえ】:戻ります。", with いいえ as the default button: Enter alone never deletes. True for Yes.
inline bool askDeleteData(const QString& caption)
{
    return dialogs().question(QStringLiteral("ﾃﾞｰﾀを削除しますか？\r【はい】:削除します。\r【いいえ】:戻ります。"), caption,
                              Answer::No);
}

} // namespace platform
