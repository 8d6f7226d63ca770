/*
 * Holds the registration sheet window: it builds its controls, copies the shared unit lookup into
 * its own list and combo box, and turns the controls into SheetCriteria. Printing splices the
 * criteria's selection into the servant statement kept at creation, opens it through the
 * RegistrationSheetReport and previews the report. The blank-sheet button opens the no-row
 * statement instead. Handlers run through shell::runHandler, so a failure shows an error box and
 * the window stays usable.
 */
#include "reports/registration_sheet/RegistrationSheetWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <cmath>
#include <limits>

#include "data/ClerkMessages.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/ReportWindows.h"
#include "reports/common/WindowSupport.h"
#include "reports/registration_sheet/RegistrationSheetReport.h"
#include "shell/ErrorDisplay.h"

namespace koru::reports::registration_sheet {

namespace {

// Unit names are cut to this many characters before they reach the list and combo box.
constexpr int unitNameSize = 40;

// The unit id as the unit list's 32-bit integer field holds it.
qint32 unitId(const QVariant& value) {
    bool ok = false;
    // The value is read as a double, so an integer, a numeric field or a numeric string is
    // accepted alike. Example: 12.0 gives 12, while 12.5, a non-number or anything outside the
    // 32-bit range throws unreadableId.
    const double number = value.toDouble(&ok);
    if (!ok || std::floor(number) != number || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        throw data::unreadableId(value.toString());
    return static_cast<qint32>(number);
}

}  // namespace

// The sheet is built before the controls, so FormCreate can read its servant query's command text.
TFormRelFichaCadastral::TFormRelFichaCadastral(QWidget* parent)
    : QWidget(parent), sheet_(std::make_unique<RegistrationSheetReport>(dataModule().ADOConexao)) {
    setObjectName(QStringLiteral("FormRelFichaCadastral"));
    // The window deletes itself when closed, so whoever opens it must not keep or free the
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("IMPRIME A FICHA CADASTRAL DO SERVIDOR"));
    buildControls();
    takePastesWhole(this);
    scrollWhenSmall(this);
    resize(377, 350);
    // Run through runHandler: if copying the units throws, the error is shown and the window is
    // still created with whatever rows were copied before the failure.
    shell::runHandler([this] { FormCreate(); });
}

TFormRelFichaCadastral::~TFormRelFichaCadastral() = default;

void TFormRelFichaCadastral::buildControls() {
    // Only the captions of the two outer boxes are bold; what they hold is not.
    QFont boldFont = font();
    boldFont.setBold(true);
    QFont plainFont = font();
    plainFont.setBold(false);

    GroupBox1 = new QGroupBox(QStringLiteral("UNIDADE:"), this);
    GroupBox1->setGeometry(8, 4, 361, 54);
    DBLookupComboBoxUnidades = new QComboBox(GroupBox1);
    DBLookupComboBoxUnidades->setObjectName(QStringLiteral("DBLookupComboBoxUnidades"));
    DBLookupComboBoxUnidades->setGeometry(10, 22, 341, 24);

    RadioGroupTipoImpressao = new QGroupBox(QStringLiteral("TIPO DE IMPRESSÃO"), this);
    RadioGroupTipoImpressao->setGeometry(8, 62, 361, 50);
    RadioGroupItems = new QButtonGroup(RadioGroupTipoImpressao);
    const QString items[] = {QStringLiteral("Por Matrícula"), QStringLiteral("Por Nome")};
    // The button ids 0 and 1 are the item indexes that tipoImpressao reads and that PrintType's
    // values match.
    for (int item = 0; item < 2; ++item) {
        auto* button = new QRadioButton(items[item], RadioGroupTipoImpressao);
        button->setGeometry(12 + item * 176, 22, 160, 22);
        RadioGroupItems->addButton(button, item);
    }
    // Checked before the toggle signal is connected, so no handler runs here; FormShow lays out
    // the boxes on the first show.
    RadioGroupItems->button(0)->setChecked(true);

    GroupBoxCategoria = new QGroupBox(this);
    GroupBoxCategoria->setGeometry(8, 116, 361, 50);
    LabelCategoria = new QLabel(QStringLiteral("Categoria Servidor:"), GroupBoxCategoria);
    LabelCategoria->setGeometry(10, 16, 120, 22);
    cbCategServidor = new QComboBox(GroupBoxCategoria);
    cbCategServidor->setObjectName(QStringLiteral("cbCategServidor"));
    cbCategServidor->setEditable(true);
    cbCategServidor->setInsertPolicy(QComboBox::NoInsert);
    cbCategServidor->addItems({allCategories, teachingCategory, administrativeCategory});
    cbCategServidor->setCurrentIndex(0);
    cbCategServidor->setGeometry(134, 15, 217, 24);
    // Both optional boxes start hidden; RadioGroupTipoImpressaoClick decides which of them show.
    GroupBoxCategoria->hide();

    // The registration-number and name boxes share one place; the print type shows one.
    const QRect boxPlace(8, 170, 361, 120);
    GroupBoxMatricula = new QGroupBox(QStringLiteral("NÚMERO DA MATRÍCULA DO SERVIDOR"), this);
    GroupBoxMatricula->setFont(boldFont);
    GroupBoxMatricula->setGeometry(boxPlace);
    EditMatricula = new QLineEdit(GroupBoxMatricula);
    EditMatricula->setObjectName(QStringLiteral("EditMatricula"));
    EditMatricula->setFont(plainFont);
    EditMatricula->setGeometry(10, 28, 200, 24);

    GroupBoxNome = new QGroupBox(QStringLiteral("NOME DO SERVIDOR"), this);
    GroupBoxNome->setFont(boldFont);
    GroupBoxNome->setGeometry(boxPlace);
    GroupBoxNomeParte = new QGroupBox(QStringLiteral("Nome ou parte do nome"), GroupBoxNome);
    GroupBoxNomeParte->setFont(plainFont);
    GroupBoxNomeParte->setGeometry(10, 24, 341, 60);
    EditNomeInicial = new QLineEdit(GroupBoxNomeParte);
    EditNomeInicial->setObjectName(QStringLiteral("EditNomeInicial"));
    setHint(EditNomeInicial, QStringLiteral("Digite o nome ou parte do nome do Servidor"));
    EditNomeInicial->setGeometry(10, 24, 321, 24);
    GroupBoxNome->hide();

    BitBtnImprimir = newPrintButton(this);
    BitBtnImprimir->setGeometry(16, 306, 105, 32);
    Button1 = new QPushButton(QStringLiteral("Ficha em &Branco"), this);
    Button1->setGeometry(136, 306, 105, 32);
    BitBtn2 = newCloseButton(this);
    BitBtn2->setGeometry(256, 306, 105, 32);

    // idToggled fires for the button losing its check as well as the one gaining it; only the
    // checked one runs the handler, so each change runs it once.
    connect(RadioGroupItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) shell::runHandler([this] { RadioGroupTipoImpressaoClick(); });
    });
    connectClick(BitBtnImprimir, this, [this] { BitBtnImprimirClick(); });
    connectClick(Button1, this, [this] { Button1Click(); });
    connectClick(BitBtn2, this, [this] { BitBtn2Click(); });
}

int TFormRelFichaCadastral::tipoImpressao() const { return RadioGroupItems->checkedId(); }

void TFormRelFichaCadastral::setTipoImpressao(int item) {
    if (QAbstractButton* button = RadioGroupItems->button(item)) button->setChecked(true);
}

SheetCriteria TFormRelFichaCadastral::criteria() const {
    SheetCriteria criteria;
    criteria.printType = tipoImpressao() == 1 ? PrintType::ByName : PrintType::ByRegistrationNumber;
    const int row = DBLookupComboBoxUnidades->currentIndex();
    // An empty combo box (index -1) or an index past the copied list means no unit condition.
    criteria.unitId = row >= 0 && static_cast<std::size_t>(row) < CDSUnidades.size()
                          ? CDSUnidades[static_cast<std::size_t>(row)].id
                          : -1;
    criteria.registrationNumber = EditMatricula->text();
    criteria.category = cbCategServidor->currentText();
    criteria.namePart = EditNomeInicial->text();
    return criteria;
}

void TFormRelFichaCadastral::FormCreate() {
    copyUnits();
    // Kept once, right after the sheet was built; each print starts again from this text.
    SQLOriginal = sheet_->servants().commandText();
    // Selects the "all units" row if the lookup has one. If several have id -1 the last wins; if
    // none does, the combo keeps the current row set by the first addItem.
    for (std::size_t row = 0; row < CDSUnidades.size(); ++row)
        if (CDSUnidades[row].id == -1)
            DBLookupComboBoxUnidades->setCurrentIndex(static_cast<int>(row));
}

// Copies the shared unit lookup into the window's own list. The lookup is read row by row
// without moving its current row, which is the unit chosen in the label windows, and it is
// left open for them.
void TFormRelFichaCadastral::copyUnits() {
    // Both are emptied first so the list and the combo's rows stay aligned index for index, which
    // criteria() relies on.
    CDSUnidades.clear();
    DBLookupComboBoxUnidades->clear();
    data::Dataset& lookup = dataModule().QryUnidades;
    lookup.open();
    for (int row = 0; row < lookup.rowCount(); ++row) {
        UnitRow unit;
        unit.id = unitId(lookup.value(row, QStringLiteral("ID")));
        unit.nome = data::displayText(lookup.value(row, QStringLiteral("NOME"))).left(unitNameSize);
        CDSUnidades.push_back(unit);
        DBLookupComboBoxUnidades->addItem(unit.nome, unit.id);
    }
}

void TFormRelFichaCadastral::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show runs FormShow; later shows, after minimising say, keep the controls as
    // the user left them.
    if (shown_) return;
    shown_ = true;
    shell::runHandler([this] { FormShow(); });
}

void TFormRelFichaCadastral::FormShow() { RadioGroupTipoImpressaoClick(); }

void TFormRelFichaCadastral::RadioGroupTipoImpressaoClick() {
    if (tipoImpressao() == 1) {
        GroupBoxMatricula->hide();
        GroupBoxCategoria->show();
        GroupBoxNome->show();
        cbCategServidor->setCurrentIndex(0);
        // The combo box is editable, so text typed by hand can stand while the index is already 0;
        // setting the edit text as well restores "Ambas Categorias" in both cases.
        cbCategServidor->setEditText(cbCategServidor->itemText(0));
        EditNomeInicial->setFocus();
    } else {
        GroupBoxCategoria->hide();
        GroupBoxNome->hide();
        GroupBoxMatricula->show();
        EditMatricula->setFocus();
    }
}

void TFormRelFichaCadastral::BitBtnImprimirClick() {
    // Held over both the open and the preview, so the wait cursor lasts until the preview returns.
    const BusyCursor busy;
    // Every print starts again from the statement as designed.
    sheet_->openServants(withSelection(SQLOriginal, selectionText(criteria())));
    printReport();
}

void TFormRelFichaCadastral::Button1Click() {
    const BusyCursor busy;
    // Uses the blank statement and ignores the criteria entirely.
    sheet_->openBlank();
    printReport();
}

void TFormRelFichaCadastral::BitBtn2Click() { closeReportWindow(this); }

void TFormRelFichaCadastral::closeEvent(QCloseEvent* event) {
    // After this, criteria() finds no unit row and gives -1.
    CDSUnidades.clear();
    QWidget::closeEvent(event);
}

void TFormRelFichaCadastral::ppRepServidores2PreviewFormCreate(engine::PreviewDialog& preview) {
    maximisePreview(preview);
}

void TFormRelFichaCadastral::printReport() {
    // The preview is maximised when its dialog is created, before it is shown.
    showPreview(sheet_->report(), this, [this](engine::PreviewDialog& preview) {
        ppRepServidores2PreviewFormCreate(preview);
    });
}

}  // namespace koru::reports::registration_sheet

namespace koru::reports {

// Created without a parent; it frees itself when closed.
QWidget* newRegistrationSheetWindow() { return new registration_sheet::TFormRelFichaCadastral; }

}  // namespace koru::reports
