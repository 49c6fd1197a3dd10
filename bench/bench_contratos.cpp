// Benchmark: the contract register's own list, as its window reads it (the exact count and the first
// page), searching a holder-name prefix ("Nome do Titular"), a street prefix ("Logradouro") and a
// district prefix ("Bairro"), on 100,000 and then on 1,000,000 contracts, each with its holder, its
// plot and a residence street. Each search finds the same twenty contracts at both sizes and goes
// through indexes (folded names, then the contracts of the holder or of the street), so its time
// must not grow with the register: the 1,000,000 figure is to stay within 2x the 100,000 one. Then a
// broad search (every contract's street begins with "Rua") is read as the window reads it: the time
// until its first rows show, the time its count takes to arrive after them, and the memory it took
// at its peak are printed. The load of the second size refills the persons' folded
// copy with 1,000,000 names over 100,000, inside its transaction. Runs on SQLite and, when a
// PostgreSQL server is given as the tests take it (QRV_TEST_PGSERVIDOR, account from QRV_DB_USUARIO),
// on PostgreSQL in the same run, and prints both sizes side by side.
//
//   bench_contratos [small large]        (default 100000 1000000)
#include "BancosDeMedida.h"
#include "Metas.h"
#include "records/tbgPessoa.h"
#include "contracts/ListaDeContratos.h"
#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ModeloConsulta.h"
#include "registers/BuscaDeEnderecos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <malloc.h>
#include <vector>

using namespace qrv::db;
using namespace qrv::contratos;

namespace {

const QStringList kPrimeiros{"Ana", "João", "Maria", "José", "Antônio", "Francisca", "Luís", "Márcia", "Sebastião",
                             "Conceição", "Paulo", "Lúcia", "Carlos", "Helena", "Álvaro", "Inês", "Raimundo", "Célia"};
const QStringList kSobrenomes{"da Silva", "dos Santos", "de Oliveira", "de Souza", "Rodrigues", "Ferreira", "Alves",
                              "Pereira", "Lima", "Gomes", "Ribeiro", "Carvalho", "de Araújo", "Martins", "Rocha",
                              "Barbosa", "Cardoso", "Moreira", "Mendes", "Freitas", "Castro", "Pinto", "Monteiro"};
// Twenty holders among the first 100,000 are called "Xambioá ..." and live in "Rua Xambioá", the one
// street of the district "Xambioá": each prefix searched finds the same twenty at both sizes.
constexpr int kRaros = 20;
constexpr int kRuas = 10000;
constexpr int kBairros = 100;
constexpr int kRuaRara = kRuas + 1;
constexpr int kBairroRaro = kBairros + 1;
constexpr int kQuadras = 1000;

bool raro(int i, int pequeno) { return i <= pequeno && i % (pequeno / kRaros) == 0; }

QString nome(int i, int pequeno) {
    const QString fim = kSobrenomes.at(i % kSobrenomes.size()) + ' ' + kSobrenomes.at((i / 7) % kSobrenomes.size());
    if (raro(i, pequeno)) return QStringLiteral("Xambioá ") + fim;
    return kPrimeiros.at(i % kPrimeiros.size()) + ' ' + fim;
}

// The address tree, the place with its sectors and blocks, the plan and the status: once.
void carregaBase(Connection& c) {
    Transaction transacao(c);
    c.execRaw(QStringLiteral("INSERT INTO tbgEstado (idEstado, sgEstado, nmEstado) VALUES (1, 'CE', 'Ceará')"));
    c.execRaw(QStringLiteral("INSERT INTO tbgCidade (idCidade, nmCidade, idEstado) VALUES (1, 'Fortaleza', 1)"));
    bancos::EmLotes(c, QStringLiteral("INSERT INTO tbgBairro (idBairro, nmBairro, idCidade) VALUES "), 1, kBairroRaro, [](int i) {
        return QVariantList{i, i == kBairroRaro ? QStringLiteral("Xambioá") : QStringLiteral("Bairro %1").arg(i), 1};
    });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO tbgLogradouro (idLogradouro, nmLogradouro, idBairro, cdCEP) VALUES "), 1, kRuaRara,
            [](int i) {
                if (i == kRuaRara) return QVariantList{i, QStringLiteral("Rua Xambioá"), kBairroRaro, QStringLiteral("60000-000")};
                return QVariantList{i, QStringLiteral("Rua %1").arg(i), 1 + i % kBairros, QStringLiteral("60000-000")};
            });
    c.execRaw(QStringLiteral("INSERT INTO tbgFilial (idFilial, nmFilial) VALUES (1, 'MATRIZ')"));
    c.execRaw(QStringLiteral("INSERT INTO qrvLocal (idLocal, nmLocal, idFilial) VALUES (1, 'CEMITÉRIO CENTRAL', 1)"));
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvJazigoSetor (idSetor, idLocal, cdSetor) VALUES "), 1, 100,
            [](int i) { return QVariantList{i, 1, QStringLiteral("S%1").arg(i)}; });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvJazigoQuadra (idQuadra, idSetor, cdQuadra) VALUES "), 1, kQuadras,
            [](int i) { return QVariantList{i, 1 + (i - 1) / 10, QStringLiteral("Q%1").arg(i)}; });
    c.execRaw(QStringLiteral("INSERT INTO qrvPlanoManutencao (idPlanoManutencao, nmPlanoManutencao) VALUES (1, 'Plano Bronze')"));
    c.execRaw(QStringLiteral("INSERT INTO qrvStatus (idStatus, nmStatus, flAtivo) VALUES (2, 'Ativo', 1)"));
    rebuildFoldedCopy(c, qrv::registers::kNomeDoBairro);
    rebuildFoldedCopy(c, qrv::registers::kNomeDoLogradouro);
    transacao.commit();
}

// Contracts de..ate with their holders and plots, as the procedures store them; then the folded
// copies refilled and the statistics renewed.
void carregaContratos(Connection& c, int de, int ate, int pequeno) {
    Transaction transacao(c);
    bancos::EmLotes(c, QStringLiteral("INSERT INTO tbgPessoa (idPessoa, nmPessoa, nmPessoaOrdem, flPessoaFisica) VALUES "), de, ate,
            [pequeno](int i) {
                const QString n = nome(i, pequeno);
                return QVariantList{i, n, foldAccentsAndCase(n), 1};
            });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES "), de, ate,
            [](int i) { return QVariantList{i, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'))}; });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvContrato (idContrato, cdContrato, idLocal, idPessoa, idLogradouro, idStatus, "
                              "idPlanoManutencao, idFilial, idStatusAdimplencia, nnDiaVencimento, idJazigo) VALUES "),
            de, ate, [pequeno](int i) {
                return QVariantList{i, i, 1, i, raro(i, pequeno) ? kRuaRara : 1 + i % kRuas, 2, 1, 1, 1, 1 + i % 28, i};
            });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvJazigo (idJazigo, cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, idContrato) "
                              "VALUES "),
            de, ate, [](int i) {
                const int quadra = 1 + i % kQuadras;
                return QVariantList{i, QString::number(i), 1, 1, 1 + (quadra - 1) / 10, quadra, i};
            });
    rebuildFoldedCopy(c, qrv::registros::pessoas::kNomeDaPessoa);
    transacao.commit();
    c.execRaw(QStringLiteral("ANALYZE"));
}

// The list as the register's window opens it for a search, through the grid's model: the first page
// and the exact count (which, for a list longer than its page, arrives after the rows are shown).
// Returns the rows read; `contadas` takes the count, `msPagina` the time until the first page was
// shown.
int abreLista(Connection& c, BuscaDeContrato busca, const QString& texto, int* contadas = nullptr,
              double* msPagina = nullptr) {
    QElapsedTimer t;
    t.start();
    Query q(c);
    qrv::ui::ModeloConsulta modelo(q);
    const CondicoesDaBusca condicao = CondicaoDeBusca(q, busca, texto);
    q.setSql(PaginaDeContratos(c.backend(), false, condicao));
    modelo.lePorPaginas(kLinhasPorPagina, ContagemDeContratos(false, condicao));
    q.open();
    modelo.atualiza();
    if (msPagina) *msPagina = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (modelo.contando()) {
        QEventLoop espera;
        QObject::connect(&modelo, &qrv::ui::ModeloConsulta::contou, &espera, &QEventLoop::quit);
        espera.exec();
    }
    if (contadas) *contadas = modelo.totalDeLinhas();
    return q.recordCount();
}

// The median of several openings of the list, after one to warm the caches.
bancos::Medida medeLista(Connection& c, BuscaDeContrato busca, const QString& texto) {
    bancos::Medida m;
    m.linhas = abreLista(c, busca, texto);
    std::vector<double> tempos;
    for (int r = 0; r < bancos::kExecucoes; ++r) {
        QElapsedTimer t;
        t.start();
        m.linhas = abreLista(c, busca, texto);
        tempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    m.ms = tempos[tempos.size() / 2];
    return m;
}

struct Busca {
    const char* nome;
    BuscaDeContrato busca;
    QString texto;
};
const Busca kBuscas[] = {{"Nome do Titular", BuscaDeContrato::NomeTitular, QStringLiteral("xambioá")},
                         {"Logradouro", BuscaDeContrato::Logradouro, QStringLiteral("rua xambioá")},
                         {"Bairro", BuscaDeContrato::Bairro, QStringLiteral("xambioá")}};
constexpr int kTiposDeBusca = static_cast<int>(std::size(kBuscas));

struct Medidas {
    bancos::Medida busca[kTiposDeBusca];
};

Medidas mede(Connection& c) {
    Medidas m;
    for (int i = 0; i < kTiposDeBusca; ++i)
        m.busca[i] = medeLista(c, kBuscas[i].busca, kBuscas[i].texto);
    return m;
}

// A search every contract matches, read as the window reads it: its time, the rows read and counted,
// and how far it raised the process's memory.
struct Ampla {
    double ms = 0, msPagina = 0;
    int lidas = 0, contadas = 0;
    double picoMb = 0;
};
Ampla buscaAmpla(Connection& c) {
    Ampla a;
    // The loads leave the heap with free memory of its own, which the search would take without
    // raising the resident size: it goes back to the system first, so the peak shows what the search
    // holds.
    malloc_trim(0);
    const long antes = bancos::memoriaKb("VmRSS:");
    bancos::limpaPicoDeMemoria();
    QElapsedTimer t;
    t.start();
    a.lidas = abreLista(c, BuscaDeContrato::Logradouro, QStringLiteral("rua"), &a.contadas, &a.msPagina);
    a.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    a.picoMb = static_cast<double>(bancos::memoriaKb("VmHWM:") - antes) / 1024.0;
    return a;
}

struct Resultado {
    QString backend;
    double cargaS = 0;
    Medidas pequeno, grande;
    Ampla ampla;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int pequeno = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int grande = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    std::vector<Resultado> resultados;
    try {
        bancos::NosDoisBancos(QStringLiteral("qrv_bench_contratos"), [&](Connection& c, Backend b) {
            Resultado r{b == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"), 0, {}, {}, {}};
            SchemaInstaller::install(c);
            QElapsedTimer t;
            t.start();
            carregaBase(c);
            carregaContratos(c, 1, pequeno, pequeno);
            r.pequeno = mede(c);
            carregaContratos(c, pequeno + 1, grande, pequeno);
            r.grande = mede(c);
            r.ampla = buscaAmpla(c);
            r.cargaS = static_cast<double>(t.elapsed()) / 1000.0;
            resultados.push_back(r);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Lista de contratos como a janela a lê (contagem exata e primeira página de %d), mediana de %d "
                "execuções; cada busca acha os mesmos %d contratos nos dois tamanhos\n",
                kLinhasPorPagina, bancos::kExecucoes, kRaros);
    std::printf("%-11s %-16s %18s %18s %8s %6s %11s\n", "banco", "busca",
                qUtf8Printable(QStringLiteral("%1 contr.(ms)").arg(pequeno)),
                qUtf8Printable(QStringLiteral("%1 contr.(ms)").arg(grande)), "razão", "meta", "linhas");
    bool ok = true;
    for (const Resultado& r : resultados) {
        for (int i = 0; i < kTiposDeBusca; ++i) {
            const bancos::Medida& p = r.pequeno.busca[i];
            const bancos::Medida& g = r.grande.busca[i];
            const double razao = g.ms / std::max(p.ms, 1e-3);
            const bool atinge = razao <= 2.0 && p.linhas == kRaros && g.linhas == kRaros;
            ok = ok && atinge;
            std::printf("%-11s %-16s %18.2f %18.2f %7.2fx %5s %5d/%-5d %s\n", qUtf8Printable(r.backend), kBuscas[i].nome,
                        p.ms, g.ms, razao, "<=2x", p.linhas, g.linhas, veredito(atinge));
        }
    }
    std::printf("\nBusca ampla (\"Logradouro\" pelo início \"rua\": todos os %d contratos)\n", grande);
    std::printf("%-11s %9s %12s %14s %12s %14s %18s\n", "banco", "carga(s)", "linhas(ms)", "contagem(ms)", "tempo(ms)",
                "lidas/contadas", "pico de memória");
    for (const Resultado& r : resultados)
        std::printf("%-11s %9.1f %11.1f %13.1f %12.1f %6d/%-7d %15.1f MB\n", qUtf8Printable(r.backend), r.cargaS,
                    r.ampla.msPagina, r.ampla.ms - r.ampla.msPagina, r.ampla.ms, r.ampla.lidas, r.ampla.contadas,
                    r.ampla.picoMb);
    return ok ? 0 : 2;
}
