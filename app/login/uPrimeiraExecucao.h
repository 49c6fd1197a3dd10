#pragma once
// The first run on a database without users: the least data that lets a person log in and use the
// program — one company, one branch, and one administrator in a group that holds every operation
// code. The administrator's login and password are chosen then: from the environment
// (QRV_ADMIN_LOGIN, QRV_ADMIN_SENHA) or asked on the terminal; none is built in.
#include "platform/db/Connection.h"

#include <QString>

namespace qrv::login {

bool BancoSemUsuarios(qrv::db::Connection& con);

// Creates the company, branch, administrator and group, the regions and states when the database has
// none, and the rows whose keys the rules name (app/login/DadosDeReferencia.h), in one transaction.
// Throws DbError.
void CriaDadosIniciais(qrv::db::Connection& con, const QString& login, const QString& senha);

// When the database has no user: takes the administrator's login and password and creates the
// initial data. False with the reason in erro when they cannot be had or are refused.
bool PreparaPrimeiraExecucao(qrv::db::Connection& con, QString& erro);

}  // namespace qrv::login
