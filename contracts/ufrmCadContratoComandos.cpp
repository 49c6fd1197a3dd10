// TfrmCadContrato: the detail pages and the toolbar's drop-down menus with their commands. The
// messages, the contract's history, the transfer of the concession, its term and the extrajudicial
// notice open from here; every other command belongs to a later piece of the window and is shown
// disabled with the hint "Em construção" (its right's code already set).
#include "contracts/ufrmCadContrato.h"

#include "contracts/AberturaDoLinkDePagamento.h"
#include "contracts/ufrmCadMensagem.h"
#include "contracts/ufrmHistoricoContrato.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EmConstrucao.h"
#include "platform/ui/MenusDaBarra.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using qrv::ui::ItemDeMenu;

namespace {

// One row of the command tables, shared by page buttons and menu items. The code goes to the
// control as its tag or to ItemDeMenu. It is 0 for separators and for the two payment-link items.
struct Botao {
    const char* nome;  // nullptr: a separator of the menu
    const char* texto;
    int codigo;
};

// A detail page: its buttons in a row, and its context menu's items when it has one (opened by the
// page's own button when the menu is named; the menu's own operation code, when it has one, rules the
// whole menu).
struct Pagina {
    const char* nome;
    const char* titulo;
    // A page with neither buttons nor menu items takes the satellite branch of
    // MontaPaginasDeDetalhe, so leaving both lists empty is a choice with consequences.
    std::vector<Botao> botoes;
    std::vector<Botao> menu;
    // When this stays null on a page that has a menu, the menu is named "pop" followed by the
    // page's name.
    const char* nomeDoMenu = nullptr;
    int codigoDoMenu = 0;
};

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Row order is the order in which the pages are added. The object names are also keys:
// findChild and LigaLinkDePagamento look commands up by them, so renaming one here must be matched
// where it is compared.
const std::vector<Pagina>& paginas() {
    static const std::vector<Pagina> p = {
        {"tbsDependentes", "Dependentes",
         {{"btnIncluirDependente", "&Incluir", 102031006},
          {"btnAlterarDependente", "&Alterar", 102031007},
          {"btnExcluirDependente", "&Excluir (Del)", 102031008},
          {"btnSubstituirDependente", "Su&bstituir", 102031009}},
         {}},
        {"tbsFaturaJazigo", "Faturas Jazigo",
         {{"btnGeraVenda", "Lançar Venda de Jazigo", 21020}},
         {{"GerarLinkPagamento1", "Gerar Link Pagamento", 0},
          {nullptr, nullptr, 0},
          {"AlterarVencimentoFaturasJazigo1", "Alterar Vencimento Faturas", 23230},
          {nullptr, nullptr, 0},
          {"GerarBoletos1", "Gerar Boletos", 107030000},
          {"CancelarBoletoJazigo1", "Cancelar Boleto", 107030000},
          {nullptr, nullptr, 0},
          {"CancelarDebitoAutomaticoJazigo1", "Cancelar Débito Automático", 23292},
          {"CancelarRecorrenciaJazigo1", "Cancelar Recorrência", 23293},
          {nullptr, nullptr, 0},
          {"InserirFaturadeJazigo1", "Inserir Fatura de Jazigo", 23301}},
         "popOpcoesFatura",
         23301},
        {"tbsFaturasManutencao", "Parc. Manutenção",
         {{"btnLancarFaturas", "Lançar Faturas", 23238}},
         {{"MenuItem1", "Gerar Link Pagamento", 0},
          {nullptr, nullptr, 0},
          {"AlterarVencimentoFaturas1", "Alterar Vencimento Faturas", 23230},
          {nullptr, nullptr, 0},
          {"CancelarDebitoAutomatico1", "Cancelar Débito Automático", 23292},
          {"CancelarRecorrencia1", "Cancelar Recorrência", 23293},
          {nullptr, nullptr, 0},
          {"GerarBoleto1", "Gerar Boleto", 107020000},
          {"CancelarBoleto1", "Cancelar Boleto", 107020000},
          {nullptr, nullptr, 0},
          {"IncluirParcelasNoCarne1", "Incluir parcelas no carnê", 23299}},
         "popOpcoesFatCarne"},
        {"TabSheet1", "Procuradores", {}, {}},
        {"tsAluguel", "Empréstimo - Jaz/Gav", {}, {}},
        {"TabSheet3", "Observações", {}, {}},
        {"tsHistoFalecido", "Hist. Falecidos", {}, {}},
        {"tbsOutrosDados", "Outros Dados",
         {{"btnAtivarContrato", "Ativar Contrato", 23289},
          {"btnCancelarContrato", "Cancelar Contrato", 23290},
          {"btnRemover", "Excluir Desconto", 23314}},
         {}},
        {"tsAnexos", "Anexos", {}, {}},
    };
    return p;
}

// The page's widget for AdicionaPagina: named and titled, with its buttons.
struct FormDaPagina {
    // A reference and not a copy: the row belongs to the static table, which outlives this
    // short-lived form.
    const Pagina& pagina;
    void setupUi(QWidget* w) const {
        w->setObjectName(QLatin1String(pagina.nome));
        w->setWindowTitle(QString::fromUtf8(pagina.titulo));
        // The widget leaves here without a layout, which AvisoEmConstrucao allows for by creating
        // one.
        if (pagina.botoes.empty()) return;  // a satellite page lays itself out
        auto* layout = new QVBoxLayout(w);
        auto* linha = new QHBoxLayout();
        for (const Botao& b : pagina.botoes) {
            auto* botao = new QPushButton(QString::fromUtf8(b.texto), w);
            botao->setObjectName(QLatin1String(b.nome));
            // In a dialog an auto-default button could be pressed by Enter typed in another field,
            // so that is switched off.
            botao->setAutoDefault(false);
            qrv::ui::setTag(botao, b.codigo);
            linha->addWidget(botao);
        }
        // The stretch takes the spare width, so the buttons stay together at the left.
        linha->addStretch();
        layout->addLayout(linha);
    }
};

// The "Em construção" notice filling a page whose routines are not built yet.
void AvisoEmConstrucao(QWidget* pagina) {
    auto* aviso = new QLabel(qrv::ui::kEmConstrucao, pagina);
    // The name derives from the page's, so setupUi must have named the page first: "tsAnexos"
    // gives "tsAnexosAviso".
    aviso->setObjectName(pagina->objectName() + QStringLiteral("Aviso"));
    aviso->setAlignment(Qt::AlignCenter);
    // A page with buttons already has the layout made by setupUi, and the notice goes below its
    // row. A page without one gets its layout here.
    if (!pagina->layout()) new QVBoxLayout(pagina);
    // The cast is unchecked and holds because setupUi and the line above both create a
    // QVBoxLayout. A page that reaches this point with a grid or form layout would break it. The
    // stretch of 1 gives the notice the height left over.
    static_cast<QBoxLayout*>(pagina->layout())->addWidget(aviso, 1);
}


}  // namespace

// Marks the command and also remembers it, because the mark alone would not survive a later pass
// that enables controls by the user's rights. It takes a QObject since both buttons and menu
// actions are passed in.
void TfrmCadContrato::EmConstrucao(QObject* comando) {
    m_emConstrucao << comando;
    qrv::ui::MarcaEmConstrucao(comando);
}

void TfrmCadContrato::MantemEmConstrucao() {
    // The rights pass at show enables what the user may use; what is not built stays disabled.
    qrv::ui::DesabilitaComandos(m_emConstrucao);
}

// Turns each table row into a page, then wires its commands. For "tbsFaturaJazigo" that means one
// button and a menu of eleven entries, four of them separators, so seven actions. Each command is
// offered to the Liga... methods in turn, and one that none of them accepts goes to EmConstrucao.
// To make a command work, have one of those methods recognise it and return true; the table needs
// no change.
void TfrmCadContrato::MontaPaginasDeDetalhe() {
    for (const Pagina& p : paginas()) {
        FormDaPagina form{p};
        QWidget* pagina = AdicionaPagina(form);
        if (p.botoes.empty() && p.menu.empty()) {
            // The satellite pages build their own controls; a page not built yet keeps its notice.
            if (!MontaPaginaSatelite(pagina)) AvisoEmConstrucao(pagina);
            continue;
        }
        // The result is used twice: false puts the notice on the page, and true later hands the
        // menu to MenuDaPaginaDeFaturas instead of the plain context menu.
        const bool faturas = MontaPaginaDeFaturas(pagina);
        if (!faturas) AvisoEmConstrucao(pagina);
        for (const Botao& b : p.botoes) {
            // The button was created by setupUi under this same name, so the lookup works only
            // after AdicionaPagina. The pointer is used below without a null check.
            QPushButton* botao = pagina->findChild<QPushButton*>(QLatin1String(b.nome));
            // The order matters little to the result but the short circuit does: once a method
            // returns true the next is not asked, so a button gets one owner.
            if (!LigaComandoDeFaturas(botao) && !LigaVendaJazigo(botao)) EmConstrucao(botao);
        }
        if (p.menu.empty()) continue;
        auto* menu = new QMenu(pagina);
        menu->setObjectName(p.nomeDoMenu ? QLatin1String(p.nomeDoMenu) : QStringLiteral("pop") + QLatin1String(p.nome));
        menu->setToolTipsVisible(true);
        qrv::ui::setTag(menu, p.codigoDoMenu);
        for (const Botao& b : p.menu) {
            // Tested before ItemDeMenu, because a separator's text is null as well as its name.
            if (!b.nome) {
                menu->addSeparator();
                continue;
            }
            QAction* a = ItemDeMenu(menu, b.nome, b.texto, b.codigo);
            // The payment link can be refused even for its own two items, when the link is not
            // available; they then end up disabled like the unbuilt ones.
            if (!LigaComandoDeFaturas(a) && !LigaLinkDePagamento(a)) EmConstrucao(a);
        }
        // An invoice page opens the menu in its own way, so the custom context menu set up below
        // must not be added to it too.
        if (faturas) {
            MenuDaPaginaDeFaturas(pagina, menu);
            continue;
        }
        pagina->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is a child of the page, and the page is the sender, so both captured pointers
        // are alive whenever the signal arrives. The point comes in page coordinates and popup
        // wants screen coordinates, hence mapToGlobal.
        connect(pagina, &QWidget::customContextMenuRequested, this,
                qrv::guarded([pagina, menu](const QPoint& p) { menu->popup(pagina->mapToGlobal(p)); }));
    }
    // Connected after the loop, so tab changes caused by adding pages do not reach the handlers.
    // With no current tab the index is -1 and the handler receives a null widget.
    connect(pgcDados, &QTabWidget::currentChanged, this,
            qrv::guarded([this](int indice) { PaginaSateliteMostrada(pgcDados->widget(indice)); }));
    // Qt calls the slots in the order they were connected, so the satellite handler runs before
    // this one for the same tab change.
    connect(pgcDados, &QTabWidget::currentChanged, this,
            qrv::guarded([this](int indice) { PaginaDeFaturasMostrada(pgcDados->widget(indice)); }));
    // Closes the build with one pass over the commands collected in the loop.
    MantemEmConstrucao();
}

// Creates the three drop-down buttons first, since every item below is added to a menu those calls
// create. Items that share an operation code are ruled by the same right, so changing a code here
// affects its siblings as well.
void TfrmCadContrato::MontaMenus() {
    // The menu parameter is a reference to the member pointer: the lambda fills popOpcoes,
    // popImprimir or PopHistorico and then passes the new menu to its button.
    const auto botao = [this](const char* nome, const char* texto, QMenu*& menu, const char* nomeDoMenu) {
        menu = qrv::ui::NovoMenu(this, nomeDoMenu);
        return qrv::ui::BotaoDeMenu(ToolBar1, nome, texto, menu);
    };
    ToolBar1->addSeparator();
    tbtOpcoes = botao("tbtOpcoes", "Opções", popOpcoes, "popOpcoes");
    tbtImprimir = botao("tbtImprimir", "Imprimir", popImprimir, "popImprimir");
    tbtHistorico = botao("tbtHistorico", "Histórico", PopHistorico, "PopHistorico");

    connect(ItemDeMenu(popOpcoes, "Mensagens1", "Mensagens"), &QAction::triggered, this,
            qrv::guarded([this] { MensagensClick(); }));
    connect(ItemDeMenu(popOpcoes, "DistratodeContrato1", "Distrato de Contrato", 23237), &QAction::triggered, this,
            qrv::guarded([this] { DistratodeContrato1Click(); }));
    QMenu* transferencia = popOpcoes->addMenu(QStringLiteral("Transferência de Concessão"));
    transferencia->setObjectName(QStringLiteral("TransferenciadeConcessao1"));
    transferencia->setToolTipsVisible(true);
    // A submenu appears in its parent through its menuAction, so the code is set on that action.
    // It is the same 23256 as its two items, which keeps the entry and its contents under one
    // right.
    qrv::ui::setTag(transferencia->menuAction(), 23256);
    // Both kinds of transfer go through one method; true stands for "Em Vida" and false for "Pós
    // Morte".
    connect(ItemDeMenu(transferencia, "EmVida1", "Em Vida", 23256), &QAction::triggered, this,
            qrv::guarded([this] { TransferenciaDeConcessao(true); }));
    connect(ItemDeMenu(transferencia, "PosMorte1", "Pós Morte", 23256), &QAction::triggered, this,
            qrv::guarded([this] { TransferenciaDeConcessao(false); }));
    popOpcoes->addSeparator();
    connect(ItemDeMenu(popOpcoes, "LiberarParcelaUnica1", "Liberar Parcela Única(Após 31/01)"), &QAction::triggered, this,
            qrv::guarded([this] { ParcelUnicaClick(); }));
    connect(ItemDeMenu(popOpcoes, "LiberarDescontoVendaJazigo1", "Liberar Desconto Venda Jazigo", 23255), &QAction::triggered,
            this, qrv::guarded([this] { LiberarDescontoVendaJazigo1Click(); }));
    connect(ItemDeMenu(popOpcoes, "LiberarVencimentoEntrada1", "Liberar Vencimento Entrada", 23255), &QAction::triggered, this,
            qrv::guarded([this] { LiberarVencimentoEntrada1Click(); }));
    connect(ItemDeMenu(popOpcoes, "LiberarLancamentoManutencao1", "Liberar Lançamento Manutenação Sem Definição", 23302),
            &QAction::triggered, this, qrv::guarded([this] { LiberarLanamentoManutenaoSemDefinio1Click(); }));
    QMenu* migracao = popOpcoes->addMenu(QStringLiteral("Migração (Plano 121)"));
    migracao->setObjectName(QStringLiteral("MigracaoPlano1211"));
    migracao->setToolTipsVisible(true);
    // Tagged as the transfer submenu is, on the entry the user sees in the parent menu.
    qrv::ui::setTag(migracao->menuAction(), 23259);
    // The argument gives the direction: 1 from private to associate, 2 from associate to private.
    connect(ItemDeMenu(migracao, "ParticularAssociado1", "Particular  P/ Associado", 23259), &QAction::triggered, this,
            qrv::guarded([this] { MigracaoPromocional(1); }));
    connect(ItemDeMenu(migracao, "AssociadoParticular1", "Associado P/ Particular", 23259), &QAction::triggered, this,
            qrv::guarded([this] { MigracaoPromocional(2); }));

    connect(ItemDeMenu(popImprimir, "Contrato2", "Contrato", 23000), &QAction::triggered, this,
            qrv::guarded([this] { impContratoClick(); }));
    connect(ItemDeMenu(popImprimir, "Regulamento1", "Regulamento", 23050), &QAction::triggered, this,
            qrv::guarded([this] { Regulamento1Click(); }));
    connect(ItemDeMenu(popImprimir, "Procuracao1", "Procuração"), &QAction::triggered, this,
            qrv::guarded([this] { mniProcuraoClick(); }));
    connect(ItemDeMenu(popImprimir, "TermodeTransferencia1", "Termo de Transferência de Concessão", 23257),
            &QAction::triggered, this, qrv::guarded([this] { TermoDeTransferenciaClick(); }));
    connect(ItemDeMenu(popImprimir, "DeclaracaodeConcessao1", "Declaração de Concessão de Jazigo", 23258), &QAction::triggered,
            this, qrv::guarded([this] { DeclaraodeConcessodeJazigo1Click(); }));
    connect(ItemDeMenu(popImprimir, "CarnedeManutencao1", "Carnê de Manutenção", 23010), &QAction::triggered, this, qrv::guarded([this] { impCarneClick(); }));
    connect(ItemDeMenu(popImprimir, "CarnedeVenda1", "Carnê de Venda", 23020), &QAction::triggered, this, qrv::guarded([this] { CarndeVenda1Click(); }));
    connect(ItemDeMenu(popImprimir, "RecibodePagamento1", "Recibo de Pagamento"), &QAction::triggered, this,
            qrv::guarded([this] { RecibodePagamento1Click(); }));
    // This code also rules the boleto items of the plot invoices' menu, and the next item shares
    // 107020000 with those of the maintenance page, so one right covers both places.
    connect(ItemDeMenu(popImprimir, "BoletodeVenda1", "Boleto de Venda", 107030000), &QAction::triggered, this,
            qrv::guarded([this] { BoletodeVenda1Click(); }));
    connect(ItemDeMenu(popImprimir, "BoletodeManutencao1", "Boleto de Manutenção", 107020000), &QAction::triggered, this,
            qrv::guarded([this] { BoletodeManuteno1Click(); }));
    connect(ItemDeMenu(popImprimir, "NotificaoExtrajudicial1", "Notificação Extrajudicial"), &QAction::triggered, this,
            qrv::guarded([this] { NotificaoExtrajudicial1Click(); }));

    connect(ItemDeMenu(PopHistorico, "HistoricoContrato1", "Contrato"), &QAction::triggered, this,
            qrv::guarded([this] { HistoricoContratoClick(); }));
    connect(ItemDeMenu(PopHistorico, "HistoricoEventos1", "Eventos"), &QAction::triggered, this,
            qrv::guarded([this] { Eventos1Click(); }));
    connect(ItemDeMenu(PopHistorico, "HistoricoFatura1", "Fatura"), &QAction::triggered, this,
            qrv::guarded([this] { Fatura1Click(); }));
    MantemEmConstrucao();
}

// "Gerar Link Pagamento" of either invoice list: the payment-link e-mail of the contract's maintenance
// (MenuItem1) or plot-sale (GerarLinkPagamento1) installments.
bool TfrmCadContrato::LigaLinkDePagamento(QAction* comando) {
    // Decided once, while wiring, and captured by value, so the click does not depend on the
    // action's name any more.
    const bool manutencao = comando->objectName() == QLatin1String("MenuItem1");
    // Any other name, such as "GerarBoleto1", is refused without asking whether the link is
    // available. "GerarLinkPagamento1" passes the name test with manutencao false, and then
    // availability decides.
    if ((!manutencao && comando->objectName() != QLatin1String("GerarLinkPagamento1")) ||
        !qrv::contratos::LinkDePagamentoDisponivel())
        return false;
    // The contract is checked and read at each click and not while wiring, so the command can be
    // connected before a contract is on screen and follows the one shown later.
    connect(comando, &QAction::triggered, this, qrv::guarded([this, manutencao] {
        if (ExigeContrato()) qrv::contratos::AbreLinkDePagamentoDoContrato(ContratoDasPaginas(), manutencao);
    }));
    return true;
}

void TfrmCadContrato::MensagensClick() {
    if (!ExigeContrato()) return;
    // The window lives on the stack for the length of the modal run. Its contract must be set
    // before executaModal, and the result is not used.
    TfrmCadMensagem janela;
    janela.idContrato = ContratoDasPaginas();
    qrv::ui::dialogos().executaModal(janela);
}

void TfrmCadContrato::HistoricoContratoClick() {
    if (!ExigeContrato()) return;
    // Same sequence as MensagensClick: require a contract, pass its key, then run the window
    // modally.
    TfrmHistoricoContrato janela;
    janela.idContrato = ContratoDasPaginas();
    qrv::ui::dialogos().executaModal(janela);
}
