// The events report: the exhumation release (five years on the server's clock, blocked by a later
// exhumation of the same deceased on the contract), body-member events, not concluded exhumations,
// a contract with two plots counted once, the month table, the pages of each report type and the
// sheet "Relatório de Eventos".
#include "reports/EventosDeTeste.h"
#include "reports/ufrmImpExumacao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

// Drives the events report window through its own fields and buttons against rows inserted by each
// test, then checks what comes out. SetUp builds contracts, plots and drawers whose ids the tests
// share; a test adds its events, opens the window, types the period and clicks preview or export.
// Results are read from the window's queries, the printed text, the recorded dialog messages or
// the spreadsheet that was opened. The queries hold rows only after a preview, so data, clock,
// period and filters must all be set before the click.
class RelatorioDeEventos : public EventosDeTeste {
protected:
    void SetUp() override {
        EventosDeTeste::SetUp();
        cenarioDeEventos();
        // The last argument separates the two types: the release test expects a later event of
        // type 5, created with 1, to block the release, and one of type 7, created with 0, to
        // leave it alone.
        tipoEvento(5, "Exumação de Membro", 0, 1);
        tipoEvento(7, "Translado", 0, 0);
        const int r = ruaA;
        plano = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao) VALUES ('Plano Ouro') RETURNING idPlanoManutencao");
        tipoContrato = insere("INSERT INTO qrvTipoContrato (nmTipoContrato) VALUES ('Concessão') RETURNING idTipoContrato");
        // Shared by the three contracts, so the plan and type columns are filled unless a test
        // creates a contract of its own without them.
        const QVariantMap colunas{{"idPlanoManutencao", plano}, {"idTipoContrato", tipoContrato}};
        c1 = contrato(1001, pessoa("Ana Titular", "3333-1111"), norte, r, colunas);
        c2 = contrato(1002, pessoa("Bia Titular"), norte, r, colunas);
        c3 = contrato(2001, pessoa("Caio Titular"), sul, r, colunas);
        g1 = gaveta(jazigo("J1", "S1", "Q1", c1), "G1");
        g2 = gaveta(jazigo("J2", "S2", "Q2", c2), "G2");
        // It gets no drawer and no event. It exists so that a query joining events to plots
        // through the contract, instead of through the event's drawer, would return c2's burial
        // twice.
        jazigo("J2X", "S2", "Q3", c2);  // c2's second plot
        g3 = gaveta(jazigo("J3", "S3", "Q3", c3), "G3");
        sepultamento = insere("INSERT INTO qrvTipoSepultamento (dsTipoSepultamento) VALUES ('Cova Rasa') RETURNING idTipoSepultamento");
    }
    std::unique_ptr<TfrmImpExumacao> janela() { return abre<TfrmImpExumacao>(QStringLiteral("TfrmImpExumacao")); }
    QString visualiza(TfrmImpExumacao& j) {
        QString t;
        // The reader must be attached before the click: the text is captured while the preview
        // runs, and t is returned as soon as click() comes back.
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        return t;
    }
    void periodo(TfrmImpExumacao& j, const QString& de, const QString& ate) {
        j.edtDe->setText(de);
        j.edtFim->setText(ate);
    }
    // Each row becomes one string with its fields joined by '|', in the order given here, so a
    // comparison checks the row order as well as the values.
    QStringList lista(TfrmImpExumacao& j) { return textos(j.qryRelatorio, {"nmFilial", "nmTipoEvento", "cdContrato", "nmFalecido", "dtEvento"}); }
    // GoogleTest builds a new fixture object for each test, so these ids are filled again by SetUp
    // and do not carry over from one test to the next.
    int plano = 0, tipoContrato = 0, c1 = 0, c2 = 0, c3 = 0, g1 = 0, g2 = 0, g3 = 0, sepultamento = 0;
};

}  // namespace

TEST_F(RelatorioDeEventos, ExhumationIsReleasedFiveYearsAfterTheEventUnlessALaterExhumationFollowed) {
    // The burial is on 10/03/2019, so the release date is 10/03/2024: hidden at 23:00 the day
    // before, listed at 17:00 on the day. A later event hides it only if its type counts as an
    // exhumation, it is on the same contract and it falls after the release date. The exhumation
    // of 05/01/2022 comes before that date, so the burial stays listed.
    const struct {
        const char* caso;
        QDateTime agora;
        int tipoPosterior;     // 0: none
        QDate posterior;
        bool outroContrato;
        bool listado;
    } casos[] = {
        {"um dia antes", QDateTime(QDate(2024, 3, 9), QTime(23, 0)), 0, {}, false, false},
        {"no dia", QDateTime(QDate(2024, 3, 10), QTime(17, 0)), 0, {}, false, true},
        {"exumação depois dos cinco anos", QDateTime(QDate(2024, 3, 12), QTime(9, 0)), 2, QDate(2024, 3, 11), false, false},
        {"exumação de membro depois", QDateTime(QDate(2024, 6, 1), QTime(9, 0)), 5, QDate(2024, 5, 2), false, false},
        {"tipo 8 depois", QDateTime(QDate(2024, 6, 1), QTime(9, 0)), 8, QDate(2024, 5, 2), false, false},
        {"exumação antes dos cinco anos", QDateTime(QDate(2024, 3, 12), QTime(9, 0)), 2, QDate(2022, 1, 5), false, true},
        {"translado depois", QDateTime(QDate(2024, 3, 12), QTime(9, 0)), 7, QDate(2024, 3, 11), false, true},
        {"exumação em outro contrato", QDateTime(QDate(2024, 3, 12), QTime(9, 0)), 2, QDate(2024, 3, 11), true, true},
    };
    // The name says nothing of exhumation, yet its case expects the burial to be blocked. The
    // type's setting has to decide, not its description.
    tipoEvento(8, "Remoção", 0, 1);
    // Death comes two days before the burial to tell the two dates apart. Five years from the
    // death would end on 08/03/2024, and the case at 09/03/2024 would then wrongly find the burial
    // released.
    const int ze = falecido("Zé", {{"dtFalecimento", QDateTime(QDate(2019, 3, 8), QTime(0, 0))}});
    auto j = janela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The window and the deceased are reused by all the cases, so events left from the
        // previous one would change the count or block the release.
        con().execRaw("DELETE FROM qrvEvento");
        evento(c1, 1, QDate(2019, 3, 10), {{"idFalecido", ze}, {"idGaveta", g1}});
        if (c.tipoPosterior)
            evento(c.outroContrato ? c3 : c1, c.tipoPosterior, c.posterior, {{"idFalecido", ze}, {"idGaveta", c.outroContrato ? g3 : g1}});
        defineAgora(c.agora);
        // The period covers 2019 alone. The later events, dated 2022 or 2024, are outside it and
        // cannot be listed themselves, so a count of 1 can only be the burial.
        periodo(*j, "01/01/2019", "31/12/2019");
        j->chkInfor->setChecked(true);
        visualiza(*j);
        EXPECT_EQ(lista(*j).size(), c.listado ? 1 : 0);
        // Unticked, the burial is listed whatever followed.
        j->chkInfor->setChecked(false);
        visualiza(*j);
        EXPECT_EQ(textos(j->qryRelatorio, {"dtEvento", "dtPermitido"}), QStringList{"10/03/2019|10/03/2024"});
    }
    // On 29/02 the five years end on the last day of February.
    con().execRaw("DELETE FROM qrvEvento");
    evento(c1, 1, QDate(2020, 2, 29), {{"idFalecido", ze}, {"idGaveta", g1}});
    // This is the first day on which the burial may appear. If 29/02/2020 plus five years rolled
    // over to 01/03/2025, the filter would still hide it on this clock.
    defineAgora(QDateTime(QDate(2025, 2, 28), QTime(17, 0)));
    periodo(*j, "01/01/2020", "31/12/2020");
    // The loop above leaves the box unticked, so it has to be ticked again for the release filter
    // to take part.
    j->chkInfor->setChecked(true);
    visualiza(*j);
    EXPECT_EQ(textos(j->qryRelatorio, {"dtEvento", "dtPermitido"}), QStringList{"29/02/2020|28/02/2025"});
}

TEST_F(RelatorioDeEventos, BodyMemberNotConcludedExhumationAndATwoPlotContractInEveryQuery) {
    // The trailing blank in "L10 " is deliberate: the printed text is expected to read "Livro: L10
    // - Certidão", with the blank trimmed.
    const int ze = falecido("Zé", {{"cdLivroObito", "L10 "}, {"cdCertidaoObito", "C77"}, {"nnFolhaLivroObito", "12"},
                                   {"idTipoSepultamento", sepultamento}});
    const int bia = falecido("Bia", {{"idTipoSepultamento", sepultamento}});
    evento(c1, 1, QDate(2024, 3, 1), {{"idFalecido", ze}, {"idGaveta", g1}});
    evento(c1, 2, QDate(2024, 3, 5), {{"idFalecido", ze}, {"idGaveta", g1}, {"flDesocupaGaveta", 0}});  // not concluded
    // The event points to a body member and has no deceased, so a query that requires a deceased
    // would lose it. It is listed under the person and the part, "Rita - Braço".
    evento(c1, 5, QDate(2024, 3, 6), {{"idMembroCorpo", membro("Rita", "Braço")}, {"idGaveta", g1}, {"flDesocupaGaveta", 1}});
    evento(c2, 1, QDate(2024, 3, 7), {{"idFalecido", bia}, {"idGaveta", g2}});  // contract with two plots
    evento(c3, 2, QDate(2024, 3, 8), {{"idFalecido", falecido("Caio")}, {"idGaveta", g3}, {"flDesocupaGaveta", 1}});
    // The date is inside the period and the type is an ordinary burial, so the missing drawer is
    // the only thing that can keep it out of the list and the counts.
    evento(c1, 1, QDate(2024, 3, 9), {{"idFalecido", falecido("Sem Gaveta")}});  // no drawer: left out

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Eventos");
    EXPECT_EQ(itens(j->cbbPlano), (QStringList{"-- TODOS OS PLANOS --", "Plano Ouro"}));
    EXPECT_EQ(textos(j->clbEventos), (QStringList{"Exumação", "Exumação de Membro", "Sepultamento", "Translado"}));
    periodo(*j, "01/03/2024", "31/03/2024");
    QString texto = visualiza(*j);
    // Rows are grouped by branch and then by the type name as displayed, not by date: the member's
    // event of 06/03 comes before Zé's of 05/03. Bia appears once although her contract has two
    // plots.
    EXPECT_EQ(lista(*j), (QStringList{"NORTE|Exumação de Membro|1001|Rita - Braço|06/03/2024",
                                      "NORTE|Exumação Não Concluída|1001|Zé|05/03/2024",
                                      "NORTE|Sepultamento|1001|Zé|01/03/2024",
                                      "NORTE|Sepultamento|1002|Bia|07/03/2024",
                                      "SUL|Exumação|2001|Caio|08/03/2024"}));
    // The first row is the member's. With no deceased to supply a book, certificate or page, the
    // three columns read PENDENTE, while plot, street, phone and holder still come through the
    // drawer and the contract.
    EXPECT_EQ(textos(j->qryRelatorio, {"nmFalecido", "Membro", "cdLivroObito", "cdCertidaoObito", "nnFolhaLivroObito", "cdJazigo",
                                       "nmLogradouro", "nmCidade", "cdTelefones", "nmPessoa"})
                  .first(),
              "Rita - Braço|1|PENDENTE|PENDENTE|PENDENTE|Cód. J1 -  Q.: Q1 - S.: S1 - G.: G1|Rua A, 120|Fortaleza-CE|3333-1111|Ana Titular");
    // Here the exhumation that was not concluded goes back under its own type: Exumação 2 is Zé's
    // plus Caio's. Sepultamento 2 is Zé's plus Bia's; it would be 3 if c2's second plot were
    // joined in.
    EXPECT_EQ(textos(j->qryResumo, {"nmTipoEvento", "Qtd"}), (QStringList{"Exumação|2", "Exumação de Membro|1", "Sepultamento|2"}));
    // Counted by type and branch from flDesocupaGaveta: 0 gives Zé's exhumation as not concluded,
    // 1 gives Caio's and the member's as concluded. Burials do not enter this table.
    EXPECT_EQ(textos(j->qryResumoEventoConcluidoNaoConcluido, {"nmTipoEvento", "nmFilial", "QtdConcluida", "QtdNaoConcluida"}),
              (QStringList{"Exumação|NORTE|0|1", "Exumação|SUL|1|0", "Exumação de Membro|NORTE|1|0"}));
    EXPECT_TRUE(texto.contains("SEM REGISTRO - MEMBRO DO CORPO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Livro: L10 - Certidão: C77 - Pág: 12"));
    EXPECT_TRUE(texto.contains("EXUMAÇÃO NÃO CONCLUÍDA"));
    // NORTE's four are the member, the exhumation not concluded and two burials; the event without
    // a drawer would make it five.
    EXPECT_TRUE(texto.contains("Total da Filial: 4"));
    EXPECT_TRUE(texto.contains("Tipo de Contrato: -- TODOS OS TIPOS --"));
    EXPECT_TRUE(texto.contains("Plano de Manutenção: -- TODOS OS PLANOS --"));

    // "sem certidão": the member and those without certificate; a burial type drops the member.
    const struct {
        const char* filtro;
        std::function<void(TfrmImpExumacao&)> aplica;
        QStringList falecidos;
    } casos[] = {
        {"sem certidão", [](TfrmImpExumacao& w) { w.chkCertidao->setChecked(true); },
         {"Rita - Braço", "Bia", "Caio"}},
        {"tipo de sepultamento", [](TfrmImpExumacao& w) { marca(w.clbTipoSepultamento, {"Cova Rasa"}); }, {"Zé", "Zé", "Bia"}},
        {"filial", [](TfrmImpExumacao& w) { marca(w.clbFilial, {"SUL"}); }, {"Caio"}},
        {"evento", [](TfrmImpExumacao& w) { marca(w.clbEventos, {"Exumação"}); }, {"Zé", "Caio"}},
    };
    for (const auto& c : casos) {
        // A new window for each filter, so that the marks of one case do not narrow the next.
        auto w = janela();
        periodo(*w, "01/03/2024", "31/03/2024");
        c.aplica(*w);
        visualiza(*w);
        EXPECT_EQ(textos(w->qryRelatorio, {"nmFalecido"}), c.falecidos) << c.filtro;
    }
}

TEST_F(RelatorioDeEventos, TheMonthTableFillsDecemberAndJanuaryAcrossTheYear) {
    const int ze = falecido("Zé");
    // The events sit on the edges of the period: 01/12/2023 and 31/01/2024 must be counted, and
    // the exhumation of 01/02/2024, one day past the end, must not.
    evento(c1, 1, QDate(2023, 12, 1), {{"idFalecido", ze}, {"idGaveta", g1}});
    evento(c2, 1, QDate(2024, 1, 15), {{"idFalecido", falecido("Bia")}, {"idGaveta", g2}});
    evento(c3, 1, QDate(2024, 1, 31), {{"idFalecido", falecido("Caio")}, {"idGaveta", g3}});
    evento(c1, 2, QDate(2024, 1, 31), {{"idFalecido", ze}, {"idGaveta", g1}, {"flDesocupaGaveta", 1}});
    evento(c1, 2, QDate(2024, 2, 1), {{"idFalecido", ze}, {"idGaveta", g1}, {"flDesocupaGaveta", 1}});
    auto j = janela();
    periodo(*j, "01/12/2023", "31/01/2024");
    j->rbResumoMensal->setChecked(true);
    const QString texto = visualiza(*j);
    // Stops the test here if the preview built no table, since the loop below dereferences it.
    ASSERT_TRUE(j->ResumoMensal);
    QStringList tabela;
    for (int r = 0; r < j->ResumoMensal->rowCount(); ++r) {
        QStringList v;
        for (int c = 0; c < j->ResumoMensal->fieldNames().size(); ++c) v << j->ResumoMensal->value(r, c).toString();
        tabela << v.join('|');
    }
    // The columns are the type, months 1 to 12 and the total. Burials have 2 in January and 1 in
    // December, total 3, so December 2023 lands in the last month column although it comes first
    // in time. Months without events are empty, not zero.
    EXPECT_EQ(tabela, (QStringList{"Exumação|1||||||||||||1", "Sepultamento|2|||||||||||1|3"}));
    EXPECT_TRUE(texto.contains("Resumo Mensal")) << texto.toStdString();
    // Empty months print nothing, so only January, December and the total follow the name. The
    // totals line does print zeros: January 3 is two burials plus one exhumation, and 4 is the
    // whole period.
    EXPECT_TRUE(texto.contains("Sepultamento 2 1 3")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TOTAIS 3 0 0 0 0 0 0 0 0 0 0 1 4")) << texto.toStdString();
}

TEST_F(RelatorioDeEventos, EachReportTypePrintsItsPagesOnly) {
    // An exhumation rather than a burial, because burials are not counted in the table of
    // concluded and not concluded events, and that page needs a row too.
    evento(c1, 2, QDate(2024, 3, 5), {{"idFalecido", falecido("Zé")}, {"idGaveta", g1}});
    const struct {
        const char* tipo;
        bool analitico, resumo, concluidos, mensal;
    } casos[] = {
        {"Todos", true, true, true, true},
        {"Analítico", true, false, false, false},
        {"Resumo", false, true, false, false},
        {"Exumações Concluídas e Não Concluídas", false, false, true, false},
        {"Resumo Mensal", false, false, false, true},
    };
    auto j = janela();
    periodo(*j, "01/03/2024", "31/03/2024");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The option is found by its caption. If no caption matched, the previous choice would
        // stay selected and the checks below would run against the wrong type.
        for (QRadioButton* rb : j->rgTipoRelatorio->findChildren<QRadioButton*>())
            if (rb->text() == QString::fromUtf8(c.tipo)) rb->setChecked(true);
        const QString texto = visualiza(*j);
        EXPECT_EQ(texto.contains("Total da Filial"), c.analitico);
        EXPECT_EQ(texto.contains("Resumo Por Evento"), c.resumo);
        EXPECT_EQ(texto.contains("Eventos Concluídos / Não Concluídos"), c.concluidos);
        EXPECT_EQ(texto.contains("Resumo Mensal"), c.mensal);
        EXPECT_EQ(j->qryRelatorio.isOpen(), c.analitico);
        EXPECT_EQ(j->qryResumo.isOpen(), c.resumo);
    }
    // February has no day 31, so the preview must stop with the message. The button is clicked
    // directly because there is no text to read.
    j->edtFim->setText("31/02/2024");
    j->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada é inválida!");
}

TEST_F(RelatorioDeEventos, TheSheetListsEachBranchWithItsTypesAndTotalsAndOnlyForTheAnalyticType) {
    const int ze = falecido("Zé", {{"cdLivroObito", "L1"}, {"cdCertidaoObito", "C1"}, {"nnFolhaLivroObito", "3"}});
    evento(c1, 1, QDate(2024, 3, 1), {{"idFalecido", ze}, {"idGaveta", g1}});
    evento(c2, 1, QDate(2024, 3, 2), {{"idFalecido", falecido("Bia")}, {"idGaveta", g2}});
    evento(c3, 1, QDate(2024, 3, 3), {{"idFalecido", falecido("Caio")}, {"idGaveta", g3}});

    auto j = janela();
    periodo(*j, "01/03/2024", "31/03/2024");
    j->btnExportaExcel->click();  // "Todos"
    EXPECT_EQ(dialogos->ultimaMensagem(), "Somente o Analítico Pode Ser Gerado Excel");
    EXPECT_TRUE(abertos.isEmpty());
    j->rbResumo->setChecked(true);
    j->btnExportaExcel->click();
    EXPECT_TRUE(abertos.isEmpty());
    // After the refusal the focus must go to the report type choice, either the group itself or a
    // button inside it. focusWidget() tells which child was last given focus, even if the window
    // is not the active one.
    EXPECT_EQ(j->focusWidget() == j->rgTipoRelatorio || j->rgTipoRelatorio->isAncestorOf(j->focusWidget()), true);

    j->rbAnalitico->setChecked(true);
    // Both branches are marked so that the header has to name them; plan and contract type stay
    // unfiltered and show their "all" captions.
    marca(j->clbFilial, {"NORTE", "SUL"});
    j->btnExportaExcel->click();
    // Exactly one file also proves that the two refused exports opened nothing, and it keeps
    // first() from being called on an empty list.
    ASSERT_EQ(abertos.size(), 1);
    const QString arquivo = abertos.first();
    EXPECT_EQ(teste::abasXlsx(arquivo), QStringList{"Relatório de Eventos"});
    EXPECT_EQ(teste::papelXlsx(arquivo), 9);
    const auto larguras = teste::largurasXlsx(arquivo);
    const double esperadas[] = {20, 45, 15, 15, 47, 48, 36, 36, 30, 26};
    // The sheet's columns are numbered from 1 and the array from 0. Widths may differ by up to 1.
    for (int c = 0; c < 10; ++c) EXPECT_NEAR(larguras.value(c + 1), esperadas[c], 1) << c + 1;
    const auto p = teste::lePlanilha(arquivo);
    EXPECT_EQ(p["A1"].valor, "Relatório de Eventos");
    EXPECT_EQ(p["A1"].tamanho, 14);
    EXPECT_EQ(p["G1"].valor, "Filial : NORTE, SUL");
    EXPECT_EQ(p["G1"].horizontal, "right");
    EXPECT_EQ(p["G2"].valor, "Plano de Manutenção : -- TODOS OS PLANOS --");
    EXPECT_EQ(p["G3"].valor, "Tipo de Contrato : -- TODOS OS TIPOS --");
    EXPECT_EQ(p["G4"].valor, "Período De 01/03/2024 até 31/03/2024");
    // NORTE: branch line, empty row, type, titles, two rows, empty row, total, empty row.
    EXPECT_EQ(p["A6"].valor, "Filial: NORTE");
    EXPECT_EQ(p["A6"].corFonte, "FF0000FF");
    EXPECT_EQ(p["A6"].tamanho, 13);
    EXPECT_EQ(p["A7"].valor, "");
    EXPECT_EQ(p["A8"].valor, "Sepultamento");
    EXPECT_EQ(p["A8"].corFonte, "FF808080");
    EXPECT_EQ(p["F9"].valor, "Ceridão de Óbito");
    EXPECT_TRUE(p["F9"].negrito);
    EXPECT_EQ(p["A10"].valor, "1001");
    EXPECT_EQ(p["B10"].valor, "Zé");
    // The permitted date, five years after the burial of 01/03/2024.
    EXPECT_EQ(p["D10"].valor, "01/03/2029");
    EXPECT_EQ(p["F10"].valor, "Livro: L1; Certidão: C1; Pág: 3.");
    // Bia's record has no certificate data, so each of the three parts falls back to PENDENTE
    // instead of being left blank.
    EXPECT_EQ(p["F11"].valor, "Livro: PENDENTE; Certidão: PENDENTE; Pág: PENDENTE.");
    EXPECT_EQ(p["A13"].valor, "Total da Filial:");
    EXPECT_EQ(p["B13"].valor, "2");
    EXPECT_EQ(p["B13"].corFonte, "FF0000FF");
    EXPECT_EQ(p["B13"].horizontal, "left");
    // SUL begins with its type heading, though its type is NORTE's last.
    EXPECT_EQ(p["A15"].valor, "Filial: SUL");
    EXPECT_EQ(p["A17"].valor, "Sepultamento");
    EXPECT_EQ(p["A18"].valor, "Contrato");
    EXPECT_EQ(p["A19"].valor, "2001");
    EXPECT_EQ(p["A21"].valor, "Total da Filial:");
    EXPECT_EQ(p["B21"].valor, "1");
    // With one event type, a branch takes its data rows plus seven. NORTE fills rows 6 to 14 and
    // SUL rows 15 to 22, one more row is left free, and the grand total of 2 + 1 stands on row 24.
    EXPECT_EQ(p["A24"].valor, "QUANTIDADE TOTAL:");
    EXPECT_EQ(p["B24"].valor, "3");
    EXPECT_TRUE(p["A24"].negrito);
}

// A contract may lack its type (a new installation saves one without it), its plan, its holder or its
// street: its events are listed, counted and exported all the same, those columns left empty.
TEST_F(RelatorioDeEventos, AnEventOfAContractLackingAnOptionalFieldIsListedCountedAndExported) {
    const int semTipo = contrato(3001, pessoa("Davi Titular"), norte, ruaA);  // no type, no plan
    const int semRua = contrato(3002, 0, sul, 0, {{"idTipoContrato", tipoContrato}, {"idPlanoManutencao", plano}});
    // Clears the street and the holder after the contract is created, so that an inner join on
    // either one would lose its event.
    altera("qrvContrato", "idContrato", semRua, {{"idLogradouro", QVariant()}, {"idPessoa", QVariant()}});
    evento(semTipo, 1, QDate(2024, 3, 4), {{"idFalecido", falecido("Davi Filho")}, {"idGaveta", gaveta(jazigo("J4", "S4", "Q4", semTipo), "G4")}});
    evento(semRua, 2, QDate(2024, 3, 5),
           {{"idFalecido", falecido("Eva Mãe")}, {"idGaveta", gaveta(jazigo("J5", "S5", "Q5", semRua), "G5")}, {"flDesocupaGaveta", 1}});

    auto j = janela();
    periodo(*j, "01/03/2024", "31/03/2024");
    visualiza(*j);
    EXPECT_EQ(lista(*j), (QStringList{"NORTE|Sepultamento|3001|Davi Filho|04/03/2024", "SUL|Exumação|3002|Eva Mãe|05/03/2024"}));
    // The gaps fall on different columns: contract 3001 has no type or plan, 3002 no street or
    // holder. The city comes out empty together with the street.
    EXPECT_EQ(textos(j->qryRelatorio, {"cdContrato", "nmTipoContrato", "nmPlanoManutencao", "nmLogradouro", "nmCidade", "nmPessoa"}),
              (QStringList{"3001|||Rua A, 120|Fortaleza-CE|Davi Titular", "3002|Concessão|Plano Ouro|||"}));
    EXPECT_EQ(textos(j->qryResumo, {"nmTipoEvento", "Qtd"}), (QStringList{"Exumação|1", "Sepultamento|1"}));
    EXPECT_EQ(textos(j->qryResumoEventoConcluidoNaoConcluido, {"nmTipoEvento", "nmFilial", "QtdConcluida", "QtdNaoConcluida"}),
              QStringList{"Exumação|SUL|1|0"});
    ASSERT_TRUE(j->frxReport.dataSet("ResumoMensal"));
    const auto mensal = j->frxReport.dataSet("ResumoMensal");
    QStringList marco;
    // The month columns are looked up by name, the month's number, so "3" is March, where both
    // events fall.
    for (int r = 0; r < mensal->rowCount(); ++r)
        marco << mensal->value(r, mensal->fieldIndex("nmTipoEvento")).toString() + "|" + mensal->value(r, mensal->fieldIndex("3")).toString();
    EXPECT_EQ(marco, (QStringList{"Exumação|1", "Sepultamento|1"}));

    j->rbAnalitico->setChecked(true);
    j->btnExportaExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    const auto p = teste::lePlanilha(abertos.first());
    EXPECT_EQ(p["A10"].valor, "3001");
    // Each branch has a single row here. NORTE therefore ends on row 13, SUL starts on 14, its
    // type and titles take 16 and 17, and its event is on 18. The grand total moves up to row 23.
    EXPECT_EQ(p["A18"].valor, "3002");
    EXPECT_EQ(p["B18"].valor, "Eva Mãe");
    EXPECT_EQ(p["B23"].valor, "2");  // QUANTIDADE TOTAL
}

// The date from which an exhumation is permitted, and the release filter, follow the days of the
// contract's place when it has them, as the event register's save does; five years otherwise.
TEST_F(RelatorioDeEventos, ThePermittedDateFollowsThePlacesDaysAsTheSaveDoes) {
    const int ze = falecido("Zé");
    evento(c1, 1, QDate(2023, 1, 31), {{"idFalecido", ze}, {"idGaveta", g1}});
    const int local = insere("INSERT INTO qrvLocal (nmLocal, nnQtdDiasExumacao) VALUES ('Parque Curto', 30) RETURNING idLocal");
    auto j = janela();
    periodo(*j, "01/01/2023", "31/01/2023");
    visualiza(*j);
    // The contract has no place yet, so this first preview fixes the five-year default to compare
    // with.
    EXPECT_EQ(textos(j->qryRelatorio, {"dtEvento", "dtPermitido"}), QStringList{"31/01/2023|31/01/2028"});
    altera("qrvContrato", "idContrato", c1, {{"idLocal", local}});
    visualiza(*j);
    // Thirty days from 31/01/2023: 28 of them reach 28/02 and two more reach 02/03/2023. The same
    // window must show the new date, so the preview has to read the contract again.
    EXPECT_EQ(textos(j->qryRelatorio, {"dtEvento", "dtPermitido"}), QStringList{"31/01/2023|02/03/2023"});
    // Released once the place's days are over on the server's clock.
    j->chkInfor->setChecked(true);
    // The clock stands one day before and one day after 02/03/2023. Under the five-year rule both
    // would be hidden, so the second case shows that the filter uses the place's days too.
    for (const auto& [agora, listado] : {std::pair{QDateTime(QDate(2023, 3, 1), QTime(9, 0)), false},
                                         std::pair{QDateTime(QDate(2023, 3, 3), QTime(9, 0)), true}}) {
        defineAgora(agora);
        visualiza(*j);
        EXPECT_EQ(lista(*j).size(), listado ? 1 : 0) << agora.toString().toStdString();
    }
}
