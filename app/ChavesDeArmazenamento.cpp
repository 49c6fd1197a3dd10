/*
 * Builds the names and object keys of stored attachments and gets the readable file name back from
 * them. NomeSemCarimbo strips exactly what NomeArmazenado puts in front, so the stamp format, the
 * suffix and the pattern must change together.
 */
#include "app/ChavesDeArmazenamento.h"

#include "platform/core/Textos.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace qrv::app {

QString PrefixoDaPasta(TPastaDaNuvem pasta) {
    switch (pasta) {
    case TPastaDaNuvem::Contratos: return QStringLiteral("Quorvanel/");
    case TPastaDaNuvem::Certidoes: return QStringLiteral("quorvanel-certidoes/");
    case TPastaDaNuvem::Cremacao: return QStringLiteral("quorvanel-cremacao/");
    case TPastaDaNuvem::Protocolos: return QStringLiteral("protocolo/");
    case TPastaDaNuvem::SemPasta: break;
    }
    return {};
}

QString NomeArmazenado(TPastaDaNuvem pasta, const QDateTime& instante, const QString& arquivoLocal) {
    // The stamp has 12 digits for protocols and 15, with milliseconds, for the rest;
    // NomeSemCarimbo accepts both lengths.
    const QString formato = pasta == TPastaDaNuvem::Protocolos ? QStringLiteral("yyMMddHHmmss")
                                                                : QStringLiteral("yyMMddHHmmsszzz");
    // Padding matters because the pattern expects exactly eight hex digits: 0x1a2b becomes
    // 00001a2b.
    const QString sufixo = QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
    // Backslashes too: a name chosen on a shared Windows folder may carry them.
    const QString nome = QFileInfo(QString(arquivoLocal).replace('\\', '/')).fileName();
    return instante.toString(formato) + '-' + sufixo + '-' + qrv::nomeDeArquivoSeguro(nome);
}

QString ChaveDoObjeto(TPastaDaNuvem pasta, const QString& nomeArmazenado) {
    return PrefixoDaPasta(pasta) + nomeArmazenado;
}

QString NomeSemCarimbo(const QString& nomeArmazenado) {
    // A stamp followed by -00001a2b-foto.jpg and a stamp followed by -foto.jpg both give foto.jpg.
    static const QRegularExpression carimbo(QStringLiteral("^\\d{12}(\\d{3})?-([0-9a-f]{8}-)?"));
    return QString(nomeArmazenado).remove(carimbo);
}

}  // namespace qrv::app
