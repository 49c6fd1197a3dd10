#pragma once
// The program's command-line arguments "Login=", "Senha=", "Servidor=", "Database=", "Filial=":
// exact, case-sensitive prefixes; a later argument with the same key wins; nothing else is read.
#include <QString>
#include <QStringList>

struct ParametrosDaLinhaDeComando {
    QString Login, Senha, Servidor, Database;
    QString Filial;  // as given; FilialNumero() reads it as a whole number
    int FilialNumero() const;  // 0 when blank or not a whole number
};

ParametrosDaLinhaDeComando LeLinhaDeComando(const QStringList& argumentos);
