#pragma once
// Santander slips: the administrative account (bank 5, called by the dispatcher with "BOLETO ADM" and
// " SANTANDER") and the cemetery's own account (bank 7, settings per company under
// "BOLETO QUORVANEL SANTANDER " and the company id), the one for maintenance invoices, the other for
// sale invoices with their discount. With the own account's "PIX" setting on, the committed slip is
// then registered with its PIX charge (RegistroPixSantander.h): on success its movement becomes "PX";
// otherwise it stays a valid "01" slip and the error text says the registration failed.
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

namespace qrv::boleto {

// The largest slip number the Santander nosso número holds (7 digits).
inline constexpr qint64 kMaiorNossoNumeroSantander = 9'999'999;

// The nosso-número check digit of the digits `numero` (weights 2 to 9 from the right, modulus 11;
// remainders 0 and 1 give 0).
QString DigitoNossoNumeroSantander(const QString& numero);
// The nosso-número text: the slip number in 7 digits and its check digit. A number beyond 7 digits,
// zero or no number is refused (ErroBoleto).
QString NossoNumeroSantander(const QString& sequencia);
// Refuses (ErroBoleto) a convênio that is not exactly 7 digits.
void ExigeConvenioSantander(const QString& convenio);

// The settings prefix of a company's own Santander account.
QString PrefixoSantanderQuorvanel(int idEmpresa);

// One slip for one invoice; show nothing; true when the slip is committed (`erro` may then still say
// that its PIX registration failed); false with the reason in `erro` (emptied on entry).
bool GeraBoletoSantanderQuorvanelManutencao(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                            const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                            const QString& prefixo, QString& erro);
bool GeraBoletoSantanderQuorvanelVenda(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                       const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                       const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto,
                                       QString& erro);
// The administrative account; no PIX.
bool GeraBoletoSantander(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                         const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                         const QString& prefixo, QString& erro);

}  // namespace qrv::boleto
