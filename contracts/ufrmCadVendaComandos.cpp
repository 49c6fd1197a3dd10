// TfrmCadVenda: the toolbar's drop-down menus "Imprimir", "Opções" and "Histórico" with their
// commands, the payment receipt among them. Windows of other subsystems (the booklet print, the order
// windows, the invoice history) are opened by class name through the window registry, their public
// fields written as properties; a command whose window is not built in, or whose routine belongs to a
// later piece, is shown disabled with the hint "Em construção".
#include "contracts/ufrmCadVenda.h"

#include "ui_ufrmCadVenda.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmMensagemJustificativa.h"
#include "records/qrvHistorico.h"
#include "contracts/DocumentosDoContrato.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EmConstrucao.h"
#include "platform/ui/MenusDaBarra.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>

using qrv::ui::ItemDeMenu;
using namespace qrv::janelas;

namespace {


// Opens the window of `classe` modally with its public fields written as properties and the texts of
// its named controls set; released afterwards.
void abrePorNome(const char* classe, const QVariantMap& campos, const QVariantMap& textos = {},
                 std::optional<QPoint> posicao = std::nullopt) {
    const TClasseJanela* c = RegistroDeJanelas::procura(QLatin1String(classe));
    if (!c) return;
    std::unique_ptr<TfrmSimples> janela(c->cria());
    for (auto it = campos.begin(); it != campos.end(); ++it) janela->setProperty(it.key().toUtf8().constData(), it.value());
    for (auto it = textos.begin(); it != textos.end(); ++it) {
        if (auto* e = janela->findChild<QLineEdit*>(it.key())) e->setText(it.value().toString());
        if (auto* l = janela->findChild<QLabel*>(it.key())) l->setText(it.value().toString());
    }
    if (posicao) janela->move(*posicao);
    qrv::ui::dialogos().executaModal(*janela);
}

}  // namespace

bool TfrmCadVenda::JanelaDisponivel(const char* classe) { return RegistroDeJanelas::procura(QLatin1String(classe)); }

void TfrmCadVenda::EmConstrucao(QObject* comando) {
    m_emConstrucao << comando;
    qrv::ui::MarcaEmConstrucao(comando);
}

void TfrmCadVenda::MantemEmConstrucao() {
    // The rights pass at show enables what the user may use; what is not built stays disabled.
    qrv::ui::DesabilitaComandos(m_emConstrucao);
}

void TfrmCadVenda::MontaMenus() {
    const auto botao = [this](const char* nome, const char* texto, QMenu*& menu, const char* nomeDoMenu) {
        menu = qrv::ui::NovoMenu(this, nomeDoMenu);
        connect(menu, &QMenu::aboutToShow, this, qrv::guarded([this] { MenuAberto(); }));
        return qrv::ui::BotaoDeMenu(ToolBar1, nome, texto, menu);
    };
    ToolBar1->addSeparator();
    tbtImprimir = botao("tbtImprimir", "Imprimir", popImprimir, "popImprimir");
    tbtOpcoes = botao("tbtOpcoes", "Opções", popOpcoes, "popOpcoes");
    tbtHistorico = botao("tbtHistorico", "Histórico", PopHistorico, "PopHistorico");
    // "Imprimir" is also the page control's popup menu.
    pgcDados->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pgcDados, &QWidget::customContextMenuRequested, this,
            qrv::guarded([this](const QPoint& p) { popImprimir->popup(pgcDados->mapToGlobal(p)); }));

    const auto liga = [this](QAction* a, const char* classe, void (TfrmCadVenda::*acao)()) {
        if (classe && !JanelaDisponivel(classe)) return EmConstrucao(a);
        connect(a, &QAction::triggered, this, qrv::guarded([this, acao] { (this->*acao)(); }));
    };
    liga(ItemDeMenu(popImprimir, "CarnedeVenda1", "Carnê de Venda", 23020), "TfrmImpCarneVenda", &TfrmCadVenda::CarneDeVendaClick);
    liga(ItemDeMenu(popImprimir, "FichaPedido1", "Ficha Pedido", 23233), "TfrmImpVendaLapide", &TfrmCadVenda::FichaPedidoClick);
    liga(ItemDeMenu(popImprimir, "ReciboPagamento1", "Recibo de Pagamento"), nullptr, &TfrmCadVenda::ReciboPagamentoClick);

    connect(ItemDeMenu(popOpcoes, "AtivarVenda1", "Ativar Venda", 23291), &QAction::triggered, this,
            qrv::guarded([this] { MudaStatus(true); }));
    connect(ItemDeMenu(popOpcoes, "CancelarVenda1", "Cancelar Venda", 23252), &QAction::triggered, this,
            qrv::guarded([this] { MudaStatus(false); }));
    liga(ItemDeMenu(popOpcoes, "GerarPedido1", "Gerar Pedido", 23253), "TfrmIncluirPedidos", &TfrmCadVenda::GerarPedidoClick);
    liga(ItemDeMenu(popOpcoes, "GerarComissaoJazigo1", "Gerar Comissão Jazigo", 23272), nullptr,
         &TfrmCadVenda::GerarComissaoJazigoClick);
    liga(ItemDeMenu(popOpcoes, "LiberarDescontoVenda1", "Liberar Desconto Venda", 23255), nullptr,
         &TfrmCadVenda::LiberarDescontoVendaClick);

    liga(ItemDeMenu(PopHistorico, "HistoricoFatura1", "Fatura"), "TfrmHistoricoFaturaAdm", &TfrmCadVenda::HistoricoFaturaClick);
    MantemEmConstrucao();
}

// Any of the three menus opening: "Ficha Pedido" only for a sale with an item that is not a plot.
void TfrmCadVenda::MenuAberto() {
    if (!VendaCarregada()) return;
    const int produtos = Volte(QStringLiteral("SELECT COUNT(*) AS qt FROM qrvVenda V JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                                              "JOIN qrvItem I ON I.idItem = IV.idItem WHERE V.idVenda = :v AND I.flJazigo = 0"),
                               QStringLiteral("qt"), {{QStringLiteral("v"), idVendaAtual()}}, 0)
                             .toInt();
    findChild<QAction*>(QStringLiteral("FichaPedido1"))->setVisible(produtos > 0);
}

void TfrmCadVenda::MudaStatus(bool ativar) {
    if (!VendaCarregada()) return;
    const int status = QRY.asInteger(QStringLiteral("idStatus"));
    if (ativar && status == 2) return void(MSG_OK(QStringLiteral("Venda Já se Encontra ATIVA"), true));
    if (!ativar && status == 4) return void(MSG_OK(QStringLiteral("Venda Já se Encontra CANCELADA"), true));
    TfrmMensagemJustificativa janela(this);
    janela.setWindowTitle(ativar ? QStringLiteral("REATIVAÇÃO de Venda") : QStringLiteral("Cancelamento de Venda"));
    janela.lblTitulo->setText(ativar ? QStringLiteral("Descreva o motivo da Reativação")
                                     : QStringLiteral("Descreva o motivo do Cancelamento"));
    janela.QtdMinimoLimiteCaractere = 20;
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    const QString motivo = janela.mmoMsg->toPlainText();
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUCancelaVenda"));
    sp.setValue("@idVenda", idVendaAtual()).setValue("@idStatus", ativar ? 2 : 4);
    sp.execProc();
    if (sp.retorno() == -1) {
        MSG_OK(ativar ? QStringLiteral("Tentativa de Reativar Falhou!") : QStringLiteral("Tentativa de Cancelar Falhou!"),
               true);
        return;
    }
    MSG_OK(ativar ? QStringLiteral("Venda Reativada com Sucesso!") : QStringLiteral("Venda Cancelada com Sucesso!"));
    if (QRY.isNull(QStringLiteral("idContrato"))) return;
    qrv::registros::contratos::GravaHistoricoContrato(DM->ADOConnection1, QRY.asInteger(QStringLiteral("idContrato")),
                                           objLocal->idUsuario, false,
                                           ativar ? qrv::registros::contratos::historico::ReativacaoDeVenda(motivo)
                                                  : qrv::registros::contratos::historico::CancelamentoDeVenda(motivo));
}

void TfrmCadVenda::CarneDeVendaClick() {
    if (VendaCarregada()) abrePorNome("TfrmImpCarneVenda", {}, {{QStringLiteral("edtcdVenda"), cdVendaAtual()}});
}

void TfrmCadVenda::FichaPedidoClick() {
    if (VendaCarregada()) abrePorNome("TfrmImpVendaLapide", {{QStringLiteral("idVenda"), QString::number(idVendaAtual())}});
}

void TfrmCadVenda::GerarPedidoClick() {
    if (!VendaCarregada()) return;
    abrePorNome("TfrmIncluirPedidos", {{QStringLiteral("idVenda"), idVendaAtual()},
                                       {QStringLiteral("idContrato"), QRY.asInteger(QStringLiteral("idContrato"))}});
}

void TfrmCadVenda::HistoricoFaturaClick() {
    if (!VendaCarregada()) return;
    const auto fatura = FaturaSelecionada();
    if (!fatura) {
        MSG_OK(QStringLiteral("Selecione a Fatura que Deseja Visualizar o Histórico!"));
        lsvFaturas->clearSelection();
        return;
    }
    abrePorNome("TfrmHistoricoFaturaAdm", {{QStringLiteral("idFaturas"), QString::number(fatura->idFatura)}},
                {{QStringLiteral("lblCodigo"), QStringLiteral("Venda: ") + cdVendaAtual()}}, mapToGlobal(QPoint(15, 15)));
}

// The receipt of the paid invoice chosen on the page "Faturas"; the choice is cleared afterwards,
// whether the receipt was printed or not.
void TfrmCadVenda::ReciboPagamentoClick() {
    if (!VendaCarregada()) return;
    const auto limpaEscolha = qScopeGuard([this] { lsvFaturas->clearSelection(); });
    const auto fatura = FaturaSelecionada();
    if (!fatura) return void(MSG_OK(QStringLiteral("Selecione a Fatura que Deseja Imprimir o Recibo!")));
    // A receipt says the invoice was paid: an open one never gets one, wherever the command came from.
    if (!fatura->Paga) return void(MSG_OK(QStringLiteral("Selecione uma Fatura Paga!")));
    namespace k = qrv::contratos;
    auto dados = k::MontaRecibo(DM->ADOConnection1, k::OrigemDoRecibo::Venda, {fatura->idFatura}, DataServidor().date());
    if (dados->rowCount() == 0)
        return void(MSG_OK(QStringLiteral("A venda não tem comprador cadastrado: informe o comprador em "
                                          "\"Dados do Comprador\" para emitir o recibo."),
                           true));
    objLocal->CarregaRelatorio(k::ArquivoDoRecibo(1), frxRecibo);
    frxRecibo.setDataSet(QStringLiteral("ReciboPagamentoUnico"), dados);
    qrv::report::showPreview(frxRecibo, this);
}

bool TfrmCadVenda::eventFilter(QObject* obj, QEvent* event) {
    // Entering a non-empty list focuses and selects its first row.
    if ((obj == lsvItens || obj == lsvFaturas) && event->type() == QEvent::FocusIn) {
        auto* lista = static_cast<QTreeWidget*>(obj);
        if (lista->topLevelItemCount() > 0 && !lista->currentItem()) {
            lista->setCurrentItem(lista->topLevelItem(0));
            lista->topLevelItem(0)->setSelected(true);
        }
    }
    return TfrmCad_SPMestreDetalhe::eventFilter(obj, event);
}
