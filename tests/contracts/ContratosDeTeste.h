#pragma once
// Fixture of the contract tests: a place with a plot, a street, two plans, a natural-person holder
// and a logged-in user, written straight into the tables; a contract record ready to save; and the
// save run as the contract register runs it (the insert or update procedure, then the history).
#include "records/qrvHistorico.h"
#include "contracts/RegistroDoContrato.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "registers/EstruturaDeTeste.h"

class ContratosDeTeste : public EstruturaDeTeste {
protected:
    void SetUp() override {
        EstruturaDeTeste::SetUp();
        defineAgora(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
        usuario = pessoa("Maria Operadora", "52998224725");
        local->idUsuario = usuario;
        idLocal = lugar("CEMITÉRIO CENTRAL");
        const int q = quadra("Q1", setor("S1", idLocal));
        const int t = tipo("Jazigo Duplo");
        jazigo1 = jazigo("101", q, t);
        jazigo2 = jazigo("102", q, t);
        rua = logradouro("Rua das Flores", bairro("Centro", cidade("Fortaleza", estado("Ceará", "CE"))));
        planoA = plano("Plano Bronze");
        planoB = plano("Plano Prata");
        titular = pessoa("Ana Souza", "11144477735");
    }

    int pessoa(const QString& nome, const QString& cpf) {
        const int id = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES (:n, 1) RETURNING idPessoa",
                              {{"n", nome}});
        insere("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, :c) RETURNING idPessoa", {{"p", id}, {"c", cpf}});
        return id;
    }
    int plano(const QString& nome, const QVariantMap& flags = {}) {
        const int id = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao) VALUES (:n) RETURNING idPlanoManutencao",
                              {{"n", nome}});
        for (auto it = flags.begin(); it != flags.end(); ++it)
            insere("UPDATE qrvPlanoManutencao SET " + it.key() + " = :v WHERE idPlanoManutencao = :p RETURNING idPlanoManutencao",
                   {{"v", it.value()}, {"p", id}});
        return id;
    }

    // A record that passes every rule.
    qrv::registros::contratos::DadosDoContrato novo() const {
        qrv::registros::contratos::DadosDoContrato d;
        d.idLocal = idLocal;
        d.idPlanoManutencao = planoA;
        d.dtAquisicaoJazigo = "06/05/2024";
        d.idPessoa = titular;
        d.flPessoaFisica = true;
        d.CPF = "11144477735";
        d.idLogradouro = rua;
        d.nnEndereco = "12";
        d.nnDiaVencimento = 6;
        return d;
    }

    // The register's save step: the procedure with the record's values; false when it answered -1.
    bool gravaRegistro(const qrv::registros::contratos::DadosDoContrato& d, bool inserindo, int& chave) {
        qrv::db::StoredProc sp(con(), inserindo ? "SPIqrvContrato2" : "SPUqrvContrato2");
        qrv::registros::contratos::PreencheParametros(sp, d, inserindo, chave, usuario);
        sp.execProc();
        if (sp.retorno() == -1) return false;
        if (inserindo) chave = sp.asInteger("@idContrato");
        return true;
    }

    // The whole save as the register runs it; the holder update writes kTelefoneGravado, and with
    // `titularFalha` fails after that. Returns the saved key (0 when nothing was saved).
    int grava(qrv::registros::contratos::DadosDoContrato d, bool inserindo, int chave = 0, const QString& alteracoes = {},
              bool titularFalha = false) {
        qrv::contratos::PassosDaGravacao p;
        p.AtualizaTitular = [&] {
            insere("UPDATE tbgPessoa SET cdTelefones = :t WHERE idPessoa = :p RETURNING idPessoa",
                   {{"t", kTelefoneGravado}, {"p", d.idPessoa}});
            if (titularFalha) throw qrv::db::DbError("O titular não pôde ser atualizado.");
        };
        p.DescricaoDasAlteracoes = [&] { return alteracoes; };
        p.GravaRegistro = [&] { return gravaRegistro(d, inserindo, chave); };
        p.ChaveGravada = [&] { return chave; };
        p.Recarrega = [] {};
        return qrv::contratos::GravaContrato(con(), p, inserindo, usuario) ? chave : 0;
    }

    // The contract's history rows as "code|text|user", oldest first.
    QStringList historico(int idContrato) {
        QStringList linhas;
        qrv::db::Query q(con());
        q.setSql("SELECT cdOperacao, dsHistorico, idUsuario FROM qrvHistorico WHERE idContrato = :c ORDER BY idHistorico");
        q.bind("c", idContrato).open();
        for (; !q.eof(); q.next())
            linhas << q.asString("cdOperacao") + "|" + q.asString("dsHistorico") + "|" + QString::number(q.asInteger("idUsuario"));
        return linhas;
    }
    QVariant doContrato(const QString& coluna, int id) {
        return valor("SELECT " + coluna + " FROM qrvContrato WHERE idContrato = :id", {{"id", id}});
    }

    static inline const QString kTelefoneGravado = "85 3333-0000";
    int usuario = 0, idLocal = 0, jazigo1 = 0, jazigo2 = 0, rua = 0, planoA = 0, planoB = 0, titular = 0;
};
