#include "platform/sheet/Planilha.h"

#include "platform/core/Money.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <stdexcept>
#include <xlsxwriter.h>

namespace qrv::sheet {

Celula& Planilha::celula(int linha, int coluna) {
    if (linha < 1 || coluna < 1 || linha > 1048576 || coluna > 16384)
        throw std::out_of_range("Célula fora da planilha");
    return m_celulas[{linha, coluna}];
}

const Celula* Planilha::celulaSeExiste(int linha, int coluna) const {
    const auto it = m_celulas.find({linha, coluna});
    return it == m_celulas.end() ? nullptr : &it->second;
}

void Planilha::mesclaCelulas(int linha1, int coluna1, int linha2, int coluna2) {
    if (linha2 < linha1 || coluna2 < coluna1 || (linha1 == linha2 && coluna1 == coluna2))
        throw std::invalid_argument("Intervalo de mesclagem inválido");
    celula(linha1, coluna1);
    celula(linha2, coluna2);  // both corners inside the sheet
    for (const Mescla& m : m_mesclas)
        if (linha1 <= m.linha2 && m.linha1 <= linha2 && coluna1 <= m.coluna2 && m.coluna1 <= coluna2)
            throw std::invalid_argument("Intervalos de mesclagem sobrepostos");
    m_mesclas.push_back({linha1, coluna1, linha2, coluna2});
}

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
            literal += c;
        }
    }
    fechaLiteral();
    return saida;
}

QColor corDoValorBgr(quint32 valor) {
    if (valor & 0xFF000000u) return {};
    return QColor(static_cast<int>(valor & 0xFF), static_cast<int>((valor >> 8) & 0xFF),
                  static_cast<int>((valor >> 16) & 0xFF));
}

namespace {

// libxlsxwriter reads 0 as "no colour": black has its own value.
lxw_color_t rgb(const QColor& c) {
    const auto cor = static_cast<lxw_color_t>(c.rgb() & 0xFFFFFF);
    return cor == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : cor;
}

QString chaveDoEstilo(const EstiloCelula& e, const QString& formatoData) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(e.formatoNumero.isEmpty() ? formatoData : e.formatoNumero)
        .arg(e.tamanhoFonte)
        .arg(e.negrito)
        .arg(e.corFonte.isValid() ? e.corFonte.name() : QString())
        .arg(e.corFundo.isValid() ? e.corFundo.name() : QString())
        .arg(static_cast<int>(e.alinhamento));
}

// The quoted literals of a number format are shown beside the number ("R$ ").
qsizetype larguraDosLiterais(const QString& formato) {
    qsizetype n = 0;
    bool dentro = false;
    for (const QChar c : formato) {
        if (c == '"') dentro = !dentro;
        else if (dentro) ++n;
    }
    return n;
}

class Gravador {
public:
    explicit Gravador(lxw_workbook* wb) : m_wb(wb) {}

    lxw_format* formato(const EstiloCelula& e, const QString& formatoData) {
        const QString chave = chaveDoEstilo(e, formatoData);
        if (lxw_format* f = m_formatos.value(chave)) return f;
        lxw_format* f = workbook_add_format(m_wb);
        const QString numero = e.formatoNumero.isEmpty() ? formatoData : e.formatoNumero;
        if (!numero.isEmpty()) format_set_num_format(f, numero.toUtf8().constData());
        format_set_font_size(f, e.tamanhoFonte);
        if (e.negrito) format_set_bold(f);
        if (e.corFonte.isValid()) format_set_font_color(f, rgb(e.corFonte));
        if (e.corFundo.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, rgb(e.corFundo));
        }
        if (e.alinhamento & Qt::AlignHCenter) format_set_align(f, LXW_ALIGN_CENTER);
        if (e.alinhamento & Qt::AlignVCenter) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        m_formatos.insert(chave, f);
        return f;
    }

private:
    lxw_workbook* m_wb;
    QHash<QString, lxw_format*> m_formatos;
};

lxw_datetime dataHora(const QDateTime& t) {
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
            t.time().second() + t.time().msec() / 1000.0};
}

// Writes one cell; returns the length of its shown text (for the column widths).
qsizetype escreve(lxw_worksheet* ws, Gravador& g, int linha, int coluna, const Celula& c) {
    const auto r = static_cast<lxw_row_t>(linha - 1);
    const auto col = static_cast<lxw_col_t>(coluna - 1);
    const QVariant& v = c.valor;
    if (!c.formula.isEmpty()) {
        worksheet_write_formula(ws, r, col, c.formula.toUtf8().constData(), g.formato(c.estilo, {}));
        return 10;
    }
    if (v.isNull() || !v.isValid()) {
        worksheet_write_blank(ws, r, col, g.formato(c.estilo, {}));
        return 0;
    }
    switch (v.typeId()) {
    case QMetaType::QDate: {
        lxw_datetime d = dataHora(v.toDate().startOfDay());
        worksheet_write_datetime(ws, r, col, &d, g.formato(c.estilo, QStringLiteral("dd/mm/yyyy")));
        return 10;
    }
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        const bool soData = t.time() == QTime(0, 0);
        lxw_datetime d = dataHora(t);
        worksheet_write_datetime(ws, r, col, &d,
                                 g.formato(c.estilo, soData ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:mm:ss")));
        return soData ? 10 : 19;
    }
    case QMetaType::Bool:
        worksheet_write_boolean(ws, r, col, v.toBool(), g.formato(c.estilo, {}));
        return 5;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        worksheet_write_number(ws, r, col, v.toDouble(), g.formato(c.estilo, {}));
        return v.toString().size() + larguraDosLiterais(c.estilo.formatoNumero);
    default:
        break;
    }
    if (v.canConvert<Money>() && v.userType() == qMetaTypeId<Money>()) {
        const Money m = v.value<Money>();
        worksheet_write_number(ws, r, col, static_cast<double>(m.units()) / 10000.0, g.formato(c.estilo, {}));
        return m.toPtBr().size() + larguraDosLiterais(c.estilo.formatoNumero);
    }
    const QString texto = v.toString();
    worksheet_write_string(ws, r, col, texto.toUtf8().constData(), g.formato(c.estilo, {}));
    return texto.size();
}

}  // namespace

void Planilha::salva(const QString& caminho) const {
    const QByteArray arquivo = caminho.toLocal8Bit();
    lxw_workbook* wb = workbook_new(arquivo.constData());
    if (!wb) throw std::runtime_error(QStringLiteral("Não foi possível gravar a planilha %1").arg(caminho).toStdString());
    const QByteArray nome = m_nome.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, m_nome.isEmpty() ? nullptr : nome.constData());
    if (!ws) {
        workbook_close(wb);
        throw std::runtime_error(QStringLiteral("Nome de aba inválido na planilha %1: %2").arg(caminho, m_nome).toStdString());
    }
    Gravador g(wb);
    // A merged range takes the look of its top-left cell, whose value is written over it afterwards;
    // the range's other cells are not written. Like Excel's AutoFit, a range across several columns
    // does not widen them; one down a single column does.
    auto mesclaDe = [this](int linha, int coluna) -> const Mescla* {
        for (const Mescla& m : m_mesclas)
            if (linha >= m.linha1 && linha <= m.linha2 && coluna >= m.coluna1 && coluna <= m.coluna2) return &m;
        return nullptr;
    };
    for (const Mescla& m : m_mesclas) {
        const Celula* canto = celulaSeExiste(m.linha1, m.coluna1);
        worksheet_merge_range(ws, static_cast<lxw_row_t>(m.linha1 - 1), static_cast<lxw_col_t>(m.coluna1 - 1),
                              static_cast<lxw_row_t>(m.linha2 - 1), static_cast<lxw_col_t>(m.coluna2 - 1), "",
                              g.formato(canto->estilo, {}));
    }
    std::map<int, qsizetype> larguras;
    for (const auto& [pos, c] : m_celulas) {
        const Mescla* m = mesclaDe(pos.first, pos.second);
        if (m && (m->linha1 != pos.first || m->coluna1 != pos.second)) continue;
        const qsizetype n = escreve(ws, g, pos.first, pos.second, c);
        if (!m || m->coluna1 == m->coluna2) larguras[pos.second] = std::max(larguras[pos.second], n);
    }
    if (m_ajustaColunas)
        for (const auto& [coluna, n] : larguras)
            worksheet_set_column(ws, static_cast<lxw_col_t>(coluna - 1), static_cast<lxw_col_t>(coluna - 1),
                                 std::clamp(static_cast<double>(n) + 2, 8.0, 80.0), nullptr);
    const lxw_error erro = workbook_close(wb);
    if (erro != LXW_NO_ERROR)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                                     .arg(caminho, QString::fromUtf8(lxw_strerror(erro)))
                                     .toStdString());
}

}  // namespace qrv::sheet
