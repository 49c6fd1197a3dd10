/*
 * Pairs one service with the employees who carried it out. Each showing refills the service combo
 * and puts it back on its first entry, while the employee rows are edited through a context menu
 * that adds, removes or clears them. Nothing is written to the database: OK checks that a service
 * and at least one employee are present, stores the service key and closes with mrOk.
 */
#include "events/ufrmEditaServicoEvento.h"

#include "ui_ufrmEditaServicoEvento.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "events/ListasDoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/MenusDaBarra.h"

#include <QMenu>

QRV_REGISTRA_JANELA(TfrmEditaServicoEvento)

TfrmEditaServicoEvento::TfrmEditaServicoEvento(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmEditaServicoEvento>()) {
    // Must come first: the widgets copied into the public pointers below exist only once setupUi
    // has created them.
    ui->setupUi(this);
    cbbServico = ui->cbbServico;
    lsvFuncionarios = ui->lsvFuncionarios;
    btnOK = ui->btnOK;
    btnCancelar = ui->btnCancelar;
    lsvFuncionarios->setColumnWidth(0, 100);
    lsvFuncionarios->setColumnWidth(1, 345);
    qrv::eventos::PreparaListaDoEvento(lsvFuncionarios);
    popFuncionarios = qrv::ui::NovoMenu(this, "popFuncionarios");
    connect(qrv::ui::ItemDeMenu(popFuncionarios, "Adicionar1", "&Adicionar"), &QAction::triggered, this,
            qrv::guarded([this] { Adicionar1Click(); }));
    connect(qrv::ui::ItemDeMenu(popFuncionarios, "Remover1", "&Remover"), &QAction::triggered, this,
            qrv::guarded([this] { Remover1Click(); }));
    connect(qrv::ui::ItemDeMenu(popFuncionarios, "LimparLista1", "&Limpar Lista"), &QAction::triggered, this,
            qrv::guarded([this] { LimparLista1Click(); }));
    // Without this policy Qt does not emit customContextMenuRequested and the menu would not open.
    lsvFuncionarios->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget such as the tree the point is relative to the viewport, so it is
    // mapped to the screen from there and not from the tree itself.
    connect(lsvFuncionarios, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popFuncionarios->popup(lsvFuncionarios->viewport()->mapToGlobal(p)); });
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(qrv::ui::mrCancel); });
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmEditaServicoEvento::~TfrmEditaServicoEvento() = default;

void TfrmEditaServicoEvento::FormShow() {
    TfrmSimples::FormShow();
    MontaServico();
    cbbServico->setFocus();
}

void TfrmEditaServicoEvento::MontaServico() {
    MontaCbbDaConsulta(cbbServico,
                       QStringLiteral("SELECT idServico, nmServico FROM qrvServicoPrestado WHERE flDesativado = 0 ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmServico")),
                       QStringLiteral("idServico"), QStringLiteral("nmServico"), QStringLiteral("-- ESCOLHA UM SERVIÇO --"), 0);
    cbbServico->setCurrentIndex(0);
}

void TfrmEditaServicoEvento::Adicionar1Click() {
    TfrmListaFuncionarioAtivo lista(this);
    // A cancelled picker, or one left without a row, changes nothing. After OK the picker's query
    // is read at its current row, so the picker has to stay alive until the item is built.
    if (qrv::ui::dialogos().executaModal(lista) != qrv::ui::mrOk || !lista.qry.isOpen() || lista.qry.isEmpty()) return;
    auto* item = new QTreeWidgetItem(QStringList{lista.qry.asString(QStringLiteral("Cargo")).trimmed(),
                                                 lista.qry.asString(QStringLiteral("nmFuncionario")).trimmed()});
    qrv::ui::defineChave(*item, lista.qry.asInteger(QStringLiteral("idFuncionario")));
    lsvFuncionarios->addTopLevelItem(item);
}

void TfrmEditaServicoEvento::Remover1Click() {
    QTreeWidgetItem* item = lsvFuncionarios->currentItem();
    if (!item) return;
    if (MSG_SIM_NAO(QStringLiteral("Tem certeza que deseja remover ?"), true) != qrv::ui::mrYes) return;
    // Deleting the item also takes it out of the tree; no separate removal is needed.
    delete item;
}

void TfrmEditaServicoEvento::LimparLista1Click() {
    if (lsvFuncionarios->topLevelItemCount() == 0) return;
    if (MSG_SIM_NAO(QStringLiteral("Tem certeza que deseja remover todos ?"), true) != qrv::ui::mrYes) return;
    lsvFuncionarios->clear();
}

void TfrmEditaServicoEvento::btnOKClick() {
    // A key of 0 or less counts as no service, which covers the prompt entry added with key 0.
    if (CbbChave(cbbServico) <= 0) {
        MSG_OK(QStringLiteral("Informe o Serviço a Ser Adicionado!"));
        return;
    }
    if (lsvFuncionarios->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Informe o Funcionário que executou o Serviço!"));
        return;
    }
    // Set only after both checks pass, so a cancelled or refused dialog leaves the previous value.
    idServico = CbbChave(cbbServico);
    done(qrv::ui::mrOk);
}
