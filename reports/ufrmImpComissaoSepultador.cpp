/*
 * Builds the award report of the workers who hold one of a fixed set of payroll roles, for
 * services rendered at events in a period. CotasDoPeriodo writes the one query text that both
 * outputs read, a row per service and worker, and CotaDoSepultador turns each row's type amount
 * into the worker's share. MontaConsultas saves the ticked keys, then fills m_analitico with
 * single shares and m_valores with totals per worker and city, as the print kind asks.
 * AjustaRelatorio hands both sets to the report, so it has to run after MontaConsultas.
 */
#include "reports/ufrmImpComissaoSepultador.h"

#include "ui_ufrmImpComissaoSepultador.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Extenso.h"
#include "platform/db/NameSearch.h"
#include "platform/report/Report.h"
#include "reports/ListasDeEventos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cstdlib>

QRV_REGISTRA_JANELA(TfrmImpComissaoSepultamento)

using qrv::Money;

namespace qrv::relatorios {

// One list serves the worker filter, the rows that are paid and the head count that divides the
// amount. A role added here is therefore paid and also makes the shares of the others on the same
// service smaller.
const QList<int>& CargosDaPremiacaoSepultador() {
    static const QList<int> cargos{59, 19, 13, 24, 22};
    return cargos;
}

std::optional<Money> CotaDoSepultador(const std::optional<Money>& valorDoTipo, int sepultadores) {
    // Besides passing an empty amount through, this keeps the division below from a zero divisor;
    // with no sharers the amount comes back whole and unrounded.
    if (!valorDoTipo || sepultadores < 1) return valorDoTipo;
    // In units of 1/10000: cents = units / (100 n), rounded half away from zero, in integers.
    const int64_t unidades = valorDoTipo->units();
    const int64_t divisor = 100 * static_cast<int64_t>(sepultadores);
    // Adding half a divisor before the truncating division rounds to the nearest cent, and working
    // on the absolute value makes a half go away from zero for either sign. Example: 0.05 between
    // 2 workers is 500 units with divisor 200, so (1000 + 200) / 400 = 3 cents. Each share is
    // rounded by itself: 100.00 among 3 gives 33.33 to each.
    const int64_t centavos = (2 * std::llabs(unidades) + divisor) / (2 * divisor);
    return Money::fromCents(unidades < 0 ? -centavos : centavos);
}

}  // namespace qrv::relatorios

namespace {

using qrv::relatorios::CotaDoSepultador;
using namespace qrv::janelas;

// The award roles as bound parameters of a query: " IN (:cargo1, ...)".
QString cargosSepultadorIn(qrv::db::Query& qry) {
    // Binds the values on `qry` and returns the matching text, so the text belongs in that same
    // query. The names are fixed, cargoSepultador1 onwards, which lets one query repeat the text
    // and still need a single binding.
    QStringList nomes;
    QVariantMap valores;
    int i = 0;
    for (int cargo : qrv::relatorios::CargosDaPremiacaoSepultador()) {
        const QString nome = QStringLiteral("cargoSepultador%1").arg(++i);
        nomes << QLatin1Char(':') + nome;
        valores.insert(nome, cargo);
    }
    qry.bind(valores);
    return QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Keeps a null column apart from a zero amount, so that a type without an award prints as empty
// and not as 0.00.
std::optional<Money> valorOuVazio(const qrv::db::Query& q, const QString& campo) {
    const QVariant v = q.value(campo);
    if (v.isNull()) return std::nullopt;
    return Money::fromVariant(v);
}

// The share of the worker of the current row of a query of CotasDoPeriodo.
std::optional<Money> cotaDaLinha(const qrv::db::Query& q) {
    return CotaDoSepultador(valorOuVazio(q, QStringLiteral("vlTipo")), q.value(QStringLiteral("nnSepultadores")).toInt());
}

QVariant comoValor(const std::optional<Money>& m) { return m ? QVariant::fromValue(*m) : QVariant(); }

// The order here is the column order of the row added in MontaAnalitico; values are matched by
// position, so change both together.
const QStringList& camposDoAnaliticoSepultador() {
    static const QStringList campos{QStringLiteral("dtEvento"),     QStringLiteral("idEvento"),      QStringLiteral("cdContrato"),
                                    QStringLiteral("nmFalecido"),   QStringLiteral("nmTipoEvento"), QStringLiteral("nmFuncionario"),
                                    QStringLiteral("vlComissao")};
    return campos;
}

// Same order as the row that `fecha` adds in MontaResumoRecibo. The amount goes in twice, as Money
// in vlComissao and as toReais() in Comissao.
const QStringList& camposDosValoresSepultador() {
    static const QStringList campos{QStringLiteral("nmFuncionario"), QStringLiteral("Qtd"), QStringLiteral("vlComissao"),
                                    QStringLiteral("Extenso"),       QStringLiteral("CPF"), QStringLiteral("Comissao"),
                                    QStringLiteral("nmCidade")};
    return campos;
}

}  // namespace

TfrmImpComissaoSepultamento::TfrmImpComissaoSepultamento(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpComissaoSepultamento>()) {
    // The widgets exist only after setupUi, so the pointers below, the default dates and the
    // connections have to follow it.
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    clbTipo = ui->clbTipo;
    chkMarcaTodosTipo = ui->chkMarcaTodosTipo;
    clbFuncionarios = ui->clbFuncionarios;
    chkTodosFuncionario = ui->chkTodosFuncionario;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    rgTipo = ui->rgTipo;
    rbTudo = ui->rbTudo;
    rbAnalitico = ui->rbAnalitico;
    rbResumo = ui->rbResumo;
    rbRecibos = ui->rbRecibos;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(chkMarcaTodosTipo, clbTipo);
    LigaMarcarTodos(chkTodosFuncionario, clbFuncionarios);
    LigaVisualiza(btnVisualiza);
    // Another branch lists its workers anew; the ticks are lost.
    connect(cbbFilial, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaFuncionarios(); }));
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmImpComissaoSepultamento::~TfrmImpComissaoSepultamento() = default;

// Branches come first, since MontaFuncionarios reads the branch chosen in the combo.
void TfrmImpComissaoSepultamento::MontaFiltros() {
    MontaFiliais();
    MontaFuncionarios();
    MontaTiposEvento();
}

void TfrmImpComissaoSepultamento::MontaFiliais() {
    // Filling the combo would otherwise fire the connection made in the constructor and load the
    // workers once more; MontaFiltros loads them itself.
    const QSignalBlocker bloqueio(cbbFilial);
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS --"));
}

void TfrmImpComissaoSepultamento::MontaFuncionarios() {
    qrv::db::Query q(DM->ADOConnection1);
    // The roles are bound before the SQL is set and the branch after it, so this relies on setSql
    // and the second bind keeping earlier values.
    const QString cargos = cargosSepultadorIn(q);
    // Index 0 is the entry for all branches, and the value 0 switches the branch condition of the
    // SQL off. The branch meant here is the one of the worker's career, while CotasDoPeriodo
    // filters by the branch of the contract.
    const int filial = cbbFilial->currentIndex() > 0 ? CbbChave(cbbFilial) : 0;
    // A worker with two careers of the award roles is listed once.
    q.setSql(QStringLiteral("SELECT idFuncionario, nmFuncionario FROM dbFolha.vwCarreiraAtiva WHERE idCargo") + cargos +
             QStringLiteral(" AND (:filial = 0 OR idFilial = :filial) GROUP BY idFuncionario, nmFuncionario ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFuncionario")));
    q.bind({{QStringLiteral("filial"), filial}});
    MontaClb(QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), clbFuncionarios, q, true, true);
}

void TfrmImpComissaoSepultamento::MontaTiposEvento() { qrv::relatorios::MontaTiposDeEvento(clbTipo, true); }

bool TfrmImpComissaoSepultamento::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtDe, QStringLiteral("A Data Inicial Digitada é inválida!")),
                          DataObrigatoria(edtFim, QStringLiteral("A Data Final Digitada é inválida!"))});
}

qrv::relatorios::TipoDeImpressao TfrmImpComissaoSepultamento::TipoDeImpressao() const {
    // rbTudo is not passed on: it shows only in that none of the other three is checked.
    return qrv::relatorios::TipoMarcado(rbAnalitico, rbResumo, rbRecibos);
}

void TfrmImpComissaoSepultamento::MontaConsultas() {
    // CotasDoPeriodo reads these two key lists, so they are taken before either query is built.
    // Dropping both data sets keeps a kind that builds just one of them from printing the other as
    // left by an earlier run.
    idFuncionario = ChavesClb(clbFuncionarios);
    idTipo = ChavesClb(clbTipo);
    m_analitico.reset();
    m_valores.reset();
    const auto tipo = TipoDeImpressao();
    if (qrv::relatorios::ImprimeAnalitico(tipo)) MontaAnalitico();
    if (qrv::relatorios::ImprimeResumoOuRecibos(tipo)) MontaResumoRecibo();
}

// Returns the text up to the end of its WHERE, leaving ORDER BY to the caller. The roles are
// tested with EXISTS instead of a join, so two active careers do not double a worker's row. The
// head count ignores the window's filters: with 90.00 shared by three workers, ticking one of them
// still gives 30.00.
QString TfrmImpComissaoSepultamento::CotasDoPeriodo(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("E.dtEvento"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("evento"))
        .escolha(QStringLiteral("C.idFilial"), cbbFilial, QStringLiteral("filial"))
        .chaves(QStringLiteral("F.idFuncionario"), idFuncionario, QStringLiteral("funcionario"))
        .chaves(QStringLiteral("E.idTipoEvento"), idTipo, QStringLiteral("tipo"));
    qry.bind(filtros.parametros());
    const QString cargos = cargosSepultadorIn(qry);
    // A worker is of an award role when one of his active careers is; the sharers of a service are
    // its workers of an award role, whoever else worked on it.
    return QStringLiteral(
               "SELECT E.dtEvento, E.idEvento, C.cdContrato, COALESCE(FA.nmFalecido, MC.nmPessoa) AS nmFalecido, T.nmTipoEvento, "
               "F.idFuncionario, F.nmFuncionario, F.cpf, T.vlComissao AS vlTipo, "
               "TRIM(L.nmCidade) || ' - ' || L.sgEstado AS nmCidade, "
               "(SELECT COUNT(*) FROM qrvServicoFuncionarioEvento FE2 WHERE FE2.idServicoEvento = SP.idServicoEvento "
               "AND EXISTS (SELECT 1 FROM dbFolha.vwCarreiraAtiva CA2 WHERE CA2.idFuncionario = FE2.idFuncionario AND CA2.idCargo") +
           cargos +
           QStringLiteral(")) AS nnSepultadores "
                          "FROM qrvEvento E "
                          "LEFT JOIN qrvFalecido FA ON FA.idFalecido = E.idFalecido "
                          "LEFT JOIN qrvMembroCorpo MC ON MC.idMembroCorpo = E.idMembroCorpo "
                          "JOIN qrvTipoEvento T ON T.idTipoEvento = E.idTipoEvento "
                          "JOIN qrvServicoPrestadoEvento SP ON SP.idEvento = E.idEvento "
                          "JOIN qrvServicoFuncionarioEvento FE ON FE.idServicoEvento = SP.idServicoEvento "
                          "JOIN dbFolha.folFuncionario F ON F.idFuncionario = FE.idFuncionario "
                          "JOIN qrvContrato C ON C.idContrato = E.idContrato "
                          "JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
                          "JOIN vwEndereco L ON L.idLogradouro = FI.idLogradouro "
                          "WHERE EXISTS (SELECT 1 FROM dbFolha.vwCarreiraAtiva CA WHERE CA.idFuncionario = F.idFuncionario AND CA.idCargo") +
           cargos + QLatin1Char(')') + filtros.texto();
}

void TfrmImpComissaoSepultamento::MontaAnalitico() {
    qryRelatorio.close();
    qryRelatorio.clear();
    // This call binds values on the query while it builds the text, so it has to come after
    // clear().
    qryRelatorio.add(CotasDoPeriodo(qryRelatorio));
    // The id after the name keeps the rows of two workers with the same name from mixing.
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("F.nmFuncionario")) +
                     QStringLiteral(", F.idFuncionario, E.dtEvento, C.cdContrato, E.idEvento"));
    AbreConsulta(qryRelatorio);
    m_analitico = std::make_shared<qrv::report::MemoryDataSet>(camposDoAnaliticoSepultador());
    for (qryRelatorio.first(); !qryRelatorio.eof(); qryRelatorio.next()) {
        const auto cota = cotaDaLinha(qryRelatorio);
        m_analitico->addRow({qryRelatorio.value(QStringLiteral("dtEvento")).toDateTime().date(), qryRelatorio.value(QStringLiteral("idEvento")),
                             qryRelatorio.value(QStringLiteral("cdContrato")), qryRelatorio.value(QStringLiteral("nmFalecido")),
                             qryRelatorio.value(QStringLiteral("nmTipoEvento")), qryRelatorio.value(QStringLiteral("nmFuncionario")),
                             comoValor(cota)});
    }
    qryRelatorio.first();
}

void TfrmImpComissaoSepultamento::MontaResumoRecibo() {
    qryResumo.close();
    qryResumo.clear();
    // Reads the same rows as the analytic list and adds up shares already rounded to the cent, so
    // a worker's totals agree with his lines there.
    qryResumo.add(CotasDoPeriodo(qryResumo));
    // The loop below compares a row only with the one before it, so rows of one worker and city
    // must be adjacent. Without this order a worker could get several partial totals and receipts.
    qryResumo.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("F.nmFuncionario")) +
                  QStringLiteral(", F.idFuncionario, F.cpf, nmCidade"));
    AbreConsulta(qryResumo);
    // One total per worker and city of the branch: a worker of two cities has two receipts.
    m_valores = std::make_shared<qrv::report::MemoryDataSet>(camposDosValoresSepultador());
    struct Total {
        QString nome, cpf, cidade;
        int id = 0;
        int qtd = 0;
        Money valor;
    };
    std::optional<Total> atual;
    const auto fecha = [this](const Total& t) {
        m_valores->addRow({t.nome, t.qtd, QVariant::fromValue(t.valor), qrv::valorPorExtenso(t.valor), qrv::formataCPF(t.cpf),
                           t.valor.toReais(), t.cidade});
    };
    for (qryResumo.first(); !qryResumo.eof(); qryResumo.next()) {
        const int id = qryResumo.value(QStringLiteral("idFuncionario")).toInt();
        const QString cidade = qryResumo.value(QStringLiteral("nmCidade")).toString();
        if (atual && (atual->id != id || atual->cidade != cidade)) {
            fecha(*atual);
            atual.reset();
        }
        // The new total starts with a count of 0 because the row that opens it is counted just
        // below, like the others.
        if (!atual)
            atual = Total{qryResumo.value(QStringLiteral("nmFuncionario")).toString(), qryResumo.value(QStringLiteral("cpf")).toString(),
                          cidade, id, 0, Money()};
        ++atual->qtd;
        const auto cota = cotaDaLinha(qryResumo);
        // A service whose type has no amount still counts in Qtd but adds nothing. Shares of 33.33
        // and 50.00 plus an empty one give Qtd 3 and 83.33.
        if (cota) atual->valor += *cota;
    }
    // No later row closes the last group, so it is closed here. With no rows at all `atual` is
    // empty and the data set stays without lines.
    if (atual) fecha(*atual);
    qryResumo.first();
}

QList<TfrmRelatorioPai::Variavel> TfrmImpComissaoSepultamento::Variaveis() const {
    // Shows the dates as typed in the edits, while the query uses them as converted by
    // DataDoFiltro.
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()}};
}

void TfrmImpComissaoSepultamento::AjustaRelatorio(qrv::report::Report& relatorio) {
    // A kind that does not print a data set hands it empty.
    relatorio.setDataSet(QStringLiteral("ComissaoAnalitico"),
                         m_analitico ? m_analitico : std::make_shared<qrv::report::MemoryDataSet>(camposDoAnaliticoSepultador()));
    relatorio.setDataSet(QStringLiteral("ComissaoValores"),
                         m_valores ? m_valores : std::make_shared<qrv::report::MemoryDataSet>(camposDosValoresSepultador()));
    // Pages after the data page: analytic, summary, receipts.
    qrv::relatorios::MostraPaginasDoTipo(relatorio, TipoDeImpressao());
}
