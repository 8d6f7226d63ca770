/*
 * Draws names from fixed lists of upper-case UTF-8 words and assembles them as Brazilian full
 * names read: a given name chosen by sex, an optional middle surname, and a last surname that may
 * be inherited. Surnames may gain a DA, DOS or DE particle, so lastSurname is used to compare only
 * their final word. emailWord turns any such name into lower-case ASCII, dropping accents and
 * everything that is not a letter or a digit.
 */
#include "Names.h"

#include <array>

namespace koru::gerador {

namespace {

// Some given names are compound, such as JOÃO BATISTA, so a given name may itself contain blanks.
constexpr std::array<std::string_view, 40> maleGiven{"JOÃO",           "JOSÉ",
                                                     "ANTÔNIO",        "FRANCISCO",
                                                     "LUÍS",           "MÁRCIO",
                                                     "SÉRGIO",         "FÁBIO",
                                                     "CLÁUDIO",        "ANDRÉ",
                                                     "VINÍCIUS",       "CAIO",
                                                     "RAFAEL",         "PEDRO",
                                                     "PAULO",          "LUCAS",
                                                     "GABRIEL",        "THIAGO",
                                                     "RODRIGO",        "MARCOS",
                                                     "JOÃO BATISTA",   "JOSÉ DE ARIMATÉIA",
                                                     "ANTÔNIO CARLOS", "LUIZ HENRIQUE",
                                                     "SEBASTIÃO",      "RAIMUNDO",
                                                     "GERALDO",        "CÍCERO",
                                                     "DÊNIS",          "HÉLIO",
                                                     "ÍTALO",          "OTÁVIO",
                                                     "RÔMULO",         "TOMÁS",
                                                     "ÁLVARO",         "EMANUEL",
                                                     "JOAQUIM",        "MANOEL",
                                                     "FLÁVIO",         "NATANAEL"};

constexpr std::array<std::string_view, 40> femaleGiven{"MARIA",
                                                       "ANA",
                                                       "FRANCISCA",
                                                       "ANTÔNIA",
                                                       "LÚCIA",
                                                       "MÁRCIA",
                                                       "PATRÍCIA",
                                                       "LETÍCIA",
                                                       "JÉSSICA",
                                                       "BEATRIZ",
                                                       "CÉLIA",
                                                       "INÊS",
                                                       "JULIANA",
                                                       "FERNANDA",
                                                       "CAMILA",
                                                       "LUÍZA",
                                                       "HELENA",
                                                       "MÔNICA",
                                                       "SÔNIA",
                                                       "VÂNIA",
                                                       "MARIA DA CONCEIÇÃO",
                                                       "MARIA DAS GRAÇAS",
                                                       "MARIA DE FÁTIMA",
                                                       "MARIA DE LOURDES",
                                                       "ANA CLÁUDIA",
                                                       "ANA LÚCIA",
                                                       "ANA BEATRIZ",
                                                       "CONCEIÇÃO",
                                                       "JOSEFA",
                                                       "RITA DE CÁSSIA",
                                                       "GLÓRIA",
                                                       "ÂNGELA",
                                                       "ÉRICA",
                                                       "ÍRIS",
                                                       "TÂNIA",
                                                       "DÉBORA",
                                                       "NATÁLIA",
                                                       "CECÍLIA",
                                                       "ASSUNÇÃO",
                                                       "LÍVIA"};

// Four surnames begin with D' and so already hold their particle, and surname() never adds one to
// them.
constexpr std::array<std::string_view, 56> surnames{
    "SILVA",     "SOUZA",     "OLIVEIRA",   "SANTOS",   "PEREIRA",     "LIMA",       "CARVALHO",
    "FERREIRA",  "RODRIGUES", "ALMEIDA",    "COSTA",    "GOMES",       "MARTINS",    "ARAÚJO",
    "MEDEIROS",  "DANTAS",    "BEZERRA",    "CÂMARA",   "FALCÃO",      "GALVÃO",     "NÓBREGA",
    "D'ÁVILA",   "D'ALMEIDA", "D'OLIVEIRA", "BRAGANÇA", "MONTEIRO",    "GUIMARÃES",  "MAGALHÃES",
    "CONCEIÇÃO", "ASSUNÇÃO",  "MACÊDO",     "FONSÊCA",  "ALBUQUERQUE", "CAVALCANTI", "BARRETO",
    "QUEIROZ",   "BRANDÃO",   "FREIRE",     "GURGEL",   "LEÃO",        "AZEVÊDO",    "PAIVA",
    "TEIXEIRA",  "MOURA",     "NASCIMENTO", "SIQUEIRA", "LOPES",       "ROCHA",      "VASCONCELOS",
    "SALES",     "PINHEIRO",  "ESTÊVÃO",    "MENDONÇA", "SIMÕES",      "NEGREIROS",  "D'EÇA"};

// The particle that goes with a surname: "DA SILVA", "DOS SANTOS", "DE ARAÚJO".
std::string_view particleOf(std::string_view surname) {
    // Surnames listed here take DA; SANTOS takes DOS, and every other surname takes DE.
    static constexpr std::array<std::string_view, 10> feminine{
        "SILVA", "COSTA",   "CÂMARA",   "CONCEIÇÃO", "FONSÊCA",
        "ROCHA", "NÓBREGA", "ASSUNÇÃO", "PAIVA",     "MOURA"};
    if (surname == "SANTOS") return "DOS";
    for (const auto f : feminine)
        if (f == surname) return "DA";
    return "DE";
}

// Accented letters of Latin-1 (as UTF-8, second byte after 0xC3) and their plain letter.
char plainLetter(unsigned char second) {
    // Each string holds 32 characters, one per second byte: 0x80 to 0x9F index upper and 0xA0 to
    // 0xBF index lower; any character here outside A-Z and a-z is dropped by emailWord.
    static constexpr std::string_view upper = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs";
    static constexpr std::string_view lower = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
    if (second >= 0x80 && second < 0xA0) return upper[second - 0x80];
    if (second >= 0xA0 && second <= 0xBF) return lower[second - 0xA0];
    // Any second byte outside 0x80 to 0xBF returns '\0', which emailWord drops.
    return '\0';
}

}  // namespace

std::string givenName(Random& random, Sex sex) {
    // Only Sex::male picks from the male list; any other value picks from the female list.
    return std::string(sex == Sex::male
                           ? random.pick(std::span<const std::string_view>(maleGiven))
                           : random.pick(std::span<const std::string_view>(femaleGiven)));
}

std::string surname(Random& random) {
    std::string name;
    const std::string_view plain = random.pick(std::span<const std::string_view>(surnames));
    // A surname with an apostrophe carries its particle already ("D'ÁVILA").
    if (plain.find('\'') == std::string_view::npos && random.chance(250))
        name.append(particleOf(plain)).append(" ");
    return name.append(plain);
}

std::string fullName(Random& random, Sex sex, std::string_view familySurname) {
    // The given name, the middle surname and the last one are drawn in separate statements, so the
    // order of draws does not depend on the order in which operands are evaluated.
    std::string name = givenName(random, sex);
    const std::string middle = random.chance(550) ? surname(random) : std::string();
    // An empty familySurname means nothing is inherited and a surname is drawn; otherwise it is
    // used as given, particle and all.
    const std::string last = familySurname.empty() ? surname(random) : std::string(familySurname);
    // The middle surname is dropped when its final word matches the last one's: middle DA SILVA
    // with last SILVA compares SILVA with SILVA, so only the given name and SILVA remain, though
    // the middle's draws were still spent.
    if (!middle.empty() && lastSurname(middle) != lastSurname(last))
        name.append(" ").append(middle);
    return name.append(" ").append(last);
}

std::string lastSurname(std::string_view fullName) {
    // Takes the text after the last blank, or the whole text when there is none: DE ARAÚJO gives
    // ARAÚJO.
    const auto blank = fullName.rfind(' ');
    return std::string(blank == std::string_view::npos ? fullName : fullName.substr(blank + 1));
}

std::string emailWord(std::string_view utf8) {
    // Upper-case ASCII is lowered, lower-case letters and digits are kept, and blanks, apostrophes
    // and other punctuation are dropped: D'ALMEIDA gives dalmeida.
    std::string word;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A 0xC3 lead byte followed by another byte is read as one two-byte letter and both bytes
        // are consumed; a trailing 0xC3, or any other byte of 0x80 and above, is dropped byte by
        // byte.
        if (c == 0xC3 && i + 1 < utf8.size()) {
            const char plain = plainLetter(static_cast<unsigned char>(utf8[++i]));
            if (plain >= 'A' && plain <= 'Z')
                word += static_cast<char>(plain - 'A' + 'a');
            else if (plain >= 'a' && plain <= 'z')
                word += plain;
        } else if (c >= 'A' && c <= 'Z') {
            word += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            word += static_cast<char>(c);
        }
    }
    return word;
}

}  // namespace koru::gerador
