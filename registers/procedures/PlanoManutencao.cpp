// SPIqrvPlanoManutencao, SPUqrvPlanoManutencao, SPDqrvPlanoManutencao: the maintenance plans.
#include "registers/procedures/TabelasDeReferencia.h"
#include "platform/db/StoredProc.h"
#include "registers/ModeloDeContrato.h"

using namespace qrv::db;
using namespace qrv::registers;

namespace {

using T = ParamType;

// The parameters in the procedures' order (which is not the table's).
const TabelaDeReferencia kPlano{"qrvPlanoManutencao",
                                "idPlanoManutencao",
                                {{"@nmPlanoManutencao", "nmPlanoManutencao", T::String, 100},
                                 {"@dsPlanoManutencao", "dsPlanoManutencao", T::String, 100},
                                 {"@vlParcela", "vlParcela", T::Money},
                                 {"@vlParcelaNova", "vlParcelaNova", T::Money},
                                 {"@vlParcelaBimestral", "vlParcelaBimestral", T::Money},
                                 {"@vlParcelaBimestralNova", "vlParcelaBimestralNova", T::Money},
                                 {"@vlParcelaSemestral", "vlParcelaSemestral", T::Money},
                                 {"@vlParcelaSemestralNova", "vlParcelaSemestralNova", T::Money},
                                 {"@vlParcelaAnual", "vlParcelaAnual", T::Money},
                                 {"@vlParcelaAnualNova", "vlParcelaAnualNova", T::Money},
                                 {"@dtDesativado", "dtDesativado", T::DateTime},
                                 {"@vlFatorJuros", "vlFatorJuros", T::Float},
                                 {"@flCarencia", "flCarencia", T::Boolean},
                                 {"@vlParcelaAntiga", "vlParcelaAntiga", T::Money},
                                 {"@vlParcelaBimestralAntiga", "vlParcelaBimestralAntiga", T::Money},
                                 {"@vlParcelaSemestralAntiga", "vlParcelaSemestralAntiga", T::Money},
                                 {"@vlParcelaAnualAntiga", "vlParcelaAnualAntiga", T::Money},
                                 {"@flAssociado", "flAssociado", T::Boolean},
                                 {"@flPlanoFuncionario", "flPlanoFuncionario", T::Boolean},
                                 {"@flExigeJazigo", "flExigeJazigo", T::Boolean},
                                 {"@flPreventivo", "flPreventivo", T::Boolean},
                                 {"@vlParcelaTrimestral", "vlParcelaTrimestral", T::Money},
                                 {"@vlParcelaTrimestralNova", "vlParcelaTrimestralNova", T::Money},
                                 {"@vlParcelaTrimestralAntiga", "vlParcelaTrimestralAntiga", T::Money},
                                 {"@urlContrato", "urlContrato", T::String, 55},
                                 {"@urlContrato2", "urlContrato2", T::String, 55}}};

// The plan's rules: a name, every flag, the interest factor and every instalment value given, no
// value negative, and each contract model either none or a report file inside the report folder.
bool planoValido(const ProcCall& c) {
    if (TextoVazio(c, "@nmPlanoManutencao") || !FlagsInformadas(c, kPlano) || c.isNull("@vlFatorJuros")) return false;
    for (const auto& col : kPlano.colunas)
        if (col.tipo == T::Money && (c.isNull(col.parametro) || c.money(col.parametro).isNegative())) return false;
    return qrv::registers::UrlDeModeloValida(c.value("@urlContrato")) &&
           qrv::registers::UrlDeModeloValida(c.value("@urlContrato2"));
}

QRV_PROCEDURE("SPIqrvPlanoManutencao", Assinatura(kPlano, Procedimento::Insercao), [](ProcCall& c) {
    // Writes a new qrvPlanoManutencao row once the plan's rules hold; returns its key in
    // @idPlanoManutencao and @Retorno (-1: refused).
    if (!planoValido(c)) return c.setOutput("@Retorno", -1);
    InsereLinha(c, kPlano);
});

QRV_PROCEDURE("SPUqrvPlanoManutencao", Assinatura(kPlano, Procedimento::Alteracao), [](ProcCall& c) {
    // Rewrites the plan @idPlanoManutencao once the plan's rules hold; @Retorno 1, or -1 (refused or no such row).
    if (!planoValido(c)) return c.setOutput("@Retorno", -1);
    AlteraLinha(c, kPlano);
});

QRV_PROCEDURE("SPDqrvPlanoManutencao", Assinatura(kPlano, Procedimento::Exclusao), [](ProcCall& c) {
    // Deletes the plan @idPlanoManutencao; @Retorno 1, or -1 when there is no such row.
    ExcluiLinha(c, kPlano);
});

}  // namespace
