/*
 * Attaches a file in two stages: the upload, then the attachment and history rows in one
 * transaction. The storage takes no part in that transaction, so AnexaArquivo itself deletes the
 * object when registra throws. The exception type tells the caller which stage failed. The stored
 * name comes in ready made and serves twice, as part of the object's key and as @dsCaminho, so
 * both must come from the same value.
 */
#include "app/anexos/AnexoDeContrato.h"

#include "app/ChavesDeArmazenamento.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "records/qrvHistorico.h"

#include <QFileInfo>

using qrv::app::ChaveDoObjeto;
using qrv::app::NomeArmazenado;
using qrv::app::TPastaDaNuvem;

namespace qrv::anexos {

namespace {

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

int registra(const TNovoAnexo& anexo, const QString& nomeArmazenado) {
    qrv::db::Connection& con = DM->ADOConnection1;
    return qrv::db::inTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvAnexoContrato"));
        sp.setValue(QStringLiteral("@idTipoAnexo"), anexo.idTipoAnexo);
        sp.setValue(QStringLiteral("@idContrato"), anexo.idContrato);
        sp.setValue(QStringLiteral("@dsCaminho"), nomeArmazenado);
        // The attachment date has no time of day, so midnight is sent.
        sp.setValue(QStringLiteral("@dtAnexo"), QDateTime(anexo.dtAnexo, QTime(0, 0)));
        sp.setValue(QStringLiteral("@nmFuncionario"), RetornaNulo(anexo.nmFuncionario));
        sp.setValue(QStringLiteral("@dsObservacao"), RetornaNulo(anexo.dsObservacao));
        sp.execProc();
        // The procedure hands back the new id in @idArquivo; it becomes the result of the
        // transaction and of AnexaArquivo.
        const int idArquivo = sp.asInteger(QStringLiteral("@idArquivo"));

        qrv::db::StoredProc historico(con, QStringLiteral("SPIqrvHistorico"));
        historico.setValue(QStringLiteral("@idContrato"), anexo.idContrato);
        historico.setValue(QStringLiteral("@dsHistorico"), HistoricoDoAnexo(anexo.arquivoLocal));
        historico.setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario);
        historico.setValue(QStringLiteral("@cdOPeracao"), QStringLiteral("U"));
        historico.execProc();
        return idArquivo;
    });
}

}  // namespace

QString NomeDoAnexo(const QDateTime& instante, const QString& arquivoLocal) {
    return NomeArmazenado(TPastaDaNuvem::Contratos, instante, arquivoLocal);
}

QString HistoricoDoAnexo(const QString& arquivoLocal) {
    // The folders are dropped: "C:/Docs/rg.pdf" is recorded as "rg.pdf".
    return qrv::registros::contratos::historico::AnexadoArquivo(QFileInfo(arquivoLocal).fileName());
}

int AnexaArquivo(const TNovoAnexo& anexo, const QString& nomeArmazenado, const std::function<bool(qint64, qint64)>& progresso) {
    const QString chave = ChaveDoObjeto(TPastaDaNuvem::Contratos, nomeArmazenado);
    // Declared outside the try block because the removal further down needs it too.
    QString bucket;
    try {
        bucket = objLocal->BucketDeArmazenamento();
        if (!objLocal->AWS_S3_EnviarArquivo(bucket, anexo.arquivoLocal, chave, {}, {}, {}, {}, progresso))
            throw FalhaNoEnvio("O armazenamento em nuvem recusou o arquivo.");
    } catch (const FalhaNoEnvio&) {
        throw;
    } catch (const std::exception& e) {
        // Other errors, such as a failure to obtain the bucket, take the same type, so the caller
        // handles one exception for this stage.
        throw FalhaNoEnvio(e.what());
    }
    try {
        return registra(anexo, nomeArmazenado);
    } catch (const std::exception& e) {
        // An object without its row would stay in the storage unseen: take it back out.
        QString motivo = texto(e);
        // Stays false when the removal is refused or throws. A second exception is swallowed so
        // that the original reason still reaches the caller, with the key of the leftover object
        // added.
        bool removido = false;
        try {
            removido = objLocal->AWS_S3_DeletarArquivo(bucket, chave);
        } catch (const std::exception&) {
        }
        if (!removido)
            motivo += QStringLiteral("\rO arquivo enviado (%1) não pôde ser removido do armazenamento.").arg(chave);
        throw FalhaNoRegistro(motivo.toStdString());
    }
}

}  // namespace qrv::anexos
