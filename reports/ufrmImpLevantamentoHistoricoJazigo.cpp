/*
 * Exports a history of plots, for the ticked places and a range of years, to a spreadsheet. The
 * button click drives the whole path: check the years, fetch the rows, then build the sheet from
 * them and show it. The check has to come first, because the years are taken from the fields
 * without a further test.
 */
#include "reports/ufrmImpLevantamentoHistoricoJazigo.h"

#include "ui_ufrmImpLevantamentoHistoricoJazigo.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "reports/LevantamentoHistoricoJazigo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpLevantamentoHistoricoJazigo)

namespace {
// The first of January of a typed year, or an invalid date ("0000", blank).
QDate inicioDoAnoLevantamento(const QLineEdit* edt) { return DataDoFiltro(QStringLiteral("01/01/") + edt->text()); }
}  // namespace

TfrmImpLevantamentoHistoricoJazigo::TfrmImpLevantamentoHistoricoJazigo(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryDados(DM->ADOConnection1),
      qryRelatorio(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpLevantamentoHistoricoJazigo>()) {
    ui->setupUi(this);
    clbLocal = ui->clbLocal;
    chkLocal = ui->chkLocal;
    edtAnoIni = ui->edtAnoIni;
    edtAnoFim = ui->edtAnoFim;
    btnExcel = ui->btnExcel;
    DefineDatasPadrao(TipoDeDatas::Anos, edtAnoIni, edtAnoFim);
    LigaMarcarTodos(chkLocal, clbLocal);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
}

TfrmImpLevantamentoHistoricoJazigo::~TfrmImpLevantamentoHistoricoJazigo() = default;

void TfrmImpLevantamentoHistoricoJazigo::MontaLocais() {
    qryDados.close();
    // Places marked as deactivated are not offered in the list.
    qryDados.setSql(QStringLiteral("SELECT idLocal, nmLocal FROM qrvLocal WHERE flDesativado = 0 ORDER BY ") +
                    qrv::db::nameOrder(QStringLiteral("nmLocal")));
    MontaClb(QStringLiteral("idLocal"), QStringLiteral("nmLocal"), clbLocal, qryDados, true, true);
}

bool TfrmImpLevantamentoHistoricoJazigo::FiltrosValidos() { return AnosValidos(edtAnoIni, edtAnoFim); }

void TfrmImpLevantamentoHistoricoJazigo::btnExcelClick() {
    if (!FiltrosValidos()) return;
    // The field holds just a year, so "2020" is read as 01/01/2020 and gives 2020. An invalid date
    // would give year 0, which the check above is there to prevent.
    const int anoIni = inicioDoAnoLevantamento(edtAnoIni).year(), anoFim = inicioDoAnoLevantamento(edtAnoFim).year();
    QList<qrv::relatorios::LinhaDoLevantamento> linhas;
    {
        // The braces end this wait notice as soon as the rows are in, before the message below or
        // the second notice appears.
        EsperaCarregando espera(QStringLiteral("Buscando dados..."));
        linhas = qrv::relatorios::LevantamentoHistorico(qryRelatorio, ChavesClb(clbLocal), anoIni, anoFim);
    }
    // With no rows the user gets a message and no empty spreadsheet is built.
    if (linhas.isEmpty()) {
        MSG_OK(QStringLiteral("Não há dados Para Mostrar"));
        return;
    }
    // This notice lasts until the method returns, so it covers both building the sheet and the
    // call that shows it.
    EsperaCarregando espera(QStringLiteral("Montando o Excel..."));
    MostraPlanilhaDoRelatorio(qrv::relatorios::PlanilhaDoLevantamento(linhas, anoIni, anoFim), QStringLiteral("LevantamentoHistoricoJazigo"));
}
