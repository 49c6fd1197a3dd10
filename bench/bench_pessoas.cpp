// Benchmark: the natural-person register's name search ("anywhere in the name, ignoring accents and
// case") over 1,000,000 persons, through the folded, indexed copy of the names (records/tbgPessoa.h),
// against a bare LIKE '%x%' scan of the raw name column. The register's side is its search as its
// window makes it: the first page of its list (joins and order), which carries the number of
// persons found; the bare scan runs the whole list query with its LIKE in place of the name condition and
// reads every row. Each side's time is the median of several runs taken in turns. Runs on SQLite
// and, when a PostgreSQL server is given as the tests take it (QRV_TEST_PGSERVIDOR = "host[:port]"
// or "socket folder:port", account from QRV_DB_USUARIO), on PostgreSQL in the same run. Goals, as
// the bare scan's time over the register's: a rare term and a term of common words 2x on SQLite and
// 10x on PostgreSQL; a 2-letter term no slower than the bare scan (1x); a term matching nothing 100x.
//
//   bench_pessoas [persons]        (default 1000000)
#include "BancosDeMedida.h"
#include "Metas.h"
#include "records/tbgPessoa.h"
#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ModeloConsulta.h"
#include "registers/ConsultaDePessoas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qrv::db;

namespace {

// Names as a Brazilian register holds them: first name, a middle and a last surname, with accents.
const QStringList kPrimeiros{"Ana", "João", "Maria", "José", "Antônio", "Francisca", "Luís", "Márcia", "Sebastião",
                             "Conceição", "Paulo", "Lúcia", "Carlos", "Helena", "Álvaro", "Inês", "Raimundo", "Célia",
                             "Fábio", "Júlia", "Pedro", "Rita", "Gonçalo", "Vitória", "Otávio", "Débora", "Caetano",
                             "Irene", "Mário", "Zélia", "Benedito", "Cecília"};
const QStringList kMeios{"da Silva", "dos Santos", "de Oliveira", "de Souza", "Rodrigues", "Ferreira", "Alves", "Pereira",
                         "Lima", "Gomes", "Ribeiro", "Carvalho", "de Araújo", "Martins", "Rocha", "Conceição",
                         "Nogueira", "Brandão", "Simões", "Magalhães", "Figueiredo", "Guimarães", "Assunção", "Teixeira"};
const QStringList kUltimos{"Barbosa", "Cardoso", "Moreira", "Mendes", "Freitas", "Castro", "Pinto", "Monteiro",
                           "Vasconcelos", "Sampaio", "Brito", "Falcão", "Macedo", "Peixoto", "Queiroz", "Tavares",
                           "Junqueira", "Leão", "Aragão", "Bezerra", "Coutinho", "Damasceno", "Esteves", "Fontes",
                           "Godói", "Hipólito", "Jordão", "Lacerda", "Meireles", "Nóbrega", "Pacheco", "Quintão",
                           "Resende", "Siqueira", "Trindade", "Uchôa", "Valadão", "Xavier", "Zanetti", "Bragança"};
// One person in every 10,000 has this rare surname; one in every 10,000 others has her last name
// before her middle one ("Paulo Mendes de Souza"), so a last name followed by a middle one is a rare
// term made of common words.
const QString kRaro = QStringLiteral("Xambioá");

QString nome(int i) {
    if (i % 10000 == 0) return kPrimeiros.at(i % kPrimeiros.size()) + QStringLiteral(" ") + kRaro;
    if (i % 10000 == 5000) {
        const int k = i / 10000;
        return kPrimeiros.at(i % kPrimeiros.size()) + ' ' + kUltimos.at(k % kUltimos.size()) + ' ' +
               kMeios.at(k % kMeios.size());
    }
    const int p = i % kPrimeiros.size(), m = (i / kPrimeiros.size()) % kMeios.size(),
              u = (i / (kPrimeiros.size() * kMeios.size()) + i) % kUltimos.size();
    return kPrimeiros.at(p) + ' ' + kMeios.at(m) + ' ' + kUltimos.at(u);
}

// Loads n natural persons as the procedures store them (name and folded name, then the search copy
// filled once) in batches of one statement each.
void carrega(Connection& c, int n) {
    constexpr int kLote = 500;
    Transaction transacao(c);
    for (int inicio = 1; inicio <= n; inicio += kLote) {
        const int fim = std::min(n, inicio + kLote - 1);
        QStringList pessoas, fisicas;
        Query qp(c), qf(c);
        for (int i = inicio; i <= fim; ++i) {
            const QString k = QString::number(i - inicio);
            pessoas << QStringLiteral("(:i%1, :n%1, :o%1, 1)").arg(k);
            fisicas << QStringLiteral("(:i%1)").arg(k);
            const QString nm = nome(i);
            qp.bind("i" + k, i).bind("n" + k, nm).bind("o" + k, foldAccentsAndCase(nm));
            qf.bind("i" + k, i);
        }
        qp.setSql(QStringLiteral("INSERT INTO tbgPessoa (idPessoa, nmPessoa, nmPessoaOrdem, flPessoaFisica) VALUES ") +
                  pessoas.join(','));
        qp.exec();
        qf.setSql(QStringLiteral("INSERT INTO tbgPessoaFisica (idPessoa) VALUES ") + fisicas.join(','));
        qf.exec();
    }
    rebuildFoldedCopy(c, qrv::registros::pessoas::kNomeDaPessoa);
    transacao.commit();
    // On the server, what follows a bulk load there: VACUUM ANALYZE, which empties the trigram
    // index's list of pending entries and leaves autovacuum nothing to do on the new rows while the
    // searches are timed (the street benchmark loads its streets the same way).
    c.execRaw(c.backend() == Backend::SQLite ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
}

struct Caso {
    const char* nome;
    QString digitado, gravado;  // the term as typed, and as the bare LIKE looks for it
    double metaSqlite, metaPg;  // the bare scan's time over the register's, at least
};

bool compara(Connection& c, const Caso& caso) {
    const auto nu = [&](Query& q) {
        q.bind(QStringLiteral("p"), QLatin1Char('%') + caso.gravado + QLatin1Char('%'));
        q.setSql(qrv::registers::ListaDePessoasFisicas(q.connection(), QStringLiteral(" AND P.nmPessoaOriginal LIKE :p")));
    };
    const bancos::Paginada cadastro{[&](Query& q) {
        const QString condicao =
            QStringLiteral(" AND ") + qrv::registers::CondicaoNomeDaPessoa(q, QStringLiteral("P"), caso.digitado, QStringLiteral("Texto"));
        q.setSql(qrv::registers::PaginaDePessoasFisicas(q.connection(), condicao));
    }};
    const bancos::Par par = bancos::medeEmPar(c, nu, cadastro);
    const double meta = c.backend() == Backend::SQLite ? caso.metaSqlite : caso.metaPg;
    const double razao = par.primeira.ms / std::max(par.segunda.ms, 1e-3);
    const bool atinge = razao >= meta && par.primeira.linhas <= par.segunda.linhas;
    std::printf("  %-16s %-22s %8d %8d %12.2f %12.2f %9.1fx  >= %gx %s\n", caso.nome,
                ('"' + caso.digitado + '"').toUtf8().constData(), par.primeira.linhas, par.segunda.linhas,
                par.primeira.ms, par.segunda.ms, razao, meta, veredito(atinge));
    std::fflush(stdout);
    return atinge;
}

bool executa(Connection& c, const QString& backend, int n) {
    std::printf("\n%s\n", qUtf8Printable(backend));
    SchemaInstaller::install(c);
    QElapsedTimer t;
    t.start();
    carrega(c, n);
    std::printf("  carga: %.1f s\n", static_cast<double>(t.elapsed()) / 1000.0);
    std::printf("  %-16s %-22s %8s %8s %12s %12s %10s  %s\n", "caso", "termo", "LIKE", "cadastro", "LIKE (ms)",
                "cadastro(ms)", "LIKE/cad.", "meta");
    const Caso casos[] = {
        {"raro", QStringLiteral("XAMBIOA"), kRaro, 2, 10},
        {"palavras comuns", QStringLiteral("mendes de souza"), QStringLiteral("Mendes de Souza"), 2, 10},
        {"2 letras", QStringLiteral("ão"), QStringLiteral("ão"), 1, 1},
        {"sem resultado", QStringLiteral("quixaba"), QStringLiteral("Quixaba"), 100, 100},
    };
    bool todos = true;
    for (const Caso& caso : casos) todos = compara(c, caso) && todos;
    const bancos::Medida primeira = bancos::mede(c, [](Query& q) {
        q.setSql(qrv::registers::ListaDePessoasFisicas(q.connection(), QString(), QStringLiteral(" LIMIT 20")));
    });
    std::printf("  a primeira lista (20 pessoas, antes de qualquer busca): %.2f ms\n", primeira.ms);
    return todos;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    std::printf("Busca de pessoas pelo nome em %d pessoas, mediana de %d execuções alternadas.\n"
                "LIKE: a lista do cadastro (junções e ordem) com LIKE '%%termo%%' no nome gravado no lugar da condição "
                "do cadastro, todas as linhas lidas; cadastro: a busca do cadastro (CondicaoNomeDaPessoa) como a janela "
                "a faz: a primeira página da lista (%d linhas), com a contagem das pessoas achadas.\n",
                n, bancos::kExecucoes, qrv::ui::ModeloConsulta::kLinhasPorPagina);
    bool todos = true;
    try {
        bancos::NosDoisBancos(QStringLiteral("qrv_bench_pessoas"), [&](Connection& c, Backend b) {
            todos = executa(c, b == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"), n) && todos;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return todos ? 0 : 2;
}
