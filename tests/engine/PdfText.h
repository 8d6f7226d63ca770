#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <vector>

// Words of a PDF file as pdftotext -bbox reads them back, with their boxes in millimetres.
struct PdfWord {
    int page = 0;  // from 0
    QString text;
    QRectF rect;
};

struct PdfPageSize {
    double widthMm = 0.0;
    double heightMm = 0.0;
};

std::vector<PdfWord> readPdfWords(const QString& path);
std::vector<PdfPageSize> readPdfPageSizes(const QString& path);
// A field of pdfinfo's report ("Title", "Pages"), empty when absent.
QString pdfInfo(const QString& path, const QString& field);
// pdffonts' listing of the fonts a PDF file uses.
QString pdfFonts(const QString& path);
// Each page's content stream, inflated, in page order.
std::vector<QByteArray> readPdfPageContents(const QString& path);
// How many times the operator `op` ("q", "Q", "W", "Tf") stands in a content stream.
int countPdfOperators(const QByteArray& content, const QByteArray& op);
// What is wrong with the file's cross-reference table (an entry that does not point at its
// object, a startxref that misses the table); empty when every entry is right.
QString pdfCrossReferenceFault(const QString& path);
