/*
 * Holds the fictional institution's fixed data as constexpr arrays of small aggregates whose text
 * fields are string_views of literals, so nothing is built at run time. The write declared at the
 * end copies ids, names, links and deleted flags into COPY tables, while the weight fields stay
 * here. Links between arrays are plain ids, so a sector's unitId or a post's groupId must match an
 * entry of the other array, apart from the row that points at missingUnitId. The named id
 * constants repeat array entries and must change with them.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace koru::gerador {

// Only declared, since write takes Tables by reference and needs no more here.
class Tables;

// The fixed part of the fictional institution: units, sectors, posts and every lookup
// table. Each table has its own range of ids, so a query that joins on the wrong key finds
// nothing instead of a plausible wrong row. Some rows are there to exercise the reports'
// rules: a unit name longer than 40 characters, a unit without sectors, deleted sectors,
// posts, post groups, situations, regimes and kinships, a sector whose unit does not exist,
// and a municipality without a state.
namespace catalogue {

// The two category values; every post group uses one of them, and a post reaches its category
// through groupId.
inline constexpr std::string_view docente = "docente";
inline constexpr std::string_view tecnico = "tecnico_administrativo";

struct Unit {
    int id;
    std::string_view nome;
};

struct Sector {
    int id;
    std::string_view nome;
    int unitId;
    bool deleted;
    int weight;  // share of the servants who work there
};

struct PostGroup {
    int id;
    std::string_view categoria;
    bool deleted;
};

struct Post {
    int id;
    std::string_view nome;
    int groupId;
    bool deleted;
    int weight;  // share within the post's category
};

// Serves both situations, whose weights add up to 1000, and kinships, whose weights are all 0.
struct Flagged {
    int id;
    std::string_view nome;
    bool deleted;
    int weight;
};

struct Named {
    int id;
    std::string_view nome;
};

struct Regime {
    int id;
    std::string_view codigo;
    std::string_view nome;
    bool deleted;
};

struct Municipality {
    int id;
    std::string_view nome;
    // std::nullopt marks a municipality without a state; write turns it into a null.
    std::optional<std::string_view> uf;
    std::string_view cepPrefix;  // five digits
    int weight;
};

// No unit has id 99 (units run from 11 to 17), so sector 191 points at a unit that does not exist.
inline constexpr int missingUnitId = 99;
// No municipality has this id; they run from 1001 to 1036.
inline constexpr int missingMunicipalityId = 9999;

// Unit 14's name runs past 40 characters, and no sector's unitId is 17.
inline constexpr std::array units{
    Unit{11, "REITORIA"},
    Unit{12, "CAMPUS CENTRAL"},
    Unit{13, "CAMPUS NORTE"},
    Unit{14, "CAMPUS AVANÇADO DO LITORAL SUL E DA REGIÃO DO VALE DO AÇU"},
    Unit{15, "CAMPUS SERRA DO MAR"},
    Unit{16, "CAMPUS AGRÍCOLA SÃO JOSÉ D'OESTE"},
    Unit{17, "CENTRO DE REFERÊNCIA EM EDUCAÇÃO A DISTÂNCIA"},  // no sectors: nobody
};

// Sector ids are grouped by unit: 101-105 belong to unit 11, 111-116 to unit 12, 121-123 to unit
// 13 and so on; 190 is unit 12's deleted sector and 191 belongs to missingUnitId. The weights add
// up to 88.
inline constexpr std::array sectors{
    Sector{101, "GABINETE DA REITORIA", 11, false, 3},
    Sector{102, "GERÊNCIA DE DESENVOLVIMENTO DE RECURSOS HUMANOS", 11, false, 4},
    Sector{103, "PRÓ-REITORIA DE ENSINO", 11, false, 3},
    Sector{104, "DIRETORIA DE TECNOLOGIA DA INFORMAÇÃO", 11, false, 3},
    Sector{105, "AUDITORIA INTERNA", 11, false, 1},
    Sector{111, "DIRETORIA GERAL DO CAMPUS CENTRAL", 12, false, 2},
    Sector{112, "DIRETORIA ACADÊMICA DE CIÊNCIAS", 12, false, 10},
    Sector{113, "DIRETORIA ACADÊMICA DE GESTÃO E TECNOLOGIA DA INFORMAÇÃO", 12, false, 10},
    Sector{114, "COORDENAÇÃO DE BIBLIOTECA", 12, false, 3},
    Sector{115, "COORDENAÇÃO DE ASSISTÊNCIA ESTUDANTIL", 12, false, 3},
    Sector{116, "SECRETARIA ACADÊMICA", 12, false, 3},
    Sector{121, "DIRETORIA GERAL DO CAMPUS NORTE", 13, false, 2},
    Sector{122, "DEPARTAMENTO DE ENSINO", 13, false, 9},
    Sector{123, "COORDENAÇÃO DE ADMINISTRAÇÃO E PLANEJAMENTO", 13, false, 3},
    Sector{131, "DIRETORIA GERAL", 14, false, 1},
    Sector{132, "COORDENAÇÃO DO CURSO TÉCNICO EM AQUICULTURA", 14, false, 5},
    Sector{133, "COORDENAÇÃO DE EXTENSÃO", 14, false, 2},
    Sector{141, "DIRETORIA GERAL DO CAMPUS SERRA DO MAR", 15, false, 2},
    Sector{142, "DEPARTAMENTO DE ENSINO", 15, false, 7},
    Sector{143, "LABORATÓRIO DE ELETROTÉCNICA", 15, false, 2},
    Sector{151, "DIRETORIA GERAL DO CAMPUS AGRÍCOLA", 16, false, 2},
    Sector{152, "COORDENAÇÃO DE PRODUÇÃO ANIMAL", 16, false, 4},
    Sector{153, "SETOR DE TRANSPORTES", 16, false, 2},
    Sector{190, "COORDENAÇÃO EXTINTA DE CURSOS SUPERIORES", 12, true, 1},
    Sector{191, "NÚCLEO AVANÇADO DESATIVADO", missingUnitId, false, 1},
};

// Groups 1, 2 and 6 are docente and 3 to 5 tecnico; group 6 is deleted although its post 305 is
// not, so a deleted group can be reached through a live post.
inline constexpr std::array postGroups{
    PostGroup{1, docente, false},  // magistério superior
    PostGroup{2, docente, false},  // ensino básico, técnico e tecnológico
    PostGroup{3, tecnico, false},  // nível E
    PostGroup{4, tecnico, false},  // nível D
    PostGroup{5, tecnico, false},  // nível C
    PostGroup{6, docente, true},   // extinct career
};

// Weights are per category: the docente posts (groups 1, 2 and 6) add up to 99, and so do the
// tecnico posts (groups 3 to 5).
inline constexpr std::array posts{
    Post{301, "PROFESSOR DO ENSINO BÁSICO, TÉCNICO E TECNOLÓGICO", 2, false, 70},
    Post{302, "PROFESSOR DO MAGISTÉRIO SUPERIOR", 1, false, 12},
    Post{303, "PROFESSOR SUBSTITUTO", 2, false, 12},
    Post{304, "PROFESSOR VISITANTE", 1, false, 3},
    Post{305, "PROFESSOR DE 1º E 2º GRAUS", 6, false, 2},
    Post{311, "ADMINISTRADOR", 3, false, 6},
    Post{312, "ANALISTA DE TECNOLOGIA DA INFORMAÇÃO", 3, false, 6},
    Post{313, "PEDAGOGO-ÁREA", 3, false, 6},
    Post{314, "BIBLIOTECÁRIO-DOCUMENTALISTA", 3, false, 4},
    Post{315, "ASSISTENTE SOCIAL", 3, false, 3},
    Post{316, "TÉCNICO EM ASSUNTOS EDUCACIONAIS", 3, false, 5},
    Post{317, "MÉDICO-ÁREA", 3, false, 2},
    Post{321, "ASSISTENTE EM ADMINISTRAÇÃO", 4, false, 30},
    Post{322, "TÉCNICO DE LABORATÓRIO ÁREA", 4, false, 10},
    Post{323, "TÉCNICO DE TECNOLOGIA DA INFORMAÇÃO", 4, false, 8},
    Post{324, "TRADUTOR E INTÉRPRETE DE LINGUAGEM DE SINAIS", 4, false, 3},
    Post{331, "AUXILIAR EM ADMINISTRAÇÃO", 5, false, 8},
    Post{332, "VIGILANTE", 5, false, 3},
    Post{333, "MOTORISTA", 5, false, 3},
    Post{334, "AGENTE DE PORTARIA", 5, true, 2},
};

inline constexpr std::array situations{
    Flagged{1, "ATIVO PERMANENTE", false, 820},
    Flagged{2, "CONTRATO TEMPORÁRIO", false, 60},
    Flagged{3, "CEDIDO", false, 20},
    Flagged{4, "EXERCÍCIO PROVISÓRIO", false, 20},
    Flagged{5, "APOSENTADO", false, 40},
    Flagged{6, "COLABORADOR TÉCNICO", false, 15},
    Flagged{7, "EXERCÍCIO DESCENTRALIZADO DE CARREIRA", false, 15},
    Flagged{8, "REDISTRIBUÍDO", true, 10},
};

inline constexpr std::array regimes{
    Regime{21, "20", "20 HORAS SEMANAIS", false}, Regime{22, "30", "30 HORAS SEMANAIS", false},
    Regime{23, "40", "40 HORAS SEMANAIS", false}, Regime{24, "99", "DEDICAÇÃO EXCLUSIVA", false},
    Regime{25, "25", "25 HORAS SEMANAIS", true},
};
// Names for the regime ids above, to be kept in step with the array: regime40 is id 23 while its
// codigo is "40", and regimeDeleted is the only deleted regime.
inline constexpr int regime20 = 21, regime30 = 22, regime40 = 23, regimeDe = 24, regimeDeleted = 25;

// Education levels (41-47) and degrees (51-56) have no deleted flag and no weight, so write emits
// only the id and the name.
inline constexpr std::array educationLevels{
    Named{41, "ENSINO FUNDAMENTAL INCOMPLETO"},
    Named{42, "ENSINO FUNDAMENTAL"},
    Named{43, "ENSINO MÉDIO"},
    Named{44, "ENSINO SUPERIOR"},
    Named{45, "ESPECIALIZAÇÃO"},
    Named{46, "MESTRADO"},
    Named{47, "DOUTORADO"},
};

inline constexpr std::array degrees{
    Named{51, "GRADUAÇÃO"}, Named{52, "APERFEIÇOAMENTO"}, Named{53, "ESPECIALIZAÇÃO"},
    Named{54, "MESTRADO"},  Named{55, "DOUTORADO"},       Named{56, "PÓS-DOUTORADO"},
};

inline constexpr std::array maritalStatuses{
    Named{61, "SOLTEIRO(A)"}, Named{62, "CASADO(A)"},     Named{63, "DIVORCIADO(A)"},
    Named{64, "VIÚVO(A)"},    Named{65, "UNIÃO ESTÁVEL"}, Named{66, "SEPARADO(A) JUDICIALMENTE"},
};
// Named ids from maritalStatuses above; they must change with it.
inline constexpr int married = 62, stableUnion = 65;

inline constexpr std::array kinships{
    Flagged{71, "CÔNJUGE", false, 0},
    Flagged{72, "FILHO(A)", false, 0},
    Flagged{73, "ENTEADO(A)", false, 0},
    Flagged{74, "PAI", false, 0},
    Flagged{75, "MÃE", false, 0},
    Flagged{76, "COMPANHEIRO(A)", false, 0},
    Flagged{77, "MENOR SOB GUARDA", true, 0},
};
// Named ids of the kinships above, including the deleted 77.
inline constexpr int spouse = 71, child = 72, stepchild = 73, father = 74, mother = 75,
                     partner = 76, wardDeleted = 77;

// cepPrefix holds the five digits that cep() expects: "59000" gives codes from 59000-000 to
// 59000-999. Weights range from NATAL's 300 down to 2.
inline constexpr std::array municipalities{
    Municipality{1001, "NATAL", "RN", "59000", 300},
    Municipality{1002, "MOSSORÓ", "RN", "59600", 60},
    Municipality{1003, "PARNAMIRIM", "RN", "59140", 80},
    Municipality{1004, "SÃO GONÇALO DO AMARANTE", "RN", "59290", 30},
    Municipality{1005, "CAICÓ", "RN", "59300", 25},
    Municipality{1006, "PAU DOS FERROS", "RN", "59900", 15},
    Municipality{1007, "OLHO D'ÁGUA DO BORGES", "RN", "59730", 5},
    Municipality{1008, "SANTANA DO SERIDÓ", "RN", "59350", 5},
    Municipality{1009, "MACAU", "RN", "59500", 15},
    Municipality{1010, "JOÃO PESSOA", "PB", "58000", 30},
    Municipality{1011, "CAMPINA GRANDE", "PB", "58400", 15},
    Municipality{1012, "FORTALEZA", "CE", "60000", 25},
    Municipality{1013, "JUAZEIRO DO NORTE", "CE", "63000", 8},
    Municipality{1014, "RECIFE", "PE", "50000", 25},
    Municipality{1015, "CARUARU", "PE", "55000", 6},
    Municipality{1016, "MACEIÓ", "AL", "57000", 6},
    Municipality{1017, "ARACAJU", "SE", "49000", 5},
    Municipality{1018, "SALVADOR", "BA", "40000", 10},
    Municipality{1019, "VITÓRIA DA CONQUISTA", "BA", "45000", 4},
    Municipality{1020, "TERESINA", "PI", "64000", 6},
    Municipality{1021, "SÃO LUÍS", "MA", "65000", 5},
    Municipality{1022, "BELÉM", "PA", "66000", 5},
    Municipality{1023, "MANAUS", "AM", "69000", 4},
    Municipality{1024, "BRASÍLIA", "DF", "70000", 10},
    Municipality{1025, "GOIÂNIA", "GO", "74000", 4},
    Municipality{1026, "CUIABÁ", "MT", "78000", 3},
    Municipality{1027, "BELO HORIZONTE", "MG", "30000", 8},
    Municipality{1028, "UBERLÂNDIA", "MG", "38400", 3},
    Municipality{1029, "SÃO PAULO", "SP", "01000", 15},
    Municipality{1030, "SANTA BÁRBARA D'OESTE", "SP", "13450", 2},
    Municipality{1031, "RIO DE JANEIRO", "RJ", "20000", 10},
    Municipality{1032, "NITERÓI", "RJ", "24000", 3},
    Municipality{1033, "CURITIBA", "PR", "80000", 5},
    Municipality{1034, "FLORIANÓPOLIS", "SC", "88000", 4},
    Municipality{1035, "PORTO ALEGRE", "RS", "90000", 5},
    Municipality{1036, "EXTERIOR", std::nullopt, "00000", 2},
};

// Writes every fixed table.
void write(Tables& tables);

}  // namespace catalogue

}  // namespace koru::gerador
