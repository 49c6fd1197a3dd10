/*
 * Writes the starting rows of the reference tables, looking before each write so that a repeated
 * run adds nothing already there. SemeiaRegioesEEstados stands alone; SemeiaChavesFixas runs the
 * fixed-key rows, the cremation types, the invoice setting and then the writers that subsystems
 * entered through RegistraDadosDeReferencia. Those writers sit in one list shared by the whole
 * program, which must be filled before SemeiaChavesFixas runs. SemeiaLinhasFixas does the generic
 * work for any table and can serve a subsystem's writer as well.
 */
#include "app/login/DadosDeReferencia.h"

#include "app/ChavesFixas.h"
#include "records/qrvContrato.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

#include <QByteArray>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

using qrv::db::Query;

namespace qrv::login {

namespace {

// One region with its states. The texts are UTF-8 literals, so they are read with fromUtf8 to keep
// the accents.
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

// The table name is joined into the SQL, as a name cannot be bound; pass only names fixed in the
// code. COUNT gives one row even for an empty table, so no check for eof is needed.
int conta(qrv::db::Connection& con, const QString& tabela) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabela);
    q.open();
    return q.asInteger("n");
}

}  // namespace

void SemeiaRegioesEEstados(qrv::db::Connection& con) {
    // One row in either table is enough to leave both alone; a half-filled pair is not completed.
    if (conta(con, QStringLiteral("tbgRegiao")) > 0 || conta(con, QStringLiteral("tbgEstado")) > 0) return;
    Query regiao(con);
    regiao.setSql(QStringLiteral("INSERT INTO tbgRegiao (nmRegiao, flSistema) VALUES (:n, 1) RETURNING idRegiao"));
    Query estado(con);
    estado.setSql(QStringLiteral(
        "INSERT INTO tbgEstado (sgEstado, nmEstado, flHomologado, idRegiao) VALUES (:uf, :n, 1, :r)"));
    for (const Regiao& r : kRegioes) {
        // Opened rather than executed, because RETURNING hands back the new key as a row. The
        // states below need that key, so each region goes in before its own states.
        regiao.bind("n", QString::fromUtf8(r.nome)).open();
        const int idRegiao = regiao.value(0).toInt();
        for (const auto& [uf, nome] : r.estados)
            estado.bind("uf", QString::fromUtf8(uf)).bind("n", QString::fromUtf8(nome)).bind("r", idRegiao).exec();
    }
}

namespace {

// Builds the fixed rows from the key constants. The values matter only for a row that is still
// missing, so changing a name here does not rename it in a database that already has the key.
std::vector<LinhaFixa> LinhasFixas() {
    namespace c = qrv::registros::chaves;
    const auto texto = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    // A null that still carries the integer type, for event types without a group.
    const QVariant semGrupo(QMetaType(QMetaType::Int));
    // An event type: its name, the flags it sets (every other flag 0) and its group.
    const auto tipoDeEvento = [&](int id, const char* nome, std::initializer_list<const char*> marcados,
                                  const QVariant& grupo) {
        LinhaFixa l{"qrvTipoEvento", "idTipoEvento", id, {{"nmTipoEvento", texto(nome)}, {"idTipoGrupoEvento", grupo}}};
        // Writes all six flags, not just the marked ones: INUMAÇÃO gets 1 in flCadastraFalecido
        // and flOcupaGaveta and 0 in the other four. A name in marcados must be spelled as in this
        // list, or it has no effect.
        for (const char* flag : {"flCadastraFalecido", "flCadastraMembroCorpo", "flLocalizaFalecido", "flLocalizaMembroCorpo",
                                 "flOcupaGaveta", "flDesocupaGaveta"}) {
            // Compares the characters, since two equal literals need not share one address.
            const bool marcado =
                std::any_of(marcados.begin(), marcados.end(), [flag](const char* m) { return qstrcmp(m, flag) == 0; });
            l.colunas.emplace_back(flag, marcado ? 1 : 0);
        }
        return l;
    };
    return {
        {"qrvStatus", "idStatus", c::kStatusAtivo, {{"nmStatus", texto("ATIVO")}, {"flAtivo", 1}}},
        {"qrvStatus", "idStatus", c::kStatusInativo, {{"nmStatus", texto("INATIVO")}, {"flAtivo", 0}}},
        {"qrvStatus", "idStatus", c::kStatusCancelado, {{"nmStatus", texto("CANCELADO")}, {"flAtivo", 0}}},
        {"qrvStatus", "idStatus", c::kStatusPreVenda, {{"nmStatus", texto("PRÉ-VENDA")}, {"flAtivo", 0}}},
        {"tbgFormaPagamento", "idFormaPagamento", qrv::app::kFormaPagamentoBoleto,
         {{"nmFormaPagamento", texto("BOLETO")}, {"flQuorvanel", 1}, {"flAcordoQuorvanel", 1}}},
        {"tbgEstadoCivil", "idEstadoCivil", qrv::app::kEstadoCivilNaoDefinido, {{"dsEstadoCivil", texto("NÃO DEFINIDO")}}},
        {"tbgProfissao", "idProfissao", qrv::app::kProfissaoNaoDefinida, {{"nmProfissao", texto("NÃO DEFINIDA")}}},
        // The burial registers its deceased into the drawer; the exhumations free the drawer of one
        // already buried under the contract; the transfers of remains take one from this or the
        // origin contract into a drawer.
        tipoDeEvento(qrv::app::kTipoEventoInumacao, "INUMAÇÃO", {"flCadastraFalecido", "flOcupaGaveta"}, qrv::app::kGrupoEventoInumacao),
        tipoDeEvento(qrv::app::kTipoEventoExumacao, "EXUMAÇÃO", {"flLocalizaFalecido", "flDesocupaGaveta"}, qrv::app::kGrupoEventoExumacao),
        tipoDeEvento(qrv::app::kTipoEventoExumacaoMembro, "EXUMAÇÃO DE MEMBRO", {"flLocalizaMembroCorpo", "flDesocupaGaveta"},
                     qrv::app::kGrupoEventoExumacao),
        tipoDeEvento(qrv::app::kTipoEventoTransladoA, "TRANSLADO", {"flLocalizaFalecido", "flOcupaGaveta"}, semGrupo),
        tipoDeEvento(qrv::app::kTipoEventoTransladoB, "RE-INUMAÇÃO", {"flLocalizaFalecido", "flOcupaGaveta"}, semGrupo),
    };
}

// Runs a count whose SQL must name its result column n; parametros are bound by name.
int contaLinhasDaReferencia(qrv::db::Connection& con, const QString& sql, const QVariantMap& parametros) {
    Query q(con);
    q.setSql(sql);
    q.bind(parametros);
    q.open();
    return q.asInteger("n");
}

// The cremation register offers the types of the cremation group; no window sets a type's group, so
// the first run writes one for a body and one for a body member, numbered by the database.
void SemeiaTiposDeCremacao(qrv::db::Connection& con) {
    const int grupo = qrv::app::kGrupoEventoCremacao;
    // Any type already in the group stops both inserts, so a type a clerk removed does not come
    // back while the other remains.
    if (contaLinhasDaReferencia(con, QStringLiteral("SELECT COUNT(*) AS n FROM qrvTipoEvento WHERE idTipoGrupoEvento = :g"), {{"g", grupo}}) > 0)
        return;
    Query insere(con);
    insere.setSql(QStringLiteral(
        "INSERT INTO qrvTipoEvento (nmTipoEvento, flCadastraFalecido, flCadastraMembroCorpo, flLocalizaFalecido, "
        "flLocalizaMembroCorpo, flOcupaGaveta, flDesocupaGaveta, idTipoGrupoEvento) VALUES (:n, :f, :m, 0, 0, 0, 0, :g)"));
    // Both types register their deceased or member anew (:f or :m) and search for none, and
    // neither touches a drawer. All four values are bound again for the second row.
    insere.bind("n", QStringLiteral("CREMAÇÃO")).bind("f", 1).bind("m", 0).bind("g", grupo).exec();
    insere.bind("n", QStringLiteral("CREMAÇÃO DE MEMBRO")).bind("f", 0).bind("m", 1).bind("g", grupo).exec();
}

// The last month the maintenance launch proposes (vlData), the group's to set; without a date the
// launch proposes December of its first month's year.
void SemeiaFormatarFaturaAte(qrv::db::Connection& con) {
    const QString nome = QStringLiteral("FORMATAR FATURA ATE");
    // The setting is recognised by its name alone, and the insert gives it no date.
    if (contaLinhasDaReferencia(con, QStringLiteral("SELECT COUNT(*) AS n FROM cntParametro WHERE nmParametro = :n"), {{"n", nome}}) > 0)
        return;
    Query insere(con);
    insere.setSql(QStringLiteral("INSERT INTO cntParametro (nmParametro, dsParametro) VALUES (:n, :d)"));
    insere.bind("n", nome)
        .bind("d", QStringLiteral("Último mês que o lançamento de carnê de manutenção propõe (vlData)"))
        .exec();
}

std::vector<EscritorDeReferencia>& escritoresDeReferencia() {
    // Built on the first call. Registrations run while the program's static objects are
    // initialised, in no fixed order between source files, so a plain global list might not exist
    // yet.
    static std::vector<EscritorDeReferencia> escritores;
    return escritores;
}

}  // namespace

// The constant true exists so that QRV_DADOS_DE_REFERENCIA can call this from a variable's
// initialiser. Repeats are not filtered: a writer entered twice runs twice.
bool RegistraDadosDeReferencia(EscritorDeReferencia escritor) {
    escritoresDeReferencia().push_back(escritor);
    return true;
}

// Tests and inserts row by row, then adjusts the numbering once for each table that received a
// row. Table, key and column names go into the SQL text as they are, so they must come from the
// code.
void SemeiaLinhasFixas(qrv::db::Connection& con, const std::vector<LinhaFixa>& linhas) {
    QList<std::pair<QString, QString>> numeracoesAjustar;  // table and key
    for (const LinhaFixa& l : linhas) {
        const QString tabela = QString::fromLatin1(l.tabela);
        const QString chave = QString::fromLatin1(l.chave);
        if (contaLinhasDaReferencia(con, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = :id").arg(tabela, chave), {{"id", l.id}}) > 0)
            continue;
        // Names and markers grow in step, so that each value meets its column: a status row
        // becomes INSERT INTO qrvStatus (idStatus, nmStatus, flAtivo) VALUES (:id, :nmStatus,
        // :flAtivo). The marker :id is taken by the key, so no other column may be called id.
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
        // Five event types in one table still mean a single adjustment.
        if (!numeracoesAjustar.contains({tabela, chave})) numeracoesAjustar.append({tabela, chave});
    }
    // The keys written here are not the database's own numbering: move it past them.
    const qrv::db::Dialect dialeto(con);
    for (const auto& [tabela, chave] : numeracoesAjustar) {
        const QString sql = dialeto.keySequenceCatchUp(tabela, chave);
        // An empty statement means there is nothing to run for this table.
        if (sql.isEmpty()) continue;
        Query q(con);
        q.setSql(sql);
        q.open();
    }
}

void SemeiaChavesFixas(qrv::db::Connection& con) {
    SemeiaLinhasFixas(con, LinhasFixas());
    // Comes after the fixed rows: these types take their keys from the database's numbering, which
    // by then has been moved past the fixed event types.
    SemeiaTiposDeCremacao(con);
    SemeiaFormatarFaturaAte(con);
    // The subsystems' writers run last, in the order they were entered and on the same connection,
    // so they find the rows above in place.
    for (EscritorDeReferencia escritor : escritoresDeReferencia()) escritor(con);
}

}  // namespace qrv::login
