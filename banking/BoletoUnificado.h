#pragma once
// The one entry through which the rest of the program makes, cancels and marks as printed the slips
// of every bank route (RotasDeBoleto: bank identifier -> generator, settings suffix, tables).
#include <QString>
#include <QStringList>
#include <memory>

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

// The write-offs that a caller's transaction leaves for the banks, told once its commit made them:
// those the bank did not confirm, one line each ("<nosso número>: <why>"), for the caller to show
// in one message instead of each in a message of its own. A copy shares the same lines.
class BaixasNoBanco {
public:
    void anota(const QString& falha) const { m_falhas->append(falha); }
    // What the clerk is told after `feito` ("As faturas foram excluídas"): "" when every write-off was
    // confirmed, otherwise `feito`, that the bank did not confirm these and the lines.
    QString aviso(const QString& feito) const;

private:
    std::shared_ptr<QStringList> m_falhas = std::make_shared<QStringList>();
};

// Cancels one slip of the route `idBanco`: deletes it while the bank never heard of it, otherwise
// queues a "02". True when something was done; false for no route, nothing to do, or an error
// (already shown).
// A bank that writes slips off online (BV) is asked after the commit of the "02": at once when no
// transaction is open on the data module's connection, otherwise after the commit of the caller's
// transaction (a rollback drops the request). The "02" stays only when the bank confirms the
// write-off; otherwise it is removed, so that the write-off may be asked again, and the failure is
// told: in `baixas` when given, else in an error message. Asked at once, a failure gives false.
bool CancelarBoletos(int idBanco, int idBoleto);
bool CancelarBoletos(int idBanco, int idBoleto, const BaixasNoBanco& baixas);

// Records that the slip was printed; a database error reaches the caller.
void MarcaBoletoImpresso(int idBanco, int idBoleto);

}  // namespace qrv::boleto
