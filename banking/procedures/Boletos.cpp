// The slip procedures of the classic routes and the cemetery's own Bradesco account, one body each,
// registered for every route that has them (RotasDeBoleto: the route's procedure prefix P):
//   SPIP_nnNossoNumero    creates the slip row of an invoice and hands out its key and its number
//   SPUP                  writes every field of the slip (SPUbraBoletoQuorvanel2 for the own account,
//                         which adds the discount and its limit date)
//   SPIPArquivoRemessa    queues a movement;  SPDPArquivoRemessa deletes one;  SPDP deletes a slip
// and the procedures of every route, which reach the route's tables by @idBanco:
//   SPI_BoletoArquivoRemessa, SPD_BoletoArquivoRemessa, SPD_Boleto, SPU_Boleto_flImpresso.
// They fail only by raising an error; @Retorno is written for callers that read it, never needed.
//
// Every slip insert (SPIP_nnNossoNumero, SPIfinBoleto) locks the invoice's row for the rest of the
// caller's transaction and re-checks under that lock that the invoice is still open (neither paid nor
// deleted by another workstation since the caller's list was read) and has no live slip in any route's
// table (vwBoletoUnificado, not cancelled): two workstations listing the same installments without a
// slip, or a retry from a window read before the first slip was committed, get one slip, and the
// other is refused before it takes a number or reaches a bank.
#include "banking/RotasDeBoleto.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"
#include "records/cntFatura.h"

using qrv::boleto::RotaDeBoleto;
using qrv::db::Connection;
using qrv::db::DbError;
using qrv::db::ProcCall;
using qrv::db::ProcRegistry;
using qrv::db::Query;
using qrv::db::Signature;
using namespace qrv::db::sig;

namespace {

// The route of @idBanco; an identifier that is no route is an error, never a table of another.
const RotaDeBoleto& rotaDe(const ProcCall& c) {
    const RotaDeBoleto* rota = qrv::boleto::RotaPorId(c.integer("@idBanco"));
    if (!rota) throw DbError(QStringLiteral("Banco %1 sem tabela de boletos.").arg(c.integer("@idBanco")));
    return *rota;
}

// The next number of the counter `contador` (a route's, RotaDeBoleto::contadorDosNumeros, or a REST
// account's), taken by updating its numbering row: the row stays locked until the caller's transaction
// ends, and a rollback gives the number back.
qint64 proximoNossoNumero(Connection& con, const QString& contador) {
    Query cria(con);
    cria.setSql(QStringLiteral("INSERT INTO sysNumeracaoBoleto (nmTabela, nnUltimoNossoNumero) VALUES (:t, 0) "
                               "ON CONFLICT (nmTabela) DO NOTHING"));
    cria.bind(QStringLiteral("t"), contador).exec();
    Query q(con);
    q.setSql(QStringLiteral("UPDATE sysNumeracaoBoleto SET nnUltimoNossoNumero = nnUltimoNossoNumero + 1 "
                            "WHERE nmTabela = :t RETURNING nnUltimoNossoNumero"));
    q.bind(QStringLiteral("t"), contador).open();
    return q.asLargeInt(QStringLiteral("nnUltimoNossoNumero"));
}

// Locks the invoice and refuses a slip to one that was paid (or waived) or deleted meanwhile, whatever
// the caller's list showed, and a second live slip (one of any route that was not cancelled).
void exigeFaturaSemBoletoVivo(Connection& con, int idFatura) {
    const auto estado = qrv::registros::faturas::TravaFatura(con, idFatura);
    if (!estado) throw DbError(QStringLiteral("Fatura %1 não encontrada: o boleto não foi gerado.").arg(idFatura));
    if (estado->excluida) throw DbError(QStringLiteral("Esta parcela foi excluída: o boleto não foi gerado."));
    if (estado->paga) throw DbError(QStringLiteral("Esta parcela já foi paga ou dispensada: o boleto não foi gerado."));
    Query vivo(con);
    vivo.setSql(QStringLiteral("SELECT nnNossoNumero, BancoBoleto FROM vwBoletoUnificado WHERE idFatura = :f AND flCancelado = 0 "
                               "ORDER BY dtEmissao DESC, idBoleto DESC LIMIT 1"));
    vivo.bind(QStringLiteral("f"), idFatura).open();
    if (vivo.isEmpty()) return;
    throw DbError(QStringLiteral("Esta parcela já tem o boleto %1 (%2), que não foi cancelado. Você deve Cancelar o boleto "
                                 "existente para poder gerar um novo.")
                      .arg(vivo.asString(QStringLiteral("nnNossoNumero")).trimmed(),
                           vivo.asString(QStringLiteral("BancoBoleto")).trimmed()));
}

void criaBoleto(ProcCall& c, const RotaDeBoleto& rota) {
    if (c.isNull("@idFatura")) throw DbError(QStringLiteral("Informe a fatura do boleto."));
    exigeFaturaSemBoletoVivo(c.con, c.integer("@idFatura"));
    const QString tabela = rota.tabela;
    const QString numero = QString::number(proximoNossoNumero(c.con, rota.contadorDosNumeros()));
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO %1 (idFatura, nnNossoNumero) VALUES (:f, :n) RETURNING idBoleto").arg(tabela));
    q.bind(QStringLiteral("f"), c.integer("@idFatura")).bind(QStringLiteral("n"), numero).open();
    c.setOutput("@idBoleto", q.asInteger(QStringLiteral("idBoleto")));
    c.setOutput("@nnNossoNumero", numero);
    c.setOutput("@Retorno", 1);
}

Signature assinaturaDaGravacao(bool comDesconto) {
    Signature s{{"@idBoleto", Int, In}};
    qrv::registros::AcrescentaParametros(s, qrv::boleto::ColunasDoBoleto(comDesconto));
    s.push_back({"@Retorno", Int, InOut});
    return s;
}

void gravaBoleto(ProcCall& c, const QString& tabela, bool comDesconto, int idBoleto) {
    const qrv::registros::Linha linha = qrv::registros::LinhaDaChamada(c, qrv::boleto::ColunasDoBoleto(comDesconto));
    if (qrv::registros::AlteraLinha(c.con, tabela, linha, QStringLiteral("idBoleto"), idBoleto) == 0)
        throw DbError(QStringLiteral("Boleto %1 não encontrado.").arg(idBoleto));
    c.setOutput("@Retorno", 1);
}

void incluiMovimento(ProcCall& c, const QString& tabela) {
    const QString movimento = c.str("@cdMovimento").trimmed();
    if (movimento.isEmpty()) throw DbError(QStringLiteral("Informe o código do movimento do boleto."));
    Query existe(c.con);
    existe.setSql(QStringLiteral("SELECT idBoleto FROM %1 WHERE idBoleto = :b").arg(tabela));
    existe.bind(QStringLiteral("b"), c.integer("@idBoleto")).open();
    if (existe.isEmpty()) throw DbError(QStringLiteral("Boleto %1 não encontrado.").arg(c.integer("@idBoleto")));
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO %1ArquivoRemessa (idBoleto, idArquivoRemessa, cdMovimento, dtMovimento, "
                            "idUsuarioMovimento) VALUES (:b, :a, :m, :d, :u) RETURNING idBoletoArquivoRemessa")
                 .arg(tabela));
    q.bind(QStringLiteral("b"), c.integer("@idBoleto"))
        .bind(QStringLiteral("a"), c.value("@idArquivoRemessa"))
        .bind(QStringLiteral("m"), movimento)
        .bind(QStringLiteral("d"), c.isNull("@dtMovimento") ? QVariant() : QVariant(c.dateTime("@dtMovimento")))
        .bind(QStringLiteral("u"), c.value("@idUsuarioMovimento"));
    q.open();
    c.setOutput("@idBoletoArquivoRemessa", q.asInteger(QStringLiteral("idBoletoArquivoRemessa")));
    c.setOutput("@Retorno", 1);
}

// Rewrites one movement of a slip (the online registration that did not happen goes back to a file).
void alteraMovimento(ProcCall& c, const QString& tabela) {
    const QString movimento = c.str("@cdMovimento").trimmed();
    if (movimento.isEmpty()) throw DbError(QStringLiteral("Informe o código do movimento do boleto."));
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE %1ArquivoRemessa SET idArquivoRemessa = :a, cdMovimento = :m, dtMovimento = :d, "
                            "idUsuarioMovimento = :u WHERE idBoletoArquivoRemessa = :id AND idBoleto = :b")
                 .arg(tabela));
    q.bind(QStringLiteral("a"), c.value("@idArquivoRemessa"))
        .bind(QStringLiteral("m"), movimento)
        .bind(QStringLiteral("d"), c.isNull("@dtMovimento") ? QVariant() : QVariant(c.dateTime("@dtMovimento")))
        .bind(QStringLiteral("u"), c.value("@idUsuarioMovimento"))
        .bind(QStringLiteral("id"), c.integer("@idBoletoArquivoRemessa"))
        .bind(QStringLiteral("b"), c.integer("@idBoleto"));
    if (q.exec() == 0)
        throw DbError(QStringLiteral("Movimento %1 do boleto %2 não encontrado.")
                          .arg(c.integer("@idBoletoArquivoRemessa"))
                          .arg(c.integer("@idBoleto")));
    c.setOutput("@Retorno", 1);
}

void excluiMovimento(ProcCall& c, const QString& tabela) {
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM %1ArquivoRemessa WHERE idBoletoArquivoRemessa = :id").arg(tabela));
    q.bind(QStringLiteral("id"), c.integer("@idBoletoArquivoRemessa")).exec();
    c.setOutput("@Retorno", 1);
}

// A slip goes only without movements: one the bank may know is cancelled, never deleted.
void excluiBoleto(ProcCall& c, const QString& tabela) {
    const int id = c.integer("@idBoleto");
    Query mov(c.con);
    mov.setSql(QStringLiteral("SELECT COUNT(*) AS Qtd FROM %1ArquivoRemessa WHERE idBoleto = :b").arg(tabela));
    mov.bind(QStringLiteral("b"), id).open();
    if (mov.asInteger(QStringLiteral("Qtd")) > 0)
        throw DbError(QStringLiteral("O boleto %1 tem movimentos de remessa e não pode ser excluído.").arg(id));
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM %1 WHERE idBoleto = :b").arg(tabela));
    q.bind(QStringLiteral("b"), id).exec();
    c.setOutput("@Retorno", 1);
}

// The procedures of one route's own prefix.
bool registraRota(const RotaDeBoleto& r) {
    const QString p = r.prefixoDosProcedimentos;
    const QString t = r.tabela;
    const bool proprio = r.gerador == qrv::boleto::Gerador::Proprio;
    ProcRegistry::add(QStringLiteral("SPI%1_nnNossoNumero").arg(p),
                      {{"@idBoleto", Int, InOut}, {"@nnNossoNumero", Str, InOut, 12}, {"@idFatura", Int, In},
                       {"@Retorno", Int, InOut}},
                      [&r](ProcCall& c) { criaBoleto(c, r); });
    ProcRegistry::add(proprio ? QStringLiteral("SPU%12").arg(p) : QStringLiteral("SPU%1").arg(p),
                      assinaturaDaGravacao(proprio), [t, proprio](ProcCall& c) { gravaBoleto(c, t, proprio, c.integer("@idBoleto")); });
    ProcRegistry::add(QStringLiteral("SPI%1ArquivoRemessa").arg(p),
                      {{"@idBoletoArquivoRemessa", Int, InOut}, {"@idBoleto", Int, In}, {"@idArquivoRemessa", Int, In},
                       {"@cdMovimento", Str, In, 2}, {"@dtMovimento", DateTime, In}, {"@idUsuarioMovimento", Int, In},
                       {"@Retorno", Int, InOut}},
                      [t](ProcCall& c) { incluiMovimento(c, t); });
    ProcRegistry::add(QStringLiteral("SPD%1ArquivoRemessa").arg(p),
                      {{"@idBoletoArquivoRemessa", Int, In}, {"@Retorno", Int, InOut}},
                      [t](ProcCall& c) { excluiMovimento(c, t); });
    ProcRegistry::add(QStringLiteral("SPD%1").arg(p), {{"@idBoleto", Int, In}, {"@Retorno", Int, InOut}},
                      [t](ProcCall& c) { excluiBoleto(c, t); });
    return true;
}

bool registraRotas() {
    for (const RotaDeBoleto& r : qrv::boleto::RotasDeBoleto())
        if (!r.prefixoDosProcedimentos.isEmpty()) registraRota(r);
    return true;
}
[[maybe_unused]] const bool kRotasRegistradas = registraRotas();

}  // namespace

QRV_PROCEDURE("SPI_BoletoArquivoRemessa",
              {{"@idBoletoArquivoRemessa", Int, InOut}, {"@idBanco", Int, In}, {"@idContaBancaria", Int, In},
               {"@idBoleto", Int, In}, {"@idArquivoRemessa", Int, In}, {"@cdMovimento", Str, In, 2},
               {"@dtMovimento", DateTime, In}, {"@idUsuarioMovimento", Int, In}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) { incluiMovimento(c, rotaDe(c).tabela); });

QRV_PROCEDURE("SPD_BoletoArquivoRemessa",
              {{"@idBanco", Int, In}, {"@idContaBancaria", Int, In}, {"@idBoletoArquivoRemessa", Int, In},
               {"@Retorno", Int, InOut}},
              [](ProcCall& c) { excluiMovimento(c, rotaDe(c).tabela); });

QRV_PROCEDURE("SPD_Boleto",
              {{"@idBanco", Int, In}, {"@idContaBancaria", Int, In}, {"@idBoleto", Int, In}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) { excluiBoleto(c, rotaDe(c).tabela); });

QRV_PROCEDURE("SPU_Boleto_flImpresso",
              {{"@idBanco", Int, In}, {"@idContaBancaria", Int, In}, {"@idBoleto", Int, In}, {"@flImpresso", Bool, In},
               {"@Retorno", Int, InOut}},
              [](ProcCall& c) {
                  Query q(c.con);
                  q.setSql(QStringLiteral("UPDATE %1 SET flImpresso = :i WHERE idBoleto = :b").arg(rotaDe(c).tabela));
                  q.bind(QStringLiteral("i"), c.flag("@flImpresso") ? 1 : 0).bind(QStringLiteral("b"), c.integer("@idBoleto"));
                  if (q.exec() == 0)
                      throw DbError(QStringLiteral("Boleto %1 não encontrado.").arg(c.integer("@idBoleto")));
                  c.setOutput("@Retorno", 1);
              });

// The REST routes' shared slip table: the slip row with its route and account, written whole.
namespace {
const QString kTabelaDosBancosRest = QStringLiteral("finBoleto");

Signature assinaturaDoBoletoRest() {
    Signature s{{"@idBoleto", Int, InOut}, {"@idBanco", Int, In}, {"@idContaBancaria", Int, In}};
    qrv::registros::AcrescentaParametros(s, qrv::boleto::ColunasDoBoleto(false));
    s.push_back({"@Retorno", Int, InOut});
    return s;
}

Signature assinaturaDaAlteracaoDoMovimento() {
    return {{"@idBoletoArquivoRemessa", Int, In}, {"@idBoleto", Int, In}, {"@idArquivoRemessa", Int, In},
            {"@cdMovimento", Str, In, 2}, {"@dtMovimento", DateTime, In}, {"@idUsuarioMovimento", Int, In},
            {"@Retorno", Int, InOut}};
}
}  // namespace

// The next slip number of one REST account: each account numbers its slips on its own.
QRV_PROCEDURE("SPfinContaBancaria_nnNossoNumero",
              {{"@idContaBancaria", Int, In}, {"@nnNossoNumero", Str, InOut, 30}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) {
                  const QString sequencia =
                      QStringLiteral("SEQ_nnNossoNumero_idContaBancaria%1").arg(c.integer("@idContaBancaria"));
                  c.setOutput("@nnNossoNumero", QString::number(proximoNossoNumero(c.con, sequencia)));
                  c.setOutput("@Retorno", 1);
              });

QRV_PROCEDURE("SPIfinBoleto", assinaturaDoBoletoRest(), [](ProcCall& c) {
    if (c.isNull("@idFatura")) throw DbError(QStringLiteral("Informe a fatura do boleto."));
    exigeFaturaSemBoletoVivo(c.con, c.integer("@idFatura"));
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO %1 (idFatura, idBanco, idContaBancaria) VALUES (:f, :b, :c) RETURNING idBoleto")
                 .arg(kTabelaDosBancosRest));
    q.bind(QStringLiteral("f"), c.integer("@idFatura"))
        .bind(QStringLiteral("b"), c.integer("@idBanco"))
        .bind(QStringLiteral("c"), c.value("@idContaBancaria"))
        .open();
    const int id = q.asInteger(QStringLiteral("idBoleto"));
    gravaBoleto(c, kTabelaDosBancosRest, false, id);
    c.setOutput("@idBoleto", id);
});

QRV_PROCEDURE("SPIfinBoletoArquivoRemessa",
              {{"@idBoletoArquivoRemessa", Int, InOut}, {"@idBoleto", Int, In}, {"@idArquivoRemessa", Int, In},
               {"@cdMovimento", Str, In, 2}, {"@dtMovimento", DateTime, In}, {"@idUsuarioMovimento", Int, In},
               {"@Retorno", Int, InOut}},
              [](ProcCall& c) { incluiMovimento(c, kTabelaDosBancosRest); });

QRV_PROCEDURE("SPUfinBoletoArquivoRemessa", assinaturaDaAlteracaoDoMovimento(),
              [](ProcCall& c) { alteraMovimento(c, kTabelaDosBancosRest); });

QRV_PROCEDURE("SPUitauBoletoArquivoRemessa", assinaturaDaAlteracaoDoMovimento(),
              [](ProcCall& c) { alteraMovimento(c, QStringLiteral("itauBoleto")); });
