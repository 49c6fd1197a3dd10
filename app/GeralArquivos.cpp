// Files and folders (GeralArquivos.h), and TGeral's saved SQL texts and report loading.
#include "app/GeralArquivos.h"

#include "app/Geral.h"
#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"

#include "platform/core/ArquivoZip.h"
#include "platform/core/Textos.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace {

// Writes the bytes to the file, replacing it; throws naming the file when it cannot.
void gravaArquivo(const QString& caminho, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit(); leaving
    // without it keeps the previous content.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());
}

// One known file type: its leading bytes and the name reported for it, which may differ between a
// file on disk and data in memory.
struct Assinatura {
    QByteArray bytes;
    const char* tipoArquivo;
    const char* tipoMemoria;  // nullptr: not tested in memory
};

const std::vector<Assinatura>& assinaturas() {
    // Built once, on the first call. No two entries share their first byte, so the order has no
    // effect today, even for a one-byte stream; an added entry that shares one would make it
    // matter.
    static const std::vector<Assinatura> lista = {
        {QByteArray::fromHex("FFD8FF"), "JPEG", "JPG"},
        {QByteArray::fromHex("89504E470D0A1A0A"), "PNG", "PNG"},
        {QByteArray::fromHex("424D"), "BMP", "BMP"},
        {QByteArray::fromHex("47494638"), "GIF", "GIF"},
        {QByteArray::fromHex("25504446"), "PDF", "PDF"},
        {QByteArray::fromHex("504B0304"), "ZIP (ou DOCX/XLSX/ODT)", "ZIP"},
        {QByteArray::fromHex("494433"), "MP3", "MP3"},
        {QByteArray::fromHex("4D5A"), "EXE/DLL", "EXE"},
        {QByteArray::fromHex("526172211A0700"), "RAR", nullptr},
        {QByteArray::fromHex("1F8B"), "GZ", "GZ"},
    };
    return lista;
}

// The first signature matching the leading bytes. In memory only the bytes read are compared, so a
// short stream matches the start of a signature.
QString tipoPelosBytes(const QByteArray& inicio, bool emMemoria) {
    for (const Assinatura& a : assinaturas()) {
        const char* tipo = emMemoria ? a.tipoMemoria : a.tipoArquivo;
        if (!tipo) continue;
        // On disk the whole signature must be present. In memory it is cut to the bytes available:
        // with 2 bytes read, only the first 2 of an 8-byte signature are compared.
        const QByteArray comparado = emMemoria ? a.bytes.left(inicio.size()) : a.bytes;
        // An empty input must be excluded, because in memory every signature would be cut to
        // nothing and the first entry would match.
        if (!inicio.isEmpty() && inicio.startsWith(comparado)) return QString::fromUtf8(tipo);
    }
    return QStringLiteral("Desconhecido");
}

// "#.##": at most two decimals, no trailing zeros, no digit for a zero whole part.
QString numeroSemZeros(double valor) {
    // The fixed two decimals guarantee a point, which stops the zero trimming: 100 gives "100.00",
    // then "100.", then "100". 1.5 gives "1,5" and 0.25 gives ",25".
    QString t = QString::number(valor, 'f', 2);
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
    if (t.startsWith(QLatin1String("0"))) t.remove(0, 1);
    return t.replace('.', ',');
}

}  // namespace

// Saving is optional: with no folder given and none in the settings, nothing is written. A folder
// that is set but cannot be written throws, which also stops the caller.
void TGeral::SalvaTextoSQL(const qrv::db::Query& QRY, const QString& NomeArquivo, const QString& DiretorioAlternativo) const {
    QString pasta = DiretorioAlternativo;
    if (pasta.isEmpty() && Ini) pasta = Ini->readString(QStringLiteral("DASKOR"), QStringLiteral("CaminhoSalvarTextoSQL"));
    if (pasta.trimmed().isEmpty()) return;
    // The Sistema prefix keeps programs that share the folder from overwriting each other's texts.
    const QString caminho = QDir(pasta).filePath(Sistema + '_' + NomeDeArquivoSeguro(NomeArquivo));
    gravaArquivo(caminho, QRY.sql().toUtf8());
}

void TGeral::CarregaRelatorio(const QString& Arquivo, qrv::report::Report& Report) const {
    Report.load(Arquivo);
    Report.setVariable(QStringLiteral("Aplicacao"), TituloDaAplicacao() + QStringLiteral(" - Versão ") + Versao);
    Report.setVariable(QStringLiteral("Copyright"), Copyright());
    Report.setVariable(QStringLiteral("Usuario"), Nome);
    // DataServidor runs a query, so loading a report needs the database connection open.
    Report.setNow(DataServidor());
}

QString RetornaPastaEspecialDoWindows() {
    const QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QFileInfo(p).isDir() ? p : QString();
}

QString DiretorioAplicacao() {
    // applicationDirPath() needs an application object; before one exists the current folder
    // stands in.
    QString d = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!d.endsWith('/')) d += '/';
    return d;
}

QString MontaPastaTemporaria(const QString& nomeDaPasta) {
    QString raiz = RetornaPastaEspecialDoWindows();
    if (raiz.isEmpty()) raiz = DiretorioAplicacao();
    if (!raiz.endsWith('/')) raiz += '/';
    const QString pasta = raiz + QStringLiteral("Corporativo/") + nomeDaPasta + '/';
    // mkpath also succeeds when the folder is already there, so repeated calls are fine, and the
    // permissions below are applied again each time.
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(("Não foi possível criar a pasta " + pasta).toStdString());
    // It holds the settings and the embedded database: its owner's only.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

QByteArray EncodeB64(const QString& DiretorioArquivo) {
    QFile f(DiretorioArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(DiretorioArquivo, f.errorString()).toStdString());
    const QByteArray b64 = f.readAll().toBase64();
    QByteArray linhas;
    // 76 characters hold 57 bytes. A 100-byte file gives 136 characters, so lines of 76 and 60;
    // the break goes before each line but the first, leaving none at the end.
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0) linhas += "\r\n";
        linhas += b64.mid(i, 76);
    }
    return linhas;
}

void DecodeB64(const QString& TextoBase64, const QString& nmArquivo) {
    // fromBase64 skips characters outside the alphabet by default, so the line breaks EncodeB64
    // inserts do no harm.
    gravaArquivo(nmArquivo, QByteArray::fromBase64(TextoBase64.toLatin1()));
}

void SalvaComoUTF8(const QString& dsPathArquivo, const QString& TEXTO) {
    if (TEXTO.trimmed().isEmpty()) return;
    gravaArquivo(dsPathArquivo, TEXTO.toUtf8());
}

qint64 TamanhoDoArquivo(const QString& fileName) {
    const QFileInfo info(fileName);
    // A folder also gives -1, while an empty file gives 0.
    return info.exists() && info.isFile() ? info.size() : -1;
}

QString FormatarTamanhoDeArquivo(qint64 bytes) {
    constexpr double kKB = 1024.0, kMB = kKB * 1024, kGB = kMB * 1024;
    const auto b = static_cast<double>(bytes);
    // The comparisons are strict, so exactly 1024 bytes shows as "1024 bytes" and 1536 as "1,5
    // KB".
    if (b > kGB) return numeroSemZeros(b / kGB) + QStringLiteral(" GB");
    if (b > kMB) return numeroSemZeros(b / kMB) + QStringLiteral(" MB");
    if (b > kKB) return numeroSemZeros(b / kKB) + QStringLiteral(" KB");
    return numeroSemZeros(b) + QStringLiteral(" bytes");
}

bool CompactarArquivoZIP(const QString& nmArquivo, const QString& nmPastaArquivo) {
    if (nmArquivo.isEmpty() || nmPastaArquivo.isEmpty()) return false;
    const QFileInfo arquivo(QDir(nmPastaArquivo).filePath(nmArquivo));
    if (!arquivo.isFile()) return false;
    // Only the last extension is replaced: "nota.2.txt" becomes "nota.2.zip".
    const QString zip = arquivo.dir().filePath(arquivo.completeBaseName() + QStringLiteral(".zip"));
    // An earlier archive is removed first, so the final existence test cannot be satisfied by an
    // old one.
    if (QFile::exists(zip) && !QFile::remove(zip)) return false;
    QFile f(arquivo.filePath());
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (!qrv::gravaArquivoZip(zip, {{arquivo.fileName(), f.readAll()}})) return false;
    return QFile::exists(zip);
}

bool SelectDirectory(const QString& Title, const QString& Root, QString& Dir) {
    QFileDialog janela(nullptr, Title, Root);
    janela.setFileMode(QFileDialog::Directory);
    janela.setOption(QFileDialog::ShowDirsOnly, true);
    // Dir is assigned only after a confirmed choice; on cancel the caller's value stays.
    if (qrv::ui::dialogos().executaModal(janela) != QDialog::Accepted) return false;
    const QStringList escolhidas = janela.selectedFiles();
    if (escolhidas.isEmpty()) return false;
    Dir = escolhidas.first();
    return true;
}

QString DetectarTipoDeArquivo(const QString& nmArquivo) {
    QFile f(nmArquivo);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Desconhecido");
    // 16 bytes cover the longest signature in the list, which has 8.
    return tipoPelosBytes(f.read(16), false);
}

QString DetectarTipoDeArquivo_EmMemoria(QIODevice& Stream) {
    // A sequential device cannot be rewound, so it is reported as unknown without consuming any of
    // its data.
    if (!Stream.isOpen() || Stream.isSequential()) return QStringLiteral("Desconhecido");
    const qint64 posicao = Stream.pos();
    Stream.seek(0);
    const QByteArray inicio = Stream.read(16);
    Stream.seek(posicao);
    return tipoPelosBytes(inicio, true);
}
