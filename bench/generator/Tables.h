#pragma once

#include <cstdio>

#include "CopyTable.h"

namespace koru::gerador {

// One COPY block per table of the personnel database, with the columns the generator fills.
class Tables {
public:
    Tables();

    // Writes every table in a fixed order, as one transaction.
    void writeTo(std::FILE* out) const;

    CopyTable unidadeorganizacional;
    CopyTable setor;
    CopyTable grupoCargoEmprego;
    CopyTable cargoEmprego;
    CopyTable situacao;
    CopyTable jornadaTrabalho;
    CopyTable nivelEscolaridade;
    CopyTable titulacao;
    CopyTable comumMunicipio;
    CopyTable comumEstadocivil;
    CopyTable comumGrauparentesco;
    CopyTable pessoa;
    CopyTable pessoaFisica;
    CopyTable comumPessoaendereco;
    CopyTable comumPessoatelefone;
    CopyTable servidor;
    CopyTable servidorOcorrencia;
    CopyTable comumDependente;
};

}  // namespace koru::gerador
