#pragma once

namespace app {

// Parses the command line and runs the program; the process exit code.
//   --home DIR         program folder (default: the per-user data folder)
//   --init             prepare the program folder and exit without a window
//   --no-splash        skip the splash picture
//   --screenshots DIR  render every screen into PNG files in DIR and exit
//   --screenshot-scale N  with --screenshots: render at N device pixels per point ("name@2x.png")
//   --version          print the version and exit
//   --copy-to-server   with --server URL: copy the databases of the program folder to the server
//   --copy-from-server DIR  with --server URL: copy the server's databases into a new program folder
// The window mode without a display says so (Japanese and English, with the options above that
// need none) and returns 1.
int runProgram(int argc, char** argv);

} // namespace app
