/*
 * Reads the known "key=value" arguments into a structure, leaving absent ones empty.
 */
#include "app/uLinhaDeComando.h"

int ParametrosDaLinhaDeComando::FilialNumero() const {
    bool ok = false;
    const int n = Filial.trimmed().toInt(&ok);
    return ok ? n : 0;
}

ParametrosDaLinhaDeComando LeLinhaDeComando(const QStringList& argumentos) {
    ParametrosDaLinhaDeComando p;
    // Each prefix points at the field it fills, so a new argument needs only a new pair here.
    const std::pair<const char*, QString*> chaves[] = {{"Login=", &p.Login}, {"Senha=", &p.Senha},
                                                      {"Servidor=", &p.Servidor}, {"Database=", &p.Database},
                                                      {"Filial=", &p.Filial}};
    // "Filial=12" stores "12"; "Filial=" stores an empty text, replacing any earlier value.
    for (const QString& a : argumentos)
        for (const auto& [prefixo, destino] : chaves)
            if (a.startsWith(QLatin1String(prefixo))) *destino = a.mid(int(qstrlen(prefixo)));
    return p;
}
