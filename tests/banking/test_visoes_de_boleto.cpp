// The views over the slip tables, made from the slip routes: each table's slips come out with their
// route's bank number and name, their return lines with the slip's invoice, and the last slip of an
// invoice with its key in its route's own columns, column for column as the views were when each
// bank's SELECT was written by hand; a cancelled slip is no longer the invoice's.
#include "platform/db/Query.h"
#include "support/TesteComBanco.h"

using qrv::Money;
using qrv::db::Query;

namespace {

// What each slip table gave in the hand-written views. The last row is a slip of the shared table
// under a number of no route: it keeps its own number, with no name and no route's columns.
struct RotaDaVisao {
    const char* tabela;
    int idBanco;
    const char* nome;    // nullptr: no name
    const char* sufixo;  // of the last slip's columns; nullptr: none
};
const RotaDaVisao kRotas[] = {
    {"itauBoleto", 3, "ITAU", "Itau"},
    {"braBoleto", 2, "BRADESCO", "Bradesco"},
    {"caixaBoletoTrevane", 19, "FUN. TREVANE - CAIXA", "Caixa"},
    {"bbBoleto", 4, "B.BRASIL", "BB"},
    {"sanBoleto", 5, "SANTANDER", "Santander"},
    {"sanBoletoQuorvanel", 7, "SANTANDER QRV", "SantanderQRV"},
    {"braBoletoQuorvanel", 6, "BRADESCO QRV", "BradescoQRV"},
    {"graBoleto", 9, "GRAFENO", "Grafeno"},
    {"safraBoleto", 13, "SAFRA", "Safra"},
    {"sofisaBoleto", 14, "SOFISA", "Sofisa"},
    {"c6Boleto", 15, "C6 BANK", "C6"},
    {"finBoleto", 26, "BMP MONEY PLUS", "FinBoleto"},
    {"finBoleto", 27, "BV VOTORANTIM", "FinBoleto"},
    {"finBoleto", 28, "QI TECH", "FinBoleto"},
    {"itauBoletoSelvarim", 17, "SELVARIM - ITAU", "ItauSelvarim"},
    {"sanBoletoSelvarim", 18, "SELVARIM - SANTANDER", "SantanderSelvarim"},
    {"finBoleto", 30, nullptr, nullptr},
};

// The route columns of the last slip, in their order.
QStringList sufixos() {
    QStringList out;
    for (const RotaDaVisao& r : kRotas)
        if (r.sufixo && !out.contains(r.sufixo)) out << r.sufixo;
    return out;
}

QStringList colunasDe(const QStringList& prefixos) {
    QStringList out;
    for (const QString& p : prefixos)
        for (const QString& s : sufixos()) out << p + s;
    return out;
}

class VisoesDeBoleto : public TesteComBanco {
protected:
    QStringList colunas(const QString& visao) {
        Query q(con());
        q.setSql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(visao));
        q.open();
        QStringList out;
        for (int i = 0; i < q.fieldCount(); ++i) out << q.fieldName(i).toLower();
        return out;
    }
    int insere(const QString& sql, const QVariantMap& valores) {
        Query q(con());
        q.setSql(sql);
        q.bind(valores).open();
        return q.value(0).toInt();
    }
    // The one row of `visao` for the invoice `idFatura`.
    void abre(Query& q, const QString& visao, int idFatura) {
        q.setSql(QStringLiteral("SELECT * FROM %1 WHERE idFatura = :f").arg(visao));
        q.bind("f", idFatura).open();
        ASSERT_EQ(q.recordCount(), 1) << visao.toStdString();
    }
};

QStringList emMinusculas(QStringList l) {
    for (QString& s : l) s = s.toLower();
    return l;
}

TEST_F(VisoesDeBoleto, ColumnsAreThoseOfTheHandWrittenViews) {
    EXPECT_EQ(colunas("vwBoletoUnificado"),
              emMinusculas({"idBanco", "BancoBoleto", "idBoleto", "idFatura", "nnNossoNumero", "dtEmissao", "dtVencimento",
                            "vlBoleto", "nmSacado", "cdCPFSacado", "idFilialEmite", "flImpresso",
                            // the fields the generators write, which the slip prints read
                            "dsLocalPagamento", "nmCedente", "cdCNPJCedente", "dsAgenciaCodCedente", "cdCedente",
                            "dsEnderecoCedente", "dtDocumento", "nnDocumento", "cdEspecieDoc", "nnEspecieDoc",
                            "cdAceite", "dsNossoNumero", "cdCarteira", "cdEspecie", "nmEnderecoSacado",
                            "nnEnderecoSacado", "nmBairroSacado", "nmCidadeSacado", "cdUFSacado", "cdCEPSacado",
                            "cdCodBarras", "dsLinhaDigitavel", "dsInstrucoes1", "dsInstrucoes2", "dsInstrucoes3",
                            "dsInstrucoes4", "dsInstrucoes5", "dsInstrucoes6", "dtTarifa", "vlTarifa",
                            "flSacadoPessoaFisica", "vlDesconto", "dtLimiteDesconto",
                            // the PIX of the slip: its QR code text and address
                            "codQrCode", "codUrlQrCode",
                            // a cancellation queued; an online registration that never came back
                            "flCancelado", "flRegistroInacabado"}));
    EXPECT_EQ(colunas("vwBoleto"),
              emMinusculas({"idBoletoArquivoRetorno", "idBanco", "idBoleto", "idFatura", "dtProcessamentoRetorno",
                            "dtPagoRetorno", "vlLiquidoRetorno", "flBoletoPago", "idUsuarioProcessa"}));
    EXPECT_EQ(colunas("vwUltimoBoletoUnificado"),
              emMinusculas(QStringList{"idFatura", "idBoleto", "nnNossoNumero", "BancoBoleto", "idBancoBoleto",
                                       "flRegistroInacabado"} +
                           colunasDe({"idBoleto", "nnNossoNumero"})));
}

TEST_F(VisoesDeBoleto, EachTablesSlipsAndReturnsComeOutUnderTheirRoute) {
    const QDateTime emissao(QDate(2025, 3, 10), QTime(9, 30));
    const QDateTime vencimento(QDate(2025, 4, 10), QTime(0, 0));
    const QDateTime processado(QDate(2025, 4, 12), QTime(7, 0));
    const QDateTime pago(QDate(2025, 4, 11), QTime(0, 0));
    int idFatura = 5000;
    for (const RotaDaVisao& r : kRotas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(r.tabela).arg(r.idBanco).toStdString());
        ++idFatura;
        const QString tabela = QString::fromLatin1(r.tabela);
        const bool compartilhada = tabela == QLatin1String("finBoleto");
        const QString nn = QStringLiteral("NN%1").arg(r.idBanco);
        const int idBoleto = insere(
            QStringLiteral("INSERT INTO %1 (idFatura, %2nnNossoNumero, dtEmissao, dtVencimento, vlBoleto, nmSacado, "
                           "cdCPFSacado, idFilialEmite, flImpresso) VALUES (:f, %3:nn, :e, :v, :vl, 'MARIA DA SILVA', "
                           "'52998224725', 7, 1) RETURNING idBoleto")
                .arg(tabela, compartilhada ? QStringLiteral("idBanco, ") : QString(),
                     compartilhada ? QStringLiteral(":b, ") : QString()),
            {{"f", idFatura}, {"b", r.idBanco}, {"nn", nn}, {"e", emissao}, {"v", vencimento},
             {"vl", QVariant::fromValue(Money::fromCents(12345))}});
        const int idRetorno = insere(
            QStringLiteral("INSERT INTO %1ArquivoRetorno (idBoleto, dtProcessamentoRetorno, dtPagoRetorno, "
                           "vlLiquidoRetorno, flBoletoPago, idUsuarioProcessa) VALUES (:s, :p, :d, :vl, 1, 42) "
                           "RETURNING idBoletoArquivoRetorno")
                .arg(tabela),
            {{"s", idBoleto}, {"p", processado}, {"d", pago}, {"vl", QVariant::fromValue(Money::fromCents(12000))}});

        Query u(con());
        abre(u, "vwBoletoUnificado", idFatura);
        if (u.recordCount() == 1) {
            EXPECT_EQ(u.asInteger("idBanco"), r.idBanco);
            EXPECT_EQ(u.isNull("BancoBoleto"), r.nome == nullptr);
            EXPECT_EQ(u.asString("BancoBoleto"), QString::fromUtf8(r.nome));
            EXPECT_EQ(u.asInteger("idBoleto"), idBoleto);
            EXPECT_EQ(u.asString("nnNossoNumero"), nn);
            EXPECT_EQ(u.asDateTime("dtEmissao"), emissao);
            EXPECT_EQ(u.asDateTime("dtVencimento"), vencimento);
            EXPECT_EQ(u.asMoney("vlBoleto"), Money::fromCents(12345));
            EXPECT_EQ(u.asString("nmSacado"), "MARIA DA SILVA");
            EXPECT_EQ(u.asString("cdCPFSacado"), "52998224725");
            EXPECT_EQ(u.asInteger("idFilialEmite"), 7);
            EXPECT_EQ(u.asInteger("flImpresso"), 1);
        }

        Query b(con());
        abre(b, "vwBoleto", idFatura);
        if (b.recordCount() == 1) {
            EXPECT_EQ(b.asInteger("idBoletoArquivoRetorno"), idRetorno);
            EXPECT_EQ(b.asInteger("idBanco"), r.idBanco);
            EXPECT_EQ(b.asInteger("idBoleto"), idBoleto);
            EXPECT_EQ(b.asDateTime("dtProcessamentoRetorno"), processado);
            EXPECT_EQ(b.asDateTime("dtPagoRetorno"), pago);
            EXPECT_EQ(b.asMoney("vlLiquidoRetorno"), Money::fromCents(12000));
            EXPECT_EQ(b.asInteger("flBoletoPago"), 1);
            EXPECT_EQ(b.asInteger("idUsuarioProcessa"), 42);
        }

        Query l(con());
        abre(l, "vwUltimoBoletoUnificado", idFatura);
        if (l.recordCount() == 1) {
            EXPECT_EQ(l.asInteger("idBoleto"), idBoleto);
            EXPECT_EQ(l.asString("nnNossoNumero"), nn);
            EXPECT_EQ(l.asString("BancoBoleto"), QString::fromUtf8(r.nome));
            EXPECT_EQ(l.asInteger("idBancoBoleto"), r.idBanco);
            for (const QString& s : sufixos()) {
                const bool daRota = r.sufixo && s == QLatin1String(r.sufixo);
                EXPECT_EQ(l.isNull("idBoleto" + s), !daRota) << s.toStdString();
                EXPECT_EQ(l.isNull("nnNossoNumero" + s), !daRota) << s.toStdString();
                if (daRota) {
                    EXPECT_EQ(l.asInteger("idBoleto" + s), idBoleto);
                    EXPECT_EQ(l.asString("nnNossoNumero" + s), nn);
                }
            }
            EXPECT_EQ(l.asInteger("flRegistroInacabado"), 0);
        }

        // Registered online without a bar code: unfinished only where the bar code is the bank's (BV).
        const auto movimento = [&](const char* codigo, const QVariant& arquivo) {
            insere(QStringLiteral("INSERT INTO %1ArquivoRemessa (idBoleto, idArquivoRemessa, cdMovimento, dtMovimento) "
                                  "VALUES (:b, :a, :c, :d) RETURNING idBoletoArquivoRemessa")
                       .arg(tabela),
                   {{"b", idBoleto}, {"a", arquivo}, {"c", QString::fromLatin1(codigo)}, {"d", emissao}});
        };
        movimento("PX", 1);
        Query inacabado(con());
        abre(inacabado, "vwUltimoBoletoUnificado", idFatura);
        if (inacabado.recordCount() == 1) {
            EXPECT_EQ(inacabado.asInteger("flRegistroInacabado"), r.idBanco == 27 ? 1 : 0);
        }
        // A cancellation queued: the slip stays among every slip, no longer as the invoice's live one.
        movimento("02", QVariant());
        Query cancelado(con());
        abre(cancelado, "vwBoletoUnificado", idFatura);
        if (cancelado.recordCount() == 1) {
            EXPECT_EQ(cancelado.asInteger("flCancelado"), 1);
        }
        Query vivo(con());
        vivo.setSql("SELECT COUNT(*) FROM vwUltimoBoletoUnificado WHERE idFatura = :f");
        vivo.bind("f", idFatura).open();
        EXPECT_EQ(vivo.value(0).toInt(), 0);
    }
}

}  // namespace
