/*
 * Builds the whole archive in memory and writes it to disk in one go. Each member adds a local
 * header, its name and its compressed bytes to one buffer, and an entry to a second buffer, the
 * central directory, which is appended after the last member and followed by the end record. Both
 * headers repeat the same block of fields, so it is built once per member. An empty list gives an
 * archive holding just the 22-byte end record.
 */
#include "platform/core/ArquivoZip.h"

#include <QDateTime>
#include <QSaveFile>
#include <QtEndian>
#include <zlib.h>

namespace qrv {

namespace {

constexpr quint32 kAssinaturaLocal = 0x04034b50;
constexpr quint32 kAssinaturaCentral = 0x02014b50;
constexpr quint32 kAssinaturaFim = 0x06054b50;
constexpr quint16 kVersao = 20;              // 2.0: Deflate
constexpr quint16 kBandeiraUtf8 = 1u << 11;  // names are UTF-8
constexpr quint16 kMetodoDeflate = 8;
// "Made by" Unix: readers then take the names as the UTF-8 they are, not as a DOS code page.
constexpr quint16 kFeitoEmUnix = (3u << 8) | kVersao;

// ZIP fields are little-endian on every machine, so the bytes are converted instead of copied from
// memory.
void poe16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void poe32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// Raw deflate (no zlib header), as ZIP stores it.
bool comprime(const QByteArray& dados, QByteArray& saida) {
    z_stream z{};
    // The negative window size is what makes zlib leave out its own header and checksum; a ZIP
    // reader would take them for compressed data.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room to
    // finish. The buffer is cut to the real length afterwards.
    saida.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dados.size()))));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    // Tested after deflateEnd, so zlib's state is freed on failure too.
    return r == Z_STREAM_END;
}

// Date and time in the MS-DOS form ZIP headers carry.
void dataDos(const QDateTime& t, quint16& hora, quint16& data) {
    // Seconds are stored in units of two to fit five bits: 14:30:45 becomes 14 * 2048 + 30 * 32 +
    // 22 = 29654.
    hora = static_cast<quint16>((t.time().hour() << 11) | (t.time().minute() << 5) | (t.time().second() / 2));
    // The year is counted from 1980, and earlier years are raised to it: 5 March 2024 becomes 44 *
    // 512 + 3 * 32 + 5 = 22629.
    const int ano = qMax(t.date().year(), 1980) - 1980;
    data = static_cast<quint16>((ano << 9) | (t.date().month() << 5) | t.date().day());
}

}  // namespace

bool gravaArquivoZip(const QString& caminho, const std::vector<MembroZip>& membros, QString* erro) {
    auto falha = [&](const QString& motivo) {
        if (erro) *erro = motivo;
        return false;
    };
    // The end record holds the number of members in 16 bits, so 65535 is the most it can state.
    if (membros.size() > 0xFFFF) return falha(QStringLiteral("Arquivos demais para um arquivo ZIP."));
    quint16 hora = 0, data = 0;
    dataDos(QDateTime::currentDateTime(), hora, data);

    QByteArray arquivo, central;
    for (const MembroZip& m : membros) {
        const QByteArray nome = m.nome.toUtf8();
        QByteArray comprimido;
        if (!comprime(m.dados, comprimido)) return falha(QStringLiteral("Não foi possível compactar %1.").arg(m.nome));
        if (static_cast<quint64>(m.dados.size()) > 0xFFFFFFFFull || static_cast<quint64>(arquivo.size()) > 0xFFFFFFFFull)
            return falha(QStringLiteral("Arquivo grande demais para um arquivo ZIP: %1.").arg(m.nome));
        // The checksum covers the original bytes, not the compressed ones, because readers verify
        // it after unpacking.
        const auto crc = static_cast<quint32>(crc32(0L, reinterpret_cast<const Bytef*>(m.dados.constData()),
                                                    static_cast<uInt>(m.dados.size())));
        // Taken before this member's header is appended: the central entry must point to the start
        // of the local header, which is 0 for the first member.
        const auto posicao = static_cast<quint32>(arquivo.size());
        // The fields both headers share, from "version needed" to the name's length.
        QByteArray comum;
        poe16(comum, kVersao);
        poe16(comum, kBandeiraUtf8);
        poe16(comum, kMetodoDeflate);
        poe16(comum, hora);
        poe16(comum, data);
        poe32(comum, crc);
        poe32(comum, static_cast<quint32>(comprimido.size()));
        poe32(comum, static_cast<quint32>(m.dados.size()));
        // The length counts UTF-8 bytes, not characters: "ção" has 3 characters but takes 5 bytes.
        poe16(comum, static_cast<quint16>(nome.size()));
        poe16(comum, 0);  // extra field

        poe32(arquivo, kAssinaturaLocal);
        arquivo += comum;
        arquivo += nome;
        arquivo += comprimido;

        poe32(central, kAssinaturaCentral);
        poe16(central, kFeitoEmUnix);
        central += comum;
        poe16(central, 0);  // comment
        poe16(central, 0);  // disk
        poe16(central, 0);  // internal attributes
        poe32(central, 0100644u << 16);  // external attributes: a plain file, rw-r--r--
        poe32(central, posicao);
        central += nome;
    }
    // Read before the directory is appended, since the end record must give the offset where it
    // begins.
    const auto inicioCentral = static_cast<quint32>(arquivo.size());
    arquivo += central;
    poe32(arquivo, kAssinaturaFim);
    // This disk's number and the disk where the directory starts are both 0 for an archive in one
    // piece; for the same reason the member count is written twice below.
    poe16(arquivo, 0);
    poe16(arquivo, 0);
    poe16(arquivo, static_cast<quint16>(membros.size()));
    poe16(arquivo, static_cast<quint16>(membros.size()));
    poe32(arquivo, static_cast<quint32>(central.size()));
    poe32(arquivo, inicioCentral);
    poe16(arquivo, 0);

    QSaveFile f(caminho);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an existing archive untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(arquivo) != arquivo.size() || !f.commit())
        return falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
    return true;
}

}  // namespace qrv
