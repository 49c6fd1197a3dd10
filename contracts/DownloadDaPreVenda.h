#pragma once
// The files of a pre-sale request saved into a folder of the user's choice. They come only from the
// group's web site ([ServicosWeb] SiteDoGrupo) over https: a path below its pre-sale folder, or a
// full address on that same server; the file is written, under a safe name inside the chosen folder,
// only once all of it arrived. Nothing downloaded is ever run.
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace qrv::contratos {

// Why a download did not end in a saved file: `classe` names the kind ("EnderecoNaoPermitido",
// "ErroDeDownload", "ErroDeArquivo") and what() the pt-BR reason.
class FalhaNoDownload : public std::runtime_error {
public:
    FalhaNoDownload(const QString& classe, const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_classe(classe) {}
    const QString& classe() const { return m_classe; }

private:
    QString m_classe;
};

struct DownloadDaPreVenda {
    QString endereco;  // https address of the file
    QString arquivo;   // where it is saved: inside the chosen folder
};

// Where the registered file `dsCaminho` is fetched from and saved to. A full address ("https" in the
// path) must be https on the group's site and is saved as `agora` "yyMMddhhmmsszzz" + ".jpg"; a path
// goes below the site's pre-sale folder (blanks sent as %20) and is saved under its own name, made
// safe. Throws FalhaNoDownload("EnderecoNaoPermitido") for any other address.
DownloadDaPreVenda DestinoDoDownload(const QString& siteDoGrupo, const QString& dsCaminho, const QString& pasta,
                                     const QDateTime& agora);

// Fetches the file and writes it whole; throws FalhaNoDownload ("ErroDeDownload" when the server
// did not deliver all of it, "ErroDeArquivo" when it could not be written).
void BaixaArquivoDaPreVenda(const DownloadDaPreVenda& download);

}  // namespace qrv::contratos
