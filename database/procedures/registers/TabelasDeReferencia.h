#pragma once
// The small reference tables (notary offices, civil status, profession, religion, retirement, plot,
// event, burial, item, protocol and contract types, statuses, services rendered) and their insert,
// update and delete procedures SPI<tabela>, SPU<tabela> and SPD<tabela>, all served by one body each
// from this table, which also gives their signatures. Parameters, in order: the key (in-out of SPI,
// input of SPU and SPD) named after the key column, the data parameters as listed (SPI may take the
// key after them), and @Retorno (output, -1 when nothing was changed). Only these procedures read
// this table: the register windows take what they need from the registered signatures.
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
};

}  // namespace qrv::db
