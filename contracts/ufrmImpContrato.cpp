/*
 * Picks a contract, loads its sale amounts into the edits and previews the contract with the
 * layout found for its branch, maintenance plan and plot type. FormShow works on ids set
 * beforehand or asks for a contract through btnOutroContratoClick; both look up urlContrato, and
 * while that is empty btnImprimirClick refuses to print. The amounts read by CarregaValores stay
 * in m_valores, and printing combines them with the fee and the words then on screen. The history
 * row is written after the preview.
 */
#include "contracts/ufrmImpContrato.h"

#include "ui_ufrmImpContrato.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "records/qrvHistorico.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Extenso.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"

QRV_REGISTRA_JANELA(TfrmImpContrato)

namespace k = qrv::contratos;

TfrmImpContrato::TfrmImpContrato(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpContrato>()) {
    ui->setupUi(this);
    lblContrato = ui->lblContrato;
    lblTitular = ui->lblTitular;
    edtTotal = ui->edtTotal;
    edtTotalEx = ui->edtTotalEx;
    edtTaxa = ui->edtTaxa;
    edtTaxaEx = ui->edtTaxaEx;
    btnImprimir = ui->btnImprimir;
    btnOutroContrato = ui->btnOutroContrato;
    connect(btnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { btnOutroContratoClick(); }));
    connect(btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { btnImprimirClick(); }));
    connect(edtTaxa, &QLineEdit::editingFinished, this, qrv::guarded([this] { edtTaxaExit(); }));
}

// Defined here because the unique_ptr to the Ui class can only be destroyed where that class is
// complete, and the header just declares it.
TfrmImpContrato::~TfrmImpContrato() = default;

void TfrmImpContrato::FormShow() {
    TfrmSimples::FormShow();
    // With no contract set, the picker opens at once, and cancelling it leaves the window open
    // with nothing loaded. A contract set beforehand skips the picker; its amounts are not read on
    // this path, so CarregaValores has to be called separately.
    if (idContrato <= 0) {
        btnOutroContratoClick();
        return;
    }
    urlContrato = k::ArquivoDoContrato(DM->ADOConnection1, idFilial, idPlanoM, TipoJazigo, k::OrigemDoContrato::Aberto);
    if (urlContrato.isEmpty())
        MSG_OK(QStringLiteral("Plano de Manutenção Sem Tipo de Contrato Informado!\rEntrar em Contato com o DASKOR!"));
}

void TfrmImpContrato::btnOutroContratoClick() {
    TfrmLocalizaContratoQuorv picker;
    // Cancelling returns before a field is touched, so the previous contract keeps its layout and
    // amounts.
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk) return;
    idContrato = picker.qry.asInteger(QStringLiteral("idContrato"));
    idFilial = picker.qry.asInteger(QStringLiteral("idFilial"));
    idPlanoM = picker.qry.asInteger(QStringLiteral("idPlanoManutencao"));
    // The plot type is an input of the layout lookup that follows, so it has to be read first.
    TipoJazigo = k::TipoJazigoDoContrato(DM->ADOConnection1, idContrato);
    urlContrato =
        k::ArquivoDoContrato(DM->ADOConnection1, idFilial, idPlanoM, TipoJazigo, k::OrigemDoContrato::OutroContrato);
    lblContrato->setText(QStringLiteral("Contrato : ") + picker.qry.asString(QStringLiteral("cdContrato")).trimmed());
    lblTitular->setText(QStringLiteral("Titular : ") + picker.qry.asString(QStringLiteral("Titular")).trimmed());
    CarregaValores();
}

void TfrmImpContrato::CarregaValores() {
    m_valores = k::CarregaValores(DM->ADOConnection1, idContrato, idFilial, idPlanoM);
    edtTotal->SetValor(m_valores.total);
    edtTaxa->SetValor(m_valores.taxa);
    edtTotalEx->setText(qrv::valorPorExtenso(m_valores.total));
    // editingFinished comes from the user's own editing, so the words of a loaded fee need this
    // direct call.
    edtTaxaExit();
}

void TfrmImpContrato::edtTaxaExit() {
    // A fee of 0 keeps the words shown before.
    if (edtTaxa->Valor() > qrv::Money()) edtTaxaEx->setText(qrv::valorPorExtenso(edtTaxa->Valor()));
}

void TfrmImpContrato::btnImprimirClick() {
    if (urlContrato.isEmpty()) {
        MSG_OK(QStringLiteral("Plano de Manutenção sem tipo de contrato informado!\rEntre em contato com o DASKOR!"),
               true);
        return;
    }
    // The copy leaves m_valores as loaded while the fee comes from the edit: with 75 loaded and 80
    // typed, 80 is printed. The total's number still comes from m_valores, but its words come from
    // edtTotalEx.
    k::ValoresDoContrato valores = m_valores;
    valores.taxa = edtTaxa->Valor();
    const auto dados =
        k::MontaContrato(DM->ADOConnection1, idContrato, idFilial, valores, edtTotalEx->text(), edtTaxaEx->text());
    objLocal->CarregaRelatorio(urlContrato, frxReport);
    frxReport.setDataSet(QStringLiteral("Contrato"), dados);
    // Without a cemetery service on the plan contract the annex pages do not print.
    const int mensalidade = dados->fieldIndex(QStringLiteral("vlMensalidade"));
    // The test is for NULL, not zero: a vlMensalidade of 0 keeps the annex pages.
    if (dados->rowCount() > 0 && dados->value(0, mensalidade).isNull()) {
        const int paginas = static_cast<int>(frxReport.layout().pages.size());
        // Page numbers count from 0, so in a layout of 4 pages an annex list of 3 and 4 hides page
        // 3 and skips 4.
        for (int pagina : k::PaginasDoAnexo(idFilial))
            if (pagina < paginas) frxReport.setPageVisible(pagina, false);
    }
    qrv::report::showPreview(frxReport, this);
    InsertHistoricoContrato();
}

void TfrmImpContrato::InsertHistoricoContrato() {
    if (idContrato <= 0) return;
    // The contract has already been shown by now, so a failed history row is only reported and
    // does not propagate.
    try {
        qrv::registros::contratos::GravaHistoricoContrato(DM->ADOConnection1, idContrato, objLocal->idUsuario, false,
                                  qrv::registros::contratos::historico::ImpressaoDeContrato());
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro Ao Inserir Histórico"));
    }
}
