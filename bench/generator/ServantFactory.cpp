/*
 * Draws one fictional servant from a random source seeded by the seed and the servant's index. The
 * servant gets a name, post, sector, situation, education, documents, bank data, addresses,
 * telephones, dependants and admission events, each with fixed per-mille chances of being absent
 * or odd. All draws come from one Random in a fixed order, so adding, removing or reordering a
 * draw in make changes every later value of that servant, but no other servant. make ends with
 * applyShowcase, which overwrites the first five indices with fixed cases; their extra rows come
 * from stream 2. matricula is a pure function of seed and index.
 */
#include "ServantFactory.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "Catalogue.h"
#include "Documents.h"

namespace koru::gerador {

namespace {

using namespace std::string_view_literals;
namespace cat = catalogue;

// Stream 1 feeds the servants themselves; stream 0 gives the matricula offset, and stream 2 the
// showcase's extra addresses and dependants.
constexpr std::uint64_t streamServants = 1;

// Copies each row's weight into an array of the same size and returns the row at the index
// Random::weighted draws. If every weight is zero, between(0, -1) throws.
template <typename Row, std::size_t N>
const Row& pickWeighted(Random& random, const std::array<Row, N>& rows) {
    std::array<int, N> weights{};
    for (std::size_t i = 0; i < N; ++i) weights[i] = rows[i].weight;
    return rows[random.weighted(weights)];
}

// The data describe the institution at the end of this year: no date lies after it.
constexpr int currentYear = 2024;

// Both bounds are clamped to currentYear, and an inverted range collapses to lastYear. For
// example, 2020..2030 draws 2020..2024, and 2030..2040 always yields 2024. Days stop at 28, so
// every month is valid.
Date dateIn(Random& random, int firstYear, int lastYear) {
    lastYear = std::min(lastYear, currentYear);
    firstYear = std::min(firstYear, lastYear);
    return Date{random.between(firstYear, lastYear), random.between(1, 12), random.between(1, 28)};
}

// The year range can include from.year with an earlier month, and clamping can put the whole range
// before from. In both cases the result is from itself. Example: from 2023-08-10 with 0..5 draws
// from 2023..2024, and a draw of 2023-03-01 becomes 2023-08-10.
Date yearsAfter(Random& random, const Date& from, int minYears, int maxYears) {
    Date d = dateIn(random, from.year + minYears, from.year + maxYears);
    if (d < from) d = from;
    return d;
}

// A chance of 10 per mille, so one servant, address or dependant in a hundred gets the dangling
// municipality key.
std::int64_t municipality(Random& random) {
    if (random.chance(10)) return cat::missingMunicipalityId;  // a key that points at nothing
    return pickWeighted(random, cat::municipalities).id;
}

// Falls back to "RN" for the dangling key, for any id not in the catalogue, and for a municipality
// without a uf.
std::string_view ufOf(std::int64_t municipalityId) {
    for (const auto& m : cat::municipalities)
        if (m.id == municipalityId && m.uf) return *m.uf;
    return "RN";
}

// The same lookup for the CEP prefix, with "59000" as the fallback.
std::string_view cepPrefixOf(std::int64_t municipalityId) {
    for (const auto& m : cat::municipalities)
        if (m.id == municipalityId) return m.cepPrefix;
    return "59000";
}

// Gives weight zero to every post whose group belongs to another category, so the draw only lands
// on posts of the asked category. Each post's groupId must be present in postGroups. If no post of
// that category has weight, the draw throws.
std::int64_t post(Random& random, std::string_view category) {
    std::array<int, cat::posts.size()> weights{};
    for (std::size_t i = 0; i < cat::posts.size(); ++i) {
        const auto& p = cat::posts[i];
        const auto group = std::find_if(cat::postGroups.begin(), cat::postGroups.end(),
                                        [&](const auto& g) { return g.id == p.groupId; });
        weights[i] = group->categoria == category ? p.weight : 0;
    }
    return cat::posts[random.weighted(weights)].id;
}

// Repeated entries serve as weights: RUA comes up 3 times in 7, area code 84 4 times in 8, and
// blood group O 3 times in 7.
constexpr std::array streetKinds{"RUA"sv,      "RUA"sv,     "RUA"sv,    "AVENIDA"sv,
                                 "TRAVESSA"sv, "ALAMEDA"sv, "RODOVIA"sv};
constexpr std::array streetNames{"SÃO JOSÉ"sv,
                                 "PRUDENTE DE MORAIS"sv,
                                 "DEODORO DA FONSECA"sv,
                                 "JOÃO PESSOA"sv,
                                 "DAS ACÁCIAS"sv,
                                 "DOS PESCADORES"sv,
                                 "NOSSA SENHORA DA CONCEIÇÃO"sv,
                                 "ENGENHEIRO ROBERTO FREIRE"sv,
                                 "PADRE CÍCERO"sv,
                                 "SETE DE SETEMBRO"sv,
                                 "QUINZE DE NOVEMBRO"sv,
                                 "BARÃO DO RIO BRANCO"sv,
                                 "DOM PEDRO II"sv,
                                 "AFONSO PENA"sv,
                                 "HERMES DA FONSECA"sv,
                                 "SALGADO FILHO"sv,
                                 "DOS EXPEDICIONÁRIOS"sv,
                                 "DAS FLORES"sv,
                                 "DO SOL"sv,
                                 "SÃO JOÃO"sv,
                                 "CORONEL JOAQUIM MANOEL"sv,
                                 "OLHO D'ÁGUA"sv,
                                 "JOANA D'ARC"sv,
                                 "MARECHAL FLORIANO PEIXOTO"sv,
                                 "PRESIDENTE BANDEIRA"sv,
                                 "DOUTOR SEVERIANO"sv,
                                 "DAS GAIVOTAS"sv,
                                 "DOS TUPINAMBÁS"sv,
                                 "ÁGUA MARINHA"sv,
                                 "PROFESSORA ANTÔNIA D'ÁVILA"sv};
constexpr std::array districts{
    "CENTRO"sv,          "LAGOA NOVA"sv,         "PONTA NEGRA"sv,     "TIROL"sv,
    "PETRÓPOLIS"sv,      "CIDADE ALTA"sv,        "ALECRIM"sv,         "CANDELÁRIA"sv,
    "NOVA DESCOBERTA"sv, "CAPIM MACIO"sv,        "NEÓPOLIS"sv,        "PITIMBU"sv,
    "SÃO JOSÉ"sv,        "BOA VISTA"sv,          "SANTA TEREZINHA"sv, "ALTO DA CONCEIÇÃO"sv,
    "NOVA BETÂNIA"sv,    "JARDIM DAS ACÁCIAS"sv, "REDINHA"sv,         "POTENGI"sv};
constexpr std::array complements{
    "APTO 301"sv,         "CASA 2"sv, "BLOCO B, APTO 1203"sv,
    "QUADRA 4, LOTE 7"sv, "FUNDOS"sv, "CONDOMÍNIO PARQUE DAS ÁRVORES, TORRE 2, APTO 804"sv,
    "SALA 12"sv,          "LOJA A"sv, "PRÓXIMO À IGREJA SÃO JOÃO"sv,
    "AP. 102"sv};
constexpr std::array areaCodes{"84"sv, "84"sv, "84"sv, "84"sv, "83"sv, "85"sv, "81"sv, "61"sv};
constexpr std::array banks{1, 1, 1, 104, 104, 237, 33, 341, 756, 748, 70};
constexpr std::array issuers{"SSP"sv, "SSP"sv, "ITEP"sv, "SDS"sv, "SESP"sv, "PC"sv, "DETRAN"sv};
constexpr std::array bloodGroups{"O"sv, "O"sv, "O"sv, "A"sv, "A"sv, "B"sv, "AB"sv};

template <typename T, std::size_t N>
std::string pickText(Random& random, const std::array<T, N>& items) {
    return std::string(random.pick(std::span<const T>(items)));
}

// Joins the first word and the last word of the name, each passed through emailWord, with a dot.
// If the name has no blank, find returns npos and substr takes the whole name, so both parts come
// from the same word.
std::string plainEmail(const std::string& nome, std::string_view domain) {
    const auto firstBlank = nome.find(' ');
    const std::string first = emailWord(nome.substr(0, firstBlank));
    return first + "." + emailWord(lastSurname(nome)) + "@" + std::string(domain);
}

// The complement draw splits 0..999 as follows: 35% null, 12% empty string, 4% one to three
// blanks, 49% a catalogue text. The number is "S/N" 5% of the time, the district is missing 2%,
// and the CEP is missing 1%.
Address makeAddress(Random& random) {
    Address a;
    // Every draw in a statement of its own: the order in which the operands of one
    // expression are evaluated is up to the compiler, and the output must not be.
    const std::string kind = pickText(random, streetKinds);
    a.logradouro = kind + " " + pickText(random, streetNames);
    // The conditional operator evaluates its condition first, so this line needs no split into
    // separate statements.
    a.numero = random.chance(50) ? std::string("S/N") : std::to_string(random.between(1, 3200));
    const int complement = random.between(0, 999);
    if (complement < 350)
        a.complemento = std::nullopt;
    else if (complement < 470)
        a.complemento = std::string();
    else if (complement < 510)
        a.complemento = std::string(static_cast<std::size_t>(random.between(1, 3)), ' ');
    else
        a.complemento = pickText(random, complements);
    if (!random.chance(20)) a.bairro = pickText(random, districts);
    const std::int64_t city = municipality(random);
    a.municipio = city;
    // The CEP takes the prefix of the municipality just drawn, which falls back to 59000 for the
    // dangling key.
    if (!random.chance(10)) a.cep = cep(random, cepPrefixOf(city));
    return a;
}

// Anchors dates on the servant's birth, or on 1975-06-15 if it is unknown. The sex is drawn for
// every kinship, even those that ignore it. Example for a servant born 1990: a spouse is born
// 1984..1996, a parent 1950..1972, and a child from 2008, since max(2008, 1990) = 2008, up to 2024
// after clamping.
Dependant makeDependant(Random& random, std::int64_t kinship, const Servant& servant) {
    Dependant d;
    d.kinship = kinship;
    const std::string family = lastSurname(servant.nome);
    const Date born = servant.nascimento.value_or(Date{1975, 6, 15});
    const Sex sex = random.chance(500) ? Sex::male : Sex::female;
    switch (kinship) {
        case cat::spouse:
        case cat::partner:
            // A spouse or partner has the servant's opposite sex and takes the family surname 60%
            // of the time.
            d.nome = fullName(random, servant.sex == Sex::male ? Sex::female : Sex::male,
                              random.chance(600) ? family : std::string());
            d.nascimento = yearsAfter(random, Date{born.year - 6, 1, 1}, 0, 12);
            break;
        case cat::father:
        case cat::mother:
            // A father always carries the family surname; a mother gets a surname of her own.
            d.nome = fullName(random, kinship == cat::father ? Sex::male : Sex::female,
                              kinship == cat::father ? family : std::string());
            d.nascimento = dateIn(random, born.year - 40, born.year - 18);
            break;
        default:
            d.nome = fullName(random, sex, kinship == cat::child ? family : std::string());
            d.nascimento = yearsAfter(random, Date{std::max(born.year + 18, 1990), 1, 1}, 0, 25);
    }
    // This runs after the switch, so 8% of dependants of any kind lose their birth date. 25% get
    // no CPF.
    if (random.chance(80)) d.nascimento = std::nullopt;
    d.municipio = municipality(random);
    if (!random.chance(250)) d.cpf = cpf(random);
    return d;
}

// Admission events. The earliest event of kinds 1, 225, 1220 or 1222 in subgroup 1 is the
// entry into the public service; the earliest of kind 225 in subgroup 3 the entry into the
// institution. Other kinds and subgroups are there so that a report reading the wrong
// codes shows the wrong date.
std::vector<Event> makeEvents(Random& random, const Date& born) {
    std::vector<Event> events;
    constexpr std::array entryKinds{1, 225, 1220, 1222};
    // The entry falls between age 19 (but not before 1980) and age 45, clamped to currentYear.
    // Born 1960 gives 1980..2005; born 1999 gives 2018..2024.
    const int firstYear = std::max(born.year + 19, 1980);
    const Date entry = dateIn(random, firstYear, std::max(firstYear, born.year + 45));
    events.push_back({random.pick(std::span<const int>(entryKinds)), 1, entry});
    if (random.chance(250))  // a later entry event of another kind: the earliest one counts
        events.push_back(
            {random.pick(std::span<const int>(entryKinds)), 1, yearsAfter(random, entry, 1, 10)});
    // 92% of servants have an institution entry, and 65% of those enter on the same day as the
    // public service entry.
    if (!random.chance(80)) {
        const Date institution = random.chance(650) ? entry : yearsAfter(random, entry, 0, 15);
        events.push_back({225, 3, institution});
    }
    if (random.chance(300))  // same kind, other subgroup: not an admission
        events.push_back({225, 2, dateIn(random, entry.year - 5, entry.year - 1)});
    if (random.chance(300))  // other kind, admission subgroup: not an admission either
        events.push_back({random.between(2, 224), 1, dateIn(random, entry.year - 5, entry.year)});
    // Kinds 300..900 never coincide with an admission kind, even when the subgroup drawn is 1 or
    // 3.
    for (int extra = random.between(0, 3); extra > 0; --extra)  // leaves, promotions, ...
        events.push_back(
            {random.between(300, 900), random.between(1, 4), yearsAfter(random, entry, 0, 20)});
    return events;
}

}  // namespace

std::string ServantFactory::matricula(int index) const {
    // index * step + offset modulo 9,000,000 is a permutation when step shares no factor
    // with 9,000,000 (2^6 * 3^2 * 5^6): unique numbers from 1000000 to 9999999.
    constexpr std::uint64_t range = 9'000'000, step = 7'654'321;
    // The offset depends only on the seed, so every index shifts by the same amount. Index 0
    // yields 1,000,000 + offset, and index 1 yields 1,000,000 + (7,654,321 + offset) mod
    // 9,000,000. Numbers are unique for indices below maxServants.
    const std::uint64_t offset = Random::forItem(seed_, 0, 0).next() % range;
    const std::uint64_t value =
        1'000'000 + (static_cast<std::uint64_t>(index) * step + offset) % range;
    return std::to_string(value);
}

Servant ServantFactory::make(int index) const {
    Random random = Random::forItem(seed_, streamServants, static_cast<std::uint64_t>(index));
    Servant s;
    // Half are male, 1.2% are deleted, and 45% are teaching posts.
    s.sex = random.chance(500) ? Sex::male : Sex::female;
    s.nome = fullName(random, s.sex);
    s.deleted = random.chance(12);
    s.matricula = matricula(index);

    const bool teaching = random.chance(450);
    s.cargo = post(random, teaching ? cat::docente : cat::tecnico);
    s.setor = pickWeighted(random, cat::sectors).id;
    s.situacao = pickWeighted(random, cat::situations).id;

    // Weights per education level 0..6; teaching staff never fall in levels 0..2.
    static constexpr std::array teachingEducation{0, 0, 0, 5, 15, 45, 40};
    static constexpr std::array staffEducation{2, 6, 22, 30, 25, 12, 3};
    const std::size_t level = random.weighted(teaching ? teachingEducation : staffEducation);
    s.escolaridade = cat::educationLevels[level].id;
    // Levels 4, 5 and 6 map to degrees 2, 3 and 4; level 3 maps to degree 0. 1% of degree 4
    // becomes 5, then 3% of all degreed servants are overwritten with degree 1.
    if (level >= 3) {  // a degree only from higher education on
        static constexpr std::array degreeOfLevel{0, 0, 0, 0, 2, 3, 4};
        std::size_t degree = degreeOfLevel[level];
        if (degree == 4 && random.chance(100)) degree = 5;
        if (random.chance(30)) degree = 1;
        s.titulacao = cat::degrees[degree].id;
    }
    // 1% get the deleted regime. Teachers get DE 70% of the time, otherwise 40 hours in 85% of
    // cases, else 20. Staff get 40 hours 85% of the time, otherwise 30 hours in 70% of cases, else
    // 20. The inner draw happens only when the outer one fails.
    if (random.chance(10))
        s.jornada = cat::regimeDeleted;
    else if (teaching)
        s.jornada = random.chance(700) ? cat::regimeDe
                                       : (random.chance(850) ? cat::regime40 : cat::regime20);
    else
        s.jornada = random.chance(850) ? cat::regime40
                                       : (random.chance(700) ? cat::regime30 : cat::regime20);

    // Both addresses use the name as drawn; applyShowcase rebuilds them after a rename.
    if (!random.chance(40)) s.email = plainEmail(s.nome, "instituto.example");
    if (random.chance(550)) s.emailSecundario = plainEmail(s.nome, "correio.example");

    const std::string family = lastSurname(s.nome);
    // The father carries the servant's last surname; the mother gets her own.
    if (!random.chance(80)) s.nomePai = fullName(random, Sex::male, family);
    if (!random.chance(10)) s.nomeMae = fullName(random, Sex::female);
    const Date born = dateIn(random, 1958, 1999);
    s.nascimento = born;
    s.municipioNascimento = municipality(random);
    // The birth state is the alternative to RN for the RG and voter-ID states. The dangling
    // municipality key yields RN.
    const std::string_view homeUf = ufOf(*s.municipioNascimento);
    if (!random.chance(10)) s.cpf = cpf(random);
    if (!random.chance(30)) {
        s.banco = random.pick(std::span<const int>(banks));
        s.agencia = digits(random, 4);
        if (random.chance(600)) *s.agencia += "-" + digits(random, 1);
        s.contaTipo = random.chance(900) ? "CC" : "CP";
        const std::string account = std::to_string(random.between(1000, 99999999));
        s.conta = account + "-" + digits(random, 1);
    }
    if (!random.chance(20)) s.pisPasep = pisPasep(random);
    s.rg = std::to_string(random.between(100000, 999999999));
    s.rgData = yearsAfter(random, Date{born.year + 16, 1, 1}, 0, 20);
    s.rgOrgao = pickText(random, issuers);
    if (!random.chance(30)) s.rgUf = std::string(random.chance(700) ? "RN"sv : homeUf);
    if (!random.chance(50)) {
        s.tituloNumero = digits(random, 12);
        // Adding 1000 and dropping the first digit zero-pads to three digits: 7 becomes "1007",
        // then "007". The section does the same with four digits.
        s.tituloZona = std::to_string(random.between(1, 69) + 1000).substr(1);
        s.tituloSecao = std::to_string(random.between(1, 999) + 10000).substr(1);
        s.tituloUf = std::string(random.chance(800) ? "RN"sv : homeUf);
        s.tituloData = yearsAfter(random, Date{born.year + 18, 1, 1}, 0, 15);
    }
    static constexpr std::array maritalWeights{35, 45, 8, 2, 8, 2};
    s.estadoCivil = cat::maritalStatuses[random.weighted(maritalWeights)].id;
    if (!random.chance(80)) {
        s.grupoSanguineo = pickText(random, bloodGroups);
        s.fatorRh = random.chance(850) ? "+" : "-";
    }
    // The CTPS is missing for half of the teachers but only 15% of staff.
    if (!random.chance(teaching ? 500 : 150)) {
        const std::string number = std::to_string(random.between(100000, 9999999));
        s.ctps = number + "/" + digits(random, 5);
    }

    // weighted returns an index, used here as the count: 2% have no address, 86% one, 12% two.
    // Telephones follow the same scheme with 0..4 and dependants with 0..5.
    static constexpr std::array addressWeights{20, 860, 120};
    for (auto n = random.weighted(addressWeights); n > 0; --n)
        s.addresses.push_back(makeAddress(random));
    static constexpr std::array telephoneWeights{100, 300, 350, 150, 100};
    for (auto n = random.weighted(telephoneWeights); n > 0; --n)
        s.telephones.push_back(
            telephone(random, random.pick(std::span<const std::string_view>(areaCodes))));

    static constexpr std::array dependantWeights{35, 20, 20, 13, 8, 4};
    const auto dependants = random.weighted(dependantWeights);
    const bool couple = *s.estadoCivil == cat::married || *s.estadoCivil == cat::stableUnion;
    for (std::size_t i = 0; i < dependants; ++i) {
        std::int64_t kinship = cat::child;
        // In a couple, the first dependant is the spouse or partner. Each other dependant draws:
        // 7% stepchild, 1.5% father, 1.5% mother, 2% the deleted ward kind, the rest child.
        if (i == 0 && couple)
            kinship = *s.estadoCivil == cat::married ? cat::spouse : cat::partner;
        else if (const int k = random.between(0, 999); k < 70)
            kinship = cat::stepchild;
        else if (k < 100)
            kinship = k < 85 ? cat::father : cat::mother;
        else if (k < 120)
            kinship = cat::wardDeleted;
        // The servant's name and birth date are already set, so dependants inherit the right
        // surname and dates.
        s.dependants.push_back(makeDependant(random, kinship, s));
    }
    s.events = makeEvents(random, born);

    // Runs after every stream-1 draw, so the overrides never shift the random values drawn before
    // them.
    applyShowcase(s, index);
    return s;
}

void ServantFactory::applyShowcase(Servant& s, int index) const {
    // Rebuilds an e-mail only if one was drawn, so whether the showcase has an e-mail stays
    // random.
    const auto rename = [&s](std::string nome, Sex sex) {
        s.nome = std::move(nome);
        s.sex = sex;
        if (s.email) s.email = plainEmail(s.nome, "instituto.example");
        if (s.emailSecundario) s.emailSecundario = plainEmail(s.nome, "correio.example");
    };
    switch (index) {
        // Extra rows come from stream 2, item 0. The dependants are built after the rename and
        // with the married status, so their family surname is D'ÁVILA. Index 2 is the second
        // child.
        case 0: {  // a teacher with everything: two addresses, four telephones, five dependants
            Random random = Random::forItem(seed_, 2, 0);
            rename("JOÃO D'ÁVILA", Sex::male);
            s.deleted = false;
            s.cargo = 301;
            s.setor = 112;
            s.situacao = 1;
            s.jornada = cat::regimeDe;
            s.estadoCivil = cat::married;
            // The father's name is replaced only when one was drawn.
            if (s.nomePai) s.nomePai = "JOSÉ D'ÁVILA";
            s.addresses = {makeAddress(random), makeAddress(random)};
            s.addresses[0].complemento = std::nullopt;
            s.addresses[1].complemento = "   ";
            s.telephones.clear();
            for (int i = 0; i < 4; ++i) s.telephones.push_back(telephone(random, "84"));
            s.dependants.clear();
            for (const std::int64_t kinship :
                 {cat::spouse, cat::child, cat::child, cat::wardDeleted, cat::mother})
                s.dependants.push_back(makeDependant(random, kinship, s));
            s.dependants[0].nome = "MARIA DE FÁTIMA D'ÁVILA";
            s.dependants[2].nascimento = std::nullopt;  // listed last
            break;
        }
        case 1:  // a member of staff with an empty complement, one telephone, no dependants
            rename("MARIA DA CONCEIÇÃO", Sex::female);
            s.deleted = false;
            s.cargo = 321;
            s.setor = 102;
            s.situacao = 1;
            s.jornada = cat::regime40;
            // An address is created from stream 2 only when none was drawn. resize(1) drops a
            // second one. The telephone resize keeps a drawn first number and adds the fixed one
            // only when none was drawn.
            if (s.addresses.empty()) {
                Random random = Random::forItem(seed_, 2, 1);
                s.addresses.push_back(makeAddress(random));
            }
            s.addresses.resize(1);
            s.addresses[0].complemento = std::string();
            s.telephones.resize(1, "(84) 3215-4321");
            s.dependants.clear();
            break;
        // Sector and situation are set to fixed catalogue ids; the other fields stay as drawn.
        case 2:  // a long name, the unit with the long name, a situation no longer offered
            rename("ANA LÚCIA D'ALMEIDA DE ALBUQUERQUE CAVALCANTI GUIMARÃES", Sex::female);
            s.deleted = false;
            s.setor = 132;
            s.situacao = 8;
            s.telephones.clear();
            break;
        case 3:  // deleted person: never printed
            rename("SEBASTIÃO NÓBREGA", Sex::male);
            s.deleted = true;
            break;
        // Clearing the addresses leaves only the drawn telephones and dependants.
        case 4:  // no address (folder labels only) and a regime no longer in use
            rename("CÍCERO D'EÇA FALCÃO", Sex::male);
            s.deleted = false;
            s.setor = 111;
            s.addresses.clear();
            s.jornada = cat::regimeDeleted;
            break;
        default:
            break;
    }
}

}  // namespace koru::gerador
