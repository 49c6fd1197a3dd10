// The contract as its documents read it: holder, the holder's address, plot and branch in one read,
// with whatever of them the contract lacks read as blank, and a legal-person holder.
#include "records/ContratoComTitular.h"
#include "platform/db/Query.h"
#include "support/TesteComConexao.h"

using qrv::registros::contratos::ContratoComTitular;
using qrv::registros::contratos::LeContratoComTitular;

namespace {

// Each test starts from the same linked rows: state, city, district and street on one side, site,
// sector, block and plot on the other, plus a branch with its company. SetUp inserts parents
// before children because every child row needs the key returned for its parent. A test then adds
// its persons, stores a contract through contrato() and compares what LeContratoComTitular reads
// with the keys kept in the fields.
class ContratoComTitularTeste : public TesteComConexao {
protected:
    void SetUp() override {
        TesteComConexao::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // inserts below would still run on a half-prepared fixture.
        if (HasFatalFailure()) return;
        const int estado = insere("INSERT INTO tbgEstado (sgEstado, nmEstado) VALUES ('CE', 'Ceará') RETURNING idEstado");
        const int cidade = insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Fortaleza', :e) RETURNING idCidade",
                                  {{"e", estado}});
        const int bairro = insere("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES ('Aldeota', :c) RETURNING idBairro",
                                  {{"c", cidade}});
        rua = insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro, cdCEP) VALUES ('Rua das Flores', :b, '60150-160') "
                     "RETURNING idLogradouro", {{"b", bairro}});
        // Both streets lie in the same district, so city and state are equal for holder and
        // branch. Only the street name and number can show that the two addresses were mixed up.
        ruaDaFilial = insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro) VALUES ('Av. Santos Dumont', :b) "
                             "RETURNING idLogradouro", {{"b", bairro}});
        // The name is stored with a trailing blank, while the first test expects "Quorvanel S.A."
        // without it, so the read has to trim.
        const int empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Quorvanel S.A. ') RETURNING idEmpresa");
        filial = insere("INSERT INTO tbgFilial (nmFilial, idEmpresa, idLogradouro, nnEndereco, cdCNPJ, cdTelefones) "
                        "VALUES ('MATRIZ', :e, :r, '900', '11222333000181', '(85) 3222-1000') RETURNING idFilial",
                        {{"e", empresa}, {"r", ruaDaFilial}});
        const int local = insere("INSERT INTO qrvLocal (nmLocal) VALUES ('Parque') RETURNING idLocal");
        const int setor = insere("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, 'S1') RETURNING idSetor",
                                 {{"l", local}});
        const int quadra = insere("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, 'Q1') RETURNING idQuadra",
                                  {{"s", setor}});
        // The plot row itself carries the keys of site, sector and block, so all three must exist
        // before it.
        jazigo = insere("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra) "
                        "VALUES ('101', 1, :l, :s, :q) RETURNING idJazigo", {{"l", local}, {"s", setor}, {"q", quadra}});
        localDoJazigo = local;
    }

    // Runs one statement and returns the first column of its first row as an int. It opens the
    // statement as a query, so the SQL must end in a RETURNING clause, and an UPDATE works just as
    // well as an INSERT.
    int insere(const QString& sql, const QVariantMap& params = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(params);
        q.open();
        return q.value(0).toInt();
    }
    // The links are QVariants so that a test can pass an empty QVariant() for one the contract
    // lacks. Number, status, house number and acquisition date are the same on every call, and the
    // house number "12 " ends in a blank that the tests expect to be trimmed. The plot definition
    // date is not written.
    int contrato(const QVariant& pessoa, const QVariant& logradouro, const QVariant& idJazigo, const QVariant& idFilial) {
        return insere("INSERT INTO qrvContrato (cdContrato, idStatus, idPessoa, idLogradouro, nnEndereco, idJazigo, idFilial, "
                      "dtAquisicaoJazigo) VALUES (4321, 2, :p, :l, '12 ', :j, :f, :d) RETURNING idContrato",
                      {{"p", pessoa}, {"l", logradouro}, {"j", idJazigo}, {"f", idFilial},
                       {"d", QDateTime(QDate(2024, 5, 6), QTime(0, 0))}});
    }

    // These stay zero until SetUp fills them with the generated keys.
    int rua = 0, ruaDaFilial = 0, filial = 0, jazigo = 0, localDoJazigo = 0;
};

}  // namespace

// Here every link is filled, so each expected value can be traced to one inserted row.
TEST_F(ContratoComTitularTeste, ReadsTheHolderTheAddressThePlotAndTheBranchOfTheContract) {
    const int profissao = insere("INSERT INTO tbgProfissao (nmProfissao) VALUES ('Professora') RETURNING idProfissao");
    const int civil = insere("INSERT INTO tbgEstadoCivil (dsEstadoCivil) VALUES ('Casado(a)') RETURNING idEstadoCivil");
    const int ana = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdTelefones, cdFoneSMS) "
                           "VALUES ('Ana Souza', 1, '3222-0000', '85999998888') RETURNING idPessoa");
    // The natural-person row shares the key of its tbgPessoa row. Its cdRG is stored as "2001 "
    // and expected back as "2001".
    insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF, cdRG, idProfissao, idEstadoCivil) "
           "VALUES (:p, '11144477735', '2001 ', :pr, :ec) RETURNING idPessoa",
           {{"p", ana}, {"pr", profissao}, {"ec", civil}});
    const int id = contrato(ana, rua, jazigo, filial);

    const auto c = LeContratoComTitular(con(), id);
    // The result can be empty, so the test must stop here before it is dereferenced.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->cdContrato, "4321");
    EXPECT_EQ(c->idStatus, 2);
    EXPECT_EQ(c->dtAquisicaoJazigo, QDate(2024, 5, 6));
    // contrato() leaves this column out, and a missing date must read as an invalid QDate, not as
    // some default day.
    EXPECT_FALSE(c->dtDefinicaoJazigo.isValid());
    EXPECT_TRUE(c->temJazigo);
    EXPECT_EQ(QStringList({c->cdJazigo, c->cdQuadra, c->cdSetor}), QStringList({"101", "Q1", "S1"}));
    EXPECT_EQ(c->idLocalDoJazigo, localDoJazigo);

    const auto& t = c->titular;
    EXPECT_EQ(t.idPessoa, ana);
    EXPECT_EQ(t.nmPessoa, "Ana Souza");
    EXPECT_TRUE(t.flPessoaFisica);
    EXPECT_TRUE(t.temPessoaFisica);
    EXPECT_FALSE(t.temPessoaJuridica);
    // The empty third entry is the CNPJ: this holder has no tbgPessoaJuridica row.
    EXPECT_EQ(QStringList({t.cdCPF, t.cdRG, t.cdCNPJ, t.nmProfissao, t.dsEstadoCivil, t.cdTelefones, t.cdFoneSMS}),
              QStringList({"11144477735", "2001", "", "Professora", "Casado(a)", "3222-0000", "85999998888"}));

    // The holder's address is the contract's street with the contract's number.
    EXPECT_TRUE(c->endereco.existe);
    EXPECT_EQ(QStringList({c->endereco.logradouro, c->endereco.numero, c->endereco.bairro, c->endereco.cidade,
                           c->endereco.estado, c->endereco.uf, c->endereco.cep}),
              QStringList({"Rua das Flores", "12", "Aldeota", "Fortaleza", "Ceará", "CE", "60150-160"}));

    // The branch with its company and its own street and number.
    const auto& f = c->filial;
    EXPECT_EQ(f.idFilial, filial);
    // The key is held twice: once as the contract stores it and once from the branch row that was
    // found. They agree here and differ in the next test.
    EXPECT_EQ(c->idFilial, filial);
    EXPECT_NE(f.idEmpresa, 0);
    EXPECT_EQ(QStringList({f.nmFilial, f.cdCNPJ, f.cdTelefones, f.nmRazaoSocial}),
              QStringList({"MATRIZ", "11222333000181", "(85) 3222-1000", "Quorvanel S.A."}));
    EXPECT_TRUE(f.endereco.existe);
    EXPECT_EQ(QStringList({f.endereco.logradouro, f.endereco.numero, f.endereco.cidade, f.endereco.uf}),
              QStringList({"Av. Santos Dumont", "900", "Fortaleza", "CE"}));
}

TEST_F(ContratoComTitularTeste, WhatTheContractLacksReadsBlankAndAnUnknownContractReadsNothing) {
    // No holder person, no street, no plot and a branch key that names no branch.
    const int id = contrato(QVariant(), QVariant(), QVariant(), 987654);
    const auto c = LeContratoComTitular(con(), id);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->titular.idPessoa, 0);
    EXPECT_TRUE(c->titular.nmPessoa.isEmpty());
    EXPECT_FALSE(c->titular.temPessoaFisica);
    EXPECT_FALSE(c->endereco.existe);
    EXPECT_TRUE(c->endereco.logradouro.isEmpty());
    // The address flag speaks for the street alone, so a number can be present while existe is
    // false.
    EXPECT_EQ(c->endereco.numero, "12");  // the number typed on the contract stays
    EXPECT_FALSE(c->temJazigo);
    EXPECT_TRUE(c->cdJazigo.isEmpty());
    // The contract keeps the key it stores, 987654, while the branch part reads 0 because no such
    // row exists.
    EXPECT_EQ(c->idFilial, 987654);
    EXPECT_EQ(c->filial.idFilial, 0);
    EXPECT_EQ(c->filial.idEmpresa, 0);
    EXPECT_FALSE(c->filial.endereco.existe);

    // A branch without company or street.
    const int sem = insere("INSERT INTO tbgFilial (nmFilial) VALUES ('FILIAL NOVA') RETURNING idFilial");
    // The same contract is pointed at the new branch, so the second read differs from the first
    // only in its branch.
    insere("UPDATE qrvContrato SET idFilial = :f WHERE idContrato = :c RETURNING idContrato", {{"f", sem}, {"c", id}});
    const auto outra = LeContratoComTitular(con(), id);
    ASSERT_TRUE(outra);
    EXPECT_EQ(outra->filial.idFilial, sem);
    EXPECT_EQ(outra->filial.nmFilial, "FILIAL NOVA");
    EXPECT_EQ(outra->filial.idEmpresa, 0);
    EXPECT_FALSE(outra->filial.endereco.existe);

    // Only one contract was stored in this test, so this key matches none. The result is then
    // empty, not a contract with blank fields.
    EXPECT_FALSE(LeContratoComTitular(con(), id + 1000));
}

// The natural-person fields must stay blank for a holder that has only a tbgPessoaJuridica row.
TEST_F(ContratoComTitularTeste, ALegalPersonHolderReadsItsCNPJAndNoNaturalPart) {
    const int empresa = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES ('Funerária Boa Paz', 0) "
                               "RETURNING idPessoa");
    // This CNPJ contains letters, so it must travel as text: a conversion to a number or a filter
    // for digits would break the comparison below.
    insere("INSERT INTO tbgPessoaJuridica (idPessoa, nmRazaoSocial, cdCNPJ) VALUES (:p, 'Boa Paz Ltda', '12ABC34501DE35') "
           "RETURNING idPessoa", {{"p", empresa}});
    const auto c = LeContratoComTitular(con(), contrato(empresa, rua, QVariant(), filial));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->titular.idPessoa, empresa);
    // The holder's name is the one in tbgPessoa, not the 'Boa Paz Ltda' of the legal-person row.
    EXPECT_EQ(c->titular.nmPessoa, "Funerária Boa Paz");
    EXPECT_FALSE(c->titular.flPessoaFisica);
    EXPECT_TRUE(c->titular.temPessoaJuridica);
    EXPECT_FALSE(c->titular.temPessoaFisica);
    EXPECT_EQ(c->titular.cdCNPJ, "12ABC34501DE35");
    EXPECT_TRUE(c->titular.cdCPF.isEmpty());
    EXPECT_TRUE(c->titular.nmProfissao.isEmpty());
    EXPECT_TRUE(c->endereco.existe);
    EXPECT_EQ(c->filial.idFilial, filial);
}
