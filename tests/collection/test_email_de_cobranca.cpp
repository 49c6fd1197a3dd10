// The payment e-mails of collection: the portal link's kind key and its values, the mailbox taken
// value by value from the contract's or sale's company else from the settings, the portal dialog
// sending through the SMTP double (and staying open on a refused login), and the invoice dialog
// mailing the keys of the ticked installments in list order; the contract and sale registers open the
// portal dialog filled from their record.
#include "collection/EmailDePagamento.h"
#include "collection/ufrmEnvioEmailQuorvanel.h"
#include "collection/ufrmVisualizarFaturasEnvio.h"
#include "contracts/AberturaDoLinkDePagamento.h"
#include "net/Dubles.h"
#include "reports/RelatoriosDeTeste.h"
#include "support/CaixaDeEmailDeTeste.h"

#include <QClipboard>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QUuid>

using namespace qrv::cobranca;

namespace {

// The variables that TearDown unsets. A test that sets another one has to add it here, except the
// SMTP password, which TearDown handles on its own.
const char* const kVariaveisDoEmail[] = {"QRV_SMTP_SERVIDOR", "QRV_SMTP_PORTA", "QRV_SMTP_REMETENTE", "QRV_REDE_CA",
                                         "QRV_PORTAL_PAGAMENTO", "QRV_PAGINA_BOLETOS"};

class EmailDeCobranca : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The address ends in a slash, while the links expected below have a single one before
        // "Pagamentos", so building the link must not double it. The slip page address on the next
        // line has none and must gain one.
        qputenv("QRV_PORTAL_PAGAMENTO", "https://portal.teste/");
        qputenv("QRV_PAGINA_BOLETOS", "https://boletos.teste");
    }
    // The environment belongs to the process and not to the test, so a value left behind would
    // reach the tests that run later. The base class is torn down last, in the reverse order of
    // SetUp.
    void TearDown() override {
        for (const char* v : kVariaveisDoEmail) qunsetenv(v);
        qputenv("QRV_SMTP_SENHA", "");
        qrv::takeEnvironmentSecrets();
        RelatoriosDeTeste::TearDown();
    }
    // The payments mailbox of the settings pointed at the SMTP double.
    void configuraDuble(const QString& senha = {}) {
        qputenv("QRV_SMTP_SERVIDOR", "127.0.0.1");
        qputenv("QRV_SMTP_PORTA", dubles::variavel("QRV_TESTE_SMTP_PORTA").toUtf8());
        qputenv("QRV_SMTP_REMETENTE", dubles::variavel("QRV_TESTE_SMTP_USUARIO").toUtf8());
        qputenv("QRV_SMTP_SENHA", (senha.isEmpty() ? dubles::variavel("QRV_TESTE_SMTP_SENHA") : senha).toUtf8());
        qputenv("QRV_REDE_CA", dubles::variavel("QRV_TESTE_CA").toUtf8());
    }
    // Creates the company with its trade name only, then writes the mailbox columns given in
    // caixa. Columns left out stay as the insert made them, which is how a test describes a
    // company with a partial mailbox or none.
    int empresa(const QString& fantasia, const QVariantMap& caixa = {}) {
        const int id = insere("INSERT INTO tbgEmpresa (nmFantasia) VALUES (:n) RETURNING idEmpresa", {{"n", fantasia}});
        altera("tbgEmpresa", "idEmpresa", id, caixa);
        return id;
    }
    // The mailbox is reached from a contract or sale through its branch to the company, so the
    // tests need a branch tied to a given idEmpresa. A plain filial() stands for a branch with no
    // company.
    int filialDa(int idEmpresa) {
        const int f = filial(QStringLiteral("Filial"));
        altera("tbgFilial", "idFilial", f, {{"idEmpresa", idEmpresa}});
        return f;
    }
    // The double's folder may hold messages of other tests and runs. Twelve hexadecimal digits of
    // a fresh UUID give each test its own address, so finding exactly one message for it proves
    // that this test sent it, once.
    static QString destinatarioUnico() {
        return QStringLiteral("cliente-%1@exemplo.com.br").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    }
};

}  // namespace

TEST(LinkDePagamento, KindKeyByOpenerAndValuesThatCannotAddParameters) {
    struct Caso {
        bool venda, manutencao;
        const char* link;
    };
    // The sale flag is looked at first: with venda true both values of manutencao give
    // VendaItensQuorvanel. Only when it is false does manutencao choose between
    // ManutencaoQuorvanel and VendaQuorvanel.
    const Caso casos[] = {
        {true, true, "https://p.teste/Pagamentos/BuscaBoleto.aspx?CPF=12345678909&VendaItensQuorvanel=77"},
        {true, false, "https://p.teste/Pagamentos/BuscaBoleto.aspx?CPF=12345678909&VendaItensQuorvanel=77"},
        {false, true, "https://p.teste/Pagamentos/BuscaBoleto.aspx?CPF=12345678909&ManutencaoQuorvanel=77"},
        {false, false, "https://p.teste/Pagamentos/BuscaBoleto.aspx?CPF=12345678909&VendaQuorvanel=77"},
    };
    // Both values are passed with blanks around them, a space and a tab on the CPF and a space and
    // a line break on the code. The links expected hold neither, so they are trimmed before being
    // encoded.
    for (const Caso& c : casos)
        EXPECT_EQ(LinkDePagamento("https://p.teste", " 12345678909\t", "77 \n", c.venda, c.manutencao).toString(QUrl::FullyEncoded),
                  QString::fromLatin1(c.link));
    // A legal-person holder: nothing after "CPF=".
    EXPECT_EQ(LinkDePagamento("https://p.teste", "", "77", false, true).toString(QUrl::FullyEncoded),
              "https://p.teste/Pagamentos/BuscaBoleto.aspx?CPF=&ManutencaoQuorvanel=77");
    // The "&" and "#" inside the value must be percent-encoded. Left as they are, "&" would start
    // a second VendaQuorvanel parameter and "#" would cut off the rest as a fragment, losing the
    // real key.
    const QUrl hostil = LinkDePagamento("https://p.teste", "1&VendaQuorvanel=9#x", "77", false, true);
    const QUrlQuery consulta(hostil);
    ASSERT_EQ(consulta.queryItems().size(), 2);
    EXPECT_EQ(consulta.queryItemValue("CPF", QUrl::FullyDecoded), "1&VendaQuorvanel=9#x");
    EXPECT_TRUE(hostil.fragment().isEmpty());
}

TEST(LinkDePagamento, AddressCheckAndSlipPageLink) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "Informe o Email"}, {"cliente@exemplo", "E-mail Inválido!"}, {"cliente.exemplo.com", "E-mail Inválido!"},
        {"a.b@c", ""},  // a full stop anywhere passes, as the check asks no more
        {"cliente@exemplo.com", ""}};
    // An empty result means the address is accepted; otherwise the result is the text to show. An
    // empty address has a message of its own, different from that of a malformed one.
    for (const auto& [email, recusa] : casos) EXPECT_EQ(RecusaDoEmail(QString::fromUtf8(email)), QString::fromUtf8(recusa)) << email;
    // The second argument selects the parameter name: 10 gives faturasManutencao and 11 gives
    // faturasJazigo. Several invoice keys are joined by "@" in the order given, so {5, 9} becomes
    // 5@9.
    EXPECT_EQ(LinkDasFaturas("https://b.teste", 10, {5, 9}).toString(QUrl::FullyEncoded),
              "https://b.teste/adm/Boletos.aspx?faturasManutencao=5@9");
    EXPECT_EQ(LinkDasFaturas("https://b.teste", 11, {12}).toString(QUrl::FullyEncoded), "https://b.teste/adm/Boletos.aspx?faturasJazigo=12");
    EXPECT_EQ(MarcaDaFilial(128), "PARQUE OSTREVIA");
    EXPECT_EQ(MarcaDaFilial(149), "MEMORIAL CALVENTA");
    EXPECT_EQ(MarcaDaFilial(0), "TULOM");
}

TEST_F(EmailDeCobranca, MailboxValueByValueFromTheRecordsCompanyElseTheSettings) {
    // The fallback account. Its port is left as constructed, and 587 is the port expected wherever
    // the company names none.
    qrv::app::ContaDeEmail padrao;
    padrao.servidor = "smtp.padrao.teste";
    padrao.remetente = "pagamentos@padrao.teste";
    padrao.senha = "senha-padrao";
    const int completa = filialDa(empresa("Parque Completo", {{"dsPorta", 465}, {"dsHost", "smtp.completo.teste"},
                                                               {"dsEmail", "cobra@completo.teste"}, {"dsSenha", "s1"}}));
    // A host holding only a space counts as missing, so host, port and address come from the
    // settings while the password stays the company's s2. Choosing the mailbox as a whole, instead
    // of value by value, would fail this case.
    const int parcial = filialDa(empresa("Parque Parcial", {{"dsHost", " "}, {"dsSenha", "s2"}}));
    const int semEmpresa = filial(QStringLiteral("Sem empresa"));
    const int rua1 = rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
    // The same code on a contract and on a sale of another company: each is read by its own key.
    const int c1 = contrato(1001, pessoa("Ana"), completa, rua1);
    const int c2 = contrato(1002, pessoa("Bia"), parcial, rua1);
    const int c3 = contrato(1003, pessoa("Caio"), semEmpresa, rua1);
    const int v1 = venda(1001, c1);
    // The sale hangs on contract c1, whose company is the complete one, but its own branch now
    // leads to the partial one. Expecting "Parque Parcial" shows that the sale's branch decides,
    // not its contract's.
    altera("qrvVenda", "idVenda", v1, {{"idFilial", parcial}});
    // In each case one of contrato and venda is 0, meaning that the mailbox is looked up by the
    // other. An unknown contract is no error: it gives the settings' account and an empty trade
    // name.
    struct Caso {
        const char* sobre;
        qint64 contrato, venda;
        const char* fantasia;
        int porta;
        const char* host;
        const char* email;
        const char* senha;
    };
    const Caso casos[] = {
        {"empresa completa", c1, 0, "Parque Completo", 465, "smtp.completo.teste", "cobra@completo.teste", "s1"},
        {"empresa sem porta, servidor nem caixa", c2, 0, "Parque Parcial", 587, "smtp.padrao.teste", "pagamentos@padrao.teste", "s2"},
        {"filial sem empresa", c3, 0, "", 587, "smtp.padrao.teste", "pagamentos@padrao.teste", "senha-padrao"},
        {"venda de código igual ao de um contrato", 0, v1, "Parque Parcial", 587, "smtp.padrao.teste", "pagamentos@padrao.teste", "s2"},
        {"contrato inexistente", 999999, 0, "", 587, "smtp.padrao.teste", "pagamentos@padrao.teste", "senha-padrao"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sobre);
        const ConfiguracaoEmail e = LeConfiguracaoEmail(con(), c.contrato, c.venda, padrao);
        EXPECT_EQ(e.nmFantasia, QString::fromUtf8(c.fantasia));
        EXPECT_EQ(e.dsPorta, c.porta);
        EXPECT_EQ(e.dsHost, QString::fromUtf8(c.host));
        EXPECT_EQ(e.dsEmail, QString::fromUtf8(c.email));
        EXPECT_EQ(e.dsSenha, QString::fromUtf8(c.senha));
    }
}

TEST_F(EmailDeCobranca, ContractsLinkIsMailedAndAWrongPasswordKeepsTheDialogOpen) {
    QRV_EXIGE_DUBLES();
    const int f = filialDa(empresa("Parque Ostrevia"));
    const int c = contrato(4321, pessoa("Ana Titular"), f, rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE")))));
    const QString para = destinatarioUnico();
    // Showing a window that is already visible raises no new show event. Hiding it first lets the
    // second show() run with the properties in place, and the address is typed after that, so
    // nothing done on showing can replace it.
    const auto abreDialogo = [&] {
        auto j = abre<TfrmEnvioEmailQuorvanel>(QStringLiteral("TfrmEnvioEmailQuorvanel"));
        j->hide();
        // cdContrato is the code that goes into the link, while idContrato below is the record's
        // key, used to find the company and its mailbox. The two differ and cannot be swapped.
        j->setProperty("cdContrato", "4321");
        j->setProperty("cdCPF", "12345678909");
        j->setProperty("flManutencao", true);
        j->setProperty("idContrato", c);
        j->show();
        j->edtEmail->setText(para);
        return j;
    };

    configuraDuble(QStringLiteral("senha-errada"));
    auto recusado = abreDialogo();
    recusado->btnEnviar->click();
    ASSERT_FALSE(dialogos->mensagens().empty());
    // Only the beginning is compared, since what follows the colon is the detail of the failure
    // and not a text fixed by this test.
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith(QStringLiteral("Erro na conexão ou autenticação: ")))
        << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_FALSE(dialogos->mostrou(QStringLiteral("Email Enviado com Sucesso!")));
    // A refused login must cost the user nothing: the dialog stays open with the address still
    // typed, and no message reaches the double's folder.
    EXPECT_TRUE(recusado->isVisible());
    EXPECT_EQ(recusado->edtEmail->text(), para);
    EXPECT_TRUE(teste::mensagensPara(dubles::variavel("QRV_TESTE_SMTP_PASTA"), para).isEmpty());

    // Drops the refusal recorded above, then sets the right password before a second dialog is
    // opened, so the outcome below depends on this attempt alone.
    dialogos->limpa();
    configuraDuble();
    auto j = abreDialogo();
    j->btnEnviar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Email Enviado com Sucesso!"));
    EXPECT_EQ(j->result(), qrv::ui::mrOk);
    const auto achadas = teste::mensagensPara(dubles::variavel("QRV_TESTE_SMTP_PASTA"), para);
    ASSERT_EQ(achadas.size(), 1);
    const QJsonObject m = achadas.first();
    EXPECT_EQ(m.value("subject").toString(), QStringLiteral("Pagamentos Parque Ostrevia"));
    // The company has a trade name but no mailbox, so the name shown is the company's while the
    // address is the sender from the settings.
    EXPECT_EQ(m.value("from").toString(), QStringLiteral("Pagamentos Parque Ostrevia <%1>").arg(dubles::variavel("QRV_TESTE_SMTP_USUARIO")));
    EXPECT_TRUE(m.value("reply_to").toString().contains(dubles::variavel("QRV_TESTE_SMTP_USUARIO")));
    // Inside the href the "&" between the parameters has to be written as "&amp;", so this text
    // differs from the plain link the other tests compare.
    const QString html = m.value("html").toString();
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<a href=\"https://portal.teste/Pagamentos/BuscaBoleto.aspx?CPF=12345678909&amp;ManutencaoQuorvanel=4321\">"
        "Clique aqui para acessar as opções de pagamentos</a>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Você pode pagar através de Boleto ou Cartão de Crédito à vista!")));
}

TEST_F(EmailDeCobranca, CopyAndBrowserCloseTheDialogWithTheirTexts) {
    const int c = contrato(55, pessoa("Ana"), filial("F"), rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE")))));
    QUrl aberto;
    // Stands in for the desktop's browser: it records the address and reports success, so the test
    // opens no real window and can check exactly what would have been opened.
    local->AbreNoDesktop = [&aberto](const QUrl& u) {
        aberto = u;
        return true;
    };
    auto j = abre<TfrmEnvioEmailQuorvanel>(QStringLiteral("TfrmEnvioEmailQuorvanel"));
    j->cdContrato = "55";
    j->idContrato = c;
    j->btnCopia->click();
    // Neither flag is set, hence the VendaQuorvanel key, and cdCPF was never filled, hence nothing
    // after "CPF=". The lines are separated by a lone "\r", which the comparison requires.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Olá, sua parcela está disponível para pagamento\rAcesse: https://portal.teste/Pagamentos/BuscaBoleto.aspx?CPF=&VendaQuorvanel=55\r"
              "Pague através de Boleto ou Cartão de Crédito à vista!");
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Texto copiado para a Área de Transferência"));
    // Copying closes the dialog as cancelled, since mrOk is the result of a mail that was sent.
    EXPECT_EQ(j->result(), qrv::ui::mrCancel);

    // The first dialog has been closed by its button, so the browser command gets a new one. It
    // copies the bare link, without the sentences around it that the copy button adds.
    auto k = abre<TfrmEnvioEmailQuorvanel>(QStringLiteral("TfrmEnvioEmailQuorvanel"));
    k->cdContrato = "55";
    k->flVenda = true;
    k->btnAbrirNavegador->click();
    const QString link = "https://portal.teste/Pagamentos/BuscaBoleto.aspx?CPF=&VendaItensQuorvanel=55";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    EXPECT_EQ(aberto.toString(QUrl::FullyEncoded), link);
    EXPECT_EQ(dialogos->ultimaMensagem(), "O navegador será aberto...\r\rLINK: " + link);
}

TEST_F(EmailDeCobranca, InvoiceDialogMailsTheTickedKeysInListOrder) {
    QRV_EXIGE_DUBLES();
    configuraDuble();
    const int c = contrato(900, pessoa("Ana"), filial("F"), rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE")))));
    const int cr = carne(c, 2024);
    QList<int> faturas;
    // The keys are kept in order of entry: faturas[0] is April, [1] February, [2] March and [3]
    // January. The list shows January to April, so row and index do not match.
    for (int mes : {4, 2, 3, 1})  // listed by due date, whatever the order of entry
        faturas << faturaDoCarne(cr, {QStringLiteral("%1/2024").arg(mes), QDateTime(QDate(2024, mes, 10), QTime()), "80.5"});
    // Paid on 9 May, so it must not be offered; this is why four rows are expected and not five.
    faturaDoCarne(cr, {"05/2024", QDateTime(QDate(2024, 5, 10), QTime()), "80.5", QDateTime(QDate(2024, 5, 9), QTime()), "80.5"});
    // The slip of February, issued by branch 128.
    insere("INSERT INTO itauBoleto (idFatura, nnNossoNumero, idFilialEmite, dtEmissao) VALUES (:f, '000123', 128, :d) RETURNING idBoleto",
           {{"f", faturas[1]}, {"d", QDateTime(QDate(2024, 1, 5), QTime(9, 0))}});

    auto j = abre<TfrmVisualizarFaturasEnvio>(QStringLiteral("TfrmVisualizarFaturasEnvio"));
    // The 10 is the same kind code that LinkDasFaturas takes, and it makes the mailed link carry
    // faturasManutencao.
    j->MontaFaturas(c, 10);
    ASSERT_EQ(j->LsvFaturas->topLevelItemCount(), 4);
    EXPECT_EQ(j->LsvFaturas->topLevelItem(0)->text(0), "1/2024");
    EXPECT_EQ(j->LsvFaturas->topLevelItem(1)->text(3), "000123");
    EXPECT_EQ(j->LsvFaturas->topLevelItem(1)->text(1), "R$ 80,50");
    EXPECT_EQ(j->LsvFaturas->topLevelItem(1)->text(2), "10/02/2024");

    // Nothing is ticked yet, so the command stops at the selection message. The ticks and the
    // address are then supplied one at a time, to meet each refusal separately.
    j->btnEnviar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Selecione ao menos uma fatura"));
    j->LsvFaturas->topLevelItem(1)->setCheckState(0, Qt::Checked);
    j->LsvFaturas->topLevelItem(3)->setCheckState(0, Qt::Checked);
    // Has an "@" but no full stop, so it is refused although two invoices are already ticked.
    j->edtEmail->setText(QStringLiteral("cliente@"));
    j->btnEnviar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Verifique se o campo email foi preenchido corretamente!"));

    const QString para = destinatarioUnico();
    // The blanks around the address must be removed before sending, as the message is looked up
    // below under the bare address.
    j->edtEmail->setText("  " + para + " ");
    j->btnEnviar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Cobrança enviada com sucesso!"));
    EXPECT_EQ(j->result(), qrv::ui::mrOk);
    const QString chaves = QStringLiteral("%1@%2").arg(faturas[1]).arg(faturas[2]);
    // Row 2 is February (faturas[1]) and row 4 is April (faturas[0]).
    const QString esperadas = QStringLiteral("%1@%2").arg(faturas[1]).arg(faturas[0]);
    EXPECT_EQ(j->Faturas, esperadas) << chaves.toStdString();
    const auto achadas = teste::mensagensPara(dubles::variavel("QRV_TESTE_SMTP_PASTA"), para);
    ASSERT_EQ(achadas.size(), 1);
    EXPECT_EQ(achadas.first().value("subject").toString(), "Mantenha seu plano " + j->nmEmpresa + " em dia!");
    EXPECT_TRUE(achadas.first().value("html").toString().contains(
        "href=\"https://boletos.teste/adm/Boletos.aspx?faturasManutencao=" + esperadas + "\">Clique Aqui Para Visualizar os Boletos</a>"));
}

TEST_F(EmailDeCobranca, ContractAndSaleRegistersOpenThePortalDialogFilledFromTheirRecord) {
    const int f = filial(QStringLiteral("F"));
    const int ana = pessoa(QStringLiteral("Ana Titular"));
    // Stored with a space on each side, while the dialog is expected to show the address without
    // them.
    altera("tbgPessoa", "idPessoa", ana, {{"dsEmail", " ana@exemplo.com.br "}});
    insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, '12345678909') RETURNING idPessoa", {{"p", ana}});
    const int loja = pessoa(QStringLiteral("Compras Ltda"));
    // The holder's kind decides where the tax number comes from: this person is marked as not
    // physical and has a row in tbgPessoaJuridica with a CNPJ, whereas Ana has a CPF in
    // tbgPessoaFisica.
    altera("tbgPessoa", "idPessoa", loja, {{"flPessoaFisica", 0}, {"dsEmail", "compras@exemplo.com.br"}});
    insere("INSERT INTO tbgPessoaJuridica (idPessoa, cdCNPJ) VALUES (:p, '12345678000195') RETURNING idPessoa", {{"p", loja}});
    const int c = contrato(4321, ana, f, rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE")))));
    const int pj = contrato(4322, loja, f, rua("Rua B", bairro("Centro", cidade("Fortaleza", estado("CE")))));
    // The buyer is the shop although the contract belongs to Ana. With two different people, the
    // sale's dialog shows whether it was filled from the buyer or from the contract's holder.
    const int v = venda(77, c, loja);
    ASSERT_TRUE(qrv::contratos::LinkDePagamentoDisponivel());

    // The keys start at -1, a value no case expects. If the dialog never opened, the checks for 0
    // would fail instead of passing by chance.
    struct Visto {
        QString classe, cdContrato, cdCPF, rotulo, cliente, email;
        bool manutencao = false, venda = false;
        qint64 idContrato = -1, idVenda = -1;
    };
    // Runs an opening command and returns what its dialog showed. The values are copied while the
    // dialog is up, because the command returns only after it has closed; answering mrCancel ends
    // it without sending anything.
    const auto abre = [&](const std::function<void()>& comando) {
        Visto visto;
        dialogos->aoAbrirModal([&visto](QDialog& d) {
            // Casting to a reference throws std::bad_cast if the command opens some other dialog,
            // so the test fails there instead of reading the wrong fields.
            auto& j = dynamic_cast<TfrmEnvioEmailQuorvanel&>(d);
            visto = {QString::fromLatin1(j.metaObject()->className()), j.cdContrato, j.cdCPF, j.lblContrato->text(), j.lblCliente->text(), j.edtEmail->text(),
                     j.flManutencao, j.flVenda, j.idContrato, j.idVenda};
            return qrv::ui::mrCancel;
        });
        comando();
        return visto;
    };

    // The second argument becomes flManutencao: true here for the maintenance link, and false in
    // the next call for the plot sale. Both calls leave idVenda out of play.
    Visto m = abre([&] { qrv::contratos::AbreLinkDePagamentoDoContrato(c, true); });
    EXPECT_EQ(m.classe, "TfrmEnvioEmailQuorvanel");
    EXPECT_EQ(m.cdContrato, "4321");
    EXPECT_EQ(m.cdCPF, "12345678909");
    EXPECT_EQ(m.rotulo, "Contrato: 4321");
    EXPECT_EQ(m.cliente, "Titular: Ana Titular");
    EXPECT_EQ(m.email, "ana@exemplo.com.br");
    EXPECT_TRUE(m.manutencao);
    EXPECT_FALSE(m.venda);
    EXPECT_EQ(m.idContrato, c);
    EXPECT_EQ(m.idVenda, 0);

    // The plot-sale link of a legal-person holder: no tax number (the portal asks for a CPF).
    Visto j = abre([&] { qrv::contratos::AbreLinkDePagamentoDoContrato(pj, false); });
    EXPECT_EQ(j.cdContrato, "4322");
    EXPECT_EQ(j.cdCPF, "");
    EXPECT_FALSE(j.manutencao);
    EXPECT_EQ(j.idContrato, pj);

    // A sale: the buyer, with the buyer's CNPJ.
    Visto s = abre([&] { qrv::contratos::AbreLinkDePagamentoDaVenda(v); });
    EXPECT_EQ(s.cdContrato, "77");
    EXPECT_EQ(s.cdCPF, "12345678000195");
    EXPECT_EQ(s.rotulo, "Venda: 77");
    EXPECT_EQ(s.cliente, "Titular: Compras Ltda");
    EXPECT_EQ(s.email, "compras@exemplo.com.br");
    EXPECT_FALSE(s.manutencao);
    EXPECT_TRUE(s.venda);
    // The sale does belong to contract c, yet idContrato must stay 0, so that the mailbox is
    // looked up by the sale's key.
    EXPECT_EQ(s.idContrato, 0);
    EXPECT_EQ(s.idVenda, v);
}
