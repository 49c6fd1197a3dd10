#pragma once
// Reference data every installation needs, written by the first run: Brazil's five regions (system
// regions, which the region register neither alters nor deletes) and its 27 states (the federal
// units, homologated, each in its region), the rows whose keys the program's rules name
// (app/ChavesFixas.h), and what a subsystem enters from what only it knows (the banks of the slip
// routes). Everything else a clerk registers.
#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace qrv::login {

// Writes the regions and states when the database has neither; otherwise leaves both as they are.
// Runs on the caller's transaction. Throws DbError.
void SemeiaRegioesEEstados(qrv::db::Connection& con);

// The rows of app/ChavesFixas.h (contract and sale statuses, the slip payment form, the "not defined"
// civil status and profession, the event types the rules test) and those the rules need without a
// key of their own (the cremation types, the setting "FORMATAR FATURA ATE"), then every subsystem's
// rows entered below; each row is written only when it is missing, and rows already there keep what a
// clerk gave them. Runs on the caller's transaction. Throws DbError.
void SemeiaChavesFixas(qrv::db::Connection& con);

// One row with a fixed key: the table, its key column, the key and the other columns' values.
struct LinhaFixa {
    const char* tabela;
    const char* chave;
    int id;
    std::vector<std::pair<const char*, QVariant>> colunas;
};

// Writes each row whose key is missing and moves the database's numbering of the tables written past
// the fixed keys, so a clerk's new rows never take one. Runs on the caller's transaction.
void SemeiaLinhasFixas(qrv::db::Connection& con, const std::vector<LinhaFixa>& linhas);

// A subsystem's writer of reference rows (each written only when missing), entered at program start
// with QRV_DADOS_DE_REFERENCIA(funcao) and run by SemeiaChavesFixas.
using EscritorDeReferencia = void (*)(qrv::db::Connection&);
bool RegistraDadosDeReferencia(EscritorDeReferencia escritor);

}  // namespace qrv::login

#define QRV_DADOS_DE_REFERENCIA_CONCAT_(a, b) a##b
#define QRV_DADOS_DE_REFERENCIA_CONCAT(a, b) QRV_DADOS_DE_REFERENCIA_CONCAT_(a, b)
#define QRV_DADOS_DE_REFERENCIA(escritor)                                                                  \
    namespace {                                                                                            \
    const bool QRV_DADOS_DE_REFERENCIA_CONCAT(qrvDadosDeReferencia_, __COUNTER__) =                        \
        qrv::login::RegistraDadosDeReferencia(escritor);                                                   \
    }
