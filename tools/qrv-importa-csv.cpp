// qrv-importa-csv TABELA ARQUIVO.csv [Servidor=...] [Database=...]
// Loads a CSV file into a table of the group's sister programs (employees, service orders, help-desk
// destinations, payment forms, notifications) on the database the program uses: the embedded one
// unless Servidor= names a PostgreSQL server. Everything or nothing; exit status 0 only when the rows were committed.
#include "app/ImportacaoCsv.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "platform/core/EnvironmentSecrets.h"

#include <QApplication>
#include <iostream>

namespace {

int uso() {
    std::cerr << "uso: qrv-importa-csv TABELA ARQUIVO.csv [Servidor=...] [Database=...]\n"
                 "  Tabelas: "
              << qrv::app::TabelasImportaveis().join(QStringLiteral(", ")).toStdString()
              << "\n  Veja o README (\"Tabelas dos sistemas irmãos\") para o formato do arquivo.\n";
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    qrv::takeEnvironmentSecrets();
    // No window is shown: the tool runs on a machine without a display too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList posicionais;
    QString servidor, database;
    for (const QString& a : QApplication::arguments().mid(1)) {
        if (a.startsWith(QLatin1String("Servidor="), Qt::CaseInsensitive)) servidor = a.section('=', 1);
        else if (a.startsWith(QLatin1String("Database="), Qt::CaseInsensitive)) database = a.section('=', 1);
        else posicionais << a;
    }
    if (posicionais.size() != 2) return uso();
    TDM dm;
    DM = &dm;
    TLocal local;
    objLocal = &local;
    if (!servidor.isEmpty()) local.Servidor = servidor;
    if (!database.isEmpty()) local.DataBase = database;
    QString erro;
    if (!local.ConectaBD(erro)) {
        std::cerr << erro.toStdString() << std::endl;
        return 1;
    }
    const qrv::app::ResultadoDaImportacao r = qrv::app::ImportaCsv(DM->ADOConnection1, posicionais[0], posicionais[1]);
    (r.ok ? std::cout : std::cerr) << r.mensagem.toStdString() << std::endl;
    objLocal = nullptr;
    DM = nullptr;
    return r.ok ? 0 : 1;
}
