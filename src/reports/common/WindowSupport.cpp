/*
 * Gives the report windows their shared pieces: data-module access, the current lookup id, fonts,
 * colours and buttons whose clicks run through the error display, hints, a scroll area, and the
 * print sequence. openWithSelection resets the query and splices in the composed selection.
 * BusyCursor shows the wait cursor through a single static holder, so nested holders never stack
 * it. The holder is released either by the preview-creation hook in showPreview or when
 * openWithSelection shows a refusal.
 */
#include "reports/common/WindowSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <limits>

#include "data/ClerkMessages.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/common/ExportCommand.h"
#include "reports/common/SelectionText.h"
#include "shell/ErrorDisplay.h"
#include "shell/Hint.h"

namespace koru::reports {

data::TDM& dataModule() {
    data::TDM* dm = data::DM();
    if (!dm) throw data::DatabaseError(QStringLiteral("O módulo de dados não foi criado."));
    return *dm;
}

qint64 currentRowId(const data::Dataset& lookup) {
    if (!lookup.isOpen() || lookup.currentRow() < 0) return -1;
    const QVariant value = lookup.value(QStringLiteral("id"));
    bool ok = false;
    // The id is read as a double and accepted only when finite, whole and at most 9e15 in size,
    // which a double holds exactly. So 12.0 gives 12, while 12.5 or NaN throws.
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::floor(number) != number || std::fabs(number) > 9e15)
        throw data::unreadableId(value.toString());
    return static_cast<qint64>(number);
}

QFont boldened(QFont font) {
    font.setBold(true);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour,
                   std::initializer_list<QPalette::ColorRole> roles) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : roles) palette.setColor(role, colour);
    widget->setPalette(palette);
}

QPushButton* newPrintButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("&Imprimir"), parent);
    button->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                     button->style()->standardIcon(QStyle::SP_DialogOkButton)));
    return button;
}

QPushButton* newCloseButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("&Fechar"), parent);
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton));
    return button;
}

void connectClick(QAbstractButton* button, QWidget* window, std::function<void()> handler) {
    // The window is the connection's context object, so the connection ends when the window is
    // destroyed.
    QObject::connect(button, &QAbstractButton::clicked, window,
                     [handler = std::move(handler)] { shell::runHandler(handler); });
}

void setHint(QWidget* control, const QString& hint) {
    const shell::Hint parts = shell::splitHint(hint);
    control->setToolTip(parts.shortPart);
    control->setStatusTip(parts.longPart);
}

void takePastesWhole(QWidget* window) {
    // The limit is set to the largest int, replacing Qt's default of 32,767.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->setMaxLength(std::numeric_limits<int>::max());
}

QScrollArea* scrollWhenSmall(QWidget* window) {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    // The size hint is taken before the controls move, while they still give the window its
    // designed size.
    form->setMinimumSize(window->sizeHint());
    // Only direct children move, and each takes its own children along; the layout is added after
    // the move, so it holds only the area.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setParent(form);
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    // Not a stop of its own for the Tab key: the controls keep their designed order.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(form);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}

void closeReportWindow(QWidget* window) {
    // Inside a workspace, closing just the window would leave its empty frame open.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

void maximisePreview(engine::PreviewDialog& preview) {
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
}

bool openWithSelection(data::Dataset& query, const QString& designed,
                       const std::function<QString()>& compose) {
    // The query is reset before compose runs, so a refusal leaves it closed on the designed
    // statement.
    query.close();
    query.setCommandText(designed);
    QString selection;
    try {
        selection = compose();
    } catch (const RefusedInput& refused) {
        // The cursor is given back before the message box, so the message is not shown under a
        // wait cursor. Only RefusedInput is caught; other exceptions pass on to the caller.
        BusyCursor::release();
        shell::showMessage(refused.message());
        return false;
    }
    query.setCommandText(withSelection(query.commandText(), selection));
    query.open();
    return true;
}

BusyCursor* BusyCursor::holding_ = nullptr;

BusyCursor::BusyCursor() {
    // A second BusyCursor made while one holds does nothing, and its destructor leaves the cursor
    // alone.
    if (holding_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    holding_ = this;
}

BusyCursor::~BusyCursor() {
    if (holding_ == this) release();
}

void BusyCursor::release() {
    // After a release, the holder's destructor finds holding_ empty, so each override cursor is
    // restored exactly once.
    if (!holding_) return;
    holding_ = nullptr;
    QApplication::restoreOverrideCursor();
}

void showPreview(engine::Report& report, QWidget* window,
                 const std::function<void(engine::PreviewDialog&)>& created) {
    engine::PreviewDialog::previewReport(report, window,
                                         [&created](engine::PreviewDialog& preview) {
                                             // The cursor is given back before the caller's hook
                                             // runs, whether or not a hook was given.
                                             BusyCursor::release();
                                             if (created) created(preview);
                                         });
}

}  // namespace koru::reports
