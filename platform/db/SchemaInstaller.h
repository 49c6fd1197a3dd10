#pragma once
// Creates and updates a database from the ordered SQL files of database/schema/ (built into the
// program). Each file is applied once, in name order, inside one transaction, and recorded in
// sysVersaoSchema. The installer needs the rights of the database's owner; it runs only when the
// database is behind the program (a new database, or a program newer than its schema), so an ordinary
// start on a current database runs no schema statement and a program account with data rights only
// connects and works. Files ending in ".pg.sql" or ".sqlite.sql" apply to that backend only; the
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
    // The files of this backend the database has not applied yet (every one for a new database),
    // read with SELECT rights only. Throws DbError (a damaged database says it is damaged).
    static QStringList pending(Connection& connection);
    // Every schema file built into the program, in the order they apply.
    static QStringList files();
    // Splits a script into statements (";" at the end, outside quotes and $$ bodies).
    static QStringList splitStatements(const QString& script);
    // Replaces the {{...}} words for the backend.
    static QString translate(const QString& sql, Backend backend);
};

}  // namespace qrv::db
