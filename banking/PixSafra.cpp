/*
 * Builds the PIX BR Code of a slip and stores it together with its location. GravaPixSafra reads
 * the switch parameter and the three settings of the account, MontaBrCodePixSafra nests them as
 * EMV fields through CampoEmv, and CRC16CCITT closes the text with its check field. The same host
 * and free field go into the payload and the stored location. A setting that is missing or too
 * long throws ErroBoleto before the stored procedure runs.
 */
#include "banking/PixSafra.h"

#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "banking/ErrosDeBoleto.h"
#include "platform/db/StoredProc.h"

namespace qrv::boleto {

namespace {
constexpr int kMaximoNomePix = 25;
constexpr int kMaximoCidadePix = 15;

// Letters, digits and blanks only, without accents, cut to `maximo`.
QString textoPermitidoPix(const QString& texto, int maximo, const QString& campo) {
    // Accents go first, so an accented letter stays as its plain letter instead of being dropped
    // by the filter.
    QString limpo;
    for (const QChar c : RemoveAcento(texto.trimmed()))
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' '))
            limpo += c;
    // Dropped characters can leave double blanks, so "A & B" becomes "A  B" and then "A B". The
    // second trim removes a blank left at the end by the cut.
    limpo = limpo.simplified().left(maximo).trimmed();
    // Tested after the cleaning, so a text made up of punctuation alone is refused like an empty
    // one.
    if (limpo.isEmpty()) throw ErroBoleto(QStringLiteral("%1 do PIX não configurado: o boleto não foi gerado.").arg(campo));
    return limpo;
}

QString parametroDoPix(const QString& prefixo, const QString& campo) {
    const QString nome = prefixo + QStringLiteral(" - ") + campo;
    // With duplicate names the lowest idParametro wins. A missing row, a null and a text of blanks
    // all end as an empty string and are refused below.
    const QString v = Volte(QStringLiteral("SELECT P.vlTexto FROM cntParametro P WHERE RTRIM(P.nmParametro) = :n "
                                           "ORDER BY P.idParametro LIMIT 1"),
                            QStringLiteral("vlTexto"), {{QStringLiteral("n"), nome}})
                          .toString()
                          .trimmed();
    if (v.isEmpty())
        throw ErroBoleto(QStringLiteral("Parâmetro de boleto não configurado: \"%1\".").arg(nome));
    return v;
}
}  // namespace

QString CRC16CCITT(const QString& texto) {
    quint16 crc = 0xFFFF;
    for (const QChar c : texto) {
        // The byte enters at the top of the register, and the eight shifts then take it out
        // highest bit first. The text "123456789" gives 29B1.
        crc ^= static_cast<quint16>((c.unicode() & 0xFF) << 8);
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    // Padded with zeros because field 63 declares a fixed length of 4: a value of AB is written
    // "00AB".
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString CampoEmv(const QString& id, const QString& valor) {
    if (valor.size() > 99)
        throw ErroBoleto(QStringLiteral("O campo %1 do PIX passa de 99 caracteres: o boleto não foi gerado.").arg(id));
    // CampoEmv("53", "986") gives "5303986". Nested fields count with their own identifiers and
    // lengths.
    return id + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

QString LocalizacaoPixSafra(const QString& host, const QString& campoLivre) {
    return host.trimmed() + QStringLiteral("/qr/c/cobv/0") + campoLivre;
}

QString MontaBrCodePixSafra(const RecebedorPix& recebedor, const QString& campoLivre) {
    if (recebedor.host.trimmed().isEmpty())
        throw ErroBoleto(QStringLiteral("Host do PIX não configurado: o boleto não foi gerado."));
    // The first subfield takes 18 characters and the second has 4 of header, so the limit of 99
    // for field 26 leaves 77 for the location. Without the fixed "/qr/c/cobv/0" that is 65 for
    // host and free field together.
    const QString conta = CampoEmv(QStringLiteral("00"), QStringLiteral("br.gov.bcb.pix")) +
                          CampoEmv(QStringLiteral("25"), LocalizacaoPixSafra(recebedor.host, campoLivre));
    // The check field's own identifier and length, "6304", must be in the text before the CRC is
    // computed, since the CRC covers them too.
    const QString semCrc = CampoEmv(QStringLiteral("00"), QStringLiteral("01")) +
                           CampoEmv(QStringLiteral("01"), QStringLiteral("12")) + CampoEmv(QStringLiteral("26"), conta) +
                           CampoEmv(QStringLiteral("52"), QStringLiteral("0000")) +
                           CampoEmv(QStringLiteral("53"), QStringLiteral("986")) +
                           CampoEmv(QStringLiteral("58"), QStringLiteral("BR")) +
                           CampoEmv(QStringLiteral("59"), textoPermitidoPix(recebedor.nome, kMaximoNomePix, QStringLiteral("Nome do recebedor"))) +
                           CampoEmv(QStringLiteral("60"), textoPermitidoPix(recebedor.cidade, kMaximoCidadePix, QStringLiteral("Cidade do recebedor"))) +
                           CampoEmv(QStringLiteral("62"), CampoEmv(QStringLiteral("05"), QStringLiteral("***"))) +
                           QStringLiteral("6304");
    return semCrc + CRC16CCITT(semCrc);
}

void GravaPixSafra(qrv::db::Connection& con, int idBoleto, const QString& campoLivre, const QString& prefixo) {
    const QVariant ligado = Volte(QStringLiteral("SELECT P.vlBoolean FROM cntParametro P WHERE P.idParametro = :idParametro"),
                                  QStringLiteral("vlBoolean"), {{QStringLiteral("idParametro"), kParametroPixSafra}});
    // Null stops the slip with an error, while an explicit 0 returns quietly and leaves the slip
    // without PIX.
    if (ligado.isNull())
        throw ErroBoleto(QStringLiteral("O parâmetro %1 (PIX do Safra) não está configurado: o boleto não foi gerado.")
                             .arg(kParametroPixSafra));
    if (ligado.toInt() == 0) return;
    RecebedorPix r;
    r.host = parametroDoPix(prefixo, kCampoHostPix);
    r.nome = parametroDoPix(prefixo, kCampoNomePix);
    r.cidade = parametroDoPix(prefixo, kCampoCidadePix);
    const QString brCode = MontaBrCodePixSafra(r, campoLivre);
    qrv::db::StoredProc pix(con, QStringLiteral("SPUsafraBoleto_Pix"));
    pix.setValue(QStringLiteral("@idBoleto"), idBoleto)
        .setValue(QStringLiteral("@codQrCode"), brCode)
        .setValue(QStringLiteral("@codUrlQrCode"), LocalizacaoPixSafra(r.host, campoLivre))
        .execProc();
}

}  // namespace qrv::boleto
