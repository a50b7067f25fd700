#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

namespace valembra {

// Qt's own texts (file and print dialogs, the system menu of the document
// windows, the context menus of the fields) in the language of a locale,
// from the translations that come with Qt. The program's own texts are
// French in the code and need none.

// Installs Qt's translation for `locale` into the application, which owns
// it; nothing when Qt has none for that language.
QTranslator* installQtTranslation(QCoreApplication& application, const QLocale& locale);

}  // namespace valembra
