#include <cmath>
#include <functional>

#include "engine/LayoutContext.h"
#include "engine/Report.h"

namespace koru::engine {

namespace {

// Slack for lengths that are sums of stored decimals: a band that fits exactly must fit.
constexpr double epsilonMm = 1e-6;

QString mmText(double mm) { return QString::number(mm, 'f', 3); }

// Lays out one report into a document, page after page, moving the pipelines as it goes.
class Paginator {
public:
    explicit Paginator(Report& report)
        : report_(report),
          setup_(report.pageSetup()),
          document_(report.pageSetup()),
          date_(report.printDate()) {
        top_ = setup_.topMargin().toMm();
        const double bottomLimit = setup_.bottomLimit().toMm();
        footerTop_ = bottomLimit - report_.pageFooter().height().toMm();
        detailTop_ =
            top_ + report_.pageHeader().height().toMm() + report_.columnHeader().height().toMm();
        detailBottom_ = footerTop_ - report_.columnFooter().height().toMm();
        columnCount_ = std::max(report_.columns().count, 1);
    }

    Document run() {
        Pipeline* pipeline = report_.pipeline();
        if (!pipeline) {
            printDetail();
        } else {
            pipeline->first();
            if (pipeline->isEmpty() || pipeline->eof()) {
                if (report_.noDataBehaviour() == NoDataBehaviour::BlankReport) {
                    blank_ = true;
                    printDetail();
                }
            } else {
                for (; !pipeline->eof(); pipeline->next()) printDetail();
            }
        }
        if (document_.pageCount() == 0) document_.addPage();
        return std::move(document_);
    }

private:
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
            throw LayoutError(QStringLiteral("%1 (%2 mm) não cabe na página: há %3 mm entre o topo "
                                             "do detalhe e o limite inferior.")
                                  .arg(what, mmText(height), mmText(std::max(detailRoom(), 0.0))));
    }

    void openPage() {
        document_.addPage();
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
        cursor_ = detailTop_;
    }

    void layOutBand(const Band& band, QPointF origin, Pipeline* pipeline,
                    const std::function<bool(const Component&)>& include = {}) {
        LayoutContext context(document_.lastPage(), origin, pipeline, blank_, date_);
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
                QStringLiteral("Uma banda de detalhe em várias colunas não pode crescer."));
        const double height = detail.height().toMm();
        requireFit(QStringLiteral("A banda de detalhe"), height);
        const long rows = height > epsilonMm
                              ? static_cast<long>(std::floor(detailRoom() / height + epsilonMm))
                              : 1L << 20;
        const long slotsPerPage = rows * columnCount_;
        if (document_.pageCount() == 0 || slot_ >= slotsPerPage) openPage();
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
        layOutBand(detail, origin, report_.pipeline());
    }

    // One column: bands follow each other down the page; a growing band carries its
    // sub-report's rows over to further pages.
    void printInSingleColumn() {
        const Band& detail = report_.detail();
        const double height = detail.height().toMm();
        requireFit(QStringLiteral("A banda de detalhe"), height);
        if (document_.pageCount() == 0 ||
            (cursor_ + height > detailBottom_ + epsilonMm && cursor_ > detailTop_ + epsilonMm))
            openPage();
        if (detail.beforePrint) detail.beforePrint();
        const double left = report_.columnLeft(0).toMm();
        const SubReport* sub = detail.subReport();
        if (!detail.isDynamic() || !sub) {
            layOutBand(detail, QPointF(left, cursor_), report_.pipeline());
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
        layOutBand(detail, QPointF(left, top), report_.pipeline(), above);
        const int startPage = document_.pageCount();
        double subEnd = printSubReportRows(*sub, left, top + sub->box().top.toMm());
        if (document_.pageCount() == startPage) subEnd = std::max(subEnd, top + subBottom);
        // What lies below the sub-report moves down with it.
        const double shiftedTop = subEnd - subBottom;
        layOutBand(detail, QPointF(left, shiftedTop), report_.pipeline(), below);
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
                requireFit(QStringLiteral("A linha do sub-relatório %1").arg(sub.name()), height);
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
    Document document_;
    QDate date_;
    bool blank_ = false;
    double top_ = 0.0;
    double footerTop_ = 0.0;
    double detailTop_ = 0.0;
    double detailBottom_ = 0.0;
    int columnCount_ = 1;
    long slot_ = 0;
    double cursor_ = 0.0;
};

}  // namespace

Document paginate(Report& report) { return Paginator(report).run(); }

}  // namespace koru::engine
