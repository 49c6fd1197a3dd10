/*
 * Lets the user replace the drawer of an event: it shows the current plot and drawer, opens a
 * picker for the new one and returns the choice in idNovaGaveta. The database is only read here.
 * The opener's keys have to be in place before the form is shown, because FormShow loads the
 * current data from idGaveta and BuscaGaveta passes the other keys to the picker.
 */
#include "events/ufrmEditaJazigoEvento.h"

#include "ui_ufrmEditaJazigoEvento.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/JazigoDoEvento.h"
#include "events/ufrmGavetasContrato.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"

QRV_REGISTRA_JANELA(TfrmEditaJazigoEvento)

TfrmEditaJazigoEvento::TfrmEditaJazigoEvento(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmEditaJazigoEvento>()) {
    ui->setupUi(this);
    lblJazigo = ui->lblJazigo;
    edtJazigo = ui->edtJazigo;
    lblGavetaAtual = ui->lblGavetaAtual;
    edtGavetaAtual = ui->edtGavetaAtual;
    lblGavetaNova = ui->lblGavetaNova;
    btnGaveta = ui->btnGaveta;
    btnBuscaGaveta = ui->btnBuscaGaveta;
    btnLimpaGaveta = ui->btnLimpaGaveta;
    btnAlterar = ui->btnAlterar;
    btnCancelar = ui->btnCancelar;
    connect(btnBuscaGaveta, &QToolButton::clicked, this, qrv::guarded([this] { BuscaGaveta(); }));
    // Key and text are cleared together, so the box never shows a drawer that btnAlterarClick
    // would refuse as missing.
    connect(btnLimpaGaveta, &QToolButton::clicked, this, [this] {
        idNovaGaveta = 0;
        btnGaveta->clear();
    });
    connect(btnAlterar, &QPushButton::clicked, this, qrv::guarded([this] { btnAlterarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(qrv::ui::mrCancel); });
}

TfrmEditaJazigoEvento::~TfrmEditaJazigoEvento() = default;

void TfrmEditaJazigoEvento::FormShow() {
    TfrmSimples::FormShow();
    MontaDadoAtual();
    btnBuscaGaveta->setFocus();
}

// Starts from the drawer and joins its plot and plot type. These are inner joins, so a drawer
// lacking either gives no row, and the labels and boxes then keep their earlier text.
void TfrmEditaJazigoEvento::MontaDadoAtual() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT TJ.flVertical, TJ.nmTipoJazigo, J.cdJazigo, J.cdSetor, J.cdQuadra, G.cdGaveta "
                            "FROM qrvGaveta G JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
                            "JOIN qrvTipoJazigo TJ ON TJ.idTipoJazigo = J.idTipoJazigo WHERE G.idGaveta = :g"));
    q.bind(QStringLiteral("g"), idGaveta).open();
    if (q.isEmpty()) return;
    const auto s = [&](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    edtGavetaAtual->setText(s("cdGaveta"));
    // The wording depends on the plot type and its vertical flag. Both drawer labels take the same
    // caption, so the current and the new drawer are named alike.
    const auto jazigo = qrv::eventos::ApresentaJazigo(q.asFlag(QStringLiteral("flVertical")), s("nmTipoJazigo"), s("cdJazigo"),
                                                     s("cdSetor"), s("cdQuadra"));
    lblGavetaAtual->setText(jazigo.rotuloDaGaveta);
    lblGavetaNova->setText(jazigo.rotuloDaGaveta);
    lblJazigo->setText(jazigo.rotuloDoJazigo);
    edtJazigo->setText(jazigo.linha);
}

void TfrmEditaJazigoEvento::BuscaGaveta() {
    TfrmGavetasContrato picker(this);
    // The picker gets its keys before it runs. Closing it without OK returns early and keeps a
    // drawer chosen before.
    picker.idJazig = idJazigo;
    picker.idContrato = idContrato;
    picker.idTipoEvento = idTipoEvento;
    picker.cdContrato = QString::number(cdContrato);
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk) return;
    // Both values are read while the picker still exists, as it is a local object destroyed on
    // return.
    idNovaGaveta = picker.GavetaEscolhida();
    btnGaveta->setText(QStringLiteral("Cód.: ") + picker.CodigoEscolhido());
}

void TfrmEditaJazigoEvento::btnAlterarClick() {
    // The form ends with mrOk only from here, so the opener can count on a key above 0. With 0 the
    // message appears and the form stays open for another choice.
    if (idNovaGaveta > 0) {
        done(qrv::ui::mrOk);
        return;
    }
    MSG_OK(QStringLiteral("Informe a Nova Gaveta a Ser Usada"), true);
}
