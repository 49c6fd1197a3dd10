// The event register's "Procurador": the attorneys who acted for the family at the event loaded last.
// Each change (the attorney, its link to the event and the history line) is written in one transaction.
#include "events/ufrmCadEvento.h"

#include "ui_ufrmCadEvento.h"
#include "ui_ufrmCadEventoProcurador.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/ufrmMontaCheckBox.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/PrimeiraLinhaAoEntrar.h"
#include "registers/RetornoDoProcurador.h"
#include "registers/ufrmCadProcurador.h"

#include <QMenu>
#include <QPushButton>
#include <stdexcept>

namespace {

// Shows the attorneys linked to the current event and adds or removes links. The three menu
// actions reach an attorney by different routes (the contract holder's own data, the contract's
// attorneys, the attorney window) and meet in VinculaProcurador, which writes inside the
// transaction its caller opened. They share ChaveID as the event, idContrato as the contract and
// the connection in DM. After a write, good or failed, MontaProcuradorEvento rereads the list, so
// the screen follows the database and not the attempt. LigaProcuradores must run before the
// buttons do anything.
const QString kInclusaoDeProcurador = QStringLiteral("Inclusao de Procurador: ");

}  // namespace

// Meant to run once per window: a second run would connect the signals again, and one click on
// remove would then run its handler twice.
void TfrmCadEvento::LigaProcuradores() {
    auto& p = *uiProcurador;
    // Widths go by position, in the order MontaProcuradorEvento fills the columns: 400 for the
    // name, 150 each for CPF and RG.
    const int larguras[] = {400, 150, 150};
    for (int i = 0; i < 3; ++i) p.lstProcurador->setColumnWidth(i, larguras[i]);
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(p.lstProcurador);
    // The button is the menu's parent, so Qt destroys the menu and its actions together with it.
    auto* menu = new QMenu(p.btnIncluirProcurador);
    menu->setObjectName(QStringLiteral("popProcurador"));
    // The inner lambda copies the method pointer f: it runs long after this helper and its
    // arguments are gone, so a capture by reference would dangle.
    const auto item = [&](const char* nome, const char* texto, void (TfrmCadEvento::*f)()) {
        QAction* a = menu->addAction(QString::fromUtf8(texto));
        a->setObjectName(QLatin1String(nome));
        connect(a, &QAction::triggered, this, qrv::guarded([this, f] { (this->*f)(); }));
    };
    item("TitulardoContrato1", "Titular do Contrato", &TfrmCadEvento::TitularDoContratoClick);
    item("ProcuradordoContrato1", "Procurador do Contrato", &TfrmCadEvento::ProcuradorDoContratoClick);
    item("NovoProcurador1", "Novo Procurador", &TfrmCadEvento::NovoProcuradorClick);
    p.btnIncluirProcurador->setMenu(menu);
    connect(p.btnRemoverProcurador, &QPushButton::clicked, this, qrv::guarded([this] { RemoverProcuradorClick(); }));
    // The page is recognised by the list's parent widget and not by a tab number, so tabs can be
    // reordered; the list must stay a direct child of its page.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int indice) {
        if (pgcDados->widget(indice) == uiProcurador->lstProcurador->parentWidget()) MontaProcuradorEvento();
    }));
}

// Clears before testing for rows, so that the attorneys of a former event do not stay on screen
// when there is no event to show.
void TfrmCadEvento::MontaProcuradorEvento() {
    QTreeWidget* lista = uiProcurador->lstProcurador;
    lista->clear();
    if (!ListaComLinhas()) return;
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT PC.idRegistro, P.nmProcurador, P.cdRGProcurador, P.cdCPFProcurador FROM qrvProcuradorEvento PC "
                            "JOIN qrvProcurador P ON P.idProcurador = PC.idProcurador WHERE PC.idEvento = :e ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("P.nmProcurador")));
    q.bind(QStringLiteral("e"), ChaveID).open();
    QList<QTreeWidgetItem*> linhas;
    for (q.first(); !q.eof(); q.next()) {
        // Texts follow the column order, CPF before RG, which is not the order of the SELECT.
        auto* item = new QTreeWidgetItem(QStringList{q.asString(QStringLiteral("nmProcurador")).trimmed(),
                                                     q.asString(QStringLiteral("cdCPFProcurador")).trimmed(),
                                                     q.asString(QStringLiteral("cdRGProcurador")).trimmed()});
        // The key is the link's idRegistro and not the attorney's id: RemoverProcuradorClick hands
        // it to the delete procedure, which takes a link.
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idRegistro")));
        linhas << item;
    }
    // From here the tree owns the items, and the next clear() deletes them; no pointer to a row
    // may be kept across a rebuild.
    lista->addTopLevelItems(linhas);
}

// Reports failure by throwing, so call it inside tryInTransaction, on the same connection; outside
// one, a failed history write would leave the link behind without its line.
void TfrmCadEvento::VinculaProcurador(qrv::db::Connection& con, int idProcurador, const QString& historico) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvProcuradorEvento"));
    sp.setValue(QStringLiteral("@idProcurador"), idProcurador);
    sp.setValue(QStringLiteral("@idEvento"), ChaveID);
    sp.execProc();
    // An id of zero or less means that no link was made. Throwing here, before the history call,
    // keeps the history from telling of a link that does not exist.
    if (sp.asInteger(QStringLiteral("@idRegistro")) <= 0) throw std::runtime_error("attorney not linked");
    qrv::db::StoredProc h(con, QStringLiteral("SPIqrvHistoricoEvento"));
    h.setValue(QStringLiteral("@idEvento"), ChaveID);
    h.setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario);
    h.setValue(QStringLiteral("@dsHistorico"), historico);
    h.execProc();
}

// Copies the contract holder into the attorney register, or finds the attorney already there, then
// links that attorney to the event.
void TfrmCadEvento::TitularDoContratoClick() {
    if (!ListaComLinhas()) return;
    qrv::db::Query q(DM->ADOConnection1);
    // The joins are inner ones: a holder without a tbgPessoaFisica row or without a matching
    // address gives no row at all, and the method ends with the message below.
    q.setSql(QStringLiteral("SELECT P.nmPessoa, E.nmLogradouro, E.nmCidade, E.nmBairro, C.nnEndereco, COALESCE(P.cdFoneSMS, '') AS cdFoneSMS, "
                            "PF.cdCPF, PF.cdRG FROM qrvContrato C "
                            "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
                            "JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro WHERE C.idContrato = :c"));
    q.bind(QStringLiteral("c"), idContrato).open();
    if (q.isEmpty()) {
        MSG_OK(QStringLiteral("O Titular do Contrato não foi encontrado como pessoa física com endereço! Nenhum Procurador foi incluído."),
               true);
        return;
    }
    // Trims a column and sends a blank one as an empty QVariant instead of an empty string: " 123
    // " becomes "123", while "   " becomes QVariant().
    const auto s = [&](const char* c) {
        const QString t = q.asString(QLatin1String(c)).trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    const QString nome = q.asString(QStringLiteral("nmPessoa")).trimmed();
    auto& con = DM->ADOConnection1;
    const bool gravou = qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvProcurador2"));
        sp.setValue(QStringLiteral("@nmProcurador"), nome);
        sp.setValue(QStringLiteral("@cdCPFProcurador"), s("cdCPF"));
        const QString fone = RetornaNumeros(q.asString(QStringLiteral("cdFoneSMS")));
        sp.setValue(QStringLiteral("@cdFoneProcurador"), fone.isEmpty() ? QVariant() : QVariant(fone));
        sp.setValue(QStringLiteral("@cdRGProcurador"), s("cdRG"));
        sp.setValue(QStringLiteral("@nmLogradouroProcurador"), s("nmLogradouro"));
        sp.setValue(QStringLiteral("@nnLogradouroProcurador"), s("nnEndereco"));
        sp.setValue(QStringLiteral("@nmBairroProcurador"), s("nmBairro"));
        sp.setValue(QStringLiteral("@nmCidadeProcurador"), s("nmCidade"));
        sp.execProc();
        int idProcurador = 0;
        // Two answers lead to an attorney: written now, or CPF already held by another record. Any
        // other answer leaves idProcurador at 0 and fails at the check below.
        if (sp.asInteger(QStringLiteral("@Retorno")) == qrv::registers::procurador::kGravado) {
            idProcurador = sp.asInteger(QStringLiteral("@idProcurador"));
        } else if (sp.asInteger(QStringLiteral("@Retorno")) == qrv::registers::procurador::kCpfDeOutro) {
            // The holder is already an attorney: that attorney is linked.
            qrv::db::Query p(con);
            // If several attorneys share the CPF the lowest id wins: of 7 and 12, 7 is linked.
            p.setSql(QStringLiteral("SELECT idProcurador FROM qrvProcurador WHERE cdCPFProcurador = :cpf ORDER BY idProcurador LIMIT 1"));
            p.bind(QStringLiteral("cpf"), s("cdCPF")).open();
            idProcurador = p.isEmpty() ? 0 : p.asInteger(QStringLiteral("idProcurador"));
        }
        if (idProcurador <= 0) throw std::runtime_error("attorney not written");
        // Linking in the same transaction as the insert means a failed link does not leave behind
        // a new attorney that belongs to no event.
        VinculaProcurador(con, idProcurador, kInclusaoDeProcurador + nome);
    });
    if (!gravou) MSG_OK(QStringLiteral("erro ao Cadastrar Procurador"), true);
    MontaProcuradorEvento();
}

// Links the ticked attorneys of the contract as one unit: if the third of three fails, the first
// two are not kept either. Confirming with nothing ticked writes nothing and shows no error.
void TfrmCadEvento::ProcuradorDoContratoClick() {
    if (!ListaComLinhas()) return;
    TfrmMontaCheckBox lista(this);
    lista.setWindowTitle(QStringLiteral("Selecione O(s) Procurador(es)"));
    lista.lblTitulo->setText(QStringLiteral("Selecione O(s) Procurador(es)"));
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT P.idProcurador, P.nmProcurador FROM qrvProcuradorContrato PC "
                            "JOIN qrvProcurador P ON P.idProcurador = PC.idProcurador "
                            "WHERE PC.flSubstitutoContrato = 0 AND PC.idContrato = :c ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("P.nmProcurador")));
    q.bind(QStringLiteral("c"), idContrato).open();
    // The first field becomes the item's key, which the loop below reads back as the attorney's
    // id; the second is the text that goes into the history.
    MontaClb(QStringLiteral("idProcurador"), QStringLiteral("nmProcurador"), lista.clbLista, q, true, true);
    if (qrv::ui::dialogos().executaModal(lista) == qrv::ui::mrOk) {
        auto& con = DM->ADOConnection1;
        const bool gravou = qrv::db::tryInTransaction(con, [&] {
            for (int i = 0; i < lista.clbLista->count(); ++i) {
                QListWidgetItem* item = lista.clbLista->item(i);
                if (item->checkState() != Qt::Checked) continue;
                VinculaProcurador(con, qrv::ui::chave(*item), kInclusaoDeProcurador + item->text().trimmed());
            }
        });
        if (!gravou) MSG_OK(QStringLiteral("erro ao Incluir Procurador no Evento"), true);
    }
    MontaProcuradorEvento();
}

void TfrmCadEvento::NovoProcuradorClick() {
    if (!ListaComLinhas()) return;
    TfrmCadProcurador janela(this);
    if (qrv::ui::dialogos().executaModal(janela) == qrv::ui::mrOk) {
        auto& con = DM->ADOConnection1;
        const QString historico = kInclusaoDeProcurador + janela.EdtNmPessoa->text().trimmed();
        if (!qrv::db::tryInTransaction(con, [&] { VinculaProcurador(con, janela.idProcurador, historico); }))
            MSG_OK(QStringLiteral("erro ao Incluir Procurador no Evento"), true);
    }
    MontaProcuradorEvento();
}

void TfrmCadEvento::RemoverProcuradorClick() {
    QTreeWidget* lista = uiProcurador->lstProcurador;
    QTreeWidgetItem* linha = lista->currentItem();
    // In Qt the current item can exist without being selected, so both are tested; otherwise a row
    // the user sees as unmarked could be removed.
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Selecione o Procurador que Deseja remover!"), true);
        lista->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja mesmo Remover o Procurador do Evento?"), true) != qrv::ui::mrYes) return;
    // Key and name are taken from the row now, because the rebuild further down deletes the item
    // behind linha.
    const int registro = qrv::ui::chave(*linha);
    const QString historico = QStringLiteral("Remoção de Procurador: ") + linha->text(0);
    auto& con = DM->ADOConnection1;
    // The removal and its history line go together, so a link cannot vanish without a trace when
    // the second call throws.
    const bool gravou = qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvProcuradorEvento"));
        sp.setValue(QStringLiteral("@idRegistro"), registro);
        sp.execProc();
        qrv::db::StoredProc h(con, QStringLiteral("SPIqrvHistoricoEvento"));
        h.setValue(QStringLiteral("@idEvento"), ChaveID);
        h.setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario);
        h.setValue(QStringLiteral("@dsHistorico"), historico);
        h.execProc();
    });
    // The list is rebuilt before the error box opens, so the user reads the message beside the
    // links that still exist; linha is invalid from here on.
    MontaProcuradorEvento();
    if (!gravou) MSG_OK(QStringLiteral("Erro ao Remover o Procurador do Evento!"), true);
}
