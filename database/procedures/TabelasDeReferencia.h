#pragma once
// The small reference tables (notary offices, civil status, profession, religion, retirement, plot,
// event, burial, item, protocol and contract types, statuses, services rendered) and their insert,
// update and delete procedures SPI<tabela>, SPU<tabela> and SPD<tabela>, all served by one body each
// from this table. Parameters, in order: the key (output of SPI, input of SPU and SPD) named after the
// key column, the data parameters as listed, and @Retorno (-1 when nothing was changed).
#include "platform/db/StoredProc.h"

#include <QString>
#include <vector>

namespace qrv::db {

struct ColunaDeReferencia {
    const char* parametro;  // "@nmProfissao"
    const char* coluna;     // the table's column it writes
    ParamType tipo;
    int tamanho = 0;        // width of a text parameter (0: no limit)
};

// A column of another table that holds keys of this one: a row it points to is not deleted.
struct ReferenciaExterna {
    const char* tabela;
    const char* coluna;
};

struct TabelaDeReferencia {
    const char* nome;    // the table; the procedures are SPI/SPU/SPD + this name
    const char* chave;   // key column; the key parameter is "@" + this
    std::vector<ColunaDeReferencia> colunas;  // the data parameters, in the procedures' order
    bool chaveDepoisDosDados = false;         // SPI declares the data parameters before the key
    std::vector<ReferenciaExterna> referenciadaPor{};

    QString parametroDaChave() const { return QStringLiteral("@") + QLatin1String(chave); }
    // The column a data parameter writes; empty when the table has no such parameter.
    QString colunaDoParametro(const QString& parametro) const;
    // The width of a text parameter (0: no limit, or no such parameter).
    int larguraDoParametro(const QString& parametro) const;

private:
    const ColunaDeReferencia* colunaDe(const QString& parametro) const;
};

const std::vector<TabelaDeReferencia>& TabelasDeReferencia();

// The bodies of the three procedures, for any table described this way (other registers' procedures
// check their own rules first and then write through these):
// - InsereLinha: a new row from the data parameters; the new key in the key parameter and @Retorno.
// - AlteraLinha: the row of the key parameter; @Retorno 1, or -1 when there is no such row.
// - ExcluiLinha: deletes it; @Retorno 1, or -1 when there is no such row or another table points to it.
// A flag is stored as 0 or 1; a text longer than its parameter keeps the parameter's width.
void InsereLinha(ProcCall& c, const TabelaDeReferencia& t);
// Whether every flag parameter of the table was given (its columns take no Null).
bool FlagsInformadas(const ProcCall& c, const TabelaDeReferencia& t);
void AlteraLinha(ProcCall& c, const TabelaDeReferencia& t);
void ExcluiLinha(ProcCall& c, const TabelaDeReferencia& t);

// Checks the procedures make before writing.
// A text parameter that is Null or holds only blanks.
bool TextoVazio(const ProcCall& c, const QString& parametro);
// A row of `tabela` whose column `chave` is `id` exists (never for a Null id).
bool LinhaExiste(Connection& con, const QString& tabela, const QString& chave, const QVariant& id);
// The table named `nome` (case ignored); throws DbError for an unknown name.
const TabelaDeReferencia& TabelaDeReferenciaPorNome(const QString& nome);

}  // namespace qrv::db
