#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CopyTable.h"
#include "Names.h"

namespace koru::gerador {

using OptText = std::optional<std::string>;
using OptId = std::optional<std::int64_t>;

struct Address {
    OptText logradouro;
    OptText numero;
    OptText complemento;
    OptText bairro;
    OptId municipio;
    OptText cep;
};

// A dependant is a person of its own (pessoa, pessoa_fisica) tied to the servant.
struct Dependant {
    std::string nome;
    std::optional<Date> nascimento;
    OptId municipio;
    OptText cpf;
    std::int64_t kinship = 0;
};

// One entry of the servant's record of events (servidor_ocorrencia).
struct Event {
    int ocorrencia = 0;
    int subgrupo = 0;
    Date data;
};

// Everything the generator writes about one servant, before ids are given out.
struct Servant {
    Sex sex = Sex::female;
    std::string nome;
    bool deleted = false;
    OptText email;
    OptText emailSecundario;

    OptText nomePai;
    OptText nomeMae;
    std::optional<Date> nascimento;
    OptId municipioNascimento;
    OptText cpf;
    OptId banco;
    OptText agencia;
    OptText contaTipo;
    OptText conta;
    OptText pisPasep;
    OptText rg;
    std::optional<Date> rgData;
    OptText rgOrgao;
    OptText rgUf;
    OptText tituloNumero;
    OptText tituloZona;
    OptText tituloSecao;
    OptText tituloUf;
    std::optional<Date> tituloData;
    OptId estadoCivil;
    OptText grupoSanguineo;
    OptText fatorRh;
    OptText ctps;

    std::string matricula;
    std::int64_t setor = 0;
    std::int64_t cargo = 0;
    std::int64_t situacao = 0;
    OptId escolaridade;
    OptId titulacao;
    OptId jornada;

    std::vector<Address> addresses;
    std::vector<std::string> telephones;
    std::vector<Dependant> dependants;
    std::vector<Event> events;
};

}  // namespace koru::gerador
