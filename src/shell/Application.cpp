#include "Application.h"

#include <QLibraryInfo>
#include <QLocale>

#include "ErrorDisplay.h"
#include "data/OfficeLocale.h"

namespace koru::shell {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Dates in the user's format, or the office's where the machine names none.
    data::useOfficeLocale();
    // The toolkit's own dialogs (the print dialog, the standard buttons) speak the user's
    // language, or Portuguese where the machine names none; the program's texts are its own.
    if (qtTranslator_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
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
