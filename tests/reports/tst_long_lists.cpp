// Long texts pasted into the report windows, headless, over the sandbox database: every text
// box that feeds a selection takes a paste whole, and a list of 100,000 registration numbers
// pasted into either label window selects the servants named at its very end.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "PreviewRecorder.h"
#include "TestDatabase.h"
#include "data/DataModule.h"
#include "reports/ReportWindows.h"
#include "reports/folder_labels/FolderLabelReport.h"
#include "reports/folder_labels/FolderLabelWindow.h"
#include "reports/mailing_labels/MailingLabelReport.h"
#include "reports/mailing_labels/MailingLabelWindow.h"
#include "shell/ErrorDisplay.h"

using koru::reports::folder_labels::TFrmRelEtqPendular;
using koru::reports::mailing_labels::TFormEtqMalaDireta;

namespace {

constexpr int listSize = 100'000;

// 100,000 registration numbers, each written by `item`: first 1001, then numbers no servant
// has, and last 9021 and 123. `perLine` numbers a line, as copied from a spreadsheet column
// joined in rows; 0 keeps them on one line.
QString registrationList(const std::function<QString(int)>& item, int perLine = 0) {
    QStringList numbers{item(1001)};
    for (int n = 0; n < listSize - 3; ++n) numbers << item(5'000'000 + n);
    numbers << item(9021) << item(123);
    if (perLine == 0) return numbers.join(QStringLiteral(", "));
    QString text;
    for (int i = 0; i < numbers.size(); ++i)
        text += numbers[i] + (i + 1 == numbers.size()  ? QString()
                              : (i + 1) % perLine == 0 ? QStringLiteral(",\n")
                                                       : QStringLiteral(","));
    return text;
}

// Pastes `text` into `edit` the way the user does: through the clipboard and Ctrl+V.
void paste(QWidget* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

class LongListsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<koru::data::TDM> dm_;
    QList<QPointer<QWidget>> windows_;
    QStringList messages_;
    koru::testing::ShownPreview shown_;

    template <typename Window>
    Window* open(QWidget* created) {
        windows_ << created;
        created->show();
        auto* window = qobject_cast<Window*>(created);
        Q_ASSERT(window);
        return window;
    }
    // The names printed on the last preview's labels, in order.
    QStringList printedNames(const QStringList& candidates) const {
        QStringList names;
        for (const auto& page : shown_.pages)
            for (const auto& run : page.texts)
                if (candidates.contains(run.text)) names << run.text;
        return names;
    }

private slots:
    void initTestCase() {
        koru::testing::loadFixtureFile(QStringLiteral("mailing_labels/servants.sql"));
        koru::shell::setMessageRecorder(
            [this](koru::shell::MessageKind, const QString& text) { messages_ << text; });
        dm_ = std::make_unique<koru::data::TDM>(
            [this](const koru::data::DatabaseError& error) { messages_ << error.message(); });
        koru::testing::recordPreviews(shown_);
    }
    void init() {
        messages_.clear();
        shown_ = {};
    }
    void cleanup() {
        for (const auto& window : windows_) delete window.data();
        windows_.clear();
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n').left(500)));
    }
    void cleanupTestCase() {
        koru::testing::stopRecordingPreviews();
        koru::shell::setMessageRecorder({});
        dm_.reset();
    }

    // Names, name bounds, registration numbers, categories and margins alike: a text longer
    // than Qt's default limit of 32,767 characters arrives whole, up to its last character.
    void everyEditTakesALongPasteWhole_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<QStringList>("edits");
        QTest::newRow("registration sheet")
            << 0 << QStringList{"EditMatricula", "EditNomeInicial", "cbCategServidor"};
        QTest::newRow("mailing labels")
            << 1
            << QStringList{"EditMatricula", "EditNomeInicial", "EditNomeFinal", "cbCategServidor"};
        QTest::newRow("folder labels") << 2
                                       << QStringList{"EditNomeInicial", "EditNomeFinal",
                                                      "edtMargemSuperior", "edtMargemEsquerda"};
    }
    void everyEditTakesALongPasteWhole() {
        QFETCH(int, report);
        QFETCH(QStringList, edits);
        QWidget* window = report == 0   ? koru::reports::newRegistrationSheetWindow()
                          : report == 1 ? koru::reports::newMailingLabelWindow()
                                        : koru::reports::newFolderLabelWindow();
        windows_ << window;
        window->show();
        const QString text = QStringLiteral("1234567, ").repeated(5000) + QStringLiteral("fim");
        QVERIFY(text.size() > 32767);
        QStringList found;
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            // A number box ("Começar na etiqueta") takes a number, never a pasted list.
            if (qobject_cast<QAbstractSpinBox*>(edit->parent())) continue;
            // An editable combo box's edit is named after the box.
            const QString name =
                edit->objectName().isEmpty() ? edit->parent()->objectName() : edit->objectName();
            found << name;
            edit->clear();
            paste(edit, text);
            QVERIFY2(edit->text() == text, qPrintable(QStringLiteral("%1 kept %2 of %3 characters")
                                                          .arg(name)
                                                          .arg(edit->text().size())
                                                          .arg(text.size())));
        }
        for (const QString& edit : edits) QVERIFY2(found.contains(edit), qPrintable(edit));
    }

    void mailingListOfOneHundredThousandNumbers() {
        auto* window = open<TFormEtqMalaDireta>(koru::reports::newMailingLabelWindow());
        window->PageControl1->setCurrentWidget(window->TabSheetPorMatricula);
        const QString list = registrationList([](int n) { return QString::number(n); });
        paste(window->EditMatricula, list);
        QCOMPARE(window->EditMatricula->text().size(), list.size());
        QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
        QCOMPARE(shown_.previews, 1);
        QVERIFY(window->labels().query().commandText().endsWith(
            QStringLiteral(" AND cast(MATRICULA as int) IN (") + list + QLatin1Char(')')));
        // The labels come in the database's order: compare them sorted.
        QStringList names = printedNames(
            {"ANA LUZ PEREIRA", "BRUNO D'OURO", "LOTE 21", "LOTE 20", "ANA", "CARLA SEM NUMERO"});
        names.sort();
        QCOMPARE(names,
                 QStringList({"ANA LUZ PEREIRA", "BRUNO D'OURO", "BRUNO D'OURO", "LOTE 21"}));
    }

    void folderListOfOneHundredThousandNumbers() {
        auto* window = open<TFrmRelEtqPendular>(koru::reports::newFolderLabelWindow());
        window->PageControl2->setCurrentWidget(window->tsMatriculaGrupo);
        // As the window asks: each number in single quotes, here ten a line.
        const QString list =
            registrationList([](int n) { return QStringLiteral("'%1'").arg(n); }, 10);
        paste(window->MemoMatriculas, list);
        QCOMPARE(window->MemoMatriculas->toPlainText().size(), list.size());
        QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
        QCOMPARE(shown_.previews, 1);
        QVERIFY(window->labels().query().commandText().endsWith(
            QStringLiteral(" AND cast(MATRICULA as int) IN (") + list +
            QStringLiteral(") order by MATRICULA")));
        // Ordered by the registration number as text: 1001, 123, 9021; each label prints the
        // name at its top and again at its foot.
        QCOMPARE(printedNames({"ANA LUZ PEREIRA", "BRUNO D'OURO", "LOTE 21", "LOTE 20", "ANA",
                               "CARLA SEM NUMERO"}),
                 QStringList({"BRUNO D'OURO", "BRUNO D'OURO", "ANA LUZ PEREIRA", "ANA LUZ PEREIRA",
                              "LOTE 21", "LOTE 21"}));
    }
};

QTEST_MAIN(LongListsTest)
#include "tst_long_lists.moc"
