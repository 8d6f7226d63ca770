#pragma once

#include <QString>

namespace koru::data {

// The value as an SQL string literal: enclosed in single quotes, every single quote inside
// doubled. Sessions run with standard conforming strings, so backslashes need no escaping.
QString quoted(const QString& value);

// Lower-cases the letters A to Z only, leaving every other character (accented letters
// included) as it stands.
QString lowerAsciiOnly(const QString& value);

}  // namespace koru::data
