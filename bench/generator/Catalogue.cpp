/*
 * Streams each catalogue array into its matching table of Tables, one row per entry, fields in the
 * order of the table's columns; weights and postal prefixes are not written. Each chain must
 * supply exactly one field per column, or endRow throws std::logic_error.
 */
#include "Catalogue.h"

#include "Tables.h"

namespace koru::gerador::catalogue {

void write(Tables& tables) {
    for (const auto& u : units) tables.unidadeorganizacional.number(u.id).text(u.nome).endRow();
    for (const auto& s : sectors)
        tables.setor.number(s.id).text(s.nome).number(s.unitId).boolean(s.deleted).endRow();
    for (const auto& g : postGroups)
        tables.grupoCargoEmprego.number(g.id).text(g.categoria).boolean(g.deleted).endRow();
    for (const auto& p : posts)
        tables.cargoEmprego.number(p.id).text(p.nome).number(p.groupId).boolean(p.deleted).endRow();
    for (const auto& s : situations)
        tables.situacao.number(s.id).text(s.nome).boolean(s.deleted).endRow();
    for (const auto& r : regimes)
        tables.jornadaTrabalho.number(r.id).text(r.codigo).text(r.nome).boolean(r.deleted).endRow();
    for (const auto& e : educationLevels)
        tables.nivelEscolaridade.number(e.id).text(e.nome).endRow();
    for (const auto& d : degrees) tables.titulacao.number(d.id).text(d.nome).endRow();
    for (const auto& m : municipalities) {
        tables.comumMunicipio.number(m.id).text(m.nome);
        // A municipality without a state, such as EXTERIOR, gets a null in that column rather than
        // an empty string.
        if (m.uf)
            tables.comumMunicipio.text(*m.uf);
        else
            tables.comumMunicipio.null();
        tables.comumMunicipio.endRow();
    }
    for (const auto& m : maritalStatuses)
        tables.comumEstadocivil.number(m.id).text(m.nome).endRow();
    for (const auto& k : kinships)
        tables.comumGrauparentesco.number(k.id).text(k.nome).boolean(k.deleted).endRow();
}

}  // namespace koru::gerador::catalogue
