/*
 * Gathers the filters of a report on agreements and plot sales and builds the query it is printed
 * from. The overrides supply the steps to the report base: filling the combos, checking the dates,
 * opening the query and naming the report variables. MontaConsultas turns the state of the
 * controls into one filter structure and fills qryRelatorio, which the report receives as its data
 * set.
 */
#include "agreements/ufrmEfetivacoes.h"

#include "ui_ufrmEfetivacoes.h"

#include "agreements/RelatoriosDeAcordos.h"
#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmEfetivacoes)

TfrmEfetivacoes::TfrmEfetivacoes(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmEfetivacoes>()) {
    ui->setupUi(this);
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    cbbTipo = ui->cbbTipo;
    cbbFilial = ui->cbbFilial;
    cbbFuncionario = ui->cbbFuncionario;
    cbbUsuario = ui->cbbUsuario;
    chkEfetivas = ui->chkEfetivas;
    btnVisualizar = ui->btnVisualizar;
    // The position of each entry is cast to TipoEfetivacao, so the entries must keep the order of
    // that enumeration.
    cbbTipo->addItems({QStringLiteral("-- TODOS --"), QStringLiteral("ACORDOS MANUTENÇÃO"), QStringLiteral("ACORDOS VENDA"),
                       QStringLiteral("VENDA DE JAZIGOS")});
    LigaVisualiza(btnVisualizar);
    // Connected after the entries are added, so filling the combo does not run cbbTipoChange.
    connect(cbbTipo, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbTipoChange(); }));
}

TfrmEfetivacoes::~TfrmEfetivacoes() = default;

void TfrmEfetivacoes::MontaFiltros() {
    // MontaConsultas reads position 0 of these three combos as no filter, so the text passed here
    // has to stay the first entry.
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS"));
    qrv::acordos::MontaFuncionariosAtivos(cbbFuncionario, QStringLiteral("-- TODOS OS FUNCIONÁRIOS"));
    qrv::acordos::MontaUsuarioTerceirizado(cbbUsuario, QStringLiteral("-- SEM USUARIO"));
}

void TfrmEfetivacoes::cbbTipoChange() {
    // A plot sale has its seller, not an agreement's employee.
    const bool jazigos = cbbTipo->currentIndex() == static_cast<int>(qrv::acordos::TipoEfetivacao::VendaDeJazigos);
    // Goes back to the first entry, so an employee chosen earlier does not keep filtering through
    // a disabled combo.
    if (jazigos && cbbFuncionario->count() > 0) cbbFuncionario->setCurrentIndex(0);
    cbbFuncionario->setEnabled(!jazigos);
}

bool TfrmEfetivacoes::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtDe, QStringLiteral("A Data Digitada Inicial é inválida!")),
                          DataObrigatoria(edtFim, QStringLiteral("A Data Digitada Final é inválida!"))});
}

void TfrmEfetivacoes::MontaConsultas() {
    qrv::acordos::FiltrosEfetivacoes f;
    f.de = DataDoFiltro(edtDe->text());
    f.ate = DataDoFiltro(edtFim->text());
    // currentIndex() is -1 when nothing is selected; it is raised to 0, the entry for all types.
    f.tipo = static_cast<qrv::acordos::TipoEfetivacao>(std::max(0, cbbTipo->currentIndex()));
    // A key is read only from position 1 on; both the first entry and an empty selection give 0.
    f.idFilial = cbbFilial->currentIndex() > 0 ? CbbChave(cbbFilial) : 0;
    f.idFuncionario = cbbFuncionario->currentIndex() > 0 ? CbbChave(cbbFuncionario) : 0;
    f.idUsuarioTerceirizado = cbbUsuario->currentIndex() > 0 ? CbbChave(cbbUsuario) : 0;
    f.somenteEfetivas = chkEfetivas->isChecked();
    qrv::acordos::MontaEfetivacoes(qryRelatorio, f, DM->ADOConnection1.serverNow());
    AbreConsulta(qryRelatorio, QStringLiteral("Efetivacoes - MontaRelatorio.sql"));
}

QList<TfrmRelatorioPai::Variavel> TfrmEfetivacoes::Variaveis() const {
    return {{QStringLiteral("Filial"), QStringLiteral("Filial: ") + cbbFilial->currentText()},
            {QStringLiteral("Tipo"), QStringLiteral("Faturas: ") + cbbTipo->currentText()},
            {QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()}};
}
