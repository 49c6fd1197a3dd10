/*
 * Works out, saves and undoes a negotiation, in which one new invoice replaces a set of open ones.
 * GravaNegociacao and ExcluiNegociacao each run inside one transaction and turn a refusal or
 * database error into a result the caller reads, rolling back what was done so far. Bank slips are
 * cancelled after the commit, and a slip that could not be cancelled is reported without changing
 * the saved outcome. The remaining functions prepare the input: the discount and its limit, the
 * oldest reference, the check for skipped installments and the holder's data.
 */
#include "agreements/Negociacao.h"
#include "agreements/FaturaEmAcordoAtivo.h"
#include "agreements/ParcelaEmAberto.h"

#include "banking/BoletoUnificado.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/core/DocumentosBr.h"
#include "records/ContratoComTitular.h"
#include "records/cntFatura.h"

#include <stdexcept>

namespace qrv::acordos {

namespace {

constexpr int kTipoFaturaManutencaoNegociada = 10;
constexpr int kParametroDescontoNegociacao = 8842;

// Thrown inside the transactions below, so that a refusal takes the same rollback path as a
// database error.
struct RecusaDaNegociacao : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference "MM/YYYY" as a number that sorts by year, then month (-1 for none).
int OrdemDaReferenciaNegociada(const QString& referencia) {
    // QStringList::value gives an empty string past the end, so a text without a slash fails the
    // number conversion instead of reading out of range.
    const QStringList partes = referencia.trimmed().split(QLatin1Char('/'));
    bool okMes = false, okAno = false;
    const int mes = partes.value(0).toInt(&okMes);
    const int ano = partes.value(1).toInt(&okAno);
    // "12/2023" becomes 202312 and "01/2024" becomes 202401, so the older one is smaller. The
    // month is not checked against 1 to 12.
    return partes.size() == 2 && okMes && okAno ? ano * 100 + mes : -1;
}

// A refusal the clerk reads: the installment it names and why nothing was saved.
struct RecusaDaParcela : RecusaDaNegociacao {
    using RecusaDaNegociacao::RecusaDaNegociacao;
};

// Sets or clears the deleted flag through the procedure and takes a @Retorno other than 1 as a
// refusal, which it throws. It opens no transaction of its own: the caller's rollback is what
// undoes the invoices already marked.
void MarcaExcluidaNaNegociacao(qrv::db::Connection& con, int idFatura, const QString& nmLogin, bool excluida) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPUcntFaturaflExcluida2"));
    sp.setValue(QStringLiteral("@idFatura"), idFatura)
        .setValue(QStringLiteral("@nmLoginConectado"), nmLogin)
        .setValue(QStringLiteral("@flExcluida"), excluida);
    sp.execProc();
    if (sp.asInteger(QStringLiteral("@Retorno")) == 1) return;
    // Clearing the flag happens while a negotiation is being undone, and its refusal is the plain
    // kind; the kind the clerk reads is thrown when setting it.
    if (!excluida)
        throw RecusaDaNegociacao(QStringLiteral("a parcela %1 não está mais em aberto").arg(idFatura).toStdString());
    // The reference and due date are read here, before the throw, because the message names the
    // installment by them and not by its id.
    qrv::db::Query f(con);
    f.setSql(QStringLiteral("SELECT cdReferencia, dtVencimento FROM cntFatura WHERE idFatura = :f"));
    f.bind(QStringLiteral("f"), idFatura).open();
    throw RecusaDaParcela(QStringLiteral("A parcela %1 (vencimento %2) não está mais em aberto: foi paga, excluída ou "
                                         "negociada.\rNada foi gravado.")
                              .arg(f.asString(QStringLiteral("cdReferencia")).trimmed(),
                                   f.asDate(QStringLiteral("dtVencimento")).toString(QStringLiteral("dd/MM/yyyy")))
                              .toStdString());
}

}  // namespace

// True when a marked installment comes right after an unmarked one, so the marks must form an
// unbroken run from the first item. Marked, marked, unmarked gives false; unmarked, marked gives
// true. An empty or one-item list gives false.
bool TemFaturaSalteada(const QList<bool>& marcadas) {
    for (int i = 1; i < marcadas.size(); ++i)
        if (marcadas[i] && !marcadas[i - 1]) return true;
    return false;
}

// The amount is rounded to cents before the percentage is applied, so the discount is computed on
// the value that is stored and shown.
ValoresDaNegociacao CalculaNegociacao(Money vlNegociacao, Money prDesconto) {
    ValoresDaNegociacao v;
    v.vlNegociacao = vlNegociacao.rounded(2);
    const int64_t a = v.vlNegociacao.cents();
    const int64_t num = a * prDesconto.units();
    const int64_t den = 100 * Money::kScale;
    // Half a divisor is added before the truncating division, which rounds half away from zero;
    // negatives are mirrored. For 100.05 at 10 %, 10005 cents give 1000.5, hence a discount of
    // 1001 cents.
    const int64_t d = num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
    v.vlDesconto = Money::fromCents(d);
    // Taken by subtraction and not rounded by itself, so discount and new invoice add up exactly
    // to the negotiated value: 10.01 + 90.04 = 100.05.
    v.vlFatura = v.vlNegociacao - v.vlDesconto;
    return v;
}

// Compares by year and month, since as text "01/2024" would come before "12/2023". Unreadable
// references are skipped, the first of equal ones is kept, and the result is empty when none can
// be read.
QString ReferenciaMaisAntiga(const QStringList& referencias) {
    QString menor;
    int ordemMenor = -1;
    for (const QString& r : referencias) {
        const int ordem = OrdemDaReferenciaNegociada(r);
        if (ordem >= 0 && (ordemMenor < 0 || ordem < ordemMenor)) {
            ordemMenor = ordem;
            menor = r.trimmed();
        }
    }
    return menor;
}

LimiteDeDesconto LeLimiteDeDesconto(qrv::db::Connection& con) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT vlInteger, vlReal FROM cntParametro WHERE idParametro = :p"));
    q.bind(QStringLiteral("p"), kParametroDescontoNegociacao).open();
    LimiteDeDesconto l;
    // Without the parameter row the caller gets the struct's initial values, not an error.
    if (q.isEmpty()) return l;
    l.QtdParcelaDesconto = q.asInteger(QStringLiteral("vlInteger"));
    // vlReal is a floating column: the percentage is taken to four decimals.
    l.prDesconto = Money::parse(QString::number(q.value(QStringLiteral("vlReal")).toDouble(), 'f', 4)).value_or(Money());
    return l;
}

TitularDaNegociacao LeTitularDaNegociacao(qrv::db::Connection& con, int idContrato) {
    TitularDaNegociacao t;
    const auto c = qrv::registros::contratos::LeContratoComTitular(con, idContrato);
    // A contract that is not found yields the empty struct.
    if (!c) return t;
    t.nmPessoa = c->titular.nmPessoa.trimmed();
    t.Telefones = c->titular.cdTelefones.trimmed();
    if (!c->titular.cdFoneSMS.trimmed().isEmpty())
        t.Telefones += QStringLiteral(" | ") + qrv::formataCelular(c->titular.cdFoneSMS.trimmed());
    t.Endereco = (c->endereco.logradouro.trimmed() + QStringLiteral(" , ") + c->endereco.numero.trimmed()).trimmed();
    t.BairroCidade = c->endereco.bairro.trimmed() + QStringLiteral(" , ") + c->endereco.cidade.trimmed() + QStringLiteral(" - ") +
                     c->endereco.uf.trimmed();
    t.cdContrato = c->cdContrato.trimmed();
    return t;
}

ResultadoDaNegociacao GravaNegociacao(qrv::db::Connection& con, const Negociacao& n) {
    ResultadoDaNegociacao r;
    qrv::db::Transaction transacao(con);
    try {
        if (n.faturas.isEmpty()) throw RecusaDaNegociacao("nenhuma parcela na negociação");
        // The installments, locked: since this window listed them another workstation may have put
        // one in an agreement (or negotiated it, which the deleted flag below refuses).
        if (const auto tomada = qrv::acordos::TravaEProcuraFaturaEmAcordo(con, n.faturas))
            throw RecusaDaParcela(qrv::acordos::RecusaPorAcordoAtivo(*tomada).toStdString());
        // An invoice that belongs to a carnê is inserted with a null contract and tied to the
        // carnê just below; the negotiation row still records the contract.
        r.idFatura = InsereParcelaEmAberto(con, ParcelaEmAberto{n.idCarne > 0 ? QVariant() : QVariant(n.idContrato),
                                                                n.cdReferencia, n.dtVencimento, n.valores.vlFatura,
                                                                kTipoFaturaManutencaoNegociada, n.nmLogin});
        if (r.idFatura <= 0) throw RecusaDaNegociacao("a nova parcela foi recusada");

        if (n.idCarne > 0) {
            qrv::db::StoredProc carne(con, QStringLiteral("SPIqrvFaturaCarne"));
            carne.setValue(QStringLiteral("@idFatura"), r.idFatura).setValue(QStringLiteral("@idCarne"), n.idCarne);
            carne.execProc();
        }

        // Needs the new invoice's id, and returns the @idNegociacao that the links in the loop
        // below need, so these steps cannot change places.
        qrv::db::StoredProc neg(con, QStringLiteral("SPIqrvNegociacao"));
        neg.setValue(QStringLiteral("@idFaturaNova"), r.idFatura)
            .setValue(QStringLiteral("@dtNegociacao"), QDateTime(n.dtNegociacao, QTime()))
            .setValue(QStringLiteral("@idUsuario"), n.idUsuario)
            .setValue(QStringLiteral("@idContrato"), n.idContrato)
            .setValue(QStringLiteral("@dsObservacao"), n.dsObservacao.trimmed().isEmpty() ? QVariant() : QVariant(n.dsObservacao.trimmed()))
            .setValue(QStringLiteral("@vlNegociacao"), QVariant::fromValue(n.valores.vlNegociacao))
            .setValue(QStringLiteral("@vlDesconto"), QVariant::fromValue(n.valores.vlDesconto));
        neg.execProc();
        r.idNegociacao = neg.asInteger(QStringLiteral("@idNegociacao"));

        // One installment that is no longer open throws here and undoes the new invoice, the
        // negotiation and the links made so far.
        for (int idFatura : n.faturas) {
            MarcaExcluidaNaNegociacao(con, idFatura, n.nmLogin, true);
            qrv::db::StoredProc liga(con, QStringLiteral("SPIqrvFaturaNegociacao"));
            liga.setValue(QStringLiteral("@idFatura"), idFatura).setValue(QStringLiteral("@idNegociacao"), r.idNegociacao);
            liga.execProc();
        }
        transacao.commit();
        r.gravado = true;
    } catch (const std::exception& e) {
        // The ids already filled in belong to rows being rolled back, so the result is cleared
        // before the error is set.
        r = ResultadoDaNegociacao();
        r.erro = transacao.rollbackAndTell(QString::fromUtf8(e.what()));
        // A refusal about an installment also goes into recusa, which lets the caller tell it from
        // other failures, whose text is in erro alone.
        if (dynamic_cast<const RecusaDaParcela*>(&e)) r.recusa = r.erro;
        return r;
    }
    // Runs after the commit, so a negotiation that was rolled back leaves the old invoices' slips
    // untouched.
    r.boletosNaoCancelados = CancelaBoletosDasFaturas(con, n.faturas);
    return r;
}

ResultadoDaExclusao ExcluiNegociacao(qrv::db::Connection& con, int idNegociacao, int idFaturaNova, const QString& nmLogin) {
    ResultadoDaExclusao r;
    qrv::db::Transaction transacao(con);
    try {
        // The paid state as the database holds it now, under the invoice's lock.
        const auto estado = qrv::registros::faturas::TravaFatura(con, idFaturaNova);
        // A paid invoice ends the operation with its own outcome and no error text, before
        // anything is changed.
        if (estado && estado->paga) {
            transacao.rollback();
            r.situacao = ExclusaoDaNegociacao::Paga;
            return r;
        }
        // The replaced invoices are found through the negotiation's link rows, so they are read
        // and reopened before SPDqrvNegociacao runs.
        qrv::db::Query substituidas(con);
        substituidas.setSql(QStringLiteral("SELECT N.idFatura FROM qrvFaturaNegociacao N JOIN cntFatura F ON F.idFatura = N.idFatura "
                                           "WHERE N.idNegociacao = :n ORDER BY F.dtVencimento, F.idFatura"));
        substituidas.bind(QStringLiteral("n"), idNegociacao).open();
        QList<int> faturas;
        for (; !substituidas.eof(); substituidas.next()) faturas << substituidas.asInteger(QStringLiteral("idFatura"));
        for (int idFatura : faturas) MarcaExcluidaNaNegociacao(con, idFatura, nmLogin, false);

        qrv::db::StoredProc neg(con, QStringLiteral("SPDqrvNegociacao"));
        neg.setValue(QStringLiteral("@idNegociacao"), idNegociacao).setValue(QStringLiteral("@idFatura"), idFaturaNova);
        neg.execProc();
        // When the new invoice was not found there is nothing to delete, and the negotiation is
        // still undone.
        if (estado) {
            qrv::db::StoredProc fatura(con, QStringLiteral("SPDcntFatura"));
            fatura.setValue(QStringLiteral("@idFatura"), idFaturaNova).setValue(QStringLiteral("@nmLoginConectado"), nmLogin);
            fatura.execProc();
            // A refused delete is tolerated if the invoice was already marked deleted when it was
            // locked; otherwise the whole undo is rolled back.
            if (fatura.asInteger(QStringLiteral("@Retorno")) != 1 && !estado->excluida)
                throw RecusaDaNegociacao("a nova parcela não pôde ser excluída");
        }
        transacao.commit();
        r.situacao = ExclusaoDaNegociacao::Excluida;
    } catch (const std::exception& e) {
        r.situacao = ExclusaoDaNegociacao::Falhou;
        r.erro = transacao.rollbackAndTell(QString::fromUtf8(e.what()));
        return r;
    }
    r.boletosNaoCancelados = CancelaBoletosDasFaturas(con, {idFaturaNova});
    return r;
}

// Tries each invoice's latest slip and carries on after a failure, returning one line per slip not
// cancelled, in the form "03/2024: boleto 123".
QStringList CancelaBoletosDasFaturas(qrv::db::Connection& con, const QList<int>& faturas) {
    QStringList falhas;
    for (int idFatura : faturas) {
        qrv::db::Query q(con);
        q.setSql(QStringLiteral("SELECT F.cdReferencia, UB.idBoleto, UB.idBancoBoleto, UB.nnNossoNumero FROM cntFatura F "
                                "JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = F.idFatura WHERE F.idFatura = :f"));
        q.bind(QStringLiteral("f"), idFatura).open();
        // The inner join gives no row for an invoice without a slip; that, like a slip without a
        // valid id or route, is skipped and not counted as a failure.
        if (q.isEmpty()) continue;
        const int idBoleto = q.asInteger(QStringLiteral("idBoleto"));
        const int rota = q.asInteger(QStringLiteral("idBancoBoleto"));
        if (idBoleto <= 0 || rota <= 0) continue;
        if (!qrv::boleto::CancelarBoletos(rota, idBoleto))
            falhas << q.asString(QStringLiteral("cdReferencia")).trimmed() + QStringLiteral(": boleto ") +
                          q.asString(QStringLiteral("nnNossoNumero")).trimmed();
    }
    return falhas;
}

}  // namespace qrv::acordos
