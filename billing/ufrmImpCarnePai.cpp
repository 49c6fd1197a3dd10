/*
 * Holds the common part of the booklet print windows: the month range, the message panel, the
 * choice of a delivery protocol, the output of the report and the contract's history row. A
 * derived window calls DefineControles after its setupUi, and the print buttons then lead to its
 * own ImprimeCarne, which validates, builds the rows and comes back through Imprime. The base
 * keeps the protocol note and the report between these steps. Two free functions, the centring and
 * the print-shop question, serve booklet windows that do not derive from this class as well.
 */
#include "billing/ufrmImpCarnePai.h"

#include "app/Geral.h"
#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "records/qrvHistorico.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace qrv::faturas;

namespace {
const QString kSemProtocolo = QStringLiteral("-- NÃO IMPRIMIR PROTOCOLO --");
// Must match the band's name in the report layouts, since Imprime shows or hides it by this name.
const QString kBandaDoProtocolo = QStringLiteral("Header1");

// A shared control of the form, found by the name both forms give it.
template <class T>
T* controle(const QObject& form, const QString& nome) {
    // Finds a control by both type and name, so renaming it or changing its class in a .ui file
    // makes this null. The assertion reports that only in builds that have assertions enabled.
    T* c = form.findChild<T*>(nome);
    Q_ASSERT_X(c, "TfrmImpCarnePai", qPrintable(nome));
    return c;
}
}  // namespace

namespace qrv::faturas {

// An MDI child is moved through its subwindow, in the coordinates of the area's viewport: a
// 600x400 window in a 1000x700 area goes to (200, 150). Any other window is centred on the main
// window.
void CentraSobreAJanelaPrincipal(QWidget& janela) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela.parentWidget()); sub && sub->mdiArea()) {
        const QSize area = sub->mdiArea()->viewport()->size();
        sub->move((area.width() - sub->width()) / 2, (area.height() - sub->height()) / 2);
    } else {
        qrv::ui::centralizaNaJanelaPrincipal(janela);
    }
}

// The question appears only when at least one invoice of the period is counted as printed by the
// print shop; any answer but Yes returns false.
bool PodeReimprimirDaGrafica(const QString& cdContrato, const PeriodoDoCarne& periodo) {
    if (FaturasImpressasNaGrafica(DM->ADOConnection1, cdContrato, periodo) < 1) return true;
    return MSG_SIM_NAO(QStringLiteral("AVISO: Há faturas neste período que já foram impressas na gráfica.\r\r"
                                      "Deseja imprimir mesmo assim?"),
                       true) == qrv::ui::mrYes;
}

}  // namespace qrv::faturas

TfrmImpCarnePai::TfrmImpCarnePai(QWidget* parent) : TfrmSimples(parent) {}

TfrmImpCarnePai::~TfrmImpCarnePai() = default;

// Needs the form's controls to exist already. The connections are made here and not in the
// constructor, because the base is constructed before the derived class runs setupUi.
void TfrmImpCarnePai::DefineControles(QLineEdit* codigo) {
    m_codigo = codigo;
    edtRefInicial = controle<QLineEdit>(*this, QStringLiteral("edtRefInicial"));
    edtRefFinal = controle<QLineEdit>(*this, QStringLiteral("edtRefFinal"));
    cbbProtocolo = controle<QComboBox>(*this, QStringLiteral("cbbProtocolo"));
    pnlMensagens = controle<QWidget>(*this, QStringLiteral("pnlMensagens"));
    lblMensagensDoCarne = controle<QLabel>(*this, QStringLiteral("lblMensagensDoCarne"));
    rdbMensagensPadrao = controle<QRadioButton>(*this, QStringLiteral("rdbMensagensPadrao"));
    rdbMensagensPersonalizadas = controle<QRadioButton>(*this, QStringLiteral("rdbMensagensPersonalizadas"));
    // The controls are named from 1 and the array is indexed from 0: edtMsg[0] is "edtMsg1" and
    // edtMsg[3] is "edtMsg4".
    for (int i = 0; i < 4; ++i) edtMsg[i] = controle<QLineEdit>(*this, QStringLiteral("edtMsg%1").arg(i + 1));
    btnMensagens = controle<QPushButton>(*this, QStringLiteral("btnMensagens"));
    btnImprimir = controle<QPushButton>(*this, QStringLiteral("btnImprimir"));
    btnVisualizar = controle<QPushButton>(*this, QStringLiteral("btnVisualizar"));
    // Digits only, with a space for each open position. The slash is part of text(), which gives
    // for example "03/2024".
    for (QLineEdit* ref : {edtRefInicial, edtRefFinal}) ref->setInputMask(QStringLiteral("99/9999; "));
    rdbMensagensPadrao->setChecked(true);
    connect(btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { ImprimeCarne(false); }));
    connect(btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { ImprimeCarne(true); }));
    // isHidden tells whether the label itself was hidden, even while its window is not on screen;
    // isVisible would also depend on the parents.
    connect(btnMensagens, &QPushButton::clicked, this,
            qrv::guarded([this] { AlternaPainelMensagens(lblMensagensDoCarne->isHidden()); }));
    // activated is emitted for the user's choices only, so filling the list or setting its index
    // in MontaProtocolo does not open the note dialog.
    connect(cbbProtocolo, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this](int) { cbbProtocoloClick(); }));
}

// ReferenciasPadrao is the step each window defines for itself. The protocol list is read again at
// every show, which also puts the choice back to none.
void TfrmImpCarnePai::FormShow() {
    TfrmSimples::FormShow();
    CentraSobreAJanelaPrincipal(*this);
    AlternaPainelMensagens(false);
    ReferenciasPadrao();
    m_codigo->setFocus();
    MontaProtocolo();
}

// From the current month to December of the same year by the server's clock: on 15/03/2024 the
// fields get "03/2024" and "12/2024".
void TfrmImpCarnePai::ReferenciasDoServidor() {
    const QDate hoje = DataServidor().date();
    edtRefInicial->setText(hoje.toString(QStringLiteral("MM/yyyy")));
    edtRefFinal->setText(QStringLiteral("12/") + hoje.toString(QStringLiteral("yyyy")));
}

void TfrmImpCarnePai::AlternaPainelMensagens(bool mostra) {
    pnlMensagens->setVisible(mostra);
    lblMensagensDoCarne->setVisible(mostra);
    btnMensagens->setIcon(style()->standardIcon(mostra ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    // The layout keeps the check box and the buttons below the panel; the window follows its size.
    if (layout()) layout()->activate();
    // Read only after the layout was activated, otherwise it could still describe the panel's
    // previous state.
    const QSize caber = minimumSizeHint();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Inside an MDI area the subwindow has to be resized, as it is the frame that holds this
        // form. Its width is left alone.
        sub->resize(sub->width(), sub->minimumSizeHint().height());
    } else {
        // The width may grow but never shrinks, while the height is set exactly, so that hiding
        // the panel makes the window shorter.
        resize(qMax(width(), caber.width()), caber.height());
    }
    if (mostra) edtMsg[0]->setFocus();
}

// Each entry carries its idTipoProtocolo as item data, which Imprime reads back. The first entry
// carries 0 and means no protocol.
void TfrmImpCarnePai::MontaProtocolo() {
    cbbProtocolo->clear();
    cbbProtocolo->addItem(kSemProtocolo, 0);
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idTipoProtocolo, nmTipoProtocolo FROM qrvTipoProtocolo "
                            "ORDER BY fnSemAcento(nmTipoProtocolo), nmTipoProtocolo"));
    q.open();
    for (; !q.eof(); q.next())
        cbbProtocolo->addItem(q.asString(QStringLiteral("nmTipoProtocolo")).trimmed(), q.asInteger(QStringLiteral("idTipoProtocolo")));
    cbbProtocolo->setCurrentIndex(0);
}

void TfrmImpCarnePai::cbbProtocoloClick() {
    // Cleared before anything else, so a note never passes from one choice to the next. Cancelling
    // the dialog keeps the chosen type with an empty note.
    Obs.clear();
    if (cbbProtocolo->currentIndex() <= 0) return;
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("frmObservacaoDoProtocolo"));
    caixa.setWindowTitle(QStringLiteral("Observação"));
    caixa.setLabelText(QStringLiteral("Descreva a Observação:"));
    caixa.setOkButtonText(QStringLiteral("OK"));
    caixa.setCancelButtonText(QStringLiteral("Cancelar"));
    if (qrv::ui::dialogos().executaModal(caixa) != QDialog::Accepted) return;
    Obs = caixa.textValue();
}

void TfrmImpCarnePai::Recusa(const QString& mensagem, QWidget* foco) {
    MSG_OK(mensagem, true);
    if (foco) foco->setFocus();
}

// Stops at the first failure, so the user sees one message at a time. `periodo` is written even
// when the result is false and must not be used then.
bool TfrmImpCarnePai::ReferenciasValidas(PeriodoDoCarne& periodo) {
    periodo = PeriodoDasReferencias(edtRefInicial->text(), edtRefFinal->text());
    if (!periodo.inicio.isValid()) {
        Recusa(QStringLiteral("A primeira data digitada está errada!"), edtRefInicial);
        return false;
    }
    if (!periodo.fim.isValid()) {
        Recusa(QStringLiteral("A segunda data digitada está errada!"), edtRefFinal);
        return false;
    }
    // Equal dates are refused too, not only a reversed range.
    if (periodo.fim <= periodo.inicio) {
        Recusa(QStringLiteral("ERRO: A primeira referência não deve ser maior que a segunda!"), edtRefInicial);
        return false;
    }
    return true;
}

// The four texts are copied whatever the choice; `padrao` tells which kind applies.
MensagensDoCarne TfrmImpCarnePai::Mensagens() const {
    MensagensDoCarne m;
    m.padrao = !rdbMensagensPersonalizadas->isChecked();
    for (int i = 0; i < 4; ++i) m.personalizadas[i] = edtMsg[i]->text();
    return m;
}

QString TfrmImpCarnePai::CopyrightDoCarne() {
    return TituloDaAplicacao() + QStringLiteral(" - Versão: ") + objLocal->Versao;
}

// Loads the layout, attaches the coupon rows, prepares the protocol and then previews or prints.
// The load comes first because the data sets and the band's visibility are set on the loaded
// report.
void TfrmImpCarnePai::Imprime(const QString& layout, std::shared_ptr<qrv::report::MemoryDataSet> linhas, bool venda,
                              const AlvoDoProtocolo& alvo, const PeriodoDoCarne& periodo, bool Visualiza) {
    frxReport.load(layout);
    frxReport.setNow(DataServidor());
    frxReport.setDataSet(QStringLiteral("Carne"), linhas);
    // An empty set is the starting point, so that the report has a "Protocolo" data set even when
    // no protocol is written.
    std::shared_ptr<qrv::report::MemoryDataSet> protocolo = ProtocoloVazio(venda);
    const int tipo = cbbProtocolo->currentData().toInt();
    // A disabled combo counts as no protocol whatever entry it shows; this is how TfrmImpCarne
    // keeps agreements without one.
    const bool comProtocolo = cbbProtocolo->isEnabled() && cbbProtocolo->currentIndex() > 0 && tipo > 0;
    frxReport.setBandVisible(kBandaDoProtocolo, comProtocolo);
    if (comProtocolo) {
        // Written before the booklet is shown: it exists even when the preview is closed unprinted.
        const int idProtocolo = GravaProtocolo(DM->ADOConnection1, tipo, alvo, periodo, Obs);
        // The qualified name is needed because the member MontaProtocolo, which fills the combo,
        // would hide the free function.
        if (idProtocolo > 0) protocolo = qrv::faturas::MontaProtocolo(DM->ADOConnection1, idProtocolo, alvo, periodo);
    }
    frxReport.setDataSet(QStringLiteral("Protocolo"), protocolo);
    if (Visualiza) qrv::report::showPreview(frxReport, this);
    else qrv::report::print(frxReport, false, this);
    InsertHistoricoContrato(*linhas, venda);
}

// Takes the contract from the first row, so all rows are expected to belong to one contract.
void TfrmImpCarnePai::InsertHistoricoContrato(const qrv::report::MemoryDataSet& linhas, bool venda) {
    if (linhas.rowCount() == 0) return;
    const QVariant contrato = linhas.value(0, linhas.fieldIndex(QStringLiteral("idContrato")));
    if (contrato.isNull()) return;
    const QString de = edtRefInicial->text(), ate = edtRefFinal->text();
    // A failure here is reported and goes no further, since the report was already shown or sent
    // to the printer.
    try {
        qrv::registros::contratos::GravaHistoricoContrato(
            DM->ADOConnection1, contrato.toInt(), objLocal->idUsuario, false,
            venda ? qrv::registros::contratos::historico::ImpressaoCarneVenda(de, ate)
                  : qrv::registros::contratos::historico::ImpressaoCarneManutencao(de, ate));
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro Ao Inserir Histórico"));
    }
}
