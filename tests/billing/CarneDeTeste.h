/*
 * Builds one linked set of rows before each test and leaves in members the keys the tests need.
 * SetUp works from the outermost tables inwards, because each INSERT returns the key that the next
 * one binds. The helpers share the connection from con() and the kept keys: parcela() and
 * idDaParcela() work on the booklet in carne, historico() on the contract in contrato. Once a test
 * has printed a PDF, le() reads it back through a scratch path in pasta.
 */
#pragma once
// Fixture of the booklet prints: a branch with its company and logo, a contract of code 1234 with
// holder, address, plot and plan, its 2026 booklet (single installment 00/2026 due 31/01, monthly
// installments due on day 10, January and February paid), the standard coupon messages and two
// protocol types, all written straight into the tables on a server clock of 10/03/2026; and the
// printed PDF read back: its text (pdftotext) and its bar codes (zbarimg over the 300 dpi raster).
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "support/ArquivosLidos.h"
#include "support/PastasDeTeste.h"
#include "support/TesteComBanco.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// GoogleTest finds this overload through QString's own namespace and uses it to show the values of
// a failed comparison. It has to be declared before the assertions that compare strings, or they
// fall back on the generic printer.
void PrintTo(const QString& s, std::ostream* os);

// GoogleTest makes a new object for each test, so keys, print counter and folder never carry over
// from one test to the next.
class CarneDeTeste : public TesteComBanco {
protected:
    void SetUp() override {
        // The base goes first because the steps below lean on what it supplies, such as con() and
        // valor().
        TesteComBanco::SetUp();
        // A fatal failure here leaves SetUp at once with the keys still zero, and GoogleTest then
        // doesn't run the test body.
        ASSERT_TRUE(pasta.isValid());
        // Against this clock 00/2026 is unpaid and overdue, 03/2026 falls due on the very day, and
        // 04/2026 to 12/2026 are still to come.
        defineAgora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        usuario = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Lúcia Atendente') RETURNING idPessoa");
        // The user row takes the person's key as its own, so usuario serves for both tables.
        insere("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:p, 'lucia') RETURNING idPessoa", {{"p", usuario}});
        local->idUsuario = usuario;
        local->nmLogin = "lucia";
        local->Versao = "4.2.1";

        const int sp = insere("INSERT INTO tbgEstado (sgEstado, nmEstado) VALUES ('SP', 'São Paulo') RETURNING idEstado");
        const int campinas = insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Campinas', :e) RETURNING idCidade", {{"e", sp}});
        const int centro = insere("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES ('Centro', :c) RETURNING idBairro", {{"c", campinas}});
        // The contract's street and the branch's differ in name and postal code, so a print that
        // mixes up the two addresses can be told apart.
        ruaDoContrato = rua("Rua das Acácias", centro, "13010-000");
        const int ruaDaFilial = rua("Avenida Brasil", centro, "13010-100");

        QFile logo(teste::pastaDoFonte() + QStringLiteral("/Relatorios/LogoQuorvanel.png"));
        // This check isn't fatal: if the logo can't be opened the test is marked as failed, but
        // SetUp goes on and stores empty bytes.
        EXPECT_TRUE(logo.open(QIODevice::ReadOnly));
        const int imagem = insere("INSERT INTO tbgImagem (imagem2) VALUES (:i) RETURNING idImagem", {{"i", logo.readAll()}});
        const int empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial, nmPlano, idImagemLogomarca) "
                                   "VALUES ('Quorvanel Cemitérios S.A.', 'Plano Família', :i) RETURNING idEmpresa",
                                   {{"i", imagem}});
        // Branch numbers are given, not generated, since the place and the contract below refer to
        // 7 literally. The two branches differ only in number and name.
        for (int filial : {7, 149})
            insere("INSERT INTO tbgFilial (idFilial, nmFilial, idEmpresa, idLogradouro, cdCNPJ, cdTelefones) "
                   "VALUES (:f, :n, :e, :r, '12345678000190', '(19) 3232-4545') RETURNING idFilial",
                   {{"f", filial}, {"n", filial == 7 ? "Unidade Campinas" : "Unidade Calventa"}, {"e", empresa}, {"r", ruaDaFilial}});

        titular = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Maria José da Silva') RETURNING idPessoa");
        const int plano = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, vlParcela) VALUES ('Manutenção Mensal', 48.9) "
                                 "RETURNING idPlanoManutencao");
        const int lugar = insere("INSERT INTO qrvLocal (nmLocal, idFilial) VALUES ('Cemitério Central', 7) RETURNING idLocal");
        const int setor = insere("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, 'B') RETURNING idSetor", {{"l", lugar}});
        const int quadra = insere("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, '4') RETURNING idQuadra", {{"s", setor}});
        jazigo = insere("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra) VALUES ('A-12', 1, :l, :s, :q) "
                        "RETURNING idJazigo", {{"l", lugar}, {"s", setor}, {"q", quadra}});
        contrato = insere("INSERT INTO qrvContrato (cdContrato, idLocal, idJazigo, idPessoa, idLogradouro, nnEndereco, "
                          "dsComplementoEndereco, dsPontoRefEndereco, idFilial, idPlanoManutencao, dtInicioManutencao) "
                          "VALUES (1234, :l, :j, :p, :r, '45', 'Casa 2', 'Em frente à praça', 7, :pl, :i) RETURNING idContrato",
                          {{"l", lugar}, {"j", jazigo}, {"p", titular}, {"r", ruaDoContrato}, {"pl", plano},
                           {"i", QDateTime(QDate(2020, 5, 1), QTime(0, 0))}});
        // Plot and contract point at each other, so the plot is inserted without a contract and
        // completed once the contract has its key.
        executa("UPDATE qrvJazigo SET idContrato = :c WHERE idJazigo = :j", {{"c", contrato}, {"j", jazigo}});

        // Must be set before the first parcela() call, which links each invoice to this key.
        carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2026) RETURNING idCarne", {{"c", contrato}});
        const int unica = parcela("00/2026", QDate(2026, 1, 31), 50000);
        // The booklet refers to the link row, not the invoice, while parcela() returns the invoice
        // key; the subselect turns one into the other.
        executa("UPDATE qrvCarne SET idParcelaUnica = (SELECT idFaturaCarne FROM qrvFaturaCarne WHERE idFatura = :f) "
                "WHERE idCarne = :c", {{"f", unica}, {"c", carne}});
        for (int mes = 1; mes <= 12; ++mes) {
            // The month is padded to two digits, so 3 gives "03/2026". The 4890 cents equal the
            // plan's 48.9 above; keep them in step.
            const int f = parcela(QStringLiteral("%1/2026").arg(mes, 2, 10, QLatin1Char('0')), QDate(2026, mes, 10), 4890);
            if (mes <= 2) paga(f);
        }

        insere("INSERT INTO cntParametro (nmParametro, vlTexto) VALUES ('CARNE.QUORV.MANUT.MSG.01', 'Pague em dia e evite juros.') "
               "RETURNING idParametro");
        insere("INSERT INTO cntParametro (nmParametro, vlTexto) VALUES ('CARNE.QUORV.MANUT.MSG.03', 'Após o vencimento, multa de 2%.') "
               "RETURNING idParametro");
        insere("INSERT INTO cntParametro (nmParametro, vlTexto) VALUES ('CARNE.QUORV.MANUT.MSG.04', 'Dúvidas: (19) 3232-4545.') "
               "RETURNING idParametro");
        correio = insere("INSERT INTO qrvTipoProtocolo (nmTipoProtocolo) VALUES ('Correio') RETURNING idTipoProtocolo");
        balcao = insere("INSERT INTO qrvTipoProtocolo (nmTipoProtocolo) VALUES ('Entrega no Balcão') RETURNING idTipoProtocolo");
    }

    // The key an INSERT ... RETURNING gives back.
    int insere(const QString& sql, const QVariantMap& valores = {}) { return valor(sql, valores).toInt(); }
    // For statements that return no row; those with RETURNING go through insere().
    void executa(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.exec();
    }
    int rua(const QString& nome, int bairro, const QString& cep) {
        return insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro, cdCEP) VALUES (:n, :b, :c) RETURNING idLogradouro",
                      {{"n", nome}, {"b", bairro}, {"c", cep}});
    }
    // An invoice of `tipo` (maintenance by default) with its value in cents.
    int fatura(const QString& referencia, const QDate& vencimento, int centavos, int tipo = 10) {
        // The value goes in as whole cents, so 4890 becomes exactly 48.90 with no floating point
        // on the way. The due date is stored as midnight of its day.
        return insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, idTipoFatura) VALUES (:r, :d, :v, :t) "
                      "RETURNING idFatura",
                      {{"r", referencia}, {"d", QDateTime(vencimento, QTime(0, 0))},
                       {"v", QVariant::fromValue(qrv::Money::fromCents(centavos))}, {"t", tipo}});
    }
    // An installment of the contract's 2026 booklet.
    int parcela(const QString& referencia, const QDate& vencimento, int centavos) {
        // Writes two rows, the invoice and its link to the booklet, and returns the invoice's key,
        // which is what paga() expects.
        const int f = fatura(referencia, vencimento, centavos);
        insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", carne}, {"f", f}});
        return f;
    }
    void paga(int idFatura) {
        // Pays the exact invoice value on a fixed date, 01/02/2026: January's installment, due
        // 10/01, is thus 22 days late and February's 9 days early.
        executa("UPDATE cntFatura SET dtPago = :d, vlPago = vlFatura WHERE idFatura = :f",
                {{"d", QDateTime(QDate(2026, 2, 1), QTime(8, 0))}, {"f", idFatura}});
    }
    int idDaParcela(const QString& referencia) {
        // The reference alone could match invoices outside the booklet, so the search goes through
        // the link table.
        return valor("SELECT F.idFatura FROM cntFatura F JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura "
                     "WHERE FC.idCarne = :c AND F.cdReferencia = :r", {{"c", carne}, {"r", referencia}}).toInt();
    }
    // Gives the contract's history in key order, one string per row: text "X", operation "C" and
    // user 3 come out as "X |C|3", with a space before the first bar only.
    QStringList historico() {
        qrv::db::Query q(con());
        q.setSql("SELECT dsHistorico, cdOperacao, idUsuario FROM qrvHistorico WHERE idContrato = :c ORDER BY idHistorico");
        q.bind("c", contrato).open();
        QStringList linhas;
        for (; !q.eof(); q.next())
            linhas << q.asString("dsHistorico") + " |" + q.asString("cdOperacao") + "|" + QString::number(q.asInteger("idUsuario"));
        return linhas;
    }

    // The printed PDF as the user would see it: its text, its pages and the bar codes read back.
    using Impresso = teste::PdfLido;
    // The counter rises before each use, giving pagina1, pagina2 and so on, so a second print read
    // in the same test gets its own path.
    Impresso le(const QString& pdf) { return teste::lePdf(pdf, pasta.filePath(QStringLiteral("pagina%1").arg(++impressos))); }

    // Deleted with its contents when the fixture is destroyed, so files under it don't outlive the
    // test.
    QTemporaryDir pasta;
    int impressos = 0;
    int usuario = 0, titular = 0, ruaDoContrato = 0, jazigo = 0, contrato = 0, carne = 0, correio = 0, balcao = 0;
};
