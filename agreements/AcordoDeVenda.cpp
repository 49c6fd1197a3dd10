/*
 * Reads a sale with its open installments, works out the new installments of an agreement and
 * writes them over the old ones. LeVendaDoAcordo supplies the debt age and the limits that
 * RecusaPelaIdade judges; a PlanoDoAcordo passes through DivisaoDaSerie into ParcelasDoAcordo,
 * whose list travels inside AcordoDeVenda to GravaAcordoDeVenda. The private write steps signal a
 * refusal by throwing, and GravaAcordoDeVenda turns that into a rollback and a text in its result.
 * The slip functions collect failures per installment instead of throwing, and they work from
 * committed data, so they must run after a successful save.
 */
#include "agreements/AcordoDeVenda.h"

#include "agreements/ArranjoDoAcordo.h"
#include "agreements/FaturaEmAcordoAtivo.h"
#include "agreements/JurosMulta.h"
#include "agreements/ParcelaEmAberto.h"
#include "app/CatalogoDeOperacoes.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "banking/CancelamentoDeBoleto.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RotasDeBoleto.h"
#include "records/cntFatura.h"
#include "records/qrvHistorico.h"
#include "records/qrvVenda.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace qrv::acordos {

namespace {

using qrv::db::Query;
using qrv::db::StoredProc;

// Serves both as the slip filter in LeParcelasDaVenda and as the route looked up in
// CancelaBoletosSubstituidos. The two uses must keep the same value, or a slip id read under one
// bank would be cancelled through another one's route.
constexpr int kBancoDaVenda = 2;         // the Bradesco tables of the classic route
constexpr int kServicoDaComissao = 1908;
constexpr int kTipoVendaDaComissao = 130;
// Replaces both the joining fee and the service value for ResgateComValoresPagos; the other
// redemption kind takes the two amounts from the service's row instead.
const Money kValorDaComissaoComPagos = Money::fromInt(60);

// Counts calendar months and ignores the days: 31/01 to 01/02 is 1, while 01/01 to 31/01 is 0. The
// result is negative when `ate` falls in an earlier month than `de`.
int mesesCalendario(const QDate& de, const QDate& ate) {
    return (ate.year() - de.year()) * 12 + (ate.month() - de.month());
}

// Ids use zero for "none", and a NULL must reach the procedures in that case; negative values
// become NULL as well.
QVariant nuloSeZero(int v) { return v > 0 ? QVariant(v) : QVariant(); }

// A refusal of one step of the save: the transaction is rolled back and the text shown.
struct RecusaDoAcordoDeVenda {
    // A plain struct, not derived from std::exception, so the generic handler in
    // GravaAcordoDeVenda would let it through; the handler for this type there has to stay.
    QString texto;
};

// Leaves without a refusal when the kind earns no commission, there is no consultant or the
// consultant has no career row: the agreement is then saved without a commission. A refusal by the
// procedure, on the other hand, undoes the whole agreement.
void gravaComissao(qrv::db::Connection& con, const AcordoDeVenda& a) {
    if (!GeraComissao(a.tipo) || a.idConsultor <= 0) return;
    Query carreira(con);
    // The service is joined by a fixed id and with LEFT JOIN, so a consultant's career row still
    // comes back when the service row is missing; an inner join would silently drop the commission
    // in that case.
    carreira.setSql(QStringLiteral(
        "SELECT F.idCargoNivel, F.idCarreira, F.flVendaBalcao, F.flVendedorRotativo, F.flVendaAdministrativa, "
        "S.vlServico, S.vlAdesao FROM dbFolha.vwUltimaCarreiraFuncionario F "
        "LEFT JOIN cntServico S ON S.idServico = :servico WHERE F.idFuncionario = :f"));
    carreira.bind(QStringLiteral("servico"), kServicoDaComissao).bind(QStringLiteral("f"), a.idConsultor).open();
    if (carreira.isEmpty()) return;
    const bool comPagos = a.tipo == TipoAcordoVenda::ResgateComValoresPagos;
    StoredProc sp(con, QStringLiteral("SPIcomComissao2"));
    sp.setAtomic(false);
    sp.setValue(QStringLiteral("@idContrato"), QVariant())
        .setValue(QStringLiteral("@idTipoVenda"), kTipoVendaDaComissao)
        .setValue(QStringLiteral("@idFilial"), a.idFilial)
        .setValue(QStringLiteral("@dtAdesao"), con.serverNow())
        .setValue(QStringLiteral("@vlAdesao"), comPagos ? QVariant::fromValue(kValorDaComissaoComPagos)
                                                        : carreira.value(QStringLiteral("vlAdesao")))
        .setValue(QStringLiteral("@vlServico"), comPagos ? QVariant::fromValue(kValorDaComissaoComPagos)
                                                         : carreira.value(QStringLiteral("vlServico")))
        .setValue(QStringLiteral("@idServico"), kServicoDaComissao)
        .setValue(QStringLiteral("@idFuncionario"), a.idConsultor)
        .setValue(QStringLiteral("@idCargoNivel"), carreira.value(QStringLiteral("idCargoNivel")))
        .setValue(QStringLiteral("@idUsuario"), a.idUsuarioLogado)
        .setValue(QStringLiteral("@idFuncionarioSuperior"), QVariant())
        .setValue(QStringLiteral("@nnPontuacao"), 5000)
        .setValue(QStringLiteral("@QtdFaturaVencida"), 0)
        .setValue(QStringLiteral("@idCarreira"), carreira.value(QStringLiteral("idCarreira")))
        .setValue(QStringLiteral("@flVendaBalcao"), carreira.asFlag(QStringLiteral("flVendaBalcao")))
        .setValue(QStringLiteral("@flVendedorRotativo"), carreira.asFlag(QStringLiteral("flVendedorRotativo")))
        .setValue(QStringLiteral("@idCargoNivelSupervisor"), QVariant())
        .setValue(QStringLiteral("@idVendaJazigo"), a.idVenda)
        .setValue(QStringLiteral("@idFuncionarioSucre"), QVariant())
        .setValue(QStringLiteral("@idFuncionarioGecom"), QVariant())
        .setValue(QStringLiteral("@flVendaADM"), carreira.asFlag(QStringLiteral("flVendaAdministrativa")))
        .setValue(QStringLiteral("@idFuncionarioGerente"), QVariant())
        .setValue(QStringLiteral("@flPremiaTaxaVendaAditivo"), false);
    sp.execProc();
    // Here -1 alone means refused, whereas SPIqrvAcordo2 and SPIqrvFaturaAcordo accept nothing but
    // 1. The tests are not interchangeable between procedures.
    if (sp.retorno() == -1) throw RecusaDoAcordoDeVenda{QStringLiteral("A comissão do acordo foi recusada.")};
}

// Creates the invoice first, because both links need its id, then ties it to the agreement and to
// the sale. Any refusal throws and relies on the caller's rollback to remove the steps already
// done, so it must run inside the transaction of GravaAcordoDeVenda.
NovaParcela gravaParcela(qrv::db::Connection& con, const AcordoDeVenda& a, int idAcordo, const ParcelaDoAcordo& p) {
    // Midnight of the due date is also the base of @dtCancela: an installment due on 10/03 gets
    // 13/03 00:00, 72 hours later.
    const QDateTime vencimento(p.dtVencimento, QTime(0, 0));
    const int idFatura = InsereParcelaEmAberto(
        con, ParcelaEmAberto{QVariant(), p.cdReferencia, p.dtVencimento, p.vlParcela, a.idTipoFatura, a.nmLogin});
    // Builds the refusal for this installment, so that each step only has to add its own name to
    // the reference and due date. It returns the exception and leaves the throw to the caller.
    const auto recusa = [&p](const char* passo) {
        return RecusaDoAcordoDeVenda{QStringLiteral("A parcela %1 (%2) foi recusada: %3.")
                                         .arg(p.cdReferencia, p.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                              QLatin1String(passo))};
    };
    if (idFatura <= 0) throw recusa("fatura");

    StoredProc vinculo(con, QStringLiteral("SPIqrvFaturaAcordo"));
    vinculo.setAtomic(false);
    vinculo.setValue(QStringLiteral("@idFatura"), idFatura)
        .setValue(QStringLiteral("@idAcordo"), idAcordo)
        .setValue(QStringLiteral("@vlFatura"), QVariant::fromValue(p.vlParcela))
        .setValue(QStringLiteral("@dtVencimento"), vencimento)
        .setValue(QStringLiteral("@dtCancela"), vencimento.addSecs(72 * 3600));
    vinculo.execProc();
    if (vinculo.retorno() != 1) throw recusa("vínculo com o acordo");

    StoredProc venda(con, QStringLiteral("SPIqrvFaturaVenda"));
    venda.setAtomic(false);
    // The payment method is optional: an id of 0 goes as NULL.
    venda.setValue(QStringLiteral("@idFatura"), idFatura)
        .setValue(QStringLiteral("@idVenda"), a.idVenda)
        .setValue(QStringLiteral("@idFormaPagamento"), nuloSeZero(a.idFormaPagamento))
        .setValue(QStringLiteral("@nnDocumento"), QVariant());
    venda.execProc();
    if (venda.retorno() == -1) throw recusa("vínculo com a venda");
    return {idFatura, p.cdReferencia, p.entrada};
}

// Flags an old installment as deleted and then records it against the new agreement, which must
// already have its id. Both steps stand or fall with the caller's transaction.
void substituiParcela(qrv::db::Connection& con, const AcordoDeVenda& a, int idAcordo, int idFatura) {
    StoredProc exclui(con, QStringLiteral("SPUcntFaturaflExcluida2"));
    exclui.setAtomic(false);
    exclui.setValue(QStringLiteral("@idFatura"), idFatura)
        .setValue(QStringLiteral("@nmLoginConectado"), a.nmLogin)
        .setValue(QStringLiteral("@flExcluida"), true);
    exclui.execProc();
    // The replaced list carries only invoice ids, so the reference for the message is read here,
    // and only when a refusal happens. The query runs before the rollback, on the same connection
    // as the save.
    const auto recusa = [&con, idFatura]() {
        Query r(con);
        r.setSql(QStringLiteral("SELECT cdReferencia FROM cntFatura WHERE idFatura = :f"));
        r.bind(QStringLiteral("f"), idFatura).open();
        return RecusaDoAcordoDeVenda{
            QStringLiteral("A parcela %1 não pode ser substituída: foi paga ou excluída por outra estação. "
                           "Recarregue a venda.")
                .arg(r.asString(QStringLiteral("cdReferencia")).trimmed())};
    };
    // The deletion must answer exactly 1. This is what stops an installment that was paid or
    // deleted elsewhere after the window loaded its list from being replaced.
    if (exclui.retorno() != 1) throw recusa();
    StoredProc registro(con, QStringLiteral("SPIqrvFaturaAcordoExcluida"));
    registro.setAtomic(false);
    registro.setValue(QStringLiteral("@idFatura"), idFatura).setValue(QStringLiteral("@idAcordo"), idAcordo);
    registro.execProc();
    if (registro.retorno() == -1) throw recusa();
}

}  // namespace

// Clamping keeps the cast inside the enum: position -1, as with nothing selected, gives 0 + 2 =
// Acordo, 3 gives Antecipacao and 9 is cut to 4, which gives Migracao. A new kind needs the upper
// limit changed along with the enum.
TipoAcordoVenda TipoDaPosicao(int posicao) { return static_cast<TipoAcordoVenda>(std::clamp(posicao, 0, 4) + 2); }

// These captions are also written to the contract history by GravaAcordoDeVenda, so a changed
// wording shows up in stored records too. The switch has no default, which lets a compiler warn
// about a kind without a caption; the empty text after it covers values outside the enum.
QString LegendaDoTipo(TipoAcordoVenda tipo) {
    switch (tipo) {
    case TipoAcordoVenda::Acordo: return QStringLiteral("Acordo");
    case TipoAcordoVenda::ResgateComValoresPagos: return QStringLiteral("Resgate com Valores Pagos");
    case TipoAcordoVenda::ResgateSemValoresPagos: return QStringLiteral("Resgate Sem Valores Pagos");
    case TipoAcordoVenda::Antecipacao: return QStringLiteral("Antecipação/Quitação");
    case TipoAcordoVenda::Migracao: return QStringLiteral("Migração Preventivo/Imediato");
    }
    return {};
}

bool DescontaOPago(TipoAcordoVenda tipo) {
    return tipo == TipoAcordoVenda::ResgateComValoresPagos || tipo == TipoAcordoVenda::Migracao;
}

// Overlaps DescontaOPago only in ResgateComValoresPagos: migration subtracts what was paid but
// earns no commission, and ResgateSemValoresPagos does the reverse.
bool GeraComissao(TipoAcordoVenda tipo) {
    return tipo == TipoAcordoVenda::ResgateComValoresPagos || tipo == TipoAcordoVenda::ResgateSemValoresPagos;
}

QString TextoDeMeses(int meses) {
    // Zero divides evenly by 12 too, so without the first test it would read "0 anos" instead of
    // "0 meses". Whole years are named as years (24 gives "2 anos"), anything else stays in
    // months.
    if (meses != 0 && meses % 12 == 0) {
        const int anos = meses / 12;
        return QStringLiteral("%1 %2").arg(anos).arg(anos == 1 ? QStringLiteral("ano") : QStringLiteral("anos"));
    }
    return QStringLiteral("%1 %2").arg(meses).arg(meses == 1 ? QStringLiteral("mês") : QStringLiteral("meses"));
}

// The maximum separates the two redemption kinds with no overlap. With limits 6 and 60, a debt of
// 5 months is refused for both; 60 is accepted with paid values and refused without them; 61 is
// the other way round. The remaining kinds have no age condition.
QString RecusaPelaIdade(TipoAcordoVenda tipo, int idade, std::optional<int> minimo, std::optional<int> maximo) {
    if (tipo != TipoAcordoVenda::ResgateComValoresPagos && tipo != TipoAcordoVenda::ResgateSemValoresPagos) return {};
    // Has to come before the comparisons, which read both optionals without testing them again.
    if (!minimo || !maximo)
        return QStringLiteral("Os limites de tempo da dívida para resgate não estão configurados (parâmetro %1). "
                              "Não é Possivel utilizar este tipo de Acordo")
            .arg(kParametroIdadeDaDivida);
    if (idade < *minimo)
        return QStringLiteral("Contrato com Menos de %1 de vencimento! Não é Possivel utilizar este tipo de Acordo")
            .arg(TextoDeMeses(*minimo));
    if (tipo == TipoAcordoVenda::ResgateComValoresPagos && idade > *maximo)
        return QStringLiteral("Contrato com mais %1 a conta da data da venda até a data Atual! Não é Possivel "
                              "utilizar este tipo de Acordo")
            .arg(TextoDeMeses(*maximo));
    if (tipo == TipoAcordoVenda::ResgateSemValoresPagos && idade <= *maximo)
        return QStringLiteral("Contrato com menos de %1 a conta da data da venda até a data Atual! Não é Possivel "
                              "utilizar este tipo de Acordo")
            .arg(TextoDeMeses(*maximo));
    return {};
}

// Gathers everything in one row; a sale that does not exist gives nullopt. The outer joins keep
// the sale when its buyer, address, branch or the parameter is missing, and name, street, district
// and city then fall back to the sale's own columns.
std::optional<VendaDoAcordo> LeVendaDoAcordo(qrv::db::Connection& con, int idVenda) {
    Query q(con);
    q.add(QStringLiteral("SELECT V.idVenda, V.cdVenda, COALESCE(V.idContrato, 0) AS idContrato, V.idStatus, V.dtVenda,"));
    q.add(QStringLiteral("       COALESCE(P.nmPessoa, V.nmComprador) AS nmCliente, P.cdTelefones, P.cdCPF, P.cdCNPJ,"));
    q.add(QStringLiteral("       COALESCE(P.flPessoaFisica, 1) AS flPessoaFisica,"));
    q.add(QStringLiteral("       COALESCE(E.nmLogradouro, V.dsEndereco) AS nmLogradouro, V.nnEndereco,"));
    q.add(QStringLiteral("       COALESCE(E.nmBairro, V.nmBairro) AS nmBairro, COALESCE(E.nmCidade, V.nmCidade) AS nmCidade,"));
    q.add(QStringLiteral("       F.idEmpresa, V.idFilial, V.idLogradouro, R.vlReal, R.vlInteger,"));
    // The item and the oldest due date come from subqueries with MIN, so the sale stays a single
    // row however many items and invoices it has; plain joins would multiply it.
    q.add(QStringLiteral("       (SELECT MIN(I.idItem) FROM qrvItemVenda I WHERE I.idVenda = V.idVenda) AS idItem,"));
    q.add(QStringLiteral("       (SELECT MIN(FA.dtVencimento) FROM qrvFaturaVenda FV JOIN cntFatura FA ON FA.idFatura = FV.idFatura"));
    q.add(QStringLiteral("         WHERE FV.idVenda = V.idVenda AND FA.flExcluida = 0 AND FA.dtPago IS NULL) AS MinVencimento"));
    q.add(QStringLiteral("FROM qrvVenda V"));
    q.add(QStringLiteral("LEFT JOIN vwPessoa P ON P.idPessoa = V.idPessoaCompra"));
    q.add(QStringLiteral("LEFT JOIN vwEndereco E ON E.idLogradouro = V.idLogradouro"));
    q.add(QStringLiteral("LEFT JOIN tbgFilial F ON F.idFilial = V.idFilial"));
    // Joined on the fixed parameter id, not on the sale. Without that row both limits stay empty,
    // and RecusaPelaIdade refuses the redemption kinds.
    q.add(QStringLiteral("LEFT JOIN cntParametro R ON R.idParametro = :parametro"));
    q.add(QStringLiteral("WHERE V.idVenda = :v"));
    q.bind(QStringLiteral("parametro"), kParametroIdadeDaDivida).bind(QStringLiteral("v"), idVenda).open();
    if (q.isEmpty()) return std::nullopt;
    const auto t = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    VendaDoAcordo v;
    v.idVenda = idVenda;
    v.idContrato = q.asInteger(QStringLiteral("idContrato"));
    v.cdVenda = t("cdVenda");
    v.nmCliente = t("nmCliente");
    v.dsTelefones = t("cdTelefones");
    v.dsEndereco = t("nmLogradouro") + QStringLiteral(", ") + t("nnEndereco");
    v.dsBairroCidade = t("nmBairro") + QStringLiteral(", ") + t("nmCidade");
    v.PessoaFisica = q.asFlag(QStringLiteral("flPessoaFisica"));
    // A buyer without a person row counts as a natural person through the COALESCE in the query,
    // so the document is then taken from cdCPF.
    v.cpfCNPJBoleto = v.PessoaFisica ? t("cdCPF") : t("cdCNPJ");
    v.idEmpresa = q.asInteger(QStringLiteral("idEmpresa"));
    v.idFilial = q.asInteger(QStringLiteral("idFilial"));
    v.idLogradouro = q.asInteger(QStringLiteral("idLogradouro"));
    v.nnEndereco = t("nnEndereco");
    v.idStatusAnterior = q.asInteger(QStringLiteral("idStatus"));
    v.idItem = q.asInteger(QStringLiteral("idItem"));
    // The debt ages from the oldest unpaid, undeleted invoice, or from the sale date when there is
    // none. With that date at 20/11/2023 and the server at 05/03/2025, the age is 2 * 12 + (3 -
    // 11) = 16 months.
    const QDate inicio = q.isNull(QStringLiteral("MinVencimento")) ? q.asDate(QStringLiteral("dtVenda"))
                                                                   : q.asDate(QStringLiteral("MinVencimento"));
    v.IdadeTempoDivida = inicio.isValid() ? mesesCalendario(inicio, con.serverNow().date()) : 0;
    // A NULL must leave the limit empty instead of 0: empty refuses a redemption, while 0 would be
    // a real minimum that lets a new debt pass. The cast drops fractions, so 6.9 becomes 6.
    if (!q.isNull(QStringLiteral("vlReal"))) v.nnTempoMinimo = static_cast<int>(q.asFloat(QStringLiteral("vlReal")));
    if (!q.isNull(QStringLiteral("vlInteger"))) v.nnTempoMaximo = q.asInteger(QStringLiteral("vlInteger"));
    return v;
}

// COUNT returns a row even without agreements, so no empty test is needed. An answer obtained
// before the save can go stale, which is why GravaAcordoDeVenda asks again once the sale is
// locked.
bool VendaTemAcordoAtivo(qrv::db::Connection& con, int idVenda) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(idAcordo) AS Qtd FROM qrvAcordo WHERE idStatusAcordo = 1 AND idVenda = :v"));
    q.bind(QStringLiteral("v"), idVenda).open();
    return q.asInteger(QStringLiteral("Qtd")) > 0;
}

// Sums over all invoices linked to the sale, including those flagged deleted, since flExcluida is
// not filtered. The IN subquery counts an invoice once even if it were linked twice; a sale
// without payments gives zero.
Money ValorPagoDaVenda(qrv::db::Connection& con, int idVenda) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT COALESCE(SUM(F.vlPago), 0) AS vlPago FROM cntFatura F "
                            "WHERE F.idFatura IN (SELECT FV.idFatura FROM qrvFaturaVenda FV WHERE FV.idVenda = :v)"));
    q.bind(QStringLiteral("v"), idVenda).open();
    return q.asMoney(QStringLiteral("vlPago"));
}

QList<ParcelaDaVenda> LeParcelasDaVenda(qrv::db::Connection& con, int idVenda, bool somenteAVencer,
                                        const std::function<void(const Query&)>& antesDeAbrir) {
    // Supplies both the charge columns and the join they depend on, for the aliases given here. F
    // must remain the alias of cntFatura below, and vlJuros, vlMulta and vlTotal, read further
    // down, come from Colunas().
    const SqlJurosMulta regra(QStringLiteral("F"), QStringLiteral("PJ"));
    Query q(con);
    q.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.dtVencimento, F.vlFatura, ") + regra.Colunas() +
          QStringLiteral(", B.idBoleto, B.dsNossoNumero"));
    q.add(QStringLiteral("FROM qrvFaturaVenda FV"));
    q.add(QStringLiteral("INNER JOIN cntFatura F ON F.idFatura = FV.idFatura"));
    q.add(regra.Juncao(TipoJurosMulta::Venda));
    // The bank condition belongs in the ON clause: moved to the WHERE, it would drop the
    // installments that have no slip.
    q.add(QStringLiteral("LEFT JOIN vwUltimoBoletoUnificado VWB ON VWB.idFatura = F.idFatura AND VWB.idBancoBoleto = :banco"));
    q.add(QStringLiteral("LEFT JOIN braBoleto B ON B.idBoleto = VWB.idBoleto"));
    q.add(QStringLiteral("WHERE F.vlPago IS NULL AND ") + qrv::registros::faturas::FaturaAberta(QStringLiteral("F")) +
          QStringLiteral(" AND FV.idVenda = :v"));
    if (somenteAVencer) q.add(QStringLiteral("  AND F.dtVencimento >= :ontem"));
    q.add(QStringLiteral("ORDER BY F.dtVencimento, F.idFatura"));
    q.bind(QStringLiteral("banco"), kBancoDaVenda).bind(QStringLiteral("v"), idVenda);
    // Binds the placeholder added under the same condition above, so the two tests must change
    // together. On 10/03 the limit is 09/03 00:00, which still lets in an installment due the day
    // before.
    if (somenteAVencer) q.bind(QStringLiteral("ontem"), QDateTime(con.serverNow().date().addDays(-1), QTime(0, 0)));
    // Called once the text and all values are set, so the receiver sees the query as it will run.
    // The test is needed because calling an empty std::function throws.
    if (antesDeAbrir) antesDeAbrir(q);
    q.open();
    QList<ParcelaDaVenda> parcelas;
    for (; !q.eof(); q.next()) {
        ParcelaDaVenda p;
        p.idFatura = q.asInteger(QStringLiteral("idFatura"));
        p.cdReferencia = q.asString(QStringLiteral("cdReferencia")).trimmed();
        p.dtVencimento = q.asDate(QStringLiteral("dtVencimento"));
        p.vlFatura = q.asMoney(QStringLiteral("vlFatura")).rounded(2);
        p.vlJuros = q.asMoney(QStringLiteral("vlJuros")).rounded(2);
        p.vlMulta = q.asMoney(QStringLiteral("vlMulta")).rounded(2);
        // Rounded from its own column instead of being added up from the rounded parts, so nothing
        // here makes the four amounts agree to the cent.
        p.vlTotal = q.asMoney(QStringLiteral("vlTotal")).rounded(2);
        p.dsNossoNumero = q.asString(QStringLiteral("dsNossoNumero")).trimmed();
        p.idBoleto = q.asInteger(QStringLiteral("idBoleto"));
        parcelas << p;
    }
    return parcelas;
}

// Finds the discount band by deriving each upper bound from the next row, which makes the ORDER BY
// essential. With lower bounds 1, 7 and 13, a quantity of 6 takes the first band (1 to 6), 7 the
// second and 13 the last. No rows, or a quantity below the first bound, gives zero.
Money PercentualDeAntecipacao(qrv::db::Connection& con, int idFilial, int idItem, int quantidade) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT P.QtdParcela, COALESCE(P.prcJuros, 0) AS prcJuros FROM qrvParcelamentoJazigo P "
                            "JOIN qrvItemJazigoFilial F ON P.idItemFilial = F.IdItemFilial "
                            "WHERE F.idFilial = :filial AND F.idItem = :item ORDER BY P.QtdParcela, P.idParcelamento"));
    q.bind(QStringLiteral("filial"), idFilial).bind(QStringLiteral("item"), idItem).open();
    struct Faixa {
        int de;
        Money pr;
    };
    std::vector<Faixa> faixas;
    for (; !q.eof(); q.next()) faixas.push_back({q.asInteger(QStringLiteral("QtdParcela")), q.asMoney(QStringLiteral("prcJuros"))});
    for (size_t i = 0; i < faixas.size(); ++i) {
        const int proxima = i + 1 < faixas.size() ? faixas[i + 1].de : 10000;
        // A following bound of 1 or less would give an upper bound below 1, so the band then
        // covers just its own number: of two rows at 1, the first by idParcelamento answers for
        // quantity 1. With two rows at 5, the first spans 5 to 4, matches nothing, and the second
        // is used.
        const int ate = proxima <= 1 ? faixas[i].de : proxima - 1;
        if (faixas[i].de <= quantidade && ate >= quantidade) return faixas[i].pr;
    }
    return Money();
}

// Counts from the first date and not from the previous installment, so a short month does not pull
// the later dates down with it.
QDate VencimentoDaParcela(const QDate& primeiro, int i) {
    // QDate::addMonths keeps the day, or takes the month's last day when the month is shorter.
    return primeiro.addMonths(i);
}

// Both amounts are rounded before the subtraction, exactly as ParcelasDoAcordo rounds the down
// payment, so the two parts add up. Negotiating 1000.00 with 100.00 down in 7 leaves 900.00: a
// share of 128.57 and 0.01 left over. A quantity below 1 counts as 1.
DivisaoDaParcela DivisaoDaSerie(const PlanoDoAcordo& plano) {
    const Money entrada = plano.comEntrada ? plano.vlEntrada.rounded(2) : Money();
    // The same division as the maintenance agreement's installments: the leftover cents on the first.
    return DivideParcela(plano.vlNegociar.rounded(2) - entrada, std::max(plano.quantidade, 1));
}

// In a series of 900.00 over 7 this gives 128.58, although the other six installments are 128.57;
// multiplying it by the quantity therefore does not give the total.
Money ValorDaParcela(const PlanoDoAcordo& plano) {
    const DivisaoDaParcela divisao = DivisaoDaSerie(plano);
    return divisao.parte + divisao.resto;
}

std::vector<ParcelaDoAcordo> ParcelasDoAcordo(const PlanoDoAcordo& plano) {
    std::vector<ParcelaDoAcordo> parcelas;
    int numero = 1;
    // Each call consumes a number, so the order of the insertions is the numbering: the series
    // starts at 002 after a down payment and at 001 without one.
    const auto referencia = [&numero]() { return QStringLiteral("%1").arg(numero++, 3, 10, QLatin1Char('0')); };
    if (plano.comEntrada) parcelas.push_back({referencia(), plano.dtEntrada, plano.vlEntrada.rounded(2), true});
    if (!plano.primeiroVencimento.isValid()) return parcelas;
    // Must apply the same minimum as DivisaoDaSerie, or the number of installments would not match
    // the number the amount was divided by.
    const int quantidade = std::max(plano.quantidade, 1);
    const DivisaoDaParcela divisao = DivisaoDaSerie(plano);
    for (int i = 0; i < quantidade; ++i)
        parcelas.push_back({referencia(), VencimentoDaParcela(plano.primeiroVencimento, i),
                            i == 0 ? divisao.parte + divisao.resto : divisao.parte, false});
    return parcelas;
}

// Failures come back in the result instead of being thrown, so the caller must test `gravado`
// before using the ids or issuing slips. The order matters: locks and checks, then the agreement,
// whose id the installments need, then everything that hangs on it.
ResultadoDoAcordoDeVenda GravaAcordoDeVenda(qrv::db::Connection& con, const AcordoDeVenda& a) {
    ResultadoDoAcordoDeVenda r;
    // Declared outside the try so that both handlers can still roll it back.
    qrv::db::Transaction transacao(con);
    try {
        // Another workstation may have made an agreement for this sale, maybe over some of these
        // installments, since this one chose it: the installments to replace, then the sale, are
        // locked now and looked at again. Installments before their sale, as the cancellation of an
        // agreement takes them (it writes the sale's payment status last) and as the link of each new
        // installment to the sale always did.
        if (const auto tomada = TravaEProcuraFaturaEmAcordo(con, a.faturasSubstituidas))
            throw RecusaDoAcordoDeVenda{RecusaPorAcordoAtivo(*tomada)};
        qrv::registros::vendas::TravaVenda(con, a.idVenda);
        if (VendaTemAcordoAtivo(con, a.idVenda))
            throw RecusaDoAcordoDeVenda{kRecusaVendaComAcordoAtivo + QStringLiteral("\rNada foi gravado.")};
        // Status 1 is the value VendaTemAcordoAtivo looks for, so this row is what blocks the next
        // agreement of the same sale. The tie is the sale's id; @idContrato goes as NULL.
        StoredProc acordo(con, QStringLiteral("SPIqrvAcordo2"));
        acordo.setAtomic(false);
        acordo.setValue(QStringLiteral("@dtAcordo"), QDateTime(a.dtAcordo, QTime(0, 0)))
            .setValue(QStringLiteral("@dsAcordo"), a.dsAcordo)
            .setValue(QStringLiteral("@idContrato"), QVariant())
            .setValue(QStringLiteral("@idConsultor"), nuloSeZero(a.idConsultor))
            .setValue(QStringLiteral("@idStatusAcordo"), 1)
            .setValue(QStringLiteral("@idUsuarioCadastro"), a.idUsuarioCadastro)
            .setValue(QStringLiteral("@idVenda"), a.idVenda)
            .setValue(QStringLiteral("@idGerente"), nuloSeZero(a.idGerente))
            .setValue(QStringLiteral("@idStatusAnterior"), a.idStatusAnterior)
            .setValue(QStringLiteral("@flTerceirizada"), a.flTerceirizada)
            .setValue(QStringLiteral("@idTipoAcordo"), static_cast<int>(a.tipo));
        acordo.execProc();
        if (acordo.retorno() != 1) throw RecusaDoAcordoDeVenda{QStringLiteral("Tentativa de Gravar Acordo falhou!")};
        r.idAcordo = acordo.asInteger(QStringLiteral("@idAcordo"));
        gravaComissao(con, a);
        for (const ParcelaDoAcordo& p : a.parcelas) r.novas << gravaParcela(con, a, r.idAcordo, p);
        for (int idFatura : a.faturasSubstituidas) substituiParcela(con, a, r.idAcordo, idFatura);
        // A sale without a contract gets no history entry and, even for a migration, no plan
        // change, since both work on the contract.
        if (a.idContrato > 0) {
            // The entry joins the kind's caption and the sort of sale, such as "Acordo Jazigo" for
            // invoice type 11 and "Acordo Venda" for any other.
            qrv::registros::contratos::GravaHistoricoContrato(con, a.idContrato, a.idUsuarioLogado, qrv::registros::contratos::kOperacaoInclusao,
                                                   LegendaDoTipo(a.tipo) + QStringLiteral(" ") +
                                                       (a.idTipoFatura == 11 ? QStringLiteral("Jazigo") : QStringLiteral("Venda")));
            if (a.tipo == TipoAcordoVenda::Migracao) {
                StoredProc plano(con, QStringLiteral("SPUqrvMudancaPlano"));
                plano.setAtomic(false);
                plano.setValue(QStringLiteral("@idContrato"), a.idContrato);
                plano.execProc();
            }
        }
        transacao.commit();
        // Set after the commit, so a commit that throws still reports the agreement as not saved.
        r.gravado = true;
        return r;
    } catch (const RecusaDoAcordoDeVenda& recusa) {
        r.erro = transacao.rollbackAndTell(recusa.texto);
    } catch (const std::exception& e) {
        r.erro = QStringLiteral("Aconteceu um erro ao tentar gravar: ") + transacao.rollbackAndTell(qrv::boleto::MensagemDoErro(e));
    }
    // The ids collected so far belong to rows that were rolled back; clearing them keeps a caller
    // from issuing slips for invoices that do not exist.
    r.idAcordo = 0;
    r.novas.clear();
    return r;
}

// One installment's failure does not stop the others: the agreement is already committed, so each
// missing slip is merely reported. The text and the flag are declared inside the loop so that no
// message carries over to the next installment.
QStringList GeraBoletosDoAcordoDeVenda(const PagadorDoAcordo& pagador, const QList<NovaParcela>& novas) {
    QStringList falhas;
    for (const NovaParcela& n : novas) {
        if (n.entrada) continue;
        QString erro;
        bool ok = false;
        try {
            ok = qrv::boleto::GeraBoletoBradesco(n.idFatura, pagador.idLogradouro, pagador.flPessoaFisica, pagador.nmSacado,
                                                 pagador.cdDocumento, pagador.nnEndereco, pagador.idFilial,
                                                 qrv::boleto::PrefixoBradescoQuorvanel(pagador.idEmpresa), erro);
        } catch (const std::exception& e) {
            erro = qrv::boleto::MensagemDoErro(e);
        }
        // A text in `erro` counts as a failure even when the call returned true; a false without a
        // text gets the generic message.
        if (!ok || !erro.isEmpty())
            falhas << QStringLiteral("Parcela %1: %2").arg(n.cdReferencia, erro.isEmpty() ? QStringLiteral("Erro ao Gerar Boleto") : erro);
    }
    return falhas;
}

// Runs on the application's main connection and in the name of the session's user, not on a
// connection handed in, so both must be ready. A slip that cannot be cancelled is reported and the
// loop goes on.
QStringList CancelaBoletosSubstituidos(const QList<BoletoSubstituido>& boletos) {
    QStringList falhas;
    const qrv::boleto::RotaDeBoleto* rota = qrv::boleto::RotaPorId(kBancoDaVenda);
    for (const BoletoSubstituido& b : boletos) {
        // Installments that never had a slip in the Bradesco tables arrive with 0 and have nothing
        // to cancel.
        if (b.idBoleto <= 0) continue;
        qrv::boleto::PedidoDeCancelamento pedido{.rota = rota, .idBoleto = b.idBoleto, .idUsuario = Sessao().idUsuario,
                                                 .regra = qrv::boleto::RegraDeCancelamento::Bradesco};
        try {
            qrv::boleto::CancelaBoleto(DM->ADOConnection1, pedido);
        } catch (const std::exception& e) {
            falhas << QStringLiteral("Parcela %1: %2").arg(b.cdReferencia, qrv::boleto::MensagemDoErro(e));
        }
    }
    return falhas;
}

}  // namespace qrv::acordos
