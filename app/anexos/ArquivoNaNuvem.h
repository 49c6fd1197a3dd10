#pragma once
// The files the cloud viewer shows (TArquivoNaNuvem), its zoom choices (TZoom) and the picture work
// behind them: thumbnails of 180 × 120 and rotation by a quarter turn. Plain functions, testable
// without the window.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class TArquivoNaNuvem {
public:
    QByteArray Conteudo;   // the file's bytes, loaded when the list is shown (empty for a file added here)
    QImage Graphic;        // the decoded picture, for picture types only
    QString TipoArquivo;   // "JPG", "PNG", "BMP", "GIF", "PDF", other codes, or "Desconhecido"
    QString nmArquivo;     // name shown
    QString nmArquivoNaNuvem;  // stored name below the folder, or a full web address
    QString nmArquivoLocal;    // reserved
    bool Carregado = false;    // Conteudo holds the whole file as fetched
};

enum class TZoom { znLargura, znInteira, zn25, zn50, zn75, zn100, zn150, zn200, zn300 };

namespace qrv::anexos {

inline constexpr QSize kCelulaDaMiniatura{180, 120};

// Whether the entry names a web address (it begins with "http") rather than a stored name.
bool EhEnderecoWeb(const QString& nmArquivoNaNuvem);

// The factor of a percentage zoom; nothing for the two fit modes.
std::optional<double> FatorDoZoom(TZoom zoom);
// The next step of "Aumentar zoom" / "Diminuir zoom"; the same value at the ends and in the fit modes.
TZoom ZoomSeguinte(TZoom zoom, bool aumentar);

// The size of a picture's thumbnail inside its 180 × 120 cell: 180 wide when the picture is at least
// as wide as high, otherwise 120 high, the other side in proportion, rounded.
QSize TamanhoDaMiniatura(const QSize& figura);
// The thumbnail: the picture scaled to TamanhoDaMiniatura, centred in a white 180 × 120 cell.
QImage Miniatura(const QImage& figura);
// The picture turned a quarter clockwise (paraDireita) or counter-clockwise, as a 24-bit picture.
QImage GiraImagem(const QImage& figura, bool paraDireita);

}  // namespace qrv::anexos
