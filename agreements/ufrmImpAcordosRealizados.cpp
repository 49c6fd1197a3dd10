/*
 * Gathers the filters of a report on agreements made in a period and delivers it in print or as a
 * workbook. Both ways rest on MontaConsultas, which opens the detail query and then a summary per
 * employee derived from it, so the two outputs show the same selection. The workbook path has its
 * own click handler and therefore checks the filters and opens the queries itself before
 * MontaExcel reads them.
 */
#include "agreements/ufrmImpAcordosRealizados.h"

#include "ui_ufrmImpAcordosRealizados.h"

#include "agreements/RelatoriosDeAcordos.h"
#include "app/GeralListas.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpAcordoRealizados)

TfrmImpAcordoRealizados::TfrmImpAcordoRealizados(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), qryResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpAcordoRealizados>()) {
    ui->setupUi(this);
    // The public pointers are shortcuts to controls that setupUi has created, so they are usable
    // only from here on.
    clbEmpresa = ui->clbEmpresa;
    clbFilial = ui->clbFilial;
    clbFuncionario = ui->clbFuncionario;
    clbTipoAcordo = ui->clbTipoAcordo;
    clbStatus = ui->clbStatus;
    chkEmpresa = ui->chkEmpresa;
    chkFilial = ui->chkFilial;
    chkFuncionario = ui->chkFuncionario;
    chkTipoAcordo = ui->chkTipoAcordo;
    chkStatus = ui->chkStatus;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    chkTerceirizadas = ui->chkTerceirizadas;
    btnExcel = ui->btnExcel;
    btnVisualizar = ui->btnVisualizar;
    // Each check box is tied to the list of its own filter; a new filter list needs its own pair
    // here.
    LigaMarcarTodos(chkEmpresa, clbEmpresa);
    LigaMarcarTodos(chkFilial, clbFilial);
    LigaMarcarTodos(chkFuncionario, clbFuncionario);
    LigaMarcarTodos(chkTipoAcordo, clbTipoAcordo);
    LigaMarcarTodos(chkStatus, clbStatus);
    LigaVisualiza(btnVisualizar);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
}

TfrmImpAcordoRealizados::~TfrmImpAcordoRealizados() = default;

void TfrmImpAcordoRealizados::MontaFiltros() {
    qrv::acordos::MontaEmpresasDoRamo(clbEmpresa);
    MontaFiliaisDoRamo(clbFilial);
    qrv::acordos::MontaFuncionariosAtivos(clbFuncionario);
    qrv::db::Query q(DM->ADOConnection1);
    // One query object serves both lists in turn, so the agreement types must be loaded before
    // setSql replaces the text with that of the statuses.
    q.setSql(QStringLiteral("SELECT idTipoAcordo, nmTipoAcordo FROM qrvTipoAcordo ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmTipoAcordo")));
    MontaClb(QStringLiteral("idTipoAcordo"), QStringLiteral("nmTipoAcordo"), clbTipoAcordo, q, true, true);
    q.setSql(QStringLiteral("SELECT idStatusAcordo, nmStatusAcordo FROM qrvStatusAcordo ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmStatusAcordo")));
    MontaClb(QStringLiteral("idStatusAcordo"), QStringLiteral("nmStatusAcordo"), clbStatus, q, true, true);
    // From the first day of the login's month to its day.
    const QDate hoje = Sessao().dtServidor.date();
    // A login on 17/03 gives 01/03 to 17/03; on the first day of a month both edits show the same
    // date. The day comes from the session, so it does not move on if the program stays open past
    // midnight, unless the session's value is renewed.
    edtDe->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    edtFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

bool TfrmImpAcordoRealizados::FiltrosValidos() {
    // Both dates are required because MontaConsultas converts the texts without checking them
    // again.
    return ValidaFiltros({DataObrigatoria(edtDe, QStringLiteral("A Data Digitada Inicial é inválida!")),
                          DataObrigatoria(edtFim, QStringLiteral("A Data Digitada Final é inválida!"))});
}

void TfrmImpAcordoRealizados::MontaConsultas() {
    // The keys of each list are gathered as one text, kept in a member and then copied into the
    // filter. They are read afresh on each run, so a change in the lists takes effect with the
    // next print or workbook.
    idEmpresa = ChavesClb(clbEmpresa);
    idFilial = ChavesClb(clbFilial);
    idFuncionario = ChavesClb(clbFuncionario);
    idTipoAcordo = ChavesClb(clbTipoAcordo);
    idStatus = ChavesClb(clbStatus);
    qrv::acordos::FiltrosAcordosFeitos f;
    f.de = DataDoFiltro(edtDe->text());
    f.ate = DataDoFiltro(edtFim->text());
    f.empresas = idEmpresa;
    f.filiais = idFilial;
    f.funcionarios = idFuncionario;
    f.tipos = idTipoAcordo;
    f.status = idStatus;
    f.somenteTerceirizadas = chkTerceirizadas->isChecked();
    // The current date is asked of the database connection, not taken from the login date used to
    // fill the edits.
    qrv::acordos::MontaAcordosFeitos(qryRelatorio, f, DM->ADOConnection1.serverNow().date());
    AbreConsulta(qryRelatorio, QStringLiteral("Acordos Feitos - MontaRelatorio.sql"));
    // The summary takes the detail query as its source, so the detail has to be built first.
    // Building the summary from other filters would make its totals disagree with the detail.
    qrv::acordos::MontaResumoFuncionario(qryResumo, qryRelatorio);
    AbreConsulta(qryResumo, QStringLiteral("Acordos Feitos - MontaResumoFuncionario.sql"));
}

QList<TfrmRelatorioPai::Variavel> TfrmImpAcordoRealizados::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QString()}};
}

void TfrmImpAcordoRealizados::btnExcelClick() {
    // Checked before the wait window is created, so a refused date shows its message without that
    // window in the way.
    if (!FiltrosValidos()) return;
    // The wait window closes also when the queries or the workbook fail.
    EsperaCarregando espera(QStringLiteral("Gerando Excel...\nAguarde..."));
    // Has to come before MontaExcel, which reads both queries and does not open them.
    MontaConsultas();
    MostraPlanilhaDoRelatorio(MontaExcel(), QStringLiteral("Acordos"));
}

qrv::sheet::PastaDeTrabalho TfrmImpAcordoRealizados::MontaExcel() {
    // The two lists are paired by position: "Código", the third heading, takes its values from
    // cdContrato, the third field. A column added or moved in one list needs the same change in
    // the other.
    const qrv::acordos::PlanilhaDeAcordos modelo{
        QStringLiteral("Acordos"), QStringLiteral("Acordos - Resumo Por Funcionário"), QStringLiteral("Acordos Entre: "),
        {QStringLiteral("Filial"), QStringLiteral("Tipo Acordo"), QStringLiteral("Código"), QStringLiteral("Status Andamento"),
         QStringLiteral("Evento"), QStringLiteral("Funcionário")},
        {QStringLiteral("nmFilial"), QStringLiteral("nmTipoAcordo"), QStringLiteral("cdContrato"), QStringLiteral("nmStatusAndamento"),
         QStringLiteral("Evento"), QStringLiteral("nmFuncionario")}};
    // The period goes in as the texts of the edits, following the "Acordos Entre: " title. Both
    // queries are passed, the detail first and the employee summary second.
    return qrv::acordos::MontaExcelDosAcordos(modelo, edtDe->text(), edtFim->text(), qryRelatorio, qryResumo);
}
