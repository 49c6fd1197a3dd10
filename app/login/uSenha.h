#pragma once
// Passwords: the digest stored in segUsuario and the rules a new password must meet.
#include <QString>
#include <functional>

namespace qrv::db { class Connection; }

namespace qrv::login {

// MD5 of the text with one byte per UTF-16 unit (units above 7 bits become "?"), as 32 upper-case
// hexadecimal digits. Every stored digest and every comparison uses this form.
QString GerarMD5(const QString& Texto);

// Complexity level of a password: how many of the classes letters, digits and other characters
// it holds (0 to 3). Ç and ç count as other characters.
int NivelDeComplexidade(const QString& Senha);
// "FÁCIL", "MÉDIO", "DIFÍCIL" for levels 1 to 3; empty otherwise.
QString NomeDoNivel(int Nivel);

// Outcome of a check of a new password: empty message when it passes, otherwise the message and
// the field the user must correct.
struct ValidacaoSenha {
    enum class Campo { Nenhum, SenhaAtual, SenhaNova };
    QString mensagem;
    Campo campo = Campo::Nenhum;
    bool ok() const { return mensagem.isEmpty(); }
};

// Length and complexity of a new password against the required minimums.
ValidacaoSenha ValidaRegrasDaSenha(const QString& Nova, int MinCaracteres, int NivelExigido);

// Every check of a password change, in order: the parameters, the current password against the one
// typed at login (ConfereSenhaDoLogin, which only answers whether a text is that password), the new
// password and its repetition, then length and complexity.
// NivelExigido / MinCaracteres are -1 when their parameter is missing.
ValidacaoSenha ValidaAlteracaoSenha(int NivelExigido, int MinCaracteres,
                                    const std::function<bool(const QString&)>& ConfereSenhaDoLogin,
                                    const QString& Atual, const QString& Nova, const QString& Repeticao);

// The integer value of a password parameter of cntParametro ('SENHA - Tamanho Minimo',
// 'SENHA - Nivel de Complexidade'); -1 when the row is missing or its value is null.
int LeParametroDaSenha(qrv::db::Connection& con, const QString& nmParametro);

}  // namespace qrv::login
