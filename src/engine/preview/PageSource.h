#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/CutTexts.h"
#include "engine/Document.h"
#include "engine/PageSetup.h"
#include "engine/PageStream.h"

namespace koru::engine {

class Report;

// The preview's pages. Over a report, pagination runs in short slices on the event loop, so
// the window keeps answering while pages arrive; pagesAdded() tells of each batch. Only a
// few recent pages are kept whole: any other page is laid out again from its checkpoint when
// it is asked for. With `keepTexts`, each page's texts are kept too, for the search.
//
// Slices rather than a worker thread: the report's rows come from a database connection that
// belongs to the thread that opened it, and the report's handlers (the per-servant lists)
// run queries on that connection and change the report's components as they go.
//
// Over a document already laid out, every page is there from the start.
class PageSource : public QObject {
    Q_OBJECT
public:
    PageSource(Report& report, bool keepTexts, QObject* parent = nullptr);
    // The document must outlive the source.
    explicit PageSource(const Document& document, QObject* parent = nullptr);
    ~PageSource() override;

    const PageSetup& pageSetup() const { return setup_; }
    QString title() const { return setup_.documentName(); }

    // Pages laid out so far.
    int pageCount() const;
    // Page `index` (below pageCount()), laid out again when it is not at hand. The reference
    // holds until the next call.
    const Page& page(int index);
    // The texts of page `index`'s runs, in the page's order.
    QStringList texts(int index) const;
    // The report's check of cut texts when it is on, else null.
    const CutCheck* cutCheck() const;
    // The cut texts of the pages laid out so far.
    const CutTexts& cuts() const { return cuts_; }

    // Pagination is over: every page is known, or it was cancelled or failed.
    bool isFinished() const { return finished_; }
    // It ended before the report's last page (cancelled, or failed with error()).
    bool isIncomplete() const { return finished_ && !complete_; }
    QString error() const { return error_; }
    int rowsRead() const;
    // Rows the report traverses, -1 when not known.
    int rowCount() const;

    // Starts the slices (does nothing over a document or once finished).
    void start();
    // Lays out at once, in the caller's turn, until there are `count` pages or the end.
    void layOutUntil(int count);
    // Lays out every page at once.
    void finish() { layOutUntil(std::numeric_limits<int>::max()); }
    // Stops pagination: the pages laid out stay, no more come.
    void cancel();
    // Holds the slices back (true) or lets them go on; what tests use to see the window before
    // pagination ends.
    void hold(bool held);
    // Holds the slices back until the window has painted page 1 (true), or lets them go on:
    // apart from hold(), so that neither undoes the other.
    void waitForFirstPaint(bool waiting);

signals:
    void pagesAdded(int pageCount);
    void finished();

private:
    void slice();
    // Stops the slices while either hold is on, starts them when both are off.
    void followHolds();
    bool layOutOne();
    void end(bool complete, const QString& error = {});
    void stopReading();
    const Page& keep(int index, Page page);

    const Document* document_ = nullptr;
    Report* report_ = nullptr;
    PageSetup setup_;
    bool keepTexts_ = false;
    std::unique_ptr<PageStream> stream_;
    std::unique_ptr<PageStream> replay_;
    int count_ = 0;
    std::vector<QStringList> texts_;
    CutTexts cuts_;
    // The most recently used pages, newest first, by index.
    std::list<std::pair<int, Page>> recent_;
    QTimer timer_;
    bool finished_ = false;
    bool complete_ = false;
    bool held_ = false;
    bool waitingForPaint_ = false;
    bool counted_ = false;  // the pipeline was asked for its row count
    QString error_;
};

}  // namespace koru::engine
