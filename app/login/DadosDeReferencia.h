#pragma once
// Reference data every installation needs, written by the first run: Brazil's five regions (system
// regions, which the region register neither alters nor deletes) and its 27 states (the federal
// units, homologated, each in its region).
#include "platform/db/Connection.h"

// Writes the regions and states when the database has neither; otherwise leaves both as they are.
// Runs on the caller's transaction. Throws DbError.
void SemeiaRegioesEEstados(qrv::db::Connection& con);
