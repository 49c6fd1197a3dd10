#pragma once
// The import of a CSV file into the tables of the group's sister programs that this program only reads
// (payroll employees, funeral service orders, help-desk destinations, payment forms, the financial
// system's payment types, the plan system's delinquency notifications and their readings, ...), for
// an installation where no sister program shares the database: the command-line tool qrv-importa-csv.
//
// The file: UTF-8 (a byte-order mark is skipped), a header line with column names of the table (any
// case, any order; the columns left out take their defaults), then one row per line; fields separated
// by ";" or by "," (the one the header uses), a field in double quotes may hold the separator, line
// breaks and doubled quotes. An empty field is Null. By the column's kind: flags, keys and numbers are
// integers; dates "dd/mm/aaaa", "dd/mm/aaaa hh:mm[:ss]" or "aaaa-mm-dd[ hh:mm[:ss]]"; values "1234,56",
// "1.234,56" or "1234.56". Every value is bound as a parameter; the rows go in one transaction, all or
// none.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace qrv::app {

// The tables the import accepts, as the SQL names them ("dbFolha.folFuncionario").
QStringList TabelasImportaveis();

struct ResultadoDaImportacao {
    bool ok = false;
    int linhas = 0;     // rows written (0 unless ok)
    QString mensagem;   // pt-BR: what was imported, or why nothing was
};

// Imports the CSV file `arquivo` into `tabela`. On any refusal (unknown table or column, a value
// that is not of its column's kind, a row the database refuses) nothing is written and the message
// names the line and the column.
ResultadoDaImportacao ImportaCsv(qrv::db::Connection& con, const QString& tabela, const QString& arquivo);

}  // namespace qrv::app
