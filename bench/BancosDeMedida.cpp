#include "BancosDeMedida.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/ModeloConsulta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <vector>

using namespace qrv::db;

namespace bancos {

bool NosDoisBancos(const QString& nome, const Medicao& mede) {
    QString erro;
    {
        QTemporaryDir pasta;
        Connection sqlite;
        if (!sqlite.open(ConnectionTarget::fromServidor(QString(), nome, pasta.path()), &erro)) throw DbError(erro);
        mede(sqlite, Backend::SQLite);
    }
    const QString servidor = qEnvironmentVariable("QRV_TEST_PGSERVIDOR");
    if (servidor.isEmpty()) return false;
    auto alvo = [&](const QString& database) {
        ConnectionTarget t = ConnectionTarget::fromServidor(servidor, database, QString());
        t.user = qEnvironmentVariable("QRV_DB_USUARIO");
        t.password = qEnvironmentVariable("QRV_DB_SENHA");
        return t;
    };
    const QString banco = QStringLiteral("%1_%2").arg(nome.toLower()).arg(QCoreApplication::applicationPid());
    Connection admin;
    if (!admin.open(alvo(QStringLiteral("postgres")), &erro)) throw DbError(erro);
    admin.execRaw(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(banco));
    try {
        Connection pg;
        if (!pg.open(alvo(banco), &erro)) throw DbError(erro);
        mede(pg, Backend::PostgreSQL);
    } catch (...) {
        admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
        throw;
    }
    admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
    return true;
}

namespace {

// Rows inicio..fim of one INSERT ... VALUES statement, their values bound as :c<row>_<column>.
void insereLote(Connection& c, const QString& cabecalho, int inicio, int fim, const std::function<QVariantList(int)>& valores) {
    Query q(c);
    QStringList linhas;
    for (int i = inicio; i <= fim; ++i) {
        const QVariantList v = valores(i);
        QStringList marcas;
        for (int k = 0; k < v.size(); ++k) {
            const QString n = QStringLiteral("c%1_%2").arg(i - inicio).arg(k);
            marcas << ':' + n;
            q.bind(n, v.at(k));
        }
        linhas << '(' + marcas.join(',') + ')';
    }
    q.setSql(cabecalho + linhas.join(','));
    q.exec();
}

// One timed run of a reading: it writes its statements untimed and returns the nanoseconds of what
// it times; the rows it read go to `linhas`.
using UmaVez = std::function<qint64(int& linhas)>;

// The time of a reading. One that answers in a few milliseconds is run again and again until the
// runs fill kLoteNs, and its time is their mean: one run of it measures the machine as much as the
// query (a search the server answers in 1.1 ms took from 1.1 to 2.6 ms alone, with what ran before
// it and how long the processor had been idle). One of 20 ms or more runs once.
constexpr qint64 kLoteNs = 20'000'000;

double roda(const UmaVez& umaVez, int& linhas) {
    int vezes = 0;
    qint64 ns = 0;
    do {
        ns += umaVez(linhas);
        ++vezes;
    } while (ns < kLoteNs);
    return static_cast<double>(ns) / 1e6 / vezes;
}

UmaVez consulta(Connection& c, const Preparo& prepara, const std::function<void(const Query&)>& aposLer = {}) {
    return [&c, &prepara, &aposLer](int& linhas) {
        Query q(c);
        prepara(q);
        QElapsedTimer t;
        t.start();
        q.open();
        if (aposLer) aposLer(q);
        const qint64 ns = t.nsecsElapsed();
        linhas = q.recordCount();
        return ns;
    };
}

// The statements of a reading run one after the other, each with its work on its rows; their times
// and rows added up.
UmaVez emSequencia(Connection& c, const std::vector<Leitura>& leituras) {
    return [&c, &leituras](int& linhas) {
        qint64 ns = 0;
        linhas = 0;
        for (const Leitura& l : leituras) {
            int lidas = 0;
            ns += consulta(c, l.prepara, l.aposLer)(lidas);
            linhas += lidas;
        }
        return ns;
    };
}

UmaVez porPaginas(Connection& c, const Paginada& busca) {
    return [&c, &busca](int& linhas) {
        Query q(c);
        qrv::ui::ModeloConsulta modelo(q);
        modelo.lePorPaginas(qrv::ui::ModeloConsulta::kLinhasPorPagina);
        busca.prepara(q);
        QElapsedTimer t;
        t.start();
        q.open();
        modelo.atualiza();
        const qint64 ns = t.nsecsElapsed();
        linhas = modelo.totalDeLinhas();
        return ns;
    };
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

void EmLotes(Connection& c, const QString& cabecalho, int de, int ate, const std::function<QVariantList(int)>& valores) {
    constexpr int kLote = 400;
    for (int inicio = de; inicio <= ate; inicio += kLote) insereLote(c, cabecalho, inicio, std::min(ate, inicio + kLote - 1), valores);
}

Medida mede(Connection& c, const Preparo& prepara, int vezes) {
    Medida m;
    const UmaVez umaVez = consulta(c, prepara);
    roda(umaVez, m.linhas);
    std::vector<double> tempos;
    for (int r = 0; r < vezes; ++r) tempos.push_back(roda(umaVez, m.linhas));
    m.ms = mediana(tempos);
    return m;
}

namespace {

Par emPar(const UmaVez& primeira, const UmaVez& segunda, int vezes) {
    Par p;
    roda(primeira, p.primeira.linhas);
    roda(segunda, p.segunda.linhas);
    std::vector<double> a, b;
    for (int r = 0; r < vezes; ++r) {
        if (r % 2 == 0) {
            a.push_back(roda(primeira, p.primeira.linhas));
            b.push_back(roda(segunda, p.segunda.linhas));
        } else {
            b.push_back(roda(segunda, p.segunda.linhas));
            a.push_back(roda(primeira, p.primeira.linhas));
        }
    }
    p.primeira.ms = mediana(a);
    p.segunda.ms = mediana(b);
    return p;
}

}  // namespace

// Both sides start from statements prepared afresh: a statement an earlier measure ran (the same
// text with other values) would bring the plan the server settled on for it to one side only.
Par medeEmPar(Connection& c, const Preparo& primeira, const Preparo& segunda, int vezes) {
    for (const Preparo* preparo : {&primeira, &segunda}) {
        Query q(c);
        (*preparo)(q);
        c.forgetPrepared(q.sql());
    }
    return emPar(consulta(c, primeira), consulta(c, segunda), vezes);
}

Par medeEmPar(Connection& c, const std::vector<Preparo>& primeira, const std::vector<Preparo>& segunda, int vezes) {
    return medeLeiturasEmPar(c, std::vector<Leitura>(primeira.begin(), primeira.end()), segunda, vezes);
}

Par medeLeiturasEmPar(Connection& c, const std::vector<Leitura>& primeira, const std::vector<Preparo>& segunda, int vezes) {
    const std::vector<Leitura> simples(segunda.begin(), segunda.end());
    for (const auto* lado : {&primeira, &simples})
        for (const Leitura& l : *lado) {
            Query q(c);
            l.prepara(q);
            c.forgetPrepared(q.sql());
        }
    return emPar(emSequencia(c, primeira), emSequencia(c, simples), vezes);
}

long memoriaKb(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(campo)) return linha.mid(static_cast<int>(std::strlen(campo))).trimmed().split(' ').value(0).toLong();
    return 0;
}

void limpaPicoDeMemoria() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

Par medeEmPar(Connection& c, const Preparo& primeira, const Paginada& segunda, int vezes) {
    {
        Query q(c);
        primeira(q);
        c.forgetPrepared(q.sql());
        Query pagina(c);
        segunda.prepara(pagina);
        c.forgetPrepared(pagina.sql());
    }
    return emPar(consulta(c, primeira), porPaginas(c, segunda), vezes);
}

}  // namespace bancos
