/*
 * Checks a typed CEP and looks for existing cities, bairros and streets whose names equal or
 * resemble a new one. Both searches take their tables, name column and parent columns from
 * fonte(), and condicaoDosPais() keeps them under the same parent. ContaIguais counts equal names
 * in one query; Semelhantes has CandidatosSemelhantes split the name, searches for every part in
 * one UNION and keeps each row once. Parent names are matched by position, so callers must pass
 * them in the order fonte() lists them.
 */
#include "registers/NomesDeEndereco.h"

#include "registers/BuscaDeEnderecos.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"

#include <QSet>

namespace qrv::registers {

bool CepAceito(const QString& cep) {
    // The empty mask is tested first because it trims to a lone "-", which the length rule below
    // would refuse. A partly filled "12345-   " trims to six characters and is refused.
    if (cep == kCepVazio) return true;
    return cep.trimmed().size() == 9 && cep != QStringLiteral("00000-000");
}

QString MensagemCepIncorreto() {
    return QStringLiteral("CEP incorreto!\n\nQuando um CEP inválido é usado para gerar boleto, vai dar ERRO!\n\n"
                          "Então, para evitar erros futuros, informe o CEP corretamente!");
}

bool VerificacoesNecessarias(TOperacao op, const QString& digitado, const QString& lembrado) {
    if (op == TOperacao::i) return true;
    // toUpper evens out letter case only: "Centro" to "CENTRO" skips the checks, while "Jose" to
    // "José" or an added trailing blank runs them.
    if (op == TOperacao::u) return digitado.toUpper() != lembrado.toUpper();
    return false;
}

namespace {

// How a level is read: its rows with their key, name (searched through its folded copy) and parent names.
struct TFonte {
    QString tabelas;
    qrv::db::NameColumn nome;  // the name and, through keyExpression(), the key
    QStringList pais;
};

// The entries are static, so the returned reference stays valid after the call. The order of
// `pais` fixes the order of the caller's names: for a bairro, city name, state name, state code.
const TFonte& fonte(TNivel nivel) {
    static const TFonte cidade{
        QStringLiteral("tbgCidade X JOIN tbgEstado E ON E.idEstado = X.idEstado"),
        {kNomeDaCidade, QStringLiteral("X")}, {QStringLiteral("E.nmEstado"), QStringLiteral("E.sgEstado")}};
    static const TFonte bairro{QStringLiteral("tbgBairro X JOIN tbgCidade C ON C.idCidade = X.idCidade "
                                              "JOIN tbgEstado E ON E.idEstado = C.idEstado"),
                               {kNomeDoBairro, QStringLiteral("X")},
                               {QStringLiteral("C.nmCidade"), QStringLiteral("E.nmEstado"), QStringLiteral("E.sgEstado")}};
    // The view has the street's key and name under the table's own column names.
    static const TFonte logradouro{QStringLiteral("vwEndereco X"),
                                   {kNomeDoLogradouro, QStringLiteral("X")},
                                   {QStringLiteral("X.nmBairro"), QStringLiteral("X.nmCidade"),
                                    QStringLiteral("X.nmEstado"), QStringLiteral("X.sgEstado")}};
    switch (nivel) {
        case TNivel::Cidade: return cidade;
        case TNivel::Bairro: return bairro;
        case TNivel::Logradouro: break;
    }
    return logradouro;
}

// Words too frequent to be searched for alone. "Sítio" and "Sitio" are both listed because the
// comparison that removes them ignores case but not accents.
const QStringList& palavrasComuns(TNivel nivel) {
    static const QStringList artigos{QStringLiteral("de"), QStringLiteral("da"), QStringLiteral("do")};
    static const QStringList ruas{QStringLiteral("Rua"),      QStringLiteral("R."),    QStringLiteral("Avenida"),
                                  QStringLiteral("Av."),      QStringLiteral("Travessa"), QStringLiteral("Sítio"),
                                  QStringLiteral("Sitio"),    QStringLiteral("de"),    QStringLiteral("da"),
                                  QStringLiteral("do")};
    return nivel == TNivel::Logradouro ? ruas : artigos;
}

// " AND RTRIM(pai) = :pai0 ..." with the parent names bound.
QString condicaoDosPais(qrv::db::Query& q, const TFonte& f, const QStringList& pais) {
    QString sql;
    for (int i = 0; i < f.pais.size(); ++i) {
        // A city gives " AND RTRIM(E.nmEstado) = :pai0 AND RTRIM(E.sgEstado) = :pai1".
        const QString p = QStringLiteral("pai") + QString::number(i);
        sql += QStringLiteral(" AND RTRIM(") + f.pais.at(i) + QStringLiteral(") = :") + p;
        // value(i) yields an empty string when the caller gave too few names, so the condition
        // stays in place and nothing is read past the list.
        q.bind(p, pais.value(i));
    }
    return sql;
}

}  // namespace

QList<TCandidato> CandidatosSemelhantes(const QString& nome, TNivel nivel) {
    // Repeated blanks make no empty words. Twenty words give at most 19 leading parts and 20
    // single words, so 39 searches.
    QStringList palavras = nome.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, kPalavrasComparadas);
    QList<TCandidato> candidatos;
    // Leading parts are taken before the common words go, so they keep the name as typed. For a
    // street, "Rua das Flores" gives "Rua das Flores" (3), "Rua das" (2), then "das" and "Flores"
    // (1 each); "das" stays because it is not in the list.
    for (int n = static_cast<int>(palavras.size()); n >= 2; --n)
        candidatos.append({palavras.mid(0, n).join(QLatin1Char(' ')), n});
    for (const QString& comum : palavrasComuns(nivel)) {
        for (int i = 0; i < palavras.size(); ++i) {
            if (palavras.at(i).compare(comum, Qt::CaseInsensitive) == 0) {
                palavras.removeAt(i);
                break;
            }
        }
    }
    for (const QString& palavra : palavras) candidatos.append({palavra, 1});
    return candidatos;
}

int ContaIguais(qrv::db::Connection& con, TNivel nivel, const QString& nome, const QStringList& pais, int idExcluido) {
    const TFonte& f = fonte(nivel);
    qrv::db::Query q(con);
    // Both helpers return SQL text and also bind its parameters on q, so they must receive the
    // same query that is opened below.
    QString sql = QStringLiteral("SELECT COUNT(*) AS qtd FROM ") + f.tabelas + QStringLiteral(" WHERE ") +
                  qrv::db::nameCondition(q, f.nome, qrv::db::NameMatch::Equals, nome, QStringLiteral("nome")) +
                  condicaoDosPais(q, f, pais);
    if (idExcluido > 0) {
        sql += QStringLiteral(" AND ") + f.nome.keyExpression() + QStringLiteral(" <> :excluido");
        q.bind(QStringLiteral("excluido"), idExcluido);
    }
    q.setSql(sql);
    q.open();
    return q.asInteger(QStringLiteral("qtd"));
}

QList<TSemelhante> Semelhantes(qrv::db::Connection& con, TNivel nivel, const QString& nome, const QStringList& pais,
                               int idExcluido) {
    const QList<TCandidato> candidatos = CandidatosSemelhantes(nome, nivel);
    // A blank name, or a single common word such as "da", leaves no candidate; without this return
    // the statement would be an ORDER BY with no SELECT before it.
    if (candidatos.isEmpty()) return {};
    const TFonte& f = fonte(nivel);
    qrv::db::Query q(con);

    // One search per candidate, each with its size; the union has every row once per size.
    QString colunas = f.nome.keyExpression() + QStringLiteral(" AS id, ") + f.nome.expression() + QStringLiteral(" AS nome");
    for (int i = 0; i < f.pais.size(); ++i)
        colunas += QStringLiteral(", ") + f.pais.at(i) + QStringLiteral(" AS pai") + QString::number(i);
    // The parent parameters are bound once and shared by all the branches of the union; each
    // candidate needs its own parameter, cand0, cand1 and so on.
    const QString filtro = condicaoDosPais(q, f, pais);
    QStringList buscas;
    for (int i = 0; i < candidatos.size(); ++i) {
        const QString condicao = qrv::db::nameCondition(q, f.nome, qrv::db::NameMatch::Contains, candidatos.at(i).nome,
                                                        QStringLiteral("cand") + QString::number(i));
        buscas << QStringLiteral("SELECT ") + colunas + QStringLiteral(", ") + QString::number(candidatos.at(i).tamanho) +
                      QStringLiteral(" AS Tamanho FROM ") + f.tabelas + QStringLiteral(" WHERE ") + condicao + filtro;
    }
    // UNION drops only rows equal in every column, so a row found at several sizes comes back once
    // for each. Sorting by Tamanho downwards puts its longest match first, and the loop below
    // relies on that.
    q.setSql(buscas.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY Tamanho DESC, nome"));
    q.open();

    QList<TSemelhante> lista;
    QSet<int> vistos;
    for (q.first(); !q.eof(); q.next()) {
        const int id = q.asInteger(QStringLiteral("id"));
        // For "Rua das Flores", the street "Rua das Flores Novas" arrives with sizes 3, 2 and 1;
        // the first is kept and the other two are skipped by their id.
        if (id == idExcluido || vistos.contains(id)) continue;
        vistos.insert(id);
        TSemelhante s{id, q.asString(QStringLiteral("nome")).trimmed(), {}};
        for (int i = 0; i < f.pais.size(); ++i) s.pais << q.asString(QStringLiteral("pai") + QString::number(i)).trimmed();
        lista.append(s);
    }
    return lista;
}

}  // namespace qrv::registers
