/*
 * Turns layout fonts into Qt fonts. Before the first font is built, it registers the Wine Tahoma
 * files if they exist, so that family can resolve. Arial Black is mapped to Arial at black weight,
 * and every font gets hinting and kerning turned off.
 */
#include "engine/Font.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace koru::engine {

namespace {
// Tahoma ships with Wine's fonts, outside the directories fontconfig reads by default.
void registerExtraFonts() {
    // A function-local static runs its initialiser once even with several threads, so the files
    // are added at most once per process.
    static const bool registered = [] {
        const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
        for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
            const QString path = wineFonts.filePath(QString::fromLatin1(file));
            if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
        }
        return true;
    }();
    (void)registered;
}
}  // namespace

QFont toQFont(const Font& font) {
    registerExtraFonts();
    QFont qfont;
    if (font.family.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0) {
        qfont.setFamily(QStringLiteral("Arial"));
        qfont.setWeight(QFont::Black);
    } else {
        qfont.setFamily(font.family);
        qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    }
    qfont.setPointSizeF(font.pointSize);
    // Without hinting or kerning, advances depend neither on the device's pixel grid nor on
    // neighbouring letters.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    return qfont;
}

}  // namespace koru::engine
