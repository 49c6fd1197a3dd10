/*
 * Holds sheets of cells in memory and writes them to an xlsx file through libxlsxwriter. Cells are
 * addressed by row and column from 1 and become 0-based only when handed to the library. Saving a
 * workbook builds a temporary file and goes through its sheets: merged ranges first, then the
 * cells with their formulas already computed, then the column widths. One Gravador shares the cell
 * formats among the sheets, while each sheet has its own Resultados for its formulas. Helpers
 * beside them turn number formats and colour values into the forms the writer needs.
 */
#include "platform/sheet/Planilha.h"

#include "platform/core/DataHoraPtBr.h"
#include "platform/core/Money.h"
#include "platform/core/ReplaceFile.h"
#include "platform/sheet/ResultadoDaFormula.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <xlsxwriter.h>

namespace qrv::sheet {

// Creates the cell when it is missing, so asking for one is enough to make it part of the sheet.
// The limits are Excel's own, 1,048,576 rows and 16,384 columns; outside them it throws.
Celula& Planilha::celula(int linha, int coluna) {
    if (linha < 1 || coluna < 1 || linha > 1048576 || coluna > 16384)
        throw std::out_of_range("Célula fora da planilha");
    return m_celulas[{linha, coluna}];
}

// Looks without creating, which lets the writer and the formulas read a const sheet; null means
// the cell was never touched.
const Celula* Planilha::celulaSeExiste(int linha, int coluna) const {
    const auto it = m_celulas.find({linha, coluna});
    return it == m_celulas.end() ? nullptr : &it->second;
}

void Planilha::mesclaCelulas(int linha1, int coluna1, int linha2, int coluna2) {
    // The corners must come as top-left and bottom-right, and a single cell is refused because it
    // is no merge.
    if (linha2 < linha1 || coluna2 < coluna1 || (linha1 == linha2 && coluna1 == coluna2))
        throw std::invalid_argument("Intervalo de mesclagem inválido");
    // Besides checking the position, this creates the top-left cell, which the writer later reads
    // for the look of the whole range.
    celula(linha1, coluna1);
    celula(linha2, coluna2);  // both corners inside the sheet
    // Two ranges overlap when both their rows and their columns meet. Rows 1-2, columns 1-2 clash
    // with rows 2-3, columns 2-3 at the cell (2, 2), but not with rows 1-2, columns 3-4, where 3
    // <= 2 fails.
    for (const Mescla& m : m_mesclas)
        if (linha1 <= m.linha2 && m.linha1 <= linha2 && coluna1 <= m.coluna2 && m.coluna1 <= coluna2)
            throw std::invalid_argument("Intervalos de mesclagem sobrepostos");
    m_mesclas.push_back({linha1, coluna1, linha2, coluna2});
}

// Gathers plain characters in `literal` and quotes them as soon as a format character follows. So
// R$ #.##0,00 becomes "R$ "#,##0.00: the prefix is quoted, the dot turns into a comma and the
// comma into a dot.
QString formatoExcel(const QString& formatoDoSistema) {
    QString saida, literal;
    auto fechaLiteral = [&] {
        if (!literal.isEmpty()) saida += '"' + literal + '"';
        literal.clear();
    };
    for (qsizetype i = 0; i < formatoDoSistema.size(); ++i) {
        const QChar c = formatoDoSistema[i];
        if (c == '"') {  // an already quoted literal stays as it is
            fechaLiteral();
            const qsizetype fim = formatoDoSistema.indexOf('"', i + 1);
            // A quote that is never closed takes the rest of the text as it stands.
            const qsizetype ate = fim < 0 ? formatoDoSistema.size() - 1 : fim;
            saida += formatoDoSistema.mid(i, ate - i + 1);
            i = ate;
        } else if (c == '.' || c == ',') {  // pt-BR separators: '.' groups thousands, ',' marks decimals
            fechaLiteral();
            saida += c == '.' ? ',' : '.';
        } else if (c == '#' || c == '0' || c == '?' || c == '@' || c == '%' || c == ';') {
            fechaLiteral();
            saida += c;
        } else {
            // Letters end up here too, the d and m of a date among them, so a date pattern would
            // come out as quoted text: the function is for number formats.
            literal += c;
        }
    }
    fechaLiteral();
    return saida;
}

// The red is in the lowest byte and the blue in the third, so 0x0000FF is red and 0xFF0000 blue. A
// value with something in the top byte gives an invalid colour, which the writer treats as none
// set.
QColor corDoValorBgr(quint32 valor) {
    if (valor & 0xFF000000u) return {};
    return QColor(static_cast<int>(valor & 0xFF), static_cast<int>((valor >> 8) & 0xFF),
                  static_cast<int>((valor >> 16) & 0xFF));
}

// Tries the window colour given by the caller, then the named constants, then a number, in
// hexadecimal after "$" or else in decimal. Case and outer spaces do not matter; "clRed",
// "$0000FF" and "255" all give red.
QColor corDoTexto(const QString& texto, const QColor& janela) {
    static const QHash<QString, quint32> constantes = {
        {QStringLiteral("clblack"), 0x000000},  {QStringLiteral("clmaroon"), 0x000080}, {QStringLiteral("clgreen"), 0x008000},
        {QStringLiteral("clolive"), 0x008080},  {QStringLiteral("clnavy"), 0x800000},   {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x808000},   {QStringLiteral("clgray"), 0x808080},   {QStringLiteral("clsilver"), 0xC0C0C0},
        {QStringLiteral("clred"), 0x0000FF},    {QStringLiteral("cllime"), 0x00FF00},   {QStringLiteral("clyellow"), 0x00FFFF},
        {QStringLiteral("clblue"), 0xFF0000},   {QStringLiteral("clfuchsia"), 0xFF00FF}, {QStringLiteral("claqua"), 0xFFFF00},
        {QStringLiteral("clwhite"), 0xFFFFFF},  {QStringLiteral("clmoneygreen"), 0xC0DCC0}, {QStringLiteral("clskyblue"), 0xF0CAA6},
        {QStringLiteral("clcream"), 0xF0FBFF},  {QStringLiteral("clmedgray"), 0xA4A0A0},
    };
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("clwindow")) return janela;
    if (const auto it = constantes.constFind(t); it != constantes.cend()) return corDoValorBgr(*it);
    bool ok = false;
    const qulonglong valor = t.startsWith(QLatin1Char('$')) ? t.mid(1).toULongLong(&ok, 16) : t.toULongLong(&ok);
    // Values beyond 32 bits are refused before the cast, which would cut them: 0x1000000FF would
    // turn into 0xFF and pass for red.
    if (!ok || valor > 0xFFFFFFFFull) return {};
    return corDoValorBgr(static_cast<quint32>(valor));
}

// A width set here wins over the automatic one when the sheet is written. The check goes through
// celula, so row 1 of the column gets an empty cell if it had none.
void Planilha::defineLarguraDaColuna(int coluna, double largura) {
    celula(1, coluna);  // the column lies inside the sheet
    m_larguras[coluna] = largura;
}

Planilha& PastaDeTrabalho::adicionaPlanilha(const QString& nome) {
    Planilha& p = m_planilhas.emplace_back();
    p.defineNome(nome);
    return p;
}

// What writes a workbook: kept out of the header, named (not anonymous) because the sheets' writer
// below, a friend of Planilha, takes its formats.
namespace escrita {

// libxlsxwriter reads 0 as "no colour": black has its own value.
lxw_color_t rgb(const QColor& c) {
    const auto cor = static_cast<lxw_color_t>(c.rgb() & 0xFFFFFF);
    return cor == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : cor;
}

constexpr Qt::Alignment kHorizontais = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight;
constexpr Qt::Alignment kVerticais = Qt::AlignTop | Qt::AlignVCenter | Qt::AlignBottom;

// The cell's look with what it leaves open taken from its sheet's set-up.
EstiloCelula efetivo(const EstiloCelula& e, const ConfiguracaoDaFolha& folha) {
    // Each direction is filled in by itself: a cell that sets only AlignRight keeps it and takes
    // its vertical alignment from the sheet.
    EstiloCelula r = e;
    if (r.fonte.isEmpty()) r.fonte = folha.fonte;
    if (!(r.alinhamento & kHorizontais)) r.alinhamento |= folha.alinhamento & kHorizontais;
    if (!(r.alinhamento & kVerticais)) r.alinhamento |= folha.alinhamento & kVerticais;
    return r;
}

// The key must hold every property that Gravador::formato applies. One left out would make two
// different looks share the first one's format.
QString chaveDoEstilo(const EstiloCelula& e, const QString& formatoData) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(e.formatoNumero.isEmpty() ? formatoData : e.formatoNumero)
        .arg(e.tamanhoFonte)
        .arg(e.negrito)
        .arg(e.corFonte.isValid() ? e.corFonte.name() : QString())
        .arg(e.corFundo.isValid() ? e.corFundo.name() : QString())
        .arg(static_cast<int>(e.alinhamento))
        .arg(e.italico)
        .arg(e.bordaFina)
        .arg(e.fonte);
}

// The quoted literals of a number format are shown beside the number ("R$ ").
qsizetype larguraDosLiterais(const QString& formato) {
    // For "R$ "#,##0.00 the result is 3, the characters between the quotes; the quotes themselves
    // are not counted.
    qsizetype n = 0;
    bool dentro = false;
    for (const QChar c : formato) {
        if (c == '"') dentro = !dentro;
        else if (dentro) ++n;
    }
    return n;
}

// The formats of a workbook, shared by its sheets (each look is added once).
class Gravador {
public:
    // The workbook is only borrowed. It owns the formats as well and frees them in workbook_close,
    // so nothing kept here may be used after that.
    explicit Gravador(lxw_workbook* wb) : m_wb(wb) {}

    // `formatoData` steps in only when the cell has no number format of its own, and it is part of
    // the key, so a date and a number with the same style get separate formats.
    lxw_format* formato(const EstiloCelula& e, const QString& formatoData) {
        const QString chave = chaveDoEstilo(e, formatoData);
        if (lxw_format* f = m_formatos.value(chave)) return f;
        lxw_format* f = workbook_add_format(m_wb);
        const QString numero = e.formatoNumero.isEmpty() ? formatoData : e.formatoNumero;
        if (!numero.isEmpty()) format_set_num_format(f, numero.toUtf8().constData());
        if (!e.fonte.isEmpty()) format_set_font_name(f, e.fonte.toUtf8().constData());
        format_set_font_size(f, e.tamanhoFonte);
        if (e.negrito) format_set_bold(f);
        if (e.italico) format_set_italic(f);
        if (e.bordaFina) format_set_border(f, LXW_BORDER_THIN);
        if (e.corFonte.isValid()) format_set_font_color(f, rgb(e.corFonte));
        if (e.corFundo.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, rgb(e.corFundo));
        }
        if (e.alinhamento & Qt::AlignLeft) format_set_align(f, LXW_ALIGN_LEFT);
        if (e.alinhamento & Qt::AlignHCenter) format_set_align(f, LXW_ALIGN_CENTER);
        if (e.alinhamento & Qt::AlignRight) format_set_align(f, LXW_ALIGN_RIGHT);
        if (e.alinhamento & Qt::AlignTop) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (e.alinhamento & Qt::AlignVCenter) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (e.alinhamento & Qt::AlignBottom) format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
        m_formatos.insert(chave, f);
        return f;
    }

private:
    lxw_workbook* m_wb;
    QHash<QString, lxw_format*> m_formatos;
};

lxw_datetime dataHora(const QDateTime& t) {
    // The milliseconds go in as a fraction of the seconds: 30 s and 250 ms become 30.25.
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
            t.time().second() + t.time().msec() / 1000.0};
}

// Excel's serial number of a date and time: days since 30/12/1899, the time as the fraction of a day.
double serialDoExcel(const QDateTime& t) {
    // Six in the morning of 01/03/1900 is 61.25: 61 whole days and a quarter.
    return static_cast<double>(kDataZero.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
}

// What a value written by escreveCelula is for a formula that reads its cell.
ValorDaCelula valorParaFormula(const QVariant& v) {
    ValorDaCelula r;
    // A null value, like an empty text further down, returns the default result, which stands for
    // a blank cell.
    if (v.isNull() || !v.isValid()) return r;
    switch (v.typeId()) {
    case QMetaType::QDate: return {ValorDaCelula::Numero, serialDoExcel(v.toDate().startOfDay()), {}};
    case QMetaType::QDateTime: return {ValorDaCelula::Numero, serialDoExcel(v.toDateTime()), {}};
    case QMetaType::Bool: return {ValorDaCelula::Logico, v.toBool() ? 1.0 : 0.0, {}};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return {ValorDaCelula::Numero, v.toDouble(), {}};
    default: break;
    }
    // The units are ten-thousandths, so 123456 of them are 12.3456. escreveCelula divides by the
    // same number; the two must agree, or a formula's stored result would not match the cells it
    // reads.
    if (v.userType() == qMetaTypeId<Money>())
        return {ValorDaCelula::Numero, static_cast<double>(v.value<Money>().units()) / 10000.0, {}};
    const QString texto = v.toString();
    if (texto.isEmpty()) return r;
    return {ValorDaCelula::Texto, 0, texto};
}

// Writes one cell (a formula with its computed result); returns the length of its shown text (for
// the column widths).
qsizetype escreveCelula(lxw_worksheet* ws, Gravador& g, int linha, int coluna, const Celula& c, const EstiloCelula& estilo,
                        double resultado) {
    // The library counts from 0: row 3, column 2 goes out as 2 and 1.
    const auto r = static_cast<lxw_row_t>(linha - 1);
    const auto col = static_cast<lxw_col_t>(coluna - 1);
    const QVariant& v = c.valor;
    if (!c.formula.isEmpty()) {
        // libxlsxwriter does not compute formulas, so the result is stored with the formula for
        // programs that show the file without recalculating it. The 10 returned is a fixed guess
        // at its width.
        worksheet_write_formula_num(ws, r, col, c.formula.toUtf8().constData(), g.formato(estilo, {}), resultado);
        return 10;
    }
    if (v.isNull() || !v.isValid()) {
        // An empty cell is still written, because its border and fill belong to its format. Its
        // length of 0 does not widen the column.
        worksheet_write_blank(ws, r, col, g.formato(estilo, {}));
        return 0;
    }
    switch (v.typeId()) {
    case QMetaType::QDate: {
        lxw_datetime d = dataHora(v.toDate().startOfDay());
        worksheet_write_datetime(ws, r, col, &d, g.formato(estilo, QStringLiteral("dd/mm/yyyy")));
        return 10;
    }
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // A time of exactly midnight is shown as a date alone. The lengths 10 and 19 are those of
        // the two default patterns.
        const bool soData = t.time() == QTime(0, 0);
        lxw_datetime d = dataHora(t);
        worksheet_write_datetime(ws, r, col, &d,
                                 g.formato(estilo, soData ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:mm:ss")));
        return soData ? 10 : 19;
    }
    case QMetaType::Bool:
        worksheet_write_boolean(ws, r, col, v.toBool(), g.formato(estilo, {}));
        return 5;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        worksheet_write_number(ws, r, col, v.toDouble(), g.formato(estilo, {}));
        // An estimate from the plain number plus the format's literals: 1234.5 under a format with
        // "R$ " counts 6 + 3 = 9. Thousands separators and fixed decimals are not counted.
        return v.toString().size() + larguraDosLiterais(estilo.formatoNumero);
    default:
        break;
    }
    if (v.canConvert<Money>() && v.userType() == qMetaTypeId<Money>()) {
        const Money m = v.value<Money>();
        worksheet_write_number(ws, r, col, static_cast<double>(m.units()) / 10000.0, g.formato(estilo, {}));
        return m.toPtBr().size() + larguraDosLiterais(estilo.formatoNumero);
    }
    const QString texto = v.toString();
    worksheet_write_string(ws, r, col, texto.toUtf8().constData(), g.formato(estilo, {}));
    return texto.size();
}

[[noreturn]] void naoGravou(const QString& caminho, const QString& motivo = {}) {
    throw std::runtime_error((motivo.isEmpty() ? QStringLiteral("Não foi possível gravar a planilha %1").arg(caminho)
                                               : QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(caminho, motivo))
                                 .toStdString());
}

// The results of a sheet's formulas, each computed once, from the values the file holds: a cell
// hidden by a merged range holds nothing. A formula reached again while it is being computed (the
// total of an empty list, "SUM(B7:B6)" in B7, takes in its own cell) reads as blank there, so such a
// total is 0.
class Resultados {
public:
    // Keeps a reference to the sheet, which must outlive this object. `oculta` tells which cells a
    // merged range covers.
    Resultados(const Planilha& p, std::function<bool(int, int)> oculta) : m_planilha(p), m_oculta(std::move(oculta)) {}

    // Computes on demand: a formula that reads another formula's cell comes back here through
    // valor, so the order in which cells are written does not matter. The stored result also saves
    // a cell read by many formulas from being computed again.
    double de(int linha, int coluna, const Celula& c) {
        const std::pair<int, int> pos{linha, coluna};
        if (const auto it = m_feitos.find(pos); it != m_feitos.end()) return it->second;
        // Marked before the evaluation, since it is during the evaluation that valor may be asked
        // for this same cell.
        m_emCalculo.insert(pos);
        const double r = resultadoDaFormula(c.formula, [this](int l, int col) { return valor(l, col); });
        m_emCalculo.erase(pos);
        return m_feitos[pos] = r;
    }

private:
    ValorDaCelula valor(int linha, int coluna) {
        const Celula* c = m_planilha.celulaSeExiste(linha, coluna);
        // The three blank cases are settled before the formula is followed; the check on
        // m_emCalculo is what keeps a formula that reads itself from recursing without end.
        if (!c || m_oculta(linha, coluna) || m_emCalculo.count({linha, coluna})) return {};
        if (!c->formula.isEmpty()) return {ValorDaCelula::Numero, de(linha, coluna, *c), {}};
        return valorParaFormula(c->valor);
    }

    const Planilha& m_planilha;
    std::function<bool(int, int)> m_oculta;
    std::map<std::pair<int, int>, double> m_feitos;
    std::set<std::pair<int, int>> m_emCalculo;
};

}  // namespace escrita

// Adds a sheet to the workbook being written (the file is named in messages only).
struct EscritaDaPlanilha {
    static void escreve(lxw_workbook* wb, escrita::Gravador& g, const Planilha& p, const QString& caminho);
};

void Planilha::salva(const QString& caminho) const {
    PastaDeTrabalho pasta;
    // The copy replaces the whole new sheet, its name included.
    pasta.adicionaPlanilha() = *this;
    pasta.salva(caminho);
}

void PastaDeTrabalho::salva(const QString& caminho) const {
    // Written beside the file and put in its place only once whole: a failure leaves the earlier file.
    QString motivo;
    const bool gravou = replaceFileVia(caminho, [&](const QString& temporario) {
        const QByteArray arquivo = QFile::encodeName(temporario);
        lxw_workbook* wb = workbook_new(arquivo.constData());
        if (!wb) return false;
        escrita::Gravador g(wb);
        try {
            // An Excel workbook needs at least one sheet, so an empty one is written with a blank,
            // unnamed sheet.
            if (m_planilhas.empty()) EscritaDaPlanilha::escreve(wb, g, Planilha(), caminho);
            for (const Planilha& p : m_planilhas) EscritaDaPlanilha::escreve(wb, g, p, caminho);
        } catch (...) {
            // The library's workbook is a plain C object, and this call is what frees it; without
            // it an exception from a sheet would leak the workbook.
            workbook_close(wb);
            throw;
        }
        const lxw_error erro = workbook_close(wb);
        if (erro != LXW_NO_ERROR) motivo = QString::fromUtf8(lxw_strerror(erro));
        return erro == LXW_NO_ERROR;
    });
    // `motivo` is filled only when closing the workbook fails. For other failures it stays empty,
    // and the message names just the file.
    if (!gravou) escrita::naoGravou(caminho, motivo);
}

void EscritaDaPlanilha::escreve(lxw_workbook* wb, escrita::Gravador& g, const Planilha& p, const QString& caminho) {
    using namespace escrita;
    // Kept in a variable so that its bytes are still there when the library reads the pointer
    // below.
    const QByteArray nome = p.m_nome.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, p.m_nome.isEmpty() ? nullptr : nome.constData());
    // The library refuses a name that is too long, has forbidden characters or repeats another
    // sheet's, and answers with null.
    if (!ws) throw std::runtime_error(QStringLiteral("Nome de aba inválido na planilha %1: %2").arg(caminho, p.m_nome).toStdString());
    if (p.m_configuracao.papelA4) worksheet_set_paper(ws, 9);
    // A merged range takes the look of its top-left cell, whose value is written over it afterwards;
    // the range's other cells are not written. Like Excel's AutoFit, a range across several columns
    // does not widen them; one down a single column does.
    auto mesclaDe = [&p](int linha, int coluna) -> const Planilha::Mescla* {
        for (const Planilha::Mescla& m : p.m_mesclas)
            if (linha >= m.linha1 && linha <= m.linha2 && coluna >= m.coluna1 && coluna <= m.coluna2) return &m;
        return nullptr;
    };
    for (const Planilha::Mescla& m : p.m_mesclas) {
        // The corner cell exists because mesclaCelulas created it, so the pointer is used without
        // a check.
        const Celula* canto = p.celulaSeExiste(m.linha1, m.coluna1);
        worksheet_merge_range(ws, static_cast<lxw_row_t>(m.linha1 - 1), static_cast<lxw_col_t>(m.coluna1 - 1),
                              static_cast<lxw_row_t>(m.linha2 - 1), static_cast<lxw_col_t>(m.coluna2 - 1), "",
                              g.formato(efetivo(canto->estilo, p.m_configuracao), {}));
    }
    // True for the cells of a merged range other than its top-left one. The same test skips them
    // here and blanks them for the formulas, so results agree with what the file shows.
    const auto oculta = [&mesclaDe](int linha, int coluna) {
        const Planilha::Mescla* m = mesclaDe(linha, coluna);
        return m && (m->linha1 != linha || m->coluna1 != coluna);
    };
    Resultados resultados(p, oculta);
    std::map<int, qsizetype> larguras;
    for (const auto& [pos, c] : p.m_celulas) {
        const Planilha::Mescla* m = mesclaDe(pos.first, pos.second);
        if (oculta(pos.first, pos.second)) continue;
        const double resultado = c.formula.isEmpty() ? 0 : resultados.de(pos.first, pos.second, c);
        const qsizetype n = escreveCelula(ws, g, pos.first, pos.second, c, efetivo(c.estilo, p.m_configuracao), resultado);
        // Each column keeps its longest text, starting from the 0 that the map gives a new entry.
        if (!m || m->coluna1 == m->coluna2) larguras[pos.second] = std::max(larguras[pos.second], n);
    }
    std::map<int, double> colunas;
    // Two characters of slack are added and the width is held between 8 and 80: a length of 3
    // gives 8, 19 gives 21 and 200 gives 80.
    if (p.m_ajustaColunas)
        for (const auto& [coluna, n] : larguras) colunas[coluna] = std::clamp(static_cast<double>(n) + 2, 8.0, 80.0);
    // Runs after the automatic widths so that the ones set by hand replace them.
    for (const auto& [coluna, largura] : p.m_larguras) colunas[coluna] = largura;
    for (const auto& [coluna, largura] : colunas)
        worksheet_set_column(ws, static_cast<lxw_col_t>(coluna - 1), static_cast<lxw_col_t>(coluna - 1), largura, nullptr);
}

}  // namespace qrv::sheet
