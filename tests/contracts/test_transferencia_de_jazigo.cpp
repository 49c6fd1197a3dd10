// The plot transfer document: the two holders picked in the contract locator, a deceased
// beneficiary refused, and the document laid out with both holders' data (read back with pdftotext).
#include "FerramentasDeTeste.h"
#include "contracts/ufrmImpTransJazigo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The base fixture supplies the holder's contract (numero, titular, filial). This one adds a
// second contract held by a company and a third held by a dead person, so that the tests can pick
// either as the beneficiary.
class TransferenciaDeJazigo : public FerramentasDeTeste {
protected:
    void SetUp() override {
        FerramentasDeTeste::SetUp();
        const int empresa = pessoaJuridica("Funerária Boa Paz Ltda", "11222333000181");
        beneficiario = contratoSimples(700, empresa, 2, filial);
        // The last argument dates the death. It is the one thing that makes contract 701
        // unacceptable, since 700 and 701 are otherwise created alike.
        const int falecido = pessoaFisica("Otávio Mendes", "39053344705", {}, "2023-08-01 00:00:00");
        contratoSimples(701, falecido, 2, filial);
        const int solteiro = insere("INSERT INTO tbgEstadoCivil (dsEstadoCivil) VALUES ('Solteira') RETURNING idEstadoCivil", {});
        const int professora = insere("INSERT INTO tbgProfissao (nmProfissao) VALUES ('Professora') RETURNING idProfissao", {});
        // The civil status and profession must exist first because their ids are bound here. The
        // statement ends in RETURNING because insere hands back an id even for an update.
        insere("UPDATE tbgPessoaFisica SET cdRG = '2004123', idEstadoCivil = :e, idProfissao = :p WHERE idPessoa = :t "
               "RETURNING idPessoa",
               {{"e", solteiro}, {"p", professora}, {"t", titular}});
    }
    // The id that contratoSimples returned, not the number 700: the locator is fed the number,
    // while idContratoB is compared with this id.
    int beneficiario = 0;
};

}  // namespace

TEST_F(TransferenciaDeJazigo, TheDocumentCarriesBothHolders) {
    TfrmImpTransJazigo j;
    j.show();
    j.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha o Titular!");

    localizaContrato(numero);
    j.btnPesquisaTitular->click();
    EXPECT_EQ(j.btnTitular->text(), "Ana Souza");
    j.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha o Beneficiário!");

    localizaContrato(700);
    j.btnPesquisaBeneficiario->click();
    EXPECT_EQ(j.btnBeneficiario->text(), "Funerária Boa Paz Ltda");
    EXPECT_EQ(j.idContratoB, beneficiario);

    // leAoVisualizar is set up before the click because the preview opens during it; texto is read
    // afterwards.
    QString texto;
    leAoVisualizar(j.frxReport, texto);
    j.btnVisualiza->click();
    // contains is case-sensitive, so "Nome: Ana Souza" and "ANA SOUZA" are two separate prints of
    // the name. The company's number 11222333000181 must come out punctuated, and its address goes
    // from the street straight to "Bairro", with no house number.
    for (const char* trecho : {"TERMO DE TRANSFERÊNCIA DE JAZIGO", "CONCESSIONÁRIO TITULAR", "Nome: Ana Souza",
                               "CPF: 111.444.777-35", "RG: 2004123", "Estado civil: Solteira", "Professora",
                               "Endereço: Rua das Flores Nº 12", "Nacionalidade: Brasileiro(a)",
                               "CONCESSIONÁRIO BENEFICIADO", "Nome: Funerária Boa Paz Ltda", "CNPJ: 11.222.333/0001-81",
                               "Endereço: Rua das Flores Bairro", "Cidade: Fortaleza - CE", "ANA SOUZA",
                               "FUNERÁRIA BOA PAZ LTDA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
}

TEST_F(TransferenciaDeJazigo, ADeceasedBeneficiaryOrACancelledPickMustBePickedAgain) {
    TfrmImpTransJazigo j;
    j.show();
    localizaContrato(numero);
    j.btnPesquisaTitular->click();
    localizaContrato(700);
    j.btnPesquisaBeneficiario->click();
    ASSERT_EQ(j.idContratoB, beneficiario);

    // A valid beneficiary is already in place, so the zero id and the empty text below show that
    // the refusal clears the earlier pick instead of keeping it.
    localizaContrato(701);
    j.btnPesquisaBeneficiario->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Pessoa escolhida é falecida. Não é possível Defini-la como Beneficária.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(j.idContratoB, 0);
    EXPECT_TRUE(j.btnBeneficiario->text().isEmpty());

    // A cancelled pick forgets the holder although the edit still shows the name.
    localizaContrato(0, false);
    j.btnPesquisaTitular->click();
    EXPECT_EQ(j.btnTitular->text(), "Ana Souza");
    EXPECT_EQ(j.idContratoT, 0);
    // The preview goes by idContratoT and not by the button's text, so the visible name does not
    // let the document through.
    j.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha o Titular!");
}
