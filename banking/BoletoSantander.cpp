/*
 * Generates Santander slips on two routes. The administrative account goes straight to the classic
 * generation; the own account's maintenance and sale slips share geraSantanderProprio, which sets
 * the invoice source and SQL text and, if the generated slip asks for PIX, calls the registration
 * service afterwards. Once the service has answered, a separate transaction stores its data and
 * turns the movement to "PX". The slip is already committed by then, so a PIX failure is told in
 * `erro` while the result stays true.
 */
#include "banking/BoletoSantander.h"

#include "app/uDM.h"
#include "banking/Banco.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RegistroPixSantander.h"
#include "banking/RotasDeBoleto.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace qrv::boleto {

namespace {
constexpr int kSantanderAdm = 5;

// The committed "01" slip registered with its PIX charge; on success, in one transaction, its PIX data
// and its movement turned "PX". A failure leaves the "01" slip as it is and says so in `erro`.
void registraPixDoBoleto(const PedidoDeBoleto& pedido, const BoletoGerado& gerado, bool comLinhaDoServico,
                         QString& erro) {
    const RotaDeBoleto& rota = *RotaPorId(kRotaSantanderProprio);
    RespostaPixSantander resposta;
    // The service is called before the transaction begins, so no transaction waits on the network
    // and a failure here has nothing to roll back.
    try {
        resposta = RegistraBoletoPixSantander(
            gerado.dsURLWebServicePIX,
            MontaTBoleto(gerado, pedido.flPessoaFisica, pedido.cdCPFSacado, pedido.nmSacado, pedido.nnEnderecoSacado));
    } catch (const std::exception& e) {
        erro = QStringLiteral("O boleto %1 foi gerado para registro em arquivo, mas o registro do PIX falhou: %2")
                   .arg(gerado.dsNossoNumero, MensagemDoErro(e));
        return;
    }
    qrv::db::Connection& con = DM->ADOConnection1;
    // Declared outside the try so that the handler can roll it back, and deferred so that a
    // failing begin() is reported through `erro` as well.
    qrv::db::Transaction transacao(con, std::defer_lock);
    try {
        transacao.begin();
        qrv::db::StoredProc pix(con, QStringLiteral("SPUsanBoletoQuorvanel_PIX"));
        // The line and bar code go as null when comLinhaDoServico is false or the service returned
        // none; the two QR values are sent in either case.
        pix.setValue(QStringLiteral("@idBoleto"), gerado.idBoleto)
            .setValue(QStringLiteral("@codQrCode"), resposta.codQrcode)
            .setValue(QStringLiteral("@codUrlQrCode"), resposta.codUrlQrcode)
            .setValue(QStringLiteral("@dsLinhaDigitavel"), comLinhaDoServico && !resposta.linDig.isEmpty() ? QVariant(resposta.linDig) : QVariant())
            .setValue(QStringLiteral("@cdCodBarras"), comLinhaDoServico && !resposta.cdBarra.isEmpty() ? QVariant(resposta.cdBarra) : QVariant())
            .execProc();
        qrv::db::Query mov(con);
        // Matches only a registration not yet placed in a remittance file; a movement with its
        // idArquivoRemessa set is left alone.
        mov.setSql(QStringLiteral("UPDATE %1 SET cdMovimento = 'PX' WHERE idBoleto = :b AND cdMovimento = '01' "
                                  "AND idArquivoRemessa IS NULL")
                       .arg(rota.tabelaDeRemessa()));
        // Any count but one raises, which also undoes the PIX data stored just above, so the
        // charge is not saved without its movement turned.
        if (mov.bind(QStringLiteral("b"), gerado.idBoleto).exec() != 1)
            throw ErroBoleto(QStringLiteral("O movimento de registro do boleto %1 não foi encontrado.").arg(gerado.dsNossoNumero));
        transacao.commit();
    } catch (const std::exception& e) {
        // Undoes both writes together and yields the text for the caller.
        erro = transacao.rollbackAndTell(
            QStringLiteral("O boleto %1 foi gerado para registro em arquivo, mas o registro do PIX não foi gravado: %2")
                .arg(gerado.dsNossoNumero, MensagemDoErro(e)));
    }
}

// Takes the request by value because it completes it with the source, the SQL text and the PIX
// flag before generating.
bool geraSantanderProprio(PedidoDeBoleto pedido, const QString& fonte, const QString& arquivo, bool comLinhaDoServico,
                          QString& erro) {
    pedido.fonteDaFatura = fonte;
    pedido.arquivoDoTextoSQL = arquivo;
    pedido.leDadosDoPix = true;
    BoletoGerado gerado;
    if (!GeraBoletoClassico(BancoSantanderQuorvanel(), *RotaPorId(kRotaSantanderProprio), pedido, erro, &gerado)) return false;
    if (gerado.flGerarPix) registraPixDoBoleto(pedido, gerado, comLinhaDoServico, erro);
    return true;
}
}  // namespace

QString PrefixoSantanderQuorvanel(int idEmpresa) {
    return QStringLiteral("BOLETO QUORVANEL SANTANDER %1").arg(idEmpresa);
}

bool GeraBoletoSantanderQuorvanelManutencao(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                            const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                            const QString& prefixo, QString& erro) {
    // With true as the fourth argument, the line and bar code returned by the service are handed
    // to the procedure that stores the PIX data.
    return geraSantanderProprio(MontaPedidoDeBoleto(idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                                                nnEnderecoSacado, idFilial, prefixo),
                                QStringLiteral("vwFaturaComAcordoQuorvanel"),
                                QStringLiteral("BoletoSantanderQuorvanelManutencao.sql"), true, erro);
}

bool GeraBoletoSantanderQuorvanelVenda(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                       const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                       const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto,
                                       QString& erro) {
    // Of the three generators here, only this one passes a discount and its limit date.
    const PedidoDeBoleto p = MontaPedidoDeBoleto(idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                                                 nnEnderecoSacado, idFilial, prefixo, vlDesconto, dtLimiteDesconto);
    // The sale's slip keeps the digitable line and bar code it was made with.
    return geraSantanderProprio(p, QStringLiteral("cntFatura"), QStringLiteral("BoletoSantanderQuorvanelVenda.sql"), false,
                                erro);
}

bool GeraBoletoSantander(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                         const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                         const QString& prefixo, QString& erro) {
    // No BoletoGerado is requested, since no registration step follows on this route.
    return GeraBoletoClassico(BancoSantander(), *RotaPorId(kSantanderAdm),
                              MontaPedidoDeBoleto(idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                                              nnEnderecoSacado, idFilial, prefixo),
                              erro);
}

}  // namespace qrv::boleto
