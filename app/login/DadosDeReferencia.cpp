#include "app/login/DadosDeReferencia.h"

#include "app/ChavesFixas.h"
#include "records/qrvContrato.h"
#include "platform/db/Dialect.h"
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

namespace {

// One row with a fixed key: the table, its key column, the key and the other columns' values.
struct LinhaFixa {
    const char* tabela;
    const char* chave;
    int id;
    std::vector<std::pair<const char*, QVariant>> colunas;
};

std::vector<LinhaFixa> LinhasFixas() {
    namespace c = qrv::chaves;
    const auto texto = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    return {
        {"qrvStatus", "idStatus", c::kStatusAtivo, {{"nmStatus", texto("ATIVO")}, {"flAtivo", 1}}},
        {"qrvStatus", "idStatus", c::kStatusInativo, {{"nmStatus", texto("INATIVO")}, {"flAtivo", 0}}},
        {"qrvStatus", "idStatus", c::kStatusCancelado, {{"nmStatus", texto("CANCELADO")}, {"flAtivo", 0}}},
        {"qrvStatus", "idStatus", c::kStatusPreVenda, {{"nmStatus", texto("PRÉ-VENDA")}, {"flAtivo", 0}}},
        {"tbgFormaPagamento", "idFormaPagamento", c::kFormaPagamentoBoleto,
         {{"nmFormaPagamento", texto("BOLETO")}, {"flQuorvanel", 1}}},
        {"tbgEstadoCivil", "idEstadoCivil", c::kEstadoCivilNaoDefinido, {{"dsEstadoCivil", texto("NÃO DEFINIDO")}}},
        {"tbgProfissao", "idProfissao", c::kProfissaoNaoDefinida, {{"nmProfissao", texto("NÃO DEFINIDA")}}},
    };
}

}  // namespace

void SemeiaChavesFixas(qrv::db::Connection& con) {
    QList<std::pair<QString, QString>> numeracoesAjustar;  // table and key
    for (const LinhaFixa& l : LinhasFixas()) {
        const QString tabela = QString::fromLatin1(l.tabela);
        const QString chave = QString::fromLatin1(l.chave);
        Query existe(con);
        existe.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = :id").arg(tabela, chave));
        existe.bind("id", l.id).open();
        if (existe.asInteger("n") > 0) continue;
        QStringList nomes{chave}, marcas{QStringLiteral(":id")};
        for (const auto& [coluna, valor] : l.colunas) {
            nomes << QString::fromLatin1(coluna);
            marcas << QStringLiteral(":") + QString::fromLatin1(coluna);
        }
        Query insere(con);
        insere.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(", "), marcas.join(", ")));
        insere.bind("id", l.id);
        for (const auto& [coluna, valor] : l.colunas) insere.bind(QString::fromLatin1(coluna), valor);
        insere.exec();
        if (!numeracoesAjustar.contains({tabela, chave})) numeracoesAjustar.append({tabela, chave});
    }
    // The keys written here are not the database's own numbering: move it past them.
    const qrv::db::Dialect dialeto(con);
    for (const auto& [tabela, chave] : numeracoesAjustar) {
        const QString sql = dialeto.keySequenceCatchUp(tabela, chave);
        if (sql.isEmpty()) continue;
        Query q(con);
        q.setSql(sql);
        q.open();
    }
}
