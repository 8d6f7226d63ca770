#pragma once

#include <QByteArray>
#include <QString>

namespace koru::exporter {

// The command line's bytes as text and back again, without loss. Valid UTF-8 reads as usual;
// each byte of an invalid sequence becomes a lone surrogate (U+DC80 to U+DCFF) that no valid
// text can hold, so a file name that is not UTF-8 comes back as the very bytes it was given.
QString fromNative(const QByteArray& bytes);
QByteArray toNative(const QString& text);

}  // namespace koru::exporter
