// The event register's "Detalhamento": the services rendered at the event loaded last, with the
// employees who did each (a service and its employees are written in one transaction), and "Infor
// Extras": its dated notes.
#include "events/ufrmCadEvento.h"

#include "ui_ufrmCadEventoDetalhamento.h"
#include "ui_ufrmCadEventoInforExtras.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "events/ChavesDoEvento.h"
#include "events/TransacaoDoEvento.h"
#include "events/ufrmCadInforExtraEvento.h"
#include "events/ufrmEditaServicoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Tag.h"

#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <stdexcept>

using namespace qrv::eventos;

void TfrmCadEvento::LigaServicos() {
    auto& d = *uiDetalhamento;
    qrv::ui::setTag(d.btnIncluirServico, kOpIncluiServico);
    qrv::ui::setTag(d.btnExcluirServico, kOpExcluiServico);
    const int larguras[] = {150, 250, 200, 100};
    for (int i = 0; i < 4; ++i) d.lstServicos->setColumnWidth(i, larguras[i]);
    connect(d.btnIncluirServico, &QPushButton::clicked, this, qrv::guarded([this] { IncluirServicoClick(); }));
    connect(d.btnExcluirServico, &QPushButton::clicked, this, qrv::guarded([this] { ExcluirServicoClick(); }));
    auto& e = *uiInforExtras;
    const int largurasDasNotas[] = {100, 250, 180, 170};
    for (int i = 0; i < 4; ++i) e.lstInforExtras->setColumnWidth(i, largurasDasNotas[i]);
    connect(e.btnNovaInfor, &QPushButton::clicked, this, qrv::guarded([this] { NovaInforClick(); }));
    connect(e.btnRemoverInfor, &QPushButton::clicked, this, qrv::guarded([this] { RemoverInforClick(); }));
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int indice) {
        QWidget* pagina = pgcDados->widget(indice);
        if (pagina == uiDetalhamento->lstServicos->parentWidget()) MontaServicosPrestados();
        if (pagina == uiInforExtras->lstInforExtras->parentWidget()) MontaInforExtras();
    }));
}

void TfrmCadEvento::MontaServicosPrestados() {
    QTreeWidget* lista = uiDetalhamento->lstServicos;
    lista->clear();
    if (!ListaComLinhas()) return;
    // The employees of each service, as one text.
    qrv::db::Query f(DM->ADOConnection1);
    f.setSql(QStringLiteral("SELECT SF.idServicoEvento, F.nmFuncionario FROM qrvServicoFuncionarioEvento SF "
                            "JOIN qrvServicoPrestadoEvento SPE ON SPE.idServicoEvento = SF.idServicoEvento "
                            "JOIN dbFolha.folFuncionario F ON F.idFuncionario = SF.idFuncionario "
                            "WHERE SPE.idEvento = :e ORDER BY SF.idServicoFuncionarioEvento"));
    f.bind(QStringLiteral("e"), ChaveID).open();
    QHash<int, QStringList> funcionarios;
    for (f.first(); !f.eof(); f.next())
        funcionarios[f.asInteger(QStringLiteral("idServicoEvento"))] << f.asString(QStringLiteral("nmFuncionario")).trimmed();

    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT SPE.idServicoEvento, SP.nmServico, U.nmLogin, SPE.dtRegistro FROM qrvServicoPrestadoEvento SPE "
                            "JOIN qrvServicoPrestado SP ON SP.idServico = SPE.idServico "
                            "LEFT OUTER JOIN vwUsuario U ON U.idUsuario = SPE.idUsuario "
                            "WHERE SPE.idEvento = :e ORDER BY SP.nmServico, SPE.dtRegistro"));
    q.bind(QStringLiteral("e"), ChaveID).open();
    QList<QTreeWidgetItem*> linhas;
    for (q.first(); !q.eof(); q.next()) {
        const int id = q.asInteger(QStringLiteral("idServicoEvento"));
        auto* item = new QTreeWidgetItem(QStringList{
            q.asString(QStringLiteral("nmServico")).trimmed(), funcionarios.value(id).join(QStringLiteral(", ")),
            q.asString(QStringLiteral("nmLogin")).trimmed(),
            q.asDateTime(QStringLiteral("dtRegistro")).toString(QStringLiteral("dd/MM/yyyy hh:mm"))});
        qrv::ui::defineChave(*item, id);
        linhas << item;
    }
    lista->addTopLevelItems(linhas);
}

void TfrmCadEvento::IncluirServicoClick() {
    if (!ListaComLinhas()) return;
    TfrmEditaServicoEvento servico(this);
    if (qrv::ui::dialogos().executaModal(servico) != qrv::ui::mrOk) return;
    QList<int> funcionarios;
    for (int i = 0; i < servico.lsvFuncionarios->topLevelItemCount(); ++i)
        funcionarios << qrv::ui::chave(*servico.lsvFuncionarios->topLevelItem(i));
    if (!SetInsertServicoEvento(servico.idServico, funcionarios)) {
        MSG_OK(QStringLiteral("Erro ao Incluir o Serviço!"), true);
        return;
    }
    MSG_OK(QStringLiteral("Serviço Incluído com Sucesso!"));
    MontaServicosPrestados();
}

bool TfrmCadEvento::SetInsertServicoEvento(int idServico, const QList<int>& ListaFuncionarios) {
    auto& con = DM->ADOConnection1;
    return EmTransacaoDoEvento(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvServicoPrestadoEvento"));
        sp.setValue(QStringLiteral("@idEvento"), ChaveID);
        sp.setValue(QStringLiteral("@idServico"), idServico);
        sp.setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario);
        sp.execProc();
        const int idServicoEvento = sp.asInteger(QStringLiteral("@idServicoEvento"));
        if (idServicoEvento <= 0) throw std::runtime_error("service not written");
        for (int idFuncionario : ListaFuncionarios) {
            qrv::db::StoredProc f(con, QStringLiteral("SPIqrvServicoFuncionarioEvento"));
            f.setValue(QStringLiteral("@idServicoEvento"), idServicoEvento);
            f.setValue(QStringLiteral("@idFuncionario"), idFuncionario);
            f.execProc();
            if (f.asInteger(QStringLiteral("@Retorno")) <= 0) throw std::runtime_error("employee not written");
        }
    });
}

void TfrmCadEvento::ExcluirServicoClick() {
    QTreeWidgetItem* linha = uiDetalhamento->lstServicos->currentItem();
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Escolha o Serviço que Deseja Excluir!"));
        return;
    }
    if (!SetDeleteServicoEvento(qrv::ui::chave(*linha))) {
        MSG_OK(QStringLiteral("Erro ao Excluído o Serviço!"), true);
        return;
    }
    MontaServicosPrestados();
    MSG_OK(QStringLiteral("Serviço Excluído com Sucesso!"));
}

bool TfrmCadEvento::SetDeleteServicoEvento(int idServicoEvento) {
    auto& con = DM->ADOConnection1;
    return EmTransacaoDoEvento(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvServicoPrestadoEvento"));
        sp.setValue(QStringLiteral("@idServicoEvento"), idServicoEvento);
        sp.execProc();
    });
}

// ---- Extra information ------------------------------------------------------------------------------

void TfrmCadEvento::MontaInforExtras() {
    QTreeWidget* lista = uiInforExtras->lstInforExtras;
    lista->clear();
    if (!ListaComLinhas()) return;
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT E.idInformacaoExtra, E.dtInformacao, U.nmLogin, E.dsObservacao, F.nmFuncionario "
                            "FROM qrvEventoInformacaoExtra E LEFT OUTER JOIN dbFolha.folFuncionario F ON F.idFuncionario = E.idFuncionario "
                            "LEFT OUTER JOIN vwUsuario U ON U.idUsuario = E.idUsuarioRegistro "
                            "WHERE E.idEvento = :e ORDER BY E.dtInformacao, E.idInformacaoExtra"));
    q.bind(QStringLiteral("e"), ChaveID).open();
    QList<QTreeWidgetItem*> linhas;
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(QStringList{
            q.asDateTime(QStringLiteral("dtInformacao")).toString(QStringLiteral("dd/MM/yyyy hh:mm")),
            q.asString(QStringLiteral("dsObservacao")).trimmed(), q.asString(QStringLiteral("nmFuncionario")).trimmed(),
            q.asString(QStringLiteral("nmLogin")).trimmed()});
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idInformacaoExtra")));
        linhas << item;
    }
    lista->addTopLevelItems(linhas);
}

void TfrmCadEvento::NovaInforClick() {
    if (!ListaComLinhas()) return;
    TfrmCadastraInforExtraEvento nota(this);
    if (qrv::ui::dialogos().executaModal(nota) != qrv::ui::mrOk) return;
    try {
        qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIqrvEventoInformacaoExtra"));
        sp.setValue(QStringLiteral("@idEvento"), ChaveID);
        sp.setValue(QStringLiteral("@idFuncionario"), nota.idFuncionario > 0 ? QVariant(nota.idFuncionario) : QVariant());
        sp.setValue(QStringLiteral("@idUsuarioRegistro"), objLocal->idUsuario);
        // The note's date to the minute.
        const QDateTime quando = nota.dtInfor->dateTime();
        sp.setValue(QStringLiteral("@dtInformacao"), QDateTime(quando.date(), QTime(quando.time().hour(), quando.time().minute())));
        const QString texto = nota.EdtInfor->toPlainText().trimmed();
        sp.setValue(QStringLiteral("@dsObservacao"), texto.isEmpty() ? QVariant() : QVariant(texto));
        sp.execProc();
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro Geral"), true);
    }
    MontaInforExtras();
}

void TfrmCadEvento::RemoverInforClick() {
    QTreeWidget* lista = uiInforExtras->lstInforExtras;
    QTreeWidgetItem* linha = lista->currentItem();
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Selecione uma Informação Para Remover"), true);
        lista->setFocus();
        return;
    }
    try {
        qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPDqrvEventoInformacaoExtra"));
        sp.setValue(QStringLiteral("@idInformacaoExtra"), qrv::ui::chave(*linha));
        sp.execProc();
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro Geral"), true);
    }
    MontaInforExtras();
}
