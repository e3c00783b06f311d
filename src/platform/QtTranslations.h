#pragma once
// Qt's own texts in Japanese: the buttons and labels of the colour, file and print dialogs, the
// context menu of every entry field, the standard buttons. The program's own texts are Japanese in
// the source; only what Qt itself draws needs its translation catalogue (qtbase_ja.qm of Debian's
// qt6-translations-l10n, installed by scripts/setup).

namespace platform {

// Installs Qt's Japanese catalogue into the application object (once per object; later calls do
// nothing).
// False when no catalogue was found: Qt's texts then stay English, nothing else changes.
bool installQtTranslations();

} // namespace platform
