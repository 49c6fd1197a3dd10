// The cremation register: a cremation of a whole body and one of a body member typed in, saved with
// their history row, loaded and changed with the change description; the save's checks; a failed
// update that writes no history; the searches and the signatory's kinds.
#include "CremacoesDeTeste.h"
#include "platform/db/StoredProc.h"
#include "support/LinhaDaTabela.h"

#include <QToolButton>
#include <functional>

namespace {

// Adds one date reader to the shared fixture. The tests drive the real window through its buttons
// and fields, then read the tables back with inherited helpers, so each one checks both what the
// user is told through `dialogos` and what was stored.
class CadastroDeCremacao : public CremacoesDeTeste {
protected:
    // The query must take an `:id` parameter and return the wanted date as its first column. That
    // column is read under whatever name the result gives it, so `dtEvento` and `F.dtNascimento`
    // go through the same helper. Returning a QDateTime lets the tests compare moments instead of
    // formatted text.
    QDateTime dataHora(const QString& sql, int id) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind("id", id).open();
        return q.asDateTime(q.fieldName(0));
    }
};

}  // namespace

TEST_F(CadastroDeCremacao, ACremationOfABodyIsSavedWithItsDeceasedAndHistoryAndChangesAreDescribed) {
    auto j = abre();
    const int id = novaCremacaoDeCorpo(*j);
    // Everything below reads the database by this id, so the test stops here if the save was
    // refused, printing the last dialog message as the reason.
    ASSERT_GT(id, 0) << dialogos->ultimaMensagem().toStdString();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // The row comes back as one text joined with bars. `idMembroCorpo` is null for a whole body
    // and gives an empty last field, hence the bar at the end of the expected text. The inner join
    // also proves that the deceased was written and linked, since without it no row would come
    // back.
    EXPECT_EQ(linhas("SELECT C.idTipoEvento, C.idPessoaSignatario, C.idLogradouroSignatario, C.nnEndereco, C.nnCremacaoForno, "
                     "C.nmOperador, C.cdMicroFilmagem, F.nmFalecido, F.nmPai, F.nmMae, C.idMembroCorpo "
                     "FROM qrvCremacao C JOIN qrvFalecido F ON F.idFalecido = C.idFalecido WHERE C.idCremacao = :c",
                     {{"c", id}}),
              QStringList{QString("20|%1|%2|120|7|Carlos Forno|MF-9|Ana Souza|José Souza|Rita Souza|").arg(joana).arg(rua)});
    EXPECT_EQ(dataHora("SELECT dtEvento FROM qrvCremacao WHERE idCremacao = :id", id), QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    EXPECT_EQ(dataHora("SELECT dtEventoFinal FROM qrvCremacao WHERE idCremacao = :id", id), QDateTime(QDate(2026, 3, 2), QTime(11, 5)));
    EXPECT_EQ(dataHora("SELECT F.dtNascimento FROM qrvCremacao C JOIN qrvFalecido F ON F.idFalecido = C.idFalecido "
                       "WHERE C.idCremacao = :id", id),
              QDateTime(QDate(1940, 10, 10), QTime(0, 0)));
    EXPECT_EQ(historico(id), QStringList{"I|Novo Cadastro de Cremação"});

    // Changed: the deceased's name and the cause of death; the oven, operator and microfilm untouched. The
    // description is stored trimmed.
    j->tbtAltera->click();
    // The edits below only make sense in update mode. If the window had stayed in another mode,
    // the later save would test something else.
    ASSERT_EQ(j->Op, TOperacao::u);
    // The loaded values are checked before anything is typed, because the change description
    // quotes the old value: "Ana Souza" must be in the field now to appear after "de:" later.
    EXPECT_EQ(edt(*j, "edtNomeFalecido")->text(), "Ana Souza");
    EXPECT_EQ(edt(*j, "edtNomePF")->text(), "Joana Signatária");
    EXPECT_EQ(cbb(*j, "cmbLogradouro")->currentText(), "Rua das Flores");
    edt(*j, "edtNomeFalecido")->setText("Ana Souza Lima");
    edt(*j, "edtCausaMorte")->setText("Parada cardíaca");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // The list is compared whole, so an unchanged field that slipped into the description would
    // fail it. The cause of death comes first although it was typed second, and its old value was
    // empty, which leaves two spaces between "de:" and "para:".
    EXPECT_EQ(historico(id), (QStringList{"I|Novo Cadastro de Cremação",
                                          "U|Alterações: Causa Morte de:  para: Parada cardíaca. "
                                          "Nome Falecido de: Ana Souza para: Ana Souza Lima."}));
    // The oven, operator and microfilm must survive an update that did not touch them, while the
    // new name lands on the deceased's row and the new cause of death on the cremation's.
    EXPECT_EQ(linhas("SELECT F.nmFalecido, C.dsCausaMorte, C.nnCremacaoForno, C.nmOperador, C.cdMicroFilmagem FROM qrvCremacao C "
                     "JOIN qrvFalecido F ON F.idFalecido = C.idFalecido WHERE C.idCremacao = :c",
                     {{"c", id}}),
              QStringList{"Ana Souza Lima|Parada cardíaca|7|Carlos Forno|MF-9"});

    // Saved again without a change.
    j->tbtAltera->click();
    // Saving without a change is not refused: it still adds a "U" history row with a fixed
    // sentence. The count of 1 below shows that both saves updated the existing cremation and did
    // not insert another.
    j->tbtGrava->click();
    EXPECT_EQ(historico(id).last(), "U|Não foram detectadas informações alteradas.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacao").toInt(), 1);
}

TEST_F(CadastroDeCremacao, ACremationOfABodyMemberKeepsTheMemberAndItsUntrackedFields) {
    auto j = abre();
    const int id = novaCremacaoDeMembro(*j);
    ASSERT_GT(id, 0) << dialogos->ultimaMensagem().toStdString();
    // Mirror of the whole-body case: the names live in `qrvMembroCorpo` and `idFalecido` is null,
    // so the expected row ends with an empty field. The next check confirms that no deceased was
    // created on the side.
    EXPECT_EQ(linhas("SELECT M.nmPessoa, M.nmMae, M.nmMembros, C.idFalecido FROM qrvCremacao C "
                     "JOIN qrvMembroCorpo M ON M.idMembroCorpo = C.idMembroCorpo WHERE C.idCremacao = :c",
                     {{"c", id}}),
              QStringList{"Pedro Lima|Clara Lima|Mão direita|"});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvFalecido").toInt(), 0);
    EXPECT_EQ(historico(id), QStringList{"I|Novo Cadastro de Cremação"});

    // Loaded on the member page with its mother; the members carry no hint, the house number does.
    j->tbtAltera->click();
    // `PgcMembro` has the deceased's page at index 0 and the member's page at index 1. Loading a
    // member's cremation must both open the second page and hide the first.
    auto* paginas = controleDaCremacao<QTabWidget>(*j, "PgcMembro");
    EXPECT_EQ(paginas->currentWidget()->objectName(), "tbsMembro");
    EXPECT_FALSE(paginas->isTabVisible(0));
    EXPECT_EQ(edt(*j, "edtMaeMembro")->text(), "Clara Lima");
    // Two fields are changed on purpose, one that the change description reports and one that it
    // does not. The comparison of the whole history text proves that the member is left out of it,
    // and the last query proves that the new member was stored all the same.
    edt(*j, "edtMembro")->setText("Mão esquerda");
    edt(*j, "edtNumero")->setText("130");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(historico(id).last(), "U|Alterações: Número Endereço de: 120 para: 130.");
    EXPECT_EQ(valor("SELECT M.nmMembros FROM qrvCremacao C JOIN qrvMembroCorpo M ON M.idMembroCorpo = C.idMembroCorpo").toString(),
              "Mão esquerda");
}

TEST_F(CadastroDeCremacao, TheKindOfCremationFollowsTheChosenTypeNotTheActivePage) {
    auto j = abre();
    j->tbtInclui->click();
    // The type is chosen first and the member page activated last, so the active page and the type
    // disagree at the moment of saving.
    preencheEvento(*j, "Cremação de Corpo");
    edt(*j, "edtNomeFalecido")->setText("Ana Souza");
    edt(*j, "edtFalecimento")->setText("01/03/2026");
    // The member page typed in too, and left active: the type still says a whole body.
    edt(*j, "edtNomePessoa")->setText("Pedro Lima");
    edt(*j, "edtMembro")->setText("Mão direita");
    controleDaCremacao<QTabWidget>(*j, "PgcMembro")->setCurrentIndex(1);
    j->tbtGrava->click();
    // COUNT of a column skips nulls, so "1|0" means one cremation with a deceased and none with a
    // member: the member data typed on the other page is dropped.
    EXPECT_EQ(linhas("SELECT COUNT(idFalecido), COUNT(idMembroCorpo) FROM qrvCremacao"), QStringList{"1|0"});
}

TEST_F(CadastroDeCremacao, TheChecksRefuseInOrderAndSaveNothing) {
    struct Caso {
        const char* mensagem;
        // Spoils a form that was valid until then. It receives the fixture as well as the window,
        // though the cases below use only the window.
        std::function<void(CadastroDeCremacao&, TfrmCadCremacao&)> estraga;
    };
    // Each case pairs the expected message with the smallest change that provokes it. The bad
    // values cover different failures: 31/02/2026 is well formed but not a day, 25:00 is past the
    // last hour, "9" is an incomplete time, and a name of two blanks counts as no name.
    const Caso casos[] = {
        {"Informe o Signatário", [](auto&, auto& j) { j.idSignatario = 0; }},
        {"Informe o Logradouro Signatário", [](auto&, auto& j) { j.idLogradouroSignatario = 0; }},
        {"Informe o Tipo de Evento", [](auto&, auto& j) { cbb(j, "CmbTipo")->setCurrentIndex(0); }},
        {"A data do Evento digitada é inválida!", [](auto&, auto& j) { edt(j, "edtDataEvento")->setText("31/02/2026"); }},
        {"A Hora Inicial do Evento digitada é inválida!", [](auto&, auto& j) { edt(j, "edtHoraInicio")->setText("25:00"); }},
        {"A Hora Final do Evento digitada é inválida!", [](auto&, auto& j) { edt(j, "edtHoraFinal")->setText("9"); }},
        {"Informar o Nome do Falecido!", [](auto&, auto& j) { edt(j, "edtNomeFalecido")->setText("  "); }},
        {"A data do Falecimento digitada é inválida!", [](auto&, auto& j) { edt(j, "edtFalecimento")->clear(); }},
        {"Informar o Nome da Pessoa!",
         [](auto&, auto& j) {
             // Choosing the member type makes the member's fields the required ones, so the
             // deceased's name filled in earlier no longer helps. Filling in only the member
             // leaves the person's name as the one thing missing; the next case does the reverse.
             escolhe(cbb(j, "CmbTipo"), "Cremação de Membro");
             edt(j, "edtMembro")->setText("Mão direita");
         }},
        {"Informar o Membro do Corpo da Pessoa!",
         [](auto&, auto& j) {
             escolhe(cbb(j, "CmbTipo"), "Cremação de Membro");
             edt(j, "edtNomePessoa")->setText("Pedro Lima");
         }},
    };
    auto j = abre();
    // One window serves all the cases, so each round must start from a new insertion and end with
    // a cancel. Without the cancel, the spoiled fields and the insert mode would run into the next
    // case.
    for (const Caso& c : casos) {
        j->tbtInclui->click();
        preencheEvento(*j, "Cremação de Corpo");
        edt(*j, "edtNomeFalecido")->setText("Ana Souza");
        edt(*j, "edtFalecimento")->setText("01/03/2026");
        c.estraga(*this, *j);
        // Messages are cleared after the spoiling and just before the save, so the one read below
        // can only come from this click.
        dialogos->limpa();
        j->tbtGrava->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        // A refusal keeps the window in insert mode, which lets the user correct the field and
        // save again without retyping the rest.
        EXPECT_EQ(j->Op, TOperacao::i) << c.mensagem;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacao").toInt(), 0) << c.mensagem;
        j->tbtCancela->click();
    }
    // Checked once after the loop, since one history row from any of the refused saves would make
    // it fail.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacaoHistorico").toInt(), 0);
}

TEST_F(CadastroDeCremacao, ABirthDateWithDigitsThatIsNoDateStopsTheSaveAndAnEmptyOneIsNull) {
    auto j = abre();
    j->tbtInclui->click();
    preencheEvento(*j, "Cremação de Corpo");
    edt(*j, "edtNomeFalecido")->setText("Ana Souza");
    edt(*j, "edtFalecimento")->setText("01/03/2026");
    // This text has digits but names no day. Unlike the dates in the table of checks, it is
    // reported with the general save error, so only the start of the message is compared.
    edt(*j, "edtNascimento")->setText("31/02/19");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Aconteceu um erro ao tentar gravar: \n\n")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacao").toInt(), 0);
    // The same form is saved again without a new insertion, so the failed attempt must have left
    // it editable with its other fields intact.
    edt(*j, "edtNascimento")->clear();
    dialogos->limpa();
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // "1|0" says that there is one deceased, with a null birth date. A count of one also shows
    // that the failed save left no deceased behind, which the count of cremations alone would not
    // reveal.
    EXPECT_EQ(linhas("SELECT COUNT(*), COUNT(dtNascimento) FROM qrvFalecido"), QStringList{"1|0"});
}

TEST_F(CadastroDeCremacao, AFailedUpdateWritesNoHistoryAndKeepsTheTypedRecord) {
    auto j = abre();
    const int id = novaCremacaoDeCorpo(*j);
    ASSERT_GT(id, 0);
    j->tbtAltera->click();
    edt(*j, "edtCausaMorte")->setText("Parada cardíaca");
    // Another workstation deletes the cremation in between.
    executa("DELETE FROM qrvCremacao WHERE idCremacao = :c", {{"c", id}});
    // The window still believes the record exists, so the update finds no row to change and has to
    // report that as a failure.
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Alterar falhou!")) << dialogos->ultimaMensagem().toStdString();
    // Update mode and the typed cause of death stay, so the user's text is not lost. The history
    // still holds the insertion row, since the plain DELETE took only the cremation, and no "U"
    // row was added for a change that never happened.
    EXPECT_EQ(j->Op, TOperacao::u);
    EXPECT_EQ(edt(*j, "edtCausaMorte")->text(), "Parada cardíaca");
    EXPECT_EQ(historico(id), QStringList{"I|Novo Cadastro de Cremação"});
}

TEST_F(CadastroDeCremacao, ANewWindowListsNothingUntilASearch) {
    auto j = abre();
    const int corpo = novaCremacaoDeCorpo(*j, "Ana Souza", "02/03/2026");
    const int membro = novaCremacaoDeMembro(*j, "03/03/2026");
    // The expected lists below are in ascending key order, with the body before the member, so
    // this order is made sure of first.
    ASSERT_GT(membro, corpo);
    // A second window is needed, because the first has already worked with both records. The new
    // one must start with an empty list.
    auto nova = abre();
    EXPECT_EQ(nova->QRY.recordCount(), 0);
    struct Caso {
        // Which field is searched: 0 the cremation's number, 1 the event date, 2 the signatory's
        // name, 3 the deceased's name, 4 the name of the person whose member was cremated.
        int modo;
        QString texto;
        QList<int> chaves;
    };
    // The name searches ignore case and match only from the start: "ana" finds Ana Souza and
    // "souza" does not. A number search given letters returns nothing and raises no error. Both
    // cremations have Joana as signatory, so "joa" finds the two.
    const QList<Caso> casos = {
        {0, QString::number(membro), {membro}},
        {0, "abc", {}},
        {1, "02/03/2026", {corpo}},
        {1, "03/03/2026", {membro}},
        {2, "joa", {corpo, membro}},
        {2, "paz", {}},
        {3, "ana", {corpo}},
        {3, "souza", {}},
        {4, "pedro", {membro}},
    };
    // The same window runs every search, so each result must replace the previous one; "abc" right
    // after a hit would otherwise still show the old record.
    for (const Caso& c : casos) {
        procura(*nova, c.modo, c.texto);
        QList<int> achadas;
        // Walks the window's own dataset from its first record, so the comparison covers the order
        // as well as the keys.
        for (nova->QRY.first(); !nova->QRY.eof(); nova->QRY.next()) achadas << nova->QRY.asInteger("idCremacao");
        EXPECT_EQ(achadas, c.chaves) << c.modo << " " << c.texto.toStdString();
    }
}

TEST_F(CadastroDeCremacao, ALegalPersonSignatoryShowsItsCompanyNameAndCnpjOnItsOwnPage) {
    auto j = abre();
    j->tbtInclui->click();
    // The template argument names the search window expected to open, and the button name says
    // which kind of signatory is being asked for.
    escolheSignatario<TfrmCadPessoaJuridica>(*j, "Funerária", "btnSignatarioPJ");
    EXPECT_EQ(j->idSignatario, paz);
    auto* paginas = controleDaCremacao<QTabWidget>(*j, "pgcSignatario");
    // Page 0 is for a natural person and page 1 for a legal one, and only the page that fits the
    // signatory is visible. Choosing Joana afterwards checks the way back, where a page left
    // visible from the company would show.
    EXPECT_FALSE(paginas->isTabVisible(0));
    EXPECT_TRUE(paginas->isTabVisible(1));
    EXPECT_EQ(edt(*j, "edtNomePJ")->text(), "Funerária Paz");
    EXPECT_EQ(edt(*j, "edtRazaoSocial")->text(), "Paz Serviços Funerários Ltda");
    EXPECT_EQ(edt(*j, "edtCNPJ")->text(), "11.222.333/0001-81");
    escolheJoana(*j);
    EXPECT_TRUE(paginas->isTabVisible(0));
    EXPECT_FALSE(paginas->isTabVisible(1));
    EXPECT_EQ(edt(*j, "edtCPF")->text(), "123.456.789-09");
    EXPECT_EQ(edt(*j, "edtNascimentoPF")->text(), "04/05/1970");
}

TEST_F(CadastroDeCremacao, ChangingTheStateAfterAStreetKeepsTheStreetUntilAnotherIsChosen) {
    auto j = abre();
    j->tbtInclui->click();
    preencheEvento(*j, "Cremação de Corpo");
    edt(*j, "edtNomeFalecido")->setText("Ana Souza");
    edt(*j, "edtFalecimento")->setText("01/03/2026");
    // `preencheEvento` has already chosen a street. A new state refills the cities with its own
    // and leaves the street list with its placeholder only.
    escolhe(cbb(*j, "cmbEstado"), "SP");
    EXPECT_EQ(itens(cbb(*j, "cmbCidade")), (QStringList{"--CIDADE", "Campinas"}));
    EXPECT_EQ(itens(cbb(*j, "cmbLogradouro")), QStringList{"-- LOGRADOURO"});
    // The save takes the street from this field and not from the list, so it passes the "Informe o
    // Logradouro Signatário" check, and writes the earlier street, although the list shows none
    // chosen.
    EXPECT_EQ(j->idLogradouroSignatario, rua);
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT idLogradouroSignatario FROM qrvCremacao").toInt(), rua);
}

TEST_F(CadastroDeCremacao, TheTypeListHoldsOnlyTheCremationGroup) {
    auto j = abre();
    // Comparing the full list, and not just looking for two entries, is what shows that types of
    // other groups are kept out. Entry 0 is the placeholder that the save refuses as no type.
    EXPECT_EQ(itens(cbb(*j, "CmbTipo")), (QStringList{"--ESCOLHA UM TIPO", "Cremação de Corpo", "Cremação de Membro"}));
    EXPECT_EQ(cbb(*j, "cbbDocumentos")->itemText(0), "--SEM DOCUMENTO");
}

TEST_F(CadastroDeCremacao, DeletingACremationTakesItsPersonAndDetailsButNotWhileFilesAreAttached) {
    auto j = abre();
    const int id = novaCremacaoDeCorpo(*j);
    ASSERT_GT(id, 0);
    executa("INSERT INTO qrvCremacaoInformacaoExtra (idCremacao, dtInformacao, dsObservacao) VALUES (:c, :d, 'Nota')",
            {{"c", id}, {"d", QDateTime(QDate(2026, 3, 2), QTime(10, 0))}});
    executa("INSERT INTO qrvArquivoCremacao (idCremacao, nmArquivo) VALUES (:c, '260302140509000-abcdef01-laudo.pdf')", {{"c", id}});
    qrv::db::StoredProc sp(con(), "SPDqrvCremacao");
    sp.setValue("@idCremacao", id);
    // The attachment row alone blocks the deletion. The procedure raises an error and the
    // cremation is still there afterwards.
    EXPECT_THROW(sp.execProc(), std::exception);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacao").toInt(), 1);
    executa("DELETE FROM qrvArquivoCremacao");
    // The same call is repeated with its parameter still set, so the only difference from the
    // refused run is the missing attachment.
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    // The four counts are added into one number. None can be negative, so a sum of 0 means that
    // each table is empty: cremation, deceased, note and history.
    EXPECT_EQ(linhas("SELECT (SELECT COUNT(*) FROM qrvCremacao) + (SELECT COUNT(*) FROM qrvFalecido) + "
                     "(SELECT COUNT(*) FROM qrvCremacaoInformacaoExtra) + (SELECT COUNT(*) FROM qrvCremacaoHistorico)"),
              QStringList{"0"});
    // Deleting a cremation that is already gone raises nothing; it is told apart by the return
    // value, -1 against 1 for a real deletion.
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
}

TEST_F(CadastroDeCremacao, TheProceduresWriteTheCremationAndItsPersonWholeAsSent) {
    // Texts trimmed and cut to their width, a blank one kept blank; a key of 0 or less is none, a count
    // of 0 is kept; a date sent as text read as a date.
    const QStringList colunasDaCremacao = {
        "idTipoDocumentoEvento", "idCartorio", "idTipoSepultamento", "idFunerariaPrestadora", "dtEvento", "dsComentario",
        "dsCausaMorte", "dsObservacoes", "cdDeclaracaoObito", "cdCertidaoObito", "cdLivroObito", "cdGuiaSepultamento",
        "nnFolhaLivroObito", "cdCertidaoObitoMatricula", "dsOutrosDocumentos", "nnLivroSepultamento",
        "nnPaginaSepultamento", "nnOrdemSepultamento", "idTipoEvento", "dtEventoFinal", "nnCremacaoForno",
        "idPessoaSignatario", "nmOperador", "cdMicroFilmagem", "idLogradouroSignatario", "nnEndereco", "dsComplemento",
        "dsPontoRef"};
    // Expected values are matched to these names by position, and two of them are later replaced
    // by index, so a column added or moved here must be moved in the expected lists too.
    const QStringList colunasDoFalecido = {
        "nmFalecido", "dtNascimento", "dtFalecimento", "nmPai", "nmMae", "flMasculino", "qtFilhos", "nmLogradouro",
        "nnEndereco", "nmBairro", "nmCidade", "dsComplementoEndereco", "cdCEP", "dsPontoRefReside", "cdDeclaracaoObito",
        "cdCertidaoObito", "cdLivroObito", "nnFolhaLivroObito", "cdCertidaoObitoMatricula", "dsOutrosDocumentos",
        "dsObservacoes", "dsCausaMorte", "flTanato", "idReligiao", "idParentesco", "idCartorio", "idTipoSepultamento"};
    // Values shared by the inserts and updates, including both a deceased and a body member; which
    // of the two is written depends on the call. Keys of 0, -1 and -3 must become null, the oven 0
    // must stay 0, and the house number "123456" must be cut to "12345". Parameters not set here
    // are expected as null or as the column's default.
    const auto comuns = [this](qrv::db::StoredProc& sp) {
        sp.setValue("@idTipoDocumentoEvento", 0)
            .setValue("@idCartorio", 67)
            .setValue("@idFunerariaPrestadora", -1)
            .setValue("@dtEvento", "2026-03-02 10:00:00")
            .setValue("@dsComentario", "")
            .setValue("@dsCausaMorte", " Natural ")
            .setValue("@idTipoEvento", 20)
            .setValue("@nnCremacaoForno", 0)
            .setValue("@idPessoaSignatario", joana)
            .setValue("@nmOperador", "Zé")
            .setValue("@idLogradouroSignatario", rua)
            .setValue("@nnEndereco", "123456")
            .setValue("@idReligiao", 0)
            .setValue("@nmFalecido", " Ana Souza ")
            .setValue("@dtNascimento", QDateTime(QDate(1950, 1, 2), QTime(0, 0)))
            .setValue("@nmPai", "")
            .setValue("@flMasculino", true)
            .setValue("@nnEnderecoFalecido", "10")
            .setValue("@dsComplementoFalecido", "Ap 1")
            .setValue("@qtFilhos", 0)
            .setValue("@idParentesco", -3)
            .setValue("@nmPessoa", " Carlos ")
            .setValue("@nmMaeMembro", "")
            .setValue("@nmMembros", "Braço");
    };
    qrv::db::StoredProc sp(con(), "SPIqrvCremacao");
    comuns(sp);
    sp.setValue("@flCadastroFalecido", true);
    sp.execProc();
    const int cremacao = sp.retorno();
    ASSERT_GT(cremacao, 0);
    const QStringList cremacaoEsperada = {
        "idTipoDocumentoEvento=NULL", "idCartorio=67", "idTipoSepultamento=NULL", "idFunerariaPrestadora=NULL",
        "dtEvento=2026-03-02 10:00:00", "dsComentario=", "dsCausaMorte=Natural", "dsObservacoes=NULL",
        "cdDeclaracaoObito=NULL", "cdCertidaoObito=NULL", "cdLivroObito=NULL", "cdGuiaSepultamento=NULL",
        "nnFolhaLivroObito=NULL", "cdCertidaoObitoMatricula=NULL", "dsOutrosDocumentos=NULL", "nnLivroSepultamento=NULL",
        "nnPaginaSepultamento=NULL", "nnOrdemSepultamento=NULL", "idTipoEvento=20", "dtEventoFinal=NULL",
        "nnCremacaoForno=0", "idPessoaSignatario=" + QString::number(joana), "nmOperador=Zé", "cdMicroFilmagem=NULL",
        "idLogradouroSignatario=" + QString::number(rua), "nnEndereco=12345", "dsComplemento=NULL", "dsPontoRef=NULL"};
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvCremacao", "idCremacao", cremacao, colunasDaCremacao), cremacaoEsperada);
    // The procedure returns only the cremation's key, so the deceased's key is read from the new
    // row.
    const int falecido = valor("SELECT idFalecido FROM qrvCremacao WHERE idCremacao = :c", {{"c", cremacao}}).toInt();
    // The death's documents stay on the cremation; the deceased's tanatopraxy keeps its default.
    QStringList falecidoEsperado = {
        "nmFalecido=Ana Souza", "dtNascimento=1950-01-02 00:00:00", "dtFalecimento=NULL", "nmPai=", "nmMae=NULL",
        "flMasculino=1", "qtFilhos=0", "nmLogradouro=NULL", "nnEndereco=10", "nmBairro=NULL", "nmCidade=NULL",
        "dsComplementoEndereco=Ap 1", "cdCEP=NULL", "dsPontoRefReside=NULL", "cdDeclaracaoObito=NULL",
        "cdCertidaoObito=NULL", "cdLivroObito=NULL", "nnFolhaLivroObito=NULL", "cdCertidaoObitoMatricula=NULL",
        "dsOutrosDocumentos=NULL", "dsObservacoes=NULL", "dsCausaMorte=NULL", "flTanato=0", "idReligiao=NULL",
        "idParentesco=NULL", "idCartorio=NULL", "idTipoSepultamento=NULL"};
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvFalecido", "idFalecido", falecido, colunasDoFalecido), falecidoEsperado);

    // The update rewrites the deceased the cremation names.
    qrv::db::StoredProc u(con(), "SPUqrvCremacao");
    comuns(u);
    // These must come after `comuns`, because setting a parameter again replaces its value: the
    // number of children goes from 0 to 2.
    u.setValue("@idCremacao", cremacao).setValue("@idFalecido", falecido).setValue("@nmMae", " Rita ").setValue("@qtFilhos", 2);
    u.execProc();
    ASSERT_EQ(u.retorno(), 1);
    // Only positions 4 and 6 differ from the inserted row. All the other columns must come out of
    // the update as they went in.
    falecidoEsperado[4] = "nmMae=Rita";
    falecidoEsperado[6] = "qtFilhos=2";
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvFalecido", "idFalecido", falecido, colunasDoFalecido), falecidoEsperado);

    // A cremation of a body member writes the member, and its update rewrites it.
    qrv::db::StoredProc m(con(), "SPIqrvCremacao");
    comuns(m);
    // Type 21 replaces the 20 set by `comuns`, and the flag turned off makes the procedure write
    // the member although a deceased's name was sent too.
    m.setValue("@idTipoEvento", 21).setValue("@flCadastroFalecido", false);
    m.execProc();
    ASSERT_GT(m.retorno(), 0);
    const int membro = valor("SELECT idMembroCorpo FROM qrvCremacao WHERE idCremacao = :c", {{"c", m.retorno()}}).toInt();
    const QStringList colunasDoMembro = {"nmPessoa", "nmMae", "cdCPF", "cdRG", "nmMembros"};
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvMembroCorpo", "idMembroCorpo", membro, colunasDoMembro),
              (QStringList{"nmPessoa=Carlos", "nmMae=", "cdCPF=NULL", "cdRG=NULL", "nmMembros=Braço"}));
    qrv::db::StoredProc um(con(), "SPUqrvCremacao");
    comuns(um);
    // The member's key tells the update which row to rewrite. "RG-9 " must lose its trailing
    // blank, and the columns sent with the same values as before must not change.
    um.setValue("@idCremacao", m.retorno()).setValue("@idTipoEvento", 21).setValue("@idMembroCorpo", membro).setValue("@cdRG", "RG-9 ");
    um.execProc();
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvMembroCorpo", "idMembroCorpo", membro, colunasDoMembro),
              (QStringList{"nmPessoa=Carlos", "nmMae=", "cdCPF=NULL", "cdRG=RG-9", "nmMembros=Braço"}));
}
