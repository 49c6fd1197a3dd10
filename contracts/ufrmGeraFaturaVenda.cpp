/*
 * Builds a sale's installment plan in memory and writes it to the database only at the end.
 * FormShow creates m_parcelamento from vlVenda and the discount limit, so the opener must have set
 * vlVenda and idVenda before the show. Each group typed in the fields is checked by Confere and
 * added by Inclui, the Delete key takes single rows out, and the labels and the list are redrawn
 * from m_parcelamento after either change. btnGravarClick accepts the plan once nothing is left to
 * launch, and GravaFaturas then stores it inside one transaction.
 */
#include "contracts/ufrmGeraFaturaVenda.h"

#include "ui_ufrmGeraFaturaVenda.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "records/qrvVenda.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmGerarFaturaVenda)

using qrv::Money;
using qrv::contratos::GrupoDeParcelas;
using qrv::contratos::RecusaDoGrupo;
using namespace qrv::janelas;

namespace {
// Payment form id that the down payment is tied to. chkEntradaClick looks it up in cbbForma, which
// FormShow fills only with forms where flDesativado = 0 and flQuorvanel = 1, so this form has to
// meet both conditions to be found.
const int kFormaDaEntrada = 15;
}

// The payment form query is bound to the shared connection here, but its SQL is set and the plan
// is created in FormShow, because the opener fills vlVenda and idVenda after construction.
TfrmGerarFaturaVenda::TfrmGerarFaturaVenda(QWidget* parent)
    : TfrmSimples(parent), qryFormas(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmGerarFaturaVenda>()) {
    // The public widget pointers are copies of those created by setupUi, so it has to run before
    // any of them is assigned or used.
    ui->setupUi(this);
    cbbForma = ui->cbbForma;
    edtQtd = ui->edtQtd;
    edtValor = ui->edtValor;
    edtVencimento = ui->edtVencimento;
    edtDesconto = ui->edtDesconto;
    chkEntrada = ui->chkEntrada;
    btnIncluir = ui->btnIncluir;
    btnGravar = ui->btnGravar;
    btnCancelar = ui->btnCancelar;
    lblTotalALancar = ui->lblTotalALancar;
    lblTotalLancado = ui->lblTotalLancado;
    lsvParcelas = ui->lsvParcelas;
    lsvParcelas->setHeaderLabels({QStringLiteral("Forma de Pagamento"), QStringLiteral("Ref."),
                                  QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Entrada")});
    for (const auto& [coluna, largura] : {std::pair{0, 190}, {1, 60}, {2, 110}, {3, 110}, {4, 70}})
        lsvParcelas->setColumnWidth(coluna, largura);
    lsvParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets eventFilter see the list's key presses, which is how Delete removes an installment.
    lsvParcelas->installEventFilter(this);
    // The activated signal of the combo and the clicked signal of the check box come from the
    // user's actions, not from setCurrentIndex or setChecked. Code that changes these widgets must
    // therefore call cbbFormaChange or chkEntradaClick itself, as btnIncluirClick does. The
    // textChanged signal of the discount also fires on changes made by code.
    connect(cbbForma, &QComboBox::activated, this, qrv::guarded([this] { cbbFormaChange(); }));
    connect(chkEntrada, &QCheckBox::clicked, this, qrv::guarded([this] { chkEntradaClick(); }));
    connect(edtDesconto, &QLineEdit::textChanged, this, qrv::guarded([this] { PintaDesconto(); }));
    connect(btnIncluir, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluirClick(); }));
    connect(btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnGravarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

// Defined here and not in the header because unique_ptr needs the complete Ui type to delete it,
// and the header only forward-declares that type.
TfrmGerarFaturaVenda::~TfrmGerarFaturaVenda() = default;

void TfrmGerarFaturaVenda::FormShow() {
    TfrmSimples::FormShow();
    // flAvista is selected along with the key and the name because cbbFormaChange later goes
    // through these same rows to read it.
    qryFormas.setSql(QStringLiteral("SELECT idFormaPagamento, nmFormaPagamento, flAvista FROM tbgFormaPagamento "
                                    "WHERE flDesativado = 0 AND flQuorvanel = 1 ORDER BY ") +
                     qrv::db::nameOrder(QStringLiteral("nmFormaPagamento")));
    MontaCbb(QStringLiteral("-- ESCOLHA UMA FORMA DE PAGAMENTO"), QStringLiteral("idFormaPagamento"),
             QStringLiteral("nmFormaPagamento"), cbbForma, qryFormas, false);
    edtQtd->SetValor(1);
    // Has to come before MostraTotais and MostraParcelas, which dereference m_parcelamento without
    // a check. A new show starts again with an empty plan.
    m_parcelamento = std::make_unique<qrv::contratos::ParcelamentoDaVenda>(vlVenda, LimiteDeDescontoDaVenda());
    MostraTotais();
    MostraParcelas();
}

// The percentage of the sale's newest discount release, or of parameter 9050 when the sale has no
// release or that release is a value, applied to the total.
Money TfrmGerarFaturaVenda::LimiteDeDescontoDaVenda() {
    // idRegistro breaks the tie between releases with the same dtCadastro, so the newest one is
    // well defined. A null result sends the code to the parameter.
    const QVariant liberado = Volte(QStringLiteral("SELECT prDesconto FROM qrvLiberaDescontoVenda WHERE idVenda = :v "
                                                   "ORDER BY dtCadastro DESC, idRegistro DESC LIMIT 1"),
                                    QStringLiteral("prDesconto"), {{QStringLiteral("v"), idVenda}});
    const QVariant percentual =
        !liberado.isNull() ? liberado
                           : Volte(QStringLiteral("SELECT vlReal FROM cntParametro WHERE idParametro = 9050"),
                                   QStringLiteral("vlReal"));
    return qrv::contratos::LimiteDeDesconto(Money::fromVariant(percentual), vlVenda);
}

// Decides whether the number of installments can be edited. The quantity always returns to 1, and
// a form flagged flAvista locks it there. When no row matches, as with the prompt entry, avista
// stays false and the field is enabled.
void TfrmGerarFaturaVenda::cbbFormaChange() {
    const int forma = CbbChave(cbbForma);
    edtQtd->SetValor(1);
    bool avista = false;
    for (qryFormas.first(); !qryFormas.eof(); qryFormas.next())
        if (qryFormas.asInteger(QStringLiteral("idFormaPagamento")) == forma) {
            avista = qryFormas.asFlag(QStringLiteral("flAvista"));
            break;
        }
    edtQtd->setEnabled(!avista);
    if (forma > 0) edtDesconto->setFocus();
}

// Ticking sets quantity 1 and the down-payment form and locks both fields. Unticking unlocks them,
// returns to the prompt entry and leaves quantity 0 until a form is picked, when cbbFormaChange
// sets it to 1. The setCurrentIndex call does not run cbbFormaChange, so the lock on the quantity
// is kept.
void TfrmGerarFaturaVenda::chkEntradaClick() {
    // One down payment, in the down-payment form, as a single installment.
    const bool entrada = chkEntrada->isChecked();
    edtQtd->SetValor(entrada ? 1 : 0);
    edtQtd->setEnabled(!entrada);
    cbbForma->setCurrentIndex(entrada ? RetornaIndexComboBox(cbbForma, kFormaDaEntrada) : 0);
    cbbForma->setEnabled(!entrada);
}

// Only a visual warning while typing; the refusal itself comes from Confere in btnIncluirClick.
// The early return covers text changes that arrive before FormShow has created the plan.
void TfrmGerarFaturaVenda::PintaDesconto() {
    if (!m_parcelamento) return;
    QPalette p = edtDesconto->palette();
    p.setColor(QPalette::Text, m_parcelamento->DescontoExcede(edtDesconto->Valor()) ? Qt::red : Qt::black);
    edtDesconto->setPalette(p);
}

void TfrmGerarFaturaVenda::MostraTotais() {
    lblTotalALancar->setText(QStringLiteral("TOTAL A LANÇAR: \n") + m_parcelamento->aLancar().toReais());
    lblTotalLancado->setText(QStringLiteral("TOTAL LANÇADO: \n") + m_parcelamento->lancado().toReais());
}

// Rebuilds the whole list in the order of parcelas(), so a row's index equals its position in the
// plan. RemoveParcela depends on this. With three rows, removing the second makes the former third
// row position 2.
void TfrmGerarFaturaVenda::MostraParcelas() {
    // The references follow the list's order, so they stay unique after a row is taken out.
    lsvParcelas->clear();
    int posicao = 0;
    for (const auto& p : m_parcelamento->parcelas()) {
        auto* linha = new QTreeWidgetItem(lsvParcelas, {p.nmFormaPagamento, qrv::contratos::ReferenciaDaParcela(++posicao),
                                                        p.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                                        p.vlParcela.toPtBr(), p.flEntrada ? QStringLiteral("SIM")
                                                                                          : QStringLiteral("NÃO")});
        linha->setData(0, Qt::UserRole, p.idFormaPagamento);
    }
}

// Collects the fields into one group and lets Confere judge it before anything changes. A refusal
// leaves the plan and the typed values as they are and points to the field concerned.
void TfrmGerarFaturaVenda::btnIncluirClick() {
    GrupoDeParcelas g;
    g.idFormaPagamento = CbbChave(cbbForma);
    g.nmFormaPagamento = cbbForma->currentText();
    g.qtParcelas = edtQtd->Valor();
    g.vlParcela = edtValor->Valor();
    g.vlDesconto = edtDesconto->Valor();
    g.flEntrada = chkEntrada->isChecked();
    // The date is assigned only when the text passes ValidaData and can also be parsed; otherwise
    // the group keeps its default date for Confere to judge.
    if (ValidaData(edtVencimento->text(), true))
        if (const auto d = qrv::leDataHora(edtVencimento->text())) g.dtVencimento = d->date();
    const auto& p = *m_parcelamento;
    switch (p.Confere(g)) {
    case RecusaDoGrupo::SemFormaDePagamento:
        return void(RecusaCampo(cbbForma, QStringLiteral("Informe a Forma de Pagamento"), false));
    case RecusaDoGrupo::SemPrazo:
        return void(RecusaCampo(edtQtd, QStringLiteral("Informe o Prazo da Parcela"), false));
    case RecusaDoGrupo::DescontoAcimaDoLimite:
        return void(RecusaCampo(edtDesconto,
                                QStringLiteral("O Desconto Aplicado Ultrapassa o limite Máximo de Desconto permitido!\r"
                                               "Desconto Máximo é de ") + p.limiteDeDesconto().toReais(),
                                false));
    case RecusaDoGrupo::SemValor:
        return void(RecusaCampo(edtValor, QStringLiteral("Informe o Valor da Parcela"), false));
    case RecusaDoGrupo::AcimaDoTotal:
        return void(RecusaCampo(edtValor, QStringLiteral("O (Valor da Parcela x O Prazo) fica maior que o total a Lançar"),
                                false));
    case RecusaDoGrupo::VencimentoInvalido:
        return void(RecusaCampo(edtVencimento, QStringLiteral("Informe o Vencimento Válido da Parcela"), false));
    case RecusaDoGrupo::VencimentoNaoDepoisDoPrimeiro:
        return void(RecusaCampo(edtVencimento, QStringLiteral("o Vencimento Informado Não pode ser menor que o primeiro "
                                                              "vencimento do Parcelamento já incluido"),
                                false));
    case RecusaDoGrupo::VencimentoNaoDepoisDoUltimo:
        return void(RecusaCampo(edtVencimento, QStringLiteral("o Vencimento Informado Não pode ser menor que o último "
                                                              "vencimento do Parcelamento já incluido"),
                                false));
    case RecusaDoGrupo::Nenhuma:
        break;
    }
    m_parcelamento->Inclui(g);
    MostraTotais();
    MostraParcelas();
    // The fields are cleared; a down payment is given once.
    const bool entrada = chkEntrada->isChecked();
    cbbForma->setCurrentIndex(0);
    cbbForma->setEnabled(true);
    // Called by hand because setCurrentIndex does not emit activated. It puts the quantity back to
    // 1 and re-enables it.
    cbbFormaChange();
    edtValor->SetValor(Money());
    edtDesconto->SetValor(Money());
    edtVencimento->clear();
    if (entrada) {
        chkEntrada->setChecked(false);
        chkEntradaClick();
        chkEntrada->hide();
    }
}

// Delete is consumed by returning true, so the list does not handle it as well. The guarded
// wrapper is called on the spot because this runs inside Qt's event delivery, where an exception
// must not escape.
bool TfrmGerarFaturaVenda::eventFilter(QObject* obj, QEvent* event) {
    if (obj == lsvParcelas && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        qrv::guarded([this] { RemoveParcela(); })();
        return true;
    }
    return TfrmSimples::eventFilter(obj, event);
}

void TfrmGerarFaturaVenda::RemoveParcela() {
    QTreeWidgetItem* linha = lsvParcelas->currentItem();
    // A tree can have a current item that is not selected, so both are checked before a row is
    // removed.
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Selecione a Parcela que deseja Remover"));
        return;
    }
    // The row index is used directly as the position in the plan. The linha pointer is dead after
    // MostraParcelas, which clears the list and deletes its items.
    m_parcelamento->Remove(lsvParcelas->indexOfTopLevelItem(linha));
    MostraTotais();
    MostraParcelas();
}

void TfrmGerarFaturaVenda::btnGravarClick() {
    if (m_parcelamento->aLancar() > Money())
        return void(RecusaCampo(cbbForma, QStringLiteral("Existe Valores a Serem Lançado!")));
    // Needed besides the previous check: with a total of zero nothing is left to launch even
    // though no installment was added.
    if (m_parcelamento->parcelas().empty())
        return void(RecusaCampo(lsvParcelas, QStringLiteral("Não Existe Parcelamento Informado!")));
    auto& con = DM->ADOConnection1;
    qrv::db::Transaction transacao(con);
    try {
        // Both calls run inside the transaction, TravaVenda first, so the search for existing
        // invoices happens only after it has succeeded. Either outcome ends in the same message.
        if (!qrv::registros::vendas::TravaVenda(con, idVenda) || qrv::registros::vendas::VendaTemFaturas(con, idVenda)) {
            MSG_OK(transacao.rollbackAndTell(QStringLiteral("Já Existe Faturas Lançadas para Esta Venda!")), true);
            return;
        }
        GravaFaturas();
        transacao.commit();
    } catch (const std::exception&) {
        // The rollback is evaluated as an argument, before the message box opens, so the
        // transaction is not held while the user reads. The window stays open with the plan intact
        // for another try.
        MSG_OK(transacao.rollbackAndTell(QStringLiteral("Erro ao Gerar as Faturas")), true);
        return;
    }
    MSG_OK(QStringLiteral("Faturas Geradas com Sucesso"));
    done(qrv::ui::mrOk);
}

// Stores each installment as an invoice and then its link to the sale. It neither commits nor
// rolls back: a refusal is thrown to btnGravarClick, which undoes the rows already written.
void TfrmGerarFaturaVenda::GravaFaturas() {
    auto& fatura = DM->Componente(QStringLiteral("SPIFatura"));
    qrv::db::StoredProc vinculo(DM->ADOConnection1, QStringLiteral("SPIqrvFaturaVenda"));
    const auto recusada = [] { throw qrv::db::DbError(QStringLiteral("Fatura da venda recusada.")); };
    int posicao = 0;
    for (const auto& p : m_parcelamento->parcelas()) {
        // The procedure object belongs to DM and is reused on each pass, so unused parameters are
        // set to null explicitly rather than keeping earlier values. @idFatura is cleared too,
        // because it returns the new id. The reference is numbered as in MostraParcelas, so the
        // stored one matches the list.
        fatura.setValue("@idFatura", QVariant())
            .setValue("@idContrato", QVariant())
            .setValue("@cdReferencia", qrv::contratos::ReferenciaDaParcela(++posicao))
            .setValue("@dtVencimento", QDateTime(p.dtVencimento, QTime(0, 0)))
            .setValue("@dtPago", QVariant())
            .setValue("@vlFatura", QVariant::fromValue(p.vlParcela))
            .setValue("@vlDesconto", QVariant())
            .setValue("@vlPago", QVariant())
            .setValue("@flPlano", false)
            .setValue("@idAcordo", QVariant())
            .setValue("@idPessoaBaixa", QVariant())
            .setValue("@idFilialBaixa", QVariant())
            .setValue("@idTipoFatura", 12)
            .setValue("@nmLoginConectado", Sessao().nmLogin);
        fatura.execProc();
        if (fatura.retorno() == -1) recusada();
        // Runs after the invoice call because it needs the id that call returned in @idFatura.
        vinculo.setValue("@idFatura", fatura.asInteger("@idFatura"))
            .setValue("@idVenda", idVenda)
            .setValue("@idFormaPagamento", p.idFormaPagamento)
            .setValue("@nnDocumento", QVariant());
        vinculo.execProc();
        if (vinculo.retorno() == -1) recusada();
    }
}
