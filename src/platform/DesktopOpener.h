#pragma once
// Opening a file with the program the desktop has for it (the guide in the browser), as a double
// click in the file manager would. The desktop's opener, xdg-open, runs in the background and tells
// by its exit status whether it found a program: only then can a failure be reported. Without
// xdg-open, Qt's own search for a browser is used.

#include <QString>

#include <functional>

namespace platform {

// Hands path to the desktop. failed is called when that cannot be done: at once when there is no
// opener at all, later (from the event loop) when the opener cannot be started or exits with a
// failure. The opener is never stopped by the program; it may outlive it.
void openWithDesktop(const QString& path, std::function<void()> failed);

// Waits until every opener started by openWithDesktop has ended and its outcome was handled.
void waitForDesktopOpeners();

} // namespace platform
