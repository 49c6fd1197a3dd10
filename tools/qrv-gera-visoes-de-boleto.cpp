// Writes the schema file of the slip and debit tables and the views over them (banking/RotasDeBoleto.h)
// to the path it is given; the build runs it before the schema is built into the program.
#include "banking/RotasDeBoleto.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: qrv-gera-visoes-de-boleto <arquivo.sql>\n");
        return 2;
    }
    QSaveFile arquivo(QFile::decodeName(argv[1]));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write((qrv::boleto::VisoesDeBoleto() + '\n' + qrv::boleto::TabelasDeDebito()).toUtf8()) < 0 ||
        !arquivo.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(arquivo.errorString()));
        return 1;
    }
    return 0;
}
