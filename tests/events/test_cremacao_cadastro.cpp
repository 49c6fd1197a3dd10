// The cremation register: a cremation of a whole body and one of a body member typed in, saved with
// their history row, loaded and changed with the change description; the save's checks; a failed
// update that writes no history; the searches and the signatory's kinds.
#include "CremacoesDeTeste.h"
#include "platform/db/StoredProc.h"

#include <QToolButton>
#include <functional>

namespace {

class CadastroDeCremacao : public CremacoesDeTeste {
protected:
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
    ASSERT_GT(id, 0) << dialogos->ultimaMensagem().toStdString();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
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
    ASSERT_EQ(j->Op, TOperacao::u);
    EXPECT_EQ(edt(*j, "edtNomeFalecido")->text(), "Ana Souza");
    EXPECT_EQ(edt(*j, "edtNomePF")->text(), "Joana Signatária");
    EXPECT_EQ(cbb(*j, "cmbLogradouro")->currentText(), "Rua das Flores");
    edt(*j, "edtNomeFalecido")->setText("Ana Souza Lima");
    edt(*j, "edtCausaMorte")->setText("Parada cardíaca");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(historico(id), (QStringList{"I|Novo Cadastro de Cremação",
                                          "U|Alterações: Causa Morte de:  para: Parada cardíaca. "
                                          "Nome Falecido de: Ana Souza para: Ana Souza Lima."}));
    EXPECT_EQ(linhas("SELECT F.nmFalecido, C.dsCausaMorte, C.nnCremacaoForno, C.nmOperador, C.cdMicroFilmagem FROM qrvCremacao C "
                     "JOIN qrvFalecido F ON F.idFalecido = C.idFalecido WHERE C.idCremacao = :c",
                     {{"c", id}}),
              QStringList{"Ana Souza Lima|Parada cardíaca|7|Carlos Forno|MF-9"});

    // Saved again without a change.
    j->tbtAltera->click();
    j->tbtGrava->click();
    EXPECT_EQ(historico(id).last(), "U|Não foram detectadas informações alteradas.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacao").toInt(), 1);
}

TEST_F(CadastroDeCremacao, ACremationOfABodyMemberKeepsTheMemberAndItsUntrackedFields) {
    auto j = abre();
    const int id = novaCremacaoDeMembro(*j);
    ASSERT_GT(id, 0) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(linhas("SELECT M.nmPessoa, M.nmMae, M.nmMembros, C.idFalecido FROM qrvCremacao C "
                     "JOIN qrvMembroCorpo M ON M.idMembroCorpo = C.idMembroCorpo WHERE C.idCremacao = :c",
                     {{"c", id}}),
              QStringList{"Pedro Lima|Clara Lima|Mão direita|"});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvFalecido").toInt(), 0);
    EXPECT_EQ(historico(id), QStringList{"I|Novo Cadastro de Cremação"});

    // Loaded on the member page with its mother; the members carry no hint, the house number does.
    j->tbtAltera->click();
    auto* paginas = controleDaCremacao<QTabWidget>(*j, "PgcMembro");
    EXPECT_EQ(paginas->currentWidget()->objectName(), "tbsMembro");
    EXPECT_FALSE(paginas->isTabVisible(0));
    EXPECT_EQ(edt(*j, "edtMaeMembro")->text(), "Clara Lima");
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
    preencheEvento(*j, "Cremação de Corpo");
    edt(*j, "edtNomeFalecido")->setText("Ana Souza");
    edt(*j, "edtFalecimento")->setText("01/03/2026");
    // The member page typed in too, and left active: the type still says a whole body.
    edt(*j, "edtNomePessoa")->setText("Pedro Lima");
    edt(*j, "edtMembro")->setText("Mão direita");
    controleDaCremacao<QTabWidget>(*j, "PgcMembro")->setCurrentIndex(1);
    j->tbtGrava->click();
    EXPECT_EQ(linhas("SELECT COUNT(idFalecido), COUNT(idMembroCorpo) FROM qrvCremacao"), QStringList{"1|0"});
}

TEST_F(CadastroDeCremacao, TheChecksRefuseInOrderAndSaveNothing) {
    struct Caso {
        const char* mensagem;
        std::function<void(CadastroDeCremacao&, TfrmCadCremacao&)> estraga;
    };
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
    for (const Caso& c : casos) {
        j->tbtInclui->click();
        preencheEvento(*j, "Cremação de Corpo");
        edt(*j, "edtNomeFalecido")->setText("Ana Souza");
        edt(*j, "edtFalecimento")->setText("01/03/2026");
        c.estraga(*this, *j);
        dialogos->limpa();
        j->tbtGrava->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(j->Op, TOperacao::i) << c.mensagem;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacao").toInt(), 0) << c.mensagem;
        j->tbtCancela->click();
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacaoHistorico").toInt(), 0);
}

TEST_F(CadastroDeCremacao, ABirthDateWithDigitsThatIsNoDateStopsTheSaveAndAnEmptyOneIsNull) {
    auto j = abre();
    j->tbtInclui->click();
    preencheEvento(*j, "Cremação de Corpo");
    edt(*j, "edtNomeFalecido")->setText("Ana Souza");
    edt(*j, "edtFalecimento")->setText("01/03/2026");
    edt(*j, "edtNascimento")->setText("31/02/19");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Aconteceu um erro ao tentar gravar: \n\n")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacao").toInt(), 0);
    edt(*j, "edtNascimento")->clear();
    dialogos->limpa();
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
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
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Alterar falhou!")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(j->Op, TOperacao::u);
    EXPECT_EQ(edt(*j, "edtCausaMorte")->text(), "Parada cardíaca");
    EXPECT_EQ(historico(id), QStringList{"I|Novo Cadastro de Cremação"});
}

TEST_F(CadastroDeCremacao, ANewWindowListsNothingUntilASearch) {
    auto j = abre();
    const int corpo = novaCremacaoDeCorpo(*j, "Ana Souza", "02/03/2026");
    const int membro = novaCremacaoDeMembro(*j, "03/03/2026");
    ASSERT_GT(membro, corpo);
    auto nova = abre();
    EXPECT_EQ(nova->QRY.recordCount(), 0);
    struct Caso {
        int modo;
        QString texto;
        QList<int> chaves;
    };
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
    for (const Caso& c : casos) {
        procura(*nova, c.modo, c.texto);
        QList<int> achadas;
        for (nova->QRY.first(); !nova->QRY.eof(); nova->QRY.next()) achadas << nova->QRY.asInteger("idCremacao");
        EXPECT_EQ(achadas, c.chaves) << c.modo << " " << c.texto.toStdString();
    }
}

TEST_F(CadastroDeCremacao, ALegalPersonSignatoryShowsItsCompanyNameAndCnpjOnItsOwnPage) {
    auto j = abre();
    j->tbtInclui->click();
    escolheSignatario<TfrmCadPessoaJuridica>(*j, "Funerária", "btnSignatarioPJ");
    EXPECT_EQ(j->idSignatario, paz);
    auto* paginas = controleDaCremacao<QTabWidget>(*j, "pgcSignatario");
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
    escolhe(cbb(*j, "cmbEstado"), "SP");
    EXPECT_EQ(itens(cbb(*j, "cmbCidade")), (QStringList{"--CIDADE", "Campinas"}));
    EXPECT_EQ(itens(cbb(*j, "cmbLogradouro")), QStringList{"-- LOGRADOURO"});
    EXPECT_EQ(j->idLogradouroSignatario, rua);
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT idLogradouroSignatario FROM qrvCremacao").toInt(), rua);
}

TEST_F(CadastroDeCremacao, TheTypeListHoldsOnlyTheCremationGroup) {
    auto j = abre();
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
    EXPECT_THROW(sp.execProc(), std::exception);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvCremacao").toInt(), 1);
    executa("DELETE FROM qrvArquivoCremacao");
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    EXPECT_EQ(linhas("SELECT (SELECT COUNT(*) FROM qrvCremacao) + (SELECT COUNT(*) FROM qrvFalecido) + "
                     "(SELECT COUNT(*) FROM qrvCremacaoInformacaoExtra) + (SELECT COUNT(*) FROM qrvCremacaoHistorico)"),
              QStringList{"0"});
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
}
