#pragma once
// Reference data every installation needs, written by the first run: Brazil's five regions (system
// regions, which the region register neither alters nor deletes) and its 27 states (the federal
// units, homologated, each in its region), and the rows whose keys the program's rules name
// (app/ChavesFixas.h). Everything else a clerk registers.
#include "platform/db/Connection.h"

// Writes the regions and states when the database has neither; otherwise leaves both as they are.
// Runs on the caller's transaction. Throws DbError.
void SemeiaRegioesEEstados(qrv::db::Connection& con);

// The rows of app/ChavesFixas.h (contract and sale statuses, the slip payment form, the "not defined"
// civil status and profession), each written only when its key is missing; rows already there keep
// what a clerk gave them. Runs on the caller's transaction. Throws DbError.
void SemeiaChavesFixas(qrv::db::Connection& con);
