/*
 * Splits a payment into documents, each with a payment type and an amount, and keeps track of what
 * is left to be paid in cash. FormShow loads the types and starts vlRestante from vlTotal, so the
 * total must be set before the window is shown. Adding validates the entry, stores it in
 * m_documentos and lowers the rest; removing works the rest out again. Two pairs run in parallel
 * by index: m_tipos with the combo's entries, and m_documentos with the rows of LSV. The caller
 * reads the result through Documentos.
 */
#include "billing/ufrmDocumentosDaBaixa.h"

#include "ui_ufrmDocumentosDaBaixa.h"

#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/NumerosPtBr.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"

#include <QHeaderView>

QRV_REGISTRA_JANELA(TfrmDocumentosDaBaixa)

using qrv::faturas::DocumentoDaBaixa;
using qrv::faturas::TTipoPagamento;

TfrmDocumentosDaBaixa::TfrmDocumentosDaBaixa(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmDocumentosDaBaixa>()) {
    ui->setupUi(this);
    CmbFormaPagamento = ui->CmbFormaPagamento;
    EdtValor = ui->EdtValor;
    EdtObservacoes = ui->EdtObservacoes;
    pnlDadosDepositante = ui->pnlDadosDepositante;
    CmbBancoDeposito = ui->CmbBancoDeposito;
    edtDtDeposito = ui->edtDtDeposito;
    edtNmDepositante = ui->edtNmDepositante;
    pnlCartao = ui->pnlCartao;
    edtAutenticacao = ui->edtAutenticacao;
    edtCartao = ui->edtCartao;
    LSV = ui->LSV;
    LblValorTotal = ui->LblValorTotal;
    LblValorRestante = ui->LblValorRestante;
    btnAdicionar = ui->btnAdicionar;
    btnRemover = ui->btnRemover;
    btnCancelar = ui->btnCancelar;
    btnOk = ui->btnOk;
    LSV->setRootIsDecorated(false);
    LSV->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    LSV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(CmbFormaPagamento, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { CmbFormaPagamentoChange(); }));
    connect(btnAdicionar, &QPushButton::clicked, this, qrv::guarded([this] { btnAdicionarClick(); }));
    connect(btnRemover, &QPushButton::clicked, this, qrv::guarded([this] { btnRemoverClick(); }));
    connect(btnOk, &QPushButton::clicked, this, [this] { done(qrv::ui::mrOk); });
    // Cancelling leaves m_documentos as it is, so the caller has to go by the result code, not by
    // whether Documentos is empty.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(qrv::ui::mrCancel); });
}

TfrmDocumentosDaBaixa::~TfrmDocumentosDaBaixa() = default;

void TfrmDocumentosDaBaixa::FormShow() {
    TfrmSimples::FormShow();
    // Filled before CmbFormaPagamentoChange runs below, because that method puts this combo back
    // on its first entry.
    MontaCbbDaConsulta(CmbBancoDeposito,
                       QStringLiteral("SELECT idBanco, nmBanco FROM tbgBanco WHERE flExibeNaTelaDeBaixa = 1 ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmBanco")),
                       QStringLiteral("idBanco"), QStringLiteral("nmBanco"), QStringLiteral("-- Selecione"), 0);
    qrv::db::Query q(DM->ADOConnection1);
    // Types without a positive idFormaPagamentoAntiga are left out, since every document created
    // here carries that key.
    q.setSql(QStringLiteral("SELECT idTipoPagamento, nmTipoPagamento, idFormaPagamentoAntiga, flExigeDadosDeposito, "
                            "flExigeDadosCartao FROM finTipoPagamento WHERE flExibeNaTelaDeBaixa = 1 "
                            "AND COALESCE(idFormaPagamentoAntiga, 0) > 0 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmTipoPagamento")));
    q.open();
    // Clearing the combo and adding its first item change the current index, which would run the
    // change handler while the types are still loading. It is called once by hand after the loop
    // instead.
    const QSignalBlocker bloqueio(CmbFormaPagamento);
    CmbFormaPagamento->clear();
    m_tipos.clear();
    for (; !q.eof(); q.next()) {
        m_tipos.push_back({q.asInteger(QStringLiteral("idTipoPagamento")), q.asInteger(QStringLiteral("idFormaPagamentoAntiga")),
                           q.asFlag(QStringLiteral("flExigeDadosDeposito")), q.asFlag(QStringLiteral("flExigeDadosCartao"))});
        CmbFormaPagamento->addItem(q.asString(QStringLiteral("nmTipoPagamento")).trimmed());
    }
    CmbFormaPagamento->setCurrentIndex(m_tipos.empty() ? -1 : 0);
    CmbFormaPagamentoChange();
    vlRestante = vlTotal;
    MostraValores();
    CmbFormaPagamento->setFocus();
}

// Null when nothing is selected (index -1). The pointer leads into m_tipos, so it must not be kept
// across a reload of the types.
const TTipoPagamento* TfrmDocumentosDaBaixa::TipoEscolhido() const {
    const int i = CmbFormaPagamento->currentIndex();
    return i >= 0 && i < static_cast<int>(m_tipos.size()) ? &m_tipos[static_cast<size_t>(i)] : nullptr;
}

// Bank, deposit and card details are emptied on each change, so what was typed for one type can't
// end up in a document of another. Without a type both panels are hidden.
void TfrmDocumentosDaBaixa::CmbFormaPagamentoChange() {
    CmbBancoDeposito->setCurrentIndex(CmbBancoDeposito->count() > 0 ? 0 : -1);
    for (QLineEdit* e : {edtDtDeposito, edtNmDepositante, edtAutenticacao, edtCartao}) e->clear();
    const TTipoPagamento* tipo = TipoEscolhido();
    pnlDadosDepositante->setVisible(tipo && tipo->flExigeDadosDeposito);
    pnlCartao->setVisible(tipo && tipo->flExigeDadosCartao);
}

// Labels don't follow the amounts by themselves: call this after every change to vlRestante. With
// a total of 100.00 and one document of 30.00, the cash line shows 70.00.
void TfrmDocumentosDaBaixa::MostraValores() {
    LblValorTotal->setText(QStringLiteral("Valor Total do pagamento: ") + qrv::formataNumero(QStringLiteral("%m"), vlTotal));
    LblValorRestante->setText(QStringLiteral("Valor a pagar em espécie: ") + qrv::formataNumero(QStringLiteral("%m"), vlRestante));
}

// Everything is validated before anything is stored: a failed check shows its message, moves the
// focus to the field concerned and returns with the documents and the rest unchanged.
void TfrmDocumentosDaBaixa::btnAdicionarClick() {
    const TTipoPagamento* tipo = TipoEscolhido();
    if (!tipo) {
        // An empty list says where its types come from.
        MSG_OK(m_tipos.empty() ? qrv::app::MensagemDeCadastroAusente(qrv::app::CadastroAusente::TipoDePagamentoDaBaixa)
                               : QStringLiteral("Informe a Forma de Pagamento."),
               true);
        CmbFormaPagamento->setFocus();
        return;
    }
    if (tipo->flExigeDadosDeposito) {
        // A key of zero or less means that no bank has been chosen.
        if (CbbChave(CmbBancoDeposito) <= 0) {
            MSG_OK(QStringLiteral("Informe o Banco do Déposito."), true);
            CmbBancoDeposito->setFocus();
            return;
        }
        if (!qrv::validaData(edtDtDeposito->text(), true)) {
            MSG_OK(QStringLiteral("A data do Déposito é Obrigatória."), true);
            edtDtDeposito->setFocus();
            return;
        }
        if (edtNmDepositante->text().trimmed().isEmpty()) {
            MSG_OK(QStringLiteral("O nome do depositante é obrigatório ."), true);
            edtNmDepositante->setFocus();
            return;
        }
    }
    if (tipo->flExigeDadosCartao) {
        const QString aut = edtAutenticacao->text().trimmed();
        if (aut.isEmpty() || aut.size() < 6) {
            MSG_OK(aut.isEmpty() ? QStringLiteral("Informe o Código de Autenticação.")
                                 : QStringLiteral("Informe o Código de Autenticação deve contér 6 digitos."),
                   true);
            edtAutenticacao->setFocus();
            return;
        }
        // Only digits count, so separators don't help: "12-3" has three and is refused, "12-34"
        // has four and passes.
        int digitos = 0;
        for (const QChar ch : edtCartao->text()) digitos += ch.isDigit() ? 1 : 0;
        if (digitos < 4) {
            MSG_OK(QStringLiteral("Informe os 4 últimos número do cartão."), true);
            edtCartao->setFocus();
            return;
        }
    }
    // Rounded before the comparisons, so the amount checked is exactly the amount stored, shown
    // and subtracted.
    const qrv::Money valor = EdtValor->Valor().rounded(2);
    // A negative document would raise what is left to pay in cash above the total, and the write-off
    // could not record it.
    if (valor < qrv::Money()) {
        MSG_OK(QStringLiteral("O valor do documento não pode ser negativo."), true);
        EdtValor->setFocus();
        return;
    }
    // An equal amount is accepted: with 70.00 left, 70.00 passes and brings the rest to zero,
    // while 70.01 is refused.
    if (valor > vlRestante.rounded(2)) {
        MSG_OK(QStringLiteral("O valor digitado não pode ser maior que o restante."), true);
        EdtValor->setFocus();
        return;
    }
    DocumentoDaBaixa d;
    d.idFormaPagamentoAntiga = tipo->idFormaPagamentoAntiga;
    d.idTipoPagamento = tipo->idTipoPagamento;
    d.nmTipoPagamento = CmbFormaPagamento->currentText();
    d.vlPagamento = valor;
    d.dsObservacoes = EdtObservacoes->text();
    // Deposit and card fields are filled only for types that demand them, which are also the only
    // ones whose fields were validated; otherwise they keep the defaults of DocumentoDaBaixa.
    if (tipo->flExigeDadosDeposito) {
        d.idBancoDeposito = CbbChave(CmbBancoDeposito);
        d.dtDeposito = qrv::leDataHora(edtDtDeposito->text()).value_or(QDateTime());
        d.nmDepositante = edtNmDepositante->text().trimmed();
    }
    if (tipo->flExigeDadosCartao) {
        d.cdAUT = edtAutenticacao->text().trimmed();
        d.cd4DigitosCartao = edtCartao->text().trimmed();
    }
    // The document and its row are appended together at the end, so both get the same index, which
    // btnRemoverClick depends on.
    m_documentos.push_back(d);
    auto* item = new QTreeWidgetItem(LSV, {d.nmTipoPagamento, qrv::formataNumero(QStringLiteral("%n"), valor), d.dsObservacoes});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    vlRestante -= valor;
    MostraValores();
    CmbFormaPagamento->setFocus();
    btnOk->setEnabled(true);
}

void TfrmDocumentosDaBaixa::btnRemoverClick() {
    QTreeWidgetItem* linha = LSV->currentItem();
    // A tree can have a current row that isn't selected, so both are tested and a row that isn't
    // highlighted is never removed.
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Você deve selecionar uma linha antes de clicar em 'Remover'"), true);
        return;
    }
    // The row's index must be taken before the row is deleted; it is also the document's position
    // in the vector.
    m_documentos.erase(m_documentos.begin() + LSV->indexOfTopLevelItem(linha));
    delete linha;
    // Rebuilt from the total instead of adding the removed amount back. With a total of 100.00 and
    // documents of 30.00 and 20.00, removing the first gives 100.00 - 20.00 = 80.00.
    vlRestante = vlTotal;
    for (const DocumentoDaBaixa& d : m_documentos) vlRestante -= d.vlPagamento;
    MostraValores();
    // Removing the last document disables OK again, so this button can't confirm an empty list
    // after a removal.
    btnOk->setEnabled(!m_documentos.empty());
}

// Returns a copy in the order of entry, which stays valid after the window is destroyed.
std::vector<DocumentoDaBaixa> TfrmDocumentosDaBaixa::Documentos() const { return m_documentos; }
