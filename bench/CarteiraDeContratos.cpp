/*
 * Fills an installed schema with a made-up portfolio of cemetery contracts, sales, invoices and
 * payments, sized by the number of contracts. Values are derived by arithmetic from the row keys,
 * so the same count gives the same portfolio and one statement can compute the keys another one
 * wrote. Small bench_ tables of numbers, dates and names are sent first; most of the rest is then
 * generated inside the database by INSERT ... SELECT over them. The order matters: the
 * installments decide who paid what, and the agreements, negotiations, waivers and payments are
 * read back from those invoices. Loading runs in one transaction, and a separate hash of the
 * loader's version and the schema files tells whether a kept portfolio is still current.
 */
#include "CarteiraDeContratos.h"

#include "BancosDeMedida.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <initializer_list>
#include <utility>

using namespace qrv::db;

namespace bancos {

namespace {

// Raised whenever the data below change, so that a portfolio kept from an earlier run is made anew.
constexpr int kVersaoDoCarregador = 2;

// Offsets for Chaves::usuario, in the order of the `usuarios` list in carregaCadastros, whose
// entry 0 is the operator. With 1000 contracts the operator is person 1001 and these three are
// 1002, 1003 and 1004.
constexpr int kBaixaBoleto = 1, kBaixaDebito = 2, kBaixaRecorrencia = 3;  // after the operator
// Equal to the length of the `usuarios` list: a longer list would take over the first cashiers'
// keys.
constexpr int kPrimeiroCaixa = 4;                                          // 20 cashiers from here
// Two per branch; caixaDe counts on exactly two when it picks between them with % 2.
constexpr int kCaixas = 2 * kFiliaisDaCarteira;
constexpr int kCobradores = 5;  // persons after the users
// The loads pick days with key * 37 or key * 53 modulo this number. Neither factor shares a
// divisor with 7000, so 7000 consecutive keys meet every day once before one repeats. The last
// day, number 6999, is 1 March 2024.
constexpr int kDias = 7000;     // plot acquisitions and sales from 2005 on, one day each
const QDate kPrimeiroDia(2005, 1, 1);

// 18 first names and, below, 23 surnames. A holder's pair repeats only after 18 * 23 = 414 keys,
// and the key at the end of the name keeps even those apart.
const QStringList kPrenomes{"Ana", "João", "Maria", "José", "Antônio", "Francisca", "Luís", "Márcia", "Sebastião",
                            "Conceição", "Paulo", "Lúcia", "Carlos", "Helena", "Álvaro", "Inês", "Raimundo", "Célia"};
const QStringList kSobrenomes{"da Silva", "dos Santos", "de Oliveira", "de Souza", "Rodrigues", "Ferreira", "Alves",
                              "Pereira", "Lima", "Gomes", "Ribeiro", "Carvalho", "de Araújo", "Martins", "Rocha",
                              "Barbosa", "Cardoso", "Moreira", "Mendes", "Freitas", "Castro", "Pinto", "Monteiro"};

// The keys of the people who are no holders: the operator, the writing-off users and the collectors.
struct Chaves {
    // Holders and contracts both use the keys 1 to this number, so all the other persons are
    // numbered from the next one on.
    int contratos;
    int operador() const { return contratos + 1; }
    int usuario(int deslocamento) const { return operador() + deslocamento; }
    // Follows the operator, the three channel users and the 20 cashiers: with 1000 contracts the
    // first collector is 1001 + 4 + 20 = 1025.
    int cobrador(int k) const { return operador() + kPrimeiroCaixa + kCaixas + k; }
    int vendas() const { return VendasDaCarteira(contratos); }
    // The invoices: the installments first, then the sales', then the negotiations' new ones.
    int ultimaParcela() const { return contratos * kParcelasDaCarteira; }
    // A base is the last key before its block, so the block's first invoice is base + 1. The later
    // loads tell sales and negotiation invoices from installments only by these limits.
    int baseDasVendas() const { return ultimaParcela(); }
    // Twelve invoices per sale: with 48000 installments and 100 sales this is 49200, and the
    // negotiation of contract 19 gets invoice 49219.
    int baseDasNegociacoes() const { return baseDasVendas() + vendas() * 12; }
};

// `sql` with {0}, {1}... replaced by the values: numbers and fragments of this code, never typed text.
QString monta(QString sql, std::initializer_list<QVariant> valores) {
    // Values go in one after the other and at every place their marker occurs, so a marker can be
    // repeated in the text. A value that itself holds a higher-numbered marker would have it
    // replaced in turn.
    int i = 0;
    for (const QVariant& v : valores) sql.replace(QLatin1Char('{') + QString::number(i++) + QLatin1Char('}'), v.toString());
    return sql;
}

// A moment of bench_momento, as a value of a select list (a value bound there would be text to
// PostgreSQL, not a date-time).
QString momento(const char* nome) { return QStringLiteral("(SELECT BM.dt FROM bench_momento BM WHERE BM.nome = '%1')").arg(QLatin1String(nome)); }

void executa(Connection& c, const QString& sql) {
    Query q(c);
    q.setSql(sql);
    q.exec();
}

// Turns the schema files' own markers, such as {{DATETIME}}, into the column type of the database
// at hand, so the helper tables hold dates in the same form as the real ones.
QString sqlDe(Connection& c, const char* sql) { return SchemaInstaller::translate(QString::fromUtf8(sql), c.backend()); }

// The numbers 1..contratos, the due dates and pay moments of every month and day of the month, the
// days of the acquisitions and the names: the tables every INSERT ... SELECT below reads.
void carregaAuxiliares(Connection& c, int contratos) {
    // The key of bench_venc starts with the day because the loads fix a contract's due day and
    // then take all its months, or a range of them.
    for (const char* sql : {"CREATE TABLE bench_mil (n INTEGER PRIMARY KEY)", "CREATE TABLE bench_n (n INTEGER PRIMARY KEY)",
                            "CREATE TABLE bench_venc (k INTEGER NOT NULL, dia INTEGER NOT NULL, cdReferencia VARCHAR(7), "
                            "dtVencimento {{DATETIME}}, dtPagoEmDia {{DATETIME}}, dtPagoAtrasado {{DATETIME}}, PRIMARY KEY (dia, k))",
                            "CREATE TABLE bench_dia (d INTEGER PRIMARY KEY, dtDia {{DATETIME}}, dtDiaMais30 {{DATETIME}})",
                            "CREATE TABLE bench_momento (nome VARCHAR(30) PRIMARY KEY, dt {{DATETIME}})",
                            "CREATE TABLE bench_prenome (i INTEGER PRIMARY KEY, nome VARCHAR(30))",
                            "CREATE TABLE bench_sobrenome (i INTEGER PRIMARY KEY, nome VARCHAR(30))"})
        c.execRaw(sqlDe(c, sql));
    // Only a thousand numbers are sent as bound values; the rest are made by the database from
    // these.
    EmLotes(c, QStringLiteral("INSERT INTO bench_mil (n) VALUES "), 1, 1000, [](int i) { return QVariantList{i}; });
    // Joining the thousand with itself counts up to `contratos`: A = 3 and B = 7 give 2007. It
    // ends at 1,000,000, so a portfolio must not be larger than that.
    executa(c, monta(QStringLiteral("INSERT INTO bench_n (n) SELECT (A.n - 1) * 1000 + B.n FROM bench_mil A, bench_mil B "
                              "WHERE (A.n - 1) * 1000 + B.n <= {0}"), {contratos}));
    // Month k = 36 is therefore the current month, lower ones are past and higher ones lie ahead.
    // The rules on who has paid, in carregaParcelas and carregaVendas, are written against these
    // numbers.
    const QDate primeiroMes = QDate(kAgoraDaCarteira.date().year(), kAgoraDaCarteira.date().month(), 1).addMonths(-36);
    EmLotes(c, QStringLiteral("INSERT INTO bench_venc (k, dia, cdReferencia, dtVencimento, dtPagoEmDia, dtPagoAtrasado) VALUES "), 0,
            kParcelasDaCarteira * 28 - 1, [&](int i) {
                // 28 days for each month, so that every day exists in February too. Row i = 870 is
                // month 31, day 3.
                const int k = i / 28, dia = 1 + i % 28;
                const QDate mes = primeiroMes.addMonths(k);
                const QDateTime venc(QDate(mes.year(), mes.month(), dia), QTime(0, 0));
                // Paid on time means the day before, between 9:00 and 16:00; paid late means
                // twelve days after, at 15:30. An installment due on the 3rd is paid on the 2nd at
                // 12:00 or on the 15th.
                return QVariantList{k, dia, mes.toString(QStringLiteral("MM/yyyy")), venc,
                                    venc.addDays(-1).addSecs(3600 * (9 + dia % 8)), venc.addDays(12).addSecs(15 * 3600 + 1800)};
            });
    EmLotes(c, QStringLiteral("INSERT INTO bench_dia (d, dtDia, dtDiaMais30) VALUES "), 0, kDias - 1, [](int d) {
        // The hour goes from 8 to 17 with the day number, so acquisitions and sales do not all
        // carry midnight.
        const QDateTime dia(kPrimeiroDia.addDays(d), QTime(8 + d % 10, 0));
        return QVariantList{d, dia, dia.addDays(30)};
    });
    // The two notes move with the portfolio's date, but the agreement and negotiation dates are
    // fixed in 2024. If kAgoraDaCarteira changes, these must be moved by hand to stay in step with
    // the months.
    const QList<QPair<QString, QDateTime>> momentos{
        {QStringLiteral("nota1"), kAgoraDaCarteira.addDays(-40)},
        {QStringLiteral("nota2"), kAgoraDaCarteira.addDays(-10)},
        {QStringLiteral("acordo"), QDateTime(QDate(2024, 5, 10), QTime(11, 0))},
        {QStringLiteral("vencimentoDoAcordo"), QDateTime(QDate(2024, 7, 10), QTime(0, 0))},
        {QStringLiteral("negociacao"), QDateTime(QDate(2024, 5, 20), QTime(0, 0))},
        {QStringLiteral("pagoNaNegociacao"), QDateTime(QDate(2024, 5, 20), QTime(14, 30))}};
    EmLotes(c, QStringLiteral("INSERT INTO bench_momento (nome, dt) VALUES "), 0, static_cast<int>(momentos.size()) - 1,
            [&](int i) { return QVariantList{momentos.at(i).first, momentos.at(i).second}; });
    // Numbered from 0, because the holders find their names with a remainder, which can be 0.
    EmLotes(c, QStringLiteral("INSERT INTO bench_prenome (i, nome) VALUES "), 0, static_cast<int>(kPrenomes.size()) - 1,
            [](int i) { return QVariantList{i, kPrenomes.at(i)}; });
    EmLotes(c, QStringLiteral("INSERT INTO bench_sobrenome (i, nome) VALUES "), 0, static_cast<int>(kSobrenomes.size()) - 1,
            [](int i) { return QVariantList{i, kSobrenomes.at(i)}; });
}

// Must list the same tables as carregaAuxiliares: they are ordinary tables, and one forgotten here
// would stay in the database and make a later CREATE TABLE fail.
void removeAuxiliares(Connection& c) {
    for (const char* t : {"bench_mil", "bench_n", "bench_venc", "bench_dia", "bench_momento", "bench_prenome", "bench_sobrenome"})
        c.execRaw(QStringLiteral("DROP TABLE ") + QLatin1String(t));
}

// Branches, administrative branches, company, places, plans, statuses, items, the users and the
// collectors: the rows every report joins.
void carregaCadastros(Connection& c, const Chaves& ch, int ruas) {
    // The row is expected to exist already; with none, this changes nothing.
    c.execRaw(QStringLiteral("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2"));
    // Later statements name these rows by number: status 1 or 2, delinquency status 2 or 3, plans
    // 1 to 3 and 46, services, event types and items 1 to 3. A key changed here has to be changed
    // there too.
    for (const char* sql : {
             "INSERT INTO tbgEmpresa (idEmpresa, nmRazaoSocial, nmFantasia) VALUES (1, 'Quorvanel Administradora Ltda', 'Quorvanel')",
             "INSERT INTO tbgFilialAdministrativa (idFilialAdministrativa, nmFilialAdministrativa, idEmpresa) VALUES "
             "(1, 'REGIONAL LESTE', 1), (2, 'REGIONAL OESTE', 1)",
             "INSERT INTO tbgEstado (idEstado, sgEstado, nmEstado) VALUES (1, 'CE', 'Ceará')",
             "INSERT INTO tbgCidade (idCidade, nmCidade, idEstado) VALUES (1, 'Fortaleza', 1), (2, 'Caucaia', 1), (3, 'Maracanaú', 1)",
             "INSERT INTO qrvStatus (idStatus, nmStatus, flAtivo) VALUES (1, 'Ativo', 1), (2, 'Suspenso', 0)",
             "INSERT INTO cntStatusAdimplencia (idStatusAdimplencia, nmStatusAdimplencia, nnOrdem) VALUES "
             "(2, 'Em dia', 1), (3, 'Inadimplente', 2)",
             "INSERT INTO qrvPlanoManutencao (idPlanoManutencao, nmPlanoManutencao, vlParcela) VALUES "
             "(1, 'Plano Bronze', 85.50), (2, 'Plano Prata', 110.00), (3, 'Plano Ouro', 145.90), (46, 'Serviço Total', 0)",
             "INSERT INTO cntServico (idServico, nmServico, dsServico, flQuorvanel) VALUES "
             "(1, 'TOTAL BRONZE', 'Total Bronze', 1), (2, 'TOTAL PRATA', 'Total Prata', 1), (3, 'TOTAL OURO', 'Total Ouro', 1)",
             "INSERT INTO qrvLocal (idLocal, nmLocal, idFilial, flHorizontal) VALUES (1, 'CEMITÉRIO PARQUE DA SAUDADE', 1, 1)",
             "INSERT INTO qrvTipoJazigo (idTipoJazigo, nmTipoJazigo, qtGavetas, flHorizontal) VALUES (1, 'Horizontal', 3, 1)",
             "INSERT INTO qrvTipoEvento (idTipoEvento, nmTipoEvento, flOcupaGaveta) VALUES (1, 'Sepultamento', 1), (2, 'Exumação', 0)",
             "INSERT INTO qrvTipoItem (idTipoItem, nmTipoItem) VALUES (1, 'Jazigo')",
             "INSERT INTO qrvItem (idItem, nmItem, idTipoItem, flJazigo, vlItem) VALUES "
             "(1, 'JAZIGO HORIZONTAL', 1, 1, 3000), (2, 'GAVETA VERTICAL', 1, 1, 2500), (3, 'LÁPIDE', 1, 0, 400)"})
        c.execRaw(QString::fromUtf8(sql));
    // The three write-off users are named here before their own rows exist, since those users in
    // turn need a branch. Both sides take the keys from Chaves, so they agree.
    executa(c, monta(QStringLiteral("INSERT INTO tbgFilial (idFilial, nmFilial, idEmpresa, idFilialAdministrativa, idRamoDeAtividade, "
                              "idUsuarioBaixaBoleto, idUsuarioBaixaDebito, idUsuarioBaixaRecorrencia) "
                              "SELECT N.n, 'CEMITÉRIO ' || N.n, 1, 1 + N.n % 2, 2, {0}, {1}, {2} FROM bench_n N WHERE N.n <= {3}"), {ch.usuario(kBaixaBoleto), ch.usuario(kBaixaDebito), ch.usuario(kBaixaRecorrencia), kFiliaisDaCarteira}));
    executa(c, QStringLiteral("INSERT INTO tbgBairro (idBairro, nmBairro, idCidade) SELECT N.n, 'Bairro ' || N.n, 1 + N.n % 3 "
                              "FROM bench_n N WHERE N.n <= 60"));
    // The number at the end keeps street names apart when surnames repeat: street 5 is "Rua
    // Ferreira 5", and street 28 has the same surname.
    executa(c, monta(QStringLiteral("INSERT INTO tbgLogradouro (idLogradouro, nmLogradouro, idBairro, cdCEP) "
                              "SELECT N.n, 'Rua ' || S.nome || ' ' || N.n, 1 + N.n % 60, '60000-000' FROM bench_n N "
                              "JOIN bench_sobrenome S ON S.i = N.n % {0} WHERE N.n <= {1}"), {kSobrenomes.size(), ruas}));
    executa(c, QStringLiteral("INSERT INTO qrvJazigoSetor (idSetor, idLocal, cdSetor) SELECT N.n, 1, 'S' || N.n FROM bench_n N WHERE N.n <= 20"));
    // Ten blocks per sector: block 25 belongs to sector 1 + 24 / 10 = 3. The plots in
    // carregaContratos work out their sector the same way, so a plot's sector and its block's
    // sector match.
    executa(c, QStringLiteral("INSERT INTO qrvJazigoQuadra (idQuadra, idSetor, cdQuadra) SELECT N.n, 1 + (N.n - 1) / 10, 'Q' || N.n "
                              "FROM bench_n N WHERE N.n <= 200"));

    // The operator, the three channel users, two cashiers per branch, then the collectors.
    const QStringList usuarios{QStringLiteral("Operadora do Relatório|operador"), QStringLiteral("Baixa Bancária|baixa.boleto"),
                               QStringLiteral("Baixa Débito Automático|baixa.debito"),
                               QStringLiteral("Baixa Recorrência|baixa.recorrencia")};
    // One unbroken run of keys from the operator to the last collector, so the kind of person
    // follows from the distance k to the operator: below 4 a named user, below 24 a cashier, from
    // there on a collector. Each `usuarios` entry holds the name and the login, split at the bar.
    EmLotes(c, QStringLiteral("INSERT INTO tbgPessoa (idPessoa, nmPessoa, flPessoaFisica) VALUES "), ch.operador(),
            ch.cobrador(kCobradores - 1), [&](int id) {
                const int k = id - ch.operador();
                if (k < usuarios.size()) return QVariantList{id, usuarios.at(k).section('|', 0, 0), 1};
                if (k < kPrimeiroCaixa + kCaixas) return QVariantList{id, QStringLiteral("Caixa %1 ").arg(k - kPrimeiroCaixa + 1) + kPrenomes.at(k % kPrenomes.size()), 1};
                return QVariantList{id, QStringLiteral("Cobrador ") + kPrenomes.at(k % kPrenomes.size()) + ' ' + kSobrenomes.at(k % kSobrenomes.size()), 1};
            });
    // Stops at the last cashier: the collectors are persons without a login.
    EmLotes(c, QStringLiteral("INSERT INTO segUsuario (idPessoa, nmLogin, idFilial) VALUES "), ch.operador(),
            ch.usuario(kPrimeiroCaixa + kCaixas - 1), [&](int id) {
                const int k = id - ch.operador();
                if (k < usuarios.size()) return QVariantList{id, usuarios.at(k).section('|', 1, 1), 1};
                const int caixa = k - kPrimeiroCaixa;
                // Cashiers 0 to 9 get branches 1 to 10, and 10 to 19 get them again. caixaDe
                // depends on this layout to find a cashier of the right branch.
                return QVariantList{id, QStringLiteral("caixa%1").arg(caixa + 1, 2, 10, QLatin1Char('0')), 1 + caixa % kFiliaisDaCarteira};
            });
    // Gives the operator a visibility row for every branch of the portfolio.
    executa(c, monta(QStringLiteral("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) SELECT {0}, N.n FROM bench_n N WHERE N.n <= {1}"), {ch.operador(), kFiliaisDaCarteira}));
}

// A cashier of the branch of the contract or sale key `k` (1 + k % 10), one of its two by the key's tens.
QString caixaDe(const Chaves& ch, const QString& k) {
    // Key 37 with 10 branches gives 7 + 10 * (3 % 2) = 17, a cashier of branch 1 + 17 % 10 = 8,
    // which is also 1 + 37 % 10. `k` is SQL pasted in three places, so it must be a plain column
    // or stand in parentheses; the result is an open sum and needs parentheses inside a larger
    // expression.
    return monta(QStringLiteral("{0} + {1} % {2} + {2} * (({1} / {2}) % 2)"), {ch.usuario(kPrimeiroCaixa), k, kFiliaisDaCarteira});
}

// Holders, contracts with their plots, plan contracts, events and notes.
void carregaContratos(Connection& c, const Chaves& ch, int ruas) {
    const int n = ch.contratos;
    // Holder 100 is "Paulo Ferreira 100": first name 100 % 18 = 10, surname (100 / 18) % 23 = 5.
    // The large constants added to the phone numbers keep their length fixed: holder 42 gets (85)
    // 31000042 and 85910000042.
    executa(c, monta(QStringLiteral("INSERT INTO tbgPessoa (idPessoa, nmPessoa, nmPessoaOrdem, flPessoaFisica, cdTelefones, cdFoneSMS) "
                              "SELECT N.n, P.nome || ' ' || S.nome || ' ' || N.n, LOWER(P.nome || ' ' || S.nome || ' ' || N.n), 1, "
                              "'(85) 3' || (1000000 + N.n % 8999999), '859' || (10000000 + N.n % 89999999) FROM bench_n N "
                              "JOIN bench_prenome P ON P.i = N.n % {0} JOIN bench_sobrenome S ON S.i = (N.n / {0}) % {1} WHERE N.n <= {2}"), {kPrenomes.size(), kSobrenomes.size(), n}));
    // Every third contract also has a plan contract, under the same key. It is written first
    // because the cemetery contract points to it in idContratoPlano.
    executa(c, monta(QStringLiteral("INSERT INTO cntContrato (idContrato, cdContrato, idPessoa, idFilial, idStatus) "
                              "SELECT N.n, 500000 + N.n, N.n, 1 + N.n % {0}, 1 FROM bench_n N WHERE N.n <= {1} AND N.n % 3 = 0"), {kFiliaisDaCarteira, n}));
    // Dividing by 3 before the remainder is needed, since N.n % 3 is 0 for all these contracts: 3,
    // 6 and 9 get services 2, 3 and 1.
    executa(c, monta(QStringLiteral("INSERT INTO cntServicoContrato (idContrato, idServico) SELECT N.n, 1 + (N.n / 3) % 3 FROM bench_n N "
                              "WHERE N.n <= {0} AND N.n % 3 = 0"), {n}));
    // Each attribute has its own remainder, so the traits mix. Contract 45 has a plot (45 % 10 =
    // 5), a plan contract, maintenance plan 46 (45 % 30 = 15), due day 18 and delinquency status 2
    // (45 % 20 = 5). The due day 1 + N.n % 28 and the classes of N.n % 20 are repeated in
    // carregaParcelas and must stay the same there, or the status would contradict the invoices.
    executa(c, monta(QStringLiteral(
                   "INSERT INTO qrvContrato (idContrato, cdContrato, idLocal, idJazigo, idContratoPlano, idStatus, idPessoa, idLogradouro, "
                   "nnEndereco, dsComplementoEndereco, dsPontoRefEndereco, idCobrador, dtAquisicaoJazigo, dtDefinicaoJazigo, "
                   "idPlanoManutencao, dtInicioManutencao, nnDiaVencimento, flViaBoleto, flDescontoEmFolha, idFilial, idStatusAdimplencia) "
                   "SELECT N.n, 100000 + N.n, 1, CASE WHEN N.n % 10 < 7 THEN N.n END, CASE WHEN N.n % 3 = 0 THEN N.n END, "
                   "CASE WHEN N.n % 25 = 0 THEN 2 ELSE 1 END, N.n, 1 + N.n % {0}, CAST(1 + N.n % 900 AS VARCHAR(5)), "
                   "CASE WHEN N.n % 4 = 0 THEN 'Casa ' || (1 + N.n % 9) END, CASE WHEN N.n % 6 = 0 THEN 'Próximo à praça' END, "
                   "CASE WHEN N.n % 5 = 0 THEN {1} + N.n % {2} END, D.dtDia, CASE WHEN N.n % 10 < 7 THEN D.dtDiaMais30 END, "
                   "CASE WHEN N.n % 30 = 15 THEN 46 ELSE 1 + N.n % 3 END, D.dtDia, 1 + N.n % 28, N.n % 2, "
                   "CASE WHEN N.n % 50 = 7 THEN 1 ELSE 0 END, 1 + N.n % {3}, CASE WHEN N.n % 20 <= 13 THEN 2 ELSE 3 END "
                   "FROM bench_n N JOIN bench_dia D ON D.d = (N.n * 37) % {4} WHERE N.n <= {5}"), {ruas, ch.cobrador(0), kCobradores, kFiliaisDaCarteira, kDias, n}));
    // The condition N.n % 10 < 7 is the one that filled idJazigo above, and plot and contract
    // share a key, so the two point at each other. Plot 225 lies in block 26 and sector 3.
    executa(c, monta(QStringLiteral("INSERT INTO qrvJazigo (idJazigo, cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, idContrato) "
                              "SELECT N.n, CAST(N.n AS VARCHAR(15)), 1, 1, 1 + (N.n % 200) / 10, 1 + N.n % 200, N.n FROM bench_n N "
                              "WHERE N.n <= {0} AND N.n % 10 < 7"), {n}));
    // Burials go to contracts ending in 3, all of which have a plot, and exhumations to every
    // fifth of those, so none comes without a burial. Contract 3 takes day rows 511 and 2111.
    executa(c, monta(QStringLiteral("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento) SELECT N.n, 1, D.dtDiaMais30 FROM bench_n N "
                              "JOIN bench_dia D ON D.d = (N.n * 37 + 400) % {0} WHERE N.n <= {1} AND N.n % 10 = 3 "
                              "UNION ALL SELECT N.n, 2, D.dtDiaMais30 FROM bench_n N JOIN bench_dia D ON D.d = (N.n * 37 + 2000) % {0} "
                              "WHERE N.n <= {1} AND N.n % 50 = 3"), {kDias, n}));
    // Two notes for every fifth contract, 40 and 10 days before the portfolio's date, so a report
    // that wants the latest one has to choose.
    executa(c, monta(QStringLiteral("INSERT INTO qrvMensagemContrato (idContrato, cdMSG, idUsuario, idTipoMensagem, dtRegistro) "
                              "SELECT N.n, 'Cliente contatado por telefone sobre as parcelas em aberto; promete pagar até o fim do mês.', "
                              "{0}, 2, {2} FROM bench_n N WHERE N.n <= {1} AND N.n % 5 = 0 "
                              "UNION ALL SELECT N.n, 'Nova ligação sem resposta.', {0}, 2, {3} FROM bench_n N WHERE N.n <= {1} AND N.n % 5 = 0"),
                     {ch.operador(), n, momento("nota1"), momento("nota2")}));
}

// The 48 installments of every contract in its four booklets, with their write-offs.
void carregaParcelas(Connection& c, const Chaves& ch) {
    const int n = ch.contratos;
    // Booklets of contract n have the keys 4n - 3 to 4n; contract 3 has 9 to 12. The link to the
    // invoices further down computes the same keys again.
    executa(c, monta(QStringLiteral("INSERT INTO qrvCarne (idCarne, idContrato, nnAnoCompetencia) SELECT (N.n - 1) * 4 + A.n, N.n, {0} + A.n "
                              "FROM bench_n N JOIN bench_mil A ON A.n <= 4 WHERE N.n <= {1}"), {kAgoraDaCarteira.date().year() - 4, n}));
    // Paying habits by class, N.n % 20. Classes 0 to 13 are up to date, with the current month 36
    // paid only if due by the 10th; 14 to 16 stopped after month 29; 17 and 18 after month 11; 19
    // never paid. Contract 34, class 14, owes months 30 to 36 besides those to come. The text uses
    // the aliases N and V and works only inside `linhas`.
    const QString pago = QStringLiteral(
        "CASE WHEN V.k >= 37 THEN 0 "
        "WHEN N.n % 20 <= 13 THEN CASE WHEN V.k <= 35 OR V.dia <= 10 THEN 1 ELSE 0 END "
        "WHEN N.n % 20 <= 16 THEN CASE WHEN V.k < 30 THEN 1 ELSE 0 END "
        "WHEN N.n % 20 <= 18 THEN CASE WHEN V.k < 12 THEN 1 ELSE 0 END ELSE 0 END");
    // Contract 2 in month 5 has invoice 48 + 5 + 1 = 54 and channel (0 + 2) % 10 = 2. Halving the
    // month gives months 0 and 1, 2 and 3 and so on the same channel, which carregaBaixas needs to
    // join two invoices in one payment. The 48 must equal kParcelasDaCarteira, from which the
    // later key blocks are counted.
    const QString linhas =
        QStringLiteral("SELECT (N.n - 1) * 48 + V.k + 1 AS idFatura, N.n AS i, V.k, V.cdReferencia, V.dtVencimento, V.dtPagoEmDia, "
                       "V.dtPagoAtrasado, N.n % 20 AS classe, (N.n / 10 + V.k / 2) % 10 AS canal, "
                       "CASE N.n % 3 WHEN 0 THEN 85.50 WHEN 1 THEN 110.00 ELSE 145.90 END AS valor, "
                       "CASE WHEN ((N.n - 1) * 48 + V.k + 1) % 97 = 0 THEN 1 ELSE 0 END AS dispensa, "
                       "CASE WHEN V.k <= 35 AND (N.n + V.k) % 6 = 0 THEN 1 ELSE 0 END AS atraso, ") +
        pago + monta(QStringLiteral(" AS pago FROM bench_n N JOIN bench_venc V ON V.dia = 1 + N.n % 28 WHERE N.n <= {0}"), {n});
    // Of ten channels, 0 to 3 are slips, 4 is direct debit, 5 recurrence and 6 to 9 the counter.
    // The waiver is tested before the channel, so a waived invoice is always a cashier's, whatever
    // its channel.
    const QString quem = monta(QStringLiteral("CASE WHEN X.pago = 0 THEN NULL WHEN X.dispensa = 1 OR X.canal >= 6 THEN {0} WHEN X.canal <= 3 THEN {1} "
                                        "WHEN X.canal = 4 THEN {2} ELSE {3} END"), {caixaDe(ch, QStringLiteral("X.i")), ch.usuario(kBaixaBoleto), ch.usuario(kBaixaDebito), ch.usuario(kBaixaRecorrencia)});
    // Interest and fine are filled only for late payments with money received; their 0.86 and 1.73
    // add up to the 2.59 put on top of the paid value.
    const QString tardia = QStringLiteral("X.pago = 1 AND X.dispensa = 0 AND X.atraso = 1");
    // A waived invoice gets a payment date and a paid value of 0, the mark carregaBaixas looks
    // for. In classes 17 and 18 months 12 to 17 carry the contract's key as agreement, a row
    // written only afterwards; in class 19 the first three months are flagged as deleted because a
    // negotiation replaces them.
    executa(c, monta(QStringLiteral("INSERT INTO cntFatura (idFatura, idContrato, cdReferencia, dtVencimento, dtPago, vlFatura, vlPago, idAcordo, "
                              "idPessoaBaixa, idFilialBaixa, idTipoFatura, flExcluida, vlJurosPago, vlMultaPago) "
                              "SELECT X.idFatura, X.i, X.cdReferencia, X.dtVencimento, "
                              "CASE WHEN X.pago = 0 THEN NULL WHEN X.atraso = 1 THEN X.dtPagoAtrasado ELSE X.dtPagoEmDia END, X.valor, "
                              "CASE WHEN X.pago = 0 THEN NULL WHEN X.dispensa = 1 THEN 0 WHEN X.atraso = 1 THEN X.valor + 2.59 ELSE X.valor END, "
                              "CASE WHEN X.classe IN (17, 18) AND X.k BETWEEN 12 AND 17 THEN X.i END, {0}, "
                              "CASE WHEN X.pago = 1 THEN 1 + X.i % {1} END, 10, CASE WHEN X.classe = 19 AND X.k < 3 THEN 1 ELSE 0 END, "
                              "CASE WHEN {2} THEN 0.86 END, CASE WHEN {2} THEN 1.73 END FROM ("), {quem, kFiliaisDaCarteira, tardia}) +
                   linhas + QStringLiteral(") X"));
    // Invoice 54 gives 53 / 48 * 4 + 5 / 12 + 1 = 5, the first booklet of contract 2. The
    // divisions are between integers and run from left to right, so the order of the terms
    // matters.
    executa(c, monta(QStringLiteral("INSERT INTO qrvFaturaCarne (idCarne, idFatura) SELECT (F.idFatura - 1) / 48 * 4 + ((F.idFatura - 1) % 48) / 12 + 1, "
                              "F.idFatura FROM cntFatura F WHERE F.idFatura <= {0}"), {ch.ultimaParcela()}));
}

// The agreements of classes 17 and 18 and the negotiations of class 19, in May 2024.
void carregaAcordosENegociacoes(Connection& c, const Chaves& ch) {
    const int n = ch.contratos;
    // The agreement takes the contract's key, the value the installments already hold in idAcordo,
    // so the classes here must be the same 17 and 18.
    executa(c, monta(QStringLiteral("INSERT INTO qrvAcordo (idAcordo, idContrato, dtAcordo, dsAcordo, idUsuarioCadastra) "
                              "SELECT N.n, N.n, {2}, 'Acordo de seis parcelas', {0} FROM bench_n N WHERE N.n <= {1} AND N.n % 20 IN (17, 18)"),
                     {ch.operador(), n, momento("acordo")}));
    // Reads back the installments marked with an agreement, six for each, and gives them one value
    // and one due date.
    executa(c, monta(QStringLiteral("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento) "
                              "SELECT F.idFatura, F.idAcordo, 90.00, {0} FROM cntFatura F WHERE F.idAcordo IS NOT NULL"),
                     {momento("vencimentoDoAcordo")}));
    // The new invoice of each negotiation, paid over the counter the day it was made.
    const QString caixa = caixaDe(ch, QStringLiteral("N.n"));
    // The new invoice is worth three times the contract's first installment, since it replaces
    // three of equal value. Contract 19 reads invoice 18 * 48 + 1 = 865, of 110.00, and gets one
    // of 330.00.
    executa(c, monta(QStringLiteral("INSERT INTO cntFatura (idFatura, idContrato, cdReferencia, dtVencimento, dtPago, vlFatura, vlPago, "
                              "idPessoaBaixa, idFilialBaixa, idTipoFatura, flExcluida) "
                              "SELECT {0} + N.n, N.n, '05/2024', {4}, {5}, 3 * V.vlFatura, 3 * V.vlFatura, {1}, 1 + N.n % {2}, 10, 0 "
                              "FROM bench_n N JOIN cntFatura V ON V.idFatura = (N.n - 1) * 48 + 1 WHERE N.n <= {3} AND N.n % 20 = 19"),
                     {ch.baseDasNegociacoes(), caixa, kFiliaisDaCarteira, n, momento("negociacao"), momento("pagoNaNegociacao")}));
    // Finds the new invoices only by their keys lying above the base, so nothing else may write
    // invoices beyond it before this runs. The negotiation's key is the contract's.
    executa(c, monta(QStringLiteral("INSERT INTO qrvNegociacao (idNegociacao, idFaturaNova, dtNegociacao, idUsuario, idContrato, vlNegociacao, vlDesconto) "
                              "SELECT F.idContrato, F.idFatura, {2}, {0}, F.idContrato, F.vlFatura, 0 FROM cntFatura F WHERE F.idFatura > {1}"),
                     {ch.operador(), ch.baseDasNegociacoes(), momento("negociacao")}));
    // Links the three replaced installments, for contract 19 the invoices 865 to 867; these are
    // the months below 3 that carregaParcelas flagged as deleted.
    executa(c, QStringLiteral("INSERT INTO qrvFaturaNegociacao (idNegociacao, idFatura) SELECT G.idNegociacao, (G.idNegociacao - 1) * 48 + A.n "
                              "FROM qrvNegociacao G JOIN bench_mil A ON A.n <= 3"));
}

// The sales with their items and installments.
void carregaVendas(Connection& c, const Chaves& ch, int ruas) {
    const int s = ch.vendas();
    // Sales 1, 2 and 3 belong to contracts 1, 11 and 21. The outer parentheses are needed because
    // the text is also placed before a % operator. The number of sales must keep the result within
    // the contracts.
    const QString contrato = QStringLiteral("(10 * (N.n - 1) + 1)");
    // Every twentieth sale has no contract, but its buyer is still the person with that key. Odd
    // sales get delinquency status 3 and even ones 2, in line with the installments below, where
    // only the even sales have paid.
    executa(c, monta(QStringLiteral("INSERT INTO qrvVenda (idVenda, cdVenda, dtVenda, idContrato, idFilial, idPessoaCompra, idLogradouro, nnEndereco, "
                              "dsComplemento, idStatus, idStatusAdimplencia, flViaBoleto, flCancelada) "
                              "SELECT N.n, 900000 + N.n, D.dtDia, CASE WHEN N.n % 20 = 0 THEN NULL ELSE {0} END, 1 + N.n % {1}, {0}, "
                              "1 + {0} % {2}, '20', CASE WHEN N.n % 3 = 0 THEN 'Fundos' END, 1, CASE WHEN N.n % 2 = 1 THEN 3 ELSE 2 END, "
                              "N.n % 2, 0 FROM bench_n N JOIN bench_dia D ON D.d = (N.n * 53) % {3} WHERE N.n <= {4}"), {contrato, kFiliaisDaCarteira, ruas, kDias, s}));
    // By N.n % 4: remainders 0 and 2 sell item 1 alone, 1 sells item 2 and a second row with item
    // 3, and 3 sells item 3 alone.
    executa(c, monta(QStringLiteral("INSERT INTO qrvItemVenda (idVenda, idItem, qtItem, vlItem) "
                              "SELECT N.n, CASE WHEN N.n % 4 = 3 THEN 3 ELSE 1 + N.n % 2 END, 1, CASE WHEN N.n % 4 = 3 THEN 400 ELSE 3000 END "
                              "FROM bench_n N WHERE N.n <= {0} "
                              "UNION ALL SELECT N.n, 3, 1, 400 FROM bench_n N WHERE N.n <= {0} AND N.n % 4 = 1"), {s}));
    // Twelve installments from December 2023 (month 30 of the due dates); the even sales paid theirs
    // until May 2024, a quarter of them over the counter.
    const QString pago = QStringLiteral("(V.k <= 35 AND N.n % 2 = 0)");
    // Months 30 to 41 become positions 1 to 12 after the base, so month 30 of sale 2 is base + 13.
    // idContrato is left out: these invoices reach their sale through qrvFaturaVenda. Type 12 goes
    // to the sales with N.n % 4 = 3, the ones that hold only item 3.
    executa(c, monta(QStringLiteral("INSERT INTO cntFatura (idFatura, cdReferencia, dtVencimento, dtPago, vlFatura, vlPago, idPessoaBaixa, "
                              "idFilialBaixa, idTipoFatura, flExcluida) "
                              "SELECT {0} + (N.n - 1) * 12 + V.k - 29, V.cdReferencia, V.dtVencimento, CASE WHEN {1} THEN V.dtPagoEmDia END, 250.00, "
                              "CASE WHEN {1} THEN 250.00 END, CASE WHEN {1} THEN CASE WHEN N.n % 4 = 0 THEN {2} ELSE {3} END END, "
                              "CASE WHEN {1} THEN 1 + N.n % {4} END, CASE WHEN N.n % 4 = 3 THEN 12 ELSE 11 END, 0 "
                              "FROM bench_n N JOIN bench_venc V ON V.dia = 1 + N.n % 28 AND V.k BETWEEN 30 AND 41 WHERE N.n <= {5}"), {ch.baseDasVendas(), pago, caixaDe(ch, QStringLiteral("N.n")), ch.usuario(kBaixaBoleto), kFiliaisDaCarteira, s}));
    // Undoes the key formula above: base + 13 gives 12 / 12 + 1 = 2. The upper limit is needed
    // because the negotiations' invoices are already in the table.
    executa(c, monta(QStringLiteral("INSERT INTO qrvFaturaVenda (idFatura, idVenda, idFormaPagamento) SELECT F.idFatura, (F.idFatura - {0} - 1) / 12 + 1, 1 "
                              "FROM cntFatura F WHERE F.idFatura > {0} AND F.idFatura <= {1}"), {ch.baseDasVendas(), ch.baseDasNegociacoes()}));
}

// What the write-offs leave: the recurrence and card-link charges, the waivers, and the payments of
// the counter with their documents.
void carregaBaixas(Connection& c, const Chaves& ch) {
    // Invoices of the recurrence user are split by key: even ones become recurrence charges here,
    // odd ones card-link charges in the next statement, so none is in both.
    executa(c, monta(QStringLiteral("INSERT INTO cntFaturaRecorrencia (idFatura, idRecorrencia, vlPago, dtPago) "
                              "SELECT F.idFatura, 1, F.vlPago, F.dtPago FROM cntFatura F WHERE F.idPessoaBaixa = {0} AND F.vlPago > 0 AND F.idFatura % 2 = 0"), {ch.usuario(kBaixaRecorrencia)}));
    executa(c, monta(QStringLiteral("INSERT INTO cntFaturaVendaDireta (idFatura, idVendaDireta, vlPago, dtPago) "
                              "SELECT F.idFatura, 1, F.vlPago, F.dtPago FROM cntFatura F WHERE F.idPessoaBaixa = {0} AND F.vlPago > 0 AND F.idFatura % 2 = 1"), {ch.usuario(kBaixaRecorrencia)}));
    // A waiver is an invoice with a payment date and nothing paid. The join copies the login of
    // the user who wrote it off, so the users must have been loaded.
    executa(c, QStringLiteral("INSERT INTO cntFaturaDispensa (idFatura, dtDispensa, idUsuario, nmLogin, dsDispensa) "
                              "SELECT F.idFatura, F.dtPago, F.idPessoaBaixa, U.nmLogin, 'Dispensada por acordo comercial com o titular' "
                              "FROM cntFatura F JOIN segUsuario U ON U.idPessoa = F.idPessoaBaixa WHERE F.dtPago IS NOT NULL AND F.vlPago = 0"));
    // A payment per installment paid over the counter, or per two consecutive ones for every fifth
    // contract: its key is the first installment's.
    const QString baixas =
        monta(QStringLiteral("SELECT F.idFatura, F.dtPago, F.vlPago, F.idPessoaBaixa, CASE WHEN F.idFatura <= {0} AND ((F.idFatura - 1) / 48 + 1) % 5 = 0 "
                       "THEN F.idFatura - ((F.idFatura - 1) % 48) % 2 ELSE F.idFatura END AS idPagamento FROM cntFatura F "
                       "WHERE F.idPessoaBaixa BETWEEN {1} AND {2} AND F.vlPago > 0"), {ch.ultimaParcela(), ch.usuario(kPrimeiroCaixa), ch.usuario(kPrimeiroCaixa + kCaixas - 1)});
    // Contract 5 starts at invoice 193: invoice 194 has position 1, is moved back by one and
    // shares payment 193. Both months of a pair have the same channel and so the same cashier,
    // which means MIN only satisfies the grouping there; the date kept is the earlier one. If one
    // of the two is waived or unpaid, the other forms the payment alone under the same key.
    executa(c, monta(QStringLiteral("INSERT INTO tbgPagamento (idPagamento, dtPagamento, vlPagamento, idUsuario) "
                              "SELECT B.idPagamento, MIN(B.dtPago), SUM(B.vlPago), MIN(B.idPessoaBaixa) FROM ({0}) B GROUP BY B.idPagamento"), {baixas}));
    // Uses the same fragment as the payments, so each link finds its payment's key.
    executa(c, monta(QStringLiteral("INSERT INTO tbgFaturaPagamento (idFatura, idPagamento) SELECT B.idFatura, B.idPagamento FROM ({0}) B"), {baixas}));
    // No document for two payments in five (cash), one card or PIX document for two, a cheque and a
    // deposit for the fifth.
    executa(c, QStringLiteral(
                   "INSERT INTO tbgPagamentoDoc (idPagamento, idFormaPagamento, vlPagamento, dsObservacoes) "
                   "SELECT P.idPagamento, CASE P.idPagamento % 5 WHEN 2 THEN 2 WHEN 3 THEN 5 ELSE 1 END, "
                   "CASE WHEN P.idPagamento % 5 = 4 THEN ROUND(P.vlPagamento / 2, 2) ELSE P.vlPagamento END, "
                   "CASE WHEN P.idPagamento % 5 = 4 THEN 'Cheque ' || P.idPagamento END FROM tbgPagamento P WHERE P.idPagamento % 5 >= 2 "
                   "UNION ALL SELECT P.idPagamento, 3, P.vlPagamento - ROUND(P.vlPagamento / 2, 2), 'Depósito' FROM tbgPagamento P "
                   "WHERE P.idPagamento % 5 = 4"));
}

}  // namespace

// Must be given the same number of contracts the portfolio was loaded with, since the operator's
// key is that number plus one.
int OperadorDaCarteira(int contratos) { return Chaves{contratos}.operador(); }

// Needs the schema installed and none of the keys written here in use, as nearly all of them are
// fixed or counted from 1. The steps build on each other: the contracts need the places and
// collectors, the agreements and negotiations read the installments, and the write-offs come last
// because they read the invoices of all the earlier steps.
void CarregaCarteira(Connection& c, int contratos) {
    const Chaves ch{contratos};
    // Never below 10: contracts pick a street with N.n % ruas, and under 50 contracts the division
    // would give 0. 5000 contracts give 100 streets.
    const int ruas = std::max(10, contratos / 50);
    c.beginTrans();
    // At least 1000 numbers, because the 60 districts, the 200 blocks and the streets are taken
    // from bench_n even for a small portfolio. The statements per contract carry their own upper
    // limit.
    carregaAuxiliares(c, std::max(contratos, 1000));
    carregaCadastros(c, ch, ruas);
    carregaContratos(c, ch, ruas);
    carregaParcelas(c, ch);
    carregaAcordosENegociacoes(c, ch);
    carregaVendas(c, ch, ruas);
    carregaBaixas(c, ch);
    // Dropped before the commit, so the helper tables are never part of the finished portfolio.
    removeAuxiliares(c);
    // The numbering of the keys written here goes on after them (PostgreSQL's sequences).
    const Dialect d(c);
    // Rows written with explicit keys do not move a PostgreSQL sequence on; without this, the next
    // row inserted without a key would get one already taken.
    for (const auto& [tabela, chave] :
         std::initializer_list<std::pair<const char*, const char*>>{{"cntFatura", "idFatura"}, {"qrvContrato", "idContrato"},
                                                                    {"tbgPessoa", "idPessoa"}, {"qrvVenda", "idVenda"},
                                                                    {"tbgPagamento", "idPagamento"}, {"qrvCarne", "idCarne"},
                                                                    {"qrvAcordo", "idAcordo"}, {"qrvNegociacao", "idNegociacao"},
                                                                    {"qrvJazigo", "idJazigo"}, {"cntContrato", "idContrato"},
                                                                    {"tbgLogradouro", "idLogradouro"}, {"tbgBairro", "idBairro"},
                                                                    {"tbgFilial", "idFilial"}}) {
        // The text is empty where there is nothing to run.
        const QString sql = d.keySequenceCatchUp(QLatin1String(tabela), QLatin1String(chave));
        if (!sql.isEmpty()) c.execRaw(sql);
    }
    // The commit has to come before the statement below, as PostgreSQL refuses VACUUM inside a
    // transaction block.
    c.commitTrans();
    // On the server, what follows a bulk load there: VACUUM ANALYZE. Without it the first reads of
    // the new rows write their visibility hints back, and autovacuum works through the new rows while
    // the reports are timed.
    c.execRaw(c.backend() == Backend::SQLite ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
}

// A short fingerprint of what shapes the data: the loader's version and the name and content of
// each schema file. A change in a schema file alters it by itself, while a change in the loading
// code counts only if kVersaoDoCarregador is raised. A file that does not open is left out of the
// hash.
QString VersaoDaCarteira() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArray::number(kVersaoDoCarregador));
    for (const QString& nome : SchemaInstaller::files()) {
        QFile f(QStringLiteral(":/schema/") + nome);
        if (f.open(QIODevice::ReadOnly)) h.addData(nome.toUtf8() + f.readAll());
    }
    // Twelve hexadecimal digits, 48 bits of the hash: enough to tell versions apart and short to
    // keep with the data.
    return QString::fromLatin1(h.result().toHex().left(12));
}

}  // namespace bancos
