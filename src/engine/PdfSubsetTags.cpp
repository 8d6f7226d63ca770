/*
 * Rewrites a PDF by finding its cross-reference table through the trailing startxref and reading
 * every in-use object in file order. It picks out Type0 fonts, their CIDFontType2 descendants and
 * font descriptors by how their dictionaries begin. Each linked set of three gets one tag hashed
 * from the descendant's bytes. Bytes before the first renamed object are copied raw, and every
 * later object is written again with its offset pushed by what earlier names grew, followed by a
 * new table and startxref. When no set is found, including when the table cannot be read, the
 * source is copied byte for byte.
 */
#include "engine/PdfSubsetTags.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace koru::engine {

namespace {

// Turns the device's own error text into std::runtime_error, which is what the public function's
// callers catch for any read or write failure.
[[noreturn]] void fail(const QIODevice& device) {
    throw std::runtime_error(device.errorString().toStdString());
}

// A null array with a positive size means the read failed; a short read near the end of the file
// returns what was there, so reading 64 bytes close to the end can give fewer.
QByteArray readAt(QIODevice& source, qint64 offset, qint64 size) {
    if (!source.seek(offset)) fail(source);
    QByteArray bytes = source.read(size);
    if (bytes.isNull() && size > 0) fail(source);
    return bytes;
}

// A partial write counts as a failure, not only a refused one.
void write(QIODevice& target, const QByteArray& bytes) {
    if (target.write(bytes) != bytes.size()) fail(target);
}

// Copies the range from `from` up to `to` in reads of at most 1 MiB, so large files are never held
// whole; an empty read before `to` means the source ended or failed, and throws rather than
// looping forever.
void copyRange(QIODevice& source, QIODevice& target, qint64 from, qint64 to) {
    if (!source.seek(from)) fail(source);
    constexpr qint64 chunk = 1 << 20;
    for (qint64 at = from; at < to;) {
        const QByteArray bytes = source.read(std::min(chunk, to - at));
        if (bytes.isEmpty()) fail(source);
        write(target, bytes);
        at += bytes.size();
    }
}

// The file's cross-reference table: where each object starts, and the trailer after it.
struct CrossReference {
    qint64 offset = 0;                // of the "xref" keyword
    std::vector<qint64> objects;      // by object number; 0 for free entries
    std::vector<QByteArray> entries;  // as written, by object number
    QByteArray trailer;               // from "trailer" up to "startxref"
};

// Only one layout is accepted: startxref and %%EOF in the last 64 bytes, a single subsection
// starting at object 0, fixed 20-byte entries, and a trailer before the next startxref. Anything
// else gives nullopt, and then no font can be renamed.
std::optional<CrossReference> readCrossReference(QIODevice& source) {
    const qint64 size = source.size();
    const QByteArray end = readAt(source, std::max<qint64>(0, size - 64), 64);
    static const QRegularExpression startxref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const auto found = startxref.match(QString::fromLatin1(end));
    if (!found.hasMatch()) return std::nullopt;
    CrossReference xref;
    xref.offset = found.captured(1).toLongLong();
    // An offset of 0, or one at or past the end, cannot hold the table.
    if (xref.offset <= 0 || xref.offset >= size) return std::nullopt;
    const QByteArray table = readAt(source, xref.offset, size - xref.offset);
    static const QRegularExpression header(QStringLiteral("^xref\\n0 (\\d+)\\n"));
    const auto head = header.match(QString::fromLatin1(table.left(32)));
    if (!head.hasMatch()) return std::nullopt;
    // Example: a table starting "xref\n0 12\n" has a 10-byte header and count 12, so its entries
    // fill bytes 10 to 250 (10 + 12 × 20).
    const qsizetype count = head.captured(1).toLongLong();
    const qsizetype entries = head.capturedLength();
    if (count <= 0 || table.size() < entries + count * 20) return std::nullopt;
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray entry = table.mid(entries + i * 20, 20);
        // Byte 17 holds the n or f type; the first ten digits of an in-use entry are the object's
        // byte offset.
        if (entry.size() != 20 || (entry[17] != 'n' && entry[17] != 'f')) return std::nullopt;
        xref.objects.push_back(entry[17] == 'n' ? entry.left(10).toLongLong() : 0);
        xref.entries.push_back(entry);
    }
    const qsizetype trailer = entries + count * 20;
    const qsizetype trailerEnd = table.indexOf("startxref", trailer);
    if (!table.mid(trailer).startsWith("trailer") || trailerEnd < 0) return std::nullopt;
    xref.trailer = table.mid(trailer, trailerEnd - trailer);
    return xref;
}

// Object number of the first generation-0 reference within the 32 bytes after `key`, allowing an
// opening bracket as in "/DescendantFonts [12 0 R]"; -1 when the key is absent or no such
// reference follows it.
int referenceAfter(const QByteArray& object, const QByteArray& key) {
    static const QRegularExpression reference(QStringLiteral("^\\s*\\[?\\s*(\\d+) 0 R"));
    const qsizetype at = object.indexOf(key);
    if (at < 0) return -1;
    const auto match = reference.match(QString::fromLatin1(object.mid(at + key.size(), 32)));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The name after `key` ("/BaseFont /Name"): where it starts and how long it is.
std::optional<std::pair<qsizetype, qsizetype>> nameAfter(const QByteArray& object,
                                                         const QByteArray& key) {
    // The key must be followed by a space and a slash; the name starts past those two characters
    // and runs to the first blank or delimiter.
    const qsizetype at = object.indexOf(key + " /");
    if (at < 0) return std::nullopt;
    const qsizetype start = at + key.size() + 2;
    qsizetype end = start;
    while (end < object.size() && !QByteArrayView(" \n\r\t/<>[]()").contains(object[end])) ++end;
    if (end == start) return std::nullopt;
    return std::make_pair(start, end - start);
}

// Each of the six letters is one byte of the descendant's SHA-256 taken modulo 26: a byte of 31
// gives 'A' + 5, which is 'F'. Equal descendant bytes always give equal tags.
QByteArray tagFor(const QByteArray& descendant) {
    const QByteArray digest = QCryptographicHash::hash(descendant, QCryptographicHash::Sha256);
    QByteArray tag;
    for (int i = 0; i < 6; ++i) tag.append(char('A' + static_cast<unsigned char>(digest[i]) % 26));
    return tag + '+';
}

}  // namespace

void copyWithSubsetTags(QIODevice& source, QIODevice& target) {
    const qint64 size = source.size();
    const std::optional<CrossReference> xref = readCrossReference(source);
    // Objects in the order they stand in the file, each up to the next.
    std::vector<std::pair<qint64, int>> order;
    if (xref) {
        for (std::size_t i = 0; i < xref->objects.size(); ++i)
            if (xref->objects[i] > 0) order.emplace_back(xref->objects[i], static_cast<int>(i));
        // Sorted by offset, so each object ends where the next begins, whatever its object number.
        std::sort(order.begin(), order.end());
    }
    std::map<int, QByteArray> objects;  // the font objects, read whole
    const auto objectAt = [&](std::size_t k) {
        // The last object in file order runs up to the xref keyword, so any bytes between it and
        // the table travel with it.
        const qint64 end = k + 1 < order.size() ? order[k + 1].first : xref->offset;
        return readAt(source, order[k].first, end - order[k].first);
    };
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Only 64 bytes are read to classify, so whole objects are read just for fonts and
        // descriptors; the match depends on the exact spacing and newline the writer emits.
        const QByteArray head = readAt(source, order[k].first, 64);
        if (head.contains("<< /Type /Font\n/Subtype /Type0") ||
            head.contains("<< /Type /Font\n/Subtype /CIDFontType2") ||
            head.contains("<< /Type /FontDescriptor"))
            objects[order[k].second] = objectAt(k);
    }
    // Each composite font, its descendant and its descriptor get one tag.
    std::map<int, std::pair<QByteArray, QByteArray>> renames;  // object: key, tag
    for (const auto& [number, object] : objects) {
        // A Type0 font is tagged only if its descendant and that descendant's descriptor were both
        // classified too; otherwise all three keep their names.
        if (!object.contains("/Subtype /Type0")) continue;
        const int descendant = referenceAfter(object, "/DescendantFonts");
        if (!objects.count(descendant)) continue;
        const int descriptor = referenceAfter(objects[descendant], "/FontDescriptor");
        if (!objects.count(descriptor)) continue;
        const QByteArray tag = tagFor(objects[descendant]);
        renames[number] = {"/BaseFont", tag};
        renames[descendant] = {"/BaseFont", tag};
        renames[descriptor] = {"/FontName", tag};
    }
    // This also covers a file without a readable table: `order` is then empty, so nothing could be
    // renamed.
    if (renames.empty()) {
        copyRange(source, target, 0, size);
        return;
    }
    // Everything before the first renamed object is copied as it is; from there on each
    // object is written again, moved by what the renames before it added.
    std::vector<qint64> moved = xref->objects;
    // Never the end: renames is non-empty, and every renamed number came from `order`.
    const auto first = std::find_if(order.begin(), order.end(),
                                    [&](const auto& entry) { return renames.count(entry.second); });
    copyRange(source, target, 0, first->first);
    qint64 shift = 0;
    for (auto k = static_cast<std::size_t>(first - order.begin()); k < order.size(); ++k) {
        const int number = order[k].second;
        // Font objects were read already; the others are read here one at a time.
        QByteArray object = objects.count(number) ? objects[number] : objectAt(k);
        // The shift is added before this object's own rename, so its offset moves only by what
        // earlier objects grew.
        moved[static_cast<std::size_t>(number)] += shift;
        if (const auto rename = renames.find(number); rename != renames.end()) {
            const auto [key, tag] = rename->second;
            if (const auto name = nameAfter(object, key)) {
                // The toolkit marks the descriptor's name with a tag of its own: replace it.
                static const QRegularExpression ownTag(QStringLiteral("^[A-Z]{6}\\+"));
                const QByteArray old = object.mid(name->first, name->second);
                // Example: "Sans" becomes the tag plus "Sans", 7 bytes longer, so the shift grows
                // by 7; a name already shaped like six capitals, a plus and "Sans" loses that
                // prefix and gains the new one, so the shift is unchanged.
                const qsizetype keep = ownTag.match(QString::fromLatin1(old)).hasMatch() ? 7 : 0;
                const QByteArray renamed = tag + old.mid(keep);
                object.replace(name->first, name->second, renamed);
                shift += renamed.size() - old.size();
            }
        }
        write(target, object);
    }
    // The table keeps the old object count and entries; only in-use offsets change.
    write(target, "xref\n0 " + QByteArray::number(qsizetype(moved.size())) + "\n");
    for (std::size_t i = 0; i < moved.size(); ++i) {
        QByteArray entry = xref->entries[i];
        // Free entries, held as 0, are written as they were; offsets are padded to the ten digits
        // a 20-byte entry needs.
        if (moved[i] > 0)
            entry.replace(0, 10, QByteArray::number(moved[i]).rightJustified(10, '0'));
        write(target, entry);
    }
    // The table follows the last object, so its new offset is the old one plus the total growth;
    // the trailer is reused as it was.
    write(target,
          xref->trailer + "startxref\n" + QByteArray::number(xref->offset + shift) + "\n%%EOF\n");
}

}  // namespace koru::engine
