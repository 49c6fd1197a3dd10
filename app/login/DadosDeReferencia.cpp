#include "app/login/DadosDeReferencia.h"

#include "platform/db/Query.h"

#include <utility>
#include <vector>

using qrv::db::Query;

namespace {

struct Regiao {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> estados;  // UF and name
};

const Regiao kRegioes[] = {
    {"Norte",
     {{"AC", "Acre"}, {"AP", "Amapá"}, {"AM", "Amazonas"}, {"PA", "Pará"}, {"RO", "Rondônia"}, {"RR", "Roraima"},
      {"TO", "Tocantins"}}},
    {"Nordeste",
     {{"AL", "Alagoas"}, {"BA", "Bahia"}, {"CE", "Ceará"}, {"MA", "Maranhão"}, {"PB", "Paraíba"}, {"PE", "Pernambuco"},
      {"PI", "Piauí"}, {"RN", "Rio Grande do Norte"}, {"SE", "Sergipe"}}},
    {"Centro-Oeste", {{"DF", "Distrito Federal"}, {"GO", "Goiás"}, {"MT", "Mato Grosso"}, {"MS", "Mato Grosso do Sul"}}},
    {"Sudeste", {{"ES", "Espírito Santo"}, {"MG", "Minas Gerais"}, {"RJ", "Rio de Janeiro"}, {"SP", "São Paulo"}}},
    {"Sul", {{"PR", "Paraná"}, {"RS", "Rio Grande do Sul"}, {"SC", "Santa Catarina"}}},
};

int conta(qrv::db::Connection& con, const QString& tabela) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabela);
    q.open();
    return q.asInteger("n");
}

}  // namespace

void SemeiaRegioesEEstados(qrv::db::Connection& con) {
    if (conta(con, QStringLiteral("tbgRegiao")) > 0 || conta(con, QStringLiteral("tbgEstado")) > 0) return;
    Query regiao(con);
    regiao.setSql(QStringLiteral("INSERT INTO tbgRegiao (nmRegiao, flSistema) VALUES (:n, 1) RETURNING idRegiao"));
    Query estado(con);
    estado.setSql(QStringLiteral(
        "INSERT INTO tbgEstado (sgEstado, nmEstado, flHomologado, idRegiao) VALUES (:uf, :n, 1, :r)"));
    for (const Regiao& r : kRegioes) {
        regiao.bind("n", QString::fromUtf8(r.nome)).open();
        const int idRegiao = regiao.value(0).toInt();
        for (const auto& [uf, nome] : r.estados)
            estado.bind("uf", QString::fromUtf8(uf)).bind("n", QString::fromUtf8(nome)).bind("r", idRegiao).exec();
    }
}
