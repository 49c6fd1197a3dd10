// Santander slips: the nosso número and its digit, the free field, the refusal of a number beyond seven
// digits and of a convênio of another length (nothing written); the request text of the PIX registration
// (widths cut before cleaning, the replacement sequence, percent-encoding); and the own account's PIX
// registration against the local double of the service: accepted, refused, timed out, answering garbage
// or an empty QR code, each leaving a valid committed slip with the right movement.
#include "BoletosDeTeste.h"
#include "ContaIndependente.h"
#include "banking/Banco.h"
#include "banking/BoletoSantander.h"
#include "banking/BoletoUnificado.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/RegistroPixSantander.h"
#include "platform/core/IniFile.h"

#include <QElapsedTimer>

using qrv::Money;
using qrv::db::Query;
using namespace qrv::boleto;

namespace {

const QString kCpfSantander = QStringLiteral("52998224725");
const QString kPrefixoProprio = QStringLiteral("BOLETO QUORVANEL SANTANDER 4");

TEST(BoletoSantander, NossoNumeroAndItsDigit) {
    struct Caso {
        const char* numero;
        const char* texto;  // 7 digits and the check digit
    };
    const Caso casos[] = {
        {"123", "00001236"},     {"1", "00000019"},      {"10", "00000108"},    {"9999999", "99999994"},
        {"1234567", "12345679"}, {"6", "00000060"},      // remainder 1 gives 0
        {"14", "00000140"},      // remainder 0 gives 0
        {"0000123", "00001236"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(NossoNumeroSantander(c.numero), c.texto);
        const QString sete = conta::zeros(c.numero, 7);
        const int r = conta::resto11(sete, 9);
        EXPECT_EQ(DigitoNossoNumeroSantander(sete), QString::number(r <= 1 ? 0 : 11 - r));
    }
    // Two slips never share a nosso número: a number beyond 7 digits is refused, not cut.
    for (const char* recusado : {"10000000", "12345678", "0", "", "12a"}) {
        SCOPED_TRACE(recusado);
        EXPECT_THROW(NossoNumeroSantander(recusado), ErroBoleto);
    }
}

TEST(BoletoSantander, FreeFieldBarCodeAndDisplayText) {
    ContaDoBoleto conta{.agencia = "1234", .conta = "0012345", .carteira = "09", .convenio = "7654321"};
    for (const Banco* b : {&BancoSantander(), &BancoSantanderQuorvanel()}) {
        SCOPED_TRACE(b->unidade().toStdString());
        // Slip 123: nine zeros, 123 and its digit in the 13 positions of the nosso número.
        EXPECT_EQ(b->campoLivre(conta, "123"), "9" "7654321" "0000000001236" "0" "101");
        EXPECT_EQ(b->campoLivre(conta, "123").size(), 25);
        EXPECT_EQ(b->nossoNumero(conta, "123").exibicao, "00001236");
        EXPECT_EQ(b->agenciaContaDoBoleto(conta), "001234/7654321");
        const QString cb = b->codigoBarras(CalculaFatorVencimento(QDate(2025, 3, 15)), b->campoLivre(conta, "123"),
                                           Money::fromCents(15000));
        EXPECT_EQ(cb, conta::codigoBarras("033", QDate(2025, 3, 15), 15000, b->campoLivre(conta, "123")));
        EXPECT_EQ(b->linhaDigitavel(cb, conta), conta::linhaDigitavel(cb));
        for (const char* convenio : {"", "765432", "76543210", "76543-1"}) {
            SCOPED_TRACE(convenio);
            conta.convenio = convenio;
            EXPECT_THROW(b->campoLivre(conta, "123"), ErroBoleto);
        }
        conta.convenio = "7654321";
    }
}

// The request text: each field cut to its width first, then cleaned; blanks and the characters the
// service reads as separators become "%20"; anything else outside the unreserved set is percent-encoded,
// so nothing the payer typed can cut or reshape the request.
TEST(BoletoSantander, RequestTextCleaning) {
    struct Caso {
        const char* entrada;
        const char* limpo;  // SubstituirCaracteresURL
    };
    const Caso limpezas[] = {
        {"PRAÇA DA ÁRVORE", "PRAÇA%20DA%20ÁRVORE"},
        {"RUA A  10 20", "RUA%20A%20%2010%2020"},
        {"D'ÁVILA \"O\u201D TAL\u00A1", "DÁVILA%20O%20TAL"},
        {"a/b:c?d&e=f+g,h", "a%20b%20c%20d%20e%20f%20g%20h"},
        {"A\u00B4B-C", "A%20B%20C"},
        {"1\u00AA 2\u00BA 3\u00B0", "1a%202o%203o"},
        {"linha\r\noutra", "linhaoutra"},
        {"x@@SEPARADORy", "x,y"},
    };
    for (const Caso& c : limpezas) EXPECT_EQ(SubstituirCaracteresURL(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.limpo)) << c.entrada;

    TBoleto t;
    t.CONVENIO_COD_BANCO = "0033";
    t.PAGADOR_NOME = QStringLiteral("JOSÉ D'ÁVILA & FILHOS #1 100% ª º °");
    t.PAGADOR_ENDER = QStringLiteral("RUA A  10 20");
    t.PAGADOR_BAIRRO = QStringLiteral("PRAÇA DA ÁRVORE");
    t.PAGADOR_CIDADE = QStringLiteral("SÃO JOSÉ DOS CAMPOS DO NORTE");  // 28: cut to 20
    t.TITULO_COD_CHAVE_DICT = QStringLiteral("+55 (11) 99999-0000");
    t.MENSAGEM = QStringLiteral("Pague@@SEPARADORjá");
    const QList<QByteArray> campos = TextoDoPedidoPix(t).split(',');
    ASSERT_EQ(campos.size(), 20);
    EXPECT_EQ(campos[0], "0033");
    EXPECT_EQ(campos[4], "JOSE%20DAVILA%20%20%20FILHOS%20%231%20100%25%20a%20o%20o");
    EXPECT_EQ(campos[5], "RUA%20A%20%2010%2020");
    EXPECT_EQ(campos[6], "PRACA%20DA%20ARVORE");
    EXPECT_EQ(campos[7], "SAO%20JOSE%20DOS%20CAMPOS%20");
    EXPECT_EQ(campos[18], "%2055%20%2811%29%2099999%200000");
    EXPECT_EQ(campos[19], "Pague%2Cja");
    // A name longer than 40 is cut before cleaning: after it the field is longer than 40.
    t.PAGADOR_NOME = QString(45, QLatin1Char('A')).replace(5, 1, QLatin1Char(' '));
    EXPECT_EQ(TextoDoPedidoPix(t).split(',')[4], "AAAAA%20" + QByteArray(34, 'A'));
    // An e-mail key keeps its letters and dots; its "@" travels encoded.
    t.TITULO_COD_CHAVE_DICT = QStringLiteral("pix.cemiterio@exemplo.com.br");
    EXPECT_EQ(TextoDoPedidoPix(t).split(',')[18], "pix.cemiterio%40exemplo.com.br");
}

class SantanderComBanco : public BoletosDeTeste {
protected:
    void SetUp() override {
        BoletosDeTeste::SetUp();
        configuraConta("BOLETO ADM SANTANDER", "1234", "0012345", "09", "7654321");
        configuraConta(kPrefixoProprio, "1234", "0012345", "09", "7654321");
        contratoDasFaturas();
    }
    bool geraManutencao(int f, QString& erro) {
        return GeraBoletoSantanderQuorvanelManutencao(f, idLogradouro, true, QStringLiteral("José D'Ávila & Filhos #1"),
                                                      kCpfSantander, "20", 3, kPrefixoProprio, erro);
    }
    bool geraVenda(int f, QString& erro, Money desconto = {}) {
        return GeraBoletoSantanderQuorvanelVenda(f, idLogradouro, true, QStringLiteral("José D'Ávila & Filhos #1"),
                                                 kCpfSantander, "20", 3, kPrefixoProprio, desconto,
                                                 desconto > Money() ? QDate(2025, 4, 9) : QDate(), erro);
    }
    void pix(bool ligado, const QString& endereco) {
        executa("INSERT INTO cntParametro (nmParametro, vlBoolean, vlTexto, vlInteger) VALUES (:n, :b, :t, 2)",
                {{"n", kPrefixoProprio + " - PIX"}, {"b", ligado ? 1 : 0}, {"t", "11222333000181"}});
        parametroPorId(8938, "vlTexto", "Cobrança do cemitério");
        executa("UPDATE cntParametro SET vlMemo = :m WHERE idParametro = 8938", {{"m", endereco}});
    }
    QString movimentoDe(int f) {
        return valor("SELECT M.cdMovimento FROM sanBoletoQuorvanelArquivoRemessa M INNER JOIN sanBoletoQuorvanel B "
                     "ON B.idBoleto = M.idBoleto WHERE B.idFatura = :f",
                     {{"f", f}})
            .toString();
    }
};

TEST_F(SantanderComBanco, AConvenioOfAnotherLengthOrANumberBeyondSevenDigitsWritesNothing) {
    struct Caso {
        const char* convenio;
        qint64 ultimoNumero;  // the slip table's last number before the slip
        bool gera;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"765432", 0, false, "O convênio do Santander deve ter 7 dígitos"},
        {"76543210", 0, false, "O convênio do Santander deve ter 7 dígitos"},
        {"7654321", 9'999'999, false, "O número do boleto 10000000 passa de 7 dígitos"},
        {"7654321", 9'999'998, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.convenio + std::string(" ") + std::to_string(c.ultimoNumero));
        executa("UPDATE cntParametro SET vlTexto = :c WHERE nmParametro = 'BOLETO ADM SANTANDER - Convênio'", {{"c", c.convenio}});
        executa("DELETE FROM sysNumeracaoBoleto");
        if (c.ultimoNumero)
            executa("INSERT INTO sysNumeracaoBoleto (nmTabela, nnUltimoNossoNumero) VALUES ('sanBoleto', :n)",
                    {{"n", c.ultimoNumero}});
        const int f = fatura(15000, QDate(2025, 3, 15));
        QString erro;
        EXPECT_EQ(GerarBoleto(5, f, idLogradouro, true, "Maria", kCpfSantander, "1", 3, "BOLETO ADM", erro), c.gera);
        if (c.gera) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        } else {
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        }
        EXPECT_EQ(conta("SELECT COUNT(*) FROM sanBoleto WHERE idFatura = :f", {{"f", f}}), c.gera ? 1 : 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM sanBoletoArquivoRemessa M INNER JOIN sanBoleto B ON B.idBoleto = M.idBoleto "
                        "WHERE B.idFatura = :f", {{"f", f}}),
                  c.gera ? 1 : 0);
        EXPECT_FALSE(con().inTransaction());
        // A refused number is not taken: the numbering stays where it was.
        if (!c.gera) {
            EXPECT_EQ(conta("SELECT COALESCE(MAX(nnUltimoNossoNumero), 0) FROM sysNumeracaoBoleto"), c.ultimoNumero);
        }
    }
    EXPECT_EQ(valor("SELECT dsNossoNumero FROM sanBoleto").toString(), "99999994");
}

TEST_F(SantanderComBanco, OwnAccountMaintenanceAndSaleWithoutPix) {
    pix(false, QStringLiteral("https://127.0.0.1:1/nunca/"));
    const int venda = fatura(15000, QDate(2025, 4, 10));
    const int manutencao = fatura(15000, QDate(2025, 4, 10));
    executa("UPDATE cntFatura SET idTipoFatura = 12, idContrato = 999 WHERE idFatura = :f", {{"f", venda}});
    QString erro = "antes";
    ASSERT_TRUE(geraVenda(venda, erro, Money::fromCents(500))) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_TRUE(geraManutencao(manutencao, erro)) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(movimentoDe(venda), "01");
    EXPECT_EQ(movimentoDe(manutencao), "01");
    Query q(con());
    q.setSql("SELECT * FROM sanBoletoQuorvanel WHERE idFatura = :f");
    q.bind("f", manutencao).open();
    // A maintenance slip made after a sale slip with a discount has none.
    EXPECT_TRUE(q.isNull("vlDesconto"));
    EXPECT_TRUE(q.isNull("dtLimiteDesconto"));
    EXPECT_TRUE(q.isNull("codQrCode"));
    EXPECT_EQ(q.asString("cdCarteira"), "101");
    EXPECT_EQ(q.asString("nnDocumento"), QString::number(manutencao).rightJustified(10, '0'));
    EXPECT_EQ(q.asString("dsAgenciaCodCedente"), "001234/7654321");
    EXPECT_EQ(valor("SELECT vlDesconto FROM sanBoletoQuorvanel WHERE idFatura = :f", {{"f", venda}}).toDouble(), 5.0);
    // The maintenance route reads maintenance invoices only; the sale route any invoice.
    QString falha;
    EXPECT_FALSE(geraManutencao(venda, falha));
    EXPECT_EQ(falha, QStringLiteral("Fatura %1 não encontrada: o boleto não foi gerado.").arg(venda));
}

// The registration service's answers, each leaving a committed slip: "PX" with the service's data when
// it registered, otherwise "01" with the reason told.
TEST_F(SantanderComBanco, PixRegistrationAgainstTheService) {
    const QByteArray servico = qgetenv("QRV_TESTE_PIX_SANTANDER");
    if (servico.isEmpty()) GTEST_SKIP() << "dublê do registro do PIX ausente (scripts/test.sh o inicia)";
    qputenv("QRV_REDE_CA", qgetenv("QRV_TESTE_CA"));
    local->Ini = std::make_unique<qrv::IniFile>(banco->pasta() + "/Config.ini");
    local->Ini->writeInteger("Rede", "TempoLimite", 2000);
    struct Caso {
        const char* modo;
        bool venda;
        const char* movimento;
        const char* aviso;  // part of the text the caller gets; empty: none
    };
    const Caso casos[] = {
        {"aceita", false, "PX", ""},
        {"aceita", true, "PX", ""},
        {"vazio", false, "01", "Boleto/PIX não foi gerado! codQrcode vazio!"},
        {"recusa", false, "01", "HTTP 422"},
        {"lixo", false, "01", "Resposta inválida do serviço de registro do PIX"},
        {"demora", false, "01", "registro do PIX falhou"},
    };
    pix(true, QString());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + (c.venda ? " venda" : " manutenção"));
        executa("UPDATE cntParametro SET vlMemo = :m WHERE idParametro = 8938",
                {{"m", QString::fromUtf8(servico) + "/" + c.modo + "/registrar?dados="}});
        const int f = fatura(15000, QDate(2025, 4, 10));
        if (c.venda) executa("UPDATE cntFatura SET idTipoFatura = 12 WHERE idFatura = :f", {{"f", f}});
        QString erro;
        QElapsedTimer relogio;
        relogio.start();
        ASSERT_TRUE(c.venda ? geraVenda(f, erro) : geraManutencao(f, erro)) << erro.toStdString();
        EXPECT_LT(relogio.elapsed(), 15000);
        EXPECT_FALSE(con().inTransaction());
        EXPECT_EQ(movimentoDe(f), c.movimento);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM sanBoletoQuorvanel WHERE idFatura = :f", {{"f", f}}), 1);
        Query q(con());
        q.setSql("SELECT * FROM sanBoletoQuorvanel WHERE idFatura = :f");
        q.bind("f", f).open();
        const QString nn = q.asString("dsNossoNumero");
        if (QString::fromUtf8(c.aviso).isEmpty()) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            // What the service decoded: the payer's texts arrived whole, accents replaced.
            EXPECT_EQ(q.asString("codQrCode"), "PIX|Jose DAvila   Filhos #1|Rua das Acacias 20|Centro|" + nn);
            EXPECT_EQ(q.asString("codUrlQrCode"), "pix.santander.teste/qr/" + nn);
            // The maintenance slip takes the registered line and bar code; the sale slip keeps its own.
            EXPECT_EQ(q.asString("dsLinhaDigitavel") == "LINHA " + nn, !c.venda);
            EXPECT_EQ(q.asString("cdCodBarras") == "BARRA" + nn, !c.venda);
        } else {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.aviso))) << erro.toStdString();
            EXPECT_TRUE(erro.contains(nn)) << erro.toStdString();
            EXPECT_TRUE(q.isNull("codQrCode"));
            EXPECT_EQ(q.asString("cdCodBarras").size(), 44);
        }
    }
    qunsetenv("QRV_REDE_CA");
}

}  // namespace
