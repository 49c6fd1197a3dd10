#pragma once
// "Cadastro de Venda": the register of sales of products, services and plots, a master-detail
// register shown as an MDI child. The buyer is a person of a concession contract (the sale belongs
// to that contract) or a private buyer. Two master pages edit the record ("Dados da Venda" and
// "Dados do Comprador"); the detail pages "Itens/Serviços" and "Faturas" follow.
//
// One class, one source file per concern:
//   ufrmCadVenda.cpp            creation, show, the list query, record load and save, required rules
//   ufrmCadVendaComprador.cpp   buyer kind, contract and person pickers, buyer data, address chain
//   ufrmCadVendaItens.cpp       the items page, item insert with its stock exit, removal, discount
//                               release and plot commission
//   ufrmCadVendaFaturas.cpp     the invoices page, its list and "Gerar Faturas" (plot and product roads)
//   ufrmCadVendaComandos.cpp    the drop-down menus: status changes, prints, history, orders
#include "app/windows/ufrmCad_SPMestreDetalhe.h"
#include "platform/core/Money.h"
#include "platform/report/Report.h"

#include <QMetaType>

#include <QDate>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
namespace Ui {
class FormVenda;
class FormVendaComprador;
}  // namespace Ui

// One row of the invoice list: its invoice, overdue (the server's date after the due date, unpaid)
// and paid (a payment date).
struct TFaturaVenda {
    int idFatura = 0;
    bool Vencida = false;
    bool Paga = false;
};
Q_DECLARE_METATYPE(TFaturaVenda)

class TfrmCadVenda : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadVenda(QWidget* parent = nullptr);
    ~TfrmCadVenda() override;

    // ---- The sale being edited (0 = none) ----
    int idContrato = 0;
    int idPessoa = 0;
    int idLogradouro = 0;
    int idFuncionario = 0;
    int idParcelamento = 0;
    bool flPessoaFisica = true;

    QToolButton* tbtImprimir = nullptr;
    QToolButton* tbtOpcoes = nullptr;
    QToolButton* tbtHistorico = nullptr;
    QMenu* popImprimir = nullptr;
    QMenu* popOpcoes = nullptr;
    QMenu* PopHistorico = nullptr;

    // ---- The detail pages ----
    QWidget* tbsItens = nullptr;
    QTreeWidget* lsvItens = nullptr;
    QPushButton* btnIncluiObs = nullptr;
    QPushButton* btnExcluiObs = nullptr;
    QWidget* tsfaturas = nullptr;
    QTreeWidget* lsvFaturas = nullptr;
    QCheckBox* chkFaturasAbertas = nullptr;
    QCheckBox* chkMarcarTodos = nullptr;
    QPushButton* btnGerarFaturas = nullptr;
    QPushButton* btnGerarLink = nullptr;

    // The payment receipt as last shown ("Recibo de Pagamento", data set "ReciboPagamentoUnico").
    qrv::report::Report frxRecibo;

    // A sale is loaded: the list query is open on a row.
    bool VendaCarregada() const;
    // The current sale's key and number (0 without a sale).
    qint64 idVendaAtual() const;
    QString cdVendaAtual() const;

protected:
    void FormShow() override;
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void tbtIncluiClick() override;
    void tbtGravaClick() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    // ---- ufrmCadVenda.cpp ----
    void PassaValores(qrv::db::StoredProc& sp);
    bool VerificaCamposObrigatorios();
    bool Recusa(QWidget* pagina, QWidget* campo, const QString& mensagem);
    void MostraStatus(const QString& nome, bool ativo);
    void MostraStatusAdimplencia(const QString& nome, const QString& cor);
    void MontaFilial();
    void MontaBanco();

    // ---- ufrmCadVendaComprador.cpp ----
    void LigaComprador();
    void rdgConcessionarioClick();
    void btnContratoClick();
    void BtnPessoaFisicaClick();
    void BtnPessoaJuridicaClick();
    void btnFuncionarioClick();
    bool Falecida(int pessoa);
    void MostraPaginaDoComprador(bool fisica);
    void RetornaPessoaFisica();
    void RetornaPessoaJuridica();
    void MontaEstado();
    void MontaCidades();
    void MontaBairros();
    void MontaLogradouros();
    void LogradouroEscolhido();
    void PosicionaLogradouro(int logradouro);

    // ---- ufrmCadVendaItens.cpp ----
    void MontaPaginaItens();
    void MontaItensVenda();
    void btnIncluiObsClick();
    void btnExcluiObsClick();
    void LiberarDescontoVendaClick();
    void GerarComissaoJazigoClick();

    // ---- ufrmCadVendaFaturas.cpp ----
    void MontaPaginaFaturas();
    void MontaFaturaVenda();
    void btnGerarFaturasClick();
    void GeraFaturasDoJazigo();
    void GeraFaturasDosProdutos();
    bool CarenciaServicoTotal();
    // The selected invoice row's object, nullopt without a selection.
    std::optional<TFaturaVenda> FaturaSelecionada() const;

    // ---- ufrmCadVendaComandos.cpp ----
    void MontaMenus();
    void MenuAberto();
    void MudaStatus(bool ativar);
    void CarneDeVendaClick();
    void FichaPedidoClick();
    void GerarPedidoClick();
    void HistoricoFaturaClick();
    void ReciboPagamentoClick();
    // Creates the window of another subsystem by its class name (nullptr when it is not built in).
    static bool JanelaDisponivel(const char* classe);
    void EmConstrucao(QObject* comando);
    void MantemEmConstrucao();

    std::unique_ptr<Ui::FormVenda> ui;
    std::unique_ptr<Ui::FormVendaComprador> uiComprador;
    QList<QObject*> m_emConstrucao;
};
