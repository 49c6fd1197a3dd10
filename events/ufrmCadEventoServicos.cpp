// The event register's "Detalhamento": the services rendered at the event loaded last, with the
// employees who did each (a service and its employees are written in one transaction), and "Infor
// Extras": its dated notes.
#include "events/ufrmCadEvento.h"

#include "ui_ufrmCadEventoDetalhamento.h"
#include "ui_ufrmCadEventoInforExtras.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "events/ChavesDoEvento.h"
#include "events/DetalhesDoEvento.h"
#include "events/ufrmCadInforExtraEvento.h"
#include "events/ufrmEditaServicoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Tag.h"

#include <QHeaderView>
#include <QPushButton>
#include <stdexcept>

using namespace qrv::eventos;

namespace {

// Keeps the event's two detail lists, services and notes, in step with the database. Shared
// helpers do the listing for both, and this constant tells them which names to use for events.
// Handlers take the window's answer, write through stored procedures with ChaveID as the event,
// then rebuild their list. Services are written by the Set... methods, which return false on
// failure; notes are a single call, with the error caught in the handler itself.
const TabelasDosDetalhes kTabelasDoEvento{QStringLiteral("Evento"), QStringLiteral("idEvento"), QStringLiteral("nmLogin")};

}  // namespace

void TfrmCadEvento::LigaServicos() {
    auto& d = *uiDetalhamento;
    qrv::ui::setTag(d.btnIncluirServico, kOpIncluiServico);
    qrv::ui::setTag(d.btnExcluirServico, kOpExcluiServico);
    // The six handlers go by position: include and delete service, new and remove note, then the
    // rebuild of services and of notes. They have the same shape, so the compiler would not notice
    // two of them swapped.
    LigaPaginasDeDetalhe(this, pgcDados, d, *uiInforExtras,
                         {[this] { IncluirServicoClick(); }, [this] { ExcluirServicoClick(); }, [this] { NovaInforClick(); },
                          [this] { RemoverInforClick(); }, [this] { MontaServicosPrestados(); }, [this] { MontaInforExtras(); }});
}

void TfrmCadEvento::MontaServicosPrestados() {
    QTreeWidget* lista = uiDetalhamento->lstServicos;
    // Emptied before the row test, so that with no event loaded the list is blank and does not
    // keep the last event's services.
    lista->clear();
    if (!ListaComLinhas()) return;
    MontaListaDeServicos(DM->ADOConnection1, lista, kTabelasDoEvento, ChaveID);
}

void TfrmCadEvento::IncluirServicoClick() {
    if (!ListaComLinhas()) return;
    TfrmEditaServicoEvento servico(this);
    // The window lives on the stack and is still alive after closing, so its service and employees
    // can be read below; any answer but mrOk ends without writing.
    if (qrv::ui::dialogos().executaModal(servico) != qrv::ui::mrOk) return;
    if (!SetInsertServicoEvento(servico.idServico, FuncionariosDoServico(servico))) {
        MSG_OK(QStringLiteral("Erro ao Incluir o Serviço!"), true);
        return;
    }
    MSG_OK(QStringLiteral("Serviço Incluído com Sucesso!"));
    MontaServicosPrestados();
}

// Writes the service first, since its generated id is needed for the employee rows. Returns false
// when a step throws.
bool TfrmCadEvento::SetInsertServicoEvento(int idServico, const QList<int>& ListaFuncionarios) {
    auto& con = DM->ADOConnection1;
    return qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvServicoPrestadoEvento"));
        sp.setValue(QStringLiteral("@idEvento"), ChaveID);
        sp.setValue(QStringLiteral("@idServico"), idServico);
        sp.setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario);
        sp.execProc();
        const int idServicoEvento = sp.asInteger(QStringLiteral("@idServicoEvento"));
        // Without a valid id the employee rows would have nothing to hang on, so the transaction
        // is given up here.
        if (idServicoEvento <= 0) throw std::runtime_error("service not written");
        // An empty list is accepted: the service is then written without employees. If the second
        // of three employees fails, the service and the first one are undone too.
        for (int idFuncionario : ListaFuncionarios) {
            qrv::db::StoredProc f(con, QStringLiteral("SPIqrvServicoFuncionarioEvento"));
            f.setValue(QStringLiteral("@idServicoEvento"), idServicoEvento);
            f.setValue(QStringLiteral("@idFuncionario"), idFuncionario);
            f.execProc();
            if (f.asInteger(QStringLiteral("@Retorno")) <= 0) throw std::runtime_error("employee not written");
        }
    });
}

// Deletes as soon as a row is chosen; this method asks no question first.
void TfrmCadEvento::ExcluirServicoClick() {
    QTreeWidgetItem* linha = LinhaEscolhida(uiDetalhamento->lstServicos);
    if (!linha) {
        MSG_OK(QStringLiteral("Escolha o Serviço que Deseja Excluir!"));
        return;
    }
    // The row's key is the id of the service as rendered at this event (idServicoEvento), not the
    // idServico of the catalogue used when including.
    if (!SetDeleteServicoEvento(qrv::ui::chave(*linha))) {
        MSG_OK(QStringLiteral("Erro ao Excluído o Serviço!"), true);
        return;
    }
    // This deletes the item behind linha, which must not be used afterwards.
    MontaServicosPrestados();
    MSG_OK(QStringLiteral("Serviço Excluído com Sucesso!"));
}

bool TfrmCadEvento::SetDeleteServicoEvento(int idServicoEvento) {
    auto& con = DM->ADOConnection1;
    return qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvServicoPrestadoEvento"));
        sp.setValue(QStringLiteral("@idServicoEvento"), idServicoEvento);
        sp.execProc();
    });
}

// ---- Extra information ------------------------------------------------------------------------------

void TfrmCadEvento::MontaInforExtras() {
    QTreeWidget* lista = uiInforExtras->lstInforExtras;
    // Same order as for services: clear first, then fill if there is an event.
    lista->clear();
    if (!ListaComLinhas()) return;
    MontaListaDeNotas(DM->ADOConnection1, lista, kTabelasDoEvento, ChaveID);
}

void TfrmCadEvento::NovaInforClick() {
    if (!ListaComLinhas()) return;
    TfrmCadastraInforExtraEvento nota(this);
    if (qrv::ui::dialogos().executaModal(nota) != qrv::ui::mrOk) return;
    // One procedure call needs no transaction around it. The exception is turned into a message
    // here, so the rebuild after it runs in either case.
    try {
        qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIqrvEventoInformacaoExtra"));
        sp.setValue(QStringLiteral("@idEvento"), ChaveID);
        // Adds the note's own values and the user to the call; it has to come before execProc.
        PreencheNota(sp, nota, Sessao().idUsuario);
        sp.execProc();
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro Geral"), true);
    }
    MontaInforExtras();
}

void TfrmCadEvento::RemoverInforClick() {
    QTreeWidgetItem* linha = NotaParaRemover(uiInforExtras->lstInforExtras);
    // No row means there is nothing to remove, and this method ends without a message of its own.
    if (!linha) return;
    try {
        qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPDqrvEventoInformacaoExtra"));
        sp.setValue(QStringLiteral("@idInformacaoExtra"), qrv::ui::chave(*linha));
        sp.execProc();
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro Geral"), true);
    }
    // Runs after a failure as well, so a note that was not removed stays visible.
    MontaInforExtras();
}
