// Benchmark: the street register's search by name (accents and case ignored, through the folded
// copy and its trigram index), on 1,000,000 streets, on SQLite and on a PostgreSQL server, side by
// side in one run. The register's side is its search as its window makes it: the first page of its
// list (joins and order), which carries the number of streets found; the bare scan runs the whole
// list query with LIKE '%term%' on the raw column in place of the register's condition and reads
// every row. Each side's time is the median of several runs taken in turns. Goals, as the bare
// scan's time over the register's: a rare term and a term of common words 2x on SQLite and 10x on
// PostgreSQL; a 2-letter term, which no trigram index serves, no slower than the bare scan (1x); a
// term matching nothing 100x.
//
//   bench_busca [rows]
// The PostgreSQL server is taken as the tests take it: QRV_TEST_PGSERVIDOR ("host:port", or the
// socket folder and port), QRV_DB_USUARIO, QRV_DB_SENHA. Without QRV_TEST_PGSERVIDOR only SQLite runs.
// A scratch database is created on the server and dropped at the end.
#include "BancosDeMedida.h"
#include "Metas.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ModeloConsulta.h"
#include "registers/BuscaDeEnderecos.h"
#include "registers/ListaDeLogradouros.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace qrv::db;
using qrv::registers::kNomeDoLogradouro;

namespace {

constexpr int kLote = 500;
constexpr int kBairros = 1000;
constexpr int kCidades = 20;

// Street names as a Brazilian city has them: a type, sometimes a title, a first name and one or two
// family names (half of them made of random syllables), sometimes a number. One street in 2,000 is
// the rare one.
const char* const kRaro = "Rua Maestro Nabuco Gonçalves";
QString nomeDaRua(std::mt19937& r, int i) {
    static const QStringList tipos{"Rua", "Avenida", "Travessa", "Alameda", "Praça", "Estrada", "Rodovia", "Largo"};
    static const QStringList titulos{"", "", "", "Doutor ", "Professor ", "Padre ", "Coronel ", "Vereador ", "Dona ",
                                     "Capitão "};
    static const QStringList nomes{
        "José", "João", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro", "Lucas", "Luiz", "Marcos", "Luís",
        "Gabriel", "Rafael", "Daniel", "Marcelo", "Bruno", "Eduardo", "Felipe", "Raimundo", "Rodrigo", "Maria", "Ana",
        "Francisca", "Antônia", "Adriana", "Juliana", "Márcia", "Fernanda", "Patrícia", "Aline", "Sandra", "Camila",
        "Amanda", "Bruna", "Jéssica", "Letícia", "Júlia", "Luciana", "Vanessa", "Mariana", "Conceição", "Aparecida",
        "Benedito", "Sebastião", "Joaquim", "Inácio", "Tiradentes", "Getúlio", "Floriano", "Deodoro"};
    static const QStringList familias{
        "Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima", "Gomes",
        "Costa", "Ribeiro", "Martins", "Carvalho", "Almeida", "Lopes", "Soares", "Fernandes", "Vieira", "Barbosa",
        "Rocha", "Dias", "Nascimento", "Andrade", "Moreira", "Nunes", "Marques", "Machado", "Mendes", "Freitas",
        "Cardoso", "Ramos", "Santana", "Teixeira", "Araújo", "Magalhães", "Brandão", "Figueiredo", "Nóbrega"};
    static const QStringList silabas{"ba", "be", "bi", "bo", "ca", "ce", "co", "cu", "da", "de", "di", "do", "fa", "fe",
                                     "fi", "ga", "go", "gu", "ja", "jo", "la", "le", "li", "lo", "lu", "ma", "me", "mi",
                                     "mo", "ne", "ni", "no", "pa", "pe", "pi", "po", "ra", "re", "ri", "ro", "sa", "se",
                                     "si", "so", "ta", "te", "ti", "to", "va", "ve", "vi", "xa", "za", "ção", "rão", "lã"};
    if (i % 2000 == 0) return QString::fromUtf8(kRaro);
    auto um = [&r](const QStringList& l) { return l.at(static_cast<int>(r() % l.size())); };
    QString nome = um(tipos) + ' ' + um(titulos) + um(nomes) + ' ';
    if (r() % 2 == 0) {
        QString rara;
        for (int s = 0, n = 2 + static_cast<int>(r() % 3); s < n; ++s) rara += um(silabas);
        rara[0] = rara[0].toUpper();
        nome += rara;
    } else {
        nome += um(familias);
    }
    if (r() % 10 < 3) nome += ' ' + um(familias);
    if (r() % 10 < 2) nome += QStringLiteral(", %1").arg(1 + r() % 999);
    return nome;
}

double segundos(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// The state, its cities and their bairros the streets lie in, so the register's joins find them.
void carregaBairros(Connection& con) {
    Transaction transacao(con);
    con.execRaw(QStringLiteral("INSERT INTO tbgEstado (idEstado, sgEstado, nmEstado) VALUES (1, 'CE', 'Ceará')"));
    Query cidade(con);
    cidade.setSql(QStringLiteral("INSERT INTO tbgCidade (idCidade, nmCidade, idEstado) VALUES (:i, :n, 1)"));
    for (int i = 1; i <= kCidades; ++i) cidade.bind(QStringLiteral("i"), i).bind(QStringLiteral("n"), QStringLiteral("Cidade %1").arg(i)).exec();
    Query bairro(con);
    bairro.setSql(QStringLiteral("INSERT INTO tbgBairro (idBairro, nmBairro, idCidade) VALUES (:i, :n, :c)"));
    for (int i = 1; i <= kBairros; ++i)
        bairro.bind(QStringLiteral("i"), i).bind(QStringLiteral("n"), QStringLiteral("Bairro %1").arg(i))
            .bind(QStringLiteral("c"), 1 + i % kCidades).exec();
    transacao.commit();
}

void carrega(Connection& con, int linhas) {
    QElapsedTimer t;
    t.start();
    carregaBairros(con);
    std::mt19937 r(20250213);
    QStringList valores;
    for (int i = 0; i < kLote; ++i) valores << QStringLiteral("(:n%1, :b%1)").arg(i);
    const QString cabecalho = QStringLiteral("INSERT INTO tbgLogradouro (nmLogradouro, idBairro) VALUES ");
    Transaction transacao(con);
    for (int feitas = 0; feitas < linhas; feitas += kLote) {
        Query q(con);
        const int n = std::min(kLote, linhas - feitas);
        q.setSql(cabecalho + valores.mid(0, n).join(QStringLiteral(", ")));
        for (int i = 0; i < n; ++i)
            q.bind(QStringLiteral("n%1").arg(i), nomeDaRua(r, feitas + i + 1))
                .bind(QStringLiteral("b%1").arg(i), 1 + (feitas + i) % kBairros);
        q.exec();
    }
    transacao.commit();
    std::printf("  carga de %d linhas: %.1f s\n", linhas, segundos(t));
    t.restart();
    if (con.backend() == Backend::SQLite) {
        rebuildFoldedCopy(con, kNomeDoLogradouro);
        con.execRaw(QStringLiteral("ANALYZE"));
        std::printf("  cópia sem acentos e índice de trigramas: %.1f s\n", segundos(t));
    } else {
        con.execRaw(QStringLiteral("VACUUM ANALYZE"));
        std::printf("  VACUUM ANALYZE (nomes sem acento e índice de trigramas mantidos na carga): %.1f s\n", segundos(t));
    }
    std::fflush(stdout);
}


struct Caso {
    const char* nome;
    QString digitado, gravado;  // the term as typed, and as the bare LIKE looks for it
    double metaSqlite, metaPg;  // the bare scan's time over the register's, at least
};

bool compara(Connection& con, const Caso& caso) {
    const auto nu = [&](Query& q) {
        q.bind(QStringLiteral("p"), QLatin1Char('%') + caso.gravado + QLatin1Char('%'));
        q.setSql(qrv::registers::SelectDeLogradouros() + QStringLiteral(" AND L.nmLogradouro LIKE :p") +
                 qrv::registers::OrdemDeLogradouros());
    };
    const bancos::Paginada cadastro{[&](Query& q) {
        const QString condicao =
            QStringLiteral(" AND ") + nameCondition(q, NameColumn::onRow(kNomeDoLogradouro, QStringLiteral("L")),
                                                    NameMatch::Contains, caso.digitado, QStringLiteral("TextoLocaliza"));
        q.setSql(qrv::registers::PaginaDeLogradouros(q.connection().backend(), condicao));
    }};
    const bancos::Par par = bancos::medeEmPar(con, nu, cadastro);
    const double meta = con.backend() == Backend::SQLite ? caso.metaSqlite : caso.metaPg;
    const double razao = par.primeira.ms / std::max(par.segunda.ms, 0.001);
    const bool atinge = razao >= meta && par.primeira.linhas <= par.segunda.linhas;
    std::printf("  %-16s %-20s %8d %8d %12.2f %12.2f %9.1fx  >= %gx %s\n", caso.nome,
                ('"' + caso.digitado + '"').toUtf8().constData(), par.primeira.linhas, par.segunda.linhas,
                par.primeira.ms, par.segunda.ms, razao, meta, veredito(atinge));
    std::fflush(stdout);
    return atinge;
}

bool executa(Connection& con, const char* banco, int linhas) {
    std::printf("\n%s\n", banco);
    SchemaInstaller::install(con);
    carrega(con, linhas);
    std::printf("  %-16s %-20s %8s %8s %12s %12s %10s  %s\n", "caso", "termo", "LIKE", "cadastro", "LIKE (ms)",
                "cadastro(ms)", "LIKE/cad.", "meta");
    const Caso casos[] = {
        {"raro", QStringLiteral("nabuco gonçalves"), QStringLiteral("Nabuco Gonçalves"), 2, 10},
        // Rare too, but made of common words: their trigrams are frequent.
        {"palavras comuns", QStringLiteral("joaquim nobrega"), QStringLiteral("Joaquim Nóbrega"), 2, 10},
        {"2 letras", QStringLiteral("ão"), QStringLiteral("ão"), 1, 1},
        {"sem resultado", QStringLiteral("quixaba"), QStringLiteral("Quixaba"), 100, 100},
    };
    bool todos = true;
    for (const Caso& c : casos) todos = compara(con, c) && todos;
    return todos;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    std::printf("Busca de logradouros por nome em %d linhas, mediana de %d execuções alternadas.\n"
                "LIKE: a lista do cadastro (junções e ordem) com LIKE '%%termo%%' na coluna gravada no lugar da "
                "condição do cadastro, todas as linhas lidas; cadastro: a busca do cadastro (nameCondition) como a "
                "janela a faz: a primeira página da lista (%d linhas), com a contagem dos logradouros achados.\n",
                linhas, bancos::kExecucoes, qrv::ui::ModeloConsulta::kLinhasPorPagina);
    bool todos = true;
    try {
        const bool comPostgres = bancos::NosDoisBancos(QStringLiteral("qrv_bench_busca"), [&](Connection& con, Backend b) {
            todos = executa(con, b == Backend::SQLite ? "SQLite" : "PostgreSQL", linhas) && todos;
        });
        if (!comPostgres) std::printf("\nPostgreSQL: QRV_TEST_PGSERVIDOR não definido.\n");
    } catch (const DbError& e) {
        std::fprintf(stderr, "erro: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    return todos ? 0 : 2;
}
