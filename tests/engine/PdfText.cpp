/*
 * Reads PDF files back for tests, either by running the pdftotext, pdfinfo and pdffonts
 * command-line tools or by scanning the raw bytes of the file. Every tool runs through one helper
 * that throws on a timeout or a nonzero exit, so a failed read stops the caller instead of
 * returning partial data. Word boxes and page sizes are converted from points to millimetres.
 * Content streams are found through their /Contents references and inflated with Qt's zlib. The
 * cross-reference check walks the table that the last startxref points at.
 */
#include "PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <stdexcept>

namespace {

// One point is 1/72 inch and an inch is 25.4 mm, so a point is about 0.3528 mm; an A4 width of
// 595.28 pt comes out near 210 mm.
constexpr double mmPerPoint = 25.4 / 72.0;

// Waits up to 60 s. A timeout or any nonzero exit code throws, with the program's standard error
// in the message; otherwise standard output is returned decoded as UTF-8.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error(
            (program + " failed: " + process.readAllStandardError()).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Undoes the XML entities pdftotext writes in word text. &amp; is replaced last, so a literal
// "&amp;lt;" ends as "&lt;" and not as "<".
QString unescape(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

}  // namespace

std::vector<PdfWord> readPdfWords(const QString& path) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression pageStart(QStringLiteral("<page "));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    // Starts below zero so that the first "<page " line makes it 0, which matches PdfWord::page
    // counting from 0.
    int page = -1;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(pageStart)) ++page;
        const auto match = word.match(line);
        // Lines that are not one whole word element, with its four coordinates in this order, are
        // skipped.
        if (!match.hasMatch()) continue;
        const double x0 = match.captured(1).toDouble() * mmPerPoint;
        const double y0 = match.captured(2).toDouble() * mmPerPoint;
        const double x1 = match.captured(3).toDouble() * mmPerPoint;
        const double y1 = match.captured(4).toDouble() * mmPerPoint;
        // Each box runs from (xMin, yMin) to (xMax, yMax), already in millimetres.
        words.push_back(
            {page, unescape(match.captured(5)), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return words;
}

// Runs pdftotext on its own rather than sharing the output of readPdfWords; it gives one entry for
// each page element, in the order they appear.
std::vector<PdfPageSize> readPdfPageSizes(const QString& path) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression page(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    std::vector<PdfPageSize> sizes;
    for (auto it = page.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        sizes.push_back(
            {match.captured(1).toDouble() * mmPerPoint, match.captured(2).toDouble() * mmPerPoint});
    }
    return sizes;
}

// Returns the text after "Field:" on the first line that starts with it, trimmed; for example
// "Pages:          1" gives "1". The colon is part of the test, so a field whose name only begins
// another field's name does not match.
QString pdfInfo(const QString& path, const QString& field) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':'))) return line.mid(field.size() + 1).trimmed();
    return {};
}

QString pdfFonts(const QString& path) { return run(QStringLiteral("pdffonts"), {path}); }

std::vector<QByteArray> readPdfPageContents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    const QByteArray pdf = file.readAll();
    // Each page's /Contents reference names an object number. The file is read as Latin-1, so
    // every byte maps to one character.
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    std::vector<QByteArray> pages;
    for (auto it = contents.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        // The leading line feed keeps "2 0 obj" from matching inside "12 0 obj".
        const QByteArray object = "\n" + it.next().captured(1).toLatin1() + " 0 obj";
        // Seven is the length of "stream\n". When the keyword is missing, indexOf gives -1 and
        // start becomes 6, which the check below catches.
        const qsizetype start = pdf.indexOf("stream\n", pdf.indexOf(object)) + 7;
        const qsizetype end = pdf.indexOf("\nendstream", start);
        if (start < 7 || end < 0) throw std::runtime_error("page content not found");
        // Qt's own inflater takes the zlib stream after a four-byte size hint, which it
        // doubles until the content fits.
        QByteArray packed(4, '\0');
        // Example: a 1,000-byte stream gets a hint of 8,000 bytes.
        qToBigEndian(quint32((end - start) * 8), packed.data());
        packed += pdf.mid(start, end - start);
        const QByteArray content = qUncompress(packed);
        // Only zlib-compressed streams inflate; an empty result is taken as failure.
        if (content.isEmpty()) throw std::runtime_error("page content does not inflate");
        pages.push_back(content);
    }
    return pages;
}

// simplified() folds all whitespace into single spaces, so tokens are only what whitespace
// separates. The match is exact and case-sensitive, so counting "q" does not count "Q".
int countPdfOperators(const QByteArray& content, const QByteArray& op) {
    int count = 0;
    for (const QByteArray& token : content.simplified().split(' '))
        if (token == op) ++count;
    return count;
}

QString pdfCrossReferenceFault(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + path;
    const QByteArray pdf = file.readAll();
    // The last startxref is used. Ten is the length of "startxref\n", and the line after it holds
    // the byte offset of the table.
    const qsizetype keyword = pdf.lastIndexOf("startxref\n");
    if (keyword < 0) return QStringLiteral("no startxref");
    const qsizetype table = pdf.mid(keyword + 10).split('\n').value(0).toLongLong();
    // The table must begin "xref\n0 ", a subsection starting at object 0; otherwise the offset did
    // not land on it.
    if (!pdf.mid(table).startsWith("xref\n0 ")) return QStringLiteral("startxref misses the table");
    const QList<QByteArray> lines = pdf.mid(table).split('\n');
    // lines[1] is "0 N", so N is the entry count. Entries start at lines[2] with object 0, which
    // the loop skips by starting at 1.
    const int count = lines.value(1).split(' ').value(1).toInt();
    for (int i = 1; i < count; ++i) {
        const QByteArray entry = lines.value(i + 2);
        // Only in-use entries ending in " n " are checked; free entries are skipped.
        if (!entry.endsWith(" n ")) continue;
        // The first ten digits are the byte offset of the object, where "i 0 obj" must begin.
        const qsizetype offset = entry.left(10).toLongLong();
        const QByteArray expected = QByteArray::number(i) + " 0 obj";
        if (pdf.mid(offset, expected.size()) != expected)
            return QStringLiteral("object %1 is not at %2").arg(i).arg(offset);
    }
    return {};
}
