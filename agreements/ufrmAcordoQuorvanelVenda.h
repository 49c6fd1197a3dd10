#pragma once
// TfrmAcordoQuorvanelVenda: "Cadastro de Acordo - Vendas". Replaces the open installments of a plot
// or item sale by a new series under one of five kinds (AcordoDeVenda.h): the sale is picked in
// billing's locator, the installments are listed with interest and fine, ticked (all of them for the
// redemption and migration kinds), the amount and installments worked out and previewed, and "Gravar"
// saves it all in one transaction; the slips follow the commit. "Imprimir" prints the last agreement
// saved here: its slips, or the sale booklet.
#include "agreements/AcordoDeVenda.h"
#include "app/windows/ufrmSimples.h"

#include <QButtonGroup>
#include <memory>

namespace Ui { class TfrmAcordoQuorvanelVenda; }
class QTreeWidgetItem;

class TfrmAcordoQuorvanelVenda : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAcordoQuorvanelVenda(QWidget* parent = nullptr);
    ~TfrmAcordoQuorvanelVenda() override;

    // Sub-item indexes of the installment list.
    static constexpr int nColVencimento = 0;
    static constexpr int nColValor = 1;
    static constexpr int nColJuros = 2;
    static constexpr int nColMulta = 3;
    static constexpr int nColTotal = 4;
    static constexpr int nColIdBoleto = 6;

    // The window's state, as the save and the prints read it.
    int idContrato = 0;
    int idVenda = 0;
    int idStatusAnterior = 0;
    int idTipoFatura = 12;
    int IdadeTempoDivida = 0;
    std::optional<int> nnTempoMinimo, nnTempoMaximo;
    qrv::Money vlPago, vlSelecionado, vlMulta, vlJuros;
    // Interest and fine of the ticked installments as their totals carry them: each total rounded
    // once, so this may be a cent away from vlJuros + vlMulta.
    qrv::Money vlEncargos;
    int qtdFaturaSelecionada = 0;
    int idAcordo = 0;
    QString cpfCNPJBoleto;
    QString nnEndereco;
    bool PessoaFisica = true;
    int idLogradouro = 0;
    int idEmpresa = 0;
    int idFilial = 0;
    int idItem = 0;
    int QtdFaturasAcordo = 0;

    // The actions, as their buttons run them.
    void btnContratoClick();
    void btnIncluirParcelaClick();
    void btnBtnGravarClick();
    void btnImprimeClick();

protected:
    void FormShow() override;

private:
    void MontaFormaPagamento();
    void MontaFuncionario();
    void MontaGerente();
    void MontaUsuarioTerceirizado();
    void MontaInformacoesCliente();
    void MontaFaturas(bool SomenteAVencer);
    void CalculaValorSelecionado();
    void CalculaParcela();
    void MontaVisualizacao();
    void HabilitaComponentes(bool Habilita);
    void LimpaCampos();
    bool VerificaCPF_CNPJ();
    void GravaAcordo();

    qrv::acordos::TipoAcordoVenda TipoEscolhido() const;
    bool TipoFoiEscolhido() const;
    void rgTipoAcordoClick();
    void RecusaTipo(const QString& texto);
    void MarcaTodas(bool marcar);
    void chkMarcarDesmarcarTodasClick();
    void lsvParcelasDblClick();
    void chkEntradaClick();
    void chkTerceirizadaClick();
    void ValoresManuais();
    bool ConfereTetos();
    // The interest and fine the amount to negotiate carries: vlEncargos while the interest and fine
    // edits hold the priced sums, what the clerk typed once either is lowered.
    qrv::Money Encargos() const;
    bool FormaDePagamentoComBoleto() const;
    qrv::acordos::PlanoDoAcordo PlanoAtual() const;
    // Some installment of the series would be of zero or less.
    bool ParcelaSemValor() const;
    QList<QTreeWidgetItem*> ParcelasMarcadas() const;

    std::unique_ptr<Ui::TfrmAcordoQuorvanelVenda> ui;
    QButtonGroup m_tipos;
    bool m_montando = false;
    // The last agreement saved here was charged by slips: "Imprimir" prints them.
    bool m_ultimoAcordoComBoleto = false;
};
