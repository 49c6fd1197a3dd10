// TfrmCadVenda: the page "Faturas": the sale's invoices with interest and fine, and "Gerar Faturas"
// by one of two roads: a sale with a plot through the plot-sale dialog and spGeraFaturaVendaJazigo,
// a sale of products and services through the installment window.
#include "contracts/ufrmCadVenda.h"
#include "contracts/ufrmGeraFaturaEVenda.h"

#include "ui_ufrmCadVenda.h"

#include "agreements/JurosMulta.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/ufrmSimples.h"
#include "contracts/AberturaDoLinkDePagamento.h"
#include "contracts/ListasDeFaturas.h"
#include "records/qrvVenda.h"
#include "contracts/ufrmGeraFaturaVenda.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using qrv::Money;

namespace {

// An amount of the list; empty when null (an overdue invoice whose rates are not set).
QString Dinheiro(const qrv::db::Query& q, const QString& campo) {
    return q.isNull(campo) ? QString() : q.asMoney(campo).toPtBr();
}

QPushButton* botao(QWidget* pagina, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pagina);
    b->setObjectName(QLatin1String(nome));
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter pressed in a
    // field could then click it. Turning this off means invoices are not generated by a stray
    // Enter.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds the widgets and wires them, but reads nothing from the database: the list is filled when
// the tab is shown. It also sets the member pointers that MontaFaturaVenda and FaturaSelecionada
// use without testing them, so it has to run before either of them.
void TfrmCadVenda::MontaPaginaFaturas() {
    tsfaturas = new QWidget();
    tsfaturas->setObjectName(QStringLiteral("tsfaturas"));
    tsfaturas->setWindowTitle(QStringLiteral("Faturas"));
    auto* layout = new QVBoxLayout(tsfaturas);
    auto* linha = new QHBoxLayout();
    btnGerarFaturas = botao(tsfaturas, "btnGerarFaturas", QStringLiteral("Gerar Faturas"));
    btnGerarLink = botao(tsfaturas, "btnGerarLink", QStringLiteral("Gerar Link Pagamentos"));
    chkFaturasAbertas = new QCheckBox(QStringLiteral("Exibir Apenas Faturas Abertas"), tsfaturas);
    chkFaturasAbertas->setObjectName(QStringLiteral("chkFaturasAbertas"));
    chkMarcarTodos = new QCheckBox(QStringLiteral("Marcar / Desmarcar Todos"), tsfaturas);
    chkMarcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
    qrv::ui::setTag(chkFaturasAbertas, 102031017);
    qrv::ui::setTag(chkMarcarTodos, 102031017);
    for (QWidget* w : std::initializer_list<QWidget*>{btnGerarFaturas, btnGerarLink, chkFaturasAbertas, chkMarcarTodos})
        linha->addWidget(w);
    linha->addStretch();
    layout->addLayout(linha);
    lsvFaturas = new QTreeWidget(tsfaturas);
    lsvFaturas->setObjectName(QStringLiteral("lsvFaturas"));
    lsvFaturas->setRootIsDecorated(false);
    lsvFaturas->setSelectionBehavior(QAbstractItemView::SelectRows);
    lsvFaturas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lsvFaturas->setHeaderLabels({QStringLiteral("Referência"), QStringLiteral("vl. Original"), QStringLiteral("vl. Juros"),
                                 QStringLiteral("vl. Multa"), QStringLiteral("vl. Total"), QStringLiteral("Vencimento"),
                                 QStringLiteral("Pagamento"), QStringLiteral("Valor Pago"), QStringLiteral("Usuário"),
                                 QStringLiteral("Forma de Pagamento")});
    lsvFaturas->installEventFilter(this);
    layout->addWidget(lsvFaturas, 1);
    auto* aviso = new QLabel(QStringLiteral("As faturas Vencidas aparecem com o texto vermelho"), tsfaturas);
    aviso->setObjectName(QStringLiteral("lblFaturasVencidas"));
    layout->addWidget(aviso);
    pgcDados->addTab(tsfaturas, tsfaturas->windowTitle());
    // The choice is made once, while the page is built. If the payment link becomes available
    // later, the button keeps the wiring it received here until the form is built again.
    if (qrv::contratos::LinkDePagamentoDisponivel())
        connect(btnGerarLink, &QPushButton::clicked, this, qrv::guarded([this] {
            // The page exists even with no sale loaded, so the sale is tested at the moment of the
            // click, not when the button is wired.
            if (VendaCarregada()) qrv::contratos::AbreLinkDePagamentoDaVenda(idVendaAtual());
        }));
    else
        EmConstrucao(btnGerarLink);
    connect(btnGerarFaturas, &QPushButton::clicked, this, qrv::guarded([this] { btnGerarFaturasClick(); }));
    // The filter is part of the SQL, so a click runs the query again instead of hiding rows. The
    // clicked signal comes from the user's action; a setChecked made by code does not reload the
    // list.
    connect(chkFaturasAbertas, &QCheckBox::clicked, this, qrv::guarded([this] { MontaFaturaVenda(); }));
    // Marks the rows that are in the list at this moment. With the open-invoices filter on, paid
    // invoices have no row and so are not marked.
    connect(chkMarcarTodos, &QCheckBox::clicked, this, qrv::guarded([this](bool marcado) {
        for (int i = 0; i < lsvFaturas->topLevelItemCount(); ++i)
            lsvFaturas->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    }));
    // Connected after addTab, so adding the page does not itself start a query. The page is
    // compared by its widget and not by a fixed index, which keeps this right when tabs are added
    // or change place.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int indice) {
        if (pgcDados->widget(indice) == tsfaturas) MontaFaturaVenda();
    }));
}

// Rebuilds the whole list from the database; it serves the tab change, the filter and both ways of
// generating invoices. The list is cleared before the sale is tested, so with no sale loaded the
// page stays empty instead of keeping the rows of the previous one.
void TfrmCadVenda::MontaFaturaVenda() {
    lsvFaturas->clear();
    if (!VendaCarregada()) return;
    using qrv::acordos::TipoJurosMulta;
    // Supplies the columns for %1 and the join for %2. The vlJuros, vlMulta and vlTotal read in
    // the loop come from here, so interest and fine are worked out by the database and not in this
    // method.
    const qrv::acordos::SqlJurosMulta regra;
    qrv::db::Query q(DM->ADOConnection1);
    // The user is a LEFT JOIN so that an invoice nobody has settled yet still appears. The payment
    // form is an inner join, so a row needs one to be listed. Agora brings the database clock
    // along with the rows, which keeps the overdue test independent of the workstation's date.
    q.setSql(QStringLiteral(
        "SELECT F.idFatura, F.cdReferencia, F.vlFatura, F.vlPago, F.dtVencimento, F.dtPago, U.nmLogin AS Usuario, "
        "FP.nmFormaPagamento, %1, GETDATE() AS Agora "
        "FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura AND F.flExcluida = 0 "
        "JOIN tbgFormaPagamento FP ON FP.idFormaPagamento = FV.idFormaPagamento "
        "%2 "
        "LEFT JOIN segUsuario U ON U.idPessoa = F.idPessoaBaixa "
        "WHERE FV.idVenda = :v")
                 .arg(regra.Colunas(), regra.Juncao(TipoJurosMulta::Venda)));
    // The SQL grows as text, so this condition has to be added while the WHERE clause is still the
    // end of it, before the ORDER BY below.
    if (chkFaturasAbertas->isChecked()) q.add(QStringLiteral(" AND F.dtPago IS NULL"));
    q.add(QStringLiteral(" ORDER BY F.dtVencimento"));
    q.bind(QStringLiteral("v"), idVendaAtual()).open();
    // Stops a repaint for each row added. It is turned on again before the warning below, so the
    // finished list is already visible behind the message.
    lsvFaturas->setUpdatesEnabled(false);
    bool semTaxas = false;
    for (; !q.eof(); q.next()) {
        TFaturaVenda f;
        f.idFatura = q.asInteger(QStringLiteral("idFatura"));
        f.Paga = !q.isNull(QStringLiteral("dtPago"));
        // Only the dates count, and the due day itself is still on time: an invoice due on 10/03
        // is not overdue at any hour of 10/03 and becomes overdue on 11/03. A paid invoice is not
        // marked, however late it was paid.
        f.Vencida = !f.Paga && q.asDate(QStringLiteral("Agora")) > q.asDate(QStringLiteral("dtVencimento"));
        // One row without interest is enough. The fact is only noted here so that the warning
        // comes once, after the loop, and not once per invoice.
        semTaxas = semTaxas || q.isNull(QStringLiteral("vlJuros"));
        auto* linha = new QTreeWidgetItem(
            lsvFaturas,
            {q.asString(QStringLiteral("cdReferencia")).trimmed(), Dinheiro(q, QStringLiteral("vlFatura")),
             Dinheiro(q, QStringLiteral("vlJuros")), Dinheiro(q, QStringLiteral("vlMulta")),
             Dinheiro(q, QStringLiteral("vlTotal")), q.asDate(QStringLiteral("dtVencimento")).toString(QStringLiteral("dd/MM/yyyy")),
             f.Paga ? q.asDateTime(QStringLiteral("dtPago")).toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString(),
             q.isNull(QStringLiteral("vlPago")) ? QString() : q.asMoney(QStringLiteral("vlPago")).toPtBr(),
             q.asString(QStringLiteral("Usuario")), q.asString(QStringLiteral("nmFormaPagamento"))});
        // The row carries its own TFaturaVenda in column 0, which FaturaSelecionada hands back
        // without another query.
        linha->setData(0, Qt::UserRole, QVariant::fromValue(f));
        // Setting a state is what makes Qt draw the check box; without this call the row would
        // show none.
        linha->setCheckState(0, Qt::Unchecked);
        // Qt keeps the text colour per cell, so every column has to be painted to make the whole
        // row red.
        if (f.Vencida)
            for (int c = 0; c < lsvFaturas->columnCount(); ++c) linha->setForeground(c, Qt::red);
    }
    lsvFaturas->setUpdatesEnabled(true);
    if (semTaxas) {
        // The text may come back empty, and then the missing interest is passed over without a
        // message.
        const QString aviso = qrv::contratos::TaxasNaoCadastradas(DM->ADOConnection1, TipoJurosMulta::Venda);
        if (!aviso.isEmpty()) MSG_OK(aviso, true);
    }
}

// Qt can have a current row that is not selected, for instance after the selection is cleared, so
// both are tested before a row counts as chosen. The check boxes play no part here. The values are
// those of the last MontaFaturaVenda, not a fresh read.
std::optional<TFaturaVenda> TfrmCadVenda::FaturaSelecionada() const {
    const QTreeWidgetItem* linha = lsvFaturas->currentItem();
    if (!linha || !linha->isSelected()) return std::nullopt;
    return linha->data(0, Qt::UserRole).value<TFaturaVenda>();
}

// Refuses a sale without items or with invoices already launched, then picks the road by the
// items. One plot is enough: a sale with one plot and two services counts 1 and goes whole through
// GeraFaturasDoJazigo.
void TfrmCadVenda::btnGerarFaturasClick() {
    if (!VendaCarregada()) return;
    const qint64 venda = idVendaAtual();
    // Each query given to this helper must name its result qt and use :v for the sale, since both
    // names are fixed here.
    const auto conta = [venda](const QString& sql) {
        return Volte(sql, QStringLiteral("qt"), {{QStringLiteral("v"), venda}}, 0).toInt();
    };
    if (conta(QStringLiteral("SELECT COUNT(*) AS qt FROM qrvItemVenda WHERE idVenda = :v")) == 0)
        return void(MSG_OK(QStringLiteral("Não Existe Itens na Venda Para Gerar Fatura!"), true));
    // Keeps a sale from being invoiced twice. It comes before either window opens, so the user
    // does not fill in a plan that would be refused.
    if (qrv::registros::vendas::VendaTemFaturas(DM->ADOConnection1, venda))
        return void(MSG_OK(QStringLiteral("Já Existe Faturas Lançadas para Esta Venda!"), true));
    if (conta(QStringLiteral("SELECT COUNT(*) AS qt FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
                             "WHERE IV.idVenda = :v AND I.flJazigo = 1")) > 0)
        GeraFaturasDoJazigo();
    else
        GeraFaturasDosProdutos();
}

// Hands the total and the sale to the window and reloads the list on OK; this method writes
// nothing itself. The caller has already made sure that the sale has items, so the SUM has rows to
// work on.
void TfrmCadVenda::GeraFaturasDosProdutos() {
    TfrmGerarFaturaVenda janela;
    // The discount belongs to the whole line, not to each unit: 2 x 100,00 with 30,00 off plus 1 x
    // 50,00 without discount gives 250,00 - 30,00 = 220,00. COALESCE matters when no line has a
    // discount, as the second SUM would be null and turn the total null.
    janela.vlVenda = Money::fromVariant(Volte(
        QStringLiteral("SELECT SUM(vlItem * qtItem) - SUM(COALESCE(vlDesconto, 0)) AS total FROM qrvItemVenda WHERE idVenda = :v"),
        QStringLiteral("total"), {{QStringLiteral("v"), idVendaAtual()}})).rounded(4);
    janela.idVenda = idVendaAtual();
    if (qrv::ui::dialogos().executaModal(janela) == qrv::ui::mrOk) MontaFaturaVenda();
}

// The total-service plan in grace (plan 46 with its plot defined, a linked plan contract, no other
// plot sale counted): the plot dialog then offers only the branch's grace item.
bool TfrmCadVenda::CarenciaServicoTotal() {
    // These tests need no query, so they come first. The plan contract read further down relies on
    // the null test made here.
    if (QRY.isNull(QStringLiteral("idContrato")) || QRY.isNull(QStringLiteral("idContratoPlano")) ||
        QRY.asInteger(QStringLiteral("idPlanoManutencao")) != 46 || QRY.isNull(QStringLiteral("dtDefinicaoJazigo")))
        return false;
    // Other plot sales of the same contract (this sale excluded).
    const int outras = Volte(QStringLiteral("SELECT COUNT(DISTINCT V.idVenda) AS qt FROM qrvVenda V "
                                            "JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda JOIN qrvItem I ON I.idItem = IV.idItem "
                                            "WHERE I.flJazigo = 1 AND V.idVenda <> :v AND V.idContrato = "
                                            "(SELECT idContrato FROM qrvVenda WHERE idVenda = :v)"),
                             QStringLiteral("qt"), {{QStringLiteral("v"), idVendaAtual()}}, 0)
                           .toInt();
    // This sale is left out of the count because its own plot would otherwise rule out the grace
    // by itself.
    if (outras > 0) return false;
    const QDate hoje = DataServidor().date();
    const QVariant carencia = Volte(QStringLiteral("SELECT SC.dtCarencia FROM cntServicoContrato SC "
                                                   "JOIN cntContrato CC ON CC.idContrato = SC.idContrato "
                                                   "JOIN cntServico S ON S.idServico = SC.idServico "
                                                   "WHERE S.flQuorvanel = 1 AND CC.idContrato = :p"),
                                    QStringLiteral("dtCarencia"),
                                    {{QStringLiteral("p"), QRY.asInteger(QStringLiteral("idContratoPlano"))}});
    // With no grace date found, today's date stands in for it in the test below.
    const QDate dataCarencia = carencia.isNull() ? hoje : qrv::db::Query::normalise(carencia).toDateTime().date();
    // The reference day is three months before the grace date, and today may be up to 89 days on
    // either side of it. A grace date of 10/06/2024 gives 10/03/2024, so the test passes from
    // 12/12/2023 to 07/06/2024; on 08/06/2024 the distance is 90 and the answer is false.
    if (std::abs(dataCarencia.addMonths(-3).daysTo(hoje)) > 89) return false;
    // The check itself tells the user, so each call that ends in true shows this message. Call it
    // once per operation.
    MSG_OK(QStringLiteral("Contrato Com Serviço Total em Carência! Lançar Venda de Jazigo com 50% do Jazigo Imediato."));
    return true;
}

// Works in three steps: fill the dialog from the sale, let the user settle the plan, then store
// the plan and generate the invoices in one transaction. Everything the dialog needs must be set
// before it is run.
void TfrmCadVenda::GeraFaturasDoJazigo() {
    TfrmGeraFaturaEVenda dialogo(this);
    const qint64 venda = idVendaAtual();
    // Compares years only: a sale of December 2023 opened in January 2024 gives false, one of
    // January 2024 opened in December 2024 gives true.
    dialogo.flValorAtual = QRY.asDate(QStringLiteral("dtVenda")).year() >= DataServidor().date().year();
    // The sale's salesman is fixed: shown, not picked again.
    dialogo.idFuncionario = QRY.asInteger(QStringLiteral("idFuncionario"));
    dialogo.edtFuncionario->setText(ui->edtFuncionario->text());
    dialogo.edtFuncionario->setEnabled(false);
    dialogo.btnFuncionario->hide();
    dialogo.idFilial = QRY.asInteger(QStringLiteral("idFilial"));
    dialogo.idVenda = venda;
    // A discount is released only for sales with a contract, as LiberarDescontoVendaClick demands,
    // so other sales skip the query.
    if (!QRY.isNull(QStringLiteral("idContrato"))) {
        qrv::db::Query l(DM->ADOConnection1);
        // Several releases may exist for one sale; the newest counts, and idRegistro decides
        // between two with the same date.
        l.setSql(QStringLiteral("SELECT flPercentual, flLiberaEntrada, prDesconto, vlDesconto FROM qrvLiberaDescontoVenda "
                                "WHERE idVenda = :v ORDER BY dtCadastro DESC, idRegistro DESC LIMIT 1"));
        l.bind(QStringLiteral("v"), venda).open();
        if (!l.isEmpty()) {
            // This flag has to be read before the discount below, because it selects the column. A
            // release of 10 per cent is read from prDesconto, one of 200,00 from vlDesconto.
            dialogo.flPercentual = l.asFlag(QStringLiteral("flPercentual"));
            dialogo.flLiberaEntrada = l.asFlag(QStringLiteral("flLiberaEntrada"));
            dialogo.edtDesconto->SetValor(
                l.asMoney(dialogo.flPercentual ? QStringLiteral("prDesconto") : QStringLiteral("vlDesconto")));
        }
    }
    // May show its own message, which therefore appears before the dialog opens.
    dialogo.flCarenciaServicoTotal = CarenciaServicoTotal();
    if (qrv::ui::dialogos().executaModal(dialogo) != qrv::ui::mrOk) return;

    // An empty date field may still hold the separators of its mask, so the first two characters,
    // the day, decide whether it is blank. A blank or unreadable date becomes a null parameter.
    const auto data = [](const QString& texto) -> QVariant {
        const auto d = texto.left(2).trimmed().isEmpty() ? std::nullopt : qrv::leDataHora(texto);
        return d ? QVariant(*d) : QVariant();
    };
    const int parcelas = dialogo.QtdParcela;
    const Money parcela = dialogo.vlParcela;
    const Money entrada = dialogo.VlEntrada;
    const Money comDesconto = dialogo.vlParcelaComDesconto;
    const bool flEntrada = dialogo.flEntrada;
    auto& con = DM->ADOConnection1;
    // Opened only after the dialog has closed, so no lock is held while the user is typing.
    qrv::db::Transaction transacao(con);
    try {
        // The chosen plan is saved on the sale inside the same transaction, so a failure in the
        // invoices also undoes it.
        qrv::db::StoredProc opcao(con, QStringLiteral("SPUqrvVenda_idParcelamento"));
        opcao.setValue("@idVenda", venda).setValue("@idParcelamento", dialogo.idParcelamento);
        opcao.execProc();
        qrv::db::StoredProc sp(con, QStringLiteral("spGeraFaturaVendaJazigo"));
        // The sale value is rebuilt from the plan: 10 installments of 150,00 plus 500,00 down give
        // 2.000,00. The installment discount is sent as the difference, not as the reduced price:
        // 150,00 with a discounted 135,00 sends 15,00. A zero down payment, a missing discount and
        // the due date of an absent down payment go as null.
        sp.setValue("@idVenda", venda)
            .setValue("@vlVenda", QVariant::fromValue(parcela * parcelas + entrada))
            .setValue("@vlDesconto", QVariant::fromValue(dialogo.vlDesconto))
            .setValue("@idFatura", QVariant())
            .setValue("@comEntrada", flEntrada)
            .setValue("@qtFaturas", parcelas)
            .setValue("@vlEntrada", entrada.isZero() ? QVariant() : QVariant::fromValue(entrada))
            .setValue("@vlParcela", QVariant::fromValue(parcela))
            .setValue("@vlParcelaDesconto", comDesconto > Money() ? QVariant::fromValue(parcela - comDesconto) : QVariant())
            .setValue("@nmLoginConectado", Sessao().nmLogin)
            .setValue("@dtVencimento", data(dialogo.edtVencimento->text()))
            .setValue("@dtVencimentoEntrada", flEntrada ? data(dialogo.edtVencEntrada->text()) : QVariant())
            .setValue("@idFormaPagamento", dialogo.idFormaPagamento());
        sp.execProc();
        // A procedure can refuse with -1 without raising an exception, so both answers are tested
        // as well. They are read after both calls, and the rollback undoes whatever either one
        // wrote.
        if (opcao.retorno() == -1 || sp.retorno() == -1)
            return void(MSG_OK(transacao.rollbackAndTell(QStringLiteral("Erro ao Gerar Venda!"))));
        transacao.commit();
    } catch (const std::exception&) {
        return void(MSG_OK(transacao.rollbackAndTell(QStringLiteral("Erro ao Gerar Venda!"))));
    }
    MSG_OK(QStringLiteral("Fatura Lançada com Sucesso!"));
    // Runs after the commit, so the list shows the invoices as they were stored.
    MontaFaturaVenda();
}
