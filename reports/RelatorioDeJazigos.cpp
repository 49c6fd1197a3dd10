/*
 * Builds the SQL of the plot list with its bound values, and serves the windows around it with the
 * period of a typed day, the month divisor, the place combo and the captions. The list is a
 * subselect R, which computes drawer states, contract and event count per plot, inside an outer
 * select that filters and sorts on those columns. A period reaches the drawer states, the event
 * count and the contract join together. LocalEscolhidoVertical reads the kind of place from the
 * query that filled the combo, and that kind decides the drawer columns and the wording.
 */
#include "reports/RelatorioDeJazigos.h"

#include "app/GeralListas.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace qrv::janelas;

namespace qrv::relatorios {

namespace {

// Events of a drawer that do not vacate it in the state's sense: every type but the exhumations.
const QString kNaoExumacao = QStringLiteral("E.idTipoEvento NOT IN (2, 5)");

// The state of drawer `n` of plot J: of the plot's drawers coded '0n' or 'n', each with its
// non-exhumation events (in the period, when there is one), the row of the latest event (drawers
// without such an event last); 'ND' without such a drawer, 'O' while the drawer has an occupant,
// 'L' otherwise.
QString estadoDaGaveta(int n, const QString& periodoDoEvento) {
    // The LEFT JOIN keeps a drawer with no matching event, so the CASE can still read its
    // occupant; the conditions on E stand in the ON clause because in the WHERE they would drop
    // that drawer and give 'ND'. LIMIT 1 leaves the single row a subselect used as a value may
    // have. With n = 1 the codes are '01' and '1' and the column is Gav01.
    return QStringLiteral(
               "COALESCE((SELECT CASE WHEN COALESCE(G.idMembroCorpo, G.idFalecido) IS NULL THEN 'L' ELSE 'O' END "
               "FROM qrvGaveta G LEFT JOIN qrvEvento E ON E.idGaveta = G.idGaveta AND %1%2 "
               "WHERE G.idJazigo = J.idJazigo AND G.cdGaveta IN ('0%3', '%3') "
               "ORDER BY CASE WHEN E.idEvento IS NULL THEN 1 ELSE 0 END, E.idEvento DESC, G.idGaveta DESC LIMIT 1), 'ND') AS Gav0%3")
        .arg(kNaoExumacao, periodoDoEvento)
        .arg(n);
}

}  // namespace

// 15/03/2024 gives 01/03/2024 to 16/03/2024, so with the `<` of the query an event at any hour of
// the 15th still counts.
PeriodoDeJazigos PeriodoAteODia(const QDate& dia) { return {QDate(dia.year(), dia.month(), 1), dia.addDays(1)}; }

void MontaRelatorioDeJazigos(qrv::db::Query& qry, const FiltroDeJazigos& filtro, bool vertical) {
    const qrv::db::Dialect dialeto(qry.connection());
    const bool periodo = filtro.temPeriodo();
    const QString periodoDoEvento = periodo ? QStringLiteral(" AND E.dtEvento >= :dtIni AND E.dtEvento < :dtFim") : QString();
    CondicoesDoFiltro listas;
    listas.chaves(QStringLiteral("J.idSetor"), filtro.idSetor, QStringLiteral("setor"))
        .chaves(QStringLiteral("J.idQuadra"), filtro.idQuadra, QStringLiteral("quadra"))
        .chaves(QStringLiteral("J.idTipoJazigo"), filtro.idTipoJazigo, QStringLiteral("tipo"));
    // The rental's date wins over the contract's; the CASE of nmTipoDefinicao tests them in the
    // same order, so that the label names the date shown.
    const QString definicao = QStringLiteral("COALESCE(A.dtDefinicao, C.dtDefinicaoJazigo)");

    qry.close();
    qry.clear();
    // The outer select is needed because a WHERE cannot use a column alias of its own select:
    // qtEventos and flTemGaveta are filtered on below through R.
    qry.add(QStringLiteral("SELECT R.*, CASE WHEN R.qtEventos > 0 THEN 'COM EVENTOS' ELSE 'SEM EVENTOS' END AS Descricao FROM ("));
    qry.add(QStringLiteral("SELECT J.cdJazigo, J.cdSetor, J.cdQuadra,"));
    qry.add(vertical ? QStringLiteral("'Ala: ' || J.cdSetor || ' - Bloco: ' || J.cdQuadra AS SetorQuadra,")
                     : QStringLiteral("'Setor: ' || J.cdSetor || ' - Quadra: ' || J.cdQuadra AS SetorQuadra,"));
    qry.add(QStringLiteral("CAST(C.cdContrato AS VARCHAR(20)) AS cdContrato,"));
    qry.add(estadoDaGaveta(1, periodoDoEvento) + ',');
    if (!vertical) {
        qry.add(estadoDaGaveta(2, periodoDoEvento) + ',');
        qry.add(estadoDaGaveta(3, periodoDoEvento) + ',');
    }
    // The contract's events of any type (in the period); a plot without a contract counts none.
    qry.add(QStringLiteral("(SELECT COUNT(*) FROM qrvEvento E WHERE E.idContrato = C.idContrato%1) AS qtEventos,").arg(periodoDoEvento));
    qry.add(QStringLiteral("COALESCE(%1, '') AS dtDefinicao,").arg(dialeto.dateText(definicao)));
    qry.add(QStringLiteral("CASE WHEN A.dtDefinicao IS NOT NULL THEN 'Locação' WHEN C.dtDefinicaoJazigo IS NOT NULL THEN 'Primário' "
                           "ELSE '' END AS nmTipoDefinicao,"));
    qry.add(QStringLiteral("T.nmTipoJazigo,"));
    // Sorting by number puts 'A2' before 'A10', which text order would not; a code without digits
    // becomes NULL through NULLIF and then 0.
    qry.add(QStringLiteral("COALESCE(CAST(NULLIF(fn_SomenteNumeros(J.cdJazigo), '') AS BIGINT), 0) AS nnOrdem,"));
    // The situation reads the plot's present link, whatever the period made of the join.
    qry.add(QStringLiteral("J.idContrato AS idContratoDoJazigo,"));
    qry.add(QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM qrvGaveta G WHERE G.idJazigo = J.idJazigo) THEN 1 ELSE 0 END AS flTemGaveta"));
    qry.add(QStringLiteral("FROM vwJazigo J"));
    qry.add(QStringLiteral("JOIN qrvTipoJazigo T ON T.idTipoJazigo = J.idTipoJazigo"));
    // With a period, a contract whose plot was defined after it joins nothing.
    qry.add(QStringLiteral("LEFT JOIN qrvContrato C ON J.idContrato = C.idContrato%1")
                .arg(periodo ? QStringLiteral(" AND C.dtDefinicaoJazigo < :dtFim") : QString()));
    qry.add(QStringLiteral("LEFT JOIN qrvJazigoAlugado A ON J.idJazigo = A.idJazigo"));
    qry.add(QStringLiteral("WHERE J.idLocal = :idLocal") + listas.texto());
    qry.add(QStringLiteral(") R WHERE 1 = 1"));
    switch (filtro.situacao) {
    case 1: qry.add(QStringLiteral("AND R.idContratoDoJazigo IS NOT NULL")); break;
    case 2: qry.add(QStringLiteral("AND R.idContratoDoJazigo IS NULL")); break;
    case 3: qry.add(QStringLiteral("AND R.flTemGaveta = 0")); break;
    default: break;
    }
    // qtEventos holds only the period's events when there is one, so a plot whose events all fall
    // outside it counts here as without events.
    if (filtro.eventos == 1) qry.add(QStringLiteral("AND R.qtEventos <= 0"));
    if (filtro.eventos == 2) qry.add(QStringLiteral("AND R.qtEventos > 0"));
    qry.add(QStringLiteral("ORDER BY R.cdSetor, R.cdQuadra, R.nnOrdem, R.cdJazigo"));
    qry.bind(listas.parametros());
    qry.bind(QStringLiteral("idLocal"), filtro.idLocal);
    // The two names appear in the text only with a period, so they are bound under the same
    // condition that wrote them.
    if (periodo) {
        qry.bind(QStringLiteral("dtIni"), filtro.dtIni);
        qry.bind(QStringLiteral("dtFim"), filtro.dtFim);
    }
}

// Counting up to the day after `ate` makes a complete last month count: 15/11/2023 to 10/01/2024
// gives (2024 - 2023) * 12 + 1 - 11 = 2. A reversed period comes out as zero or less and is raised
// to 1, so the mean never divides by zero.
int MesesDoPeriodo(const QDate& de, const QDate& ate) {
    const QDate depois = ate.addDays(1);
    const int meses = (depois.year() - de.year()) * 12 + depois.month() - de.month();
    return meses > 0 ? meses : 1;
}

void MontaLocaisDeJazigos(QComboBox* cbbLocal, qrv::db::Query& qryLocal) {
    qryLocal.close();
    qryLocal.setSql(QStringLiteral("SELECT idLocal, nmLocal, flVertical FROM qrvLocal ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmLocal")));
    // Filling the combo would otherwise fire its change signals for a choice the user has not
    // made; the blocker restores them when the function ends.
    const QSignalBlocker bloqueio(cbbLocal);
    MontaCbb(QStringLiteral("-- ESCOLHA UM LOCAL --"), QStringLiteral("idLocal"), QStringLiteral("nmLocal"), cbbLocal, qryLocal, false);
}

// Index 0 is the prompt and -1 means no choice. The chosen key is looked up in the rows already
// read, without a new query; a key not found, or an empty flVertical, counts as not vertical.
bool LocalEscolhidoVertical(const QComboBox* cbbLocal, const qrv::db::Query& qryLocal) {
    if (cbbLocal->currentIndex() <= 0 || !qryLocal.isOpen()) return false;
    const int id = CbbChave(cbbLocal);
    const int chave = qryLocal.fieldIndex(QStringLiteral("idLocal"));
    const int vertical = qryLocal.fieldIndex(QStringLiteral("flVertical"));
    for (const auto& linha : qryLocal.rows())
        if (linha.at(chave).toInt() == id) return linha.at(vertical).toInt() != 0;
    return false;
}

void NomeiaSetorEQuadra(QLabel* lblSetor, QLabel* lblQuadra, bool vertical) {
    lblSetor->setText(vertical ? QStringLiteral("Ala") : QStringLiteral("Setor"));
    lblQuadra->setText(vertical ? QStringLiteral("Bloco") : QStringLiteral("Quadra"));
}

QString SelectDosSetoresDoLocal() {
    return QStringLiteral("SELECT idSetor, cdSetor FROM qrvJazigoSetor WHERE idLocal = :local ORDER BY cdSetor");
}

}  // namespace qrv::relatorios
