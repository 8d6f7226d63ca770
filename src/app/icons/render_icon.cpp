// koru-render-icon SIZE FILE: writes the program's icon at SIZE × SIZE pixels to the PNG FILE
// (the build draws the desktop's icons from the same drawing the windows use).
#include <QGuiApplication>
#include <cstdio>

#include "ProgramIcon.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isNumber = false;
    const int size = arguments.size() == 3 ? arguments.at(1).toInt(&isNumber) : 0;
    if (!isNumber || size <= 0) {
        std::fputs("uso: koru-render-icon TAMANHO ARQUIVO.png\n", stderr);
        return 2;
    }
    if (!koru::app::renderProgramIcon(size).save(arguments.at(2), "PNG")) {
        std::fprintf(stderr, "koru-render-icon: não foi possível gravar %s\n",
                     qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
