/*
 * Seeds a database that has no user yet, so that someone can log in. PreparaPrimeiraExecucao is
 * the entry: it returns at once when segUsuario has rows, otherwise it gathers a login and
 * password from the environment or the terminal, checks the password with the rules of uSenha and
 * hands both to CriaDadosIniciais. That function writes in the order the keys require: company,
 * branch, person, user, group, operation codes, then the reference rows. It runs only after the
 * credentials have passed, so a refused password leaves segUsuario empty and the next run asks
 * again.
 */
#include "app/login/uPrimeiraExecucao.h"

#include "app/CatalogoDeOperacoes.h"
#include "app/login/DadosDeReferencia.h"
#include "app/login/uSenha.h"
#include "platform/core/EnvironmentSecrets.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

using qrv::db::Query;

namespace qrv::login {

bool BancoSemUsuarios(qrv::db::Connection& con) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS QTD FROM segUsuario"));
    q.open();
    return q.asInteger("QTD") == 0;
}

namespace {
// Inserts one row and reads its key back with a second query. ultimoId must name its result column
// id, and its MAX yields the new row as long as the generated keys only grow.
int insereEDevolveId(qrv::db::Connection& con, const QString& insert, const QVariantMap& valores,
                     const QString& ultimoId) {
    Query q(con);
    q.setSql(insert);
    q.bind(valores);
    q.exec();
    Query id(con);
    id.setSql(ultimoId);
    id.open();
    return id.asInteger("id");
}

// Prompts on stderr, which leaves stdout free, and reads one line from stdin. At end of input the
// result is an empty string, which PreparaPrimeiraExecucao later refuses as a missing login or
// password.
QString leLinha(const char* pergunta, bool oculta) {
    std::cerr << pergunta << std::flush;
    termios antes{};
    const bool terminal = oculta && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios semEco = antes;
        // Only the echo bit changes, and on a copy: antes keeps the original settings for the
        // restore after the read.
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
    std::string linha;
    std::getline(std::cin, linha);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        // With echo off the user's Enter is not shown either, so the line break is written here to
        // start the next prompt on its own line.
        std::cerr << '\n';
    }
    return QString::fromStdString(linha);
}
}  // namespace

namespace {
// The whole catalogue of operation codes, so the first administrator can be granted all of it.
void RegistraCatalogoDeOperacoes(qrv::db::Connection& con) {
    Query existe(con);
    existe.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM segOperacao WHERE cdOperacao = :c"));
    Query insere(con);
    insere.setSql(QStringLiteral("INSERT INTO segOperacao (cdOperacao, dsOperacao) VALUES (:c, :d)"));
    // Codes already in segOperacao are skipped and keep their description, so a partly filled
    // table is completed without duplicates.
    for (const auto& [codigo, descricao] : qrv::app::CatalogoDeOperacoes()) {
        existe.bind("c", codigo).open();
        if (existe.asInteger("n") == 0) insere.bind("c", codigo).bind("d", descricao.left(200)).exec();
    }
}
}  // namespace

void CriaDadosIniciais(qrv::db::Connection& con, const QString& login, const QString& senha) {
    qrv::db::inTransaction(con, [&] {
        const int idEmpresa = insereEDevolveId(
            con, QStringLiteral("INSERT INTO tbgEmpresa (nmRazaoSocial, nmFantasia, flDesativado) VALUES (:n, :n2, 0)"),
            {{"n", QStringLiteral("Quorvanel")}, {"n2", QStringLiteral("Quorvanel")}},
            QStringLiteral("SELECT MAX(idEmpresa) AS id FROM tbgEmpresa"));
        const int idFilial = insereEDevolveId(
            // The first branch is of the cemetery line of business (2), so places can be registered in it.
            con, QStringLiteral("INSERT INTO tbgFilial (nmFilial, idEmpresa, flDesativada, idRamoDeAtividade) "
                                "VALUES (:n, :e, 0, 2)"),
            {{"n", QStringLiteral("MATRIZ")}, {"e", idEmpresa}}, QStringLiteral("SELECT MAX(idFilial) AS id FROM tbgFilial"));
        // The first branch administers itself. Its key exists only after the insert, hence a
        // separate UPDATE.
        Query q(con);
        q.setSql(QStringLiteral("UPDATE tbgFilial SET idFilialAdministrativa = idFilial WHERE idFilial = :f"));
        q.bind("f", idFilial).exec();
        // The administrator is a natural person of the person register.
        qrv::db::StoredProc pessoa(con, QStringLiteral("SPNItbgPessoaFisica4"));
        pessoa.setValue("@nmPessoa", QStringLiteral("ADMINISTRADOR"));
        pessoa.execProc();
        // This key serves as the user's key too: the user, visibility and group membership rows
        // below all carry the same number.
        const int idPessoa = pessoa.asInteger("@idPessoa");
        q.setSql(QStringLiteral("INSERT INTO segUsuario (idPessoa, nmLogin, dsSenha, idFilial) VALUES (:p, :l, :s, :f)"));
        q.bind("p", idPessoa).bind("l", login).bind("s", GerarMD5(senha)).bind("f", idFilial).exec();
        // The login window lists branches through segVisibilidadeFilial; without this row the
        // administrator would find none to choose.
        q.setSql(QStringLiteral("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:p, :f)"));
        q.bind("p", idPessoa).bind("f", idFilial).exec();
        const int idGrupo = insereEDevolveId(
            con, QStringLiteral("INSERT INTO segGrupo (nmGrupo, flExclusao) VALUES (:n, 0)"),
            {{"n", QStringLiteral("ADMINISTRADORES")}}, QStringLiteral("SELECT MAX(idGrupo) AS id FROM segGrupo"));
        q.setSql(QStringLiteral("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:p, :g)"));
        q.bind("p", idPessoa).bind("g", idGrupo).exec();
        // Must come before the grant below, which copies the rows segOperacao holds at that moment
        // into the group.
        RegistraCatalogoDeOperacoes(con);
        q.setSql(QStringLiteral("INSERT INTO segOperacaoGrupo (idGrupo, idOperacao) SELECT :g, idOperacao FROM segOperacao"));
        q.bind("g", idGrupo).exec();
        SemeiaRegioesEEstados(con);
        SemeiaChavesFixas(con);
    });
}

bool PreparaPrimeiraExecucao(qrv::db::Connection& con, QString& erro) {
    erro.clear();
    if (!BancoSemUsuarios(con)) return true;
    QString login = qEnvironmentVariable("QRV_ADMIN_LOGIN").trimmed();
    QString senha = qrv::environmentSecret("QRV_ADMIN_SENHA");
    // One missing value discards the other: with only the login in the environment, both are asked
    // on the terminal.
    if (login.isEmpty() || senha.isEmpty()) {
        if (!isatty(STDIN_FILENO)) {
            erro = QStringLiteral("Primeira execução: ainda não existe nenhum usuário. Informe o login e a senha do "
                                  "administrador nas variáveis QRV_ADMIN_LOGIN e QRV_ADMIN_SENHA, ou execute o "
                                  "programa em um terminal.");
            return false;
        }
        std::cerr << "Primeira execução: crie o administrador do sistema.\n";
        login = leLinha("Login do administrador: ", false).trimmed();
        // Unlike the login, the password is not trimmed, so leading and trailing spaces are part
        // of it.
        senha = leLinha("Senha: ", true);
        if (leLinha("Repita a senha: ", true) != senha) {
            erro = QStringLiteral("As senhas digitadas estão diferentes.");
            return false;
        }
    }
    if (login.isEmpty() || senha.isEmpty()) {
        erro = QStringLiteral("O login e a senha do administrador são obrigatórios.");
        return false;
    }
    // A parameter that is not in the database yet comes back as -1, a minimum that every password
    // meets, so the first run works before the parameters are registered.
    const ValidacaoSenha regras =
        ValidaRegrasDaSenha(senha, LeParametroDaSenha(con, QStringLiteral("SENHA - Tamanho Minimo")),
                            LeParametroDaSenha(con, QStringLiteral("SENHA - Nivel de Complexidade")));
    if (!regras.ok()) {
        erro = regras.mensagem;
        return false;
    }
    CriaDadosIniciais(con, login, senha);
    return true;
}

}  // namespace qrv::login
