// What a long pasted list of registration numbers costs, from 1,000 to 1,000,000 numbers:
// the selection composed from it (the list checked and put into the statement), for both
// label reports, and the paste itself into the two kinds of text box the windows use, with
// the first paint and one keystroke after it. Run by hand, never by CTest:
//
//   QT_QPA_PLATFORM=offscreen build/bench/lists/koru-bench-lists [rounds]
//
// Each figure is the median of the rounds (default 5). A composition that grew faster than
// the list shows as a rising "µs per number" down its column.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "reports/folder_labels/FolderLabelSelection.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

namespace {

namespace folder = koru::reports::folder_labels;
namespace mailing = koru::reports::mailing_labels;

// Numbers of seven digits, as the institution's are; quoted as the folder window asks.
QString numberList(int count, bool quoted) {
    QStringList numbers;
    numbers.reserve(count);
    for (int n = 0; n < count; ++n) {
        const QString number = QString::number(1'000'000 + n);
        numbers << (quoted ? QLatin1Char('\'') + number + QLatin1Char('\'') : number);
    }
    return numbers.join(quoted ? QStringLiteral(",") : QStringLiteral(", "));
}

// Median milliseconds of `rounds` runs of `work`.
double medianMs(int rounds, const std::function<void()>& work) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void typeKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Paste (through the clipboard), the paint that follows, then one more digit typed at the end.
struct PasteCost {
    double pasteMs = 0;
    double paintMs = 0;
    double keystrokeMs = 0;
    qsizetype kept = 0;
};

template <typename Edit>
PasteCost pasteInto(const QString& list, int rounds) {
    PasteCost cost;
    std::vector<double> paste, paint, key;
    for (int round = 0; round < rounds; ++round) {
        Edit edit;
        if constexpr (std::is_same_v<Edit, QLineEdit>)
            edit.setMaxLength(std::numeric_limits<int>::max());
        edit.resize(380, 90);
        edit.show();
        QApplication::clipboard()->setText(list);
        QElapsedTimer timer;
        timer.start();
        edit.paste();
        paste.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        (void)edit.grab();
        paint.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        typeKey(&edit, Qt::Key_End);
        timer.restart();
        typeKey(&edit, Qt::Key_1, QStringLiteral("1"));
        (void)edit.grab();
        key.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if constexpr (std::is_same_v<Edit, QLineEdit>)
            cost.kept = edit.text().size();
        else
            cost.kept = edit.toPlainText().size();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    cost.pasteMs = median(paste);
    cost.paintMs = median(paint);
    cost.keystrokeMs = median(key);
    return cost;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const int sizes[] = {1'000, 10'000, 100'000, 1'000'000};

    std::printf("Selection composed from the list (median of %d), ms and µs per number\n", rounds);
    std::printf("%10s %14s %12s %14s %12s\n", "numbers", "mailing ms", "µs/number", "folder ms",
                "µs/number");
    for (int size : sizes) {
        mailing::LabelCriteria mailingCriteria;
        mailingCriteria.tab = mailing::SelectionTab::ByRegistrationNumber;
        mailingCriteria.registrationNumbers = numberList(size, false);
        folder::FolderLabelCriteria folderCriteria;
        folderCriteria.page = folder::SelectionPage::ByRegistrationNumber;
        folderCriteria.registrationNumbers = numberList(size, true);
        qsizetype length = 0;
        const double mailingMs =
            medianMs(rounds, [&] { length += mailing::mailingStatement(mailingCriteria).size(); });
        const double folderMs = medianMs(
            rounds, [&] { length += folder::folderLabelStatement(folderCriteria).size(); });
        if (length == 0) return 1;
        std::printf("%10d %14.1f %12.3f %14.1f %12.3f\n", size, mailingMs, mailingMs * 1000 / size,
                    folderMs, folderMs * 1000 / size);
    }

    std::printf("\nPasted into the windows' text boxes (median of %d), ms\n", rounds);
    std::printf("%10s %-16s %10s %10s %12s %10s\n", "numbers", "box", "paste", "paint", "keystroke",
                "kept");
    for (int size : {10'000, 100'000}) {
        const QString list = numberList(size, false);
        const PasteCost line = pasteInto<QLineEdit>(list, rounds);
        std::printf("%10d %-16s %10.1f %10.1f %12.1f %10s\n", size, "one-line edit", line.pasteMs,
                    line.paintMs, line.keystrokeMs, line.kept == list.size() + 1 ? "all" : "CUT");
        const PasteCost memo = pasteInto<QPlainTextEdit>(list, rounds);
        std::printf("%10d %-16s %10.1f %10.1f %12.1f %10s\n", size, "multi-line box", memo.pasteMs,
                    memo.paintMs, memo.keystrokeMs, memo.kept == list.size() + 1 ? "all" : "CUT");
    }
    return 0;
}
