// TfrmCadContrato: the page "Hist. Falecidos" (the deceased of the contract's events and every event
// of the chosen one, in any contract) and the history menu's "Eventos".
#include "contracts/ufrmCadContrato.h"

#include "app/uDM.h"
#include "contracts/ChavesDoContrato.h"
#include "contracts/ufrmHistoricoContrato.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

// Lets the user pick one of the deceased named in the contract's events and lists that person's
// events in every contract, each with its plot, drawer and contracts. MontaFelecidosContrato
// refills the combo box and ends in cbbFalecidoClick, which empties the list and, for a real
// entry, runs MontaHistoricoFalecido on the key stored in that entry. The widgets made here must
// exist before those methods run. The click handler hangs on `activated`, which Qt emits for a
// choice by the user and not for an index set in code. Eventos1Click stands apart: it opens a
// modal history window for the loaded contract.
void TfrmCadContrato::MontaPaginaFalecidos(QWidget* pagina) {
    auto* layout = static_cast<QVBoxLayout*>(pagina->layout());
    auto* linha = new QHBoxLayout();
    auto* rotulo = new QLabel(QStringLiteral("Falecido:"), pagina);
    cbbFalecido = new QComboBox(pagina);
    cbbFalecido->setObjectName(QStringLiteral("cbbFalecido"));
    cbbFalecido->setMinimumWidth(320);
    rotulo->setBuddy(cbbFalecido);
    linha->addWidget(rotulo);
    linha->addWidget(cbbFalecido);
    linha->addStretch();
    layout->addLayout(linha);
    lvHistoricoFalecido = new QTreeWidget(pagina);
    lvHistoricoFalecido->setObjectName(QStringLiteral("lvHistoricoFalecido"));
    lvHistoricoFalecido->setHeaderLabels(
        {"Data", "Tipo de Evento", "Jazigo", "Gaveta", "Contrato", "Contrato Origem"});
    lvHistoricoFalecido->setRootIsDecorated(false);
    lvHistoricoFalecido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvHistoricoFalecido->setColumnWidth(1, 220);
    lvHistoricoFalecido->setColumnWidth(2, 260);
    layout->addWidget(lvHistoricoFalecido, 1);
    connect(cbbFalecido, &QComboBox::activated, this, qrv::guarded([this](int) { cbbFalecidoClick(); }));
}

// DISTINCT gives one entry per deceased even when several events of the contract name the same
// person. Without a contract (key 0 or less) only the prompt entry is left. Setting the index in
// code does not emit `activated`, so the last line calls cbbFalecidoClick itself; otherwise the
// history of the previous choice would stay on screen.
void TfrmCadContrato::MontaFelecidosContrato() {
    cbbFalecido->clear();
    cbbFalecido->addItem(QStringLiteral(" -- SELECIONE UM FALECIDO -- "), 0);
    const int contrato = ContratoDasPaginas();
    if (contrato > 0) {
        qrv::db::Query q(DM->ADOConnection1);
        q.setSql(QStringLiteral("SELECT DISTINCT F.idFalecido, F.nmFalecido FROM qrvEvento E "
                                "JOIN qrvFalecido F ON F.idFalecido = E.idFalecido WHERE E.idContrato = :c "
                                "ORDER BY F.nmFalecido"));
        q.bind(QStringLiteral("c"), contrato).open();
        for (; !q.eof(); q.next())
            cbbFalecido->addItem(q.asString(QStringLiteral("nmFalecido")).trimmed(), q.asInteger(QStringLiteral("idFalecido")));
    }
    cbbFalecido->setCurrentIndex(0);
    cbbFalecidoClick();
}

void TfrmCadContrato::cbbFalecidoClick() {
    lvHistoricoFalecido->clear();
    // Entry 0 is the prompt and -1 means no entry at all; both leave the list empty.
    if (cbbFalecido->currentIndex() > 0) MontaHistoricoFalecido();
}

void TfrmCadContrato::MontaHistoricoFalecido() {
    namespace k = qrv::contratos;
    lvHistoricoFalecido->clear();
    qrv::db::Query q(DM->ADOConnection1);
    // The filter is on the deceased alone, so events of other contracts come too. An exhumation of
    // either type with flDesocupaGaveta = 0 is shown as not concluded; a row outside that case, or
    // with a null flag, takes the name of its type. The outer joins keep events that have no
    // drawer, plot or contract of origin. The first arg call fills both places of %1 and the
    // second fills %2, so the order of the two calls matters.
    q.setSql(QStringLiteral(
        "SELECT E.idEvento, E.idTipoEvento, E.dtEvento, "
        "CASE WHEN E.idTipoEvento IN (%1, %2) AND E.flDesocupaGaveta = 0 THEN "
        "CASE WHEN E.idTipoEvento = %1 THEN 'Exumação Não Concluída' ELSE 'Exumação de Membro Não Concluída' END "
        "ELSE TE.nmTipoEvento END AS TipoEvento, "
        "CASE WHEN J.idJazigo IS NULL THEN '' ELSE 'Cód.: ' || TRIM(J.cdJazigo) || ' Setor.: ' || TRIM(J.cdSetor) || "
        "' Quadra.: ' || TRIM(J.cdQuadra) END AS Jazigo, G.cdGaveta, C.cdContrato, CO.cdContrato AS cdContratoOrigem "
        "FROM qrvEvento E JOIN qrvTipoEvento TE ON TE.idTipoEvento = E.idTipoEvento "
        "JOIN qrvContrato C ON C.idContrato = E.idContrato "
        "LEFT OUTER JOIN qrvFalecido F ON F.idFalecido = E.idFalecido "
        "LEFT OUTER JOIN qrvMembroCorpo M ON M.idMembroCorpo = E.idMembroCorpo "
        "LEFT OUTER JOIN qrvContrato CO ON CO.idContrato = E.idContratoOrigem "
        "LEFT JOIN qrvGaveta G ON G.idGaveta = E.idGaveta LEFT JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
        "WHERE E.idFalecido = :f ORDER BY E.dtEvento, E.idEvento")
                 .arg(k::kTipoEventoExumacao)
                 .arg(k::kTipoEventoExumacaoMembro));
    q.bind(QStringLiteral("f"), cbbFalecido->currentData().toInt()).open();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lvHistoricoFalecido);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idEvento")));
        // The type's key is kept beside the text because the text cannot stand in for it: an
        // unfinished exhumation shows other words than the name of its type.
        item->setData(1, qrv::ui::kPapelDaChave, q.asInteger(QStringLiteral("idTipoEvento")));
        item->setText(0, q.asDate(QStringLiteral("dtEvento")).toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(1, q.asString(QStringLiteral("TipoEvento")).trimmed());
        item->setText(2, q.asString(QStringLiteral("Jazigo")));
        item->setText(3, q.asString(QStringLiteral("cdGaveta")).trimmed());
        item->setText(4, q.asString(QStringLiteral("cdContrato")).trimmed());
        item->setText(5, q.asString(QStringLiteral("cdContratoOrigem")).trimmed());
    }
}

// The contract key comes from the record loaded in QRY, so ExigeContrato has to pass first. The
// window's fields are filled before executaModal because that call is what puts it on screen.
void TfrmCadContrato::Eventos1Click() {
    if (!ExigeContrato()) return;
    TfrmHistoricoContrato janela;
    janela.idContrato = QRY.asInteger(QStringLiteral("idContrato"));
    janela.idTipo = 1;
    janela.lblTitulo->setText(QStringLiteral("Histórico de Eventos do Contrato"));
    qrv::ui::dialogos().executaModal(janela);
}
