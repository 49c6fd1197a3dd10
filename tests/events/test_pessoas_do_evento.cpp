// The event register's deceased and member taken from the persons of a plan-46 contract, and from the
// funeral home's service order.
#include "EventosDeTeste.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "events/ufrmLocalizaOS.h"
#include "platform/db/NameSearch.h"
#include "records/tbgPessoa.h"

// Builds persons, a plan contract and an address, then drives the register through its two sources
// of people: the picker of the contract's persons and the service order. In both, answers to
// dialogs are registered before the button that opens them is clicked.
class PessoasDoEvento : public EventosDeTeste {
protected:
    void SetUp() override {
        EventosDeTeste::SetUp();
        catolica = valor("SELECT idReligiao FROM tbgReligiao").toInt();
        espirita = insere("INSERT INTO tbgReligiao (nmReligiao) VALUES ('Espírita') RETURNING idReligiao", {});
        filha = insere("INSERT INTO tbgParentesco (dsParentesco) VALUES ('Filha') RETURNING idParentesco", {});
        // State, city, district and street are inserted from the top down, each needing the id of
        // the one before. Other rows store only the street, so the form has to climb from it to
        // reach the district and city.
        const int estado = insere("INSERT INTO tbgEstado (nmEstado, sgEstado) VALUES ('Minas Gerais', 'MG') RETURNING idEstado", {});
        const int cidade = insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Uberaba', :e) RETURNING idCidade", {{"e", estado}});
        const int bairro = insere("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES ('Centro', :c) RETURNING idBairro", {{"c", cidade}});
        rua = insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro, cdCEP) VALUES ('Rua das Acácias', :b, '38010000') "
                     "RETURNING idLogradouro",
                     {{"b", bairro}});
    }
    // A natural person, born on `nascimento`, of the religion.
    int pessoa(const QString& nome, const QDate& nascimento, bool masculino, int religiao, const QString& cpf = {}) {
        const int id = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES (:n, 1) RETURNING idPessoa", {{"n", nome}});
        // The insert above writes just the name as given, so the folded copy used by name searches
        // is brought up to date for this row separately.
        qrv::db::keepFoldedCopy(con(), qrv::registros::pessoas::kNomeDaPessoa, id);
        // The birth date is stored at midnight. Every person gets the same RG; the CPF is empty
        // unless one is passed.
        executa("INSERT INTO tbgPessoaFisica (idPessoa, dtNascimento, flMasculino, idReligiao, cdCPF, cdRG) VALUES (:p, :d, :m, :r, :c, 'MG-77')",
                {{"p", id}, {"d", QDateTime(nascimento, QTime(0, 0))}, {"m", masculino ? 1 : 0}, {"r", religiao}, {"c", cpf}});
        return id;
    }
    // The contract 1234 on plan `plano`, linked to the plan contract 5050 whose dependant is Helena.
    void contratoDoPlano(int plano) {
        // Inserted first because its id goes both into the link on contract 1234 and into the
        // dependant's row.
        const int contratoPlano = insere("INSERT INTO cntContrato (cdContrato) VALUES (5050) RETURNING idContrato", {});
        executa("UPDATE qrvContrato SET idPlanoManutencao = :p, idContratoPlano = :c WHERE idContrato = :id",
                {{"p", plano}, {"c", contratoPlano}, {"id", contrato}});
        helena = pessoa("Helena Duarte", QDate(1950, 4, 10), false, espirita, "12345678901");
        // The house number is padded with blanks on purpose: the form must show "45".
        executa("INSERT INTO cntDependente (idContrato, idPessoa, idParentesco, idLogradouroReside, nnEnderecoReside, "
                "dsComplementoReside, dsPontoRefReside) VALUES (:c, :p, :k, :r, ' 45 ', 'Casa 2', 'Perto da praça')",
                {{"c", contratoPlano}, {"p", helena}, {"k", filha}, {"r", rua}});
    }
    // A new event of the type on contract 1234, standing on the deceased page.
    std::unique_ptr<TfrmCadEvento> novoEvento(const QString& tipo) {
        // Type and contract are chosen before the page is turned, since whether the name is typed
        // or picked depends on both.
        auto j = abre();
        j->tbtInclui->click();
        escolheTipo(*j, tipo);
        escolheContrato(*j, 1234);
        j->pgcDados->setCurrentIndex(1);
        return j;
    }
    // Answers the persons picker with the person named `nome`.
    void respondePessoas(const QString& nome, QString* obrim = nullptr) {
        // Call this before clicking the button that opens the picker. The pointer is copied into
        // the handler, so the string behind it must live until the picker has closed; when given,
        // it receives the contract number the picker was opened with.
        dialogos->aoAbrirModal([nome, obrim](QDialog& d) {
            auto& p = dynamic_cast<TfrmEscolherPessoasContrato&>(d);
            if (obrim) *obrim = p.ContratoObrim;
            // Matches the whole name in the first column. If no row matches, the selection stays
            // as it was and OK is pressed all the same.
            for (int i = 0; i < p.LSV->topLevelItemCount(); ++i)
                if (p.LSV->topLevelItem(i)->text(0) == nome) p.LSV->setCurrentItem(p.LSV->topLevelItem(i));
            p.btnOk->click();
            // Returns the result the dialog set itself when OK was clicked, so a refusal by the
            // picker isn't hidden.
            return p.result();
        });
    }
    // The service order with `codigo` taken in the order picker.
    void escolheOS(TfrmCadEvento& j, int codigo) {
        // The order is chosen on the first page. The method stays there, and the caller turns to
        // the deceased page to have the order's data filled in.
        j.pgcDados->setCurrentIndex(0);
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& os = dynamic_cast<TfrmLocalizaOS&>(d);
            os.cmbLocalizaPor->setCurrentIndex(0);
            os.EdtLocaliza->setText(QString::number(codigo));
            os.EdtLocalizaKeyDown();
            // Gives 2 when no order has that number, as in a picker left without a choice.
            return os.qry.isEmpty() ? 2 : 1;
        });
        ctl<QAbstractButton>(j, "btnOS")->click();
    }
    static QString combo(TfrmCadEvento& j, const QString& nome) { return ctl<QComboBox>(j, nome)->currentText(); }

    // All but helena are set in SetUp; helena stays 0 until contratoDoPlano() runs.
    int catolica = 0, espirita = 0, filha = 0, rua = 0, helena = 0;
};

// On plan 46 the deceased's name can't be typed. Picking the person must bring over the personal
// data, the relationship and the whole home address.
TEST_F(PessoasDoEvento, PlanoServicoTotalTiraOFalecidoDasPessoasDoContrato) {
    contratoDoPlano(46);
    auto j = novoEvento("Inumação");
    QLineEdit* nome = edt(*j, "edtNomeFalecido");
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_TRUE(ctl<QAbstractButton>(*j, "btnNomeFalecido")->isVisible());
    // The father, mother and death data are typed as for any contract.
    EXPECT_FALSE(edt(*j, "edtPai")->isReadOnly());

    QString obrim;
    respondePessoas("Helena Duarte", &obrim);
    ctl<QAbstractButton>(*j, "btnNomeFalecido")->click();
    // The picker works on the linked plan contract, 5050, and not on the plot's contract 1234.
    EXPECT_EQ(obrim, "5050");
    EXPECT_EQ(nome->text(), "Helena Duarte");
    EXPECT_EQ(combo(*j, "cbbSexo"), "Feminino");
    EXPECT_EQ(edt(*j, "edtNascimento")->text(), "10/04/1950");
    EXPECT_EQ(combo(*j, "cbbReligiao"), "Espírita");
    EXPECT_EQ(combo(*j, "cbbParentesco"), "Filha");
    EXPECT_EQ(edt(*j, "edtCidade")->text(), "Uberaba");
    EXPECT_EQ(edt(*j, "edtBairro")->text(), "Centro");
    EXPECT_EQ(edt(*j, "edtLogradouro")->text(), "Rua das Acácias");
    EXPECT_EQ(edt(*j, "edtCEP")->text(), "38010000");
    // Stored as " 45 ", shown without the blanks.
    EXPECT_EQ(edt(*j, "edtNumero")->text(), "45");
    EXPECT_EQ(edt(*j, "edtComplemento")->text(), "Casa 2");
    EXPECT_EQ(edt(*j, "edtPontoRef")->text(), "Perto da praça");
    EXPECT_TRUE(ctl<QAbstractButton>(*j, "btnGaveta")->isVisible());

    // The chosen deceased is saved like a typed one.
    escolheGaveta(*j, "G3");
    edt(*j, "edtDataEvento")->setText("02/03/2026");
    edt(*j, "edtHora")->setText("10:00");
    edt(*j, "edtFalecimento")->setText("01/03/2026");
    // Drops earlier messages, so that the emptiness checked after the save concerns the save
    // alone.
    dialogos->limpa();
    j->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT nmFalecido FROM qrvFalecido").toString(), "Helena Duarte");
    // The relationship is saved as an id, while the street below is saved as its name in text.
    EXPECT_EQ(valor("SELECT idParentesco FROM qrvFalecido").toInt(), filha);
    EXPECT_EQ(valor("SELECT nmLogradouro FROM qrvFalecido").toString(), "Rua das Acácias");
}

// The member's page has its own name field and picker button, but the same person list answers it.
TEST_F(PessoasDoEvento, PlanoServicoTotalTiraOMembroDasPessoasDoContrato) {
    contratoDoPlano(46);
    auto j = novoEvento("Inumação de Membro");
    EXPECT_TRUE(edt(*j, "edtNomePessoa")->isReadOnly());
    respondePessoas("Helena Duarte");
    ctl<QAbstractButton>(*j, "btnNomePessoa")->click();
    EXPECT_EQ(edt(*j, "edtNomePessoa")->text(), "Helena Duarte");
    EXPECT_EQ(edt(*j, "edtRG")->text(), "MG-77");
    // Stored as bare digits, shown with the punctuation of a CPF.
    EXPECT_EQ(edt(*j, "edtCPF")->text(), "123.456.789-01");
    EXPECT_TRUE(ctl<QAbstractButton>(*j, "btnGaveta")->isVisible());
}

// The contract is still linked to 5050 and its dependant, so the plan number is the only thing
// that differs from the tests above.
TEST_F(PessoasDoEvento, OutroPlanoDigitaONomeSemSeletor) {
    contratoDoPlano(12);
    for (const char* tipo : {"Inumação", "Inumação de Membro"}) {
        auto j = novoEvento(QString::fromUtf8(tipo));
        // Burial and body member use different controls for the name, so the type decides which
        // pair is checked.
        const bool falecido = QString::fromUtf8(tipo) == QStringLiteral("Inumação");
        EXPECT_FALSE(edt(*j, falecido ? "edtNomeFalecido" : "edtNomePessoa")->isReadOnly()) << tipo;
        EXPECT_FALSE(ctl<QAbstractButton>(*j, falecido ? "btnNomeFalecido" : "btnNomePessoa")->isVisible()) << tipo;
    }
}

// Three orders cover the outcomes: 91 fills the deceased, 93 yields nothing and 92 fills a member.
TEST_F(PessoasDoEvento, OrdemDeServicoPreencheOFalecidoOuOMembro) {
    const int causa = insere("INSERT INTO funCausaMorte (dsCausaMorte) VALUES ('Parada cardíaca') RETURNING idCausaMorte", {});
    const int otavio = pessoa("Otávio Lima", QDate(1941, 12, 31), true, catolica, "98765432100");
    // The relationship isn't part of the order; the form has to find it through the person's row
    // as a dependant.
    executa("INSERT INTO cntDependente (idContrato, idPessoa, idParentesco) VALUES (1, :p, :k)", {{"p", otavio}, {"k", filha}});
    executa("INSERT INTO funOS (cdOS, idPessoaFalecida, idLogradouroVelorio, nnEnderecoVelorio, dsComplementoVelorio, idCausaMorte) "
            "VALUES (91, :p, :r, '300', 'Capela 1', :c)",
            {{"p", otavio}, {"r", rua}, {"c", causa}});
    // An order of a member, and an order whose wake address is missing.
    executa("INSERT INTO funOS (cdOS, idPessoaFalecida, nmMembroCorpo) VALUES (92, :p, 'Perna esquerda')", {{"p", otavio}});
    const int semEndereco = pessoa("Rosa Vieira", QDate(1960, 1, 1), false, catolica);
    // Differs from order 91 in having no wake street, which is enough for the search of the
    // deceased's data to give no row.
    executa("INSERT INTO funOS (cdOS, idPessoaFalecida, idCausaMorte) VALUES (93, :p, :c)", {{"p", semEndereco}, {"c", causa}});

    auto j = novoEvento("Inumação");
    escolheOS(*j, 91);
    EXPECT_EQ(edt(*j, "edtOS")->text(), "91");
    // Turning to this page is what brings the order's data into the fields.
    j->pgcDados->setCurrentIndex(1);
    EXPECT_EQ(edt(*j, "edtNomeFalecido")->text(), "Otávio Lima");
    EXPECT_EQ(combo(*j, "cbbSexo"), "Masculino");
    EXPECT_EQ(edt(*j, "edtNascimento")->text(), "31/12/1941");
    EXPECT_EQ(combo(*j, "cbbParentesco"), "Filha");
    EXPECT_EQ(combo(*j, "cbbReligiao"), "Católica");
    // From an order the city comes with its state, "Uberaba, MG"; from the persons picker it is
    // the city alone.
    EXPECT_EQ(edt(*j, "edtCidade")->text(), "Uberaba, MG");
    EXPECT_EQ(edt(*j, "edtBairro")->text(), "Centro");
    EXPECT_EQ(edt(*j, "edtLogradouro")->text(), "Rua das Acácias");
    // Number and complement are those of the wake on the order, not of a home address.
    EXPECT_EQ(edt(*j, "edtNumero")->text(), "300");
    EXPECT_EQ(edt(*j, "edtComplemento")->text(), "Capela 1");
    EXPECT_EQ(edt(*j, "edtCEP")->text(), "38010000");

    // An order that gives no row says so and keeps what the clerk typed.
    auto k = novoEvento("Inumação");
    escolheOS(*k, 93);
    k->pgcDados->setCurrentIndex(1);
    edt(*k, "edtNomeFalecido")->setText("Rosa Maria Vieira");
    edt(*k, "edtCidade")->setText("Araxá");
    // Leaving the page and returning runs the search again. The messages are cleared in between,
    // so the one checked belongs to the second entry, made with the clerk's text already in place.
    k->pgcDados->setCurrentIndex(0);
    dialogos->limpa();
    k->pgcDados->setCurrentIndex(1);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não foram encontrados os dados da OS 93! Preencha os dados do falecido.");
    EXPECT_EQ(edt(*k, "edtNomeFalecido")->text(), "Rosa Maria Vieira");
    EXPECT_EQ(edt(*k, "edtCidade")->text(), "Araxá");

    auto m = novoEvento("Inumação de Membro");
    // Order 92 has no wake address either, yet it is found: for a member only the person and the
    // body part are used.
    escolheOS(*m, 92);
    m->pgcDados->setCurrentIndex(1);
    EXPECT_EQ(edt(*m, "edtNomePessoa")->text(), "Otávio Lima");
    EXPECT_EQ(edt(*m, "edtMembro")->text(), "Perna esquerda");
    EXPECT_EQ(edt(*m, "edtCPF")->text(), "987.654.321-00");
    EXPECT_EQ(edt(*m, "edtRG")->text(), "MG-77");
}
