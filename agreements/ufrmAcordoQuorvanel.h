#pragma once
// "Cadastro de Acordo": a debt agreement on the open maintenance-fee invoices of one contract. The
// clerk picks the contract, ticks invoices, may lower their interest and fine, spreads them over
// monthly installments from a first due date (ArranjoDoAcordo), chooses a payment form and saves
// (GravacaoDoAcordoManutencao); with a "BOLETO" form every included invoice gets a slip of the own
// Bradesco account after the save. "Imprimir" prints the booklet or the slips of the agreement
// saved last here.
#include "agreements/ArranjoDoAcordo.h"
#include "app/windows/ufrmSimples.h"
#include "platform/core/Money.h"

#include <memory>

class QLineEdit;
class QTreeWidgetItem;
namespace Ui { class TfrmAcordoQuorvanel; }

class TfrmAcordoQuorvanel : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAcordoQuorvanel(QWidget* parent = nullptr);
    ~TfrmAcordoQuorvanel() override;

    // The invoice list's columns.
    static constexpr int nColReferencia = 0, nColVencimento = 1, nColValor = 2, nColJuros = 3, nColMulta = 4,
                         nColTotal = 5, nColNossoNumero = 6, nColIdBoleto = 7, ncolSelecionado = 8;

    int idContrato = 0;
    int idStatusAnterior = 0;
    int idEmpresa = 0, idFilial = 0, idLogradouro = 0;
    QString nnEndereco;
    bool PessoaFisica = true;
    QString cpfCNPJBoleto;
    qrv::Money vlSelecionado, vlJuros, vlMulta, vlNegociar, vlMedio;
    int qtdFaturaSelecionada = 0;
    int QtdFaturasAcordo = 0;
    int idAcordo = 0;

    // The contract choice ("&Outro Contrato"); also run when the window opens.
    void OutroContrato();

protected:
    void FormShow() override;

private:
    void MontaCombos();
    void MontaFormaPagamento();
    void CarregaContrato(int contrato, bool permiteAcordo);
    void MontaFaturas();
    void HabilitaControles(bool habilita);
    void LimpaCampos();
    void CalculaValorSelecionado();
    void MontaVisualizacao();
    void MostraArranjo();
    void IncluirParcela();
    void Gravar();
    void Imprimir();
    void EditarJurosMulta();
    // "Remover Todos as Multas" / "Remover todos os Juros": `coluna` becomes 0,00 on every row and
    // the total the value plus the `mantida` column.
    void ZeraColuna(int coluna, int mantida);
    void MarcaIntervalo();
    void VisualizaSintetico();
    void QtParcelasMudou();
    void TerceirosClick();
    void ValorAtualizadoClick();
    // The date typed in `edit` when valid and not before the first day of the login date's month;
    // otherwise `invalida` (error icon when `erroNaInvalida`) or `antes` is shown, the edit focused
    // and an invalid date returned.
    QDate DataNaCompetencia(QLineEdit* edit, const QString& invalida, bool erroNaInvalida, const QString& antes);
    // The ticked rows, top to bottom.
    QList<QTreeWidgetItem*> Marcadas() const;

    std::unique_ptr<Ui::TfrmAcordoQuorvanel> ui;
    QList<qrv::acordos::LinhaDoArranjo> m_arranjo;
    QString m_nmTitular;
    bool m_contratoValido = false;
    bool m_recalculando = false;
};
