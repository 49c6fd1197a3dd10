#pragma once
// Self-update: the newest published version of the program and the download of its installer.
// An installer is downloaded over HTTPS only and run only when its SHA-256 matches the checksum
// published with the version.
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace qrv::login {

// A version as an eight-digit number: each part left-padded with "0" to two digits, joined.
qint64 NumeroDaVersao(const QString& v1, const QString& v2, const QString& v3, const QString& v4);

struct VersaoPublicada {
    bool existe = false;                   // a newer active version exists
    bool obrigatoria = false;              // that version is mandatory
    bool possuiUltimaObrigatoria = true;   // False when a newer mandatory version exists
    QString nnVersao;                      // "1.2.3.4"
    QString dsArquivoOrigem1, dsArquivoOrigem2, dsArquivoDestino, dsParametros, dsSha256;
};

// The newest active version of nmSistema newer than the running one (given by its four parts).
VersaoPublicada ConsultaVersoes(qrv::db::Connection& con, const QString& nmSistema, const QString& v1,
                                const QString& v2, const QString& v3, const QString& v4);

// One of the two newest active versions of nmSistema, for a chosen installation: the newest
// (ultima) or the one before it; existe is False when there is no such row.
VersaoPublicada VersaoParaInstalar(qrv::db::Connection& con, const QString& nmSistema, bool ultima);

// Progress of a download: bytes so far and the announced total (0 when unknown).
using ProgressoDownload = std::function<void(qint64 recebidos, qint64 total)>;

// Bounds of a download, so that no server can keep the program waiting or fill its memory.
struct LimitesDeDownload {
    long segundos = 15 * 60;                 // the whole transfer
    long redirecionamentos = 5;
    qint64 bytes = 512LL * 1024 * 1024;      // the body, announced or received
    QString certificadoRaiz;                 // PEM file of the root certificate to trust ("" = the system's)
};

// GET of an https:// address into memory; False on any error, any other scheme or a limit passed
// (nothing shown).
bool BaixaArquivo(const QString& url, QByteArray& dados, const ProgressoDownload& progresso = {},
                  const LimitesDeDownload& limites = {});

// True when the bytes' SHA-256 equals the published hexadecimal checksum (any case).
bool InstaladorConfere(const QByteArray& dados, const QString& sha256);

// Starts a program with its arguments, each passed as it is (a path with blanks stays one path),
// without waiting; True when the process started.
bool ExecutarPrograma(const QString& Programa, const QStringList& Argumentos);

// The installer's arguments: the version's published parameters, then the login and the branch
// (the password never goes on a command line).
QStringList ArgumentosDoInstalador(const VersaoPublicada& v, const QString& login, int idFilial);

// The installer file of a version: the user's local application-data folder (the program's folder
// when there is none) + dsArquivoDestino; its folder is created when missing (one level).
QString ArquivoDoInstalador(const VersaoPublicada& v);

// Downloads the installer of the version (from the first address, else the second) and checks its
// checksum. Empty when it may run; otherwise the message to show, naming the support page.
QString BaixaInstaladorConferido(const VersaoPublicada& v, const QString& paginaDeSuporte, QByteArray& dados,
                                 const std::function<bool(const QString& url, QByteArray& dados)>& baixa);

// Saves the downloaded installer (overwriting) as a program the user may run; False when the file
// could not be written.
bool GravaInstalador(const QString& arquivo, const QByteArray& dados);

}  // namespace qrv::login
