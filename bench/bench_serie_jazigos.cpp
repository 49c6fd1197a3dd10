// Benchmark: a series of 5,000 plots created through the series window ("Gerar": the checks, one
// transaction, SPIqrvJazigo3 per plot, progress), against inserting the same rows with one bare
// prepared statement in one transaction. Runs on the embedded SQLite database and, when
// QRV_TEST_PGSERVIDOR names a PostgreSQL server as the tests take it ("host:port" or "socket
// folder:port"; account in QRV_DB_USUARIO / QRV_DB_SENHA), on a database created there for the run; prints both times and
// their ratio side by side (the window's path should cost at most twice the bare inserts).
#include "Metas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "platform/core/HeapPolicy.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "registers/ufrmCadGavetaVerticalMultiplos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// With 5 rounds the sample of each side is odd, so `mediana` picks a true middle value.
constexpr int kJazigos = 5000;
constexpr int kRodadas = 5;
constexpr double kMeta = 2.0;

// Messages are answered at once; the last one is kept to check the series went through.
class DialogosDaMedicao : public qrv::ui::Dialogos {
public:
    // Returns without waiting for a person, so the timed click is not held up; the kept text is
    // what `pelaJanela` compares once the click is over.
    qrv::ui::Resposta mensagem(const QString&, const QString& texto, qrv::ui::Icone, qrv::ui::Botoes) override {
        ultima = texto;
        return qrv::ui::Resposta::Ok;
    }
    int executaModal(QDialog&) override { return qrv::ui::mrCancel; }
    QString ultima;
};

// Runs one statement on the shared connection and returns the first column of its first row. An
// INSERT with RETURNING fits as well, which is how the new keys come back. `DM` must be set and
// connected first.
int valor(const QString& sql, const QVariantMap& params = {}) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql);
    q.bind(params);
    q.open();
    return q.value(0).toInt();
}

// Keys shared by every round on one database; only the block changes from one measurement to the
// next.
struct Estrutura {
    int idLocal = 0, idSetor = 0, idTipo = 0;
};

// The order follows the keys: the place needs the branch's and the sector needs the place's. The
// type depends on none of them.
Estrutura criaEstrutura() {
    Estrutura e;
    const int filial = valor("INSERT INTO tbgFilial (nmFilial, flDesativada, idRamoDeAtividade) VALUES ('MEDIÇÃO', 0, 2) "
                             "RETURNING idFilial");
    e.idLocal = valor("INSERT INTO qrvLocal (nmLocal, idFilial, flHorizontal) VALUES ('CAMPO DA MEDIÇÃO', :f, 1) RETURNING idLocal",
                      {{"f", filial}});
    e.idSetor = valor("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, '1') RETURNING idSetor", {{"l", e.idLocal}});
    e.idTipo = valor("INSERT INTO qrvTipoJazigo (nmTipoJazigo, flHorizontal) VALUES ('SIMPLES', 1) RETURNING idTipoJazigo");
    return e;
}

// Each measurement gets a new block, so the codes 1 to 5000 can repeat across rounds and the count
// in `pelaJanela` sees only the rows of its own round.
int novaQuadra(const Estrutura& e, const QString& codigo) {
    return valor("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, :c) RETURNING idQuadra",
                 {{"s", e.idSetor}, {"c", codigo}});
}

// Finds a control by its object name and throws when it is absent, so a renamed control ends the
// run with a message naming it instead of a null pointer being used.
template <class T>
T* controle(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(QLatin1String(nome));
    if (!c) throw std::runtime_error(std::string("controle ausente: ") + nome);
    return c;
}

// The series through the window: place and type chosen, sector and block picked, "Gerar" clicked.
double pelaJanela(const Estrutura& e, int idQuadra, DialogosDaMedicao& dialogos) {
    TfrmCadGavetaVerticalMultiplos janela;
    janela.show();
    auto* locais = controle<QComboBox>(janela, "cmbLocal");
    // Selected by the key held as item data, not by text or position.
    locais->setCurrentIndex(locais->findData(e.idLocal));
    auto* tipos = controle<QComboBox>(janela, "cbbTipo");
    tipos->setCurrentIndex(tipos->findData(e.idTipo));
    janela.idSetor = e.idSetor;
    janela.idQuadra = idQuadra;
    controle<QLineEdit>(janela, "edtGavetaDe")->setText(QStringLiteral("1"));
    controle<QLineEdit>(janela, "edtGavetaAte")->setText(QString::number(kJazigos));
    // The clock starts only when the window is built and filled, so the figure covers the click
    // alone.
    QElapsedTimer t;
    t.start();
    // `click()` runs directly connected slots before it returns, so the time read next includes
    // their work.
    controle<QAbstractButton>(janela, "btnGerar")->click();
    const double ms = t.nsecsElapsed() / 1e6;
    // Checked after the clock is read. The message alone would not do, since `ultima` keeps its
    // text from the round before; the count shows that this block really received its 5,000 rows.
    if (dialogos.ultima != QLatin1String("Registro Salvos com Sucesso") ||
        valor("SELECT COUNT(*) FROM qrvJazigo WHERE idQuadra = :q", {{"q", idQuadra}}) != kJazigos)
        throw std::runtime_error("a série não foi gravada: " + dialogos.ultima.toStdString());
    return ms;
}

// The same rows with one prepared statement in one transaction.
double direto(const Estrutura& e, int idQuadra) {
    qrv::db::Connection& con = DM->ADOConnection1;
    QElapsedTimer t;
    t.start();
    // Opened after the clock starts and committed before it is read, so the cost of the
    // transaction counts here as it does in the window's path.
    qrv::db::Transaction transacao(con);
    QSqlQuery q(con.database());
    // Prepared once, outside the loop; each pass only binds new values and executes.
    if (!q.prepare(QStringLiteral("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, flVertical) "
                                  "VALUES (?, ?, ?, ?, ?, 0)")))
        throw std::runtime_error(q.lastError().text().toStdString());
    for (int n = 1; n <= kJazigos; ++n) {
        q.bindValue(0, QString::number(n));
        q.bindValue(1, e.idTipo);
        q.bindValue(2, e.idLocal);
        q.bindValue(3, e.idSetor);
        q.bindValue(4, idQuadra);
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
    // Ends the statement's active state before the commit.
    q.finish();
    transacao.commit();
    return t.nsecsElapsed() / 1e6;
}

// Median milliseconds of the two paths on one database; `main` divides the first by the second.
struct Medida {
    double janela = 0, direto = 0;
};

// Takes a copy, so sorting leaves the caller's rounds in order. `v` must not be empty. For 900,
// 4000, 950, 1100 and 1000 the sorted middle, index 2, is 1000: the slow round of 4000 does not
// pull the result.
double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the rounds on a database named by `servidor` / `database` (working folder `pasta`).
Medida mede(const QString& servidor, const QString& database, const QString& pasta) {
    DialogosDaMedicao dialogos;
    qrv::ui::defineDialogos(&dialogos);
    TDM dm;
    DM = &dm;
    TLocal local;
    objLocal = &local;
    local.Servidor = servidor;
    local.DataBase = database;
    local.PastaTemporaria = pasta + '/';
    QString erro;
    if (!local.ConectaBD(erro)) throw std::runtime_error("sem conexão: " + erro.toStdString());
    // Created once and before any clock runs, so none of it is measured.
    const Estrutura e = criaEstrutura();
    std::vector<double> janela, diretos;
    // In turns, whichever goes first alternating: both meet the same table and the same machine.
    for (int r = 0; r < kRodadas; ++r) {
        // The block is inserted while the arguments are evaluated, before the function called
        // starts its clock.
        const auto pelaJanelaNaRodada = [&] { janela.push_back(pelaJanela(e, novaQuadra(e, QStringLiteral("J%1").arg(r)), dialogos)); };
        const auto diretoNaRodada = [&] { diretos.push_back(direto(e, novaQuadra(e, QStringLiteral("D%1").arg(r)))); };
        // Rounds 0, 2 and 4 start with the window, 1 and 3 with the bare inserts.
        if (r % 2 == 0) {
            pelaJanelaNaRodada();
            diretoNaRodada();
        } else {
            diretoNaRodada();
            pelaJanelaNaRodada();
        }
    }
    // Closed while `DM` still points at the module. The global pointers are then cleared because
    // what they point at ends with this function, and `main` may call it again for PostgreSQL.
    DM->ADOConnection1.close();
    objLocal = nullptr;
    DM = nullptr;
    qrv::ui::defineDialogos(nullptr);
    return {mediana(janela), mediana(diretos)};
}

// Connects to the `postgres` database because PostgreSQL cannot drop the database the session
// itself is using.
void administra(const QString& servidor, const QString& sql) {
    qrv::db::ConnectionTarget alvo = qrv::db::ConnectionTarget::fromServidor(servidor, QStringLiteral("postgres"), QString());
    alvo.user = qEnvironmentVariable("QRV_DB_USUARIO");
    alvo.password = qEnvironmentVariable("QRV_DB_SENHA");
    qrv::db::Connection admin;
    QString erro;
    if (!admin.open(alvo, &erro)) throw std::runtime_error("PostgreSQL indisponível: " + erro.toStdString());
    admin.execRaw(sql);
}

}  // namespace

int main(int argc, char** argv) {
    qrv::keepFreedHeapForReuse();  // both sides run under the heap policy the program starts with
    qrv::keepLocalTimeZoneLoaded();
    // Set before QApplication is built, which is when Qt picks its platform plugin; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dados;
    qputenv("XDG_DATA_HOME", dados.path().toUtf8());
    QApplication app(argc, argv);
    try {
        QTemporaryDir pasta;
        const Medida sqlite = mede(QStringLiteral("embutido"), QStringLiteral("dbCorporativo"), pasta.path());
        std::optional<Medida> pg;
        const QString servidorPg = qEnvironmentVariable("QRV_TEST_PGSERVIDOR");
        if (!servidorPg.isEmpty()) {
            // The process id keeps the names of simultaneous runs apart: process 4321 uses
            // qrv_bench_4321.
            const QString banco = QStringLiteral("qrv_bench_%1").arg(QCoreApplication::applicationPid());
            // PostgreSQL accepts an encoding other than the template's only when copying
            // template0.
            administra(servidorPg, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(banco));
            try {
                pg = mede(servidorPg, banco, pasta.path());
            } catch (...) {
                // FORCE ends sessions still connected to the database, which would otherwise block
                // the drop; the error then goes on to the outer handler.
                administra(servidorPg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
                throw;
            }
            administra(servidorPg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
        }
        // The member pointer chooses which time to print. The dash is padded to 13, the width of
        // ten digits plus " ms".
        auto coluna = [&](double Medida::*campo, const std::optional<Medida>& m) {
            return m ? QString::asprintf("%10.1f ms", (*m).*campo) : QStringLiteral("%1").arg("-", 13);
        };
        auto razao = [](const std::optional<Medida>& m) {
            return m ? QString::asprintf("%11.2fx", m->janela / m->direto) : QStringLiteral("%1").arg("-", 12);
        };
        std::printf("Série de %d jazigos (mediana de %d rodadas alternadas) SQLite  PostgreSQL\n", kJazigos, kRodadas);
        std::printf("  pela janela (\"Gerar\", SPIqrvJazigo3)  %s  %s\n", qPrintable(coluna(&Medida::janela, sqlite)),
                    qPrintable(coluna(&Medida::janela, pg)));
        std::printf("  INSERT preparado, uma transação       %s  %s\n", qPrintable(coluna(&Medida::direto, sqlite)),
                    qPrintable(coluna(&Medida::direto, pg)));
        // A database that was not measured does not count against the goal. With bare inserts at
        // 1000 ms, the window passes up to 2000 ms.
        const bool dentro = sqlite.janela <= kMeta * sqlite.direto && (!pg || pg->janela <= kMeta * pg->direto);
        std::printf("  razão (meta: até 2,00x)                %s   %s %s\n", qPrintable(razao(sqlite)), qPrintable(razao(pg)),
                    veredito(dentro));
        if (!pg) std::printf("  (PostgreSQL não medido: defina QRV_TEST_PGSERVIDOR)\n");
        // Exit status 0 means within the goal, 2 beyond it, and 1 is left for errors.
        return dentro ? 0 : 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
}
