#pragma once
// A spreadsheet sheet kept in memory and saved as an .xlsx (libxlsxwriter): cells addressed as the
// system's export windows address them (row and column from 1), each with its value or formula and
// its own look. The look can be changed after the value is written (a cell painted later).
#include <QColor>
#include <QString>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace qrv::sheet {

struct EstiloCelula {
    QString formatoNumero;       // an Excel format code ("#,##0.00", "@"); empty: General
    double tamanhoFonte = 11;
    bool negrito = false;
    QColor corFonte;             // invalid: automatic
    QColor corFundo;             // invalid: no fill
    Qt::Alignment alinhamento;   // horizontal and vertical centring (AlignHCenter, AlignVCenter); none: Excel's own
};

struct Celula {
    QVariant valor;              // text, number, Money, bool, QDate / QDateTime, or Null
    QString formula;             // when not empty, the cell holds this formula instead of the value
    EstiloCelula estilo;
};

class Planilha {
public:
    // The cell at (linha, coluna), both from 1; created empty on first use.
    Celula& celula(int linha, int coluna);
    const Celula* celulaSeExiste(int linha, int coluna) const;
    // Columns as wide as their longest text (Excel's AutoFit of the query export).
    void ajustaLarguraDasColunas() { m_ajustaColunas = true; }
    // One cell over the rectangle from (linha1, coluna1) to (linha2, coluna2): the top-left cell's
    // value and look fill it all. Ranges must not overlap (std::invalid_argument).
    void mesclaCelulas(int linha1, int coluna1, int linha2, int coluna2);
    // The sheet's name on its tab (Excel's default "Sheet1" when empty).
    void defineNome(const QString& nome) { m_nome = nome; }
    // Saves the sheet as an .xlsx at `caminho`; throws std::runtime_error naming the file on failure.
    void salva(const QString& caminho) const;

private:
    struct Mescla {
        int linha1, coluna1, linha2, coluna2;
    };
    std::map<std::pair<int, int>, Celula> m_celulas;
    std::vector<Mescla> m_mesclas;
    QString m_nome;
    bool m_ajustaColunas = false;
};

// A number format of the system's export windows, written with pt-BR separators ("R$ ###.##0,00",
// "0,00"), as an Excel format code ("\"R$ \"###,##0.00", "0.00"); "@" and codes without digits
// placeholders are kept.
QString formatoExcel(const QString& formatoDoSistema);

// A colour value of the original platform, red in the low byte (0x00BBGGRR), as a colour; the
// special values with the high byte set ("default", system colours) give an invalid colour.
QColor corDoValorBgr(quint32 valor);

}  // namespace qrv::sheet
