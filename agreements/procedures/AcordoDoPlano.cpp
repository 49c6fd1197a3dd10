// The procedures of a collection agreement on a plan contract of the sibling plan system, all run
// inside the agreement's one transaction: the agreement (SPIcntAcordo2), each invoice it takes in
// or waives (SPIcntFaturaAcordo), the contract's collection history (SPIcomHistoricoCobranca), the
// settling of an invoice's services (SPUcntServicoFatura), the contract and dependant changes of the
// agreement's event (SPUcntContrato_Acordo, SPUcntDependente) and the holder's phones
// (SPUtbgPessoaTelefoneAcordo). The agreement window reads none of their @Retorno: each one raises
// an error when it refuses, so the caller's transaction rolls back whole.
#include "agreements/AcordoDoPlano.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"

#include <stdexcept>

using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::registros::ExisteLinha;
using namespace qrv::db::sig;

namespace {

void RecusaNoAcordoDoPlano(const char* motivo) { throw std::runtime_error(motivo); }

QRV_PROCEDURE("SPIcntAcordo2",
              {{"@idAcordo", Int, Out},
               {"@dtAcordo", DateTime},
               {"@dsAcordo", Str, In, 250},
               {"@idStatusAcordo", Int},
               {"@idEventoContrato", Int},
               {"@idFuncionario", Int},
               {"@idComissaoAcordo", Int},
               {"@idTipoAcordo", Int},
               {"@idContrato", Int},
               {"@nmLoginConectado", Str, In, 50},
               {"@idStatusAdimplencia", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the agreement with the server's time as its registration time. Re-checks that the date
    // is given, the contract exists, the kind exists, the event is one of this contract's and the
    // commission type (when given) exists; otherwise raises an error and writes nothing. Returns the
    // new key in @idAcordo and @Retorno 1.
    if (c.isNull("@dtAcordo") || c.isNull("@idStatusAcordo"))
        RecusaNoAcordoDoPlano("acordo sem data ou sem situação");
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntContrato WHERE idContrato = :id"), c.value("@idContrato")))
        RecusaNoAcordoDoPlano("contrato do acordo inexistente");
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntTipoAcordo WHERE idTipoAcordo = :id"), c.value("@idTipoAcordo")))
        RecusaNoAcordoDoPlano("tipo de acordo inexistente");
    Query ev(c.con);
    ev.setSql(QStringLiteral("SELECT idContrato FROM cntEventoContrato WHERE idEventoContrato = :e"));
    ev.bind(QStringLiteral("e"), c.value("@idEventoContrato")).open();
    if (ev.isEmpty() || ev.asInteger(QStringLiteral("idContrato")) != c.integer("@idContrato"))
        RecusaNoAcordoDoPlano("evento do acordo inexistente ou de outro contrato");
    if (!c.isNull("@idComissaoAcordo") &&
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntComissaoAcordo WHERE idComissaoAcordo = :id"),
                     c.value("@idComissaoAcordo")))
        RecusaNoAcordoDoPlano("tipo de comissão inexistente");
    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO cntAcordo (dtAcordo, dsAcordo, idStatusAcordo, idEventoContrato, idFuncionario, idComissaoAcordo, "
        "idTipoAcordo, idContrato, idStatusAdimplencia, nmLoginCadastro, dtCadastro) "
        "VALUES (:dt, :ds, :st, :ev, :func, :com, :tipo, :c, :adim, :login, GETDATE()) RETURNING idAcordo"));
    q.bind(QStringLiteral("dt"), c.value("@dtAcordo"))
        .bind(QStringLiteral("ds"), c.isNull("@dsAcordo") ? QVariant() : QVariant(c.str("@dsAcordo").left(250)))
        .bind(QStringLiteral("st"), c.value("@idStatusAcordo"))
        .bind(QStringLiteral("ev"), c.value("@idEventoContrato"))
        .bind(QStringLiteral("func"), c.value("@idFuncionario"))
        .bind(QStringLiteral("com"), c.value("@idComissaoAcordo"))
        .bind(QStringLiteral("tipo"), c.value("@idTipoAcordo"))
        .bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("adim"), c.value("@idStatusAdimplencia"))
        .bind(QStringLiteral("login"), c.str("@nmLoginConectado").left(50))
        .open();
    c.setOutput("@idAcordo", q.asInteger(QStringLiteral("idAcordo")));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIcntFaturaAcordo",
              {{"@idFaturaAcordo", Int, InOut},
               {"@dtVencimento", DateTime},
               {"@dtUltVencimento", DateTime},
               {"@dtUltComissao", DateTime},
               {"@vlFaturaAcordo", qrv::db::sig::Money},
               {"@dtPagoComissao", DateTime},
               {"@vlComissao", qrv::db::sig::Money},
               {"@idFatura", Int},
               {"@idAcordo", Int},
               {"@nmLoginConectado", Str, In, 50},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Links the invoice to the agreement with its new due date, last payment deadline, commission due
    // date and value; the invoice itself is not changed. Locks the invoice and re-checks that it
    // exists, is not deleted, belongs to the agreement's contract and is held by no other active
    // agreement, and that an invoice taken in (one with a payment deadline) is still unpaid and has
    // a new due date; a waived one was settled just before, in the same transaction. Otherwise
    // raises an error and writes nothing. Returns the new key in @idFaturaAcordo and @Retorno 1.
    Query f(c.con);
    if (!qrv::db::lockRow(f, QStringLiteral("cntFatura"), QStringLiteral("idFatura"), c.value("@idFatura"),
                          QStringLiteral("idContrato, flExcluida, dtPago")))
        RecusaNoAcordoDoPlano("fatura do acordo inexistente");
    Query a(c.con);
    a.setSql(QStringLiteral("SELECT idContrato FROM cntAcordo WHERE idAcordo = :a"));
    a.bind(QStringLiteral("a"), c.value("@idAcordo")).open();
    if (a.isEmpty() || a.asInteger(QStringLiteral("idContrato")) != f.asInteger(QStringLiteral("idContrato")))
        RecusaNoAcordoDoPlano("acordo inexistente ou de outro contrato");
    if (f.asInteger(QStringLiteral("flExcluida")) != 0) RecusaNoAcordoDoPlano("fatura do acordo excluída");
    if (qrv::acordos::AcordoDoPlanoAtivoDaFatura(c.con, c.integer("@idFatura"), c.integer("@idAcordo")) != 0)
        RecusaNoAcordoDoPlano("fatura já está em outro acordo ativo");
    const bool negociada = !c.isNull("@dtUltVencimento");
    if (negociada && (!f.value(QStringLiteral("dtPago")).isNull() || c.isNull("@dtVencimento")))
        RecusaNoAcordoDoPlano("fatura do acordo já paga ou sem novo vencimento");
    if (c.money("@vlFaturaAcordo").isNegative()) RecusaNoAcordoDoPlano("valor da fatura do acordo negativo");
    Query i(c.con);
    i.setSql(QStringLiteral(
        "INSERT INTO cntFaturaAcordo (idFatura, idAcordo, dtVencimento, dtUltVencimento, dtUltComissao, vlFaturaAcordo, "
        "dtPagoComissao, vlComissao, nmLoginCadastro) VALUES (:f, :a, :v, :uv, :uc, :vl, :pc, :vc, :login) "
        "RETURNING idFaturaAcordo"));
    i.bind(QStringLiteral("f"), c.value("@idFatura"))
        .bind(QStringLiteral("a"), c.value("@idAcordo"))
        .bind(QStringLiteral("v"), c.value("@dtVencimento"))
        .bind(QStringLiteral("uv"), c.value("@dtUltVencimento"))
        .bind(QStringLiteral("uc"), c.value("@dtUltComissao"))
        .bind(QStringLiteral("vl"), QVariant::fromValue(c.money("@vlFaturaAcordo").rounded(2)))
        .bind(QStringLiteral("pc"), c.value("@dtPagoComissao"))
        .bind(QStringLiteral("vc"), c.isNull("@vlComissao") ? QVariant() : QVariant::fromValue(c.money("@vlComissao")))
        .bind(QStringLiteral("login"), c.str("@nmLoginConectado").left(50))
        .open();
    c.setOutput("@idFaturaAcordo", i.asInteger(QStringLiteral("idFaturaAcordo")));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIcomHistoricoCobranca",
              {{"@idContrato", Int}, {"@dsHistoricoCobranca", Memo}, {"@dtHistoricoCobranca", DateTime}, {"@idUsuario", Int}},
              [](ProcCall& c) {
    // Appends one row to the contract's collection history. Raises an error, writing nothing, for a
    // missing contract or date.
    if (c.isNull("@dtHistoricoCobranca") ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM cntContrato WHERE idContrato = :id"), c.value("@idContrato")))
        RecusaNoAcordoDoPlano("histórico de cobrança sem contrato ou sem data");
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO comHistoricoCobranca (idContrato, dsHistoricoCobranca, dtHistoricoCobranca, idUsuario) "
                            "VALUES (:c, :ds, :dt, :u)"));
    q.bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("ds"), c.value("@dsHistoricoCobranca"))
        .bind(QStringLiteral("dt"), c.value("@dtHistoricoCobranca"))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .exec();
});

QRV_PROCEDURE("SPUcntServicoFatura",
              {{"@idFatura", Int}, {"@idServico", Int}, {"@vlServico", qrv::db::sig::Money}, {"@vlPago", qrv::db::sig::Money}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Rewrites the value and the paid value of one service of an invoice. Raises an error when the
    // invoice has no such service or a value is negative. @Retorno 1.
    if (c.money("@vlServico").isNegative() || c.money("@vlPago").isNegative())
        RecusaNoAcordoDoPlano("valor de serviço negativo");
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE cntServicoFatura SET vlServico = :v, vlPago = :p WHERE idFatura = :f AND idServico = :s"));
    q.bind(QStringLiteral("v"), QVariant::fromValue(c.money("@vlServico")))
        .bind(QStringLiteral("p"), c.isNull("@vlPago") ? QVariant() : QVariant::fromValue(c.money("@vlPago")))
        .bind(QStringLiteral("f"), c.value("@idFatura"))
        .bind(QStringLiteral("s"), c.value("@idServico"));
    if (q.exec() != 1) RecusaNoAcordoDoPlano("serviço da fatura inexistente");
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPUcntContrato_Acordo",
              {{"@idContrato", Int},
               {"@idStatus", Int},
               {"@idFuncionario", Int},
               {"@dtCarencia", DateTime},
               {"@idTipoContrato", Int},
               {"@nmLoginConectado", Str, In, 50}},
              [](ProcCall& c) {
    // Writes the status, employee, waiting date and contract type an agreement's event gives the
    // contract. Locks the contract; raises an error when it does not exist.
    Query trava(c.con);
    if (!qrv::db::lockRow(trava, QStringLiteral("cntContrato"), QStringLiteral("idContrato"), c.value("@idContrato"),
                          QStringLiteral("idContrato")))
        RecusaNoAcordoDoPlano("contrato do acordo inexistente");
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE cntContrato SET idStatus = :st, idFuncionario = :func, dtCarencia = :car, idTipo = :tipo "
                            "WHERE idContrato = :c"));
    q.bind(QStringLiteral("st"), c.value("@idStatus"))
        .bind(QStringLiteral("func"), c.value("@idFuncionario"))
        .bind(QStringLiteral("car"), c.value("@dtCarencia"))
        .bind(QStringLiteral("tipo"), c.value("@idTipoContrato"))
        .bind(QStringLiteral("c"), c.value("@idContrato"))
        .exec();
});

QRV_PROCEDURE("SPUcntDependente",
              {{"@idContrato", Int},
               {"@idPessoa", Int},
               {"@sqDependente", Int},
               {"@dtInclusao", DateTime},
               {"@idParentesco", Int},
               {"@flAdicional", Bool},
               {"@dtCarencia", DateTime}},
              [](ProcCall& c) {
    // Rewrites the dependant @idPessoa of the contract with the values given. Raises an error when
    // the contract has no such dependant.
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE cntDependente SET sqDependente = :sq, dtInclusao = :inc, idParentesco = :par, "
                            "flAdicional = :adic, dtCarencia = :car WHERE idContrato = :c AND idPessoa = :p"));
    q.bind(QStringLiteral("sq"), c.value("@sqDependente"))
        .bind(QStringLiteral("inc"), c.value("@dtInclusao"))
        .bind(QStringLiteral("par"), c.value("@idParentesco"))
        .bind(QStringLiteral("adic"), c.flag("@flAdicional") ? 1 : 0)
        .bind(QStringLiteral("car"), c.value("@dtCarencia"))
        .bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("p"), c.value("@idPessoa"));
    if (q.exec() < 1) RecusaNoAcordoDoPlano("dependente do contrato inexistente");
});

QRV_PROCEDURE("SPUtbgPessoaTelefoneAcordo",
              {{"@idPessoa", Int}, {"@cdTelefones", Str, In, 200}, {"@nmUsuarioConectado", Str, In, 50}},
              [](ProcCall& c) {
    // Writes the person's phones (empty: none). Raises an error when the person does not exist.
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE tbgPessoa SET cdTelefones = :t WHERE idPessoa = :p"));
    const QString telefones = c.str("@cdTelefones").trimmed().left(200);
    q.bind(QStringLiteral("t"), telefones.isEmpty() ? QVariant() : QVariant(telefones))
        .bind(QStringLiteral("p"), c.value("@idPessoa"));
    if (q.exec() != 1) RecusaNoAcordoDoPlano("pessoa inexistente");
});

}  // namespace
