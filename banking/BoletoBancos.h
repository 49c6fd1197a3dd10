#pragma once
// What each bank's slip unit adds to the shared slip arithmetic: its free-field layout ("campo
// livre"), its nosso-número form and its agency/account display text. The differences between the
// units (display widths and separator, fixed bank code) are data in LayoutBanco; the arithmetic
// itself is the one of BoletoCalculo.
#include "banking/BoletoCalculo.h"

namespace qrv::boleto {

// An agency or account setting ("1234-5"): the number before the first dash and the check digit
// after it (empty without a dash).
struct AgenciaConta {
    QString numero;
    QString digito;
};
AgenciaConta SeparaDigito(const QString& texto);

// The per-unit data of the slip units.
struct LayoutBanco {
    QString unidade;       // the unit's name
    int idBanco;           // bank identifier of the route; 0 for the REST routes (per account)
    QString codigoBanco;   // fixed bank code of the unit's bar code; empty when given per call
    int larguraAgencia;    // display text: agency width, separator, account width
    QString separador;
    int larguraConta;
};
const LayoutBanco& LayoutFinBoleto();   // REST routes: 4, "/", 8
const LayoutBanco& LayoutBradesco();    // 2, "237": 6, " / ", 9
const LayoutBanco& LayoutBB();          // 4, "001": 6, "/", 7
const LayoutBanco& LayoutGrafeno();     // 9, "310": 6, " / ", 9
const LayoutBanco& LayoutSofisa();      // 14, "637": 6, "/", 7

// Agency and account (whole, dash included) zero-padded to the unit's widths around its separator.
QString FormataAgenciaConta(const LayoutBanco& layout, const QString& agencia, const QString& conta);

// Bar code with the unit's fixed bank code.
QString MontaCodigoBarras(const LayoutBanco& layout, const QString& fator, const QString& campoLivre, Money valor);

// Free fields (25 digits).
QString MontaCampoLivreBradesco(const QString& agencia, const QString& carteira, const QString& nossoNumero,
                                const QString& conta);
QString MontaCampoLivreItau(const QString& agencia, const QString& carteira, const QString& nossoNumero,
                            const QString& conta);
QString MontaCampoLivreBB(const QString& agencia, const QString& carteira, const QString& nossoNumero,
                          const QString& conta);
QString MontaCampoLivreGrafeno(const QString& agencia, const QString& carteira, const QString& nossoNumero,
                               const QString& conta);
QString MontaCampoLivreSofisa(const QString& agenciaNumero, const QString& conta,
                              const QString& nossoNumeroComDigito);
// Sofisa's bar code: its own free field and the fixed code "637".
QString MontaCodigoBarrasSofisa(const QString& fator, const QString& conta, const QString& nossoNumeroComDigito,
                                const QString& agenciaNumero, Money valor);

// Itaú line of the slip being generated: the account's digit is the seventh character of the
// trimmed cdContaCedente of DM's slip data query (a setting written "12345-6").
QString MontaLinhaDigitavelItau(const QString& codigoBarras);

// Nosso número of the classic routes: its check digit and the display form stored with the slip.
struct NossoNumero {
    QString digito;    // empty when the bank has none
    QString exibicao;
};
NossoNumero NossoNumeroBradesco(const QString& carteira, const QString& sequencia);   // "0900000123456-3"
NossoNumero NossoNumeroBB(const QString& convenio, const QString& sequencia);         // 7 + 10 digits
NossoNumero NossoNumeroGrafeno(const QString& carteira, const QString& sequencia);    // "00000123456-3"
NossoNumero NossoNumeroSofisa(const QString& agencia, const QString& sequencia);      // 10 digits + digit

}  // namespace qrv::boleto
