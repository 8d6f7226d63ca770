#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Document.h"

namespace koru::engine {

class Report;

// Where a page can be laid out again from: the pipeline's row whose band opened the page,
// with the paginator's state as that row began (the page then open, the next free slot of
// a multi-column page, the height already used). A few bytes a page, so a preview keeps one
// for every page and lays out only the pages it shows.
struct PageCheckpoint {
    int row = -1;  // -1: the report's beginning
    int openPage = -1;
    long slot = 0;
    double cursor = 0.0;
};

// Lays a report out page after page as its pipeline moves: each call to next() moves the
// pipeline only as far as one more page needs, and the caller takes the page away, so
// nothing keeps every page of a report. Runs the handlers (before-print, get-memo) as it
// goes. Throws LayoutError for a layout that cannot fit.
//
// The stream records a checkpoint for every page it completes; restartAt() positions it,
// through the pipeline's seek(), so that the next page it gives is that page again, laid
// out from its checkpoint's row. Another stream over the same report may move the pipeline
// in between: each stream puts the pipeline back on its own row before it lays one out.
class PageStream {
public:
    explicit PageStream(Report& report);
    ~PageStream();
    PageStream(const PageStream&) = delete;
    PageStream& operator=(const PageStream&) = delete;

    // The next page, or nothing once the report has ended.
    std::optional<Page> next();
    bool atEnd() const;
    // Index of the page the next call to next() gives.
    int nextIndex() const;
    // Rows of the report's pipeline laid out so far, and how many it has (-1: not known).
    int rowsRead() const;
    int rowCount() const;
    // One checkpoint for each page completed since the stream began (not after a restart).
    const std::vector<PageCheckpoint>& checkpoints() const;
    // Makes the next page given the page `index`, whose checkpoint is `checkpoint`. Throws
    // std::logic_error when the report's pipeline cannot seek.
    void restartAt(int index, const PageCheckpoint& checkpoint);
    // Shown each page as next() gives it: what a caller that hands the stream on (to the PDF
    // writer) keeps of every page, such as the cut texts the page notes.
    void setPageObserver(std::function<void(const Page&)> observer);

private:
    class Paginator;
    std::unique_ptr<Paginator> paginator_;
    std::function<void(const Page&)> observer_;
};

}  // namespace koru::engine
