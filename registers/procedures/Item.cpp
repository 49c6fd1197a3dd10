// SPIqrvItem2, SPUqrvItem2, SPDqrvItem: the items and services the cemetery sells or rents.
#include "registers/procedures/TabelasDeReferencia.h"
#include "platform/db/StoredProc.h"

using namespace qrv::db;
using namespace qrv::registers;

namespace {

using T = ParamType;

const TabelaDeReferencia kItem{"qrvItem",
                               "idItem",
                               {{"@nmItem", "nmItem", T::String, 60},
                                {"@dsItem", "dsItem", T::String, 150},
                                {"@vlItem", "vlItem", T::Money},
                                {"@idTipoItem", "idTipoItem", T::Integer},
                                {"@flDesativado", "flDesativado", T::Boolean},
                                {"@flJazigo", "flJazigo", T::Boolean},
                                {"@flPreventivo", "flPreventivo", T::Boolean},
                                {"@flGeraPedido", "flGeraPedido", T::Boolean},
                                {"@flObgFrase", "flObgFrase", T::Boolean},
                                {"@qtdFalecido", "qtdFalecido", T::Integer},
                                {"@flLocacao", "flLocacao", T::Boolean},
                                {"@flServico", "flServico", T::Boolean},
                                {"@flBaixaEstoque", "flBaixaEstoque", T::Boolean},
                                {"@idItemCatalogo", "idItemCatalogo", T::Integer}}};

// The item's rules: a name, a price above 0, an existing type, every flag, a number of deceased of
// 0 or more, "Preventivo" only on a plot, and a stock write-off only on a product, always with an
// existing catalogue item (and a catalogue item only with the write-off).
bool itemValido(ProcCall& c) {
    if (TextoVazio(c, "@nmItem") || c.money("@vlItem") <= qrv::Money() || !FlagsInformadas(c, kItem)) return false;
    if (!LinhaExiste(c.con, "qrvTipoItem", "idTipoItem", c.value("@idTipoItem"))) return false;
    if (c.isNull("@qtdFalecido") || c.integer("@qtdFalecido") < 0) return false;
    if (c.flag("@flPreventivo") && !c.flag("@flJazigo")) return false;
    if (!c.flag("@flBaixaEstoque")) return c.isNull("@idItemCatalogo");
    return !c.flag("@flServico") && LinhaExiste(c.con, "dbEstoque.estItem", "idItem", c.value("@idItemCatalogo"));
}

QRV_PROCEDURE("SPIqrvItem2", Assinatura(kItem, Procedimento::Insercao), [](ProcCall& c) {
    // Writes a new qrvItem row once the item's rules hold; returns its key in @idItem and @Retorno (-1: refused).
    if (!itemValido(c)) return c.setOutput("@Retorno", -1);
    InsereLinha(c, kItem);
});

QRV_PROCEDURE("SPUqrvItem2", Assinatura(kItem, Procedimento::Alteracao), [](ProcCall& c) {
    // Rewrites the qrvItem row @idItem once the item's rules hold; @Retorno 1, or -1 (refused or no such row).
    if (!itemValido(c)) return c.setOutput("@Retorno", -1);
    AlteraLinha(c, kItem);
});

QRV_PROCEDURE("SPDqrvItem", Assinatura(kItem, Procedimento::Exclusao), [](ProcCall& c) {
    // Deletes the qrvItem row @idItem; @Retorno 1, or -1 when there is no such row.
    ExcluiLinha(c, kItem);
});

}  // namespace
