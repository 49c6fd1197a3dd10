// Safra and C6 slips: the CRC-16/CCITT-FALSE of the PIX BR Code; the BR Code re-read as EMV fields with
// every length right, its location carrying the very free field of the slip's bar code, and its check
// field re-computed; the Safra route with its PIX parameter on, off or missing; the C6 nosso número
// ending in "P".
#include "BoletosDeTeste.h"
#include "ContaIndependente.h"
#include "banking/Banco.h"
#include "banking/BoletoUnificado.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/PixSafra.h"

#include <map>

using qrv::Money;
using qrv::db::Query;
using namespace qrv::boleto;

namespace {

// The fields of an EMV text, in order; fails the test on a length that does not fit.
std::vector<std::pair<QString, QString>> camposEmv(const QString& texto) {
    std::vector<std::pair<QString, QString>> out;
    int i = 0;
    // Each field is a two-character id, a two-digit length and then the value: "000201" yields id
    // "00" and value "01", and i moves on by 4 + 2 to the next id.
    while (i < texto.size()) {
        EXPECT_LE(i + 4, texto.size()) << texto.toStdString();
        // EXPECT_LE only records the failure, so the loop has to be left here before a cut-off
        // header is read as a field.
        if (i + 4 > texto.size()) break;
        bool ok = false;
        const int n = texto.mid(i + 2, 2).toInt(&ok);
        EXPECT_TRUE(ok) << texto.mid(i, 4).toStdString();
        // A length running past the end fails the test, yet the pair is still stored: mid() clips
        // the value to what remains, and i then passes the end, which finishes the loop.
        EXPECT_LE(i + 4 + n, texto.size()) << texto.toStdString();
        out.emplace_back(texto.mid(i, 2), texto.mid(i + 4, n));
        i += 4 + n;
    }
    return out;
}

TEST(PixSafra, Crc16Ccitt) {
    struct Caso {
        QString texto;
        const char* crc;
    };
    const Caso casos[] = {
        {QStringLiteral("123456789"), "29B1"},
        {QString(), "FFFF"},
        {QStringLiteral("A"), "B915"},
        {QString(QChar(0x0141)), "B915"},  // only the low byte counts
        {QStringLiteral("00020101021226"), ""},
    };
    for (const Caso& c : casos) {
        // A row with an empty crc has no reference value; its text is checked only for the width
        // of its result, after the loop.
        if (!*c.crc) continue;
        EXPECT_EQ(CRC16CCITT(c.texto), c.crc) << c.texto.toStdString();
    }
    // The check field is announced as "6304", so the CRC must come out as exactly four characters.
    EXPECT_EQ(CRC16CCITT(QStringLiteral("00020101021226")).size(), 4);
}

TEST(PixSafra, BrCodeFieldsLengthsAndCheck) {
    // 25 digits, the length of a bar code's free field.
    const QString livre = QStringLiteral("7012340123456780000000012");
    struct Caso {
        RecebedorPix recebedor;
        const char* nome;    // as written
        const char* cidade;
        // For the first case the fields add up, headers included, as 6 + 6 + 79 + 8 + 7 + 6 + 14 +
        // 10 + 11 + 8 = 155.
        int tamanho;         // of the whole text; 0: not checked
    };
    const Caso casos[] = {
        {{"pix.safra.com.br", "Cemiterios", "Campos"}, "Cemiterios", "Campos", 155},
        {{"pix.safra.com.br", "Cemitério São João da Boa Vista Ltda.", "São José dos Campos do Norte"},
         "Cemiterio Sao Joao da Boa", "Sao Jose dos Ca", 0},
        {{"qr.pix.banco.exemplo.com.br", "A&B #1 Ltda", "Itu"}, "AB 1 Ltda", "Itu", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString br = MontaBrCodePixSafra(c.recebedor, livre);
        if (c.tamanho) {
            EXPECT_EQ(br.size(), c.tamanho);
        }
        const auto campos = camposEmv(br);
        // The ids are kept in a list besides the map because the map would hide a repeated field
        // and lose the order.
        std::vector<QString> ids;
        std::map<QString, QString> valor;
        for (const auto& [id, v] : campos) {
            ids.push_back(id);
            valor[id] = v;
        }
        EXPECT_EQ(ids, (std::vector<QString>{"00", "01", "26", "52", "53", "58", "59", "60", "62", "63"}));
        EXPECT_EQ(valor["00"], "01");
        EXPECT_EQ(valor["01"], "12");
        EXPECT_EQ(valor["52"], "0000");
        EXPECT_EQ(valor["53"], "986");
        EXPECT_EQ(valor["58"], "BR");
        // The expected texts show accents replaced, "&" and "#" dropped, and the result cut: the
        // long name stops at 25 characters and the long city at 15.
        EXPECT_EQ(valor["59"], c.nome);
        EXPECT_EQ(valor["60"], c.cidade);
        // Field 26 is itself a sequence of EMV fields, as is 62 below, so the same parser reads
        // its value.
        const auto conta = camposEmv(valor["26"]);
        ASSERT_EQ(conta.size(), 2u);
        EXPECT_EQ(conta[0], (std::pair<QString, QString>{"00", "br.gov.bcb.pix"}));
        EXPECT_EQ(conta[1].first, "25");
        EXPECT_EQ(conta[1].second, c.recebedor.host + "/qr/c/cobv/0" + livre);
        const auto adicional = camposEmv(valor["62"]);
        ASSERT_EQ(adicional.size(), 1u);
        EXPECT_EQ(adicional[0], (std::pair<QString, QString>{"05", "***"}));
        EXPECT_TRUE(br.endsWith("6304" + valor["63"]));
        // The CRC covers everything before its own four characters, including the "6304" header
        // that announces it.
        EXPECT_EQ(valor["63"], CRC16CCITT(br.left(br.size() - 4)));
    }
    // A name or city with nothing allowed left, or no host, is refused.
    EXPECT_THROW(MontaBrCodePixSafra({"pix.safra.com.br", "###", "Campos"}, livre), ErroBoleto);
    EXPECT_THROW(MontaBrCodePixSafra({"", "Cemiterios", "Campos"}, livre), ErroBoleto);
    // A length has only two digits, so 99 characters is the most a field can declare.
    EXPECT_THROW(CampoEmv("25", QString(100, 'x')), ErroBoleto);
}

// Configures one account for each bank; gera() fixes the payer data, so a test varies only the
// bank and the invoice. Bank 13 writes to safraBoleto and 15 to c6Boleto.
class SafraEC6 : public BoletosDeTeste {
protected:
    void SetUp() override {
        BoletosDeTeste::SetUp();
        configuraConta("BOLETO ADM SAFRA", "1234", "12345678", "09");
        configuraConta("BOLETO ADM C6", "1234", "1234567", "10");
    }
    bool gera(int idBanco, int f, QString& erro) {
        return GerarBoleto(idBanco, f, idLogradouro, true, "Maria", "52998224725", "1", 3, "BOLETO ADM", erro);
    }
};

TEST_F(SafraEC6, SafraPixParameterOnOffOrMissing) {
    parametro("BOLETO ADM SAFRA - PIX Host", "pix.safra.com.br");
    parametro("BOLETO ADM SAFRA - PIX Nome do Recebedor", "Cemitério São João");
    parametro("BOLETO ADM SAFRA - PIX Cidade do Recebedor", "Campinas");
    struct Caso {
        const char* nome;
        QVariant ligado;
        bool gera;
        bool comBrCode;
        const char* mensagem;
    };
    // Off and unset are different outcomes: 0 makes a slip without a BR Code, while a null value
    // refuses the slip with a message.
    const Caso casos[] = {
        {"ligado", 1, true, true, ""},
        {"desligado", 0, true, false, ""},
        {"sem valor", QVariant(), false, false, "O parâmetro 9110 (PIX do Safra) não está configurado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        parametroPorId(9110, "vlBoolean", c.ligado);
        // A new invoice for each case lets the counts by idFatura see only that case's slip.
        const int f = fatura(15000, QDate(2025, 3, 15));
        QString erro;
        EXPECT_EQ(gera(13, f, erro), c.gera);
        // An empty expected message needs its own branch, since startsWith("") would accept any
        // error text.
        EXPECT_TRUE(QString::fromUtf8(c.mensagem).isEmpty() ? erro.isEmpty() : erro.startsWith(QString::fromUtf8(c.mensagem)))
            << erro.toStdString();
        EXPECT_FALSE(con().inTransaction());
        Query q(con());
        q.setSql("SELECT * FROM safraBoleto WHERE idFatura = :f");
        q.bind("f", f).open();
        ASSERT_EQ(q.recordCount(), c.gera ? 1 : 0);
        // The slip and its "01" movement stand or fall together: one of each when made, none when
        // refused.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM safraBoletoArquivoRemessa M INNER JOIN safraBoleto B ON B.idBoleto = M.idBoleto "
                        "WHERE B.idFatura = :f AND M.cdMovimento = '01'", {{"f", f}}),
                  c.gera ? 1 : 0);
        if (!c.gera) continue;
        if (!c.comBrCode) {
            EXPECT_TRUE(q.isNull("codQrCode"));
            continue;
        }
        const QString br = q.asString("codQrCode");
        // The free field is the last 25 of the bar code's 44 digits, hence offset 19.
        const QString livre = q.asString("cdCodBarras").mid(19, 25);
        EXPECT_EQ(q.asString("codUrlQrCode"), "pix.safra.com.br/qr/c/cobv/0" + livre);
        // The length 53 is the 16 characters of the host, 12 of "/qr/c/cobv/0" and 25 of the free
        // field.
        EXPECT_TRUE(br.contains("0014br.gov.bcb.pix2553pix.safra.com.br/qr/c/cobv/0" + livre)) << br.toStdString();
        EXPECT_TRUE(br.contains("5918Cemiterio Sao Joao6008Campinas")) << br.toStdString();
        EXPECT_EQ(br.right(4), CRC16CCITT(br.left(br.size() - 4)));
    }
    // With the PIX on and no host configured the slip is not made.
    parametroPorId(9110, "vlBoolean", 1);
    executa("DELETE FROM cntParametro WHERE nmParametro = 'BOLETO ADM SAFRA - PIX Host'");
    const int f = fatura(15000, QDate(2025, 3, 15));
    QString erro;
    EXPECT_FALSE(gera(13, f, erro));
    EXPECT_EQ(erro, "Parâmetro de boleto não configurado: \"BOLETO ADM SAFRA - PIX Host\".");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM safraBoleto WHERE idFatura = :f", {{"f", f}}), 0);
}

TEST_F(SafraEC6, C6NossoNumeroAndDocumentNumber) {
    struct Caso {
        int numero;
        const char* exibicao;
    };
    // Slip 8 leaves remainder 1 (digit "P"), slip 2 remainder 0 (digit "0").
    const Caso casos[] = {{1, ""}, {2, "20"}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, "8P"}};
    // The rows must stay consecutive from 1: the number is never passed in, each slip takes the
    // next one, so 8 is reached only by making the seven before it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const int f = fatura(15000, QDate(2025, 3, 15));
        QString erro;
        // Stops at the first failure, because a slip not made would leave the later rows without
        // their expected numbers.
        ASSERT_TRUE(gera(15, f, erro)) << erro.toStdString();
        Query q(con());
        q.setSql("SELECT * FROM c6Boleto WHERE idFatura = :f");
        q.bind("f", f).open();
        const QString seq = QString::number(c.numero);
        EXPECT_EQ(q.asString("nnNossoNumero"), seq);
        EXPECT_EQ(q.asString("nnDocumento"), seq);
        // The digit is computed over "010" and the number padded to ten, "0100000000008" for slip
        // 8, but the displayed text carries the number unpadded: "8P".
        EXPECT_EQ(q.asString("dsNossoNumero"), seq + conta::modulo11NossoNumero("010" + conta::zeros(seq, 10)));
        if (*c.exibicao) {
            EXPECT_EQ(q.asString("dsNossoNumero"), c.exibicao);
        }
        // Account 1234567 padded to 12, the number padded to 10 and "104" fill the 25 positions;
        // slip 8 gives "0000012345670000000008104". The check digit is not part of it, so a "P"
        // never reaches the bar code.
        EXPECT_EQ(q.asString("cdCodBarras").mid(19, 25), "000001234567" + conta::zeros(seq, 10) + "104");
        EXPECT_EQ(q.asString("cdCodBarras").left(3), "336");
    }
}

}  // namespace
