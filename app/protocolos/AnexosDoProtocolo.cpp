/*
 * Lists, uploads, downloads and deletes the files attached to a protocol, pairing a storage call
 * through objLocal with a database row reached through DM's connection. The stored name links the
 * two sides: chave turns it into the object key and the row keeps it as nmArquivo. A caller gets
 * that name from NomeParaEnviar and hands it to Envia, whose TAnexo, like those of Lista, is what
 * Baixa and Exclui work from.
 */
#include "app/protocolos/AnexosDoProtocolo.h"

#include "app/ChavesDeArmazenamento.h"
#include "app/GeralArquivos.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

using qrv::app::ChaveDoObjeto;
using qrv::app::NomeArmazenado;
using qrv::app::NomeSemCarimbo;
using qrv::app::TPastaDaNuvem;

namespace qrv::protocolos::AnexosDoProtocolo {

namespace {

// Upload, download and both deletions take the key from here, so they address the same object for
// the same stored name.
QString chave(const QString& nmArquivo) { return ChaveDoObjeto(TPastaDaNuvem::Protocolos, nmArquivo); }

[[noreturn]] void falha(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }

// Registers the uploaded object; throws when the procedure refuses or fails.
int registra(int idProtocolo, const QString& nmArquivo, const QString& dsTamanho) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIproArquivoProtocolo"));
    sp.setValue(QStringLiteral("@idProtocolo"), idProtocolo);
    sp.setValue(QStringLiteral("@nmArquivo"), nmArquivo);
    sp.setValue(QStringLiteral("@dsTamanho"), dsTamanho);
    sp.execProc();
    // Anything but 1 means no row was written: the procedure refuses a blank name or an unknown
    // protocol, and the message covers both.
    if (sp.retorno() != 1)
        falha(QStringLiteral("O protocolo não aceitou o anexo \"%1\".").arg(NomeSemCarimbo(nmArquivo)));
    return sp.asInteger(QStringLiteral("@idArquivoProtocolo"));
}

}  // namespace

QList<TAnexo> Lista(int idProtocolo) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT A.idArquivoProtocolo, A.idProtocolo, A.nmArquivo, A.dsTamanho "
                            "FROM proArquivoProtocolo A WHERE A.idProtocolo = :protocolo ORDER BY A.idArquivoProtocolo"));
    q.bind(QStringLiteral("protocolo"), idProtocolo);
    q.open();
    QList<TAnexo> anexos;
    for (; !q.eof(); q.next()) {
        TAnexo a;
        a.idArquivoProtocolo = q.asInteger(QStringLiteral("idArquivoProtocolo"));
        a.idProtocolo = q.asInteger(QStringLiteral("idProtocolo"));
        a.nmArquivo = q.asString(QStringLiteral("nmArquivo"));
        a.nmArquivoSemAData = NomeSemCarimbo(a.nmArquivo).trimmed();
        a.dsTamanho = q.asString(QStringLiteral("dsTamanho"));
        anexos.append(a);
    }
    return anexos;
}

QString NomeParaEnviar(const QString& caminho) {
    return NomeArmazenado(TPastaDaNuvem::Protocolos, QDateTime::currentDateTime(), caminho);
}

// The name comes in ready-made because the upload, the row and the clean-up must share it; with
// its random suffix, a second call to NomeParaEnviar would name another object.
TAnexo Envia(int idProtocolo, const QString& caminho, const QString& nmArquivo) {
    const QString bucket = objLocal->BucketDeArmazenamento();
    // Nothing is registered yet at this point, so a failed upload leaves no row to undo.
    if (!objLocal->AWS_S3_EnviarArquivo(bucket, caminho, chave(nmArquivo)))
        falha(QStringLiteral("Não foi possível anexar o arquivo ") + QFileInfo(caminho).fileName());
    TAnexo a;
    a.idProtocolo = idProtocolo;
    a.nmArquivo = nmArquivo;
    a.nmArquivoSemAData = NomeSemCarimbo(nmArquivo).trimmed();
    a.dsTamanho = FormatarTamanhoDeArquivo(TamanhoDoArquivo(caminho));
    try {
        a.idArquivoProtocolo = registra(idProtocolo, nmArquivo, a.dsTamanho);
    } catch (...) {
        // An object without its row would stay in the storage unseen: take it back out.
        try {
            objLocal->AWS_S3_DeletarArquivo(bucket, chave(nmArquivo));
        } catch (const std::exception&) {
            // The registration's failure is the one to report.
        }
        throw;
    }
    return a;
}

void Baixa(const TAnexo& anexo, const QString& pasta) {
    // The stored name comes from a shared table: only its last component names the local file.
    const QString nome = QFileInfo(QString(anexo.nmArquivo).replace('\\', '/')).fileName();
    // A name ending in a slash has no last component, and ".." would mean the parent of pasta;
    // both stop before the download. A name such as "a\b.pdf" passes as "b.pdf".
    if (nome.isEmpty() || nome == QLatin1String("..")) falha(QStringLiteral("Nome de anexo inválido."));
    const QString destino = QDir(pasta).filePath(nome);
    // The key still uses the whole stored name, since the object was uploaded under it; only the
    // local path is shortened.
    if (!objLocal->AWS_S3_BaixarArquivo(objLocal->BucketDeArmazenamento(), chave(anexo.nmArquivo), destino))
        falha(QStringLiteral("Não foi possível baixar o arquivo ") + anexo.nmArquivoSemAData);
}

// The object goes first: if its deletion fails, the row remains, so the attachment stays in the
// list and can be deleted again.
void Exclui(const TAnexo& anexo) {
    if (!objLocal->AWS_S3_DeletarArquivo(objLocal->BucketDeArmazenamento(), chave(anexo.nmArquivo)))
        falha(QStringLiteral("Não foi possível excluir o arquivo ") + anexo.nmArquivoSemAData);
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPDproArquivoProtocolo"));
    sp.setValue(QStringLiteral("@idArquivoProtocolo"), anexo.idArquivoProtocolo);
    sp.execProc();
    // The object is already gone here; a refusal means that no row had this key.
    if (sp.retorno() != 1)
        falha(QStringLiteral("O anexo %1 já não estava registrado no protocolo.").arg(anexo.nmArquivoSemAData));
}

}  // namespace qrv::protocolos::AnexosDoProtocolo
