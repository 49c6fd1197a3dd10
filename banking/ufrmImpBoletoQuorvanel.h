#pragma once
// The slip windows of one sale ("Imprimir Boleto de Venda do Quorvanel") and of one contract's yearly
// booklet ("Imprimir Boleto de Manutenção do Quorvanel"): the same layout, buttons and steps, told
// apart by a table of differences (DiferencasDoBoleto) and by what each lists. The clerk picks the sale
// or contract (the picker opens on show), ticks open installments and generates their slips
// (LoteDeBoletos: the checks and one slip per installment by the bank's route), cancels the ticked
// slips by their bank's name, or prints the ticked installments' slips (ImpressaoDeBoleto). A slip
// whose online registration never finished is shown in red; printing it offers to register it again
// at the bank or to cancel it.
//
// The contract register uses a window it never shows to print its own ticked invoices: it sets
// objLocal->Coringa (so no picker opens), calls MontaQryImpressaoBradesco and Visualizar, releases the
// window and clears Coringa.
#include "app/windows/ufrmSimples.h"
#include "banking/ImpressaoDeBoleto.h"
#include "banking/LoteDeBoletos.h"
#include "platform/report/Report.h"

#include <QList>
#include <QStringList>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace Ui {
class TfrmImpBoletoQuorvanel;
}
namespace qrv::db {
class Query;
}

namespace qrv::boleto {

// Where the twins differ, besides what they list.
struct DiferencasDoBoleto {
    const char* titulo;           // the window's caption
    const char* classeDoPicker;   // the picker opened by class name (the shell's locators)
    const char* textoDoLocalizar;
    qrv::boleto::OrigemDoBoleto origem;  // what the print goes through
    qrv::boleto::DonoDoDocumento dono;   // whose document the payer check names
    const char* semFilial;        // the branch check's message
    const char* sucesso;          // all slips generated
    QStringList exportacoes;      // the exports the preview offers
};

}  // namespace qrv::boleto

class TfrmImpBoletoQuorvanel : public TfrmSimples {
    Q_OBJECT
public:
    ~TfrmImpBoletoQuorvanel() override;

    // The print rows of the invoices whose keys `idFaturas` lists, separated by commas.
    void MontaQryImpressaoBradesco(const QString& idFaturas);
    // The slips of those rows in the preview ("Aplicacao" set; the delivery protocol, with "Periodo",
    // when "Exibir Protocolo de Entrega" is ticked). Slips are not marked printed here.
    void Visualizar();

    // The sale's or contract's payer and account.
    int idLogradouro = 0;
    int idFilial = 0;    // 0 blocks generation
    int idBanco = 0;     // the sale's or contract's bank, else the branch's
    int idEmpresa = 0;
    bool flPessoaFisica = false;
    QString nnEndereco;
    // References of the first and last slip chosen for printing ("MM/YYYY").
    QString primeiroVencimento, UltimoVencimento;

    QTreeWidget* lsvParcelas;
    QCheckBox* chkMarcarTodos;
    QCheckBox* chkProtocolo;
    QPushButton* btnLocalizar;
    QPushButton* btnGerarBoleto;
    QPushButton* btnCancelaBoleto;
    QPushButton* btnImprimir;
    QLineEdit* edtCEP = nullptr;
    QLineEdit* edtCPF_CNPJ = nullptr;
    QLineEdit* edtPessoa = nullptr;
    qrv::report::Report frxReport;

protected:
    explicit TfrmImpBoletoQuorvanel(const qrv::boleto::DiferencasDoBoleto& diferencas, QWidget* parent = nullptr);

    // The widget the window's own header is laid into (its .ui form); call LigaCabecalho after it.
    QWidget* Cabecalho() const;
    void LigaCabecalho();

    void FormShow() override;

    // What the twin lists, once its subject is chosen.
    // Loads the sale or contract chosen in the picker (the header keeps its content when the row is
    // not found).
    virtual void CarregaEscolhido(qint64 chave) = 0;
    // The open installments to list (idFatura, cdReferencia, vlFatura, dtVencimento, and of the live
    // slip idBoleto, nnNossoNumero, BancoBoleto, flRegistroInacabado), by due date; nothing to list: no
    // query.
    virtual std::unique_ptr<qrv::db::Query> ConsultaDasParcelas() const = 0;
    // The discount of the own Bradesco account's slips (the sale's); none by default.
    virtual qrv::Money DescontoDosBoletos() const { return {}; }

    // The payer, the branch and the account of the sale's or contract's header row (nmPessoa, cdCEP,
    // flPessoaFisica, cdCPF: the CPF or else the CNPJ by the person's kind, nmFilial, cdContratoPlano,
    // idFilial, idEmpresa, idLogradouro, nnEndereco, idBanco); the document with the mask of its kind.
    void MostraPagador(const qrv::db::Query& q);
    // Rebuilds the list, ticking again the rows at the positions `Itens`.
    void MontaParcelas(const QList<int>& Itens);
    void LocalizarClick();

private:
    void btnGerarBoletoClick();
    void btnCancelaBoletoClick();
    void btnImprimirClick();
    // The positions of the ticked rows, in list order.
    QList<int> Marcadas() const;
    static bool TemBoleto(const QTreeWidgetItem& linha);
    // The row's slip waits for an online registration that never finished.
    static bool RegistroInacabado(const QTreeWidgetItem& linha);
    // Offers, for the row's slip whose registration never finished, to register it again at the bank
    // or else to cancel it; true when something was done (the list is then read again).
    bool ResolveRegistroInacabado(const QTreeWidgetItem& linha);

    std::unique_ptr<Ui::TfrmImpBoletoQuorvanel> ui;
    const qrv::boleto::DiferencasDoBoleto& m_diferencas;
    std::shared_ptr<qrv::report::MemoryDataSet> m_linhas;
    bool m_localizou = false;  // the picker opens on the first show only
};
