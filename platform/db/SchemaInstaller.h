#pragma once
// Creates and updates a database from the ordered SQL files of database/schema/ (built into the
// program). Each file is applied once, in name order, inside one transaction, and recorded in
// sysVersaoSchema. Files ending in ".pg.sql" or ".sqlite.sql" apply to that backend only; the
// others are written once for both, with these words standing for what differs:
//   {{ID}}        an integer key the database numbers itself
//   {{DATETIME}}  a date-time column (ISO text on SQLite)
//   {{BLOB}}      binary data
#include "platform/db/Connection.h"

#include <QStringList>

namespace qrv::db {

class SchemaInstaller {
public:
    // Applies every pending file; returns the names applied. Throws DbError naming the file.
    static QStringList install(Connection& connection);
    // Every schema file built into the program, in the order they apply.
    static QStringList files();
    // Splits a script into statements (";" at the end, outside quotes and $$ bodies).
    static QStringList splitStatements(const QString& script);
    // Replaces the {{...}} words for the backend.
    static QString translate(const QString& sql, Backend backend);
};

}  // namespace qrv::db
