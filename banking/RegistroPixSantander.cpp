/*
 * Registers a slip with the PIX service by carrying its data in the request address. MontaTBoleto
 * turns slip and payer into a record, TextoDoPedidoPix walks TBoleto::campos() to cut, clean and
 * encode it, and RegistraBoletoPixSantander posts the result and reads the reply. The record is
 * positional: no field names are sent, so an empty field still takes its place between two commas.
 * Refusals found here are thrown as ErroBoleto, and nothing is stored.
 */
#include "banking/RegistroPixSantander.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "platform/net/Curl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace qrv::boleto {

namespace {
const QString kSeparadorPix = QStringLiteral("@@SEPARADOR");
const QString kEspacoUrl = QStringLiteral("%20");
constexpr qint64 kMaiorRespostaPix = 64 * 1024;

// 5 March 2024 gives "05032024", which fills the field's width of 8; an invalid date gives an
// empty text.
QString dataPix(const QDateTime& d) { return d.date().toString(QStringLiteral("ddMMyyyy")); }

// A missing member reads as undefined, which is neither string nor null, so it throws, as a number
// does. A JSON null passes and comes back as an empty text.
QString membroPix(const QJsonObject& o, const char* nome) {
    const QJsonValue v = o.value(QLatin1String(nome));
    if (!v.isString() && !v.isNull())
        throw ErroBoleto(QStringLiteral("Resposta inválida do serviço de registro do PIX: falta \"%1\".").arg(QLatin1String(nome)));
    return v.toString().trimmed();
}
}  // namespace

// The pointers lead into this very record, so it must outlive the returned array. The order here
// is the order sent: moving a pair shifts the data the service reads.
std::array<std::pair<const QString*, int>, 20> TBoleto::campos() const {
    return {{{&CONVENIO_COD_BANCO, 4},     {&CONVENIO_COD_CONVENIO, 9}, {&PAGADOR_TP_DOC, 2},
             {&PAGADOR_NUM_DOC, 15},       {&PAGADOR_NOME, 40},         {&PAGADOR_ENDER, 40},
             {&PAGADOR_BAIRRO, 30},        {&PAGADOR_CIDADE, 20},       {&PAGADOR_UF, 2},
             {&PAGADOR_CEP, 8},            {&TITULO_NOSSO_NUMERO, 13},  {&TITULO_SEU_NUMERO, 15},
             {&TITULO_DT_VENCTO, 8},       {&TITULO_DT_EMISSAO, 8},     {&TITULO_ESPECIE, 3},
             {&TITULO_VL_NOMINAL, 15},     {&TITULO_QT_DIAS_BAIXA, 2},  {&TITULO_TIPO_CHAVE_DICT, 1},
             {&TITULO_COD_CHAVE_DICT, 77}, {&MENSAGEM, 100}}};
}

QString SubstituirCaracteresURL(const QString& texto) {
    QString s = texto;
    s.remove(QStringLiteral("\r\n"));
    for (const QString& q : {QStringLiteral("'"), QStringLiteral("\u201D"), QStringLiteral("\""), QStringLiteral("\u00A1")})
        s.remove(q);
    // This must run before "@@SEPARADOR" is turned into a comma, or that comma would become "%20"
    // too. "Rua A, 10" ends as "Rua%20A%20%2010": one "%20" for the comma and one for the blank
    // after it.
    for (const QString& c : {QStringLiteral("/"), QStringLiteral(":"), QStringLiteral("?"), QStringLiteral("&"),
                             QStringLiteral("="), QStringLiteral("+"), QStringLiteral(",")})
        s.replace(c, kEspacoUrl);
    // Has to precede the replacement of blanks below, which turns this blank into "%20" as well.
    s.replace(QStringLiteral("\u00B4"), QStringLiteral(" "));
    s.replace(QStringLiteral("-"), kEspacoUrl);
    s.replace(QStringLiteral("\u00AA"), QStringLiteral("a"));
    s.replace(QStringLiteral("\u00BA"), QStringLiteral("o"));
    s.replace(QStringLiteral("\u00B0"), QStringLiteral("o"));
    s.replace(QStringLiteral(" "), kEspacoUrl);
    s.replace(kSeparadorPix, QStringLiteral(","));
    return s;
}

QByteArray TextoDoPedidoPix(const TBoleto& boleto) {
    QList<QByteArray> campos;
    for (const auto& [valor, largura] : boleto.campos()) {
        // Each field on its own: a separator typed into a value cannot add a field, and the blanks the
        // cleaning made stay the only "%20" that is not a typed byte.
        const QString limpo = SubstituirCaracteresURL(TrocaCaracterEspecial(valor->trimmed().left(largura), false));
        // Splitting at "%20" keeps those marks out of percentEncode, which would otherwise encode
        // their "%" again; the join puts them back.
        QList<QByteArray> partes;
        for (const QString& parte : limpo.split(kEspacoUrl)) partes << qrv::net::percentEncode(parte.toUtf8(), false);
        campos << partes.join("%20");
    }
    return campos.join(',');
}

TBoleto MontaTBoleto(const BoletoGerado& b, bool flPessoaFisica, const QString& cdCPFSacado, const QString& nmSacado,
                     const QString& nnEnderecoSacado) {
    TBoleto t;
    t.CONVENIO_COD_BANCO = QStringLiteral("0033");
    t.CONVENIO_COD_CONVENIO = b.cdConvenio.trimmed();
    t.PAGADOR_TP_DOC = flPessoaFisica ? QStringLiteral("01") : QStringLiteral("02");
    t.PAGADOR_NUM_DOC = cdCPFSacado.trimmed();
    t.PAGADOR_NOME = nmSacado.trimmed();
    // Street and number share one field, and the cut to 40 characters is made later over both
    // together.
    t.PAGADOR_ENDER = b.nmEndereco.trimmed() + QLatin1Char(' ') + nnEnderecoSacado.trimmed();
    t.PAGADOR_ENDER.replace(QLatin1Char(','), QLatin1Char(' '));
    t.PAGADOR_BAIRRO = b.nmBairro.trimmed();
    t.PAGADOR_CIDADE = b.nmCidade.trimmed();
    t.PAGADOR_UF = b.cdUF.trimmed();
    t.PAGADOR_CEP = b.cdCEP.trimmed();
    t.TITULO_NOSSO_NUMERO = b.dsNossoNumero;
    t.TITULO_SEU_NUMERO = b.nnDocumento;
    t.TITULO_DT_VENCTO = dataPix(b.dtVencimento);
    t.TITULO_DT_EMISSAO = dataPix(b.dtEmissao);
    t.TITULO_ESPECIE = QStringLiteral("04");
    // The amount goes as whole cents without separator or padding: 1234.56 is sent as "123456".
    t.TITULO_VL_NOMINAL = QString::number(b.vlBoleto.cents());
    t.TITULO_QT_DIAS_BAIXA = QStringLiteral("00");
    t.TITULO_TIPO_CHAVE_DICT = b.cdTipoChavePix > 0 ? QString::number(b.cdTipoChavePix) : QString();
    t.TITULO_COD_CHAVE_DICT = b.cdChavePix.trimmed();
    t.MENSAGEM = b.dsMensagemPix.trimmed();
    return t;
}

RespostaPixSantander RegistraBoletoPixSantander(const QString& endereco, const TBoleto& boleto) {
    const QString base = endereco.trimmed();
    const QUrl url(base);
    if (base.isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        throw ErroBoleto(QStringLiteral("O endereço do serviço de registro do PIX (parâmetro %1) não está configurado "
                                        "ou é inválido.")
                             .arg(kParametroDoServicoPix));
    qrv::net::HttpRequest pedido;
    pedido.method = "POST";
    // The record is appended directly, with no separator added, so the configured address must
    // already end where the data begins.
    pedido.url = base.toUtf8() + TextoDoPedidoPix(boleto);
    pedido.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    pedido.body = "\r\n";
    pedido.maxResponseBytes = kMaiorRespostaPix;
    const qrv::net::HttpResponse r =
        qrv::net::performHttp(pedido, qrv::app::OpcoesDeConexao(*objLocal, 5000, 30000),
                              qrv::net::isLoopbackHost(url.host()), QStringLiteral("o serviço de registro do PIX"));
    if (r.status < 200 || r.status > 299)
        throw ErroBoleto(QStringLiteral("O serviço de registro do PIX recusou o boleto (HTTP %1).").arg(r.status));
    // Bytes of 128 and above are dropped, so badly encoded accents cannot make the JSON parser
    // reject the reply. The cast matters: where char is signed those bytes are negative and would
    // pass the comparison.
    QByteArray ascii;
    for (const char c : r.body)
        if (static_cast<unsigned char>(c) < 128) ascii += c;
    const QJsonDocument doc = QJsonDocument::fromJson(ascii);
    if (!doc.isObject()) throw ErroBoleto(QStringLiteral("Resposta inválida do serviço de registro do PIX."));
    const QJsonObject o = doc.object();
    RespostaPixSantander resposta;
    resposta.codQrcode = membroPix(o, "codQrcode");
    resposta.codUrlQrcode = membroPix(o, "codUrlQrcode");
    resposta.linDig = membroPix(o, "linDig");
    resposta.cdBarra = membroPix(o, "cdBarra");
    // Tested after all four members are read, so a reply lacking "linDig" reports that first. A
    // null "codQrcode" ends up here.
    if (resposta.codQrcode.isEmpty()) throw ErroBoleto(kPixNaoGerado);
    return resposta;
}

}  // namespace qrv::boleto
