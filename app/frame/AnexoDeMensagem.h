#pragma once
// The files attached to internal messages: where they are on the attachment web server and how one
// is downloaded into a folder of the user's choice. Nothing downloaded is ever run.
#include "platform/net/Curl.h"

#include <QString>
#include <stdexcept>

class TGeral;

namespace qrv::app {

// The server answered the request with an error status.
class ErroHttp : public std::runtime_error {
public:
    explicit ErroHttp(long status);
    const QString& message() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The stored name of an attachment without its 16-character prefix, as the list shows it.
QString NomeExibido(const QString& nmArquivo);
// The attachment's address: the attachment folder ([Quorvanel] DiretorioAnexos) followed by
// "ArquivosAnexados/MensagensUsuario/" and the stored name, percent-encoded (a blank as "%20").
// Throws NetError(Configuration) when the folder is not configured.
QString EnderecoDoAnexo(const TGeral& geral, const QString& nmArquivo);
// The file the attachment is saved as: the stored name, made safe, inside `pasta`.
QString ArquivoDeDestino(const QString& pasta, const QString& nmArquivo);

// Reads the whole attachment, then writes it over `arquivo`; a failed transfer writes nothing.
// Throws NetError (no answer), ErroHttp (an error status) or std::runtime_error (the file).
void BaixaAnexo(const TGeral& geral, const QString& endereco, const QString& arquivo, qrv::net::Progress progresso);

}  // namespace qrv::app
