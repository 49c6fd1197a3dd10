#pragma once
// The rules of the pre-sale file viewer (TfrmVerArquivo) without its window: where a registered file
// is fetched from, its zoom range, and the rotation sequence of its picture.
#include <QString>

namespace qrv::anexos {

// The folder of the pre-sale files below the group's web site.
inline const QString kPastaDaPreVenda = QStringLiteral("/ArquivosAnexados/Quorvanel/PreVenda/");

// The address of a registered file: dsCaminho trimmed when it begins with "https", otherwise the
// site + kPastaDaPreVenda followed by it. A relative path that would leave that folder or that server
// (a "..", "\\", "//", "@" or a scheme of its own) throws std::runtime_error.
QString EnderecoDoArquivo(const QString& siteDoGrupo, const QString& dsCaminho);

// Whether the path names a PDF file (".PDF" anywhere, in any case).
bool EhCaminhoDePdf(const QString& dsCaminho);

// Zoom in percent: 10 to 1000 in steps of 10, 100 at every file shown.
struct TZoomDaPagina {
    static constexpr int ZoomMin = 10, ZoomMax = 1000, ZoomDefault = 100, Passo = 10;
    int ZoomAtual = ZoomDefault;
    // One step; a step that would leave the range changes nothing (false).
    bool Mais();
    bool Menos();
    void Redefinir() { ZoomAtual = ZoomDefault; }
};

// The rotation of a picture: each press, whatever its direction, advances one counter by 90; the
// picture turns by the counter's value in the direction of the last press; once the counter has
// reached 360 it starts again at 0.
class TRotacaoDaPagina {
public:
    void Gira(bool paraDireita);
    // The rotation in degrees (clockwise positive) and its name ("gira_direita180", empty before the
    // first press).
    int Graus() const { return m_graus; }
    const QString& Classe() const { return m_classe; }
    int Contador() const { return m_contador; }

private:
    int m_contador = -1;  // not yet set
    int m_graus = 0;
    QString m_classe;
};

}  // namespace qrv::anexos
