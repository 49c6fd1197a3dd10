#pragma once
// The PIX BR Code of a Safra slip: the EMV payload of a dynamic charge whose location is the bank's PIX
// host, "/qr/c/cobv/0" and the slip's free field, with its CRC check field; printed as the slip's QR code.
#include <QString>

namespace qrv::db {
class Connection;
}

namespace qrv::boleto {

// CRC-16/CCITT-FALSE (start FFFF, polynomial 1021, no reflection, no final XOR) over the low byte of
// each character; 4 upper-case hexadecimal digits.
QString CRC16CCITT(const QString& texto);

// One EMV field: identifier, two-digit length of the value, value. A value of more than 99 characters
// is refused (ErroBoleto).
QString CampoEmv(const QString& id, const QString& valor);

// What the payload is made of besides the free field (the installation's data of the account).
struct RecebedorPix {
    QString host;    // the bank's PIX host, without scheme
    QString nome;    // merchant name: cut to 25 characters
    QString cidade;  // merchant city: cut to 15 characters
};

// The location (host, "/qr/c/cobv/0", free field) stored with the slip.
QString LocalizacaoPixSafra(const QString& host, const QString& campoLivre);
// The whole BR Code, check field included. Name and city lose their accents and any character outside
// letters, digits and blank, then are cut to their maximums; an empty one is refused.
QString MontaBrCodePixSafra(const RecebedorPix& recebedor, const QString& campoLivre);

// The settings rows of the recebedor (prefix + " - " + these) and the parameter that turns the PIX on.
inline const QString kCampoHostPix = QStringLiteral("PIX Host");
inline const QString kCampoNomePix = QStringLiteral("PIX Nome do Recebedor");
inline const QString kCampoCidadePix = QStringLiteral("PIX Cidade do Recebedor");
inline constexpr int kParametroPixSafra = 9110;

// Inside the slip's transaction: with the parameter 9110 on, builds the BR Code of the slip `idBoleto`
// from its free field and the account's rows under `prefixo`, and stores it with its location
// (SPUsafraBoleto_Pix). A missing or empty parameter 9110, or missing recebedor rows with it on, fail.
void GravaPixSafra(qrv::db::Connection& con, int idBoleto, const QString& campoLivre, const QString& prefixo);

}  // namespace qrv::boleto
