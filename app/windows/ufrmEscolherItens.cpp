/*
 * Fills a list from a caller's query and closes with mrOk once at least one row is chosen. The
 * m_checkboxes flag set by DefineCheckboxes decides what chosen means: ticked rows when it is on,
 * selected rows when it is off. CarregaItens and ItensEscolhidos both follow that flag, and the OK
 * button relies on ItensEscolhidos for its check.
 */
#include "app/windows/ufrmEscolherItens.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "ui_ufrmEscolherItens.h"

#include <QEvent>
#include <stdexcept>

using qrv::ui::chave;
using qrv::ui::marcado;

TfrmEscolherItens::TfrmEscolherItens(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmEscolherItens>()),
      qryAux(std::make_unique<qrv::db::Query>(DM->ADOConnection1)) {
    ui->setupUi(this);
    ui->lsvItens->installEventFilter(this);
    connect(ui->chbMarcarTodos, &QCheckBox::clicked, this, qrv::guarded([this] { chbMarcarTodosClick(); }));
    connect(ui->btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
}

TfrmEscolherItens::~TfrmEscolherItens() = default;

void TfrmEscolherItens::DefineTitulo(const QString& mensagem) { ui->lblTitulo->setText(mensagem); }

// Works before or after CarregaItens: rows already listed are changed here, later ones get their
// box from m_checkboxes. Calling it with true unticks every listed row.
void TfrmEscolherItens::DefineCheckboxes(bool exibir) {
    m_checkboxes = exibir;
    ui->chbMarcarTodos->setVisible(exibir);
    for (int i = 0; i < ui->lsvItens->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->lsvItens->topLevelItem(i);
        // An empty CheckStateRole removes the box; Qt::Unchecked would still draw one.
        if (exibir) item->setCheckState(0, Qt::Unchecked);
        else item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

void TfrmEscolherItens::DefineColunas(const QStringList& colunas, const QList<int>& larguras) {
    // Checked before the list is touched, so a mismatch leaves the columns as they were.
    if (colunas.size() != larguras.size())
        throw std::invalid_argument("As colunas e as larguras da lista de itens devem ter o mesmo tamanho.");
    ui->lsvItens->setColumnCount(static_cast<int>(colunas.size()));
    ui->lsvItens->setHeaderLabels(colunas);
    for (int i = 0; i < larguras.size(); ++i) ui->lsvItens->setColumnWidth(i, larguras[i]);
}

void TfrmEscolherItens::CarregaItens(const QString& select, const QVariantMap& parametros) {
    qryAux->setSql(select);
    qryAux->bind(parametros);
    qryAux->open();
    for (qryAux->first(); !qryAux->eof(); qryAux->next()) {
        auto* item = new QTreeWidgetItem(ui->lsvItens);
        qrv::ui::defineChave(*item, static_cast<int>(qryAux->value(0).toLongLong()));
        // Field 0 is the key, so field c lands in column c - 1: a query of three fields fills
        // columns 0 and 1.
        for (int c = 1; c < qryAux->fieldCount(); ++c) item->setText(c - 1, qryAux->value(c).toString().trimmed());
        if (m_checkboxes) item->setCheckState(0, Qt::Unchecked);
    }
    qryAux->close();
}

QList<TItemEscolhido> TfrmEscolherItens::ItensEscolhidos() const {
    QList<TItemEscolhido> itens;
    for (int i = 0; i < ui->lsvItens->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ui->lsvItens->topLevelItem(i);
        if (m_checkboxes ? marcado(*item) : item->isSelected()) itens.append({item->text(0), chave(*item)});
    }
    return itens;
}

bool TfrmEscolherItens::eventFilter(QObject* obj, QEvent* event) {
    // Only reacts to the focus; the event still goes on to the base filter.
    if (obj == ui->lsvItens && event->type() == QEvent::FocusIn) lsvItensEnter();
    return TfrmSimples::eventFilter(obj, event);
}

void TfrmEscolherItens::chbMarcarTodosClick() {
    const Qt::CheckState estado = ui->chbMarcarTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < ui->lsvItens->topLevelItemCount(); ++i) ui->lsvItens->topLevelItem(i)->setCheckState(0, estado);
}

void TfrmEscolherItens::lsvItensEnter() {
    QTreeWidget* lsv = ui->lsvItens;
    // Entering with nothing selected picks the first row, so without check boxes OK can be pressed
    // straight away; an existing selection is kept.
    if (lsv->selectedItems().isEmpty() && lsv->topLevelItemCount() > 0) {
        lsv->setCurrentItem(lsv->topLevelItem(0));
        lsv->topLevelItem(0)->setSelected(true);
    }
}

void TfrmEscolherItens::btnOKClick() {
    // The window stays open until something is chosen.
    if (ItensEscolhidos().isEmpty()) {
        MSG_OK(m_checkboxes ? QStringLiteral("Para continuar é necessário marcar pelo menos um item da lista.")
                            : QStringLiteral("Para continuar é necessário selecionar um item da lista."),
               true);
        return;
    }
    done(qrv::ui::mrOk);
}
