#pragma once
// What the attachment viewers share: fetching a file from a web address (https only, unless the
// settings allow plain http), telling its type from its first bytes, and writing a copy of it into
// the working folder for the PDF view. Nothing fetched is ever run or turned into markup.
#include <QApplication>
#include <QByteArray>
#include <QString>

namespace qrv::anexos {

// The hourglass while a transfer blocks the window (the busy arrow while the window stays usable).
struct CursorDeEspera {
    explicit CursorDeEspera(Qt::CursorShape forma = Qt::WaitCursor) { QApplication::setOverrideCursor(forma); }
    ~CursorDeEspera() { QApplication::restoreOverrideCursor(); }
    CursorDeEspera(const CursorDeEspera&) = delete;
    CursorDeEspera& operator=(const CursorDeEspera&) = delete;
};

// The whole body of a GET of `endereco` (redirections followed, to https only). Throws
// std::runtime_error with a pt-BR reason for an address that is not https, no answer or an error
// status; nothing is returned for an incomplete transfer.
QByteArray BaixaDoEndereco(const QString& endereco);

// "JPG", "PNG", "BMP", "GIF", "PDF", ... or "Desconhecido" (DetectarTipoDeArquivo_EmMemoria).
QString TipoDoConteudo(const QByteArray& conteudo);
bool EhFigura(const QString& tipo);

// The working folder's copy of a file shown as PDF: "ArquivosAmazonS3/" + the name made safe,
// replacing a file of that name. Throws std::runtime_error with the message to show.
QString GravaCopiaTemporaria(const QString& nome, const QByteArray& conteudo);

// Writes `conteudo` over `arquivo` only when all of it was written. Throws std::runtime_error.
void GravaArquivoInteiro(const QString& arquivo, const QByteArray& conteudo);

}  // namespace qrv::anexos
