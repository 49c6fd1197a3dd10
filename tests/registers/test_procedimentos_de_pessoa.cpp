// The person procedures as the other subsystems call them and the views they read: the holder
// updates of the contract register (3) and the transfer (2), the CPF update of the logged-in user,
// what the procedures refuse, vwPessoa / vwPessoaChar for both kinds of person, and the format
// functions of the person record.
#include "PessoasDeTeste.h"
#include "app/GeralValidacao.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/SqlFunctions.h"
#include "records/tbgPessoa.h"

namespace {

// Fixture for calling the procedures by name, as other subsystems do. Results are mostly read back
// through vwPessoa, so a test covers the procedure and the view together; where the stored null or
// the user name matters, the table is read instead.
class ProcedimentosDePessoa : public PessoasDeTeste {
protected:
    // The field name becomes part of the SQL text and must be a literal from the test; the key is
    // bound.
    QVariant coluna(const QString& campo, int id) {
        return valor("SELECT " + campo + " FROM vwPessoa WHERE idPessoa = :id", {{"id", id}});
    }
    // The holder update of the contract register with every parameter it passes.
    QVariantMap dadosDoContrato(int id, const QString& nome) {
        // Leaves out idGenero and dsNomeSocial, which lets a test see what happens to them when
        // they are not passed. idTipoAposentadoria and cdFoneSMS are added by the tests that need
        // them.
        return {{"idPessoa", id},          {"nmPessoa", nome},        {"flPessoaFisica", 1},
                {"cdTelefones", "3232"},   {"dsEmail", "a@b.com.br"}, {"dtNascimento", QDateTime(QDate(1970, 1, 2), QTime(0, 0))},
                {"dtFalecimento", QVariant()}, {"flMasculino", 1},    {"cdCPF", "52998224725"},
                {"cdRG", "RG1"},           {"idEstadoCivil", QVariant()}, {"idProfissao", QVariant()},
                {"idCidadeNascimento", QVariant()}, {"idReligiao", QVariant()}, {"dsApelido", "Zé"},
                {"nmUsuarioConectado", "joao"}};
    }
};

}  // namespace

TEST_F(ProcedimentosDePessoa, TheContractAndTransferUpdatesKeepWhatTheyDoNotTake) {
    // Starts from gender 2, a social name and a mobile number, so that each of them can be seen to
    // change or to stay.
    const int id = pessoaFisica("Maria Social", {{"dsNomeSocial", "Mari"}, {"idGenero", 2}, {"cdFoneSMS", "19987654321"},
                                                 {"idTipoAposentadoria", QVariant()}});
    EXPECT_EQ(coluna("flMasculino", id).toInt(), 0);  // follows the gender

    // 3: a name of 60 characters is kept whole; flMasculino turns the gender; the social name stays.
    const QString sessenta = QString("José da Silva Xavier ").repeated(3).left(60);
    // The repeated text has 3 x 21 = 63 characters and is cut to 60. It then ends in a letter, so
    // trimming cannot shorten it and the full width is really tested.
    QVariantMap tres = dadosDoContrato(id, sessenta);
    tres.insert("idTipoAposentadoria", QVariant());
    tres.insert("cdFoneSMS", "11912345678");
    EXPECT_EQ(executa("SPNUtbgPessoaFisica3", tres).retorno(), 1);
    EXPECT_EQ(coluna("nmPessoaOriginal", id), sessenta);
    EXPECT_EQ(coluna("flMasculino", id).toInt(), 1);
    // The update passes flMasculino 1 and no gender, and the gender changes from 2 to 1 to match.
    EXPECT_EQ(coluna("idGenero", id).toInt(), 1);
    EXPECT_EQ(coluna("dsNomeSocial", id), "Mari");
    EXPECT_EQ(coluna("cdFoneSMS", id), "11912345678");
    // The sort name must equal what the C++ folding gives for the same text, or the order and the
    // search would differ from what the program computes.
    EXPECT_EQ(coluna("nmPessoaOrdem", id), qrv::db::foldAccentsAndCase(sessenta));
    EXPECT_EQ(valor("SELECT nmUsuarioAlteracao FROM tbgPessoa WHERE idPessoa = :id", {{"id", id}}), "joao");
    // ... and the name search finds the new name.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vwPessoaChar WHERE idPessoa = :id AND nmPessoa LIKE '%jose da silva%'",
                    {{"id", id}}).toInt(), 1);

    // 2: no retirement type, which stays; the mobile is written as given.
    QVariantMap dois = dadosDoContrato(id, "Maria Transferida");
    dois.insert("cdFoneSMS", "85987654321");
    EXPECT_EQ(executa("SPNUtbgPessoaFisica2", dois).retorno(), 1);
    EXPECT_EQ(coluna("nmPessoaOriginal", id), "Maria Transferida");
    EXPECT_EQ(coluna("cdFoneSMS", id), "85987654321");
    EXPECT_EQ(coluna("dsApelido", id), QString("Zé"));

    // A name wider than 60 characters is refused, not cut.
    EXPECT_EQ(executa("SPNUtbgPessoaFisica2", dadosDoContrato(id, sessenta + "X")).retorno(), -1);
    // The refused call left the earlier name in place; nothing of the 61-character one was
    // written.
    EXPECT_EQ(coluna("nmPessoaOriginal", id), "Maria Transferida");
}

TEST_F(ProcedimentosDePessoa, ThePersonRecordReadsBackWhatItsProceduresWrote) {
    using qrv::registros::pessoas::DadosDaPessoa;
    const int casado = referencia("tbgEstadoCivil", "idEstadoCivil", "dsEstadoCivil", "Casado");
    // Saves one record through the given procedure and returns @idPessoa: the new key after an
    // insert, the same key after an update. A failure is reported with the procedure's name, but
    // the test goes on.
    const auto grava = [this](const QString& procedimento, const DadosDaPessoa& d) {
        qrv::db::StoredProc sp(con(), procedimento);
        qrv::registros::pessoas::PreencheParametros(sp, d, "joao");
        sp.execProc();
        EXPECT_EQ(sp.retorno(), 1) << procedimento.toStdString();
        return sp.asInteger("@idPessoa");
    };

    DadosDaPessoa f;
    f.nmPessoa = "  Ana Lúcia Prado ";
    f.cdTelefones = "85 3222-1000";
    f.cdFoneSMS = "85988887777";
    f.dtNascimento = "02/01/1970";
    f.cdCPF = "52998224725";
    f.cdRG = "   ";  // blank: none
    f.dsNomeSocial = "Lúcia";
    // Contradicts the flMasculino below on purpose. On this insert the gender wins, so the record
    // must read back with flMasculino false.
    f.idGenero = 2;
    f.flMasculino = true;  // the register's insert takes the gender, which flMasculino follows
    f.idEstadoCivil = casado;
    const int id = grava("SPNItbgPessoaFisica4", f);
    auto lida = qrv::registros::pessoas::LePessoa(con(), id);
    // The result may be empty, and the checks below dereference it.
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->idPessoa, id);
    EXPECT_TRUE(lida->flPessoaFisica);
    EXPECT_EQ(lida->nmPessoa, "Ana Lúcia Prado");
    EXPECT_EQ(lida->cdFoneSMS, "85988887777");
    EXPECT_EQ(lida->dtNascimento, "02/01/1970");
    // A date that was never given reads back as an empty text.
    EXPECT_EQ(lida->dtFalecimento, "");
    EXPECT_EQ(lida->cdCPF, "52998224725");
    EXPECT_EQ(lida->dsNomeSocial, "Lúcia");
    EXPECT_EQ(lida->idGenero, 2);
    EXPECT_FALSE(lida->flMasculino);
    EXPECT_EQ(lida->idEstadoCivil, casado);
    // Asked of the table itself, to show that a blank text is stored as null and not as blanks.
    EXPECT_TRUE(valor("SELECT cdRG FROM tbgPessoaFisica WHERE idPessoa = :id", {{"id", id}}).isNull());

    // The transfer's update writes what it takes from the record read back; the social name and
    // the civil status key of 0 (none) go as the procedure says: the first stays, the second empties.
    DadosDaPessoa t = *lida;
    // The record read back is changed and sent as a whole. It carries a new social name as well,
    // which this procedure does not take.
    t.nmPessoa = "Ana Prado";
    t.dsNomeSocial = "Outro";
    t.flMasculino = true;
    t.idEstadoCivil = 0;
    EXPECT_EQ(grava("SPNUtbgPessoaFisica2", t), id);
    lida = qrv::registros::pessoas::LePessoa(con(), id);
    EXPECT_EQ(lida->nmPessoa, "Ana Prado");
    EXPECT_EQ(lida->dsNomeSocial, "Lúcia");
    EXPECT_TRUE(lida->flMasculino);
    // Here the direction is the opposite of the insert: flMasculino true moves the gender from 2
    // to 1, although the record still carried 2.
    EXPECT_EQ(lida->idGenero, 1);
    // The civil status sent as 0 replaces the earlier key and reads back as 0, meaning none.
    EXPECT_EQ(lida->idEstadoCivil, 0);
    EXPECT_EQ(valor("SELECT nmUsuarioAlteracao FROM tbgPessoa WHERE idPessoa = :id", {{"id", id}}), "joao");

    DadosDaPessoa j;
    j.flPessoaFisica = false;
    j.nmPessoa = "Prado Flores";
    j.nmRazaoSocial = "PRADO FLORES LTDA";
    j.cdCNPJ = "11222333000181";
    j.dsEmailResponsavel = "ana@prado.com.br";
    const int empresa = grava("SPNItbgPessoaJuridica", j);
    const auto juridica = qrv::registros::pessoas::LePessoa(con(), empresa);
    ASSERT_TRUE(juridica);
    EXPECT_FALSE(juridica->flPessoaFisica);
    EXPECT_EQ(juridica->nmRazaoSocial, "PRADO FLORES LTDA");
    EXPECT_EQ(juridica->cdCNPJ, "11222333000181");
    EXPECT_EQ(juridica->dsEmailResponsavel, "ana@prado.com.br");
    // The fields of the other kind of person come back empty, so a caller need not expect nulls in
    // the record.
    EXPECT_EQ(juridica->cdCPF, "");

    // A CNPJ typed with its punctuation is stored as its 14 characters.
    j.nmPessoa = "Letras Flores";
    // The punctuation goes and the letters become capitals, which leaves 12ABC34501DE35. The
    // record is reused but carries no key, since grava takes it as const, so this is a second
    // insert and not an update of the first company.
    j.cdCNPJ = "12.abc.345/01DE-35";
    const int comLetras = grava("SPNItbgPessoaJuridica", j);
    ASSERT_GT(comLetras, 0);
    EXPECT_EQ(qrv::registros::pessoas::LePessoa(con(), comLetras)->cdCNPJ, "12ABC34501DE35");

    // The sum is greater than each of the three keys, so it names none of the persons saved here.
    // LePessoa answers with an empty result, not with an error.
    EXPECT_FALSE(qrv::registros::pessoas::LePessoa(con(), comLetras + empresa + id));
}

TEST_F(ProcedimentosDePessoa, TheProceduresRefuseWhatCannotBeStored) {
    const int juridica = pessoaJuridica("Flores Ltda", "Flores Comércio Ltda");
    const int fisica = pessoaFisica("Pessoa Certa");
    struct Caso {
        const char* nome;
        QString procedimento;
        QVariantMap valores;
    };
    // Each row has one fault. 12345678900 fails the check digits, which would be 09. 11111111111
    // satisfies the arithmetic and has to be refused for its repeated digit. The CNPJ differs from
    // a valid one in its last digit, and the nickname has 31 characters. The remaining rows name
    // keys that do not exist, the wrong kind of person, or a last-wish row that is not there to
    // change.
    const std::vector<Caso> casos{
        {"nome em branco", "SPNItbgPessoaFisica4", {{"nmPessoa", "   "}}},
        {"CPF inválido", "SPNItbgPessoaFisica4", {{"nmPessoa", "A"}, {"cdCPF", "12345678900"}}},
        {"estado civil inexistente", "SPNItbgPessoaFisica4", {{"nmPessoa", "A"}, {"idEstadoCivil", 999}}},
        {"gênero inexistente", "SPNItbgPessoaFisica4", {{"nmPessoa", "A"}, {"idGenero", 9}}},
        {"celular com letras", "SPNItbgPessoaFisica4", {{"nmPessoa", "A"}, {"cdFoneSMS", "1198765432a"}}},
        {"apelido largo", "SPNItbgPessoaFisica4", {{"nmPessoa", "A"}, {"dsApelido", QString(31, 'x')}}},
        {"física alterada como jurídica", "SPNUtbgPessoaJuridica2",
         {{"idPessoa", fisica}, {"nmPessoa", "B"}, {"nmRazaoSocial", "B"}, {"cdCNPJ", ""}}},
        {"jurídica alterada como física", "SPNUtbgPessoaFisica3", {{"idPessoa", juridica}, {"nmPessoa", "B"}}},
        {"CNPJ inválido", "SPNItbgPessoaJuridica", {{"nmPessoa", "C"}, {"nmRazaoSocial", "C"}, {"cdCNPJ", "11222333000180"}}},
        {"CPF do usuário inválido", "SPUtbgPessoaFisica_cdCPF", {{"idPessoa", fisica}, {"cdCPF", "11111111111"}}},
        {"último desejo sem pessoa", "SPItbgUltimoDesejo", {{"idPessoa", 4242}}},
        {"último desejo a alterar sem linha", "SPUtbgUltimoDesejo", {{"idPessoa", fisica}}},
    };
    // Counted after the two valid persons are written and compared after the loop, so a refused
    // insert that left its common row behind would be noticed.
    const int pessoas = valor("SELECT COUNT(*) FROM tbgPessoa").toInt();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(executa(c.procedimento, c.valores).retorno(), -1);
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgPessoa").toInt(), pessoas);
    // The two persons who were the target of refused updates still have their names.
    EXPECT_EQ(coluna("nmPessoa", fisica), "Pessoa Certa");
    EXPECT_EQ(coluna("nmRazaoSocial", juridica), QString("Flores Comércio Ltda"));
}

TEST_F(ProcedimentosDePessoa, TheCPFOfTheLoggedInUserGoesToTheEmployeeRecordToo) {
    // The first administrator has only the common part.
    exec("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('ADMINISTRADOR', 1)");
    // Takes the key of the row just inserted, which is the highest one at this point.
    const int admin = valor("SELECT MAX(idPessoa) FROM tbgPessoa").toInt();
    // The employee row is tied to the person by idUsuario and starts without a CPF, so the value
    // found later must come from the procedure.
    exec("INSERT INTO dbFolha.folFuncionario (idUsuario, cpf) VALUES (" + QString::number(admin) + ", NULL)");
    EXPECT_EQ(executa("SPUtbgPessoaFisica_cdCPF", {{"idPessoa", admin}, {"cdCPF", "52998224725"}, {"flAtualizaFuncionario", 1}})
                  .retorno(),
              1);
    // The person had no individual part before, yet the CPF can be read through the view, so the
    // procedure must create that part when it is missing.
    EXPECT_EQ(coluna("cdCPF", admin), "52998224725");
    EXPECT_EQ(valor("SELECT cpf FROM dbFolha.folFuncionario WHERE idUsuario = :id", {{"id", admin}}), "52998224725");

    const int outra = pessoaFisica("Outra Pessoa");
    // The flag is 0, so the CPF goes to the person alone. The last check confirms that the
    // administrator's employee row still has its first number.
    EXPECT_EQ(executa("SPUtbgPessoaFisica_cdCPF", {{"idPessoa", outra}, {"cdCPF", "11144477735"}, {"flAtualizaFuncionario", 0}})
                  .retorno(),
              1);
    EXPECT_EQ(coluna("cdCPF", outra), "11144477735");
    EXPECT_EQ(valor("SELECT cpf FROM dbFolha.folFuncionario WHERE idUsuario = :id", {{"id", admin}}), "52998224725");
}

TEST_F(ProcedimentosDePessoa, TheViewsPresentBothKindsOfPerson) {
    const int fisica = pessoaFisica("João Araújo", {{"cdCPF", "52998224725"}, {"cdRG", "99"}, {"cdTelefones", "3232"},
                                                   {"cdFoneSMS", "19987654321"}, {"dsEmail", "joao@x.com.br"}});
    const int juridica = pessoaJuridica("Araújo Flores", "Araújo Flores Comércio Ltda",
                                        {{"cdCNPJ", "11222333000181"}, {"cdTelefones", "4004"}});
    EXPECT_EQ(coluna("flPessoaFisica", fisica).toInt(), 1);
    EXPECT_EQ(coluna("cdCPF", fisica), "52998224725");
    EXPECT_EQ(valor("SELECT formatarCPF(cdCPF) FROM vwPessoa WHERE idPessoa = :id", {{"id", fisica}}), "529.982.247-25");
    EXPECT_EQ(valor("SELECT formatarCelular(cdFoneSMS) FROM vwPessoa WHERE idPessoa = :id", {{"id", fisica}}),
              "(19)98765-4321");
    // Columns that belong to the other kind of person are null in the view; the same is checked
    // for the CPF of the company below.
    EXPECT_TRUE(coluna("nmRazaoSocial", fisica).isNull());
    EXPECT_EQ(coluna("flPessoaFisica", juridica).toInt(), 0);
    EXPECT_EQ(coluna("nmPessoa", juridica), QString("Araújo Flores"));
    EXPECT_EQ(coluna("nmRazaoSocial", juridica), QString("Araújo Flores Comércio Ltda"));
    EXPECT_EQ(coluna("cdCNPJ", juridica), "11222333000181");
    EXPECT_EQ(valor("SELECT formatarCNPJ(cdCNPJ) FROM vwPessoa WHERE idPessoa = :id", {{"id", juridica}}),
              "11.222.333/0001-81");
    EXPECT_TRUE(coluna("cdCPF", juridica).isNull());
    EXPECT_EQ(valor("SELECT cdTelefones FROM vwTbgPessoa WHERE idPessoa = :id", {{"id", juridica}}), "4004");

    // vwPessoaChar: one searchable name per person, accents and case folded.
    EXPECT_EQ(valor("SELECT nmPessoa FROM vwPessoaChar WHERE idPessoa = :id", {{"id", fisica}}), "joao araujo");
    // One folded pattern finds both the individual and the company, although both names are stored
    // with an accent.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vwPessoaChar WHERE nmPessoa LIKE '%araujo%'").toInt(), 2);

    // Deleting removes the search entry too.
    EXPECT_EQ(executa("SPNDtbgPessoaJuridica", {{"idPessoa", juridica}}).retorno(), 1);
    // One match is left, the individual. A search entry left behind by the delete would still make
    // it two.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vwPessoaChar WHERE nmPessoa LIKE '%araujo%'").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vwPessoa WHERE idPessoa = :id", {{"id", juridica}}).toInt(), 0);
}

TEST_F(ProcedimentosDePessoa, TheFormatFunctionsAgreeOnBothBackends) {
    struct Caso {
        const char* funcao;
        QVariant entrada;
        QVariant saida;
    };
    // Text of the wrong length comes back as it went in, as the 13-character CNPJ and the phone
    // 123 show. A ten-digit phone is split 4 and 4 after the area code, an eleven-digit one 5 and
    // 4.
    const std::vector<Caso> casos{
        {"formatarCNPJ", "11222333000181", "11.222.333/0001-81"},
        {"formatarCNPJ", "1122233300018", "1122233300018"},
        {"formatarCNPJ", "", ""},
        {"formatarCNPJ", QVariant(), QVariant()},
        {"formatarCelular", "19987654321", "(19)98765-4321"},
        {"formatarCelular", "1932321000", "(19)3232-1000"},
        {"formatarCelular", "123", "123"},
        {"formatarCelular", QVariant(), QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + " " + c.entrada.toString().toStdString());
        // The function name is put into the text while the value is bound. The CAST gives it a
        // text type even when it is null.
        const QVariant r = valor(QString("SELECT %1(CAST(:v AS VARCHAR(20)))").arg(c.funcao), {{"v", c.entrada}});
        // Null is compared first, because toString turns it into an empty text and a null could
        // then pass for an empty result.
        EXPECT_EQ(r.isNull(), c.saida.isNull());
        if (!c.saida.isNull()) {
            EXPECT_EQ(r.toString(), c.saida.toString());
        }
    }
}

TEST_F(ProcedimentosDePessoa, TheCNPJWithLettersIsStrippedValidatedAndFormattedAlike) {
    // As typed or masked; what is left of it; valid; as formatarCNPJ (the backend's SQL) and the C++
    // rule behind the SQLite function give it.
    struct Caso {
        const char* digitado;
        const char* cnpj;
        bool valido;
        const char* formatado;
    };
    // For 12ABC34501DE the letters count A = 17, B = 18, C = 19, D = 20 and E = 21. With the
    // weights 5 4 3 2 9 8 7 6 5 4 3 2 the sum is 459, the remainder by 11 is 8, and 11 - 8 gives
    // the first check digit 3. The second sum, with that 3 included, is 424, remainder 6, digit 5.
    // Hence 35 is valid and 36 is not.
    const Caso casos[] = {
        {"11.222.333/0001-81", "11222333000181", true, "11.222.333/0001-81"},   // digits only, as before
        {"11.222.333/0001-82", "11222333000182", false, "11.222.333/0001-82"},
        {"12.ABC.345/01DE-35", "12ABC34501DE35", true, "12.ABC.345/01DE-35"},   // letters valued as code - 48
        {"12.abc.345/01de-35", "12ABC34501DE35", true, "12.ABC.345/01DE-35"},   // typed in lower case
        {"A1.B2C.3D4/E5F6-68", "A1B2C3D4E5F668", true, "A1.B2C.3D4/E5F6-68"},
        {"QR.VN0.000/A001-00", "QRVN0000A00100", true, "QR.VN0.000/A001-00"},   // both check digits 0
        {"12.ABC.345/01DE-36", "12ABC34501DE36", false, "12.ABC.345/01DE-36"},
        {"12.ABC.345/01DE-3A", "12ABC34501DE3A", false, "12ABC34501DE3A"},      // check digits are digits
        {"12ABC34501DE3", "12ABC34501DE3", false, "12ABC34501DE3"},
        {"00.000.000/0000-00", "00000000000000", false, "00.000.000/0000-00"},   // all the same
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The typed text is stripped and put in capitals first, and this one result feeds the
        // validation and both formatters.
        const QString cnpj = RetornaCNPJ(QString::fromLatin1(c.digitado));
        EXPECT_EQ(cnpj, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(ValidaCNPJ(cnpj), c.valido);
        // Formatting looks at the shape and not at the validity: the number ending in 36 is masked
        // although its check digits are wrong, while 3A is left bare because a check digit must be
        // a digit. The SQL function and the C++ one must give the same text.
        EXPECT_EQ(valor("SELECT formatarCNPJ(CAST(:v AS VARCHAR(20)))", {{"v", cnpj}}).toString(), QString::fromLatin1(c.formatado));
        EXPECT_EQ(qrv::formataCNPJ(cnpj), QString::fromLatin1(c.formatado));
    }
    // A lower-case text is no CNPJ as stored: left as it is.
    EXPECT_EQ(valor("SELECT formatarCNPJ('12abc34501de35')").toString(), "12abc34501de35");
    // ValidaCNPJ does not change the case itself, so typed text has to go through RetornaCNPJ
    // before it is validated.
    EXPECT_FALSE(ValidaCNPJ("12abc34501de35"));
}
