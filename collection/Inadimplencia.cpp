#include "collection/Inadimplencia.h"

#include "agreements/JurosMulta.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "records/cntFatura.h"

#include <initializer_list>
#include <optional>

using qrv::acordos::SqlJurosMulta;
using qrv::acordos::TipoJurosMulta;
using namespace qrv::janelas;

namespace qrv::cobranca {

namespace {

// What a query reads the filters for: the sheet tests a sale's own statuses, only the list applies
// "Sem Data de Inicio Manutenção", the chart ignores "Com Eventos".
enum class Uso { Lista, Resumo, Grafico, Monest };

struct Condicao {
    QString texto;
    QVariantMap parametros;
};

// "MM/YYYY" of a date-time expression.
QString mesAnoInad(const qrv::db::Dialect& d, const QString& expressao) {
    return QStringLiteral("SUBSTR(%1, 4, 7)").arg(d.dateText(expressao));
}

// The conditions of a part: "C" is the row's contract (the sale's contract in the sale part), "V"
// the sale, "E" the row's address, "P" its holder or buyer.
Condicao condicoesInad(const FiltroDeInadimplencia& fi, bool venda, Uso acao) {
    const bool monest = acao == Uso::Monest;
    // The sheet tests a sale's own statuses; the report the sale's contract's status.
    const QString registro = venda ? QStringLiteral("V") : QStringLiteral("C");
    CondicoesDoFiltro f;
    f.periodo(venda ? QStringLiteral("V.dtVenda") : QStringLiteral("C.dtAquisicaoJazigo"), fi.de, fi.ate, QStringLiteral("aquisicao"))
        .escolha(registro + QStringLiteral(".idFilial"), fi.idFilial > 0 ? 1 : 0, fi.idFilial, QStringLiteral("filial"))
        .escolha(QStringLiteral("E.idCidade"), fi.idCidade > 0 ? 1 : 0, fi.idCidade, QStringLiteral("cidade"))
        .chaves(QStringLiteral("E.idBairro"), fi.idBairros, QStringLiteral("bairro"))
        .chaves(QStringLiteral("C.idPlanoManutencao"), fi.idPlanos, QStringLiteral("plano"))
        .chaves((venda && monest ? QStringLiteral("V") : QStringLiteral("C")) + QStringLiteral(".idStatus"), fi.idStatus, QStringLiteral("status"))
        .chaves(registro + QStringLiteral(".idStatusAdimplencia"), fi.idStatusAdimplencia, QStringLiteral("adimplencia"));
    Condicao r{f.texto(), f.parametros()};
    if (venda && !fi.idItems.isEmpty()) {
        CondicoesDoFiltro itens;
        itens.chaves(QStringLiteral("IV.idItem"), fi.idItems, QStringLiteral("item"));
        r.texto += QStringLiteral(" AND EXISTS (SELECT 1 FROM qrvItemVenda IV WHERE IV.idVenda = V.idVenda") + itens.texto() + QStringLiteral(")");
        r.parametros.insert(itens.parametros());
    }
    if (fi.vencido5Anos) {
        // At least 60 whole months (fnRetornaMesesVencidos >= 60) between the date and today, as a
        // comparison of the date itself.
        r.texto += QStringLiteral(" AND %1 < :cincoAnos").arg(venda ? QStringLiteral("V.dtVenda") : QStringLiteral("C.dtAquisicaoJazigo"));
        r.parametros.insert(QStringLiteral("cincoAnos"), QDateTime(fi.agora.date().addMonths(-60).addDays(1), QTime(0, 0)));
    }
    if (fi.jazigoDefinido) r.texto += QStringLiteral(" AND C.dtDefinicaoJazigo IS NOT NULL");
    if (fi.semDataManutencao && acao == Uso::Lista) r.texto += QStringLiteral(" AND C.dtInicioManutencao IS NULL");
    if (fi.viaBoleto) r.texto += QStringLiteral(" AND %1.flViaBoleto = 1").arg(registro);
    if (fi.comEventos && acao != Uso::Grafico)
        r.texto += QStringLiteral(" AND EXISTS (SELECT 1 FROM qrvEvento EVX WHERE EVX.idContrato = C.idContrato)");
    if (fi.comFoneSMS) r.texto += QStringLiteral(" AND LENGTH(P.cdFoneSMS) = 11");
    if (fi.semFoneSMS) r.texto += QStringLiteral(" AND P.cdFoneSMS IS NULL");
    if (fi.comTelefone) r.texto += QStringLiteral(" AND P.cdTelefones IS NOT NULL");
    return r;
}

// Which aggregates of the overdue invoices a statement reads: the list shows them all; the summary
// only their count and their total with interest and fine, so it prices each invoice once, not three
// times.
enum class Agregados { DaLista, DoResumo };

// The aggregates of a contract's or sale's overdue invoices F, priced by the rule `regra`.
QString agregadosInad(const SqlJurosMulta& regra, Agregados quais) {
    const SqlJurosMulta::Somas somas = regra.SomasCentavos();
    if (quais == Agregados::DoResumo) return QStringLiteral("COUNT(*) AS Qtd, %1 AS SubTotal").arg(SqlJurosMulta::EmReais(somas.total));
    return QStringLiteral("COUNT(*) AS Qtd, MIN(F.dtVencimento) AS Primeira, MAX(F.dtVencimento) AS Ultima, SUM(F.vlFatura) AS Total, "
                          "%1 AS TotalJuros, %2 AS TotalMulta, %3 AS SubTotal")
        .arg(SqlJurosMulta::EmReais(somas.juros), SqlJurosMulta::EmReais(somas.multa), SqlJurosMulta::EmReais(somas.total));
}

// The overdue invoices of the part's contracts (KC) or sales (KV), counted and priced per contract or
// sale: the table FA, joined on the row's key. The month count is taken once per invoice at the
// action's now, bound as :agora (with :inicioAtraso, by the caller), in a subquery kept whole with the
// invoice's value as the rule takes it (its inputs, SqlJurosMulta::SobreEntradas): merged into the
// query, they would be computed again at every use of the rule, as would the rates, read once.
// A sale's are read from its links to its invoices, as either engine chooses. A contract's are found
// from the open invoices (the few the indexes of open invoices hold), not from every invoice of the
// listed contracts, in vwFaturaComAcordoQuorvanel, whose ID is the contract the invoice belongs to
// (its booklet's, else its own key) and whose due date and value are the agreement's while one holds
// it (the booklet's "00/" single payment left out). Each part states the open-invoice conditions on
// the view's own reading of the invoice (dtVencimentoOriginal, idAcordo: the invoice's columns), so
// that both engines read the invoice once, from those indexes (on the embedded engine the index of
// open invoices holds every column read here), instead of reading it again by its key.
QString faturasEmAtrasoInad(const qrv::db::Dialect& d, bool venda, Agregados quais) {
    const QString emAtraso = qrv::registros::faturas::FaturaEmAtraso(QStringLiteral("F"), QStringLiteral("inicioAtraso"));
    const SqlJurosMulta regra = SqlJurosMulta(QStringLiteral("F"), QStringLiteral("PJ")).NaReferencia(QStringLiteral(":agora"));
    const SqlJurosMulta porFatura = SqlJurosMulta::SobreEntradas(QStringLiteral("F"), QStringLiteral("PJ"), d.keptSubqueryEnd());
    if (venda)
        return QStringLiteral(" LEFT JOIN (SELECT F.idVenda, %1 FROM (SELECT FV.idVenda, F.dtVencimento, F.vlFatura, F.dtPago, %2 "
                              "FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura "
                              "WHERE %3 AND FV.idVenda IN (SELECT KV.idVenda FROM KV)%4) F "
                              "%5 GROUP BY F.idVenda) FA ON FA.idVenda = V.idVenda ")
            .arg(agregadosInad(porFatura, quais), regra.Entradas(), emAtraso, d.keptSubqueryEnd(), porFatura.Juncao(TipoJurosMulta::Venda));
    // The rows of the view F (read after `antes`, joined `juncao`) that `condicao` selects.
    const auto candidatas = [&regra](const QString& antes, const QString& juncao, const QString& condicao) {
        return QStringLiteral("SELECT F.ID AS idContrato, F.dtVencimento, F.vlFatura, F.dtPago, %1 "
                              "FROM %2vwFaturaComAcordoQuorvanel F%3 WHERE %4 AND F.ID IN (SELECT KC.idContrato FROM KC)")
            .arg(regra.Entradas(), antes, juncao, condicao);
    };
    // A contract's overdue invoice (alias `a`): the booklet's "00/" single payment is left out.
    const auto emAtrasoNoContrato = [](const QString& a) {
        return qrv::registros::faturas::FaturaEmAtraso(a, QStringLiteral("inicioAtraso")) + QStringLiteral(" AND ") + a +
               QStringLiteral(".cdReferencia NOT LIKE '%00/%'");
    };
    const QString emAtrasoDoContrato = emAtrasoNoContrato(QStringLiteral("F"));
    // Those whose own due date has passed (the index's range; an agreement may have put it off, the
    // view's due date then says), then those an agreement holds whose own due date is later (or none).
    const QString pelaPropriaDataNaView = QStringLiteral("F.dtVencimentoOriginal < :inicioAtraso AND ") + emAtrasoDoContrato;
    const QString adiadasNaView =
        QStringLiteral("F.idAcordo IS NOT NULL AND (F.dtVencimentoOriginal >= :inicioAtraso OR F.dtVencimentoOriginal IS NULL) AND ") + emAtrasoDoContrato;
    QString pelaPropriaData = candidatas(QString(), QString(), pelaPropriaDataNaView);
    QString adiadasPorAcordo = candidatas(QString(), QString(), adiadasNaView);
    QString dosContratosListados;
    if (d.backend() == qrv::db::Backend::SQLite) {
        // Those are most of the open invoices, each looked up in the links of every booklet. The
        // server hashes those look-ups: it reads them from the view as they are. The embedded engine
        // looks each up in turn: it reads their keys first, from the index of open invoices (the same
        // conditions on the invoice's own columns; "+" keeps it from walking every invoice in key
        // order instead), in the order of the keys, so that the look-ups walk those links in order
        // (qrv::db::Dialect::inKeyOrder), then reads each from the view by its key.
        //
        // That wide read takes every contract's open invoices to keep KC's. When KC holds fewer than
        // half the contracts (one branch, one city), the narrow read takes KC's own invoices instead,
        // paid or not (which is why not for more), in two disjoint parts whose rows the view gives
        // and keeps by its ID (dosCarnes, pelaChave, below). Each read begins with a table of one row
        // when it is the read chosen, of none otherwise (`quando`): the engine tests the choice once
        // there, not at each row read.
        const QString estreita = QStringLiteral("(SELECT COUNT(*) FROM KC) * 2 < (SELECT COUNT(*) FROM qrvContrato)");
        const auto quando = [&d](const QString& escolha) {
            return QStringLiteral("(SELECT 1 AS sim WHERE %1%2) G %3 ").arg(escolha, d.keptSubqueryEnd(), d.joinInOrder());
        };
        const QString larga = quando(QStringLiteral("NOT ") + estreita);
        const QString chaves = d.inKeyOrder(QStringLiteral("SELECT K.idFatura FROM ") + larga + QStringLiteral("cntFatura K WHERE ") +
                                                emAtrasoNoContrato(QStringLiteral("K")),
                                            QStringLiteral("+K.idFatura"));
        pelaPropriaData = candidatas(QStringLiteral("(") + chaves + QStringLiteral(") K JOIN "), QStringLiteral(" ON F.idFatura = K.idFatura"),
                                     pelaPropriaDataNaView);
        adiadasPorAcordo = candidatas(larga, QString(), adiadasNaView);
        // The view takes an invoice's contract from its booklet or else from its own key, so every
        // invoice of a listed contract is in a booklet of one (from the booklets' links, kept whole:
        // merged into the view, the engine would walk it from every invoice) or was created with one's
        // key in no such booklet (from the index of the invoices' own key).
        const QString carnesListados = QStringLiteral("SELECT CA.idCarne FROM qrvCarne CA WHERE CA.idContrato IN (SELECT KC.idContrato FROM KC)");
        const QString dosCarnes = candidatas(QStringLiteral("(SELECT FC.idFatura FROM ") + quando(estreita) +
                                                 QStringLiteral("qrvFaturaCarne FC WHERE FC.idCarne IN (") + carnesListados + QStringLiteral(")") +
                                                 d.keptSubqueryEnd() + QStringLiteral(") K JOIN "),
                                             QStringLiteral(" ON F.idFatura = K.idFatura"), emAtrasoDoContrato);
        const QString pelaChave =
            candidatas(quando(estreita), QString(),
                       QStringLiteral("F.idContrato IN (SELECT KC.idContrato FROM KC) AND (F.idCarne IS NULL OR F.idCarne NOT IN (") + carnesListados +
                           QStringLiteral(")) AND ") + emAtrasoDoContrato);
        dosContratosListados = QStringLiteral(" UNION ALL ") + dosCarnes + QStringLiteral(" UNION ALL ") + pelaChave;
    }
    return QStringLiteral(" LEFT JOIN (SELECT F.idContrato, %1 FROM (%2 UNION ALL %3%4%5) F %6 GROUP BY F.idContrato) FA ON FA.idContrato = C.idContrato ")
        .arg(agregadosInad(porFatura, quais), pelaPropriaData, adiadasPorAcordo, dosContratosListados, d.keptSubqueryEnd(),
             porFatura.Juncao(TipoJurosMulta::Manutencao));
}

// A table of one row per contract of KE, joined to the rows by the contract's key: written once at
// the head of the statement (tabelasInad), so that the contract part and the sale part read the same
// table instead of each building its own.
struct TabelaPorContrato {
    QString nome;
    QString corpo;
};

// The events of the row's contract whose type occupies a drawer (inhumations) and those of the other
// types (exhumations), counted per contract of KE: the table EVC.
const TabelaPorContrato kEventosInad{
    QStringLiteral("EVC"),
    QStringLiteral("SELECT EV.idContrato, SUM(CASE WHEN TE.flOcupaGaveta = 1 THEN 1 ELSE 0 END) AS QtdInumacao, "
                   "SUM(CASE WHEN TE.flOcupaGaveta = 0 THEN 1 ELSE 0 END) AS QtdExumacao "
                   "FROM qrvEvento EV JOIN qrvTipoEvento TE ON TE.idTipoEvento = EV.idTipoEvento "
                   "WHERE EV.idContrato IN (SELECT KE.idContrato FROM KE) GROUP BY EV.idContrato")};

// The contract's two newest notes (qrvMensagemContrato, highest key first), each the text cut to 300
// characters and its author's login: the table NT (Nota1, Nota2).
const TabelaPorContrato kNotasInad{
    QStringLiteral("NT"),
    QStringLiteral("SELECT M.idContrato, MAX(CASE WHEN M.nnNota = 1 THEN M.txtNota END) AS Nota1, "
                   "MAX(CASE WHEN M.nnNota = 2 THEN M.txtNota END) AS Nota2 FROM ("
                   "SELECT M.idContrato, SUBSTR(M.cdMSG, 1, 300) || ' - Usuário: ' || COALESCE(TRIM(U.nmLogin), '') AS txtNota, "
                   "ROW_NUMBER() OVER (PARTITION BY M.idContrato ORDER BY M.idMensagemContrato DESC) AS nnNota "
                   "FROM qrvMensagemContrato M LEFT JOIN segUsuario U ON U.idPessoa = M.idUsuario "
                   "WHERE M.idContrato IN (SELECT KE.idContrato FROM KE)) M WHERE M.nnNota <= 2 GROUP BY M.idContrato")};

// The contract's first plot not on loan (lowest key) as "Cód. ... Setor: ... Quadra: ...": the
// table JZ.
const TabelaPorContrato kJazigoInad{
    QStringLiteral("JZ"),
    QStringLiteral("SELECT J.idContrato, MAX(J.Jazigo) AS Jazigo FROM (SELECT J.idContrato, 'Cód. ' || J.cdJazigo || ' Setor: ' || J.cdSetor "
                   "|| ' Quadra: ' || J.cdQuadra AS Jazigo, ROW_NUMBER() OVER (PARTITION BY J.idContrato ORDER BY J.idJazigo) AS nnJazigo FROM vwJazigo J "
                   "WHERE J.flEmEmprestimo = 0 AND J.idContrato IN (SELECT KE.idContrato FROM KE)) J WHERE J.nnJazigo = 1 GROUP BY J.idContrato")};

// The row's contract C joined to the tables `tabelas`.
QString juncoesInad(std::initializer_list<TabelaPorContrato> tabelas) {
    QString s;
    for (const TabelaPorContrato& t : tabelas) s += QStringLiteral(" LEFT JOIN %1 ON %1.idContrato = C.idContrato ").arg(t.nome);
    return s;
}

// The row's own payment status SA, holder or buyer P (from `pessoas`), address E and branch FI, for
// the contract C or the sale V.
QString registroInad(const QString& r, const QString& pessoa, const QString& pessoas) {
    return QStringLiteral("JOIN cntStatusAdimplencia SA ON SA.idStatusAdimplencia = %1.idStatusAdimplencia "
                          "JOIN %3 P ON P.idPessoa = %1.%2 "
                          "JOIN vwEndereco E ON E.idLogradouro = %1.idLogradouro "
                          "JOIN tbgFilial FI ON FI.idFilial = %1.idFilial ")
        .arg(r, pessoa, pessoas);
}

// The sources of a part: the contract part reads the contract with its address, branch and holder;
// the sale part the sale with its own, and its contract (unless `contratoForaDaFolha` is false, one
// not paid by payroll deduction) when it has one. `aposOContrato` joins the contract part's contract
// to the rest: JOIN, or the dialect's join in order (qrv::db::Dialect::joinInOrder) where the contract
// must lead (contratoLidera).
QString fontesInad(bool venda, bool comCobrador, bool contratoForaDaFolha = true, const QString& aposOContrato = QStringLiteral("JOIN")) {
    QString s;
    if (venda)
        s = QStringLiteral("FROM qrvVenda V LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato%1 "
                           "LEFT JOIN qrvStatus S ON S.idStatus = C.idStatus ")
                .arg(contratoForaDaFolha ? QStringLiteral(" AND C.flDescontoEmFolha = 0") : QString()) +
            registroInad(QStringLiteral("V"), QStringLiteral("idPessoaCompra"), QStringLiteral("tbgPessoa"));
    else
        s = QStringLiteral("FROM qrvContrato C %1 qrvStatus S ON S.idStatus = C.idStatus ").arg(aposOContrato) +
            registroInad(QStringLiteral("C"), QStringLiteral("idPessoa"), QStringLiteral("tbgPessoa"));
    if (comCobrador)
        s += QStringLiteral("LEFT JOIN cntContrato CP ON CP.idContrato = C.idContratoPlano "
                            "LEFT JOIN tbgPessoa CB ON CB.idPessoa = C.idCobrador ");
    return s;
}

// The contract part's sources where its rows are joined to their overdue invoices (FA) and to the
// tables by contract: the contract is read before its status. The embedded engine would otherwise
// begin with the small tables of statuses, take the contracts of one branch for a few dozen rows
// and, for so few, read the table FA whole again for each contract instead of indexing it once (one
// branch of 2,000 contracts: some 4 million rows read for 2,000). The other joins stay free: held
// in their written order too, the engine again read FA whole.
QString contratoLidera(const qrv::db::Dialect& d, bool comCobrador) {
    return fontesInad(false, comCobrador, true, d.joinInOrder());
}

QString ondeInad(bool venda) {
    return venda ? QStringLiteral("WHERE 1 = 1") : QStringLiteral("WHERE C.flDescontoEmFolha = 0");
}

// The head of a statement over the parts of the filter's type: the keys its rows and their contracts
// are read for, each read once: KC, the contracts of the contract part (`contratos`, its conditions),
// KV, the sales of the sale part (`vendas`) with their contracts, and KE, the contracts of both. The
// rows' overdue invoices (faturasEmAtrasoInad) are one grouped table per part, joined by key; their
// events, notes and plots (`tabelas`: kEventosInad, kNotasInad, kJazigoInad) one grouped table each,
// written here and joined by both parts (juncoesInad), instead of a subquery per row.
QString chavesInad(const Condicao* contratos, const Condicao* vendas, std::initializer_list<TabelaPorContrato> tabelas) {
    QStringList ctes, todas;
    if (contratos) {
        ctes << QStringLiteral("KC AS (SELECT C.idContrato ") + fontesInad(false, false) + ondeInad(false) + contratos->texto + QLatin1Char(')');
        todas << QStringLiteral("SELECT KC.idContrato FROM KC");
    }
    if (vendas) {
        ctes << QStringLiteral("KV AS (SELECT V.idVenda, C.idContrato ") + fontesInad(true, false) + ondeInad(true) + vendas->texto + QLatin1Char(')');
        todas << QStringLiteral("SELECT KV.idContrato FROM KV");
    }
    ctes << QStringLiteral("KE AS (") + todas.join(QStringLiteral(" UNION ")) + QLatin1Char(')');
    for (const TabelaPorContrato& t : tabelas) ctes << t.nome + QStringLiteral(" AS (") + t.corpo + QLatin1Char(')');
    return QStringLiteral("WITH ") + ctes.join(QStringLiteral(", ")) + QLatin1Char(' ');
}

// Perc and PercT of the count `qtd` over `total` (integer expressions, total above 0): the
// percentage rounded half up to hundredths, and `st` + " - " + it written "12,50" + "%".
QString percentualInad(const QString& qtd, const QString& total, const QString& st) {
    const QString centesimos = QStringLiteral("((%1 * 10000 + %2 / 2) / %2)").arg(qtd, total);
    return centesimos + QStringLiteral(" / 100.0 AS Perc, %1 || ' - ' || (%2 / 100) || ',' || CASE WHEN %2 % 100 < 10 THEN '0' ELSE '' END || (%2 % 100) "
                                       "|| '%' AS PercT")
                            .arg(st, centesimos);
}

// The rows the payment-status counts read, one select per part of the filter's type: the row's
// contract key as Chave (the sale's contract in the sale part, Null without one), Tipo ("Carnê" or
// "Venda"), its payment status ST and nnOrdem, then `mais`; `depois` follows the conditions. In the
// sale part the contract is read only when not paid by payroll deduction, unless told otherwise.
QStringList partesPorStatusInad(const FiltroDeInadimplencia& fi, const QString& selecao, const QString& mais, const QString& depois,
                                bool contratoDaVendaForaDaFolha, QVariantMap& parametros) {
    const QString colunas = selecao + QStringLiteral(" C.idContrato AS Chave, '%1' AS Tipo, SA.nmStatusAdimplencia AS ST, SA.nnOrdem") + mais + QStringLiteral(" ");
    QStringList partes;
    if (fi.tipo != TipoDeInadimplencia::Venda) {
        const Condicao f = condicoesInad(fi, false, Uso::Grafico);
        partes << colunas.arg(QStringLiteral("Carnê")) + fontesInad(false, false) + ondeInad(false) + f.texto + depois;
        parametros.insert(f.parametros);
    }
    if (fi.tipo != TipoDeInadimplencia::Manutencao) {
        const Condicao f = condicoesInad(fi, true, Uso::Grafico);
        partes << colunas.arg(QStringLiteral("Venda")) + fontesInad(true, false, contratoDaVendaForaDaFolha) + ondeInad(true) + f.texto + depois;
        parametros.insert(f.parametros);
    }
    return partes;
}

// The rows of `partes` (Chave, Tipo, ST, nnOrdem, QtdTotal: the part's total) counted per payment
// status and type: Qtd the contract keys (a sale without contract counts in its part's total only),
// Nome, Perc and PercT; by type, then status order.
void contagemPorStatusInad(qrv::db::Query& qry, const QStringList& partes, const QVariantMap& parametros) {
    qry.close();
    qry.clear();
    qry.add(QStringLiteral("SELECT G.ST, G.Tipo, COUNT(G.Chave) AS Qtd, G.QtdTotal, G.ST || ' - ' || G.Tipo AS Nome, ") +
            percentualInad(QStringLiteral("COUNT(G.Chave)"), QStringLiteral("G.QtdTotal"), QStringLiteral("G.ST")) + QStringLiteral(", G.nnOrdem"));
    // UNION: rows alike (a contract with two sales of one status) count once.
    qry.add(QStringLiteral("FROM (") + partes.join(QStringLiteral(" UNION ")) + QStringLiteral(") G"));
    qry.add(QStringLiteral("GROUP BY G.ST, G.Tipo, G.nnOrdem, G.QtdTotal ORDER BY G.Tipo, G.nnOrdem, ") + qrv::db::nameOrder(QStringLiteral("G.ST")));
    qry.bind(parametros);
}


}  // namespace

void MontaRelatorioDeInadimplencia(qrv::db::Query& qryRelatorio, const FiltroDeInadimplencia& fi) {
    const qrv::db::Dialect d(qryRelatorio.connection());
    const QString cidade = QStringLiteral("CASE WHEN E.sgEstado IS NULL THEN E.nmCidade ELSE E.nmCidade || ' - ' || E.sgEstado END AS nmCidade, ");
    const QString comuns = QStringLiteral(
        "S.nmStatus, SA.nmStatusAdimplencia, E.nmBairro, ") + cidade + QStringLiteral(
        "CASE WHEN COALESCE(TRIM(%1.nnEndereco), '') = '' THEN E.nmLogradouro ELSE E.nmLogradouro || ' Nº ' || %1.nnEndereco END AS Endereco, "
        "C.cdContrato, P.nmPessoa, P.cdTelefones, FI.nmFilial, ") + d.dateText(QStringLiteral("C.dtAquisicaoJazigo")) + QStringLiteral(
        " AS dtAquisicaoJazigo, COALESCE(FA.Qtd, 0) AS Qtd, FA.Total, FA.TotalJuros, FA.TotalMulta, FA.SubTotal, "
        "COALESCE(JZ.Jazigo, 'Não Definido') AS Jazigo, COALESCE(EVC.QtdInumacao, 0) AS QtdInumacao, COALESCE(EVC.QtdExumacao, 0) AS QtdExumacao, "
        "COALESCE(CB.nmPessoa, 'Sem Cobrança em Domicílio') AS nmCobrador, "
        "COALESCE(CAST(CP.cdContrato AS VARCHAR(20)), '') AS ContratoPlano, "
        "COALESCE(NT.Nota1, '') || COALESCE('\r' || NT.Nota2, '') AS txtHistorico, ");
    // The tables of the contract written at the head and joined by both parts.
    const std::initializer_list<TabelaPorContrato> tabelas{kJazigoInad, kEventosInad, kNotasInad};
    const QString doContrato = juncoesInad(tabelas);
    const QString referencias = mesAnoInad(d, QStringLiteral("FA.Primeira")) + QStringLiteral(" || ' Até ' || ") + mesAnoInad(d, QStringLiteral("FA.Ultima"));
    QStringList partes;
    QVariantMap parametros;
    std::optional<Condicao> contratos, vendas;
    if (fi.tipo != TipoDeInadimplencia::Venda) {
        contratos = condicoesInad(fi, false, Uso::Lista);
        partes << QStringLiteral("SELECT C.idContrato, CASE WHEN FA.Qtd IS NULL THEN SA.nmStatusAdimplencia ELSE 'Carnê - De ' || ") + referencias +
                      QStringLiteral(" END AS Cod, 'Carnê' AS Tipo, ") + comuns.arg(QStringLiteral("C")) +
                      QStringLiteral("C.dsComplementoEndereco AS dsComplemento, C.dsPontoRefEndereco AS dsPontoRef, '' AS dsServicos ") +
                      contratoLidera(d, true) + faturasEmAtrasoInad(d, false, Agregados::DaLista) + doContrato + ondeInad(false) + contratos->texto;
        parametros.insert(contratos->parametros);
    }
    if (fi.tipo != TipoDeInadimplencia::Manutencao) {
        vendas = condicoesInad(fi, true, Uso::Lista);
        partes << QStringLiteral("SELECT C.idContrato, CASE WHEN FA.Qtd IS NULL THEN 'Venda - ' || V.cdVenda || ', ' || SA.nmStatusAdimplencia "
                                 "ELSE 'Venda - ' || V.cdVenda || ' Da Ref.: ' || ") + referencias +
                      QStringLiteral(" END AS Cod, 'Venda' AS Tipo, ") + comuns.arg(QStringLiteral("V")) +
                      QStringLiteral("V.dsComplemento, V.dsPontoRef, fnItensVenda(V.idVenda) AS dsServicos ") + fontesInad(true, true) +
                      faturasEmAtrasoInad(d, true, Agregados::DaLista) + doContrato + ondeInad(true) + vendas->texto;
        parametros.insert(vendas->parametros);
    }
    parametros.insert(QStringLiteral("inicioAtraso"), qrv::registros::faturas::InicioDoAtraso(fi.agora));
    parametros.insert(QStringLiteral("agora"), fi.agora);
    qryRelatorio.close();
    qryRelatorio.clear();
    qryRelatorio.add(chavesInad(contratos ? &*contratos : nullptr, vendas ? &*vendas : nullptr, tabelas) +
                     QStringLiteral("SELECT R.* FROM (") +
                     partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") R"));
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder({QStringLiteral("R.nmBairro"), QStringLiteral("R.Endereco")}) +
                     QStringLiteral(", R.idContrato, R.Cod"));
    qryRelatorio.bind(parametros);
}

void MontaResumoDeInadimplencia(qrv::db::Query& qryResumoContrato, const FiltroDeInadimplencia& fi) {
    const qrv::db::Dialect d(qryResumoContrato.connection());
    const QString colunas = QStringLiteral("C.cdContrato, S.nmStatus, SA.nmStatusAdimplencia, '%1' AS Tipo, P.nmPessoa, COALESCE(FA.Qtd, 0) AS Qtd, "
                                           "FA.SubTotal AS Total, COALESCE(EVC.QtdInumacao, 0) AS QtdInumacao ");
    // The table of the contract written at the head and joined by both parts.
    const std::initializer_list<TabelaPorContrato> tabelas{kEventosInad};
    const QString doContrato = juncoesInad(tabelas);
    QStringList partes;
    QVariantMap parametros;
    std::optional<Condicao> contratos, vendas;
    if (fi.tipo != TipoDeInadimplencia::Venda) {
        contratos = condicoesInad(fi, false, Uso::Resumo);
        partes << QStringLiteral("SELECT ") + colunas.arg(QStringLiteral("Carnê")) + contratoLidera(d, false) + faturasEmAtrasoInad(d, false, Agregados::DoResumo) +
                      doContrato + ondeInad(false) + contratos->texto;
        parametros.insert(contratos->parametros);
    }
    if (fi.tipo != TipoDeInadimplencia::Manutencao) {
        vendas = condicoesInad(fi, true, Uso::Resumo);
        partes << QStringLiteral("SELECT ") + colunas.arg(QStringLiteral("Venda")) + fontesInad(true, false) + faturasEmAtrasoInad(d, true, Agregados::DoResumo) +
                      doContrato + ondeInad(true) + vendas->texto;
        parametros.insert(vendas->parametros);
    }
    parametros.insert(QStringLiteral("inicioAtraso"), qrv::registros::faturas::InicioDoAtraso(fi.agora));
    parametros.insert(QStringLiteral("agora"), fi.agora);
    qryResumoContrato.close();
    qryResumoContrato.clear();
    // UNION ALL: two contracts alike in every column are two contracts.
    qryResumoContrato.add(chavesInad(contratos ? &*contratos : nullptr, vendas ? &*vendas : nullptr, tabelas) + QStringLiteral("SELECT R.* FROM (") +
                          partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") R"));
    qryResumoContrato.add(QStringLiteral("ORDER BY R.cdContrato, R.Tipo, ") + qrv::db::nameOrder(QStringLiteral("R.nmPessoa")));
    qryResumoContrato.bind(parametros);
}

// The same rows where each part's conditions read the same for the list as for the summary: a
// condition only the list applies then stands in neither.
bool ResumoSaiDaLista(const FiltroDeInadimplencia& fi) {
    for (bool venda : {false, true})
        if (condicoesInad(fi, venda, Uso::Lista).texto != condicoesInad(fi, venda, Uso::Resumo).texto) return false;
    return true;
}

std::shared_ptr<qrv::report::DataSet> ResumoDaLista(std::shared_ptr<const qrv::report::DataSet> lista, qrv::db::Backend banco) {
    // The summary's columns, each the list's column of the same name but Total (SubTotal), read in
    // place: the list's rows are not copied.
    const auto coluna = [](const char* nome) { return qrv::report::OrderedView::Column{QLatin1String(nome), QLatin1String(nome)}; };
    const std::vector<qrv::report::OrderedView::Column> colunas{
        coluna("cdContrato"), coluna("nmStatus"), coluna("nmStatusAdimplencia"), coluna("Tipo"), coluna("nmPessoa"), coluna("Qtd"),
        {QStringLiteral("Total"), QStringLiteral("SubTotal")}, coluna("QtdInumacao")};
    // By contract code, type, then name as the statement orders them (nameOrder); a row without
    // contract comes first on the embedded engine and last on PostgreSQL, as each orders a null.
    const bool nulosPorUltimo = qrv::db::Dialect(banco).nullsLastAscending();
    return std::make_shared<qrv::report::OrderedView>(
        std::move(lista), colunas,
        std::vector<qrv::report::SortKey>{{QStringLiteral("cdContrato"), false, nulosPorUltimo}, {QStringLiteral("Tipo")}, {QStringLiteral("nmPessoa")}});
}

void MontaGraficoDeInadimplencia(qrv::db::Query& QRyGrafico, const FiltroDeInadimplencia& fi) {
    QVariantMap parametros;
    const QStringList partes = partesPorStatusInad(fi, QStringLiteral("SELECT"), QStringLiteral(", COUNT(*) OVER () AS QtdTotal"), QString(), true, parametros);
    contagemPorStatusInad(QRyGrafico, partes, parametros);
}

void MontaSinteticoDeInadimplencia(qrv::db::Query& qryRelatorio, const FiltroDeInadimplencia& fi) {
    QVariantMap parametros;
    // One row per contract and status: several sales of one contract in one status are one; the part's
    // total counts these rows, so the part's percentages add up to 100. The sale's contract is read
    // whether or not it is paid by payroll deduction.
    const QStringList partes = partesPorStatusInad(fi, QStringLiteral("SELECT"), QStringLiteral(", COUNT(*) OVER () AS QtdTotal"),
                                                   QStringLiteral(" GROUP BY C.idContrato, SA.nmStatusAdimplencia, SA.nnOrdem"), false, parametros);
    contagemPorStatusInad(qryRelatorio, partes, parametros);
}

void MontaResumoSinteticoDeInadimplencia(qrv::db::Query& QryRelResumo, const FiltroDeInadimplencia& fi) {
    QVariantMap parametros;
    const QStringList partes = partesPorStatusInad(fi, QStringLiteral("SELECT DISTINCT"), QString(), QString(), true, parametros);
    // Every status beginning "Em dia" is one line "Em dia" ordered 2, every one beginning
    // "Inadimplente" one line "Inadimplente" ordered 3; the others keep their name and order.
    const QString emDia = QStringLiteral("UPPER(SUBSTR(R.ST, 1, 6)) = 'EM DIA'");
    const QString inadimplente = QStringLiteral("UPPER(SUBSTR(R.ST, 1, 12)) = 'INADIMPLENTE'");
    const QString dobrado = QStringLiteral("SELECT R.Chave, CASE WHEN %1 THEN 'Em dia' WHEN %2 THEN 'Inadimplente' ELSE R.ST END AS ST, "
                                           "CASE WHEN %1 THEN 2 WHEN %2 THEN 3 ELSE R.nnOrdem END AS nnOrdem FROM (%3) R")
                                .arg(emDia, inadimplente, partes.join(QStringLiteral(" UNION ")));
    // Both types together: each line's share of every row counted, so the lines add up to 100.
    QryRelResumo.close();
    QryRelResumo.clear();
    QryRelResumo.add(QStringLiteral("SELECT G.ST, G.Qtd, G.nnOrdem, G.QtdTotal, ") + percentualInad(QStringLiteral("G.Qtd"), QStringLiteral("G.QtdTotal"), QStringLiteral("G.ST")));
    QryRelResumo.add(QStringLiteral("FROM (SELECT D.ST, D.nnOrdem, COUNT(D.Chave) AS Qtd, CAST(SUM(COUNT(*)) OVER () AS INTEGER) AS QtdTotal FROM (") + dobrado +
                     QStringLiteral(") D GROUP BY D.ST, D.nnOrdem) G"));
    QryRelResumo.add(QStringLiteral("ORDER BY G.nnOrdem, ") + qrv::db::nameOrder(QStringLiteral("G.ST")));
    QryRelResumo.bind(parametros);
}

void MontaInadimplenciaMonest(qrv::db::Query& qryRelatorio, const FiltroDeInadimplencia& fi) {
    const QString vencida = qrv::registros::faturas::FaturaAberta(QStringLiteral("F")) + QStringLiteral(" AND F.dtVencimento < :hoje ");
    const QString colunas = QStringLiteral(
        "SELECT P.nmPessoa, COALESCE(formatarCPF(P.cdCPF), formatarCNPJ(P.cdCNPJ)) AS cdCPF_CNPJ, F.vlFatura, F.dtVencimento, F.cdReferencia, "
        "'%1' || CASE WHEN F.idTipoFatura < 10 THEN '0' ELSE '' END || F.idTipoFatura || F.idFatura AS cdIdentificado, "
        "formatarCelular(P.cdFoneSMS) AS TelefoneUm, P.cdTelefones AS TelefoneDois, P.dsEmail, '' AS dsEmailDois, "
        "E.cdCEP, E.nmLogradouro, E.nmBairro, E.nmCidade, E.sgEstado, %2.nnEndereco, ");
    QStringList partes;
    QVariantMap parametros;
    if (fi.tipo != TipoDeInadimplencia::Venda) {
        const Condicao f = condicoesInad(fi, false, Uso::Monest);
        partes << colunas.arg(QStringLiteral("QRV"), QStringLiteral("C")) +
                      QStringLiteral("C.dsComplementoEndereco AS dsComplemento, C.dsPontoRefEndereco AS dsPontoRef, C.cdContrato, FI.nmFilial, "
                                     "C.dtAquisicaoJazigo AS dtAdesao, 0 AS idTipo "
                                     "FROM qrvContrato C ") +
                      registroInad(QStringLiteral("C"), QStringLiteral("idPessoa"), QStringLiteral("vwPessoa")) +
                      QStringLiteral("JOIN qrvCarne CA ON CA.idContrato = C.idContrato "
                                     "JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                                     "JOIN vwFaturaComAcordoQuorvanel F ON F.idFatura = FC.idFatura "
                                     "WHERE C.flDescontoEmFolha = 0 AND ") +
                      vencida + f.texto;
        parametros.insert(f.parametros);
    }
    if (fi.tipo != TipoDeInadimplencia::Manutencao) {
        const Condicao f = condicoesInad(fi, true, Uso::Monest);
        partes << colunas.arg(QStringLiteral("VND"), QStringLiteral("V")) +
                      QStringLiteral("V.dsComplemento, V.dsPontoRef, V.cdVenda AS cdContrato, FI.nmFilial, V.dtVenda AS dtAdesao, 1 AS idTipo "
                                     "FROM qrvVenda V ") +
                      registroInad(QStringLiteral("V"), QStringLiteral("idPessoaCompra"), QStringLiteral("vwPessoa")) +
                      QStringLiteral("LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
                                     "JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
                                     "JOIN cntFatura F ON F.idFatura = FV.idFatura "
                                     "WHERE ") +
                      vencida + f.texto;
        parametros.insert(f.parametros);
    }
    // Overdue by the date alone: due before today.
    parametros.insert(QStringLiteral("hoje"), QDateTime(fi.agora.date(), QTime(0, 0)));
    qryRelatorio.close();
    qryRelatorio.clear();
    qryRelatorio.add(QStringLiteral("SELECT R.* FROM (") + partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") R"));
    qryRelatorio.add(QStringLiteral("ORDER BY R.idTipo, R.cdContrato, R.dtVencimento, R.cdIdentificado"));
    qryRelatorio.bind(parametros);
}


}  // namespace qrv::cobranca
