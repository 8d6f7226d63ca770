/*
 * Builds the folder label window's controls at fixed positions and gathers the unit, the active
 * page and its texts into criteria. On print it reopens the query with the selection, checks the
 * margins and previews the label sheet. The report object is made with the data module's
 * connection before the controls. FormCreate then keeps the query's statement as designed, and
 * every print starts again from it. The name page is brought to the front on the first show only.
 * After each preview, the start label goes back to 1.
 */
#include "reports/folder_labels/FolderLabelWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>

#include "data/DataModule.h"
#include "data/DatasetModel.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/ReportWindows.h"
#include "reports/common/WindowSupport.h"
#include "reports/folder_labels/FolderLabelLayout.h"
#include "reports/folder_labels/FolderLabelReport.h"
#include "reports/folder_labels/SheetMargins.h"
#include "shell/ErrorDisplay.h"

namespace koru::reports::folder_labels {

TFrmRelEtqPendular::TFrmRelEtqPendular(QWidget* parent)
    : QWidget(parent), labels_(std::make_unique<FolderLabelReport>(dataModule().ADOConexao)) {
    setObjectName(QStringLiteral("FrmRelEtqPendular"));
    setAttribute(Qt::WA_DeleteOnClose);  // FormClose: the window is freed when closed
    setWindowTitle(QStringLiteral("Imprime Etiqueta Pendular"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    buildControls();
    takePastesWhole(this);
    scrollWhenSmall(this);
    resize(502, 648);
    // FormCreate runs last, through runHandler like the other handlers, once every control exists.
    shell::runHandler([this] { FormCreate(); });
}

TFrmRelEtqPendular::~TFrmRelEtqPendular() = default;

void TFrmRelEtqPendular::buildControls() {
    data::TDM& dm = dataModule();

    GroupBox1 = new QGroupBox(QStringLiteral("UNIDADE:"), this);
    GroupBox1->setGeometry(0, 0, 502, 121);
    DBlcbUnidade = new QListView(GroupBox1);
    DBlcbUnidade->setObjectName(QStringLiteral("DBlcbUnidade"));
    DBlcbUnidade->setGeometry(34, 18, 433, 95);
    DBlcbUnidade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBlcbUnidade->setSelectionMode(QAbstractItemView::SingleSelection);
    DBlcbUnidade->setModel(
        new data::DatasetModel(dm.dsUnidades(), {QStringLiteral("nome")}, DBlcbUnidade));
    // Links the view to the lookup's current row. criteria() reads the unit id from that row, not
    // from the view.
    data::bindCurrentRow(DBlcbUnidade, dm.dsUnidades());

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setGeometry(0, 121, 502, 168);
    buildNamePage();
    buildNumberPage();
    // As designed, the registration-number page is in front; showing brings the name page.
    PageControl2->setCurrentWidget(tsMatriculaGrupo);

    buildSheetSettings();

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 591, 502, 57);
    BitBtnImprimir = newPrintButton(Panel2);
    BitBtnImprimir->setGeometry(16, 12, 105, 32);
    // Between the two buttons: the position to start on, across the rows of the sheet.
    LabelInicio = new QLabel(QStringLiteral("Começar na etiqueta"), Panel2);
    // Two lines where one does not fit beside the number box: nothing of it is ever cut.
    LabelInicio->setGeometry(180, 10, 96, 36);
    LabelInicio->setWordWrap(true);
    LabelInicio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SpinInicio = new QSpinBox(Panel2);
    SpinInicio->setObjectName(QStringLiteral("SpinInicio"));
    SpinInicio->setGeometry(281, 16, 44, 24);
    // The range is the 32 positions of a default sheet. At most 31 positions are skipped, so the
    // first label always falls on the first sheet.
    SpinInicio->setRange(1, labelsPerSheet);
    SpinInicio->setValue(1);
    LabelInicio->setBuddy(SpinInicio);
    BitBtn2 = newCloseButton(Panel2);
    BitBtn2->setGeometry(381, 12, 105, 32);

    connectClick(BitBtnImprimir, this, [this] { BitBtnImprimirClick(); });
    connectClick(BitBtn2, this, [this] { BitBtn2Click(); });
}

void TFrmRelEtqPendular::buildNamePage() {
    tsNome = new QWidget;
    tsNome->setObjectName(QStringLiteral("tsNome"));
    PageControl2->addTab(tsNome, QStringLiteral("Por Nome"));

    GroupBoxNome = new QGroupBox(QStringLiteral("NOME DO SERVIDOR"), tsNome);
    GroupBoxNome->setFont(boldened(font()));
    GroupBoxNome->setGeometry(4, 2, 486, 132);
    GroupBoxNomeInicial = new QGroupBox(QStringLiteral("Nome Inicial"), GroupBoxNome);
    GroupBoxNomeInicial->setFont(font());
    GroupBoxNomeInicial->setGeometry(10, 18, 466, 52);
    EditNomeInicial = new QLineEdit(GroupBoxNomeInicial);
    EditNomeInicial->setObjectName(QStringLiteral("EditNomeInicial"));
    EditNomeInicial->setGeometry(8, 20, 450, 24);
    GroupBoxNomeFinal = new QGroupBox(QStringLiteral("Nome Final"), GroupBoxNome);
    GroupBoxNomeFinal->setFont(font());
    GroupBoxNomeFinal->setGeometry(10, 74, 466, 52);
    EditNomeFinal = new QLineEdit(GroupBoxNomeFinal);
    EditNomeFinal->setObjectName(QStringLiteral("EditNomeFinal"));
    EditNomeFinal->setGeometry(8, 20, 450, 24);
}

void TFrmRelEtqPendular::buildNumberPage() {
    tsMatriculaGrupo = new QWidget;
    tsMatriculaGrupo->setObjectName(QStringLiteral("tsMatriculaGrupo"));
    PageControl2->addTab(tsMatriculaGrupo, QStringLiteral("Por Matrícula"));

    Label2 = new QLabel(QStringLiteral("INFORME OS NÚMEROS DAS MATRÍCULAS, COLOCANDO-AS ENTRE '"),
                        tsMatriculaGrupo);
    Label2->setFont(boldened(font()));
    Label2->setGeometry(6, 4, 482, 16);
    Label3 = new QLabel(QStringLiteral("E SEPARANDO-AS POR ,. Exemplo: '123456','999999'"),
                        tsMatriculaGrupo);
    Label3->setFont(boldened(font()));
    Label3->setGeometry(6, 20, 482, 16);
    MemoMatriculas = new QPlainTextEdit(tsMatriculaGrupo);
    MemoMatriculas->setObjectName(QStringLiteral("MemoMatriculas"));
    MemoMatriculas->setGeometry(6, 40, 482, 89);
    // Tab moves focus to the next control instead of typing a tab into the list.
    MemoMatriculas->setTabChangesFocus(true);
}

void TFrmRelEtqPendular::buildSheetSettings() {
    GroupBox2 = new QGroupBox(QStringLiteral("Formulário de Etiqueta:"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(0, 289, 502, 302);
    GroupBox2->setFont(boldened(font()));
    setTextColour(GroupBox2, QColor(0x80, 0x00, 0x00));

    // What the sheet box holds keeps the window's own font and colour.
    GroupBox5 = new QGroupBox(QStringLiteral("Margens:"), GroupBox2);
    // Set explicitly: a font or palette equal to the inherited one would not stop the group's
    // bold maroon from reaching the margins.
    QFont plain = font();
    plain.setBold(false);
    GroupBox5->setFont(plain);
    setTextColour(GroupBox5, palette().color(QPalette::WindowText));
    GroupBox5->setGeometry(12, 24, 240, 92);
    LabelMargemSuperior = new QLabel(QStringLiteral("Margem Superior:"), GroupBox5);
    LabelMargemSuperior->setGeometry(12, 24, 110, 24);
    // Both margins start at 15 mm, the same values as the SheetMargins defaults.
    edtMargemSuperior = new QLineEdit(QStringLiteral("15"), GroupBox5);
    edtMargemSuperior->setObjectName(QStringLiteral("edtMargemSuperior"));
    edtMargemSuperior->setGeometry(126, 24, 100, 24);
    LabelMargemSuperior->setBuddy(edtMargemSuperior);
    LabelMargemEsquerda = new QLabel(QStringLiteral("Margem Esquerda:"), GroupBox5);
    LabelMargemEsquerda->setGeometry(12, 56, 110, 24);
    edtMargemEsquerda = new QLineEdit(QStringLiteral("15"), GroupBox5);
    edtMargemEsquerda->setObjectName(QStringLiteral("edtMargemEsquerda"));
    edtMargemEsquerda->setGeometry(126, 56, 100, 24);
    LabelMargemEsquerda->setBuddy(edtMargemEsquerda);
}

FolderLabelCriteria TFrmRelEtqPendular::criteria() const {
    FolderLabelCriteria criteria;
    // The page in front decides the mode. Any page other than the registration-number page counts
    // as by name.
    criteria.page = PageControl2->currentWidget() == tsMatriculaGrupo
                        ? SelectionPage::ByRegistrationNumber
                        : SelectionPage::ByName;
    // The unit comes from the data module's unit lookup, whose current row the list view follows.
    criteria.unitId = currentRowId(dataModule().QryUnidades);
    criteria.initialName = EditNomeInicial->text();
    criteria.finalName = EditNomeFinal->text();
    // The texts go out untrimmed; selectionText and its helpers do all the checking.
    criteria.registrationNumbers = MemoMatriculas->toPlainText();
    return criteria;
}

void TFrmRelEtqPendular::FormCreate() {
    // Read once, before any print changes the query's statement. openWithSelection starts every
    // print from this copy.
    SQLOriginal = labels_->query().commandText();
    data::TDM& dm = dataModule();
    // The unit lookup is shared through the data module, so it is opened only when it is not open
    // already.
    if (!dm.QryUnidades.isOpen()) dm.QryUnidades.open();
    // The situation lookup is opened for the other label window's sake; this window neither
    // shows nor reads it.
    dm.QrySituacao.open();
}

void TFrmRelEtqPendular::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // showEvent comes again each time the window is shown after being hidden. FormShow runs only
    // on the first one.
    if (shown_) return;
    shown_ = true;
    shell::runHandler([this] { FormShow(); });
}

void TFrmRelEtqPendular::FormShow() {
    PageControl2->setCurrentWidget(tsNome);
    DBlcbUnidade->setFocus();
}

void TFrmRelEtqPendular::BitBtnImprimirClick() {
    // The busy cursor lasts for the whole handler. It is released early before a margin message,
    // so the message is shown with the normal cursor.
    const BusyCursor busy;
    // Every print starts again from the statement as designed.
    if (!openWithSelection(labels_->query(), SQLOriginal,
                           [this] { return selectionText(criteria()); })) {
        // When the query was not opened, nothing else is done, and focus moves to the
        // registration-number list.
        MemoMatriculas->setFocus();
        return;
    }

    SheetMargins margins;
    try {
        // The left text is checked first. When both texts are invalid, the message and the focus
        // are for the left margin.
        margins = checkedMargins(edtMargemEsquerda->text(), edtMargemSuperior->text());
    } catch (const RefusedMargin& refused) {
        BusyCursor::release();
        shell::showMessage(refused.message());
        // Focus goes back to the box whose text was refused.
        if (refused.which() == RefusedMargin::Which::Left)
            edtMargemEsquerda->setFocus();
        else
            edtMargemSuperior->setFocus();
        return;
    }
    // Margins and start label are only set after the query has opened and both margins were
    // accepted. A refused input leaves the sheet as it was.
    labels_->setMargins(margins);
    labels_->setStartLabel(SpinInicio->value());
    // The preview keeps the engine's own window settings.
    showPreview(labels_->report(), this);
    // The partly used sheet went into this print: the next one starts on a new sheet.
    SpinInicio->setValue(1);
}

void TFrmRelEtqPendular::BitBtn2Click() { closeReportWindow(this); }

}  // namespace koru::reports::folder_labels

namespace koru::reports {

// The window has no parent and frees itself when closed, so the caller does not delete it.
QWidget* newFolderLabelWindow() { return new folder_labels::TFrmRelEtqPendular; }

}  // namespace koru::reports
