/*
 * Computes a formula's number in one pass over its text, with no syntax tree. The entry function
 * builds a reader for that single call; sums call products, products call factors, and a factor
 * may go back to sums through parentheses or function arguments. These methods share one read
 * position, which moves forward except where a failed or partial match is undone. Cell contents
 * come from the caller's callback, which is asked at the moment a reference is read. Whatever the
 * grammar does not cover ends in std::invalid_argument, so no partial result is returned.
 */
#include "platform/sheet/ResultadoDaFormula.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qrv::sheet {

namespace {

// A rectangle of cells; a single reference is one of one cell.
struct Intervalo {
    int linha1, coluna1, linha2, coluna2;
};

// A recursive-descent reading of the formula: expressions of numbers, references and the functions.
class Leitor {
public:
    Leitor(const QString& formula, const std::function<ValorDaCelula(int, int)>& celula)
        : m_texto(formula.trimmed()), m_celula(celula) {
        if (m_texto.startsWith(QLatin1Char('='))) m_pos = 1;
    }

    double resultado() {
        const double v = expressao();
        espacos();
        // Text left after a full expression makes the formula invalid: "=1 2" reads 1 and stops at
        // the 2.
        if (m_pos != m_texto.size()) erro();
        return v;
    }

private:
    [[noreturn]] void erro(const QString& motivo = QStringLiteral("forma não calculada")) const {
        throw std::invalid_argument(QStringLiteral("Fórmula %1: %2").arg(m_texto, motivo).toStdString());
    }
    void espacos() {
        while (m_pos < m_texto.size() && m_texto[m_pos].isSpace()) ++m_pos;
    }
    bool aceita(QChar c) {
        espacos();
        if (m_pos < m_texto.size() && m_texto[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // The loop groups from the left, so "10-4-3" is (10-4)-3 = 3. Products are taken whole by
    // termo() first, which gives * and / their precedence.
    double expressao() {
        double v = termo();
        for (;;) {
            if (aceita(QLatin1Char('+'))) v += termo();
            else if (aceita(QLatin1Char('-'))) v -= termo();
            else return v;
        }
    }
    double termo() {
        double v = fator();
        for (;;) {
            if (aceita(QLatin1Char('*'))) {
                v *= fator();
            } else if (aceita(QLatin1Char('/'))) {
                const double d = fator();
                // Tested before dividing, since a floating-point division by zero would give
                // infinity or NaN instead of an error.
                if (d == 0) erro(QStringLiteral("divisão por zero"));
                v /= d;
            } else {
                return v;
            }
        }
    }
    double fator() {
        // A sign applies to the factor right after it and may repeat: "2--3" is 2-(-3) = 5.
        if (aceita(QLatin1Char('-'))) return -fator();
        if (aceita(QLatin1Char('+'))) return fator();
        if (aceita(QLatin1Char('('))) {
            const double v = expressao();
            if (!aceita(QLatin1Char(')'))) erro();
            return v;
        }
        espacos();
        if (m_pos < m_texto.size() && (m_texto[m_pos].isDigit() || m_texto[m_pos] == QLatin1Char('.'))) return numero();
        const qsizetype inicio = m_pos;
        // References are tried before functions because both begin with letters. "SUM(" has no
        // digits after its letters, so referencia() declines it and funcao() reads it from the
        // same position.
        if (const auto ref = referencia()) {
            if (aceita(QLatin1Char(':'))) erro();  // a range only inside a function
            return comoNumero(m_celula(ref->linha1, ref->coluna1));
        }
        m_pos = inicio;
        return funcao();
    }
    double numero() {
        const qsizetype inicio = m_pos;
        while (m_pos < m_texto.size() && (m_texto[m_pos].isDigit() || m_texto[m_pos] == QLatin1Char('.'))) ++m_pos;
        bool ok = false;
        const double v = m_texto.mid(inicio, m_pos - inicio).toDouble(&ok);
        if (!ok) erro();
        return v;
    }

    // "A1", "$A$1": the cell, or nothing (the position left where it was) when no reference starts here.
    std::optional<Intervalo> referencia() {
        espacos();
        qsizetype p = m_pos;
        const auto cifrao = [&] {
            if (p < m_texto.size() && m_texto[p] == QLatin1Char('$')) ++p;
        };
        cifrao();
        int coluna = 0, letras = 0;
        while (p < m_texto.size() && m_texto[p].isLetter() && m_texto[p].unicode() < 128) {
            // Column letters are base-26 digits running from 1 to 26, without a zero: "AB" is
            // 1*26+2 = 28.
            coluna = coluna * 26 + (m_texto[p].toUpper().unicode() - 'A' + 1);
            ++p;
            ++letras;
        }
        cifrao();
        int linha = 0, digitos = 0;
        while (p < m_texto.size() && m_texto[p].isDigit()) {
            linha = linha * 10 + m_texto[p].digitValue();
            ++p;
            ++digitos;
        }
        // Column 16384 is "XFD", the last one in Excel. A letter, digit or "(" right after the
        // digits means a longer name, such as "LOG10(", and not a cell.
        if (letras == 0 || letras > 3 || digitos == 0 || digitos > 7 || linha < 1 || coluna > 16384 ||
            (p < m_texto.size() && (m_texto[p].isLetterOrNumber() || m_texto[p] == QLatin1Char('('))))
            return std::nullopt;
        m_pos = p;
        return Intervalo{linha, coluna, linha, coluna};
    }
    // A reference or a range "A1:B9" (its corners in any order).
    std::optional<Intervalo> intervalo() {
        const qsizetype inicio = m_pos;
        auto a = referencia();
        if (!a) return std::nullopt;
        if (!aceita(QLatin1Char(':'))) return a;
        const auto b = referencia();
        if (!b) {
            m_pos = inicio;
            erro();
        }
        // Sorting the corners lets funcao() loop upwards: "B9:A1" becomes rows 1 to 9, columns 1
        // to 2.
        return Intervalo{std::min(a->linha1, b->linha1), std::min(a->coluna1, b->coluna1), std::max(a->linha1, b->linha1),
                         std::max(a->coluna1, b->coluna1)};
    }

    double funcao() {
        espacos();
        const qsizetype inicio = m_pos;
        while (m_pos < m_texto.size() && m_texto[m_pos].isLetter()) ++m_pos;
        const QString nome = m_texto.mid(inicio, m_pos - inicio).toUpper();
        if (nome.isEmpty() || !aceita(QLatin1Char('('))) erro();
        const bool soma = nome == QLatin1String("SUM");
        if (!soma && nome != QLatin1String("COUNT")) erro(QStringLiteral("função %1 não calculada").arg(nome));
        double total = 0;
        if (aceita(QLatin1Char(')'))) return total;
        do {
            const qsizetype argumento = m_pos;
            const auto ref = intervalo();
            espacos();
            const bool soReferencia =
                ref && m_pos < m_texto.size() && (m_texto[m_pos] == QLatin1Char(',') || m_texto[m_pos] == QLatin1Char(')'));
            // A range counts as a plain reference only when "," or ")" follows. For "A1*2" the
            // position goes back to the start of the argument and the whole is read as an
            // expression, where a blank cell is 0 and a non-numeric text is an error instead of
            // being skipped.
            if (soReferencia) {
                // The cells of a reference: only numbers count, texts, logical values and blanks are skipped.
                for (int l = ref->linha1; l <= ref->linha2; ++l)
                    for (int c = ref->coluna1; c <= ref->coluna2; ++c) {
                        const ValorDaCelula v = m_celula(l, c);
                        // With cells holding 5, a text and 7, SUM gives 12 and COUNT gives 2.
                        if (v.tipo == ValorDaCelula::Numero) total += soma ? v.numero : 1;
                    }
            } else {
                m_pos = argumento;
                const double v = expressao();
                total += soma ? v : 1;
            }
        } while (aceita(QLatin1Char(',')));
        if (!aceita(QLatin1Char(')'))) erro();
        return total;
    }

    // Used for a cell that takes part in arithmetic. A text is accepted when it reads as a number
    // with a decimal point: "12.5" passes, "12,5" and an empty text throw.
    double comoNumero(const ValorDaCelula& v) const {
        switch (v.tipo) {
        case ValorDaCelula::Vazio: return 0;
        case ValorDaCelula::Numero:
        case ValorDaCelula::Logico: return v.numero;
        case ValorDaCelula::Texto: break;
        }
        bool ok = false;
        const double n = v.texto.trimmed().toDouble(&ok);
        if (!ok) erro(QStringLiteral("texto onde se espera um número"));
        return n;
    }

    QString m_texto;
    // Held by reference, so the callback must outlive the reader; resultadoDaFormula() ensures
    // this by using the reader within one statement.
    const std::function<ValorDaCelula(int, int)>& m_celula;
    qsizetype m_pos = 0;
};

}  // namespace

double resultadoDaFormula(const QString& formula, const std::function<ValorDaCelula(int linha, int coluna)>& celula) {
    return Leitor(formula, celula).resultado();
}

}  // namespace qrv::sheet
