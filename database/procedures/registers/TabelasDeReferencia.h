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

struct TabelaDeReferencia {
    const char* nome;    // the table; the procedures are SPI/SPU/SPD + this name
    const char* chave;   // key column; the key parameter is "@" + this
    std::vector<ColunaDeReferencia> colunas;  // the data parameters, in the procedures' order
    bool chaveDepoisDosDados = false;         // SPI declares the data parameters before the key

    QString parametroDaChave() const { return QStringLiteral("@") + QLatin1String(chave); }
    // The column a data parameter writes; empty when the table has no such parameter.
    QString colunaDoParametro(const QString& parametro) const;
    // The width of a text parameter (0: no limit, or no such parameter).
    int larguraDoParametro(const QString& parametro) const;

private:
    const ColunaDeReferencia* colunaDe(const QString& parametro) const;
};

const std::vector<TabelaDeReferencia>& TabelasDeReferencia();
// The table named `nome` (case ignored); throws DbError for an unknown name.
const TabelaDeReferencia& TabelaDeReferenciaPorNome(const QString& nome);

}  // namespace qrv::db
