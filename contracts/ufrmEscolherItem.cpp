/*
 * Fills a combo with the active items, each joined to its stock row, and keeps the query open
 * behind it. The combo holds just the item's key. PosicionaNoItem walks the query to the row with
 * that key, both when the choice changes and at OK, so after acceptance the opener can read the
 * remaining columns from the current row. Because the branch is bound while the window is being
 * shown, idFilial has to be set beforehand.
 */
#include "contracts/ufrmEscolherItem.h"

#include "ui_ufrmEscolherItem.h"

#include "app/GeralListas.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Cores.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/Tag.h"

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmEscolherItem)

TfrmEscolherItem::TfrmEscolherItem(QWidget* parent)
    : TfrmSimples(parent), qryDados(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmEscolherItem>()) {
    ui->setupUi(this);
    cbbItem = ui->cbbItem;
    edtQtd = ui->edtQtd;
    edtValor = ui->edtValor;
    edtDesconto = ui->edtDesconto;
    edtEntrega = ui->edtEntrega;
    btnOK = ui->btnOK;
    btnCancelar = ui->btnCancelar;
    qrv::ui::setTag(btnOK, 102031006);
    qrv::ui::setTag(btnCancelar, 102031006);
    connect(cbbItem, &QComboBox::activated, this, qrv::guarded([this] { cbbItemClick(); }));
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmEscolherItem::~TfrmEscolherItem() = default;

int TfrmEscolherItem::idItem() const { return CbbChave(cbbItem); }

void TfrmEscolherItem::FormShow() {
    TfrmSimples::FormShow();
    MontaItens();
    edtQtd->SetValor(1);
}

void TfrmEscolherItem::MontaItens() {
    // The item's stock row: of the catalogue item in the sale's branch, active, in a location the
    // user may use; the lowest key when there are several, so every workstation takes the same row.
    qryDados.clear();
    // The LEFT JOIN keeps items without a matching stock row: they are still listed, with
    // idItemLocal and qtAtual NULL, and btnOKClick decides whether that matters.
    qryDados.add(QStringLiteral(
        "SELECT I.idItem, I.nmItem, I.vlItem, I.flJazigo, I.flBaixaEstoque, IL.idItemLocal, IL.qtAtual "
        "FROM qrvItem I LEFT JOIN vwItemLocal IL ON IL.idItemLocal = ("
        "  SELECT MIN(L.idItemLocal) FROM vwItemLocal L WHERE L.idItem = I.idItemCatalogo AND L.idFilial = :f "
        "  AND L.flDesativado = 0 AND L.idLocal IN (SELECT UL.idLocal FROM estUsuarioLocal UL WHERE UL.idUsuario = :u)) "
        "WHERE I.flDesativado = 0 ORDER BY ") + qrv::db::nameOrder(QStringLiteral("I.nmItem")));
    qryDados.bind(QStringLiteral("f"), idFilial).bind(QStringLiteral("u"), Sessao().idUsuario);
    MontaCbb(QStringLiteral("--ESCOLHA UM ITEM"), QStringLiteral("idItem"), QStringLiteral("nmItem"), cbbItem, qryDados,
             false);
    // QComboBox::activated fires on the user's choice, not on filling by code, so the handler is
    // called by hand to set the value and the enabled edits for the first entry.
    cbbItemClick();
}

bool TfrmEscolherItem::PosicionaNoItem() {
    const int item = idItem();
    // Scans from the first row each time, because an earlier call may have left the cursor
    // anywhere. Without a match the cursor ends past the last row, so the columns may be read only
    // after true.
    for (qryDados.first(); !qryDados.eof(); qryDados.next())
        if (item > 0 && qryDados.asInteger(QStringLiteral("idItem")) == item) return true;
    return false;
}

void TfrmEscolherItem::cbbItemClick() {
    const bool escolhido = PosicionaNoItem();
    const bool jazigo = escolhido && qryDados.asFlag(QStringLiteral("flJazigo"));
    edtValor->SetValor(escolhido && !jazigo ? qryDados.asMoney(QStringLiteral("vlItem")) : qrv::Money());
    // A plot is sold one at a time, without discount or delivery: its value comes with its installments.
    for (QWidget* campo : std::initializer_list<QWidget*>{edtQtd, edtDesconto, edtEntrega}) {
        campo->setEnabled(!jazigo);
        qrv::ui::pintaFundoDeEntrada(*campo, !jazigo);
    }
    // Runs after the edits are disabled: going from an item with quantity 3 to a plot leaves
    // quantity 1, no discount and an empty delivery.
    if (jazigo) {
        edtQtd->SetValor(1);
        edtDesconto->SetValor(qrv::Money());
        edtEntrega->clear();
    }
}

void TfrmEscolherItem::btnOKClick() {
    // Also puts the query on the chosen row, which the stock checks below and the opener rely on.
    if (!PosicionaNoItem()) return void(RecusaCampo(cbbItem, QStringLiteral("O Item é Obrigatório!"), true));
    if (edtQtd->Valor() < 1) return void(RecusaCampo(edtQtd, QStringLiteral("A Qtd.  é Obrigatória!"), true));
    if (qryDados.asFlag(QStringLiteral("flBaixaEstoque"))) {
        if (qryDados.isNull(QStringLiteral("idItemLocal")))
            return void(RecusaCampo(cbbItem,
                                    QStringLiteral("Item Definido como Baixa Automática de Estoque, porém Item não "
                                                   "cadastrado no Estoque Local !"),
                                    true));
        const int atual = qryDados.asInteger(QStringLiteral("qtAtual"));
        // With 2 in stock a quantity of 3 is refused and a quantity of 2 passes.
        if (atual < edtQtd->Valor())
            return void(RecusaCampo(edtQtd,
                                    QStringLiteral("A qtd. Atual do Item é Indisponível!\rQtd. Atual: ") +
                                        QString::number(atual),
                                    true));
    }
    // An equal discount passes: 100.00 off 100.00 is accepted, 100.01 is not. For a plot
    // cbbItemClick has set both to zero.
    if (edtDesconto->Valor() > edtValor->Valor())
        return void(RecusaCampo(edtDesconto, QStringLiteral("O Valor do Desconto não pode ser maior que o Valor do Item!"),
                                true));
    done(qrv::ui::mrOk);
}
