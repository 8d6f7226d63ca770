/*
 * Builds a fixed-size modal about dialog whose sizes, positions and font were designed at 120
 * pixels per inch and are scaled to the screen's logical DPI. Each label is placed at a scaled
 * point and sized to its own caption; OK accepts the dialog.
 */
#include "AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace koru::shell {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    // Designed at 120 pixels per inch.
    const double scale = logicalDpiX() / 120.0;
    // Rounds to the nearest pixel. Example: at 96 dpi the scale is 0.8, so the width 367 gives
    // 293.6 + 0.5, truncated to 294.
    auto s = [scale](int v) { return static_cast<int>(v * scale + 0.5); };
    auto r = [&s](int x, int y, int w, int h) { return QRect(s(x), s(y), s(w), s(h)); };

    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(s(14));
    setFont(f);
    // Fixed, so the scaled layout is never stretched.
    setFixedSize(s(367), s(268));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(r(10, 10, 346, 198));

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(r(10, 10, 80, 70));

    auto makeLabel = [&](const char* name, const char* caption, int x, int y) {
        auto* l = new QLabel(QString::fromLatin1(caption), panel);
        l->setObjectName(QString::fromLatin1(name));
        l->move(s(x), s(y));
        // Only the position is scaled; the size follows the caption in the scaled font.
        l->adjustSize();
        return l;
    };
    ProductName = makeLabel("ProductName", "Product Name", 108, 20);
    Version = makeLabel("Version", "Version", 108, 49);
    Copyright = makeLabel("Copyright", "Copyright", 10, 98);
    Comments = makeLabel("Comments", "Comments", 10, 128);
    Comments->setWordWrap(true);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(r(148, 219, 80, 41));
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace koru::shell
