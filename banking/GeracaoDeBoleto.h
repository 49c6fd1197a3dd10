#pragma once
// The classic slip route: one invoice becomes one slip and its registration movement ("01") in one
// transaction of its own on DM's connection. The payer's tax id is checked first; then the account's
// settings (cntParametro rows named prefix + " - " + field), the invoice and the payer's street are
// read, the route's slip-number procedure gives the slip and its number, the bank's rules (Banco.h)
// compose nosso número, bar code and digitable line, the slip row is written and the movement queued.
// Any error rolls all of it back (slip, number and movement) and comes back as the error text.
//
// The generators show nothing: true only after the commit, with `erro` empty; false with the reason
// in `erro` (emptied on entry).
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

#include "platform/core/Money.h"

namespace qrv::db {
class StoredProc;
}

namespace qrv::boleto {

class Banco;
struct RotaDeBoleto;

// What a caller hands a generator.
struct PedidoDeBoleto {
    int idFatura = 0;
    int idLogradouro = 0;           // the payer's street (vwEndereco)
    bool flPessoaFisica = true;     // CPF when true, CNPJ when false
    QString nmSacado;
    QString cdCPFSacado;            // digits only
    QString nnEnderecoSacado;
    int idFilial = 0;               // the issuing branch
    QString prefixoDosParametros;   // "BOLETO ADM BRADESCO", "BOLETO QUORVANEL BRADESCO 3"
    Money vlDesconto = {};          // the own Bradesco account only; zero or less: none
    QDate dtLimiteDesconto = {};    // invalid: none
    // Where the invoice is read: the view of invoices with their agreements, or the own accounts' own.
    QString fonteDaFatura = QStringLiteral("vwFaturaComAcordo");
    // The name the slip data query is saved under (SalvaTextoSQL), when the bank's rule has none.
    QString arquivoDoTextoSQL = {};
    // The slip data also carries the account's PIX row and the PIX service's row (own Santander account).
    bool leDadosDoPix = false;
    // The slip data also carries the account's PIX key, the row prefix + " - Chave PIX" (Itaú).
    bool leChavePix = false;
    // The parameter row (by key) whose vlBoolean says the slip is registered online right after the
    // commit: the movement is then "PX" with file 1. 0: never. A row without a value fails the slip.
    int parametroDoRegistroOnline = 0;
};

// What a committed slip was made of, for a step that follows the commit (the PIX registration).
struct BoletoGerado {
    int idBoleto = 0;
    QString dsNossoNumero;
    QString nnDocumento;
    QString cdConvenio;
    QString nmEndereco;
    QString nmBairro;
    QString nmCidade;
    QString cdUF;
    QString cdCEP;  // without hyphen; the configured one when the street has none
    QDateTime dtVencimento;
    QDateTime dtEmissao;
    Money vlBoleto;
    // The account's "PIX" row and the PIX service's row, when asked for.
    bool flGerarPix = false;
    QString cdChavePix;
    int cdTipoChavePix = 0;
    QString dsMensagemPix;
    QString dsURLWebServicePIX;
    // For the online registration after the commit (parametroDoRegistroOnline on).
    bool flRegistroOnline = false;
    int idBoletoArquivoRemessa = 0;
    QDateTime dtMovimento;
    QString nnNossoNumero;  // the slip number as the numbering gave it
    QString cdAgencia;
    QString cdConta;
    QString cdCarteira;
    int nnEspecieDoc = 0;
    QString dsInstrucoes1;
};

// The settings rows of a payer without postal code: the postal code and the state written instead.
inline const QString kParametroCepPadrao = QStringLiteral("BOLETO - CEP Padrão do Pagador");
inline const QString kParametroUFPadrao = QStringLiteral("BOLETO - UF Padrão do Pagador");
// The parameter row of the PIX registration service: the charge's message (vlTexto), its address (vlMemo).
inline constexpr int kParametroDoServicoPix = 8938;

// The payer's postal code (without hyphen) and state the slip carries.
struct EnderecoPostal {
    QString cep;
    QString uf;
};

// The steps every slip route shares.
// The payer's CPF (natural person) or CNPJ holds; false with the reason in `erro` when not.
bool PagadorValido(bool flPessoaFisica, const QString& cdCPFSacado, QString& erro);
// The slip number a numbering procedure gave (@nnNossoNumero), without leading zeros; ErroBoleto when
// it is not a positive number.
QString SequenciaDoBoleto(const qrv::db::StoredProc& numero);
// The street's postal code, or, when it has none (empty or all zeros), the configured one, and the
// configured state when `ufPadrao` is given; ErroBoleto when neither has a postal code. The
// configured values are read only when the street has none.
EnderecoPostal EnderecoPostalDoPagador(const QString& cepDaRua, const QString& ufDaRua,
                                       const std::function<QString()>& cepPadrao,
                                       const std::function<QString()>& ufPadrao);

// The request of a generator's arguments.
PedidoDeBoleto MontaPedidoDeBoleto(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                   const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                   const QString& prefixo, Money vlDesconto = {}, const QDate& dtLimiteDesconto = {});

// The route for the bank and slip route given.
// `gerado`, when given, receives what the committed slip was made of.
bool GeraBoletoClassico(const Banco& banco, const RotaDeBoleto& rota, const PedidoDeBoleto& pedido, QString& erro,
                        BoletoGerado* gerado = nullptr);
// The same for the bank identifier `idBanco` (its bank and route); the generators below call it.
bool GeraBoletoClassico(int idBanco, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                        const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                        const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto, QString& erro);

// The four routes the dispatcher calls with "BOLETO ADM" and the bank's suffix; the sale-installment
// agreement calls GeraBoletoBradesco with the own account's prefix.
bool GeraBoletoBradesco(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                        const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                        const QString& prefixo, QString& erro);
bool GeraBoletoBB(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                  const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                  QString& erro);
bool GeraBoletoGrafeno(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                       const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                       const QString& prefixo, QString& erro);
bool GeraBoletoSofisa(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                      const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                      const QString& prefixo, QString& erro);

}  // namespace qrv::boleto
