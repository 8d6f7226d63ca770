#include "reports/mailing_labels/AddressBlock.h"

#include "engine/Pipeline.h"

namespace koru::reports::mailing_labels {

QString addressBlock(const engine::Pipeline& row) {
    const auto text = [&row](const char* field) {
        return engine::dataText(row.value(QString::fromLatin1(field)));
    };
    QString block = QStringLiteral("Endereco: ") + text("ENDERECO2");
    // A complement of blanks only is not empty and is printed as it stands.
    const QString complement = text("complemento");
    if (!complement.isEmpty()) block += QStringLiteral(" - ") + complement;
    block += QStringLiteral(" - Bairro: ") + text("bairro");
    block += QStringLiteral(" - Cidade: ") + text("CIDADE");
    block += QLatin1Char('/') + text("ESTADO");
    block += QStringLiteral(" - CEP: ") + text("CEP");
    return block;
}

}  // namespace koru::reports::mailing_labels
