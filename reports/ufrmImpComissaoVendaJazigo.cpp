/*
 * Builds the report of awards recorded in qrvComissaoJazigo for sales of a period, narrowed by
 * company, branch, role and employee. The amounts are read as stored; nothing is computed here but
 * sums. PremiacoesDoPeriodo writes the query text shared by the analytic list and the totals per
 * employee, and CondicaoDoCargo gives the same role rule to that query and to the employee list on
 * screen. MontaConsultas saves the ticked employees and fills the data sets the print kind needs,
 * which AjustaRelatorio then hands to the report, so it must run first.
 */
#include "reports/ufrmImpComissaoVendaJazigo.h"

#include "ui_ufrmImpComissaoVendaJazigo.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Extenso.h"
#include "platform/db/NameSearch.h"
#include "platform/report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <optional>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpComissaoVendaJazigo)

namespace qrv::relatorios {

// Takes column names instead of fixed aliases because its two callers join the tables under
// different ones. The result begins with AND, so the caller's SQL must already have a WHERE. For
// example, cargo 3 with CR.flVenda gives " AND CR.flVenda = 1", whatever the branch.
QString CondicaoDoCargo(int cargo, const QString& ramo, const QString& flVenda) {
    switch (cargo) {
        case 1: return QStringLiteral(" AND %1 = 2 AND %2 = 0").arg(ramo, flVenda);
        // COALESCE keeps careers without a branch, or whose branch has no activity, in this group:
        // a plain <> 2 is not true for null and would lose them. Together with the test on flVenda
        // this keeps the three roles from overlapping.
        case 2: return QStringLiteral(" AND COALESCE(%1, 0) <> 2 AND %2 = 0").arg(ramo, flVenda);
        case 3: return QStringLiteral(" AND %1 = 1").arg(flVenda);
        // Role 0 means no choice, and the empty text leaves the query unrestricted.
        default: return {};
    }
}

}  // namespace qrv::relatorios

namespace {

// Columns are matched by position with the row added in MontaAnalitico, so the two orders have to
// change together.
const QStringList& camposDoAnaliticoJazigo() {
    static const QStringList campos{QStringLiteral("idVenda"),       QStringLiteral("dtVenda"), QStringLiteral("idFuncionario"),
                                    QStringLiteral("nmFuncionario"), QStringLiteral("nmItem"),  QStringLiteral("vlVenda"),
                                    QStringLiteral("vlComissao"),    QStringLiteral("QtdParcela")};
    return campos;
}

// Same order as the row that `fecha` adds in MontaResumoRecibo. The award goes in as Money, in
// words and as toReais().
const QStringList& camposDoResumoJazigo() {
    static const QStringList campos{QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), QStringLiteral("QtdVenda"),
                                    QStringLiteral("vlVenda"),       QStringLiteral("vlComissao"),    QStringLiteral("Extenso"),
                                    QStringLiteral("CPF"),           QStringLiteral("Comissao"),      QStringLiteral("nmCidade")};
    return campos;
}

}  // namespace

TfrmImpComissaoVendaJazigo::TfrmImpComissaoVendaJazigo(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryAnalitico(DM->ADOConnection1),
      qryResumoRecibo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpComissaoVendaJazigo>()) {
    // Everything below uses widgets that setupUi creates, so it stays first.
    ui->setupUi(this);
    cbbEmpresa = ui->cbbEmpresa;
    cbbFilial = ui->cbbFilial;
    rgCargo = ui->rgCargo;
    rbTodos = ui->rbTodos;
    rbTulom = ui->rbTulom;
    rbAdministrativo = ui->rbAdministrativo;
    rbComercial = ui->rbComercial;
    clbFuncionario = ui->clbFuncionario;
    chkMarcaTodos = ui->chkMarcaTodos;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    rgTipo = ui->rgTipo;
    rbTudo = ui->rbTudo;
    rbAnalitico = ui->rbAnalitico;
    rbResumo = ui->rbResumo;
    rbRecibos = ui->rbRecibos;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(chkMarcaTodos, clbFuncionario);
    LigaVisualiza(btnVisualiza);
    // A new company changes which branches can be chosen. The employee list does not depend on
    // either combo, so it is left alone.
    connect(cbbEmpresa, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaFiliais(); }));
    // Another role lists its employees anew; the ticks are lost.
    for (QRadioButton* r : {rbTodos, rbTulom, rbAdministrativo, rbComercial})
        connect(r, &QRadioButton::toggled, this, qrv::guarded([this](bool ligado) {
                    // A change of role toggles two buttons, one off and one on. Reacting only to
                    // the one turned on fills the list once, with the new role.
                    if (ligado) MontaFuncionarios();
                }));
}

// Defined where the Ui class is complete; the header only forward-declares it, and unique_ptr must
// be able to delete it.
TfrmImpComissaoVendaJazigo::~TfrmImpComissaoVendaJazigo() = default;

// Companies come before branches, since MontaFiliais reads the chosen company.
void TfrmImpComissaoVendaJazigo::MontaFiltros() {
    MontaEmpresas();
    MontaFiliais();
    MontaFuncionarios();
}

void TfrmImpComissaoVendaJazigo::MontaEmpresas() {
    // Stops the fill from firing the connection to MontaFiliais, which MontaFiltros calls next
    // anyway.
    const QSignalBlocker bloqueio(cbbEmpresa);
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idEmpresa, nmRazaoSocial FROM tbgEmpresa WHERE flDesativado = 0 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmRazaoSocial")));
    MontaCbb(QStringLiteral("-- TODAS AS EMPRESAS"), QStringLiteral("idEmpresa"), QStringLiteral("nmRazaoSocial"), cbbEmpresa, q, true);
}

void TfrmImpComissaoVendaJazigo::MontaFiliais() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE flDesativada = 0 AND (:empresa = 0 OR idEmpresa = :empresa) "
                            "ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    // Index 0 is the entry for all companies; it is bound as 0, which makes the company condition
    // true for every branch.
    q.bind(QStringLiteral("empresa"), cbbEmpresa->currentIndex() > 0 ? CbbChave(cbbEmpresa) : 0);
    MontaCbb(QStringLiteral("-- TODAS AS FILIAIS"), QStringLiteral("idFilial"), QStringLiteral("nmFilial"), cbbFilial, q, true);
}

// The numbers are the cases of CondicaoDoCargo. rbTodos needs no test, as it falls through to 0,
// the unrestricted case.
int TfrmImpComissaoVendaJazigo::Cargo() const {
    if (rbTulom->isChecked()) return 1;
    if (rbAdministrativo->isChecked()) return 2;
    if (rbComercial->isChecked()) return 3;
    return 0;
}

void TfrmImpComissaoVendaJazigo::MontaFuncionarios() {
    // The role is tested here on the careers in force, but in PremiacoesDoPeriodo on the last
    // career, so someone with two careers can be listed under a role that the report does not give
    // him. The LEFT JOIN keeps careers without a branch, which role 2 accepts.
    qrv::db::Query q(DM->ADOConnection1);
    // An employee with two careers in force is listed once.
    q.setSql(QStringLiteral("SELECT A.idFuncionario, A.nmFuncionario FROM dbFolha.vwCarreiraAtiva A "
                            "JOIN dbFolha.folCarreira CR ON CR.idCarreira = A.idCarreira "
                            "LEFT JOIN tbgFilial FB ON FB.idFilial = A.idFilial WHERE 1 = 1") +
             qrv::relatorios::CondicaoDoCargo(Cargo(), QStringLiteral("FB.idRamoDeAtividade"), QStringLiteral("CR.flVenda")) +
             QStringLiteral(" GROUP BY A.idFuncionario, A.nmFuncionario ORDER BY ") + qrv::db::nameOrder(QStringLiteral("A.nmFuncionario")));
    MontaClb(QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), clbFuncionario, q, true, true);
}

bool TfrmImpComissaoVendaJazigo::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtDe, QStringLiteral("A Data Inicial Digitada é inválida!")),
                          DataObrigatoria(edtFim, QStringLiteral("A Data Final Digitada é inválida!"))});
}

qrv::relatorios::TipoDeImpressao TfrmImpComissaoVendaJazigo::TipoDeImpressao() const {
    // rbTudo is left out of the call; it can be told only by the other three being unchecked.
    return qrv::relatorios::TipoMarcado(rbAnalitico, rbResumo, rbRecibos);
}

void TfrmImpComissaoVendaJazigo::MontaConsultas() {
    // Taken before the queries are built, because PremiacoesDoPeriodo filters by this member. Both
    // sets are then dropped so that one not needed by the present kind does not carry over rows of
    // the previous run.
    idFuncionarios = ChavesClb(clbFuncionario);
    m_analitico.reset();
    m_resumo.reset();
    const auto tipo = TipoDeImpressao();
    if (qrv::relatorios::ImprimeAnalitico(tipo)) MontaAnalitico();
    if (qrv::relatorios::ImprimeResumoOuRecibos(tipo)) MontaResumoRecibo();
}

// Two branches take part: FIV, of the sale, answers the company and branch filters, while FI, of
// the employee's last career, answers the role and the city. The query relies on one row per
// employee in vwUltimaCarreiraFuncionario, as a second one would repeat his awards and inflate the
// totals. WHERE 1 = 1 gives the optional conditions something to follow with AND.
QString TfrmImpComissaoVendaJazigo::PremiacoesDoPeriodo(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("C.dtVenda"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("venda"))
        .escolha(QStringLiteral("FIV.idEmpresa"), cbbEmpresa, QStringLiteral("empresa"))
        .escolha(QStringLiteral("FIV.idFilial"), cbbFilial, QStringLiteral("filial"))
        .chaves(QStringLiteral("F.idFuncionario"), idFuncionarios, QStringLiteral("funcionario"));
    qry.bind(filtros.parametros());
    // The employee's last career decides the role; its branch's address gives the receipt's city
    // (none: an empty city, the award still counted).
    return QStringLiteral(
               "SELECT C.idVenda, C.dtVenda, F.idFuncionario, F.nmFuncionario, FU.cpf, I.nmItem, C.vlVenda, C.vlComissao, "
               "C.QtdParcela, CASE WHEN E.nmCidade IS NULL THEN '' ELSE TRIM(E.nmCidade) || ' - ' || COALESCE(E.sgEstado, '') END AS nmCidade "
               "FROM qrvComissaoJazigo C "
               "JOIN dbFolha.vwUltimaCarreiraFuncionario F ON F.idFuncionario = C.idFuncionario "
               "JOIN dbFolha.folCarreira CR ON CR.idCarreira = F.idCarreira "
               "JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = F.idFuncionario "
               "JOIN qrvItem I ON I.idItem = C.idItem "
               "JOIN qrvVenda V ON V.idVenda = C.idVenda "
               "JOIN tbgFilial FIV ON FIV.idFilial = V.idFilial "
               "LEFT JOIN tbgFilial FI ON FI.idFilial = F.idFilial "
               "LEFT JOIN vwEndereco E ON E.idLogradouro = FI.idLogradouro "
               "WHERE 1 = 1") +
           qrv::relatorios::CondicaoDoCargo(Cargo(), QStringLiteral("FI.idRamoDeAtividade"), QStringLiteral("CR.flVenda")) + filtros.texto();
}

void TfrmImpComissaoVendaJazigo::MontaAnalitico() {
    qryAnalitico.close();
    qryAnalitico.clear();
    // Building the text also binds the filter values on this query, so clear() has to be called
    // before it.
    qryAnalitico.add(PremiacoesDoPeriodo(qryAnalitico));
    qryAnalitico.add(QStringLiteral("ORDER BY F.idFuncionario, C.dtVenda, C.idVenda"));
    AbreConsulta(qryAnalitico);
    m_analitico = std::make_shared<qrv::report::MemoryDataSet>(camposDoAnaliticoJazigo());
    for (qryAnalitico.first(); !qryAnalitico.eof(); qryAnalitico.next())
        m_analitico->addRow({qryAnalitico.value(QStringLiteral("idVenda")),
                             qryAnalitico.asDateTime(QStringLiteral("dtVenda")).date().toString(QStringLiteral("dd/MM/yyyy")),
                             qryAnalitico.value(QStringLiteral("idFuncionario")), qryAnalitico.asString(QStringLiteral("nmFuncionario")),
                             qryAnalitico.asString(QStringLiteral("nmItem")), QVariant::fromValue(qryAnalitico.asMoney(QStringLiteral("vlVenda"))),
                             QVariant::fromValue(qryAnalitico.asMoney(QStringLiteral("vlComissao"))), qryAnalitico.value(QStringLiteral("QtdParcela"))});
    qryAnalitico.first();
}

void TfrmImpComissaoVendaJazigo::MontaResumoRecibo() {
    qryResumoRecibo.close();
    qryResumoRecibo.clear();
    qryResumoRecibo.add(PremiacoesDoPeriodo(qryResumoRecibo));
    // The loop closes a total when the employee id changes, so his rows have to be adjacent.
    // Ordering by anything before the id would split his sum over several lines and receipts.
    qryResumoRecibo.add(QStringLiteral("ORDER BY F.idFuncionario, C.dtVenda, C.idVenda"));
    AbreConsulta(qryResumoRecibo);
    // One line per employee, its sums in fixed point.
    m_resumo = std::make_shared<qrv::report::MemoryDataSet>(camposDoResumoJazigo());
    struct Total {
        int id = 0;
        QString nome, cpf, cidade;
        int qtd = 0;
        qrv::Money venda, comissao;
    };
    std::optional<Total> atual;
    // The amount in words is the award's, not the sale's, since it is what the receipt pays.
    const auto fecha = [this](const Total& t) {
        m_resumo->addRow({t.id, t.nome, t.qtd, QVariant::fromValue(t.venda), QVariant::fromValue(t.comissao), qrv::valorPorExtenso(t.comissao),
                          qrv::formataCPF(t.cpf), t.comissao.toReais(), t.cidade});
    };
    for (qryResumoRecibo.first(); !qryResumoRecibo.eof(); qryResumoRecibo.next()) {
        const int id = qryResumoRecibo.asInteger(QStringLiteral("idFuncionario"));
        if (atual && atual->id != id) {
            fecha(*atual);
            atual.reset();
        }
        // Name, CPF and city are taken from the first row of the employee. That is enough because
        // the city comes from the branch of his last career and not from the sale, so one employee
        // gets one receipt.
        if (!atual)
            atual = Total{id, qryResumoRecibo.asString(QStringLiteral("nmFuncionario")), qryResumoRecibo.asString(QStringLiteral("cpf")),
                          qryResumoRecibo.asString(QStringLiteral("nmCidade")), 0, qrv::Money(), qrv::Money()};
        // Counts award rows. Two rows with sales of 1000.00 and 2000.00 and awards of 50.00 and
        // 80.00 end as QtdVenda 2, vlVenda 3000.00 and vlComissao 130.00.
        ++atual->qtd;
        atual->venda += qryResumoRecibo.asMoney(QStringLiteral("vlVenda"));
        atual->comissao += qryResumoRecibo.asMoney(QStringLiteral("vlComissao"));
    }
    // The last employee has no following row to close him. When the query is empty nothing is
    // added and the summary has no lines.
    if (atual) fecha(*atual);
    qryResumoRecibo.first();
}

QList<TfrmRelatorioPai::Variavel> TfrmImpComissaoVendaJazigo::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()}};
}

void TfrmImpComissaoVendaJazigo::AjustaRelatorio(qrv::report::Report& relatorio) {
    // A kind that does not print a data set hands it empty.
    relatorio.setDataSet(QStringLiteral("Analitico"),
                         m_analitico ? m_analitico : std::make_shared<qrv::report::MemoryDataSet>(camposDoAnaliticoJazigo()));
    relatorio.setDataSet(QStringLiteral("ResumoRecibo"),
                         m_resumo ? m_resumo : std::make_shared<qrv::report::MemoryDataSet>(camposDoResumoJazigo()));
    // The kind is read from the buttons again and not kept from MontaConsultas, so the pages shown
    // match the filled sets only while the choice stays the same between the two calls.
    qrv::relatorios::MostraPaginasDoTipo(relatorio, TipoDeImpressao());
}
