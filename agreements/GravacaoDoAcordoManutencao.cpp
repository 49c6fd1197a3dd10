/*
 * Writes a maintenance agreement as one unit and, separately, makes its payment slips.
 * GravaAcordoManutencao locks and checks the invoices, then the contract, inserts the agreement,
 * and uses the key it gets back to attach each arranged invoice; a refusal or a database error
 * ends in the same catch, which rolls back and fills the error text. GeraBoletosDoAcordo works on
 * invoices that are already saved, so it is to be called after a successful save, with the same
 * rows.
 */
#include "agreements/GravacaoDoAcordoManutencao.h"

#include "agreements/FaturaEmAcordoAtivo.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "records/qrvContrato.h"
#include "records/qrvHistorico.h"

#include <QSet>
#include <stdexcept>

namespace qrv::acordos {

namespace {

constexpr int kTipoAcordoManutencao = 1;

// A key of 0 stands for "none" in AcordoManutencao and has to reach the procedure as NULL, not as
// a key 0.
QVariant ChaveOuNulo(int chave) { return chave > 0 ? QVariant(chave) : QVariant(); }

// The year of a reference "MM/YYYY" (0 when the text holds none).
int AnoDaReferencia(const QString& referencia) { return referencia.mid(3, 4).toInt(); }

// Marks the refusals raised here on purpose. The catch in GravaAcordoManutencao tells them from
// other exceptions by this type and shows their text without the general error heading.
struct FalhaDaGravacao : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

int AcordoAtivoDoContrato(qrv::db::Connection& con, int idContrato) {
    qrv::db::Query q(con);
    // MIN without a match still returns one row, holding NULL, which reads as 0; with several
    // active agreements the lowest key is returned.
    q.setSql(QStringLiteral("SELECT MIN(idAcordo) AS idAcordo FROM qrvAcordo WHERE idContrato = :c AND idStatusAcordo = :ativo"));
    q.bind(QStringLiteral("c"), idContrato).bind(QStringLiteral("ativo"), kStatusAcordoAtivo).open();
    return q.asInteger(QStringLiteral("idAcordo"));
}

ResultadoDoAcordo GravaAcordoManutencao(qrv::db::Connection& con, const AcordoManutencao& acordo) {
    ResultadoDoAcordo r;
    qrv::db::Transaction transacao(con);
    try {
        // Another workstation may have made an agreement for this contract, maybe over some of these
        // invoices, since this one chose it: the invoices, then the contract, are locked now and
        // looked at again (in the order a cancellation takes them, so the two never wait on each
        // other in turn).
        QList<int> faturas;
        for (const LinhaDoArranjo& linha : acordo.linhas) faturas << linha.idFatura;
        // This must come before the first insert, as the rows written below would make these same
        // invoices count as held by an active agreement.
        if (const auto tomada = TravaEProcuraFaturaEmAcordo(con, faturas))
            throw FalhaDaGravacao(RecusaPorAcordoAtivo(*tomada).toStdString());
        qrv::db::Query contrato(con);
        qrv::registros::contratos::TravaContrato(contrato, acordo.idContrato, QStringLiteral("idContrato"));
        // The check is made after the contract is locked, so that a save waiting on that lock sees
        // the agreement the other one has just committed. It also has to precede the insert, or it
        // would find the new agreement itself.
        if (AcordoAtivoDoContrato(con, acordo.idContrato) > 0)
            throw FalhaDaGravacao((kRecusaContratoComAcordoAtivo + QStringLiteral("\nNada foi gravado.")).toStdString());

        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvAcordo2"));
        sp.setValue(QStringLiteral("@dtAcordo"), QDateTime(acordo.dtAcordo, QTime()))
            .setValue(QStringLiteral("@dsAcordo"), acordo.dsAcordo)
            .setValue(QStringLiteral("@idContrato"), acordo.idContrato)
            .setValue(QStringLiteral("@idConsultor"), ChaveOuNulo(acordo.idConsultor))
            .setValue(QStringLiteral("@idStatusAcordo"), kStatusAcordoAtivo)
            .setValue(QStringLiteral("@idUsuarioCadastro"), acordo.idUsuarioCadastro)
            .setValue(QStringLiteral("@idVenda"), QVariant())
            .setValue(QStringLiteral("@idGerente"), ChaveOuNulo(acordo.idGerente))
            .setValue(QStringLiteral("@idStatusAnterior"), acordo.idStatusAnterior)
            .setValue(QStringLiteral("@flTerceirizada"), acordo.flTerceirizada)
            .setValue(QStringLiteral("@idTipoAcordo"), kTipoAcordoManutencao);
        sp.execProc();
        // The procedure reports a refusal through @Retorno instead of an exception, so any value
        // but 1 is turned into one here to reach the rollback.
        if (sp.asInteger(QStringLiteral("@Retorno")) != 1)
            throw FalhaDaGravacao("Tentativa de Gravar Acordo falhou!");
        r.idAcordo = sp.asInteger(QStringLiteral("@idAcordo"));

        // The years already handled in this save: twelve references of 2025 and one of 2026 call
        // SPDqrvFaturaCarneAnual twice, not thirteen times.
        QSet<int> anos;
        for (const LinhaDoArranjo& linha : acordo.linhas) {
            qrv::db::StoredProc fa(con, QStringLiteral("SPIqrvFaturaAcordo"));
            // The cancel date is 72 hours after the new due date: an invoice due on 10/02 at
            // midnight gets 13/02.
            fa.setValue(QStringLiteral("@idFatura"), linha.idFatura)
                .setValue(QStringLiteral("@idAcordo"), r.idAcordo)
                .setValue(QStringLiteral("@vlFatura"), QVariant::fromValue(linha.vlFatura))
                .setValue(QStringLiteral("@dtVencimento"), QDateTime(linha.dtVencimento, QTime()))
                .setValue(QStringLiteral("@dtCancela"), QDateTime(linha.dtVencimento, QTime()).addSecs(72 * 3600));
            fa.execProc();
            // One refused invoice undoes the agreement and the invoices attached before it,
            // because the exception leaves the loop before the commit.
            if (fa.asInteger(QStringLiteral("@Retorno")) != 1)
                throw FalhaDaGravacao(QStringLiteral("A fatura %1 não pôde entrar no acordo: ela não está mais em aberto.")
                                          .arg(linha.cdReferencia)
                                          .toStdString());
            const int ano = AnoDaReferencia(linha.cdReferencia);
            // A reference without a readable year gives 0 and removes no annual installment.
            if (ano > 0 && !anos.contains(ano)) {
                anos.insert(ano);
                qrv::db::StoredProc carne(con, QStringLiteral("SPDqrvFaturaCarneAnual"));
                carne.setValue(QStringLiteral("@nnAno"), ano)
                    .setValue(QStringLiteral("@idContrato"), acordo.idContrato)
                    .setValue(QStringLiteral("@nmLoginConectado"), acordo.nmLogin);
                carne.execProc();
            }
        }
        // The history row belongs to the same transaction, so it exists only if the agreement
        // does. It is signed by the logged-in user, who can differ from idUsuarioCadastro.
        qrv::registros::contratos::GravaHistoricoContrato(con, acordo.idContrato, acordo.idUsuarioLogado,
                                               qrv::registros::contratos::kOperacaoInclusao, kHistoricoAcordoManutencao);
        transacao.commit();
        r.gravado = true;
    } catch (const std::exception& e) {
        r.gravado = false;
        // The key may have been set before a later step failed; it is cleared so that no caller
        // uses an agreement that was rolled back.
        r.idAcordo = 0;
        r.erro = transacao.rollbackAndTell(
            dynamic_cast<const FalhaDaGravacao*>(&e)
                ? QString::fromStdString(e.what())
                : QStringLiteral("Ocorreu um Erro ao Gravar o Acordo! Nada foi gravado.\n") + QString::fromUtf8(e.what()));
    }
    return r;
}

QStringList GeraBoletosDoAcordo(const PagadorDoAcordo& pagador, const QList<LinhaDoArranjo>& linhas) {
    QStringList falhas;
    const QString prefixo = qrv::boleto::PrefixoBradescoQuorvanel(pagador.idEmpresa);
    for (const LinhaDoArranjo& linha : linhas) {
        // A fresh text for each invoice keeps one failure's reason out of the next. A failure is
        // noted and the loop goes on, so the other invoices still get their slips.
        QString erro;
        if (!qrv::boleto::GeraBoletoBradescoQuorvanel(linha.idFatura, pagador.idLogradouro, pagador.flPessoaFisica,
                                                      pagador.nmSacado, pagador.cdDocumento, pagador.nnEndereco,
                                                      pagador.idFilial, prefixo, Money(), QDate(), erro))
            falhas << linha.cdReferencia + QStringLiteral(": ") + erro;
    }
    return falhas;
}

bool TemParametrosDeBoletoDaEmpresa(qrv::db::Connection& con, int idEmpresa) {
    // The separator is part of the comparison: the prefix of company 1 followed by " - " does not
    // match the names of company 12.
    const QString prefixo = qrv::boleto::PrefixoBradescoQuorvanel(idEmpresa) + QStringLiteral(" - ");
    qrv::db::Query q(con);
    // Comparing the first n characters, with n the prefix length, avoids LIKE, where "%" or "_" in
    // a name would act as wildcards.
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM cntParametro WHERE SUBSTR(nmParametro, 1, :n) = :p"));
    q.bind(QStringLiteral("n"), prefixo.size()).bind(QStringLiteral("p"), prefixo).open();
    return q.asInteger(QStringLiteral("n")) > 0;
}

}  // namespace qrv::acordos
