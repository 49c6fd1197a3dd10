// SPIqrvContrato2, SPUqrvContrato2, SPDqrvContrato: the concession contract record (qrvContrato).
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"
#include "records/qrvContrato.h"

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::db::Signature;
using namespace qrv::db::sig;
using qrv::registros::ExisteLinha;

namespace qrv::registros::contratos {

namespace {

using qrv::registros::Coluna;

// The record's columns, listed once by the record.
const std::vector<Coluna>& colunas() {
    static const std::vector<Coluna> c = qrv::registros::ColunasDosCampos(qrv::registros::contratos::CamposDoContrato());
    return c;
}

Signature assinatura(qrv::db::ParamDir chave) {
    Signature s{{"@idContrato", Int, chave}};
    qrv::registros::AcrescentaParametros(s, colunas());
    s.push_back({QStringLiteral("@Retorno"), Int, Out});
    return s;
}

QVariant valor(const ProcCall& c, const Coluna& col) { return qrv::registros::ValorDaColuna(c, col); }

// What every write needs: a holder, a place, a plan, a residence street, the acquisition date and a
// due day of the month; a plot, when given, that exists and is not held by another contract. The plot
// is checked under its row's lock, kept to the end of the transaction: a second workstation giving
// the same plot waits here and then finds it taken.
bool registroValido(ProcCall& c, int idContrato) {
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM tbgPessoa WHERE idPessoa = :id"), c.value("@idPessoa")) ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvLocal WHERE idLocal = :id"), c.value("@idLocal")) ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvPlanoManutencao WHERE idPlanoManutencao = :id"),
                c.value("@idPlanoManutencao")) ||
        !ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM tbgLogradouro WHERE idLogradouro = :id"), c.value("@idLogradouro")) ||
        c.isNull("@dtAquisicaoJazigo") || c.isNull("@idStatus"))
        return false;
    const int dia = c.integer("@nnDiaVencimento");
    if (dia < 1 || dia > 31) return false;
    if (c.isNull("@idJazigo")) return true;
    Query j(c.con);
    if (!qrv::db::lockRow(j, QStringLiteral("qrvJazigo"), QStringLiteral("idJazigo"), c.value("@idJazigo"),
                          QStringLiteral("idContrato")))
        return false;
    return j.isNull(QStringLiteral("idContrato")) || j.asInteger(QStringLiteral("idContrato")) == idContrato;
}

// The branch of the contract is the branch of its place.
QVariant filialDoLocal(Connection& con, const QVariant& idLocal) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT idFilial FROM qrvLocal WHERE idLocal = :id"));
    q.bind(QStringLiteral("id"), idLocal).open();
    return q.isEmpty() ? QVariant() : q.value(QStringLiteral("idFilial"));
}

// The next contract number. The single numbering row is updated first: its row lock holds a second
// workstation until this transaction ends, and it then reads the number this one took. Numbers
// written by other means (older registers, imports) are skipped over.
int proximoNumero(Connection& con) {
    Query q(con);
    q.setSql(QStringLiteral(
        "UPDATE qrvNumeracaoContrato SET nnUltimoContrato = CASE "
        "WHEN nnUltimoContrato >= (SELECT COALESCE(MAX(cdContrato), 0) FROM qrvContrato) THEN nnUltimoContrato + 1 "
        "ELSE (SELECT COALESCE(MAX(cdContrato), 0) FROM qrvContrato) + 1 END "
        "WHERE idNumeracao = 1 RETURNING nnUltimoContrato"));
    q.open();
    return q.asInteger(QStringLiteral("nnUltimoContrato"));
}

// The plot is held by the contract: a plot it no longer names is released, the one it names taken.
void ligaJazigo(Connection& con, int idContrato, const QVariant& idJazigo) {
    // Plots lent to the contract (qrvJazigoAlugado) are kept by their own commands.
    Query solta(con);
    solta.setSql(QStringLiteral("UPDATE qrvJazigo SET idContrato = NULL WHERE idContrato = :c "
                                "AND idJazigo <> :j AND NOT EXISTS (SELECT 1 FROM qrvJazigoAlugado A "
                                "WHERE A.idJazigo = qrvJazigo.idJazigo AND A.idContrato = :c)"));
    solta.bind(QStringLiteral("c"), idContrato).bind(QStringLiteral("j"), idJazigo.isNull() ? 0 : idJazigo.toInt()).exec();
    if (idJazigo.isNull()) return;
    Query liga(con);
    liga.setSql(QStringLiteral("UPDATE qrvJazigo SET idContrato = :c WHERE idJazigo = :j"));
    liga.bind(QStringLiteral("c"), idContrato).bind(QStringLiteral("j"), idJazigo).exec();
}

QRV_PROCEDURE("SPIqrvContrato2", assinatura(Out), [](ProcCall& c) {
    // Writes a new contract: the next contract number (taken under the numbering row's lock; the
    // @cdContrato passed is ignored), the branch of its place, the payment status "Não Efetivado",
    // the creation date and user; links its plot. Re-checks holder, place, plan, street, dates, due
    // day and that the plot is free. Returns the key in @idContrato and @Retorno (-1: refused).
    if (!registroValido(c, 0)) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvContrato (%1, cdContrato, idFilial, idStatusAdimplencia, dtCadastro, "
                            "idUsuarioCadastro) VALUES (%2, :numero, :filial, "
                            "(SELECT MIN(idStatusAdimplencia) FROM cntStatusAdimplencia), GETDATE(), :usuario) "
                            "RETURNING idContrato")
                 .arg(qrv::registros::NomesDasColunas(colunas()), qrv::registros::ValoresDasColunas(colunas())));
    qrv::registros::LigaColunas(q, colunas(), [&c](const Coluna& col) { return valor(c, col); });
    q.bind(QStringLiteral("numero"), proximoNumero(c.con))
        .bind(QStringLiteral("filial"), filialDoLocal(c.con, c.value("@idLocal")))
        .bind(QStringLiteral("usuario"), c.value("@idUsuario"));
    q.open();
    const int id = q.asInteger(QStringLiteral("idContrato"));
    ligaJazigo(c.con, id, c.value("@idJazigo"));
    c.setOutput("@idContrato", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUqrvContrato2", assinatura(In), [](ProcCall& c) {
    // Rewrites the contract @idContrato (its number stays: @cdContrato is not written), the branch
    // of its place, the change date and user; moves the plot link to the plot it names. Re-checks
    // as the insert does. @Retorno 1, or -1 when refused or the contract no longer exists.
    const int id = c.integer("@idContrato");
    if (!qrv::registros::contratos::ContratoExiste(c.con, id) || !registroValido(c, id))
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvContrato SET %1, idFilial = :filial, dtAlteracao = GETDATE(), "
                            "idUsuarioAlteracao = :usuario WHERE idContrato = :id")
                 .arg(qrv::registros::AtribuicoesDasColunas(colunas())));
    qrv::registros::LigaColunas(q, colunas(), [&c](const Coluna& col) { return valor(c, col); });
    q.bind(QStringLiteral("filial"), filialDoLocal(c.con, c.value("@idLocal")))
        .bind(QStringLiteral("usuario"), c.value("@idUsuario"))
        .bind(QStringLiteral("id"), id);
    if (q.exec() == 0) return c.setOutput("@Retorno", -1);
    ligaJazigo(c.con, id, c.value("@idJazigo"));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPDqrvContrato",
              {{"@idContrato", Int}, {"@idUsuario", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Deletes a cancelled contract without sales, releasing the plots it holds and
    // dropping its messages; its history rows stay. @Retorno 1, or -1 when the contract does not
    // exist, is not cancelled or has sales.
    const QVariant id = c.value("@idContrato");
    if (!ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvContrato WHERE idContrato = :id AND idStatus = ") +
                           QString::number(qrv::registros::chaves::kStatusCancelado), id) ||
        ExisteLinha(c.con, QStringLiteral("SELECT 1 FROM qrvVenda WHERE idContrato = :id"), id))
        return c.setOutput("@Retorno", -1);
    for (const char* sql : {"UPDATE qrvJazigo SET idContrato = NULL WHERE idContrato = :id",
                            "DELETE FROM qrvJazigoAlugado WHERE idContrato = :id",
                            "DELETE FROM qrvMensagem WHERE idContrato = :id",
                            "DELETE FROM qrvContrato WHERE idContrato = :id"}) {
        Query q(c.con);
        q.setSql(QLatin1String(sql));
        q.bind(QStringLiteral("id"), id).exec();
    }
    c.setOutput("@Retorno", 1);
});

}  // namespace

}  // namespace qrv::registros::contratos
