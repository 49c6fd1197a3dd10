#pragma once
// Names under which attachments are stored (object storage and FTP). A stored name is a time stamp,
// "-", a random suffix, "-", and the file's name without folder, cleaned of accents and special
// characters; the suffix keeps two files of the same name stored in the same millisecond apart. The
// object key is the folder prefix of its use followed by the stored name. Windows keep the stored
// name with the attachment row and rebuild the key with ChaveDoObjeto.
#include <QDateTime>
#include <QString>

namespace qrv::app {

enum class TPastaDaNuvem {
    Contratos,   // contract attachments: "Quorvanel/", stamp of the server time yyMMddhhmmsszzz
    Certidoes,   // death certificates of funeral events: "quorvanel-certidoes/", server time
    Cremacao,    // cremation attachments: "quorvanel-cremacao/", server time
    Protocolos,  // help-desk protocol attachments: "protocolo/", workstation time yyMMddHHmmss
    SemPasta,    // files of the cloud viewer and of FTP folders: no prefix, server time
};

// The folder prefix of a use, ending in "/" (empty for SemPasta).
QString PrefixoDaPasta(TPastaDaNuvem pasta);
// The stored name of `arquivoLocal` (a path or a bare name) at `instante`, in the format of `pasta`.
// The caller passes the server's time (TGeral::DataServidor), or the workstation's for protocols.
QString NomeArmazenado(TPastaDaNuvem pasta, const QDateTime& instante, const QString& arquivoLocal);
// PrefixoDaPasta(pasta) + nomeArmazenado.
QString ChaveDoObjeto(TPastaDaNuvem pasta, const QString& nomeArmazenado);
// The cleaned file name a stored name carries, without its time stamp and random suffix (names
// stored before the suffix existed have the stamp alone); a name without stamp comes back as it is.
QString NomeSemCarimbo(const QString& nomeArmazenado);

}  // namespace qrv::app
