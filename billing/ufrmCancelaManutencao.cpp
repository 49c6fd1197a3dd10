/*
 * Looks up a contract by its typed code, lists its events with tick boxes and runs a stored
 * procedure for the ticked ones inside a single transaction. The search stores the contract key in
 * m_idContrato, which MontaEventos reads to fill the list, so a search has to come first. The
 * cancel handler works from the rows themselves: the key attached to a row and the date text in
 * its second column become the procedure's parameters. After the run the list is read again,
 * whether it was committed or rolled back.
 */
#include "billing/ufrmCancelaManutencao.h"

#include "ui_ufrmCancelaManutencao.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Teclas.h"

#include <QHeaderView>

QRV_REGISTRA_JANELA(TfrmCancelaManutencao)

TfrmCancelaManutencao::TfrmCancelaManutencao(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmCancelaManutencao>()) {
    ui->setupUi(this);
    edtContrato = ui->edtContrato;
    btnLocalizarContrato = ui->btnLocalizarContrato;
    lblContrato = ui->lblContrato;
    lblTitular = ui->lblTitular;
    lblFilial = ui->lblFilial;
    lsvEventos = ui->lsvEventos;
    ChbMarcaDesmarcaTodos = ui->ChbMarcaDesmarcaTodos;
    btnCancelarManutencao = ui->btnCancelarManutencao;
    lsvEventos->setRootIsDecorated(false);
    lsvEventos->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lsvEventos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edtContrato->installEventFilter(this);
    connect(btnLocalizarContrato, &QPushButton::clicked, this, qrv::guarded([this] { btnLocalizarContratoClick(); }));
    connect(btnCancelarManutencao, &QPushButton::clicked, this, qrv::guarded([this] { btnCancelarManutencaoClick(); }));
    // A change to a row enables the button, unticking included, so an enabled button doesn't prove
    // that something is ticked; btnCancelarManutencaoClick tests that itself.
    connect(lsvEventos, &QTreeWidget::itemChanged, this, [this] { btnCancelarManutencao->setEnabled(true); });
    connect(ChbMarcaDesmarcaTodos, &QCheckBox::clicked, this, [this] {
        const Qt::CheckState estado = ChbMarcaDesmarcaTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
        for (int i = 0; i < lsvEventos->topLevelItemCount(); ++i) lsvEventos->topLevelItem(i)->setCheckState(0, estado);
    });
}

// Defined here because destroying the unique_ptr needs the complete Ui class, which the header
// only declares.
TfrmCancelaManutencao::~TfrmCancelaManutencao() = default;

void TfrmCancelaManutencao::FormShow() {
    TfrmSimples::FormShow();
    edtContrato->clear();
    edtContrato->setFocus();
}

// Enter in the contract field runs the search and is consumed, so it goes no further. The call is
// guarded because an exception must not escape from a Qt event handler.
bool TfrmCancelaManutencao::eventFilter(QObject* obj, QEvent* event) {
    if (obj == edtContrato && qrv::ui::ehEnter(event)) {
        qrv::runGuarded([this] { btnLocalizarContratoClick(); });
        return true;
    }
    return TfrmSimples::eventFilter(obj, event);
}

void TfrmCancelaManutencao::btnLocalizarContratoClick() {
    if (edtContrato->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Informe um Contrato!"), true);
        edtContrato->setFocus();
        return;
    }
    bool numero = false;
    const int codigo = edtContrato->text().trimmed().toInt(&numero);
    qrv::db::Query q(DM->ADOConnection1);
    // The inner join to tbgPessoa drops a contract without a holder, while the left join keeps one
    // without a branch and leaves lblFilial empty.
    q.setSql(QStringLiteral("SELECT C.idContrato, C.cdContrato, P.nmPessoa, F.nmFilial FROM qrvContrato C "
                            "INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgFilial F ON F.idFilial = C.idFilial "
                            "WHERE C.cdContrato = :c"));
    // Text that is no int is searched as -1: both "12a" and "99999999999" (too large for an int)
    // make toInt fail.
    q.bind(QStringLiteral("c"), numero ? codigo : -1).open();
    // The old rows, key and labels are replaced before the outcome is judged, so a failed search
    // leaves m_idContrato at 0 and no events of the previous contract on screen.
    lsvEventos->clear();
    btnCancelarManutencao->setEnabled(false);
    m_idContrato = q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idContrato"));
    lblContrato->setText(q.isEmpty() ? QString() : q.asString(QStringLiteral("cdContrato")).trimmed());
    lblTitular->setText(q.isEmpty() ? QString() : q.asString(QStringLiteral("nmPessoa")).trimmed());
    lblFilial->setText(q.isEmpty() ? QString() : q.asString(QStringLiteral("nmFilial")).trimmed());
    if (q.isEmpty()) {
        MSG_OK(QStringLiteral("Contrato não encontrado!"), true);
        edtContrato->setFocus();
        return;
    }
    MontaEventos();
}

void TfrmCancelaManutencao::MontaEventos() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idContrato, cdContrato, dt FROM vwCancelaManutencao WHERE idContrato = :c ORDER BY dt DESC"));
    q.bind(QStringLiteral("c"), m_idContrato).open();
    // Setting the check state of a new row emits itemChanged, which would enable the cancel button
    // during filling. The blocker keeps the button disabled until the user touches a row.
    const QSignalBlocker bloqueio(lsvEventos);
    lsvEventos->clear();
    btnCancelarManutencao->setEnabled(false);
    if (q.isEmpty()) {
        MSG_OK(QStringLiteral("O Contrato Informado NÃO possui Eventos para ser Cancelado!"));
        edtContrato->setFocus();
        return;
    }
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lsvEventos, {q.asString(QStringLiteral("cdContrato")).trimmed(),
                                                      qrv::formataDataHora(qrv::db::sqlDateTime(q.value(QStringLiteral("dt"))),
                                                                           QStringLiteral("dd/MM/yyyy hh:mm"))});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idContrato")));
    }
}

void TfrmCancelaManutencao::btnCancelarManutencaoClick() {
    const QList<QTreeWidgetItem*> marcados = qrv::ui::marcados(*lsvEventos);
    if (marcados.isEmpty()) {
        MSG_OK(QStringLiteral("Marque pelo menos um Evento Para Cancelar!"), true);
        lsvEventos->setFocus();
        return;
    }
    qrv::db::Connection& con = DM->ADOConnection1;
    QTreeWidgetItem* atual = nullptr;
    QString falha;
    // Declared outside the try so that the catch block can still roll it back; atual likewise
    // outlives the loop to name the row that failed.
    qrv::db::Transaction transacao(con);
    try {
        for (QTreeWidgetItem* linha : marcados) {
            atual = linha;
            qrv::db::StoredProc sp(con, QStringLiteral("spCancelaManutencaoQuorvanel"));
            sp.setValue(QStringLiteral("@idContrato"), qrv::ui::chave(*linha))
                .setValue(QStringLiteral("@dtVencimento"), qrv::leDataHora(linha->text(1)).value_or(QDateTime()))
                .setValue(QStringLiteral("@idFilialBaixa"), Sessao().idFilialUsuario)
                .setValue(QStringLiteral("@idPessoaBaixa"), Sessao().idUsuario)
                .setValue(QStringLiteral("@nmLoginConectado"), Sessao().nmLogin)
                .execProc();
            // A return of -1 ends the loop at once. With three rows ticked and the second refused,
            // the third isn't tried and the first is undone by the rollback.
            if (sp.retorno() == -1) {
                falha = QStringLiteral("Tentativa de Alterar falhou!");
                break;
            }
        }
        if (falha.isEmpty()) transacao.commit();
        else falha = transacao.rollbackAndTell(falha);
    } catch (const std::exception& e) {
        falha = QStringLiteral("Erro: ") + transacao.rollbackAndTell(QString::fromUtf8(e.what()));
    }
    if (!falha.isEmpty()) {
        // The arg call applies to the literal alone, before it is joined to falha, so a percent
        // sign in a database message isn't taken for a placeholder.
        MSG_OK(falha + QStringLiteral("\rEvento de %1.\rNenhuma manutenção foi cancelada.").arg(atual ? atual->text(1) : QString()),
               true);
    } else {
        MSG_OK(QStringLiteral("Manutenção Cancelada com Sucesso!"));
    }
    // Must stay after the messages: it deletes the rows, and atual points to one of them.
    MontaEventos();
}
