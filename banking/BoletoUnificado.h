#pragma once
// The one entry through which the rest of the program makes, cancels and marks as printed the slips
// of every bank route (RotasDeBoleto: bank identifier -> generator, settings suffix, tables).
#include <QString>

namespace qrv::boleto {

// The text a route still to be built answers with.
inline const QString kEmConstrucao = QStringLiteral("Em construção");

// One slip for one invoice by the route of `idBanco`, with the settings prefix `prefixo` (callers pass
// "BOLETO ADM") followed by the route's suffix. Shows nothing: true when the slip was made; false
// with the reason in `mensagem` (emptied on entry), which stays empty for an identifier that makes no
// slips here (no route, the own accounts 6 and 7, the routes 17 to 19).
bool GerarBoleto(int idBanco, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                 const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                 QString& mensagem);

// Cancels one slip of the route `idBanco`: deletes it while the bank never heard of it, otherwise
// queues a "02". True when something was done; false for no route, nothing to do, or an error
// (already shown).
bool CancelarBoletos(int idBanco, int idBoleto);

// Records that the slip was printed; a database error reaches the caller.
void MarcaBoletoImpresso(int idBanco, int idBoleto);

}  // namespace qrv::boleto
