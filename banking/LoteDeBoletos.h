#pragma once
// The slips of the installments a clerk ticked in a list (the sale and booklet slip windows, the
// contract register's two invoice pages): the checks every such list makes before a slip is made, in
// their order, then one slip per installment by the payer's bank route — the cemetery's own Bradesco
// account (6) with the installment's discount, its own Santander account (7), or the dispatcher with
// "BOLETO ADM" for any other route. Every installment that got no slip is reported, not only the last.
// Shows nothing: the caller shows the result's text and reads its list again.
#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qrv::boleto {

// A ticked installment as the list shows it.
struct ParcelaDoLote {
    int idFatura = 0;
    QString cdReferencia;     // names the installment in the failures
    QDate dtVencimento;
    bool temBoleto = false;   // the list shows a slip for it (its nosso número is not blank)
    // The discount of the own accounts' slip; zero or less: none. With a discount the slip gives it up
    // to the day before the due date.
    Money vlDesconto;
};

// Whose slips they are and through which bank.
struct PagadorDoLote {
    int idBanco = 0;
    int idLogradouro = 0;
    bool flPessoaFisica = false;
    QString nmSacado;     // trimmed here
    QString cdCPFSacado;  // trimmed here
    QString nnEndereco;
    int idFilial = 0;
    int idEmpresa = 0;    // completes the settings prefix of the own accounts
};

enum class RecusaDoLote {
    Nenhuma,            // the slips were asked for (the result says which were made)
    NenhumaMarcada,     // nothing ticked: the caller puts the focus on its list
    JaTemBoleto,        // a ticked installment already has a slip
    VencimentoPassado,  // the earliest due date lies more than a day behind the server's clock
    SemGerador,         // the bank makes no slips here: nothing was made
};

struct ResultadoDoLote {
    RecusaDoLote recusa = RecusaDoLote::Nenhuma;
    int gerados = 0;
    QStringList falhas;  // one line per installment left without a slip: its reference and the reason
    QStringList avisos;  // one line per slip made with a warning (its PIX registration failed)
    QString mensagem;    // what the caller shows
    bool erro = false;   // shown with the error icon
};

inline const QString kNenhumaParcelaMarcada = QStringLiteral("Marque as parcelas para a geração dos boletos.");
inline const QString kParcelaComBoleto = QStringLiteral(
    "Já existem boletos gerados para algumas parcelas selecionadas. Você deve Cancelar o boleto existente para poder "
    "gerar um novo.");
inline const QString kVencimentoPassado = QStringLiteral(
    "Tentativa inválida! Para gerar pagamentos a mensalidade deve ter um vencimento maior do que a data de hoje!");
inline const QString kBancoNaoDefinido = QStringLiteral("É necessário definir O banco da Filial Para Poder Gerar Boleto.");
inline const QString kAlgumBoletoNaoGerado = QStringLiteral("Algum Boleto não foi gerado.");

// Whose document the payer check names: a sale's buyer (the sale window, the contract register) or a
// contract's holder (the booklet window), with the register tab where it is corrected.
enum class DonoDoDocumento { Comprador, Titular };
// The message (two sentences) when the payer's CPF (natural person) or CNPJ is blank or invalid;
// empty when it passes.
QString RecusaDoDocumento(const QString& documento, bool flPessoaFisica, DonoDoDocumento dono);

// The slips of `marcadas` (in list order) for `pagador`, checked against the server's clock; each
// slip is written (or rolled back) by its route on its own. `sucesso` is the caller's text for the
// case where every installment got its slip.
ResultadoDoLote GeraLoteDeBoletos(const PagadorDoLote& pagador, const QList<ParcelaDoLote>& marcadas,
                                  const QString& sucesso);

}  // namespace qrv::boleto
