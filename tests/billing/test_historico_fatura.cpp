// The invoice history window, shown offscreen over the change copy and the five payment sources.
#include "FaturasDeTeste.h"
#include "billing/ufrmHistoricoFaturaAdm.h"

#include <QHeaderView>
#include <gtest/gtest.h>

using qrv::Money;

// Only declared here, as the definition is in the invoice tests and both have to be linked into
// one program. A second definition would clash with it.
void PrintTo(const QString& s, std::ostream* os);

namespace {

class HistoricoFatura : public FaturasDeTeste {
protected:
    // Rows of the list as "Tipo|Usuário|Usuário Baixa|Filial Baixa".
    static QStringList linhas(QTreeWidget& lsv, std::initializer_list<int> colunas = {4, 2, 9, 10}) {
        // The base class's name is needed: this function hides the one it calls, and without the
        // qualifier it would call itself forever.
        return FaturasDeTeste::linhas(lsv, colunas);
    }
    void mostra(TfrmHistoricoFaturaAdm& j, const QString& chaves) {
        // The keys must be in place before show(). The tests read LSV right after this call, so
        // the list is expected to be filled by then.
        j.idFaturas = chaves;
        j.lblCodigo->setText("Manutenção de Jazigo no Contrato: 777");
        j.show();
    }
    // Changes the server's clock so each write of the copy has its own time.
    void as(int hora, int minuto) { defineAgora(QDateTime(QDate(2025, 3, 10), QTime(hora, minuto))); }
    // Builds a time on the same day as the clock above without moving it, for rows whose dates are
    // given by hand.
    QDateTime quando(int hora, int minuto) const { return QDateTime(QDate(2025, 3, 10), QTime(hora, minuto)); }
};

TEST_F(HistoricoFatura, ShowsEverySourceInTimeOrderWithItsColours) {
    const int joao = usuarioDe("João Retorno", "joao");
    as(8, 0);
    Fatura f;
    f.idContrato = contratoPlano;
    const int id = inclui(f);
    as(8, 10);
    f.vlFatura = QVariant::fromValue(Money::fromCents(13000));
    ASSERT_EQ(altera(id, f), 1);
    as(8, 20);
    // f still holds the 130,00 of the change before, so this copy differs from the previous one in
    // its due date alone.
    f.dtVencimento = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
    ASSERT_EQ(altera(id, f), 1);
    // A slip return that paid it, one that did not, a receipt at a correspondent point, a debit,
    // a card recurrence and a direct card sale.
    const int boleto = insere("INSERT INTO braBoleto (idFatura, dtEmissao) VALUES (:f, :d) RETURNING idBoleto",
                              {{"f", id}, {"d", quando(7, 0)}});
    // The slip was issued at 07:00, before the invoice's inclusion, yet no line is expected at
    // that time: the history goes by when the return was processed.
    insere("INSERT INTO braBoletoArquivoRetorno (idBoleto, dtProcessamentoRetorno, dtPagoRetorno, vlLiquidoRetorno, "
           "flBoletoPago, idUsuarioProcessa) VALUES (:b, :d, :d, 128.5, 1, :u) RETURNING idBoletoArquivoRetorno",
           {{"b", boleto}, {"d", quando(9, 0)}, {"u", joao}});
    // This return of 09:05 carries no payment and must not appear. The list below goes from 09:00
    // straight to 09:10.
    insere("INSERT INTO braBoletoArquivoRetorno (idBoleto, dtProcessamentoRetorno, flBoletoPago, idUsuarioProcessa) "
           "VALUES (:b, :d, 0, :u) RETURNING idBoletoArquivoRetorno",
           {{"b", boleto}, {"d", quando(9, 5)}, {"u", joao}});
    // The one payment with a branch. It fills the last two columns with "Maria Caixa" and
    // "MATRIZ", where the others show a dash.
    insere("INSERT INTO cntBoletosRecebidos (idFatura, dtSeguranca, dtRecebimento, idUsuario, idFilial) "
           "VALUES (:f, :d, :d, :u, :fi) RETURNING idBoletosRecebidos",
           {{"f", id}, {"d", quando(9, 10)}, {"u", usuario}, {"fi", filial}});
    const int debito = insere("INSERT INTO itauDebito (idFatura, dtGerado) VALUES (:f, :d) RETURNING idDebito",
                              {{"f", id}, {"d", quando(7, 0)}});
    insere("INSERT INTO itauDebitoArquivoRetorno (idDebito, dtProcessamentoRetorno, dtPagoRetorno, vlLiquidoRetorno, "
           "flDebitoPago, idUsuarioProcessa) VALUES (:x, :d, :d, 130, 1, :u) RETURNING idDebitoArquivoRetorno",
           {{"x", debito}, {"d", quando(9, 20)}, {"u", joao}});
    const int rec = insere("INSERT INTO cntRecorrencia (idContrato) VALUES (:c) RETURNING idRecorrencia", {{"c", contrato}});
    const int tr = insere("INSERT INTO cntRecorrenciaTransacao (idRecorrencia, responseCode, dtGerado, dtTransacao, idUsuario) "
                          "VALUES (:r, '0', :d, :d, :u) RETURNING idRecorrenciaTransacao",
                          {{"r", rec}, {"d", quando(9, 30)}, {"u", joao}});
    // This row ties the invoice to the recurrence and also to the very transaction that paid it.
    insere("INSERT INTO cntFaturaRecorrencia (idFatura, idRecorrencia, idRecorrenciaTransacao, vlPago) "
           "VALUES (:f, :r, :t, 130) RETURNING idFaturaRecorrencia",
           {{"f", id}, {"r", rec}, {"t", tr}});
    const int venda = insere("INSERT INTO cntVendaDireta (idUsuario) VALUES (:u) RETURNING idVendaDireta", {{"u", joao}});
    // Here the invoice is tied to the sale alone, so the window has to reach the transaction
    // through idVendaDireta.
    insere("INSERT INTO cntFaturaVendaDireta (idFatura, idVendaDireta, vlPago) VALUES (:f, :v, 130) RETURNING idFaturaVendaDireta",
           {{"f", id}, {"v", venda}});
    insere("INSERT INTO cntVendaDiretaTransacao (idVendaDireta, responseCode, dtGerado, dtTransacao, idUsuario) "
           "VALUES (:v, '0', :d, :d, :u) RETURNING idVendaDiretaTransacao",
           {{"v", venda}, {"d", quando(9, 40)}, {"u", joao}});

    TfrmHistoricoFaturaAdm j;
    mostra(j, QString::number(id));
    EXPECT_EQ(j.windowTitle(), "Histórico de Faturas");
    // Three copies from 08:00 to 08:20, then five payments ten minutes apart from 09:00 to 09:40.
    // The copies show the login in capitals, the payments show it as stored, so the comparison is
    // sensitive to case.
    EXPECT_EQ(linhas(*j.LSV), (QStringList{"INCLUSÃO|MARIA||",
                                           "ALTERAÇÃO|MARIA||", "ALTERAÇÃO|MARIA||", "PROC. BOLETO|joao|-|-",
                                           "CORBAN|maria|Maria Caixa|MATRIZ", "PROC. DEBITO|joao|-|-",
                                           "PROC. RECORRENCIA|joao|-|-", "PROC. VEND.DIRETA|joao|-|-"}));
    QTreeWidgetItem* inclusao = j.LSV->topLevelItem(0);
    EXPECT_EQ(inclusao->text(0), "10/03/2025 08:00");
    EXPECT_EQ(inclusao->text(1), "03/2025");
    EXPECT_EQ(inclusao->text(3), "Maria Caixa");
    EXPECT_EQ(inclusao->text(5), "10/03/2025");
    EXPECT_EQ(inclusao->text(6), "R$ 125,50");
    EXPECT_EQ(inclusao->text(7), "");
    // The second change moved the due date, and the first line still shows 10/03: each line takes
    // its values from its own copy and not from the invoice as it is now.
    EXPECT_EQ(j.LSV->topLevelItem(2)->text(5), "20/03/2025");
    QTreeWidgetItem* boletoPago = j.LSV->topLevelItem(3);
    EXPECT_EQ(boletoPago->text(7), "10/03/2025 09:00");
    EXPECT_EQ(boletoPago->text(8), "R$ 128,50");
    EXPECT_EQ(boletoPago->text(6), "R$ 130,00");  // the invoice's value
    // Payments from outside in blue, the correspondent receipt in green, the copy in the default colour.
    for (int i : {3, 5, 6, 7}) EXPECT_EQ(j.LSV->topLevelItem(i)->foreground(4).color(), QColor(Qt::blue)) << i;
    // The receipt sits at index 4, between the slip and the debit, which is why the loop above
    // skips it.
    EXPECT_EQ(j.LSV->topLevelItem(4)->foreground(4).color(), QColor(Qt::darkGreen));
    // The brush's style is checked because an unset brush also reports a colour, black, and so
    // could not be told from one set on purpose.
    EXPECT_EQ(j.LSV->topLevelItem(0)->foreground(4).style(), Qt::NoBrush);
}

TEST_F(HistoricoFatura, GroupsByInvoiceThenTimeAndSortsByTheClickedColumn) {
    as(8, 30);
    // The clock is turned back after this inclusion, so the invoice with the lower key has the
    // later time. That sets order by invoice and order by time apart.
    const int primeira = inclui(Fatura{});
    as(8, 0);
    Fatura outra;
    outra.cdReferencia = "04/2025";
    const int segunda = inclui(outra);
    as(9, 30);
    ASSERT_EQ(exclui(primeira), 1);

    TfrmHistoricoFaturaAdm j;
    mostra(j, QString("%1,%2").arg(segunda).arg(primeira));
    // Neither the order of the keys passed in nor time alone gives this result: both lines of the
    // first invoice, 08:30 and 09:30, come before the 08:00 of the second.
    EXPECT_EQ(linhas(*j.LSV, {0, 1, 4}), (QStringList{"10/03/2025 08:30|03/2025|INCLUSÃO", "10/03/2025 09:30|03/2025|EXCLUSAO",
                                                      "10/03/2025 08:00|04/2025|INCLUSÃO"}));
    // The first click on "Data" sorts descending, the next one ascending; values sort as text.
    j.LSV->header()->sectionClicked(0);
    // The click is made by emitting the header's signal, without mouse events. All dates share one
    // day, so sorting them as text gives the order of time as well.
    EXPECT_EQ(linhas(*j.LSV, {0}), (QStringList{"10/03/2025 09:30", "10/03/2025 08:30", "10/03/2025 08:00"}));
    j.LSV->header()->sectionClicked(0);
    EXPECT_EQ(linhas(*j.LSV, {0}), (QStringList{"10/03/2025 08:00", "10/03/2025 08:30", "10/03/2025 09:30"}));
    j.LSV->header()->sectionClicked(4);
    // The click on another column, made while the first was ascending, gives ascending order here.
    EXPECT_EQ(linhas(*j.LSV, {4}), (QStringList{"EXCLUSAO", "INCLUSÃO", "INCLUSÃO"}));
}

TEST_F(HistoricoFatura, NoInvoiceKeyListsNothing) {
    // None of these texts holds a whole number between commas. The last one begins with a digit
    // but has no comma, so it is dropped as one piece and the 1 is not picked out of it.
    for (const char* chaves : {"", "abc", "1) OR (1=1"}) {
        TfrmHistoricoFaturaAdm j;
        mostra(j, chaves);
        EXPECT_EQ(j.LSV->topLevelItemCount(), 0) << chaves;
    }
    // An empty list is a normal result for the window, so it opens without any message to the
    // user.
    EXPECT_TRUE(dialogos->mensagens().empty());
}

}  // namespace
