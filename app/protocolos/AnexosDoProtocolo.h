#pragma once
// The attachments of a help-desk protocol: files kept as objects "protocolo/" + stored name in the
// attachment bucket, each registered by a row of proArquivoProtocolo. The operations keep the two in
// step: an object whose row cannot be written is removed again, and a row goes only after its object.
// Every failure throws std::exception with a pt-BR message for the window to show.
#include <QList>
#include <QMetaType>
#include <QString>

// One attachment as the list of a protocol's attachments keeps it.
struct TAnexo {
    int idArquivoProtocolo = 0;
    int idProtocolo = 0;
    QString nmArquivo;          // the stored name: stamp, "-", random suffix, "-", cleaned file name
    QString nmArquivoSemAData;  // the cleaned file name, as the list shows it
    QString dsTamanho;          // size as display text
};
Q_DECLARE_METATYPE(TAnexo)

namespace qrv::protocolos::AnexosDoProtocolo {

// The protocol's attachments in upload order (files sent within one second share their stamp, so the
// order is that of the rows).
QList<TAnexo> Lista(int idProtocolo);

// The stored name of a file chosen now: the workstation's time as "yyMMddHHmmss", a random suffix and
// the cleaned file name.
QString NomeParaEnviar(const QString& caminho);

// Uploads the file under `nmArquivo` (NomeParaEnviar) and registers it for the protocol.
TAnexo Envia(int idProtocolo, const QString& caminho, const QString& nmArquivo);

// Writes the attachment into `pasta` under its stored name, replacing a file of that name; nothing
// is written when the storage cannot deliver it.
void Baixa(const TAnexo& anexo, const QString& pasta);

// Removes the stored object and then the attachment's row.
void Exclui(const TAnexo& anexo);

}  // namespace qrv::protocolos::AnexosDoProtocolo
