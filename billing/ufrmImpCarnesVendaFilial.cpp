/*
 * Previews the sale invoices of one branch as coupons or bank slips. Showing the window fills the
 * branch, item and payment-status lists and proposes the current year; the button turns the
 * references and the ticked rows into a filter and has the matching rows built for it. The kind of
 * print decides the layout, the function that builds the rows and the data set name, so these
 * three must change together.
 */
#include "billing/ufrmImpCarnesVendaFilial.h"

#include "ui_ufrmImpCarnesVendaFilial.h"

#include "app/Geral.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "banking/ImpressaoDeBoleto.h"
#include "billing/BoletosDoCarne.h"
#include "billing/LinhasDoCarne.h"
#include "billing/ReferenciaDeMes.h"
#include "billing/ufrmImpCarnePai.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

QRV_REGISTRA_JANELA(TfrmImpCarnesVendaFilial)

using namespace qrv::faturas;
using namespace qrv::janelas;

namespace {

// Gives each row the state of its "all" box. Nothing is connected the other way, so unticking a
// single row leaves that box as it was.
void marcaTodosDaVendaFilial(QListWidget* lista, bool marcar) {
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

// Collects the keys of the ticked rows in list order. With nothing ticked the result is an empty
// list, which goes into the filter as it is.
QList<qint64> chavesMarcadasDaVendaFilial(const QListWidget* lista) {
    QList<qint64> chaves;
    for (int i = 0; i < lista->count(); ++i)
        if (qrv::ui::marcado(*lista->item(i))) chaves << qrv::ui::chave(*lista->item(i));
    return chaves;
}

}  // namespace

TfrmImpCarnesVendaFilial::TfrmImpCarnesVendaFilial(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpCarnesVendaFilial>()) {
    // The widgets exist only after setupUi, so the public pointers are copied from ui below this
    // call.
    ui->setupUi(this);
    edtRefInicial = ui->edtRefInicial;
    edtRefFinal = ui->edtRefFinal;
    cbbFilial = ui->cbbFilial;
    chkMarca = ui->chkMarca;
    clbItens = ui->clbItens;
    chkStatus = ui->chkStatus;
    clbStatusAdimplencia = ui->clbStatusAdimplencia;
    rgTipoArquivo = ui->rgTipoArquivo;
    rbTipoCarne = ui->rbTipoCarne;
    rbTipoBoleto = ui->rbTipoBoleto;
    chkProtocolo = ui->chkProtocolo;
    btnVisualiza = ui->btnVisualiza;
    // The mask takes digits only and uses a space for an unfilled place. An edit can therefore
    // still hold an incomplete reference, which btnVisualizaClick has to check.
    for (QLineEdit* ref : {edtRefInicial, edtRefFinal}) ref->setInputMask(QStringLiteral("99/9999; "));
    // The clicked signal reports the user's action and not setChecked, so clearing the box in
    // MontaItem does not run chkMarcaClick over the list just filled. The same holds for
    // chkStatus.
    connect(chkMarca, &QCheckBox::clicked, this, qrv::guarded([this] { chkMarcaClick(); }));
    connect(chkStatus, &QCheckBox::clicked, this, qrv::guarded([this] { chkStatusClick(); }));
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

TfrmImpCarnesVendaFilial::~TfrmImpCarnesVendaFilial() = default;

void TfrmImpCarnesVendaFilial::FormShow() {
    TfrmSimples::FormShow();
    MontaFilial();
    MontaItem();
    MontaStatusAdimplencia();
    // The year comes from the session's dtServidor and not from the workstation clock; for a date
    // in 2024 the range becomes 01/2024 to 12/2024.
    const QString ano = Sessao().dtServidor.date().toString(QStringLiteral("yyyy"));
    edtRefInicial->setText(QStringLiteral("01/") + ano);
    edtRefFinal->setText(QStringLiteral("12/") + ano);
    edtRefInicial->setFocus();
}

void TfrmImpCarnesVendaFilial::MontaFilial() { MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- ESCOLHA UMA FILIAL --")); }

void TfrmImpCarnesVendaFilial::MontaItem() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idItem, TRIM(nmItem) AS nmItem FROM qrvItem WHERE flDesativado = 0 AND flJazigo = 1 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmItem")));
    MontaClb(QStringLiteral("idItem"), QStringLiteral("nmItem"), clbItens, q, true, true);
    chkMarca->setChecked(false);
}

void TfrmImpCarnesVendaFilial::MontaStatusAdimplencia() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idStatusAdimplencia, nmStatusAdimplencia FROM cntStatusAdimplencia ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmStatusAdimplencia")));
    MontaClb(QStringLiteral("idStatusAdimplencia"), QStringLiteral("nmStatusAdimplencia"), clbStatusAdimplencia, q, true, true);
    chkStatus->setChecked(false);
}

void TfrmImpCarnesVendaFilial::chkMarcaClick() { marcaTodosDaVendaFilial(clbItens, chkMarca->isChecked()); }

void TfrmImpCarnesVendaFilial::chkStatusClick() { marcaTodosDaVendaFilial(clbStatusAdimplencia, chkStatus->isChecked()); }

void TfrmImpCarnesVendaFilial::btnVisualizaClick() {
    const auto recusa = [](const QString& texto, QWidget* campo) {
        MSG_OK(texto, true);
        campo->setFocus();
    };
    // The checks stop at the first failure and put the focus on the field at fault, so the user
    // gets one message at a time.
    if (!PrimeiroDiaDaReferencia(edtRefInicial->text()).isValid())
        return recusa(QStringLiteral("A Data Inicial Digitada é inválida!"), edtRefInicial);
    if (!PrimeiroDiaDaReferencia(edtRefFinal->text()).isValid())
        return recusa(QStringLiteral("A Data Final Digitada é inválida!"), edtRefFinal);
    // Index 0 is the "-- ESCOLHA UMA FILIAL --" entry and -1 means no selection, so a real branch
    // starts at index 1.
    if (cbbFilial->currentIndex() < 1) return recusa(QStringLiteral("Escolha uma Filial!"), cbbFilial);

    FiltroDasVendas filtro;
    filtro.idFilial = CbbChave(cbbFilial);
    filtro.idItens = chavesMarcadasDaVendaFilial(clbItens);
    filtro.idStatusAdimplencia = chavesMarcadasDaVendaFilial(clbStatusAdimplencia);
    const PeriodoDoCarne periodo = PeriodoDasReferencias(edtRefInicial->text(), edtRefFinal->text());

    const bool carne = rbTipoCarne->isChecked();
    frxReport.load(carne ? QStringLiteral("CarneVendaFilial.fr3") : QStringLiteral("BoletoUnificadoFilial.fr3"));
    std::shared_ptr<qrv::report::MemoryDataSet> linhas;
    // The lambda fills linhas by reference. When LeRelatorio returns false the method ends here,
    // so neither data nor variables are set and no preview opens.
    if (!LeRelatorio(this, [&](LeituraDoRelatorio& leitura) {
            linhas = carne ? MontaCarneVendaDaFilial(DM->ADOConnection1, filtro, periodo, TfrmImpCarnePai::CopyrightDoCarne(),
                                                     leitura.abertura())
                           : MontaBoletosDaFilial(DM->ADOConnection1, filtro, periodo, leitura.abertura());
        }))
        return;
    if (carne) {
        frxReport.setDataSet(QStringLiteral("Carne"), linhas);
    } else {
        // The slips go under a data set name of their own, and only they receive the Aplicacao
        // variable.
        frxReport.setDataSet(QStringLiteral("BoletosBradesco"), linhas);
        frxReport.setVariable(QStringLiteral("Aplicacao"), qrv::boleto::AplicacaoDoBoleto());
    }
    frxReport.setNow(DataServidor());
    // The protocol texts are set only when the box is ticked, for example "Período: 01/2024 a
    // 12/2024" with "Tipo Protocolo: ENTREGA DE CARNÊ"; otherwise the band GroupHeader1 is hidden.
    if (chkProtocolo->isChecked()) {
        frxReport.setVariable(QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtRefInicial->text() +
                                                             QStringLiteral(" a ") + edtRefFinal->text());
        frxReport.setVariable(QStringLiteral("TipoProtocolo"),
                              QStringLiteral("Tipo Protocolo: ENTREGA DE ") +
                                  (carne ? QStringLiteral("CARNÊ") : QStringLiteral("BOLETO")));
    } else {
        frxReport.setBandVisible(QStringLiteral("GroupHeader1"), false);
    }
    qrv::report::showPreview(frxReport, this);
}
