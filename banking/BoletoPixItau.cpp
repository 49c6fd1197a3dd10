#include "banking/BoletoPixItau.h"

#include "app/Local.h"
#include "app/uDM.h"
#include "banking/Banco.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RotasDeBoleto.h"
#include "banking/TokensDeBanco.h"
#include "platform/db/StoredProc.h"

namespace qrv::boleto {

namespace itau {

void TBoletoPIX::GetTokenPIX() {
    GetTokenError.clear();
    Token_PIX = GeraTokenOAuthDoCliente(ClienteItauPix(), SegredoItauPix(), UrlTokenItau(), GetTokenError);
    GetTokenResult = !Token_PIX.isEmpty();
}

void TBoletoPIX::PostBoletoPIX() {
    PostBoletoPIXResult = false;
    PostBoletoPIXError.clear();
    if (!PedidoPixCompleto(*this, Token_PIX, PostBoletoPIXError)) return;
    const QString cliente = ClienteItauPix();
    PostBoletoPIXResult =
        PostaBoletoPixItau(*this, Token_PIX, cliente, CertificadoDoClienteId(cliente), UrlBaseItau(), PostBoletoPIXError);
}

QString TBoletoPIX::FormatarLinhaDigitavel(const QString& LinhaDigitavelApenasNumeros) {
    return PontuaLinhaDigitavel(LinhaDigitavelApenasNumeros);
}

}  // namespace itau

namespace {
constexpr int kRotaItau = 3;

// After the commit: the slip registered at the bank, or its movement back to a file and `erro` saying why.
void registraPixItau(const PedidoDeBoleto& p, const BoletoGerado& g, QString& erro) {
    QString motivo;
    try {
        itau::TBoletoPIX pix;
        pix.GetTokenPIX();
        pix.flSimulacao = false;
        pix.IdBeneficiario = CompletaZeros(g.cdAgencia + QString(g.cdConta).remove(QLatin1Char('-')), 8);
        pix.IdBoleto = QString::number(g.idBoleto);
        pix.IdFatura = QString::number(p.idFatura);
        pix.SeuNumero = pix.IdFatura;
        pix.CdCarteira = g.cdCarteira;
        pix.CdEspecie = CompletaZeros(QString::number(g.nnEspecieDoc), 2);
        pix.CdChavePIX = g.cdChavePix;
        pix.NossoNumero = CompletaZeros(g.nnNossoNumero, 8);
        pix.ValorNominal = g.vlBoleto;
        pix.DataVencimento = g.dtVencimento;
        pix.TipoPessoa = p.flPessoaFisica ? QStringLiteral("F") : QStringLiteral("J");
        pix.CpfCnpj = p.cdCPFSacado;
        pix.Nome = p.nmSacado;
        pix.Numero = p.nnEnderecoSacado;
        pix.Endereco = g.nmEndereco.trimmed();
        pix.Bairro = g.nmBairro.trimmed();
        pix.Cidade = g.nmCidade.trimmed();
        pix.UF = g.cdUF.trimmed();
        pix.CEP = g.cdCEP;
        pix.Linha1 = g.dsInstrucoes1.trimmed();
        pix.Linha2 = kLinha2DoBoletoPix;
        pix.PostBoletoPIX();
        if (pix.PostBoletoPIXResult) {
            qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUitauBoleto_PIX2"));
            sp.setValue(QStringLiteral("@idBoleto"), g.idBoleto)
                .setValue(QStringLiteral("@codQrCode"), pix.CodQrcode)
                .setValue(QStringLiteral("@codUrlQrCode"), pix.CodUrlQrCode)
                .setValue(QStringLiteral("@dsLinhaDigitavel"), pix.LinhaDigitavelFormatada)
                .setValue(QStringLiteral("@cdCodBarras"), pix.CodigoBarras)
                .execProc();
            return;
        }
        motivo = pix.PostBoletoPIXError;
        if (!pix.GetTokenResult && !pix.GetTokenError.isEmpty()) motivo += QStringLiteral(" (token: ") + pix.GetTokenError + ')';
    } catch (const std::exception& e) {
        motivo = MensagemDoErro(e);
    }
    try {
        VoltaMovimentoParaArquivo(QStringLiteral("SPUitauBoletoArquivoRemessa"), g.idBoletoArquivoRemessa, g.idBoleto,
                                  g.dtMovimento);
    } catch (const std::exception& e) {
        motivo += QStringLiteral("\n") + MensagemDoErro(e);
    }
    erro = QStringLiteral("O boleto %1 foi gerado para registro em arquivo, mas o registro do PIX no Itaú falhou: %2")
               .arg(g.dsNossoNumero, motivo);
}
}  // namespace

bool GeraBoletoItau(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                    const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                    QString& erro) {
    PedidoDeBoleto pedido = MontaPedidoDeBoleto(idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                                                nnEnderecoSacado, idFilial, prefixo);
    pedido.leChavePix = true;
    pedido.parametroDoRegistroOnline = kParametroRegistroPixItau;
    BoletoGerado gerado;
    if (!GeraBoletoClassico(BancoItau(), *RotaPorId(kRotaItau), pedido, erro, &gerado)) return false;
    if (gerado.flRegistroOnline) registraPixItau(pedido, gerado, erro);
    return true;
}

}  // namespace qrv::boleto
