/*
 * Builds the SQL text and values of the agreement and sale reports, fills the pick lists of their
 * filters, and writes a report with its employee summary to a workbook. The agreement selects come
 * from one template each, built once over a contract and once over a sale, so the united halves
 * keep the same columns. The report builders close the query they are given, replace its text and
 * bind its values, but do not open it. MontaResumoFuncionario reads the text and values of the
 * received report, so MontaAcordosRecebidos must run on that query first. MontaExcelDosAcordos
 * then walks both queries.
 */
#include "agreements/RelatoriosDeAcordos.h"

#include "agreements/AcordoPorTerceiros.h"
#include "app/GeralExportacoes.h"
#include "app/GeralListas.h"
#include "app/uDM.h"

#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "records/cntFatura.h"

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>

using namespace qrv::janelas;

namespace qrv::acordos {

// Yields the Evento column for a select whose agreement has the alias A; `contrato` is the SQL
// expression of the contract's key. Both ends of the range count and times are dropped: for an
// agreement of 1 March, an event from 1 to 11 March gives SIM. A null contract key matches no
// event and gives NÃO.
QString eventoDoAcordoRelAcordos(const qrv::db::Dialect& d, const QString& contrato) {
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM qrvEvento E WHERE E.idContrato = %1 AND E.idTipoEvento IN (1, 4, 13, 14) "
                          "AND %2 >= %3 AND %2 <= %4) THEN 'SIM' ELSE 'NÃO' END AS Evento")
        .arg(contrato, d.dateOnly(QStringLiteral("E.dtEvento")), d.dateOnly(QStringLiteral("A.dtAcordo")),
             d.dateOnly(QStringLiteral("fnSomaDias(A.dtAcordo, 10)")));
}

namespace {

// One select of the agreements made, over a contract (`origem` joined on the agreement) or a sale.
QString parteAcordosFeitos(const qrv::db::Dialect& d, bool venda, const QString& condicoes) {
    const QString fatura = QStringLiteral("qrvFaturaAcordo FA JOIN cntFatura FF ON FF.idFatura = FA.idFatura");
    const QString diaPago = d.dateOnly(QStringLiteral("FF.dtPago"));
    const QString diaVence = d.dateOnly(QStringLiteral("FF.dtVencimento"));
    // Every invoice of the agreement, whatever its deletion flag; a waived one is neither paid nor
    // still to be received.
    const QString paga = qrv::registros::faturas::FaturaRecebida(QStringLiteral("FF"));
    // Paid amounts are split by comparing the payment day with the due day, without times: due on
    // 10 May, a payment on 10 May at 15:00 goes to TotalPagoDia and one on 11 May to
    // TotalPagoVencida. The sums have no ELSE, so they are null when nothing matches, while the
    // counts give 0. An installment due today is not yet in qtVencidas, because :hoje is bound as
    // the start of the day.
    const QString somas =
        QStringLiteral("COUNT(*) AS qtFatura, SUM(CASE WHEN %3 THEN 1 ELSE 0 END) AS qtPagas, "
                       "SUM(CASE WHEN FF.dtPago IS NULL THEN FF.vlFatura END) AS TotalAReceber, "
                       "SUM(CASE WHEN %3 THEN FF.vlPago END) AS TotalPago, "
                       "SUM(CASE WHEN %3 AND %1 <= %2 THEN FF.vlPago END) AS TotalPagoDia, "
                       "SUM(CASE WHEN %3 AND %1 > %2 THEN FF.vlPago END) AS TotalPagoVencida, "
                       "SUM(CASE WHEN FF.dtPago IS NULL AND FF.dtVencimento < :hoje THEN 1 ELSE 0 END) AS qtVencidas")
            .arg(diaPago, diaVence, paga);
    // The order of the CASE branches decides nmStatusAndamento. A cancelled agreement or one of
    // status 3 shows its own status name before the invoices are looked at. After that, no overdue
    // invoice and exactly one paid gives EFETIVADO, and more than one paid gives EM DIAS. The rest
    // is EM ABERTO: three paid with one overdue, but also nothing paid and nothing overdue. The
    // COALESCE calls let an agreement without invoices count as zero.
    QString sql = QStringLiteral(
                      "SELECT A.idAcordo, A.dtAcordo, %1 AS cdContrato, F.nmFilial, S.nmStatusAcordo, FU.nmFuncionario, T.nmTipoAcordo, "
                      "COALESCE(X.qtFatura, 0) AS qtFatura, COALESCE(X.qtPagas, 0) AS qtPagas, X.TotalAReceber, X.TotalPago, "
                      "X.TotalPagoDia, X.TotalPagoVencida, %2, "
                      "CASE WHEN S.flCancelado = 1 OR A.idStatusAcordo = 3 THEN S.nmStatusAcordo "
                      "WHEN COALESCE(X.qtVencidas, 0) = 0 AND COALESCE(X.qtPagas, 0) = 1 THEN 'EFETIVADO' "
                      "WHEN COALESCE(X.qtVencidas, 0) = 0 AND COALESCE(X.qtPagas, 0) > 1 THEN 'EM DIAS' "
                      "ELSE 'EM ABERTO' END AS nmStatusAndamento "
                      "FROM qrvAcordo A ")
                      .arg(venda ? QStringLiteral("V.cdVenda") : QStringLiteral("C.cdContrato"),
                           eventoDoAcordoRelAcordos(d, venda ? QStringLiteral("V.idContrato") : QStringLiteral("A.idContrato")));
    // These inner joins select the half an agreement belongs to: one with a null idContrato drops
    // out of the contract select, and one with a null idVenda out of the sale select. The branch
    // has the alias F in both, which the shared conditions rely on.
    sql += venda ? QStringLiteral("JOIN qrvVenda V ON V.idVenda = A.idVenda JOIN tbgFilial F ON F.idFilial = V.idFilial ")
                 : QStringLiteral("JOIN qrvContrato C ON C.idContrato = A.idContrato JOIN tbgFilial F ON F.idFilial = C.idFilial ");
    sql += QStringLiteral("JOIN qrvStatusAcordo S ON S.idStatusAcordo = A.idStatusAcordo "
                          "JOIN qrvTipoAcordo T ON T.idTipoAcordo = A.idTipoAcordo "
                          "JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = A.idConsultor");
    sql += d.outerApplyAggregate(somas, fatura, {}, QStringLiteral("FA.idAcordo"), QStringLiteral("A.idAcordo"), QStringLiteral("X"));
    // The condition text begins with AND, so it needs a true condition in front of it; with no
    // filter chosen the statement is still complete.
    return sql + QStringLiteral("WHERE 1 = 1") + condicoes;
}

// One grouped select of the agreements received, over a contract or a sale.
QString parteAcordosRecebidos(const qrv::db::Dialect& d, bool venda, const QString& condicoes) {
    // Here the split compares the invoice's due day with the agreement's day, not with the payment
    // day as in parteAcordosFeitos. For an agreement of 10 March, a received invoice due on 5
    // March adds to TotalPagoVencida and one due on 10 April to TotalPagoDia, whenever it was
    // paid.
    const QString vence = d.dateOnly(QStringLiteral("F.dtVencimento"));
    const QString dia = d.dateOnly(QStringLiteral("A.dtAcordo"));
    // TotalAReceber is a subselect of its own because the outer rows are received invoices only.
    // It adds the agreement's unpaid, undeleted invoices whose agreement due date lies in the
    // payment period, reusing :pagamentoDe and the exclusive :pagamentoAte. An agreement with
    // nothing received in the period has no row at all, so its open amount does not appear either.
    QString sql =
        QStringLiteral("SELECT %1 AS cdContrato, '%2' AS Tipo, A.idAcordo, COUNT(*) AS qtPagas, "
                       "SUM(CASE WHEN %3 < %4 THEN F.vlPago ELSE 0 END) AS TotalPagoVencida, "
                       "SUM(CASE WHEN %3 >= %4 THEN F.vlPago ELSE 0 END) AS TotalPagoDia, SUM(F.vlPago) AS TotalPago, "
                       "COALESCE((SELECT SUM(FR.vlFatura) FROM qrvFaturaAcordo FR JOIN cntFatura FF ON FF.idFatura = FR.idFatura "
                       "WHERE FR.idAcordo = A.idAcordo AND FF.dtPago IS NULL AND FF.flExcluida = 0 "
                       "AND FR.dtVencimento >= :pagamentoDe AND FR.dtVencimento < :pagamentoAte), 0) AS TotalAReceber, "
                       "FI.nmFilial, %5, FU.idFuncionario, FU.nmFuncionario "
                       "FROM qrvAcordo A JOIN qrvFaturaAcordo FA ON FA.idAcordo = A.idAcordo "
                       "JOIN cntFatura F ON F.idFatura = FA.idFatura "
                       "JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = A.idConsultor ")
            .arg(venda ? QStringLiteral("V.cdVenda") : QStringLiteral("C.cdContrato"),
                 venda ? QStringLiteral("Venda") : QStringLiteral("Contrato"), vence, dia,
                 eventoDoAcordoRelAcordos(d, venda ? QStringLiteral("V.idContrato") : QStringLiteral("A.idContrato")));
    sql += venda ? QStringLiteral("JOIN qrvVenda V ON V.idVenda = A.idVenda JOIN tbgFilial FI ON FI.idFilial = V.idFilial ")
                 : QStringLiteral("JOIN qrvContrato C ON C.idContrato = A.idContrato JOIN tbgFilial FI ON FI.idFilial = C.idFilial ");
    sql += QStringLiteral("WHERE A.idStatusAcordo IN (1, 3) AND ") + qrv::registros::faturas::FaturaRecebida(QStringLiteral("F")) + condicoes;
    // The contract key and dtAcordo are grouped although they are not selected, since the Evento
    // expression reads both. With idAcordo in the key, each agreement gives one row.
    sql += venda ? QStringLiteral(" GROUP BY V.cdVenda, A.idAcordo, FI.nmFilial, V.idContrato, A.dtAcordo, FU.idFuncionario, FU.nmFuncionario")
                 : QStringLiteral(" GROUP BY C.cdContrato, A.idAcordo, FI.nmFilial, A.idContrato, A.dtAcordo, FU.idFuncionario, FU.nmFuncionario");
    return sql;
}

// Used by both the check list and the combo, so the two offer the same companies in the same
// order. EXISTS keeps a company to one row however many of its branches have activity 2.
QString sqlEmpresasDoRamoRelAcordos() {
    return QStringLiteral("SELECT E.idEmpresa, E.nmRazaoSocial FROM tbgEmpresa E WHERE E.flDesativado = 0 AND EXISTS "
                          "(SELECT 1 FROM tbgFilial F WHERE F.idEmpresa = E.idEmpresa AND F.idRamoDeAtividade = 2) ORDER BY ") +
           qrv::db::nameOrder(QStringLiteral("E.nmRazaoSocial"));
}

QString sqlFuncionariosAtivosRelAcordos() {
    // Once each, then in name order (an order over a DISTINCT must name its columns on PostgreSQL).
    return QStringLiteral("SELECT idFuncionario, nmFuncionario FROM (SELECT DISTINCT idFuncionario, nmFuncionario "
                          "FROM dbFolha.vwCarreiraAtiva) FA ORDER BY ") +
           qrv::db::nameOrder(QStringLiteral("nmFuncionario"));
}

void montaClbRelAcordos(QListWidget* clb, const QString& sql, const QString& chave, const QString& texto) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql);
    MontaClb(chave, texto, clb, q, true, true);
}

}  // namespace

void MontaEmpresasDoRamo(QListWidget* clb) {
    montaClbRelAcordos(clb, sqlEmpresasDoRamoRelAcordos(), QStringLiteral("idEmpresa"), QStringLiteral("nmRazaoSocial"));
}

void MontaEmpresasDoRamo(QComboBox* cbb, const QString& primeiro) {
    MontaCbbDaConsulta(cbb, sqlEmpresasDoRamoRelAcordos(), QStringLiteral("idEmpresa"), QStringLiteral("nmRazaoSocial"), primeiro, 0);
}

void MontaFuncionariosAtivos(QListWidget* clb) {
    montaClbRelAcordos(clb, sqlFuncionariosAtivosRelAcordos(), QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"));
}

void MontaFuncionariosAtivos(QComboBox* cbb, const QString& primeiro) {
    MontaCbbDaConsulta(cbb, sqlFuncionariosAtivosRelAcordos(), QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), primeiro, 0);
}

// The offered user is the one whose key is stored in the vlInteger of the parameter row. If that
// row is absent, or its value matches no user, the query returns nothing.
void MontaUsuarioTerceirizado(QComboBox* cbb, const QString& primeiro) {
    MontaCbbDaConsulta(cbb,
                       QStringLiteral("SELECT U.idUsuario, U.nmUsuario FROM vwUsuario U, cntParametro P "
                                      "WHERE P.nmParametro = :p AND U.idUsuario = P.vlInteger"),
                       QStringLiteral("idUsuario"), QStringLiteral("nmUsuario"), primeiro, 0, {{QStringLiteral("p"), kParametroUsuarioTerceirizado}});
}

// One condition text serves both halves of the union, so a filter may name only aliases that both
// selects define: A, F, FU, T and S. The parameter names are repeated in the halves too, which is
// why each value is bound once.
void MontaAcordosFeitos(qrv::db::Query& qry, const FiltrosAcordosFeitos& filtros, const QDate& hoje) {
    const qrv::db::Dialect d(qry.connection());
    CondicoesDoFiltro c;
    c.periodo(QStringLiteral("A.dtAcordo"), filtros.de, filtros.ate)
        .chaves(QStringLiteral("F.idEmpresa"), filtros.empresas, QStringLiteral("empresa"))
        .chaves(QStringLiteral("F.idFilial"), filtros.filiais, QStringLiteral("filial"))
        .chaves(QStringLiteral("FU.idFuncionario"), filtros.funcionarios, QStringLiteral("funcionario"))
        .chaves(QStringLiteral("T.idTipoAcordo"), filtros.tipos, QStringLiteral("tipo"))
        .chaves(QStringLiteral("S.idStatusAcordo"), filtros.status, QStringLiteral("status"));
    QString condicoes = c.texto();
    if (filtros.somenteTerceirizadas) condicoes += QStringLiteral(" AND A.flTerceirizada = 1");
    qry.close();
    qry.clear();
    // The union is wrapped as R so that the closing order can use the output column names, as
    // cdContrato comes from a different table in each half. UNION ALL keeps the rows of both
    // halves without comparing them.
    qry.add(QStringLiteral("SELECT * FROM (") + parteAcordosFeitos(d, false, condicoes));
    qry.add(QStringLiteral("UNION ALL ") + parteAcordosFeitos(d, true, condicoes));
    qry.add(QStringLiteral(") R ORDER BY ") + qrv::db::nameOrder({QStringLiteral("nmFilial"), QStringLiteral("nmTipoAcordo")}) +
            QStringLiteral(", cdContrato, idAcordo"));
    qry.bind(c.parametros());
    qry.bind(QStringLiteral("hoje"), hoje.startOfDay());
}

void MontaAcordosRecebidos(qrv::db::Query& qry, const FiltrosAcordosRecebidos& filtros) {
    const qrv::db::Dialect d(qry.connection());
    CondicoesDoFiltro c;
    // The prefix "pagamento" is tied to parteAcordosRecebidos, whose TotalAReceber subselect names
    // :pagamentoDe and :pagamentoAte itself. Changing it here alone would leave those two
    // parameters without a value.
    c.periodo(QStringLiteral("F.dtPago"), filtros.de, filtros.ate, QStringLiteral("pagamento"))
        .escolha(QStringLiteral("A.idUsuarioCadastra"), filtros.idUsuarioTerceirizado, filtros.idUsuarioTerceirizado,
                 QStringLiteral("terceirizado"))
        .escolha(QStringLiteral("FI.idEmpresa"), filtros.idEmpresa, filtros.idEmpresa, QStringLiteral("empresa"))
        .escolha(QStringLiteral("FI.idFilial"), filtros.idFilial, filtros.idFilial, QStringLiteral("filial"))
        .escolha(QStringLiteral("FU.idFuncionario"), filtros.idFuncionario, filtros.idFuncionario, QStringLiteral("funcionario"));
    QString condicoes = c.texto();
    QVariantMap valores = c.parametros();
    // Zero or less sets no limit, and then neither the condition nor :dias is in the text. With 5,
    // an invoice due on 10 March in the agreement counts when paid up to the end of 15 March,
    // because both sides are reduced to dates.
    if (filtros.diasDeAtraso > 0) {
        // A payment later than that many days after its agreement due date is left out.
        condicoes += QStringLiteral(" AND %1 <= %2")
                         .arg(d.dateOnly(QStringLiteral("F.dtPago")), d.dateOnly(QStringLiteral("fnSomaDias(FA.dtVencimento, :dias)")));
        valores.insert(QStringLiteral("dias"), filtros.diasDeAtraso);
    }
    qry.close();
    qry.clear();
    qry.add(QStringLiteral("SELECT * FROM (") + parteAcordosRecebidos(d, false, condicoes));
    qry.add(QStringLiteral("UNION ALL ") + parteAcordosRecebidos(d, true, condicoes));
    // MontaResumoFuncionario searches for the exact characters ") R ORDER BY " to cut the order
    // off. Keep them together in this one call, so that nothing placed between two added pieces
    // can split them.
    qry.add(QStringLiteral(") R ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmFilial")) + QStringLiteral(", Tipo, cdContrato, idAcordo"));
    qry.bind(valores);
}

// Sums the received report per nmFuncionario by nesting its SQL, so the summary follows the same
// filters without repeating them. `relatorio` must already hold its final text and values; rows
// that bear the same name are added together.
void MontaResumoFuncionario(qrv::db::Query& resumo, const qrv::db::Query& relatorio) {
    // The report's text without its closing order, as a derived table.
    QString texto = relatorio.sql();
    // The last occurrence is the closing order of the whole report. Everything from the marker on
    // is dropped and ") R" is put back, so "SELECT ... ) R ORDER BY x, Tipo" becomes "SELECT ... )
    // R". A text without the marker is nested unchanged.
    const int ordem = texto.lastIndexOf(QStringLiteral(") R ORDER BY "));
    if (ordem >= 0) texto = texto.left(ordem) + QStringLiteral(") R");
    resumo.close();
    resumo.clear();
    resumo.add(QStringLiteral("SELECT nmFuncionario, SUM(qtPagas) AS qtPagas, SUM(TotalPagoVencida) AS TotalPagoVencida, "
                              "SUM(TotalPagoDia) AS TotalPagoDia, SUM(TotalPago) AS TotalPago, SUM(TotalAReceber) AS TotalAReceber"));
    resumo.add(QStringLiteral("FROM (") + texto + QStringLiteral(") RF GROUP BY nmFuncionario ORDER BY ") +
               qrv::db::nameOrder(QStringLiteral("nmFuncionario")));
    // Every value of the report's text, under the name it has there.
    static const QRegularExpression parametro(QStringLiteral(":([A-Za-z][A-Za-z0-9]*)"));
    // The names are taken from the text itself, so a filter added to the report reaches the
    // summary without a change here. The pattern accepts letters and digits only: an underscore in
    // a parameter name would cut the captured name short. A name that occurs in both halves is
    // bound again with the same value.
    for (auto it = parametro.globalMatch(texto); it.hasNext();) {
        const QString nome = it.next().captured(1);
        resumo.bind(nome, relatorio.boundValue(nome));
    }
}

// Both queries must be ready to walk and carry qtPagas and the four sum columns under the same
// names; `de` and `ate` only appear as text in the period line. The model's cabecalhos must match
// its campos in number and order, because the fixed titles are appended right after them.
qrv::sheet::PastaDeTrabalho MontaExcelDosAcordos(const PlanilhaDeAcordos& modelo, const QString& de, const QString& ate,
                                                  qrv::db::Query& relatorio, qrv::db::Query& resumo) {
    const QStringList somas{QStringLiteral("TotalPagoVencida"), QStringLiteral("TotalPagoDia"), QStringLiteral("TotalPago"),
                            QStringLiteral("TotalAReceber")};
    // One title more than `somas`: the first heads the count column, which is written apart
    // because it is a number and not money.
    const QStringList titulosDasSomas{QStringLiteral("Qtd. Paga"), QStringLiteral("Total Pago Vencido"), QStringLiteral("Total Pago Em Dia"),
                                      QStringLiteral("Total Pago"), QStringLiteral("Total A Receber")};
    qrv::sheet::PastaDeTrabalho pasta;
    // One sheet: title, period, header, the rows from row 5 and the totals row right below them.
    auto folha = [&](const QString& titulo, const QStringList& cabecalhos, const QStringList& campos, qrv::db::Query& qry) {
        qrv::sheet::Planilha& p = pasta.adicionaPlanilha();
        ConfiguraPlanilhaExcel(p);
        TituloDaPlanilha(p, titulo, modelo.prefixoDoPeriodo + de + QStringLiteral(" a ") + ate);
        CabecalhoDaPlanilha(p, 4, cabecalhos + titulosDasSomas);
        QList<ColunaDaPlanilha> tipos;
        // The loop runs one step past the fields to give the count column its type. With five
        // fields, columns 1 to 5 hold them, 6 the count and 7 to 10 the money sums.
        for (int i = 0; i <= campos.size(); ++i) tipos << ColunaDaPlanilha::Valor;
        for (int i = 0; i < somas.size(); ++i) tipos << ColunaDaPlanilha::Dinheiro;
        int linha = 5;
        // The query belongs to the caller, so its current row is noted before the walk and
        // restored after it.
        const int atual = qry.recNo();
        for (qry.first(); !qry.eof(); qry.next()) {
            QVariantList valores;
            for (const QString& c : campos) valores << qry.asString(c).trimmed();
            // The count as a number, so that the totals row's SUM adds it.
            valores << qry.asInteger(QStringLiteral("qtPagas"));
            for (const QString& s : somas) valores << QVariant::fromValue(qry.asMoney(s));
            LinhaDaPlanilha(p, linha++, valores, tipos);
        }
        qry.moveTo(atual);
        // After the loop `linha` is the totals row, one below the data: three records fill rows 5
        // to 7, the totals go to row 8 and `ultima` is 7.
        const int ultima = linha - 1;
        TotalDaPlanilha(p, linha, 1, QStringLiteral("TOTAIS"), false);
        for (int col = 2; col <= campos.size(); ++col) TotalDaPlanilha(p, linha, col, QString(), false);
        // Step 0 is the count and the later steps are the money sums, hence the i > 0 flag. With
        // five fields and three records, step 0 writes =SUM(F5:F7) in column 6.
        for (int i = 0; i <= somas.size(); ++i) {
            const int col = campos.size() + 1 + i;
            const QString letra = NumeroParaColunaExcel(col);
            TotalDaPlanilha(p, linha, col, QStringLiteral("=SUM(") + letra + QStringLiteral("5:") + letra + QString::number(ultima) + QStringLiteral(")"), i > 0, true);
        }
        p.ajustaLarguraDasColunas();
    };
    folha(modelo.titulo, modelo.cabecalhos, modelo.campos, relatorio);
    folha(modelo.tituloResumo, {QStringLiteral("Funcionário")}, {QStringLiteral("nmFuncionario")}, resumo);
    return pasta;
}

// ---- Effective agreements and sales --------------------------------------------------------------

namespace {

// The agreement parts: over a contract (its holder) or a sale (its buyer).
QString parteEfetivacaoDeAcordo(const qrv::db::Dialect& d, bool venda, const FiltrosEfetivacoes& f) {
    // Sets apart the installment due on the agreement's own day. For an agreement of 10 March with
    // installments on 10 March, 10 April and 10 May, FaturasAcordo is 2 and VencimentoInicial is
    // 10 April, while ValorAcordo adds all three. ValorPago also includes the first one when
    // received, but FaturasPagas leaves it out.
    const QString outroDia = QStringLiteral("%1 <> %2").arg(d.dateOnly(QStringLiteral("FA.dtVencimento")), d.dateOnly(QStringLiteral("A.dtAcordo")));
    // Ends inside an open WHERE on purpose, so that each subselect can append its own AND
    // conditions.
    const QString faturas = QStringLiteral("FROM qrvFaturaAcordo FA JOIN cntFatura CF ON CF.idFatura = FA.idFatura WHERE FA.idAcordo = A.idAcordo");
    const QString paga = qrv::registros::faturas::FaturaRecebida(QStringLiteral("CF"));
    // An unpaid installment is overdue once the day after its due date has begun. Due on 10 March
    // at 00:00, it is in ValorAberto throughout 10 March and in ValorVencido after 11 March 00:00.
    // The two tests are complements, so no installment is added to both.
    QString sql =
        QStringLiteral("SELECT A.idAcordo AS ID, %1 || CAST(%2 AS VARCHAR(20)) AS Tipo, F.nmFilial, %3 AS dtCadastro, A.dtCadastro AS dtOrdem, "
                       "(SELECT SUM(FA.vlFatura) FROM qrvFaturaAcordo FA WHERE FA.idAcordo = A.idAcordo) AS ValorAcordo, "
                       "(SELECT COUNT(*) FROM qrvFaturaAcordo FA WHERE FA.idAcordo = A.idAcordo AND %4) AS FaturasAcordo, "
                       "COALESCE((SELECT SUM(FA.vlFatura) %5 AND CF.dtPago IS NULL AND fnSomaDias(FA.dtVencimento, 1) < :agora), 0) AS ValorVencido, "
                       "COALESCE((SELECT SUM(CF.vlPago) %5 AND %7), 0) AS ValorPago, "
                       "COALESCE((SELECT SUM(FA.vlFatura) %5 AND CF.dtPago IS NULL AND fnSomaDias(FA.dtVencimento, 1) >= :agora), 0) AS ValorAberto, "
                       "(SELECT COUNT(*) %5 AND %7 AND %4) AS FaturasPagas, "
                       "P.nmPessoa, COALESCE(FU.nmFuncionario, 'NÃO INFORMADO') AS nmFuncionario, "
                       "%6 AS VencimentoInicial ")
            .arg(venda ? QStringLiteral("'Acordo Venda - '") : QStringLiteral("'Acordo Manutenção - '"),
                 venda ? QStringLiteral("V.cdVenda") : QStringLiteral("C.cdContrato"), d.dateText(QStringLiteral("A.dtCadastro")), outroDia,
                 faturas, d.dateText(QStringLiteral("(SELECT MIN(FA.dtVencimento) FROM qrvFaturaAcordo FA WHERE FA.idAcordo = A.idAcordo AND ") +
                                     outroDia + QStringLiteral(")")),
                 paga);
    sql += venda ? QStringLiteral("FROM qrvVenda V JOIN qrvAcordo A ON A.idVenda = V.idVenda "
                                  "LEFT JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = A.idConsultor "
                                  "JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
                                  "JOIN vwUsuario U ON U.idUsuario = A.idUsuarioCadastra "
                                  "JOIN tbgFilial F ON F.idFilial = V.idFilial ")
                 : QStringLiteral("FROM qrvContrato C JOIN qrvAcordo A ON A.idContrato = C.idContrato "
                                  "LEFT JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = A.idConsultor "
                                  "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                                  "JOIN vwUsuario U ON U.idUsuario = A.idUsuarioCadastra "
                                  "JOIN tbgFilial F ON F.idFilial = C.idFilial ");
    // Effective: an invoice paid besides the one due on the agreement's day (the first installment);
    // a waived one was not paid.
    sql += QStringLiteral("WHERE A.dtCadastro >= :periodoDe AND A.dtCadastro < :periodoAte "
                          "AND EXISTS (SELECT 1 %1 AND %3 AND %2)")
               .arg(faturas, outroDia, paga);
    // A key of 0 means no filter, and the parameter then stays out of the text; MontaEfetivacoes
    // looks for it there before binding.
    if (f.idFuncionario > 0) sql += QStringLiteral(" AND A.idConsultor = :funcionario");
    if (f.idUsuarioTerceirizado > 0) sql += QStringLiteral(" AND A.idUsuarioCadastra = :terceirizado");
    if (f.somenteEfetivas) sql += QStringLiteral(" AND EXISTS (SELECT 1 %1 AND %3 AND %2)").arg(faturas, outroDia, paga);
    if (f.idFilial > 0) sql += QStringLiteral(" AND F.idFilial = :filial");
    return sql;
}

// The plot sales: one row per sale and plot item (1 or 12) with an invoice paid on another day than
// the sale's; the installment due ten days after the sale (the down payment) is left out of the sums.
QString parteEfetivacaoDeJazigo(const qrv::db::Dialect& d, const FiltrosEfetivacoes& f) {
    // For a sale of 1 March the installment due on 11 March is set apart. ValorAcordo still adds
    // it, but the counts and the paid, overdue and open amounts skip it, unlike ValorPago in the
    // agreement select. The EF subselect uses a different test: a received invoice whose due day
    // is not the day of the sale. Its DISTINCT merges repeated lines of one item, whereas a sale
    // with both items gives two rows, each with the amounts of the whole sale.
    const QString outroDia =
        QStringLiteral("%1 <> %2").arg(d.dateOnly(QStringLiteral("CF.dtVencimento")), d.dateOnly(QStringLiteral("fnSomaDias(V.dtVenda, 10)")));
    const QString faturas = QStringLiteral("FROM qrvFaturaVenda FV JOIN cntFatura CF ON CF.idFatura = FV.idFatura WHERE FV.idVenda = V.idVenda");
    const QString paga = qrv::registros::faturas::FaturaRecebida(QStringLiteral("CF"));
    QString sql =
        QStringLiteral("SELECT V.idVenda AS ID, EF.nmItem || ' - ' || CAST(C.cdContrato AS VARCHAR(20)) AS Tipo, F.nmFilial, %1 AS dtCadastro, "
                       "V.dtVenda AS dtOrdem, (SELECT SUM(CF.vlFatura) %2) AS ValorAcordo, "
                       "(SELECT COUNT(*) %2 AND %3) AS FaturasAcordo, "
                       "COALESCE((SELECT SUM(CF.vlFatura) %2 AND %3 AND CF.dtPago IS NULL AND fnSomaDias(CF.dtVencimento, 1) < :agora), 0) AS ValorVencido, "
                       "COALESCE((SELECT SUM(CF.vlPago) %2 AND %3 AND %7), 0) AS ValorPago, "
                       "COALESCE((SELECT SUM(CF.vlFatura) %2 AND %3 AND CF.dtPago IS NULL AND fnSomaDias(CF.dtVencimento, 1) >= :agora), 0) AS ValorAberto, "
                       "(SELECT COUNT(*) %2 AND %3 AND %7) AS FaturasPagas, "
                       "P.nmPessoa, COALESCE(FU.nmFuncionario, 'NÃO INFORMADO') AS nmFuncionario, %4 AS VencimentoInicial "
                       "FROM qrvVenda V LEFT JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = V.idFuncionario "
                       "JOIN qrvContrato C ON C.idContrato = V.idContrato JOIN tbgFilial F ON F.idFilial = V.idFilial "
                       "JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra JOIN vwUsuario U ON U.idPessoa = V.idUsuarioVende "
                       "JOIN (SELECT DISTINCT IV.idVenda, I.nmItem FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
                       "JOIN qrvVenda VE ON VE.idVenda = IV.idVenda WHERE IV.idItem IN (1, 12) AND EXISTS (SELECT 1 FROM qrvFaturaVenda FE "
                       "JOIN cntFatura CE ON CE.idFatura = FE.idFatura WHERE FE.idVenda = IV.idVenda AND %8 AND %5 <> %6)) EF "
                       "ON EF.idVenda = V.idVenda "
                       "WHERE V.dtVenda >= :periodoDe AND V.dtVenda < :periodoAte")
            .arg(d.dateText(QStringLiteral("V.dtVenda")), faturas, outroDia,
                 d.dateText(QStringLiteral("(SELECT MIN(CF.dtVencimento) ") + faturas + QStringLiteral(" AND ") + outroDia + QStringLiteral(")")),
                 d.dateOnly(QStringLiteral("CE.dtVencimento")), d.dateOnly(QStringLiteral("VE.dtVenda")), paga,
                 qrv::registros::faturas::FaturaRecebida(QStringLiteral("CE")));
    // The outsourced user filter has no counterpart here, so a report of plot sales alone never
    // contains :terceirizado.
    if (f.idFuncionario > 0) sql += QStringLiteral(" AND V.idFuncionario = :funcionario");
    if (f.somenteEfetivas) sql += QStringLiteral(" AND EXISTS (SELECT 1 %1 AND %3 AND %2)").arg(faturas, outroDia, paga);
    if (f.idFilial > 0) sql += QStringLiteral(" AND F.idFilial = :filial");
    return sql;
}

}  // namespace

void MontaEfetivacoes(qrv::db::Query& qry, const FiltrosEfetivacoes& filtros, const QDateTime& agora) {
    const qrv::db::Dialect d(qry.connection());
    QStringList partes;
    switch (filtros.tipo) {
    case TipoEfetivacao::Todos:
        partes << parteEfetivacaoDeAcordo(d, false, filtros) << parteEfetivacaoDeAcordo(d, true, filtros) << parteEfetivacaoDeJazigo(d, filtros);
        break;
    case TipoEfetivacao::AcordosManutencao: partes << parteEfetivacaoDeAcordo(d, false, filtros); break;
    case TipoEfetivacao::AcordosVenda: partes << parteEfetivacaoDeAcordo(d, true, filtros); break;
    case TipoEfetivacao::VendaDeJazigos: partes << parteEfetivacaoDeJazigo(d, filtros); break;
    }
    qry.close();
    qry.clear();
    // The union matches columns by position, so a column added to one select must be added at the
    // same place in the other. Unlike the other reports, plain UNION also removes identical rows.
    qry.add(QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ")) + QStringLiteral(") R"));
    // By branch, employee, registration day (as a date, not as its text) and kind text.
    qry.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder({QStringLiteral("nmFilial"), QStringLiteral("nmFuncionario")}) +
            QStringLiteral(", dtOrdem, ") + qrv::db::nameOrder(QStringLiteral("Tipo")));
    const QString texto = qry.sql();
    qry.bind(QStringLiteral("periodoDe"), filtros.de.startOfDay());
    // The upper bound is the exclusive start of the next day, so the whole last day counts: with
    // `ate` on 31 March, a registration at 18:30 that day is kept.
    qry.bind(QStringLiteral("periodoAte"), filtros.ate.addDays(1).startOfDay());
    qry.bind(QStringLiteral("agora"), agora);
    // These three parameters depend on the filters and on the kinds chosen, so the finished text
    // decides which are bound. The period and :agora occur in each select and need no test.
    if (texto.contains(QStringLiteral(":funcionario"))) qry.bind(QStringLiteral("funcionario"), filtros.idFuncionario);
    if (texto.contains(QStringLiteral(":terceirizado"))) qry.bind(QStringLiteral("terceirizado"), filtros.idUsuarioTerceirizado);
    if (texto.contains(QStringLiteral(":filial"))) qry.bind(QStringLiteral("filial"), filtros.idFilial);
}

}  // namespace qrv::acordos
