#include "Application.h"

#include <QLibraryInfo>
#include <QLocale>

#include "ErrorDisplay.h"

namespace koru::shell {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The toolkit's own dialogs (the print dialog, the standard buttons) speak the user's
    // language; the program's texts are its own.
    if (qtTranslator_.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTranslator_);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showException(e);
    }
    return false;
}

}  // namespace koru::shell
