// The event register's "Imprimir": the attendance sheet (with the exhumation record after it for an
// exhumation), the burial authorisation, the exhumation term and record, the burial declaration and
// the authorisation to move remains, each rendered to PDF and read back; the refusals by event type
// and group, the colour variable by branch and the attorney the sheet prints.
#include "ImpressoesDeTeste.h"
#include "events/ImpressoesDoEvento.h"
#include "records/tbgFilial.h"
#include "support/MouseETecladoDeTeste.h"

#include <QAction>
#include <QMenu>

using namespace qrv::eventos;

namespace {

// Prints the event register's documents and checks the text, pages, variables and pictures that
// come out. A test saves a burial, and often an exhumation of the same deceased, then opens the
// register on the event's date so that the event is the current row. The menu item is found by its
// visible text and triggered; a handler queued beforehand reads the report while its modal preview
// is open. Refusals are checked by their message and by the report staying unloaded. Some tests
// skip the window and read the data set behind the sheet, which is built from the database on each
// call.
class ImpressoesDoEvento : public ImpressoesDeTeste {
protected:
    // A burial of the fixture's contract saved by the procedure, with a birth date when given.
    int enterro(const QString& nome, const QDateTime& quando, const QDate& nascimento = {}) {
        const int e = sepultamento(nome, g1, quando);
        // A default `QDate` is invalid, so a burial without the last argument gets no update and
        // keeps the birth date `sepultamento` left, which the sheet shows as empty.
        if (nascimento.isValid())
            executa("UPDATE qrvFalecido SET dtNascimento = :n WHERE idFalecido = :f",
                    {{"n", QDateTime(nascimento, QTime(0, 0))}, {"f", falecidoDoEvento(e)}});
        return e;
    }
    // An exhumation of the deceased of `deEvento`, in boxes "CX-01" and "CX-02".
    int exumacao(int deEvento, const QDateTime& quando) {
        // Written straight to the table, as type 2, in the same contract and drawer. It reuses the
        // deceased of the earlier burial, so that the exhumation's documents can print that
        // person's data.
        return insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido, cdCaixaOssaria, "
                      "cdCaixaOssariaDois) VALUES (:c, 2, :d, :g, :f, 'CX-01', 'CX-02') RETURNING idEvento",
                      {{"c", contrato}, {"d", quando}, {"g", g1}, {"f", falecidoDoEvento(deEvento)}});
    }
    // The register with the event of that day alone in its list.
    std::unique_ptr<TfrmCadEvento> listaDoDia(const QString& dia) {
        auto j = abre();
        // Search mode 2 takes the event's date. Tests keep their events on different days, so the
        // day picks out one event.
        procura(*j, 2, dia);
        return j;
    }
    // Chooses the item of "Imprimir"; the preview that opens is read into `saida` (and its pages).
    void imprime(TfrmCadEvento& j, const QString& item, QString* saida = nullptr, int* paginas = nullptr) {
        // The handler is queued only when the caller wants the text. The refusal cases pass no
        // `saida`, because no preview opens to use it up.
        if (saida)
            dialogos->aoAbrirModal([this, &j, saida, paginas](QDialog&) {
                *saida = texto(j.frxReport1, paginas);
                return 0;
            });
        QAction* acao = nullptr;
        for (QAction* a : j.popImprimir->actions())
            if (a->text() == item) acao = a;
        // `ASSERT` returns from this method alone and needs it to be void, which is why the text
        // comes back through a pointer. After a failure here the calling test goes on with `saida`
        // unchanged.
        ASSERT_NE(acao, nullptr) << item.toStdString();
        ASSERT_TRUE(acao->isEnabled()) << item.toStdString();
        // The preview runs inside `trigger`, so `saida` and `paginas` are filled by the time it
        // returns.
        acao->trigger();
    }
};

}  // namespace

TEST_F(ImpressoesDoEvento, ThePrintButtonOffersEveryDocument) {
    auto j = abre();
    EXPECT_TRUE(j->tbtImprimir->isEnabled());
    EXPECT_NE(j->tbtImprimir->toolTip(), "Em construção");
    QStringList itens;
    for (QAction* a : j->popImprimir->actions()) itens << a->text();
    // Checks the order as well as the names. These texts are also what `imprime` looks for, so
    // renaming an item breaks the tests that print it.
    EXPECT_EQ(itens, (QStringList{"Ficha de Atendimento", "Autorização", "Termo de Responsabilidade de Exumação", "Exumação",
                                  "Termo de Compromisso", "Declaração de Sepultamento", "Ordem de Sepultamento",
                                  "Autorização Translado Restos Mortais"}));
}

TEST_F(ImpressoesDoEvento, TheAttendanceSheetOfABurialIsOnePageWithTheEventTheHolderAndTheDeceased) {
    // Born 1 March 2001, died 1 March 2022: 21 years (a count of days over 365.25 would give 20).
    enterro("Joana Prado", QDateTime(QDate(2022, 3, 2), QTime(14, 30)), QDate(2001, 3, 1));
    // Without a WHERE clause this sets the date of death on every deceased in the table. It gives
    // the age its end point.
    executa("UPDATE qrvFalecido SET dtFalecimento = :d", {{"d", QDateTime(QDate(2022, 3, 1), QTime(0, 0))}});
    auto j = listaDoDia("02/03/2022");
    QString saida;
    int paginas = 0;
    imprime(*j, "Ficha de Atendimento", &saida, &paginas);
    EXPECT_EQ(paginas, 1);
    // The permitted date follows the burial of 2 March 2022 by 1095 days. 2024 is a leap year, so
    // that falls one day short of three calendar years, on 1 March 2025.
    for (const char* trecho : {"FICHA DE ATENDIMENTO", "Joana Prado", "01/03/2001", "01/03/2022", "02/03/2022", "14:30",
                               "Inumação", "N\\C", "1234", "S1", "Q7", "J-10", "G1", "Carlos Titular", "(85) 3333-4444",
                               "Rua das Flores Nº 120 , Aldeota - Fortaleza", "Exumação permitida após 1 de março de 2025",
                               "Maria Operadora", "QUORVANEL PARQUE SERENALTO"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(trecho))) << trecho << "\n" << saida.toStdString();
    // The word boundaries keep a 21 inside a longer number from matching. A lone 21 elsewhere on
    // the page would still pass, so the `Idade` field is also read from the data set below.
    EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("Idade 21\\b|\\b21\\b")))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("REGISTRO DE EXUMAÇÃO")));
    const auto ficha = MontaFicha(con(), j->QRY.asInteger("idEvento"));
    EXPECT_EQ(ficha->value(0, ficha->fieldIndex("Idade")).toString(), "21");
}

TEST_F(ImpressoesDoEvento, TheAttendanceSheetOfAnExhumationIsFollowedByTheExhumationRecordInOneDocument) {
    const int e = enterro("Joana Prado", QDateTime(QDate(2019, 1, 10), QTime(9, 0)));
    exumacao(e, QDateTime(QDate(2024, 7, 12), QTime(8, 15)));
    auto j = listaDoDia("12/07/2024");
    QString saida;
    int paginas = 0;
    imprime(*j, "Ficha de Atendimento", &saida, &paginas);
    // One page for the sheet and one for the record, both from a single preview.
    EXPECT_EQ(paginas, 2);
    const int ficha = saida.indexOf(QStringLiteral("FICHA DE ATENDIMENTO"));
    const int registro = saida.indexOf(QStringLiteral("REGISTRO DE EXUMAÇÃO"));
    // Stops here when the sheet's title is missing, since the order check that follows would mean
    // nothing against a position of -1.
    ASSERT_GE(ficha, 0) << saida.toStdString();
    EXPECT_GT(registro, ficha) << saida.toStdString();
    // The search starts at the record's title, so the same text on the sheet before it does not
    // count.
    EXPECT_TRUE(saida.mid(registro).contains(QStringLiteral("CX-01 e CX-02"))) << saida.toStdString();
    EXPECT_TRUE(saida.mid(registro).contains(QStringLiteral("12/07/2024, às 08:15"))) << saida.toStdString();
}

TEST_F(ImpressoesDoEvento, EachDocumentPrintsItsOwnTextForTheEventOfItsKind) {
    const int e = enterro("Joana Prado", QDateTime(QDate(2019, 1, 10), QTime(9, 0)), QDate(1950, 6, 20));
    const int x = exumacao(e, QDateTime(QDate(2024, 7, 12), QTime(8, 15)));
    // Group 3 is one the transfer of remains accepts; groups 1, 2 and 4 are refused.
    executa("UPDATE qrvTipoEvento SET idTipoGrupoEvento = 3 WHERE idTipoEvento = 2");
    // The home takes its street from the existing street row, and through it the city and state
    // printed as "Funerária Boa Paz (Fortaleza - Ceará)".
    const int funeraria = insere("INSERT INTO qrvFunerariaPrestadora (nmFunerariaPrestadora, idLogradouro) "
                                 "SELECT 'Funerária Boa Paz', idLogradouro FROM tbgLogradouro RETURNING idFunerariaPrestadora", {});
    executa("UPDATE qrvEvento SET idFunerariaPrestadora = :f WHERE idEvento = :e", {{"f", funeraria}, {"e", x}});
    struct Caso {
        const char* dia;
        const char* item;
        std::vector<const char*> trechos;
    };
    // The day chooses the event: 10/01/2019 is the burial and 12/07/2024 the exhumation, and each
    // item is printed for the kind it belongs to. "15 de julho de 2024" is the date of neither, so
    // a document that dated itself by its event would fail. The declaration also writes the time
    // 09:00 in words, "nove horas".
    const Caso casos[] = {
        {"10/01/2019", "Autorização",
         {"AUTORIZAÇÃO DE INUMAÇÃO", "Autorizamos a inumação de Joana Prado", "às 09:00", "setor S1, quadra Q7, jazigo J-10, gaveta G1",
          "contrato de concessão nº 1234", "Carlos Titular", "9 de janeiro de 2022"}},
        {"10/01/2019", "Declaração de Sepultamento",
         {"DECLARAÇÃO DE SEPULTAMENTO", "Joana Prado", "20/06/1950", "10/01/2019", "nove horas", "Carlos Titular",
          "15 de julho de 2024"}},
        {"12/07/2024", "Termo de Responsabilidade de Exumação",
         {"TERMO DE RESPONSABILIDADE DE EXUMAÇÃO", "Eu, Carlos Titular, na qualidade de titular", "Joana Prado",
          "gaveta G1"}},
        {"12/07/2024", "Exumação", {"REGISTRO DE EXUMAÇÃO", "Joana Prado", "CX-01 e CX-02"}},
        {"12/07/2024", "Autorização Translado Restos Mortais",
         {"AUTORIZAÇÃO DE TRASLADO DE RESTOS MORTAIS", "Quorvanel Administradora Ltda", "Parque Norte", "Joana Prado",
          "Setor S1, Quadra Q7, Jazigo J-10", "Carlos Titular, CPF 123.456.789-09", "CX-01 e CX-02", "Funerária Boa Paz (Fortaleza - Ceará)",
          "Fortaleza - Ceará, 15 de julho de 2024"}},
    };
    for (const Caso& c : casos) {
        auto j = listaDoDia(c.dia);
        QString saida;
        imprime(*j, QString::fromUtf8(c.item), &saida);
        // A refusal would open no preview and leave the queued handler waiting. This check and the
        // next tell that apart from a document that printed with the wrong text.
        EXPECT_EQ(dialogos->modaisPendentes(), 0) << c.item;
        EXPECT_TRUE(dialogos->mensagens().empty()) << c.item << ": " << dialogos->ultimaMensagem().toStdString();
        for (const char* t : c.trechos)
            EXPECT_TRUE(saida.contains(QString::fromUtf8(t))) << c.item << ": " << t << "\n" << saida.toStdString();
    }
}

TEST_F(ImpressoesDoEvento, PrintsOfTheWrongKindOfEventAreRefusedWithTheirMessage) {
    const int e = enterro("Joana Prado", QDateTime(QDate(2019, 1, 10), QTime(9, 0)));
    exumacao(e, QDateTime(QDate(2024, 7, 12), QTime(8, 15)));
    struct Caso {
        const char* dia;  // nullptr: the list left empty
        int grupo;        // the exhumation type's group
        const char* item;
        const char* mensagem;
    };
    const char* translado = "Somente eventos de Re-inumação podem Imprimir a Autorização Translado Restos Mortais";
    // The first three rows are refused by the event's type and the fourth because no event is
    // selected. The last three use an exhumation, where the group alone decides, so they share one
    // message.
    const Caso casos[] = {
        {"12/07/2024", 0, "Autorização", "O Evento não é uma INUMAÇÃO!"},
        {"10/01/2019", 0, "Termo de Responsabilidade de Exumação", "Este Evento não é uma EXUMAÇÃO!"},
        {"10/01/2019", 0, "Exumação", "Este Evento não é uma EXUMAÇÃO!"},
        {nullptr, 0, "Termo de Compromisso", "Selecione um Evento para Imprimir o Termo de Compromisso!"},
        {"12/07/2024", 1, "Autorização Translado Restos Mortais", translado},
        {"12/07/2024", 2, "Autorização Translado Restos Mortais", translado},
        {"12/07/2024", 4, "Autorização Translado Restos Mortais", translado},
    };
    for (const Caso& c : casos) {
        // The group belongs to the event type, so it is changed before the register is opened and
        // the event listed.
        executa("UPDATE qrvTipoEvento SET idTipoGrupoEvento = :g WHERE idTipoEvento = 2", {{"g", c.grupo}});
        auto j = c.dia ? listaDoDia(c.dia) : abre();
        // Drops whatever opening and searching may have said, so that the single message counted
        // below is the refusal.
        dialogos->limpa();
        imprime(*j, QString::fromUtf8(c.item));
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.item;
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.item;
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro) << c.item;
        // The window is new in each case, so an unloaded report means the refusal came before the
        // report was touched.
        EXPECT_FALSE(j->frxReport1.isLoaded()) << c.item;
    }
    // Group 0 (none) and any other group may move remains.
    for (int grupo : {0, 3, 5}) EXPECT_TRUE(GrupoTransladaRestosMortais(grupo)) << grupo;
}

TEST_F(ImpressoesDoEvento, TheColourVariableFollowsTheContractsBranchAndTheSheetKeepsBranch447InTheFirstScheme) {
    struct Caso {
        int filial;
        const char* ficha;
        const char* outras;
    };
    // Branch 447 is the one that differs between documents: "0" on the sheet and "1" on the
    // others. 128 and 149 give one value for both, and branch 0, no known branch, falls back to
    // "0".
    const Caso casos[] = {{128, "0", "0"}, {149, "1", "1"}, {447, "0", "1"}, {0, "0", "0"}};
    enterro("Joana Prado", QDateTime(QDate(2019, 1, 10), QTime(9, 0)));
    for (const Caso& c : casos) {
        EXPECT_EQ(CorDaImpressao(c.filial, true), c.ficha) << c.filial;
        EXPECT_EQ(CorDaImpressao(c.filial, false), c.outras) << c.filial;
        defineFilial(c.filial);
        auto j = listaDoDia("10/01/2019");
        QString saida;
        imprime(*j, "Ficha de Atendimento", &saida);
        // Both documents go through the same report object, so its variable is read before the
        // second print replaces it.
        EXPECT_EQ(j->frxReport1.variable("Cor"), c.ficha) << c.filial;
        imprime(*j, "Autorização", &saida);
        EXPECT_EQ(j->frxReport1.variable("Cor"), c.outras) << c.filial;
        EXPECT_EQ(j->frxReport1.variable("Usuario"), "Maria Operadora") << c.filial;
        EXPECT_TRUE(j->frxReport1.variable("Aplicacao").contains(" - Versão ")) << c.filial;
        // `saida` now holds the authorisation, the last document printed, so the branch title is
        // checked there.
        EXPECT_TRUE(saida.contains(qrv::registros::filiais::TituloDaFilial(c.filial).toUpper())) << c.filial << saida.toStdString();
    }
}

TEST_F(ImpressoesDoEvento, TheSheetPrintsTheAttorneyKeptOnTheEventElseTheFirstLinkedOne) {
    const int e = enterro("Joana Prado", QDateTime(QDate(2019, 1, 10), QTime(9, 0)));
    // The identity number is built from the CPF by the insert itself, so each attorney has a
    // distinct one: "22222222222" gives "RG-22222222222".
    const auto procurador = [this](const char* nome, const char* cpf) {
        return insere("INSERT INTO qrvProcurador (nmProcurador, cdCPFProcurador, cdRGProcurador, nmLogradouroProcurador, "
                      "nnLogradouroProcurador, nmCidadeProcurador) VALUES (:n, :c, 'RG-' || :c, 'Rua B', '7', 'Caucaia') "
                      "RETURNING idProcurador",
                      {{"n", nome}, {"c", cpf}});
    };
    const auto vincula = [this, e](int p) {
        executa("INSERT INTO qrvProcuradorEvento (idProcurador, idEvento) VALUES (:p, :e)", {{"p", p}, {"e", e}});
    };
    // The sheet's data set is built anew on each call, so a change made to the tables between two
    // calls is seen.
    const auto campo = [this, e](const char* nome) {
        const auto ficha = MontaFicha(con(), e);
        return ficha->value(0, ficha->fieldIndex(nome)).toString();
    };
    // With no attorney the field is empty, but the sheet still has its row.
    EXPECT_EQ(campo("nmProcuradorFicha"), "");
    // Linked in this order: the first one linked is printed, whatever the names.
    vincula(procurador("Zeca Segundo", "22222222222"));
    // "Ana Primeira" comes first by name but is linked second, so a sheet sorted by name would
    // fail the next check.
    vincula(procurador("Ana Primeira", "11111111111"));
    EXPECT_EQ(campo("nmProcuradorFicha"), "Zeca Segundo");
    EXPECT_EQ(campo("cdCPFProcuradorFicha"), "22222222222");
    EXPECT_EQ(campo("cdRGProcuradorFicha"), "RG-22222222222");
    // The address is put together from street, number and city, with a space before the comma and
    // no district.
    EXPECT_EQ(campo("EnderecoProcuradorFicha"), "Rua B Nº 7 , Caucaia");
    // The attorney kept on the event row wins.
    executa("UPDATE qrvEvento SET nmProcurador = 'Velho Procurador', cdRgCpfProcurador = '99988877766', "
            "nmLogradouroProcurador = 'Rua Antiga', nnLogradouroProcurador = '3', nmCidadeProcurador = 'Sobral' WHERE idEvento = :e",
            {{"e", e}});
    // Name, CPF and address must all switch to the event's own values; none may be left over from
    // the linked attorney.
    EXPECT_EQ(campo("nmProcuradorFicha"), "Velho Procurador");
    EXPECT_EQ(campo("cdCPFProcuradorFicha"), "99988877766");
    EXPECT_EQ(campo("EnderecoProcuradorFicha"), "Rua Antiga Nº 3 , Sobral");
    // The sheet's attorney list has all three, by name.
    const auto lista = MontaProcuradoresDaImpressao(con(), e);
    QStringList nomes;
    for (int i = 0; i < lista->rowCount(); ++i) nomes << lista->value(i, lista->fieldIndex("nmProcurador")).toString();
    EXPECT_EQ(nomes, (QStringList{"Ana Primeira", "Velho Procurador", "Zeca Segundo"}));

    // The printed sheet shows all three, so choosing the main attorney does not drop the others.
    // The address "Rua B Nº 7 , Caucaia" belongs to the linked ones.
    auto j = listaDoDia("10/01/2019");
    QString saida;
    imprime(*j, "Ficha de Atendimento", &saida);
    for (const char* t : {"Velho Procurador", "Ana Primeira", "Zeca Segundo", "Rua B Nº 7 , Caucaia"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(t))) << t << "\n" << saida.toStdString();
}

TEST_F(ImpressoesDoEvento, ADeceasedWithoutBirthDateHasAnEmptyAgeAndAnEventWithOrderPrintsIt) {
    const int e = enterro("Joana Prado", QDateTime(QDate(2019, 1, 10), QTime(9, 0)));
    executa("INSERT INTO funOS (idOS, cdOS) VALUES (5521, '5521')");
    executa("UPDATE qrvEvento SET idOS = 5521 WHERE idEvento = :e", {{"e", e}});
    const auto ficha = MontaFicha(con(), e);
    ASSERT_EQ(ficha->rowCount(), 1);
    // The missing birth date yields an empty age, not 0 or an error, and the rest of the row is
    // still filled.
    EXPECT_EQ(ficha->value(0, ficha->fieldIndex("Idade")).toString(), "");
    EXPECT_EQ(ficha->value(0, ficha->fieldIndex("Nascimento")).toString(), "");
    EXPECT_EQ(ficha->value(0, ficha->fieldIndex("cdOS")).toString(), "5521");
    // An event that does not exist gives a data set with no rows, so callers must check the row
    // count before reading a field.
    EXPECT_EQ(MontaFicha(con(), e + 1000)->rowCount(), 0);
}

// The residence the clerk typed on the event (the deceased's own address fields) is the one the
// burial declaration prints.
TEST_F(ImpressoesDoEvento, TheBurialDeclarationPrintsTheResidenceTypedOnTheEvent) {
    // Entered through the register, field by field, so the test covers the whole way from typing
    // and saving to the printed sentence.
    auto j = abre();
    j->tbtInclui->click();
    escolheTipo(*j, "Inumação");
    edt(*j, "edtDataEvento")->setText("10/01/2019");
    edt(*j, "edtHora")->setText("09:00");
    escolheContrato(*j, 1234);
    escolheGaveta(*j, "G1");
    edt(*j, "edtNomeFalecido")->setText("Joana Prado");
    edt(*j, "edtFalecimento")->setText("09/01/2019");
    edt(*j, "edtLogradouro")->setText("Rua do Sol");
    edt(*j, "edtNumero")->setText("45");
    edt(*j, "edtBairro")->setText("Centro");
    edt(*j, "edtCidade")->setText("Caucaia");
    j->tbtGrava->click();
    // Stops if nothing was saved and shows the window's last message, which tells why the save was
    // refused.
    ASSERT_EQ(conta("qrvEvento"), 1) << dialogos->ultimaMensagem().toStdString();
    // Lists the saved event again by its date, making it the current row for the print.
    procura(*j, 2, "10/01/2019");
    QString saida;
    imprime(*j, "Declaração de Sepultamento", &saida);
    EXPECT_TRUE(saida.contains("Joana Prado, residente à Rua do Sol, nº 45, bairro Centro, Caucaia.")) << saida.toStdString();

    // Without number and district the clause keeps what there is.
    executa("UPDATE qrvFalecido SET nnEndereco = NULL, nmBairro = NULL");
    // Printed from the same window without a new search, so the document has to read the deceased
    // from the database again to show the change. The clause must close up, leaving no "nº",
    // "bairro" or stray comma behind.
    imprime(*j, "Declaração de Sepultamento", &saida);
    EXPECT_TRUE(saida.contains("Joana Prado, residente à Rua do Sol, Caucaia.")) << saida.toStdString();
}

// Every document of "Imprimir" shows the logo of its branch kept in the database, and the bundled
// picture of the branch only while the branch has none.
TEST_F(ImpressoesDoEvento, EveryDocumentShowsTheBranchsOwnLogo) {
    const int e = enterro("Joana Prado", QDateTime(QDate(2019, 1, 10), QTime(9, 0)));
    exumacao(e, QDateTime(QDate(2024, 7, 12), QTime(8, 15)));
    // Puts the exhumation type in a group that may move remains; the last document in the list
    // needs it.
    executa("UPDATE qrvTipoEvento SET idTipoGrupoEvento = 3 WHERE idTipoEvento = 2");
    const int filial = filialDoLocalNoContrato();
    struct Caso {
        const char* dia;
        const char* item;
    };
    const Caso casos[] = {
        {"10/01/2019", "Ficha de Atendimento"},
        {"10/01/2019", "Autorização"},
        {"12/07/2024", "Termo de Responsabilidade de Exumação"},
        {"12/07/2024", "Exumação"},
        {"10/01/2019", "Declaração de Sepultamento"},
        {"12/07/2024", "Autorização Translado Restos Mortais"},
    };
    // The 40 x 24 logo differs in size from the bundled picture, so the size alone tells which was
    // printed. The second round uses the empty `QSize`, a branch without a logo, and runs after
    // the first, so the documents must go back to the bundled picture once the stored one is gone.
    for (const QSize logo : {QSize(40, 24), QSize()}) {
        logoDaFilial(filial, logo);
        // The bundled pictures are 200 x 200.
        const QStringList esperada{logo.isEmpty() ? QStringLiteral("200x200") : QStringLiteral("40x24")};
        for (const Caso& c : casos) {
            auto j = listaDoDia(c.dia);
            QString saida;
            imprime(*j, QString::fromUtf8(c.item), &saida);
            // The whole list of pictures is compared, so each document must contain exactly one; a
            // second picture would fail as surely as the wrong one.
            EXPECT_EQ(figuras(j->frxReport1), esperada) << c.item << (logo.isEmpty() ? " sem logo" : " com logo");
        }
    }
}
