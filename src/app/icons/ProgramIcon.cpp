/*
 * Renders the program's SVG icon from the Qt resource into square transparent images and gathers
 * one per listed size into the window icon.
 */
#include "ProgramIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <stdexcept>

namespace koru::app {

const std::vector<int>& programIconSizes() {
    static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QImage renderProgramIcon(int size) {
    QSvgRenderer drawing(QStringLiteral(":/icons/koru-relatorios.svg"));
    // An unreadable resource throws rather than yielding a blank icon.
    if (!drawing.isValid()) throw std::runtime_error("the program's icon could not be read");
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the drawing is rendered over
    // the whole image.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter);
    return image;
}

QIcon programIcon() {
    QIcon icon;
    // Each size is drawn afresh from the vector drawing, so small sizes are not downscaled pixels.
    for (const int size : programIconSizes())
        icon.addPixmap(QPixmap::fromImage(renderProgramIcon(size)));
    return icon;
}

}  // namespace koru::app
