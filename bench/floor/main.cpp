// The floor the exporter is measured against: a bare QPdfWriter program that writes the same
// mailing label text, name and address block, in the same fonts and sizes, 20 labels a page
// at the 10 x 2 sheet's geometry, with nothing of the report engine. Reads the labels from a
// tab-separated file (name, address block), as psql's COPY writes it.
//
//   koru-bench-floor LABELS.tsv OUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int resolution = 1200;
constexpr double pixelsPerMm = resolution / 25.4;

// The 10 x 2 sheet: A4, labels from 16.35 mm (top margin and the empty strip), columns at
// 5 and 107.5 mm, 25.4 mm down a column, ten to a column; the name and the address boxes
// inside a label.
constexpr double firstTop = 6.35 + 10.0;
constexpr double columns[] = {5.0, 107.5};
constexpr double pitch = 25.4;
constexpr int perColumn = 10;
const QRectF nameBox(2.91, 4.498, 93.398, 3.969);
const QRectF addressBox(2.646, 8.996, 93.398, 12.435);

QRectF onPage(const QRectF& box, double left, double top) {
    return {(left + box.left()) * pixelsPerMm, (top + box.top()) * pixelsPerMm,
            box.width() * pixelsPerMm, box.height() * pixelsPerMm};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("Uso: koru-bench-floor ETIQUETAS.tsv SAIDA.pdf\n", stderr);
        return 2;
    }
    QFile input(arguments.at(1));
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s\n", qPrintable(input.errorString()));
        return 1;
    }
    QPdfWriter writer(arguments.at(2));
    writer.setResolution(resolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSizeF(9.0);
    QFont addressFont(QStringLiteral("Arial"));
    addressFont.setPointSizeF(10.0);
    painter.setPen(Qt::black);

    QTextStream rows(&input);
    int label = 0;
    QString line;
    while (rows.readLineInto(&line)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString name = line.left(tab);
        const QString address = tab < 0 ? QString() : line.mid(tab + 1);
        const int slot = label % (2 * perColumn);
        if (label > 0 && slot == 0) writer.newPage();
        const double left = columns[slot / perColumn];
        const double top = firstTop + (slot % perColumn) * pitch;
        painter.setFont(nameFont);
        painter.drawText(onPage(nameBox, left, top), Qt::AlignLeft | Qt::AlignTop, name);
        painter.setFont(addressFont);
        painter.drawText(onPage(addressBox, left, top),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, address);
        ++label;
    }
    painter.end();
    std::printf("%d labels\n", label);
    return 0;
}
