#include "platform/db/FoldedText.h"

#include "platform/db/SqlFunctions.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace qrv::db {

namespace {

// Code points below this are folded by the table: ASCII and the Latin letters with their accents,
// all written in one or two UTF-8 bytes. Combining marks (U+0300 on) are not among them, so folding
// these letters one by one gives what folding the whole text gives.
constexpr unsigned kFimDaTabela = 0x250;

// A letter folded: one character of this range, in one or two bytes (tamanho 0: a letter that does
// not fold to one such character, left to the rule).
struct Dobrado {
    char bytes[2];
    unsigned char tamanho;
};

struct Tabela {
    std::array<Dobrado, kFimDaTabela> letras{};
    Tabela() {
        for (unsigned cp = 0; cp < kFimDaTabela; ++cp) {
            const QString f = foldAccentsAndCase(QString(QChar(char16_t(cp))));
            if (f.size() != 1 || f.at(0).unicode() >= kFimDaTabela) continue;
            const QByteArray u = f.toUtf8();
            Dobrado& d = letras[cp];
            d.tamanho = static_cast<unsigned char>(u.size());
            std::copy_n(u.constData(), u.size(), d.bytes);
        }
    }
};

const Tabela& tabela() {
    static const Tabela t;
    return t;
}

void foldWhole(std::string_view text, std::string& out) {
    const QByteArray f = foldAccentsAndCase(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toUtf8();
    out.assign(f.constData(), static_cast<size_t>(f.size()));
}

// The folded text of the row being read: one buffer per thread, not one allocation per row.
thread_local std::string t_dobrado;

void fnSemAcento(sqlite3_context* c, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!texto) return sqlite3_result_error_nomem(c);
    foldUtf8(std::string_view(texto, static_cast<size_t>(sqlite3_value_bytes(argv[0]))), t_dobrado);
    sqlite3_result_text(c, t_dobrado.data(), static_cast<int>(t_dobrado.size()), SQLITE_TRANSIENT);
}

// fnContem(text, term): 1 when `term` occurs in `text` byte for byte (an empty term in any text),
// Null when either is Null, as LIKE gives. Both already folded: a name kept folded and a folded term.
void fnContem(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const unsigned char* texto = sqlite3_value_text(argv[0]);
    const unsigned char* termo = sqlite3_value_text(argv[1]);
    if (!texto || !termo) return sqlite3_result_error_nomem(ctx);
    const void* achado = memmem(texto, static_cast<size_t>(sqlite3_value_bytes(argv[0])), termo,
                                static_cast<size_t>(sqlite3_value_bytes(argv[1])));
    sqlite3_result_int(ctx, achado ? 1 : 0);
}

}  // namespace

void foldUtf8(std::string_view text, std::string& out) {
    const Tabela& t = tabela();
    // Folded, a letter of the table takes no more bytes than it had; one byte more, because a letter
    // is written two bytes at a time.
    out.resize(text.size() + 1);
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const fim = p + text.size();
    while (p < fim) {
        const unsigned c = *p;
        unsigned cp;
        if (c < 0x80) {
            cp = c;
            ++p;
        } else if ((c & 0xE0) == 0xC0 && p + 1 < fim && (p[1] & 0xC0) == 0x80 &&
                   (cp = ((c & 0x1F) << 6) | (p[1] & 0x3F)) >= 0x80 && cp < kFimDaTabela) {
            p += 2;
        } else {
            cp = kFimDaTabela;
        }
        // Another script, a combining mark or a malformed sequence: the rule itself, on the whole text.
        if (cp == kFimDaTabela || t.letras[cp].tamanho == 0) return foldWhole(text, out);
        const Dobrado& d = t.letras[cp];
        o[0] = d.bytes[0];
        o[1] = d.bytes[1];
        o += d.tamanho;
    }
    out.resize(static_cast<size_t>(o - out.data()));
}

void installFoldingFunction(sqlite3* handle) {
    sqlite3_create_function_v2(handle, "fnSemAcento", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnSemAcento, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, "fnContem", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnContem, nullptr,
                               nullptr, nullptr);
}

}  // namespace qrv::db
