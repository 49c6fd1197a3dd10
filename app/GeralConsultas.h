#pragma once
// One-value queries, the server's date and the company and contract lookups, on DM's connection:
// free functions that keep TGeral's names for them (Volte, not TGeral::Volte). Values are bound by
// name; errors pass to the caller.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace qrv::db {
class Connection;
class Query;
}  // namespace qrv::db

// Column Campo of the first row of Comando with Parametros bound by name; Null (or Default) when
// there is no row.
QVariant Volte(const QString& Comando, const QString& Campo, const QVariantMap& Parametros = {});
QVariant Volte(const QString& Comando, const QString& Campo, const QVariantMap& Parametros, const QVariant& Default);
// Column Campo of the parameter row named Nome.
QVariant VolteParametro(const QString& Nome, const QString& Campo);
// An open query owned by the caller, on Conexao or on DM's connection.
std::unique_ptr<qrv::db::Query> NovaQuery(const QString& Comando, const QVariantMap& Parametros = {},
                                          qrv::db::Connection* Conexao = nullptr);
// The server's "now".
QDateTime DataServidor();

// Company and contract lookups.
int LogomarcaDaEmpresa(int idFilial);
QString PlanoDaEmpresa(int idFilial);
QString NomeFantasiaDaEmpresa(int idFilial);
int CodigoContrato(int idFatura);
bool ClienteAdimplente(int cdContrato);
bool BonusAnualGerado(int cdContrato, const QString& dsAno);
