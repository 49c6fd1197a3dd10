// The attorneys (SPIqrvProcurador2, SPUqrvProcurador) and the lawyers acting as attorneys
// (SPIqrvAdvogadoProcurador, SPUqrvAdvogadoProcurador, SPDqrvAdvogadoProcurador).
#include "registers/procedures/TabelasDeReferencia.h"
#include "registers/RetornoDoProcurador.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using namespace qrv::db;
using namespace qrv::registers::procurador;
using namespace qrv::registers;

namespace {

using T = ParamType;

const TabelaDeReferencia kProcurador{"qrvProcurador",
                                     "idProcurador",
                                     {{"@nmProcurador", "nmProcurador", T::String, 150},
                                      {"@cdCPFProcurador", "cdCPFProcurador", T::String, 11},
                                      {"@cdRGProcurador", "cdRGProcurador", T::String, 50},
                                      {"@cdFoneProcurador", "cdFoneProcurador", T::String, 50},
                                      {"@nmLogradouroProcurador", "nmLogradouroProcurador", T::String, 150},
                                      {"@nnLogradouroProcurador", "nnLogradouroProcurador", T::String, 5},
                                      {"@nmBairroProcurador", "nmBairroProcurador", T::String, 50},
                                      {"@nmCidadeProcurador", "nmCidadeProcurador", T::String, 50},
                                      {"@nmNacionalidade", "nmNacionalidade", T::String, 50},
                                      {"@idEstadoCivil", "idEstadoCivil", T::Integer},
                                      {"@idProfissao", "idProfissao", T::Integer}}};

const TabelaDeReferencia kAdvogado{"qrvAdvogadoProcurador",
                                   "idAdvogadoProcurador",
                                   {{"@nmAdvogadoProcurador", "nmAdvogadoProcurador", T::String, 100},
                                    {"@dsOAB", "dsOAB", T::String, 50}}};

// Another attorney than `idProprio` (0: any) holds the CPF sent.
bool cpfDeOutroProcurador(ProcCall& c, int idProprio) {
    if (c.isNull("@cdCPFProcurador")) return false;
    Query q(c.con);
    q.setSql("SELECT 1 FROM qrvProcurador WHERE cdCPFProcurador = :cpf AND idProcurador <> :id LIMIT 1");
    q.bind("cpf", c.str("@cdCPFProcurador")).bind("id", idProprio).open();
    return !q.isEmpty();
}

// The refusal of an attorney's write, or 0 when it may go ahead.
int recusaDoProcurador(ProcCall& c, int idProprio) {
    if (TextoVazio(c, "@nmProcurador")) return qrv::registers::procurador::kRecusado;
    if (cpfDeOutroProcurador(c, idProprio)) return kCpfDeOutro;
    return 0;
}

QRV_PROCEDURE("SPIqrvProcurador2", Assinatura(kProcurador, Procedimento::Insercao), [](ProcCall& c) {
    // Writes a new qrvProcurador row unless it has no name or another attorney has its CPF; returns
    // the key in @idProcurador and @Retorno 1, or the refusal (RetornoDoProcurador.h).
    if (const int recusa = recusaDoProcurador(c, 0)) return c.setOutput("@Retorno", recusa);
    InsereLinha(c, kProcurador);
    c.setOutput("@Retorno", kGravado);
});

QRV_PROCEDURE("SPUqrvProcurador", Assinatura(kProcurador, Procedimento::Alteracao), [](ProcCall& c) {
    // Rewrites the attorney @idProcurador unless it has no name or another attorney has its CPF;
    // @Retorno 1, or the refusal (kNaoEncontrado when the row is gone).
    if (const int recusa = recusaDoProcurador(c, c.integer("@idProcurador"))) return c.setOutput("@Retorno", recusa);
    AlteraLinha(c, kProcurador);
    c.setOutput("@Retorno", c.integer("@Retorno") == 1 ? kGravado : kNaoEncontrado);
});

QRV_PROCEDURE("SPIqrvAdvogadoProcurador", Assinatura(kAdvogado, Procedimento::Insercao), [](ProcCall& c) {
    // Writes a new qrvAdvogadoProcurador row unless its name is blank; returns the key (-1: refused).
    if (TextoVazio(c, "@nmAdvogadoProcurador")) return c.setOutput("@Retorno", -1);
    InsereLinha(c, kAdvogado);
});

QRV_PROCEDURE("SPUqrvAdvogadoProcurador", Assinatura(kAdvogado, Procedimento::Alteracao), [](ProcCall& c) {
    // Rewrites the lawyer @idAdvogadoProcurador unless the name is blank; @Retorno 1, or -1.
    if (TextoVazio(c, "@nmAdvogadoProcurador")) return c.setOutput("@Retorno", -1);
    AlteraLinha(c, kAdvogado);
});

QRV_PROCEDURE("SPDqrvAdvogadoProcurador", Assinatura(kAdvogado, Procedimento::Exclusao), [](ProcCall& c) {
    // Deletes the lawyer @idAdvogadoProcurador; @Retorno 1, or -1 when there is no such row.
    ExcluiLinha(c, kAdvogado);
});

}  // namespace
