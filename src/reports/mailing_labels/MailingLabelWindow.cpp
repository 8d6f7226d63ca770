/*
 * Holds the mailing-label window: a unit list, the sheet radio group, a tab for a
 * registration-number list and a tab for category, situation and name range, a start-label box and
 * the print and close buttons. The unit and situation ids come from the current rows of the data
 * module's lookup queries, bound to the list and the grid. On print, `criteria` reads every
 * control, and the label query is reopened from `SQLOriginal` with the selection text. The chosen
 * sheet then goes to the preview. `labels_` owns the query and the sheets for the window's
 * lifetime.
 */
#include "reports/mailing_labels/MailingLabelWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include "data/DataModule.h"
#include "data/DatasetModel.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/ReportWindows.h"
#include "reports/common/WindowSupport.h"
#include "reports/mailing_labels/LabelSheetLayout.h"
#include "reports/mailing_labels/MailingLabelReport.h"
#include "shell/ErrorDisplay.h"

namespace koru::reports::mailing_labels {

namespace {

// These indexes follow the order in which `buildControls` adds the tabs: the number tab first,
// then the name tab.
constexpr int numberTab = 0;
constexpr int nameTab = 1;

// This window colours the texts of its controls too, not only their captions.
void setTextColours(QWidget* widget, const QColor& colour) {
    // The window text, the text and the button text roles are all coloured, so edit and button
    // texts change along with captions.
    reports::setTextColour(widget, colour,
                           {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
}

}  // namespace

TFormEtqMalaDireta::TFormEtqMalaDireta(QWidget* parent)
    : QWidget(parent), labels_(std::make_unique<MailingLabelReport>(dataModule().ADOConexao)) {
    setObjectName(QStringLiteral("FormEtqMalaDireta"));
    // Set already at construction, so the window is deleted when it is closed.
    FormClose();
    setWindowTitle(QStringLiteral("ETIQUETAS PARA MALA DIRETA"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    buildControls();
    takePastesWhole(this);
    scrollWhenSmall(this);
    resize(396, 574);
    // Runs after the controls exist, since it reads the label query and opens the lookups that the
    // list and grid show.
    shell::runHandler([this] { FormCreate(); });
}

TFormEtqMalaDireta::~TFormEtqMalaDireta() = default;

void TFormEtqMalaDireta::buildControls() {
    data::TDM& dm = dataModule();

    GroupBox1 = new QGroupBox(QStringLiteral("UNIDADE:"), this);
    GroupBox1->setGeometry(0, 0, 396, 118);
    DBlcbUnidade = new QListView(GroupBox1);
    DBlcbUnidade->setObjectName(QStringLiteral("DBlcbUnidade"));
    DBlcbUnidade->setGeometry(8, 18, 380, 95);
    DBlcbUnidade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBlcbUnidade->setSelectionMode(QAbstractItemView::SingleSelection);
    DBlcbUnidade->setModel(
        new data::DatasetModel(dm.dsUnidades(), {QStringLiteral("nome")}, DBlcbUnidade));
    // The current row of the unit lookup follows the list's selection; `criteria` reads the id
    // from that current row.
    data::bindCurrentRow(DBlcbUnidade, dm.dsUnidades());

    RadioGroupTipoEtiqueta = new QGroupBox(QStringLiteral("Tipo da Etiqueta"), this);
    RadioGroupTipoEtiqueta->setObjectName(QStringLiteral("RadioGroupTipoEtiqueta"));
    RadioGroupTipoEtiqueta->setGeometry(0, 118, 396, 40);
    RadioGroupTipoEtiqueta->setFont(boldened(font()));
    setTextColours(RadioGroupTipoEtiqueta, QColor(0x80, 0x00, 0x00));
    RadioGroupItems = new QButtonGroup(RadioGroupTipoEtiqueta);
    const QString items[] = {QStringLiteral("Etiqueta 7 x 2"), QStringLiteral("Etiqueta 8 x 2"),
                             QStringLiteral("Etiqueta 10 x 2")};
    for (int item = 0; item < 3; ++item) {
        auto* button = new QRadioButton(items[item], RadioGroupTipoEtiqueta);
        button->setGeometry(8 + item * 128, 16, 124, 20);
        // Button ids 0, 1 and 2 are the radio group's items, which `tipoEtiqueta` returns through
        // `checkedId`.
        RadioGroupItems->addButton(button, item);
    }
    // The 8 x 2 sheet is checked at start, the same default as the exporter's.
    RadioGroupItems->button(1)->setChecked(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 158, 396, 359);
    buildNumberTab();
    buildNameTab();
    // Chosen after both tabs exist and before `currentChanged` is connected, so this start-up
    // change does not run `PageControl1Change`.
    PageControl1->setCurrentIndex(nameTab);

    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, 517, 396, 57);
    BitBtnImprimir = newPrintButton(Panel1);
    BitBtnImprimir->setGeometry(16, 12, 105, 32);
    // Between the two buttons: the position to start on, up to the chosen sheet's labels.
    LabelInicio = new QLabel(QStringLiteral("Começar na etiqueta"), Panel1);
    // Two lines where one does not fit beside the number box: nothing of it is ever cut.
    LabelInicio->setGeometry(124, 10, 98, 36);
    LabelInicio->setWordWrap(true);
    LabelInicio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SpinInicio = new QSpinBox(Panel1);
    SpinInicio->setObjectName(QStringLiteral("SpinInicio"));
    SpinInicio->setGeometry(227, 16, 44, 24);
    LabelInicio->setBuddy(SpinInicio);
    // The upper bound follows the sheet: 14, 16 or 20. `QSpinBox::setRange` clamps the value, so
    // 18 on the 10 x 2 sheet becomes 14 when 7 x 2 is chosen.
    const auto sheetChanged = [this] { SpinInicio->setRange(1, labelsPerSheet(labelType())); };
    sheetChanged();
    SpinInicio->setValue(1);
    // Runs on every toggle of a button, so the range is recomputed from the currently checked
    // sheet.
    connect(RadioGroupItems, &QButtonGroup::idToggled, this, sheetChanged);
    BitBtn2 = newCloseButton(Panel1);
    BitBtn2->setGeometry(275, 12, 105, 32);

    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { shell::runHandler([this] { PageControl1Change(); }); });
    connectClick(BitBtnImprimir, this, [this] { BitBtnImprimirClick(); });
    connectClick(BitBtn2, this, [this] { BitBtn2Click(); });
}

void TFormEtqMalaDireta::buildNumberTab() {
    TabSheetPorMatricula = new QWidget;
    TabSheetPorMatricula->setObjectName(QStringLiteral("TabSheetPorMatricula"));
    PageControl1->addTab(TabSheetPorMatricula, QStringLiteral("POR MATRÍCULA"));

    GroupBoxMatricula =
        new QGroupBox(QStringLiteral("NÚMEROS DA MATRÍCULA DOS SERVIDORES"), TabSheetPorMatricula);
    GroupBoxMatricula->setFont(boldened(font()));
    GroupBoxMatricula->setGeometry(6, 8, 378, 100);
    EditMatricula = new QLineEdit(GroupBoxMatricula);
    EditMatricula->setObjectName(QStringLiteral("EditMatricula"));
    EditMatricula->setGeometry(10, 28, 358, 24);
    Label2 = new QLabel(QStringLiteral("coloque todas as matrículas separadas por vírgula"),
                        GroupBoxMatricula);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label2->setGeometry(10, 60, 358, 20);
    setTextColours(Label2, Qt::red);
}

void TFormEtqMalaDireta::buildNameTab() {
    data::TDM& dm = dataModule();
    TabSheetPorNome = new QWidget;
    TabSheetPorNome->setObjectName(QStringLiteral("TabSheetPorNome"));
    PageControl1->addTab(TabSheetPorNome, QStringLiteral("POR NOME"));

    GroupBoxCategoria = new QGroupBox(TabSheetPorNome);
    GroupBoxCategoria->setGeometry(6, 2, 378, 191);
    Label69 = new QLabel(QStringLiteral("Categoria Servidor:"), GroupBoxCategoria);
    Label69->setGeometry(10, 8, 200, 16);
    cbCategServidor = new QComboBox(GroupBoxCategoria);
    cbCategServidor->setObjectName(QStringLiteral("cbCategServidor"));
    // The combo is editable with no insertion, so any typed text stays out of the list; a text
    // that is not an entry adds no category condition.
    cbCategServidor->setEditable(true);
    cbCategServidor->setInsertPolicy(QComboBox::NoInsert);
    cbCategServidor->addItems({allCategories, teachingCategory, administrativeCategory});
    cbCategServidor->setCurrentIndex(0);
    cbCategServidor->setGeometry(10, 26, 250, 24);

    // The situations: read-only, whole rows, several may be marked, but only the row with
    // the cursor (the lookup's current row) chooses the situation.
    DBGrid1 = new QTableView(GroupBoxCategoria);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 58, 358, 126);
    DBGrid1->setModel(new data::DatasetModel(
        dm.DSSituacao(), {QStringLiteral("id"), QStringLiteral("nome")}, DBGrid1));
    // The id column stays in the model but is hidden, so the grid shows only the situation name.
    DBGrid1->setColumnHidden(0, true);
    DBGrid1->horizontalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setFixedWidth(12);
    DBGrid1->setShowGrid(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    data::bindCurrentRow(DBGrid1, dm.DSSituacao());

    GroupBoxNome = new QGroupBox(QStringLiteral("NOME DO SERVIDOR"), TabSheetPorNome);
    GroupBoxNome->setFont(boldened(font()));
    GroupBoxNome->setGeometry(6, 198, 378, 124);
    GroupBoxNomeInicial = new QGroupBox(QStringLiteral("Nome Inicial"), GroupBoxNome);
    GroupBoxNomeInicial->setFont(font());
    GroupBoxNomeInicial->setGeometry(10, 20, 358, 48);
    EditNomeInicial = new QLineEdit(GroupBoxNomeInicial);
    EditNomeInicial->setObjectName(QStringLiteral("EditNomeInicial"));
    EditNomeInicial->setGeometry(8, 18, 342, 24);
    GroupBoxNomeFinal = new QGroupBox(QStringLiteral("Nome Final"), GroupBoxNome);
    GroupBoxNomeFinal->setFont(font());
    GroupBoxNomeFinal->setGeometry(10, 70, 358, 48);
    EditNomeFinal = new QLineEdit(GroupBoxNomeFinal);
    EditNomeFinal->setObjectName(QStringLiteral("EditNomeFinal"));
    EditNomeFinal->setGeometry(8, 18, 342, 24);
}

// Returns -1 while no button is checked. `setTipoEtiqueta` ignores an item with no button, leaving
// the current choice.
int TFormEtqMalaDireta::tipoEtiqueta() const { return RadioGroupItems->checkedId(); }

void TFormEtqMalaDireta::setTipoEtiqueta(int item) {
    if (QAbstractButton* button = RadioGroupItems->button(item)) button->setChecked(true);
}

LabelCriteria TFormEtqMalaDireta::criteria() const {
    const data::TDM& dm = dataModule();
    LabelCriteria criteria;
    // Any tab other than `numberTab` counts as the name tab.
    criteria.tab = PageControl1->currentIndex() == numberTab ? SelectionTab::ByRegistrationNumber
                                                             : SelectionTab::ByName;
    // Every field is read whatever the tab; `selectionText` uses only the fields of the chosen
    // tab.
    criteria.unitId = currentRowId(dm.QryUnidades);
    criteria.registrationNumbers = EditMatricula->text();
    criteria.category = cbCategServidor->currentText();
    criteria.initialName = EditNomeInicial->text();
    criteria.finalName = EditNomeFinal->text();
    criteria.situationId = currentRowId(dm.QrySituacao);
    return criteria;
}

void TFormEtqMalaDireta::FormCreate() {
    // Captured before any print changes the query, so it is the statement as the constructor set
    // it.
    SQLOriginal = labels_->query().commandText();
    data::TDM& dm = dataModule();
    // The unit lookup is opened only when it is closed, while the situation lookup is always
    // opened.
    if (!dm.QryUnidades.isOpen()) dm.QryUnidades.open();
    dm.QrySituacao.open();
}

void TFormEtqMalaDireta::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // `FormShow` runs only on the first show; later shows, such as after being hidden, leave the
    // focus alone.
    if (shown_) return;
    shown_ = true;
    shell::runHandler([this] { FormShow(); });
}

void TFormEtqMalaDireta::FormShow() { DBlcbUnidade->setFocus(); }

void TFormEtqMalaDireta::PageControl1Change() {
    if (PageControl1->currentIndex() == numberTab) {
        EditMatricula->setFocus();
    } else {
        // Going to the name tab resets the category to the first entry. The edit text is set as
        // well, because the editable combo may still hold typed text. The name bounds keep their
        // text.
        cbCategServidor->setCurrentIndex(0);
        cbCategServidor->setEditText(cbCategServidor->itemText(0));
        EditNomeInicial->setFocus();
    }
}

void TFormEtqMalaDireta::BitBtnImprimirClick() {
    const BusyCursor busy;
    // Every print starts again from the statement as designed.
    if (!openWithSelection(labels_->query(), SQLOriginal,
                           [this] { return selectionText(criteria()); }))
        return;
    // Set after the query is open and before the preview, so the chosen sheet starts on that
    // position.
    labels_->setStartLabel(SpinInicio->value());
    showPreview(labels_->report(labelType()), this,
                [this](engine::PreviewDialog& preview) { ppReport10x2PreviewFormCreate(preview); });
    // The partly used sheet went into this print: the next one starts on a new sheet.
    SpinInicio->setValue(1);
}

void TFormEtqMalaDireta::BitBtn2Click() { closeReportWindow(this); }

void TFormEtqMalaDireta::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

// Called from both the constructor and `closeEvent`, so the attribute holds whatever path closes
// the window.
void TFormEtqMalaDireta::FormClose() { setAttribute(Qt::WA_DeleteOnClose); }

void TFormEtqMalaDireta::ppReport10x2PreviewFormCreate(engine::PreviewDialog& preview) {
    // The preview is maximised whichever sheet is printed.
    maximisePreview(preview);
}

}  // namespace koru::reports::mailing_labels

namespace koru::reports {

// The window is created without a parent, and it deletes itself on close.
QWidget* newMailingLabelWindow() { return new mailing_labels::TFormEtqMalaDireta; }

}  // namespace koru::reports
