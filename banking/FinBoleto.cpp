/*
 * Creates bank slips on four API routes (Itaú, BMP, BV, QI), registers them online at BV or as
 * Itaú PIX slips, and asks BV to cancel a slip. A GeraBoleto routine ends in geraBoletoRest, which
 * writes the slip and its registration movement in one transaction and, for an online slip, calls
 * the bank after the commit. One fin::TBoletoPIX record carries the request out and the reply
 * back: preencheRegistro fills it, pedeRegistro sends it, gravaRegistrado stores the codes
 * received. The routines share DM's connection, and its query qryGeraBoleto has to stay open until
 * the record is filled. Later state changes go through comOBoletoTravado, which locks the slip's
 * row before it reads whether the registration is still pending.
 */
#include "banking/FinBoleto.h"

#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "banking/Banco.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/TokensDeBanco.h"
#include "platform/core/JsonOrdenado.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/net/NetError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace qrv::boleto {

namespace {

// Key of the bank account that GeraBoletoAPI sends down the BV route.
constexpr int kContaBv = 6;

// Local date and time without fraction or zone, as in 2024-03-05T14:07:09; the T is quoted so that
// Qt copies it as a letter.
QString dataHoraBV(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")); }
QString dataItau(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// "Cleaned and cut to n".
QString limpoCortado(const QString& texto, int tamanho) { return CortaTexto(RemoveCaracteresEspeciais(texto), tamanho); }

// A money value as a JSON number: "150", "150.5", "0.07".
QString numeroDoValor(Money valor) {
    // Zeros are trimmed only behind a decimal point, otherwise "150" would shrink to "15". A text
    // of "150.5000" becomes "150.5".
    QString s = valor.toDbString();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        // For a whole amount such as "150.0000" the loop stops at "150."; the point must go too,
        // because JSON allows no number that ends in one.
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

// The BV agreement number as a JSON number: its digits without leading zeros.
QString numeroDoConvenio(const QString& cdEmpresa) {
    // The text goes into the body as a bare number, so an empty code or one with any other
    // character is refused here. The test on 128 shuts out the digits of other scripts, which
    // isDigit() accepts.
    const QString t = cdEmpresa.trimmed();
    bool digitos = !t.isEmpty();
    for (const QChar c : t) digitos = digitos && c.isDigit() && c.unicode() < 128;
    if (!digitos)
        throw ErroBoleto(QStringLiteral("O convênio do BV (\"%1\") não é um número: confira o código da empresa da conta.")
                             .arg(t));
    // JSON allows no leading zeros: "00123" becomes "123". The last digit is kept whatever it is,
    // so "000" gives "0" and not an empty text.
    QString n = t;
    while (n.size() > 1 && n.startsWith(QLatin1Char('0'))) n.remove(0, 1);
    return n;
}

// Takes a required object out of a reply. A key that is missing or holds another type raises an
// ErroBoleto that names the bank and the key, so nested calls tell which level was absent.
QJsonObject objetoDe(const QJsonObject& o, const char* nome, const QString& banco) {
    const QJsonValue v = o.value(QLatin1String(nome));
    if (!v.isObject())
        throw ErroBoleto(QStringLiteral("Resposta inválida do %1: falta \"%2\".").arg(banco, QLatin1String(nome)));
    return v.toObject();
}

// Gives a reply field as text whether the bank sent a string or a number. A number is written
// without decimals or exponent; null, a missing key, a boolean, an object or a list gives an empty
// text.
QString textoDe(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'f', 0);
    return QString();
}

// Raises for a body that cannot be parsed and also for valid JSON whose top level is a list or a
// plain value.
QJsonObject objetoDaResposta(const QByteArray& corpo, const QString& banco) {
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isObject()) throw ErroBoleto(QStringLiteral("Resposta inválida do %1: não é um objeto JSON.").arg(banco));
    return doc.object();
}

// A new token of the record's credential row, the refused one forgotten (EnviaComToken).
std::function<QString()> novoTokenDo(const fin::TBoletoPIX& b, bool comCertificado) {
    // The record is captured by reference and its credentials are read when the function runs, so
    // the record must outlive the request it is given to.
    return [&b, comCertificado] { return GeraTokenOAuth(b.idToken, b.dsCliente_ID, b.dsSecret_ID, b.URL_Token, comCertificado); };
}

// Steps 1 to 3 of a registration of the REST banks' record.
bool podeRegistrar(fin::TBoletoPIX& b) {
    // The result of an earlier attempt is cleared first, so a record sent twice cannot show an old
    // success or error. When the check fails, PostError holds the reason and PostResult stays
    // false.
    b.PostError.clear();
    b.PostResult = false;
    return PedidoPixCompleto(b, b.dsToken, b.PostError);
}

// A parameter's vlTexto column, trimmed.
QString parametroTexto(const QString& nome) { return VolteParametro(nome, QStringLiteral("vlTexto")).toString().trimmed(); }

// Rewrites a registration movement of a slip by the route's movement-update procedure.
void reescreveMovimento(const QString& procedimento, int idMovimento, int idBoleto, const QString& codigo,
                        const QVariant& idArquivo, const QDateTime& dtMovimento) {
    // All columns of the movement are passed again, so the caller hands over the dtMovimento it
    // had if the time is to be kept. A null idArquivo leaves the movement without a file; the user
    // recorded is the one logged in now.
    qrv::db::StoredProc mov(DM->ADOConnection1, procedimento);
    mov.setValue(QStringLiteral("@idBoletoArquivoRemessa"), idMovimento)
        .setValue(QStringLiteral("@idBoleto"), idBoleto)
        .setValue(QStringLiteral("@idArquivoRemessa"), idArquivo)
        .setValue(QStringLiteral("@cdMovimento"), codigo)
        .setValue(QStringLiteral("@dtMovimento"), dtMovimento)
        .setValue(QStringLiteral("@idUsuarioMovimento"), objLocal->idUsuario)
        .execProc();
}

}  // namespace

// The check made before a registration request goes to the bank; it sends nothing itself. The old
// QR code is cleared before the tests, so a refused record does not keep one.
bool PedidoPixCompleto(DadosDoBoletoPix& b, const QString& token, QString& erro) {
    b.CodQrcode.clear();
    if (token.isEmpty()) {
        erro = QStringLiteral("Erro: Token OAuth não gerado ou venceu!");
        return false;
    }
    // The server's date decides whether the slip is already overdue, never the workstation's clock.
    if (b.SeuNumero.isEmpty() || b.ValorNominal <= Money() || !b.DataVencimento.isValid() ||
        b.DataVencimento.date() < DataServidor().date()) {
        // Reached for an empty number, an amount of zero or less, an invalid due date or one
        // already past. Only the dates are compared: with the server on 10 March, a slip due on
        // the 10th passes and one due on the 9th does not.
        erro = QStringLiteral("Erro: Informe todos os campos obrigatórios!");
        return false;
    }
    return true;
}

// The amount in cents, filled with zeros on the left to nine digits: 150.50 gives 15050 and then
// "000015050". A longer number is not cut.
QString ValorDoBoletoPixItau(Money valor) { return QString::number(valor.cents()).rightJustified(9, QLatin1Char('0')); }

// Builds the registration body from the record and the issue time given, without touching the
// record. It raises when CdEmpresa is not a number, so it has to run before the request is marked
// as sent.
QByteArray CorpoRegistroBV(const fin::TBoletoPIX& b, const QDateTime& emissao) {
    const QString vencimento = dataHoraBV(b.DataVencimento);
    // Fine, discount and interest share this group: instruction and value zero, dated on the due
    // date.
    const auto encargo = [&vencimento] {
        return JsonOrdenado::objeto().inteiro("instrucao", 0).texto("data", vencimento).membro(
            "Valor", JsonOrdenado::objeto().inteiro("valor", 0));
    };
    // Street and number are cleaned apart and then joined, so the ", " between them does not pass
    // through the cleaning. The limit of 60 applies to the joined text, so a very long street
    // pushes out the house number.
    JsonOrdenado pagador = JsonOrdenado::objeto();
    pagador.texto("indicadorManutencao", "1")
        .texto("numeroInscricao", b.CpfCnpj)
        .texto("nome", limpoCortado(b.Nome, 50))
        .texto("nomeFantasia", QString())
        .texto("logradouro",
               CortaTexto(RemoveCaracteresEspeciais(b.Endereco) + QStringLiteral(", ") + RemoveCaracteresEspeciais(b.Numero), 60))
        .texto("bairro", limpoCortado(b.Bairro, 30))
        .texto("cidade", limpoCortado(b.Cidade, 30))
        .texto("estado", b.UF)
        .texto("cep", b.CEP);
    // The slip is identified to the bank by the invoice key, sent as seuNumero. The amount is
    // written as a JSON number from its decimal text and does not pass through a floating-point
    // value.
    JsonOrdenado titulo = JsonOrdenado::objeto();
    titulo.texto("bolepix", "S")
        .texto("especie", b.CdEspecie)
        .texto("seuNumero", b.IdFatura)
        .texto("dataVencimento", vencimento)
        .numero("valor", numeroDoValor(b.ValorNominal))
        .inteiro("tipoProtesto", 2)
        .inteiro("quantidadeDiasProtesto", 0)
        .inteiro("valorAbatimento", 0)
        .membro("multa", encargo())
        .membro("desconto", encargo())
        .membro("mora", encargo())
        .texto("dataEmissao", dataHoraBV(emissao))
        .texto("determinacaoAceite", "N")
        .inteiro("quantidadePagamentoParcial", 0)
        .inteiro("tipoBaixaAutomatica", 1)
        .inteiro("prazoDiasBaixaAutomatica", 180)
        .inteiro("recebeValorDivergente", 3)
        .inteiro("tipoEmissao", 1);
    // identificadorNossoNumero must already have its ten digits, which preencheRegistro gives it;
    // the cancellation identifies the slip by the same number and agreement.
    JsonOrdenado corpo = JsonOrdenado::objeto();
    corpo.numero("numeroConvenio", numeroDoConvenio(b.CdEmpresa))
        .texto("identificadorNossoNumero", b.NossoNumero)
        .membro("beneficiarioOriginal", JsonOrdenado::objeto().texto("tipo", "J").texto("numeroDocumento", b.CpfCnpjEmissor))
        .membro("pagador", pagador)
        .membro("sacadorAvalista", JsonOrdenado::objeto()
                                       .texto("tipoIdentificacao", "2")
                                       .texto("identificacao", "00000000000000")
                                       .texto("nome", "nome"))
        .membro("titulo", titulo);
    return corpo.json();
}

// Builds the body of an Itaú PIX slip. cepPadrao must come without its hyphen, as b.CEP does, or
// the comparison below would not match.
QByteArray CorpoBoletoPixItau(const DadosDoBoletoPix& b, const QDate& emissao, const QString& cepPadrao,
                              const QString& ufPadrao) {
    // A payer who carries the configured postal code gets the configured state as well, so that
    // code and state agree. With any other postal code, or none configured, the record's own state
    // is sent.
    const QString uf = (!cepPadrao.isEmpty() && b.CEP == cepPadrao && b.UF != ufPadrao) ? ufPadrao : b.UF;
    // Any TipoPessoa other than "F" is treated as a company, and the tax id goes under the company
    // key.
    const bool fisica = b.TipoPessoa == QLatin1String("F");
    const JsonOrdenado pessoa =
        JsonOrdenado::objeto()
            .texto("nome_pessoa", limpoCortado(b.Nome, 50))
            .membro("tipo_pessoa", JsonOrdenado::objeto()
                                       .texto("codigo_tipo_pessoa", b.TipoPessoa)
                                       .texto(fisica ? QStringLiteral("numero_cadastro_pessoa_fisica")
                                                     : QStringLiteral("numero_cadastro_nacional_pessoa_juridica"),
                                              b.CpfCnpj));
    // The limits here are tighter than in the BV body: 45 for street and number together, 15 for
    // the district and 20 for the city.
    const JsonOrdenado endereco =
        JsonOrdenado::objeto()
            .texto("nome_logradouro",
                   CortaTexto(RemoveCaracteresEspeciais(b.Endereco) + QStringLiteral(", ") + RemoveCaracteresEspeciais(b.Numero), 45))
            .texto("nome_bairro", limpoCortado(b.Bairro, 15))
            .texto("nome_cidade", limpoCortado(b.Cidade, 20))
            .texto("sigla_UF", uf)
            .texto("numero_CEP", b.CEP);
    const JsonOrdenado pagador = JsonOrdenado::objeto().membro("pessoa", pessoa).membro("endereco", endereco);
    // The body holds a single slip, so its amount serves both as the total and as the value of the
    // one item in the list.
    const QString valor = ValorDoBoletoPixItau(b.ValorNominal);
    JsonOrdenado dado = JsonOrdenado::objeto();
    dado.texto("tipo_boleto", "a vista")
        .texto("codigo_carteira", b.CdCarteira)
        .texto("valor_total_titulo", valor)
        .texto("codigo_especie", b.CdEspecie)
        .texto("data_emissao", dataItau(emissao))
        .membro("pagador", pagador);
    // The invoice key is filled to ten digits, so 12345 goes as "0000012345". The last payment
    // date is six calendar months after the due date; Qt falls back to the month's last day when
    // needed, so 31 August gives the end of February.
    dado.membro("dados_individuais_boleto",
                JsonOrdenado::lista().item(JsonOrdenado::objeto()
                                               .texto("numero_nosso_numero", b.NossoNumero)
                                               .texto("data_vencimento", dataItau(b.DataVencimento.date()))
                                               .texto("texto_uso_beneficiario", b.IdBoleto)
                                               .texto("valor_titulo", valor)
                                               .texto("texto_seu_numero", b.IdFatura.rightJustified(10, QLatin1Char('0')))
                                               .texto("data_limite_pagamento", dataItau(b.DataVencimento.date().addMonths(6)))))
        .membro("lista_mensagem_cobranca",
                JsonOrdenado::lista().item(JsonOrdenado::objeto().texto("mensagem", b.Linha1).texto("mensagem", b.Linha2)));
    // flSimulacao decides whether the bank is asked for a simulation or for the real registration;
    // the rest of the body is the same.
    JsonOrdenado corpo = JsonOrdenado::objeto();
    corpo.texto("etapa_processo_boleto", b.flSimulacao ? QStringLiteral("simulacao") : QStringLiteral("efetivacao"))
        .membro("beneficiario", JsonOrdenado::objeto().texto("id_beneficiario", b.IdBeneficiario))
        .membro("dado_boleto", dado)
        .membro("dados_qrcode", JsonOrdenado::objeto().texto("chave", b.CdChavePIX));
    return corpo.json();
}

// In these four addresses the host comes from the configuration at each call and the path is fixed
// here.
QString UrlTokenBV() { return EnderecosConfigurados().bv + QStringLiteral("/auth/oauth/v2/token"); }
QString UrlBaseBV() { return EnderecosConfigurados().bv + QStringLiteral("/v1/atacado/cobranca/"); }
QString UrlTokenItau() { return EnderecosConfigurados().tokenItau + QStringLiteral("/api/oauth/token"); }
QString UrlBaseItau() { return EnderecosConfigurados().itau + QStringLiteral("/pix_recebimentos_conciliacoes/v2"); }

// Registers the slip whose token is already in b.dsToken. A refusal comes back in PostError; a
// network error or an unreadable reply is raised, and pedeRegistro then uses PedidoEnviado to tell
// whether the bank may have acted.
void RegistraBoletoBV(fin::TBoletoPIX& b) {
    b.PedidoEnviado = false;
    if (!podeRegistrar(b)) return;
    const QString banco = QStringLiteral("BV");
    // Built before PedidoEnviado is set: an agreement number that is not numeric raises here, and
    // the failure still counts as a request that never went out.
    const QByteArray corpo = CorpoRegistroBV(b, DataServidor());
    // From here on, what the bank did with the slip may be unknown to us.
    b.PedidoEnviado = true;
    // The request uses the token it is handed, not b.dsToken, so it can be sent again with a
    // renewed one. The body is shared by the attempts, so a repeat carries the same slip number.
    const RespostaDoBanco r = EnviaComToken(b.dsToken, b.dsCliente_ID, novoTokenDo(b, false), [&](const QString& token) {
        return EnviaAoBanco(b.URL_Base + QStringLiteral("/boletos/incluir"), token, corpo, {}, nullptr,
                            QStringLiteral("a interface de boletos do BV"));
    });
    // A reply with another status is the bank's own answer: PostResult stays false, and
    // pedeRegistro reports a refusal, not an unknown outcome.
    if (r.status != 200) {
        b.PostError = ErroDaResposta(r);
        return;
    }
    // The status was 200, but a missing object raises with PedidoEnviado already true. The slip
    // may then exist at the bank, and pedeRegistro treats the outcome as unknown.
    const QJsonObject pagamento = objetoDe(objetoDaResposta(r.corpo, banco), "boletoPagamento", banco);
    const QJsonObject qrCode = objetoDe(objetoDe(pagamento, "pix", banco), "qrCode", banco);
    b.CodigoBarras = textoDe(pagamento.value(QLatin1String("numeroCodigoBarras")));
    b.LinhaDigitavelNumerica = textoDe(pagamento.value(QLatin1String("numeroLinhaDigitavel")));
    // Both forms are kept in the record; gravaRegistrado stores the punctuated one.
    b.LinhaDigitavelFormatada = PontuaLinhaDigitavel(b.LinhaDigitavelNumerica);
    // The first 19 characters hold date and time to the second, so "2024-05-10T00:00:00.000-03:00"
    // is read as "2024-05-10T00:00:00" and fraction and zone are ignored. If the text cannot be
    // read, the due date that was sent stays.
    const QDateTime vencimento = QDateTime::fromString(textoDe(pagamento.value(QLatin1String("dataVencimentoTitulo"))).left(19),
                                                       Qt::ISODate);
    if (vencimento.isValid()) b.DataVencimento = vencimento;
    // The amount the bank returns replaces the one in the record; gravaRegistrado does not write
    // it to the slip.
    b.ValorNominal = Money::fromVariant(pagamento.value(QLatin1String("valorTitulo")).toDouble(0));
    b.SeuNumero = textoDe(pagamento.value(QLatin1String("seuNumero")));
    b.NossoNumero = textoDe(pagamento.value(QLatin1String("nossoNumero")));
    b.CodQrcode = textoDe(qrCode.value(QLatin1String("text")));
    b.CodUrlQrCode = textoDe(qrCode.value(QLatin1String("base64text")));
    // Set last, so an exception while the reply is read leaves the record unregistered.
    b.PostResult = true;
}

// Sends one Itaú PIX slip and copies the bank's codes into b. False means a status other than 200,
// with the reason in erro; a reply that is not a JSON object raises. It does not check the record:
// RegistraBoletoPixItau calls podeRegistrar first, and another caller needs its own check.
bool PostaBoletoPixItau(DadosDoBoletoPix& b, QString& token, const std::function<QString()>& novoToken,
                        const QString& clientId, const CertificadoDoCliente& certificado, const QString& urlBase,
                        QString& erro, QString* resposta) {
    const QString banco = QStringLiteral("Itaú");
    const QByteArray fluxo = EnderecosConfigurados().fluxoItau.toUtf8();
    // The hyphen is taken out of the configured postal code, "12345-678" to "12345678", to match
    // the form the record holds.
    const QByteArray corpo = CorpoBoletoPixItau(b, DataServidor().date(), parametroTexto(kParametroCepPadrao).remove(QLatin1Char('-')),
                                                parametroTexto(kParametroUFPadrao));
    const RespostaDoBanco r = EnviaComToken(token, clientId, novoToken, [&](const QString& t) {
        // Each request its own correlation.
        const QList<QPair<QByteArray, QByteArray>> extras{
            {"x-itau-apikey", clientId.toUtf8()}, {"x-itau-flowID", fluxo}, {"x-itau-correlationID", GeraIdCorrelacao().toUtf8()}};
        return EnviaAoBanco(urlBase + QStringLiteral("/boletos_pix"), t, corpo, extras, &certificado,
                            QStringLiteral("a interface de boletos PIX do Itaú"));
    });
    // Copied before the status is tested, so a caller that asks for the raw reply also gets it for
    // a refusal.
    if (resposta) *resposta = QString::fromUtf8(r.corpo);
    if (r.status != 200) {
        erro = ErroDaResposta(r);
        return false;
    }
    // Below the top level nothing is required: a missing object or an empty list turns into empty
    // objects, and the fields read from them into empty texts. This differs from the BV reply,
    // where a missing level raises.
    const QJsonObject o = objetoDaResposta(r.corpo, banco);
    const QJsonObject dados = o.value(QLatin1String("data")).toObject();
    const QJsonObject individual = dados.value(QLatin1String("dado_boleto"))
                                       .toObject()
                                       .value(QLatin1String("dados_individuais_boleto"))
                                       .toArray()
                                       .at(0)
                                       .toObject();
    const QJsonObject qr = dados.value(QLatin1String("dados_qrcode")).toObject();
    b.SeuNumero = textoDe(individual.value(QLatin1String("texto_seu_numero")));
    b.NossoNumero = textoDe(individual.value(QLatin1String("numero_nosso_numero")));
    b.LinhaDigitavelNumerica = textoDe(individual.value(QLatin1String("numero_linha_digitavel")));
    b.LinhaDigitavelFormatada = PontuaLinhaDigitavel(b.LinhaDigitavelNumerica);
    b.CodigoBarras = textoDe(individual.value(QLatin1String("codigo_barras")));
    b.CodQrcode = textoDe(qr.value(QLatin1String("emv")));
    b.CodUrlQrCode = textoDe(qr.value(QLatin1String("location")));
    return true;
}

// Reads the reply to a slip query into b and returns the three state texts. Here "data" is a list
// whose first item is used, while in the registration reply it is an object. Missing levels give
// empty texts; a body that is not a JSON object raises before b is changed.
SituacaoDoBoletoItau LeConsultaBoletoItau(DadosDoBoletoPix& b, const QByteArray& corpo) {
    const QJsonObject individual = objetoDaResposta(corpo, QStringLiteral("Itaú"))
                                       .value(QLatin1String("data"))
                                       .toArray()
                                       .at(0)
                                       .toObject()
                                       .value(QLatin1String("dado_boleto"))
                                       .toObject()
                                       .value(QLatin1String("dados_individuais_boleto"))
                                       .toArray()
                                       .at(0)
                                       .toObject();
    const auto campo = [&individual](const char* nome) { return textoDe(individual.value(QLatin1String(nome))); };
    b.SeuNumero = campo("texto_seu_numero");
    b.NossoNumero = campo("numero_nosso_numero");
    b.LinhaDigitavelNumerica = campo("numero_linha_digitavel");
    b.LinhaDigitavelFormatada = PontuaLinhaDigitavel(b.LinhaDigitavelNumerica);
    b.CodigoBarras = campo("codigo_barras");
    return {campo("dac_titulo"), campo("situacao_geral_boleto"), campo("status_vencimento")};
}

// PedidoEnviado is not set on this route. Since pedeRegistro clears it first, the outcome
// Desconhecido arises for BV alone, and the text registraOnline gives for that outcome relies on
// this.
void RegistraBoletoPixItau(fin::TBoletoPIX& b) {
    if (!podeRegistrar(b)) return;
    // This bank wants the client certificate both for the token and for the request itself, hence
    // the true passed to novoTokenDo and the certificate looked up by idToken.
    b.PostResult = PostaBoletoPixItau(b, b.dsToken, novoTokenDo(b, true), b.dsCliente_ID, CertificadoDoToken(b.idToken),
                                      b.URL_Base, b.PostError);
}

// Asks BV to cancel a slip and returns the record with PostResult or PostError set. It changes
// nothing in the database, so the caller must act on the result. A slip without an account or
// credential raises instead of returning.
fin::TBoletoPIX CancelaBoletoPIX_BV(int idBoleto) {
    // This is the same shared query the slip generation reads, so opening it here drops any slip
    // data it still held.
    qrv::db::Query& q = *DM->qryGeraBoleto;
    q.close();
    q.clear();
    q.add(QStringLiteral("SELECT CB.idContaBancaria, CB.idBanco, TK.idToken, TK.client_id, TK.secret_id, CB.cdBanco,"));
    q.add(QStringLiteral("       CB.cdCedente, CB.cdEmpresa, GETDATE() AS dtMovimento, B.nnNossoNumero, B.nnDocumento,"));
    q.add(QStringLiteral("       B.idFatura, B.idBoleto"));
    q.add(QStringLiteral("FROM finBoleto B"));
    q.add(QStringLiteral("INNER JOIN finContaBancaria CB ON CB.idContaBancaria = B.idContaBancaria"));
    // The inner join leaves no row for an account without a credential, and the empty test below
    // turns that into an error before the bank is contacted.
    q.add(QStringLiteral("INNER JOIN tbgTokenAPI TK ON TK.idToken = CB.idToken"));
    q.add(QStringLiteral("WHERE B.idBoleto = :boleto"));
    q.bind(QStringLiteral("boleto"), idBoleto);
    objLocal->SalvaTextoSQL(q, QStringLiteral("FinBoleto_CancelaBoletoPIX_BV.sql"));
    q.open();
    if (q.isEmpty())
        throw ErroBoleto(QStringLiteral("O boleto %1 não tem conta com credencial da interface do BV: a baixa não foi "
                                        "pedida ao banco.")
                             .arg(idBoleto));
    fin::TBoletoPIX b;
    b.idToken = q.asInteger(QStringLiteral("idToken"));
    b.dsCliente_ID = q.asString(QStringLiteral("client_id")).trimmed();
    b.dsSecret_ID = q.asString(QStringLiteral("secret_id")).trimmed();
    b.URL_Token = UrlTokenBV();
    b.URL_Base = UrlBaseBV();
    b.CdEmpresa = q.asString(QStringLiteral("cdEmpresa")).trimmed();
    b.IdBoleto = QString::number(idBoleto);
    b.IdFatura = q.asString(QStringLiteral("idFatura")).trimmed();
    b.SeuNumero = q.asString(QStringLiteral("nnDocumento")).trimmed();
    const QString numero = q.asString(QStringLiteral("nnNossoNumero")).trimmed();
    // An empty number stays empty: filled with zeros it would pass the test below and go to the
    // bank as a number. A number such as 12345 becomes "0000012345", the width used at
    // registration.
    b.NossoNumero = numero.isEmpty() ? QString() : CompletaZeros(numero, 10);
    // The token is fetched before the number is tested, so a slip that fails both tests reports
    // the token.
    b.dsToken = GeraTokenOAuth(b.idToken, b.dsCliente_ID, b.dsSecret_ID, b.URL_Token, false);
    if (b.dsToken.isEmpty()) {
        b.PostError = QStringLiteral("Erro: Token OAuth não gerado ou venceu!");
        return b;
    }
    if (b.NossoNumero.isEmpty()) {
        b.PostError = QStringLiteral("Erro: identificadorNossoNumero não informado!");
        return b;
    }
    // Agreement and slip number together name the slip; an agreement that is not numeric raises
    // here, before the request.
    const QByteArray corpo = JsonOrdenado::objeto()
                                 .numero("numeroConvenio", numeroDoConvenio(b.CdEmpresa))
                                 .texto("identificadorNossoNumero", b.NossoNumero)
                                 .membro("instrucao", JsonOrdenado::objeto().inteiro("codInstrucao", 2))
                                 .json();
    const RespostaDoBanco r = EnviaComToken(b.dsToken, b.dsCliente_ID, novoTokenDo(b, false), [&](const QString& token) {
        return EnviaAoBanco(b.URL_Base + QStringLiteral("/boletos/atualizar"), token, corpo, {}, nullptr,
                            QStringLiteral("a interface de boletos do BV"));
    });
    if (r.status != 200) {
        b.PostError = ErroDaResposta(r);
        return b;
    }
    const QString banco = QStringLiteral("BV");
    const QJsonObject retorno = objetoDe(objetoDaResposta(r.corpo, banco), "retorno", banco);
    const QJsonValue codigo = retorno.value(QLatin1String("codigo"));
    // Only the JSON number 0 is success. A missing code, a text such as "0" or a fractional number
    // is turned into -1, and the bank's message is reported as the error.
    if ((codigo.isDouble() ? codigo.toInt(-1) : -1) == 0) {
        b.PostResult = true;
    } else {
        b.PostError = QStringLiteral("Erro: ") + textoDe(retorno.value(QLatin1String("mensagem")));
    }
    return b;
}

// Puts a movement back among those waiting for a remittance file: code "01" and no file. The
// update procedure is a parameter, so a route with a procedure of its own can use this too.
void VoltaMovimentoParaArquivo(const QString& procedimento, int idMovimento, int idBoleto, const QDateTime& dtMovimento) {
    reescreveMovimento(procedimento, idMovimento, idBoleto, QStringLiteral("01"), QVariant(), dtMovimento);
}

// ---------------------------------------------------------------------------------------------------
// The routes.

namespace {

// The four routes share geraBoletoRest. The value chosen decides whether an online registration is
// possible (ItauApi and Bv), how a failure is handled and under which name the SQL is saved.
enum class RotaRest { ItauApi, Bmp, Bv, Qi };

// Name under which the slip data query is saved. The return after the switch covers a value
// outside the enumerators.
const char* arquivoDaRota(RotaRest r) {
    switch (r) {
    case RotaRest::ItauApi: return "FinBoleto_GeraBoletoItau.sql";
    case RotaRest::Bmp: return "FinBoleto_GeraBoletoBMP.sql";
    case RotaRest::Bv: return "FinBoleto_GeraBoletoBV.sql";
    case RotaRest::Qi: return "FinBoleto_GeraBoletoQI.sql";
    }
    return "";
}

// The slip data: the account with its credential row, the invoice and the payer's street.
void abreDadosDoBoletoRest(RotaRest rota, int idContaBancaria, int idFatura, int idLogradouro) {
    // Leaves its result open in DM's shared query on purpose: geraBoletoRest goes on reading it
    // for the codes, the slip row and the registration record.
    qrv::db::Query& q = *DM->qryGeraBoleto;
    q.close();
    q.clear();
    q.add(QStringLiteral("SELECT CB.idContaBancaria, CB.idBanco, TK.idToken, TK.client_id, TK.secret_id, CB.cdBanco,"));
    q.add(QStringLiteral("       CB.nmLocalPag AS dsLocalPagamento, CB.nmCedente, CB.cdCNPJ AS cdCNPJCedente, CB.cdCedente,"));
    q.add(QStringLiteral("       CB.cdEmpresa, CB.cdAgencia, CB.cdConta AS cdContaCedente,"));
    q.add(QStringLiteral("       CB.nmEnderecoCedente AS dsEnderecoCedente, CB.cdEspecieDoc, CB.nnEspecieDoc, CB.cdAceite,"));
    q.add(QStringLiteral("       CB.cdCarteira, CB.cdChavePIX, GETDATE() AS dtEmissao, F.dtVencimento, F.vlFatura AS vlBoleto,"));
    q.add(QStringLiteral("       E.nmLogradouro AS nmEnderecoSacado, E.nmBairro AS nmBairroSacado, E.nmCidade AS nmCidadeSacado,"));
    q.add(QStringLiteral("       E.sgEstado AS cdUFSacado, E.cdCEP AS cdCEPSacado, CB.dsInstrucao1 AS dsInstrucoes1,"));
    q.add(QStringLiteral("       CB.dsInstrucao2 AS dsInstrucoes2, CB.dsInstrucao3 AS dsInstrucoes3,"));
    q.add(QStringLiteral("       CB.dsInstrucao4 AS dsInstrucoes4, CB.dsInstrucao5 AS dsInstrucoes5,"));
    q.add(QStringLiteral("       CB.dsInstrucao6 AS dsInstrucoes6"));
    // The three tables have no join condition between them; each is held by its own key in the
    // WHERE, so if any of the three is missing the result is empty.
    q.add(QStringLiteral("FROM vwFaturaComAcordo F, vwEndereco E, finContaBancaria CB"));
    // A left join, so an account without a credential still yields its slip data; its null idToken
    // is what later keeps the slip offline.
    q.add(QStringLiteral("LEFT JOIN tbgTokenAPI TK ON TK.idToken = CB.idToken"));
    q.add(QStringLiteral("WHERE E.idLogradouro = :logradouro AND F.idFatura = :fatura AND CB.idContaBancaria = :conta"));
    q.bind(QStringLiteral("logradouro"), idLogradouro).bind(QStringLiteral("fatura"), idFatura).bind(QStringLiteral("conta"), idContaBancaria);
    objLocal->SalvaTextoSQL(q, QString::fromLatin1(arquivoDaRota(rota)));
    q.open();
    if (q.isEmpty())
        throw ErroBoleto(QStringLiteral("Fatura %1, endereço do pagador (logradouro %2) ou conta bancária %3 não "
                                        "encontrados: o boleto não foi gerado.")
                             .arg(idFatura)
                             .arg(idLogradouro)
                             .arg(idContaBancaria));
}

QString textoDaConta(const qrv::db::Query& q, const char* coluna) { return q.asString(QLatin1String(coluna)).trimmed(); }

// What the committed slip hands to its online registration.
struct SlipRest {
    // The slip's key, which exists only after gravaBoletoRest has run; the movement and the record
    // both need it.
    int idBoleto = 0;
    // Kept so that a refused registration can rewrite this very movement after the commit.
    int idMovimento = 0;
    // Server time taken inside the transaction; the movement keeps it when it is sent back to a
    // file.
    QDateTime dtMovimento;
    // Decided once, before the movement is written, because it sets the movement's code and
    // whether the bank is called after the commit.
    bool online = false;
    QString dsNossoNumero;
    // Filled only for an online slip.
    fin::TBoletoPIX registro;
};

// The slip as its registration record carries it, besides what the query gives.
struct SlipARegistrar {
    // Chooses the addresses and the number widths of BV or Itaú. RegistraNovamenteBoletoBV leaves
    // the default.
    bool bv = true;
    int idBoleto = 0;
    int idFatura = 0;
    QString sequencia;  // the slip number as the numbering gave it
    ContaDoBoleto conta;
    Money valor;
    QDateTime vencimento;
    bool flPessoaFisica = true;
    QString nmSacado;
    QString cdCPFSacado;
    QString nnEnderecoSacado;
    QString cep;  // without hyphen; the configured one when the street has none
};

// The registration record of a slip: the slip itself, and from `q` the account's credential row
// (idToken, client_id, secret_id), the account (cdEmpresa, cdCNPJCedente, nnEspecieDoc, cdChavePIX,
// dsInstrucoes1) and the payer's street (nmEnderecoSacado, nmBairroSacado, nmCidadeSacado,
// cdUFSacado). The slip data query of a new slip and the query of a slip registered again
// (abreBoletoARegistrar) give these columns.
void preencheRegistro(fin::TBoletoPIX& r, const qrv::db::Query& q, const SlipARegistrar& d) {
    // These columns come from whichever of the two queries is open. The token itself is not
    // fetched here but in pedeRegistro, after the commit.
    r.idToken = q.asInteger(QStringLiteral("idToken"));
    r.dsCliente_ID = textoDaConta(q, "client_id");
    r.dsSecret_ID = textoDaConta(q, "secret_id");
    r.URL_Token = d.bv ? UrlTokenBV() : UrlTokenItau();
    r.URL_Base = d.bv ? UrlBaseBV() : UrlBaseItau();
    // The agreement and the issuer's tax id appear in the BV body alone; the Itaú body identifies
    // the account by IdBeneficiario.
    if (d.bv) {
        r.CdEmpresa = textoDaConta(q, "cdEmpresa");
        r.CpfCnpjEmissor = textoDaConta(q, "cdCNPJCedente");
    }
    // Branch and account are joined without the hyphen: 1234 and 56789-0 give 1234567890. The
    // account is copied first because remove() changes the text it is called on.
    r.IdBeneficiario = CompletaZeros(d.conta.agencia + QString(d.conta.conta).remove(QLatin1Char('-')), d.bv ? 10 : 8);
    r.IdBoleto = QString::number(d.idBoleto);
    r.IdFatura = QString::number(d.idFatura);
    // PedidoPixCompleto refuses a record without this number, so it is filled although the bodies
    // sent take the invoice key from IdFatura.
    r.SeuNumero = r.IdFatura;
    r.CdCarteira = d.conta.carteira;
    // Two digits, so a kind of 2 goes as "02".
    r.CdEspecie = CompletaZeros(QString::number(q.asInteger(QStringLiteral("nnEspecieDoc"))), 2);
    r.CdChavePIX = q.asString(QStringLiteral("cdChavePIX"));
    // The width depends on the bank: slip number 12345 goes to BV as "0000012345" and to Itaú as
    // "00012345".
    r.NossoNumero = CompletaZeros(d.sequencia, d.bv ? 10 : 8);
    r.ValorNominal = d.valor;
    r.DataVencimento = d.vencimento;
    r.TipoPessoa = d.flPessoaFisica ? QStringLiteral("F") : QStringLiteral("J");
    r.CpfCnpj = d.cdCPFSacado;
    r.Nome = d.nmSacado;
    r.Numero = d.nnEnderecoSacado;
    r.Endereco = textoDaConta(q, "nmEnderecoSacado");
    r.Bairro = textoDaConta(q, "nmBairroSacado");
    r.Cidade = textoDaConta(q, "nmCidadeSacado");
    r.UF = textoDaConta(q, "cdUFSacado");
    r.CEP = d.cep;
    r.Linha1 = textoDaConta(q, "dsInstrucoes1");
    r.Linha2 = kLinha2DoBoletoPix;
}

// Writes the registration codes of an existing slip. It serves both outcomes: the bank's codes
// after a registration, or nulls with kBoletoNaoRegistrado as the line after a BV refusal. It
// should be called with the slip's row locked, as both callers do.
void completaBoleto(int idBoleto, const QVariant& qr, const QVariant& url, const QVariant& linha, const QVariant& barras) {
    qrv::db::StoredProc pix(DM->ADOConnection1, QStringLiteral("SPUfinBoleto_PIX"));
    pix.setValue(QStringLiteral("@idBoleto"), idBoleto)
        .setValue(QStringLiteral("@codQrCode"), qr)
        .setValue(QStringLiteral("@codUrlQrCode"), url)
        .setValue(QStringLiteral("@dsLinhaDigitavel"), linha)
        .setValue(QStringLiteral("@cdCodBarras"), barras)
        .setValue(QStringLiteral("@nnNossoNumero"), QString())
        .execProc();
}

// One short transaction on DM's connection with the slip's row locked; `escreve` gets whether the
// slip still waits for its online registration (vwBoletoUnificado's flRegistroInacabado).
void comOBoletoTravado(int idBoleto, const std::function<void(bool inacabado)>& escreve) {
    // The row is locked before the state is read, so what `escreve` is told stays true until the
    // commit. An exception from it leaves through inTransaction. The function runs while the lock
    // is held, so it must not wait for the bank.
    qrv::db::Connection& con = DM->ADOConnection1;
    qrv::db::inTransaction(con, [&] {
        qrv::db::Query boleto(con);
        if (!qrv::db::lockRow(boleto, QStringLiteral("finBoleto"), QStringLiteral("idBoleto"), idBoleto, QStringLiteral("idBoleto")))
            throw ErroBoleto(QStringLiteral("O boleto %1 não foi encontrado.").arg(idBoleto));
        qrv::db::Query estado(con);
        estado.setSql(QStringLiteral("SELECT flRegistroInacabado FROM vwBoletoUnificado WHERE idBoleto = :b AND idBanco IN "
                                     "(SELECT idBanco FROM finBoleto WHERE idBoleto = :b)"));
        estado.bind(QStringLiteral("b"), idBoleto).open();
        // A slip the view does not show counts as no longer waiting.
        escreve(!estado.isEmpty() && estado.asInteger(QStringLiteral("flRegistroInacabado")) != 0);
    });
}

// The bank registered the slip: its bar code, line and PIX. Whichever request the bank answered
// first, the slip is then registered online: a registration movement sent back to a file meanwhile
// (the refusal of a second request for the same slip) is made online again.
void gravaRegistrado(int idBoleto, const fin::TBoletoPIX& r) {
    // The pending flag is ignored here: the bank has confirmed the slip, so its codes are stored
    // whatever the state has become.
    comOBoletoTravado(idBoleto, [&](bool) {
        completaBoleto(idBoleto, r.CodQrcode, r.CodUrlQrCode, r.LinhaDigitavelFormatada, r.CodigoBarras);
        qrv::db::Query voltou(DM->ADOConnection1);
        // Looks for a registration movement that is back in the queue and not yet in a file; one
        // already taken into a file is left as it is. Normally there is none and the loop does
        // nothing.
        voltou.setSql(QStringLiteral("SELECT idBoletoArquivoRemessa, dtMovimento FROM finBoletoArquivoRemessa WHERE idBoleto = :b "
                                     "AND cdMovimento = '01' AND idArquivoRemessa IS NULL"));
        voltou.bind(QStringLiteral("b"), idBoleto).open();
        // Code "PX" with file 1 is the pair enfileiraMovimentoRest writes for an online slip, so
        // the movement no longer waits for a remittance. Its own time is kept.
        for (; !voltou.eof(); voltou.next())
            reescreveMovimento(QStringLiteral("SPUfinBoletoArquivoRemessa"), voltou.asInteger(QStringLiteral("idBoletoArquivoRemessa")),
                               idBoleto, QStringLiteral("PX"), 1, voltou.asDateTime(QStringLiteral("dtMovimento")));
    });
}

// How a registration request ended.
enum class Desfecho {
    Registrado,   // the bank's answer is in the record
    Recusado,     // the bank surely did not register the slip: no token, refused before the request, or its answer
    Desconhecido  // the request went out and no answer that can be read came back (a time-out)
};

// The token, then the route's registration request; `motivo` says why it was not registered.
Desfecho pedeRegistro(RotaRest rota, fin::TBoletoPIX& r, QString& motivo) {
    // Cleared before the token is requested, so a failure there cannot inherit the mark of an
    // earlier attempt and counts as a refusal.
    r.PedidoEnviado = false;
    try {
        // The token is requested with the client certificate on the Itaú route only.
        r.dsToken = GeraTokenOAuth(r.idToken, r.dsCliente_ID, r.dsSecret_ID, r.URL_Token, rota == RotaRest::ItauApi);
        // Only the BV and Itaú routes produce online slips, so the other branch means Itaú.
        if (rota == RotaRest::Bv) RegistraBoletoBV(r);
        else RegistraBoletoPixItau(r);
        if (r.PostResult) return Desfecho::Registrado;
        motivo = r.PostError;
        return Desfecho::Recusado;
    } catch (const std::exception& e) {
        motivo = MensagemDoErro(e);
        // PedidoEnviado is set just before the sending, so a configuration error raised by the
        // network layer finds it true although nothing left the machine. This test corrects that
        // case.
        const auto* rede = dynamic_cast<const qrv::net::NetError*>(&e);
        const bool naoSaiu = rede && rede->kind() == qrv::net::NetError::Kind::Configuration;
        // On the BV route a time-out, or a 200 whose body lacks an expected object, gives
        // Desconhecido. An agreement number that is not numeric gives Recusado, since it raises
        // before the mark is set.
        return r.PedidoEnviado && !naoSaiu ? Desfecho::Desconhecido : Desfecho::Recusado;
    }
}

// After the commit: the bank registers the slip, or `erro` says why not. A slip the bank surely did
// not register goes back to the next remittance file (a BV slip, which has no bar code of its own, is
// marked not to be printed). A BV slip whose request got no answer stays as it was committed: its
// registration is online ("PX") and unfinished, so it is neither deleted as unknown to the bank nor
// sent by file, and the slip window offers to register it again (the same slip and number) or to
// cancel it.
void registraOnline(RotaRest rota, SlipRest& s, QString& erro) {
    fin::TBoletoPIX& r = s.registro;
    QString motivo;
    // The bank is called with no transaction of this routine open, so a slow reply holds no lock
    // on the slip. The row is locked again afterwards to record the outcome.
    const Desfecho desfecho = pedeRegistro(rota, r, motivo);
    try {
        // On success erro is left as it came, empty from geraBoletoRest, and that is how the
        // caller knows the slip is complete.
        if (desfecho == Desfecho::Registrado) {
            gravaRegistrado(s.idBoleto, r);
            return;
        }
        if (desfecho == Desfecho::Recusado)
            comOBoletoTravado(s.idBoleto, [&](bool inacabado) {
                // A BV slip another request for it registered meanwhile keeps its registration.
                if (rota == RotaRest::Bv && !inacabado) return;
                // The movement loses "PX" and file 1 and becomes an ordinary "01" for the next
                // remittance, with its original time.
                reescreveMovimento(QStringLiteral("SPUfinBoletoArquivoRemessa"), s.idMovimento, s.idBoleto, QStringLiteral("01"),
                                   QVariant(), s.dtMovimento);
                // For BV the mark takes the place of the digitable line and the other codes go as
                // null. An Itaú slip skips this, so the codes written with its row are not
                // overwritten.
                if (rota == RotaRest::Bv) completaBoleto(s.idBoleto, QVariant(), QVariant(), kBoletoNaoRegistrado, QVariant());
            });
    } catch (const std::exception& e) {
        motivo += QStringLiteral("\n") + MensagemDoErro(e);
    }
    // Tested before the route: an unknown outcome is also a BV one, and the next branch would tell
    // the user that the slip goes by file, which is not so here.
    if (desfecho == Desfecho::Desconhecido)
        erro = QStringLiteral("O boleto %1 foi gerado, mas o registro no BV não terminou (%2): sem a resposta do banco ele "
                              "não tem código de barras. Marque-o na tela de impressão de boletos e clique em Imprimir "
                              "para registrá-lo novamente ou cancelá-lo.")
                   .arg(s.dsNossoNumero, motivo);
    else if (rota == RotaRest::Bv)
        erro = QStringLiteral("O boleto %1 foi gerado para registro em arquivo, mas o BV não o registrou e ele não pode "
                              "ser impresso (sem código de barras): %2")
                   .arg(s.dsNossoNumero, motivo);
    else
        erro = QStringLiteral("O boleto %1 foi gerado para registro em arquivo, mas o registro no banco falhou: %2")
                   .arg(s.dsNossoNumero, motivo);
}

// The slip of a registration done again, with the columns preencheRegistro reads: the slip's own
// payer and street as it was written, its account and the account's credential row.
void abreBoletoARegistrar(qrv::db::Query& q, int idBoleto) {
    q.setSql(QStringLiteral(
        "SELECT B.idFatura, B.nnNossoNumero, B.vlBoleto, B.dtVencimento, B.nmSacado, B.cdCPFSacado,\n"
        "       B.nnEnderecoSacado, B.flSacadoPessoaFisica, B.cdCEPSacado, B.nmEnderecoSacado, B.nmBairroSacado,\n"
        "       B.nmCidadeSacado, B.cdUFSacado, B.dsInstrucoes1, CB.cdEmpresa, CB.cdCNPJ AS cdCNPJCedente,\n"
        "       CB.nnEspecieDoc, CB.cdChavePIX, CB.cdAgencia, CB.cdConta AS cdContaCedente, CB.cdCarteira,\n"
        "       TK.idToken, TK.client_id, TK.secret_id\n"
        "FROM finBoleto B\n"
        "INNER JOIN finContaBancaria CB ON CB.idContaBancaria = B.idContaBancaria\n"
        "LEFT JOIN tbgTokenAPI TK ON TK.idToken = CB.idToken\n"
        "WHERE B.idBoleto = :b"));
    q.bind(QStringLiteral("b"), idBoleto).open();
    // The inner join also drops a slip whose account is gone, hence the two causes in one message.
    if (q.isEmpty())
        throw ErroBoleto(QStringLiteral("O boleto %1 ou a sua conta bancária não foram encontrados.").arg(idBoleto));
}

// The numbers and codes of one slip of an account with the bank's interface.
struct SlipRestMontado {
    // Also written to the slip row without padding; preencheRegistro pads it to the bank's width.
    QString seq;  // the slip number as the account's numbering gave it
    ContaDoBoleto conta;
    QDateTime vencimento;
    Money valor;
    NossoNumero nossoNumero;
    // Stays empty when the bank has no free field; the code then comes from the registration
    // reply.
    QString codigoBarras;
    // The digitable line, or kBoletoNaoRegistrado for a BV slip that will not be registered
    // online.
    QString linha;
    // The postal code and state stored on the slip, which may be the configured ones instead of
    // the street's.
    EnderecoPostal endereco;
};

// The account's next slip number.
QString numeraBoletoRest(qrv::db::Connection& con, int idContaBancaria) {
    // Must run on the connection of the slip's transaction, so that a rollback also returns the
    // number.
    qrv::db::StoredProc numero(con, QStringLiteral("SPfinContaBancaria_nnNossoNumero"));
    numero.setValue(QStringLiteral("@idContaBancaria"), idContaBancaria).execProc();
    return SequenciaDoBoleto(numero);
}

// Nosso número, and the bar code and digitable line of a bank that composes them here (a bank whose
// registration gives them has no free field).
void calculaCodigosRest(const Banco& banco, const qrv::db::Query& q, int idFatura, SlipRestMontado& m) {
    // Needs m.seq filled and the slip data query open. The account is filled first because the
    // calculations below read it.
    m.conta.agencia = textoDaConta(q, "cdAgencia");
    m.conta.conta = textoDaConta(q, "cdContaCedente");
    m.conta.carteira = textoDaConta(q, "cdCarteira");
    m.vencimento = q.asDateTime(QStringLiteral("dtVencimento"));
    // Checked before the calculation, because the bar code's due-date factor is derived from this
    // date.
    if (!m.vencimento.isValid()) throw ErroBoleto(QStringLiteral("A fatura %1 não tem vencimento.").arg(idFatura));
    m.valor = q.asMoney(QStringLiteral("vlBoleto"));
    m.nossoNumero = banco.nossoNumero(m.conta, m.seq);
    const QString campoLivre = banco.campoLivre(m.conta, m.seq);
    // The line is derived from the finished bar code, so the order of the two matters. Without a
    // free field both stay empty.
    if (!campoLivre.isEmpty()) {
        m.codigoBarras = banco.codigoBarras(CalculaFatorVencimento(m.vencimento.date()), campoLivre, m.valor,
                                            textoDaConta(q, "cdBanco"));
        m.linha = banco.linhaDigitavel(m.codigoBarras, m.conta);
    }
}

// The slip row (SPIfinBoleto); returns its key.
int gravaBoletoRest(qrv::db::Connection& con, const Banco& banco, const qrv::db::Query& q, int idContaBancaria,
                    int idFatura, bool flPessoaFisica, const QString& nmSacado, const QString& cdCPFSacado,
                    const QString& nnEnderecoSacado, int idFilial, const SlipRestMontado& m) {
    // The invoice key with ten digits: 12345 is stored as "0000012345".
    const QString documento = QString::number(idFatura).rightJustified(10, QLatin1Char('0'));
    qrv::db::StoredProc grava(con, QStringLiteral("SPIfinBoleto"));
    grava.setValue(QStringLiteral("@idBanco"), q.asInteger(QStringLiteral("idBanco")))
        .setValue(QStringLiteral("@idContaBancaria"), idContaBancaria)
        .setValue(QStringLiteral("@idFatura"), idFatura)
        .setValue(QStringLiteral("@dsLocalPagamento"), textoDaConta(q, "dsLocalPagamento"))
        .setValue(QStringLiteral("@nmCedente"), textoDaConta(q, "nmCedente"))
        .setValue(QStringLiteral("@cdCNPJCedente"), textoDaConta(q, "cdCNPJCedente"))
        .setValue(QStringLiteral("@dsAgenciaCodCedente"), banco.agenciaConta(m.conta.agencia, m.conta.conta))
        .setValue(QStringLiteral("@cdCedente"), m.conta.conta)
        .setValue(QStringLiteral("@dsEnderecoCedente"), textoDaConta(q, "dsEnderecoCedente"))
        .setValue(QStringLiteral("@dtEmissao"), q.asDateTime(QStringLiteral("dtEmissao")))
        .setValue(QStringLiteral("@dtDocumento"), m.vencimento)
        .setValue(QStringLiteral("@nnDocumento"), documento)
        .setValue(QStringLiteral("@cdEspecieDoc"), textoDaConta(q, "cdEspecieDoc"))
        .setValue(QStringLiteral("@nnEspecieDoc"), q.asInteger(QStringLiteral("nnEspecieDoc")))
        .setValue(QStringLiteral("@cdAceite"), textoDaConta(q, "cdAceite"))
        .setValue(QStringLiteral("@nnNossoNumero"), m.seq)
        .setValue(QStringLiteral("@dsNossoNumero"), m.nossoNumero.exibicao)
        .setValue(QStringLiteral("@cdCarteira"), m.conta.carteira)
        .setValue(QStringLiteral("@cdEspecie"), QStringLiteral("R$"))
        .setValue(QStringLiteral("@vlDocumento"), QVariant::fromValue(m.valor))
        .setValue(QStringLiteral("@dtVencimento"), m.vencimento)
        .setValue(QStringLiteral("@nmSacado"), nmSacado.trimmed())
        .setValue(QStringLiteral("@cdCPFSacado"), cdCPFSacado.trimmed())
        .setValue(QStringLiteral("@nmEnderecoSacado"), textoDaConta(q, "nmEnderecoSacado"))
        .setValue(QStringLiteral("@nnEnderecoSacado"), nnEnderecoSacado.trimmed())
        .setValue(QStringLiteral("@nmBairroSacado"), textoDaConta(q, "nmBairroSacado"))
        .setValue(QStringLiteral("@nmCidadeSacado"), textoDaConta(q, "nmCidadeSacado"))
        .setValue(QStringLiteral("@cdUFSacado"), m.endereco.uf)
        .setValue(QStringLiteral("@cdCEPSacado"), m.endereco.cep)
        .setValue(QStringLiteral("@cdCodBarras"), m.codigoBarras)
        .setValue(QStringLiteral("@dsLinhaDigitavel"), m.linha);
    // The six instruction columns and parameters differ only in their last digit, so the query's
    // aliases must keep the names dsInstrucoes1 to dsInstrucoes6.
    for (int i = 1; i <= 6; ++i)
        grava.setValue(QStringLiteral("@dsInstrucoes%1").arg(i), q.asString(QStringLiteral("dsInstrucoes%1").arg(i)).trimmed());
    grava.setValue(QStringLiteral("@idFilialEmite"), idFilial)
        .setValue(QStringLiteral("@flImpresso"), false)
        .setValue(QStringLiteral("@flSacadoPessoaFisica"), flPessoaFisica);
    // Payment, credit, fee and processing data do not exist for a new slip and are passed as
    // explicit nulls.
    for (const char* nulo : {"@dtPago", "@dtCredito", "@vlLiquido", "@dtTarifa", "@vlTarifa", "@dtProcessamento",
                             "@idUsuarioProcessa"})
        grava.setValue(QString::fromLatin1(nulo), QVariant());
    grava.execProc();
    // The key is read back from the procedure's parameter, so it is available only after execProc.
    return grava.asInteger(QStringLiteral("@idBoleto"));
}

// The registration movement: online ("PX", file 1) when the bank registers the slip after the commit,
// else for the next remittance file; returns its key.
int enfileiraMovimentoRest(qrv::db::Connection& con, const SlipRest& s) {
    // Needs idBoleto, online and dtMovimento already set in s. The null file of an offline slip is
    // what leaves it to the next remittance.
    qrv::db::StoredProc movimento(con, QStringLiteral("SPIfinBoletoArquivoRemessa"));
    movimento.setValue(QStringLiteral("@idBoleto"), s.idBoleto)
        .setValue(QStringLiteral("@idArquivoRemessa"), s.online ? QVariant(1) : QVariant())
        .setValue(QStringLiteral("@cdMovimento"), s.online ? QStringLiteral("PX") : QStringLiteral("01"))
        .setValue(QStringLiteral("@dtMovimento"), s.dtMovimento)
        .setValue(QStringLiteral("@idUsuarioMovimento"), objLocal->idUsuario)
        .execProc();
    return movimento.asInteger(QStringLiteral("@idBoletoArquivoRemessa"));
}

// False means no slip was kept and erro says why. True means the slip is committed, but erro may
// still hold a text, for instance when the bank refused it, so a caller has to look at both.
bool geraBoletoRest(RotaRest rota, int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica,
                    const QString& nmSacado, const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                    QString& erro) {
    erro.clear();
    // 1. The payer's tax id, before anything is read or written.
    if (!PagadorValido(flPessoaFisica, cdCPFSacado, erro)) return false;
    const Banco& banco = *BancoDaConta(idContaBancaria);
    qrv::db::Connection& con = DM->ADOConnection1;
    SlipRest s;
    // 2. The slip's own transaction.
    qrv::db::Transaction transacao(con, std::defer_lock);
    // The transaction is declared outside the try and begun inside it, so a failure to begin is
    // reported like any other and the catch can still reach it to roll back.
    try {
        transacao.begin();
        // 3. The invoice first, as every slip insert locks it (SPIfinBoleto re-checks it has no live
        // slip): two routes then never wait for each other's numbering.
        qrv::db::Query fatura(con);
        // The lock's result is not tested here; a missing invoice is caught by the slip data query
        // that follows, which then returns no row.
        qrv::db::lockRow(fatura, QStringLiteral("cntFatura"), QStringLiteral("idFatura"), idFatura, QStringLiteral("idFatura"));
        // 4. The slip data; 5. the movement's time.
        abreDadosDoBoletoRest(rota, idContaBancaria, idFatura, idLogradouro);
        // A reference to the shared query, not a copy: nothing may reopen it before
        // preencheRegistro has read it.
        const qrv::db::Query& q = *DM->qryGeraBoleto;
        s.dtMovimento = DataServidor();
        // 6. The slip number.
        SlipRestMontado m;
        m.seq = numeraBoletoRest(con, idContaBancaria);
        // 7. Nosso número and codes; the payer's postal code, or the configured one with the configured state.
        calculaCodigosRest(banco, q, idFatura, m);
        // The configured postal code and state are passed as functions, so neither parameter is
        // read at this point unless the called routine asks for it.
        m.endereco = EnderecoPostalDoPagador(
            textoDaConta(q, "cdCEPSacado"), textoDaConta(q, "cdUFSacado"),
            [] { return parametroTexto(kParametroCepPadrao); }, [] { return parametroTexto(kParametroUFPadrao); });
        // Online takes both a route that registers here and an account with a credential. BMP and
        // QI slips therefore always wait for a file, and so does an Itaú or BV slip whose idToken
        // is null.
        s.online = (rota == RotaRest::Bv || rota == RotaRest::ItauApi) && !q.isNull(QStringLiteral("idToken"));
        // A BV slip without the bank's registration has no bar code: it is marked from the start.
        if (rota == RotaRest::Bv && !s.online) m.linha = kBoletoNaoRegistrado;
        // 8. The slip row.
        s.idBoleto = gravaBoletoRest(con, banco, q, idContaBancaria, idFatura, flPessoaFisica, nmSacado, cdCPFSacado,
                                     nnEnderecoSacado, idFilial, m);
        // Copied because m ends with the try block, while the messages after the commit still show
        // this number.
        s.dsNossoNumero = m.nossoNumero.exibicao;
        // 9. The registration movement, and the record the bank is sent after the commit.
        s.idMovimento = enfileiraMovimentoRest(con, s);
        // Filled before the commit while the query and m are at hand; the bank call after it uses
        // nothing but s.
        if (s.online)
            preencheRegistro(s.registro, q,
                             {.bv = rota == RotaRest::Bv, .idBoleto = s.idBoleto, .idFatura = idFatura, .sequencia = m.seq,
                              .conta = m.conta, .valor = m.valor, .vencimento = m.vencimento,
                              .flPessoaFisica = flPessoaFisica, .nmSacado = nmSacado, .cdCPFSacado = cdCPFSacado,
                              .nnEnderecoSacado = nnEnderecoSacado, .cep = m.endereco.cep});
        // 10.
        transacao.commit();
    } catch (const std::exception& e) {
        // 11. Everything of this slip goes back: row, number and movement.
        erro = transacao.rollbackAndTell(MensagemDoErro(e));
        // Returned before the bank is contacted, so a slip that was rolled back is never
        // registered.
        return false;
    }
    // 12. After the commit: the bank's registration, or why the slip waits for a file.
    if (s.online) registraOnline(rota, s, erro);
    else if (rota == RotaRest::Bv)
        erro = QStringLiteral("O boleto %1 foi gerado para registro em arquivo, mas a conta do BV não tem credencial da "
                              "interface do banco: sem o registro do banco ele não tem código de barras e não pode ser "
                              "impresso.")
                   .arg(s.dsNossoNumero);
    // Still true when erro was filled above: the slip is already committed and only its
    // registration is pending.
    return true;
}

}  // namespace

// Picks the route from the account's key, not from its bank: accounts 2, 3 and 4 go to Itaú, 5 to
// BMP, 6 to BV and 7 to QI. A new account on one of these routes needs a case here.
bool GeraBoletoAPI(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                   const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, QString& erro) {
    erro.clear();
    switch (idContaBancaria) {
    case 2:
    case 3:
    case 4:
        return GeraBoletoItauAPI(idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                                 nnEnderecoSacado, idFilial, erro);
    case 5:
        return GeraBoletoBMP(idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                             nnEnderecoSacado, idFilial, erro);
    case kContaBv:
        return GeraBoletoBV(idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                            nnEnderecoSacado, idFilial, erro);
    case 7:
        return GeraBoletoQI(idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                            nnEnderecoSacado, idFilial, erro);
    // For any other account the result is false with erro empty, so a caller cannot count on a
    // text for each failure.
    default: return false;
    }
}

// Registers online after the commit when the account has a credential; if that fails, the slip
// goes to the next remittance file.
bool GeraBoletoItauAPI(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica,
                       const QString& nmSacado, const QString& cdCPFSacado, const QString& nnEnderecoSacado,
                       int idFilial, QString& erro) {
    return geraBoletoRest(RotaRest::ItauApi, idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado,
                          cdCPFSacado, nnEnderecoSacado, idFilial, erro);
}

// No online registration: the slip's movement goes straight to the queue for the next remittance
// file.
bool GeraBoletoBMP(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                   const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, QString& erro) {
    return geraBoletoRest(RotaRest::Bmp, idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                          nnEnderecoSacado, idFilial, erro);
}

// Has the bank supply the bar code, so a slip that was not registered online is returned with
// true, an explanation in erro and the mark that it cannot be printed.
bool GeraBoletoBV(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                  const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, QString& erro) {
    return geraBoletoRest(RotaRest::Bv, idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                          nnEnderecoSacado, idFilial, erro);
}

// Like the BMP route, it leaves the registration to the next remittance file.
bool GeraBoletoQI(int idContaBancaria, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                  const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, QString& erro) {
    return geraBoletoRest(RotaRest::Qi, idContaBancaria, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                          nnEnderecoSacado, idFilial, erro);
}

// Works in three stages: read the slip under its lock, call the bank with no lock held, then lock
// again to store the codes. False always comes with a text in erro.
bool RegistraNovamenteBoletoBV(int idBoleto, QString& erro) {
    erro.clear();
    qrv::db::Connection& con = DM->ADOConnection1;
    fin::TBoletoPIX registro;
    QString nossoNumero;
    // Under the slip's lock, in a short transaction of its own: it still waits for its registration.
    try {
        comOBoletoTravado(idBoleto, [&](bool inacabado) {
            qrv::db::Query q(con);
            abreBoletoARegistrar(q, idBoleto);
            // Read before the state is tested, because the error below and the messages after the
            // bank call show this number.
            nossoNumero = textoDaConta(q, "nnNossoNumero");
            if (!inacabado)
                throw ErroBoleto(QStringLiteral("O boleto %1 não espera mais o seu registro no banco (foi registrado ou "
                                                "cancelado): a tela será atualizada.")
                                     .arg(nossoNumero));
            // The data comes from the slip as it was stored, not from the invoice or the payer's
            // present address, so the bank is sent the same slip. The field bv keeps its default,
            // true.
            SlipARegistrar d;
            d.idBoleto = idBoleto;
            d.idFatura = q.asInteger(QStringLiteral("idFatura"));
            d.sequencia = textoDaConta(q, "nnNossoNumero");
            d.conta.agencia = textoDaConta(q, "cdAgencia");
            d.conta.conta = textoDaConta(q, "cdContaCedente");
            d.conta.carteira = textoDaConta(q, "cdCarteira");
            d.valor = q.asMoney(QStringLiteral("vlBoleto"));
            d.vencimento = q.asDateTime(QStringLiteral("dtVencimento"));
            d.flPessoaFisica = q.asFlag(QStringLiteral("flSacadoPessoaFisica"));
            d.nmSacado = textoDaConta(q, "nmSacado");
            d.cdCPFSacado = textoDaConta(q, "cdCPFSacado");
            d.nnEnderecoSacado = textoDaConta(q, "nnEnderecoSacado");
            // The stored postal code already went through EnderecoPostalDoPagador when the slip
            // was written, so no configured one is looked up again.
            d.cep = textoDaConta(q, "cdCEPSacado");
            // Filled inside the transaction into a record declared outside it, since the query
            // ends with this function and the bank is called later.
            preencheRegistro(registro, q, d);
        });
    } catch (const std::exception& e) {
        erro = MensagemDoErro(e);
        return false;
    }
    // The bank, after that commit. The same slip and number go again, so the bank can never hold two
    // slips for it; whatever else it answers, the slip stays as it was, to be registered or cancelled.
    QString motivo;
    // A refusal and an unknown outcome are treated alike, and the movement is not rewritten:
    // unlike in registraOnline, a refused slip does not go to a file from here.
    if (pedeRegistro(RotaRest::Bv, registro, motivo) != Desfecho::Registrado) {
        erro = QStringLiteral("O BV não registrou o boleto %1 (%2). Ele continua sem código de barras: tente registrá-lo "
                              "novamente mais tarde ou cancele-o.")
                   .arg(nossoNumero, motivo);
        return false;
    }
    // The bank already holds the slip at this point, so a failure to store the codes gets its own
    // message. The row stays unfinished and the whole routine can be run again.
    try {
        gravaRegistrado(idBoleto, registro);
    } catch (const std::exception& e) {
        erro = QStringLiteral("O BV registrou o boleto %1, mas a gravação do registro falhou (%2): registre-o novamente.")
                   .arg(nossoNumero, MensagemDoErro(e));
        return false;
    }
    return true;
}

}  // namespace qrv::boleto
