#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "reports/mailing_labels/MailingLabelSelection.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace koru::engine {
class PreviewDialog;
}

namespace koru::reports::mailing_labels {

class MailingLabelReport;

// The mailing label window: chooses servants by a list of registration numbers or by
// category, name range and situation (both within the unit chosen in the shared unit list)
// and previews one label per servant address on the chosen label sheet. The unit list and
// the situation grid show the data module's shared lookups. Frees itself when closed.
class TFormEtqMalaDireta : public QWidget {
    Q_OBJECT
public:
    explicit TFormEtqMalaDireta(QWidget* parent = nullptr);
    ~TFormEtqMalaDireta() override;

    QSize sizeHint() const override { return {396, 574}; }

    // The servant-address statement as designed, kept at creation; every print starts from it.
    const QString& sqlOriginal() const { return SQLOriginal; }
    // The criteria as the controls and the shared lookups' current rows hold them now.
    LabelCriteria criteria() const;
    // The sheet chosen by the label type radio group.
    LabelType labelType() const { return labelTypeForItem(tipoEtiqueta()); }
    MailingLabelReport& labels() const { return *labels_; }

    // Item index of the label type radio group: 0 "Etiqueta 7 x 2", 1 "Etiqueta 8 x 2",
    // 2 "Etiqueta 10 x 2".
    int tipoEtiqueta() const;
    void setTipoEtiqueta(int item);

    // Components, named as the window's design names them.
    QGroupBox* GroupBox1 = nullptr;
    QListView* DBlcbUnidade = nullptr;
    QGroupBox* RadioGroupTipoEtiqueta = nullptr;
    QButtonGroup* RadioGroupItems = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetPorMatricula = nullptr;
    QWidget* TabSheetPorNome = nullptr;
    QGroupBox* GroupBoxMatricula = nullptr;
    QLineEdit* EditMatricula = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* GroupBoxCategoria = nullptr;
    QLabel* Label69 = nullptr;
    QComboBox* cbCategServidor = nullptr;
    QTableView* DBGrid1 = nullptr;
    QGroupBox* GroupBoxNome = nullptr;
    QGroupBox* GroupBoxNomeInicial = nullptr;
    QLineEdit* EditNomeInicial = nullptr;
    QGroupBox* GroupBoxNomeFinal = nullptr;
    QLineEdit* EditNomeFinal = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtnImprimir = nullptr;
    QPushButton* BitBtn2 = nullptr;
    // "Começar na etiqueta": the position of the first label on a partly used sheet.
    QLabel* LabelInicio = nullptr;
    QSpinBox* SpinInicio = nullptr;

    // Event handlers.
    void FormCreate();
    void FormShow();
    void PageControl1Change();
    void BitBtnImprimirClick();
    void BitBtn2Click();
    // The window is freed when it closes, with its query and reports.
    void FormClose();
    void ppReport10x2PreviewFormCreate(engine::PreviewDialog& preview);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildNumberTab();
    void buildNameTab();

    std::unique_ptr<MailingLabelReport> labels_;
    QString SQLOriginal;
    bool shown_ = false;
};

}  // namespace koru::reports::mailing_labels
