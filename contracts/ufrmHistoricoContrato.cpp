/*
 * Fills one of two read-only lists with a contract's past, choosing by idTipo when the window is
 * shown. Zero merges history records, sales and messages in LSVContrato; other values list the
 * contract's events in LSVEvento. Both loaders query by idContrato, clear their list, build the
 * rows apart and add them together, so the opener must set idContrato and idTipo before the show.
 */
#include "contracts/ufrmHistoricoContrato.h"

#include "ui_ufrmHistoricoContrato.h"

#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/ChavesDoContrato.h"
#include "records/qrvItemVenda.h"
#include "platform/db/Query.h"
#include "platform/ui/ItemComChave.h"

QRV_REGISTRA_JANELA(TfrmHistoricoContrato)

TfrmHistoricoContrato::TfrmHistoricoContrato(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmHistoricoContrato>()) {
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    LSVContrato = ui->LSVContrato;
    LSVEvento = ui->LSVEvento;
    // Widths are in column order and have to stay in step with the strings each loader puts in a
    // row: four for the contract list, five for the event list.
    const int contrato[] = {100, 70, 160, 510};
    for (int i = 0; i < 4; ++i) LSVContrato->setColumnWidth(i, contrato[i]);
    const int evento[] = {100, 240, 150, 200, 100};
    for (int i = 0; i < 5; ++i) LSVEvento->setColumnWidth(i, evento[i]);
    LSVContrato->installEventFilter(this);
}

// Kept in this file because destroying the unique_ptr requires the complete Ui type.
TfrmHistoricoContrato::~TfrmHistoricoContrato() = default;

// Only the visible list is loaded, and the query runs again on each show.
void TfrmHistoricoContrato::FormShow() {
    TfrmSimples::FormShow();
    LSVEvento->setVisible(idTipo != 0);
    LSVContrato->setVisible(idTipo == 0);
    if (idTipo == 0)
        MontaHistoricoContrato();
    else
        MontaHistoricoEvento();
}

void TfrmHistoricoContrato::MontaHistoricoContrato() {
    // History rows, sales and messages of the contract, by date.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral(
        "SELECT E.idHistorico AS id, E.dtHistorico AS dtHistorico, P.nmPessoa AS Usuario, E.dsHistorico AS Descricao, "
        "CASE WHEN E.cdOperacao = 'I' THEN 'Inclusão' WHEN E.cdOperacao = 'U' THEN 'Alteração' ELSE 'Exclusão' END AS Tipo "
        "FROM qrvHistorico E JOIN tbgPessoa P ON E.idUsuario = P.idPessoa WHERE E.idContrato = :c "
        "UNION ALL SELECT V.idVenda, V.dtVenda, P.nmPessoa, '', 'Compra' "
        "FROM qrvVenda V JOIN tbgPessoa P ON P.idPessoa = V.idUsuarioVende WHERE V.idContrato = :c "
        "UNION ALL SELECT M.idMensagem, M.dtMensagem, P.nmPessoa, M.dsMensagem, 'Mensagem' "
        "FROM qrvMensagem M JOIN tbgPessoa P ON P.idPessoa = M.idPessoa WHERE M.idContrato = :c "
        "ORDER BY 2"));
    q.bind(QStringLiteral("c"), idContrato).open();
    LSVContrato->clear();
    QList<QTreeWidgetItem*> linhas;
    for (; !q.eof(); q.next()) {
        const QString tipo = q.asString(QStringLiteral("Tipo"));
        // Sales come back with an empty description, so their text is built from the sale's items,
        // at the cost of an extra call per sale. The comparison relies on the literal 'Compra' in
        // the SQL above, and id is an idVenda in that case.
        const QString descricao = tipo == QLatin1String("Compra")
                                      ? qrv::registros::contratos::ItensDaVenda(DM->ADOConnection1, q.asInteger(QStringLiteral("id")))
                                      : q.asString(QStringLiteral("Descricao"));
        auto* item = new QTreeWidgetItem(
            QStringList{q.asDateTime(QStringLiteral("dtHistorico")).toString(QStringLiteral("dd/MM/yyyy hh:mm")), tipo,
                        q.asString(QStringLiteral("Usuario")).trimmed(), descricao.trimmed()});
        // The key comes from three different tables, so the same number can appear on rows of
        // different types; it identifies a record only together with Tipo.
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("id")));
        linhas << item;
    }
    // The items were created without a parent; from here on the tree owns them.
    LSVContrato->addTopLevelItems(linhas);
}

void TfrmHistoricoContrato::MontaHistoricoEvento() {
    namespace k = qrv::contratos;
    qrv::db::Query q(DM->ADOConnection1);
    // The left joins keep events that have no deceased, body member or drawer. The name is the
    // deceased's, or else the body member's. Code 12, sector A and block 3 give 'Cód.: 12 Setor.:
    // A Quadra.: 3', while an event without a plot gives an empty text. The %1 placeholder
    // receives an SQL expression, so check it before renaming a table alias here.
    q.setSql(QStringLiteral(
        "SELECT E.idEvento, E.dtEvento, %1 AS TipoEvento, "
        "CASE WHEN J.idJazigo IS NULL THEN '' ELSE 'Cód.: ' || TRIM(J.cdJazigo) || ' Setor.: ' || TRIM(J.cdSetor) || "
        "' Quadra.: ' || TRIM(J.cdQuadra) END AS Jazigo, G.cdGaveta, COALESCE(F.nmFalecido, M.nmPessoa) AS Nome "
        "FROM qrvEvento E JOIN qrvTipoEvento TE ON TE.idTipoEvento = E.idTipoEvento "
        "JOIN qrvContrato C ON C.idContrato = E.idContrato "
        "LEFT OUTER JOIN qrvFalecido F ON F.idFalecido = E.idFalecido "
        "LEFT OUTER JOIN qrvMembroCorpo M ON M.idMembroCorpo = E.idMembroCorpo "
        "LEFT JOIN qrvGaveta G ON G.idGaveta = E.idGaveta LEFT JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
        "WHERE E.idContrato = :c ORDER BY E.dtEvento")
                 .arg(k::NomeDoTipoDoEventoSql()));
    q.bind(QStringLiteral("c"), idContrato).open();
    LSVEvento->clear();
    QList<QTreeWidgetItem*> linhas;
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(QStringList{
            q.asDate(QStringLiteral("dtEvento")).toString(QStringLiteral("dd/MM/yyyy")),
            q.asString(QStringLiteral("Nome")).trimmed(), q.asString(QStringLiteral("TipoEvento")).trimmed(),
            q.asString(QStringLiteral("Jazigo")), q.asString(QStringLiteral("cdGaveta")).trimmed()});
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idEvento")));
        linhas << item;
    }
    LSVEvento->addTopLevelItems(linhas);
}

// The event is passed on to the base class in either case, so normal focus handling still happens.
// The row count test keeps topLevelItem(0) from being null on an empty list.
bool TfrmHistoricoContrato::eventFilter(QObject* obj, QEvent* event) {
    // Entering the list selects its first row when none is.
    if (obj == LSVContrato && event->type() == QEvent::FocusIn && !LSVContrato->currentItem() &&
        LSVContrato->topLevelItemCount() > 0) {
        LSVContrato->setCurrentItem(LSVContrato->topLevelItem(0));
        LSVContrato->topLevelItem(0)->setSelected(true);
    }
    return TfrmSimples::eventFilter(obj, event);
}
