#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (the file dialog, the standard buttons of message boxes and
// button boxes) in Chinese, as the program's texts are, whatever the system
// locale. The translator installed, owned by the application; none when Qt's
// Chinese translations are not installed (Debian: qttranslations5-l10n), and
// Qt's English texts stay.
QTranslator *installQtChineseTranslations(QCoreApplication &application);
