/*
 * Builds a printed report of services rendered at events in a period, from three queries over one
 * set of joins and conditions. MontaConsultas first copies the ticked branches and services into
 * members, then MontaRelatorio and MontaResumo run the queries, each taking its FROM and WHERE
 * from OrigemECondicoes. The dates and the employee are not copied: the conditions and Variaveis
 * read them from the widgets when called. ConjuntosDeDados and Variaveis then hand the open
 * queries and the heading texts to the base window.
 */
#include "reports/ufrmImpServicosPrestado.h"

#include "ui_ufrmImpServicosPrestado.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <utility>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpServicosPrestado)

TfrmImpServicosPrestado::TfrmImpServicosPrestado(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryResumoServico(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpServicosPrestado>()) {
    // The widgets exist only after setupUi, so the pointers below are taken after it, and the
    // default dates and tick-all links come last because they use those pointers.
    ui->setupUi(this);
    clbFilial = ui->clbFilial;
    ckhFilial = ui->ckhFilial;
    clbServicoPrestado = ui->clbServicoPrestado;
    chkServicos = ui->chkServicos;
    cbbFuncionario = ui->cbbFuncionario;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(ckhFilial, clbFilial);
    LigaMarcarTodos(chkServicos, clbServicoPrestado);
    LigaVisualiza(btnVisualiza);
}

TfrmImpServicosPrestado::~TfrmImpServicosPrestado() = default;

void TfrmImpServicosPrestado::MontaFiltros() {
    MontaFilial();
    MontaServico();
    MontaFuncionario();
}

void TfrmImpServicosPrestado::MontaFilial() { MontaFiliaisDoRamo(clbFilial); }

void TfrmImpServicosPrestado::MontaServico() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idServico, nmServico FROM qrvServicoPrestado ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmServico")));
    MontaClb(QStringLiteral("idServico"), QStringLiteral("nmServico"), clbServicoPrestado, q, true, true);
}

void TfrmImpServicosPrestado::MontaFuncionario() {
    qrv::db::Query q(DM->ADOConnection1);
    // No condition narrows this list, so an employee without any service in the period can be
    // chosen, and the report then has no rows.
    q.setSql(QStringLiteral("SELECT idFuncionario, nmFuncionario FROM dbFolha.folFuncionario ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFuncionario")));
    MontaCbb(QStringLiteral("-- TODAS OS FUNCIONÁRIOS --"), QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"),
             cbbFuncionario, q, true);
}

bool TfrmImpServicosPrestado::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtDe, QStringLiteral("A Data Digitada Inicial é inválida!")),
                          DataObrigatoria(edtFim, QStringLiteral("A Data Digitada Final é inválida!"))});
}

void TfrmImpServicosPrestado::MontaConsultas() {
    // These keys must be set before MontaRelatorio and MontaResumo, because OrigemECondicoes reads
    // the members and not the lists.
    idFilial = ChavesClb(clbFilial);
    idServico = ChavesClb(clbServicoPrestado);
    const QString filiais = RetornaValoresCheckList(clbFilial, 0).value(1);
    const QString servicos = RetornaValoresCheckList(clbServicoPrestado, 0).value(1);
    m_nomesFiliais = filiais.isEmpty() ? QStringLiteral("TODAS AS FILIAIS") : filiais;
    m_nomesServicos = servicos.isEmpty() ? QStringLiteral("TODOS OS SERVIÇOS") : servicos;
    MontaRelatorio();
    MontaResumo();
}

QString TfrmImpServicosPrestado::OrigemECondicoes(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("E.dtEvento"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("evento"))
        .chaves(QStringLiteral("C.idFilial"), idFilial, QStringLiteral("filial"))
        .chaves(QStringLiteral("SP.idServico"), idServico, QStringLiteral("servico"))
        .escolha(QStringLiteral("F.idFuncionario"), cbbFuncionario, QStringLiteral("funcionario"));
    // The values are bound here while the matching text is only returned, so the caller must add
    // that text to the same query it passed in.
    qry.bind(filtros.parametros());
    // The inner joins give one row per service and employee, and leave out a service with no
    // employee recorded. "WHERE 1 = 1" keeps the statement valid when no filter adds a condition.
    return QStringLiteral("FROM qrvServicoPrestadoEvento SPE "
                          "JOIN qrvEvento E ON E.idEvento = SPE.idEvento "
                          "JOIN qrvServicoFuncionarioEvento SF ON SF.idServicoEvento = SPE.idServicoEvento "
                          "JOIN qrvContrato C ON C.idContrato = E.idContrato "
                          "JOIN qrvServicoPrestado SP ON SP.idServico = SPE.idServico "
                          "JOIN dbFolha.folFuncionario F ON F.idFuncionario = SF.idFuncionario "
                          "JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
                          "WHERE 1 = 1") +
           filtros.texto();
}

void TfrmImpServicosPrestado::MontaRelatorio() {
    // One row per date, contract, service and branch: the employees who did it are one row.
    for (auto [qry, ordem] : {std::pair{&qryRelatorio, qrv::db::nameOrder(QStringLiteral("FI.nmFilial")) + QStringLiteral(", E.dtEvento")},
                              std::pair{&qryResumoServico, qrv::db::nameOrder(QStringLiteral("SP.nmServico")) + QStringLiteral(", E.dtEvento")}}) {
        // The same query objects serve every run, so the former result and text go before the new
        // statement is added piece by piece.
        qry->close();
        qry->clear();
        qry->add(QStringLiteral("SELECT ") + qrv::db::Dialect(qry->connection()).dateText(QStringLiteral("E.dtEvento")) +
                 QStringLiteral(" AS dtEvento, C.cdContrato, SP.nmServico, FI.nmFilial"));
        qry->add(OrigemECondicoes(*qry));
        // A service done by three employees arrives as three joined rows and leaves as one.
        // Grouping and ordering use the date column itself, not its text form, so the days sort by
        // calendar and not by their characters.
        qry->add(QStringLiteral("GROUP BY E.dtEvento, C.cdContrato, SP.nmServico, FI.nmFilial"));
        qry->add(QStringLiteral("ORDER BY ") + ordem + QStringLiteral(", C.cdContrato"));
        AbreConsulta(*qry);
    }
}

void TfrmImpServicosPrestado::MontaResumo() {
    qryResumo.close();
    qryResumo.clear();
    // Nothing merges the employees here: a service done by three of them adds 1 to each one's Qtd,
    // so the counts together can exceed the rows of "Lista".
    qryResumo.add(QStringLiteral("SELECT F.nmFuncionario, COUNT(*) AS Qtd"));
    qryResumo.add(OrigemECondicoes(qryResumo));
    qryResumo.add(QStringLiteral("GROUP BY F.nmFuncionario ORDER BY ") + qrv::db::nameOrder(QStringLiteral("F.nmFuncionario")));
    AbreConsulta(qryResumo);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpServicosPrestado::ConjuntosDeDados() const {
    // The data sets are pointers to the window's own queries, so they are valid only while the
    // window exists.
    return {{QStringLiteral("Lista"), &qryRelatorio},
            {QStringLiteral("ResumoServico"), &qryResumoServico},
            {QStringLiteral("Resumo"), &qryResumo}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpServicosPrestado::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + m_nomesFiliais},
            {QStringLiteral("Servico"), QStringLiteral("Serviços: ") + m_nomesServicos},
            {QStringLiteral("Funcionario"), QStringLiteral("Funcionário: ") + cbbFuncionario->currentText()}};
}
