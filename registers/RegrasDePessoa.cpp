/*
 * Checks a natural person's typed data and converts dates and passwords between edit and database.
 * ValidaPessoaFisica returns at the first failed check with a message and a field; an empty
 * message means acceptance. PlaceholderDaSenha and SenhaParaGravar must be given the same stored
 * digest, because the save recognises an untouched edit by computing the placeholder again.
 */
#include "registers/RegrasDePessoa.h"

#include "app/login/uSenha.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/SqlFunctions.h"

using qrv::login::GerarMD5;

namespace qrv::registers {

namespace {

const QString kDataVazia = QStringLiteral("  /  /    ");

bool semDigito(const QString& texto) {
    for (const QChar c : texto)
        if (c.isDigit()) return false;
    return true;
}

int digitos(const QString& texto) {
    int n = 0;
    for (const QChar c : texto)
        if (c.isDigit()) ++n;
    return n;
}

}  // namespace

TRecusaPessoa ValidaPessoaFisica(const TPessoaDigitada& p, bool IncluiTitular, const QDateTime& dtServidor) {
    using C = TCampoPessoa;
    if (p.nome.isEmpty()) return {QStringLiteral("O Nome é Obrigatório!"), C::Nome};
    if (!p.temGenero) return {QStringLiteral("O Gênero é Obrigatório!"), C::Genero};
    // An empty CPF passes here; the IncluiTitular check below makes no such exception.
    if (!p.cpf.isEmpty() && !validaCPF(p.cpf)) return {QStringLiteral("ATENÇÃO! O número do CPF é inválido!"), C::CPF};
    if (IncluiTitular) {
        if (p.rg.trimmed().isEmpty()) return {QStringLiteral("O RG é Obrigatório!"), C::RG};
        if (!validaCPF(p.cpf)) return {QStringLiteral("O CPF é Obrigatório E/OU foi Informado Errado!"), C::CPF};
        // One digit in foneSMS is enough here; a partial mobile is refused further down by
        // CelularIncompleto.
        if (p.telefones.trimmed().isEmpty() && semDigito(p.foneSMS))
            return {QStringLiteral("Informar pelo menos um telefone pra Contato!"), C::FoneSMS};
    }
    if (!validaData(p.nascimento, false))
        return {QStringLiteral("A data de Nascimento digitada acima é inválida!"), C::Nascimento};
    if (!semDigito(p.nascimento)) {
        const auto nascimento = leDataHora(p.nascimento);
        // Only the days are compared, so a birth on the server's current day is accepted at any
        // hour.
        if (nascimento && nascimento->date() > dtServidor.date())
            return {QStringLiteral("A data de Nascimento Não pode ser uma Data Futura!"), C::Nascimento};
    }
    if (!validaData(p.falecimento, false))
        return {QStringLiteral("A data de Falecimento digitada acima é inválida!"), C::Falecimento};
    if (CelularIncompleto(p.foneSMS)) return {MensagemDeCelularIncompleto(), C::FoneSMS};
    if (!p.email.trimmed().isEmpty() && !validaEmail(p.email.trimmed()))
        return {QStringLiteral("O E-mail digitado não é válido!"), C::Email};
    return {};
}

bool CelularIncompleto(const QString& foneSMS) {
    const int fone = digitos(foneSMS);
    // No digits means no mobile and is not incomplete; 1 to 10 digits are.
    return fone > 0 && fone < 11;
}

QString MensagemDeCelularIncompleto() { return QStringLiteral("Celular Contato SMS Preenchido Incompleto!"); }

QString DataParaCampo(const QVariant& data) {
    if (data.isNull()) return kDataVazia;
    const QDateTime dt = db::sqlDateTime(data);
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy")) : kDataVazia;
}

QString PlaceholderDaSenha(const QString& dsSenhaAtual) {
    return dsSenhaAtual.isEmpty() ? QString() : GerarMD5(dsSenhaAtual);
}

QVariant SenhaParaGravar(const QString& edtSenha, const QString& dsSenhaAtual) {
    if (edtSenha.isEmpty()) return QVariant();
    // With digest D stored, the edit shows MD5(D). Unchanged, it must give back D; hashing it
    // would store MD5(MD5(D)) and replace the password.
    if (!dsSenhaAtual.isEmpty() && edtSenha == PlaceholderDaSenha(dsSenhaAtual)) return dsSenhaAtual;
    return GerarMD5(edtSenha);
}

}  // namespace qrv::registers
