/*
 * Routes every dialog request through one process-wide pointer. dialogs() returns the installed
 * service, or, when none is installed, a static ScriptedDialogs built with the tag constructor
 * that answers No and flags nothing. A test constructs a ScriptedDialogs, which installs itself,
 * queues answers with answer, answerFile, answerColor and answerPrint, and then inspects log
 * through texts() and unexpected(). Each dialog method pops the front of its own queue. An empty
 * queue gives a negative result and a log entry that is flagged unexpected unless answerNoSilently
 * is set.
 */
#include "platform/ScriptedDialogs.h"

namespace platform {

namespace {
Dialogs* g_installed = nullptr;
}

Dialogs& dialogs()
{
    if (g_installed)
        return *g_installed;
    // Created on first use through the tag constructor, so installed_ stays false and its
    // destructor never touches g_installed.
    static ScriptedDialogs fallback{ScriptedDialogs::DefaultTag{}};
    return fallback;
}

void setDialogs(Dialogs* d) { g_installed = d; }

ScriptedDialogs::ScriptedDialogs() : installed_(true) { setDialogs(this); }

ScriptedDialogs::ScriptedDialogs(DefaultTag) { answerNoSilently = true; }

ScriptedDialogs::~ScriptedDialogs()
{
    // Clears the pointer only while this object is still the installed one, so destroying an
    // earlier instance cannot uninstall a later one.
    if (installed_ && g_installed == this)
        setDialogs(nullptr);
}

void ScriptedDialogs::message(MessageKind kind, const QString& text, const QString& caption)
{
    log.push_back({kind, text, caption, false});
}

bool ScriptedDialogs::question(const QString& text, const QString& caption, Answer byDefault)
{
    RecordedMessage m{MessageKind::Question, text, caption, false, byDefault};
    bool yes = false;
    // Answers are used in order, one per question: with answer(true) then answer(false) queued,
    // the first question returns true and the second false.
    if (!answers.empty()) {
        yes = answers.front();
        answers.pop_front();
    } else {
        // With nothing queued the result stays false (No) whatever byDefault says; byDefault is
        // only recorded.
        m.unexpected = !answerNoSilently;
    }
    log.push_back(m);
    return yes;
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString&, const QString&)
{
    if (files.empty()) {
        // Unlike message() and question(), a log entry is made only when the queue is empty, so a
        // scripted file choice leaves no trace in log.
        log.push_back({MessageKind::Question, QStringLiteral("<open file>"), caption, !answerNoSilently});
        return {};
    }
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    // Shares the files queue with openFileName, so open and save requests consume answers in the
    // order they are made.
    return openFileName(caption, dir, filter);
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor&)
{
    if (colors.empty()) {
        log.push_back({MessageKind::Question, QStringLiteral("<colour>"), QString(), !answerNoSilently});
        return std::nullopt;
    }
    auto c = colors.front();
    colors.pop_front();
    return c;
}

bool ScriptedDialogs::setupPrinter(QPrinter&)
{
    if (prints.empty()) {
        log.push_back({MessageKind::Question, QStringLiteral("<print>"), QString(), !answerNoSilently});
        return false;
    }
    bool ok = prints.front();
    prints.pop_front();
    return ok;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto& m : log)
        out << m.text;
    return out;
}

std::vector<RecordedMessage> ScriptedDialogs::unexpected() const
{
    std::vector<RecordedMessage> out;
    for (const auto& m : log)
        if (m.unexpected)
            out.push_back(m);
    return out;
}

} // namespace platform
