#pragma once
// Itaú slips of the administrative account (bank 3, tables itauBoleto): the classic route with Itaú's
// layout and the invoice in ten digits as the document number. With the parameter 9054 on, the slip
// is registered right after its commit at Itaú's PIX-slip interface by the client TBoletoPIX: the
// bank's bar code, line and PIX charge then replace the computed ones and the movement stays "PX";
// when the bank does not register it the movement goes back to "01" for the next remittance file,
// the slip keeps its computed texts, and the caller is told why.
//
// The client's credentials: two clients, each a client id ([BancosREST] ClienteItauPix for the PIX
// slips, ClienteItauBlt for the slip query) and its secret (environment QRV_ITAU_PIX_SEGREDO,
// QRV_ITAU_BLT_SEGREDO); the token, certificate and key are those of that client's row of tbgTokenAPI.
#include "banking/FinBoleto.h"

#include <QString>

namespace qrv::boleto {

inline constexpr int kParametroRegistroPixItau = 9054;

namespace itau {
// The PIX-slip client of the administrative Itaú account; one object per slip.
class TBoletoPIX : public DadosDoBoletoPix {
public:
    // Make Token_BLT (the query client) or Token_PIX (the PIX client) valid: the stored token while
    // valid, else a new one, whose validity goes to TempoValidade_* and TokenTime_*.
    void GetTokenBLT();
    void GetTokenPIX();
    // Registers the slip (the request fields) at the bank; reads the reply into the answer fields.
    // Transfer and TLS failures raise.
    void PostBoletoPIX();
    // Asks the bank for the slip NossoNumero (or at URL_GET_MANUAL); reads the reply into the answer
    // fields, NossoNumeroDac, Situacao and StatusVencimento. Transfer and TLS failures raise.
    void ConsultaBLT();
    static QString FormatarLinhaDigitavel(const QString& LinhaDigitavelApenasNumeros);
    // Writes the text and a line break to the program's folder as "<NN>_ITAU.json", replacing an
    // earlier file. The tokens and secrets in it are masked; an NN that is not a plain name is refused.
    void SalvarEmArquivo(const QString& StringParaSalvar, const QString& NN) const;
    // Appends "dd/mm/yy hh:mm:ss - <value>" to LogFile, with the tokens and secrets masked.
    void GravarLog(const QString& value) const;

    QString LogFile;
    QString Token_BLT;
    QString Token_PIX;
    QDateTime TokenTime_BLT;
    QDateTime TokenTime_PIX;
    int TempoValidade_BLT = 0;
    int TempoValidade_PIX = 0;
    QString NossoNumeroDac;
    QString Situacao;
    QString StatusVencimento;
    bool GetTokenResult = false;
    QString GetTokenError;
    bool PostBoletoPIXResult = false;
    QString PostBoletoPIXError;
    bool ConsultaBLTResult = false;
    QString ConsultaBLTError;
    // The body of the last reply received (a token reply's token masked).
    QString GetResponseError;
    // A complete query address that replaces the one ConsultaBLT builds.
    QString URL_GET_MANUAL;

private:
    void obtemToken(const QString& clientId, const QString& segredo, QString& token, int& validade, QDateTime& expira);
    QString semSegredos(QString texto) const;
};
}  // namespace itau

bool GeraBoletoItau(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                    const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                    QString& erro);

}  // namespace qrv::boleto
