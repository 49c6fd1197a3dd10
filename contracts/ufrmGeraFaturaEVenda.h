#pragma once
// "Gerar Venda com Faturas": prepares the sale of a plot with its installment plan (the plot item of
// the branch, the payment form, one of the item's installment options, an optional entry, the
// released discount, the salesman and an optional referrer). It writes nothing: on OK the opener
// reads the chosen values back and writes the sale. The arithmetic is CalculoDaVendaJazigo.
#include "app/windows/ufrmSimples.h"
#include "contracts/CalculoDaVendaJazigo.h"
#include "platform/core/Money.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QToolButton;
class TFloatEdt;
namespace Ui {
class TfrmGeraFaturaEVenda;
}

class TfrmGeraFaturaEVenda : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmGeraFaturaEVenda(QWidget* parent = nullptr);
    ~TfrmGeraFaturaEVenda() override;

    // ---- Written by the opener before the show ----
    int idFilial = 0;                      // branch whose plot items are offered
    qint64 idVenda = 0;                    // a sale whose items limit the offered items (0 = none)
    bool flPercentual = false;             // the released discount (edtDesconto) is a percentage
    bool flLiberaEntrada = false;          // the entry due date may be edited
    bool flCarenciaServicoTotal = false;   // only the total-service plot item is offered
    bool flValorAtual = true;              // current values of the options (else the old ones)

    // ---- Read back by the opener on OK ----
    int idItem = 0;
    int idParcelamento = 0;
    int QtdParcela = 0;
    qrv::Money vlParcela;
    qrv::Money vlParcelaComDesconto;
    qrv::Money VlEntrada;
    bool flEntrada = false;
    qrv::Money vlDesconto;                 // the chosen option's discount
    qrv::Money vlComissao;
    int idFuncionario = 0;
    int idFormaPagamento() const;

    QLineEdit* edtVenda;
    QComboBox* cbbForma;
    QComboBox* cbbItem;
    QLineEdit* edtFuncionario;
    QToolButton* btnFuncionario;
    TFloatEdt* edtDesconto;
    QLineEdit* edtVencimento;
    QRadioButton* rbEntradaF;
    TFloatEdt* edtVlEntradaFixa;
    QRadioButton* rbEntradaP;
    TFloatEdt* edtVlEntrada;
    QLineEdit* edtVencEntrada;
    QCheckBox* chkIndicacao;
    QLineEdit* edtCPFIndicador;
    QLineEdit* edtNomeIndicador;
    QTreeWidget* lsvParcelas;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;

private:
    void MontaFormas();
    void MontaItens();
    // Item or payment form changed: the options read again, the list rebuilt and recomputed.
    void OpcoesMudaram();
    void CarregaOpcoes();
    void MontaLista();
    void RecalculaParcelas();
    void MostraLinhas();
    void EscolheLinha(int indice);
    void rbEntradaFClick();
    void rbEntradaPClick();
    void EntradaFixaMudou();
    void EntradaPersonalizadaMudou();
    void btnFuncionarioClick();
    void chkIndicacaoClick();
    void edtCPFIndicadorExit();
    void btnGravarClick();
    // "Personalizada" left: its edit read-only, the entry due date back to today and disabled.
    void DesmarcaPersonalizada();
    void HabilitaVencEntrada(bool habilita);
    qrv::Money EntradaPersonalizada() const;
    int LinhaSelecionada() const;

    std::unique_ptr<Ui::TfrmGeraFaturaEVenda> ui;
    qrv::contratos::CalculoDaVendaJazigo m_calculo;
    int indexSelecionado = -1;
    bool m_montando = false;   // the list is being rebuilt: row changes are not the user's choice
    QDate m_hoje;
};
