/*
 * Generates Itaú slips and, when the generated slip asks for it, registers them online with their
 * PIX charge. GeraBoletoItau runs the classic generation first; registraPixItau then fills a
 * TBoletoPIX, gets a token, posts the slip and stores the bank's answer, or sends the movement
 * back to the file route. The client reports mainly through its own fields, so a caller reads the
 * result flag and error text after a call. A token has to be fetched before a post or a query.
 * Once the slip exists, GeraBoletoItau returns true even if the registration failed, and `erro`
 * tells why.
 */
#include "banking/BoletoPixItau.h"

#include "app/GeralArquivos.h"
#include "app/uDM.h"
#include "banking/Banco.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RotasDeBoleto.h"
#include "banking/TokensDeBanco.h"
#include "platform/db/StoredProc.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace qrv::boleto {

namespace itau {

void TBoletoPIX::obtemToken(const QString& clientId, const QString& segredo, QString& token, int& validade,
                            QDateTime& expira) {
    // Both clients share these fields, so they describe the last token request, whichever client
    // made it.
    GetResponseError.clear();
    GetTokenError.clear();
    RespostaDoToken resposta;
    token = GeraTokenOAuthDoCliente(clientId, segredo, UrlTokenItau(), GetTokenError, &resposta);
    GetResponseError = resposta.corpo;
    GetTokenResult = !token.isEmpty();
    // Without a positive validity in the reply the earlier duration and expiry stay, although the
    // token itself has already been replaced, possibly by an empty one.
    if (resposta.validade > 0) {
        validade = resposta.validade;
        // The expiry is set ten seconds early: a validity of 300 is recorded as 290 seconds from
        // now.
        expira = QDateTime::currentDateTime().addSecs(validade - 10);
    }
}

void TBoletoPIX::GetTokenBLT() { obtemToken(ClienteItauBlt(), SegredoItauBlt(), Token_BLT, TempoValidade_BLT, TokenTime_BLT); }

void TBoletoPIX::GetTokenPIX() { obtemToken(ClienteItauPix(), SegredoItauPix(), Token_PIX, TempoValidade_PIX, TokenTime_PIX); }

void TBoletoPIX::PostBoletoPIX() {
    PostBoletoPIXResult = false;
    PostBoletoPIXError.clear();
    GetResponseError.clear();
    // The result is already false, so an incomplete request ends here with its reason in
    // PostBoletoPIXError and nothing is posted.
    if (!PedidoPixCompleto(*this, Token_PIX, PostBoletoPIXError)) return;
    const QString cliente = ClienteItauPix();
    // Lets the posting code renew the token during the call; going through GetTokenPIX keeps
    // GetTokenResult and GetTokenError in step with the new token.
    const auto novoToken = [this] {
        GetTokenPIX();
        return Token_PIX;
    };
    PostBoletoPIXResult = PostaBoletoPixItau(*this, Token_PIX, novoToken, cliente, CertificadoDoClienteId(cliente),
                                             UrlBaseItau(), PostBoletoPIXError, &GetResponseError);
}

void TBoletoPIX::ConsultaBLT() {
    GetResponseError.clear();
    ConsultaBLTResult = false;
    ConsultaBLTError.clear();
    // No first token is fetched here: GetTokenBLT must have run. The renewal below serves only a
    // token already present.
    if (Token_BLT.isEmpty()) {
        ConsultaBLTError = QStringLiteral("Erro: Token OAuth não gerado ou venceu!");
        return;
    }
    if (NossoNumero.isEmpty() && URL_GET_MANUAL.isEmpty()) {
        ConsultaBLTError = QStringLiteral("Erro: Informe todos os campos obrigatórios!");
        return;
    }
    const EnderecosDosBancos enderecos = EnderecosConfigurados();
    const QString cliente = ClienteItauBlt();
    // Overwrites whatever wallet the object held, also when URL_GET_MANUAL makes the built address
    // unnecessary.
    CdCarteira = QStringLiteral("109");
    QString url = URL_GET_MANUAL;
    if (url.isEmpty()) {
        // The values travel percent-encoded: no slip number reshapes the query.
        const auto valor = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        url = enderecos.consultaItau + QStringLiteral("/boletoscash/v2/boletos?id_beneficiario=") +
              valor(enderecos.beneficiarioItau) + QStringLiteral("&codigo_carteira=") + valor(CdCarteira) +
              QStringLiteral("&nosso_numero=") + valor(NossoNumero) + QStringLiteral("&view=specific");
    }
    const CertificadoDoCliente certificado = CertificadoDoClienteId(cliente);
    const auto novoToken = [this] {
        GetTokenBLT();
        return Token_BLT;
    };
    const RespostaDoBanco r = EnviaComToken(Token_BLT, cliente, novoToken, [&](const QString& token) {
        // Built inside the callback, so each sending generates a correlation id of its own.
        const QList<QPair<QByteArray, QByteArray>> extras{{"x-itau-apikey", cliente.toUtf8()},
                                                          {"x-itau-flowID", enderecos.fluxoItau.toUtf8()},
                                                          {"x-itau-correlationID", GeraIdCorrelacao().toUtf8()}};
        return ConsultaAoBanco(url, token, extras, &certificado, QStringLiteral("a consulta de boletos do Itaú"));
    });
    // Kept before the status test, so that the body of a refusal can be read too.
    GetResponseError = QString::fromUtf8(r.corpo);
    if (r.status != 200) {
        ConsultaBLTError = ErroDaResposta(r);
        return;
    }
    try {
        // The reader also receives this object. ConsultaBLTResult turns true last, so a reply that
        // cannot be read leaves it false; exceptions other than ErroBoleto go on to the caller.
        const SituacaoDoBoletoItau s = LeConsultaBoletoItau(*this, r.corpo);
        NossoNumeroDac = s.NossoNumeroDac;
        Situacao = s.Situacao;
        StatusVencimento = s.StatusVencimento;
        ConsultaBLTResult = true;
    } catch (const ErroBoleto& e) {
        ConsultaBLTError = e.mensagem();
    }
}

QString TBoletoPIX::semSegredos(QString texto) const {
    // An empty secret must be skipped: replacing an empty text would insert *** between all the
    // characters.
    for (const QString& segredo : {Token_BLT, Token_PIX, SegredoItauBlt(), SegredoItauPix()})
        if (!segredo.isEmpty()) texto.replace(segredo, QStringLiteral("***"));
    return texto;
}

void TBoletoPIX::SalvarEmArquivo(const QString& StringParaSalvar, const QString& NN) const {
    const QString nome = NN.trimmed();
    // Without dots or separators the name cannot lead out of the folder; an empty name does not
    // match either.
    static const QRegularExpression kNomeSimples(QStringLiteral("^[0-9A-Za-z_-]+$"));
    if (!kNomeSimples.match(nome).hasMatch())
        throw ErroBoleto(QStringLiteral("Nome de arquivo inválido para a resposta do Itaú: \"%1\".").arg(nome));
    const QString caminho = DiretorioAplicacao() + nome + QStringLiteral("_ITAU.json");
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write((semSegredos(StringParaSalvar) + QStringLiteral("\r\n")).toUtf8()) < 0)
        throw ErroBoleto(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

void TBoletoPIX::GravarLog(const QString& value) const {
    QFile f(LogFile);
    const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss")) + QStringLiteral(" - ") +
                          semSegredos(value) + QStringLiteral("\r\n");
    // An empty LogFile is caught before any opening. Failures raise, so a caller for whom logging
    // is optional must catch them.
    if (LogFile.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(linha.toUtf8()) < 0)
        throw ErroBoleto(QStringLiteral("Não foi possível gravar o log %1: %2").arg(LogFile, f.errorString()));
}

QString TBoletoPIX::FormatarLinhaDigitavel(const QString& LinhaDigitavelApenasNumeros) {
    // Needs exactly 47 digits; anything else raises ErroBoleto.
    return PontuaLinhaDigitavel(LinhaDigitavelApenasNumeros);
}

}  // namespace itau

namespace {
constexpr int kRotaItau = 3;

// After the commit: the slip registered at the bank, or its movement back to a file and `erro` saying why.
void registraPixItau(const PedidoDeBoleto& p, const BoletoGerado& g, QString& erro) {
    // A failed registration, by exception or by result flag, only fills `motivo`; both ways meet
    // after the first try block, where the movement goes back.
    QString motivo;
    try {
        itau::TBoletoPIX pix;
        // Comes before the post, which uses Token_PIX as it finds it. A failed token is not tested
        // here; its reason is added to `motivo` further down.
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
            // The bank has the slip now: its movement stays "PX" whatever happens here. Sent to a
            // remittance file again, it would be registered twice.
            try {
                qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUitauBoleto_PIX2"));
                sp.setValue(QStringLiteral("@idBoleto"), g.idBoleto)
                    .setValue(QStringLiteral("@codQrCode"), pix.CodQrcode)
                    .setValue(QStringLiteral("@codUrlQrCode"), pix.CodUrlQrCode)
                    .setValue(QStringLiteral("@dsLinhaDigitavel"), pix.LinhaDigitavelFormatada)
                    .setValue(QStringLiteral("@cdCodBarras"), pix.CodigoBarras)
                    .execProc();
            } catch (const std::exception& e) {
                erro = QStringLiteral("O boleto %1 foi registrado no Itaú, mas o PIX que o banco devolveu não pôde ser gravado: %2")
                           .arg(g.dsNossoNumero, MensagemDoErro(e));
            }
            // Returning even when the saving failed keeps a registered slip out of the fallback
            // below.
            return;
        }
        motivo = pix.PostBoletoPIXError;
        // Adds the token request's own error, which PostBoletoPIXError does not necessarily hold.
        if (!pix.GetTokenResult && !pix.GetTokenError.isEmpty()) motivo += QStringLiteral(" (token: ") + pix.GetTokenError + ')';
    } catch (const std::exception& e) {
        motivo = MensagemDoErro(e);
    }
    try {
        // A failure here is appended to the first reason instead of replacing it, so the caller
        // learns of both.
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
    // False ends the call before any registration, which needs the ids and texts that the
    // generation leaves in `gerado`.
    if (!GeraBoletoClassico(BancoItau(), *RotaPorId(kRotaItau), pedido, erro, &gerado)) return false;
    if (gerado.flRegistroOnline) registraPixItau(pedido, gerado, erro);
    return true;
}

}  // namespace qrv::boleto
