/*
 * Sets the program's default locale to the system's, or to Brazilian Portuguese when the system
 * names no language.
 */
#include "OfficeLocale.h"

namespace koru::data {

QLocale officeLocaleFor(const QLocale& system) {
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return system;
}

void useOfficeLocale() { QLocale::setDefault(officeLocaleFor(QLocale::system())); }

}  // namespace koru::data
