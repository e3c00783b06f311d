#pragma once
// The screenshot run (--screenshots DIR): every screen that exists is rendered offscreen into a PNG
// file named after its class and state, filled from the sample companies of the program folder.
// Run at a screen scale (--screenshot-scale 2), it writes the pictures at that many device pixels
// per point, laid out as at 1.
//
// The screens are listed in one table in Screenshots.cpp, in the order they are taken; a new screen
// adds itself with one line there: the file name and a function that builds, fills and returns the
// widget to render (or nullptr, after saying why on stderr, when it cannot be shown).

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QTemporaryFile;
class QTextStream;
class QWidget;

namespace data {
class DataModule;
}

namespace app {

class MainWindow;

// What a screenshot function works with. The main window is shown; the company open when a
// function starts is whatever the previous one left.
struct ScreenshotSession {
    data::DataModule& dm;
    MainWindow& main;

    // Opens the first company of fiscal year 2020 through the company dialog, as a user would;
    // false when there is none (nothing is open then).
    bool openSampleCompany();
    // The same; when there is none, says on stderr that fileName was skipped.
    bool openSampleCompany(const char* fileName);
    // Closes the open company (the main window's 閉じる).
    void closeCompany();
};

using ScreenshotFunction = std::function<QWidget*(ScreenshotSession&)>;

struct Screenshot {
    const char* fileName;
    ScreenshotFunction render;
};

// Where a screenshot function says why it shows nothing (stderr).
QTextStream& screenshotLog();
// Lets the widgets shown or resized paint before a picture is taken.
void settleEvents();
// The plot window at a size that suits a review picture, once a screen handed it its chart
// (handedOver); otherwise nullptr, after saying "fileName skipped: why" on stderr.
QWidget* plotWindowPicture(QWidget* plot, bool handedOver, const char* fileName, const char* why);

// Before the application object exists, for a screenshot run at a screen scale ("1" without
// --screenshot-scale): sets the scale (QT_SCALE_FACTOR) on an offscreen screen of 1600 x 1200
// points. The file returned holds the screen's description and must live until the application
// object is made.
std::unique_ptr<QTemporaryFile> prepareScaledScreen(const QByteArray& scale);

// What goes between a picture's name and ".png" at a device pixel ratio: nothing at 1, "@2x" at 2.
QString pictureSuffix(qreal ratio);

// Builds every listed screen in turn over a main window of its own, as the screenshot run does, and
// hands each to visit, shown, with its file name ("TQK0030-sample.png"); the screen is hidden again
// when visit returns.
void forEachScreen(data::DataModule& dm, const std::function<void(const QString& fileName, QWidget& screen)>& visit);

// Renders every listed screen into dir (at a screen scale other than 1 named with pictureSuffix); the process exit code (0 unless a file could not be written).
int runScreenshots(data::DataModule& dm, const QString& dir);

} // namespace app
