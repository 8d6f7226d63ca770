#pragma once

#include <QIcon>
#include <vector>

namespace koru::shell {

// ImageList1: twenty 16 x 16 images. The program uses 10 (folder label), 15 (windows one
// above the other), 16 (windows side by side), 17 (cascaded windows), 18 (a person, the
// registration sheet) and 19 (mailing label); the others are empty.
constexpr int imageListSize = 20;
std::vector<QIcon> makeImageList1();

}  // namespace koru::shell
