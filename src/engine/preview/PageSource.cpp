#include "engine/preview/PageSource.h"

#include <QElapsedTimer>
#include <stdexcept>

#include "engine/Report.h"

namespace koru::engine {

namespace {
// Long enough to lay out a few pages, short enough that the window answers at once.
constexpr qint64 sliceMs = 30;
// Pages kept whole: what is in view, the thumbnails around it, and a printer's next pages.
constexpr std::size_t recentPages = 48;
// A page this close ahead of the page being laid out again is reached by going on.
constexpr int replayReach = 8;
}  // namespace

PageSource::PageSource(Report& report, bool keepTexts, QObject* parent)
    : QObject(parent),
      report_(&report),
      setup_(report.pageSetup()),
      keepTexts_(keepTexts),
      stream_(std::make_unique<PageStream>(report)) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &PageSource::slice);
}

PageSource::PageSource(const Document& document, QObject* parent)
    : QObject(parent),
      document_(&document),
      setup_(document.pageSetup()),
      count_(document.pageCount()),
      finished_(true),
      complete_(true) {
    for (const Page& page : document.pages()) cuts_.add(page);
}

// A preview closed while pagination goes on lets the report's rows go.
PageSource::~PageSource() {
    if (!finished_) stopReading();
}

void PageSource::stopReading() {
    if (report_ && report_->pipeline()) report_->pipeline()->stopReading();
}

int PageSource::pageCount() const { return count_; }

int PageSource::rowsRead() const {
    if (stream_) return stream_->rowsRead();
    return 0;
}

int PageSource::rowCount() const {
    if (stream_) return stream_->rowCount();
    return 0;
}

const Page& PageSource::keep(int index, Page page) {
    for (auto it = recent_.begin(); it != recent_.end(); ++it)
        if (it->first == index) {
            recent_.erase(it);
            break;
        }
    recent_.emplace_front(index, std::move(page));
    if (recent_.size() > recentPages) recent_.pop_back();
    return recent_.front().second;
}

const Page& PageSource::page(int index) {
    if (index < 0 || index >= count_) throw std::out_of_range("no such page in the preview");
    if (document_) return document_->page(index);
    for (auto it = recent_.begin(); it != recent_.end(); ++it)
        if (it->first == index) {
            recent_.splice(recent_.begin(), recent_, it);
            return recent_.front().second;
        }
    // Laid out again from its checkpoint, unless the last page laid out again is just behind:
    // a printer or a search going through the pages in order then costs one pagination.
    if (!replay_) replay_ = std::make_unique<PageStream>(*report_);
    const int ahead = index - replay_->nextIndex();
    if (ahead < 0 || ahead > replayReach)
        replay_->restartAt(index, stream_->checkpoints().at(static_cast<std::size_t>(index)));
    for (;;) {
        const int at = replay_->nextIndex();
        std::optional<Page> laidOut = replay_->next();
        if (!laidOut) throw std::logic_error("a page laid out again came out missing");
        if (at == index) return keep(index, std::move(*laidOut));
        keep(at, std::move(*laidOut));
    }
}

const CutCheck* PageSource::cutCheck() const {
    return report_ && report_->cutCheck().enabled ? &report_->cutCheck() : nullptr;
}

QStringList PageSource::texts(int index) const {
    if (document_) {
        QStringList texts;
        for (const TextRun& run : document_->page(index).texts) texts << run.text;
        return texts;
    }
    return texts_.at(static_cast<std::size_t>(index));
}

void PageSource::start() {
    if (!finished_ && !held_ && !waitingForPaint_) timer_.start();
}

void PageSource::hold(bool held) {
    held_ = held;
    followHolds();
}

void PageSource::waitForFirstPaint(bool waiting) {
    waitingForPaint_ = waiting;
    followHolds();
}

void PageSource::followHolds() {
    if (held_ || waitingForPaint_)
        timer_.stop();
    else
        start();
}

void PageSource::cancel() {
    if (!finished_) end(false);
}

// One more page from the stream; false once the report has ended. A layout that cannot go
// on ends pagination with its message and throws on.
bool PageSource::layOutOne() {
    std::optional<Page> laidOut;
    try {
        laidOut = stream_->next();
    } catch (const std::exception& error) {
        end(false, QString::fromUtf8(error.what()));
        throw;
    }
    if (!laidOut) {
        end(true);
        return false;
    }
    // Only here, where each page is laid out the first time: a page laid out again notes its
    // cuts again, and those are not taken.
    cuts_.add(*laidOut);
    if (keepTexts_) {
        QStringList texts;
        for (const TextRun& run : laidOut->texts) texts << run.text;
        texts_.push_back(std::move(texts));
    }
    keep(count_, std::move(*laidOut));
    ++count_;
    return true;
}

void PageSource::layOutUntil(int count) {
    const int before = count_;
    try {
        while (!finished_ && count_ < count && layOutOne()) {
        }
    } catch (...) {
        if (count_ > before) emit pagesAdded(count_);
        throw;
    }
    if (count_ > before) emit pagesAdded(count_);
}

// Nothing may escape a timer's slot: a failure has ended pagination, and the window shows
// its message (error()) from finished().
void PageSource::slice() {
    QElapsedTimer elapsed;
    elapsed.start();
    const int before = count_;
    bool counted = false;
    try {
        // Page 1 is on the screen by now: the count of the rows can cost a statement, a slice
        // of its own, so that the window answers between it and the next rows' reading.
        if (!counted_) {
            counted = counted_ = true;
            if (report_->pipeline()) report_->pipeline()->countRows();
        } else {
            while (!finished_ && elapsed.elapsed() < sliceMs && layOutOne()) {
            }
        }
    } catch (const std::exception& error) {
        if (!finished_) end(false, QString::fromUtf8(error.what()));
    }
    if (count_ > before || counted) emit pagesAdded(count_);
}

// Stopped or failed, pagination reads no more rows: a server cursor left open would hold the
// server's resources until the window prints again.
void PageSource::end(bool complete, const QString& error) {
    timer_.stop();
    if (!complete) stopReading();
    finished_ = true;
    complete_ = complete;
    error_ = error;
    emit finished();
}

}  // namespace koru::engine
