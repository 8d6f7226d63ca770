#pragma once

#include <QString>

namespace koru::engine {
class Pipeline;
}

namespace koru::reports::mailing_labels {

// The one-line address block printed under the servant's name on every mailing label,
// composed from the row the pipeline stands on (columns ENDERECO2, complemento, bairro,
// CIDADE, ESTADO and CEP, found without regard to case). Null values read as empty text;
// nothing is trimmed or changed in case. The complement, with its " - ", is left out when
// it is null or empty; the captions are always there.
QString addressBlock(const engine::Pipeline& row);

}  // namespace koru::reports::mailing_labels
