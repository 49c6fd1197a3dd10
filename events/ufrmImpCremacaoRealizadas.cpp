/*
 * Supplies the filters, query, data set and period text of the cremations report to its base class
 * TfrmRelatorioPai. The period starts out as the current month. MontaConsultas converts the typed
 * dates without checking them again, so it relies on FiltrosValidos having accepted them.
 */
#include "events/ufrmImpCremacaoRealizadas.h"

#include "ui_ufrmImpCremacaoRealizadas.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/RegistroDaCremacao.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/Tag.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpCremacaoRealizadas)

namespace {
const QString kDataDaCremacaoInvalida = QStringLiteral("A Data Digitada é inválida!");
}

TfrmImpCremacaoRealizadas::TfrmImpCremacaoRealizadas(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpCremacaoRealizadas>()) {
    ui->setupUi(this);
    edtDe = ui->edtDe;
    edtAte = ui->edtAte;
    rgTipoCremacao = ui->rgTipoCremacao;
    btnVisualizar = ui->btnVisualizar;
    qrv::ui::setTag(this, 23297);
    // Works on the two edits, so their pointers must already be assigned.
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtAte);
    LigaVisualiza(btnVisualizar);
}

TfrmImpCremacaoRealizadas::~TfrmImpCremacaoRealizadas() = default;

bool TfrmImpCremacaoRealizadas::FiltrosValidos() {
    // Both dates have to be valid before the comparison below means anything. Equal dates pass
    // that comparison and give a period of one day.
    if (!ValidaFiltros({DataObrigatoria(edtAte, kDataDaCremacaoInvalida), DataObrigatoria(edtDe, kDataDaCremacaoInvalida)})) return false;
    // A period that ends before it begins lists nothing: it is refused rather than shown empty.
    if (DataDoFiltro(edtAte->text()) < DataDoFiltro(edtDe->text())) {
        MSG_OK(QStringLiteral("A data final do período é anterior à data inicial!"), true);
        edtAte->setFocus();
        return false;
    }
    return true;
}

void TfrmImpCremacaoRealizadas::MontaConsultas() {
    // Option 1 selects members and 2 whole bodies; any other value, an unmarked group included,
    // falls back to all cremations.
    const int opcao = qrv::ui::opcaoMarcada(*rgTipoCremacao);
    const auto tipo = opcao == 1 ? qrv::eventos::TipoCremacao::Membro
                      : opcao == 2 ? qrv::eventos::TipoCremacao::Corpo
                                   : qrv::eventos::TipoCremacao::Todas;
    qrv::eventos::MontaCremacoesRealizadas(qryRelatorio, DataDoFiltro(edtDe->text()), DataDoFiltro(edtAte->text()), tipo);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpCremacaoRealizadas::ConjuntosDeDados() const {
    // Hands out the address of the member query, not a copy, so the report reads the rows
    // MontaConsultas loaded and the window must outlive that use.
    return {{QStringLiteral("Relatorio"), &qryRelatorio}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpCremacaoRealizadas::Variaveis() const {
    // Uses the dates as typed, for example "Período: 01/05/2024 a 31/05/2024".
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtAte->text()}};
}
