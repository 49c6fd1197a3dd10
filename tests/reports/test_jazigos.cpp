// The occupied and free plots report: the place, sector, block and type filters with their
// cascade, the drawer states of each plot (empty, occupied, exhumed, re-occupied, two drawers of
// one number), the contract and events in an optional period, the situation and event filters, and
// the printed pages of a place of plots and of a vertical place.
#include "JazigosDeTeste.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "reports/RelatorioDeJazigos.h"
#include "reports/ufrmImpJazigos.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class Jazigos : public JazigosDeTeste {
protected:
    void SetUp() override {
        JazigosDeTeste::SetUp();
        defineAgora(dia(18, 3, 2024, 10));
        const int norte = filial("CEMITÉRIO NORTE");
        const int rua = this->rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        parque = localDoCemiterio("Parque da Paz", 0, 0, norte);
        vertical = localDoCemiterio("Alas Verticais", 1, 0, norte);
        localDoCemiterio("Antigo Campo", 0, 1, norte);  // deactivated: still offered
        const int setorA = setor(parque, "A"), setorB = setor(parque, "B");
        const int quadraA1 = quadra(setorA, "1");
        quadra(setorA, "2");
        const int quadraB1 = quadra(setorB, "1");
        duplo = tipoJazigo("Duplo");
        triplo = tipoJazigo("Triplo");

        const int c1001 = contrato(1001, pessoa("Ana"), norte, rua, {{"dtDefinicaoJazigo", dia(5, 3, 2024, 9)}});
        const int c1002 = contrato(1002, pessoa("Bia"), norte, rua, {{"dtDefinicaoJazigo", dia(16, 3, 2024)}});
        const int c1003 = contrato(1003, pessoa("Caio"), norte, rua, {{"dtDefinicaoJazigo", dia(10, 1, 2024)}});

        // J-10: no drawer at all.
        jazigo(quadraA1, "J-10", duplo);
        // J-2: drawer 01 empty and never used, 02 occupied, no 03.
        const int j2 = jazigo(quadraA1, "J-2", triplo, c1001);
        gaveta(j2, "01", false);
        evento(1, dia(2, 3, 2024), gaveta(j2, "02", true));
        // The contract's own events, at the bounds of the period up to 15/03/2024.
        for (const QDateTime& d : {dia(29, 2, 2024, 23, 59), dia(1, 3, 2024), dia(15, 3, 2024, 23, 59), dia(16, 3, 2024)})
            evento(7, d, 0, c1001);
        // J-3: 01 exhumed, 02 exhumed and re-occupied, 03 empty.
        const int j3 = jazigo(quadraA1, "J-3", triplo, c1002);
        const int g31 = gaveta(j3, "01", false);
        evento(1, dia(1, 1, 2020), g31);
        evento(2, dia(1, 1, 2023), g31);
        const int g32 = gaveta(j3, "02", true);
        evento(1, dia(1, 1, 2019), g32);
        evento(5, dia(1, 1, 2022), g32);
        evento(1, dia(1, 2, 2024), g32);
        gaveta(j3, "03", false);
        // J-4: drawer "01" vacated with an older event, drawer "1" occupied with the latest one (after
        // the period); a rental defines it.
        const int j4 = jazigo(quadraA1, "J-4", duplo, c1003);
        evento(1, dia(3, 3, 2024), gaveta(j4, "01", false));
        evento(1, dia(20, 3, 2024), gaveta(j4, "1", true));
        aluga(j4, c1003, dia(1, 2, 2024));
        // J-5 in another sector: drawer "1" occupied with the older event, "01" empty with the newer.
        const int j5 = jazigo(quadraB1, "J-5", duplo);
        evento(1, dia(1, 1, 2010), gaveta(j5, "1", true));
        evento(4, dia(1, 1, 2015), gaveta(j5, "01", false));

        const int ala = quadra(setor(vertical, "Ala Sul"), "B-1");
        gaveta(jazigo(ala, "V-1", duplo), "1", true);
        gaveta(jazigo(ala, "V-2", duplo), "01", false);
    }

    std::unique_ptr<TfrmImpJazigos> janela() { return abre<TfrmImpJazigos>(QStringLiteral("TfrmImpJazigos")); }
    // The rows of the report for the filters set, "code|Gav01|Gav02|Gav03|contract".
    QStringList visualiza(TfrmImpJazigos& j, QString* texto = nullptr,
                          const QStringList& campos = {"cdJazigo", "Gav01", "Gav02", "Gav03", "cdContrato"}) {
        QString lido;
        leAoVisualizar(j.frxReport, lido);
        j.btnVisualiza->click();
        if (texto) *texto = lido;
        return linhas(j.qryRelatorio, campos);
    }

    int parque = 0, vertical = 0, duplo = 0, triplo = 0;
};

}  // namespace

TEST_F(Jazigos, PlacesIncludeDeactivatedOnesAndSectorsAndBlocksFollowThePlace) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Jazigos Ocupados e Vazios");
    EXPECT_EQ(j->btnVisualiza->text(), "&Visualiza");
    EXPECT_EQ(itens(j->cbbLocal), (QStringList{"-- ESCOLHA UM LOCAL --", "Alas Verticais", "Antigo Campo", "Parque da Paz"}));
    EXPECT_TRUE(textos(j->clbSetor).isEmpty());
    EXPECT_TRUE(textos(j->clbQuadra).isEmpty());
    EXPECT_EQ(textos(j->clbTipoJazigo), (QStringList{"Duplo", "Triplo"}));
    EXPECT_EQ(itens(j->cbbSituacao), (QStringList{"TODAS AS SITUAÇÕES", "JAZIGOS DEFINIDOS", "JAZIGOS NÃO DEFINIDOS",
                                                  "SEM NENHUMA GAVETA DEFINIDA"}));
    EXPECT_FALSE(j->edtFIm->isEnabled());

    escolhe(j->cbbLocal, "Parque da Paz");
    EXPECT_EQ(j->lblSetor->text(), "Setor");
    EXPECT_EQ(textos(j->clbSetor), (QStringList{"A", "B"}));
    EXPECT_EQ(textos(j->clbQuadra), (QStringList{"1", "1", "2"}));
    // Ticking a sector keeps its blocks; marking all sectors brings every block back.
    marca(j->clbSetor, "A");
    EXPECT_EQ(textos(j->clbQuadra), (QStringList{"1", "2"}));
    j->clbQuadra->item(0)->setCheckState(Qt::Checked);
    j->chkSetor->click();
    EXPECT_EQ(textos(j->clbQuadra), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(ChavesClb(j->clbQuadra), "");  // ticks on blocks are lost

    escolhe(j->cbbLocal, "Alas Verticais");
    EXPECT_EQ(j->lblSetor->text(), "Ala");
    EXPECT_EQ(j->lblQuadra->text(), "Bloco");
    EXPECT_EQ(textos(j->clbSetor), QStringList{"Ala Sul"});
    j->cbbLocal->setCurrentIndex(0);
    EXPECT_EQ(j->lblSetor->text(), "Setor");
    EXPECT_EQ(j->lblQuadra->text(), "Quadra");
    EXPECT_TRUE(textos(j->clbSetor).isEmpty());
    EXPECT_TRUE(textos(j->clbQuadra).isEmpty());

    j->chkPeriodo->click();
    EXPECT_TRUE(j->edtFIm->isEnabled());
    j->edtFIm->setText("15/03/2024");
    j->chkPeriodo->click();
    EXPECT_FALSE(j->edtFIm->isEnabled());
    EXPECT_EQ(j->edtFIm->text().trimmed(), "//");
}

TEST_F(Jazigos, APlaceIsRequiredAndATickedPeriodNeedsAValidDate) {
    auto j = janela();
    const struct {
        const char* local;
        bool periodo;
        const char* data;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"-- ESCOLHA UM LOCAL --", false, "", "Informe pelo Menos um Local!", "cbbLocal"},
        {"-- ESCOLHA UM LOCAL --", true, "31/02/2024", "Informe pelo Menos um Local!", "cbbLocal"},
        {"Parque da Paz", true, "", "Data inválida!", "edtFIm"},
        {"Parque da Paz", true, "31/02/2024", "Data inválida!", "edtFIm"},
    };
    for (const auto& c : casos) {
        dialogos->limpa();
        escolhe(j->cbbLocal, c.local);
        if (j->chkPeriodo->isChecked() != c.periodo) j->chkPeriodo->click();
        j->edtFIm->setText(c.data);
        j->btnVisualiza->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.local << c.data;
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), c.foco);
        EXPECT_FALSE(j->qryRelatorio.isOpen());
    }
}

TEST_F(Jazigos, DrawerStatesFollowTheLatestNonExhumationEventOfEachDrawerNumber) {
    auto j = janela();
    escolhe(j->cbbLocal, "Parque da Paz");
    // Ordered by sector, block and the digits of the code (J-2 before J-10).
    EXPECT_EQ(visualiza(*j), (QStringList{
                                 "J-2|L|O|ND|1001",   // empty, occupied, no drawer 03
                                 "J-3|L|O|L|1002",    // exhumed, exhumed and re-occupied, empty
                                 "J-4|O|ND|ND|1003",  // "1" has the latest event: occupied
                                 "J-10|ND|ND|ND|",    // no drawers
                                 "J-5|L|ND|ND|",      // "01" has the latest event: empty
                             }));
    auto& q = j->qryRelatorio;
    // The definition date is a text already ("dd/MM/yyyy").
    QStringList definicoes;
    for (q.first(); !q.eof(); q.next()) definicoes << q.asString("dtDefinicao");
    EXPECT_EQ(definicoes, (QStringList{"05/03/2024", "16/03/2024", "01/02/2024", "", ""}));
    EXPECT_EQ(linhas(q, {"SetorQuadra", "Descricao", "qtEventos", "nmTipoDefinicao", "nmTipoJazigo", "nnOrdem"}),
              (QStringList{
                  "Setor: A - Quadra: 1|COM EVENTOS|4|Primário|Triplo|2",
                  "Setor: A - Quadra: 1|SEM EVENTOS|0|Primário|Triplo|3",
                  "Setor: A - Quadra: 1|SEM EVENTOS|0|Locação|Duplo|4",
                  "Setor: A - Quadra: 1|SEM EVENTOS|0||Duplo|10",
                  "Setor: B - Quadra: 1|SEM EVENTOS|0||Duplo|5",
              }));
}

TEST_F(Jazigos, APeriodRunsFromTheFirstOfTheMonthToTheTypedDayInclusive) {
    const auto periodo = qrv::relatorios::PeriodoAteODia(QDate(2024, 3, 15));
    EXPECT_EQ(periodo.dtIni, QDate(2024, 3, 1));
    EXPECT_EQ(periodo.dtFim, QDate(2024, 3, 16));

    auto j = janela();
    escolhe(j->cbbLocal, "Parque da Paz");
    j->chkPeriodo->click();
    j->edtFIm->setText("15/03/2024");
    // 1002 defined on 16/03 joins nothing; J-4's drawer "1" has its event after the period, so
    // drawer "01" (event in it) is the one shown, though "1" stays occupied. Drawers without an
    // event in the period still show their present state.
    EXPECT_EQ(visualiza(*j), (QStringList{"J-2|L|O|ND|1001", "J-3|L|O|L|", "J-4|L|ND|ND|1003", "J-10|ND|ND|ND|", "J-5|L|ND|ND|"}));
    // Events on 01/03 00:00 and 15/03 23:59 are in, 29/02 23:59 and 16/03 00:00 are not.
    EXPECT_EQ(linhas(j->qryRelatorio, {"qtEventos", "Descricao"}),
              (QStringList{"2|COM EVENTOS", "0|SEM EVENTOS", "0|SEM EVENTOS", "0|SEM EVENTOS", "0|SEM EVENTOS"}));
}

TEST_F(Jazigos, SituationEventAndListFiltersNarrowThePlots) {
    struct Caso {
        const char* descricao;
        int situacao;
        const char* eventos;
        QStringList setores, quadras, tipos;
        bool periodo;
        QStringList jazigos;
    };
    const Caso casos[] = {
        {"todos", 0, "rbTodos", {}, {}, {}, false, {"J-2", "J-3", "J-4", "J-10", "J-5"}},
        {"definidos", 1, "rbTodos", {}, {}, {}, false, {"J-2", "J-3", "J-4"}},
        // The present link decides, even when the period left the contract out.
        {"definidos no período", 1, "rbTodos", {}, {}, {}, true, {"J-2", "J-3", "J-4"}},
        {"não definidos", 2, "rbTodos", {}, {}, {}, false, {"J-10", "J-5"}},
        {"sem gaveta", 3, "rbTodos", {}, {}, {}, false, {"J-10"}},
        {"com eventos", 0, "rbComEventos", {}, {}, {}, false, {"J-2"}},
        {"sem eventos", 0, "rbSemEventos", {}, {}, {}, false, {"J-3", "J-4", "J-10", "J-5"}},
        {"setor B", 0, "rbTodos", {"B"}, {}, {}, false, {"J-5"}},
        {"tipo triplo", 0, "rbTodos", {}, {}, {"Triplo"}, false, {"J-2", "J-3"}},
        {"quadra 2 vazia", 0, "rbTodos", {"A"}, {"2"}, {}, false, {}},
    };
    auto j = janela();
    escolhe(j->cbbLocal, "Parque da Paz");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        j->cbbLocal->setCurrentIndex(0);
        escolhe(j->cbbLocal, "Parque da Paz");
        for (const QString& s : c.setores) marca(j->clbSetor, s);
        for (const QString& s : c.quadras) marca(j->clbQuadra, s);
        j->chkTipoJazigo->setChecked(true);
        j->chkTipoJazigo->click();  // clears every type
        for (const QString& s : c.tipos) marca(j->clbTipoJazigo, s);
        j->cbbSituacao->setCurrentIndex(c.situacao);
        j->findChild<QRadioButton*>(c.eventos)->setChecked(true);
        if (j->chkPeriodo->isChecked() != c.periodo) j->chkPeriodo->click();
        if (c.periodo) j->edtFIm->setText("15/03/2024");
        QStringList jazigos;
        for (const QString& l : visualiza(*j)) jazigos << l.section('|', 0, 0);
        EXPECT_EQ(jazigos, c.jazigos);
    }
    // Some sectors and blocks ticked: the header names them.
    EXPECT_EQ(j->frxReport.variable("Setor"), "Setor: A");
    EXPECT_EQ(j->frxReport.variable("Quadra"), "Quadra: 2");
}

TEST_F(Jazigos, ThePrintedPlotPageCountsFreeAndOccupiedPerBlockAndForThePlace) {
    const QString dumps = pasta.filePath("sql");
    QDir().mkpath(dumps);
    local->Ini->writeString("DASKOR", "CaminhoSalvarTextoSQL", dumps);
    auto j = janela();
    escolhe(j->cbbLocal, "Parque da Paz");
    QString texto;
    visualiza(*j, &texto);
    EXPECT_TRUE(texto.contains("Relatório de Jazigos Ocupados e Vazios")) << texto.toStdString();
    for (const char* s : {"Local: Parque da Paz", "Situação: TODAS AS SITUAÇÕES", "Setor: Todos", "Quadra: Todos",
                          "Legendas:", "L : Livre(verde)", "O : ocupado (vermelho)", "ND : Não Definido (Laranja)",
                          "Jazigo Gav 01 Gav 02 Gav 03 Registro Tipo Jazigo Definição Contrato Tipo Def.",
                          "J-2 L O ND COM EVENTOS Triplo 05/03/2024 1001 Primário",
                          "Total do Setor / Quadra: Livre: 1 Ocupado: 3", "Total do Setor / Quadra: Livre: 1 Ocupado: 0",
                          "Total Livre: 2 Total Ocupado: 3 Total : 5"})
        EXPECT_TRUE(texto.contains(s)) << s << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Gaveta Status"));
    confereNomesDoLayout(j->frxReport);
    EXPECT_EQ(texto.count("Setor: A - Quadra: 1"), 1);

    // A vertical place prints only the vertical page, in its own words.
    escolhe(j->cbbLocal, "Alas Verticais");
    marca(j->clbSetor, "Ala Sul");
    EXPECT_EQ(visualiza(*j, &texto, {"cdJazigo", "Gav01", "cdContrato"}), (QStringList{"V-1|O|", "V-2|L|"}));
    EXPECT_FALSE(j->qryRelatorio.hasField("Gav02"));
    for (const char* s : {"Ala: Todos", "Bloco: Todos", "Ala: Ala Sul - Bloco: B-1", "Gaveta Status Contrato Registro Definição Tipo Tipo Def.",
                          "Total Livre: 2 Total Ocupado: 0 Total : 2"})
        EXPECT_TRUE(texto.contains(s)) << s << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Gav 01"));
    EXPECT_FALSE(texto.contains("Setor:"));
    // Each kind of place dumps its query under its own name.
    QStringList esperados{"QUORVANEL_" + NomeDeArquivoSeguro("Jagigos ocupados e vazios - Monta Relatrio.SQL"),
                          "QUORVANEL_" + NomeDeArquivoSeguro("Jagigos ocupados e vazios - vazios - Monta Relatrio Vertical.SQL")};
    esperados.sort();
    EXPECT_EQ(QDir(dumps).entryList(QDir::Files, QDir::Name), esperados);
}

TEST_F(Jazigos, TheDigitsOfATextComeFromTheSameFunctionOnBothDatabases) {
    const struct {
        QVariant texto;
        QVariant digitos;
    } casos[] = {{"J-10", "10"}, {"Q-12a3", "123"}, {"ABC", ""}, {"", ""}, {"0042", "0042"}, {QVariant(), QVariant()}};
    for (const auto& c : casos) {
        const QVariant v = valor("SELECT fn_SomenteNumeros(:t)", {{"t", c.texto}});
        EXPECT_EQ(v.isNull(), c.digitos.isNull()) << c.texto.toString().toStdString();
        EXPECT_EQ(v.toString(), c.digitos.toString()) << c.texto.toString().toStdString();
    }
}
