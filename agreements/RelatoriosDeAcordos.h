#pragma once
// The agreement reports: the agreements made in a period with what each has collected, what the
// agreements collected in a period of payments, and the agreements and plot sales that became
// effective. Each query is written here once, with its filters bound, for its window and its tests;
// the two collection reports share their per-employee summary and their workbook of two sheets.
#include "platform/sheet/Planilha.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
namespace qrv::db {
class Dialect;
class Query;
}

namespace qrv::acordos {

// The column Evento of an agreement (alias A) of the contract `contrato`: 'SIM' when the contract had a
// burial, exhumation or cremation event (types 1, 4, 13, 14) from the agreement's day to ten days
// after it, both days in; else 'NÃO'.
QString eventoDoAcordoRelAcordos(const qrv::db::Dialect& d, const QString& contrato);

// ---- Filter lists of the agreement reports ------------------------------------------------------

// The active companies that own a branch of line of business 2, by corporate name.
void MontaEmpresasDoRamo(QListWidget* clb);
void MontaEmpresasDoRamo(QComboBox* cbb, const QString& primeiro);
// The employees of a career in force (dbFolha.vwCarreiraAtiva), once each, by name.
void MontaFuncionariosAtivos(QListWidget* clb);
void MontaFuncionariosAtivos(QComboBox* cbb, const QString& primeiro);
// The user that stands for the outsourced collection company, after `primeiro` (key 0).
void MontaUsuarioTerceirizado(QComboBox* cbb, const QString& primeiro);

// ---- Agreements made -----------------------------------------------------------------------------

// The filters of the agreements made: the period of the agreement date (both days whole) and the
// ticked keys of each list ("3, 7"; empty: no condition).
struct FiltrosAcordosFeitos {
    QDate de, ate;
    QString empresas, filiais, funcionarios, tipos, status;
    bool somenteTerceirizadas = false;
};
// One row per agreement of a contract or a sale, ordered by branch, kind and code. `hoje` is the
// server's date: an unpaid invoice due before it is overdue.
void MontaAcordosFeitos(qrv::db::Query& qry, const FiltrosAcordosFeitos& filtros, const QDate& hoje);

// ---- Agreements received -------------------------------------------------------------------------

// The filters of the agreements received: the period of payments (both days whole), the chosen
// company, branch, employee and outsourced user (0: any) and, when above 0, the most days a payment may
// come after its agreement due date.
struct FiltrosAcordosRecebidos {
    QDate de, ate;
    int idEmpresa = 0, idFilial = 0, idFuncionario = 0, idUsuarioTerceirizado = 0;
    int diasDeAtraso = 0;
};
// One row per agreement in status 1 or 3 with an invoice paid in the period, ordered by branch, kind
// ("Contrato", "Venda") and code.
void MontaAcordosRecebidos(qrv::db::Query& qry, const FiltrosAcordosRecebidos& filtros);

// The per-employee summary of an agreement report's query (the same text and values): the count of
// paid invoices and the four sums, by employee name.
void MontaResumoFuncionario(qrv::db::Query& resumo, const qrv::db::Query& relatorio);

// The workbook of an agreement report: the detail sheet (title, "prefixo" + period in row 2, the
// header in row 4, a row per report row from row 5 with the four sums as money, the totals row with
// its formulas) and the summary sheet per employee laid out the same way.
struct PlanilhaDeAcordos {
    QString titulo, tituloResumo, prefixoDoPeriodo;
    QStringList cabecalhos;  // the columns of the detail sheet before "Qtd. Paga"
    QStringList campos;      // their fields
};
qrv::sheet::PastaDeTrabalho MontaExcelDosAcordos(const PlanilhaDeAcordos& modelo, const QString& de, const QString& ate,
                                                  qrv::db::Query& relatorio, qrv::db::Query& resumo);

// ---- Effective agreements and sales --------------------------------------------------------------

// The kinds of the effective report, by their index in its combo.
enum class TipoEfetivacao { Todos = 0, AcordosManutencao = 1, AcordosVenda = 2, VendaDeJazigos = 3 };
struct FiltrosEfetivacoes {
    QDate de, ate;
    TipoEfetivacao tipo = TipoEfetivacao::Todos;
    int idFilial = 0, idFuncionario = 0, idUsuarioTerceirizado = 0;
    bool somenteEfetivas = false;
};
// The rows of the chosen kinds, ordered by branch, employee, registration date and kind text; `agora`
// is the server's clock.
void MontaEfetivacoes(qrv::db::Query& qry, const FiltrosEfetivacoes& filtros, const QDateTime& agora);

}  // namespace qrv::acordos
