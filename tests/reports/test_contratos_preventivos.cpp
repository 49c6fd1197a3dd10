// The pre-need contract listing: plans recognised by the word in their name, the grace period's end
// against the server's clock, the regional / administrative branch / branch cascade, and the printed
// groups with their counts.
#include "reports/ContratosDeTeste.h"
#include "reports/ufrmImpListagemDeContratosPreventivos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// The arguments come as day, month, year and are turned round for QDate. Left out, the time is
// midnight, so diaCP(1, 6, 2024) is the first instant of June.
QDateTime diaCP(int d, int m, int a, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

// Fixture for the listing. SetUp plants a fixed tree of regionals, administrative branches and
// branches plus three plans, but no contract. Each test adds its contracts with preneed, opens the
// window with janela and reads the result through listados, which prints and gives back the rows
// the report ran on.
class ContratosPreventivos : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        agora = diaCP(15, 5, 2024, 10);
        // The clock is fixed before a test opens the window, because the window takes its opening
        // dates from it and the grace flags are worked out against it. The same value stays in
        // agora so that a case can hit the exact instant.
        defineAgora(agora);
        leste = insere("INSERT INTO tbgRegional (nmRegional) VALUES ('LESTE') RETURNING idRegional");
        oeste = insere("INSERT INTO tbgRegional (nmRegional) VALUES ('OESTE') RETURNING idRegional");
        admCentro = administrativa("ADM CENTRO", leste);
        admPraia = administrativa("ADM PRAIA", leste);
        admSerra = administrativa("ADM SERRA", oeste);
        // CENTRO and ALDEOTA share one administrative branch, and PRAIA shares only their
        // regional. That gives the counts of the three levels different values: 2 and 1 by branch,
        // 3 by administrative branch, 4 by regional.
        centro = filialDe("CENTRO", admCentro, leste);
        aldeota = filialDe("ALDEOTA", admCentro, leste);
        praia = filialDe("PRAIA", admPraia, leste);
        serra = filialDe("SERRA", admSerra, oeste);
        preventivo = plano("Plano Preventivo Família");
        // Lower case and an accent inside the word: contract 12 carries this plan and is expected
        // in the listing, so the match has to ignore both case and accents.
        preventivoMinusculo = plano("família prevéntivo");
        // Lacks the word, so a contract on this plan must stay out even when its date lies in the
        // span.
        imediato = plano("Plano Imediato");
    }
    int administrativa(const QString& nome, int regional) {
        return insere("INSERT INTO tbgFilialAdministrativa (nmFilialAdministrativa, idRegional) VALUES (:n, :r) RETURNING idFilialAdministrativa",
                      {{"n", nome}, {"r", regional}});
    }
    // The branch is first created by name alone and then tied to its parents. The regional is
    // stored on the branch as well as on the administrative branch, so callers must pass a pair
    // that agrees, as ADM PRAIA with LESTE.
    int filialDe(const QString& nome, int adm, int regional) {
        const int f = filial(nome);
        altera("tbgFilial", "idFilial", f, {{"idFilialAdministrativa", adm}, {"idRegional", regional}});
        return f;
    }
    // The code also makes the holder's name, so contracts of one test need distinct codes to be
    // told apart. The grace date is what the window's span filters on.
    int preneed(int codigo, int idFilial, int idPlano, const QDateTime& carencia) {
        return contrato(codigo, pessoa("Titular " + QString::number(codigo)), idFilial, ruaPadrao,
                        {{"idPlanoManutencao", idPlano}, {"dtCarencia", carencia}});
    }
    std::unique_ptr<TfrmImpListagemDeContratosPreventivos> janela() {
        return abre<TfrmImpListagemDeContratosPreventivos>(QStringLiteral("TfrmImpListagemDeContratosPreventivos"));
    }
    // Prints and returns one string per row with the fields parted by '|': 0 to 3 are regional,
    // administrative branch, branch and contract, 4 is the plan, 5 and 6 the two grace flags. The
    // reader of the preview has to be set before the click, since the click is what shows it.
    QStringList listados(TfrmImpListagemDeContratosPreventivos& j, QString* texto = nullptr) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnImprimir->click();
        if (texto) *texto = t;
        return linhas(j.qryRelatorio, {"nmRegional", "nmFilialAdministrativa", "nmFilial", "cdContrato", "nmPlanoManutencao", "ForaDaCarencia",
                                       "CarenciaMesAtual"});
    }
    // Qt raises activated for a choice made by the user, not for an index set by code, so the
    // signal is emitted by hand to run the cascade. The index is read after the choice and is the
    // new one.
    static void ativa(QComboBox* cbb, const QString& texto) {
        escolhe(cbb, texto);
        emit cbb->activated(cbb->currentIndex());
    }

    QDateTime agora;
    int leste = 0, oeste = 0, admCentro = 0, admPraia = 0, admSerra = 0, centro = 0, aldeota = 0, praia = 0, serra = 0;
    int preventivo = 0, preventivoMinusculo = 0, imediato = 0;
};

}  // namespace

TEST_F(ContratosPreventivos, OutOfGraceAgainstTheServerClock) {
    struct Caso {
        const char* caso;
        QDateTime carencia;
        const char* fora;
        const char* mesAtual;
    };
    // The first flag compares instants, not days: one second before now is SIM, the very instant
    // is NÃO DEFINIDO, later the same month is NÃO. The second compares month and year together,
    // so 15/05/2023 gives NÃO although its month is May.
    const Caso casos[] = {
        {"ontem", diaCP(14, 5, 2024, 10), "SIM", "SIM"},
        {"um segundo antes", agora.addSecs(-1), "SIM", "SIM"},
        {"agora", agora, "NÃO DEFINIDO", "SIM"},
        {"mais tarde neste mês", diaCP(31, 5, 2024, 23, 59), "NÃO", "SIM"},
        {"mês que vem", diaCP(1, 6, 2024), "NÃO", "NÃO"},
        {"mesmo mês de outro ano", diaCP(15, 5, 2023, 10), "SIM", "NÃO"},
    };
    auto j = janela();
    // The span covers the earliest case (15/05/2023) and the latest (01/06/2024), so the date
    // filter drops none of them and only the flags vary.
    j->edtDtInicio->setText("01/01/2023");
    j->edtDtFim->setText("31/12/2024");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // One window serves all the cases, so the previous contract is removed first. Code 1 can
        // then be used again and exactly one row is expected.
        con().execRaw("DELETE FROM qrvContrato");
        preneed(1, centro, preventivo, c.carencia);
        const QStringList l = listados(*j);
        ASSERT_EQ(l.size(), 1);
        // section with a start and no end takes everything from the sixth field on, which is both
        // flags at once, as in "SIM|NÃO".
        EXPECT_EQ(l.first().section('|', 5), QString::fromUtf8(c.fora) + "|" + QString::fromUtf8(c.mesAtual));
    }
}

TEST_F(ContratosPreventivos, PreNeedPlansOfTheSpanByRegionalAdministrativeBranchAndBranchWithCounts) {
    preneed(11, centro, preventivo, diaCP(3, 5, 2024));
    preneed(12, aldeota, preventivoMinusculo, diaCP(4, 5, 2024));
    preneed(13, aldeota, preventivo, diaCP(31, 5, 2024, 23, 59));   // the end day's last minute
    preneed(14, praia, preventivo, diaCP(10, 5, 2024));
    preneed(15, serra, preventivo, diaCP(10, 5, 2024));
    preneed(16, centro, imediato, diaCP(10, 5, 2024));              // not a pre-need plan
    preneed(17, centro, preventivo, diaCP(1, 6, 2024));             // after the span
    preneed(18, centro, preventivo, diaCP(30, 4, 2024, 23, 59));    // before it

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Listagem de Contratos Preventivos");
    // Both ends open on the server's day, 15 May, not on that of the machine running the test.
    EXPECT_EQ(j->edtDtInicio->text(), "15/05/2024");
    EXPECT_EQ(j->edtDtFim->text(), "15/05/2024");
    j->edtDtInicio->setText("01/05/2024");
    j->edtDtFim->setText("31/05/2024");
    QString texto;
    const QStringList l = listados(*j, &texto);
    QStringList contratos;
    // Keeps the fields up to the contract code. The plan and the flags depend on other rules and
    // would only blur the check of order and selection.
    for (const QString& linha : l) contratos << linha.section('|', 0, 3);
    EXPECT_EQ(contratos, (QStringList{"LESTE|ADM CENTRO|ALDEOTA|12", "LESTE|ADM CENTRO|ALDEOTA|13", "LESTE|ADM CENTRO|CENTRO|11",
                                      "LESTE|ADM PRAIA|PRAIA|14", "OESTE|ADM SERRA|SERRA|15"}))
        << l.join("\n").toStdString();
    // The counts add up by level: ALDEOTA 2 and CENTRO 1 make 3 for ADM CENTRO, PRAIA's 1 brings
    // LESTE to 4, and OESTE has 1. The plan names are stored in mixed case and expected in
    // capitals.
    for (const char* s : {"Listagem De Contratos Preventivos", "Regional: LESTE", "Filial Administrativa: ADM CENTRO", "Filial: ALDEOTA",
                          "Quantidade Por Filial: 2", "Quantidade Por Filial: 1", "Quantidade Por Filial Administrativa: 3",
                          "Quantidade Por Filial Administrativa: 1", "Quantidade Por Regional: 4", "Quantidade Por Regional: 1",
                          "Regional: OESTE", "FAMÍLIA PREVÉNTIVO", "PLANO PREVENTIVO FAMÍLIA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

    // Narrowed by the chosen regional, administrative branch and branch.
    ativa(j->cbbRegional, "LESTE");
    // Contracts 11, 12, 13 and 14; number 15 belongs to OESTE.
    EXPECT_EQ(listados(*j).size(), 4);
    ativa(j->cbbFilialAdm, "ADM PRAIA");
    EXPECT_EQ(listados(*j).size(), 1);
    // The administrative branch is changed back first, because the branch combo offers only the
    // branches of the one chosen and CENTRO is not under ADM PRAIA. Contract 11 is then the only
    // row.
    ativa(j->cbbFilialAdm, "ADM CENTRO");
    ativa(j->cbbFilial, "CENTRO");
    EXPECT_EQ(listados(*j).size(), 1);
}

TEST_F(ContratosPreventivos, TheCombosCascade) {
    auto j = janela();
    EXPECT_EQ(itens(j->cbbRegional), (QStringList{"-- TODAS AS REGIONAIS --", "LESTE", "OESTE"}));
    EXPECT_EQ(itens(j->cbbFilialAdm), (QStringList{"-- TODAS AS FILIAIS ADM. --", "ADM CENTRO", "ADM PRAIA", "ADM SERRA"}));
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- TODAS AS FILIAIS --", "ALDEOTA", "CENTRO", "PRAIA", "SERRA"}));
    // Choices are made under OESTE first, so that moving to LESTE has to discard both and not
    // merely shorten the lists.
    ativa(j->cbbFilialAdm, "ADM SERRA");
    ativa(j->cbbFilial, "SERRA");
    ativa(j->cbbRegional, "LESTE");
    EXPECT_EQ(itens(j->cbbFilialAdm), (QStringList{"-- TODAS AS FILIAIS ADM. --", "ADM CENTRO", "ADM PRAIA"}));
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- TODAS AS FILIAIS --", "ALDEOTA", "CENTRO", "PRAIA"}));
    EXPECT_EQ(j->cbbFilialAdm->currentIndex(), 0);
    EXPECT_EQ(j->cbbFilial->currentIndex(), 0);
    ativa(j->cbbFilialAdm, "ADM CENTRO");
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- TODAS AS FILIAIS --", "ALDEOTA", "CENTRO"}));
    // Back to the entry for all regionals: the lists must grow again to three administrative
    // branches and four branches, each with its own entry for all on top.
    j->cbbRegional->setCurrentIndex(0);
    emit j->cbbRegional->activated(0);
    EXPECT_EQ(itens(j->cbbFilialAdm).size(), 4);
    EXPECT_EQ(itens(j->cbbFilial).size(), 5);
}

TEST_F(ContratosPreventivos, AnInvalidDateTellsWithTheInformationIconAndFocusesTheStart) {
    auto j = janela();
    // One date has a valid form but no such day, the other is an empty mask. The bad date is once
    // the start and once the end, yet the focus is expected on the start both times.
    for (const auto& [de, fim] : {std::pair{"31/02/2024", "31/05/2024"}, std::pair{"01/05/2024", "  /  /    "}}) {
        dialogos->limpa();
        j->edtDtInicio->setText(de);
        j->edtDtFim->setText(fim);
        // The focus is parked on the other field, so finding it on the start afterwards proves
        // that the window moved it.
        j->edtDtFim->setFocus();
        j->btnImprimir->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Data inválida, verifique");
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), "edtDtInicio");
        // The dates have to be checked before the query opens, or a refused print would still run
        // the report.
        EXPECT_FALSE(j->qryRelatorio.isOpen());
    }
}
