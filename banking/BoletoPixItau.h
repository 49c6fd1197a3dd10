#pragma once
// Itaú slips of the administrative account (bank 3, tables itauBoleto): the classic route with Itaú's
// layout and the invoice in ten digits as the document number. With the parameter 9054 on, the slip
// is registered right after its commit at Itaú's PIX-slip interface by the client TBoletoPIX: the
// bank's bar code, line and PIX charge then replace the computed ones and the movement stays "PX";
// when the bank does not register it the movement goes back to "01" for the next remittance file,
// the slip keeps its computed texts, and the caller is told why.
//
// The client's credentials: the client id ([BancosREST] ClienteItauPix) and its secret (environment
// QRV_ITAU_PIX_SEGREDO); the token, certificate and key are those of that client's row of tbgTokenAPI.
#include "banking/FinBoleto.h"

#include <QString>

namespace qrv::boleto {

inline constexpr int kParametroRegistroPixItau = 9054;

namespace itau {
// The PIX-slip client of the administrative Itaú account; one object per slip.
class TBoletoPIX : public DadosDoBoletoPix {
public:
    // Makes Token_PIX valid: the stored token of the PIX client while valid, else a new one.
    void GetTokenPIX();
    // Registers the slip (the request fields) at the bank; reads the reply into the answer fields.
    // Transfer and TLS failures raise.
    void PostBoletoPIX();
    static QString FormatarLinhaDigitavel(const QString& LinhaDigitavelApenasNumeros);

    QString Token_PIX;
    bool GetTokenResult = false;
    QString GetTokenError;
    bool PostBoletoPIXResult = false;
    QString PostBoletoPIXError;
};
}  // namespace itau

bool GeraBoletoItau(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                    const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                    QString& erro);

}  // namespace qrv::boleto
