#pragma once
// The small reference tables (notary offices, civil status, profession, religion, retirement, plot,
// event, burial, item, protocol, attachment and contract types, statuses, services rendered) and
// their insert, update and delete procedures SPI<tabela>, SPU<tabela> and SPD<tabela>, all served by
// one body each from this table, which also gives their signatures. Parameters, in order: the key
// (in-out of SPI, input of SPU and SPD) named after the key column, the data parameters as listed
// (SPI may take the key after them), and @Retorno (output, -1 when nothing was changed). The register
// windows take what they need from the registered signatures; other procedures of this folder describe
// their tables the same way and write through the same bodies after checking their own rules.
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"

#include <QString>
#include <vector>

namespace qrv::registers {

// A column of another table that holds keys of this one: a row it points to is not deleted.
struct ReferenciaExterna {
    const char* tabela;
    const char* coluna;
};

struct TabelaDeReferencia {
    const char* nome;    // the table; the procedures are SPI/SPU/SPD + this name
    const char* chave;   // key column; the key parameter is "@" + this
    std::vector<qrv::registros::Coluna> colunas;  // the data parameters, in the procedures' order
    bool chaveDepoisDosDados = false;         // SPI declares the data parameters before the key
    std::vector<ReferenciaExterna> referenciadaPor{};

    QString parametroDaChave() const { return QStringLiteral("@") + QLatin1String(chave); }
};

// The reference table `nome` of the list above (nullptr when it is not one of them).
const TabelaDeReferencia* TabelaDeReferenciaDe(const QString& nome);

enum class Procedimento { Insercao, Alteracao, Exclusao };

// SPI: the key (in-out; before the data, or after them) and the data; SPU: the key and the data;
// SPD: the key. Each ends with @Retorno.
qrv::db::Signature Assinatura(const TabelaDeReferencia& t, Procedimento p);

// The bodies of the three procedures:
// - InsereLinha: a new row from the data parameters; the new key in the key parameter and @Retorno.
// - AlteraLinha: the row of the key parameter; @Retorno 1, or -1 when there is no such row.
// - ExcluiLinha: deletes it; @Retorno 1, or -1 when there is no such row or another table points to it.
// A flag is stored as 0 or 1; a text longer than its parameter keeps the parameter's width.
void InsereLinha(qrv::db::ProcCall& c, const TabelaDeReferencia& t);
void AlteraLinha(qrv::db::ProcCall& c, const TabelaDeReferencia& t);
void ExcluiLinha(qrv::db::ProcCall& c, const TabelaDeReferencia& t);

// Checks the procedures make before writing.
// Every flag parameter of the table was given (its columns take no Null).
bool FlagsInformadas(const qrv::db::ProcCall& c, const TabelaDeReferencia& t);
// A text parameter that is Null or holds only blanks.
bool TextoVazio(const qrv::db::ProcCall& c, const QString& parametro);
// A row of `tabela` whose column `chave` is `id` exists (never for a Null id).
bool LinhaExiste(qrv::db::Connection& con, const QString& tabela, const QString& chave, const QVariant& id);

}  // namespace qrv::registers
