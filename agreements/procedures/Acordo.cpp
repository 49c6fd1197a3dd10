// SPIqrvAcordo2, SPIqrvFaturaAcordo: a debt agreement (qrvAcordo) and the invoices it takes
// (qrvFaturaAcordo), written by the maintenance-fee and the sale-installment agreement windows.
#include "agreements/FaturaEmAcordoAtivo.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::registros::ExisteLinha;
using namespace qrv::db::sig;

namespace {

constexpr int kPrimeiroTipoDeAcordo = 1;  // the maintenance-fee agreement
constexpr int kUltimoTipoDeAcordo = 6;    // the last sale-installment kind

QRV_PROCEDURE("SPIqrvAcordo2",
              {{"@idAcordo", Int, Out},
               {"@dtAcordo", DateTime},
               {"@dsAcordo", Str, In, 100},
               {"@idContrato", Int},
               {"@idConsultor", Int},
               {"@idStatusAcordo", Int},
               {"@idUsuarioCadastro", Int},
               {"@idVenda", Int},
               {"@idGerente", Int},
               {"@idStatusAnterior", Int},
               {"@flTerceirizada", Bool},
               {"@idTipoAcordo", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Inserts the agreement with the server's time as its registration date. Writes nothing and
    // returns @Retorno 0 when neither an existing contract nor an existing sale is given, when the
    // kind is unknown or the status is not one of qrvStatusAcordo; else the new key and @Retorno 1.
    const bool temContrato = ExisteLinha(
        c.con, QStringLiteral("SELECT 1 FROM qrvContrato WHERE idContrato = :id"), c.value("@idContrato"));
    const bool temVenda = ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvVenda WHERE idVenda = :id"), c.value("@idVenda"));
    const int tipo = c.integer("@idTipoAcordo");
    const bool statusValido = ExisteLinha(
        c.con, QStringLiteral("SELECT 1 FROM qrvStatusAcordo WHERE idStatusAcordo = :id"), c.value("@idStatusAcordo"));
    if (!(temContrato || temVenda) || tipo < kPrimeiroTipoDeAcordo || tipo > kUltimoTipoDeAcordo || !statusValido) {
        c.setOutput("@idAcordo", QVariant());
        c.setOutput("@Retorno", 0);
        return;
    }
    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO qrvAcordo (dtAcordo, dsAcordo, idContrato, idConsultor, idStatusAcordo, idUsuarioCadastra, "
        "idVenda, idGerente, idStatusAnterior, flTerceirizada, idTipoAcordo, dtCadastro) "
        "VALUES (:dt, :ds, :c, :cons, :st, :u, :v, :g, :ant, :terc, :tipo, GETDATE()) RETURNING idAcordo"));
    q.bind(QStringLiteral("dt"), c.value("@dtAcordo"))
        .bind(QStringLiteral("ds"), c.str("@dsAcordo").left(100))
        .bind(QStringLiteral("c"), temContrato ? c.value("@idContrato") : QVariant())
        .bind(QStringLiteral("cons"), c.value("@idConsultor"))
        .bind(QStringLiteral("st"), c.value("@idStatusAcordo"))
        .bind(QStringLiteral("u"), c.value("@idUsuarioCadastro"))
        .bind(QStringLiteral("v"), temVenda ? c.value("@idVenda") : QVariant())
        .bind(QStringLiteral("g"), c.value("@idGerente"))
        .bind(QStringLiteral("ant"), c.value("@idStatusAnterior"))
        .bind(QStringLiteral("terc"), c.flag("@flTerceirizada") ? 1 : 0)
        .bind(QStringLiteral("tipo"), tipo)
        .open();
    c.setOutput("@idAcordo", q.asInteger(QStringLiteral("idAcordo")));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIqrvFaturaAcordo",
              {{"@idFaturaAcordo", Int, Out},
               {"@idFatura", Int},
               {"@idAcordo", Int},
               {"@vlFatura", qrv::db::sig::Money},
               {"@dtVencimento", DateTime},
               {"@dtCancela", DateTime},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Links the invoice to the agreement with its new value and due dates and makes the agreement
    // the invoice's current one (cntFatura.idAcordo), so every read through the agreement views
    // sees the new due date and value. Locks the invoice; writes nothing and returns @Retorno 0
    // when the invoice is missing, deleted or paid, when another active agreement holds it, or when
    // the agreement is missing or not active.
    Query f(c.con);
    const bool faturaLivre = qrv::db::lockRow(f, QStringLiteral("cntFatura"), QStringLiteral("idFatura"),
                                              c.value("@idFatura"), QStringLiteral("flExcluida, dtPago")) &&
                             f.asInteger(QStringLiteral("flExcluida")) == 0 &&
                             f.value(QStringLiteral("dtPago")).isNull() &&
                             qrv::acordos::AcordoAtivoDaFatura(c.con, c.integer("@idFatura"), c.integer("@idAcordo")) == 0;
    const bool acordoAtivo = ExisteLinha(
        c.con, QStringLiteral("SELECT 1 FROM qrvAcordo WHERE idAcordo = :id AND idStatusAcordo = 1"),
        c.value("@idAcordo"));
    if (!faturaLivre || !acordoAtivo) {
        c.setOutput("@idFaturaAcordo", QVariant());
        c.setOutput("@Retorno", 0);
        return;
    }
    Query i(c.con);
    i.setSql(QStringLiteral("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento, dtCancela) "
                            "VALUES (:f, :a, :v, :d, :x) RETURNING idFaturaAcordo"));
    i.bind(QStringLiteral("f"), c.value("@idFatura"))
        .bind(QStringLiteral("a"), c.value("@idAcordo"))
        .bind(QStringLiteral("v"), QVariant::fromValue(c.money("@vlFatura").rounded(2)))
        .bind(QStringLiteral("d"), c.value("@dtVencimento"))
        .bind(QStringLiteral("x"), c.value("@dtCancela"))
        .open();
    const int id = i.asInteger(QStringLiteral("idFaturaAcordo"));
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET idAcordo = :a WHERE idFatura = :f"));
    u.bind(QStringLiteral("a"), c.value("@idAcordo")).bind(QStringLiteral("f"), c.value("@idFatura")).exec();
    c.setOutput("@idFaturaAcordo", id);
    c.setOutput("@Retorno", 1);
});

}  // namespace
