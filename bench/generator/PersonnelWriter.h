#pragma once

#include <cstdint>

#include "Servant.h"
#include "Tables.h"

namespace koru::gerador {

// Gives out the ids and writes one servant, with addresses, telephones, events and
// dependants, into the tables. Ids follow the order of the servants, so the same servants
// always get the same ids. Each table numbers from its own base, far from the lookup ids.
class PersonnelWriter {
public:
    explicit PersonnelWriter(Tables& tables) : tables_(tables) {}

    // Returns the person id given to the servant.
    std::int64_t write(const Servant& servant);

private:
    Tables& tables_;
    std::int64_t nextPessoa_ = 100'001;
    std::int64_t nextEndereco_ = 500'001;
    std::int64_t nextTelefone_ = 700'001;
    std::int64_t nextOcorrencia_ = 900'001;
};

}  // namespace koru::gerador
