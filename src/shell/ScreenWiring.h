#pragma once
// Connects the menu items of the main window to the screens. The one place that knows which
// screen answers which item; the screenshot mode uses the same connections.

namespace data { class DataModule; }

namespace app {

class MainWindow;

void connectScreens(MainWindow& main, data::DataModule& dm);

} // namespace app
