#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "reports/registration_sheet/RegistrationSheetSelection.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace koru::engine {
class PreviewDialog;
}

namespace koru::reports::registration_sheet {

class RegistrationSheetReport;

// One row of the window's own unit list.
struct UnitRow {
    qint32 id = -1;
    QString nome;  // at most 40 characters
};

// The registration sheet window: chooses servants by registration number or by a part of the
// name (optionally restricted to one unit, and by name to one category) and previews one
// registration sheet per servant; "Ficha em &Branco" previews one empty sheet. Frees itself
// when closed.
class TFormRelFichaCadastral : public QWidget {
    Q_OBJECT
public:
    explicit TFormRelFichaCadastral(QWidget* parent = nullptr);
    ~TFormRelFichaCadastral() override;

    QSize sizeHint() const override { return {377, 350}; }

    // The servant statement as designed, kept at creation; every print starts from it.
    const QString& sqlOriginal() const { return SQLOriginal; }
    // The criteria as the controls hold them now.
    SheetCriteria criteria() const;
    // The window's copy of the unit lookup, in the lookup's order.
    const std::vector<UnitRow>& units() const { return CDSUnidades; }
    RegistrationSheetReport& sheet() const { return *sheet_; }

    // Components, named as the window's design names them.
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* DBLookupComboBoxUnidades = nullptr;
    QGroupBox* RadioGroupTipoImpressao = nullptr;
    QButtonGroup* RadioGroupItems = nullptr;
    QGroupBox* GroupBoxCategoria = nullptr;
    QLabel* LabelCategoria = nullptr;
    QComboBox* cbCategServidor = nullptr;
    QGroupBox* GroupBoxMatricula = nullptr;
    QLineEdit* EditMatricula = nullptr;
    QGroupBox* GroupBoxNome = nullptr;
    QGroupBox* GroupBoxNomeParte = nullptr;
    QLineEdit* EditNomeInicial = nullptr;
    QPushButton* BitBtnImprimir = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Item index of the print-type radio group: 0 "Por Matrícula", 1 "Por Nome".
    int tipoImpressao() const;
    void setTipoImpressao(int item);

    // Event handlers.
    void FormCreate();
    void FormShow();
    void RadioGroupTipoImpressaoClick();
    void BitBtnImprimirClick();
    void Button1Click();
    void BitBtn2Click();
    void ppRepServidores2PreviewFormCreate(engine::PreviewDialog& preview);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void copyUnits();
    // Previews the report over the servant query as it stands.
    void printReport();

    std::unique_ptr<RegistrationSheetReport> sheet_;
    QString SQLOriginal;
    std::vector<UnitRow> CDSUnidades;
    bool shown_ = false;
};

}  // namespace koru::reports::registration_sheet
