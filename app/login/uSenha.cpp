/*
 * Holds the password digest and the password rules, with no window and no state, so the first run
 * and the change window share them. ValidaAlteracaoSenha goes through the checks of a change and
 * ends in ValidaRegrasDaSenha, which the first run calls directly. The first check that fails
 * decides the message and the field to correct. The minimums come from LeParametroDaSenha.
 */
#include "app/login/uSenha.h"

#include "app/TabelaDeParametros.h"

#include <QCryptographicHash>

using qrv::app::TTabelaDeParametros;

namespace qrv::login {

QString GerarMD5(const QString& Texto) {
    QByteArray bytes;
    bytes.reserve(Texto.size());
    // "Sé1" is digested as "S?1". Stored digests depend on this mapping, so changing it would make
    // existing passwords with such characters stop matching.
    for (const QChar c : Texto) bytes.append(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()).toUpper();
}

int NivelDeComplexidade(const QString& Senha) {
    static const QString acentuadas = QStringLiteral("ÀÁÂÃÉÊÍÓÔÕÚÜàáâãéêíóôõúü");
    bool letra = false, digito = false, outro = false;
    for (const QChar c : Senha) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || acentuadas.contains(c)) letra = true;
        else if (u >= '0' && u <= '9') digito = true;
        else outro = true;
    }
    // "abc" gives 1, "abc1" gives 2, "abc1!" gives 3 and an empty text gives 0.
    return int(letra) + int(digito) + int(outro);
}

QString NomeDoNivel(int Nivel) {
    switch (Nivel) {
    case 1: return QStringLiteral("FÁCIL");
    case 2: return QStringLiteral("MÉDIO");
    case 3: return QStringLiteral("DIFÍCIL");
    default: return {};
    }
}

namespace {
ValidacaoSenha recusa(const QString& mensagem, ValidacaoSenha::Campo campo) { return {mensagem, campo}; }
}  // namespace

// Length is judged before complexity. With minimums of 6 characters and level 2, "abcdef" passes
// the first test, then is refused as FÁCIL where MÉDIO is required.
ValidacaoSenha ValidaRegrasDaSenha(const QString& Nova, int MinCaracteres, int NivelExigido) {
    using C = ValidacaoSenha::Campo;
    if (Nova.size() < MinCaracteres)
        return recusa(QStringLiteral("ERRO: A senha deve conter no mínimo %1 caracteres.").arg(MinCaracteres), C::SenhaNova);
    const int nivel = NivelDeComplexidade(Nova);
    if (nivel < NivelExigido)
        return recusa(QStringLiteral("A senha deve ter no mínimo o nível ") + NomeDoNivel(NivelExigido) +
                          QStringLiteral(" de complexidade. Foi digitada uma senha de nível ") + NomeDoNivel(nivel) + '.',
                      C::SenhaNova);
    return {};
}

ValidacaoSenha ValidaAlteracaoSenha(int NivelExigido, int MinCaracteres,
                                    const std::function<bool(const QString&)>& ConfereSenhaDoLogin,
                                    const QString& Atual, const QString& Nova, const QString& Repeticao) {
    using C = ValidacaoSenha::Campo;
    // A missing parameter blocks the change here, because ValidaRegrasDaSenha would take -1 as no
    // minimum at all. The field is Nenhum since the user has nothing to correct.
    if (NivelExigido == -1)
        return recusa(QStringLiteral("ERRO: Não foi encontrado o parâmetro 'SENHA - Nivel de Complexidade' na tabela "
                                     "de parâmetros. Informe ao programador do sistema."), C::Nenhum);
    if (MinCaracteres == -1)
        return recusa(QStringLiteral("ERRO: Não foi encontrado o parâmetro 'SENHA - Tamanho Minimo' na tabela de "
                                     "parâmetros. Informe ao programador do sistema."), C::Nenhum);
    if (Atual.isEmpty()) return recusa(QStringLiteral("Você deve digitar a senha atual!"), C::SenhaAtual);
    if (!ConfereSenhaDoLogin(Atual)) return recusa(QStringLiteral("A senha atual está incorreta!"), C::SenhaAtual);
    if (Nova.isEmpty()) return recusa(QStringLiteral("Você deve digitar a nova senha!"), C::SenhaNova);
    if (Nova != Repeticao)
        return recusa(QStringLiteral("As Novas Senhas que foram digitadas estão diferentes!"), C::SenhaNova);
    // Atual has been confirmed by now, so comparing the two typed texts is enough to tell that the
    // password would not change.
    if (Nova == Atual) return recusa(QStringLiteral("A Nova Senha não pode ser igual à senha atual."), C::SenhaNova);
    return ValidaRegrasDaSenha(Nova, MinCaracteres, NivelExigido);
}

int LeParametroDaSenha(qrv::db::Connection& con, const QString& nmParametro) {
    TTabelaDeParametros parametros(con);
    // The -1 passed as default is the value ValidaAlteracaoSenha tests for; the two must change
    // together.
    return parametros.LeParametro(nmParametro, QVariant(), -1, tpInteger).toInt();
}

}  // namespace qrv::login
