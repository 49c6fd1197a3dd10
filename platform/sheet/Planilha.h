#pragma once
// A spreadsheet sheet kept in memory and saved as an .xlsx (libxlsxwriter): cells addressed as the
// system's export windows address them (row and column from 1), each with its value or formula and
// its own look. The look can be changed after the value is written (a cell painted later). Several
// named sheets go into one workbook through PastaDeTrabalho.
#include <QColor>
#include <QString>
#include <QVariant>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace qrv::sheet {

struct EstiloCelula {
    QString formatoNumero;       // an Excel format code ("#,##0.00", "@"); empty: General
    double tamanhoFonte = 11;
    bool negrito = false;
    bool italico = false;
    bool bordaFina = false;      // a thin continuous line on each of the four sides
    QString fonte;               // empty: the sheet's font (Excel's own when the sheet names none)
    QColor corFonte;             // invalid: automatic
    QColor corFundo;             // invalid: no fill
    // Horizontal (AlignLeft, AlignHCenter, AlignRight) and vertical (AlignTop, AlignVCenter,
    // AlignBottom) alignment; a direction left out takes the sheet's, else Excel's own.
    Qt::Alignment alinhamento;
};

// The set-up of a whole sheet: the paper it prints on and the font and alignment of every cell
// that does not name its own.
struct ConfiguracaoDaFolha {
    bool papelA4 = false;        // false: the printer's default paper
    QString fonte;
    Qt::Alignment alinhamento;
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
    // A fixed width (in characters, as Excel counts them) for one column; it wins over the fit.
    void defineLarguraDaColuna(int coluna, double largura);
    // One cell over the rectangle from (linha1, coluna1) to (linha2, coluna2): the top-left cell's
    // value and look fill it all. Ranges must not overlap (std::invalid_argument).
    void mesclaCelulas(int linha1, int coluna1, int linha2, int coluna2);
    // The sheet's name on its tab (Excel's default "Sheet1" when empty).
    void defineNome(const QString& nome) { m_nome = nome; }
    const QString& nome() const { return m_nome; }
    void configura(const ConfiguracaoDaFolha& configuracao) { m_configuracao = configuracao; }
    const ConfiguracaoDaFolha& configuracao() const { return m_configuracao; }
    // Saves the sheet alone as an .xlsx at `caminho`; throws std::runtime_error naming the file on failure.
    void salva(const QString& caminho) const;

private:
    friend struct EscritaDaPlanilha;
    struct Mescla {
        int linha1, coluna1, linha2, coluna2;
    };
    std::map<std::pair<int, int>, Celula> m_celulas;
    std::vector<Mescla> m_mesclas;
    std::map<int, double> m_larguras;
    QString m_nome;
    ConfiguracaoDaFolha m_configuracao;
    bool m_ajustaColunas = false;
};

// A workbook of several sheets, in the order they were added.
class PastaDeTrabalho {
public:
    // A new empty sheet at the end; `nome` on its tab (Excel's "SheetN" when empty).
    Planilha& adicionaPlanilha(const QString& nome = {});
    int quantidade() const { return static_cast<int>(m_planilhas.size()); }
    Planilha& planilha(int indice) { return m_planilhas.at(static_cast<size_t>(indice)); }
    const Planilha& planilha(int indice) const { return m_planilhas.at(static_cast<size_t>(indice)); }
    // Saves the workbook as an .xlsx at `caminho`; a workbook without sheets gets one empty sheet.
    // Throws std::runtime_error naming the file (and a refused or repeated sheet name).
    void salva(const QString& caminho) const;

private:
    std::deque<Planilha> m_planilhas;  // a deque: references to added sheets stay valid
};

// A number format of the system's export windows, written with pt-BR separators ("R$ ###.##0,00",
// "0,00"), as an Excel format code ("\"R$ \"###,##0.00", "0.00"); "@" and codes without digits
// placeholders are kept.
QString formatoExcel(const QString& formatoDoSistema);

// A colour value of the original platform, red in the low byte (0x00BBGGRR), as a colour; the
// special values with the high byte set ("default", system colours) give an invalid colour.
QColor corDoValorBgr(quint32 valor);

// A colour text of the original platform as tables keep it: a colour constant ("clYellow", any case)
// or a blue-green-red value, "$" and hexadecimal ("$00D56A00") or decimal. The system colour
// "clWindow" is `janela`; a malformed text (or another system colour) gives an invalid colour.
QColor corDoTexto(const QString& texto, const QColor& janela);

}  // namespace qrv::sheet
