#pragma once
// A file attached to a contract: the object "Quorvanel/" + stored name in the attachment bucket, its
// row in qrvAnexoContrato (SPIqrvAnexoContrato) and a line in the contract's history (the contract
// subsystem's SPIqrvHistorico, called by name). Attaching is all or nothing: the two rows are written
// in one transaction after the upload, and an object whose rows cannot be written is removed again.
#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>

namespace qrv::anexos {

struct TNovoAnexo {
    int idContrato = 0;
    int idTipoAnexo = 0;
    QString nmFuncionario;
    QString dsObservacao;   // blank: Null
    QDate dtAnexo;
    QString arquivoLocal;   // the chosen file, with its folder
};

// The upload failed; nothing was written.
class FalhaNoEnvio : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The upload went through but the rows could not be written; the object was removed again (or, when
// the storage refused even that, is named in the message).
class FalhaNoRegistro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stored name of a contract attachment chosen at `instante` (the server's time).
QString NomeDoAnexo(const QDateTime& instante, const QString& arquivoLocal);

// The history line of an attachment: it names the file, never the workstation's folders.
QString HistoricoDoAnexo(const QString& arquivoLocal);

// Uploads (streamed; `progresso`, when given, sees the bytes sent and may stop the upload), then
// registers the attachment and its history line; returns the new idArquivo. Throws FalhaNoEnvio
// (also for an upload stopped or a file above the size limit) or FalhaNoRegistro with the reason.
int AnexaArquivo(const TNovoAnexo& anexo, const QString& nomeArmazenado,
                 const std::function<bool(qint64, qint64)>& progresso = {});

}  // namespace qrv::anexos
