#pragma once
// The registration of an own-account Santander slip with its PIX charge through the registration web
// service (address in the vlMemo of cntParametro 8938): the slip's data as one request record, cut to
// its widths, cleaned and percent-encoded into the address, one POST, and the JSON reply's QR code text,
// its address, digitable line and bar code stored with the slip. Runs after the slip is committed,
// never with a transaction open while it waits on the network.
#include <QString>
#include <array>

namespace qrv::boleto {

struct BoletoGerado;

// The request record: twenty texts in the order the service reads them.
struct TBoleto {
    QString CONVENIO_COD_BANCO;
    QString CONVENIO_COD_CONVENIO;
    QString PAGADOR_TP_DOC;
    QString PAGADOR_NUM_DOC;
    QString PAGADOR_NOME;
    QString PAGADOR_ENDER;
    QString PAGADOR_BAIRRO;
    QString PAGADOR_CIDADE;
    QString PAGADOR_UF;
    QString PAGADOR_CEP;
    QString TITULO_NOSSO_NUMERO;
    QString TITULO_SEU_NUMERO;
    QString TITULO_DT_VENCTO;
    QString TITULO_DT_EMISSAO;
    QString TITULO_ESPECIE;
    QString TITULO_VL_NOMINAL;
    QString TITULO_QT_DIAS_BAIXA;
    QString TITULO_TIPO_CHAVE_DICT;
    QString TITULO_COD_CHAVE_DICT;
    QString MENSAGEM;

    // Each field with the number of characters the request keeps of it, in order.
    std::array<std::pair<const QString*, int>, 20> campos() const;
};

// The replacements that make a text fit the service's address, each of every occurrence, in order:
// CR LF pairs and the quotes "'", "”", '"' and "¡" removed; "/", ":", "?", "&", "=", "+", "," to "%20";
// "´" to a blank; "-" to "%20"; "ª", "º", "°" to "a", "o", "o"; blanks to "%20"; "@@SEPARADOR" to ",".
QString SubstituirCaracteresURL(const QString& texto);

// The data part of the address: each field cut to its width, its accents replaced, cleaned as above,
// every other byte outside the unreserved set percent-encoded (UTF-8), the fields joined by ",".
QByteArray TextoDoPedidoPix(const TBoleto& boleto);

// The record of a committed slip and its payer.
TBoleto MontaTBoleto(const BoletoGerado& boleto, bool flPessoaFisica, const QString& cdCPFSacado,
                     const QString& nmSacado, const QString& nnEnderecoSacado);

// What the service answered.
struct RespostaPixSantander {
    QString codQrcode;
    QString codUrlQrcode;
    QString linDig;
    QString cdBarra;
};

// Posts the record to the service at `endereco` and reads its reply. Raises an error with a message
// in Portuguese on an unreachable or badly configured address, a TLS failure, an HTTP error status,
// time-out, a reply that is no JSON object or lacks a member, and an empty "codQrcode".
RespostaPixSantander RegistraBoletoPixSantander(const QString& endereco, const TBoleto& boleto);

// The text the clerk is told when the slip stays without its PIX.
inline const QString kPixNaoGerado = QStringLiteral("Boleto/PIX não foi gerado! codQrcode vazio!");

}  // namespace qrv::boleto
