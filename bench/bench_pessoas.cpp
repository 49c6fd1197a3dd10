// Benchmark: the natural-person register's name search ("anywhere in the name, ignoring accents and
// case") over 1,000,000 persons, through the folded, indexed copy of the names (records/tbgPessoa.h),
// against a bare LIKE '%x%' scan of the raw name column. Runs on SQLite and, when a PostgreSQL server
// is given as the tests take it (QRV_TEST_PGSERVIDOR = "host[:port]" or "socket folder:port", account
// from QRV_DB_USUARIO), on PostgreSQL in the same run, and prints the times side by side with their
// ratios against the targets (at least 2x faster on SQLite, 10x on PostgreSQL).
//
//   bench_pessoas [persons]        (default 1000000)
#include "BancosDeMedida.h"
#include "records/tbgPessoa.h"
#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlFunctions.h"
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
// One person in every 10,000 has this rare surname: the selective term searched.
const QString kRaro = QStringLiteral("Xambioá");
const QString kBuscado = QStringLiteral("XAMBIOA");

QString nome(int i) {
    if (i % 10000 == 0) return kPrimeiros.at(i % kPrimeiros.size()) + QStringLiteral(" ") + kRaro;
    const int p = i % kPrimeiros.size(), m = (i / kPrimeiros.size()) % kMeios.size(),
              u = (i / (kPrimeiros.size() * kMeios.size()) + i) % kUltimos.size();
    return kPrimeiros.at(p) + ' ' + kMeios.at(m) + ' ' + kUltimos.at(u);
}

// Loads n natural persons as the procedures store them (name and folded name, then the search copy
// filled once) in batches of one statement each.
void carrega(Connection& c, int n) {
    constexpr int kLote = 500;
    c.beginTrans();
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
    rebuildFoldedCopy(c, qrv::pessoas::kNomeDaPessoa);
    c.commitTrans();
    c.execRaw(QStringLiteral("ANALYZE"));
}

using bancos::Medida;
using bancos::mede;

struct Resultado {
    QString backend;
    double cargaS = 0;
    Medida like, indice, primeiraLista;
    double meta = 0;
};

Resultado executa(Connection& c, const QString& backend, int n, double meta) {
    Resultado r{backend, 0, {}, {}, {}, meta};
    SchemaInstaller::install(c);
    QElapsedTimer t;
    t.start();
    carrega(c, n);
    r.cargaS = static_cast<double>(t.elapsed()) / 1000.0;
    r.like = mede(c, [](Query& q) {
        q.setSql(QStringLiteral("SELECT idPessoa, nmPessoa FROM tbgPessoa WHERE nmPessoa LIKE :p"));
        q.bind("p", QStringLiteral("%") + kRaro + QStringLiteral("%"));
    });
    using namespace qrv::pessoas;
    r.indice = mede(c, [](Query& q) {
        q.setSql(SelectDePessoasFisicas());
        q.add(QStringLiteral(" AND ") + CondicaoNomeDaPessoa(q, QStringLiteral("P.idPessoa"), kBuscado, QStringLiteral("Texto")) +
              OrdemDePessoas(QStringLiteral("P")));
    });
    r.primeiraLista = mede(c, [](Query& q) {
        q.setSql(SelectDePessoasFisicas() + OrdemDePessoas(QStringLiteral("P")) + QStringLiteral(" LIMIT 20"));
    });
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    std::vector<Resultado> resultados;
    try {
        bancos::NosDoisBancos(QStringLiteral("qrv_bench_pessoas"), [&](Connection& c, Backend b) {
            const bool sqlite = b == Backend::SQLite;
            resultados.push_back(executa(c, sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"), n,
                                         sqlite ? 2.0 : 10.0));
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Busca de pessoas pelo nome, %d pessoas, termo \"%s\" (1 em 10.000)\n", n, qUtf8Printable(kBuscado));
    std::printf("%-11s %9s %16s %16s %8s %7s %7s %15s\n", "banco", "carga(s)", "LIKE bruto(ms)", "busca indexada(ms)",
                "razão", "meta", "linhas", "1a lista 20(ms)");
    bool ok = true;
    for (const Resultado& r : resultados) {
        const double razao = r.like.ms / std::max(r.indice.ms, 1e-3);
        const bool atinge = razao >= r.meta && r.like.linhas == r.indice.linhas;
        ok = ok && atinge;
        std::printf("%-11s %9.1f %16.2f %16.2f %7.1fx %6.0fx %3d/%-3d %15.2f %s\n", qUtf8Printable(r.backend), r.cargaS,
                    r.like.ms, r.indice.ms, razao, r.meta, r.like.linhas, r.indice.linhas, r.primeiraLista.ms,
                    atinge ? "ok" : "ABAIXO DA META");
    }
    return ok ? 0 : 2;
}
