/*
 * Holds the fixed lists of slip routes and debit banks and writes from them the SQL text of their
 * tables and views. tabelas() groups the routes by slip table; each group yields its CREATE TABLE
 * statements and one branch of each UNION ALL view, and the debit banks go through the same
 * pattern without grouping. Lookups and groups hand out pointers into the static lists, which stay
 * valid because those lists are never changed after they are built. The marks {{ID}} and
 * {{DATETIME}} remain in the returned text, so it is not runnable until they are replaced.
 */
#include "banking/RotasDeBoleto.h"

#include <QStringList>

namespace qrv::boleto {

// Built at the first call and then shared by reference. A new row here also changes the generated
// schema: it brings its own table with movements and returns, or joins the group of an existing
// table, and appears in the slip views.
const std::vector<RotaDeBoleto>& RotasDeBoleto() {
    using G = Gerador;
    // Routes that share a table must stand next to each other, as 26, 27 and 28 do with finBoleto,
    // because tabelas() compares each row with the group before it only. Rows that stop after the
    // fourth value leave the rest to the struct's defaults.
    static const std::vector<RotaDeBoleto> rotas{
        {3, QStringLiteral("ITAU"), QStringLiteral("itauBoleto"), QStringLiteral("Itau"), G::Itau, QStringLiteral(" ITAU"), 0,
         QStringLiteral("itauBoleto")},
        {2, QStringLiteral("BRADESCO"), QStringLiteral("braBoleto"), QStringLiteral("Bradesco"), G::Bradesco,
         QStringLiteral(" BRADESCO"), 0, QStringLiteral("braBoleto")},
        {19, QStringLiteral("FUN. TREVANE - CAIXA"), QStringLiteral("caixaBoletoTrevane"), QStringLiteral("Caixa")},
        {4, QStringLiteral("B.BRASIL"), QStringLiteral("bbBoleto"), QStringLiteral("BB"), G::BB, QStringLiteral(" BB"), 0,
         QStringLiteral("bbBoleto")},
        {5, QStringLiteral("SANTANDER"), QStringLiteral("sanBoleto"), QStringLiteral("Santander"), G::Santander,
         QStringLiteral(" SANTANDER"), 0, QStringLiteral("sanBoleto")},
        {7, QStringLiteral("SANTANDER QRV"), QStringLiteral("sanBoletoQuorvanel"), QStringLiteral("SantanderQRV"),
         G::Proprio, QString(), 0, QStringLiteral("sanBoletoQuorvanel")},
        // The sale-installment agreement writes slips of this account to the table of route 2
        // (GeraBoletoBradesco with this account's settings): both tables number from route 2's counter.
        {6, QStringLiteral("BRADESCO QRV"), QStringLiteral("braBoletoQuorvanel"), QStringLiteral("BradescoQRV"),
         G::Proprio, QString(), 0, QStringLiteral("braBoletoQuorvanel"), false, QStringLiteral("braBoleto")},
        {9, QStringLiteral("GRAFENO"), QStringLiteral("graBoleto"), QStringLiteral("Grafeno"), G::Grafeno,
         QStringLiteral(" GRAFENO"), 0, QStringLiteral("graBoleto")},
        {13, QStringLiteral("SAFRA"), QStringLiteral("safraBoleto"), QStringLiteral("Safra"), G::Safra,
         QStringLiteral(" SAFRA"), 0, QStringLiteral("safraBoleto")},
        {14, QStringLiteral("SOFISA"), QStringLiteral("sofisaBoleto"), QStringLiteral("Sofisa"), G::Sofisa,
         QStringLiteral(" SOFISA"), 0, QStringLiteral("sofisaBoleto")},
        {15, QStringLiteral("C6 BANK"), QStringLiteral("c6Boleto"), QStringLiteral("C6"), G::C6, QStringLiteral(" C6"), 0,
         QStringLiteral("c6Boleto")},
        {26, QStringLiteral("BMP MONEY PLUS"), QStringLiteral("finBoleto"), QStringLiteral("FinBoleto"), G::Api,
         QString(), 5},
        {27, QStringLiteral("BV VOTORANTIM"), QStringLiteral("finBoleto"), QStringLiteral("FinBoleto"), G::Api,
         QString(), 6, QString(), true},
        {28, QStringLiteral("QI TECH"), QStringLiteral("finBoleto"), QStringLiteral("FinBoleto"), G::Api, QString(), 7},
        {17, QStringLiteral("SELVARIM - ITAU"), QStringLiteral("itauBoletoSelvarim"), QStringLiteral("ItauSelvarim")},
        {18, QStringLiteral("SELVARIM - SANTANDER"), QStringLiteral("sanBoletoSelvarim"),
         QStringLiteral("SantanderSelvarim")},
    };
    return rotas;
}

// The pointer leads into the static list and must not be deleted. An unknown number gives null, so
// callers have to test the result before using it.
const RotaDeBoleto* RotaPorId(int idBanco) {
    for (const RotaDeBoleto& r : RotasDeBoleto())
        if (r.idBanco == idBanco) return &r;
    return nullptr;
}

// Returns 0 for an empty or unknown name, a number that no route in the list has. The comparison
// is exact after trimming: " ITAU " gives 3, while "itau" gives 0.
int RotaPorNome(const QString& nome) {
    const QString procurado = nome.trimmed();
    if (procurado.isEmpty()) return 0;
    for (const RotaDeBoleto& r : RotasDeBoleto())
        if (r.nome == procurado) return r.idBanco;
    return 0;
}

// Lists parameter, column, type, size and form of each slip field. The same list feeds the
// generated tables through colunasAcrescentadas(), so a column added here enters every slip table
// and vwBoletoUnificado, and its size becomes the VARCHAR length there.
std::vector<qrv::registros::Coluna> ColunasDoBoleto(bool comDesconto) {
    using qrv::db::sig::Bool, qrv::db::sig::DateTime, qrv::db::sig::Int, qrv::db::sig::Str;
    constexpr auto Dinheiro = qrv::db::ParamType::Money;
    // Texts and dates as they were sent: a blank text stays blank.
    constexpr auto V = qrv::registros::Forma::ComoVeio;
    // Parameter and column share their name except for "@vlDocumento", which goes to the column
    // vlBoleto. Code that matches fields between the list and the tables therefore has to compare
    // the column, not the parameter.
    std::vector<qrv::registros::Coluna> colunas{
        {"@dsLocalPagamento", "dsLocalPagamento", Str, 90, V},    {"@nmCedente", "nmCedente", Str, 50, V},
        {"@cdCNPJCedente", "cdCNPJCedente", Str, 20, V},          {"@dsAgenciaCodCedente", "dsAgenciaCodCedente", Str, 30, V},
        {"@cdCedente", "cdCedente", Str, 10, V},                  {"@dsEnderecoCedente", "dsEnderecoCedente", Str, 50, V},
        {"@dtEmissao", "dtEmissao", DateTime, 0, V},              {"@dtDocumento", "dtDocumento", DateTime, 0, V},
        {"@nnDocumento", "nnDocumento", Str, 25, V},              {"@cdEspecieDoc", "cdEspecieDoc", Str, 3, V},
        {"@nnEspecieDoc", "nnEspecieDoc", Int},                   {"@cdAceite", "cdAceite", Str, 1, V},
        {"@nnNossoNumero", "nnNossoNumero", Str, 12, V},          {"@dsNossoNumero", "dsNossoNumero", Str, 25, V},
        {"@cdCarteira", "cdCarteira", Str, 3, V},                 {"@cdEspecie", "cdEspecie", Str, 2, V},
        {"@vlDocumento", "vlBoleto", Dinheiro},
        {"@dtVencimento", "dtVencimento", DateTime, 0, V},        {"@nmSacado", "nmSacado", Str, 50, V},
        {"@cdCPFSacado", "cdCPFSacado", Str, 14, V},              {"@nmEnderecoSacado", "nmEnderecoSacado", Str, 50, V},
        {"@nnEnderecoSacado", "nnEnderecoSacado", Str, 10, V},    {"@nmBairroSacado", "nmBairroSacado", Str, 50, V},
        {"@nmCidadeSacado", "nmCidadeSacado", Str, 30, V},        {"@cdUFSacado", "cdUFSacado", Str, 2, V},
        {"@cdCEPSacado", "cdCEPSacado", Str, 10, V},              {"@cdCodBarras", "cdCodBarras", Str, 50, V},
        {"@dsLinhaDigitavel", "dsLinhaDigitavel", Str, 60, V},    {"@dsInstrucoes1", "dsInstrucoes1", Str, 75, V},
        {"@dsInstrucoes2", "dsInstrucoes2", Str, 75, V},          {"@dsInstrucoes3", "dsInstrucoes3", Str, 75, V},
        {"@dsInstrucoes4", "dsInstrucoes4", Str, 75, V},          {"@dsInstrucoes5", "dsInstrucoes5", Str, 75, V},
        {"@dsInstrucoes6", "dsInstrucoes6", Str, 75, V},          {"@idFilialEmite", "idFilialEmite", Int},
        {"@dtPago", "dtPago", DateTime, 0, V},                    {"@dtCredito", "dtCredito", DateTime, 0, V},
        {"@vlLiquido", "vlLiquido", Dinheiro},                       {"@dtTarifa", "dtTarifa", DateTime, 0, V},
        {"@vlTarifa", "vlTarifa", Dinheiro},                         {"@dtProcessamento", "dtProcessamento", DateTime, 0, V},
        {"@idUsuarioProcessa", "idUsuarioProcessa", Int},         {"@idFatura", "idFatura", Int},
        {"@flImpresso", "flImpresso", Bool},                      {"@flSacadoPessoaFisica", "flSacadoPessoaFisica", Bool},
    };
    // The discount pair is appended last, so the positions of the other columns are the same with
    // and without it.
    if (comDesconto) {
        colunas.push_back({"@vlDesconto", "vlDesconto", Dinheiro});
        colunas.push_back({"@dtLimiteDesconto", "dtLimiteDesconto", DateTime, 0, V});
    }
    return colunas;
}

// The third value is the prefix of the table names and the fourth the suffix of the view columns:
// "itau" and "Itau" give the table itauDebito and the column idDebitoItau. These numbers are a
// list apart from the slip routes: 1 is CAIXA here, while RotaPorId(1) finds nothing.
const std::vector<BancoDeDebito>& BancosDeDebito() {
    static const std::vector<BancoDeDebito> bancos{
        {1, QStringLiteral("CAIXA"), QStringLiteral("caixa"), QStringLiteral("Caixa"),
         QStringLiteral("DebitoCaixa_Cancelar.SQL")},
        {2, QStringLiteral("BRADESCO"), QStringLiteral("bra"), QStringLiteral("Bradesco"), QString()},
        {3, QStringLiteral("ITAU"), QStringLiteral("itau"), QStringLiteral("Itau"), QString()},
        {4, QStringLiteral("B.BRASIL"), QStringLiteral("bb"), QStringLiteral("BB"), QString()},
    };
    return bancos;
}

// Null for an unknown number, otherwise a pointer into the static list that stays valid for the
// program's life.
const BancoDeDebito* BancoDeDebitoPorId(int idBancoDebito) {
    for (const BancoDeDebito& b : BancosDeDebito())
        if (b.idBancoDebito == idBancoDebito) return &b;
    return nullptr;
}

namespace {

// The routes of one slip table.
using Tabela = std::vector<const RotaDeBoleto*>;

// The sixteen routes make fourteen groups, since three of them share finBoleto. No group is ever
// empty, which is why the functions below call front() without a test.
std::vector<Tabela> tabelas() {
    std::vector<Tabela> out;
    for (const RotaDeBoleto& r : RotasDeBoleto()) {
        // Only the latest group is compared. A route placed away from the others of its table
        // would open a second group, and that table would be created twice and its slips listed
        // twice in the views.
        if (out.empty() || out.back().front()->tabela != r.tabela) out.emplace_back();
        out.back().push_back(&r);
    }
    return out;
}

// Makes an SQL string literal; a quote inside is doubled, so A'B becomes 'A''B'. The parameter is
// copied first because replace() changes the text in place.
QString texto(const QString& s) { return QLatin1Char('\'') + QString(s).replace('\'', QLatin1String("''")) + '\''; }

// The slip's idBanco: its route's number, or the row's own where routes share the table.
QString idBanco(const Tabela& t) {
    // With one route the number is written as a constant, as such a table has no idBanco column.
    // With several it is read from the row, so the query around it must give the slip table the
    // alias S.
    return t.size() == 1 ? QString::number(t.front()->idBanco) : QStringLiteral("S.idBanco");
}

// For finBoleto this gives CASE S.idBanco WHEN 26 THEN 'BMP MONEY PLUS' WHEN 27 THEN 'BV
// VOTORANTIM' and so on. There is no ELSE, so a row with a number outside the group gets a Null
// name.
QString nomeDoBanco(const Tabela& t) {
    if (t.size() == 1) return texto(t.front()->nome);
    QString caso = QStringLiteral("CASE S.idBanco");
    for (const RotaDeBoleto* r : t) caso += QStringLiteral(" WHEN %1 THEN %2").arg(r->idBanco).arg(texto(r->nome));
    return caso + QStringLiteral(" END");
}

// The condition on U.idBanco that picks the slips of one table.
QString daTabela(const Tabela& t) {
    // itauBoleto gives "U.idBanco = 3" and finBoleto gives "U.idBanco IN (26, 27, 28)". U is the
    // alias of vwBoletoUnificado, where every slip carries its number whether or not its table has
    // the column.
    if (t.size() == 1) return QStringLiteral("U.idBanco = %1").arg(t.front()->idBanco);
    QStringList ids;
    for (const RotaDeBoleto* r : t) ids << QString::number(r->idBanco);
    return QStringLiteral("U.idBanco IN (%1)").arg(ids.join(QLatin1String(", ")));
}

// The columns every slip table starts with, in order; the generators' other fields follow them.
// Where routes share a table, each row carries its route and the route's bank account.
const char* const kColunasIniciais =
    "  idFatura INTEGER NOT NULL,\n";
// Added for shared tables alone. idBanco is NOT NULL because the views have nothing else to tell
// the routes of such a table apart.
const char* const kColunasDaTabelaComum =
    "  idBanco INTEGER NOT NULL,\n"
    "  idContaBancaria INTEGER,\n";
// Ends without a comma or line break on purpose: each column appended later brings its own leading
// ",\n", and the closing bracket follows directly if there is none.
const char* const kColunasDoBoleto =
    "  nnNossoNumero VARCHAR(30),\n"
    "  dtEmissao {{DATETIME}},\n"
    "  dtVencimento {{DATETIME}},\n"
    "  vlBoleto NUMERIC(19,4),\n"
    "  nmSacado VARCHAR(150),\n"
    "  cdCPFSacado VARCHAR(14),\n"
    "  idFilialEmite INTEGER,\n"
    "  flImpresso SMALLINT NOT NULL DEFAULT 0,\n"
    "  dtPago {{DATETIME}},\n"
    "  dtCredito {{DATETIME}},\n"
    "  vlLiquido NUMERIC(19,4),\n"
    "  dtProcessamento {{DATETIME}},\n"
    "  idUsuarioProcessa INTEGER,\n"
    "  codQrCode VARCHAR(400),\n"
    "  codUrlQrCode VARCHAR(100)";

// Names the columns already written out in the fixed texts above, so that they are not declared a
// second time. The two lists must change together: a name of ColunasDoBoleto that is in the fixed
// text but not here would appear twice in CREATE TABLE. codQrCode and codUrlQrCode need no entry,
// as ColunasDoBoleto does not contain them.
bool colunaDaPrimeiraVersao(const QString& coluna) {
    static const QStringList primeiras{"idFatura",  "nnNossoNumero", "dtEmissao", "dtVencimento", "vlBoleto",
                                       "nmSacado",  "cdCPFSacado",   "idFilialEmite", "flImpresso", "dtPago",
                                       "dtCredito", "vlLiquido",     "dtProcessamento", "idUsuarioProcessa"};
    return primeiras.contains(coluna);
}

// The size counts for texts alone: cdAceite with size 1 becomes VARCHAR(1). Booleans are kept as
// SMALLINT, like the flags in the fixed column texts.
QString tipoSql(const qrv::registros::Coluna& c) {
    using qrv::db::ParamType;
    switch (c.tipo) {
    case ParamType::Integer: return QStringLiteral("INTEGER");
    case ParamType::String: return QStringLiteral("VARCHAR(%1)").arg(c.tamanho);
    case ParamType::Money: return QStringLiteral("NUMERIC(19,4)");
    case ParamType::DateTime: return QStringLiteral("{{DATETIME}}");
    case ParamType::Boolean: return QStringLiteral("SMALLINT");
    default: break;
    }
    // Reached by a type without a case above; the column would then be declared with no type. A
    // new type in ColunasDoBoleto needs its case here first.
    return {};
}

// The slip's columns beyond the first ones, in the update procedure's order.
std::vector<qrv::registros::Coluna> colunasAcrescentadas() {
    // Asks for the list with the discount pair, so each slip table has vlDesconto and
    // dtLimiteDesconto even if its route never writes them. That keeps the columns equal in all
    // tables, which the union view relies on.
    std::vector<qrv::registros::Coluna> out;
    for (const qrv::registros::Coluna& c : ColunasDoBoleto(true))
        if (!colunaDaPrimeiraVersao(QLatin1String(c.coluna))) out.push_back(c);
    return out;
}

// Each route's slip table with every field a generator writes, its movements (remittance) and its
// processed return lines.
QString tabelasDosBoletos() {
    QString out = QStringLiteral("-- The slip tables of the routes, with their movements and returns.\n");
    for (const Tabela& t : tabelas()) {
        const QString& nome = t.front()->tabela;
        QString colunas = QLatin1String(kColunasIniciais);
        if (t.size() > 1) colunas += QLatin1String(kColunasDaTabelaComum);
        colunas += QLatin1String(kColunasDoBoleto);
        for (const qrv::registros::Coluna& c : colunasAcrescentadas())
            colunas += QStringLiteral(",\n  %1 %2").arg(QLatin1String(c.coluna), tipoSql(c));
        // The table name is the stem of everything made here: itauBoleto also yields
        // itauBoletoArquivoRemessa, itauBoletoArquivoRetorno and their indexes. Both values go in
        // through one arg() call, so the inserted column text is not searched again for markers.
        // No foreign keys are declared; idBoleto in the two side tables links to the slip by
        // convention.
        out += QStringLiteral("CREATE TABLE %1 (\n  idBoleto {{ID}},\n%2\n);\n"
                              "CREATE INDEX ix%1Fatura ON %1 (idFatura);\n"
                              "CREATE TABLE %1ArquivoRemessa (\n"
                              "  idBoletoArquivoRemessa {{ID}},\n"
                              "  idBoleto INTEGER NOT NULL,\n"
                              "  idArquivoRemessa INTEGER,\n"
                              "  cdMovimento VARCHAR(2) NOT NULL,\n"
                              "  dtMovimento {{DATETIME}},\n"
                              "  idUsuarioMovimento INTEGER\n"
                              ");\n"
                              "CREATE INDEX ix%1ArquivoRemessa ON %1ArquivoRemessa (idBoleto);\n"
                              "CREATE TABLE %1ArquivoRetorno (\n"
                              "  idBoletoArquivoRetorno {{ID}},\n"
                              "  idBoleto INTEGER NOT NULL,\n"
                              "  idArquivoRetorno INTEGER,\n"
                              "  dtProcessamentoRetorno {{DATETIME}},\n"
                              "  dtPagoRetorno {{DATETIME}},\n"
                              "  vlLiquidoRetorno NUMERIC(19,4),\n"
                              "  flBoletoPago SMALLINT NOT NULL DEFAULT 0,\n"
                              "  idUsuarioProcessa INTEGER\n"
                              ");\n"
                              "CREATE INDEX ix%1ArquivoRetorno ON %1ArquivoRetorno (idBoleto);\n\n")
                   .arg(nome, colunas);
    }
    return out;
}

// A slip of the table has a cancellation ("02") queued.
QString cancelado(const Tabela& t) {
    // EXISTS keeps the result at 0 or 1 however many cancellations are recorded, and the movement
    // counts with or without an idArquivoRemessa. The lookup stays on the table's own movements
    // because slip keys are numbered per table and can repeat between banks.
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1ArquivoRemessa M WHERE M.idBoleto = S.idBoleto "
                          "AND M.cdMovimento = '02') THEN 1 ELSE 0 END")
        .arg(t.front()->tabela);
}

// A slip whose bar code only the bank gives, registered online ("PX", file 1) without a bar code back.
QString registroInacabado(const Tabela& t) {
    // Collects the routes of this table whose bar code comes from the bank; for any other route a
    // blank bar code says nothing about the registration.
    QStringList ids;
    for (const RotaDeBoleto* r : t)
        if (r->codigoDeBarrasDoBanco) ids << QString::number(r->idBanco);
    // A constant instead of leaving the column out, since every branch of the union needs
    // flRegistroInacabado.
    if (ids.isEmpty()) return QStringLiteral("0");
    // In a shared table the test must be limited to the flagged routes, or slips of its other
    // routes would be marked too. A table with a single route needs no such limit. COALESCE below
    // makes a Null bar code count as blank.
    const QString daRota = t.size() == 1 ? QString() : QStringLiteral("S.idBanco IN (%1) AND ").arg(ids.join(QLatin1String(", ")));
    return QStringLiteral("CASE WHEN %1COALESCE(S.cdCodBarras, '') = '' AND EXISTS (SELECT 1 FROM %2ArquivoRemessa M "
                          "WHERE M.idBoleto = S.idBoleto AND M.cdMovimento = 'PX' AND M.idArquivoRemessa = 1) "
                          "THEN 1 ELSE 0 END")
        .arg(daRota, t.front()->tabela);
}

// UNION ALL matches columns by position, not by name, so each branch must select the same columns
// in the same order. The extra columns are therefore put into one text once and reused for all
// tables; the two QR code columns are added by hand because they are not in ColunasDoBoleto.
QString boletoUnificado() {
    QString extras;
    for (const qrv::registros::Coluna& c : colunasAcrescentadas()) extras += QStringLiteral(", S.") + QLatin1String(c.coluna);
    extras += QStringLiteral(", S.codQrCode, S.codUrlQrCode");
    QStringList selects;
    for (const Tabela& t : tabelas())
        selects << QStringLiteral("SELECT %1 AS idBanco, %2 AS BancoBoleto, S.idBoleto, S.idFatura, S.nnNossoNumero, "
                                  "S.dtEmissao,\n       S.dtVencimento, S.vlBoleto, S.nmSacado, S.cdCPFSacado, "
                                  "S.idFilialEmite, S.flImpresso%4,\n       %5 AS flCancelado,\n       %6 AS "
                                  "flRegistroInacabado\nFROM %3 S")
                       .arg(idBanco(t), nomeDoBanco(t), t.front()->tabela, extras, cancelado(t), registroInacabado(t));
    return QStringLiteral("-- Every slip of every bank table, with all its fields.\nCREATE VIEW vwBoletoUnificado AS\n") +
           selects.join(QLatin1String("\nUNION ALL\n")) + QStringLiteral(";\n");
}

// Despite its name, vwBoleto has one row per return line, not per slip: a slip with two return
// lines appears twice and one with none is absent. Lines with flBoletoPago 0 are included, so
// readers looking for payments must filter on it.
QString retornos() {
    QStringList selects;
    for (const Tabela& t : tabelas())
        selects << QStringLiteral("SELECT R.idBoletoArquivoRetorno, %1 AS idBanco, S.idBoleto, S.idFatura, "
                                  "R.dtProcessamentoRetorno,\n       R.dtPagoRetorno, R.vlLiquidoRetorno, "
                                  "R.flBoletoPago, R.idUsuarioProcessa\n"
                                  "FROM %2ArquivoRetorno R INNER JOIN %2 S ON S.idBoleto = R.idBoleto")
                       .arg(idBanco(t), t.front()->tabela);
    return QStringLiteral("-- Every processed return line of a slip, with the slip's invoice.\nCREATE VIEW vwBoleto AS\n") +
           selects.join(QLatin1String("\nUNION ALL\n")) + QStringLiteral(";\n");
}

// Reads vwBoletoUnificado, so that view must exist first. An invoice whose slips are all cancelled
// has no row here.
QString ultimoBoleto() {
    // The outer loop runs over the fields, so all idBoleto columns come before all nnNossoNumero
    // columns. For a slip of route 3, idBoletoItau and nnNossoNumeroItau are filled and the other
    // banks' columns are Null, as the CASE has no ELSE. Routes sharing a table share one pair of
    // columns, named after the group's first suffix.
    QStringList colunas;
    for (const char* campo : {"idBoleto", "nnNossoNumero"})
        for (const Tabela& t : tabelas())
            colunas << QStringLiteral("       CASE WHEN %1 THEN U.%2 END AS %2%3")
                           .arg(daTabela(t), QLatin1String(campo), t.front()->sufixo);
    // A slip stays when no other live slip of its invoice ranks higher. Cancelled slips are
    // excluded on both sides, so a later cancelled one cannot hide an earlier live one. COALESCE
    // is needed because comparing with a Null date is never true, and two slips could then both
    // stay. Bank and key together are unique, which leaves one row per invoice: at equal times,
    // route 5 with key 4 beats route 3 with key 10, because the bank is compared first.
    return QStringLiteral(
               "-- The live slip of each invoice: the last one not cancelled (latest emission; on equal times the\n"
               "-- higher bank and slip key), with its key again in the column of its bank.\n"
               "CREATE VIEW vwUltimoBoletoUnificado AS\n"
               "SELECT U.idFatura, U.idBoleto, U.nnNossoNumero, U.BancoBoleto, U.idBanco AS idBancoBoleto,\n"
               "       U.flRegistroInacabado,\n") +
           colunas.join(QLatin1String(",\n")) +
           QStringLiteral(
               "\nFROM vwBoletoUnificado U\n"
               "WHERE U.flCancelado = 0\n"
               "  AND NOT EXISTS (SELECT 1 FROM vwBoletoUnificado O\n"
               "                  WHERE O.idFatura = U.idFatura AND O.flCancelado = 0\n"
               "                    AND (COALESCE(O.dtEmissao, '1900-01-01 00:00:00') > COALESCE(U.dtEmissao, '1900-01-01 00:00:00')\n"
               "                         OR (COALESCE(O.dtEmissao, '1900-01-01 00:00:00') = COALESCE(U.dtEmissao, '1900-01-01 00:00:00')\n"
               "                             AND (O.idBanco > U.idBanco OR (O.idBanco = U.idBanco AND O.idBoleto > U.idBoleto)))));\n");
}

}  // namespace

// The order is required: the views select from the tables, and vwUltimoBoletoUnificado selects
// from vwBoletoUnificado.
QString VisoesDeBoleto() {
    return QStringLiteral("-- Made when the program is built, from the slip routes of banking/RotasDeBoleto.cpp.\n\n") +
           tabelasDosBoletos() + boletoUnificado() + '\n' + retornos() + '\n' + ultimoBoleto();
}

// One pass over the banks writes the tables at once and gathers the pieces of three views in
// lists, which are joined after the loop. The views thus come after all the tables they read. Each
// debit table belongs to one bank, so the bank's number is always a constant in the SQL and no
// idBanco column is needed.
QString TabelasDeDebito() {
    QString out = QStringLiteral("-- The debit tables of the debit banks, with their movements and returns.\n");
    QStringList todos, retornos, ultimos;
    for (const BancoDeDebito& b : BancosDeDebito()) {
        const QString t = b.prefixo + QStringLiteral("Debito");
        out += QStringLiteral("CREATE TABLE %1 (\n"
                              "  idDebito {{ID}},\n"
                              "  idFatura INTEGER NOT NULL,\n"
                              "  cdContaBancoDebito VARCHAR(30),\n"
                              "  dtGerado {{DATETIME}},\n"
                              "  dtVencimento {{DATETIME}},\n"
                              "  vlDebito NUMERIC(19,4),\n"
                              "  idUsuario INTEGER\n"
                              ");\n"
                              "CREATE INDEX ix%1Fatura ON %1 (idFatura);\n"
                              "CREATE TABLE %1ArquivoRemessa (\n"
                              "  idDebitoArquivoRemessa {{ID}},\n"
                              "  idDebito INTEGER NOT NULL,\n"
                              "  idArquivoRemessa INTEGER,\n"
                              "  cdMovimento VARCHAR(1) NOT NULL,\n"
                              "  dtMovimento {{DATETIME}},\n"
                              "  idUsuarioMovimento INTEGER\n"
                              ");\n"
                              "CREATE INDEX ix%1ArquivoRemessa ON %1ArquivoRemessa (idDebito);\n"
                              "CREATE TABLE %1ArquivoRetorno (\n"
                              "  idDebitoArquivoRetorno {{ID}},\n"
                              "  idDebito INTEGER NOT NULL,\n"
                              "  idArquivoRetorno INTEGER,\n"
                              "  dtProcessamentoRetorno {{DATETIME}},\n"
                              "  dtPagoRetorno {{DATETIME}},\n"
                              "  vlLiquidoRetorno NUMERIC(19,4),\n"
                              "  flDebitoPago SMALLINT NOT NULL DEFAULT 0,\n"
                              "  idUsuarioProcessa INTEGER\n"
                              ");\n"
                              "CREATE INDEX ix%1ArquivoRetorno ON %1ArquivoRetorno (idDebito);\n\n")
                   .arg(t);
        // arg() fills the lowest marker still open, so after the number has taken %1 the name and
        // the table land on %2 and %3.
        todos << QStringLiteral("SELECT %1 AS idBancoDebito, %2 AS BancoDebito, D.idDebito, D.idFatura, "
                                "D.cdContaBancoDebito, D.dtGerado\nFROM %3 D")
                     .arg(b.idBancoDebito).arg(texto(b.nome), t);
        retornos << QStringLiteral("SELECT R.idDebitoArquivoRetorno, %1 AS idBancoDebito, D.idDebito, D.idFatura, "
                                   "R.dtProcessamentoRetorno,\n       R.dtPagoRetorno, R.vlLiquidoRetorno, "
                                   "R.flDebitoPago, R.idUsuarioProcessa\n"
                                   "FROM %2ArquivoRetorno R INNER JOIN %2 D ON D.idDebito = R.idDebito")
                        .arg(b.idBancoDebito).arg(t);
        // Null for debits of the other banks, so exactly one of these columns is filled for each
        // of the view's rows.
        ultimos << QStringLiteral("       CASE WHEN U.idBancoDebito = %1 THEN U.idDebito END AS idDebito%2")
                       .arg(b.idBancoDebito).arg(b.sufixo);
    }
    out += QStringLiteral("-- Every automatic debit of every debit table.\nCREATE VIEW vwDebitoUnificado AS\n") +
           todos.join(QLatin1String("\nUNION ALL\n")) + QStringLiteral(";\n\n");
    // Ranks as the slip view does, by date, then bank, then key, with a Null dtGerado counting as
    // 1900. Movements are not looked at: the latest debit is taken whatever cdMovimento was
    // recorded for it.
    out += QStringLiteral(
               "-- The last automatic debit of each invoice (latest generation; then the higher bank and key).\n"
               "CREATE VIEW vwUltimoDebitoUnificado AS\n"
               "SELECT U.idFatura, U.idDebito, U.BancoDebito, U.idBancoDebito, U.cdContaBancoDebito,\n") +
           ultimos.join(QLatin1String(",\n")) +
           QStringLiteral(
               "\nFROM vwDebitoUnificado U\n"
               "WHERE NOT EXISTS (SELECT 1 FROM vwDebitoUnificado O\n"
               "                  WHERE O.idFatura = U.idFatura\n"
               "                    AND (COALESCE(O.dtGerado, '1900-01-01 00:00:00') > COALESCE(U.dtGerado, '1900-01-01 00:00:00')\n"
               "                         OR (COALESCE(O.dtGerado, '1900-01-01 00:00:00') = COALESCE(U.dtGerado, '1900-01-01 00:00:00')\n"
               "                             AND (O.idBancoDebito > U.idBancoDebito\n"
               "                                  OR (O.idBancoDebito = U.idBancoDebito AND O.idDebito > U.idDebito)))));\n\n");
    // As with vwBoleto, the rows are return lines: a debit that never had a return is not found in
    // vwDebito, and one with several returns appears once for each.
    out += QStringLiteral("-- Every processed return line of an automatic debit, with the debit's invoice.\n"
                          "CREATE VIEW vwDebito AS\n") +
           retornos.join(QLatin1String("\nUNION ALL\n")) + QStringLiteral(";\n");
    return out;
}

}  // namespace qrv::boleto
