#pragma once

#include <QString>

namespace koru::messages {

// How many characters of a typed value a message quotes.
constexpr int shownValueLength = 40;
// A file name is quoted longer: its end is what tells one file from another.
constexpr int shownPathLength = 240;

// A value the user typed (or a file, or the database, gave), as a message may quote it: a
// line feed, carriage return and tab as "\n", "\r" and "\t", any other control character,
// and the characters that turn or break lines, as "\x" and its code in hexadecimal
// ("\x07", "\x1b", "\x202e"); past `maxCharacters` characters the rest is left out and "…"
// ends the value.
QString shownValue(const QString& value, int maxCharacters = shownValueLength);

}  // namespace koru::messages
