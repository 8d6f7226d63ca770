#pragma once

#include <memory>

#include "data/WaitDisplay.h"

class QProgressDialog;

namespace koru::shell {

// The window that says what the program waits for while the database server is slow to
// answer: what it waits for and for how long, with the busy cursor. While it is up the
// windows keep being drawn; what the user types or clicks waits until the answer came.
class WaitWindow : public data::WaitDisplay {
public:
    WaitWindow();
    ~WaitWindow() override;
    void waiting(const QString& what, int seconds) override;
    void done() override;

    // The window while a wait is shown, null otherwise.
    QProgressDialog* window() const { return dialog_.get(); }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace koru::shell
