// koru-render-icon SIZE FILE: writes the program's icon at SIZE × SIZE pixels to the PNG FILE
// (the build draws the desktop's icons from the same drawing the windows use). The drawing
// has no text, so no window system or application object is needed.
#include <QImage>
#include <QString>
#include <cstdio>

#include "ProgramIcon.h"

int main(int argc, char** argv) {
    bool isNumber = false;
    const int size = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&isNumber) : 0;
    if (!isNumber || size <= 0) {
        std::fputs("uso: koru-render-icon TAMANHO ARQUIVO.png\n", stderr);
        return 2;
    }
    if (!koru::app::renderProgramIcon(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "koru-render-icon: não foi possível gravar %s\n", argv[2]);
        return 1;
    }
    return 0;
}
