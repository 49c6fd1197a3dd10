/*
 * Loads notices for a date range into a tree and records the ticked unread ones as read through a
 * stored procedure. FormShow sets the default range and calls MontaMensagens, and both the filter
 * and the mark button come back to that same method to refresh. The tree carries the state between
 * loading and marking: the notice's key sits in column 0's user data and its read state in the
 * hidden column. The range is held as dd/MM/yyyy text in the two edits and parsed at each load.
 */
#include "collection/ufrmVisualizarMensagens.h"

#include "ui_ufrmVisualizarMensagens.h"

#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmVisualizarMensagens)

namespace {

constexpr int kColunaLidaMensagens = 3;  // the hidden column: "1" read, "0" unread

// Draws a 12-pixel circle one pixel in from the edge of a 14-pixel square, which leaves room for
// the outline. The transparent fill is needed because a new QPixmap starts with undefined
// contents.
QIcon pontoMensagens(const QColor& cor) {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    // darker(140) divides the brightness by 1.4, so the red of 210 gets an outline of about 150.
    pintor.setPen(cor.darker(140));
    pintor.setBrush(cor);
    pintor.drawEllipse(1, 1, 12, 12);
    return QIcon(p);
}

// Being read outranks the type: a read notice is green whatever its type. Among unread ones type 2
// is yellow and every other value falls to red.
QColor corDaMensagem(bool lida, int tipo) {
    if (lida) return QColor(0, 160, 0);
    return tipo == 2 ? QColor(240, 200, 0) : QColor(210, 0, 0);
}

// Text that does not fit the pattern gives an invalid QDate, which btnFiltrarClick tests for.
QDate dataDaTelaMensagens(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

}  // namespace

TfrmVisualizarMensagens::TfrmVisualizarMensagens(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmVisualizarMensagens>()) {
    ui->setupUi(this);
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    chkExibirTodas = ui->chkExibirTodas;
    btnFiltrar = ui->btnFiltrar;
    lsvLista = ui->lsvLista;
    chkTodos = ui->chkTodos;
    btnLidos = ui->btnLidos;
    lsvLista->setColumnWidth(0, 170);
    lsvLista->setColumnWidth(1, 140);
    lsvLista->setColumnWidth(2, 480);
    lsvLista->setColumnHidden(kColunaLidaMensagens, true);
    // The legend takes its dots from the same functions as the rows, so a colour changed there
    // changes in both. The type 0 passed for the read dot has no effect.
    ui->lblAtencao->setPixmap(pontoMensagens(corDaMensagem(false, 2)).pixmap(14, 14));
    ui->lblAlerta->setPixmap(pontoMensagens(corDaMensagem(false, 1)).pixmap(14, 14));
    ui->lblLida->setPixmap(pontoMensagens(corDaMensagem(true, 0)).pixmap(14, 14));
    connect(btnFiltrar, &QPushButton::clicked, this, qrv::guarded([this] { btnFiltrarClick(); }));
    connect(btnLidos, &QPushButton::clicked, this, qrv::guarded([this] { btnLidosClick(); }));
    // clicked fires on the user's action and not on setChecked from code. Rows already read are
    // ticked too; btnLidosClick leaves them out.
    connect(chkTodos, &QCheckBox::clicked, this, qrv::guarded([this](bool marcado) {
        for (int i = 0; i < lsvLista->topLevelItemCount(); ++i)
            lsvLista->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    }));
}

TfrmVisualizarMensagens::~TfrmVisualizarMensagens() = default;

void TfrmVisualizarMensagens::FormShow() {
    TfrmSimples::FormShow();
    const QDateTime hoje = Sessao().dtServidor;
    // 168 hours are seven days, so a session date of 15/03 gives 08/03 as the first day. The dates
    // come from the session's server time and not from the workstation clock.
    edtDe->setText(hoje.addSecs(-168 * 3600).toString(QStringLiteral("dd/MM/yyyy")));
    edtFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    MontaMensagens();
}

void TfrmVisualizarMensagens::MontaMensagens() {
    qrv::db::Query q(DM->ADOConnection1);
    // The reading is joined for the current user only, so a notice read by a colleague still
    // counts as unread here. The left join keeps unread notices, with a null idMensagemLida.
    q.setSql(QStringLiteral(
        "SELECT M.idMensagem, M.dsTitulo, M.dsMensagem, M.nnTipoMensagem, M.dtInicioCirculacao, M.dtFimCirculacao, "
        "L.idMensagemLida FROM tbgMensagem M "
        "JOIN tbgDestinatarioMensagem D ON D.idMensagem = M.idMensagem AND D.idFilial = :filial "
        "LEFT JOIN tbgMensagemLida L ON L.idMensagem = M.idMensagem AND L.idUsuario = :usuario "
        "WHERE M.dsTitulo = 'NOTIFICAÇÃO INUMAÇÃO' AND M.dtInicioCirculacao >= :de AND M.dtFimCirculacao < :ate"));
    // Must be appended before the ORDER BY, as it continues the WHERE clause.
    if (!chkExibirTodas->isChecked()) q.add(QStringLiteral(" AND L.idMensagemLida IS NULL"));
    q.add(QStringLiteral(" ORDER BY M.dtInicioCirculacao, M.idMensagem"));
    q.bind(QStringLiteral("filial"), Sessao().idFilialUsuario).bind(QStringLiteral("usuario"), Sessao().idUsuario);
    q.bind(QStringLiteral("de"), QDateTime(dataDaTelaMensagens(edtDe->text()), QTime(0, 0)));
    // The upper bound is midnight of the following day, compared with "<". An end date of 31/03
    // becomes "before 01/04 00:00", which keeps notices ending at any hour of the 31st.
    q.bind(QStringLiteral("ate"), QDateTime(dataDaTelaMensagens(edtFim->text()).addDays(1), QTime(0, 0)));
    q.open();
    lsvLista->clear();
    for (; !q.eof(); q.next()) {
        const bool lida = !q.isNull(QStringLiteral("idMensagemLida"));
        auto* item = new QTreeWidgetItem(lsvLista);
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, Qt::UserRole, q.asLargeInt(QStringLiteral("idMensagem")));
        item->setIcon(0, pontoMensagens(corDaMensagem(lida, q.asInteger(QStringLiteral("nnTipoMensagem")))));
        item->setText(0, q.asString(QStringLiteral("dsTitulo")).trimmed());
        item->setText(1, q.asDate(QStringLiteral("dtInicioCirculacao")).toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral(" - ") +
                             q.asDate(QStringLiteral("dtFimCirculacao")).toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(2, q.asString(QStringLiteral("dsMensagem")).trimmed());
        item->setText(kColunaLidaMensagens, lida ? QStringLiteral("1") : QStringLiteral("0"));
    }
    q.close();
}

// Checks the first date and then the last, stopping at the first bad one with the focus on it and
// the list unchanged. The parse test makes sure that MontaMensagens can read the text in its own
// format.
void TfrmVisualizarMensagens::btnFiltrarClick() {
    for (QLineEdit* e : {edtDe, edtFim}) {
        if (!ValidaData(e->text(), true) || !dataDaTelaMensagens(e->text()).isValid()) {
            MSG_OK(QStringLiteral("Informe uma Data Válida"), true);
            e->setFocus();
            return;
        }
    }
    MontaMensagens();
}

void TfrmVisualizarMensagens::btnLidosClick() {
    QList<qint64> marcar;
    for (int i = 0; i < lsvLista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lsvLista->topLevelItem(i);
        // Skipping rows marked "1" keeps "tick all" from recording a second reading of a notice
        // already read.
        if (item->checkState(0) == Qt::Checked && item->text(kColunaLidaMensagens) == QLatin1String("0"))
            marcar << item->data(0, Qt::UserRole).toLongLong();
    }
    if (!marcar.isEmpty()) {
        auto& con = DM->ADOConnection1;
        qrv::db::Transaction transacao(con);
        try {
            // Taken once, so all notices of the batch get the same reading time.
            const QDateTime agora = DataServidor();
            for (qint64 idMensagem : marcar) {
                qrv::db::StoredProc sp(con, QStringLiteral("SPItbgMensagemLida"));
                sp.setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario);
                sp.setValue(QStringLiteral("@idMensagem"), idMensagem);
                sp.setValue(QStringLiteral("@dtLeitura"), agora);
                sp.execProc();
                // A return of zero or less is turned into an exception so that it shares the path
                // of a database error. If the second of three notices fails, the third is not
                // tried and the first is undone with it.
                if (sp.asInteger(QStringLiteral("@Retorno")) <= 0)
                    throw std::runtime_error("a leitura não foi registrada");
            }
            transacao.commit();
        } catch (const std::exception&) {
            // The rollback call is an argument, so it runs before the message box starts waiting
            // for the user.
            MSG_OK(transacao.rollbackAndTell(QStringLiteral("Não foi possível marcar as mensagens como lidas; nenhuma foi marcada.")),
                   true);
            MontaMensagens();
            return;
        }
    }
    // Also reached with nothing to mark, in which case the reload just clears the ticks. After a
    // commit the marked notices leave the list, or return in green when chkExibirTodas is ticked.
    MontaMensagens();
}
