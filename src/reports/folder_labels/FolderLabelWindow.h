#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "reports/folder_labels/FolderLabelSelection.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace koru::reports::folder_labels {

class FolderLabelReport;

// The folder label window: chooses servants by unit and name range or by unit and a typed
// list of registration numbers, takes the sheet's top and left margins and previews one
// hanging-folder label per servant. The unit list shows the data module's shared unit
// lookup. Frees itself when closed.
class TFrmRelEtqPendular : public QWidget {
    Q_OBJECT
public:
    explicit TFrmRelEtqPendular(QWidget* parent = nullptr);
    ~TFrmRelEtqPendular() override;

    QSize sizeHint() const override { return {502, 648}; }

    // The servant statement as designed, kept at creation; every print starts from it.
    const QString& sqlOriginal() const { return SQLOriginal; }
    // The criteria as the controls and the unit lookup's current row hold them now.
    FolderLabelCriteria criteria() const;
    FolderLabelReport& labels() const { return *labels_; }

    // Components, named as the window's design names them.
    QGroupBox* GroupBox1 = nullptr;
    QListView* DBlcbUnidade = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* tsNome = nullptr;
    QGroupBox* GroupBoxNome = nullptr;
    QGroupBox* GroupBoxNomeInicial = nullptr;
    QLineEdit* EditNomeInicial = nullptr;
    QGroupBox* GroupBoxNomeFinal = nullptr;
    QLineEdit* EditNomeFinal = nullptr;
    QWidget* tsMatriculaGrupo = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* MemoMatriculas = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLabel* LabelMargemSuperior = nullptr;
    QLineEdit* edtMargemSuperior = nullptr;
    QLabel* LabelMargemEsquerda = nullptr;
    QLineEdit* edtMargemEsquerda = nullptr;
    QWidget* Panel2 = nullptr;
    QPushButton* BitBtnImprimir = nullptr;
    QPushButton* BitBtn2 = nullptr;
    // "Começar na etiqueta": the position of the first label on a partly used sheet.
    QLabel* LabelInicio = nullptr;
    QSpinBox* SpinInicio = nullptr;

    // Event handlers.
    void FormCreate();
    void FormShow();
    void BitBtnImprimirClick();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildNamePage();
    void buildNumberPage();
    void buildSheetSettings();

    std::unique_ptr<FolderLabelReport> labels_;
    QString SQLOriginal;
    bool shown_ = false;
};

}  // namespace koru::reports::folder_labels
