/*
 * Turns the filters on the form into one record, builds a detail query and an employee summary
 * from it, and gives both to a printed report or a workbook. The constructor copies the generated
 * form's controls into the public members that the other methods read. The overrides supply the
 * report steps declared by TfrmRelatorioPai: fill the lists, check the input, open the queries and
 * name the variables. The Excel button runs the check and the queries itself, because MontaExcel
 * only reads what MontaConsultas left in qryRelatorio and qryResumo.
 */
#include "agreements/ufrmImpAcordosRecebidos.h"

#include "ui_ufrmImpAcordosRecebidos.h"

#include "agreements/RelatoriosDeAcordos.h"
#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/IntegerEdt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpAcordosRecebidos)

TfrmImpAcordosRecebidos::TfrmImpAcordosRecebidos(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), qryResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpAcordosRecebidos>()) {
    // The controls exist only after setupUi, and the public pointers have no initial value of
    // their own, so the copies must come after this call and before the connections.
    ui->setupUi(this);
    cbbEmpresa = ui->cbbEmpresa;
    cbbFilial = ui->cbbFilial;
    cbbUsuario = ui->cbbUsuario;
    cbbUsuarioTerceirizado = ui->cbbUsuarioTerceirizado;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    chkFiltroPorDia = ui->chkFiltroPorDia;
    edtQtdDias = ui->edtQtdDias;
    btnExcel = ui->btnExcel;
    btnVisualizar = ui->btnVisualizar;
    LigaVisualiza(btnVisualizar);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
    connect(chkFiltroPorDia, &QCheckBox::toggled, this, qrv::guarded([this] { chkFiltroPorDiaClick(); }));
}

TfrmImpAcordosRecebidos::~TfrmImpAcordosRecebidos() = default;

void TfrmImpAcordosRecebidos::MontaFiltros() {
    qrv::acordos::MontaEmpresasDoRamo(cbbEmpresa, QStringLiteral("-- TODAS AS EMPRESAS"));
    // The branches are listed once, with the company on its first item: all of line 2.
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS"));
    // The DISTINCT sits in an inner query because SQL limits the ORDER BY of a SELECT DISTINCT to
    // selected columns; the outer query is free to sort by whatever expression nameOrder returns.
    MontaCbbDaConsulta(cbbUsuario,
                       QStringLiteral("SELECT idFuncionario, nmFuncionario FROM (SELECT DISTINCT idFuncionario, nmFuncionario "
                                          "FROM dbFolha.vwUltimaCarreiraFuncionario) FU ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFuncionario")),
                       QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), QStringLiteral("-- TODOS OS FUNCIONÁRIOS"), 0);
    qrv::acordos::MontaUsuarioTerceirizado(cbbUsuarioTerceirizado, QStringLiteral("-- SEM USUARIO"));
    // Filling the lists emits no toggled signal, so the day field is matched to the check box by
    // hand.
    chkFiltroPorDiaClick();
}

void TfrmImpAcordosRecebidos::chkFiltroPorDiaClick() {
    const bool marcado = chkFiltroPorDia->isChecked();
    if (!marcado) edtQtdDias->SetValor(0);
    edtQtdDias->setEnabled(marcado);
    QPalette p = edtQtdDias->palette();
    // The colours come from the window's palette, not the field's, since the field's own Base may
    // already be the grey set by an earlier call.
    p.setColor(QPalette::Base, marcado ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    edtQtdDias->setPalette(p);
}

bool TfrmImpAcordosRecebidos::FiltrosValidos() {
    // Each entry pairs a condition with the control and message for its failure. The day count
    // matters only while its box is ticked: 0 then fails and 1 passes.
    return ValidaFiltros({DataObrigatoria(edtDe, QStringLiteral("A Data Digitada Inicial é inválida!")),
                          DataObrigatoria(edtFim, QStringLiteral("A Data Digitada Final é inválida!")),
                          {!chkFiltroPorDia->isChecked() || edtQtdDias->Valor() > 0, edtQtdDias,
                           QStringLiteral("Não Foi Informado a Qtd. de Dias!")}});
}

void TfrmImpAcordosRecebidos::MontaConsultas() {
    qrv::acordos::FiltrosAcordosRecebidos f;
    f.de = DataDoFiltro(edtDe->text());
    f.ate = DataDoFiltro(edtFim->text());
    // Row 0 is the "all" entry and -1 means an empty list; both give 0, and a key is read only
    // from a later row. The three filters below follow the same rule.
    f.idEmpresa = cbbEmpresa->currentIndex() > 0 ? CbbChave(cbbEmpresa) : 0;
    f.idFilial = cbbFilial->currentIndex() > 0 ? CbbChave(cbbFilial) : 0;
    f.idFuncionario = cbbUsuario->currentIndex() > 0 ? CbbChave(cbbUsuario) : 0;
    f.idUsuarioTerceirizado = cbbUsuarioTerceirizado->currentIndex() > 0 ? CbbChave(cbbUsuarioTerceirizado) : 0;
    f.diasDeAtraso = chkFiltroPorDia->isChecked() ? edtQtdDias->Valor() : 0;
    qrv::acordos::MontaAcordosRecebidos(qryRelatorio, f);
    AbreConsulta(qryRelatorio, QStringLiteral("Acordos Recebidos - MontaRelatorio.sql"));
    // The summary takes the detail query as its source, so qryRelatorio is built and opened first.
    qrv::acordos::MontaResumoFuncionario(qryResumo, qryRelatorio);
    AbreConsulta(qryResumo, QStringLiteral("Acordos Recebidos - MontaResumoFuncionario.sql"));
}

QList<TfrmRelatorioPai::Variavel> TfrmImpAcordosRecebidos::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + cbbFilial->currentText()}};
}

void TfrmImpAcordosRecebidos::btnExcelClick() {
    if (!FiltrosValidos()) return;
    // Lives until the handler returns, so it spans both the queries and the building of the
    // workbook.
    EsperaCarregando espera(QStringLiteral("Gerando Excel...\nAguarde..."));
    MontaConsultas();
    MostraPlanilhaDoRelatorio(MontaExcel(), QStringLiteral("AcordosRecebidos"));
}

qrv::sheet::PastaDeTrabalho TfrmImpAcordosRecebidos::MontaExcel() {
    // The two lists run in parallel, six headings and six field names in the same order: the third
    // heading, "Cód.", goes with cdContrato.
    const qrv::acordos::PlanilhaDeAcordos modelo{
        QStringLiteral("Acordos Recebidos"), QStringLiteral("Acordos Recebidos - Resumo Por Funcionário"), QStringLiteral("Pagamentos Entre: "),
        {QStringLiteral("Filial"), QStringLiteral("Tipo"), QStringLiteral("Cód."), QStringLiteral("Nº Acordo"), QStringLiteral("Evento"),
         QStringLiteral("Funcionário")},
        {QStringLiteral("nmFilial"), QStringLiteral("Tipo"), QStringLiteral("cdContrato"), QStringLiteral("idAcordo"), QStringLiteral("Evento"),
         QStringLiteral("nmFuncionario")}};
    return qrv::acordos::MontaExcelDosAcordos(modelo, edtDe->text(), edtFim->text(), qryRelatorio, qryResumo);
}
