#pragma once

#include <QLocale>

namespace koru::data {

// The locale dates and numbers are shown in, on screen and on paper: the user's own when the
// environment names a real one, and Brazilian Portuguese (dd/mm/aaaa) when it names none
// (C or POSIX, or nothing set): the program speaks only Portuguese.
QLocale officeLocaleFor(const QLocale& system);

// Makes officeLocaleFor(the system's locale) the program's default locale, which QLocale()
// then gives everywhere. Each program calls it once at start.
void useOfficeLocale();

}  // namespace koru::data
