#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

namespace koru::app {

// The sizes in which desktops show a program's icon, in pixels.
const std::vector<int>& programIconSizes();

// The program's icon (icons/koru-relatorios.svg) drawn at `size` × `size` pixels on a
// transparent ground: the same drawing for the windows and for the desktop's files.
QImage renderProgramIcon(int size);

// The icon of every window of the program, at each of the sizes above.
QIcon programIcon();

}  // namespace koru::app
