#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/LayoutContext.h"
#include "engine/PageStream.h"
#include "engine/Report.h"

namespace koru::engine {

namespace {

// Slack for lengths that are sums of stored decimals: a band that fits exactly must fit.
constexpr double epsilonMm = 1e-6;

// Millimetres as a Brazilian reader writes them in a message: decimal comma, at most one
// decimal, none when whole ("35", "10,5").
QString mmText(double mm) {
    QString text = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(mm, 'f', 1);
    if (text.endsWith(QStringLiteral(",0"))) text.chop(2);
    return text;
}

}  // namespace

// Lays out one report page after page, moving the pipelines as it goes. Complete pages wait
// in `ready_` until the stream's caller takes them; the page being filled is `current_`.
class PageStream::Paginator {
public:
    explicit Paginator(Report& report)
        : report_(report), setup_(report.pageSetup()), date_(report.printDate()) {
        top_ = setup_.topMargin().toMm();
        const double bottomLimit = setup_.bottomLimit().toMm();
        footerTop_ = bottomLimit - report_.pageFooter().height().toMm();
        detailTop_ =
            top_ + report_.pageHeader().height().toMm() + report_.columnHeader().height().toMm();
        detailBottom_ = footerTop_ - report_.columnFooter().height().toMm();
        columnCount_ = std::max(report_.columns().count, 1);
        const CutCheck& check = report_.cutCheck();
        checking_ = check.enabled;
        record_.registrationField = check.registrationField;
        record_.nameField = check.nameField;
    }

    std::optional<Page> next() {
        while (ready_.empty() && state_ != State::Done) step();
        if (ready_.empty()) return std::nullopt;
        Page page = std::move(ready_.front());
        ready_.pop_front();
        ++nextIndex_;
        return page;
    }

    bool atEnd() const { return ready_.empty() && state_ == State::Done; }
    int nextIndex() const { return nextIndex_; }
    int rowsRead() const { return row_; }
    int rowCount() const {
        const Pipeline* pipeline = report_.pipeline();
        return pipeline ? pipeline->rowCount() : 0;
    }
    const std::vector<PageCheckpoint>& checkpoints() const { return checkpoints_; }

    void restartAt(int index, const PageCheckpoint& checkpoint) {
        if (checkpoint.row >= 0) {
            Pipeline* pipeline = report_.pipeline();
            if (!pipeline || !pipeline->seek(checkpoint.row))
                throw std::logic_error("a page can be laid out again only over rows that seek");
            state_ = State::Rows;
        } else {
            state_ = State::Start;
        }
        row_ = std::max(checkpoint.row, 0);
        ready_.clear();
        nextIndex_ = index;
        currentIndex_ = checkpoint.openPage;
        current_ = Page();
        slot_ = checkpoint.slot;
        cursor_ = checkpoint.cursor;
        // Not in the checkpoint: a page laid out again may number its records differently,
        // which its consumer, holding the list from the first pagination, never reads.
        bandsOnPage_ = 0;
        blank_ = false;
        recording_ = false;
    }

private:
    enum class State { Start, Rows, Done };

    // Lays out the next row's band (or, at the start, whatever a report without rows prints).
    void step() {
        Pipeline* pipeline = report_.pipeline();
        if (state_ == State::Start) {
            rowStart_ = PageCheckpoint();
            if (!pipeline) {
                printDetail();
                finish();
                return;
            }
            pipeline->first();
            if (pipeline->isEmpty() || pipeline->eof()) {
                if (report_.noDataBehaviour() == NoDataBehaviour::BlankReport) {
                    blank_ = true;
                    printDetail();
                }
                finish();
                return;
            }
            row_ = 0;
            state_ = State::Rows;
            return;
        }
        // Another stream (a page laid out again) may have moved the pipeline since.
        const int position = pipeline->position();
        if (position >= 0 && position != row_ && !pipeline->seek(row_))
            throw std::logic_error("the report's pipeline was moved and cannot seek back");
        rowStart_ = PageCheckpoint{row_, currentIndex_, slot_, cursor_};
        printDetail();
        pipeline->next();
        ++row_;
        if (pipeline->eof()) finish();
    }

    void finish() {
        if (currentIndex_ < 0) {
            // A report that printed nothing still has its one page.
            currentIndex_ = 0;
            current_ = Page();
            record();
        }
        complete();
        state_ = State::Done;
    }

    void record() {
        if (recording_ && static_cast<int>(checkpoints_.size()) == currentIndex_)
            checkpoints_.push_back(rowStart_);
    }

    // The page being filled is done: it waits for the caller, unless it only led up to the
    // page a restart asked for.
    void complete() {
        if (currentIndex_ >= nextIndex_) ready_.push_back(std::move(current_));
        current_ = Page();
    }

    bool isMultiColumn() const { return columnCount_ > 1; }
    double detailRoom() const { return detailBottom_ - detailTop_; }

    void printDetail() {
        if (isMultiColumn())
            printInColumns();
        else
            printInSingleColumn();
    }

    void requireFit(const QString& what, double height) const {
        if (height > detailRoom() + epsilonMm)
            throw LayoutError(QStringLiteral("%1 (%2 mm de altura) não cabe na página: com essas "
                                             "margens sobram só %3 mm. Diminua as margens e "
                                             "imprima de novo.")
                                  .arg(what, mmText(height), mmText(std::max(detailRoom(), 0.0))));
    }

    void openPage() {
        if (currentIndex_ >= 0) complete();
        ++currentIndex_;
        record();
        const double left = setup_.leftMargin().toMm();
        layOutBand(report_.pageHeader(), QPointF(left, top_), report_.pipeline());
        layOutBand(report_.pageFooter(), QPointF(left, footerTop_), report_.pipeline());
        const double columnHeaderTop = detailTop_ - report_.columnHeader().height().toMm();
        for (int column = 0; column < columnCount_; ++column) {
            const double columnLeft = report_.columnLeft(column).toMm();
            layOutBand(report_.columnHeader(), QPointF(columnLeft, columnHeaderTop),
                       report_.pipeline());
            layOutBand(report_.columnFooter(), QPointF(columnLeft, detailBottom_),
                       report_.pipeline());
        }
        slot_ = 0;
        bandsOnPage_ = 0;
        cursor_ = detailTop_;
    }

    // The record the detail band is about to print at `position` on the current page, when
    // the report checks its boxes.
    const RecordOnPage* recordAt(long position) {
        if (!checking_ || blank_) return nullptr;
        record_.row = row_;
        record_.page = currentIndex_;
        record_.position = static_cast<int>(position);
        record_.pipeline = report_.pipeline();
        return &record_;
    }

    void layOutBand(const Band& band, QPointF origin, Pipeline* pipeline,
                    const std::function<bool(const Component&)>& include = {},
                    const RecordOnPage* record = nullptr) {
        LayoutContext context(current_, origin, pipeline, blank_, date_);
        context.setRecord(record);
        for (const auto& component : band.components())
            if (component->isVisible() && (!include || include(*component)))
                component->layOut(context);
    }

    // Fixed bands in several columns: each page holds a grid of rows by columns, filled in
    // the report's traversal order.
    void printInColumns() {
        const Band& detail = report_.detail();
        if (detail.isDynamic() && detail.subReport())
            throw LayoutError(
                QStringLiteral("O modelo desta folha tem um defeito: uma fileira de várias "
                               "colunas não pode crescer. Avise o suporte de informática."));
        const double height = detail.height().toMm();
        requireFit(QStringLiteral("Cada fileira de etiquetas"), height);
        const long rows = height > epsilonMm
                              ? static_cast<long>(std::floor(detailRoom() / height + epsilonMm))
                              : 1L << 20;
        const long slotsPerPage = rows * columnCount_;
        if (currentIndex_ < 0) {
            openPage();
            // The positions a used sheet has lost: the first label goes after them.
            slot_ = std::clamp(static_cast<long>(report_.columns().skipPositions), 0L,
                               slotsPerPage - 1);
        } else if (slot_ >= slotsPerPage) {
            openPage();
        }
        long row = 0;
        long column = 0;
        if (report_.columns().traversal == ColumnTraversal::DownThenAcross) {
            column = slot_ / rows;
            row = slot_ % rows;
        } else {
            row = slot_ / columnCount_;
            column = slot_ % columnCount_;
        }
        ++slot_;
        if (detail.beforePrint) detail.beforePrint();
        const QPointF origin(report_.columnLeft(static_cast<int>(column)).toMm(),
                             detailTop_ + static_cast<double>(row) * height);
        layOutBand(detail, origin, report_.pipeline(), {}, recordAt(slot_));
    }

    // One column: bands follow each other down the page; a growing band carries its
    // sub-report's rows over to further pages.
    void printInSingleColumn() {
        const Band& detail = report_.detail();
        const double height = detail.height().toMm();
        requireFit(QStringLiteral("O que se imprime para cada registro"), height);
        if (currentIndex_ < 0 ||
            (cursor_ + height > detailBottom_ + epsilonMm && cursor_ > detailTop_ + epsilonMm))
            openPage();
        if (detail.beforePrint) detail.beforePrint();
        const double left = report_.columnLeft(0).toMm();
        const SubReport* sub = detail.subReport();
        const long position = ++bandsOnPage_;
        if (!detail.isDynamic() || !sub) {
            layOutBand(detail, QPointF(left, cursor_), report_.pipeline(), {}, recordAt(position));
            cursor_ += height;
            return;
        }
        const double top = cursor_;
        const double subBottom = sub->box().bottom().toMm();
        const auto above = [sub, subBottom](const Component& component) {
            return &component != sub && component.box().top.toMm() < subBottom - epsilonMm;
        };
        const auto below = [sub, subBottom](const Component& component) {
            return &component != sub && component.box().top.toMm() >= subBottom - epsilonMm;
        };
        layOutBand(detail, QPointF(left, top), report_.pipeline(), above, recordAt(position));
        const int startPage = currentIndex_;
        double subEnd = printSubReportRows(*sub, left, top + sub->box().top.toMm());
        if (currentIndex_ == startPage) subEnd = std::max(subEnd, top + subBottom);
        // What lies below the sub-report moves down with it.
        const double shiftedTop = subEnd - subBottom;
        // The record keeps its place, though what lies below may print on a later page.
        layOutBand(detail, QPointF(left, shiftedTop), report_.pipeline(), below,
                   recordAt(position));
        cursor_ = shiftedTop + height;
    }

    // Returns the bottom of the last row printed (or the top when there is none).
    double printSubReportRows(const SubReport& sub, double bandLeft, double top) {
        Pipeline* pipeline = sub.pipeline();
        if (blank_ || !pipeline) return top;
        const Band& detail = sub.detail();
        const double height = detail.height().toMm();
        const double left = bandLeft + sub.box().left.toMm();
        double rowTop = top;
        for (pipeline->first(); !pipeline->eof(); pipeline->next()) {
            if (rowTop + height > detailBottom_ + epsilonMm) {
                requireFit(QStringLiteral("Uma linha da lista"), height);
                openPage();
                rowTop = detailTop_;
            }
            if (detail.beforePrint) detail.beforePrint();
            layOutBand(detail, QPointF(left, rowTop), pipeline);
            rowTop += height;
        }
        return rowTop;
    }

    Report& report_;
    const PageSetup& setup_;
    QDate date_;
    State state_ = State::Start;
    int row_ = 0;              // the pipeline's row laid out next
    PageCheckpoint rowStart_;  // the state as the row being laid out began
    std::vector<PageCheckpoint> checkpoints_;
    bool recording_ = true;
    std::deque<Page> ready_;
    int nextIndex_ = 0;  // index of the page next() gives next
    Page current_;
    int currentIndex_ = -1;  // index of `current_`; -1 before the first page
    bool blank_ = false;
    double top_ = 0.0;
    double footerTop_ = 0.0;
    double detailTop_ = 0.0;
    double detailBottom_ = 0.0;
    int columnCount_ = 1;
    long slot_ = 0;
    long bandsOnPage_ = 0;  // detail bands begun on the current page
    double cursor_ = 0.0;
    bool checking_ = false;
    RecordOnPage record_;
};

PageStream::PageStream(Report& report) : paginator_(std::make_unique<Paginator>(report)) {}
PageStream::~PageStream() = default;
std::optional<Page> PageStream::next() {
    std::optional<Page> page = paginator_->next();
    if (page && observer_) observer_(*page);
    return page;
}
void PageStream::setPageObserver(std::function<void(const Page&)> observer) {
    observer_ = std::move(observer);
}
bool PageStream::atEnd() const { return paginator_->atEnd(); }
int PageStream::nextIndex() const { return paginator_->nextIndex(); }
int PageStream::rowsRead() const { return paginator_->rowsRead(); }
int PageStream::rowCount() const { return paginator_->rowCount(); }
const std::vector<PageCheckpoint>& PageStream::checkpoints() const {
    return paginator_->checkpoints();
}
void PageStream::restartAt(int index, const PageCheckpoint& checkpoint) {
    paginator_->restartAt(index, checkpoint);
}

Document paginate(Report& report) {
    Document document(report.pageSetup());
    PageStream stream(report);
    while (std::optional<Page> page = stream.next()) document.addPage(std::move(*page));
    return document;
}

}  // namespace koru::engine
