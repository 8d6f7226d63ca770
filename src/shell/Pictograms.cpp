/*
 * Paints the twenty 16 x 16 icons of the image list at run time. Every slot starts as a blank
 * transparent icon, and only slots 10 and 15 to 19 are drawn over, with the window and label
 * helpers for the repeated shapes.
 */
#include "Pictograms.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace koru::shell {

namespace {

// Each icon starts from a transparent pixmap, so only what draw paints is visible.
QIcon paint(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p);
    return QIcon(pixmap);
}

// A small window: title bar in navy, white body, dark frame.
void window(QPainter& p, const QRect& r) {
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    // adjusted(0, 0, -1, -1) keeps the outline inside r, since a one-pixel pen draws a rectangle
    // one pixel wider and taller; the navy bar then fills two rows inside the frame.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 2), QColor(0, 0, 128));
}

// A label with lines of text on it.
void label(QPainter& p, const QRect& r, const QColor& edge) {
    p.setPen(edge);
    p.setBrush(QColor(255, 255, 230));
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 2, 2);
    p.setPen(QColor(60, 60, 60));
    // Text lines every 3 pixels from 3 below the top, 3 pixels in from each side, stopping short
    // of the bottom edge.
    for (int y = r.top() + 3; y < r.bottom() - 1; y += 3) p.drawLine(r.left() + 3, y, r.right() - 3, y);
}

}  // namespace

std::vector<QIcon> makeImageList1() {
    std::vector<QIcon> images(imageListSize);
    for (auto& icon : images) icon = paint([](QPainter&) {});
    images[10] = paint([](QPainter& p) {
        // Hanging-folder label: a tab with a strip of characters.
        p.setPen(QColor(120, 80, 0));
        p.setBrush(QColor(250, 200, 90));
        p.drawRect(1, 4, 13, 10);
        p.drawRect(3, 1, 6, 3);
        p.setPen(Qt::black);
        for (int x = 3; x < 13; x += 2) p.drawPoint(x, 9);
    });
    images[15] = paint([](QPainter& p) {
        window(p, QRect(1, 1, 14, 7));
        window(p, QRect(1, 8, 14, 7));
    });
    images[16] = paint([](QPainter& p) {
        window(p, QRect(1, 1, 7, 14));
        window(p, QRect(8, 1, 7, 14));
    });
    images[17] = paint([](QPainter& p) {
        window(p, QRect(1, 1, 10, 9));
        window(p, QRect(3, 3, 10, 9));
        window(p, QRect(5, 6, 10, 9));
    });
    images[18] = paint([](QPainter& p) {
        // A person: head and shoulders.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 100, 160));
        p.drawEllipse(QRectF(5, 1, 6, 6));
        p.drawRoundedRect(QRectF(2, 8, 12, 8), 4, 4);
    });
    images[19] = paint([](QPainter& p) {
        label(p, QRect(0, 1, 16, 6), QColor(0, 90, 0));
        label(p, QRect(0, 9, 16, 6), QColor(0, 90, 0));
    });
    return images;
}

}  // namespace koru::shell
