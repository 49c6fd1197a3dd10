#pragma once
// The slips of the REST banks, whose accounts live in finContaBancaria (2 to 4 Itaú, 5 BMP, 6 BV,
// 7 QI), in the shared table finBoleto: the invoice, the payer's street and the account read in one
// query, the slip number from the account's own numbering, the slip and its movement written in one
// transaction. BV and the Itaú accounts with a credential row then register the slip online, after
// the commit: the bank's bar code, line and PIX charge complete the slip ("PX"); when the bank surely
// did not register it (no token, a refusal, a request that never went out) the movement goes back to
// "01" for the next remittance file and the caller is told why. A BV slip has no bar code until the
// bank registers it: one the bank did not register is marked in its digitable line
// (kBoletoNaoRegistrado) so that it is never printed as if payable. A BV request that went out and got
// no answer to read (a time-out) leaves the slip registered online and unfinished, as a program ended
// during the call does: the bank may hold it, so it is neither sent again by file nor deleted, and it
// is registered again (RegistraNovamenteBoletoBV) or cancelled.
//
// The web interfaces: RegistraBoletoBV, CancelaBoletoPIX_BV and RegistraBoletoPixItau exchange JSON
// with the banks through TBoletoPIX; the request bodies are built by CorpoRegistroBV and
// CorpoBoletoPixItau, member by member in the banks' order.
#include "platform/core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace qrv::boleto {

// What a PIX slip request carries in and what the bank answers (the shared part of the two records
// of this name: the REST banks' one below and the administrative Itaú account's client).
struct DadosDoBoletoPix {
    bool flSimulacao = false;
    QString IdBeneficiario;
    QString IdBoleto;
    QString IdFatura;
    QString CdCarteira;
    QString CdEspecie;
    QString CdChavePIX;
    QString SeuNumero;
    QString NossoNumero;
    Money ValorNominal;
    QDateTime DataVencimento;
    QString TipoPessoa;
    QString CpfCnpj;
    QString Nome;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CEP;
    QString Linha1;
    QString Linha2;
    // The bank's answer.
    QString CodQrcode;
    QString CodUrlQrCode;
    QString LinhaDigitavelNumerica;
    QString LinhaDigitavelFormatada;
    QString CodigoBarras;
};

namespace fin {
// The REST banks' request record.
struct TBoletoPIX : DadosDoBoletoPix {
    QString CpfCnpjEmissor;  // BV: the beneficiary's tax number
    QString CdEmpresa;       // BV: the agreement number, sent as a JSON number
    int idToken = 0;
    QString dsCliente_ID;
    QString dsSecret_ID;
    QString dsToken;
    QString URL_Token;
    QString URL_Base;
    bool PostResult = false;
    QString PostError;
    // Set once the registration request was on its way: a failure after it (a time-out, a reply that
    // cannot be read) leaves it unknown whether the bank registered the slip.
    bool PedidoEnviado = false;
};
}  // namespace fin

// The second message line of every PIX slip.
inline const QString kLinha2DoBoletoPix =
    QStringLiteral("Acesse nosso site ou redes sociais e veja por que somos o maior e melhor plano de assistência "
                   "familiar do Brasil.");
// The digitable line of a BV slip the bank did not register: it has no bar code and is not printed.
inline const QString kBoletoNaoRegistrado = QStringLiteral("BOLETO NÃO REGISTRADO NO BANCO");

struct CertificadoDoCliente;

// Steps that every PIX slip registration takes before it asks the bank: the answer fields emptied;
// false with the refusal in `erro` when there is no token, no own number, no value above zero, or the
// due date is before the database server's date.
bool PedidoPixCompleto(DadosDoBoletoPix& b, const QString& token, QString& erro);
// The Itaú PIX-slip registration of `b` under `urlBase` with the token, the client id (the API key)
// and its certificate: true when the bank answered 200 (its reply read into `b`), false with
// "Erro: <status> - <body>" in `erro`. Transfer and TLS failures raise. A token the bank refuses
// (401) is replaced once by `novoToken` (EnviaComToken), and `token` then holds the new one.
// `resposta`, when given, receives the reply body.
bool PostaBoletoPixItau(DadosDoBoletoPix& b, QString& token, const std::function<QString()>& novoToken,
                        const QString& clientId, const CertificadoDoCliente& certificado, const QString& urlBase,
                        QString& erro, QString* resposta = nullptr);
// What Itaú's slip query adds to the answer fields.
struct SituacaoDoBoletoItau {
    QString NossoNumeroDac;
    QString Situacao;
    QString StatusVencimento;
};
// Reads the first slip of the query's reply (under data[0]) into `b`'s answer fields; raises when the
// reply is no JSON object.
SituacaoDoBoletoItau LeConsultaBoletoItau(DadosDoBoletoPix& b, const QByteArray& corpo);

// The BV registration body; `emissao` is the database server's time.
QByteArray CorpoRegistroBV(const fin::TBoletoPIX& b, const QDateTime& emissao);
// The Itaú PIX-slip body; `emissao` the server's date; a payer with the configured default postal
// code `cepPadrao` is sent with the configured default state `ufPadrao`.
QByteArray CorpoBoletoPixItau(const DadosDoBoletoPix& b, const QDate& emissao, const QString& cepPadrao,
                              const QString& ufPadrao);
// The value as the Itaú body carries it: centavos in nine digits (150,00 gives 000015000).
QString ValorDoBoletoPixItau(Money valor);

// The banks' endpoints under the configured hosts.
QString UrlTokenBV();
QString UrlBaseBV();
QString UrlTokenItau();
QString UrlBaseItau();

// The requests: PostResult and PostError tell the bank's refusal; transfer and TLS failures and
// replies without the objects read raise an error. A token the bank refuses before its time (401) is
// forgotten and replaced once by a new one (EnviaComToken).
void RegistraBoletoBV(fin::TBoletoPIX& b);
void RegistraBoletoPixItau(fin::TBoletoPIX& b);
// The write-off of a BV slip at the bank; the record with the outcome.
fin::TBoletoPIX CancelaBoletoPIX_BV(int idBoleto);

// Rewrites the registration movement `idMovimento` of slip `idBoleto` to "01" waiting for a file, by
// the route's movement-update procedure (SPUfinBoletoArquivoRemessa, SPUitauBoletoArquivoRemessa).
void VoltaMovimentoParaArquivo(const QString& procedimento, int idMovimento, int idBoleto, const QDateTime& dtMovimento);

// The routes: the generator's arguments; true when the slip and its movement are committed (`erro`
// then tells an online registration that did not happen); false with the reason otherwise.
bool GeraBoletoAPI(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                   const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, QString& erro);
bool GeraBoletoItauAPI(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica,
                       const QString& nmSacado, const QString& cdCPFSacado, const QString& nnEnderecoSacado,
                       int idFilial, QString& erro);
bool GeraBoletoBMP(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                   const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, QString& erro);
bool GeraBoletoBV(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                  const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, QString& erro);
bool GeraBoletoQI(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                  const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, QString& erro);

// Registers again at BV a slip whose registration never finished (vwBoletoUnificado's
// flRegistroInacabado: the request went out and no answer came back, or the program was ended during
// it): the same slip and number, read under the slip's lock and committed before the bank is asked;
// the bank's bar code, line and PIX then written in a short transaction of their own. True when the
// bank registered it; false with the reason in `erro`, the slip left as it was.
bool RegistraNovamenteBoletoBV(int idBoleto, QString& erro);

}  // namespace qrv::boleto
