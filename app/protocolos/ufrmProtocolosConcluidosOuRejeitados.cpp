/*
 * Fills a list with the logged-in user's protocols and keeps both statuses on each row, so button
 * states are decided without another query. Selecting a row loads its history and sets the
 * buttons. Each button handler takes the selected row, asks for confirmation and hands a
 * RespostaAoProtocolo call to Responde, which reports a failure or refills the list.
 * MontaProtocolos does not show the window, so both ways of opening it fill the list first.
 */
#include "app/protocolos/ufrmProtocolosConcluidosOuRejeitados.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/protocolos/ListasDoProtocolo.h"
#include "app/protocolos/RespostaAoProtocolo.h"
#include "app/protocolos/ufrmCadProtocolo.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/OrdenacaoDeLista.h"
#include "ui_ufrmProtocolosConcluidosOuRejeitados.h"
#include "platform/core/ExceptionGuard.h"

#include <QInputDialog>
#include <memory>

using namespace qrv::protocolos;
using namespace qrv::janelas;

namespace {

// Columns of lsvProtocolo; the date column keeps the request status, the title column the work status.
enum { ColunaNumero, ColunaData, ColunaTitulo, ColunaStatus };

// The status is stored under the key role of a column that shows other text. A column without such
// a value gives 0, which matches none of the statuses tested here.
int statusDe(const QTreeWidgetItem* item, int coluna) { return item->data(coluna, qrv::ui::kPapelDaChave).toInt(); }

}  // namespace

TfrmProtocolosConcluidosOuRejeitados::TfrmProtocolosConcluidosOuRejeitados(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmProtocolosConcluidosOuRejeitados>()) {
    ui->setupUi(this);
    // Widths follow the column order of the enum above: number, date, title, status.
    DefineLarguras(*ui->lsvProtocolo, {70, LarguraDaColunaDeData(*ui->lsvProtocolo, 100), 400, 80});
    DefineLarguras(*ui->lsvHistorico, {LarguraDaColunaDeData(*ui->lsvHistorico, 100), 340, 150, 60});
    qrv::ui::ligaOrdenacaoPorColuna(*ui->lsvProtocolo);
    qrv::ui::ligaOrdenacaoPorColuna(*ui->lsvHistorico);

    connect(ui->lsvProtocolo, &QTreeWidget::itemSelectionChanged, this, qrv::guarded([this] { lsvProtocoloSelectItem(); }));
    connect(ui->lsvProtocolo, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { lsvProtocoloDblClick(); }));
    connect(ui->btnAprovar, &QPushButton::clicked, this, qrv::guarded([this] { btnAprovarClick(); }));
    connect(ui->btnReprovar, &QPushButton::clicked, this, qrv::guarded([this] { btnReprovarClick(); }));
    connect(ui->btnMarcarComoLido, &QPushButton::clicked, this, qrv::guarded([this] { btnMarcarComoLidoClick(); }));
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TfrmProtocolosConcluidosOuRejeitados::~TfrmProtocolosConcluidosOuRejeitados() = default;

// Called from TfrmSimples::showEvent, so the list takes the focus each time the window is shown.
// The base step runs first.
void TfrmProtocolosConcluidosOuRejeitados::FormShow() {
    TfrmSimples::FormShow();
    ui->lsvProtocolo->setFocus();
}

bool TfrmProtocolosConcluidosOuRejeitados::MontaProtocolos() {
    // A protocol both concluded and rejected-unread comes once (UNION).
    const QString campos = QStringLiteral(
        "SELECT P.idProtocolo, P.nnProtocolo, P.dtProtocolo, P.dsTitulo, P.idStatusSolicitacao, P.idStatusProducao, "
        "S.nmStatusSolicitacao FROM proProtocolo P "
        "JOIN proStatusSolicitacao S ON S.idStatusSolicitacao = P.idStatusSolicitacao WHERE P.idSolicitante = :usuario ");
    qrv::db::Query q(DM->ADOConnection1);
    // Both halves start from the same text, so each is limited to the user and their columns
    // match, as UNION requires. The ORDER BY sorts the combined result. A null flRejeicaoLida
    // counts as not read.
    q.setSql(campos + QStringLiteral("AND P.idStatusProducao IN (6, 11) UNION ") + campos +
             QStringLiteral("AND P.idStatusSolicitacao = 3 AND COALESCE(P.flRejeicaoLida, 0) = 0 "
                            "ORDER BY dtProtocolo DESC"));
    q.bind(QStringLiteral("usuario"), Sessao().idUsuario);
    // The query runs before the list is cleared, so if it throws, the rows already shown remain.
    q.open();
    // Clearing a list that has a selected row also fires itemSelectionChanged, and
    // lsvProtocoloSelectItem then empties the history and disables the three buttons.
    ui->lsvProtocolo->clear();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(ui->lsvProtocolo);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idProtocolo")));
        // Padded to six digits: 123 shows as 000123, and a longer number is shown whole.
        item->setText(ColunaNumero, QString::number(q.asInteger(QStringLiteral("nnProtocolo"))).rightJustified(6, '0'));
        item->setText(ColunaData, q.asDateTime(QStringLiteral("dtProtocolo")).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        item->setData(ColunaData, qrv::ui::kPapelDaChave, q.asInteger(QStringLiteral("idStatusSolicitacao")));
        item->setText(ColunaTitulo, q.asString(QStringLiteral("dsTitulo")));
        item->setData(ColunaTitulo, qrv::ui::kPapelDaChave, q.asInteger(QStringLiteral("idStatusProducao")));
        item->setText(ColunaStatus, q.asString(QStringLiteral("nmStatusSolicitacao")));
    }
    // MostraProtocolosDevolvidos decides by this result whether to open the window; Responde and
    // the menu's factory ignore it.
    return !q.isEmpty();
}

// Without a selection the history stays as it is; emptying it is the job of
// lsvProtocoloSelectItem.
void TfrmProtocolosConcluidosOuRejeitados::MontaHistorico() {
    const auto selecionados = ui->lsvProtocolo->selectedItems();
    if (selecionados.isEmpty()) return;
    MontaHistoricoDoProtocolo(*ui->lsvHistorico, qrv::ui::chave(*selecionados.first()));
}

// Runs on every selection change, including the loss of the selection, when item is null and all
// three buttons go off. A row with request status 3 and work status 11 enables only
// btnMarcarComoLido; with 3 and 6 all three are enabled.
void TfrmProtocolosConcluidosOuRejeitados::lsvProtocoloSelectItem() {
    const auto selecionados = ui->lsvProtocolo->selectedItems();
    const QTreeWidgetItem* item = selecionados.isEmpty() ? nullptr : selecionados.first();
    if (item)
        MontaHistorico();
    else
        ui->lsvHistorico->clear();
    // Only a protocol with work status 6 may be approved or reproved here (11 is only opened).
    ui->btnMarcarComoLido->setEnabled(item && statusDe(item, ColunaData) == 3);
    ui->btnAprovar->setEnabled(item && statusDe(item, ColunaTitulo) == 6);
    ui->btnReprovar->setEnabled(item && statusDe(item, ColunaTitulo) == 6);
}

// Works on the selected row, not on the item the signal carries. The register window is modal and
// opened with Consulta set; the list is not refilled when it closes.
void TfrmProtocolosConcluidosOuRejeitados::lsvProtocoloDblClick() {
    const auto selecionados = ui->lsvProtocolo->selectedItems();
    if (selecionados.isEmpty()) return;
    TfrmCadProtocolo cadastro;
    cadastro.ChaveID = qrv::ui::chave(*selecionados.first());
    cadastro.Consulta = true;
    qrv::ui::dialogos().executaModal(cadastro);
}

// The returned row belongs to the tree and is deleted when MontaProtocolos clears the list, so
// callers must not use it after Responde.
QTreeWidgetItem* TfrmProtocolosConcluidosOuRejeitados::Selecionado(const QString& semSelecao) {
    const auto selecionados = ui->lsvProtocolo->selectedItems();
    if (!selecionados.isEmpty()) return selecionados.first();
    MSG_OK(semSelecao, true);
    ui->lsvProtocolo->setFocus();
    return nullptr;
}

// The refill stands outside the try, so only errors of the answer itself are shown here, while one
// raised by MontaProtocolos goes on to the caller. After a failure the early return keeps the rows
// and the selection, and the user can try again.
void TfrmProtocolosConcluidosOuRejeitados::Responde(const std::function<void()>& resposta, const QString& sucesso) {
    try {
        resposta();
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ERRO: ") + QString::fromUtf8(e.what()), true);
        return;
    }
    if (!sucesso.isEmpty()) MSG_OK(sucesso);
    MontaProtocolos();
}

void TfrmProtocolosConcluidosOuRejeitados::btnAprovarClick() {
    const QTreeWidgetItem* item = Selecionado(QStringLiteral("Selecione um protocolo para aprovar."));
    // The null test comes first, so the question is asked only when a row is selected.
    if (!item || MSG_SIM_NAO(QStringLiteral("Deseja aprovar o protocolo?")) != qrv::ui::mrYes) return;
    // The key is copied into the lambda and the message text is built before Responde runs, so
    // nothing reads the row once the list is rebuilt.
    const int id = qrv::ui::chave(*item);
    Responde([id] { RespostaAoProtocolo::Aprova(id); },
             QStringLiteral("O protocolo nº ") + item->text(ColunaNumero) + QStringLiteral(" foi aprovado por você!"));
}

// Asks twice before answering: first for confirmation, then for the reason. Refusing the first or
// cancelling the second leaves the protocol untouched.
void TfrmProtocolosConcluidosOuRejeitados::btnReprovarClick() {
    const QTreeWidgetItem* item = Selecionado(QStringLiteral("Selecione um protocolo para reprovar."));
    if (!item || MSG_SIM_NAO(QStringLiteral("Deseja reprovar o protocolo?")) != qrv::ui::mrYes) return;
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("frmMotivoDaReprovacao"));
    caixa.setWindowTitle(QStringLiteral("Reprovar protocolo"));
    caixa.setLabelText(QStringLiteral("Digite o motivo da sua reprovação: "));
    caixa.setOkButtonText(QStringLiteral("OK"));
    caixa.setCancelButtonText(QStringLiteral("Cancelar"));
    if (qrv::ui::dialogos().executaModal(caixa) != QDialog::Accepted) return;
    // Any reason is taken, an empty one included.
    const QString motivo = caixa.textValue();
    const int id = qrv::ui::chave(*item);
    Responde([id, motivo] { RespostaAoProtocolo::Reprova(id, motivo); },
             QStringLiteral("O protocolo nº ") + item->text(ColunaNumero) + QStringLiteral(" foi reprovado por você!"));
}

// Does not test the request status again; it relies on lsvProtocoloSelectItem enabling the button
// only for status 3.
void TfrmProtocolosConcluidosOuRejeitados::btnMarcarComoLidoClick() {
    const QTreeWidgetItem* item = Selecionado(QStringLiteral("Selecione um protocolo rejeitado para Marcar como Lido."));
    if (!item || MSG_SIM_NAO(QStringLiteral("Deseja marcar este protocolo rejeitado como Lido?")) != qrv::ui::mrYes)
        return;
    const int id = qrv::ui::chave(*item);
    // The empty success text makes Responde refill the list without showing a message.
    Responde([id] { RespostaAoProtocolo::MarcaRejeicaoLida(id); }, QString());
}

// The window is filled before it is shown; with no rows it is destroyed without ever appearing.
void qrv::protocolos::MostraProtocolosDevolvidos() {
    TfrmProtocolosConcluidosOuRejeitados janela;
    if (janela.MontaProtocolos()) qrv::ui::dialogos().executaModal(janela);
}

namespace {

// The menu's command opens the window filled, even when it lists nothing.
TClasseJanela classePreenchida() {
    // Takes the ordinary entry of the class and replaces only its creation function. The
    // unique_ptr frees the window if filling it throws; release then hands ownership to whoever
    // opens it.
    TClasseJanela classe = ClasseJanela<TfrmProtocolosConcluidosOuRejeitados>();
    classe.cria = []() -> TfrmSimples* {
        auto janela = std::make_unique<TfrmProtocolosConcluidosOuRejeitados>();
        janela->MontaProtocolos();
        return janela.release();
    };
    return classe;
}

// The initialiser registers the class during static initialisation. No query runs then, because
// the creation function is only stored and is called when the window is opened.
const bool registrada = RegistroDeJanelas::registra(classePreenchida());

}  // namespace
