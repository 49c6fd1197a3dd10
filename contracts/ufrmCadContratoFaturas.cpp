// TfrmCadContrato: the invoice pages — "Faturas Jazigo" (the invoices of the contract's plot sales,
// chosen by sale) and "Parc. Manutenção" (the installments of the contract's yearly booklets,
// chosen by booklet) — with their filters, "Marcar / Desmarcar Todos", the "Opções de fatura"
// menus and the row colours; and the discount releases listed on "Outros Dados". The commands that
// write are ufrmCadContratoCarne.cpp; the slips and debits ufrmCadContratoCobrancas.cpp.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "contracts/ChavesDoContrato.h"
#include "contracts/FaturaJazigo.h"
#include "contracts/ListasDeFaturas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/SqlFunctions.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds the invoice pages and the discount list, connects their commands, and loads their rows
// from the database as pages are shown and filters change. Both invoice lists share the helpers
// below, which fix one layout: 14 visible columns, then hidden columns holding the keys of each
// row. PaginaDeFaturasMostrada is the entry on page change; it resets the filters when the
// contract has changed, refills the combo boxes, and the Monta methods read those controls to
// build the query. Both invoice pages must be built before either is shown, since the filter reset
// touches the check boxes of both.
const QString kDicaVencidas = QStringLiteral("As faturas Vencidas aparecem com o texto vermelho");
const QString kSemCarne = QStringLiteral("--SEM CARNÊ--");
const QString kEscolhaVenda = QStringLiteral("--ESCOLHA UMA VENDA");
// The plan that includes every service, whose grace window decides the plot-sale button.
using qrv::contratos::kPlanoServicoTotal;

// The 14 visible columns of both lists; the hidden keys follow them.
QStringList Colunas(const QString& valor) {
    // The order is shared with the texts in LinhaDeFatura and with the column numbers set in the
    // two MontaFaturas methods: 5 is the due date, 6 the payment date, 7 the amount paid. Only the
    // heading of column 1 differs between the lists. Moving a heading means moving its text and
    // numbers as well.
    return {QStringLiteral("Referência"), valor, QStringLiteral("vl. Juros"), QStringLiteral("vl. Multa"),
            QStringLiteral("vl. Total"), QStringLiteral("Vencimento"), QStringLiteral("Pagamento"),
            QStringLiteral("Valor Pago"), QStringLiteral("Usuário"), QStringLiteral("Filial Baixa"),
            QStringLiteral("Nosso Número"), QStringLiteral("Banco"), QStringLiteral("Débito Aut."),
            QStringLiteral("Cartão")};
}
// Has to equal the number of headings in Colunas and of texts in LinhaDeFatura. The hidden keys
// are written from this column on, so a fifteenth visible column added without raising it would be
// overwritten by the first key.
constexpr int kColunasVisiveis = 14;

// Entering a list that has rows selects its first row.
class SelecionaPrimeiro : public QObject {
public:
    using QObject::QObject;
    // The cast holds because the filter is installed only on the QTreeWidget made in
    // ListaDeFaturas. An existing selection is left alone, so coming back to the list does not
    // lose the user's row. Returning false lets the list go on to handle the focus event itself.
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            auto* l = static_cast<QTreeWidget*>(obj);
            if (l->topLevelItemCount() > 0 && l->selectedItems().isEmpty()) l->setCurrentItem(l->topLevelItem(0));
        }
        return false;
    }
};

QTreeWidget* ListaDeFaturas(QWidget* pai, const char* nome, const QString& valor, int ocultas) {
    auto* l = new QTreeWidget(pai);
    l->setObjectName(QLatin1String(nome));
    QStringList cab = Colunas(valor);
    // Each empty heading adds a column, because setHeaderLabels takes the column count from the
    // list. With 6 hidden keys there are 20 columns, 0 to 19, and the loop further down hides 14
    // to 19.
    for (int i = 0; i < ocultas; ++i) cab << QString();
    l->setHeaderLabels(cab);
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setToolTip(kDicaVencidas);
    l->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int i = 0; i < kColunasVisiveis; ++i) l->setColumnWidth(i, i == 0 ? 90 : 95);
    for (int i = kColunasVisiveis; i < cab.size(); ++i) l->setColumnHidden(i, true);
    // The list is the filter's parent and so deletes it; nothing else has to keep the pointer.
    l->installEventFilter(new SelecionaPrimeiro(l));
    return l;
}

QString Dinheiro(const QVariant& v) { return ISNULL_Float_ToStr(v, QStringLiteral("%f"), QString()); }
// Dates come back as the driver keeps them (text on SQLite).
QString Data(const QVariant& v, const char* formato) {
    // A null date gives an empty text. MontaFaturasManutencao depends on this: it takes an empty
    // payment column as the sign of an open invoice.
    return v.isNull() ? QString() : ISNULL_DateTime_ToStr(qrv::db::sqlDateTime(v), QLatin1String(formato), QString());
}
QString Chave(const qrv::db::Query& q, const char* campo) {
    // Passes the raw value and not asInteger, so that a null key reaches the conversion still as a
    // null.
    return ISNULL_Integer_ToStr(q.value(QLatin1String(campo)), QString());
}

// Columns 0 to 13 of a row, the same in both lists.
QTreeWidgetItem* LinhaDeFatura(QTreeWidget* lista, const qrv::db::Query& q) {
    // Building the item with the list as parent appends it at once, so the rows keep the order of
    // the query.
    auto* item = new QTreeWidgetItem(lista);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    // The invoice key goes in as 64 bits under a data role, apart from the visible reference text
    // of the same column. Reading it back as a plain int could cut a large key.
    item->setData(0, qrv::ui::kPapelDaChave, QVariant::fromValue<qint64>(q.asLargeInt(QStringLiteral("idFatura"))));
    // A text's position here is its column. The debit account gets its prefix only when there is
    // one: account 123 shows as "C/C 123", while a blank one leaves the cell empty and not with a
    // lone prefix.
    const QStringList textos = {
        q.asString(QStringLiteral("cdReferencia")).trimmed(),
        Dinheiro(q.value(QStringLiteral("vlFatura"))),
        Dinheiro(q.value(QStringLiteral("vlJuros"))),
        Dinheiro(q.value(QStringLiteral("vlMulta"))),
        Dinheiro(q.value(QStringLiteral("vlTotal"))),
        Data(q.value(QStringLiteral("dtVencimento")), "dd/MM/yyyy"),
        Data(q.value(QStringLiteral("dtPago")), "dd/MM/yyyy hh:mm"),
        Dinheiro(q.value(QStringLiteral("vlPago"))),
        q.asString(QStringLiteral("Usuario")).trimmed(),
        q.asString(QStringLiteral("Filial")).trimmed(),
        q.asString(QStringLiteral("nnNossoNumero")).trimmed(),
        q.asString(QStringLiteral("Banco")).trimmed(),
        q.asString(QStringLiteral("ContaDebito")).trimmed().isEmpty()
            ? QString()
            : QStringLiteral("C/C ") + q.asString(QStringLiteral("ContaDebito")).trimmed(),
        q.asString(QStringLiteral("cdCartao")).trimmed(),
    };
    for (int i = 0; i < textos.size(); ++i) item->setText(i, textos[i]);
    // Columns 1 to 4 hold the invoice value, interest, fine and total; column 7, the amount paid,
    // is aligned the same way just after.
    for (int i = 1; i <= 4; ++i) item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(7, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// After a list is filled: when a row came back without interest (an overdue open invoice whose
// rates are not set), the rule's message says so.
void AvisaSemTaxas(bool semTaxas, qrv::acordos::TipoJurosMulta tipo) {
    if (!semTaxas) return;
    // Callers gather the missing interest of all rows into one flag and call this after the loop,
    // so the user gets at most one message per load and not one per row. An empty answer means
    // there is nothing to tell.
    const QString aviso = qrv::contratos::TaxasNaoCadastradas(DM->ADOConnection1, tipo);
    if (!aviso.isEmpty()) MSG_OK(aviso, true);
}

// Red is only put on, never taken off: each load clears the list and creates new items, so a row
// that is no longer overdue starts without it.
void Pinta(QTreeWidgetItem* item, bool vencida) {
    if (!vencida) return;
    for (int i = 0; i < kColunasVisiveis; ++i) item->setForeground(i, Qt::red);
}

// Acts on the rows now in the list. Rows created by a later load start unticked, whatever the
// "all" check box shows.
void MarcaTodos(QTreeWidget* lista, bool marca) {
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        lista->topLevelItem(i)->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked);
}

QCheckBox* Caixa(QWidget* pai, const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QLabel* Contador(QWidget* pai, const char* nome) {
    auto* l = new QLabel(QStringLiteral("Qtd: 0"), pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

}  // namespace

// ---- Building the pages ----------------------------------------------------------------------------

bool TfrmCadContrato::MontaPaginaDeFaturas(QWidget* pagina) {
    // The page's object name decides what is built, and false tells the caller that the page is
    // none of these three. The page must already have a QVBoxLayout, since the cast does not check
    // it and the new widgets are added to it.
    const QString nome = pagina->objectName();
    auto* layout = static_cast<QVBoxLayout*>(pagina->layout());
    if (nome == QLatin1String("tbsFaturaJazigo")) {
        auto* titulo = new QLabel(QStringLiteral("Vendas de Jazigo deste contrato (Nº Venda | Data Venda | Status Adimplência)"), pagina);
        cmbVendaJazigo = new QComboBox(pagina);
        cmbVendaJazigo->setObjectName(QStringLiteral("cmbVendaJazigo"));
        titulo->setBuddy(cmbVendaJazigo);
        ChbFaturasAbertas = Caixa(pagina, "ChbFaturasAbertas", "Exibir Apenas Faturas Abertas");
        ChbFaturasAbertas->setChecked(true);
        chkMarcarTodosJazigo = Caixa(pagina, "chkMarcarTodosJazigo", "Marcar / Desmarcar Todos");
        btnOpcoesFaturaJazigo = new QPushButton(QStringLiteral("Opções de fatura"), pagina);
        btnOpcoesFaturaJazigo->setObjectName(QStringLiteral("btnOpcoesFaturaJazigo"));
        btnOpcoesFaturaJazigo->setAutoDefault(false);
        lblCountFaturasJazigo = Contador(pagina, "lblCountFaturasJazigo");
        lsvFaturasJazigo = ListaDeFaturas(pagina, "lsvFaturasJazigo", QStringLiteral("Valor Origem"), 6);
        auto* linha = new QHBoxLayout();
        linha->addWidget(ChbFaturasAbertas);
        linha->addWidget(chkMarcarTodosJazigo);
        linha->addStretch();
        linha->addWidget(lblCountFaturasJazigo);
        linha->addWidget(btnOpcoesFaturaJazigo);
        layout->addWidget(titulo);
        layout->addWidget(cmbVendaJazigo);
        layout->addLayout(linha);
        layout->addWidget(lsvFaturasJazigo, 1);
        // `activated` and `clicked` are emitted for the user's action and not when code calls
        // setCurrentIndex or setChecked. The methods that refill the combo or reset the filters
        // can therefore run without starting a query for each change. Using currentIndexChanged or
        // toggled here would lose that.
        connect(cmbVendaJazigo, &QComboBox::activated, this, qrv::guarded([this] { cmbVendaJazigoChange(); }));
        connect(ChbFaturasAbertas, &QCheckBox::clicked, this, qrv::guarded([this] { MontaFaturasJazigo(); }));
        connect(chkMarcarTodosJazigo, &QCheckBox::clicked, this,
                qrv::guarded([this](bool marca) { MarcaTodos(lsvFaturasJazigo, marca); }));
        return true;
    }
    if (nome == QLatin1String("tbsFaturasManutencao")) {
        auto* titulo = new QLabel(QStringLiteral("Carnês Lançados"), pagina);
        cbbCarnes = new QComboBox(pagina);
        cbbCarnes->setObjectName(QStringLiteral("cbbCarnes"));
        cbbCarnes->setMinimumWidth(160);
        titulo->setBuddy(cbbCarnes);
        chkAbertasManutencao = Caixa(pagina, "chkAbertasManutencao", "Exibir Apenas Faturas Abertas");
        chkMarcarTodosManutencao = Caixa(pagina, "chkMarcarTodosManutencao", "Marcar / Desmarcar Todos");
        btnOpcoesFaturaManutencao = new QPushButton(QStringLiteral("Opções de fatura"), pagina);
        btnOpcoesFaturaManutencao->setObjectName(QStringLiteral("btnOpcoesFaturaManutencao"));
        btnOpcoesFaturaManutencao->setAutoDefault(false);
        lblCountFaturasManutencao = Contador(pagina, "lblCountFaturasManutencao");
        // Five hidden keys against the six of the plot-sale list, which also keeps the sale. The
        // same key therefore sits one column earlier here: idBoleto is column 14 in this list and
        // 15 in the other.
        lsvFaturasManutencao = ListaDeFaturas(pagina, "lsvFaturasManutencao", QStringLiteral("Valor"), 5);
        auto* linha = new QHBoxLayout();
        linha->addWidget(titulo);
        linha->addWidget(cbbCarnes);
        linha->addWidget(chkAbertasManutencao);
        linha->addWidget(chkMarcarTodosManutencao);
        linha->addStretch();
        linha->addWidget(lblCountFaturasManutencao);
        linha->addWidget(btnOpcoesFaturaManutencao);
        layout->addLayout(linha);
        layout->addWidget(lsvFaturasManutencao, 1);
        connect(cbbCarnes, &QComboBox::activated, this, qrv::guarded([this] { MontaFaturasManutencao(); }));
        connect(chkAbertasManutencao, &QCheckBox::clicked, this, qrv::guarded([this] { MontaFaturasManutencao(); }));
        connect(chkMarcarTodosManutencao, &QCheckBox::clicked, this,
                qrv::guarded([this](bool marca) { MarcaTodos(lsvFaturasManutencao, marca); }));
        return true;
    }
    if (nome == QLatin1String("tbsOutrosDados")) {
        auto* grupo = new QGroupBox(QStringLiteral("Descontos Aplicados"), pagina);
        grupo->setObjectName(QStringLiteral("gbDescontos"));
        lvDescontos = new QTreeWidget(grupo);
        lvDescontos->setObjectName(QStringLiteral("lvDescontos"));
        lvDescontos->setHeaderLabels({QStringLiteral("Usuário"), QStringLiteral("Data"), QStringLiteral("Tipo"),
                                      QStringLiteral("Valor")});
        lvDescontos->setRootIsDecorated(false);
        lvDescontos->setAllColumnsShowFocus(true);
        lvDescontos->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lvDescontos->setSelectionMode(QAbstractItemView::SingleSelection);
        lvDescontos->header()->setSectionsClickable(false);
        lvDescontos->setColumnWidth(0, 160);
        lvDescontos->setColumnWidth(1, 130);
        lvDescontos->setColumnWidth(2, 120);
        (new QVBoxLayout(grupo))->addWidget(lvDescontos);
        layout->addWidget(grupo, 1);
        return true;
    }
    return false;
}

// Ties a menu action or button to its handler by object name and returns false for a name it does
// not know, which leaves the command unconnected here.
bool TfrmCadContrato::LigaComandoDeFaturas(QObject* comando) {
    const QString nome = comando->objectName();
    // Returns true so that each line below can connect and answer in one statement. The slot
    // copies the member pointer and does not refer to locals, as it runs long after this method
    // has returned. A command that is not a QAction is taken to be a QPushButton without a check,
    // so other kinds of object must not be passed under these names.
    const auto liga = [&](void (TfrmCadContrato::*acao)()) {
        const auto slot = qrv::guarded([this, acao] { (this->*acao)(); });
        if (auto* a = qobject_cast<QAction*>(comando))
            connect(a, &QAction::triggered, this, slot);
        else
            connect(static_cast<QPushButton*>(comando), &QPushButton::clicked, this, slot);
        return true;
    };
    if (nome == QLatin1String("btnLancarFaturas")) return liga(&TfrmCadContrato::btnLancarFaturasClick);
    if (nome == QLatin1String("InserirFaturadeJazigo1")) return liga(&TfrmCadContrato::N11Click);
    if (nome == QLatin1String("AlterarVencimentoFaturasJazigo1")) return liga(&TfrmCadContrato::AlterarVencimentoFaturas1Click);
    if (nome == QLatin1String("AlterarVencimentoFaturas1")) return liga(&TfrmCadContrato::MenuItem3Click);
    if (nome == QLatin1String("IncluirParcelasNoCarne1")) return liga(&TfrmCadContrato::IncluirParcelasNoCarneClick);
    // Object names and handler names do not run in step: GerarBoletos1 runs GerarBoleto1Click,
    // while GerarBoleto1 runs GerarBoleto2Click. The cancel commands below differ in the same way,
    // with the plot-sale command carrying "Jazigo" in its object name. Go by this table and not by
    // likeness of names.
    if (nome == QLatin1String("GerarBoletos1")) return liga(&TfrmCadContrato::GerarBoleto1Click);
    if (nome == QLatin1String("GerarBoleto1")) return liga(&TfrmCadContrato::GerarBoleto2Click);
    if (nome == QLatin1String("CancelarBoletoJazigo1")) return liga(&TfrmCadContrato::CancelarBoleto1Click);
    if (nome == QLatin1String("CancelarBoleto1")) return liga(&TfrmCadContrato::CancelarBoleto2Click);
    if (nome == QLatin1String("CancelarDebitoAutomaticoJazigo1")) return liga(&TfrmCadContrato::CancelarDbitoAutomtico1Click);
    if (nome == QLatin1String("CancelarDebitoAutomatico1")) return liga(&TfrmCadContrato::MenuItem8Click);
    if (nome == QLatin1String("CancelarRecorrenciaJazigo1")) return liga(&TfrmCadContrato::CancelarRecorrncia1Click);
    if (nome == QLatin1String("CancelarRecorrencia1")) return liga(&TfrmCadContrato::MenuItem10Click);
    if (nome == QLatin1String("btnRemover")) return liga(&TfrmCadContrato::btnRemoverClick);
    return false;
}

// Needs the page to have been built, as the button must exist. A page with a name other than
// tbsFaturaJazigo is handled as the maintenance page. The menu pointer is also kept in the field
// that belongs to the page.
void TfrmCadContrato::MenuDaPaginaDeFaturas(QWidget* pagina, QMenu* menu) {
    const bool jazigo = pagina->objectName() == QLatin1String("tbsFaturaJazigo");
    QPushButton* botao = jazigo ? btnOpcoesFaturaJazigo : btnOpcoesFaturaManutencao;
    (jazigo ? popOpcoesFatura : popOpcoesFatCarne) = menu;
    // The button only opens the menu: it answers to the menu's own right.
    qrv::ui::setTag(botao, qrv::ui::tag(menu));
    // The menu drops from the button's lower left corner.
    connect(botao, &QPushButton::clicked, this,
            qrv::guarded([botao, menu] { menu->popup(botao->mapToGlobal(QPoint(0, botao->height()))); }));
}

// Does nothing for a null page or for one that is not listed here, so it can be called on each
// change of page.
void TfrmCadContrato::PaginaDeFaturasMostrada(QWidget* pagina) {
    if (!pagina) return;
    const QString nome = pagina->objectName();
    if (nome == QLatin1String("tbsFaturaJazigo")) tbsFaturaJazigoShow();
    else if (nome == QLatin1String("tbsFaturasManutencao")) tbsFaturasManutencaoShow();
    else if (nome == QLatin1String("tbsOutrosDados")) MontaDescontosContrato();
}

// ---- Page show -------------------------------------------------------------------------------------

// The filters start as a new contract's: open invoices only on the plot-sale page, all of them on
// the maintenance page (the register's clearing of its fields leaves every check box unticked).
void TfrmCadContrato::FiltrosDoContrato() {
    // Coming back to a page of the same contract keeps the filters the user has set. A different
    // key resets both pages at once, whichever is shown first, and the key is stored so that the
    // second page does not reset them again.
    if (idContratoDasFaturas == ContratoDasPaginas()) return;
    idContratoDasFaturas = ContratoDasPaginas();
    ChbFaturasAbertas->setChecked(true);
    chkAbertasManutencao->setChecked(false);
}

// FiltrosDoContrato comes first so that the check boxes already belong to this contract. After the
// sales are loaded, the rest decides whether the button btnGeraVenda is offered, which concerns
// only contracts on the total-service plan with a plot date set.
void TfrmCadContrato::tbsFaturaJazigoShow() {
    FiltrosDoContrato();
    // Kept in a field because MontaFaturasJazigo compares due dates with it, and that method also
    // runs from a combo or check box, without a new page show.
    Hoje = DataServidor().date();
    if (ContratoCarregado()) {
        MontaVendasJazigo();
    } else {
        lsvFaturasJazigo->clear();
    }
    // Lowered before the early returns, so that it is true only if this showing of the page gets
    // through every test below, and not left over from another contract.
    flCarenciaServicoTotal = false;
    if (CbbChave(ui->cbbPlano) != kPlanoServicoTotal || !ContratoCarregado() || QRY.isNull(QStringLiteral("dtDefinicaoJazigo")))
        return;
    // The plan contract's number is bound as a number: an empty or non-numeric entry finds none.
    bool numero = false;
    const int cdContratoPlano = ui->edtContratoPlano->text().trimmed().toInt(&numero);
    QDateTime carencia;
    if (numero) {
        qrv::db::Query q(DM->ADOConnection1);
        q.setSql(QStringLiteral("SELECT SC.dtCarencia FROM cntServicoContrato SC "
                                "INNER JOIN cntContrato C ON C.idContrato = SC.idContrato "
                                "INNER JOIN cntServico S ON S.idServico = SC.idServico "
                                "WHERE S.flQuorvanel = 1 AND C.cdContrato = :cd"));
        q.bind(QStringLiteral("cd"), cdContratoPlano).open();
        if (!q.isEmpty() && !q.isNull(QStringLiteral("dtCarencia"))) carencia = q.asDateTime(QStringLiteral("dtCarencia"));
    }
    const QDateTime agora = DataServidor();
    if (!carencia.isValid()) carencia = agora;
    QWidget* botao = findChild<QWidget*>(QStringLiteral("btnGeraVenda"));
    // The distance is counted from three months before the grace date. For a grace date of 1
    // September that day is 1 June: on 11 June the distance is 10 days, so the button appears and
    // the flag is raised; on 1 October it is 122 days, so the button is hidden and the method
    // ends.
    if (qAbs(carencia.addMonths(-3).daysTo(agora)) >= 90) {
        if (botao) botao->setVisible(false);
        return;
    }
    if (botao) botao->setVisible(true);
    flCarenciaServicoTotal = true;
    MSG_OK(QStringLiteral("Contrato Com Serviço Total em Carência! Lançar Venda de Jazigo com 50% do Jazigo Imediato."));
}

// The booklets must be loaded before the invoices, because MontaFaturasManutencao takes its filter
// from the entry selected in cbbCarnes. In the other order it would query with the booklet of the
// previous contract.
void TfrmCadContrato::tbsFaturasManutencaoShow() {
    FiltrosDoContrato();
    MontaCarneContrato();
    if (ContratoCarregado())
        MontaFaturasManutencao();
    else
        lsvFaturasManutencao->clear();
}

// Index 0 is the prompt and -1 an empty box. Both clear the rows and the counter together, without
// a query.
void TfrmCadContrato::cmbVendaJazigoChange() {
    if (cmbVendaJazigo->currentIndex() <= 0) {
        lsvFaturasJazigo->clear();
        lblCountFaturasJazigo->setText(QStringLiteral("Qtd: 0"));
        return;
    }
    MontaFaturasJazigo();
}

// ---- The lists -------------------------------------------------------------------------------------

int TfrmCadContrato::CarneEscolhido() const { return cbbCarnes ? CbbChave(cbbCarnes) : 0; }

void TfrmCadContrato::MontaFaturasManutencao() {
    // These numbers leave out the first column, so the real column is the number plus 1: payment 5
    // is column 6, and idBoleto 13 is column 14, the first hidden one. Code that reads a cell
    // through them has to add the 1. They must follow any change to Colunas or to the hidden keys
    // below.
    ncoldtVencimentoMan = 4, ncoldtPagoMan = 5, ncolNossoNumeroMan = 9, ncolIdBoletoMan = 13, ncolidDebitoMan = 14,
    ncolIdRecorrenciaMan = 15, ncolIDBancoBoletoMan = 16, ncolIdBancoDebitoMan = 17;
    lsvFaturasManutencao->clear();
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(qrv::contratos::SqlFaturasManutencao(chkAbertasManutencao->isChecked()));
    q.bind(QStringLiteral("contrato"), ContratoDasPaginas()).bind(QStringLiteral("carne"), CarneEscolhido());
    // Called after the parameters are bound and before the query is opened, so the statement has
    // been handed over even if opening it fails.
    objLocal->SalvaTextoSQL(q, QStringLiteral("MontaFaturasManutencao.SQL"));
    q.open();
    const QDateTime agora = DataServidor();
    bool semTaxas = false;
    for (; !q.eof(); q.next()) {
        semTaxas = semTaxas || q.isNull(QStringLiteral("vlJuros"));
        QTreeWidgetItem* item = LinhaDeFatura(lsvFaturasManutencao, q);
        const QStringList ocultas = {Chave(q, "idBoleto"), Chave(q, "idDebito"), Chave(q, "idRecorrencia"),
                                     Chave(q, "idBancoBoleto"), Chave(q, "idBancoDebito")};
        for (int i = 0; i < ocultas.size(); ++i) item->setText(kColunasVisiveis + i, ocultas[i]);
        // ncoldtPagoMan + 1 is column 6, the payment date that LinhaDeFatura has just written. A
        // paid invoice has text there and keeps its normal colour however late it is.
        Pinta(item, agora > q.asDateTime(QStringLiteral("dtVencimento")) && item->text(ncoldtPagoMan + 1).isEmpty());
    }
    lblCountFaturasManutencao->setText(QStringLiteral("Qtd: %1").arg(q.recordCount()));
    AvisaSemTaxas(semTaxas, qrv::acordos::TipoJurosMulta::Manutencao);
}

// Fills the list for the chosen sale and also sets the payer fields used for the slips. It reads
// Hoje, so tbsFaturaJazigoShow must have run before.
void TfrmCadContrato::MontaFaturasJazigo() {
    // Same rule as in the maintenance list, real column = number + 1, but the sale key takes
    // column 14. So idBoleto 14 is column 15 and idBancoDebito 18 is column 19, the last one. The
    // order has to match the hidden keys written in the loop.
    ncoldtVencimentoJaz = 4, ncoldtPagoJaz = 5, ncolNossoNumeroJaz = 9, ncolIdBoletoJaz = 14, ncolidDebitoJaz = 15,
    ncolIdRecorrenciaJaz = 16, ncolIDBancoBoletoJaz = 17, ncolIdBancoDebitoJaz = 18;
    lsvFaturasJazigo->clear();
    const qint64 venda = cmbVendaJazigo->currentData().toLongLong();  // a sale key is 64-bit
    qrv::db::Query q(DM->ADOConnection1);
    // The builder is told whether a sale is chosen, and the bind below repeats the same test; the
    // two must agree, or the statement and its parameters would not match. With the prompt
    // selected, a click on the check box arrives here with key 0 and queries by contract without a
    // sale.
    q.setSql(qrv::contratos::SqlFaturasJazigo(ChbFaturasAbertas->isChecked(), venda > 0));
    q.bind(QStringLiteral("contrato"), ContratoDasPaginas());
    if (venda > 0) q.bind(QStringLiteral("venda"), venda);
    objLocal->SalvaTextoSQL(q, QStringLiteral("MontaFaturasJazigo.SQL"));
    q.open();
    bool semTaxas = false;
    for (; !q.eof(); q.next()) {
        semTaxas = semTaxas || q.isNull(QStringLiteral("vlJuros"));
        // The row carries the invoice twice: as formatted text for display and as this typed
        // record under its own data role. Reading amounts and dates from the record avoids parsing
        // them back from the cells.
        TFaturaJazigo f;
        f.idFatura = q.asLargeInt(QStringLiteral("idFatura"));
        f.vlFatura = q.asMoney(QStringLiteral("vlFatura"));
        f.dtVencimento = q.asDateTime(QStringLiteral("dtVencimento"));
        // When the column is null, dtPago stays an invalid date, which the colour test below reads
        // as not paid.
        if (!q.isNull(QStringLiteral("dtPago"))) f.dtPago = q.asDateTime(QStringLiteral("dtPago"));
        f.vlPago = q.asMoney(QStringLiteral("vlPago"));
        f.vlDesconto = q.asMoney(QStringLiteral("vlDesconto"));
        f.nnNossoNumero = q.asString(QStringLiteral("nnNossoNumero")).trimmed();
        f.idBoleto = q.asInteger(QStringLiteral("idBoleto"));
        f.idDebito = q.asInteger(QStringLiteral("idDebito"));
        f.idRecorrencia = q.asInteger(QStringLiteral("idRecorrencia"));
        f.idBancoBoleto = q.asInteger(QStringLiteral("idBancoBoleto"));
        f.idBancoDebito = q.asInteger(QStringLiteral("idBancoDebito"));
        QTreeWidgetItem* item = LinhaDeFatura(lsvFaturasJazigo, q);
        item->setData(0, qrv::contratos::kPapelDaFatura, QVariant::fromValue(f));
        const QStringList ocultas = {Chave(q, "idVenda"), Chave(q, "idBoleto"), Chave(q, "idDebito"),
                                     Chave(q, "idRecorrencia"), Chave(q, "idBancoBoleto"), Chave(q, "idBancoDebito")};
        for (int i = 0; i < ocultas.size(); ++i) item->setText(kColunasVisiveis + i, ocultas[i]);
        // Only the dates are compared, without the time: an unpaid invoice due on the 10th keeps
        // its normal colour all that day and turns red on the 11th.
        Pinta(item, Hoje > f.dtVencimento.date() && !f.dtPago.isValid());
        // The payer of the plot-sale slips: the buyer of the sale of the last row.
        cdCEPBoleto = q.asString(QStringLiteral("cdCEP"));
        cdCPF_CNPJBOleto = q.asString(QStringLiteral("cdCPF_cdCNPJ"));
        nmPessoaBoleto = q.asString(QStringLiteral("nmPessoa"));
        nnEnderecoBoleto = q.asString(QStringLiteral("nnEndereco")).trimmed();
        idLogradouroBoleto = q.asInteger(QStringLiteral("idLogradouro"));
        idFilialBoleto = q.asInteger(QStringLiteral("idFilial"));
        flPessoaFisicaBoleto = q.asInteger(QStringLiteral("flPessoaFisica")) != 0;
    }
    lblCountFaturasJazigo->setText(QStringLiteral("Qtd: %1").arg(q.recordCount()));
    AvisaSemTaxas(semTaxas, qrv::acordos::TipoJurosMulta::Venda);
}

// Loads the sales, oldest first, and goes back to the prompt, so the user chooses again after each
// page show. An entry reads like "123  |  05/03/2024  |  " followed by the status name. The outer
// join keeps a sale that has no status.
void TfrmCadContrato::MontaVendasJazigo() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT V.idVenda, V.cdVenda, V.dtVenda, S.nmStatusAdimplencia FROM vwqrvVendaJazigo V "
                            "LEFT JOIN cntStatusAdimplencia S ON S.idStatusAdimplencia = V.idStatusAdimplencia "
                            "WHERE V.idContrato = :c ORDER BY V.dtVenda, V.idVenda"));
    q.bind(QStringLiteral("c"), ContratoDasPaginas()).open();
    // Keeps the combo silent until the method returns, through the clearing, the filling and the
    // reset to the prompt. The query is already open by then, so if opening throws, the old
    // entries are still there.
    const QSignalBlocker bloqueio(cmbVendaJazigo);
    cmbVendaJazigo->clear();
    cmbVendaJazigo->addItem(kEscolhaVenda, 0);
    for (; !q.eof(); q.next()) {
        const QString texto = q.asString(QStringLiteral("cdVenda")).trimmed() + QStringLiteral("  |  ") +
                              Data(q.value(QStringLiteral("dtVenda")), "dd/MM/yyyy") + QStringLiteral("  |  ") +
                              q.asString(QStringLiteral("nmStatusAdimplencia")).trimmed();
        cmbVendaJazigo->addItem(texto, q.asLargeInt(QStringLiteral("idVenda")));
    }
    cmbVendaJazigo->setCurrentIndex(0);
}

// Puts the booklets in with the newest year first. A contract without any gets a single entry with
// key 0, so that the box tells the user so and is not simply blank.
void TfrmCadContrato::MontaCarneContrato() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idCarne, nnAnoCompetencia FROM qrvCarne WHERE idContrato = :c "
                            "ORDER BY nnAnoCompetencia DESC"));
    q.bind(QStringLiteral("c"), ContratoDasPaginas()).open();
    if (q.isEmpty()) {
        const QSignalBlocker bloqueio(cbbCarnes);
        cbbCarnes->clear();
        cbbCarnes->addItem(kSemCarne, 0);
        cbbCarnes->setCurrentIndex(0);
        return;
    }
    // Reached only when the query has rows; it is handed over open, with the key and the caption
    // column named.
    MontaCbb(QString(), QStringLiteral("idCarne"), QStringLiteral("nnAnoCompetencia"), cbbCarnes, q, true);
}

void TfrmCadContrato::MontaDescontosContrato() {
    lvDescontos->clear();
    qrv::db::Query q(DM->ADOConnection1);
    // The entry flag is tested before the percentage flag in both CASE expressions, so type and
    // value stay in step. With flLiberaEntrada 0, flPercentual 1 and prDesconto 10 the row is
    // PORCENTAGEM with 10; with flLiberaEntrada 1 it is ENTRADA and the value is null, whatever
    // the other columns hold. Newest releases come first, and idRegistro settles equal dates.
    q.setSql(QStringLiteral(
        "SELECT L.idRegistro, U.nmLogin, L.dtCadastro, "
        "CASE WHEN L.flLiberaEntrada = 1 THEN 'ENTRADA' WHEN L.flPercentual = 1 THEN 'PORCENTAGEM' ELSE 'VALOR' END AS dsTipo, "
        "CASE WHEN L.flLiberaEntrada = 1 THEN NULL WHEN L.flPercentual = 1 THEN L.prDesconto ELSE L.vlDesconto END AS Valor "
        "FROM qrvLiberaDescontoVenda L INNER JOIN vwUsuario U ON L.idUsuarioCadastro = U.idUsuario "
        "WHERE L.idContrato = :c ORDER BY L.dtCadastro DESC, L.idRegistro DESC"));
    q.bind(QStringLiteral("c"), ContratoDasPaginas()).open();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lvDescontos);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idRegistro")));
        item->setText(0, q.asString(QStringLiteral("nmLogin")).trimmed());
        item->setText(1, Data(q.value(QStringLiteral("dtCadastro")), "dd/MM/yyyy hh:mm"));
        item->setText(2, q.asString(QStringLiteral("dsTipo")).trimmed());
        item->setText(3, Dinheiro(q.value(QStringLiteral("Valor"))).trimmed());
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}
