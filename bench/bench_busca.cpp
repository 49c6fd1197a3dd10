// Benchmark: the street register's search by name (accents and case ignored, through the folded
// copy and its trigram index) against a bare LIKE '%term%' scan of the raw column, on 1,000,000
// streets, on SQLite and on a PostgreSQL server, side by side in one run. For reference it also
// times the search as the registers wrote it before, folding every row. Goals, for a selective term: the register's search at
// least 2x faster than the bare scan on SQLite and 10x on PostgreSQL; for a term matching nothing,
// 100x on both.
//
//   bench_busca [rows]
// The PostgreSQL server is taken as the tests take it: QRV_TEST_PGSERVIDOR ("host:port", or the
// socket folder and port), QRV_DB_USUARIO, QRV_DB_SENHA. Without QRV_TEST_PGSERVIDOR only SQLite runs.
// A scratch database is created on the server and dropped at the end.
#include "BancosDeMedida.h"
#include "registers/BuscaDeEnderecos.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

using namespace qrv::db;
using qrv::enderecos::kNomeDoLogradouro;

namespace {

constexpr int kExecucoes = 5;
constexpr int kLote = 500;

// Street names as a Brazilian city has them: a type, sometimes a title, a first name and one or two
// family names (half of them made of random syllables), sometimes a number. One street in 2,000 is
// the selective one.
const char* const kSeletivo = "Rua Maestro Nabuco Gonçalves";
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
    if (i % 2000 == 0) return QString::fromUtf8(kSeletivo);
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

void carrega(Connection& con, int linhas) {
    QElapsedTimer t;
    t.start();
    std::mt19937 r(20250213);
    QStringList valores;
    for (int i = 0; i < kLote; ++i) valores << QStringLiteral("(:n%1)").arg(i);
    const QString insere = QStringLiteral("INSERT INTO tbgLogradouro (nmLogradouro) VALUES ") + valores.join(", ");
    con.beginTrans();
    for (int feitas = 0; feitas < linhas; feitas += kLote) {
        Query q(con);
        const int n = std::min(kLote, linhas - feitas);
        q.setSql(n == kLote ? insere : QStringLiteral("INSERT INTO tbgLogradouro (nmLogradouro) VALUES ") +
                                           valores.mid(0, n).join(", "));
        for (int i = 0; i < n; ++i) q.bind(QStringLiteral("n%1").arg(i), nomeDaRua(r, feitas + i + 1));
        q.exec();
    }
    con.commitTrans();
    std::printf("  carga de %d linhas: %.1f s\n", linhas, segundos(t));
    t.restart();
    if (con.backend() == Backend::SQLite) {
        rebuildFoldedCopy(con, kNomeDoLogradouro);
        std::printf("  cópia sem acentos e índice de trigramas: %.1f s\n", segundos(t));
    } else {
        con.execRaw(QStringLiteral("VACUUM ANALYZE tbgLogradouro"));
        std::printf("  VACUUM ANALYZE (índice de trigramas mantido na carga): %.1f s\n", segundos(t));
    }
    std::fflush(stdout);
}

struct Medida {
    double ms = 0;
    int linhas = 0;
};

// The best of kExecucoes runs (after one to warm the caches), reading every row found.
Medida mede(Connection& con, const std::function<QString(Query&)>& monta) {
    Medida m{1e18, 0};
    for (int i = 0; i <= kExecucoes; ++i) {
        Query q(con);
        q.setSql(QStringLiteral("SELECT L.idLogradouro, L.nmLogradouro FROM tbgLogradouro L WHERE ") + monta(q));
        QElapsedTimer t;
        t.start();
        q.open();
        const double ms = segundos(t) * 1000;
        if (i > 0) m.ms = std::min(m.ms, ms);
        m.linhas = q.recordCount();
    }
    return m;
}

void compara(Connection& con, const char* caso, const QString& digitado, const QString& gravado, double meta) {
    const Medida simples = mede(con, [&](Query& q) {
        q.bind(QStringLiteral("p"), QLatin1Char('%') + gravado + QLatin1Char('%'));
        return QStringLiteral("L.nmLogradouro LIKE :p");
    });
    // The condition as the registers wrote it before nameCondition: no index can serve it.
    const Medida antes = mede(con, [&](Query& q) {
        q.bind(QStringLiteral("t"), digitado);
        return QStringLiteral("fnSemAcento(CAST(L.nmLogradouro AS VARCHAR(255))) LIKE '%' || fnSemAcento(:t) || '%'");
    });
    const Medida cadastro = mede(con, [&](Query& q) {
        return nameCondition(q, NameColumn(kNomeDoLogradouro, QStringLiteral("L")), NameMatch::Contains, digitado,
                             QStringLiteral("busca"));
    });
    const double razao = simples.ms / std::max(cadastro.ms, 0.001);
    const QString objetivo = meta <= 0 ? QStringLiteral("(sem meta)")
                                       : QStringLiteral("%1 %2x").arg(razao >= meta ? "atinge" : "NÃO atinge").arg(meta);
    std::printf("  %-13s %-24s %8d %8d %12.1f %12.1f %12.2f %9.1fx  %s\n", caso,
                ('"' + digitado + '"').toUtf8().constData(), simples.linhas, cadastro.linhas, simples.ms, antes.ms,
                cadastro.ms, razao, objetivo.toUtf8().constData());
    std::fflush(stdout);
}

void executa(Connection& con, const char* banco, int linhas, double metaSeletivo) {
    std::printf("\n%s\n", banco);
    SchemaInstaller::install(con);
    carrega(con, linhas);
    std::printf("  %-13s %-24s %8s %8s %12s %12s %12s %10s  %s\n", "caso", "termo", "LIKE", "cadastro", "LIKE (ms)",
                "antes (ms)", "cadastro(ms)", "LIKE/cad.", "meta");
    compara(con, "seletivo", QStringLiteral("nabuco gonçalves"), QStringLiteral("Nabuco Gonçalves"), metaSeletivo);
    // Selective too, but made of common words: their trigrams are frequent.
    compara(con, "seletivo", QStringLiteral("joaquim nobrega"), QStringLiteral("Joaquim Nóbrega"), metaSeletivo);
    compara(con, "sem resultado", QStringLiteral("quixaba"), QStringLiteral("Quixaba"), 100);
    compara(con, "curto", QStringLiteral("ão"), QStringLiteral("ão"), 0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    std::printf("Busca de logradouros por nome em %d linhas: melhor de %d execuções, todas as linhas lidas.\n"
                "LIKE: LIKE '%%termo%%' simples na coluna; antes: a busca dos cadastros antes de nameCondition "
                "(fnSemAcento em cada linha); cadastro: a busca do cadastro (nameCondition).\n",
                linhas, kExecucoes);
    try {
        const bool comPostgres = bancos::NosDoisBancos(QStringLiteral("qrv_bench_busca"), [linhas](Connection& con, Backend b) {
            if (b == Backend::SQLite)
                executa(con, "SQLite", linhas, 2);
            else
                executa(con, "PostgreSQL", linhas, 10);
        });
        if (!comPostgres) std::printf("\nPostgreSQL: QRV_TEST_PGSERVIDOR não definido.\n");
    } catch (const DbError& e) {
        std::fprintf(stderr, "erro: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
